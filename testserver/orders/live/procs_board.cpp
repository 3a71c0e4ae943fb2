// The demo organisation's other live-board lists, served from one seeded generator (board_seed.h) with
// the seed of the delivery orders (ORDERS_SEED) and their step count (ORDERS_STEPS per request that
// advances it: live same-day, store orders and riders):
//   "CS01_32_V02" (ADM12) same-day parcels, live (value 5 "0", stamp value 6) or completed ("1"), with the
//                         same-day orders the console saved (procs_intake_save.h);
//   "CS01_43_V02" (ADM13) hub legs (stamp value 6; the whole list marked "A");
//   "CS01_48_V01" (ADM9)  store orders (stamp value 6; the whole list marked "A");
//   "CS01_63_V01" (ADM1, and ADM3 from the modify page) a store order's status change (order value 0, new
//                         status value 4), kept in STORE_STATUS_CHANGES;
//   "CS01_34_V01" (ADM1)  a same-day parcel's status change (order value 0, new status value 4);
//   "CS01_45_V01" (ADM1)  a parcel unloaded at the user's hub (order value 0), kept in SAMEDAY_UNLOADS;
//   "CS01_46_V01" (ADM1)  a parcel of the last mile given to a rider (order value 0, rider value 3): the
//                         next live list carries it dispatched to him, and ASSIGNMENTS (procs_resend.h)
//                         records it; an order number of no parcel is a delivery order's assignment
//                         (procs_resend.h);
//   "CSDVRY"      (SWK2)  riders (stamp value 6; with RIDERS_DRIVE "1" every rider at work drives a step
//                         per request);
//   "CS07_39_V01" (ADM1)  a rider sent off duty (rider value 0, attendance value 1 "0002"); the next rider
//                         list carries him off duty;
//   "CS01_01_V07" (CMM8)  money balances (stamp value 6; a test's own CASH rows answer with "CASH-1",
//                         and every request's values are kept in CASH_REQUESTS);
//   "1"           (SOK1)  store connection states as object rows (stamp value 4).
// With ORDERS_EARLIER_STEPS (procs_orders.h) the generator plays as many steps before the first list
// (BoardGenerator::playEarlierDay).
// Stores and riders come from "ref_stores" and "ref_riders" when present; a rider keeps the head office,
// branch and data status of its "ref_riders" row (HD_CODE, BR_CODE, DATA_STATUS).

#include "procs_board.h"

#include "board_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_apporders.h"
#include "procs_grouping.h"
#include "procs_label.h"
#include "procs_orders.h"
#include "procs_resend.h"
#include "procs_settlement.h"
#include "reference_seed.h"

#include <QJsonArray>
#include <QMutex>

#include <memory>

namespace kvts::orders {

namespace {

struct BoardStore
{
    QMutex mutex;
    std::unique_ptr<BoardGenerator> gen;
};

BoardGenerator &generator(BoardStore &store, Dataset &data)
{
    if (store.gen)
        return *store.gen;
    QList<DemoStore> stores;
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int name = data.column(t, QStringLiteral("ST_NAME"));
    const int br = data.column(t, QStringLiteral("BR_CODE"));
    const int hd = data.column(t, QStringLiteral("HD_CODE"));
    if (code >= 0 && name >= 0)
        for (const Dataset::Row &r : data.rows(t))
            if (!reference::isSameDayStoreRow(data, r))
                stores << DemoStore{r.value(code), r.value(name), r.value(br), r.value(hd)};
    QList<DemoRider> riders;
    const QString tr = QStringLiteral("ref_riders");
    auto at = [&data, &tr](const Dataset::Row &r, const char *column) {
        return r.value(data.column(tr, QString::fromLatin1(column)));
    };
    for (const Dataset::Row &r : data.rows(tr))
        if (r.size() > 6)
            riders << DemoRider{r.value(5), r.value(6), at(r, "HD_CODE"), at(r, "BR_CODE"), at(r, "DATA_STATUS")};
    const quint32 seed = quint32(data.value(QStringLiteral("ORDERS_SEED"), QStringLiteral("2026")).toUInt());
    store.gen = std::make_unique<BoardGenerator>(seed, stores, riders, ordersBaseTime(data));
    // A day under way: parcels, store orders and riders as busy as the delivery orders.
    store.gen->playEarlierDay(data.value(kEarlierStepsValue).toInt());
    return *store.gen;
}

void advance(BoardGenerator &gen, Dataset &data)
{
    const int steps = data.value(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1")).toInt();
    for (int i = 0; i < steps; ++i)
        gen.advance();
}

Reply textPage(const QList<QStringList> &rows, const QString &msg, const QString &stamp)
{
    QJsonObject page = result(QStringLiteral("1"), msg, stamp);
    QJsonArray arr;
    for (const QStringList &r : rows)
        arr.append(serverRowText(r));
    page.insert(QStringLiteral("OUT_ROW1"), arr);
    return Reply::single(page);
}

Reply sameDay(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    const bool completed = req.value(5) == QLatin1String("1");
    QList<const DemoSameDay *> list;
    if (completed) {
        list = gen.sameDayFinished();
    } else {
        advance(gen, data);
        list = gen.sameDayLive(req.value(6));
    }
    QList<QStringList> rows;
    for (const DemoSameDay *o : list)
        rows << sameDayRowValues(*o);
    // The same-day orders the console saved, in every live list while they are open, in the completed list
    // once finished.
    withOrderGenerator(data, [&](OrderGenerator &orders) {
        for (const DemoOrder &o : orders.orders()) {
            if (o.ordType != kSameDayOrderType || o.isFinished() != completed)
                continue;
            rows << sameDayRowValues(savedParcel(o, gen.sequence()));
        }
    });
    return textPage(rows, QString(), QString::number(gen.sequence()));
}

Reply hub(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    const QString stamp = req.value(6);
    return textPage(gen.hubRows(stamp), stamp.isEmpty() ? QStringLiteral("A") : QString(),
                    QString::number(gen.sequence()));
}

Reply storeOrders(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    advance(gen, data);
    const QString stamp = req.value(6);
    QList<QStringList> rows;
    for (const DemoStoreOrder *o : gen.storeOrders(stamp))
        rows << storeOrderRowValues(*o);
    return textPage(rows, stamp.isEmpty() ? QStringLiteral("A") : QString(), QString::number(gen.sequence()));
}

// A store order's status change: order number value 0, new status value 4.
Reply storeStatusChange(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    if (!gen.changeStoreStatus(req.value(0), req.value(4)))
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
    data.appendRow(kStoreStatusChanges, {req.value(0), req.value(4), req.value(1)});
    return Reply::result(QStringLiteral("1"));
}

Reply sameDayStatusChange(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    if (!generator(store, data).changeSameDayStatus(req.value(0), req.value(4)))
        return Reply::result(QStringLiteral("0"), QStringLiteral("상태를 변경할 수 없는 주문입니다."));
    return Reply::result(QStringLiteral("1"));
}

Reply sameDayUnload(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    const QString unloaded = generator(store, data).unloadSameDay(req.value(0));
    if (unloaded.isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("하차할 수 없는 주문입니다."));
    data.appendRow(kSameDayUnloads, {req.value(0), unloaded, req.value(1)});
    return Reply::result(QStringLiteral("1"));
}

Reply sameDayAssign(BoardStore &store, const Request &req, Dataset &data)
{
    {
        QMutexLocker lock(&store.mutex);
        BoardGenerator &gen = generator(store, data);
        if (gen.hasSameDay(req.value(0))) {
            if (!gen.assignSameDay(req.value(0), req.value(3)))
                return Reply::result(QStringLiteral("3"), kvts::resend::unknownText);
            data.appendRow(kvts::resend::tAssignments, {req.procedure, req.value(0), req.value(3),
                                                        req.values.isEmpty() ? QString() : req.values.constLast()});
            return Reply::result(QStringLiteral("1"), QStringLiteral("배차 처리되었습니다."));
        }
    }
    return kvts::resend::assignOrder(req, data);
}

Reply riders(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    advance(gen, data);
    if (data.value(QStringLiteral("RIDERS_DRIVE")) == QLatin1String("1"))
        gen.driveRiders();
    return textPage(gen.riderRows(req.value(6)), QString(), QString::number(gen.sequence()));
}

Reply riderOff(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    if (req.value(1) != QLatin1String("0002"))
        return Reply::result(QStringLiteral("0"), QStringLiteral("근무 구분이 올바르지 않습니다."));
    if (!generator(store, data).sendOff(req.value(0)))
        return Reply::result(QStringLiteral("0"), QStringLiteral("퇴근 처리할 수 없는 배송원입니다."));
    return Reply::result(QStringLiteral("1"));
}

Reply balances(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    // Tests read the values asked with and may put their own balance rows in place of the generator's.
    data.appendRow(QStringLiteral("CASH_REQUESTS"), req.values);
    const QList<QStringList> fixed = data.rows(QStringLiteral("CASH"));
    if (!fixed.isEmpty())
        return textPage(fixed, QString(), QStringLiteral("CASH-1"));
    // The asking user's own group (a branch for user type "5...", a head office for "7...") shows the money
    // the balance read, the ledger and the transfers keep for it (procs_settlement.h), not a figure of its own.
    const QChar userKind = req.value(1).isEmpty() ? QChar() : req.value(1).at(0);
    if (userKind == QLatin1Char('5') || userKind == QLatin1Char('7')) {
        const bool branch = userKind == QLatin1Char('5');
        const GroupMoney money = groupMoney(data);
        gen.followBalance(branch ? QStringLiteral("2") : QStringLiteral("1"), branch ? req.value(3) : req.value(2),
                          money.balance, money.deposit);
    }
    return textPage(gen.balanceRows(req.value(6)), QString(), QString::number(gen.sequence()));
}

Reply storeStates(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    BoardGenerator &gen = generator(store, data);
    QJsonObject page = result(QStringLiteral("1"), QString(), QString::number(gen.sequence()));
    page.insert(QStringLiteral("OUT_ROW1"), objectRows(gen.storeStatusRows(req.value(4))));
    return Reply::single(page);
}

// The label of a parcel (devices/procs_label.h).
Reply sameDayLabel(BoardStore &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    return kvts::label::labelReply(generator(store, data), req, data);
}

const QString kBoardStoreExtra = QStringLiteral("board.store");

} // namespace

bool withBoardGenerator(Dataset &data, const std::function<void(BoardGenerator &)> &change)
{
    const auto store = data.extra(kBoardStoreExtra).value<std::shared_ptr<BoardStore>>();
    if (!store)
        return false;
    QMutexLocker lock(&store->mutex);
    change(generator(*store, data));
    return true;
}

} // namespace kvts::orders

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(board, {"1", kvts::ProcedureKind::Read},     // store status
                     {"CS01_01_V07", kvts::ProcedureKind::Read},  // order lists, money balance, store status
                     {"CS01_32_V02", kvts::ProcedureKind::Read},  // same-day parcels
                     {"CS01_37_V01", kvts::ProcedureKind::Read},  // same-day label data
                     {"CS01_43_V02", kvts::ProcedureKind::Read},  // hub legs
                     {"CS01_48_V01", kvts::ProcedureKind::Read},  // store orders
                     {"CSDVRY", kvts::ProcedureKind::Read},       // riders
                     {"CS01_34_V01", kvts::ProcedureKind::Write}, // same-day status change
                     {"CS01_45_V01", kvts::ProcedureKind::Write}, // arrival at a hub
                     {"CS01_46_V01", kvts::ProcedureKind::Write}, // same-day rider assignment
                     {"CS01_63_V01", kvts::ProcedureKind::Write}, // store order status change
                     {"CS07_39_V01", kvts::ProcedureKind::Write}) // rider forced off duty

KVTS_PROCEDURE_SET(board)
{
    using namespace kvts::orders;
    auto store = std::make_shared<BoardStore>();
    // Tests keep riders at work and parcels with a rider through withBoardGenerator (deskstate.h).
    server.data().setExtra(kBoardStoreExtra, QVariant::fromValue(store));
    auto add = [&](const char *proc, const char *callType,
                   kvts::Reply (*fn)(BoardStore &, const kvts::Request &, kvts::Dataset &)) {
        server.addProcedure(
            QLatin1String(proc), QLatin1String(callType),
            [store, fn](const kvts::Request &req, kvts::Dataset &data) { return fn(*store, req, data); });
    };
    add("CS01_32_V02", "ADM12", &sameDay);
    add("CS01_43_V02", "ADM13", &hub);
    add("CS01_48_V01", "ADM9", &storeOrders);
    add("CS01_63_V01", "ADM1", &storeStatusChange);
    add("CS01_63_V01", "ADM3", &storeStatusChange); // the same change from the order's modify page
    add("CS01_34_V01", "ADM1", &sameDayStatusChange);
    add("CS01_45_V01", "ADM1", &sameDayUnload);
    add("CS01_46_V01", "ADM1", &sameDayAssign);
    add("CS01_37_V01", "ADM3", &sameDayLabel);
    add("CSDVRY", "SWK2", &riders);
    add("CS07_39_V01", "ADM1", &riderOff);
    add("CS01_01_V07", "CMM8", &balances);
    add("1", "SOK1", &storeStates);
    // The store orders' own load and save on the modify page.
    kvts::apporders::addProcedures(server,
                                   [store](kvts::Dataset &data, const std::function<void(BoardGenerator &)> &step) {
                                       QMutexLocker lock(&store->mutex);
                                       step(generator(*store, data));
                                   });
    // The bundle-delivery groups of the same-day parcels.
    kvts::grouping::addProcedures(server,
                                  [store](kvts::Dataset &data, const std::function<void(BoardGenerator &)> &step) {
                                      QMutexLocker lock(&store->mutex);
                                      step(generator(*store, data));
                                  });
}
