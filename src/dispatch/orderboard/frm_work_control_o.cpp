/*
 * Creates the widgets of the order-driven dispatch window in code, binds its views to the models
 * of one OrderBoard and forwards user actions to it. The board holds the state (pressed buttons,
 * panel heights, front map page) and applyPanels() copies it one way into the widgets, either on
 * the board's panelsChanged signal or straight from a handler. Actions that message riders or
 * dispatch, move or cancel orders first go through prepareActions(), which hands the board the
 * current user, lock flag and desk services. The constructor's order matters: board, widgets,
 * menus, timer, connections, and then setUp().
 */
#include "dispatch/orderboard/frm_work_control_o.h"

#include "dispatch/boardbranches.h"
#include "dispatch/boardpresets.h"
#include "dispatch/browserpage.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/mapactionhost.h"
#include "dispatch/orderboard/orderboard.h"
#include "dispatch/orderboard/orderboardcolumns.h"
#include "dispatch/orderboard/ridercardview.h"
#include "foundation/records/globals.h"
#include "foundation/records/pointerhold.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/grids/pointerholdfilter.h"
#include "widgets/inputs/checkcombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

using kv::dispatch::OrderBoard;

namespace {

// The order board's tick of a dispatched order.
class LiveBoardTicks : public kv::dispatch::OrderBoardDesk
{
public:
    // Clears the tick by order number, because the board knows orders by number and not by the
    // rows of the other window.
    void uncheckOrder(const QString &ordNo) override
    {
        // The order window is a global that may be null, and its live model may be missing too;
        // then there is no tick to clear.
        if (!FRM_ORD || !FRM_ORD->liveModel())
            return;
        // A negative row means that the order is not in the live model, which is left as it is.
        const int row = FRM_ORD->liveModel()->rowOf(ordNo);
        if (row >= 0)
            FRM_ORD->liveModel()->setChecked(row, false);
    }
};

// The slot colours of the cards: an address cell takes the order board's legend of its status.
QColor slotColour(const QString &status)
{
    // Without the order window there is no legend to ask, so the result is an invalid QColor.
    if (!FRM_ORD)
        return {};
    // slotLegend() gives 3001, 3003, 4001 or 0. A status such as "2001" comes back as 0, falls to
    // the default branch and gets no colour of its own.
    switch (const int legend = OrderBoard::slotLegend(status)) {
    case 3001:
    case 3003:
    case 4001:
        return FRM_ORD->statusCounts()->legendColour(legend);
    default:
        return {};
    }
}

// One instance for the whole run: prepareActions() stores its address in the board, so the object
// must not go away between actions.
LiveBoardTicks &liveBoardTicks()
{
    static LiveBoardTicks ticks;
    return ticks;
}

} // namespace

// The widgets and the menus are built before bindBoard() connects them, and the connections stand
// before setUp() emits its first signal.
TFRM_WORK_CONTROL_O::TFRM_WORK_CONTROL_O(QWidget *parent)
    : BoardWindow("FRM_WORK_CONTROL_O", QStringLiteral("배송원관제(주문관제)"), QSize(1541, 745), parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Has to exist before buildLeft() and buildRight(), which hand its models to the views. The
    // two browser pages are dereferenced here, so the base class must already have made them; as
    // members of a base they also outlive the board.
    m_board = std::make_unique<OrderBoard>(m_services, *m_browser1, *m_browser2);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split);
    auto *left = new QWidget(split);
    left->setMinimumWidth(450);
    buildLeft(left);
    cxPageControl4 = named(new QTabWidget(split), "cxPageControl4");
    auto *page = new QWidget(cxPageControl4);
    cxPageControl4->addTab(page, QStringLiteral("   관제   "));
    buildRight(page);
    // A widget made with the splitter as its parent may already sit in it. addWidget() moves it to
    // the end, so these two calls settle the order: riders left, page right.
    split->addWidget(left);
    split->addWidget(cxPageControl4);
    split->setHandleWidth(10);
    // The two widths add up to the 1541 pixels passed to the base class as window width; the
    // splitter scales them to the room it really has.
    split->setSizes({530, 1011});
    // Creates NEtcChgDvry, which proc_WorkAddMenuList() fills further down.
    buildMenus();

    // Comes before bindBoard(), which connects the timeout of Timer1 and lets the board start it.
    makeTimer1();
    bindBoard();

    kv::dispatch::fillBoardBranches(cccbBrName);
    // Emits panelsChanged, which already leads to applyPanels(), so every widget touched there
    // must exist by now. The rider tables are empty afterwards and get their rows from
    // proc_AllWorkFirstRead() or proc_WorkReadInfo().
    m_board->setUp();
    proc_WorkAddMenuList();
    proc_Readycall_filter();
    applyPanels();
}

// The body runs while m_board is still alive. The member goes after it, and the child widgets only
// later, in the base destructors.
TFRM_WORK_CONTROL_O::~TFRM_WORK_CONTROL_O()
{
    // Takes back the flag that OrderBoard::setUp() raised.
    gb_WorkControlO = false;
    // Done here because the views outlive the board's models: without it they would still point at
    // models that are already destroyed.
    releaseModels({CTV_DVRY_CARD});
    // Only the window the global pointer names may clear it; destroying another instance leaves
    // the pointer alone.
    if (FRM_WORK_CONTROL_O == this)
        FRM_WORK_CONTROL_O = nullptr;
}

// Assigns the fields that bindBoard() and applyPanels() use later, and needs m_board for the
// models of the two rider views.
void TFRM_WORK_CONTROL_O::buildLeft(QWidget *panel)
{
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QWidget(panel);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *r1 = new QHBoxLayout;
    r1->addWidget(new QLabel(QStringLiteral("총판명"), bar));
    cccbBrName = named(new kv::CheckComboBox(bar), "cccbBrName");
    r1->addWidget(cccbBrName, 1);
    r1->addWidget(new QLabel(QStringLiteral("배송원 뷰 방식"), bar));
    // Both radio buttons share one parent and so exclude each other, which is why bindBoard()
    // watches radBlock alone.
    radBlock = named(new QRadioButton(QStringLiteral("배차판"), bar), "radBlock");
    radList = named(new QRadioButton(QStringLiteral("목록"), bar), "radList");
    // Set before toggled is connected, so the board's cardView is not touched by it.
    radBlock->setChecked(true);
    r1->addWidget(radBlock);
    r1->addWidget(radList);
    rows->addLayout(r1);
    auto *r2 = new QHBoxLayout;
    chk3001 = named(new QCheckBox(QStringLiteral("배차"), bar), "chk3001");
    chk3003 = named(new QCheckBox(QStringLiteral("출발"), bar), "chk3003");
    chk4001 = named(new QCheckBox(QStringLiteral("완료"), bar), "chk4001");
    // The board takes over the three ticks only when one of them is clicked, so these starting
    // ticks are not passed on to it.
    chk3001->setChecked(true);
    chk3003->setChecked(true);
    cbWkEAddrCnt = named(new QComboBox(bar), "cbWkEAddrCnt");
    // Offers 2 up to kCardSlots, the same range that OrderBoard::setSlotCount() accepts.
    for (int n = 2; n <= kv::dispatch::kCardSlots; ++n)
        cbWkEAddrCnt->addItem(QString::number(n));
    // 3 is also the value setSlotCount() falls back to when it cannot use the text.
    cbWkEAddrCnt->setCurrentText(QStringLiteral("3"));
    // The pointers are of different classes, so the list spells out QWidget * as their common
    // type.
    for (QWidget *w : std::initializer_list<QWidget *>{chk3001, chk3003, chk4001, cbWkEAddrCnt})
        r2->addWidget(w);
    rows->addLayout(r2);
    auto *r3 = new QHBoxLayout;
    makeNameSearch(bar);
    // The hint stands in the box as its text (it clears on entry).
    edtWorkControlWkName->setText(OrderBoard::kNameHint);
    // Keeps the hint readable once the text has been cleared or replaced by a name.
    edtWorkControlWkName->setToolTip(OrderBoard::kNameHint);
    // Focus changes of the box arrive in eventFilter(), which swaps hint and empty text.
    edtWorkControlWkName->installEventFilter(this);
    r3->addWidget(edtWorkControlWkName, 1);
    r3->addWidget(btnWkControlWkNameSearch);
    r3->addWidget(cxButton2);
    rows->addLayout(r3);
    box->addWidget(bar);

    // Both rider views sit in one stack, and applyPanels() brings the one chosen by the board's
    // cardView to the front.
    cxGrid1 = named(new QStackedWidget(panel), "cxGrid1");
    // The view gets the card records and the colour function directly but shows the sorted and
    // filtered proxy. Rows of its indexes are therefore proxy rows and go through riderAt() before
    // they mean a rider.
    CTV_DVRY_CARD = named(new kv::dispatch::RiderCardView(m_board->cardRows, slotColour, cxGrid1), "CTV_DVRY_CARD");
    CTV_DVRY_CARD->setModel(&m_board->cardProxy);
    CTV_DVRY = grid(cxGrid1, "CTV_DVRY", &m_board->riderProxy, m_board->riderRows.columns(), true);
    // The rider list re-sorts and refilters as riders change: the selected rider stays selected.
    kv::grid::keepSelection(CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE"));
    // ... but neither the list nor the cards move under a pointer resting on them (pointerhold.h).
    auto *hold = new kv::PointerHold(this);
    // Mouse events of an item view arrive at its viewport, so the viewports are watched and not
    // the views.
    auto *holdFilter = new kv::PointerHoldFilter(hold, this);
    holdFilter->watch(CTV_DVRY->viewport());
    holdFilter->watch(CTV_DVRY_CARD->viewport());
    // Both proxies get the same hold, since one filter watches both views.
    m_board->riderProxy.setHold(hold);
    m_board->cardProxy.setHold(hold);
    CTV_DVRY->verticalHeader()->setDefaultSectionSize(30);
    CTV_DVRY->horizontalHeader()->setFixedHeight(36);
    cxGrid1->addWidget(CTV_DVRY_CARD);
    cxGrid1->addWidget(CTV_DVRY);
    box->addWidget(cxGrid1, 1);

    auto *counts = new QHBoxLayout;
    // The labels show "0" until applyPanels() calls showCounts().
    auto label = [&](const char *name) {
        auto *l = named(new QLabel(QStringLiteral("0"), panel), name);
        return l;
    };
    counts->addWidget(new QLabel(QStringLiteral("배송원 운행현황"), panel));
    // Each tuple carries the address of a member pointer, so that the loop can store the new label
    // in the right field.
    for (auto [caption, name, target] :
         {std::tuple{"배차", "edtWork3001", &edtWork3001}, std::tuple{"출발", "edtWork3003", &edtWork3003},
          std::tuple{"완료", "edtWork4001", &edtWork4001}}) {
        // The captions are narrow literals in this list and are therefore read as UTF-8.
        counts->addWidget(new QLabel(QString::fromUtf8(caption), panel));
        *target = label(name);
        counts->addWidget(*target);
    }
    box->addLayout(counts);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("배송원 현황"), panel));
    makeStatusButtons(panel);
    // Each button with its count under it.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnWkStatusAll, edtWkCnt, btnWkStatusDrive, edtWkWorkCnt, btnWkStatusWait,
                                          edtWkWaitCnt, btnWkStatusRest, edtWkRestCnt, btnWkStatusOut, edtWkWorkOutCnt})
        status->addWidget(w);
    // Counts and button states are both refreshed by applyPanels(), never by the buttons
    // themselves.
    box->addLayout(status);
}

// From top to bottom: waiting strip, orders of the selected rider, map switches, maps. The heights
// of the first two are not set here but in applyPanels(), from values the board works out.
void TFRM_WORK_CONTROL_O::buildRight(QWidget *page)
{
    OrderBoard &b = *m_board;
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    pnlReadyOrder = named(new QWidget(page), "pnlReadyOrder");
    auto *strip = new QHBoxLayout(pnlReadyOrder);
    strip->setContentsMargins(0, 0, 0, 0);
    btnWorkMultiBaecha = named(new QPushButton(QStringLiteral("배차\n버튼"), pnlReadyOrder), "btnWorkMultiBaecha");
    cxGridDvryMultiOrder = grid(pnlReadyOrder, "cxGridDvryMultiOrder", &b.stripProxy, b.stripRows.columns(), true);
    cxGridDvryMultiOrder->horizontalHeader()->hide();
    // OrderBoard::updateStripHeight() reckons with 25 pixels a row, so the two numbers must change
    // together. Three rows make a strip of 3 * 25 + 2 = 77 pixels.
    cxGridDvryMultiOrder->verticalHeader()->setDefaultSectionSize(25);
    // With every trigger on, an editable cell opens its editor as soon as it becomes current,
    // without a double click.
    cxGridDvryMultiOrder->setEditTriggers(QAbstractItemView::AllEditTriggers);
    btnSelectOrdDel = named(new QPushButton(QStringLiteral("선택\n삭제"), pnlReadyOrder), "btnSelectOrdDel");
    strip->addWidget(btnWorkMultiBaecha);
    strip->addWidget(cxGridDvryMultiOrder, 1);
    strip->addWidget(btnSelectOrdDel);
    box->addWidget(pnlReadyOrder);

    pnlWorkBaecha = named(new QWidget(page), "pnlWorkBaecha");
    auto *wb = new QVBoxLayout(pnlWorkBaecha);
    wb->setContentsMargins(0, 0, 0, 0);
    // Bound to the records without a proxy, so a row of this view is also the record row; the
    // context menu in bindBoard() relies on that when it passes the row on.
    CTV_WK_ORD = grid(pnlWorkBaecha, "CTV_WK_ORD", &b.riderOrderRows, b.riderOrderRows.columns(), true);
    CTV_WK_ORD->horizontalHeader()->hide();
    CTV_WK_ORD->verticalHeader()->setDefaultSectionSize(27);
    wb->addWidget(CTV_WK_ORD);
    box->addWidget(pnlWorkBaecha);

    auto *mapBar = new QHBoxLayout;
    btnWorkAllView = named(new QPushButton(QStringLiteral("전체배송원보기"), page), "btnWorkAllView");
    makeMapSwitches(page);
    mapBar->addWidget(btnWorkAllView);
    mapBar->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{chkMapInfoWK, chkMapInfoST, chkMapInfoCU})
        mapBar->addWidget(w);
    box->addLayout(mapBar);
    // The page behind stays in the stack. The board changes store pins on both pages, whichever is
    // in front.
    pnlMaps = named(new QStackedWidget(page), "pnlMaps");
    pnlMaps->addWidget(Chromium1);
    pnlMaps->addWidget(Chromium2);
    box->addWidget(pnlMaps, 1);
}

// Builds the rider menu, the order menu and the work menu. The connected entries call
// prepareActions() before the board, so each acts with the values of the moment it is chosen.
void TFRM_WORK_CONTROL_O::buildMenus()
{
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderBoardRiderPresets) {
        QAction *a = PopupMenu2->addAction(QString::fromUtf16(p.caption));
        a->setObjectName(QString::fromLatin1(p.name));
        // Copied out so that the lambda keeps the number itself and not the table entry; the
        // caption is read from the action when it is triggered.
        const int tag = p.tag;
        connect(a, &QAction::triggered, this, [this, tag, a] {
            prepareActions();
            m_board->riderPreset(tag, a->text());
        });
    }
    PopupMenu2->addSeparator();
    QAction *direct = PopupMenu2->addAction(QStringLiteral("직접입력"));
    direct->setObjectName(QStringLiteral("MenuItem10"));
    connect(direct, &QAction::triggered, this, [this] {
        prepareActions();
        m_board->riderCompose();
    });

    // Opened from CTV_WK_ORD. The board has been told the row through orderMenuOpened() before the
    // menu appears, so the entries need not carry an order number.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    QMenu *msg = PopupMenu1->addMenu(QStringLiteral("배송원에 메세지 전송"));
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderBoardOrderPresets) {
        QAction *a = msg->addAction(QString::fromUtf16(p.caption));
        a->setObjectName(QString::fromLatin1(p.name));
        const int tag = p.tag;
        connect(a, &QAction::triggered, this, [this, tag, a] {
            prepareActions();
            m_board->sendOrderPreset(tag, a->text());
        });
    }
    msg->addSeparator();
    QAction *n26 = msg->addAction(QStringLiteral("직접입력"));
    n26->setObjectName(QStringLiteral("N26"));
    connect(n26, &QAction::triggered, this, [this] {
        prepareActions();
        m_board->orderCompose();
    });

    // The work menu: built as the board has it; no control of the board opens it.
    PPM_LIST = named(new QMenu(this), "PPM_LIST");
    // Disabled, so it serves as a heading and cannot be chosen.
    PPM_LIST->addAction(QStringLiteral("---- 관제업무 -----------"))->setEnabled(false);
    // Left empty here; proc_WorkAddMenuList() fills it with the riders and may do so again later.
    NEtcChgDvry = named(PPM_LIST->addMenu(QStringLiteral("배송원변경")), "NEtcChgDvry");
    PPM_LIST->addAction(QStringLiteral("배차취소"))->setObjectName(QStringLiteral("NEtcDvryCancel"));
    NEtcOrderCancel = named(PPM_LIST->addMenu(QStringLiteral("주문취소")), "NEtcOrderCancel");
    // The codes of group "O4" become the cancel reasons. The entries are made once, from the list
    // as it stands while the window is built.
    for (const TCOM_CODE_LIST &c : std::as_const(COM_CODE_LIST)) {
        if (c.SY_CODE.str() != QLatin1String("O4"))
            continue;
        QAction *a = NEtcOrderCancel->addAction(c.DT_NAME);
        // The lambda holds its own copy of the code, which goes to the board as the reason of
        // status 4002.
        const QString reason = c.DT_CODE.str();
        connect(a, &QAction::triggered, this, [this, reason] {
            prepareActions();
            m_board->changeOrderStatus(QStringLiteral("4002"), reason);
        });
    }
    PPM_LIST->addAction(QStringLiteral("주문수정"))->setObjectName(QStringLiteral("NEtcOrderModify"));
    PPM_LIST->addAction(QStringLiteral("배송원메세지"))->setObjectName(QStringLiteral("NEtcDvryMsg"));
}

// Run before each action and not once at start, because the session user, the ticked delivery
// types and the installed desk are to be those of that moment. A new action that dispatches or
// sends should call it first as well.
void TFRM_WORK_CONTROL_O::prepareActions()
{
    OrderBoard &b = *m_board;
    b.user = kv::orders::sessionAssignUser();
    b.lockFlag = kv::dispatch::lockCthOfCheckedType(gsl_SelDvryTypeCd, DVRY_GRP_INFO);
    b.desk = kv::dispatch::installedMapDeskServices();
    b.orderDesk = &liveBoardTicks();
}

// Goes from proxy row to source row to rider code. One code list serves both views because the
// board keeps list rows, card rows and codes in the same order.
QString TFRM_WORK_CONTROL_O::riderAt(QAbstractItemView *view, int proxyRow) const
{
    const bool card = view == CTV_DVRY_CARD;
    const int row = (card ? m_board->cardProxy : m_board->riderProxy).sourceRowAt(proxyRow);
    // value() gives an empty code for a row outside the list instead of failing.
    return m_board->riderCodes().value(row);
}

void TFRM_WORK_CONTROL_O::riderViewClicked(QAbstractItemView *view, const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString code = riderAt(view, index.row());
    // The column is recognised by the name in its header data and not by its position, so columns
    // can be rearranged freely.
    const QString column = view->model()->headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString();
    // This is the list's button column. The cards report their button through dispatchClicked,
    // which bindBoard() connects separately.
    if (column == QLatin1String("CTV_DVRY_WK_BAECHA")) {
        dispatchTo(code);
        return;
    }
    // true stands for a plain click; the context menu handler passes false.
    m_board->riderClicked(code, true);
}

QAbstractItemView *TFRM_WORK_CONTROL_O::riderView(bool cards) const
{
    if (cards)
        return CTV_DVRY_CARD;
    return CTV_DVRY;
}

// The list column, the card button and btnWorkMultiBaecha all end here. The last passes the
// selected rider, whose code is empty after setUp() until one is selected.
void TFRM_WORK_CONTROL_O::dispatchTo(const QString &wkCode)
{
    prepareActions();
    m_board->dispatchChecked(wkCode);
}

bool TFRM_WORK_CONTROL_O::eventFilter(QObject *watched, QEvent *event)
{
    // The name box shows its hint as text: it clears on entry and comes back on exit when left empty.
    if (watched == edtWorkControlWkName && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const QString shown = event->type() == QEvent::FocusIn
                                  ? OrderBoard::nameBoxOnEntry(edtWorkControlWkName->text())
                                  : OrderBoard::nameBoxOnExit(edtWorkControlWkName->text());
        // setText() moves the cursor and drops the undo history, so a text that stays the same is
        // not written again.
        if (shown != edtWorkControlWkName->text())
            edtWorkControlWkName->setText(shown);
    }
    // The focus event is not swallowed: the base class lets it through and the line edit still
    // handles it.
    return QWidget::eventFilter(watched, event);
}

// Connects board to window, browser pages to board, and widgets to board, in that order. It uses
// the fields set by the build functions and Timer1, so it must run after them, and only once, or
// every handler would fire twice.
void TFRM_WORK_CONTROL_O::bindBoard()
{
    OrderBoard &b = *m_board;
    connect(&b, &OrderBoard::panelsChanged, this, &TFRM_WORK_CONTROL_O::applyPanels);
    // qOverload<>() picks start() without an argument, which keeps the interval the timer already
    // has.
    connect(&b, &OrderBoard::timer1Requested, Timer1, qOverload<>(&QTimer::start));
    connect(&b, &OrderBoard::focusRider, this, &TFRM_WORK_CONTROL_O::focusRider);
    // The signal carries no position, so the menu opens at the mouse pointer.
    connect(&b, &OrderBoard::riderMenuRequested, this, [this] { PopupMenu2->popup(QCursor::pos()); });
    // The window is only hidden; the board and its rows live on.
    connect(&b, &OrderBoard::closeRequested, this, &QWidget::hide);
    connect(Timer1, &QTimer::timeout, this, [this] { m_board->centreAllRidersPage(); });

    connect(m_browser1.get(), &kv::dispatch::BrowserPage::loadStarted, this, [this] {
        m_services.log(QStringLiteral("Map(O) Load Start"));
        m_board->page1.pageLoadStarted();
    });
    // The page object hears the result first, then page1Loaded() runs, whether the load succeeded
    // or not. Page 2 has no such second step.
    connect(m_browser1.get(), &kv::dispatch::BrowserPage::loadFinished, this, [this](bool ok) {
        m_services.log(QStringLiteral("Map(O) Load End"));
        m_board->page1.pageLoaded(ok);
        m_board->page1Loaded();
    });
    connect(m_browser2.get(), &kv::dispatch::BrowserPage::loadStarted, this, [this] {
        m_services.log(QStringLiteral("Map(O Worker) Load Start"));
        m_board->page2.pageLoadStarted();
    });
    connect(m_browser2.get(), &kv::dispatch::BrowserPage::loadFinished, this, [this](bool ok) {
        m_services.log(QStringLiteral("Map(O Worker) Load End"));
        m_board->page2.pageLoaded(ok);
    });
    // Only the page of all riders sends texts back this way; the rider page is not connected.
    connect(m_browser1.get(), &kv::dispatch::BrowserPage::alertText, this,
            [this](const QString &t) { m_board->allRidersPageMessage(t); });

    connect(CTV_DVRY_CARD, &kv::dispatch::RiderCardView::dispatchClicked, this,
            [this](const QModelIndex &i) { dispatchTo(riderAt(CTV_DVRY_CARD, i.row())); });
    for (QAbstractItemView *v : std::initializer_list<QAbstractItemView *>{CTV_DVRY_CARD, CTV_DVRY}) {
        connect(v, &QAbstractItemView::clicked, this, [this, v](const QModelIndex &i) { riderViewClicked(v, i); });
        connect(v, &QAbstractItemView::customContextMenuRequested, this, [this, v](const QPoint &pos) {
            // The position is in viewport coordinates, as indexAt() expects. A right click below
            // the last rider gives an invalid index and is ignored.
            const QModelIndex i = v->indexAt(pos);
            if (i.isValid())
                m_board->riderClicked(riderAt(v, i.row()), false);
        });
    }
    // Unlike the rider views, this menu also opens on empty space; the board then gets -1 for the
    // row.
    connect(CTV_WK_ORD, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex i = CTV_WK_ORD->indexAt(pos);
        // Must come before popup(), which returns at once: the menu's entries act on the order
        // noted here.
        m_board->orderMenuOpened(i.isValid() ? i.row() : -1);
        PopupMenu1->popup(CTV_WK_ORD->viewport()->mapToGlobal(pos));
    });

    connect(btnWorkMultiBaecha, &QPushButton::clicked, this, [this] { dispatchTo(m_board->selectedRider()); });
    connect(btnSelectOrdDel, &QPushButton::clicked, this, [this] { m_board->removeTickedWaiting(); });
    connect(btnWorkAllView, &QPushButton::clicked, this, [this] { m_board->showAllRiders(); });

    // Copies all three ticks whichever was clicked, then has the board write the slots of the
    // cards anew.
    auto slotsChanged = [this] {
        m_board->chk3001 = chk3001->isChecked();
        m_board->chk3003 = chk3003->isChecked();
        m_board->chk4001 = chk4001->isChecked();
        m_board->applySlotCount();
    };
    // clicked comes from the user only, so setChecked() in code does not start a rewrite.
    for (QCheckBox *c : {chk3001, chk3003, chk4001})
        connect(c, &QCheckBox::clicked, this, slotsChanged);
    connect(cbWkEAddrCnt, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_board->setSlotCount(t); });
    connect(radBlock, &QRadioButton::toggled, this, [this](bool on) {
        // The view about to be left is the one for !on. Its current row number is carried over,
        // not the rider code; this suits because both proxies have matching sort keys and filters.
        // It is -1 when nothing is current.
        const int focused = riderView(!on)->currentIndex().row();
        m_board->cardView = on;
        QAbstractItemView *shown = riderView(on);
        // Skips the case without a current row and a row number the other view does not have.
        if (focused >= 0 && focused < shown->model()->rowCount())
            shown->setCurrentIndex(shown->model()->index(focused, 0));
        // Brings the other view to the front and shows or hides the slot controls, which belong to
        // the cards.
        applyPanels();
    });

    // The hint may be passed along as it stands, since the rider filter treats it as no name.
    auto search = [this] { m_board->nameSearch(edtWorkControlWkName->text()); };
    connect(btnWkControlWkNameSearch, &QPushButton::clicked, this, search);
    connect(edtWorkControlWkName, &QLineEdit::returnPressed, this, search);
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        edtWorkControlWkName->setText(OrderBoard::kNameHint);
        m_board->nameReset();
    });
    // The position in this list is the number statusButtonPressed() expects: 0 all, 1 driving, 2
    // waiting, 3 resting, 4 off duty. Keep the order.
    const QList<QPushButton *> statusButtons{btnWkStatusAll, btnWkStatusDrive, btnWkStatusWait, btnWkStatusRest,
                                             btnWkStatusOut};
    for (int i = 0; i < statusButtons.size(); ++i) {
        connect(statusButtons.at(i), &QPushButton::clicked, this, [this, i](bool down) {
            m_board->statusButtonPressed(i, down);
            // statusButtonPressed() emits no signal, yet one button can change others: releasing
            // one of the four also releases btnWkStatusAll. The window therefore refreshes them
            // itself.
            applyPanels();
        });
    }
    // kind points to a string literal, so the lambda may keep the bare pointer.
    auto infoBox = [this](QCheckBox *c, const char *kind) {
        connect(c, &QCheckBox::clicked, this, [this, kind](bool on) {
            m_board->setInfoBoxShown(on ? QStringLiteral("Y") : QStringLiteral("N"), QString::fromLatin1(kind));
        });
    };
    infoBox(chkMapInfoWK, "W");
    infoBox(chkMapInfoST, "S");
    infoBox(chkMapInfoCU, "C");

    bindBranches();
}

// Only reads the board, so it can be called at any time and any number of times once the widgets
// exist.
void TFRM_WORK_CONTROL_O::applyPanels()
{
    const OrderBoard &b = *m_board;
    pnlReadyOrder->setFixedHeight(b.stripHeight);
    // setUp() leaves the height at 0, which hides the strip. The first updateStripHeight() gives
    // at least 52 and makes it appear.
    pnlReadyOrder->setVisible(b.stripHeight > 0);
    pnlWorkBaecha->setFixedHeight(b.riderOrderHeight);
    // A height of 1 is the closed state: the panel keeps one pixel and the table in it is hidden.
    CTV_WK_ORD->setVisible(b.riderOrderHeight > 1);
    // Only 2 brings the rider page to the front; any other value shows all riders.
    pnlMaps->setCurrentWidget(b.frontPage == 2 ? Chromium2 : Chromium1);
    cxGrid1->setCurrentWidget(riderView(b.cardView));
    for (QWidget *w : std::initializer_list<QWidget *>{chk3001, chk3003, chk4001, cbWkEAddrCnt})
        w->setVisible(b.cardView);
    CTV_DVRY_CARD->setShownSlots(b.slotCount);
    // setChecked() does not emit clicked, so these calls do not come back through the handlers in
    // bindBoard().
    btnWkStatusAll->setChecked(b.btnAll);
    btnWkStatusDrive->setChecked(b.btnDrive);
    btnWkStatusWait->setChecked(b.btnWait);
    btnWkStatusRest->setChecked(b.btnRest);
    btnWkStatusOut->setChecked(b.btnOut);
    showCounts(OrderBoard::counters());
}

// The way back from riderAt(): from code to record row to proxy index, in the view that is
// showing.
void TFRM_WORK_CONTROL_O::focusRider(const QString &wkCode)
{
    const int row = int(m_board->riderCodes().indexOf(wkCode));
    // An unknown code leaves the current row where it is.
    if (row < 0)
        return;
    QAbstractItemView *v = riderView(m_board->cardView);
    const kv::dispatch::MapGridProxy &proxy = m_board->cardView ? m_board->cardProxy : m_board->riderProxy;
    const QModelIndex at = proxy.mapFromSource(proxy.sourceModel()->index(row, 0));
    // A rider hidden by the filter has no proxy index, so the selection does not move.
    if (at.isValid())
        v->setCurrentIndex(at);
}

// ---- the board contract ----

void TFRM_WORK_CONTROL_O::proc_AllWorkFirstRead()
{
    // Reading emits no signal, so the counters and panels are refreshed by the call that follows.
    m_board->readAllRiders();
    applyPanels();
}

void TFRM_WORK_CONTROL_O::proc_WorkReadInfo()
{
    m_board->readRiderInfo();
    applyPanels();
}

void TFRM_WORK_CONTROL_O::proc_WorkChangeInfo()
{
    m_board->changeRiderInfo();
    applyPanels();
}

void TFRM_WORK_CONTROL_O::proc_wk_filter()
{
    // Touches the rider list and the cards; the waiting strip has its own filter in
    // proc_Readycall_filter().
    m_board->filterRiders();
}

void TFRM_WORK_CONTROL_O::proc_Readycall_filter()
{
    m_board->filterWaitingOrders();
}

void TFRM_WORK_CONTROL_O::GetReloadAllWokerMap()
{
    m_board->reloadAllRidersMap();
}

// Can be run again when the riders change: clear() deletes the menu's own actions together with
// their connections. Needs buildMenus() to have run.
void TFRM_WORK_CONTROL_O::proc_WorkAddMenuList()
{
    NEtcChgDvry->clear();
    for (const auto &[code, name] : OrderBoard::riderMenuItems()) {
        QAction *a = NEtcChgDvry->addAction(name);
        a->setObjectName(QStringLiteral("NChgDvry") + code);
        a->setToolTip(code);
        connect(a, &QAction::triggered, this, [this, code] {
            prepareActions();
            m_board->handOrderTo(code);
        });
    }
}

// iType 2 checks an order again that may stand in the strip, 3 takes it out, and any other value
// switches it in or out.
void TFRM_WORK_CONTROL_O::proc_OrderAddDelInMap(const QString &sOrderNo, int iType)
{
    m_board->addOrRemoveWaitingOrder(sOrderNo, iType);
}

// Returned by reference, so a caller that changes the strip while looping should loop over a copy.
const QStringList &TFRM_WORK_CONTROL_O::stripOrders() const
{
    return m_board->waitingOrders();
}
