/*
 * Turns a period menu tag into actual dates and checks or corrects the dates a user picked.
 * Nothing is remembered between calls, since the current time and the business date come in as
 * arguments.
 */
#include "orders/past/pastperiod.h"

#include <cstdlib>

namespace kv::orders {

const QList<PeriodPreset> &periodPresets()
{
    static const QList<PeriodPreset> presets = {
        {"N2", "어제", 1},        {"N21", "2일전", 2},     {"N31", "3일전", 3},     {"N41", "4일전", 4},
        {"N51", "5일전", 5},      {"N61", "6일전", 6},     {"N3", "7일전", 7},      {"N101", "10일전", 10},
        {"N4", "최근일주일", 17}, {"N5", "최근보름", 115}, {"N6", "최근한달", 130}, {"N8", "사용자조회", 200},
    };
    return presets;
}

std::optional<PeriodDates> presetPeriod(int tag, const QDateTime &now)
{
    // The tag is itself the number of days back: 7 on the 20th gives the 13th for both ends.
    if (tag >= 0 && tag <= 16)
        return PeriodDates{now.addDays(-tag), now.addDays(-tag)};
    switch (tag) {
    case 17:
        return PeriodDates{now.addDays(-8), now.addDays(-1)};
    case 115:
        return PeriodDates{now.addDays(-16), now.addDays(-1)};
    case 130:
        return PeriodDates{now.addDays(-31), now.addDays(-1)};
    default:
        return std::nullopt;
    }
}

bool periodTooLong(const QDate &from, const QDate &to)
{
    // 1 January to 1 February is 31 days and passes; 2 February is refused.
    return std::abs(from.daysTo(to)) > 31;
}

QDate periodEndOnExit(const QDate &to, const QString &bizDateYmd, const QDateTime &now)
{
    // Text comparison follows date order because yyyyMMdd has fixed width, biggest unit first.
    if (to.toString(QStringLiteral("yyyyMMdd")) >= bizDateYmd)
        return now.date().addDays(-1);
    return to;
}

} // namespace kv::orders
