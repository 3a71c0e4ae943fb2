#pragma once
// Filling delivery-order records from reply rows, refreshing their previous state and derived texts,
// and the visibility tests the board applies to every order it places.

#include "foundation/records/records_order.h"
#include "orders/delivery/rownumbers.h"

#include <QStringList>

#include <functional>

namespace kv::orders {

// Values in a delivery-order row.
inline constexpr int kA1RowValues = TA1ORDER::kRowTexts;

// Caption of a pay-type code as the main window's pay-type list shows it. Defaults to the code list
// (group "O7"); the main window may install its own.
extern std::function<QString(const QString &)> payTypeCaption;

// Fills the record from a row of at least kA1RowValues values (the caller checks the count). Every field
// the row carries is overwritten; numbers that are not numbers give 0. The previous state is left alone.
void proc_ParseA1Row(TA1ORDER &order, const QStringList &values);
// The same from a packed row, whose buffer the record shares.
void proc_ParseA1Row(TA1ORDER &order, const kv::PackedRow &row);
// The two steps of the same: first everything the row alone decides (a fresh record may be read so on any
// thread, while the session's settings stand still), then the delivery group, which the session's
// settings decide as they stand when the record is taken.
void proc_ReadA1Row(TA1ORDER &order, const kv::PackedRow &row);
void proc_SetA1ShareGroup(TA1ORDER &order);

// Copies the compared fields of the order into its previous state.
void proc_SnapA1Order(TA1OLDORDER &old, const TA1ORDER &order);

// Marks the derived texts of a record out of date after a change; they are made again from the record's
// fields when next read (the initial sounds of the address only when the address text changed).
void refreshDerived(TA1ORDER &order);

// The board's visibility tests of a shared order (a branch user's own branch, managed delivery type and
// sharing groups after the lock time; a head office by its checked branches, types and stores).
bool func_IsShareOrder(const TA1ORDER &o, qint64 nowMs);
bool func_IsBrShareOrder(const TA1ORDER &o);

// Whether the order belongs on this user's board: the share test while exactly one branch is checked,
// the head-office business test for a head office with business-to-business orders.
bool isVisible(const TA1ORDER &o, qint64 nowMs);

} // namespace kv::orders
