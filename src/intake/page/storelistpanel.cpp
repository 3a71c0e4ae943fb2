// The ordering store's list on the first tab, its search and picking a store.
#include "intake/page/storelistpanel.h"
#include "intake/page/intakerules.h"

#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "session/money/moneyaccount.h"

#include <QBoxLayout>
#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

StoreListPanel::StoreListPanel(QObject *parent, StoreListLinks links) : QObject(parent), m_links(std::move(links))
{
}

// Must run before the other methods that touch the list or the search box, since they use these
// controls unchecked.
void StoreListPanel::buildStoreTab(QWidget *tab)
{
    auto *col = qobject_cast<QVBoxLayout *>(tab->layout());
    if (!col)
        col = new QVBoxLayout(tab);
    auto *search = new QHBoxLayout;
    CTE_ST_NAME_SEARCH = new QLineEdit(tab);
    CTE_ST_NAME_SEARCH->setObjectName(QStringLiteral("CTE_ST_NAME_SEARCH"));
    cxButton31 = new QPushButton(QStringLiteral("검색"), tab);
    cxButton31->setObjectName(QStringLiteral("cxButton31"));
    search->addWidget(CTE_ST_NAME_SEARCH);
    search->addWidget(cxButton31);
    col->addLayout(search);
    CTV_STNOLIST = new QTableView(tab);
    CTV_STNOLIST->setObjectName(QStringLiteral("CTV_STNOLIST"));
    CTV_STNOLIST->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_STNOLIST->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_STNOLIST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_STNOLIST->verticalHeader()->hide();
    // The panel owns the model, as a view does not take ownership of the model it is given.
    stListModel = new QStandardItemModel(0, 10, this);
    CTV_STNOLIST->setModel(stListModel);
    col->addWidget(CTV_STNOLIST);
    // The filter runs on the button or on Enter; typing alone does not change the list.
    connect(cxButton31, &QPushButton::clicked, this, [this] { proc_StList_Filter(); });
    connect(CTE_ST_NAME_SEARCH, &QLineEdit::returnPressed, this, [this] { proc_StList_Filter(); });
    // The view shows the model directly, without a sorting proxy, so the view's row is also the
    // index into m_storeRows.
    connect(CTV_STNOLIST, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { pickStoreRow(i.row()); });
}

void StoreListPanel::clearSearch()
{
    CTE_ST_NAME_SEARCH->clear();
}

// Judges by the eligible rows and not by the search result, so it belongs after proc_InitStGrid().
// A search that finds nothing does not bring up the hint.
void StoreListPanel::hintWhenNoneListed()
{
    CTE_ST_NAME_SEARCH->setPlaceholderText(m_storeRows.isEmpty() ? QStringLiteral("주문받을 수 있는 가맹점이 없습니다")
                                                                 : QString());
}

void StoreListPanel::proc_InitStGrid()
{
    // Stays -1 when no row is to be preselected.
    int preselect = -1;
    m_storeRows = kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str(), &preselect);
    // clear() drops the headers along with the rows, so the labels are set again on each rebuild.
    stListModel->clear();
    stListModel->setHorizontalHeaderLabels({QStringLiteral("가맹점코드"), QStringLiteral("가맹점명"),
                                            QStringLiteral("메인여부"), QStringLiteral("대표번호"),
                                            QStringLiteral("머니"), QStringLiteral("좌표X"), QStringLiteral("좌표Y"),
                                            QStringLiteral("가맹점상태"), QStringLiteral("발주경로"), QString()});
    for (const kv::intake::StoreRow &r : m_storeRows) {
        QList<QStandardItem *> cells;
        // The cells must keep the order of the header labels above, because the columns are hidden
        // by number below.
        for (const QString &text : {r.code, r.name, r.kindText, r.tel, kv::session::formatAmount(qint64(r.money)),
                                    r.lngX, r.latY, r.statusText, r.orderPath, r.shopType}) {
            auto *item = new QStandardItem(text);
            // Suspended and cash-short stores are drawn in red.
            item->setForeground(QBrush(r.normal ? Qt::black : Qt::red));
            cells.append(item);
        }
        stListModel->appendRow(cells);
    }
    // Leaves columns 1 to 4 in view: name, main-store mark, telephone and money. This is repeated
    // on each rebuild because clearing the model loses the hidden state.
    for (int c : {0, 5, 6, 7, 8, 9})
        CTV_STNOLIST->setColumnHidden(c, true);
    // A store that is already chosen is kept when the list is made again.
    if (m_links.storeNo().isEmpty() && preselect >= 0)
        m_links.preselect(m_storeRows[preselect].code, m_storeRows[preselect].name);
    proc_StList_Filter();
}

void StoreListPanel::proc_StList_Filter()
{
    // The filter yields indexes into m_storeRows. Rows are hidden and not removed, so the
    // numbering stays valid for pickStoreRow(): of three rows with 0 and 2 found, only row 1 is
    // hidden.
    const QList<int> shown = kv::intake::filterStoreRows(m_storeRows, CTE_ST_NAME_SEARCH->text());
    for (int i = 0; i < m_storeRows.size(); ++i)
        CTV_STNOLIST->setRowHidden(i, !shown.contains(i));
}

void StoreListPanel::pickStoreRow(int row)
{
    if (row < 0 || row >= m_storeRows.size())
        return;
    const kv::intake::StoreRow &r = m_storeRows[row];
    // Picking the chosen store again ends here, before the question, so its goods lines stay.
    if (r.code == m_links.storeNo())
        return;
    // The question comes only when a store is already chosen and goods lines exist. Any answer but
    // 1 leaves the store and the goods as they are.
    if (!m_links.storeNo().isEmpty() && m_links.goodsTaken()) {
        const int answer = func_ShowMsg(QStringLiteral("등록된 상품이 있습니다.\r\n가맹점을 변경하시면 등록된 상품이 "
                                                       "사라집니다.\r\n변경하시겠습니까?"),
                                        QStringLiteral("Q"));
        if (answer != 1)
            return;
    }
    m_links.pickStore(r);
}

} // namespace kv::intake
