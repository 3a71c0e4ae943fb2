/*
 * Builds the tool bars around the map, binds the four grids to their models and connects both to
 * MapBoardLogic, which holds the riders, the waiting orders and the selection. User actions write
 * their input into the logic and call it; refresh() then copies the logic's state back into
 * buttons, counters and panels. Grid clicks arrive through an event filter on the viewports: the
 * clicked row is made current at once, and the follow-up runs from one shared timer, so a later
 * click replaces a job still waiting. Column layouts of the rider and waiting grids are kept in
 * two ini files.
 */
#include "dispatch/mapboard/mappanels.h"

#include "dispatch/boardbranches.h"
#include "dispatch/orderpins.h"

#include "foundation/records/globals.h"
#include "foundation/records/pointerhold.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/delivery/riderlist.h"
#include "orders/grids/gridcolumns_view.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/dialogs/windowdrag.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/grids/pointerholdfilter.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace kv::dispatch {

namespace {

// Names a widget or timer and returns the same pointer with its own type, so that creation, naming
// and assignment fit in one expression. The object name is what findChild() and style sheets go
// by.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Adds a number field that reads "0" until refresh() fills it. An empty caption adds no label, for
// fields that stand right after a button which already names them.
QLabel *counter(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name)
{
    if (!caption.isEmpty())
        row->addWidget(new QLabel(caption, parent));
    auto *l = named(new QLabel(QStringLiteral("0"), parent), name);
    l->setMinimumWidth(28);
    l->setFrameShape(QFrame::StyledPanel);
    row->addWidget(l);
    return l;
}

QToolButton *toggle(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name, const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setCheckable(true);
    b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

QPushButton *button(QWidget *parent, QHBoxLayout *row, const QString &caption, const char *name)
{
    auto *b = named(new QPushButton(caption, parent), name);
    row->addWidget(b);
    return b;
}

// Needs a box layout on the tool panel to attach the row to; the callers therefore create a
// QVBoxLayout first when the panel has no layout.
QHBoxLayout *barRow(QWidget *tools)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    if (auto *box = qobject_cast<QBoxLayout *>(tools->layout()))
        box->addLayout(row);
    return row;
}

// Column c of the model is hidden as column c of the view, which relies on the proxy leaving the
// columns in the model's order.
void bindView(QTableView *view, MapGridModel *model, MapGridProxy *proxy)
{
    view->setModel(proxy);
    // A header click must not sort: the order comes from the proxy's own keys, and the view would
    // replace it with a single column.
    view->setSortingEnabled(false);
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnHidden(c, !model->columns().at(c).shown);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps text editors from opening. Check boxes still react, because the item delegate handles
    // their clicks before the triggers are looked at.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

// The timers are made first because bindGrids() connects header signals to layoutSave. The refresh
// comes last, when the widgets it fills have been built.
MapPanels::MapPanels(MapBoardLogic &logic, const MapPanelViews &views, QObject *parent)
    : QObject(parent), m_logic(logic), m_views(views)
{
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setSingleShot(true);
    // Single shot and restarted by each startJob(): two clicks within 100 ms lead to one job, the
    // later one.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &MapPanels::runJob);
    layoutSave = new QTimer(this);
    layoutSave->setSingleShot(true);
    // Dragging a column edge reports a stream of sizes. Each one restarts the 300 ms, so the files
    // are written once, after the dragging has paused.
    layoutSave->setInterval(300);
    connect(layoutSave, &QTimer::timeout, this, &MapPanels::proc_GridLayoutSave);
    buildRiderBars();
    buildReadyBars();
    bindGrids();
    buildShortcutMemo();
    if (m_views.pnl_Order_View && m_views.orderViewCaption) {
        // The floating panel moves only while the left button is held on its caption.
        m_drag = new kv::WindowDrag(m_views.pnl_Order_View);
        m_drag->addHandle(m_views.orderViewCaption);
    }
    refresh();
}

MapPanels::~MapPanels() = default;

// Builds three rows: status buttons with rider counts, order counts, and the name search with the
// branch list. Widgets join a row in the order they are created, so moving a line here moves the
// widget on screen. Without a rider tool panel nothing is built.
void MapPanels::buildRiderBars()
{
    QWidget *p = m_views.riderTools;
    if (!p)
        return;
    if (!p->layout())
        new QVBoxLayout(p);
    QHBoxLayout *r1 = barRow(p);
    r1->addWidget(new QLabel(QStringLiteral("배송원"), p));
    edtWkCnt = counter(p, r1, QString(), "edtWkCnt");
    btnWkStatusAll = toggle(p, r1, QStringLiteral("전체"), "btnWkStatusAll", QString());
    btnWkStatusDrive = toggle(p, r1, QStringLiteral("운행"), "btnWkStatusDrive", QStringLiteral("0001"));
    edtWkWorkCnt = counter(p, r1, QString(), "edtWkWorkCnt");
    btnWkStatusWait = toggle(p, r1, QStringLiteral("대기"), "btnWkStatusWait", QStringLiteral("0001"));
    edtWkWaitCnt = counter(p, r1, QString(), "edtWkWaitCnt");
    btnWkStatusRest = toggle(p, r1, QStringLiteral("휴식"), "btnWkStatusRest", QStringLiteral("0003"));
    edtWkRestCnt = counter(p, r1, QString(), "edtWkRestCnt");
    btnWkStatusOut = toggle(p, r1, QStringLiteral("퇴근"), "btnWkStatusOut", QStringLiteral("0002"));
    edtWkWorkOutCnt = counter(p, r1, QString(), "edtWkWorkOutCnt");
    r1->addStretch(1);
    // clicked() comes from the user's click and not from setChecked(), so refresh() can set these
    // buttons without starting the filter again.
    for (QToolButton *b : {btnWkStatusWait, btnWkStatusDrive, btnWkStatusRest, btnWkStatusOut})
        connect(b, &QToolButton::clicked, this, &MapPanels::statusClicked);
    connect(btnWkStatusAll, &QToolButton::clicked, this, [this](bool down) {
        m_logic.riders.setAll(down);
        // Refreshed before the filter so the four status buttons already show the new state, and
        // again after it for what the filter changed.
        refresh();
        m_logic.riders.proc_wk_filter();
        refresh();
    });

    QHBoxLayout *r2 = barRow(p);
    lbl1001 = counter(p, r2, QStringLiteral("접수"), "lbl1001");
    lbl2001 = counter(p, r2, QStringLiteral("요청"), "lbl2001");
    // These buttons serve as captions that look pressed. A click toggles a checkable button before
    // clicked() goes out, so the handler has to press it again.
    auto orderButton = [&](const QString &caption, const char *name) {
        auto *b = named(new QToolButton(p), name);
        b->setText(caption);
        b->setCheckable(true);
        b->setChecked(true);
        // The button stays pressed; nothing else.
        connect(b, &QToolButton::clicked, b, [b] { b->setChecked(true); });
        r2->addWidget(b);
    };
    orderButton(QStringLiteral("배차"), "CBT_DVRY_WA1");
    edtWork3001 = counter(p, r2, QString(), "edtWork3001");
    orderButton(QStringLiteral("출발"), "CBT_DVRY_WA3");
    edtWork3003 = counter(p, r2, QString(), "edtWork3003");
    orderButton(QStringLiteral("완료"), "CBT_DVRY_WA2");
    edtWork4001 = counter(p, r2, QString(), "edtWork4001");
    r2->addStretch(1);

    QHBoxLayout *r3 = barRow(p);
    edtWorkControlWkName = named(new QLineEdit(p), "edtWorkControlWkName");
    edtWorkControlWkName->setPlaceholderText(MapRiderPanel::kNameHint);
    r3->addWidget(edtWorkControlWkName, 1);
    btnWkControlWkNameSearch = button(p, r3, QStringLiteral("검색"), "btnWkControlWkNameSearch");
    cxButton2 = button(p, r3, QStringLiteral("초기화"), "cxButton2");
    cxButton5 = button(p, r3, QStringLiteral("새로고침"), "cxButton5");
    cccbBrName = named(new kv::CheckComboBox(p), "cccbBrName");
    cccbBrName->setMinimumWidth(120);
    r3->addWidget(cccbBrName);
    connect(edtWorkControlWkName, &QLineEdit::returnPressed, this, &MapPanels::riderSearch);
    connect(btnWkControlWkNameSearch, &QPushButton::clicked, this, &MapPanels::riderSearch);
    connect(cxButton2, &QPushButton::clicked, this, &MapPanels::riderReset);
    connect(cxButton5, &QPushButton::clicked, this, [this] {
        // The next rider-list load is complete; its answer rebuilds the grid.
        gs_DvryListStamp.clear();
        // With the order board present its rider list is loaded anew and the grid is rebuilt on
        // the answer; without it the grid is rebuilt straight away and nothing is loaded.
        if (FRM_ORD && FRM_ORD->sameDayBoard()) {
            kv::orders::RiderListLoad &load = FRM_ORD->sameDayBoard()->riders;
            // Connected before the load starts so that the answer cannot be missed. The connection
            // ends with its first signal; otherwise each press would leave one more behind and a
            // single answer would rebuild the grid several times. The signal's bool is not looked
            // at.
            connect(
                &load, &kv::orders::RiderListLoad::loaded, this,
                [this](bool) {
                    m_logic.riders.proc_AllWorkFirstRead();
                    m_logic.riders.proc_wk_filter();
                    refresh();
                },
                Qt::SingleShotConnection);
            load.proc_Dvry_List();
        } else {
            m_logic.riders.proc_AllWorkFirstRead();
            refresh();
        }
    });
    connect(cccbBrName, &kv::CheckComboBox::itemClicked, this, &MapPanels::branchClicked);
    connect(cccbBrName, &kv::CheckComboBox::itemCheckedChanged, this, [this] { branchChanged(); });
    connect(cccbBrName, &kv::CheckComboBox::closeUp, this, &MapPanels::branchCloseUp);
}

// Builds the waiting orders' two search boxes, then the row of choices that decide which orders
// are shown, and last the leave button on the map's own bar. Only that bar is missed out when
// mapTools is absent; without readyTools the function ends at once and the leave button is not
// made either.
void MapPanels::buildReadyBars()
{
    QWidget *p = m_views.readyTools;
    if (!p)
        return;
    if (!p->layout())
        new QVBoxLayout(p);
    QHBoxLayout *r1 = barRow(p);
    edtWorkControlStName = named(new QLineEdit(p), "edtWorkControlStName");
    edtWorkControlStName->setPlaceholderText(MapWaitingOrders::kStHint);
    r1->addWidget(edtWorkControlStName, 1);
    edtWorkControlEaAddr = named(new QLineEdit(p), "edtWorkControlEaAddr");
    edtWorkControlEaAddr->setPlaceholderText(MapWaitingOrders::kEaHint);
    r1->addWidget(edtWorkControlEaAddr, 1);
    btnWkControlEaAddrSearch = button(p, r1, QStringLiteral("검색"), "btnWkControlEaAddrSearch");
    cxButton1 = button(p, r1, QStringLiteral("초기화"), "cxButton1");

    QHBoxLayout *r2 = barRow(p);
    cbDvryShareCall = named(new QComboBox(p), "cbDvryShareCall");
    // The item's position is stored as waiting.shareCall (0 all, 1 own group, 2 shared), so the
    // order of the texts must not change.
    cbDvryShareCall->addItems({QStringLiteral("전체"), QStringLiteral("내그룹"), QStringLiteral("공유그룹")});
    // The choice is open only to user types that begin with '5'; for others the box is greyed with
    // its first entry showing.
    cbDvryShareCall->setEnabled(QString(USER_INFO.USER_TYPE_CD).startsWith(QLatin1Char('5')));
    r2->addWidget(cbDvryShareCall);
    chkWaitCall = named(new QCheckBox(QStringLiteral("대기주문 표시"), p), "chkWaitCall");
    chkWaitCall->setChecked(true);
    r2->addWidget(chkWaitCall);
    r2->addWidget(new QLabel(QStringLiteral("주문보기반경"), p));
    cbOrdDistance = named(new QComboBox(p), "cbOrdDistance");
    // orderDistanceChosen() receives the position, which here equals the kilometres: 0 for none, 3
    // for "3Km".
    cbOrdDistance->addItems({QStringLiteral("없음"), QStringLiteral("1Km"), QStringLiteral("2Km"),
                             QStringLiteral("3Km"), QStringLiteral("4Km"), QStringLiteral("5Km")});
    r2->addWidget(cbOrdDistance);
    r2->addWidget(new QLabel(QStringLiteral("배차반경"), p));
    cbDvyDistance = named(new QComboBox(p), "cbDvyDistance");
    // The position is handed on here too, in steps of 100 m: 4 stands for "400m".
    cbDvyDistance->addItems({QStringLiteral("없음"), QStringLiteral("100m"), QStringLiteral("200m"),
                             QStringLiteral("300m"), QStringLiteral("400m"), QStringLiteral("500m"),
                             QStringLiteral("600m")});
    r2->addWidget(cbDvyDistance);
    cxButton4 = button(p, r2, QStringLiteral("화면 초기화"), "cxButton4");
    r2->addStretch(1);

    // Both boxes are read whichever of them started the search, so a text typed in one but not yet
    // confirmed takes effect as well.
    auto filter = [this] {
        m_logic.waiting.eaText = edtWorkControlEaAddr->text();
        m_logic.waiting.stText = edtWorkControlStName->text();
        m_logic.waiting.proc_Readycall_filter();
    };
    connect(edtWorkControlEaAddr, &QLineEdit::returnPressed, this, filter);
    connect(edtWorkControlStName, &QLineEdit::returnPressed, this, filter);
    connect(btnWkControlEaAddrSearch, &QPushButton::clicked, this, filter);
    connect(cxButton1, &QPushButton::clicked, this, &MapPanels::ordersReset);
    // currentIndexChanged also fires when the program sets the index, unlike activated on the two
    // distance boxes, which answers only to the user's choice.
    connect(cbDvryShareCall, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_logic.waiting.shareCall = i;
        m_logic.waiting.proc_Readycall_filter();
    });
    connect(chkWaitCall, &QCheckBox::clicked, this, [this](bool on) {
        m_logic.waiting.setWaitShown(on);
        refresh();
    });
    connect(cbOrdDistance, &QComboBox::activated, this, [this](int i) {
        m_logic.waiting.orderDistanceChosen(i);
        refresh();
    });
    connect(cbDvyDistance, &QComboBox::activated, this, [this](int i) {
        m_logic.waiting.dispatchDistanceChosen(i);
        refresh();
    });
    connect(cxButton4, &QPushButton::clicked, this, [this] {
        // The tool panel back to 900 pixels, the waiting orders to 423.
        if (QSplitter *s = m_views.toolSplitter) {
            QList<int> sizes = s->sizes();
            if (sizes.size() == 2) {
                const int total = sizes.at(0) + sizes.at(1);
                // Widths of 700 and 900 add up to 1600 and become 900 and 700. With a total of 800
                // the second size is held at 0 instead of going negative, and the splitter fits
                // the sizes to the room it has.
                s->setSizes({900, qMax(0, total - 900)});
            }
        }
        if (QSplitter *s = m_views.readySplitter) {
            QList<int> sizes = s->sizes();
            if (sizes.size() == 2) {
                const int total = sizes.at(0) + sizes.at(1);
                s->setSizes({423, qMax(0, total - 423)});
            }
        }
    });

    if (QWidget *bar = m_views.mapTools) {
        btnLeave = named(new QPushButton(QStringLiteral("강제\n퇴근"), bar), "btnLeave");
        // Starts hidden; refresh() shows it while selection.leaveVisible is set.
        btnLeave->hide();
        if (bar->layout())
            bar->layout()->addWidget(btnLeave);
    }
}

// Gives each view its model and proxy and a filter on its viewport, since that is where an item
// view's mouse events arrive. Only the rider and waiting grids can have their columns moved and
// their layout saved; the other two have no layout watch.
void MapPanels::bindGrids()
{
    auto watchLayout = [this](QTableView *v) {
        // qOverload<> picks start() without arguments. The overload taking an interval would
        // accept the signal's first number, a column index, as milliseconds.
        connect(v->horizontalHeader(), &QHeaderView::sectionMoved, layoutSave, qOverload<>(&QTimer::start));
        connect(v->horizontalHeader(), &QHeaderView::sectionResized, layoutSave, qOverload<>(&QTimer::start));
    };
    if (QTableView *v = m_views.riders) {
        bindView(v, m_logic.riders.model(), m_logic.riders.proxy());
        // The rider code identifies the current row across changes of the list, where a row number
        // would come to mean another rider.
        kv::grid::keepSelection(v, QStringLiteral("CTV_DVRY_WK_CODE"));
        v->horizontalHeader()->setSectionsMovable(true);
        watchLayout(v);
        // The rider panel is never narrower than 50 pixels.
        if (QWidget *panel = v->parentWidget())
            panel->setMinimumWidth(50);
        v->viewport()->installEventFilter(this);
        // The rows under the pointer stay where they are while it rests on the list (pointerhold.h).
        m_riderHold = new kv::PointerHold(this);
        (new kv::PointerHoldFilter(m_riderHold, this))->watch(v->viewport());
        // The filter feeds this hold from the pointer and the proxy is given the same object, so
        // both have to share one instance.
        m_logic.riders.proxy()->setHold(m_riderHold);
    }
    if (QTableView *v = m_views.waiting) {
        bindView(v, m_logic.waiting.model(), m_logic.waiting.proxy());
        // An order a poll takes off a grid leaves no row current there: the neighbour the view would make
        // current instead is not what was clicked, and a click's deferred job or a menu then acts on nothing.
        kv::grid::keepSelection(v, QStringLiteral("DMO_ORD_NO"));
        v->horizontalHeader()->setSectionsMovable(true);
        watchLayout(v);
        v->viewport()->installEventFilter(this);
        // A click in the check column starts nothing in waitingClick(); the tick itself arrives
        // here, and tickStartsJob() decides whether the row's job follows.
        connect(m_logic.waiting.model(), &MapGridModel::checkEdited, this,
                [this](int row, const QString &, const QString &value) {
                    if (m_logic.waiting.tickStartsJob(row, value))
                        startJob(2);
                });
    }
    if (QTableView *v = m_views.riderOrders) {
        bindView(v, m_logic.selection.model(), m_logic.selection.proxy());
        kv::grid::keepSelection(v, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        v->viewport()->installEventFilter(this);
    }
    if (QTableView *v = m_views.filtered) {
        bindView(v, m_logic.waiting.filteredModel(), m_logic.waiting.filteredProxy());
        kv::grid::keepSelection(v, QStringLiteral("cxGrid_ORD_NO"));
        v->viewport()->installEventFilter(this);
    }
}

void MapPanels::buildShortcutMemo()
{
    // The memo floats over the map panel, or over the tool bar when there is no map panel, and is
    // in no layout; hence the fixed geometry. The buttons that open it sit on the tool bar, so
    // without one it is not made.
    QWidget *over = m_views.mapPanel ? m_views.mapPanel : m_views.mapTools;
    if (!over || !m_views.mapTools)
        return;
    auto *memo = named(new QPlainTextEdit(over), "memoToolkey");
    memo->setReadOnly(true);
    const QString dashes = QStringLiteral("------------------------------------------");
    memo->setPlainText(QStringList{
        QStringLiteral(" ※단 축 키"), dashes, QStringLiteral("F1 : 배송원명 검색에 포커스 (한번 더 누름 초기화)"),
        QStringLiteral("F2 : 가맹점명 검색에 포커스 (한번 더 누름 초기화)"),
        QStringLiteral("F3 : 도착지 검색에 포커스 (한번 더 누름 초기화)"),
        QStringLiteral("F4 : 선택한 배송원에게 메세지 보내기"), QStringLiteral("F5 : 배차취소(요청으로 변경)"),
        QStringLiteral("F6 : 출발취소(요청으로 변경)"), QStringLiteral("F7 : 주문취소"),
        QStringLiteral("F8 : 주문복사(요청)"), QStringLiteral("F9 : 체크주문 지정배차"),
        QStringLiteral("F10 : 배달&테이크 수정화면 표시"), QStringLiteral("F11 : 배차"),
        QStringLiteral("F12 : 대기변경"), QStringLiteral("지도 우클릭 : 초기화"), dashes}
                           .join(QLatin1Char('\n')));
    memo->setGeometry(2, 37, 330, 300);
    memo->hide();
    memoToolkey = memo;
    // Shared by both buttons. Each opening puts the memo back at its place and raises it, as
    // refresh() may have raised another panel over it.
    auto toggleMemo = [memo] {
        memo->move(2, 37);
        memo->setVisible(!memo->isVisible());
        if (memo->isVisible())
            memo->raise();
    };
    if (QLayout *bar = m_views.mapTools->layout()) {
        cxButton6 = named(new QPushButton(QStringLiteral("지도 초기화"), m_views.mapTools), "cxButton6");
        bar->addWidget(cxButton6);
        // Passed on as a signal: the map is not reloaded here, whoever listens does it.
        connect(cxButton6, &QPushButton::clicked, this, &MapPanels::mapReloadRequested);
        cxButton3 = named(new QPushButton(QStringLiteral("▼"), m_views.mapTools), "cxButton3");
        cxButton8 = named(new QPushButton(QStringLiteral("단축키 설명"), m_views.mapTools), "cxButton8");
        bar->addWidget(cxButton3);
        bar->addWidget(cxButton8);
        connect(cxButton3, &QPushButton::clicked, memo, toggleMemo);
        connect(cxButton8, &QPushButton::clicked, memo, toggleMemo);
    }
}

QString MapPanels::riderLayoutFile()
{
    // The name is appended without a separator, so gs_AppPath must already end with one. The same
    // holds for the waiting grid's file.
    return gs_AppPath + QStringLiteral("FRM_WORK_CONTROL2_CTV_DVRY1.ini");
}

QString MapPanels::waitingLayoutFile()
{
    return gs_AppPath + QStringLiteral("FRM_WORK_CONTROL2_cxGridDvryMultiOrder.ini");
}

namespace {
const QString kLayoutSection = QStringLiteral("Layout");
}

// One timer serves both grids, so both files are written whichever header was changed.
void MapPanels::proc_GridLayoutSave()
{
    if (m_views.riders) {
        IniFile ini(riderLayoutFile());
        kv::orders::ViewColumns cols(m_views.riders);
        kv::orders::saveGridLayout(ini, kLayoutSection, cols);
    }
    if (m_views.waiting) {
        IniFile ini(waitingLayoutFile());
        kv::orders::ViewColumns cols(m_views.waiting);
        kv::orders::saveGridLayout(ini, kLayoutSection, cols);
    }
}

void MapPanels::proc_GridLayoutLoad()
{
    // Only the rider file is looked for: without it the waiting grid keeps its built-in layout as
    // well.
    if (!QFileInfo::exists(riderLayoutFile()))
        return;
    // Loading moves and resizes columns, which would start layoutSave and write back what was just
    // read. QSignalBlocker accepts a null header, so a missing view needs no test here.
    QSignalBlocker quietRiders(m_views.riders ? m_views.riders->horizontalHeader() : nullptr);
    QSignalBlocker quietWaiting(m_views.waiting ? m_views.waiting->horizontalHeader() : nullptr);
    if (m_views.riders) {
        IniFile ini(riderLayoutFile());
        kv::orders::ViewColumns cols(m_views.riders);
        kv::orders::loadGridLayout(ini, kLayoutSection, cols);
    }
    if (m_views.waiting) {
        IniFile ini(waitingLayoutFile());
        kv::orders::ViewColumns cols(m_views.waiting);
        kv::orders::loadGridLayout(ini, kLayoutSection, cols);
        // The check column stays first and the group number second, whatever the file says.
        const QStringList fixed{QStringLiteral("DMO_ORD_CHK"), QStringLiteral("DMO_ORD_GRP_NO")};
        // If the file puts the check column at position 3, the first pass swaps positions 0 and 3.
        // The second pass cannot disturb it: the group number is then never at 0, and the swap
        // touches only position 1 and the place where the group number stands.
        for (int want = 0; want < fixed.size(); ++want) {
            const int at = cols.positionOf(fixed.at(want));
            if (at < 0 || at == want)
                continue;
            // Both widths are read before the swap because swapSections() takes each width along
            // with its column. With widths of 30 at position 0 and 120 at position 3, the same
            // figures are written back to those positions afterwards.
            const int wantWidth = cols.widthAt(want), atWidth = cols.widthAt(at);
            m_views.waiting->horizontalHeader()->swapSections(want, at);
            // Each position keeps its width.
            cols.setWidth(want, wantWidth);
            cols.setWidth(at, atWidth);
        }
    }
}

// Remembers the press on the rider list and acts on button releases in the four grids. It runs
// ahead of the view's own handling and passes the event on, so the view still does its part, such
// as toggling a check box, after the click has been dealt with here.
bool MapPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_views.riders && watched == m_views.riders->viewport()) {
        const auto *me = static_cast<QMouseEvent *>(event);
        m_riderPress.press(m_views.riders->indexAt(me->position().toPoint()), QStringLiteral("CTV_DVRY_WK_CODE"),
                           me->button());
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    const bool right = me->button() == Qt::RightButton;
    // Releases of other buttons, the middle one for instance, select nothing.
    if (me->button() != Qt::LeftButton && !right)
        return QObject::eventFilter(watched, event);
    const QPoint global = me->globalPosition().toPoint();
    auto viewOf = [&](QTableView *v) { return v && watched == v->viewport(); };
    if (viewOf(m_views.riders)) {
        // The rider pressed, not the one a re-sort has moved under the pointer since; nothing when it
        // left the list.
        const bool held = m_riderPress.pressedOn(m_views.riders->model(), me->button());
        const QModelIndex at = held ? m_riderPress.now() : m_views.riders->indexAt(me->position().toPoint());
        // Row and code are taken before clear() drops the press; the notice below still needs the
        // code.
        const QString pressedCode = m_riderPress.key();
        m_riderPress.clear();
        if (held && !at.isValid()) {
            // The rider pressed left the list before the release: nothing acts on another.
            func_ShowMsg(riderGoneText(pressedCode), QStringLiteral("I"));
        }
        if (at.isValid()) {
            m_views.riders->setCurrentIndex(at);
            // The view counts rows in the proxy's order and the logic in the model's, so the row
            // is translated before it is handed over.
            riderClick(m_logic.riders.proxy()->sourceRowAt(at.row()), right, 1);
            // Asked for after riderClick(), because the menu is given the rider code as the click
            // has left it in the selection.
            if (right)
                emit riderMenuRequested(m_logic.selection.FSELECT_WK_CODE, global);
        }
    } else if (viewOf(m_views.waiting)) {
        waitingClick(m_views.waiting->indexAt(me->position().toPoint()), right, global);
    } else if (viewOf(m_views.riderOrders)) {
        riderOrderClick(m_views.riderOrders->indexAt(me->position().toPoint()), right, global);
    } else if (viewOf(m_views.filtered)) {
        const QModelIndex at = m_views.filtered->indexAt(me->position().toPoint());
        // The filtered list has no menu; a right click there does not even move the current row.
        if (at.isValid() && !right) {
            m_views.filtered->setCurrentIndex(at);
            startJob(3);
        }
    }
    return QObject::eventFilter(watched, event);
}

// Takes a row of the model, not of the view. Besides the rider grid, riderSearch() comes through
// here, so a rider that was found is treated like one that was clicked. A row out of range, such
// as the -1 of a failed lookup, is ignored before a job is started.
void MapPanels::riderClick(int sourceRow, bool rightButton, int gridTag)
{
    MapGridModel *m = m_logic.riders.model();
    if (sourceRow < 0 || sourceRow >= m->rowCount())
        return;
    // Only a left click queues the marking of the selected row; the timer fires from the event
    // loop, so it comes after the selection below.
    if (!rightButton)
        startJob(4);
    // Holds the click's origin just while the selection handles it and goes back to 1, the rider
    // grid, right after.
    m_riderGridTag = gridTag;
    const QString code = m->text(sourceRow, QStringLiteral("CTV_DVRY_WK_CODE"));
    const QString attend = m->text(sourceRow, QStringLiteral("CTV_DVRY_ATTEND"));
    const RiderClickResult r = m_logic.selection.riderClick(code, attend, rightButton, gridTag);
    m_riderGridTag = 1;
    // A refused click has already moved the grid's current row, so it is put back on the rider
    // named in the answer. His place in FS_WK_LIST is used as the model row, which requires both
    // to run in the same order. If he is not listed or is filtered out, the index is invalid and
    // the current row stays.
    if (r.refused && !r.refocusWkCode.isEmpty() && m_views.riders) {
        const int src = int(m_logic.riders.FS_WK_LIST.indexOf(r.refocusWkCode));
        const QModelIndex at = m_logic.riders.proxy()->mapFromSource(m->index(src, 0));
        if (at.isValid())
            m_views.riders->setCurrentIndex(at);
    }
    refresh();
}

void MapPanels::waitingClick(const QModelIndex &index, bool rightButton, const QPoint &globalPos)
{
    if (!index.isValid())
        return;
    m_views.waiting->setCurrentIndex(index);
    const int row = m_logic.waiting.proxy()->sourceRowAt(index.row());
    // The clicked order is kept before the menu is requested, since the menu receives FO_ORD_NO
    // from it.
    m_logic.waiting.keepClicked(row);
    if (rightButton) {
        emit waitingMenuRequested(m_logic.waiting.FO_ORD_NO, globalPos);
        return;
    }
    // A click on the check box is left to checkEdited, which knows whether the box was ticked or
    // unticked.
    if (index.column() != m_logic.waiting.model()->columnOf(QStringLiteral("DMO_ORD_CHK")))
        startJob(2);
}

void MapPanels::riderOrderClick(const QModelIndex &index, bool rightButton, const QPoint &globalPos)
{
    if (!index.isValid())
        return;
    m_views.riderOrders->setCurrentIndex(index);
    const int row = m_logic.selection.proxy()->sourceRowAt(index.row());
    // The selection may turn the click down; then neither the menu nor the job follows, though the
    // row stays current.
    if (!m_logic.selection.orderRowClick(row))
        return;
    if (rightButton)
        emit riderOrderMenuRequested(m_logic.selection.orderMenu(row), globalPos);
    else
        startJob(1);
}

// Gives the model row of a view's current row, or -1 when there is none or the view has no
// MapGridProxy. Jobs ask when they run and not when the click happens, so a row that has moved in
// the meantime is still the right one.
int MapPanels::focusedSource(QTableView *view) const
{
    if (!view || !view->currentIndex().isValid())
        return -1;
    auto *proxy = qobject_cast<MapGridProxy *>(view->model());
    return proxy ? proxy->sourceRowAt(view->currentIndex().row()) : -1;
}

// There is one place for a waiting job: 1 marks a rider order, 2 handles a waiting order, 3 a
// filtered order, 4 marks the selected rider. A click on a rider (4) followed within 100 ms by one
// on a waiting order (2) runs only job 2.
void MapPanels::startJob(int job)
{
    m_job = job;
    Timer2->start();
}

// The grid jobs may be handed -1 when their row has left the grid since the click. The refresh
// follows in each case, as a job can change what the panels show.
void MapPanels::runJob()
{
    Timer2->stop();
    switch (m_job) {
    case 1:
        m_logic.selection.markOrderRow(focusedSource(m_views.riderOrders));
        break;
    case 2:
        m_logic.waiting.waitingRowJob(focusedSource(m_views.waiting));
        break;
    case 3:
        m_logic.waiting.filteredRowJob(focusedSource(m_views.filtered));
        break;
    case 4:
        m_logic.selection.markSelectedRow();
        break;
    default:
        break;
    }
    refresh();
}

void MapPanels::statusClicked()
{
    MapRiderPanel &r = m_logic.riders;
    r.btnWait = btnWkStatusWait->isChecked();
    r.btnDrive = btnWkStatusDrive->isChecked();
    r.btnRest = btnWkStatusRest->isChecked();
    r.btnOut = btnWkStatusOut->isChecked();
    // The "all" button is derived from the other four: releasing one of them releases it, and
    // pressing the last missing one presses it.
    btnWkStatusAll->setChecked(r.allDown());
    r.proc_wk_filter();
    refresh();
}

void MapPanels::riderSearch()
{
    m_logic.riders.nameText = edtWorkControlWkName ? edtWorkControlWkName->text() : QString();
    const QString code = m_logic.riders.searchName();
    if (!code.isEmpty()) {
        const int src = int(m_logic.riders.FS_WK_LIST.indexOf(code));
        if (m_views.riders) {
            // A rider found but hidden by the filter has no proxy row; the invalid index then
            // clears the current row, while the click below still selects him by his model row.
            const QModelIndex at = m_logic.riders.proxy()->mapFromSource(m_logic.riders.model()->index(src, 0));
            m_views.riders->setCurrentIndex(at);
        }
        // Handled as a left click from the rider grid, so the selection and its deferred marking
        // follow as usual.
        riderClick(src, false, 1);
    } else if (m_logic.riders.nameText.isEmpty()) {
        // With no name given, emptying the box brings its hint back and the focus goes to the map.
        // A name that matches nobody stays in the box for correction.
        if (edtWorkControlWkName)
            edtWorkControlWkName->clear();
        if (m_views.mapPanel)
            m_views.mapPanel->setFocus();
    }
    refresh();
}

void MapPanels::riderReset()
{
    // Clearing the box does not emit returnPressed, so no search runs; resetName() does the work
    // in the logic.
    if (edtWorkControlWkName)
        edtWorkControlWkName->clear();
    m_logic.riders.resetName();
    refresh();
}

// The store and destination boxes feed one filter, so both are emptied, whichever of them asked
// for the reset.
void MapPanels::ordersReset()
{
    if (edtWorkControlEaAddr)
        edtWorkControlEaAddr->clear();
    if (edtWorkControlStName)
        edtWorkControlStName->clear();
    m_logic.waiting.resetOrders();
    refresh();
}

// Needs the search box made by buildRiderBars().
void MapPanels::focusRiderSearch()
{
    // A second press clears the search.
    if (edtWorkControlWkName->hasFocus())
        riderReset();
    edtWorkControlWkName->setFocus();
}

void MapPanels::focusStoreSearch()
{
    // A second press here also drops the destination text, because ordersReset() resets the shared
    // filter.
    if (edtWorkControlStName->hasFocus())
        ordersReset();
    edtWorkControlStName->setFocus();
}

void MapPanels::focusDestinationSearch()
{
    if (edtWorkControlEaAddr->hasFocus())
        ordersReset();
    edtWorkControlEaAddr->setFocus();
}

void MapPanels::fillBranches()
{
    fillBoardBranches(cccbBrName);
}

void MapPanels::copyOrderBoardBranches()
{
    // The namespace has to be written out: inside the class the bare name finds this method, which
    // takes no argument.
    kv::dispatch::copyOrderBoardBranches(cccbBrName);
}

void MapPanels::copyBranchStates(const QList<bool> &states)
{
    if (!cccbBrName)
        return;
    // The tag is 2 while the program sets the items and 0 again afterwards, which tells these
    // changes from the user's own ticks; each change can reach branchChanged() through the box's
    // signal.
    cccbBrName->setTag(2);
    // Stops at the shorter of the two: five states for three items set three, and two states leave
    // the third item as it was.
    for (int i = 0; i < states.size() && i < cccbBrName->itemCount(); ++i)
        cccbBrName->setItemChecked(i, states.at(i));
    cccbBrName->setTag(0);
}

void MapPanels::branchClicked(int row)
{
    boardBranchClicked(cccbBrName, row);
}

void MapPanels::branchChanged()
{
    boardBranchChanged(cccbBrName);
}

void MapPanels::branchCloseUp()
{
    boardBranchCloseUp(cccbBrName);
}

// Brings the widgets in line with the logic and may be called at any time after construction, as
// often as needed. Widgets of a bar that was not built are skipped. Call it after changing the
// logic, since nothing here follows such a change by itself.
void MapPanels::refresh()
{
    if (!m_logic.selection.leftNotice.isEmpty()) {
        // Told after the change that unticked him (a batch may be under way), once.
        QTimer::singleShot(0, this, [text = std::exchange(m_logic.selection.leftNotice, QString())] {
            func_ShowMsg(text, QStringLiteral("I"));
        });
    }
    const MapRiderPanel &r = m_logic.riders;
    // One pointer is tested for all five buttons because buildRiderBars() makes them together.
    if (btnWkStatusAll) {
        btnWkStatusWait->setChecked(r.btnWait);
        btnWkStatusDrive->setChecked(r.btnDrive);
        btnWkStatusRest->setChecked(r.btnRest);
        btnWkStatusOut->setChecked(r.btnOut);
        btnWkStatusAll->setChecked(r.allDown());
    }
    const MapRiderCounters c = MapRiderPanel::counters();
    auto setNum = [](QLabel *l, int n) {
        if (l)
            l->setText(QString::number(n));
    };
    setNum(edtWkCnt, c.all);
    setNum(edtWkWorkCnt, c.work);
    setNum(edtWkWaitCnt, c.wait);
    setNum(edtWkWorkOutCnt, c.out);
    setNum(edtWkRestCnt, c.rest);
    setNum(edtWork3001, c.c3001);
    setNum(edtWork3003, c.c3003);
    setNum(edtWork4001, c.c4001);
    // The two order counts belong to the order board; while there is none, the last figures stay.
    if (FRM_ORD) {
        if (lbl1001)
            lbl1001->setText(FRM_ORD->statusCounts()->countText(1001));
        if (lbl2001)
            lbl2001->setText(FRM_ORD->statusCounts()->countText(2001));
    }
    if (m_views.cxlb_Wk_Info)
        m_views.cxlb_Wk_Info->setText(m_logic.selection.label);
    if (m_views.pnlWorkBaecha) {
        m_views.pnlWorkBaecha->setFixedHeight(m_logic.selection.panelHeight);
        // A height of 1 or less means the panel is folded away. Once it is open and raised, a
        // visible shortcut memo is raised after it, or the panel would cover the memo.
        if (m_logic.selection.panelHeight > 1) {
            m_views.pnlWorkBaecha->raise();
            if (memoToolkey && memoToolkey->isVisible())
                memoToolkey->raise();
        }
    }
    // This has to come before the visibility is set below, or an empty order view would stay open
    // until the next refresh.
    if (m_logic.waiting.filteredModel()->rowCount() == 0)
        m_logic.waiting.orderViewShown = false; // the order board may have taken the last one away
    if (m_views.pnl_Order_View) {
        m_views.pnl_Order_View->setVisible(m_logic.waiting.orderViewShown);
        if (m_logic.waiting.orderViewShown)
            m_views.pnl_Order_View->raise();
    }
    if (btnLeave)
        btnLeave->setVisible(m_logic.selection.leaveVisible);
    // nameText is filled only by a search, so it is still empty while the user types a name.
    // Without the focus test a refresh arriving at that moment would wipe the half-typed text.
    if (edtWorkControlWkName && m_logic.riders.nameText.isEmpty() && !edtWorkControlWkName->hasFocus())
        edtWorkControlWkName->clear();
}

} // namespace kv::dispatch
