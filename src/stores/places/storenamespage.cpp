// The store's names page.

#include "stores/places/storenamespage.h"

#include "foundation/records/globals.h"
#include "foundation/records/rowmodel.h"
#include "foundation/system/messages.h"
#include "stores/storegrid.h"
#include "stores/storeservices.h"
#include "widgets/grids/filterheader.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::stores {

namespace {

// Lists the named places of a chosen store and deletes the checked ones or all of them. Choosing a
// store reads its places, rebuilds the group picker from ST_LIST and then fills the grid, narrowed
// by group and search text. The same row number means the same place in m_rows and m_places, while
// m_filter sits between them and the grid and may hide rows, so a grid row must be mapped back
// before use. After a delete, the callback runs the same loading path again with a forced read.
QList<kv::GridColumn> placeColumns()
{
    const char *captions[] = {"",       "선택",     "키워드그룹", "명칭",     "건물명",  "법정동",
                              "행정동", "지번주소", "도로명주소", "그룹코드", "주소코드"};
    QList<kv::GridColumn> out;
    for (int i = 0; i < 11; ++i) {
        // Column 0 and the group and address codes in columns 9 and 10 are carried but not shown.
        // The column order must match the appendRow call in proc_Load_StAddrName.
        const bool shown = i != 0 && i != 9 && i != 10;
        out.append({QStringLiteral("P%1").arg(i), QString::fromUtf8(captions[i]), shown, !shown, false});
    }
    return out;
}

// Positions in placeColumns; they must move with it when a column is added or removed.
constexpr int kCheck = 1;
constexpr int kLegalDong = 5;
constexpr int kAdminDong = 6;

} // namespace

StoreNamesPage::StoreNamesPage(StoreCalls &calls, QWidget *parent)
    : QWidget(parent), m_calls(calls), m_places(new kv::TextRowModel(placeColumns(), this)),
      m_filter(new kv::GridFilterModel(this))
{
    setObjectName(QStringLiteral("cxTabSheet5"));
    bar = new StoreBar({"cbAreaNameBR", "edtAreaNameStSearch", "btnAreaNameStSearch", "CCB_ADDR_ST"}, this);
    cxButton15 = new QPushButton(QStringLiteral("조회"), bar);
    cxButton15->setObjectName(QStringLiteral("cxButton15"));
    CCB_ST_GRP_NAME = new kv::ImageComboBox(bar);
    CCB_ST_GRP_NAME->setObjectName(QStringLiteral("CCB_ST_GRP_NAME"));
    CTE_ADDR_NAME = new QLineEdit(bar);
    CTE_ADDR_NAME->setObjectName(QStringLiteral("CTE_ADDR_NAME"));
    CTE_ADDR_NAME->setPlaceholderText(kSearchHint);
    cxButton4 = new QPushButton(QStringLiteral("삭제"), bar);
    cxButton4->setObjectName(QStringLiteral("cxButton4"));
    cxButton2 = new QPushButton(QStringLiteral("전체삭제"), bar);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    bar->row->addWidget(cxButton15);
    bar->row->addWidget(new QLabel(QStringLiteral("그룹"), bar));
    bar->row->addWidget(CCB_ST_GRP_NAME);
    bar->row->addWidget(new QLabel(QStringLiteral("검색어"), bar));
    bar->row->addWidget(CTE_ADDR_NAME);
    bar->row->addWidget(cxButton4);
    bar->row->addWidget(cxButton2);
    bar->row->addStretch();
    cxCheckBox1 = new QCheckBox(QStringLiteral("전체선택"), this);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    // The user filters the list by dong with the buttons in the headers of "법정동" and "행정동".
    m_filter->setSourceModel(m_places);
    m_header = new kv::FilterButtonHeader(m_filter, {kLegalDong, kAdminDong});
    m_header->setObjectName(QStringLiteral("cxGridAddrHeader"));
    cxGridAddr = makeGrid("cxGridAddr", m_places, this, m_filter, m_header);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(bar);
    page->addWidget(cxCheckBox1);
    page->addWidget(cxGridAddr, 1);

    connect(bar, &StoreBar::branchChanged, this, [this] {
        FSAREA_SELECT_BR_CODE = bar->branchCode();
        bar->refillStores(FSAREA_SELECT_BR_CODE, QString());
    });
    connect(bar, &StoreBar::storeChanged, this, [this] {
        if (m_starting)
            return;
        proc_Load_StGrpCombo(false);
        cxCheckBox1->setChecked(false);
    });
    connect(bar, &StoreBar::searchRequested, this,
            [this] { bar->refillStores(FSAREA_SELECT_BR_CODE, bar->searchText()); });
    connect(CCB_ST_GRP_NAME, &QComboBox::currentIndexChanged, this, [this] {
        // The tag is 1 while proc_Load_StGrpCombo rebuilds the picker. Without this test, clearing
        // and refilling it would reload the grid in between.
        if (CCB_ST_GRP_NAME->tag() == 1)
            return;
        proc_Load_StAddrName();
        cxCheckBox1->setChecked(false);
    });
    connect(cxButton15, &QPushButton::clicked, this, [this] {
        // The grid is rebuilt even after a failed read, from the places still held, and the
        // failure is told last, when the page is already up to date.
        const bool read = readPlaces(bar->storeCode(), false);
        proc_Load_StAddrName();
        cxCheckBox1->setChecked(false);
        tellPlacesNotRead(read);
    });
    connect(CTE_ADDR_NAME, &QLineEdit::returnPressed, this, &StoreNamesPage::proc_Load_StAddrName);
    connect(cxButton4, &QPushButton::clicked, this, &StoreNamesPage::proc_Word_Addr_Delete);
    connect(cxButton2, &QPushButton::clicked, this, &StoreNamesPage::deleteAll);
    // The signal is clicked, which setChecked does not emit, so the places that set this box from
    // code don't rewrite the marks. Rows hidden by a header filter keep the mark they had.
    connect(cxCheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < m_places->rowCount(); ++r)
            if (rowShown(r))
                m_places->setCell(r, kCheck, on ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    connect(cxGridAddr, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() != kCheck)
            return;
        toggleCheck(m_places, m_filter->mapToSource(i).row(), kCheck);
        // Rows hidden by the filter don't count. With three rows, one of them hidden and unmarked
        // and the other two at "Y", the box is checked. An empty list leaves it unchecked.
        bool all = m_places->rowCount() > 0;
        for (int r = 0; r < m_places->rowCount(); ++r)
            all = all && (!rowShown(r) || m_places->cell(r, kCheck).toString() == QLatin1String("Y"));
        cxCheckBox1->setChecked(all);
    });
}

void StoreNamesPage::start()
{
    // The first store is chosen, not loaded: its names load when the user picks or searches.
    m_starting = true;
    bar->fillBranches();
    m_starting = false;
}

bool StoreNamesPage::readPlaces(const QString &stCode, bool reload)
{
    StoreScreenServices *s = installedStoreScreenServices();
    // With no services installed or no store chosen nothing is requested, and this counts as read,
    // so the user gets no failure message for it.
    const bool read = !s || stCode.isEmpty() || s->loadStorePlaces(stCode, reload);
    // The read came back (read or failed): a delete-all of unknown outcome on this store may be tried again.
    m_deleteAllHold.release(stCode);
    return read;
}

void StoreNamesPage::tellPlacesNotRead(bool read)
{
    if (!read)
        m_calls.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
}

void StoreNamesPage::proc_Load_StGrpCombo(bool bClear)
{
    const QString st = bar->storeCode();
    // The group chosen in this store's list (another store's group numbers name other groups).
    const QString chosenGroup = st == m_groupsStore ? CCB_ST_GRP_NAME->value() : QString();
    // The store is remembered after the comparison above, so the next call can tell whether the
    // picker's group still belongs to the same store.
    m_groupsStore = st;
    const bool read = readPlaces(st, bClear);
    CCB_ST_GRP_NAME->setTag(1);
    CCB_ST_GRP_NAME->clear();
    // The entry for all groups has an empty value, which is also what chosenGroup holds when the
    // store has changed.
    CCB_ST_GRP_NAME->addImageItem(QString(), QStringLiteral("전체"));
    for (const TST_LIST &row : std::as_const(ST_LIST)) {
        if (row.ST_CODE.str() != st)
            continue;
        for (const TST_MSG_GRP &g : row.ST_MSG_ADDR)
            CCB_ST_GRP_NAME->addImageItem(g.GRP_NO.str(), g.GRP_TEXT);
        break;
    }
    // A read that failed leaves the store's places as they were: so does the group the user chose.
    if (read || !CCB_ST_GRP_NAME->setValue(chosenGroup))
        CCB_ST_GRP_NAME->setCurrentIndex(0);
    CCB_ST_GRP_NAME->setTag(0);
    // The grid is filled by a direct call because the tag kept the index changes above from doing
    // it.
    proc_Load_StAddrName();
    tellPlacesNotRead(read);
}

void StoreNamesPage::proc_Load_StAddrName()
{
    // While the store picker is being refilled its current entry is not yet the user's store, so
    // nothing is loaded for it.
    if (bar->store->tag() == 1)
        return;
    const QString st = bar->storeCode();
    // Header filters set for the previous list would hide rows of the new one.
    m_filter->clearUserFilters();
    if (st.isEmpty()) {
        m_calls.showMsg(kNoStoreChosen, QStringLiteral("I"));
        return;
    }
    // Only the chosen store's own places: another store's would be deleted under the chosen store's code.
    const TST_LIST *store = nullptr;
    for (const TST_LIST &row : std::as_const(ST_LIST))
        if (row.ST_CODE.str() == st) {
            store = &row;
            break;
        }
    // A store that is not in ST_LIST gives an empty list, so the grid is cleared rather than left
    // with other places. The rows are kept here because deleting needs the records and not just
    // the cell texts.
    m_rows = store ? storePlaceRows(*store, CCB_ST_GRP_NAME->value(), searchText(CTE_ADDR_NAME->text()))
                   : QList<StorePlaceRow>();
    m_places->beginBulk();
    m_places->clearRows();
    for (const StorePlaceRow &r : std::as_const(m_rows))
        m_places->appendRow({r.viewOrder, r.check, r.groupText, r.wordAddr, r.building, r.legalDong, r.adminDong,
                             r.parcel, r.road, r.groupNo, r.addrNo});
    m_places->endBulk();
}

// Takes a row number of m_places, not of the grid. The filter model gives an invalid index for a
// row it hides, and the bounds test covers a moment when the two lists differ in length.
bool StoreNamesPage::rowShown(int row) const
{
    if (row < 0 || row >= m_rows.size() || row >= m_places->rowCount())
        return false;
    return m_filter->mapFromSource(m_places->index(row, 0)).isValid();
}

void StoreNamesPage::proc_Word_Addr_Delete()
{
    // The rows the column filters let through, in their shown order.
    QList<StorePlaceRow> checked;
    for (int shown = 0; shown < m_filter->rowCount(); ++shown) {
        const int r = m_filter->mapToSource(m_filter->index(shown, 0)).row();
        // The mark is read from m_places because clicks change the cells there, while m_rows keeps
        // the mark it was loaded with. Whatever is not exactly "N" counts as checked.
        if (r >= 0 && r < m_rows.size() && m_places->cell(r, kCheck).toString() != QLatin1String("N"))
            checked << m_rows.at(r);
    }
    if (checked.isEmpty())
        return;
    // Only the answer 1 goes on to delete; any other leaves the places and their marks as they
    // are.
    if (m_calls.showMsg(placeDeleteQuestion(checked), QStringLiteral("Q")) != 1)
        return;
    deletePlaces(m_calls, bar->storeCode(), USER_INFO.ID, checked, [this] { proc_Load_StGrpCombo(true); });
}

void StoreNamesPage::deleteAll()
{
    // A delete-all whose outcome is unknown holds the store until readPlaces releases it. This is
    // tested before the question, so the user isn't asked to confirm something that will not be
    // sent.
    if (tellPlacesHeld(m_calls, m_deleteAllHold, bar->storeCode()))
        return;
    if (m_calls.showMsg(kPlaceDeleteAllQuestion, QStringLiteral("Q")) != 1)
        return;
    if (bar->storeCode().isEmpty())
        return;
    // The marks, the group and the filters play no part here, as just the store code is handed
    // over. The hold goes along so that an unknown outcome can be recorded for the next attempt.
    deleteAllPlaces(
        m_calls, bar->storeCode(), USER_INFO.ID, [this] { proc_Load_StGrpCombo(true); }, &m_deleteAllHold);
}

} // namespace kv::stores
