/*
 * Builds what a statistics search sends and maps what comes back. statsRange checks the typed
 * range and turns it into the compact form that statsParams places among the parameters for the
 * procedure named by statsProcedure. A refused range carries an error and leaves start and end
 * empty, and statsParams does not test for that, so ok() has to be checked in between.
 * statsRowCells then picks a reply row's values by tag.
 */
#include "settlement/stats/statsquery.h"

#include "settlement/ledger/ledger.h"

#include "foundation/records/globals.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"

#include <algorithm>

namespace kv::settlement {

// The user kind matters only on the period and account tabs. It has to agree with the user type
// statsParams reads, as the two kinds send different parameter lists there. An unknown tab gives
// an empty name.
QString statsProcedure(int tab, bool branchUser)
{
    switch (tab) {
    case StatsPeriod:
        return branchUser ? QStringLiteral("CS02_02_V01") : QStringLiteral("CS02_03_V01");
    case StatsWeek:
        return QStringLiteral("CS02_04_V01");
    case StatsTime:
        return QStringLiteral("CS02_05_V01");
    case StatsAccount:
        return branchUser ? QStringLiteral("CS02_06_V01") : QStringLiteral("CS02_07_V01");
    case StatsRider:
        return QStringLiteral("CS02_08_V01");
    case StatsStore:
        return QStringLiteral("CS02_09_V01");
    }
    return {};
}

QString statsTabCaption(int tab)
{
    // Indexed by StatsTab, so the order must follow that enum; a number outside it gives an empty
    // text.
    static const QStringList captions = {QStringLiteral("기간별 통계"),   QStringLiteral("요일별 통계"),
                                         QStringLiteral("시간대별 통계"), QStringLiteral("기간별 정산 통계"),
                                         QStringLiteral("배송원별 통계"), QStringLiteral("가맹점별 통계")};
    return captions.value(tab);
}

int statsMonthLimit(int tab)
{
    return tab == StatsPeriod || tab == StatsAccount ? 6 : 3;
}

// Checks the shape only: "2024-3" becomes "202403", while "2024-13" passes as "202413" and is
// refused later, when statsRange makes a date of it.
std::optional<QString> statsMonthText(const QString &text)
{
    const QString t = text.trimmed();
    const auto digits = [](const QString &s) {
        return !s.isEmpty() &&
               std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    };
    if (t.size() == 6 && t.at(4) == QLatin1Char('-') && digits(t.left(4)) && digits(t.mid(5)))
        return t.left(4) + QLatin1Char('0') + t.mid(5);
    if (t.size() == 7 && t.at(4) == QLatin1Char('-') && digits(t.left(4)) && digits(t.mid(5)))
        return t.left(4) + t.mid(5);
    return std::nullopt;
}

StatsRange statsRange(int tab, const StatsRangeInput &in)
{
    StatsRange r;
    const auto fail = [&r](const QString &message, RangeFocus focus) {
        r.error = message;
        r.focus = focus;
        return r;
    };
    const QString unreadable = QStringLiteral("조회기간을 잘못 입력 하셨습니다.");
    if (!in.monthMode) {
        const auto blank = [](const QString &s) {
            const QString t = s.trimmed();
            // Dashes with nothing but blanks around them count as an empty date and get the
            // missing-date message, not the one for unreadable input.
            return t.isEmpty() || t == QLatin1String("-  -");
        };
        if (blank(in.start))
            return fail(QStringLiteral("조회기간 시작 범위가 없습니다."), RangeFocus::Start);
        if (blank(in.end))
            return fail(QStringLiteral("조회기간 종료 범위가 없습니다."), RangeFocus::End);
        const QDate from = QDate::fromString(in.start.trimmed(), QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(in.end.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!from.isValid() || !to.isValid())
            return fail(unreadable, RangeFocus::Start);
        // The start must lie strictly after the end moved back one month: for an end of
        // 2024-03-15, 2024-02-16 passes and 2024-02-15 is refused.
        if (!(from > to.addMonths(-1)))
            return fail(QStringLiteral("검색기간은 시작일로부터 최대 1개월입니다."), RangeFocus::None);
        r.start = from.toString(QStringLiteral("yyyyMMdd"));
        r.end = to.toString(QStringLiteral("yyyyMMdd"));
        return r;
    }
    const std::optional<QString> start = statsMonthText(in.start);
    if (!start)
        return fail(QStringLiteral("조회기간 시작 범위가 없습니다."), RangeFocus::Start);
    const std::optional<QString> end = statsMonthText(in.end);
    if (!end)
        return fail(QStringLiteral("조회기간 종료 범위가 없습니다."), RangeFocus::End);
    // Both months are set to their first day, so the comparison below counts whole months with
    // both ends included: with a limit of 3 and an end of 2024-06, the start may be 2024-04 but
    // not 2024-03.
    const QDate from = QDate::fromString(*start + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(*end + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!from.isValid() || !to.isValid())
        return fail(unreadable, RangeFocus::Start);
    const int limit = statsMonthLimit(tab);
    if (!(from > to.addMonths(-limit)))
        return fail(QStringLiteral("검색기간은 시작일로부터 최대 ") + QString::number(limit) +
                        QStringLiteral("개월입니다."),
                    RangeFocus::None);
    r.start = *start;
    r.end = *end;
    return r;
}

bool statsAskPeriodGrouping(int tab, bool branchUser, const StatsTarget &target, bool byTarget)
{
    return tab == StatsPeriod && !branchUser && target.tag != 0 && byTarget;
}

// The values are positional, so their order and number per tab form the contract with the
// procedure. Branch users send neither a head office nor a grouping.
QString statsParams(int tab, const TUSER_INFO &user, const StatsTarget &target, bool monthMode, const StatsRange &range,
                    bool byTarget)
{
    const bool branch = user.USER_TYPE_CD.str().startsWith(QLatin1Char('5'));
    const QString targetPart = target.tag != 0 ? target.value : QString();
    // A chosen head office replaces the user's own; since targetPart holds it too, tabs that send
    // both parts carry the same value twice.
    const QString hdPart = target.tag == 7000 ? target.value : user.HD.str();
    const QString kind = monthMode ? QStringLiteral("2") : QStringLiteral("1");
    const QString grouping = byTarget ? QStringLiteral("1") : QStringLiteral("2");
    const QString targetKind = target.tag == 7000   ? QStringLiteral("1")
                               : target.tag == 5000 ? QStringLiteral("2")
                                                    : QStringLiteral("0");
    QStringList values = {user.ID, user.USER_TYPE_CD.str()};
    switch (tab) {
    case StatsPeriod:
        values += branch ? QStringList{targetPart, kind, range.start, range.end}
                         : QStringList{hdPart, targetPart, kind, range.start, range.end, grouping};
        break;
    case StatsWeek:
    case StatsTime:
        values += {hdPart, targetPart, range.start, range.end};
        break;
    case StatsAccount:
        values += branch ? QStringList{targetPart, kind, range.start, range.end}
                         : QStringList{hdPart, targetPart, kind, targetKind, range.start, range.end, grouping};
        break;
    case StatsRider:
        values += {targetPart, kind, range.start, range.end};
        break;
    case StatsStore:
        values += {hdPart, targetPart, kind, range.start, range.end};
        break;
    }
    QString text;
    // A separator inside a value would shift all values after it, so it is removed first. Each
    // value, the last included, is closed by one: ID, type and four more values on the week tab
    // give six separators.
    for (const QString &v : values)
        text += QString(v).remove(kParamSep) + kParamSep;
    return text;
}

std::optional<QStringList> statsRowCells(const QString &text, const QList<int> &tags)
{
    QStringList parts = splitRowText(text);
    // Every value is followed by the separator: the piece after the last one is no value.
    if (text.endsWith(kParamSep) && !parts.isEmpty())
        parts.removeLast();
    QStringList cells;
    cells.reserve(tags.size());
    for (const int tag : tags) {
        // A tag beyond the row rejects the whole row instead of filling in "0", which is kept for
        // values that are present but empty: "12││7│" with tags 2, 0, 1 gives "7", "12", "0",
        // while tag 3 gives nothing.
        if (tag < 0 || tag >= parts.size())
            return std::nullopt;
        const QString &part = parts.at(tag);
        cells.append(part.isEmpty() ? QStringLiteral("0") : part);
    }
    return cells;
}

} // namespace kv::settlement
