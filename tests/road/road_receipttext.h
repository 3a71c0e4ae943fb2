#pragma once
// A receipt as the network printer got it, read back as text, and what the test server's record of an order
// says must stand on it. The expected text is drawn from the server's order and the print data it sends for
// it, never from the program's own receipt layout, so a receipt that carries another order's goods, a wrong
// amount or the wrong store fails even when the layout and its check agree.

#include "foundation/text/cp949.h"
#include "procs_print.h"
#include "serverfixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace roadreceipt {

// The printed text with the printer's commands dropped: code page 949 decoded, control characters removed
// (a command's printable parameter bytes stay, harmless between the lines).
inline QString printedText(const QByteArray &bytes)
{
    QString text = kv::cp949::decode(bytes);
    text.remove(QRegularExpression(QStringLiteral("[\\x00-\\x09\\x0b-\\x1f]")));
    return text;
}

// What must stand on an order's receipt: its copy title's number "(N)" (the order's number of the day), the
// store, the goods and option names and the sold and to-collect amounts, all from the server's print data of
// the order; empty when the server holds no such order.
struct Expected
{
    QString title;
    QStringList facts;
};

inline Expected expectedFacts(kv::test::ServerFixture &fx, const QString &ordNo)
{
    Expected e;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        const kvts::orders::DemoOrder *o = ordNo.isEmpty() ? nullptr : gen.order(ordNo);
        if (!o)
            return;
        const QJsonObject page = kvts::print::printPage(*o);
        const QJsonObject h = page.value(QStringLiteral("OUT_ROW1")).toArray().first().toObject();
        const auto field = [&h](int c) { return h.value(QStringLiteral("C_%1").arg(c)).toString(); };
        const QLocale grouped(QLocale::English);
        e.title = QStringLiteral("(%1)").arg(field(1));
        e.facts << field(17);
        // The goods' names (C_1 of "OUT_ROW2") and their options' (C_2 of "OUT_ROW3").
        for (const QJsonValue &r : page.value(QStringLiteral("OUT_ROW2")).toArray())
            e.facts << r.toObject().value(QStringLiteral("C_1")).toString();
        for (const QJsonValue &r : page.value(QStringLiteral("OUT_ROW3")).toArray())
            e.facts << r.toObject().value(QStringLiteral("C_2")).toString();
        e.facts << QStringLiteral("판매금액: %1원").arg(grouped.toString(field(9).toLongLong()))
                << QStringLiteral("받을금액: %1원").arg(grouped.toString(field(13).toLongLong()));
    });
    return e;
}

// The copies a receipt of printer settings' "출력" switches prints, each under a title with the order's
// number: customer's, rider's and kitchen's copy; -1 when kitchen tickets per goods line are on (their count
// depends on the goods filter).
inline int titledCopies(const QString &printOut)
{
    const auto wants = [&](int i) { return printOut.size() > i && printOut.at(i) == QLatin1Char('1'); };
    if (wants(3))
        return -1;
    return int(wants(0)) + int(wants(1)) + int(wants(2));
}

// The printed text of each order in `orders` (in the order printed): the part from the first copy title of
// the order to the first of the next. A fact of an order must stand in its own part, and the part holds
// `copies` titles of the order (unless -1: a receipt printed twice shows twice as many). Returns what is
// wrong ("" when every order's receipt carries the server's facts in its turn, and nothing but commands
// stands before the first).
inline QString checkReceipts(kv::test::ServerFixture &fx, const QString &text, const QStringList &orders, int copies)
{
    QStringList wrong;
    qsizetype from = 0;
    QList<Expected> all;
    for (const QString &no : orders)
        all << expectedFacts(fx, no);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Expected &e = all.at(i);
        if (e.title.isEmpty()) {
            wrong << QStringLiteral("%1: the server holds no such order").arg(orders.at(i));
            continue;
        }
        const qsizetype start = text.indexOf(e.title, from);
        if (start < 0 || (i == 0 && text.left(start).contains(QLatin1Char('\n')))) {
            wrong << QStringLiteral("%1: no receipt titled %2 in its turn").arg(orders.at(i), e.title);
            continue;
        }
        const qsizetype next = i + 1 < all.size() && !all.at(i + 1).title.isEmpty()
                                   ? text.indexOf(all.at(i + 1).title, start)
                                   : text.size();
        const QString part = text.mid(start, (next < 0 ? text.size() : next) - start);
        for (const QString &fact : e.facts)
            if (!part.contains(fact))
                wrong << QStringLiteral("%1: \"%2\" missing").arg(orders.at(i), fact);
        if (copies >= 0 && part.count(e.title) != copies)
            wrong << QStringLiteral("%1: %2 copies titled %3, %4 wanted")
                         .arg(orders.at(i))
                         .arg(part.count(e.title))
                         .arg(e.title)
                         .arg(copies);
        // Another order's title inside this part: a receipt printed twice or out of turn.
        for (qsizetype j = 0; j < all.size(); ++j)
            if (j != i && !all.at(j).title.isEmpty() && part.contains(all.at(j).title))
                wrong << QStringLiteral("%1: %2's receipt inside its own").arg(orders.at(i), orders.at(j));
        from = next < 0 ? text.size() : next;
    }
    return wrong.join(QStringLiteral("; "));
}

} // namespace roadreceipt
