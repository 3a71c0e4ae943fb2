/*
 * Builds the classic board's window and ties its widgets and two browser pages to ClassicBoard,
 * which holds the rows, filters, drawing and actions. Clicks, searches and page events go into the
 * board as calls; the board answers through panelsChanged, timer1Requested and focusRider, and
 * applyPanels copies its state back to the widgets. The order of construction matters: the board
 * comes before the panels, whose grids show its models, and the panels and the timer come before
 * bindBoard, which connects them. The dispatch and off-duty buttons call prepareActions first, so
 * that the actions work with the current user, lock flag and desk.
 */
#include "dispatch/classic/frm_work_control_classic.h"

#include "dispatch/boardbranches.h"
#include "dispatch/browserpage.h"
#include "dispatch/classic/classicboard.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/mapactionhost.h"
#include "dispatch/mapboard/mapkeys.h"
#include "dispatch/mapboard/mapriders.h"
#include "foundation/records/globals.h"
#include "foundation/records/pointerhold.h"
#include "foundation/records/records_logic.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/riderlist.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/grids/pointerholdfilter.h"
#include "widgets/inputs/checkcombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

using kv::dispatch::ClassicBoard;

namespace {

// The hint serves as placeholder and as tooltip, so it can still be read once typed text has
// covered the placeholder. The parent owns the edit.
QLineEdit *searchEdit(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    return e;
}

} // namespace

TFRM_WORK_CONTROL::TFRM_WORK_CONTROL(QWidget *parent)
    : BoardWindow("FRM_WORK_CONTROL", QStringLiteral("배송원관제"), QSize(1500, 900), parent)
{
    // Only a stored 2 gives layout 2; every other value, 0 or 3 for example, falls back to layout
    // 1. The choice is handed to the board, and buildOrderPanels and applyPanels read it from
    // there.
    const int layout = USER_SET.WorkWkControlView == 2 ? 2 : 1;
    m_board = std::make_unique<ClassicBoard>(m_services, *m_browser1, *m_browser2, layout);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split);
    auto *tools = named(new QWidget(split), "AdvToolPanel1");
    tools->setToolTip(QStringLiteral(" 위치관제 "));
    buildRiderPanel(tools);
    auto *right = new QWidget(split);
    auto *rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    auto *bar = named(new QWidget(right), "Panel5");
    buildTopBar(bar);
    rightBox->addWidget(bar);
    m_mapArea = new QWidget(right);
    rightBox->addWidget(m_mapArea, 1);
    split->addWidget(tools);
    split->addWidget(right);
    // 430 and 1070 add up to the 1500 given as the window's width; at another width the splitter
    // shares out the space in proportion.
    split->setSizes({430, 1070});
    buildOrderPanels();
    buildMenus();

    // Has to come before bindBoard, which connects Timer1 to the board.
    makeTimer1();
    bindBoard();

    gb_WorkControl = true;
    // The set-up: branches, the sub-menus, the rider list read again, the first page and the filters.
    kv::dispatch::fillBoardBranches(cccbBrName);
    // The same test on the type code as branchUser in filterWaitingOrders: users who are not
    // narrowed by branch there may pick the share group here.
    cbDvryShareCall->setEnabled(QString(USER_INFO.USER_TYPE_CD).startsWith(QLatin1Char('5')));
    // In layout 2 this is the only place that decides whether the waiting panel shows. In layout 1
    // applyPanels decides again, from the grade and the panel's height together.
    pnlReadyOrder->setVisible(func_HasAuthGrade(4));
    proc_WorkAddMenuList();
    // The box reports user clicks only, so its starting state is copied by hand, and before setUp,
    // so that the set-up already works with it.
    m_board->drawing.map.FB_READY_DRAW = chkReadyDraw->isChecked();
    // Runs after bindBoard, so whatever the board signals during its set-up reaches the window.
    m_board->setUp();
    proc_Readycall_filter();
    // The order board reads its rider list again; what it changed comes to this board when it is in.
    if (FRM_ORD && FRM_ORD->sameDayBoard()) {
        kv::orders::RiderListLoad &load = FRM_ORD->sameDayBoard()->riders;
        // Connected before the load is started, so an early answer is not missed. The connection
        // serves one answer only: later loads of the order board's list do not come through here.
        // With the window as context it also ends when the window is destroyed.
        connect(
            &load, &kv::orders::RiderListLoad::loaded, this, [this](bool) { m_board->riderListRead(); },
            Qt::SingleShotConnection);
        load.proc_Dvry_List();
    }
}

TFRM_WORK_CONTROL::~TFRM_WORK_CONTROL()
{
    gb_WorkControl = false;
    // Called in the destructor's body, while the board and its models still exist; members are
    // destroyed only after the body has run.
    releaseModels();
    // The global is cleared only if it still points to this window, so a window that has taken its
    // place keeps its pointer.
    if (FRM_WORK_CONTROL == this)
        FRM_WORK_CONTROL = nullptr;
}

void TFRM_WORK_CONTROL::buildRiderPanel(QWidget *panel)
{
    const ClassicBoard &b = *m_board;
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(2, 2, 2, 2);
    cccbBrName = named(new kv::CheckComboBox(panel), "cccbBrName");
    box->addWidget(cccbBrName);
    auto *search = new QHBoxLayout;
    makeNameSearch(panel);
    edtWorkControlWkName->setPlaceholderText(ClassicBoard::kNameHint);
    edtWorkControlWkName->setToolTip(ClassicBoard::kNameHint);
    search->addWidget(edtWorkControlWkName, 1);
    search->addWidget(btnWkControlWkNameSearch);
    search->addWidget(cxButton2);
    box->addLayout(search);
    btnWorkAllView = named(new QPushButton(QStringLiteral("총판 배송원 전체 관제"), panel), "btnWorkAllView");
    box->addWidget(btnWorkAllView);
    auto *counts = new QHBoxLayout;
    // Makes a caption button with its count label beside it and returns the label, which is the
    // part that changes later.
    auto counter = [&](const char *button, const QString &caption, const char *label) {
        auto *b = toggle(panel, button, caption);
        auto *l = named(new QLabel(QStringLiteral("0"), panel), label);
        counts->addWidget(b);
        counts->addWidget(l);
        // A click would let the button up; checking it again at once keeps it down, so it serves
        // as a caption and not as a switch.
        connect(b, &QPushButton::clicked, this, [b] { b->setChecked(true); });
        return l;
    };
    // The button names do not run in step with the counters: CBT_DVRY_WA3 stands beside
    // edtWork3003 and CBT_DVRY_WA2 beside edtWork4001.
    edtWork3001 = counter("CBT_DVRY_WA1", QStringLiteral("배차"), "edtWork3001");
    edtWork3003 = counter("CBT_DVRY_WA3", QStringLiteral("출발"), "edtWork3003");
    edtWork4001 = counter("CBT_DVRY_WA2", QStringLiteral("완료"), "edtWork4001");
    box->addLayout(counts);
    auto *status = new QHBoxLayout;
    makeStatusButtons(panel);
    // "전체" alone, each other button with its count, the total last.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnWkStatusAll, btnWkStatusDrive, edtWkWorkCnt, btnWkStatusWait, edtWkWaitCnt,
                                          btnWkStatusRest, edtWkRestCnt, btnWkStatusOut, edtWkWorkOutCnt, edtWkCnt})
        status->addWidget(w);
    box->addLayout(status);
    btnLeave = named(new QPushButton(QStringLiteral("강제\n퇴근"), panel), "btnLeave");
    // Hidden until applyPanels finds leaveVisible set on the board.
    btnLeave->hide();
    box->addWidget(btnLeave);
    // The grid shows the proxy but takes its columns from riderRows. A row number from this view
    // is therefore a proxy row and must go through sourceRowAt before riderRows is read with it.
    CTV_DVRY = grid(panel, "CTV_DVRY", &m_board->riderProxy, m_board->riderRows.columns());
    // The rider list re-sorts and refilters as riders change: the selected rider stays selected.
    kv::grid::keepSelection(CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE"));
    // ... but not under a pointer resting on it (pointerhold.h).
    auto *hold = new kv::PointerHold(this);
    (new kv::PointerHoldFilter(hold, this))->watch(CTV_DVRY->viewport());
    m_board->riderProxy.setHold(hold);
    CTV_DVRY->verticalHeader()->setDefaultSectionSize(36);
    CTV_DVRY->setWordWrap(true);
    CTV_DVRY->setColumnWidth(b.riderRows.columnOf(QStringLiteral("CTV_DVRY_WK_NAME")), 130);
    box->addWidget(CTV_DVRY, 1);
}

void TFRM_WORK_CONTROL::buildTopBar(QWidget *bar)
{
    auto *box = new QHBoxLayout(bar);
    box->setContentsMargins(4, 2, 4, 2);
    makeMapSwitches(bar);
    chkReadyDraw = named(new QCheckBox(QStringLiteral("체크배달요청지도표시"), bar), "chkReadyDraw");
    cbDvryShareCall = named(new QComboBox(bar), "cbDvryShareCall");
    // The order of the entries is part of the filter: the index is stored as shareCall and passed
    // to waitingShareFilter, 0 for "전체", 1 for "내그룹" and 2 for "공유그룹". Moving an entry would
    // change what is filtered.
    cbDvryShareCall->addItems({QStringLiteral("전체"), QStringLiteral("내그룹"), QStringLiteral("공유그룹")});
    box->addWidget(chkReadyDraw);
    box->addStretch(1);
    box->addWidget(chkMapInfoWK);
    box->addWidget(chkMapInfoST);
    box->addWidget(chkMapInfoCU);
    box->addWidget(cbDvryShareCall);
}

void TFRM_WORK_CONTROL::buildOrderPanels()
{
    ClassicBoard &b = *m_board;
    pnlWorkBaecha = named(new QWidget(m_mapArea), "pnlWorkBaecha");
    auto *wb = new QVBoxLayout(pnlWorkBaecha);
    wb->setContentsMargins(0, 0, 0, 0);
    wb->setSpacing(0);
    btnWorkBaechaNow = named(new QPushButton(QStringLiteral("배차/출발 현황"), pnlWorkBaecha), "btnWorkBaechaNow");
    // This grid shows riderOrderRows directly, with no proxy between, so a clicked row number can
    // go to the board unchanged.
    CTV_WK_ORD = grid(pnlWorkBaecha, "CTV_WK_ORD", &b.riderOrderRows, b.riderOrderRows.columns());
    CTV_WK_ORD->verticalHeader()->setDefaultSectionSize(27);
    wb->addWidget(btnWorkBaechaNow);
    wb->addWidget(CTV_WK_ORD, 1);

    pnlReadyOrder = named(new QWidget(m_mapArea), "pnlReadyOrder");
    auto *rb = new QVBoxLayout(pnlReadyOrder);
    rb->setContentsMargins(0, 0, 0, 0);
    rb->setSpacing(0);
    pnlReadyOrderTop = named(new QWidget(pnlReadyOrder), "pnlReadyOrderTop");
    auto *top = new QHBoxLayout(pnlReadyOrderTop);
    top->setContentsMargins(0, 0, 0, 0);
    edtWorkControlEaAddr = searchEdit(pnlReadyOrderTop, "edtWorkControlEaAddr", ClassicBoard::kEaHint);
    edtWorkControlStName = searchEdit(pnlReadyOrderTop, "edtWorkControlStName", ClassicBoard::kStHint);
    btnWkControlEaAddrSearch =
        named(new QPushButton(QStringLiteral("검색"), pnlReadyOrderTop), "btnWkControlEaAddrSearch");
    cxButton1 = named(new QPushButton(QStringLiteral("초기화"), pnlReadyOrderTop), "cxButton1");
    // There are two dispatch buttons with one action. This one sits in the search bar, which
    // layout 1 hides; btnWorkMultiBaecha sits below the bar and is hidden in layout 2. Each layout
    // thus shows just one of them.
    btnWorkMultiBaecha2 = named(new QPushButton(QStringLiteral("배차버튼"), pnlReadyOrderTop), "btnWorkMultiBaecha2");
    for (QWidget *w : std::initializer_list<QWidget *>{edtWorkControlEaAddr, edtWorkControlStName,
                                                       btnWkControlEaAddrSearch, cxButton1, btnWorkMultiBaecha2})
        top->addWidget(w);
    btnWorkMultiBaecha = named(new QPushButton(QStringLiteral("배차버튼"), pnlReadyOrder), "btnWorkMultiBaecha");
    cxGridDvryMultiOrder = grid(pnlReadyOrder, "cxGridDvryMultiOrder", &b.waitingProxy, b.waitingRows.columns());
    cxGridDvryMultiOrder->verticalHeader()->setDefaultSectionSize(25);
    cxGridDvryMultiOrder->horizontalHeader()->setFixedHeight(30);
    cxGridDvryMultiOrder->setEditTriggers(QAbstractItemView::AllEditTriggers);
    rb->addWidget(pnlReadyOrderTop);
    rb->addWidget(btnWorkMultiBaecha);
    rb->addWidget(cxGridDvryMultiOrder, 1);

    // Both pages stay in the stack, and applyPanels picks the front one by widget, so the order in
    // which they are added carries no meaning.
    pnlMaps = named(new QStackedWidget(m_mapArea), "pnlMaps");
    pnlMaps->addWidget(Chromium1);
    pnlMaps->addWidget(Chromium2);

    auto *maps = new QWidget(m_mapArea);
    auto *mb = new QVBoxLayout(maps);
    mb->setContentsMargins(0, 0, 0, 0);
    mb->setSpacing(0);
    auto *area = new QHBoxLayout(m_mapArea);
    area->setContentsMargins(0, 0, 0, 0);
    if (b.layout == 2) {
        // The waiting orders at the left, 420 wide, with their own search bar.
        auto *split = new QSplitter(Qt::Horizontal, m_mapArea);
        split->addWidget(pnlReadyOrder);
        split->addWidget(maps);
        split->setSizes({420, 900});
        btnWorkMultiBaecha->hide();
        mb->addWidget(pnlWorkBaecha);
        mb->addWidget(pnlMaps, 1);
        area->addWidget(split);
    } else {
        // Layout 1 puts everything in one column: waiting orders, rider orders, maps. applyPanels
        // fixes the heights of the two upper panels, and the maps take what is left through their
        // stretch of 1.
        pnlReadyOrderTop->hide();
        mb->addWidget(pnlReadyOrder);
        mb->addWidget(pnlWorkBaecha);
        mb->addWidget(pnlMaps, 1);
        area->addWidget(maps);
    }
}

void TFRM_WORK_CONTROL::bindBoard()
{
    ClassicBoard &b = *m_board;
    connect(&b, &ClassicBoard::panelsChanged, this, &TFRM_WORK_CONTROL::applyPanels);
    // QTimer::start is overloaded, so the form without arguments is named; it runs with the
    // interval the timer already has.
    connect(&b, &ClassicBoard::timer1Requested, Timer1, qOverload<>(&QTimer::start));
    connect(&b, &ClassicBoard::focusRider, this, &TFRM_WORK_CONTROL::focusRider);
    connect(Timer1, &QTimer::timeout, this, [this] { m_board->centreAllRidersPage(); });

    // The pages: loads and answers.
    connect(m_browser1.get(), &kv::dispatch::BrowserPage::loadStarted, this,
            [this] { m_board->drawing.loadStarted(1); });
    connect(m_browser2.get(), &kv::dispatch::BrowserPage::loadStarted, this,
            [this] { m_board->drawing.loadStarted(2); });
    connect(m_browser1.get(), &kv::dispatch::BrowserPage::loadFinished, this, [this](bool ok) {
        // Page 1 may know a centre once it is loaded; then the timer is started, and its tick
        // calls centreAllRidersPage. For page 2 the result is not used, as only the all-riders
        // page is centred this way.
        if (m_board->drawing.loadFinished(1, ok))
            Timer1->start();
    });
    connect(m_browser2.get(), &kv::dispatch::BrowserPage::loadFinished, this,
            [this](bool ok) { m_board->drawing.loadFinished(2, ok); });
    connect(m_browser1.get(), &kv::dispatch::BrowserPage::alertText, this,
            [this](const QString &t) { m_board->drawing.allRidersPageMessage(t); });
    connect(m_browser2.get(), &kv::dispatch::BrowserPage::alertText, this, [this](const QString &t) {
        // An answer of the rider page may lead to an action, so the user, lock flag and desk are
        // brought up to date before it is handled.
        prepareActions();
        m_board->drawing.riderPageMessage(t);
    });

    // The rider grid.
    connect(CTV_DVRY, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The proxy sorts and filters, so the clicked line is seldom the same row in riderRows:
        // the first line on screen may be row 7 there. Reading with the view's row would pick
        // another rider.
        const int row = m_board->riderProxy.sourceRowAt(i.row());
        m_board->riderClicked(m_board->riderRows.text(row, QStringLiteral("CTV_DVRY_WK_CODE")), true);
    });
    connect(CTV_DVRY, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex i = CTV_DVRY->indexAt(pos);
        // A right click below the last rider hits no row; it opens no menu and leaves the
        // selection as it is.
        if (!i.isValid())
            return;
        const int row = m_board->riderProxy.sourceRowAt(i.row());
        // The rider under the pointer is handed to the board before the menu opens, so the menu
        // works on him and not on the one clicked earlier.
        m_board->riderClicked(m_board->riderRows.text(row, QStringLiteral("CTV_DVRY_WK_CODE")), false);
        PopupMenu1->popup(CTV_DVRY->viewport()->mapToGlobal(pos));
    });
    // The rider-order grid.
    connect(CTV_WK_ORD, &QTableView::clicked, this,
            [this](const QModelIndex &i) { m_board->riderOrderClicked(i.row()); });
    connect(CTV_WK_ORD, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The row under the pointer becomes the current one before the menu is shown. Below the
        // last row the index is invalid, which clears the current row, and the menu is still asked
        // for.
        CTV_WK_ORD->setCurrentIndex(CTV_WK_ORD->indexAt(pos));
        showRiderOrderMenu(CTV_WK_ORD->viewport()->mapToGlobal(pos));
    });
    // The waiting grid's ticks.
    connect(&b.waitingRows, &kv::dispatch::MapGridModel::checkEdited, this,
            [this](int row) { m_board->waitingTicked(row); });

    // Searches and filters.
    auto riderSearch = [this] {
        // The text reaches the board only here, on the button or Enter; typing alone filters
        // nothing.
        m_board->nameText = edtWorkControlWkName->text();
        m_board->filterRiders();
    };
    connect(btnWkControlWkNameSearch, &QPushButton::clicked, this, riderSearch);
    connect(edtWorkControlWkName, &QLineEdit::returnPressed, this, riderSearch);
    connect(cxButton2, &QPushButton::clicked, this, [this] {
        edtWorkControlWkName->clear();
        m_board->resetRiderSearch();
    });
    auto orderSearch = [this] {
        m_board->eaText = edtWorkControlEaAddr->text();
        m_board->stText = edtWorkControlStName->text();
        proc_Readycall_filter();
    };
    connect(btnWkControlEaAddrSearch, &QPushButton::clicked, this, orderSearch);
    connect(edtWorkControlEaAddr, &QLineEdit::returnPressed, this, orderSearch);
    connect(edtWorkControlStName, &QLineEdit::returnPressed, this, orderSearch);
    // The edits are emptied here and the board's copies in resetWaitingSearch, which also filters
    // again. Clearing one side only would leave a text on screen that is not applied, or the
    // reverse.
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        edtWorkControlEaAddr->clear();
        edtWorkControlStName->clear();
        m_board->resetWaitingSearch();
    });
    // Connected after the entries were added, so filling the list does not set off a filter run.
    // Unlike clicked, this signal also comes when code changes the index.
    connect(cbDvryShareCall, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_board->shareCall = i;
        proc_Readycall_filter();
    });
    // The click hands the button's new state to the board; applyPanels then sets all five status
    // buttons from the board, this one from allDown().
    connect(btnWkStatusAll, &QPushButton::clicked, this, [this](bool down) {
        m_board->setAll(down);
        applyPanels();
    });
    for (QPushButton *s : {btnWkStatusDrive, btnWkStatusWait, btnWkStatusRest, btnWkStatusOut}) {
        // All four states are read again at each click, so one handler serves every button and the
        // board never holds a mix of old and new states. "전체" follows in applyPanels.
        connect(s, &QPushButton::clicked, this, [this] {
            m_board->btnDrive = btnWkStatusDrive->isChecked();
            m_board->btnWait = btnWkStatusWait->isChecked();
            m_board->btnRest = btnWkStatusRest->isChecked();
            m_board->btnOut = btnWkStatusOut->isChecked();
            m_board->filterRiders();
            applyPanels();
        });
    }
    connect(btnWorkAllView, &QPushButton::clicked, this, [this] { m_board->showAllRiders(); });
    connect(chkReadyDraw, &QCheckBox::clicked, this, [this](bool on) { m_board->setDrawWaiting(on); });
    // The flag is taken by reference because the inner handler writes to it long after this call.
    // It is a field of the board's map drawing, not a local, so it lives as long as the board
    // does.
    auto infoBox = [this](QCheckBox *c, const char *kind, QString &flag) {
        connect(c, &QCheckBox::clicked, this, [this, kind, &flag](bool on) {
            flag = on ? QStringLiteral("Y") : QStringLiteral("N");
            m_board->drawing.setInfoBoxShown(flag, QString::fromLatin1(kind));
        });
        // Only a user's click runs the handler, so the box's starting state is put into the flag
        // here, without a call to the page.
        flag = c->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    };
    infoBox(chkMapInfoWK, "W", b.drawing.map.FS_WININFO_WK);
    infoBox(chkMapInfoST, "S", b.drawing.map.FS_WININFO_ST);
    infoBox(chkMapInfoCU, "C", b.drawing.map.FS_WININFO_CU);

    bindBranches();

    // Actions.
    auto dispatch = [this] {
        prepareActions();
        m_board->actions.dispatchChecked();
    };
    connect(btnWorkMultiBaecha, &QPushButton::clicked, this, dispatch);
    connect(btnWorkMultiBaecha2, &QPushButton::clicked, this, dispatch);
    connect(btnLeave, &QPushButton::clicked, this, [this] {
        prepareActions();
        m_board->actions.sendRiderOffDuty();
    });
}

// Hands the actions what they need from the session. It is called just before use and not once at
// start, because the checked delivery types and the other globals it reads can change while the
// window is open.
void TFRM_WORK_CONTROL::prepareActions()
{
    kv::dispatch::ClassicActions &a = m_board->actions;
    a.setUser(kv::orders::sessionAssignUser());
    a.setLockFlag(kv::dispatch::lockCthOfCheckedType(gsl_SelDvryTypeCd, DVRY_GRP_INFO));
    a.setDesk(kv::dispatch::installedMapDeskServices());
}

void TFRM_WORK_CONTROL::showCounters()
{
    showCounts(kv::dispatch::MapRiderPanel::counters());
}

// Copies the board's state to the widgets and never the other way. setChecked does not emit
// clicked, so setting the buttons here does not run their handlers and start another round.
void TFRM_WORK_CONTROL::applyPanels()
{
    const ClassicBoard &b = *m_board;
    // The height rule sizes the rows: the caption button and the column headers come on top.
    pnlWorkBaecha->setFixedHeight(b.riderOrderHeight > 1 ? b.riderOrderHeight + btnWorkBaechaNow->sizeHint().height() +
                                                               CTV_WK_ORD->horizontalHeader()->sizeHint().height()
                                                         : 1);
    // With a riderOrderHeight of 54 (two rows of 27), a button of 24 and a header of 22, the panel
    // is 100 high and both parts show. At 1 or less the panel shrinks to a strip of one pixel, and
    // button and grid are hidden with it.
    btnWorkBaechaNow->setVisible(b.riderOrderHeight > 1);
    CTV_WK_ORD->setVisible(b.riderOrderHeight > 1);
    // In layout 2 the waiting panel lies in a splitter and is sized by the user, so neither its
    // height nor its visibility is touched here.
    if (b.layout == 1) {
        // The same for the waiting rows under their header.
        pnlReadyOrder->setFixedHeight(b.waitingHeight > 0 ? b.waitingHeight + btnWorkMultiBaecha->sizeHint().height()
                                                          : 0);
        // Rows alone are not enough: without authority grade 4 the panel stays hidden whatever its
        // height.
        pnlReadyOrder->setVisible(b.waitingHeight > 0 && func_HasAuthGrade(4));
    }
    btnLeave->setVisible(b.leaveVisible);
    // The stack follows the board: the rider page is in front while mapVisible() holds, the
    // all-riders page otherwise.
    pnlMaps->setCurrentWidget(b.mapVisible() ? Chromium2 : Chromium1);
    btnWkStatusDrive->setChecked(b.btnDrive);
    btnWkStatusWait->setChecked(b.btnWait);
    btnWkStatusRest->setChecked(b.btnRest);
    btnWkStatusOut->setChecked(b.btnOut);
    btnWkStatusAll->setChecked(b.allDown());
    showCounters();
}

void TFRM_WORK_CONTROL::focusRider(const QString &wkCode)
{
    // The position in riderCodes() is used as the row in riderRows, so the two must stay in the
    // same order. An unknown code gives -1 and changes nothing.
    const int row = int(m_board->riderCodes().indexOf(wkCode));
    if (row < 0)
        return;
    // The row is translated to the proxy's order. A rider the filter hides has no valid index
    // there, and the current row then stays as it was. Setting the current row emits no clicked,
    // so the board is not told of a rider click again.
    const QModelIndex at = m_board->riderProxy.mapFromSource(m_board->riderRows.index(row, 0));
    if (at.isValid())
        CTV_DVRY->setCurrentIndex(at);
}

// ---- the board contract ----

void TFRM_WORK_CONTROL::proc_AllWorkFirstRead()
{
    m_board->readAllRiders();
    m_board->filterRiders();
}

void TFRM_WORK_CONTROL::proc_WorkReadInfo()
{
    m_board->readRiderInfo();
}

void TFRM_WORK_CONTROL::proc_WorkChangeInfo()
{
    m_board->changeRiderInfo();
}

void TFRM_WORK_CONTROL::proc_wk_filter()
{
    m_board->filterRiders();
}

// The searches and the share choice come through here, not straight to filterWaitingOrders, so
// that the rider-order height is worked out again once the filter has run and the page has been
// rebuilt.
void TFRM_WORK_CONTROL::proc_Readycall_filter()
{
    m_board->filterWaitingOrders();
    m_board->updateRiderOrderHeight();
}

void TFRM_WORK_CONTROL::GetReloadAllWokerMap()
{
    m_board->drawing.reloadAllRidersMap();
}
