/*
 * Reads the server's order detail into a header, basket lines and their add-ons, and derives what
 * the page shows from it: time buckets, status panel and masking level. orderDetailProc and
 * orderDetailParams build the request, and readOrderDetail walks the reply pages in order, using
 * goodsLineFromRow and addOnFromRow for the rows. It stops at the first page or row it cannot
 * accept, and what was read before stays in the result, so callers look at the outcome before
 * using the goods. The same-day request differs in its name, one extra value and one header column
 * it may lack.
 */
#include "intake/save/orderdetail.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/text/params.h"
#include "intake/page/intakecalls.h"

#include <limits>

namespace kv::intake {

namespace {

// Header columns the page reads that every header object must carry.
constexpr int kRequired[] = {1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15, 20, 25, 26, 27, 28, 29,
                             30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 50, 51, 53, 54, 55, 56,
                             57, 58, 59, 60, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75};

// Rows may be shorter than the columns asked for; a missing column reads as empty text, and each
// caller's fallback then applies.
QString col(const QStringList &c, int i)
{
    return i >= 0 && i < c.size() ? c.at(i) : QString();
}

// An option code of the reply: "0" stands for none.
QString optionCode(const QString &code)
{
    return code == QLatin1String("0") ? QString() : code;
}

// A price column: whole won (decimals rounded), fallback when not a number.
qint64 priceOr(const QString &text, qint64 fallback)
{
    return parseWon(text).value_or(fallback);
}

// No deposit is kept apart from an amount: empty, "0" and anything that comes to 0 give nullopt,
// so the line gets neither a deposit nor a deposit total.
std::optional<qint64> cupDepositOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return std::nullopt;
    const qint64 v = wonFromText(t);
    return v == 0 ? std::nullopt : std::optional<qint64>(v);
}

} // namespace

QString orderDetailProc(const QString &orderType)
{
    return orderType == kSameDayOrderType ? kSameDayDetailProc : kOrderDetailProc;
}

// A same-day request takes a fourth value, sent empty. The result is nullopt when the values
// cannot be joined because one holds the separator.
std::optional<QString> orderDetailParams(const QString &ordNo, const QString &userId, const QString &listKind,
                                         const QString &orderType)
{
    QStringList v{ordNo, userId, listKind};
    if (orderType == kSameDayOrderType)
        v << QString();
    return kv::joinParams(v);
}

// Asks with list kind "1" and keeps nothing of the reply; the return value says only whether an
// order header came.
bool rereadOrderDetail(IntakeCalls &calls, const QString &ordNo, const QString &userId, const QString &orderType)
{
    const QString proc = orderDetailProc(orderType);
    const std::optional<QString> params = orderDetailParams(ordNo, userId, QStringLiteral("1"), orderType);
    if (!params) {
        calls.log(proc + QStringLiteral(" ERR[SEPARATOR IN VALUE]"));
        return false;
    }
    const OrderDetailLoad load = readOrderDetail(
        proc, kv::pageTexts(calls.pages(proc, kOrderDetailCallType, *params, kOrderDetailPageCount, kIntakeTimeoutMs)));
    if (!load.header)
        calls.log(load.logLine);
    return load.header.has_value();
}

int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The range is checked before narrowing to int: 3000000000 fits the 64-bit value but not an int,
// so it gives the fallback instead of a wrapped quantity.
int quantityOr(const QString &text, int fallback)
{
    const std::optional<qint64> v = parseWon(text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return fallback;
    return int(*v);
}

// Gives the lowest required column the header lacks, which the log line then names, or -1 when it
// is complete.
int OrderHeader::firstMissing(bool sameDay) const
{
    for (int c : kRequired) {
        // A same-day header may come without column 74.
        if (sameDay && c == 74)
            continue;
        if (!has(c))
            return c;
    }
    return -1;
}

// The unit price gathers base, option prices and cup deposit before it is multiplied. Base 10000,
// one option of 500, deposit 300 and quantity 2 give a unit price of 10800, an amount of 21600 and
// a deposit total of 600, which is already inside the amount.
BasketLine goodsLineFromRow(const QStringList &c)
{
    BasketLine l;
    l.code = col(c, 1);
    l.ownName = col(c, 2);
    l.quantity = quantityOr(col(c, 3), 1);
    const QString kind = col(c, 6).trimmed();
    // Price kind "2" takes the second price; "1" and anything unknown the first.
    const qint64 base = kind == QLatin1String("2") ? priceOr(col(c, 5), 0) : priceOr(col(c, 4), 0);
    // Option k: code, name and price columns.
    const int optCols[4][3] = {{12, 7, 8}, {13, 9, 10}, {16, 14, 15}, {19, 17, 18}};
    qint64 unit = base;
    for (int k = 0; k < 4; ++k) {
        BasketOption &o = l.options[size_t(k)];
        o.code = optionCode(col(c, optCols[k][0]));
        o.name = col(c, optCols[k][1]).trimmed();
        o.price = priceOr(col(c, optCols[k][2]), 0);
        unit += o.price;
    }
    // A number that does not read becomes 0 here, which looks like a real 0; readOrderDetail keeps
    // its own optional numbers for matching add-ons.
    l.seq = parseSequence(col(c, 11)).value_or(0);
    l.cupDeposit = cupDepositOf(col(c, 20));
    if (l.cupDeposit)
        unit += *l.cupDeposit;
    l.unitPrice = unit;
    // Amounts beyond 64 bits are never wrapped: the reader refuses the row (basketAmountsFit).
    l.amount = basketAmount(unit, l.quantity).value_or(0);
    if (l.cupDeposit)
        l.cupTotal = basketAmount(*l.cupDeposit, l.quantity).value_or(0);
    // The key uses the option codes after "0" was turned into empty, so "0" and a missing code
    // count as the same choice.
    l.key = basketKey(l.code, l.options[0].code, l.options[1].code, l.options[2].code, l.options[3].code);
    l.name = l.ownName + func_GoodsOptText(l.options[0].name, l.options[1].name, l.options[2].name, l.options[3].name,
                                           col(c, 20).trimmed());
    return l;
}

// The amount uses the add-on's own quantity and is not multiplied by the owner's: price 1000,
// deposit 300 and quantity 3 give 3900. The sequence number is copied from the owner, since the
// row was matched by it.
BasketLine addOnFromRow(const QStringList &c, const BasketLine &owner)
{
    BasketLine a;
    a.code = col(c, 6);
    a.key = a.code;
    a.name = col(c, 2);
    a.ownName = a.name;
    a.quantity = quantityOr(col(c, 4), 1);
    a.seq = owner.seq;
    a.cupDeposit = cupDepositOf(col(c, 7));
    a.unitPrice = priceOr(col(c, 3), 0) + a.cupDeposit.value_or(0);
    a.amount = basketAmount(a.unitPrice, a.quantity).value_or(0);
    if (a.cupDeposit)
        a.cupTotal = basketAmount(*a.cupDeposit, a.quantity).value_or(0);
    return a;
}

QString detailFailureText(const QString &serverMessage)
{
    const QString m = serverMessage.trimmed();
    return m.isEmpty() ? QStringLiteral("주문 정보를 불러올 수 없습니다.") : m;
}

// Loaded means that no page was refused or broken; it does not promise a header, because a page
// without header rows is accepted. Callers check the header as well.
OrderDetailLoad readOrderDetail(const QString &proc, const QStringList &pages)
{
    OrderDetailLoad out;
    if (pages.isEmpty()) {
        out.logLine = proc + QStringLiteral(" ERR[NO RESULT]");
        return out;
    }
    const bool sameDay = proc == kSameDayDetailProc;
    out.outcome = OrderDetailLoad::Loaded;
    // Each goods line's sequence number as the reply gave it; none when it does not read, so that no add-on
    // row (also not one numbered 0) goes under a line of no number.
    QList<std::optional<int>> lineNumbers;
    for (const QString &text : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(text, true);
        if (!r.isValid()) {
            out.outcome = OrderDetailLoad::Broken;
            out.logLine = proc + QStringLiteral(" Exception Err the reply page is not a JSON object");
            return out;
        }
        if (!r.isSuccess()) {
            out.outcome = OrderDetailLoad::Refused;
            out.logLine = proc + QStringLiteral(" is Fail ") + r.code() + QStringLiteral(":") + r.msg();
            out.message = r.msg();
            return out;
        }
        // Only the first header row of a page is used, and a later page that has one replaces the
        // earlier header.
        if (r.rowCount(1) > 0) {
            OrderHeader h(r.rowColumns(1, 0));
            const int missing = h.firstMissing(sameDay);
            if (missing >= 0) {
                out.outcome = OrderDetailLoad::Broken;
                out.logLine =
                    proc + QStringLiteral(" Exception Err the order header lacks C_") + QString::number(missing);
                return out;
            }
            out.header = h;
        }
        // Goods lines; one object of goods code "0" without a name stands for "no goods".
        const int goodsRows = r.rowCount(2);
        // Starts empty on each page, so the "no goods" test for add-ons looks only at goods rows
        // of the same page.
        QString lastCode;
        for (int i = 0; i < goodsRows; ++i) {
            const QStringList c = r.rowColumns(2, i);
            lastCode = col(c, 1);
            if (goodsRows == 1 && lastCode == QLatin1String("0") && col(c, 2).isEmpty())
                continue;
            out.goods << goodsLineFromRow(c);
            // The check takes the whole list with the new row in it, so the row is added first and
            // taken out again on failure.
            if (!basketAmountsFit(out.goods)) {
                out.goods.removeLast();
                out.outcome = OrderDetailLoad::Broken;
                out.logLine = proc + QStringLiteral(" Exception Err goods row %1: an amount beyond 64 bits").arg(i);
                return out;
            }
            // Must grow together with out.goods, since add-ons look up both by the same index; the
            // skipped "no goods" row adds to neither.
            lineNumbers << parseSequence(col(c, 11));
        }
        // Add-ons under the first line (in tree order) of their sequence number; one without a line is
        // dropped.
        for (int i = 0; i < r.rowCount(3); ++i) {
            const QStringList c = r.rowColumns(3, i);
            if (col(c, 2).isEmpty() && lastCode == QLatin1String("0"))
                continue;
            const std::optional<int> seq = parseSequence(col(c, 0));
            // The search covers goods of earlier pages too, but not of later ones. If two lines
            // carry number 2, the first takes each add-on numbered 2.
            for (qsizetype g = 0; g < out.goods.size(); ++g) {
                BasketLine &l = out.goods[g];
                if (seq && lineNumbers.at(g) == *seq) {
                    l.addOns << addOnFromRow(c, l);
                    if (!basketAmountsFit(out.goods)) {
                        l.addOns.removeLast();
                        out.outcome = OrderDetailLoad::Broken;
                        out.logLine =
                            proc + QStringLiteral(" Exception Err add-on row %1: an amount beyond 64 bits").arg(i);
                        return out;
                    }
                    break;
                }
            }
        }
    }
    return out;
}

// Rounds up to the next choice: 7 gives 10, 31 gives 40, 45 gives 50 and 61 gives 90. Anything
// above 90, and a negative value, gives 120.
int takeOutBucket(int m)
{
    if (m == 0)
        return 0;
    if (m >= 1 && m <= 30)
        return (m + 4) / 5 * 5;
    if (m >= 31 && m <= 60)
        return (m + 9) / 10 * 10;
    if (m >= 61 && m <= 90)
        return 90;
    return 120;
}

// Takes the first step not below m, so the table must stay in ascending order: 12 gives 15, 31
// gives 40, 91 gives 120.
int cookingBucket(int m)
{
    struct Step
    {
        int upTo, value;
    };
    static const Step steps[] = {{0, 0},   {3, 3},   {5, 5},   {7, 7},   {10, 10}, {15, 15}, {20, 20},
                                 {25, 25}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {90, 90}};
    // Tested before the loop, because a negative value would otherwise match the first step and
    // give 0.
    if (m < 0)
        return 120;
    for (const Step &s : steps)
        if (m <= s.upTo)
            return s.value;
    return 120;
}

// Pairs a status with the names of its button and its panel. Take-out changes only the panel, and
// only for 1001, 2001 and 2002; an unlisted status gives an empty pair.
StatusPanel statusPanelOf(const QString &status, bool takeOut)
{
    const auto is = [&](std::initializer_list<const char *> codes) {
        for (const char *c : codes)
            if (status == QLatin1String(c))
                return true;
        return false;
    };
    if (is({"1001"}))
        return {QStringLiteral("CBT_1001"), takeOut ? QStringLiteral("CGB_ST3003") : QStringLiteral("CGB_ST1001")};
    if (is({"1002"}))
        return {QStringLiteral("CBT_1002"), QStringLiteral("CGB_ST1002")};
    if (is({"1007"}))
        return {QStringLiteral("CBT_1002"), QStringLiteral("CGB_ST1002")};
    if (is({"2001", "2002"}))
        return {QStringLiteral("CBT_2001"), takeOut ? QStringLiteral("CGB_ST3003") : QStringLiteral("CGB_ST2001")};
    if (is({"3001"}))
        return {QStringLiteral("CBT_3001"), QStringLiteral("CGB_ST3001")};
    if (is({"3003", "3005"}))
        return {QStringLiteral("CBT_3003"), QStringLiteral("CGB_ST3003")};
    if (is({"4001"}))
        return {QStringLiteral("CBT_4001"), QStringLiteral("CGB_ST4001")};
    if (is({"4002", "1003", "4003"}))
        return {QStringLiteral("CBT_4002"), QStringLiteral("CGB_ST5001")};
    return {};
}

// The division keeps whole units, so a limit is reached only when the last hour or day is
// complete: 2 hours 59 minutes counts as 2 and stays unmasked, 3 hours is masked.
DetailMask detailMaskOf(const MaskInput &in)
{
    const QDateTime now = in.now;
    if (in.listKind == QLatin1String("1")) {
        if (in.pathExempt)
            return DetailMask::None;
        // Without a readable done time the span is zero, so a 4001 order stays unmasked.
        const QDateTime done = in.doneTime.isValid() ? in.doneTime : now;
        if (in.status == QLatin1String("4001") && done.secsTo(now) / 3600 >= 3)
            return DetailMask::A;
        if (in.status == QLatin1String("4002") && in.orderTime.isValid() && in.orderTime.secsTo(now) / 3600 >= 3)
            return DetailMask::B;
        return DetailMask::None;
    }
    // Outside list kind "1" an order is masked at once unless its path is exempt; an exempt one is
    // masked after 7 full days, and stays open when its order time is not valid.
    if (!in.pathExempt)
        return DetailMask::C;
    if (in.orderTime.isValid() && in.orderTime.secsTo(now) / 86400 >= 7)
        return DetailMask::C;
    return DetailMask::None;
}

} // namespace kv::intake
