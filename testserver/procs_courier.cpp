// The courier order saves: a new courier order ("CS01_05_V12", "ADM1", 74 values) joins the live orders
// with its start and destination, so the next live list carries it; a changed one ("CS01_22_V14", "ADM1",
// 69 values) changes that order (the confirmation after either is the intake's "CS01_19_V01"). The intake's
// handlers of these procedures hand courier requests over (procs_courier.h). A request with another number of values is refused, so a client that
// shifts a value is caught by the server as well as by the journal.

#include "procs_courier.h"

#include "orders_seed.h"
#include "procedureset.h"
#include "procs_orders.h"

namespace {

using kvts::orders::DemoOrder;
using kvts::orders::OrderGenerator;

inline constexpr int kInsertValues = 74;
inline constexpr int kModifyValues = 69;

int amount(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

QString destinationText(const QString &oldAddr, const QString &newAddr)
{
    return oldAddr.isEmpty() ? newAddr : oldAddr;
}

kvts::Reply wrongCount(int want)
{
    return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("값의 개수가 %1개가 아닙니다.").arg(want));
}

} // namespace

namespace kvts::courier {

bool isCourierType(const QString &ordType)
{
    return ordType == QLatin1String("1005") || ordType == QLatin1String("1006") || ordType == QLatin1String("1007");
}

bool isCourierOrder(const QString &ordNo, kvts::Dataset &data)
{
    bool courier = false;
    kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        if (const DemoOrder *o = gen.order(ordNo))
            courier = isCourierType(o->ordType);
    });
    return courier;
}

kvts::Reply insertOrder(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.values.size() != kInsertValues || !req.valTerminated)
        return wrongCount(kInsertValues);
    if (req.value(5).size() != 7)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("가맹점코드가 올바르지 않습니다."));
    DemoOrder o;
    o.ordType = req.value(2);
    o.status = req.value(3);
    o.pathCd = req.value(4);
    o.store.code = req.value(5);
    o.tel = req.value(6);
    o.memo = req.value(9);
    o.address = destinationText(req.value(18), req.value(20));
    o.addrDetail = req.value(19);
    o.amount = amount(req.value(29));
    o.fee = amount(req.value(36));
    o.saArea1 = req.value(52);
    o.saArea2 = req.value(53);
    o.saDong = req.value(54);
    o.saAddr8 = req.value(55);
    o.saAddr9 = req.value(56);
    o.saAddr10 = req.value(57);
    o.saAddr11 = req.value(58);
    o.saAddr12 = req.value(59);
    o.saDetail = req.value(60);
    o.saY = req.value(65);
    o.saX = req.value(66);
    QString ordNo;
    if (!kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) { ordNo = gen.takeOrder(o); }))
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("주문을 저장할 수 없습니다."));
    return kvts::Reply::result(QStringLiteral("1"), QString(), ordNo);
}

kvts::Reply modifyOrder(const kvts::Request &req, kvts::Dataset &data)
{
    if (req.values.size() != kModifyValues || !req.valTerminated)
        return wrongCount(kModifyValues);
    bool found = false;
    kvts::orders::withOrderGenerator(data, [&](OrderGenerator &gen) {
        found = gen.editOrder(req.value(0), [&req](DemoOrder &o) {
            o.ordType = req.value(5);
            o.pathCd = req.value(6);
            o.tel = req.value(7);
            o.memo = req.value(10);
            o.address = destinationText(req.value(19), req.value(21));
            o.addrDetail = req.value(20);
            o.amount = amount(req.value(29));
            o.fee = amount(req.value(36));
            o.saArea1 = req.value(47);
            o.saArea2 = req.value(48);
            o.saDong = req.value(49);
            o.saAddr8 = req.value(50);
            o.saAddr9 = req.value(51);
            o.saAddr10 = req.value(52);
            o.saAddr11 = req.value(53);
            o.saAddr12 = req.value(54);
            o.saDetail = req.value(55);
            o.saY = req.value(60);
            o.saX = req.value(61);
        });
    });
    if (!found)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("주문을 찾을 수 없습니다."));
    return kvts::Reply::result(QStringLiteral("1"));
}

} // namespace kvts::courier
