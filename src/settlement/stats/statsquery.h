#pragma once
// The statistics screen's query without widgets: the procedure and the parameters of each tab, the range
// checks of the day and month modes, and a reply row mapped onto a grid's columns by their tags.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TUSER_INFO;

namespace kv::settlement {

enum StatsTab
{
    StatsPeriod,  // "기간별 통계"
    StatsWeek,    // "요일별 통계"
    StatsTime,    // "시간대별 통계"
    StatsAccount, // "기간별 정산 통계"
    StatsRider,   // "배송원별 통계"
    StatsStore,   // "가맹점별 통계"
    StatsTabCount
};

QString statsProcedure(int tab, bool branchUser);
QString statsTabCaption(int tab);

// The input of a range: day mode takes "yyyy-MM-dd" texts, month mode "YYYY-MM" (or "YYYY-M").
struct StatsRangeInput
{
    bool monthMode = false;
    QString start, end;
};
enum class RangeFocus
{
    None,
    Start,
    End
};
struct StatsRange
{
    QString start, end; // as sent: "YYYYMMDD" or "YYYYMM"
    QString error;      // the message when the range is refused
    RangeFocus focus = RangeFocus::None;
    bool ok() const { return error.isEmpty(); }
};
// The month limit: 6 on tabs 0 and 3, 3 on the others.
int statsMonthLimit(int tab);
StatsRange statsRange(int tab, const StatsRangeInput &in);
// "YYYY-MM" as "YYYYMM", "YYYY-M" as "YYYY0M"; nothing for any other text.
std::optional<QString> statsMonthText(const QString &text);

// The chosen target: tag 7000 a head office, 5000 a branch, 0 "전체".
struct StatsTarget
{
    QString value;
    int tag = 0;
};
// Tab 0 for a head-office user with a specific target and "대상별" asks to switch to "기간별".
bool statsAskPeriodGrouping(int tab, bool branchUser, const StatsTarget &target, bool byTarget);
// The parameter text of a search (each value followed by "│").
QString statsParams(int tab, const TUSER_INFO &user, const StatsTarget &target, bool monthMode, const StatsRange &range,
                    bool byTarget);

// A reply row ("│"-joined) mapped onto columns by their tags: the part at each tag, "0" when it is
// empty; nothing when the row is shorter than the highest tag.
std::optional<QStringList> statsRowCells(const QString &text, const QList<int> &tags);
inline const QString kStatsReadError = QStringLiteral("조회 중 오류가 발생했습니다.");

} // namespace kv::settlement
