#pragma once
// The past-order window's period: the presets of its period menu and the rules its two dates keep.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kv::orders {

// The items of the period menu PPM_DATE (the separator left out), in menu order.
struct PeriodPreset
{
    const char *name;    // "N2"
    const char *caption; // "어제"
    int tag;             // 1
};
const QList<PeriodPreset> &periodPresets();

struct PeriodDates
{
    QDateTime from, to;
};
// The dates a preset's tag sets: tags up to 16 that single day (now − tag), 17, 115 and 130 the ranges
// now − 8, − 16, − 31 to now − 1; nothing for any other tag (the dates stay as the user set them).
std::optional<PeriodDates> presetPeriod(int tag, const QDateTime &now);
// A period is refused when more than 31 whole days lie between its two dates (without sign).
bool periodTooLong(const QDate &from, const QDate &to);
inline const QString kPeriodTooLongMsg =
    QStringLiteral("조회 기간은 최대가 한달(31일) 입니다.\r\n조회 기간을 수정하세요");
// Leaving CDE_TO: a last day on or after the business date ("yyyymmdd") becomes the day before today.
QDate periodEndOnExit(const QDate &to, const QString &bizDateYmd, const QDateTime &now);

} // namespace kv::orders
