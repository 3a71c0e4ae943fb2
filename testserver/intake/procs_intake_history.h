#pragma once
// Where an order has been, as the intake's modify page reads it: "CS01_16_V01" (delivery and take-out
// orders, also the courier window's), "CS01_36_V01" (same-day orders) and "CS01_57_V01" (store app and
// table orders) answer the change rows of the order, "CS01_15_V01" the lines of its discount.
//
// A generated order's history starts with the steps its status implies (received by the agent, then the
// system's request, the rider's dispatch, pick-up and delivery, or the cancellation), followed by the rows
// that saves and status actions added (addOrderHistory, noteStatusChange). Tables:
//
//   quick_ord_hist       ORD_NO and the 7 values C_0 .. C_6 of a change row (time, status, user ID,
//                        user kind, change, phone, user name)
//   intake_hist_base     ORD_NO, status, rider code, rider name: a changed order's status and rider
//                        before its first change, whose steps its history keeps
//   intake_discounts     ORD_NO, name, amount: the lines of an order's discount (its header's C_33 is
//                        minus their sum)
//   intake_photos        ORD_NO, destination photo file (C_82), non-contact photo address (C_75 of a
//                        same-day order)

#include "dataset.h"
#include "orders_seed.h"

namespace kvts::orderhist {

inline const QString tHistBase = QStringLiteral("intake_hist_base");
inline const QString tDiscounts = QStringLiteral("intake_discounts");
inline const QString tPhotos = QStringLiteral("intake_photos");

// Appends a change row stamped now; the next history request of the order shows it.
void addOrderHistory(Dataset &data, const QString &ordNo, const QString &status, const QString &userId,
                     const QString &userKind, const QString &change);
// A status change of a generated order: the steps its history implies stay those of the status it had
// before its first change (`before`), and a change row to `status` follows.
void noteStatusChange(Dataset &data, const orders::DemoOrder &before, const QString &status, const QString &userId,
                      const QString &userKind);
// The sum of the order's discount lines (0 without any).
int discountTotal(Dataset &data, const QString &ordNo);
// The order's photo row (empty values without one): destination file, non-contact photo address.
QStringList photosOf(Dataset &data, const QString &ordNo);

} // namespace kvts::orderhist
