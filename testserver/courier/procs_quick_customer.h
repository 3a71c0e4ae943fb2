#pragma once
// The courier window's customer procedures beside the shared lookup and save: "CS01_29_V02" the
// customer's recent addresses (by customer code, whichever store asks); an order's change history
// ("CS01_16_V01") is served from quick_ord_hist by procs_intake_history.h.
// Tables:
//
//   quick_cust_addrs  ST_CODE CU_NO and the 14 values C_0 .. C_13 of an address row
//   quick_ord_hist    ORD_NO and the 7 values C_0 .. C_6 of a change row
//
// The demo courier customer (phone demoQuickPhone, numeric code demoQuickCustomerNo) has four address
// rows of three distinct places, and demoQuickOrderNo three change rows.

#include "dataset.h"

namespace kvts::quick {

inline const QString tCustAddrs = QStringLiteral("quick_cust_addrs");
inline const QString tOrdHist = QStringLiteral("quick_ord_hist");

inline const QString demoQuickPhone = QStringLiteral("01055556666");
inline const QString demoQuickCustomerNo = QStringLiteral("300101");
inline const QString demoQuickOrderNo = QStringLiteral("Q2512000001");

// Puts the demo rows back (the customer record joins the intake's customer table).
void seedQuickCustomers(Dataset &data);

} // namespace kvts::quick
