// The card slips of an order ("CS01_47_V01", paged): the approvals kept for the generator's card-paid
// orders, or the rows a test scripted for an order number in the table "card_slips" (one row per
// approval: order number, kind, acquirer, months, card prefix, date, tax, total, approval number, business
// number, owner, phone, shop, address, unused, and a cup deposit when the row has one).

#include "orders_seed.h"
#include "procedureset.h"
#include "procs_orders.h"

#include <QJsonArray>

namespace kvts::cardslip {

inline const QString tCardSlips = QStringLiteral("card_slips");

namespace {

QString textRow(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += v + kSep;
    return t;
}

// The approval of a generated card-paid order: a card approval over its whole amount, tax one eleventh.
QStringList generatedApproval(const orders::DemoOrder &o)
{
    const int total = o.amount + o.fee;
    const int tax = total / 11;
    return {o.ordNo,
            QStringLiteral("11"),
            QStringLiteral("데모카드"),
            QStringLiteral("0"),
            QStringLiteral("5412"),
            o.ordDate,
            QString::number(tax),
            QString::number(total),
            QStringLiteral("3%1").arg(o.todayNo, 7, 10, QLatin1Char('0')),
            QStringLiteral("123-45-67890"),
            QStringLiteral("데모대표"),
            QStringLiteral("02-000-0000"),
            o.store.name,
            QStringLiteral("데모시 데모구 데모로 1"),
            QString()};
}

Reply slips(const Request &req, Dataset &data)
{
    const QString ordNo = req.value(0);
    QList<Dataset::Row> rows = data.findRows(tCardSlips, 0, ordNo);
    if (rows.isEmpty()) {
        orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
            if (const orders::DemoOrder *o = gen.order(ordNo); o && orders::isCardPaid(*o))
                rows << generatedApproval(*o);
        });
    }
    QJsonArray out;
    for (const Dataset::Row &r : rows)
        out.append(textRow(r));
    return Reply::result(QStringLiteral("1"), QString(), QString(), {{QStringLiteral("OUT_ROW1"), out}});
}

} // namespace

} // namespace kvts::cardslip

KVTS_PROCEDURE_SET(cardslip)
{
    server.addProcedure(QStringLiteral("CS01_47_V01"), QStringLiteral("ADM3"),
                        [](const kvts::Request &req, kvts::Dataset &data) { return kvts::cardslip::slips(req, data); });
}
