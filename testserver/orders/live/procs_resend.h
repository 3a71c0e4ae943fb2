#pragma once
// Rider assignments ("CS01_18_V03"; "CS01_46_V01" for same-day orders; "CS01_66_V01" with the
// confirmation message) with the server's request for confirmation. An assignment of an order of the
// order generator (procs_orders.h) really assigns it: the order becomes dispatched (3001) to the rider
// of that code (one of "ref_riders"), so the next live list brings it with the rider's code; an unknown
// or finished order or an unknown rider is refused with "3".
//
// The table ASSIGN_RULES holds per order number what the server does with an assignment (column 1);
// tests may add rows while the server runs, or name orders in the value ASSIGN_ASK (order numbers
// separated by commas), which act as "ASK":
//
//   "ASK"     the first request (flag other than "2", the last value; for "CS01_66_V01" value 3) is
//             answered "5" with a question; the confirmed resend (flag "2") is assigned
//   "REFUSE"  asked like "ASK", but the confirmed resend is refused with "3"
//   "ACCEPT"  assigned at once
//
// An order with a rule that the generator does not know is a scripted order: it is accepted without a
// rider check. Every accepted assignment is appended to ASSIGNMENTS (procedure, order number, rider
// code, flag).

#include "serverreply.h"

#include <QString>

namespace kvts {
class Dataset;
struct Request;
} // namespace kvts

namespace kvts::resend {

inline const QString tRules = QStringLiteral("ASSIGN_RULES");
inline const QString tAssignments = QStringLiteral("ASSIGNMENTS");
inline const QString kAskValue = QStringLiteral("ASSIGN_ASK");
inline const QString askText = QStringLiteral("다른 지사 오더입니다. 배차하시겠습니까?");
inline const QString refuseText = QStringLiteral("이미 완료된 오더입니다.");
inline const QString unknownText = QStringLiteral("배차할 수 없는 주문입니다.");

// An assignment of a delivery order (or of a scripted one) as described above. The same-day parcels'
// assignments ("CS01_46_V01" of a parcel of the board's generator) are the board's (procs_board.cpp).
Reply assignOrder(const Request &req, Dataset &data);

} // namespace kvts::resend
