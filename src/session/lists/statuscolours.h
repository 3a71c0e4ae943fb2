#pragma once
// The colours of the order statuses (settings section "Status", keys "CB_" + status code) and the count
// labels they paint on the order boards.

#include "foundation/system/services.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// One status key and the count labels it paints: on the live board, on the past-order window and on the
// live board's same-day panel (object names).
struct StatusLabelRow
{
    QString key;
    QStringList liveBoard;
    QStringList pastOrders;
    QStringList sameDay;
};
const QList<StatusLabelRow> &statusLabelTable();

// Every key's colour from the settings file at fileName: a missing key gives its default; without the
// file every key reads the window colour.
QHash<QString, QColor> readStatusColours(const QString &fileName);

// gs_StName1002, gs_StName2001, gs_StName3001 and gs_StName3003 as "#RRGGBB" from the colours.
void publishStatusNames(const QHash<QString, QColor> &colours);

// The boards paint their labels through this (board: 0 live, 1 past orders, 2 same-day panel).
using StatusLabelPainter = kv::Hook<void(int board, const QString &label, const QColor &colour)>;
StatusLabelPainter &statusLabelPainter();

// Reads, paints and publishes: the work of TFRM_MAIN::procApplyStatusColor.
void applyStatusColours(const QString &fileName);

} // namespace kv
