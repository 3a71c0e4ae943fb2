#pragma once
// Delivery groups: the three loads that fill DVRY_GRP_INFO (all groups after login, the information
// poll, one group after a "7006" message) and the rules they apply. No widgets here.

#include "foundation/records/records_org.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kv::dvry {

// Which reply a row comes from: the full and single loads share one column layout, the information load
// has its own.
enum class RowKind
{
    Full,
    Single,
    Info
};

// Writes the fields of one reply row into a group. Missing columns leave text fields empty and integer
// fields 0; the key column is not written (the caller found the row by it).
void applyColumns(TDVRY_GRP_INFO &g, const QStringList &cols, RowKind kind);

// The managed-now rule at a time "hhnn": true unless BMNG_TIME is "Y" with both window ends set and the
// time outside the window (a window whose start is after its end runs across midnight).
bool managedNow(const TDVRY_GRP_INFO &g, const QString &hhnn);

// A poll interval from the server: a number clamped to 3..60, the default when it is not a number.
int clampTicks(const QString &text, int defaultTicks);

// Where each code's row is: row 0 is the managed type, row k + 1 the k-th entry of the sorted code list.
// Built from the rows themselves, so a code the list does not know is never mistaken for row 0.
class RowIndex
{
public:
    void rebuild(const QString &managedCode, const QVector<TDVRY_GRP_INFO> &rows);
    // The row of a code, -1 when no row has it.
    int rowOf(const QString &code) const { return m_rows.value(code, -1); }

private:
    QHash<QString, int> m_rows;
};

// Adds a row for a code the rows do not hold yet, at the place its sorted position in codes gives
// (row = position + 1), inserting the code into codes too. Returns the row.
int insertGroupRow(QVector<TDVRY_GRP_INFO> &rows, QStringList &codes, const QString &code);

// The loads on the session's connection (see reflists_common.h for the page source). Failures are logged
// and leave the rows as they were.
void proc_Dvry_List_Init();
void proc_Dvry_info();
// The information load of the poll: queued on the connection's request queue, never blocking; then runs
// after its reply was applied (or at once from the event loop when there is nothing to ask).
void queueDvryInfo(QObject *receiver, const std::function<void()> &then);
void proc_Dvry_List_MSG(const QString &sDvryCD, int iIdx);

// The codes text of the information request: the managed type, then "," + each further row's code.
QString infoCodes(const QString &managedCode, const QVector<TDVRY_GRP_INFO> &rows);

} // namespace kv::dvry
