// The intake page's address handlers: the address search bar and its result grid, the pick of a result
// row, and the one routine that fills the page's address fields. The search and pick themselves live in
// addrfind.cpp.

#include "intake/customer/addresspanel.h"
#include "intake/customer/addrfind.h"
#include "intake/customer/placelists.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "session/lists/favplaces.h"
#include "session/settings/settings.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/snapshot.h"
#include "widgets/widgethelpers.h"

#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace kv::intake {

namespace {

// The text serves as both caption and item data, so setSearchRadius can find an entry by its
// number. Entries must stay within two characters, because CCB_DISTANCEPropertiesCloseUp stores
// the first two characters of the shown text.
const QStringList kRadii = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                            QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("7"),
                            QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")};

// One caption per model column, in the order in which an AddrRow holds its values.
// setHorizontalHeaderLabels widens the model when there are more captions than columns, so an
// extra caption here would add a column that the hiding loop in bindAddressSearch does not reach.
const QStringList kResultCaptions = {
    QStringLiteral("주소 검색결과"), QStringLiteral("ADDR_1"),  QStringLiteral("ADDR_2"),  QStringLiteral("ADDR_3"),
    QStringLiteral("ADDR_4"),        QStringLiteral("ADDR_6"),  QStringLiteral("ADDR_8"),  QStringLiteral("ADDR_9"),
    QStringLiteral("ADDR_10"),       QStringLiteral("ADDR_11"), QStringLiteral("ADDR_12"), QStringLiteral("ADDR_LAT_X"),
    QStringLiteral("ADDR_LNG_Y"),    QStringLiteral("구분"),    QStringLiteral("유형")};

// Reads a grid row back as text by column position; a cell without data gives an empty string.
// proc_Load_Addr_Detail relies on this being the reverse of setRow when it compares a row before
// and after the pick.
kv::intake::AddrRow rowOf(const QStandardItemModel *m, int r)
{
    kv::intake::AddrRow row;
    for (int c = 0; c < kv::intake::kAddrRowColumns; ++c)
        row << m->data(m->index(r, c)).toString();
    return row;
}

// Writes through setData rather than new items, so the cell's background colour from the search
// survives. A row shorter than the grid fills the remaining cells with empty text.
void setRow(QStandardItemModel *m, int r, const kv::intake::AddrRow &row)
{
    for (int c = 0; c < kv::intake::kAddrRowColumns; ++c)
        m->setData(m->index(r, c), row.value(c));
}

} // namespace

// Keeps the links only; the control pointers stay null until the build methods have run.
// buildAddressTab comes before bindAddressSearch, and bindAddressSearch before bindAddressLists,
// which puts the search button created there into its button group. buildAddressRows must also
// precede bindAddressLists, which connects the address fields and the caption.
AddressPanel::AddressPanel(QObject *parent, AddressLinks links) : QObject(parent), m_links(std::move(links))
{
}

// The first caption is made as a label of its own because it is used again later: bindAddressLists
// hangs the double-click that clears the address on it, and resetLists sets its text back. The
// other captions are left to the form.
void AddressPanel::buildAddressRows(QWidget *area, QFormLayout *form)
{
    cxLabel8 = new QLabel(QStringLiteral("건물명칭"), area);
    cxLabel8->setObjectName(QStringLiteral("cxLabel8"));
    CTE_ADDR_NAME = kv::namedEdit(area, "CTE_ADDR_NAME");
    form->addRow(cxLabel8, CTE_ADDR_NAME);
    CTE_ADDR1 = kv::namedEdit(area, "CTE_ADDR1", true);
    form->addRow(QStringLiteral("주소"), CTE_ADDR1);
    CTE_ADDR_NAME_OLD = kv::namedEdit(area, "CTE_ADDR_NAME_OLD", true);
    form->addRow(QStringLiteral("지번"), CTE_ADDR_NAME_OLD);
    CTE_ADDR_NAME_NEW = kv::namedEdit(area, "CTE_ADDR_NAME_NEW", true);
    form->addRow(QStringLiteral("도로명"), CTE_ADDR_NAME_NEW);
    CM_ADDR_DETAIL = kv::namedEdit(area, "CM_ADDR_DETAIL");
    form->addRow(QStringLiteral("상세주소"), CM_ADDR_DETAIL);
}

void AddressPanel::buildHiddenFields(QWidget *hidden, QBoxLayout *row)
{
    // Pairs the address of a member pointer with its object name, so creating the field and
    // storing it happen in one step. A field dropped from this table would stay null, and
    // destination() and setDestination() use these pointers without a check.
    for (auto [slot, name] : std::initializer_list<std::pair<QLineEdit **, const char *>>{
             {&CTE_AREA1, "CTE_AREA1"},
             {&CTE_AREA2, "CTE_AREA2"},
             {&CTE_AREA7, "CTE_AREA7"},
             {&CTE_CU_ADDR_8, "CTE_CU_ADDR_8"},
             {&CTE_CU_ADDR_9, "CTE_CU_ADDR_9"},
             {&CTE_CU_ADDR_10, "CTE_CU_ADDR_10"},
             {&CTE_CU_ADDR_11, "CTE_CU_ADDR_11"},
             {&CTE_CU_ADDR_12, "CTE_CU_ADDR_12"},
             {&CTE_CU_MAP_X, "CTE_CU_MAP_X"},
             {&CTE_CU_MAP_Y, "CTE_CU_MAP_Y"},
         }) {
        *slot = kv::namedEdit(hidden, name);
        row->addWidget(*slot);
    }
}

void AddressPanel::bindAddressSearch()
{
    CCB_DISTANCE->clear();
    for (const QString &km : kRadii)
        CCB_DISTANCE->addItem(km, km);
    // Starts at 5 km, which is index 4 of the list. The change made here is not saved, since the
    // radius handler listens to activated, a signal that user choices raise and setCurrentIndex
    // does not.
    CCB_DISTANCE->setCurrentIndex(int(kRadii.indexOf(QStringLiteral("5"))));
    btnGrpAllGoodsWordSearch = new QPushButton(QStringLiteral("주소 검색"), CTE_ADDR_WORD_S2->parentWidget());
    btnGrpAllGoodsWordSearch->setObjectName(QStringLiteral("btnGrpAllGoodsWordSearch"));
    CTE_ADDR_WORD_S2->setPlaceholderText(QStringLiteral("지역검색"));
    if (QLayout *outer = CTE_ADDR_WORD_S2->parentWidget()->layout()) {
        // The search row is a layout nested in the tab page's own layout, so it is found by
        // looking for the one that holds the radius box. With the search text at 0 and the radius
        // at 1, the "Km" label goes in at 2 and the button at 3, ahead of the buttons that were
        // there.
        for (QBoxLayout *row : outer->findChildren<QBoxLayout *>()) {
            const int at = row->indexOf(CCB_DISTANCE);
            if (at < 0)
                continue;
            row->insertWidget(at + 1, new QLabel(QStringLiteral("Km"), CTE_ADDR_WORD_S2->parentWidget()));
            row->insertWidget(at + 2, btnGrpAllGoodsWordSearch);
            break;
        }
    }

    addrResultModel = new QStandardItemModel(0, kv::intake::kAddrRowColumns, this);
    addrResultModel->setHorizontalHeaderLabels(kResultCaptions);
    cxGridADDRGrpAll->setModel(addrResultModel);
    for (int c = 1; c < kv::intake::kAddrRowColumns; ++c)
        cxGridADDRGrpAll->setColumnHidden(c, true);
    cxGridADDRGrpAll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridADDRGrpAll->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridADDRGrpAll->verticalHeader()->setDefaultSectionSize(45);
    cxGridADDRGrpAll->horizontalHeader()->setStretchLastSection(true);

    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] { btnGrpAllGoodsWordSearchClick(); });
    connect(CTE_ADDR_WORD_S2, &QLineEdit::returnPressed, this, [this] { btnGrpAllGoodsWordSearchClick(); });
    connect(CCB_DISTANCE, &QComboBox::activated, this, [this] { CCB_DISTANCEPropertiesCloseUp(); });
    // Must follow setModel, which gives the view a new selection model. Listening to the current
    // row instead of clicks means keyboard and program moves load an address too. m_addrFilling
    // silences the handler while a search fills the grid, and the validity check covers an emptied
    // grid, which has no current row.
    connect(cxGridADDRGrpAll->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_addrFilling && current.isValid())
                    proc_Load_Addr_Detail(current.row());
            });
}

// The button and Enter in the search box both come here. Problems found by the load are told or
// logged there and it returns normally, so the button is enabled again after a search without
// results as well.
void AddressPanel::btnGrpAllGoodsWordSearchClick()
{
    btnGrpAllGoodsWordSearch->setEnabled(false);
    proc_Load_Addr_Daum(1);
    btnGrpAllGoodsWordSearch->setEnabled(true);
}

// Remembers the radius per store, in ST_LIST for this session and in the settings file under the
// store's own section. Without a store there is nothing to attach it to, so the choice then lives
// in the box alone.
void AddressPanel::CCB_DISTANCEPropertiesCloseUp()
{
    const int s = *m_links.storeRow;
    if (s < 0 || s >= ST_LIST.size())
        return;
    ST_LIST[s].LAST_DISTANCE = CCB_DISTANCE->currentText().left(2);
    kv::settings::settingsFile().WriteString(QStringLiteral("ST_") + ST_LIST[s].ST_CODE.str(),
                                             QStringLiteral("LAST_DISTANCE"), ST_LIST[s].LAST_DISTANCE.str());
}

// Runs one search for the current store: the text and radius go to AddressSearch, its answer
// decides the list page and the message, then the grid is refilled and a row may be taken over as
// the destination. Without a store it logs and leaves the page as it was.
void AddressPanel::proc_Load_Addr_Daum(int page)
{
    Q_UNUSED(page); // the service is always asked for its first page
    const int s = *m_links.storeRow;
    if (s < 0 || s >= ST_LIST.size()) {
        proc_WriteLog(QStringLiteral("proc_Load_Addr_Daum: no ordering store"));
        return;
    }
    kv::intake::AddressSearch search;
    // The search object lives for this call only, so the last search text is lent to it and copied
    // back afterwards; otherwise it would start each time without knowing what was searched
    // before.
    search.GS_ADDR_SEARCH = *m_links.lastSearch;
    const kv::intake::AddrSearchResult r =
        search.search(CTE_ADDR_WORD_S2->text(), CCB_DISTANCE->currentText(), ST_LIST.at(s));
    *m_links.lastSearch = search.GS_ADDR_SEARCH;
    // Three outcomes: results to show open the results page, an empty search text goes back to the
    // frequent names, and otherwise the page that is open stays.
    if (r.showResults)
        showAddrListPage(1);
    else if (CTE_ADDR_WORD_S2->text().trimmed().isEmpty())
        showAddrListPage(0);
    if (!r.message.isEmpty()) {
        func_ShowMsg(r.message, QStringLiteral("I"));
        if (m_links.page->isVisible())
            CTE_ADDR_WORD_S2->setFocus();
    }
    // When no search was made, the earlier results stay in the grid, which is why this check
    // stands before the rows are removed.
    if (!r.searched)
        return;
    m_addrFilling = true;
    addrResultModel->removeRows(0, addrResultModel->rowCount());
    for (const kv::intake::AddrRow &row : r.rows) {
        // Service rows are white, the store's own frequent places light blue.
        const QString type = row.value(kv::intake::kAddrColType).toLower();
        // The type is compared in lower case, so "ADDRESS" and "address" count alike.
        const bool service = type == QLatin1String("address") || type == QLatin1String("keyword");
        const QColor back = service ? QColor(Qt::white) : QColor(0xA6, 0xCA, 0xF0);
        QList<QStandardItem *> items;
        for (const QString &v : row) {
            auto *item = new QStandardItem(v);
            item->setBackground(back);
            items << item;
        }
        addrResultModel->appendRow(items);
    }
    // takeOver is the index of the row to use, negative for none. The row is marked while
    // m_addrFilling is still set, and its address is loaded by the direct call further down;
    // without the flag the same row would be loaded twice.
    if (r.takeOver >= 0)
        cxGridADDRGrpAll->selectionModel()->setCurrentIndex(
            addrResultModel->index(r.takeOver, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_addrFilling = false;
    // An empty result takes nothing over: the address already on the page stays.
    if (r.takeOver >= 0)
        proc_Load_Addr_Detail(r.takeOver);
}

// Makes a result row the destination: the old address is cleared, AddressSearch::pick turns the
// row into a record, and proc_Set_Addr_Data writes it to the fields. It is reached from a change
// of the current row and from the end of a search.
void AddressPanel::proc_Load_Addr_Detail(int row)
{
    if (row < 0 || row >= addrResultModel->rowCount())
        return;
    // The grid is disabled before the pending events are processed, so a click waiting among them
    // cannot start a second pick inside this one.
    cxGridADDRGrpAll->setEnabled(false);
    QCoreApplication::processEvents();
    *m_links.wheelTag = 1;
    // Clearing first means that a pick without a result leaves an empty destination rather than
    // the previous address under a newly marked row. The typed detail and CTE_AREA7 are not in the
    // list and keep their text.
    for (QLineEdit *e :
         {CTE_ADDR_NAME, CTE_ADDR1, CTE_CU_MAP_X, CTE_CU_MAP_Y, CTE_ADDR_NAME_NEW, CTE_ADDR_NAME_OLD, CTE_AREA1,
          CTE_AREA2, CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11, CTE_CU_ADDR_12})
        e->clear();
    CTE_ADDR1->setToolTip(QString());
    // pick gets a copy of the whole grid and may complete the chosen row in it. The comparison
    // below writes that row back only when it differs from what the grid shows.
    QList<kv::intake::AddrRow> rows;
    for (int r = 0; r < addrResultModel->rowCount(); ++r)
        rows << rowOf(addrResultModel, r);
    const std::optional<TMSG_ADDR> picked = kv::intake::AddressSearch::pick(rows, row);
    if (rows.at(row) != rowOf(addrResultModel, row))
        setRow(addrResultModel, row, rows.at(row)); // a resolved keyword row is not resolved again
    if (picked)
        proc_Set_Addr_Data(*picked);
    cxGridADDRGrpAll->setEnabled(true);
}

void AddressPanel::proc_Set_Addr_Data(const TMSG_ADDR &ADDR)
{
    // pageAddressOf decides what each field shows; this method only distributes the result. The
    // position has to be in its fields before requestFee, because the fee is asked for the
    // destination the page holds at that moment. The request is also made when the page is hidden;
    // only the caret handling is skipped then.
    const kv::intake::PageAddress p = kv::intake::pageAddressOf(ADDR);
    CTE_ADDR1->setText(p.CTE_ADDR1);
    CTE_ADDR1->setToolTip(p.CTE_ADDR1_hint);
    CTE_ADDR_NAME->setText(p.CTE_ADDR_NAME);
    CTE_CU_MAP_X->setText(p.CTE_CU_MAP_X);
    CTE_CU_MAP_Y->setText(p.CTE_CU_MAP_Y);
    CTE_ADDR_NAME_NEW->setText(p.CTE_ADDR_NAME_NEW);
    CTE_ADDR_NAME_OLD->setText(p.CTE_ADDR_NAME_OLD);
    CTE_AREA1->setText(p.CTE_AREA1);
    CTE_AREA2->setText(p.CTE_AREA2);
    CTE_CU_ADDR_8->setText(p.CTE_CU_ADDR_8);
    CTE_CU_ADDR_9->setText(p.CTE_CU_ADDR_9);
    CTE_CU_ADDR_10->setText(p.CTE_CU_ADDR_10);
    CTE_CU_ADDR_11->setText(p.CTE_CU_ADDR_11);
    CTE_CU_ADDR_12->setText(p.CTE_CU_ADDR_12);
    m_links.requestFee();
    // The address popup is not offered on this page, so the caret goes to the detail address whenever
    // the page's own tab is the host's current one.
    if (!m_links.page->isVisible())
        return;
    // Without the host form the index is -1. A new-order page (gubun 0) compares it with its own
    // tab, so a page on tab 2 takes the caret only while tab 2 is current; for the other kinds the
    // current tab must be 5.
    const int hostTab = FRM_ACP && FRM_ACP->cxPageControl1 ? FRM_ACP->cxPageControl1->currentIndex() : -1;
    if ((*m_links.gubun == 0 && hostTab == *m_links.hostTab) || (*m_links.gubun != 0 && hostTab == 5)) {
        CM_ADDR_DETAIL->setCursorPosition(int(CM_ADDR_DETAIL->text().size()));
        CM_ADDR_DETAIL->setFocus();
    }
}

void AddressPanel::loadStoreFavourites(const QString &stCode)
{
    // A failed read is told; the store's row, and so the place lists, keep what they held.
    if (kv::readStorePlaces(stCode, false) != kv::PlacesRead::Failed)
        return;
    if (kv::intake::IntakeCalls *calls = kv::intake::intakeCallsOrReport())
        kv::tellPlacesNotRead(*calls);
}

Destination AddressPanel::destination() const
{
    // The full address has no field of its own: it is kept as the tooltip of CTE_ADDR1 and read
    // from there. Code that sets the shown address must therefore care for the tooltip as well.
    Destination d;
    d.name = CTE_ADDR_NAME->text();
    d.address = CTE_ADDR1->text();
    d.fullAddress = CTE_ADDR1->toolTip();
    d.lotAddress = CTE_ADDR_NAME_OLD->text();
    d.roadAddress = CTE_ADDR_NAME_NEW->text();
    d.detail = CM_ADDR_DETAIL->text();
    d.area1 = CTE_AREA1->text();
    d.area2 = CTE_AREA2->text();
    d.area7 = CTE_AREA7->text();
    d.addr8 = CTE_CU_ADDR_8->text();
    d.addr9 = CTE_CU_ADDR_9->text();
    d.addr10 = CTE_CU_ADDR_10->text();
    d.addr11 = CTE_CU_ADDR_11->text();
    d.addr12 = CTE_CU_ADDR_12->text();
    d.mapX = CTE_CU_MAP_X->text();
    d.mapY = CTE_CU_MAP_Y->text();
    return d;
}

// Restores a destination without asking for a fee, unlike proc_Set_Addr_Data. Equal texts are
// skipped because setText moves the caret to the end and drops the selection and the undo history,
// even when the text is the same.
void AddressPanel::setDestination(const Destination &d)
{
    for (auto [e, text] : std::initializer_list<std::pair<QLineEdit *, const QString *>>{
             {CTE_ADDR_NAME, &d.name},
             {CTE_ADDR1, &d.address},
             {CTE_ADDR_NAME_OLD, &d.lotAddress},
             {CTE_ADDR_NAME_NEW, &d.roadAddress},
             {CM_ADDR_DETAIL, &d.detail},
             {CTE_AREA1, &d.area1},
             {CTE_AREA2, &d.area2},
             {CTE_AREA7, &d.area7},
             {CTE_CU_ADDR_8, &d.addr8},
             {CTE_CU_ADDR_9, &d.addr9},
             {CTE_CU_ADDR_10, &d.addr10},
             {CTE_CU_ADDR_11, &d.addr11},
             {CTE_CU_ADDR_12, &d.addr12},
             {CTE_CU_MAP_X, &d.mapX},
             {CTE_CU_MAP_Y, &d.mapY},
         })
        if (e->text() != *text)
            e->setText(*text);
    if (CTE_ADDR1->toolTip() != d.fullAddress)
        CTE_ADDR1->setToolTip(d.fullAddress);
}

// With the position gone, CBT_MAPClick reports that there is no customer position, and
// proc_Open_Addr_Pop treats the destination as empty. No fee is requested here.
void AddressPanel::clearForTakeout()
{
    for (QLineEdit *e :
         {CTE_ADDR_NAME, CTE_ADDR_NAME_OLD, CTE_ADDR_NAME_NEW, CTE_CU_MAP_X, CTE_CU_MAP_Y, CM_ADDR_DETAIL})
        e->clear();
    CTE_ADDR1->setToolTip(QString());
}

void AddressPanel::clearSearch()
{
    CTE_ADDR_WORD_S2->clear();
    CTE_ADDR_WORD_S2->setToolTip(QString());
    addrResultModel->removeRows(0, addrResultModel->rowCount());
}

// The text in the search box is left alone; clearSearch is the method that empties it.
void AddressPanel::resetLists(bool fromCall)
{
    cxLabel8->setText(QStringLiteral("건물명칭"));
    addrResultModel->removeRows(0, addrResultModel->rowCount());
    cxPageControl2->setCurrentIndex(2); // the address lists
    cxPageControl4->tabBar()->hide();   // the frequent-names tabs switch by code only
    fillAddrKeypads(placeListsOf(m_links.page, *this), fromCall);
}

// Switches the outer tabs only, so the list page opened last stays open; showAddrListPage chooses
// the inner page too.
void AddressPanel::showListsTab()
{
    cxPageControl2->setCurrentIndex(2);
}

// The handlers are connected to clicked, which setChecked does not raise, so nothing is written to
// the settings. The wanted radio is checked, never the other one unchecked, because an exclusive
// pair changes over through the newly checked button.
void AddressPanel::setDongKind(bool administrative)
{
    if (administrative)
        CRB_DONG8->setChecked(true);
    else
        CRB_DONG->setChecked(true);
}

// A radius that is not in the list, such as "6", gives index -1 and leaves the current choice in
// place.
void AddressPanel::setSearchRadius(const QString &km)
{
    const int r = CCB_DISTANCE->findData(km);
    if (r >= 0)
        CCB_DISTANCE->setCurrentIndex(r);
}

void AddressPanel::takeDetailCaret(bool focus)
{
    CM_ADDR_DETAIL->setCursorPosition(int(CM_ADDR_DETAIL->text().size()));
    if (focus)
        CM_ADDR_DETAIL->setFocus();
}

void AddressPanel::selectDetail()
{
    CM_ADDR_DETAIL->setFocus();
    CM_ADDR_DETAIL->selectAll();
}

void AddressPanel::setDetailEnabled(bool enabled)
{
    CM_ADDR_DETAIL->setEnabled(enabled);
}

// The detail becomes read-only rather than disabled, so its text can still be selected and copied.
// This is independent of setDetailEnabled: the user can type only when both allow it.
void AddressPanel::allowTools(bool search, bool map, bool detail)
{
    CBT_ADDR->setEnabled(search);
    CBT_MAP->setEnabled(map);
    CM_ADDR_DETAIL->setReadOnly(!detail);
}

int AddressPanel::shownTabPage() const
{
    return cxPageControl2->currentIndex();
}

int AddressPanel::shownListPage() const
{
    return cxPageControl4->currentIndex();
}

void AddressPanel::stepPlaces(bool down)
{
    kv::grid::stepCurrentRow(CTV_ADDR_WORD, down);
}

// A new current row here passes through the currentRowChanged handler and loads its address,
// whereas the frequent names take an address over on a click.
void AddressPanel::stepResults(bool down)
{
    kv::grid::stepCurrentRow(cxGridADDRGrpAll, down);
}

QStringList AddressPanel::typedValues() const
{
    return kv::editorValues({CTE_ADDR1, CTE_ADDR_NAME, CM_ADDR_DETAIL});
}

} // namespace kv::intake
