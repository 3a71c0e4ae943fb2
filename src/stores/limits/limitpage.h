#pragma once
// The "배차제한관리" page: the warned and restricted riders of a branch, filtered by store, the history of
// a clicked rider at its store, and "없음변경" that clears the rider's state.

#include "stores/limits/storelimits.h"
#include "stores/storebar.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace kv {
class TextRowModel;
}

namespace kv::stores {

class LimitPage : public QWidget
{
    Q_OBJECT
public:
    LimitPage(StoreCalls &calls, QWidget *parent = nullptr);

    StoreBar *bar;
    QPushButton *btnWkLimitSearch, *btnWkLimitRSTR_0;
    QTableView *cxGridWkLimitList, *cxGridWkLimitHistory;

    QString FS_WK_LIMIT_BR_CODE, FS_WK_DVRY_TYPE_CD, FS_WK_LIMIT_ST_CODE, FS_WK_LIMIT_WK_CODE;

    void start();
    void proc_GetWkLimitList(const QString &brCode);
    void proc_Filter_WkLimitList();
    // A click on a shown row of the list.
    void riderClicked(int shownRow);
    void proc_GetWkLimitHistory(const QString &stCode, const QString &wkCode);
    void proc_SetWkLimitStatus();
    kv::TextRowModel *listModel() const { return m_list; }
    kv::TextRowModel *historyModel() const { return m_history; }

private:
    void branchChanged();
    void storeChanged();

    StoreCalls &m_calls;
    QList<LimitRow> m_rows;
    QList<int> m_shown;
    kv::TextRowModel *m_list;
    kv::TextRowModel *m_history;
};

} // namespace kv::stores
