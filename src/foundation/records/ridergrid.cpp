/*
 * Copies the global rider table into a grid model and decides which of its rows show.
 * proc_LoadWorker writes the riders' values as plain items. proc_SetWkListFilter refills the
 * filter's four condition lists and switches it on, after which filterAcceptsRow tests each source
 * row against the lists through passes.
 */
#include "foundation/records/ridergrid.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"

#include <QStandardItemModel>

#include <exception>

namespace kv {

WkListFilter::WkListFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Branch conditions and the two search columns are alternatives.
    m_lists[2].orJoined = true;
    m_lists[3].orJoined = true;
}

// Editing a list through list() signals nothing, so this call is what makes new conditions count.
// It refilters even when the switch keeps its value.
void WkListFilter::setFilterOn(bool on)
{
    m_on = on;
    invalidateFilter();
}

// An OR list is settled by its first hit, an AND list by its first miss. Reaching the end
// therefore means no hit (false) or no miss (true).
bool WkListFilter::passes(const WkConditionList &l, int row, const QModelIndex &parent) const
{
    if (l.conditions.isEmpty())
        return true;
    for (const WkCondition &c : l.conditions) {
        const QString text = sourceModel()->index(row, c.column, parent).data().toString();
        const bool hit = c.like ? text.contains(c.value, Qt::CaseInsensitive) : text == c.value;
        if (hit && l.orJoined)
            return true;
        if (!hit && !l.orJoined)
            return false;
    }
    return !l.orJoined;
}

bool WkListFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_on)
        return true;
    bool any = false;
    bool all = true;
    bool anyList = false;
    for (const WkConditionList &l : m_lists) {
        // An empty list passes every row, so counting it would make an OR of the lists accept
        // everything.
        if (l.conditions.isEmpty())
            continue;
        anyList = true;
        const bool p = passes(l, sourceRow, sourceParent);
        any = any || p;
        all = all && p;
    }
    if (!anyList)
        return true;
    return m_listsOr ? any : all;
}

} // namespace kv

bool proc_LoadWorker(QStandardItemModel *model)
{
    if (!model)
        return false;
    try {
        model->setRowCount(0);
        // The code list sets the row count, but records are read only as far as both lists reach.
        // With 5 codes and 4 records the fifth row stays blank.
        const int rows =
            static_cast<int>(qMin<qsizetype>(MY_WORKER.MyWorkerWkArray.count(), MY_WORKER.MyWorkerArray.size()));
        if (model->columnCount() < kv::WkColumnCount)
            model->setColumnCount(kv::WkColumnCount);
        model->setRowCount(static_cast<int>(MY_WORKER.MyWorkerWkArray.count()));
        for (int r = 0; r < rows; ++r) {
            const TMyWorker &w = MY_WORKER.MyWorkerArray.at(r);
            // The order must match WkColumn, because the position here becomes the column number.
            const QString values[kv::WkColumnCount] = {w.Wkname,
                                                       w.ConnectYN,
                                                       w.BrName,
                                                       func_FormatTelNo(w.WkTel, 0),
                                                       QString::number(w.Wk3001Cnt + w.Wk3003Cnt),
                                                       QString(),
                                                       w.WkCode,
                                                       w.DataStatus,
                                                       w.ConnectYN,
                                                       w.BrCode,
                                                       w.WkAttendCD,
                                                       w.WkTel};
            // The model takes ownership of each item and deletes it when the rows are cleared.
            for (int c = 0; c < kv::WkColumnCount; ++c)
                model->setItem(r, c, new QStandardItem(values[c]));
        }
        return true;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_LoadWorker Exception Err ") + QString::fromUtf8(e.what()));
        return false;
    }
}

void proc_SetWkListFilter(kv::WkListFilter *filter, int statusCol, int waitCol, int branchCol, int nameCol, int telCol,
                          const QString &search)
{
    if (!filter)
        return;
    filter->setFilterOn(false);
    // Only the conditions go; each list keeps its AND/OR setting.
    for (int i = 0; i < 4; ++i)
        filter->list(i).conditions.clear();
    filter->list(0).conditions.append({statusCol, QStringLiteral("1"), false});
    filter->list(1).conditions.append({waitCol, QStringLiteral("0001"), false});
    // With no branch selected this list stays empty and riders of all branches pass.
    for (const QString &code : std::as_const(gsl_SelBrCode))
        filter->list(2).conditions.append({branchCol, code, false});
    if (!search.isEmpty()) {
        filter->list(3).conditions.append({nameCol, search, true});
        filter->list(3).conditions.append({telCol, search, true});
    }
    filter->setFilterOn(true);
}
