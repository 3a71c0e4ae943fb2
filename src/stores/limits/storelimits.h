#pragma once
// The "배차제한관리" page without widgets: the warned and restricted riders of a branch ("CS07_34_V01"),
// the store filter, when "없음변경" shows, and the clearing of a state through the restriction code of the
// order board (history "CS07_33_V01", save "CS07_35_V01").

#include "stores/storecalls.h"

#include <QList>
#include <QString>

namespace kv::stores {

inline const QString kLimitListProc = QStringLiteral("CS07_34_V01");

struct LimitRow
{
    QString stCode, stName, wkName, wkCode, groupName;
    int warnCount = 0, restrictCount = 0;
    QString state; // "0" none, "1" warning, "2" restricted
};

// The list of a branch; nothing is sent for an empty code. A refused or unreadable page is told and ends
// the reading (the rows before it stay); a lost reply is logged and told (LAN_NET_FAIL).
QList<LimitRow> loadLimitRows(StoreCalls &calls, const QString &brCode);

// The rows that pass the store filter, in list order: every row for "0" or an empty code.
QList<int> limitRowsOfStore(const QList<LimitRow> &rows, const QString &stCode);

// "없음변경" is offered for a warned or restricted rider only.
bool canClearLimit(const QString &state);

// Sets the rider's state at the store to "0" with an empty reason, as saveWorkLimit tells it; nothing is
// sent without both codes.
kv::Outcome clearLimit(StoreCalls &calls, const QString &userId, const LimitRow &row);

} // namespace kv::stores
