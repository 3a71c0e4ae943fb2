#include "procs_orders.h"

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_intake_history.h"
#include "procs_login.h"
#include "reference_seed.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>

#include <memory>

namespace kvts::orders {

namespace {

struct Store
{
    QMutex mutex;
    std::unique_ptr<OrderGenerator> gen;
    // The organisation's scale (TestServer::Options::scale): a larger one has as many times the orders.
    int scale = 1;
};

OrderGenerator &generator(Store &store, Dataset &data)
{
    if (store.gen)
        return *store.gen;
    QList<DemoStore> stores, home;
    const int code = data.column(QStringLiteral("ref_stores"), QStringLiteral("ST_CODE"));
    const int name = data.column(QStringLiteral("ref_stores"), QStringLiteral("ST_NAME"));
    const int br = data.column(QStringLiteral("ref_stores"), QStringLiteral("BR_CODE"));
    const int hd = data.column(QStringLiteral("ref_stores"), QStringLiteral("HD_CODE"));
    const int type = data.column(QStringLiteral("ref_stores"), QStringLiteral("DVRY_TYPE_CD"));
    const int lat = data.column(QStringLiteral("ref_stores"), QStringLiteral("ST_LAT_Y"));
    const int lng = data.column(QStringLiteral("ref_stores"), QStringLiteral("ST_LNG_X"));
    // Each order names its store's own branch.
    QHash<QString, QString> branchNames;
    const int brCode = data.column(QStringLiteral("ref_br"), QStringLiteral("BR_CODE"));
    const int brName = data.column(QStringLiteral("ref_br"), QStringLiteral("BR_NAME"));
    if (brCode >= 0 && brName >= 0)
        for (const Dataset::Row &r : data.rows(QStringLiteral("ref_br")))
            branchNames.insert(r.value(brCode), r.value(brName));
    QList<DemoStore> quiet;
    if (code >= 0 && name >= 0)
        for (const Dataset::Row &r : data.rows(QStringLiteral("ref_stores"))) {
            const DemoStore st{r.value(code),
                               r.value(name),
                               r.value(br),
                               r.value(hd),
                               r.value(type),
                               r.value(lat),
                               r.value(lng),
                               branchNames.value(r.value(br)),
                               r.value(reference::S_DATA_STAUS) == QLatin1String("0"),
                               r.value(reference::S_BR_MASTER_YN) == QLatin1String("Y")};
            if (reference::isSameDayStoreRow(data, r)) {
                quiet << st;
                continue;
            }
            stores << st;
            if (st.brCode == login::demoBranch)
                home << st;
        }
    // Each rider with his branch: a rider of another branch than the store's takes the order for it.
    QList<DemoRider> riders;
    const QString tr = QStringLiteral("ref_riders");
    const int riderHd = data.column(tr, QStringLiteral("HD_CODE"));
    const int riderBr = data.column(tr, QStringLiteral("BR_CODE"));
    for (const Dataset::Row &r : data.rows(tr))
        if (r.size() > 6)
            riders << DemoRider{r.value(5), r.value(6), riderHd >= 0 ? r.value(riderHd) : QString(),
                                riderBr >= 0 ? r.value(riderBr) : QString()};
    const quint32 seed = quint32(data.value(QStringLiteral("ORDERS_SEED"), QStringLiteral("2026")).toUInt());
    // A hand-run server may start its orders at the moment it started (ORDERS_BASE_TIME), so that the
    // deadlines of received orders lie ahead of the console's clock.
    store.gen = std::make_unique<OrderGenerator>(seed, stores, riders, home, ordersBaseTime(data), store.scale);
    for (const DemoStore &st : std::as_const(quiet))
        store.gen->addQuietStore(st);
    // A run that asks for a day under way (ORDERS_EARLIER_STEPS) opens on the day's earlier orders.
    store.gen->playEarlierDay(data.value(kEarlierStepsValue).toInt());
    return *store.gen;
}

Reply orderList(Store &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    OrderGenerator &gen = generator(store, data);
    const bool completed = req.value(5) == QLatin1String("1");
    QList<const DemoOrder *> list;
    if (completed) {
        list = gen.finished();
    } else {
        // Read and cleared in one step, so a value the test sets meanwhile is never lost.
        const QString moving = data.locked([&data] {
            const QString v = data.value(kMoveValue);
            if (!v.isEmpty())
                data.setValue(kMoveValue, QString());
            return v;
        });
        const int steps = data.value(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1")).toInt();
        for (int i = 0; i < steps; ++i)
            gen.advance(moving);
        if (!moving.isEmpty())
            gen.moveOn(moving);
        list = gen.live(req.value(6));
    }
    // A head office sees the orders of its own head office only, as the platform's server answers it
    // (values 1 and 2: the user type code and the head office).
    const bool headOffice = req.value(1).startsWith(QLatin1Char('7'));
    QJsonArray rows;
    QStringList sent;
    for (const DemoOrder *o : list)
        if ((!headOffice || o->store.hdCode == req.value(2)) && o->ordType != kSameDayOrderType) {
            QStringList values = orderRowValues(*o);
            // The completed list names each order as no re-take of another ("0").
            if (completed)
                values[103] = QStringLiteral("0");
            rows.append(serverRowText(values));
            sent << o->ordNo;
        }
    if (!completed)
        gen.markListed(sent);
    int perPage = data.value(QStringLiteral("ORDERS_PAGE_ROWS")).toInt();
    if (perPage <= 0)
        perPage = req.field(QStringLiteral("PAGECOUNT")).toInt();
    if (perPage <= 0)
        perPage = 3000;
    return pagedRows(rows, perPage, sequenceText(gen.sequence()));
}

// A delivery order's status change: order number value 0, new status value 4. The next live list brings
// the changed order.
Reply statusChange(Store &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    // The dispatch boards send seven values, the order board eight: both are taken, and which came is kept.
    data.appendRow(kStatusChanges, {req.value(0), req.value(4), QString::number(req.values.size())});
    OrderGenerator &gen = generator(store, data);
    // Another desk's change of the same order, just before this request: read and cleared in one step.
    const QString otherDesk = data.locked([&data] {
        const QString v = data.value(kOtherDeskValue);
        if (!v.isEmpty())
            data.setValue(kOtherDeskValue, QString());
        return v;
    });
    if (const DemoOrder *o = gen.order(req.value(0)); !otherDesk.isEmpty() && o && !o->isFinished()) {
        const DemoOrder was = *o;
        if (gen.changeStatus(was.ordNo, otherDesk)) {
            const DemoOrder *now = gen.order(was.ordNo);
            orderhist::noteStatusChange(data, was, now ? now->status : otherDesk, kOtherDeskUser, QStringLiteral("5"));
            data.appendRow(kOtherDeskChanges, {was.ordNo, otherDesk, QString::number(req.sequence)});
        }
    }
    const DemoOrder *before = gen.order(req.value(0));
    const DemoOrder was = before ? *before : DemoOrder{};
    if (!gen.changeStatus(req.value(0), req.value(4)))
        return Reply::result(QStringLiteral("0"), QStringLiteral("상태를 변경할 수 없는 주문입니다."));
    // The order's history keeps the steps up to the status it had and gains the change.
    const DemoOrder *after = gen.order(req.value(0));
    orderhist::noteStatusChange(data, was, after ? after->status : req.value(4), req.value(1), req.value(2));
    return Reply::result(QStringLiteral("1"));
}

// The settlement cancel (after a cancel, or alone on a cancelled order): accepted for a finished order whose
// settlement stands, which then stands no more.
Reply settlementCancel(Store &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    if (req.values.size() != 4)
        return Reply::result(QStringLiteral("0"), QStringLiteral("요청 값이 올바르지 않습니다."));
    if (!generator(store, data).setSettled(req.value(0), false))
        return Reply::result(QStringLiteral("0"), QStringLiteral("정산 내역이 없습니다."));
    return Reply::result(QStringLiteral("1"));
}

Reply copyOrder(Store &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    const QString tag = req.value(3);
    if (tag != QLatin1String("1") && tag != QLatin1String("2"))
        return Reply::result(QStringLiteral("0"), QStringLiteral("복사 구분이 올바르지 않습니다."));
    const QString copy = generator(store, data).copyOrder(req.value(0), tag == QLatin1String("2"));
    if (copy.isEmpty())
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
    return Reply::result(QStringLiteral("1"), QStringLiteral("복사된 주문번호 : ") + copy);
}

Reply bundleCancel(Store &store, const Request &req, Dataset &data)
{
    QMutexLocker lock(&store.mutex);
    OrderGenerator &gen = generator(store, data);
    const DemoOrder *o = gen.order(req.value(0));
    const QString type = req.value(4);
    if (type != QLatin1String("1") && type != QLatin1String("2"))
        return Reply::result(QStringLiteral("0"), QStringLiteral("취소 구분이 올바르지 않습니다."));
    if (!o || (o->status != QLatin1String("3001") && o->status != QLatin1String("3003")))
        return Reply::result(QStringLiteral("0"), QStringLiteral("배차 상태가 아닙니다."));
    // "2" cancels the dispatch of every dispatched or picked-up order of the order's bundle.
    QStringList cancelled = {o->ordNo};
    if (type == QLatin1String("2") && !o->grpNo.isEmpty())
        for (const DemoOrder &other : gen.orders())
            if (other.grpNo == o->grpNo && other.ordNo != o->ordNo &&
                (other.status == QLatin1String("3001") || other.status == QLatin1String("3003")))
                cancelled << other.ordNo;
    for (const QString &no : std::as_const(cancelled))
        gen.changeStatus(no, QStringLiteral("3002"));
    return Reply::result(QStringLiteral("1"));
}

const QString kStoreExtra = QStringLiteral("orders.store");

} // namespace

QDateTime ordersBaseTime(const Dataset &data)
{
    return QDateTime::fromString(data.value(QStringLiteral("ORDERS_BASE_TIME")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool withOrderGenerator(Dataset &data, const std::function<void(OrderGenerator &)> &change)
{
    const auto store = data.extra(kStoreExtra).value<std::shared_ptr<Store>>();
    if (!store)
        return false;
    QMutexLocker lock(&store->mutex);
    change(generator(*store, data));
    return true;
}

Reply failedOrderReply(const QString &code, const QString &msg, const QString &stamp)
{
    QJsonObject page = result(code, msg, stamp);
    page.insert(QStringLiteral("OUT_ROW1"), QJsonArray());
    return Reply::single(page);
}

Reply notJsonOrderReply()
{
    DemoOrder o;
    o.ordNo = QStringLiteral("D2601999999");
    o.status = QStringLiteral("1001");
    QJsonObject first = result(QStringLiteral("1"), QString(), QStringLiteral("999999"));
    first.insert(QStringLiteral("OUT_ROW1"), QJsonArray{serverRowText(orderRowValues(o))});
    return Reply().frame(QStringLiteral("2"), first).frame(QStringLiteral("1"), QStringLiteral("<html>busy</html>"));
}

Reply shortRowOrderReply(const QString &stamp)
{
    DemoOrder o;
    o.ordNo = QStringLiteral("D2601888888");
    o.status = QStringLiteral("1001");
    QJsonObject page = result(QStringLiteral("1"), QString(), stamp);
    page.insert(QStringLiteral("OUT_ROW1"),
                QJsonArray{serverRowText(orderRowValues(o).mid(0, 40)), serverRowText(orderRowValues(o))});
    return Reply::single(page);
}

} // namespace kvts::orders

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(orders, {"CS01_11_V03", kvts::ProcedureKind::Write}, // status change
                     {"CS01_27_V01", kvts::ProcedureKind::Write},         // settlement cancel
                     {"CS01_65_V01", kvts::ProcedureKind::Write})         // bundle cancel

KVTS_PROCEDURE_SET(orders)
{
    auto store = std::make_shared<kvts::orders::Store>();
    store->scale = qBound(1, server.scale(), kvts::reference::kMaxScale);
    // Other procedure sets (the rider assignments) change the same orders through withOrderGenerator.
    server.data().setExtra(kvts::orders::kStoreExtra, QVariant::fromValue(store));
    server.addProcedure(
        kvts::orders::kOrderProc, QStringLiteral("ADM10"),
        [store](const kvts::Request &req, kvts::Dataset &data) { return kvts::orders::orderList(*store, req, data); });
    server.addProcedure(kvts::orders::kStatusProc, QStringLiteral("ADM1"),
                        [store](const kvts::Request &req, kvts::Dataset &data) {
                            return kvts::orders::statusChange(*store, req, data);
                        });
    server.addProcedure(
        kvts::orders::kCopyProc, QStringLiteral("ADM3"),
        [store](const kvts::Request &req, kvts::Dataset &data) { return kvts::orders::copyOrder(*store, req, data); });
    server.addProcedure(kvts::orders::kBundleCancelProc, QStringLiteral("ADM1"),
                        [store](const kvts::Request &req, kvts::Dataset &data) {
                            return kvts::orders::bundleCancel(*store, req, data);
                        });
    server.addProcedure(QStringLiteral("CS01_27_V01"), QStringLiteral("ADM1"),
                        [store](const kvts::Request &req, kvts::Dataset &data) {
                            return kvts::orders::settlementCancel(*store, req, data);
                        });
}
