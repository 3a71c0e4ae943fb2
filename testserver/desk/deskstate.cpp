/*
 * Brings riders, orders and same-day parcels into a wanted state and holds them there until letGo
 * releases them. The work is done in callbacks run on the board and order generators, and each
 * result starts out false, so a callback that never runs reports failure. Where both generators
 * are needed at once, the board is entered first and the orders inside it; code added here must
 * keep that order.
 */
#include "deskstate.h"

#include "board_seed.h"
#include "orders_seed.h"
#include "procs_board.h"
#include "procs_orders.h"

namespace kvts::deskstate {

bool keepAtWork(Dataset &data, const QString &wkCode)
{
    bool kept = false;
    orders::withBoardGenerator(data, [&](orders::BoardGenerator &board) { kept = board.keepAtWork(wkCode); });
    return kept;
}

bool keepDispatched(Dataset &data, const QString &ordNo, const QString &wkCode)
{
    // Both generators' locks are held together, the board's first as the same-day list takes them, so the
    // order cannot finish between the look and the change, and a refusal changes nothing.
    bool dispatched = false;
    orders::withBoardGenerator(data, [&](orders::BoardGenerator &board) {
        // Only asks, without changing the rider, so a refusal here leaves the order untouched as
        // well.
        if (!board.canKeepAtWork(wkCode))
            return;
        orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
            const orders::DemoOrder *o = gen.order(ordNo);
            // The chain stops at the first failure: a finished order is never assigned, and only
            // an assigned one is kept.
            dispatched = o && !o->isFinished() && gen.assign(ordNo, wkCode) && gen.keep(ordNo);
        });
        // The rider is kept only once the order is his, so a failed dispatch does not hold him at
        // work.
        if (dispatched)
            board.keepAtWork(wkCode);
    });
    return dispatched;
}

bool keepRequested(Dataset &data, const QString &ordNo)
{
    bool requested = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        const orders::DemoOrder *o = gen.order(ordNo);
        if (!o || o->isFinished())
            return;
        // Received orders are sent on; those with a rider have the dispatch (or the start) cancelled.
        const QString status = o->status;
        // An order already at 2001 needs no change. Otherwise 1001 goes to 2001, 3003 to 3004, and
        // any other open status, such as 3001, to 3002.
        const bool moved = status == QLatin1String("2001") ||
                           gen.changeStatus(ordNo, status == QLatin1String("1001")   ? QStringLiteral("2001")
                                                   : status == QLatin1String("3003") ? QStringLiteral("3004")
                                                                                     : QStringLiteral("3002"));
        // The order is looked up again after the change, since 3002 and 3004 are steps back whose
        // outcome must be 2001 before it is kept.
        o = gen.order(ordNo);
        requested = moved && o && o->status == QLatin1String("2001") && gen.keep(ordNo);
    });
    return requested;
}

bool keepParcelDispatched(Dataset &data, const QString &parcelNo, const QString &wkCode)
{
    bool dispatched = false;
    orders::withBoardGenerator(data, [&](orders::BoardGenerator &board) {
        // The rider is checked first and kept last, so a refused parcel leaves him as he was.
        dispatched =
            board.canKeepAtWork(wkCode) && board.keepParcelDispatched(parcelNo, wkCode) && board.keepAtWork(wkCode);
    });
    return dispatched;
}

bool keepParcel(Dataset &data, const QString &parcelNo)
{
    bool kept = false;
    orders::withBoardGenerator(data, [&](orders::BoardGenerator &board) { kept = board.keepParcel(parcelNo); });
    return kept;
}

void letGo(Dataset &data, const QStringList &numbers, const QStringList &wkCodes)
{
    // The two generators are entered one after the other, not nested, so the board-first order is
    // not broken. The numbers are not sorted by kind: each is offered to both.
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        for (const QString &no : numbers)
            gen.letGo(no);
    });
    orders::withBoardGenerator(data, [&](orders::BoardGenerator &board) {
        for (const QString &no : numbers)
            board.letGoParcel(no);
        for (const QString &code : wkCodes)
            board.letGoRider(code);
    });
}

} // namespace kvts::deskstate
