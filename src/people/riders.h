#pragma once
// The riders tab without widgets: a reply row of the riders list ("CS07_01_V02", "│"-joined fields) read
// into a record, the load of the master store's riders, the search filter, the grade of a rating average
// and the grade change ("CS07_37_V01").

#include "channel/outcome.h"
#include "people/peoplecommon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::people {

inline const QString kRidersProc = QStringLiteral("CS07_01_V02");
inline const QString kGradeProc = QStringLiteral("CS07_37_V01");
inline const QString kRidersCallType = QStringLiteral("ADM3");
inline const QString kSameGrade = QStringLiteral("동일한 등급으로는 변경할 수 없습니다.");
inline const QString kBadGrade = QStringLiteral("잘못된 등급으로는 변경할 수 없습니다.");
inline const QString kGradeChanged = QStringLiteral("변경되었습니다.");
inline const QString kNoRiderChosen = QStringLiteral("선택된 기사가 없습니다.");

// One rider as the grid shows it: texts ready for their cells, the money kept as a number for the footer.
struct RiderRow
{
    QString kind, stCode, stName, eno, wkCode, id, name, phone, status, attend, workTime, hireDate;
    QString photo, contract, consent, phoneRaw, wkGrpName, avgText, grade;
    double money = 0;
    QString check = QStringLiteral("N");
    QString gradeAtLoad;
};

// The rating average in ten-thousandths: the text read as a decimal with four places (rounded half away
// from zero); 0 when it is not a number.
qint64 averageTenThousandths(const QString &text);
// The average shown "0.0".
QString averageText(qint64 tenThousandths);
// func_GetAverageValToGrade: 4.5 or more "A", 4 "B", 3.5 "C", 3 "D", else "E".
QString gradeLetter(qint64 tenThousandths);
QString func_GetAverageValToGrade(double average);

// A reply row's fields read into a rider.
RiderRow riderFromFields(const QStringList &fields);

// The riders of the store (rows of kind "W" of that store only). Nothing when no reply came back (logged
// and told; the grid keeps its rows). A refused page ends the reading: the riders read so far come back
// with cutShort set, and the user was told.
struct RidersLoad
{
    QList<RiderRow> riders;
    bool cutShort = false;
};
std::optional<RidersLoad> loadRiders(PeopleServices &services, const QString &stCode);

// The search fields; empty texts and the status "-1" filter nothing.
struct RiderFilter : PersonFilter
{
    bool accepts(const RiderRow &row) const { return acceptsPerson(row.status, row.name, row.phoneRaw, row.eno); }
};

// The grade change of one rider: refused before any request when the grade is the one at load or empty.
// On success the new average and grade come back (the rider's row takes both) and "변경되었습니다." was
// shown; a refusal was logged and told with the server's text; a lost or unreadable reply was told with
// the unknown text, and the caller reads the riders again, as it does after a change whose reply holds no
// readable average (told "변경되었습니다.", logged, nothing comes back). The outcome comes back through
// `outcome`.
struct GradeChange
{
    QString avgText, grade;
};
std::optional<GradeChange> changeGrade(PeopleServices &services, const QString &userId, const QString &wkCode,
                                       const QString &newGrade, const QString &gradeAtLoad,
                                       kv::Outcome *outcome = nullptr);

// The rider codes of the checked rows; none checked: the focused rider's (when there is one).
QStringList ridersToHand(const QList<RiderRow> &riders, int focusedRow);

} // namespace kv::people
