#pragma once
// The rules of the board's check-list pickers after a user's click, on the items' check states: the
// branch picker keeps at least one branch and, when it starts with "전체", keeps that item in step with the
// branches; the order-path and POS-type pickers together keep at least one path or POS type.

#include <QList>

namespace kv::orders {

// Checked items from index from on.
int countChecked(const QList<bool> &checked, int from);

// The branch picker after a click on item clicked; firstIdx is 1 when item 0 is "전체", else 0. Returns
// the number of checked branches (at least 1 when the picker has any).
int branchPickerClicked(QList<bool> &checked, int clicked, int firstIdx);

// The order-path picker after a click (item 0 "전체"; first is the first item of its ranges).
void pathPickerClicked(QList<bool> &path, const QList<bool> &pos, int clicked, int first);

// The POS-type picker after a click; checking the POS types one by one does not check "전체".
void posPickerClicked(QList<bool> &pos, const QList<bool> &path, int clicked, int first);

} // namespace kv::orders
