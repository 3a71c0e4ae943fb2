#pragma once
// Rider assignments ("CS01_18_V03", and "CS01_46_V01" for same-day orders) with the server's request
// for confirmation. The table ASSIGN_RULES holds per order number what the server does with an
// assignment (column 1):
//
//   "ASK"     the first request (flag "1") is answered "5" with a question; the confirmed resend
//             (flag "2", the last value) succeeds
//   "REFUSE"  asked like "ASK", but the confirmed resend is refused with "3"
//
// Orders without a rule are assigned at once. Every accepted assignment is appended to ASSIGNMENTS
// (procedure, order number, rider code, flag).

#include <QString>

namespace kvts::resend {

inline const QString tRules = QStringLiteral("ASSIGN_RULES");
inline const QString tAssignments = QStringLiteral("ASSIGNMENTS");
inline const QString askText = QStringLiteral("다른 지사 오더입니다. 배차하시겠습니까?");
inline const QString refuseText = QStringLiteral("이미 완료된 오더입니다.");

} // namespace kvts::resend
