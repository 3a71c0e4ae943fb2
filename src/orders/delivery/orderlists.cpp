#include "orders/delivery/orderlists.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "orders/delivery/orderrecords.h"

namespace kv::orders {

namespace {

// Statuses are compared where their characters lie (they are ASCII codes).
bool carried(const QString &status)
{
    return kv::sameText(status, "3001") || kv::sameText(status, "3003");
}

void mark(const QString &wkCode)
{
    if (!gsl_WkOrdChanged.contains(wkCode))
        gsl_WkOrdChanged.append(wkCode);
}

void putIn(TMyWorker &w, const PA1Order &order)
{
    const int p = int(w.WkOrderNo.indexOf(order->ORD_NO()));
    if (p >= 0) {
        w.WKOrders->replace(p, order);
    } else {
        w.WkOrderNo.append(order->ORD_NO());
        w.WKOrders->add(order);
    }
}

void takeOut(TMyWorker &w, const QString &ordNo)
{
    const int p = int(w.WkOrderNo.indexOf(ordNo));
    if (p >= 0) {
        w.WkOrderNo.removeAt(p);
        w.WKOrders->removeAt(p);
    }
}

TMyWorker *rider(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    const int i = int(MY_WORKER.MyWorkerWkArray.indexOf(code));
    return i >= 0 && i < MY_WORKER.MyWorkerArray.size() ? &MY_WORKER.MyWorkerArray[i] : nullptr;
}

// The text of UTF-8 bytes for a look-up that does not keep it: an ASCII text of up to 32 characters lies in
// buf (the text is valid while buf is), any other is decoded.
QString lookupText(QByteArrayView utf8, char16_t (&buf)[32])
{
    const qsizetype n = utf8.size();
    if (n == 0)
        return {};
    if (n > 32)
        return QString::fromUtf8(utf8);
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return QString::fromUtf8(utf8);
        buf[i] = char16_t(c);
    }
    return QString::fromRawData(reinterpret_cast<const QChar *>(buf), n);
}

void placeWithNew(TMyWorker &w, const PA1Order &order)
{
    mark(w.WkCode);
    if (carried(order->ORD_STATUS_CD()))
        putIn(w, order);
    else
        takeOut(w, order->ORD_NO());
}

} // namespace

void proc_WkAddA1Order(const PA1Order &order)
{
    if (!order)
        return;
    // The codes are compared as they lie first: the same bytes are the same rider.
    const bool sameBytes = order->OLD_ORDER.utf8(A1Old::CTH_WK_CODE) == order->utf8(A1::CTH_WK_CODE);
    const QString oldCode = sameBytes ? QString() : order->OLD_ORDER.CTH_WK_CODE();
    // The new code serves this call only (comparisons and look-ups): an ASCII code is widened into a
    // buffer here rather than made as a text of its own.
    char16_t wide[32];
    const QString newCode = sameBytes ? QString() : lookupText(order->utf8(A1::CTH_WK_CODE), wide);
    if (sameBytes || oldCode == newCode) {
        // The same rider: an order that is no longer dispatched or started leaves the rider's list (a
        // completed or cancelled order would otherwise stay "carried" for good).
        if (carried(order->ORD_STATUS_CD()))
            return;
        TMyWorker *w = rider(sameBytes ? lookupText(order->utf8(A1::CTH_WK_CODE), wide) : newCode);
        if (w && w->WkOrderNo.contains(order->ORD_NO())) {
            mark(w->WkCode);
            takeOut(*w, order->ORD_NO());
        }
        return;
    }
    if (TMyWorker *o = rider(oldCode)) {
        mark(o->WkCode);
        takeOut(*o, order->ORD_NO());
    }
    // An unknown previous rider skips only its own half: the new rider still gets the order.
    if (TMyWorker *n = rider(newCode))
        placeWithNew(*n, order);
}

namespace {

// proc_SetA1ReadyOrder with the order's position in go_A1Orders found (-1: not listed).
void setReadyOrder(const PA1Order &order, DispatchBoards *boards, qint64 nowMs, int i)
{
    // Only the order-driven board reads and empties this list: while it is closed nobody would, and the
    // list (searched for every order placed) would grow with every order of the day.
    if (boards && boards->isOpen(DispatchBoards::OrderDriven) && !gsl_OrdChangeMulti.contains(order->ORD_NO()))
        gsl_OrdChangeMulti.append(order->ORD_NO());
    const QString &ordNo = order->ORD_NO();
    const QString &status = order->ORD_STATUS_CD();
    const bool ready = kv::sameText(status, "2001") || kv::sameText(status, "1002");
    using K = DispatchBoards::Kind;
    const K board = !boards                      ? K::None
                    : boards->isOpen(K::Classic) ? K::Classic
                    : boards->isOpen(K::Map)     ? K::Map
                                                 : K::None;
    auto dropFromBoard = [&] {
        if (board == K::None)
            return;
        const int row = boards->waitingRow(board, order->ORD_NO());
        if (row >= 0) {
            boards->removeWaiting(board, row);
            boards->eraseWaitingOrder(board, order);
        }
        if (board == K::Map)
            boards->removeSecondOrder(order->ORD_NO());
    };
    // The list is searched again only when the board may have changed it since.
    auto dropFromList = [&](bool boardFirst) {
        const int at = boardFirst && board != K::None ? go_A1Orders.indexOf(ordNo) : i;
        if (at >= 0) {
            go_A1Orders.removeAt(at);
            gsl_A1OrdNo.removeAt(at);
        }
    };
    if (ready) {
        if (isVisible(*order, nowMs)) {
            if (i < 0) {
                go_A1Orders.add(order);
                gsl_A1OrdNo.append(order->ORD_NO());
            } else {
                go_A1Orders.replace(i, order);
            }
            if (board != K::None) {
                int row = boards->waitingRow(board, order->ORD_NO());
                if (row < 0) {
                    row = boards->appendWaiting(board, order->ORD_NO());
                    if (board == K::Classic && boards->mapVisible())
                        boards->drawWaitingOrder(board, order, 1);
                }
                const QString cell = boards->waitingStamp(board, row);
                if (cell.isEmpty() || cell < order->MOD_DATE_STAMP())
                    boards->writeWaiting(board, row, order);
            }
        } else {
            dropFromList(false);
            dropFromBoard();
        }
    } else if (i >= 0) {
        dropFromBoard();
        dropFromList(true);
    }
}

} // namespace

void proc_SetA1ReadyOrder(const PA1Order &order, DispatchBoards *boards, qint64 nowMs, bool notListed)
{
    if (order)
        setReadyOrder(order, boards, nowMs, notListed ? -1 : go_A1Orders.indexOf(order->ORD_NO()));
}

void proc_SetA1ReadyOrder(const PA1Order &order, DispatchBoards *boards, qint64 nowMs, const kv::KeyIndex::Key &key,
                          QByteArrayView number)
{
    if (order)
        setReadyOrder(order, boards, nowMs, go_A1Orders.indexOf(key, number));
}

void SetWorkControlFirstReadyData(DispatchBoards *boards, const TA1Orders &liveOrders)
{
    if (!boards)
        return;
    using K = DispatchBoards::Kind;
    const K board = boards->isOpen(K::Map) ? K::Map : boards->isOpen(K::Classic) ? K::Classic : K::None;
    if (board != K::None) {
        // The map board also forgets its selection; the classic board keeps what the user selected.
        boards->clearWaiting(board, board == K::Map);
        for (const PA1Order &o : go_A1Orders.items()) {
            if (!o)
                continue;
            const QString &st = o->ORD_STATUS_CD();
            if (st != QLatin1String("2001") && st != QLatin1String("2002") && st != QLatin1String("1002"))
                continue;
            int row = boards->waitingRow(board, o->ORD_NO());
            if (row < 0)
                row = boards->appendWaiting(board, o->ORD_NO());
            boards->writeWaiting(board, row, o);
        }
        return;
    }
    if (!boards->isOpen(K::OrderDriven))
        return;
    for (const PA1Order &o : liveOrders.items()) {
        if (!o || (o->ORD_STATUS_CD() != QLatin1String("2001") && o->ORD_STATUS_CD() != QLatin1String("2002")))
            continue;
        const int row = boards->waitingRow(K::OrderDriven, o->ORD_NO());
        if (row >= 0)
            boards->writeWaiting(K::OrderDriven, row, o);
    }
}

bool orderBoardKept(const DispatchBoards *boards)
{
    using K = DispatchBoards::Kind;
    return boards && boards->isOpen(K::OrderDriven) && !boards->isOpen(K::Classic);
}

void takeOffOrderBoard(DispatchBoards *boards, const TA1ORDER &order, bool withPin)
{
    if (!orderBoardKept(boards))
        return;
    const int row = boards->waitingRow(DispatchBoards::OrderDriven, order.ORD_NO());
    if (row < 0)
        return;
    boards->removeWaiting(DispatchBoards::OrderDriven, row);
    if (withPin)
        boards->eraseRiderOrder(order.ORD_ST_CODE(), QString::number(order.ORD_TODAY_ALL_NO));
}

} // namespace kv::orders
