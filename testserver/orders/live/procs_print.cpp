// Receipt print data "CS01_25_V02" ("ADM1"; values: order number, user ID, print flag): one page with the
// order header as an object row ("OUT_ROW1"), its goods ("OUT_ROW2") and their options ("OUT_ROW3"),
// derived from the order generator's order. An unknown order is refused.

#include "procs_print.h"
#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"
#include "serverreply.h"

#include <QJsonArray>

namespace kvts::print {

namespace {

const QString kPrintProc = QStringLiteral("CS01_25_V02");

QJsonObject objectRow(const QMap<int, QString> &values)
{
    QJsonObject o;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        o.insert(QStringLiteral("C_") + QString::number(it.key()), it.value());
    return o;
}

} // namespace

QJsonObject printPage(const orders::DemoOrder &o)
{
    const int remain = o.todayNo % 2 == 0 ? o.amount : 0;
    QMap<int, QString> h;
    h[0] = o.ordNo;
    h[1] = QString::number(o.todayNo);
    h[3] = QStringLiteral("1");
    h[4] = o.ordDate;
    h[6] = o.status;
    h[7] = QStringLiteral("N");
    h[8] = QString();
    h[9] = QString::number(o.amount);
    h[10] = QStringLiteral("0");
    h[11] = remain > 0 ? QStringLiteral("1") : QStringLiteral("2");
    h[12] = QStringLiteral("1");
    h[13] = QString::number(remain);
    h[15] = QStringLiteral("0");
    h[16] = QStringLiteral("123-45-67890");
    h[17] = o.store.name;
    h[18] = QStringLiteral("김대표");
    h[19] = QStringLiteral("서울 강남구 테헤란로 1");
    h[20] = QStringLiteral("0212345678");
    h[23] = o.tel;
    h[33] = o.memo;
    h[36] = o.pathCd;
    QJsonArray goods, options;
    for (const QStringList &g : orders::alarmGoodsRows(o)) {
        // The alarm's goods row: order, code, name, quantity, price 1, price 2, kind, option 1 name,
        // option 1 price, ..., key at 11, option codes at 12, 13, 16, 19.
        QMap<int, QString> r;
        r[0] = g.value(1);
        r[1] = g.value(2);
        r[2] = g.value(3);
        r[3] = g.value(4);
        r[4] = g.value(5);
        r[5] = g.value(6);
        r[6] = g.value(12);
        r[7] = g.value(7);
        r[8] = g.value(8);
        r[9] = g.value(9);
        r[10] = g.value(10);
        r[11] = g.value(11);
        r[17] = QString();
        goods.append(objectRow(r));
    }
    for (const QStringList &op : orders::alarmOptionRows(o)) {
        QMap<int, QString> r;
        r[0] = op.value(0);
        r[1] = op.value(6);
        r[2] = op.value(2);
        r[3] = op.value(3);
        r[4] = op.value(4);
        r[6] = op.value(6);
        r[8] = QStringLiteral("0");
        options.append(objectRow(r));
    }
    QJsonObject page = result(QStringLiteral("1"));
    page.insert(QStringLiteral("OUT_ROW1"), QJsonArray{objectRow(h)});
    page.insert(QStringLiteral("OUT_ROW2"), goods);
    page.insert(QStringLiteral("OUT_ROW3"), options);
    return page;
}

namespace {

Reply printData(const Request &req, Dataset &data)
{
    QJsonObject page;
    bool found = false;
    orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
        if (const orders::DemoOrder *o = gen.order(req.value(0))) {
            found = true;
            page = printPage(*o);
        }
    });
    if (!found)
        return Reply::result(QStringLiteral("0"), QStringLiteral("주문 정보가 없습니다."));
    return Reply::single(page);
}

} // namespace

} // namespace kvts::print

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(print, {"CS01_25_V02", kvts::ProcedureKind::Read}) // receipt data

KVTS_PROCEDURE_SET(print)
{
    server.addProcedure(kvts::print::kPrintProc, QStringLiteral("ADM1"), &kvts::print::printData);
}
