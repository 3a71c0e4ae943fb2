#pragma once
// The intake page's store list: the store tab (tab 0) with its list, name search and filter, and the
// double-click that picks a store (after asking when the goods typed for the previous store would go). What
// the picked store sets on the page is the page's (frm_accept_store.cpp). The eligible rows and their rules
// live in intakerules.h.

#include "foundation/records/records_store.h"
#include "intake/page/intakerules.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace kv::intake {

// What the store list reads and starts elsewhere on the page; the page hands it in.
struct StoreListLinks
{
    std::function<QString()> storeNo;                                        // the chosen store's code
    std::function<void(const QString &code, const QString &name)> preselect; // the store chosen for the user
    std::function<bool()> goodsTaken;                                        // the order has goods lines
    std::function<void(const StoreRow &)> pickStore;                         // the picked store applied to the page
};

class StoreListPanel : public QObject
{
public:
    StoreListPanel(QObject *parent, StoreListLinks links);

    // Tab 0: the name search and its button over the list (CTV_STNOLIST), into tab's column. Searching
    // filters the list; a double-click on a row picks that store (pickStoreRow).
    void buildStoreTab(QWidget *tab);
    // ---- Ordering store (storelistpanel.cpp) ----
    // The opening empties the name search before the list is made again.
    void clearSearch();
    // The search box tells the user when no store can take orders.
    void hintWhenNoneListed();
    // The eligible stores of ST_LIST into the list; with no store chosen yet, the one the user's kind
    // preselects is chosen.
    void proc_InitStGrid();
    void proc_StList_Filter();
    // The double-click on a store row: another store than the chosen one is applied, after the user agreed to
    // lose the goods lines typed for the chosen one.
    void pickStoreRow(int row);
    // The rows the store list shows (the eligible stores of ST_LIST).
    const QVector<kv::intake::StoreRow> &storeRows() const { return m_storeRows; }

private:
    // Tests and roads reach these by object name.
    QTableView *CTV_STNOLIST = nullptr;
    QStandardItemModel *stListModel = nullptr;
    QLineEdit *CTE_ST_NAME_SEARCH = nullptr;
    QPushButton *cxButton31 = nullptr;
    QVector<kv::intake::StoreRow> m_storeRows;
    StoreListLinks m_links;
};

} // namespace kv::intake
