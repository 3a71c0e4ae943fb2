#include "devices/receiptdata.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kv::receipt {

namespace {

const QChar kFieldSep(0x02);

QString key(int n)
{
    return QStringLiteral("C_") + QString::number(n);
}

// A date-time text as the copies show it; nothing when it is not one (empty stays empty).
std::optional<QString> copyTime(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<QDateTime> t = kv::parseDateTime(text.trimmed());
    if (!t)
        return std::nullopt;
    return kv::formatDateTime(*t, QStringLiteral("mm-dd hh:nn"));
}

// A value as the printers are handed it: no text of the server's or the board's reaches a printer as a
// command. Control characters are dropped, a tab becomes a space; the line breaks of a memo stay.
QString printable(const QString &text)
{
    const auto control = [](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n')) || c.unicode() == 0x7F;
    };
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            out.append(QLatin1Char(' '));
        else if (!control(c))
            out.append(c);
    }
    return out;
}

// The unit price as the sum of its parts and the amount as price times quantity; false when either leaves
// the range of the numbers (a value no order holds), which would print a wrapped, meaningless amount.
bool priceAndAmount(std::initializer_list<qint64> parts, qint64 qty, GoodsNode &n)
{
    qint64 price = 0;
    for (const qint64 part : parts)
        if (qAddOverflow(price, part, &price))
            return false;
    qint64 amount = 0;
    if (qMulOverflow(price, qty, &amount))
        return false;
    n.price = price;
    n.qty = qty;
    n.amount = amount;
    return true;
}

// Whether a money text (thousands separators allowed) reads as a decimal number.
bool decimalAmount(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

} // namespace

OrderText OrderText::split(const QString &text)
{
    const QStringList f = text.split(kFieldSep);
    OrderText o;
    o.ordNo = f.value(0);
    o.address = f.value(1);
    o.endCount = f.value(2);
    o.storeName = f.value(3);
    return o;
}

QString OrderText::joined() const
{
    return QStringList{ordNo, address, endCount, storeName}.join(kFieldSep);
}

qint64 wholeOr(const QString &text, qint64 fallback)
{
    return func_WholeAmount(text).value_or(fallback);
}

bool printsCardBlock(const ReceiptHeader &h)
{
    return h.status == QLatin1String("4001") && !h.cardNo.isEmpty() && !h.cardApproval.isEmpty() &&
           !h.cardCompany.isEmpty();
}

ReadResult readPrintData(const QStringList &pages, const OrderText &order, const CodeNames &names)
{
    ReadResult out;
    if (pages.isEmpty())
        return out;
    bool haveHeader = false;
    ReceiptHeader &h = out.data.header;
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page);
        const ReplyFault fault = replyFault(reply);
        if (fault != ReplyFault::None) {
            out.outcome = ReadOutcome::Broken;
            out.fault = replyFaultLogText(fault);
            return out;
        }
        if (!reply.isSuccess()) {
            out.outcome = ReadOutcome::Refused;
            out.refusalCode = reply.code();
            out.refusalMsg = reply.msg();
            return out;
        }
        const int headRows = reply.rowCount(1);
        if (headRows > 0 && !haveHeader) {
            haveHeader = true;
            auto v = [&](int n) { return printable(reply.rowValue(1, 0, key(n))); };
            h.ordNo = v(0);
            h.todayNo = v(1);
            h.addNo = v(3);
            const std::optional<QString> acp = copyTime(v(4));
            const std::optional<QString> pickup = copyTime(v(8));
            if (!acp || !pickup) {
                out.outcome = ReadOutcome::Broken;
                out.fault = QStringLiteral("not a date-time: \"") + (acp ? v(8) : v(4)) + QLatin1Char('"');
                return out;
            }
            h.acpTime = *acp;
            h.pickupTime = *pickup;
            h.takeYn = v(7) == QLatin1String("Y") ? QStringLiteral("테이크아웃") : QStringLiteral("배달");
            h.amt = v(9);
            h.downAmt = v(10);
            h.payGubun = v(11) == QLatin1String("1") ? QStringLiteral("도착지결제") : QStringLiteral("선결제");
            h.payType = names.payType ? names.payType(v(12)) : QString();
            h.remainAmt = v(13);
            h.stBizNum = v(16);
            h.stName = v(17);
            h.stCeo = v(18);
            h.stAddr = v(19);
            h.stTel = func_FormatTelNo(v(20), 0);
            h.cuTel = func_FormatTelNo(v(23), 0);
            h.memo = v(33);
            h.origin = page.contains(QLatin1String("C_35")) ? v(35) : QString();
            h.status = v(6);
            h.service = v(15);
            h.cardApproval = v(25);
            h.cardNo = v(26);
            h.cardCompany = v(27);
            h.cardAmount = v(28);
            h.months = v(31);
            h.pathCd = v(36);
            h.orderType = h.takeYn + QStringLiteral(" (") + (names.orderPath ? names.orderPath(h.pathCd) : QString()) +
                          QLatin1Char(')');
            // The card block prints the amount the card paid: one that cannot be read is not printed as 0.
            if (printsCardBlock(h) && !decimalAmount(h.cardAmount)) {
                out.outcome = ReadOutcome::Broken;
                out.fault = QStringLiteral("card amount not a number: \"") + h.cardAmount + QLatin1Char('"');
                return out;
            }
        }
        for (int r = 0; r < reply.rowCount(2); ++r) {
            auto v = [&](int n) { return printable(reply.rowValue(2, r, key(n))); };
            if (headRows == 1 && v(0) == QLatin1String("0") && v(1).isEmpty())
                continue;
            const QString opt[4] = {v(7).trimmed(), v(9).trimmed(), v(12).trimmed(), v(14).trimmed()};
            // A price kind other than 1 and 2 names no base price: the goods counts its options only.
            const qint64 base = v(5) == QLatin1String("1")   ? wholeOr(v(3), 0)
                                : v(5) == QLatin1String("2") ? wholeOr(v(4), 0)
                                                             : 0;
            const QString cup = v(17).trimmed();
            GoodsNode n;
            n.code = v(0);
            n.name = v(1) + func_GoodsOptText(opt[0], opt[1], opt[2], opt[3], cup);
            if (!priceAndAmount(
                    {wholeOr(cup, 0), base, wholeOr(v(8), 0), wholeOr(v(10), 0), wholeOr(v(13), 0), wholeOr(v(15), 0)},
                    wholeOr(v(2), 1), n)) {
                out.outcome = ReadOutcome::Broken;
                out.fault = QStringLiteral("goods ") + n.code + QStringLiteral(": price or amount out of range");
                return out;
            }
            n.key = wholeOr(v(11), 0);
            out.data.goods.append(n);
        }
        for (int r = 0; r < reply.rowCount(3); ++r) {
            auto v = [&](int n) { return printable(reply.rowValue(3, r, key(n))); };
            if (v(0) == QLatin1String("0") && v(2).isEmpty())
                continue;
            // The goods' key is read as a number (grouped, with decimals), so the option's is too: compared as
            // text, "171.0" or "1,171" would name no goods and the option would be left off the copies.
            const std::optional<qint64> parentKey = func_WholeAmount(v(0));
            GoodsNode *parent = nullptr;
            for (GoodsNode &g : out.data.goods) {
                if (parentKey && g.key == *parentKey) {
                    parent = &g;
                    break;
                }
            }
            if (!parent)
                continue;
            const QString cup = v(8).trimmed();
            const bool hasCup = !cup.isEmpty() && cup != QLatin1String("0");
            GoodsNode o;
            o.code = v(1);
            o.name = QStringLiteral(" +") + v(2) + (hasCup ? QStringLiteral("(컵보증금)") : QString());
            if (!priceAndAmount({wholeOr(cup, 0), wholeOr(v(3), 0)}, wholeOr(v(4), 1), o)) {
                out.outcome = ReadOutcome::Broken;
                out.fault = QStringLiteral("option ") + o.code + QStringLiteral(": price or amount out of range");
                return out;
            }
            o.key = parent->key;
            parent->options.append(o);
        }
    }
    if (!haveHeader) {
        out.outcome = ReadOutcome::Empty;
        return out;
    }
    h.address = printable(order.address);
    h.endCount = printable(order.endCount);
    h.storeName = printable(order.storeName);
    out.outcome = ReadOutcome::Ok;
    return out;
}

} // namespace kv::receipt
