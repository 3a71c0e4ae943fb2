// The intake page's address tab: the dong list, the lot-number keypad, the consonant column, the groups
// and the frequent names with their filter, the map page and the detail-place words, and the opening of
// the address tools (the page's own tab, or the address popup when the user chose it). The rules live in
// addrlists.cpp; this file binds them to the page's controls.

#include "intake/customer/addresspanel.h"
#include "intake/customer/addrfind.h"
#include "intake/customer/addrlists.h"
#include "intake/customer/addrlistwidgets.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/page/intakeservices.h"
#include "intake/page/twolinedelegate.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "session/settings/settings.h"
#include "widgets/events/eventaction.h"
#include "widgets/grids/gridhelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kv::intake {

namespace {

// Builds an empty, narrow list for the lot-number keypad and the consonant column. Their entries
// come later, when resetLists has the keypads filled.
QListWidget *fixedList(QWidget *parent, const char *name)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setMaximumWidth(70);
    return l;
}

// The number of captions sets the model's column count and the range of columns hidden in
// bindAddressLists. Rows are read back by position when a place is clicked, so the order here has
// to stay the same as the order in which the place rows are written.
const QStringList kWordCaptions = {QStringLiteral("자주쓰는 명칭검색결과"),
                                   QStringLiteral("ADDR_1"),
                                   QStringLiteral("ADDR_2"),
                                   QStringLiteral("ADDR_3"),
                                   QStringLiteral("ADDR_4"),
                                   QStringLiteral("ADDR_6"),
                                   QStringLiteral("ADDR_8"),
                                   QStringLiteral("ADDR_9"),
                                   QStringLiteral("ADDR_10"),
                                   QStringLiteral("ADDR_11"),
                                   QStringLiteral("ADDR_12"),
                                   QStringLiteral("ADDR_LAT_X"),
                                   QStringLiteral("ADDR_LAT_Y"),
                                   QStringLiteral("초성1"),
                                   QStringLiteral("초성2"),
                                   QStringLiteral("그룹명")};

} // namespace

// Creates the controls of the address tab but no models and few connections; bindAddressSearch and
// bindAddressLists add those. The order of the addTab calls is a contract: showAddrListPage,
// CBT_MAPClick and the page's wheel handling address the sub-pages by index, 0 for the map, 1 for
// the words and 2 for the lists.
void AddressPanel::buildAddressTab(QWidget *tab)
{
    // The tab must already have a QVBoxLayout, since the cast does not check the type.
    auto *outer = static_cast<QVBoxLayout *>(tab->layout());
    cxPageControl2 = new QTabWidget(tab);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    outer->addWidget(cxPageControl2);

    // Sub-page 0: the customer's map.
    auto *mapPage = new QWidget(cxPageControl2);
    auto *mapLayout = new QVBoxLayout(mapPage);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    CRM_MAP = new QWidget(mapPage);
    CRM_MAP->setObjectName(QStringLiteral("CRM_MAP"));
    // The map holder starts with an empty layout without margins, so that a view added to it can
    // fill the whole sub-page. CBT_MAPClick passes this widget to the map service.
    new QVBoxLayout(CRM_MAP);
    CRM_MAP->layout()->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(CRM_MAP, 1);
    cxPageControl2->addTab(mapPage, QStringLiteral("지도"));

    // Sub-page 1: the detail-place words.
    auto *wordsPage = new QWidget(cxPageControl2);
    wordsPage->setObjectName(QStringLiteral("pnlDetailWords"));
    auto *words = new QGridLayout(wordsPage);
    const QStringList captions = detailWordCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QPushButton(captions.at(i), wordsPage);
        b->setMinimumWidth(40);
        // The caption is copied into the handler because the list it comes from is local to this
        // method. Tag -1 marks a word, as opposed to the editing keys below.
        connect(b, &QPushButton::clicked, this, [this, c = captions.at(i)] { detailWordClick(-1, c); });
        // Eight words to a row: the word with index 10 lands in row 1, column 2.
        words->addWidget(b, i / 8, i % 8);
    }
    // Keeps the editing keys below the last row of words. With 20 captions the words fill rows 0
    // to 2 and the keys go to row 3; with 16 they fill rows 0 and 1, the keys still go to row 3,
    // and row 2 stays unused.
    const int keyRow = int(captions.size() / 8) + 1;
    int col = 0;
    // The tags 0, 1 and 2 are the ones detailWordClick turns into space, back and clear. Each key
    // is two columns wide, so they start at columns 0, 2 and 4, and the confirm button follows at
    // column 6.
    for (const auto &[tag, caption] : std::initializer_list<std::pair<int, QString>>{
             {0, QStringLiteral("[SPACE]")}, {1, QStringLiteral("◀")}, {2, QStringLiteral("전체삭제")}}) {
        auto *b = new QPushButton(caption, wordsPage);
        connect(b, &QPushButton::clicked, this, [this, tag] { detailWordClick(tag, {}); });
        words->addWidget(b, keyRow, col, 1, 2);
        col += 2;
    }
    cxButton61 = new QPushButton(QStringLiteral("확인"), wordsPage);
    cxButton61->setObjectName(QStringLiteral("cxButton61"));
    words->addWidget(cxButton61, keyRow, col, 1, 2);
    connect(cxButton61, &QPushButton::clicked, this, [this] { cxButton61Click(); });
    cxPageControl2->addTab(wordsPage, QStringLiteral("상세지명"));

    // Sub-page 2: the search bar, and the frequent names or the search results below it.
    auto *namesPage = new QWidget(cxPageControl2);
    auto *names = new QVBoxLayout(namesPage);
    names->setContentsMargins(2, 2, 2, 2);
    auto *searchRow = new QHBoxLayout;
    CTE_ADDR_WORD_S2 = new QLineEdit(namesPage);
    CTE_ADDR_WORD_S2->setObjectName(QStringLiteral("CTE_ADDR_WORD_S2"));
    CCB_DISTANCE = new QComboBox(namesPage);
    CCB_DISTANCE->setObjectName(QStringLiteral("CCB_DISTANCE"));
    cxButton106 = new QPushButton(QStringLiteral("자주쓰는 명칭"), namesPage);
    cxButton106->setObjectName(QStringLiteral("cxButton106"));
    // Checkable because bindAddressLists pairs it with the search button, and the pressed one of
    // the two shows which list page is open.
    cxButton106->setCheckable(true);
    cxButton105 = new QPushButton(QStringLiteral("초기화"), namesPage);
    cxButton105->setObjectName(QStringLiteral("cxButton105"));
    searchRow->addWidget(CTE_ADDR_WORD_S2, 1);
    searchRow->addWidget(CCB_DISTANCE);
    searchRow->addWidget(cxButton106);
    searchRow->addWidget(cxButton105);
    names->addLayout(searchRow);

    cxPageControl4 = new QTabWidget(namesPage);
    cxPageControl4->setObjectName(QStringLiteral("cxPageControl4"));
    auto *listsPage = new QWidget(cxPageControl4);
    auto *lists = new QHBoxLayout(listsPage);
    lists->setContentsMargins(0, 0, 0, 0);
    // Dongs with their kind.
    auto *dongBox = new QWidget(listsPage);
    auto *dongLayout = new QVBoxLayout(dongBox);
    dongLayout->setContentsMargins(0, 0, 0, 0);
    cxGroupBox36 = new QGroupBox(dongBox);
    cxGroupBox36->setObjectName(QStringLiteral("cxGroupBox36"));
    auto *kind = new QHBoxLayout(cxGroupBox36);
    kind->setContentsMargins(2, 2, 2, 2);
    CRB_DONG = new QRadioButton(QStringLiteral("법정동"), cxGroupBox36);
    CRB_DONG->setObjectName(QStringLiteral("CRB_DONG"));
    CRB_DONG8 = new QRadioButton(QStringLiteral("행정동"), cxGroupBox36);
    CRB_DONG8->setObjectName(QStringLiteral("CRB_DONG8"));
    kind->addWidget(CRB_DONG);
    kind->addWidget(CRB_DONG8);
    dongLayout->addWidget(cxGroupBox36);
    CTV_ADDR_DONG = addrListGrid(dongBox, "CTV_ADDR_DONG");
    dongLayout->addWidget(withArrows(dongBox, CTV_ADDR_DONG), 1);
    lists->addWidget(dongBox, 2);
    CTV_BUNJI2 = fixedList(listsPage, "CTV_BUNJI2");
    lists->addWidget(withArrows(listsPage, CTV_BUNJI2, QStringLiteral("번지"), false));
    CTV_CHOSUNG = fixedList(listsPage, "CTV_CHOSUNG");
    lists->addWidget(withArrows(listsPage, CTV_CHOSUNG, QStringLiteral("초성"), false));
    CTV_ADDR_GRP = addrListGrid(listsPage, "CTV_ADDR_GRP");
    lists->addWidget(withArrows(listsPage, CTV_ADDR_GRP), 2);
    CTV_ADDR_WORD = addrListGrid(listsPage, "CTV_ADDR_WORD");
    lists->addWidget(withArrows(listsPage, CTV_ADDR_WORD), 5);
    // This page must be added first: showAddrListPage and shownListPage count the frequent names
    // as 0 and the search results as 1.
    cxPageControl4->addTab(listsPage, QStringLiteral("자주사용하는명칭"));
    auto *resultsPage = new QWidget(cxPageControl4);
    auto *results = new QVBoxLayout(resultsPage);
    results->setContentsMargins(0, 0, 0, 0);
    cxGridADDRGrpAll = addrListGrid(resultsPage, "cxGridADDRGrpAll");
    results->addWidget(withArrows(resultsPage, cxGridADDRGrpAll));
    cxPageControl4->addTab(resultsPage, QStringLiteral("주소검색"));
    cxPageControl4->tabBar()->hide(); // the pages switch by code only
    names->addWidget(cxPageControl4, 1);
    cxPageControl2->addTab(namesPage, QStringLiteral("자주사용하는명칭"));
    cxPageControl2->setCurrentIndex(2);

    // The cover over the page's lists while the popup is used instead.
    PNL_ADDR_OVER = new QFrame(tab);
    PNL_ADDR_OVER->setObjectName(QStringLiteral("PNL_ADDR_OVER"));
    PNL_ADDR_OVER->setAutoFillBackground(true);
    QPalette navy = PNL_ADDR_OVER->palette();
    // The automatic background fill paints with the palette's Window colour, so the navy has to be
    // set under that role.
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    PNL_ADDR_OVER->setPalette(navy);
    PNL_ADDR_OVER->hide();
}

// Gives the lists their models and connects the clicks, the address buttons and the wheel routing.
// The address rows, the address tab and the search button must exist by now, because their
// pointers are used here without a check.
void AddressPanel::bindAddressLists()
{
    // The frequent names: 16 columns, only the display text shown.
    addrWordModel = new QStandardItemModel(0, int(kWordCaptions.size()), this);
    addrWordModel->setHorizontalHeaderLabels(kWordCaptions);
    CTV_ADDR_WORD->setModel(addrWordModel);
    for (int c = 1; c < kWordCaptions.size(); ++c)
        CTV_ADDR_WORD->setColumnHidden(c, true);
    CTV_ADDR_WORD->verticalHeader()->setDefaultSectionSize(45);
    // A view does not take ownership of its delegate, so each delegate gets its view as parent and
    // is deleted with it.
    CTV_ADDR_WORD->setItemDelegateForColumn(0, new kv::intake::TwoLineCellDelegate(CTV_ADDR_WORD));
    cxGridADDRGrpAll->setItemDelegateForColumn(0, new kv::intake::TwoLineCellDelegate(cxGridADDRGrpAll));
    // The dong grid needs a model from the start: proc_Fill_Dong_Grid asks it for its row count
    // without testing for null.
    auto *dongs = new QStandardItemModel(0, 1, this);
    CTV_ADDR_DONG->setModel(dongs);

    // A button group is exclusive by default, so the two buttons behave like tabs: checking one
    // releases the other. The frequent names start as the checked one, matching the inner page
    // shown first.
    auto *speed = new QButtonGroup(this);
    speed->addButton(cxButton106);
    btnGrpAllGoodsWordSearch->setCheckable(true);
    speed->addButton(btnGrpAllGoodsWordSearch);
    cxButton106->setChecked(true);
    connect(cxButton106, &QPushButton::clicked, this, [this] {
        cxButton106->setChecked(true);
        showAddrListPage(0);
    });
    connect(cxButton105, &QPushButton::clicked, this, [this] { addrListReset(); });
    connect(CTV_ADDR_DONG, &QTableView::clicked, this, [this](const QModelIndex &i) { addrDongClick(i.row()); });
    connect(CTV_BUNJI2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { addrKeypadClick(item->text()); });
    connect(CTV_CHOSUNG, &QListWidget::itemClicked, this, [this] { addrListFilterClick(); });
    connect(CTV_ADDR_GRP, &QTableView::clicked, this, [this] { addrListFilterClick(); });
    connect(CRB_DONG, &QRadioButton::clicked, this, [this] { addrDongKindClick(0); });
    connect(CRB_DONG8, &QRadioButton::clicked, this, [this] { addrDongKindClick(1); });
    // A frequent place clicked or double-clicked becomes the address.
    connect(CTV_ADDR_WORD, &QTableView::clicked, this, [this](const QModelIndex &i) {
        *m_links.wheelTag = 1;
        // The clicked row is read from the model, turned into an address record and sent through
        // proc_Set_Addr_Data, the same way a search result goes, so the fee request follows here
        // too.
        if (i.isValid())
            proc_Set_Addr_Data(addrOfRow(addrRowAt(addrWordModel, i.row())));
    });

    // The address buttons beside the customer's address.
    auto *row = new QWidget(m_links.customerArea());
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    CBT_ADDR = new QPushButton(QStringLiteral("주소찾기"), row);
    CBT_ADDR->setObjectName(QStringLiteral("CBT_ADDR"));
    CBT_ADDR_NAME = new QPushButton(QStringLiteral("명칭"), row);
    CBT_ADDR_NAME->setObjectName(QStringLiteral("CBT_ADDR_NAME"));
    CBT_MAP = new QPushButton(QStringLiteral("지도"), row);
    CBT_MAP->setObjectName(QStringLiteral("CBT_MAP"));
    cxButton76 = new QPushButton(QStringLiteral("상세주소문구"), row);
    cxButton76->setObjectName(QStringLiteral("cxButton76"));
    for (QPushButton *b : {CBT_ADDR, CBT_ADDR_NAME, CBT_MAP, cxButton76})
        h->addWidget(b);
    h->addStretch();
    if (auto *form = qobject_cast<QFormLayout *>(m_links.customerArea()->layout()))
        form->addRow(row);
    connect(CBT_ADDR, &QPushButton::clicked, this, [this] { proc_Open_Addr_Pop(); });
    connect(CBT_MAP, &QPushButton::clicked, this, [this] { CBT_MAPClick(); });
    connect(CBT_ADDR_NAME, &QPushButton::clicked, this, [this] {
        m_links.pages()->setCurrentIndex(2);
        cxPageControl2->setCurrentIndex(1);
    });
    // The tag is raised just around the tab change to tell the page that the program, not the
    // user, switches. It has to go back to 0 at once, or later changes by the user would be taken
    // for the program's.
    connect(cxButton76, &QPushButton::clicked, this, [this] {
        *m_links.pagesTag = 1;
        m_links.pages()->setCurrentIndex(3);
        *m_links.pagesTag = 0;
        cxPageControl2->setCurrentIndex(1);
    });
    // A click into either field or Enter in it opens the address tools. Whether they may open at
    // all is decided in proc_Open_Addr_Pop, so no check is needed here.
    for (QLineEdit *e : {CTE_ADDR1, CTE_ADDR_NAME}) {
        kv::onLeftRelease(e, [this] { proc_Open_Addr_Pop(); });
        connect(e, &QLineEdit::returnPressed, this, [this] { proc_Open_Addr_Pop(); });
    }
    kv::onDoubleClick(cxLabel8, [this] { clearPageAddress(); });
    // A detail typed (Enter or leaving it) may change the fee.
    connect(CM_ADDR_DETAIL, &QLineEdit::editingFinished, this, [this] { m_links.requestFee(); });

    // The mouse entering the frequent names or the results routes the wheel to them.
    for (QTableView *g : {CTV_ADDR_WORD, cxGridADDRGrpAll})
        kv::onMouseEnter(g, [this] { *m_links.wheelTag = 1; });
}

// Brings both tab levels and the button pair into agreement, so callers need a single call.
// setChecked raises no clicked signal; checking the search button here therefore starts no search
// and cannot lead back into this method.
void AddressPanel::showAddrListPage(int page)
{
    cxPageControl2->setCurrentIndex(2);
    cxPageControl4->setCurrentIndex(page);
    if (page == 0)
        cxButton106->setChecked(true);
    else
        btnGrpAllGoodsWordSearch->setChecked(true);
}

// Returns nullptr for no store (-1) and for a row beyond the list. The pointer leads into ST_LIST
// itself, so it is meant for immediate use and must not be kept across a change of that list.
const TST_LIST *AddressPanel::addressStore() const
{
    const int s = *m_links.storeRow;
    return s >= 0 && s < ST_LIST.size() ? &ST_LIST.at(s) : nullptr;
}

void AddressPanel::proc_Fill_Dong_Grid()
{
    // The dong kind is read as "not legal": as long as CRB_DONG is unchecked, the administrative
    // dongs are listed, even when neither radio has been set yet.
    fillDongList(placeListsOf(m_links.page, *this), addressStore(), !CRB_DONG->isChecked());
    // Marks the first dong without running its click handler, since setCurrentIndex raises no
    // clicked signal. The frequent names are therefore not reloaded by this step.
    if (CTV_ADDR_DONG->model()->rowCount() > 0)
        CTV_ADDR_DONG->setCurrentIndex(CTV_ADDR_DONG->model()->index(0, 0));
}

// Refills the frequent names from the store's places, using what is chosen in the dong,
// lot-number, consonant and group lists. The handlers of those lists end here, directly or through
// a callback, which keeps the filtering in one place.
void AddressPanel::proc_Load_Dong_List()
{
    showAddrListPage(0);
    const TST_LIST *st = addressStore();
    // kept holds indexes into the store's ST_MSG_ADDR2, not grid rows: with kept = {4, 9}, grid
    // row 0 shows place 4. That is why the pick below marks row 0 but reads the place at
    // kept.first(). The store pointer is used only when kept has entries, so the code relies on an
    // empty result when there is no store.
    const QVector<int> kept =
        fillPlaceRows(placeListsOf(m_links.page, *this), st, USER_SET.ViewAddrDetail.str() == QLatin1String("Y"));
    // The first place is taken over only when the user asked for it; a list without a pick (or an empty
    // list) leaves the address on the page as it is.
    if (!kept.isEmpty() && *m_links.loaded && USER_SET.SearchAutoAddr.str() == QLatin1String("Y")) {
        // While the page is still opening, loaded is false and nothing is taken over, so filling
        // the lists cannot replace the address an opened order brought along.
        CTV_ADDR_WORD->setCurrentIndex(addrWordModel->index(0, 0));
        proc_Set_Addr_Data(pickedPlace(st->ST_MSG_ADDR2.at(kept.first())));
    }
}

void AddressPanel::addrDongClick(int row)
{
    *m_links.wheelTag = 0;
    // The reload is passed as a callback, so the list rules decide when to run it without knowing
    // the panel. The wheel tag was set to 0 first, which takes the wheel away from the frequent
    // names until, for instance, the mouse enters them again.
    clickDongRow(placeListsOf(m_links.page, *this), row, [this] { proc_Load_Dong_List(); });
}

void AddressPanel::addrKeypadClick(const QString &key)
{
    *m_links.wheelTag = 0;
    clickLotKey(placeListsOf(m_links.page, *this), key, [this] { proc_Load_Dong_List(); });
}

void AddressPanel::addrListFilterClick()
{
    *m_links.wheelTag = 0;
    // The clicked consonant or group is not passed on, because the reload reads the current choice
    // from the controls themselves. One handler can therefore serve both lists.
    proc_Load_Dong_List();
}

void AddressPanel::addrListReset()
{
    resetPlaceLists(placeListsOf(m_links.page, *this), [this] { proc_Load_Dong_List(); });
}

// Stores the user's choice of dong kind for the current store, then lists the dongs of that kind.
// Tag 0 stands for the legal dongs and 1 for the administrative ones.
void AddressPanel::addrDongKindClick(int tag)
{
    // While the page itself sets the radios the choice comes from the store, so it must not be
    // written back as if the user had made it.
    if (*m_links.settingDongKind == 1)
        return;
    const int s = *m_links.storeRow;
    if (s < 0 || s >= ST_LIST.size())
        return;
    ST_LIST[s].CRB_DONG = tag;
    // The section name is the store code between "ST_" and a final "2", so code "0100" gives
    // "ST_01002". This is a different section from the one that holds the search radius, and
    // reading the value back needs the same name.
    kv::settings::settingsFile().WriteString(QStringLiteral("ST_") + ST_LIST[s].ST_CODE.str() + QStringLiteral("2"),
                                             QStringLiteral("CRB_DONG"), QString::number(tag));
    // The refill has to come after the radio has changed, which is the case here because clicked
    // is raised once the new state is set.
    proc_Fill_Dong_Grid();
    showAddrListPage(0);
}

void AddressPanel::CBT_MAPClick()
{
    // Both coordinates are needed, and one missing value is enough to stop before any tab is
    // switched. This is also the result after clearForTakeout, which empties the two fields.
    if (CTE_CU_MAP_X->text().isEmpty() || CTE_CU_MAP_Y->text().isEmpty()) {
        func_ShowMsg(QStringLiteral("고객 위치가 없습니다."), QStringLiteral("I"));
        return;
    }
    *m_links.pagesTag = 1;
    m_links.pages()->setCurrentIndex(3);
    *m_links.pagesTag = 0;
    cxPageControl2->setCurrentIndex(0);
    const auto [storeX, storeY] = m_links.storePosition();
    // An empty address means that the configured map page cannot be used. By then the map sub-page
    // is already open; the holder and lastMapUrl keep what they had, and the reason goes to the
    // log.
    const QUrl url = customerMapUrl(gs_UrlAddrMap, CTE_CU_MAP_X->text(), CTE_CU_MAP_Y->text(), storeX, storeY);
    if (url.isEmpty()) {
        proc_WriteLog(QStringLiteral("CBT_MAPClick: the map page address is not a web address"));
        return;
    }
    // Recorded before the service is called, so mapUrl() already gives the new address while the
    // map page is being loaded.
    lastMapUrl = url.toString(QUrl::FullyEncoded);
    kv::callService(mapPageHook(), "intake.mapPage", CRM_MAP, url);
}

void AddressPanel::detailWordClick(int tag, const QString &caption)
{
    // Tags other than 0, 1 and 2 count as a word, which is what the word buttons send with -1. The
    // caption matters for words; the editing keys pass an empty one.
    const DetailWordKey key = tag == 0   ? DetailWordKey::Space
                              : tag == 1 ? DetailWordKey::Back
                              : tag == 2 ? DetailWordKey::Clear
                                         : DetailWordKey::Word;
    // The new text is computed from the old one and set as a whole. setText raises no
    // editingFinished, so this step by itself asks for no delivery fee.
    CM_ADDR_DETAIL->setText(detailWordText(CM_ADDR_DETAIL->text(), key, caption));
    if (m_links.page->isVisible())
        CM_ADDR_DETAIL->setFocus();
    CM_ADDR_DETAIL->setCursorPosition(int(CM_ADDR_DETAIL->text().size()));
}

void AddressPanel::cxButton61Click()
{
    // Confirming the detail leads back to the page's first tab for a new order (gubun 0) and to
    // tab 2 otherwise.
    m_links.pages()->setCurrentIndex(*m_links.gubun == 0 ? 0 : 2);
}

void AddressPanel::clearPageAddress()
{
    // The distance belongs to the position that is being cleared, so both go together. The shown
    // address in CTE_ADDR1 stays, as in a takeout order.
    clearForTakeout();
    m_links.clearDistance();
}

// Gathers what the address tools need and leaves the choice between the page's own tab and the
// popup to openAddressTools. A read-only customer phone blocks the opening altogether.
void AddressPanel::proc_Open_Addr_Pop()
{
    QLineEdit *phone = m_links.customerPhone();
    if (phone->isReadOnly())
        return;
    AddrToolsOpening o;
    o.window = m_links.page;
    o.pages = m_links.pages();
    // This tag and the loaded flag are passed as pointers, so the tools see and change the page's
    // live state. The order kind, the host tab and the store row are copied as they are at this
    // moment.
    o.pagesTag = m_links.pagesTag;
    o.addrPages = cxPageControl2;
    o.cover = PNL_ADDR_OVER;
    o.search = CTE_ADDR_WORD_S2;
    o.phone = phone;
    o.loaded = m_links.loaded;
    o.gubun = *m_links.gubun;
    o.senderTag = *m_links.hostTab;
    o.storeRow = *m_links.storeRow;
    // The x coordinate alone decides whether there is a destination; an address text without a
    // position counts as empty.
    o.destinationEmpty = CTE_CU_MAP_X->text().isEmpty();
    o.showList = [this](int page) { showAddrListPage(page); };
    // The group model is created by the first fillFrequentPlaceGroups, so before that the view may
    // have none and the test for null is needed.
    o.hasGroups = CTV_ADDR_GRP->model() && CTV_ADDR_GRP->model()->rowCount() > 0;
    o.oldAddr = currentAddressRecord();
    o.senderKind = *m_links.gubun;
    openAddressTools(o);
}

TMSG_ADDR AddressPanel::currentAddressRecord() const
{
    TMSG_ADDR a;
    a.ADDR_1 = CTE_AREA1->text();
    a.ADDR_2 = CTE_AREA2->text();
    // Takes the full address from the tooltip, not the shorter text in the field, so a record that
    // goes through the popup and back does not lose part of it.
    a.ADDR_3 = CTE_ADDR1->toolTip();
    a.ADDR_4 = CTE_ADDR_NAME_OLD->text();
    a.ADDR_6 = CTE_ADDR_NAME_NEW->text();
    a.ADDR_8 = CTE_CU_ADDR_8->text();
    a.ADDR_9 = CTE_CU_ADDR_9->text();
    a.ADDR_10 = CTE_CU_ADDR_10->text();
    a.ADDR_11 = CTE_CU_ADDR_11->text();
    a.ADDR_12 = CTE_CU_ADDR_12->text();
    // The coordinates are cut to 20 characters, so longer field text loses its tail in the record.
    // The building name and the typed detail are not part of the record.
    a.ADDR_LAT_X = CTE_CU_MAP_X->text().left(20);
    a.ADDR_LAT_Y = CTE_CU_MAP_Y->text().left(20);
    return a;
}

void AddressPanel::fillFrequentPlaceGroups(const TST_LIST &st)
{
    // The frequent names are emptied; the groups list "전체" (all) first, then the store's groups.
    for (QTableView *g : {CTV_ADDR_WORD, CTV_ADDR_GRP})
        if (auto *m = qobject_cast<QStandardItemModel *>(g->model()))
            m->removeRows(0, m->rowCount());
    auto *groups = qobject_cast<QStandardItemModel *>(CTV_ADDR_GRP->model());
    // The model is made on the first call and reused afterwards, when only its rows are replaced.
    // The columns are hidden after setModel because the view has no such columns before it has a
    // model.
    if (!groups) {
        groups = new QStandardItemModel(0, 3, CTV_ADDR_GRP);
        groups->setHorizontalHeaderLabels({QStringLiteral("그룹"), QStringLiteral("코드"), QStringLiteral("순서")});
        CTV_ADDR_GRP->setModel(groups);
        CTV_ADDR_GRP->setColumnHidden(1, true);
        CTV_ADDR_GRP->setColumnHidden(2, true);
    }
    // "전체" first, then the groups by their display order.
    const QVector<PlaceGroupRow> rows = placeGroupRows(st);
    for (const PlaceGroupRow &g : rows)
        groups->appendRow(
            {new QStandardItem(g.text), new QStandardItem(g.code), new QStandardItem(QString::number(g.order))});
    // Marks the first group without raising clicked, so no filter runs and the frequent names stay
    // empty until the next load.
    if (!rows.isEmpty())
        CTV_ADDR_GRP->setCurrentIndex(groups->index(0, 0));
}

} // namespace kv::intake
