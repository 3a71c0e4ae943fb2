#pragma once
// The list widgets the intake page's address tab and the address popup build alike.

#include "intake/customer/addrfind.h"

#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

// A read-only single-row-selection grid without row numbers, its last column stretched, showing model
// when one is given.
QTableView *addrListGrid(QWidget *parent, const char *name, QAbstractItemModel *model = nullptr);

// A list in a box, under its caption when there is one, with "▲" (tag 0) and "▼" (tag 1) buttons
// underneath that step the box's first grid one row; without arrowsShown the box holds the list alone.
QWidget *withArrows(QWidget *parent, QWidget *list, const QString &caption = {}, bool arrowsShown = true);

// Row r of an address model, its kAddrRowColumns cells as text.
AddrRow addrRowAt(const QStandardItemModel *model, int r);

} // namespace kv::intake
