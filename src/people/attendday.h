#pragma once
// The attendance day editor without widgets: the pay-term radios a record checks, the factor list of the
// calculation basis with its preset, the pay calculator, the values a save sends and the save itself
// ("CS07_04_V01").

#include "channel/outcome.h"
#include "people/peopleservices.h"

#include <QString>
#include <QStringList>

namespace kv::people {

inline const QString kDaySaveProc = QStringLiteral("CS07_04_V01");
inline const QString kDaySaveCallType = QStringLiteral("ADM1");
inline const QString kDaySaved = QStringLiteral("저장했습니다.");
inline constexpr int kMemoMaxChars = 150;

// The radio index (0 to 3) each pay term checks; -1 checks none.
// Calculation basis: "1" 월급, "2" 주급, "3" 일급, "4" 시급; not a number counts "4".
int basisRadio(const QString &sSal_Type);
// Income kind and payment cycle: "1", "2", "3", "9"; not a number counts "9".
int termRadio(const QString &code);

// The calculation basis by its radio index.
enum Basis
{
    BasisNone = -1,
    BasisMonthly = 0,
    BasisWeekly = 1,
    BasisDaily = 2,
    BasisHourly = 3,
};

// The operator ('*' for hourly, '/' otherwise) and the factors of the basis (two digits each).
struct FactorList
{
    QChar op = QLatin1Char('/');
    QStringList factors;
};
FactorList factorList(int basis);
// The factor chosen when the list is filled: with no confirmed pay yet monthly "31", weekly "07", daily
// "01", hourly "08"; otherwise "00" (an item of the hourly list only).
QString presetFactor(int basis, double confirmedPay);
// The calculator: '*' factor × amount (a factor that is not a number counts 0), '/' amount ÷ factor (not a
// number counts 1); a result that is not a finite number is 0.
double calculatePay(QChar op, const QString &factor, double payAmount);

// The confirmed minutes of the hour and minute pickers (texts that are not numbers count 0).
QString confirmedMinutes(const QString &hours, const QString &minutes);
// The pay as sent: up to four decimal places, none when whole, no grouping.
QString savedPayText(double pay);

// What the save sends and, on success, hands back to the sheet.
struct DaySave
{
    QString sGubun, sCode, sDate, minutes, pay, memo;
};
// Sends the day, read as an outcome and told once: done "저장했습니다.", refused LAN_FAIL with the server's
// text, unknown (no reply, or one that cannot be read) the unknown text. The sheet takes the day only when
// done; after an unknown outcome the caller reads the month again.
kv::Outcome saveDay(PeopleServices &services, const QString &userId, const DaySave &day);

} // namespace kv::people
