#pragma once
// The intake page's customer and fee procedures: "CS01_03_V02" customer lookup (paged: the record and past
// orders on the first page, the goods history on the second), "CS01_04_V01" customer save and
// "CS01_09_V04" delivery fee (from the distance, with a surcharge window). Tables:
//
//   intake_customers    PHONE CU_NO GENDER AGE NAME APP_YN APP_AUTH_DT VELTO_PAY MY_YN MEMO APP_CNT USE_CNT
//                       APP_SEND_YN FIRST_ORD_DT
//   intake_cust_orders  PHONE and the 15 values of a past-order row (C_0 .. C_14); an order the console
//                       saves (the intake's and the courier window's new-order requests) joins them, taken
//                       at the moment the server received it (the machine's clock, as the demo rows)
//   intake_cust_goods   PHONE and the 6 values of a goods-history row (C_0 .. C_5)
//
// Values: FEE_EX_CHARGE (surcharge, default 500), FEE_EX_S_TIME / FEE_EX_E_TIME (window "hhnn", default
// 2200 to 0600), FEE_NOW ("hhnn" in place of the clock).

#include "dataset.h"
#include "orders_seed.h"

namespace kvts::intake {

inline const QString tCustomers = QStringLiteral("intake_customers");
inline const QString tCustOrders = QStringLiteral("intake_cust_orders");
inline const QString tCustGoods = QStringLiteral("intake_cust_goods");

// Demo phone numbers: a member with two past orders and goods history, a non-member with one past order,
// a number with history but no record.
inline const QString demoMemberPhone = QStringLiteral("01012345678");
inline const QString demoGuestPhone = QStringLiteral("01098765432");
inline const QString demoNoRecordPhone = QStringLiteral("01077778888");

// Puts the demo customers back.
void seedCustomers(Dataset &data);

// A saved order joins its phone's past orders (after those already there), received now.
void notePastOrder(Dataset &data, const orders::DemoOrder &o);

// The fee the server computes for a distance in metres: 3000 up to 1 km, 500 more per started km.
int feeForDistance(double metres);
// Metres between two points (latitude, longitude in degrees); 0 when a value is 0.
double distanceMetres(double lat1, double lng1, double lat2, double lng2);

} // namespace kvts::intake
