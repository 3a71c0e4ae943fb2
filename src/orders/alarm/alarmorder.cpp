// The new-order alarm's detail, countdown and answer.

#include "orders/alarm/alarmorder.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"

#include <cmath>

namespace kv::orders {

namespace {

// Items the rows are read up to; a shorter row is logged and read with empty items.
constexpr int kOrderRowItems = 65;
// Must stay above the highest position readDetail takes from a goods row, which is 19; splitRow
// fills up to this count so that at() stays in range.
constexpr int kGoodsRowItems = 20;
// The highest position read from an option row is 6, in optionNode.
constexpr int kOptionRowItems = 7;

// A whole number, `fallback` when the text is not one.
qint64 wholeOr(const QString &text, qint64 fallback)
{
    bool ok = false;
    // Only whole numbers pass: an empty text, "12.5" or a value too large for 64 bits gives the
    // fallback.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : fallback;
}

// An option code: empty when it is "0".
QString optionCode(const QString &code)
{
    return code == QLatin1String("0") ? QString() : code;
}

// Guarantees at least `items` entries, which the fixed positions in readHeader, readDetail and
// optionNode rely on. A goods row of 18 items is logged as 18 and gets two empty ones; a longer
// row is returned whole.
QStringList splitRow(const QString &text, int items, const QString &what, AlarmServices &services)
{
    QStringList v = func_SplitUnescape(kParamSep, text);
    if (v.size() < items) {
        services.log(kAlarmLoadProc + QStringLiteral(" short ") + what + QStringLiteral(" row: ") +
                     QString::number(v.size()) + QStringLiteral(" items"));
        while (v.size() < items)
            v.append(QString());
    }
    return v;
}

// Needs a row brought to kOrderRowItems by splitRow, since it reads up to position 64. The order
// number comes from the caller, not from the row.
AlarmHeader readHeader(const QString &ordNo, const QStringList &v)
{
    AlarmHeader h;
    h.ordNo = ordNo;
    h.orderNum = func_FormatAmount(v.at(45));
    h.pathCd = v.at(3);
    // The same item is kept twice: raw here and as display text in acpText.
    h.acpHint = v.at(11);
    h.acpText = DateTimeToStr(v.at(11), 1);
    h.address = alarmAddress(v.at(28), v.at(54), v.at(64));
    h.distance = alarmDistanceText(v.at(44));
    h.payText = alarmPayText(v.at(34), v.at(35));
    h.amount = func_FormatAmount(v.at(36));
    h.status = v.at(2);
    return h;
}

// An option uses the same columns as its goods: 2 the price, 3 the quantity, 4 the total, 5 the
// number that ties the two together.
AlarmGoodsNode optionNode(const QStringList &v)
{
    AlarmGoodsNode n;
    // Sets the size as well as the content, so it has to come before the writes by index below.
    n.values.fill(QVariant(QString()), kAlarmGoodsColumns);
    const qint64 price = wholeOr(v.at(3), 0);
    // An unreadable quantity counts as 1 and an unreadable price as 0: a price of "500" gives a
    // total of 500 without a quantity and 1000 with "2".
    const qint64 qty = wholeOr(v.at(4), 1);
    n.values[1] = v.at(2);
    n.values[2] = price;
    n.values[3] = qty;
    n.values[4] = price * qty;
    n.values[5] = wholeOr(v.at(0), 0);
    n.values[6] = v.at(6);
    // In a goods row these columns hold the four added prices as numbers, so an option gets
    // numeric zeros there instead of empty texts.
    for (int c : {9, 12, 15, 18})
        n.values[c] = qint64(0);
    return n;
}

} // namespace

QString alarmDistanceText(const QString &metres)
{
    bool ok = false;
    const double d = metres.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d <= 0)
        return QStringLiteral("0Km");
    // Whole metres (the fraction cut off) in kilometres, in the shortest decimal form.
    const double whole = std::trunc(std::min(d, 1e15));
    // "1234.9" is cut to 1234 metres and shown as "1.234Km"; "2500" is shown as "2.5Km".
    return QString::number(whole / 1000.0, 'f', QLocale::FloatingPointShortest) + QStringLiteral("Km");
}

// Any kind other than "1001" reads as card. Place "3" ignores the kind, and every place other than
// "1" and "3", an empty one included, gets the texts with "출발지".
QString alarmPayText(const QString &place, const QString &kind)
{
    const bool cash = kind == QLatin1String("1001");
    if (place == QLatin1String("1"))
        return cash ? QStringLiteral("현금") : QStringLiteral("카드");
    if (place == QLatin1String("3"))
        return QStringLiteral("선결제");
    return cash ? QStringLiteral("출발지-현금") : QStringLiteral("출발지-카드");
}

QString alarmAddress(const QString &address, const QString &address2, const QString &addition)
{
    QString a = func_AddrJoinShort(address.trimmed(), address2.trimmed());
    // A position below 1 means the addition does not occur in the joined address yet; without this
    // test it would be shown twice. It is appended directly, with no blank put in between.
    if (!addition.isEmpty() && func_PosNoSpace(addition, a) < 1)
        a += addition;
    return a.trimmed();
}

void ChannelAlarmServices::playSound(int index)
{
    callService(sound, "alarm.playSound", index);
}

void ChannelAlarmServices::forgetNewOrder(const QString &ordNo)
{
    callService(forget, "alarm.forgetNewOrder", ordNo);
}

AlarmUser sessionAlarmUser()
{
    // Of the two answers only the cancel request carries the kind; the confirm request sends the
    // ID alone.
    return {USER_INFO.ID, USER_INFO.USER_TYPE_CD.str().left(1)};
}

std::optional<QString> AlarmOrder::detailParams(const QString &ordNo, const QString &userId)
{
    return kv::joinParams({ordNo, userId, QStringLiteral("1")});
}

// Reads the pages in order into one detail. A faulty or failed page ends the reading, but what
// earlier pages gave is still returned, so the result may hold a header without goods or be empty.
AlarmDetail AlarmOrder::readDetail(const QString &ordNo, const QStringList &pages)
{
    AlarmDetail out;
    // The base price of the last goods read in this load; a goods row of an unknown price kind gets none.
    qint64 base = 0;
    for (const QString &page : pages) {
        const ServerReply reply = ServerReply::parse(page);
        const ReplyFault fault = replyFault(reply);
        if (fault != ReplyFault::None) {
            m_services.log(kAlarmLoadProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
            break;
        }
        if (!reply.isSuccess()) {
            m_services.log(kAlarmLoadProc + QStringLiteral(" is Fail ") + reply.code() + QStringLiteral(":") +
                           reply.msg());
            break;
        }
        // Only the first row of the order table counts; a later page that has one replaces the
        // header.
        if (reply.rowCount(1) > 0)
            out.header =
                readHeader(ordNo, splitRow(reply.rowText(1, 0), kOrderRowItems, QStringLiteral("order"), m_services));
        for (int r = 0; r < reply.rowCount(2); ++r) {
            const QStringList v = splitRow(reply.rowText(2, r), kGoodsRowItems, QStringLiteral("goods"), m_services);
            // A row with the code "0" and no name stands for no goods and is skipped; the option
            // rows below have the same rule.
            if (v.at(1) == QLatin1String("0") && v.at(2).isEmpty())
                continue;
            if (v.at(6) == QLatin1String("1")) {
                base = wholeOr(v.at(4), 0);
            } else if (v.at(6) == QLatin1String("2")) {
                base = wholeOr(v.at(5), 0);
            } else {
                // Another goods' price is no price for this one.
                base = 0;
                m_services.log(kAlarmLoadProc + QStringLiteral(" goods ") + v.at(1) +
                               QStringLiteral(": unknown price kind \"") + v.at(6) + QStringLiteral("\", price 0"));
            }
            // The unit price is the base price plus four added prices. With kind "1", item 4
            // "10000" and additions of 500 and 1000, the unit is 11500, and a quantity of 2 gives
            // a total of 23000.
            const qint64 unit =
                base + wholeOr(v.at(8), 0) + wholeOr(v.at(10), 0) + wholeOr(v.at(15), 0) + wholeOr(v.at(18), 0);
            const qint64 qty = wholeOr(v.at(3), 1);
            AlarmGoodsNode n;
            // The position in this list is the column number, so inserting a value would shift
            // every later column, among them column 5, which the options are matched by, and those
            // optionNode writes.
            n.values = {v.at(1),
                        v.at(2),
                        unit,
                        qty,
                        unit * qty,
                        wholeOr(v.at(11), 0),
                        QString(),
                        optionCode(v.at(12)),
                        v.at(7).trimmed(),
                        wholeOr(v.at(8), 0),
                        optionCode(v.at(13)),
                        v.at(9).trimmed(),
                        wholeOr(v.at(10), 0),
                        optionCode(v.at(16)),
                        v.at(14).trimmed(),
                        wholeOr(v.at(15), 0),
                        optionCode(v.at(19)),
                        v.at(17).trimmed(),
                        wholeOr(v.at(18), 0)};
            out.goods.append(n);
        }
        // Options come after the goods of their page and are matched against all goods read so
        // far, so they may belong to goods of an earlier page. An option that matches none is left
        // out.
        for (int r = 0; r < reply.rowCount(3); ++r) {
            const QStringList v = splitRow(reply.rowText(3, r), kOptionRowItems, QStringLiteral("option"), m_services);
            if (v.at(0) == QLatin1String("0") && v.at(2).isEmpty())
                continue;
            for (AlarmGoodsNode &g : out.goods) {
                // Column 5 holds a number, so it is compared by its plain digits: 7 matches an
                // option's "7". The first match takes the option, which keeps it from hanging
                // under two goods.
                if (g.values.at(5).toString() == v.at(0)) {
                    g.children.append(optionNode(v));
                    break;
                }
            }
        }
    }
    return out;
}

// Gives nothing when the request could not be built, which is only logged, or when no page came
// back, which the user is also told. Pages that came back but report a failure still give a
// detail, as far as readDetail got.
std::optional<AlarmDetail> AlarmOrder::load(const QString &ordNo, const QString &userId)
{
    const std::optional<QString> params = detailParams(ordNo, userId);
    if (!params) {
        m_services.log(kAlarmLoadProc + QStringLiteral(" refused: a value holds the separator"));
        return std::nullopt;
    }
    const QStringList pages = kv::pageTexts(
        m_services.pages(kAlarmLoadProc, kAlarmLoadCallType, *params, QStringLiteral("3000"), kAlarmTimeoutMs));
    if (pages.isEmpty()) {
        m_services.log(kAlarmLoadProc + QStringLiteral(" ERR[NO RESULT]"));
        m_services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    return readDetail(ordNo, pages);
}

// Works from its arguments alone and remembers nothing between calls. The beep stays true for the
// whole of a matching second, so how often it sounds depends on how often the caller ticks.
AlarmTick AlarmOrder::tick(const QString &pathCd, const QString &orderTime, const QDateTime &shownAt,
                           const QDateTime &now)
{
    AlarmTick t;
    const bool tenMinutes = pathCd == QLatin1String("1014");
    if (tenMinutes || pathCd == QLatin1String("1001") || pathCd == QLatin1String("1016") ||
        pathCd == QLatin1String("1028")) {
        // An order time that cannot be read counts from now, so it never closes the alarm by
        // itself.
        const QDateTime base = parseDateTime(orderTime).value_or(now);
        const QDateTime deadline = base.addSecs(tenMinutes ? 600 : 300);
        // Tested before the remaining time is worked out, so that it cannot be negative. At the
        // deadline itself the alarm already closes, with no text and no beep.
        if (now >= deadline) {
            t.close = true;
            return t;
        }
        // Milliseconds are cut off: 125900 ms left gives 125 and the text "2분 5초", and 59 seconds
        // gives "59초".
        const qint64 s = now.msecsTo(deadline) / 1000;
        t.showsWaitText = true;
        t.waitText = s >= 60 ? QString(QString::number(s / 60) + QStringLiteral("분 ") + QString::number(s % 60) +
                                       QStringLiteral("초"))
                             : QString::number(s) + QStringLiteral("초");
        // The ten-minute path is silent for its first half and then beeps every 30 seconds: not at
        // 300 seconds left, but at 270. The five-minute paths beep every 10 seconds from the
        // start.
        t.beep = tenMinutes ? s < 300 && s % 30 == 0 : s % 10 == 0;
        return t;
    }
    // The other paths have no deadline: they count from when the alarm was shown, beep at once and
    // every 10 seconds, and never ask to be closed here.
    t.beep = (shownAt.msecsTo(now) / 1000) % 10 == 0;
    return t;
}

// Code 4002 cancels and any other code confirms. reason goes out only with a cancel and minutes
// only with a confirmation; the value lists differ in order and length, so each belongs to its own
// procedure.
AlarmAnswer AlarmOrder::proc_SendOrderStatus(int code, int reason, const QString &ordNo, const QString &status,
                                             const QString &minutes, const AlarmUser &user)
{
    const bool cancel = code == 4002;
    const QString proc = cancel ? kAlarmCancelProc : kAlarmConfirmProc;
    const std::optional<QString> params =
        cancel ? kv::joinParams({ordNo, user.id, user.kind, status, QStringLiteral("4002"), QString::number(reason),
                                 QString(), QString()})
               : kv::joinParams({ordNo, user.id, status, QString::number(code), minutes});
    if (!params) {
        m_services.log(proc + QStringLiteral(" refused: a value holds the separator"));
        return AlarmAnswer::NotSent;
    }
    const Outcome outcome = m_services.write(proc, kAlarmAnswerCallType, *params, kAlarmTimeoutMs);
    // Has to come before the test for done, since a lost reply would otherwise be told as a
    // failure although the server may have taken the answer.
    if (outcome.unknown()) {
        // The alarm closes without reading anything again (the board's next poll shows the order as the
        // server holds it): the text does not claim a re-read.
        m_services.log(outcome.logLine(proc));
        m_services.showMsg(kv::unknownNotReadAgainText(), kv::notDoneBoxKind());
        return AlarmAnswer::Unknown;
    }
    const ServerReply &reply = outcome.reply;
    if (!outcome.done()) {
        // Refused by the server (its text), or never sent (the network text): told in the box that stays
        // until closed, so that the user sees the order was not answered.
        m_services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + outcome.msg, outcome.boxKind());
        // A request that was never sent has no server reply to take a code from, so the outcome's
        // own log line is used instead.
        m_services.log(outcome.sent
                           ? proc + QStringLiteral(" is Fail ") + reply.code() + QStringLiteral(":") + reply.msg()
                           : outcome.logLine(proc));
        return AlarmAnswer::Failed;
    }
    // Reached only when the server accepted the answer; after a failed or unknown one this call is
    // not made. It comes before the boxes, so it does not wait for the user to close them.
    m_services.forgetNewOrder(ordNo);
    // A confirmation gets the plain success text. A cancel with reason 9999, or one the server
    // answers with "SYSTEM", is told as an automatic cancel, any other as the user's own.
    if (!cancel)
        m_services.showMsg(LAN_SUCCESS, QStringLiteral("I"));
    else if (reason == 9999 || reply.msg() == QLatin1String("SYSTEM"))
        m_services.showMsg(kAlarmAutoCancelled, QStringLiteral("I"));
    else
        m_services.showMsg(kAlarmCancelled, QStringLiteral("I"));
    return AlarmAnswer::Accepted;
}

} // namespace kv::orders
