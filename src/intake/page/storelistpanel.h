#pragma once
// The intake page's ordering store: the store tab (tab 0) with its list, name search and filter, the
// double-click that picks a store, and what the picked store sets on the page (its view, order paths and
// frequent-place groups). The eligible rows and their rules live in intakerules.h.

#include "foundation/records/records_store.h"
#include "intake/page/intakerules.h"

#include <QObject>
#include <QString>
#include <QVector>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFRM_ACCEPT;

namespace kv::intake {

class StoreListPanel : public QObject
{
public:
    explicit StoreListPanel(TFRM_ACCEPT *page);

    // Tab 0: stores.
    QTableView *CTV_STNOLIST = nullptr;
    QStandardItemModel *stListModel = nullptr;
    QLineEdit *CTE_ST_NAME_SEARCH = nullptr;
    QPushButton *cxButton31 = nullptr;
    // ---- Ordering store (storelistpanel.cpp) ----
    void proc_InitStGrid();
    void proc_StList_Filter();
    void proc_Set_Store_View();
    void proc_Set_Ord_Path(const QString &sOrdPathCd);
    void pickStoreRow(int row); // the double-click on a store row
    // The rows the store list shows (the eligible stores of ST_LIST).
    const QVector<kv::intake::StoreRow> &storeRows() const { return m_storeRows; }

    // The store's frequent-place groups in CTV_ADDR_GRP (the address lists use them).
    void fillFrequentPlaceGroups(const TST_LIST &st);

private:
    QVector<kv::intake::StoreRow> m_storeRows;
    TFRM_ACCEPT *m_page;
};

} // namespace kv::intake
