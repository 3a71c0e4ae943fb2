// The card slips of an order ("CS01_47_V01", paged): the approvals kept for the generator's card-paid
// orders and for the card-paid past orders (a cancelled one also has the approval's cancellation), or the
// rows a test scripted for an order number in the table "card_slips" (one row per
// approval: order number, kind, acquirer, months, card prefix, date, tax, total, approval number, business
// number, owner, phone, shop, address, unused, and a cup deposit when the row has one).

#include "orders_seed.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_orders.h"
#include "procs_pastorders.h"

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

// A card approval over an order's whole amount, tax one eleventh.
QStringList approval(const QString &ordNo, const QString &date, int total, int number, const QString &shop)
{
    return {ordNo,
            QStringLiteral("11"),
            QStringLiteral("데모카드"),
            QStringLiteral("0"),
            QStringLiteral("5412"),
            date,
            QString::number(total / 11),
            QString::number(total),
            QStringLiteral("3%1").arg(number, 7, 10, QLatin1Char('0')),
            QStringLiteral("123-45-67890"),
            QStringLiteral("데모대표"),
            QStringLiteral("02-000-0000"),
            shop,
            QStringLiteral("데모시 데모구 데모로 1"),
            QString()};
}

// The approvals of a card-paid past order: its approval, followed by the approval's cancellation when the
// order was cancelled.
QList<Dataset::Row> pastApprovals(Dataset &data, const QString &ordNo)
{
    const QStringList v = pastorders::pastOrderValues(data, ordNo);
    if (v.isEmpty() || v.value(20) != QLatin1String("1002"))
        return {};
    QList<Dataset::Row> rows{
        approval(ordNo, v.value(6), v.value(21).toInt(), 9000000 + v.value(1).toInt(), v.value(27))};
    if (v.value(5) == QLatin1String("4002")) {
        QStringList cancel = rows.constFirst();
        cancel[1] = QStringLiteral("12");
        cancel[5] = v.value(9);
        rows << cancel;
    }
    return rows;
}

Reply slips(const Request &req, Dataset &data)
{
    const QString ordNo = req.value(0);
    QList<Dataset::Row> rows = data.findRows(tCardSlips, 0, ordNo);
    if (rows.isEmpty()) {
        orders::withOrderGenerator(data, [&](orders::OrderGenerator &gen) {
            if (const orders::DemoOrder *o = gen.order(ordNo); o && orders::isCardPaid(*o))
                rows << approval(o->ordNo, o->ordDate, o->amount + o->fee, o->todayNo, o->store.name);
        });
    }
    if (rows.isEmpty())
        rows = pastApprovals(data, ordNo);
    QJsonArray out;
    for (const Dataset::Row &r : rows)
        out.append(textRow(r));
    return Reply::result(QStringLiteral("1"), QString(), QString(), {{QStringLiteral("OUT_ROW1"), out}});
}

} // namespace

} // namespace kvts::cardslip

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(cardslip, {"CS01_47_V01", kvts::ProcedureKind::Read}) // card slips

KVTS_PROCEDURE_SET(cardslip)
{
    server.addProcedure(QStringLiteral("CS01_47_V01"), QStringLiteral("ADM3"),
                        [](const kvts::Request &req, kvts::Dataset &data) { return kvts::cardslip::slips(req, data); });
}
