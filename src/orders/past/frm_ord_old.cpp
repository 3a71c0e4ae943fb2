/*
 * Builds the window that searches and lists past orders on three tabs (deliveries, store orders,
 * same-day deliveries) under one shared header of filters, period and search boxes. The search
 * button runs the query of the tab in front, while filter buttons and text boxes refilter rows
 * through proc_Filter or procSameDayFilter. Filter buttons work in groups held in m_groups: a
 * group button drives its members, and the members decide the state of the group button.
 * Construction order matters, because the tabs go into the layout that the header makes and the
 * delivery grid fills a view that the tabs make. openFromMenu does the one-time initialisation and
 * chooses the visible tabs, and each show reloads the grid settings and reapplies the user's
 * rights.
 */
#include "orders/past/frm_ord_old.h"
#include "widgets/labels/hstrip.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "foundation/text/datetime.h"
#include "orders/board/boardrights.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastrows.h"
#include "orders/past/pastsameday.h"
#include "orders/past/paststoreorders.h"
#include "widgets/dialogs/filedialogs.h"
#include "widgets/grids/gridexport.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

// Starts null, and the constructor does not set it, so creating a form does not by itself make it
// reachable through this pointer.
TFRM_ORD_OLD *FRM_ORD_OLD = nullptr;

namespace {

// The caption goes through QString because it is Korean text, while the object name is plain
// Latin-1. The down state is set before any signal is connected, so the starting state of a button
// triggers no filtering.
QPushButton *toggleButton(QWidget *parent, const char *name, const QString &caption, bool down)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setChecked(down);
    return b;
}

// The label shows "00" until the first count is written into it.
QLabel *countLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(QStringLiteral("00"), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    // A label normally lets its parent show through; with this flag it paints its own palette
    // background, so a background colour set in the palette becomes visible.
    l->setAutoFillBackground(true);
    return l;
}

// The hint is real text in the box, not a Qt placeholder, and is kept in the "hint" property so it
// can be recognised later. Code that wants the user's input must therefore read it through
// boxText, or an untouched box would be searched for its own hint.
QLineEdit *hintBox(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(hint, parent);
    e->setObjectName(QLatin1String(name));
    e->setProperty("hint", hint);
    return e;
}

} // namespace

// The steps depend on each other: buildHeader creates the window's layout, buildTabs adds the tab
// widget to it, and buildDeliveryGrid puts a model and footer on the first tab. Moving a step up
// would make it use a null layout or an unset pointer.
TFRM_ORD_OLD::TFRM_ORD_OLD(QWidget *parent)
    : QWidget(parent), m_lastDelivery(std::make_unique<kv::orders::PastSearchResult>())
{
    setObjectName(QStringLiteral("FRM_ORD_OLD"));
    setWindowTitle(QStringLiteral("과거오더내역"));
    buildHeader();
    buildTabs();
    buildDeliveryGrid();
    buildMenus();
    setupStoreTab();
    setupSameDayTab();
    setupFilters();
    installRowLooks();
}

// Defined in the source file, where PastSearchResult is a complete type, as destroying the
// unique_ptr m_lastDelivery requires. The child widgets are deleted by Qt through their parents.
TFRM_ORD_OLD::~TFRM_ORD_OLD() = default;

// Creates the filter panels, then fills m_groups and connects the signals at the end. The
// connections must stay last: they take the button and box pointers as they are at that moment, so
// a widget created later would be registered with an unset pointer.
void TFRM_ORD_OLD::buildHeader()
{
    auto *cxGroupBox2 = new QGroupBox(this);
    cxGroupBox2->setObjectName(QStringLiteral("cxGroupBox2"));
    auto *head = new QHBoxLayout(cxGroupBox2);
    head->setContentsMargins(2, 2, 2, 2);

    // Panel1: branch picker and the group filters.
    auto *Panel1 = new QWidget(cxGroupBox2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(311);
    auto *p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    cbOrdBr = new kv::ImageComboBox(Panel1);
    cbOrdBr->setObjectName(QStringLiteral("cbOrdBr"));
    cbOrdBr->setMaxVisibleItems(15);
    p1->addWidget(cbOrdBr);
    pnlShareFilter = new QWidget(Panel1);
    pnlShareFilter->setObjectName(QStringLiteral("pnlShareFilter"));
    auto *share = new QGridLayout(pnlShareFilter);
    share->setContentsMargins(0, 0, 0, 0);
    // This button stays visible while its group button CBT_ORD_ALL is among the hidden ones below.
    // The hidden button still takes part: releasing CBT_ORD_IN also leaves CBT_ORD_ALL released.
    CBT_ORD_IN = toggleButton(pnlShareFilter, "CBT_ORD_IN", QStringLiteral("내  소  속"), true);
    CBT_WK_IN = toggleButton(pnlShareFilter, "CBT_WK_IN", QStringLiteral("타그룹공유"), false);
    CBT_CTH_WK_OUT = toggleButton(pnlShareFilter, "CBT_CTH_WK_OUT", QStringLiteral("내배송그룹"), false);
    share->addWidget(CBT_ORD_IN, 0, 0);
    share->addWidget(CBT_WK_IN, 0, 1);
    share->addWidget(CBT_CTH_WK_OUT, 0, 2);
    CBT_PAY_ALL = toggleButton(pnlShareFilter, "CBT_PAY_ALL", QStringLiteral("결       제"), true);
    CBT_PAY_CASH = toggleButton(pnlShareFilter, "CBT_PAY_CASH", QStringLiteral("현금"), false);
    CBT_PAY_CARD = toggleButton(pnlShareFilter, "CBT_PAY_CARD", QStringLiteral("카드"), false);
    CBT_PAY_PRE = toggleButton(pnlShareFilter, "CBT_PAY_PRE", QStringLiteral("선결제"), false);
    auto *payRow = new QHBoxLayout;
    for (QPushButton *b : {CBT_PAY_ALL, CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE})
        payRow->addWidget(b);
    share->addLayout(payRow, 1, 0, 1, 3);
    CBT_DVRY_DIST = toggleButton(pnlShareFilter, "CBT_DVRY_DIST", QStringLiteral("관 제 거 리"), true);
    TrackBar1 = new QSlider(Qt::Horizontal, pnlShareFilter);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 9);
    // The slider starts at its top step, 9, which the label beside it words as "무제한"; the two
    // starting values must agree.
    TrackBar1->setValue(9);
    lbDvryDistance = new QLabel(QStringLiteral("무제한"), pnlShareFilter);
    lbDvryDistance->setObjectName(QStringLiteral("lbDvryDistance"));
    share->addWidget(CBT_DVRY_DIST, 2, 0);
    share->addWidget(TrackBar1, 2, 1);
    share->addWidget(lbDvryDistance, 2, 2);
    p1->addWidget(pnlShareFilter);
    head->addWidget(Panel1);

    // Hidden group buttons, the order-path combo and the phone box.
    CBT_SRV_ALL = toggleButton(this, "CBT_SRV_ALL", QStringLiteral("서비스"), true);
    CBT_SRV_ORD = toggleButton(this, "CBT_SRV_ORD", QStringLiteral("배달"), false);
    CBT_SRV_TAKEOUT = toggleButton(this, "CBT_SRV_TAKEOUT", QStringLiteral("테이크아웃"), false);
    CBT_ORD_ALL = toggleButton(this, "CBT_ORD_ALL", QStringLiteral("소       속"), true);
    CBT_ORD_OUT = toggleButton(this, "CBT_ORD_OUT", QStringLiteral("타소속"), false);
    CBT_WK_ALL = toggleButton(this, "CBT_WK_ALL", QStringLiteral("발주배송그룹"), true);
    CBT_WK_OUT = toggleButton(this, "CBT_WK_OUT", QStringLiteral("타그룹"), false);
    CBT_CTH_WK_ALL = toggleButton(this, "CBT_CTH_WK_ALL", QStringLiteral("수주배송그룹"), true);
    CBT_CTH_WK_IN = toggleButton(this, "CBT_CTH_WK_IN", QStringLiteral("내그룹"), false);
    for (QPushButton *b : {CBT_SRV_ALL, CBT_SRV_ORD, CBT_SRV_TAKEOUT, CBT_ORD_ALL, CBT_ORD_OUT, CBT_WK_ALL, CBT_WK_OUT,
                           CBT_CTH_WK_ALL, CBT_CTH_WK_IN})
        b->hide();
    CCB_O3 = new kv::ImageComboBox(this);
    CCB_O3->setObjectName(QStringLiteral("CCB_O3"));
    CCB_O3->hide();
    CTE_CU_TEL = hintBox(this, "CTE_CU_TEL", QStringLiteral("고객전화"));
    CTE_CU_TEL->hide();

    // pnlNormal: status buttons over or under their count labels.
    pnlNormal = new QWidget(cxGroupBox2);
    pnlNormal->setObjectName(QStringLiteral("pnlNormal"));
    pnlNormal->setFixedWidth(215);
    auto *normal = new QGridLayout(pnlNormal);
    normal->setContentsMargins(0, 0, 0, 0);
    // The panel is a grid of four rows: the "전체" button takes rows 0 and 1 and its count rows 2
    // and 3 in column 0, which leaves columns 1 to 4 for the eight statuses in two bands.
    normal->setSpacing(1);
    CBT_ST_ALL = toggleButton(pnlNormal, "CBT_ST_ALL", QStringLiteral("전체"), true);
    CLB_TOTAL_CNT = countLabel(pnlNormal, "CLB_TOTAL_CNT");
    normal->addWidget(CBT_ST_ALL, 0, 0, 2, 1);
    normal->addWidget(CLB_TOTAL_CNT, 2, 0, 2, 1);
    // Holds the addresses of the member pointers, so one loop can create each button and label and
    // store them in the right fields. The tag is the status code that both widgets carry.
    struct StatusPair
    {
        QPushButton **button;
        const char *name;
        const char *caption;
        int tag;
        QLabel **label;
        const char *labelName;
    };
    // The order here sets the position on screen and matches statusButtons() and the label list in
    // proc_Chk_Cnt. A status that is added or moved must be changed in all three, and the loop
    // bound of 8 with it.
    const StatusPair pairs[] = {
        {&CBT_ST_ACC, "CBT_ST_ACC", "접수", 1001, &CLB_ORD_CNT, "CLB_ORD_CNT"},
        {&CBT_ST_READY, "CBT_ST_READY", "요청", 2001, &CLB_READY_CNT, "CLB_READY_CNT"},
        {&CBT_ST_BAECHA, "CBT_ST_BAECHA", "배차", 3001, &CLB_PICKUP_CNT, "CLB_PICKUP_CNT"},
        {&CBT_ST_PICKUP, "CBT_ST_PICKUP", "출발", 3003, &CLB_START_CNT, "CLB_START_CNT"},
        {&CBT_ST_END, "CBT_ST_END", "완료", 4001, &CLB_FINISH_CNT, "CLB_FINISH_CNT"},
        {&CBT_ST_WAIT, "CBT_ST_WAIT", "대기", 1002, &CLB_WAIT_CNT, "CLB_WAIT_CNT"},
        {&CBT_ST_CANCEL, "CBT_ST_CANCEL", "취소", 4002, &CLB_CANCEL_CNT, "CLB_CANCEL_CNT"},
        {&CBT_ST_QUE, "CBT_ST_QUE", "문의", 4003, &CLB_ETC_CNT, "CLB_ETC_CNT"},
    };
    for (int i = 0; i < 8; ++i) {
        const StatusPair &p = pairs[i];
        *p.button = toggleButton(pnlNormal, p.name, QString::fromUtf8(p.caption), false);
        (*p.button)->setProperty("Tag", p.tag);
        *p.label = countLabel(pnlNormal, p.labelName);
        (*p.label)->setProperty("Tag", p.tag);
        // Column 0 belongs to the "전체" pair, hence the 1. For i = 5 (대기) this gives 1 + 5 % 4 = 2,
        // with the label in row 2 and the button in row 3, right below the pair for i = 1.
        const int col = 1 + i % 4;
        if (i < 4) { // first row: button over label
            normal->addWidget(*p.button, 0, col);
            normal->addWidget(*p.label, 1, col);
        } else { // second row: label over button
            normal->addWidget(*p.label, 2, col);
            normal->addWidget(*p.button, 3, col);
        }
    }
    head->addWidget(pnlNormal);

    // pnlSameDay.
    pnlSameDay = new QWidget(cxGroupBox2);
    pnlSameDay->setObjectName(QStringLiteral("pnlSameDay"));
    pnlSameDay->setFixedWidth(137);
    auto *same = new QGridLayout(pnlSameDay);
    same->setContentsMargins(0, 0, 0, 0);
    same->setSpacing(1);
    btnSameAll = toggleButton(pnlSameDay, "btnSameAll", QStringLiteral("전체"), true);
    lbSameAll = countLabel(pnlSameDay, "lbSameAll");
    same->addWidget(btnSameAll, 0, 0, 2, 1);
    same->addWidget(lbSameAll, 2, 0, 2, 1);
    btnSame4001 = toggleButton(pnlSameDay, "btnSame4001", QStringLiteral("완료"), false);
    btnSame1002 = toggleButton(pnlSameDay, "btnSame1002", QStringLiteral("대기"), false);
    btnSame4002 = toggleButton(pnlSameDay, "btnSame4002", QStringLiteral("취소"), false);
    btnSame4003 = toggleButton(pnlSameDay, "btnSame4003", QStringLiteral("문의"), false);
    lbSame4001 = countLabel(pnlSameDay, "lbSame4001");
    lbSame1002 = countLabel(pnlSameDay, "lbSame1002");
    lbSame4002 = countLabel(pnlSameDay, "lbSame4002");
    lbSame4003 = countLabel(pnlSameDay, "lbSame4003");
    same->addWidget(btnSame4001, 0, 1);
    same->addWidget(lbSame4001, 1, 1);
    same->addWidget(btnSame1002, 0, 2);
    same->addWidget(lbSame1002, 1, 2);
    same->addWidget(lbSame4002, 2, 1);
    same->addWidget(btnSame4002, 3, 1);
    same->addWidget(lbSame4003, 2, 2);
    same->addWidget(btnSame4003, 3, 2);
    pnlSameDay->hide();
    head->addWidget(pnlSameDay);

    // pnlSearch: period, text boxes, search and Excel.
    pnlSearch = new QWidget(cxGroupBox2);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    pnlSearch->setMaximumWidth(526);
    auto *search = new QGridLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    search->setHorizontalSpacing(2); // the period, the four boxes and both buttons beside the status panels
    auto *cxLabel1 = new QLabel(QStringLiteral("기간"), pnlSearch);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    // Both ends of the period start at yesterday, so a first search without touching the dates
    // covers one single day. The day comes from kv::wallNow, the same clock that the period
    // presets use.
    const QDate yesterday = kv::wallNow().date().addDays(-1);
    auto makeDate = [this](const char *name, const QDate &d) {
        auto *e = new QDateEdit(d, pnlSearch);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd[ddd]"));
        e->setCalendarPopup(true);
        return e;
    };
    CDE_FROM = makeDate("CDE_FROM", yesterday);
    CDE_TO = makeDate("CDE_TO", yesterday);
    CLB_DAYTERM = new QLabel(QStringLiteral("오늘"), pnlSearch);
    CLB_DAYTERM->setObjectName(QStringLiteral("CLB_DAYTERM"));
    CLB_DAYTERM->setStyleSheet(QStringLiteral("color: white; background: #404040; padding: 2px;"));
    CLB_DAYTERM->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press that opens the period menu is caught in
    // eventFilter.
    CLB_DAYTERM->installEventFilter(this);
    chkFinishSearch = new QCheckBox(QStringLiteral("완료일"), pnlSearch);
    chkFinishSearch->setObjectName(QStringLiteral("chkFinishSearch"));
    CTE_ORD_NO = hintBox(pnlSearch, "CTE_ORD_NO", QStringLiteral("접수번호"));
    CTE_CU_ADDR = hintBox(pnlSearch, "CTE_CU_ADDR", QStringLiteral("도착지"));
    CTE_WK_NAME = hintBox(pnlSearch, "CTE_WK_NAME", QStringLiteral("배송원연락처/명"));
    CTE_CU_NAME = hintBox(pnlSearch, "CTE_CU_NAME", QStringLiteral("가맹점명"));
    CBT_SEARCH = new QPushButton(QStringLiteral("검색"), pnlSearch);
    CBT_SEARCH->setObjectName(QStringLiteral("CBT_SEARCH"));
    CBT_SEARCH->setMinimumHeight(60);
    btnOrdOldExcelSave = new QPushButton(QStringLiteral("엑셀다운"), pnlSearch);
    btnOrdOldExcelSave->setObjectName(QStringLiteral("btnOrdOldExcelSave"));
    btnOrdOldExcelSave->setMinimumHeight(60);
    search->addWidget(CLB_DAYTERM, 0, 1);
    search->addWidget(chkFinishSearch, 0, 2);
    search->addWidget(cxLabel1, 1, 0);
    search->addWidget(CDE_FROM, 1, 1);
    search->addWidget(CDE_TO, 1, 2);
    search->addWidget(CTE_ORD_NO, 2, 0);
    search->addWidget(CTE_CU_ADDR, 2, 1);
    search->addWidget(CTE_WK_NAME, 2, 2);
    search->addWidget(CTE_CU_NAME, 2, 3);
    // Both large buttons span the three rows of the period, the labels and the text boxes.
    search->addWidget(CBT_SEARCH, 0, 4, 3, 1);
    search->addWidget(btnOrdOldExcelSave, 0, 5, 3, 1);
    head->addWidget(pnlSearch);
    head->addStretch();

    // This layout belongs to the window itself; buildTabs later fetches it with layout() to place
    // the tab widget under the header.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kv::horizontalStrip(cxGroupBox2));

    // Groups and their members.
    // One array: begin and end of two calls' temporaries would span two objects.
    const std::array<QPushButton *, 8> statuses = statusButtons();
    m_groups.insert(CBT_ST_ALL, QList<QPushButton *>(statuses.begin(), statuses.end()));
    m_groups.insert(CBT_PAY_ALL, {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE});
    m_groups.insert(CBT_ORD_ALL, {CBT_ORD_IN, CBT_ORD_OUT});
    m_groups.insert(CBT_WK_ALL, {CBT_WK_IN, CBT_WK_OUT});
    m_groups.insert(CBT_CTH_WK_ALL, {CBT_CTH_WK_IN, CBT_CTH_WK_OUT});
    m_groups.insert(CBT_SRV_ALL, {CBT_SRV_ORD, CBT_SRV_TAKEOUT});
    m_groups.insert(btnSameAll, {btnSame4001, btnSame1002, btnSame4002, btnSame4003});
    // The map holds every button whose click goes through the group logic. A new filter button
    // needs an entry here, otherwise clicking it changes nothing but its own look.
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        QPushButton *group = it.key();
        // Connected to clicked, not toggled, because clicked comes from the user. The setChecked
        // calls in groupButtonClick and memberButtonClick therefore do not set each other off or
        // refilter several times for one click.
        connect(group, &QPushButton::clicked, this, [this, group] { groupButtonClick(group); });
        for (QPushButton *m : it.value())
            connect(m, &QPushButton::clicked, this, [this, m] { memberButtonClick(m); });
    }
    connect(CBT_DVRY_DIST, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_DVRY_DISTClick);
    // The hidden phone box is part of this list too, so its hint and filter handling match those
    // of the visible boxes.
    for (QLineEdit *box : textBoxes()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, [this] { refilterActiveTab(); });
    }
    connect(CBT_SEARCH, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_SEARCHClick);
    connect(btnOrdOldExcelSave, &QPushButton::clicked, this, &TFRM_ORD_OLD::btnOrdOldExcelSaveClick);
    connect(CDE_TO, &QDateEdit::editingFinished, this, &TFRM_ORD_OLD::CDE_TOExit);
    // currentIndexChanged also fires when code fills or resets the combo, which keeps the selected
    // branch codes in step with it. CCB_O3 below uses activated instead, so filling that one from
    // code does not refilter.
    connect(cbOrdBr, &QComboBox::currentIndexChanged, this, [this] { cbOrdBrPropertiesChange(); });
    connect(CCB_O3, &QComboBox::activated, this, [this] { proc_Filter(); });
}

// Adds the pages before connecting currentChanged. Adding the first page already changes the
// current tab, and an early pgOrderChange would reach proc_Chk_Cnt before buildDeliveryGrid has
// created the model and footer it reads.
void TFRM_ORD_OLD::buildTabs()
{
    pgOrder = new QTabWidget(this);
    pgOrder->setObjectName(QStringLiteral("pgOrder"));
    pgOrder->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; height: 26px; }"));
    // Gives each tab the same read-only, single-row, sortable grid and returns page and view
    // together, so both members can be assigned in one step.
    auto makeTab = [this](const char *name, const QString &caption, const char *viewName) {
        auto *page = new QWidget(pgOrder);
        page->setObjectName(QLatin1String(name));
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        auto *view = new QTableView(page);
        view->setObjectName(QLatin1String(viewName));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->horizontalHeader()->setSectionsMovable(true);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(30);
        view->setSortingEnabled(true);
        // Mouse events of a table arrive at its viewport, not at the view, so a filter on the view
        // itself would miss the double clicks that eventFilter passes on to gridDoubleClick.
        view->viewport()->installEventFilter(this);
        l->addWidget(view);
        pgOrder->addTab(page, caption);
        return std::pair{page, view};
    };
    std::tie(pgOrderNormal, CTV_MAIN) = makeTab("pgOrderNormal", QStringLiteral("일반배송"), "CTV_MAIN");
    std::tie(pgA2Ord, CTV_TAKEOUT) = makeTab("pgA2Ord", QStringLiteral("매장주문"), "CTV_TAKEOUT");
    std::tie(pgOrderSameDay, grdA3View) = makeTab("pgOrderSameDay", QStringLiteral("당일배송"), "grdA3View");
    // Overrides the height of 30 that makeTab gave this grid, so the delivery list shows more rows
    // at once.
    CTV_MAIN->verticalHeader()->setDefaultSectionSize(25);
    layout()->addWidget(pgOrder);
    // A column the user moves or resizes saves its grid's layout; the tabs' setups install the savers
    // (HeaderGestureSaves), which leave the moves made by code alone.
    connect(pgOrder, &QTabWidget::currentChanged, this, [this] { pgOrderChange(); });
}

// Settles the captions first, then builds the model from the column list, puts the filter proxy in
// front of it and hides columns last. The captions set here also name the sums in the footer,
// since proc_Chk_Cnt reads them back from the model's header.
void TFRM_ORD_OLD::buildDeliveryGrid()
{
    // The edition's money, delivery-fee and commission words head their columns.
    QList<kv::GridColumn> cols = kv::orders::pastDeliveryColumns();
    const TEDITION &ed = kv::currentEdition();
    // An edition that leaves a word empty keeps the standard caption of that column.
    for (kv::GridColumn &c : cols) {
        if (c.name == QLatin1String("CTV_MAIN_PAY_MILEAGE") && !ed.moneyWord.isEmpty())
            c.caption = ed.moneyWord;
        else if (c.name == QLatin1String("CTV_MAIN_DVRY_AMT") && !ed.dvryFeeWord.isEmpty())
            c.caption = ed.dvryFeeWord;
        else if (c.name == QLatin1String("CTV_MAIN_MNG_FEE") && !ed.dvryCommWord.isEmpty())
            c.caption = ed.dvryCommWord;
    }
    m_mainModel = new kv::TextRowModel(cols, this);
    m_mainModel->setObjectName(QStringLiteral("CTV_MAIN_MODEL"));
    m_mainModel->setTextHint(QStringLiteral("CTV_MAIN_ORD_MEMO"));
    m_mainFilter = new kv::orders::GridFilterProxy(this);
    m_mainFilter->setSourceModel(m_mainModel);
    // The view shows the proxy, so its row numbers differ from those of m_mainModel once rows are
    // filtered out or sorted; convert with mapToSource before reading the model.
    CTV_MAIN->setModel(m_mainFilter);
    // Has to follow setModel, because the header has no sections to hide before that. A column
    // appears when it is marked shown and is not a system column; a system column stays hidden
    // even if marked shown.
    for (int c = 0; c < cols.size(); ++c)
        CTV_MAIN->setColumnHidden(c, !cols.at(c).shown || cols.at(c).system);
    CTV_MAIN_FOOTER = new kv::orders::BoardFooter(pgOrderNormal);
    CTV_MAIN_FOOTER->setObjectName(QStringLiteral("CTV_MAIN_FOOTER"));
    pgOrderNormal->layout()->addWidget(CTV_MAIN_FOOTER);
}

std::array<QPushButton *, 8> TFRM_ORD_OLD::statusButtons() const
{
    return {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_WAIT, CBT_ST_CANCEL, CBT_ST_QUE};
}

QList<QLineEdit *> TFRM_ORD_OLD::textBoxes() const
{
    return {CTE_ORD_NO, CTE_CU_ADDR, CTE_WK_NAME, CTE_CU_NAME, CTE_CU_TEL};
}

// Compares the untrimmed text with the hint, so an untouched box yields an empty string and
// anything else comes back trimmed: "  12 " gives "12".
QString TFRM_ORD_OLD::boxText(const QLineEdit *box)
{
    const QString t = box->text();
    return t == box->property("hint").toString() ? QString() : t.trimmed();
}

// Runs at each show, so settings and rights that changed while the window was hidden take effect
// when it comes back. m_services may still be null here, hence the test.
void TFRM_ORD_OLD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The personal colours as the settings now hold them (the window may be made before they are read).
    m_palette.takePersonalColours();
    if (m_services)
        m_services->applyStatusColours();
    proc_Load_Grid();
    applyUserRights();
}

// Sets whether buttons can be used and leaves their checked state alone. cbOrdBrPropertiesChange
// also enables or disables CBT_ORD_IN, CBT_WK_IN and CBT_CTH_WK_OUT, so for these three the later
// of the two calls decides.
void TFRM_ORD_OLD::applyUserRights()
{
    const kv::orders::BoardRights r = kv::orders::boardRights();
    CBT_ORD_IN->setEnabled(r.orderIn);
    for (QPushButton *b : {CBT_WK_ALL, CBT_WK_IN, CBT_WK_OUT, CBT_CTH_WK_ALL, CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        b->setEnabled(false);
    btnOrdOldExcelSave->setEnabled(r.excelSave);
}

// The member Tag marks the first opening: proc_init runs once, while the tab choice below is
// repeated at each opening from the current user settings. It is unrelated to the "Tag" properties
// on the buttons.
void TFRM_ORD_OLD::openFromMenu()
{
    if (Tag == 0) {
        proc_init();
        Tag = 1;
    }
    const bool normal = USER_SET.SEARCHNORMAL.str() == QLatin1String("Y");
    const bool sameDay =
        USER_SET.SEARCHSAMEDAY.str() == QLatin1String("Y") || USER_SET.SEARCHSAMEDAY_HUB.str() == QLatin1String("Y");
    const bool agent = kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1');
    pgOrder->setTabVisible(pgOrder->indexOf(pgOrderNormal), normal);
    pgOrder->setTabVisible(pgOrder->indexOf(pgOrderSameDay), sameDay);
    pgOrder->setTabVisible(pgOrder->indexOf(pgA2Ord), agent);
    pgOrder->setCurrentWidget(normal ? pgOrderNormal : pgOrderSameDay);
    // Called directly because setCurrentWidget emits currentChanged only if the tab really
    // changes. When the wanted tab is already in front, the panels and counts would otherwise not
    // be brought up to date.
    pgOrderChange();
}

// The delivery and store tabs share pnlNormal and its count labels, so the counts are worked out
// again on each switch between them. The same-day tab has its own panel and takes no part in that
// count.
void TFRM_ORD_OLD::pgOrderChange()
{
    QWidget *tab = pgOrder->currentWidget();
    if (tab == pgOrderNormal || tab == pgA2Ord) {
        pnlNormal->show();
        pnlShareFilter->show();
        pnlSameDay->hide();
        proc_Chk_Cnt();
    } else {
        pnlSameDay->show();
        pnlNormal->hide();
        pnlShareFilter->hide();
    }
}

void TFRM_ORD_OLD::CBT_SEARCHClick()
{
    QWidget *tab = pgOrder->currentWidget();
    if (tab == pgOrderNormal)
        proc_CS01_01_V01();
    else if (tab == pgA2Ord)
        procA2OldOrder();
    else
        procSameDaySearch();
}

// The label gets the tag and caption in every case, but the dates change only if presetPeriod
// returns a period; without one the search runs with the dates already shown. Setting the dates
// from code does not emit editingFinished, so CDE_TOExit does not adjust the end of the preset.
void TFRM_ORD_OLD::N1Click(int tag, const QString &caption)
{
    CLB_DAYTERM->setProperty("Tag", tag);
    CLB_DAYTERM->setText(caption);
    if (const auto period = kv::orders::presetPeriod(tag, kv::wallNow())) {
        CDE_FROM->setDate(period->from.date());
        CDE_TO->setDate(period->to.date());
    }
    CBT_SEARCHClick();
}

// Runs when the end date loses focus or Enter is pressed, not at each keystroke, so a half-typed
// date is left alone. The end is recomputed from the entered date, the business date and the
// current time.
void TFRM_ORD_OLD::CDE_TOExit()
{
    CDE_TO->setDate(
        kv::orders::periodEndOnExit(CDE_TO->date(), func_BizDateStr(QStringLiteral("yyyymmdd")), kv::wallNow()));
}

// Sets the head office, branch and delivery type codes of the selection and whether the group
// buttons can be used. The source depends on the user: a branch user takes the codes from the own
// account, others take them from the combo.
void TFRM_ORD_OLD::cbOrdBrPropertiesChange()
{
    const QString userType = USER_INFO.USER_TYPE_CD;
    const bool branchUser = kv::userKind(userType) == QLatin1Char('5');
    const auto enableGroupButtons = [this](bool on) {
        for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_CTH_WK_OUT})
            b->setEnabled(on);
    };
    // The combo is ignored for a branch user. Without "Y" in BR_DVRY_YN, neither the codes nor the
    // buttons are touched and they keep their earlier state.
    if (branchUser) {
        if (USER_INFO.BR_DVRY_YN.str() == QLatin1String("Y")) {
            FSELECT_HD_CODE = USER_INFO.HD;
            FSELECT_BR_CODE = USER_INFO.BR;
            FSELECT_DVRY_TYPE_CD = USER_INFO.MNG_DVRY_TYPE_CD;
            enableGroupButtons(true);
        }
        return;
    }
    const int idx = cbOrdBr->currentIndex();
    // Covers both an empty combo (-1) and its first entry (0), which stand for no particular
    // branch: all three codes are cleared and the buttons locked.
    if (idx <= 0) {
        FSELECT_HD_CODE.clear();
        FSELECT_BR_CODE.clear();
        FSELECT_DVRY_TYPE_CD.clear();
        enableGroupButtons(false);
        return;
    }
    // Head office and delivery type are cleared before the lookup, so a branch that is not found
    // in HD_LIST leaves them empty instead of keeping those of the previous choice.
    FSELECT_HD_CODE.clear();
    FSELECT_BR_CODE = cbOrdBr->itemValue(idx);
    FSELECT_DVRY_TYPE_CD.clear();
    enableGroupButtons(true);
    // The last head office holding the branch wins.
    for (const THD_LIST &hd : std::as_const(HD_LIST))
        for (const TBR_LIST &br : hd.BR_LIST)
            if (br.BR_CODE.str() == FSELECT_BR_CODE) {
                FSELECT_HD_CODE = hd.HD_CODE;
                FSELECT_DVRY_TYPE_CD = br.DVRY_TYPE_CD;
            }
}

// Gives an empty list for a button that is not a group, so callers can loop over the result
// without a test.
QList<QPushButton *> TFRM_ORD_OLD::membersOf(QPushButton *group) const
{
    return m_groups.value(group);
}

// The map leads from group to members, so the way back is a search through all groups. The first
// hit is enough because buildHeader puts each member in one group; a button outside the groups
// gives null.
QPushButton *TFRM_ORD_OLD::groupOf(QPushButton *member) const
{
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value().contains(member))
            return it.key();
    return nullptr;
}

void TFRM_ORD_OLD::refilterFor(QPushButton *group)
{
    if (group == btnSameAll)
        procSameDayFilter();
    else
        proc_Filter();
}

// Pushes the state of the group button down to its members, so releasing "전체" releases them all.
// The members' own click handlers do not run, which leaves one refilter per click at most.
void TFRM_ORD_OLD::groupButtonClick(QPushButton *group)
{
    for (QPushButton *m : membersOf(group))
        m->setChecked(group->isChecked());
    // proc_init sets the Tag 1 while it initialises the members; the same-day group always refilters.
    if (group == btnSameAll || group->property("Tag").toInt() != 1)
        refilterFor(group);
}

void TFRM_ORD_OLD::memberButtonClick(QPushButton *member)
{
    QPushButton *group = groupOf(member);
    if (!group)
        return;
    // The group button is down only while all members are. With cash, card and prepaid down,
    // releasing card turns all false and lifts CBT_PAY_ALL; pressing card again sets it back.
    bool all = true;
    for (QPushButton *m : membersOf(group))
        all = all && m->isChecked();
    group->setChecked(all);
    refilterFor(group);
}

// The members are copied from CBT_ST_ALL as it stands. With only 접수 chosen, CBT_ST_ALL is up, so a
// click here releases 접수 as well.
void TFRM_ORD_OLD::CBT_DVRY_DISTClick()
{
    // No distance filter of its own here: the status buttons follow "전체" and the grid refilters.
    groupButtonClick(CBT_ST_ALL);
}

// The store tab shares proc_Filter with the delivery tab; the same-day tab has its own filter.
void TFRM_ORD_OLD::refilterActiveTab()
{
    if (pgOrder->currentWidget() == pgOrderSameDay)
        procSameDayFilter();
    else
        proc_Filter();
}

void TFRM_ORD_OLD::textBoxEnter(QLineEdit *box)
{
    if (box->text() == box->property("hint").toString())
        box->clear();
}

// The hint must be back before the refilter, so that boxText sees an emptied box as unused. A box
// holding nothing but spaces counts as empty. The refilter runs even if the text did not change.
void TFRM_ORD_OLD::textBoxExit(QLineEdit *box)
{
    if (box->text().trimmed().isEmpty())
        box->setText(box->property("hint").toString());
    refilterActiveTab();
}

// Handles three kinds of watched objects: the text boxes for their hints, the period label for its
// menu, and the grid viewports for double clicks.
bool TFRM_ORD_OLD::eventFilter(QObject *watched, QEvent *event)
{
    // The focus events are not consumed here: they go on to the base class and then to the box,
    // which still needs them for its cursor and selection.
    if (auto *box = qobject_cast<QLineEdit *>(watched); box && textBoxes().contains(box)) {
        if (event->type() == QEvent::FocusIn)
            textBoxEnter(box);
        else if (event->type() == QEvent::FocusOut)
            textBoxExit(box);
    } else if (watched == CLB_DAYTERM && event->type() == QEvent::MouseButtonPress) {
        PPM_DATE->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        // The press is used up by opening the menu and does not reach the label.
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click is swallowed only if gridDoubleClick reports it as handled; otherwise the
        // grid processes it as usual.
        if (gridDoubleClick(watched, static_cast<QMouseEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRM_ORD_OLD::buildMenus()
{
    PPM_DATE = new QMenu(this);
    PPM_DATE->setObjectName(QStringLiteral("PPM_DATE"));
    // The menu is built from the preset table, so a new preset appears here without further code.
    // The separator is tied to the tag 17 and moves with that entry.
    for (const kv::orders::PeriodPreset &p : kv::orders::periodPresets()) {
        if (p.tag == 17) {
            QAction *sep = PPM_DATE->addSeparator();
            sep->setObjectName(QStringLiteral("N7"));
        }
        QAction *a = PPM_DATE->addAction(QString::fromUtf8(p.caption));
        a->setObjectName(QLatin1String(p.name));
        a->setData(p.tag);
        // Tag and caption are copied into the lambda, because the action outlives this loop and
        // its reference p.
        const int tag = p.tag;
        const QString caption = QString::fromUtf8(p.caption);
        connect(a, &QAction::triggered, this, [this, tag, caption] { N1Click(tag, caption); });
    }
    buildRowMenus();
}

// Counts and sums the rows that pass the delivery filter, not all loaded rows, and writes them to
// the status labels and the footer. Must run again whenever the rows or the filter change, as
// nothing here updates by itself.
void TFRM_ORD_OLD::proc_Chk_Cnt()
{
    kv::orders::PastCounts counts;
    const int cStatus = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_STATUS_CD"));
    const int cPay = m_mainModel->columnOf(QStringLiteral("CTV_MAINPAY_TYPE_CD"));
    const int cAmt = m_mainModel->columnOf(QStringLiteral("CTV_MAIN_PAY_AMT"));
    // The position in this list is the footer slot. The nullptr at position 6 keeps a slot free
    // for the text from counts.summary(), so inserting a column before it also means changing the
    // i == 6 test below.
    static const char *const sumColumns[] = {"CTV_MAIN_DVRY_AMT",
                                             "CTV_MAIN_ORD_AMT",
                                             "CTV_MAIN_DISCOUNT_AMT",
                                             "CTV_MAIN_SRV_AMT",
                                             "CTV_MAIN_PAY_MILEAGE",
                                             "CTV_MAIN_PAY_AMT",
                                             nullptr,
                                             "CTV_MAIN_EX_CHARGE",
                                             "CTV_MAIN_MNG_FEE",
                                             "CTV_MAIN_BR_ADD_PRICE",
                                             "CTV_MAIN_ST_ADD_PRICE",
                                             "CTV_MAIN_PENALTY_AMT"};
    std::array<kv::orders::PastColumnSum, 12> sums{};
    std::array<int, 12> sumCol{};
    // Looked up once before the row loop; -1 marks a slot without a column, and the same test
    // skips it when summing and when reading the caption.
    for (int i = 0; i < 12; ++i)
        sumCol[i] = sumColumns[i] ? m_mainModel->columnOf(QLatin1String(sumColumns[i])) : -1;
    for (int r = 0; r < m_mainFilter->rowCount(); ++r) {
        // The cells are read from the source model, whose rows keep their own order. With three
        // rows loaded and the first filtered out, proxy row 0 may be source row 1.
        const int src = m_mainFilter->mapToSource(m_mainFilter->index(r, 0)).row();
        counts.add(m_mainModel->cell(src, cStatus).toString(), m_mainModel->cell(src, cPay).toString(),
                   m_mainModel->cell(src, cAmt).toString());
        for (int i = 0; i < 12; ++i)
            if (sumCol[i] >= 0)
                sums[i].add(m_mainModel->cell(src, sumCol[i]).toString());
    }
    CLB_TOTAL_CNT->setText(QString::number(counts.total));
    // The order must follow the index order of counts.status, or a count would appear under the
    // wrong status button.
    const QLabel *const labels[] = {CLB_ORD_CNT,    CLB_READY_CNT, CLB_PICKUP_CNT, CLB_START_CNT,
                                    CLB_FINISH_CNT, CLB_WAIT_CNT,  CLB_CANCEL_CNT, CLB_ETC_CNT};
    for (int i = 0; i < 8; ++i)
        const_cast<QLabel *>(labels[i])->setText(QString::number(counts.status.at(i)));
    // Each sum names its column: a row of bare figures says nothing.
    for (int i = 0; i < 12; ++i) {
        if (i == 6) {
            CTV_MAIN_FOOTER->setItem(i, counts.summary());
            continue;
        }
        const QString caption =
            sumCol[i] >= 0 ? m_mainModel->headerData(sumCol[i], Qt::Horizontal).toString().trimmed() : QString();
        const QString figure = sums[i].text();
        CTV_MAIN_FOOTER->setItem(i, caption.isEmpty() ? figure : QString(caption + QLatin1Char(' ') + figure));
    }
    // Comes last, after the delivery counts have been written to the labels that both tabs share.
    if (pgOrder->currentWidget() == pgA2Ord)
        procA2Check();
}

// Saves the grid of the tab in front. The button is disabled first because a file dialog keeps
// processing events, and a second click could otherwise start another save inside this one.
void TFRM_ORD_OLD::btnOrdOldExcelSaveClick()
{
    btnOrdOldExcelSave->setEnabled(false);
    const QString proposed = CDE_FROM->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                             CDE_TO->date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("내역.xlsx");
    QString file;
    // chooseExcelFile, when set, replaces the file dialog and receives the same proposed name, so
    // a caller can supply the path without user input.
    if (chooseExcelFile)
        file = chooseExcelFile(proposed);
    else
        file = kv::chooseSaveFile(this, proposed, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
    // An empty name means no file was chosen, and nothing is written. The ending is compared
    // without regard to case: "a.XLSX" stays as it is, while "a.xls" becomes "a.xls.xlsx".
    if (!file.isEmpty()) {
        if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            file += QStringLiteral(".xlsx");
        QWidget *tab = pgOrder->currentWidget();
        const QTableView *view = tab == pgOrderSameDay ? grdA3View : tab == pgA2Ord ? CTV_TAKEOUT : CTV_MAIN;
        kv::grid::proc_ExportGridToExcel(*view, file);
    }
    btnOrdOldExcelSave->setEnabled(true);
}
