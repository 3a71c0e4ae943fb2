#pragma once
// The side panels' rules without their widgets: the rider counts of the ticked branches, the branch
// picker's tick rules, and the rows of the store-status list.

#include "foundation/records/records_org.h"
#include "foundation/records/records_rider.h"
#include "foundation/records/records_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv::panels {

struct RiderCounts
{
    int work3001 = 0, work3003 = 0, work4001 = 0; // orders of the riders
    int driving = 0, waiting = 0, offWork = 0, resting = 0;
    int riders() const { return driving + waiting + offWork + resting; }
};

// Counts over the riders whose branch is in branches. Order counts of every such rider; the four states
// only for riders in data status "1" (kv::riderCountState, the rule the rider merge keeps them by).
RiderCounts countRiders(const QVector<TMyWorker> &riders, const QStringList &branches);

// The codes of the ticked items (codes at the same positions), without the all item's "0".
QStringList tickedBranchCodes(const QList<bool> &ticked, const QStringList &codes);

// The ticks after the user clicked item `clicked` of the branch picker (item 0 is "전체"): a single item
// stays ticked; ticking 전체 ticks all, unticking it keeps only the first branch; a branch click sets 전체
// to "all branches ticked" and never leaves no branch ticked.
QList<bool> branchTicksAfterClick(QList<bool> ticks, int clicked);

// The delivery type of a branch: the first head office with a branch of that code gives it.
QString branchDvryType(const QVector<THD_LIST> &hds, const QString &branchCode);

struct StoreStatusRow
{
    QString name, code, tel, vbank, type;
    qint64 pay = 0, cashOstd = 0;
    QString status, workTime, workDay, exAdd, conn;
    int conY = 0, conN = 0;
};

// The rows of a branch: its own stores and, when the branch has a delivery type, every store of that type.
// Only the stores storeCodes names count: rows after them are unused room of the store list.
QVector<StoreStatusRow> storeStatusRows(const QVector<TST_LIST> &stores, const QStringList &storeCodes,
                                        const QVector<THD_LIST> &hds, const QString &branchCode);
// "hh:nn~hh:nn" of an eight-digit working time; empty when no time is known.
QString workTimeText(const QString &ordWorkTime);
// "접속 : n, 미접속 : m".
QString connectionFooter(const QVector<StoreStatusRow> &rows);

// The second of the ten-second cycle at which the store list refreshes next, from the housekeeping
// timer's tick count.
inline int storeRefreshGap(int timerTag)
{
    return ((timerTag % 10) + 10) % 10;
}

} // namespace kv::panels
