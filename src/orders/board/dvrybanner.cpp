/*
 * Turns a delivery-group record and a given time into one line of text, and raw ticker lines into
 * titles with numbers. The banner goes from the board's selection to the matching group and then
 * joins four parts: status, rider view, delay and surcharges, the last three empty when they do
 * not apply. The time is passed in and never read here, so all parts of one banner describe the
 * same moment.
 */
#include "orders/board/dvrybanner.h"

#include "foundation/records/orderhelpers.h"
#include "foundation/system/log.h"
#include "foundation/text/datetime.h"

namespace kv::orders {

namespace {

const QChar kTagSep(0x02);

QString statusText(const TDVRY_GRP_INFO &g, const QDateTime &now)
{
    const QString etime = g.MNG_ETIME;
    const QString hhmm = now.toString(QStringLiteral("hh:mm"));
    // The end time is compared as text to the minute: MNG_ETIME "2330" becomes "23:30" and matches
    // only while the clock shows 23:30. At other times the first two conditions decide.
    const bool closed =
        g.STATUS_TYPE == "0" || !g.MNG_YN || hhmm == etime.mid(0, 2) + QLatin1Char(':') + etime.mid(2, 2);
    if (closed)
        return QStringLiteral("[영업상태 : 배차불가]");
    const QString view = g.VIEW_DATA;
    // A "1" as fifth character adds the SH_ counts: with "00001", ST_2001 of 3 and SH_ST_2001 of 2
    // show as 5. The size check must come first, as at(4) is out of range on a shorter text.
    const bool withShared = view.size() >= 5 && view.at(4) == QLatin1Char('1');
    const int req = g.ST_2001 + (withShared ? g.SH_ST_2001 : 0);
    const int assigned = g.WK_3001 + (withShared ? g.SH_WK_3001 : 0);
    const int departed = g.WK_3003 + (withShared ? g.SH_WK_3003 : 0);
    return QStringLiteral("요청:") + QString::number(req) + QStringLiteral(" 배차:") + QString::number(assigned) +
           QStringLiteral(" 출발:") + QString::number(departed) + QStringLiteral(" 출근:") +
           QString::number(g.WK_ATT_CNT) + QLatin1Char(' ');
}

int wholeNumber(const QString &s)
{
    // Empty or non-numeric text counts as 0, which the callers' checks for more than 0 then treat
    // as no fee.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString surchargeText(const TDVRY_GRP_INFO &g, const QDateTime &now)
{
    QString s;
    const QString exStart = g.EX_S_TIME;
    const QString exEnd = g.EX_E_TIME;
    if (func_InTimeRange(now.toString(QStringLiteral("hhmm")), exStart.trimmed(), exEnd.trimmed()) && g.EX_YN == "Y")
        s = QStringLiteral("시간:") + static_cast<const QString &>(g.EX_CHARGE) + QStringLiteral("원");
    if (g.EX_YN == "Y") {
        const QString byTime = func_TimeSurchargeText(g.EX_TIME_STR);
        // The text by time replaces the flat time charge set above; the two are not added up.
        if (!byTime.isEmpty())
            s = byTime;
    }
    // The business day turns at five in the morning; Sunday is day 1.
    const int day = now.addSecs(-5 * 3600).date().dayOfWeek() % 7 + 1;
    // One character per weekday, Sunday first. Monday 03:00 still counts as Sunday, so day is 1
    // and the character at index 0 decides.
    const QString days = g.EX_WEEKDAY_DAY;
    const int weekdayFee = wholeNumber(g.EX_WEEKDAY_FEE);
    if (g.EX_WEEKDAY_YN == "Y" && weekdayFee > 0 && days.size() >= day && days.at(day - 1) == QLatin1Char('1'))
        s = QString(s + QStringLiteral(" 요일:") + QString::number(weekdayFee) + QStringLiteral("원")).trimmed();
    const int addFee = wholeNumber(g.EX_ADD_FEE);
    if (g.EX_ADD_YN == "Y" && addFee > 0) {
        if (g.EX_ADD_TYPE == "1")
            s = QString(s + QStringLiteral(" 눈/비:") + QString::number(addFee) + QStringLiteral("원")).trimmed();
        else if (g.EX_ADD_TYPE == "2")
            s = QString(s + QStringLiteral(" 눈/비:") + QString::number(addFee) + QStringLiteral("%")).trimmed();
    }
    return s.isEmpty() ? QString() : QStringLiteral("[할증 ") + s + QLatin1Char(']');
}

} // namespace

QList<TickerEntry> parseTickerLines(const QStringList &lines)
{
    QList<TickerEntry> out;
    for (const QString &line : lines) {
        const int at = line.indexOf(kTagSep);
        bool ok = false;
        // Without a separator ok stays false, so such a line is dropped below just like one whose
        // tag is not a number.
        const qint64 seq = at < 0 ? 0 : line.mid(at + 1).trimmed().toLongLong(&ok);
        if (!ok) {
            proc_WriteLog(QStringLiteral("proc_Dvry_Display: ticker line without a number tag"));
            continue;
        }
        out.append(TickerEntry{line.left(at), seq});
    }
    return out;
}

QString dvryBannerText(const TDVRY_GRP_INFO &group, const QDateTime &now)
{
    const QString riderView =
        group.STATUS_TYPE == "0" ? QStringLiteral("[배송원 콜 보기 : 배송원 콜 안보임] ") : QString();
    const QString delay = group.DELAY_TIME >= 1
                              ? QStringLiteral("[지연-") + QString::number(group.DELAY_TIME) + QStringLiteral("분] ")
                              : QString();
    // The parts carry their own trailing blanks as separators; trimmed() removes the one left over
    // when nothing follows.
    const QString joined = QString(statusText(group, now) + riderView + delay + surchargeText(group, now)).trimmed();
    return joined.isEmpty() ? QString() : QStringLiteral("  ") + joined;
}

QString dvryBanner(const QStringList &selBrStCode, const QStringList &selDvryTypeCd,
                   const QVector<TDVRY_GRP_INFO> &groups, const QDateTime &now)
{
    if (selBrStCode.size() != 1 || selDvryTypeCd.isEmpty())
        return QString();
    const QString type = selDvryTypeCd.first();
    // The first group with the code wins; a code that no group has falls through to the empty
    // banner.
    for (const TDVRY_GRP_INFO &g : groups) {
        if (g.DVRY_TYPE_CD == type)
            return dvryBannerText(g, now);
    }
    return QString();
}

} // namespace kv::orders
