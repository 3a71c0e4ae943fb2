/*
 * Reads the reply pages of a courier order's detail request into one record, and works out which
 * status buttons and group go with an order's status. readCourierDetail checks the pages in turn
 * and stops at the first bad one; the first row of a good page goes to courierDetailFromColumns,
 * which picks values by zero-based column number through Columns. That function does not judge a
 * row's length itself, so the check in readCourierDetail has to come first. statusViewOf shares no
 * state with the load: it takes plain values and returns a description, touching no widget.
 */
#include "courier/courierload.h"

#include "channel/reply.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/text/datetime.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "intake/money/deliveryfee.h"

#include <cmath>

namespace kv::courier {

namespace {

// The columns of one row; a column the row lacks reads as empty.
class Columns
{
public:
    explicit Columns(const QStringList &c) : m_c(c) {}
    QString at(int i) const { return i >= 0 && i < m_c.size() ? m_c.at(i) : QString(); }
    QString trimmed(int i) const { return at(i).trimmed(); }
    QString phone(int i) const { return func_FormatTelNo(trimmed(i), 0); }
    // A whole amount as the server writes it ("3,000", "3000.00"); a text that is no amount reads as 0.
    qint64 whole(int i) const { return func_WholeAmount(trimmed(i)).value_or(0); }
    // A money value rounded to a whole number, never below 0.
    qint64 money(int i) const
    {
        QString text = trimmed(i);
        text.remove(QLatin1Char(','));
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v <= 0)
            return 0;
        // The cap comes before the rounding, so qRound64 never gets a value too large for 64 bits;
        // 9.0e15 still lies in the range where a double holds whole numbers exactly.
        return v >= 9.0e15 ? qint64(9.0e15) : qRound64(v);
    }

private:
    // Held by reference: the list must outlive this object, so do not build one from a temporary.
    const QStringList &m_c;
};

// Empty parts keep their separators, so four empty parts give three spaces, not an empty text.
// Callers that test or join the result have to allow for that.
QString spaced(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '));
}

// Leaves caption, font size and tag unset, so a button named here keeps its own unless the caller
// fills them in.
ButtonSetting enable(const char *name, bool on)
{
    ButtonSetting s;
    s.name = QLatin1String(name);
    s.enabled = on;
    return s;
}

} // namespace

std::optional<QString> detailParams(const QString &ordNo, const QString &userId, const QString &origin)
{
    return kv::joinParams({ordNo, userId, origin});
}

bool CourierDetail::hasSourceOrder() const
{
    // Compared as text after trimming: " 0 " means no source order, while "00" would count as one.
    const QString no = orgOrdNo.trimmed();
    return !no.isEmpty() && no != QLatin1String("0");
}

CourierDetail courierDetailFromColumns(const QStringList &columns)
{
    const Columns c(columns);
    CourierDetail d;
    d.columns = int(columns.size());
    d.status = c.at(2);
    d.brCode = c.at(53);
    d.hdCode = c.at(68);
    d.orgOrdNo = c.at(70);
    d.groupHint = c.at(1);
    d.groupCode = c.at(38);
    d.pathCd = c.at(3);
    d.storeCode = c.at(4);
    d.storeName = c.at(5);
    d.storeTel = c.at(6);
    d.customerNo = c.at(7);
    d.callerTel = func_FormatTelNo(c.at(8), 0);
    d.contactTel = c.trimmed(71).isEmpty() ? func_FormatTelNo(c.at(72), 0) : func_FormatTelNo(c.at(71), 0);
    d.notes = c.at(12);
    d.variant = c.at(13);
    d.settled = c.at(69);
    d.orderTimeRaw = c.at(11);
    // A time that cannot be parsed leaves the date unset and hour and minute empty; orderTimeRaw
    // still keeps what came.
    if (!d.orderTimeRaw.isEmpty()) {
        if (const std::optional<QDateTime> t = kv::parseDateTime(d.orderTimeRaw)) {
            // The two patterns differ on purpose: here minutes are "nn", while QDate::fromString
            // needs "MM" for the month. The cuts below rely on this fixed layout: 10 characters of
            // date, the hour at 11, the minute at 14.
            const QString text = kv::formatDateTime(*t, QStringLiteral("yyyy-mm-dd hh:nn"));
            d.orderDate = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            d.orderHour = text.mid(11, 2);
            d.orderMinute = text.mid(14, 2);
        }
    }

    // Destination.
    DetailSide &e = d.dest;
    e.oldAddr = c.trimmed(28);
    e.newAddr = c.trimmed(54);
    e.shown = func_AddrJoin(e.oldAddr, e.newAddr);
    e.legalDong = c.trimmed(27);
    e.placeName = c.at(64);
    e.area1 = c.at(57);
    e.area2 = c.at(58);
    e.addr8 = c.at(62);
    e.addr9 = c.at(63);
    e.addr10 = c.at(64);
    e.addr11 = c.at(65);
    e.addr12 = c.at(66);
    d.destApp = c.trimmed(55);
    const QString detail = c.trimmed(29);
    // The outside app's address stands in only when column 29 is blank; destApp keeps it either
    // way.
    e.detail = detail.isEmpty() ? d.destApp : detail;
    // The row carries y before x, here (30, 31) and for the start (25, 26); swapping the numbers
    // would swap the coordinates.
    e.x = c.at(31);
    e.y = c.at(30);
    e.phone = c.phone(84);
    e.memo = c.trimmed(85);

    // Start.
    DetailSide &s = d.start;
    s.y = c.at(25);
    s.x = c.at(26);
    s.area1 = c.at(73);
    s.area2 = c.at(74);
    // The start's two address forms are put together from their parts, unlike the destination's,
    // which arrive whole in columns 28 and 54.
    s.oldAddr = spaced({s.area1, s.area2, c.at(75), c.at(80)});
    // Without this test the two area names alone would pass for a road-name address whenever
    // columns 78 and 81 are both blank.
    s.newAddr =
        c.trimmed(78).isEmpty() && c.trimmed(81).isEmpty() ? QString() : spaced({s.area1, s.area2, c.at(78), c.at(81)});
    s.shown = func_AddrJoin(s.oldAddr, s.newAddr.trimmed());
    s.legalDong = c.trimmed(75);
    s.placeName = c.at(79);
    s.addr8 = c.at(77);
    s.addr9 = c.at(78);
    s.addr10 = c.at(79);
    s.addr11 = c.at(80);
    s.addr12 = c.at(81);
    s.detail = c.trimmed(76);
    s.phone = c.phone(82);
    s.memo = c.trimmed(83);

    // Amounts.
    d.distance = c.at(44);
    bool ok = false;
    const double metres = d.distance.trimmed().toDouble(&ok);
    // A distance that is no number, not finite or not above 0 is shown as 0 metres; d.distance
    // keeps the text as it came.
    d.distanceText = kv::intake::distanceKmText(ok && std::isfinite(metres) && metres > 0 ? metres : 0);
    d.serviceFee = c.whole(37);
    d.discount = c.whole(33);
    d.payType = c.at(35);
    d.payer = c.at(34);
    // Fee and surcharge go through money(), which stops at 0; service fee and discount go through
    // whole(), which sets no such floor.
    d.fee = c.money(39);
    d.surcharge = c.money(51);
    d.deliveryCount = c.at(40);
    return d;
}

CourierDetailLoad readCourierDetail(const QStringList &pages)
{
    CourierDetailLoad out;
    if (pages.isEmpty()) {
        out.logLines << kDetailProc + QStringLiteral(" ERR[NO RESULT]");
        return out;
    }
    // Set before the pages are read, so pages without rows also end as Loaded, with detail still
    // empty. A caller has to test detail as well as the outcome.
    out.outcome = CourierDetailLoad::Loaded;
    for (const QString &text : pages) {
        const kv::ServerReply r = kv::ServerReply::parse(text, true);
        if (!r.isValid()) {
            out.outcome = CourierDetailLoad::Broken;
            out.logLines << kDetailProc + QStringLiteral(" Exception Err the reply page is not a JSON object");
            return out;
        }
        // Stopping here keeps a detail read from an earlier page, so the outcome must be looked at
        // before the detail is used.
        if (!r.isSuccess()) {
            out.outcome = CourierDetailLoad::Refused;
            out.logLines << kDetailProc + QStringLiteral(" is Fail ") + r.code() + QLatin1Char(':') + r.msg();
            out.message = r.msg();
            return out;
        }
        // A page without rows leaves the detail of an earlier page in place; a later page with a
        // row replaces it.
        if (r.rowCount(1) == 0)
            continue;
        const QStringList columns = r.rowColumns(1, 0);
        // A row without all its columns is no order: read as empty, the missing ones would go back as blanks
        // over the order on the next modify.
        if (columns.size() < kDetailColumns) {
            out.outcome = CourierDetailLoad::Broken;
            // Drops the detail of an earlier page too, so nothing half loaded can be saved back.
            out.detail.reset();
            out.logLines << kDetailProc + QStringLiteral(" Exception Err short row: %1 of %2 columns")
                                              .arg(columns.size())
                                              .arg(kDetailColumns);
            return out;
        }
        out.detail = courierDetailFromColumns(columns);
    }
    return out;
}

StatusView statusViewOf(const QString &status, const QString &variant, const QString &settled, bool hasSourceOrder,
                        const QString &userKind)
{
    StatusView v;
    bool ok = false;
    const int code = status.trimmed().toInt(&ok);
    // Only a text that is no number falls back to 1001. An unknown number such as 9999 is kept,
    // reaches the default case and leaves button and group empty.
    v.status = ok ? code : 1001;
    const bool first = variant == QLatin1String("N");
    // Any variant other than "N" hides the tab, an empty one included.
    v.dispatchTabHidden = !first;
    const bool isSettled = settled == QLatin1String("A");
    switch (v.status) {
    case 1001:
        v.pressed = QStringLiteral("CBT_1001");
        v.group = QStringLiteral("CGB_ST1001");
        break;
    case 1002:
    case 1007:
        v.pressed = QStringLiteral("CBT_1002");
        v.group = QStringLiteral("CGB_ST1002");
        break;
    case 1003:
    case 4003: {
        // These two statuses share the pressed button and group of 4002, but set CBT_72001 and
        // CBT_70009 the opposite way and give CBT_71001 another caption and tag. Change one case
        // with the other in view.
        v.pressed = QStringLiteral("CBT_4002");
        v.group = QStringLiteral("CGB_ST5001");
        ButtonSetting reRegister = enable("CBT_71001", true);
        reRegister.caption = QStringLiteral("접수");
        reRegister.fontSize = 10;
        reRegister.tag = 1001;
        v.settings << reRegister << enable("CBT_72001", true) << enable("CBT_AJ_CANCEL", false);
        // For variant "N" the button is left out of the settings altogether, which is not the same
        // as disabling it.
        if (!first)
            v.settings << enable("CBT_70009", true);
        break;
    }
    case 2001:
    case 2002:
        v.pressed = QStringLiteral("CBT_2001");
        // The second variant borrows the group of 3003 and 3005, while the pressed button stays
        // the same.
        v.group = first ? QStringLiteral("CGB_ST2001") : QStringLiteral("CGB_ST3003");
        break;
    case 3001:
        v.pressed = QStringLiteral("CBT_3001");
        v.group = QStringLiteral("CGB_ST3001");
        break;
    case 3003:
    case 3005:
        v.pressed = QStringLiteral("CBT_3003");
        v.group = QStringLiteral("CGB_ST3003");
        break;
    case 4001: {
        v.pressed = QStringLiteral("CBT_4001");
        v.group = QStringLiteral("CGB_ST4001");
        const bool headOrBranch = userKind == QLatin1String("7") || userKind == QLatin1String("5");
        // For an unsettled order or another user kind only CBT_AJ_RECALC is set, to disabled, and
        // CBT_540021 is not mentioned. A settled order seen by kind "7" or "5" sets both: enabled
        // without a source order, disabled with one.
        if (!isSettled || !headOrBranch)
            v.settings << enable("CBT_AJ_RECALC", false);
        else
            v.settings << enable("CBT_AJ_RECALC", !hasSourceOrder) << enable("CBT_540021", !hasSourceOrder);
        break;
    }
    case 4002: {
        v.pressed = QStringLiteral("CBT_4002");
        v.group = QStringLiteral("CGB_ST5001");
        ButtonSetting reRegister = enable("CBT_71001", true);
        reRegister.caption = QStringLiteral("취소건신규접수");
        reRegister.fontSize = 9;
        reRegister.tag = 1006;
        v.settings << reRegister << enable("CBT_72001", false) << enable("CBT_AJ_CANCEL", isSettled && !hasSourceOrder);
        if (!first)
            v.settings << enable("CBT_70009", false);
        break;
    }
    default:
        break;
    }
    return v;
}

} // namespace kv::courier
