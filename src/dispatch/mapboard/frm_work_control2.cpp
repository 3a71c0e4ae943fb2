/*
 * Builds the map board window and looks after its geometry. The constructor takes the models from
 * the panel logic, lays out the panels and grids, then adds the map, the rider panels and the
 * action controls; after that it restores the stored geometry, resets the selection, and only then
 * marks the window ready and loads the first page. Resizing or dragging a splitter starts a
 * one-second timer that saves the geometry. The lists and selection fields are references into the
 * logic object, so window and logic share one state.
 */
#include "dispatch/mapboard/frm_work_control2.h"

#include "dispatch/browserpage.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/boardcolumns.h"
#include "dispatch/mapboard/boarddrawinghost.h"
#include "dispatch/mapboard/boardgeometry.h"
#include "dispatch/mapboard/boardpanelmap.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "orders/sameday/samedaymodel.h"
#include "widgets/web/webpage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>

namespace {

QWidget *panel(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QTableView *grid(QWidget *parent, const char *name, kv::TextRowModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const auto &cols = model->columns();
    // The model has to be set before this loop: a header without sections ignores requests to hide
    // one. Visibility is taken from the column list once, when the grid is built.
    for (int c = 0; c < cols.size(); ++c)
        v->setColumnHidden(c, !cols.at(c).shown);
    return v;
}

} // namespace

// m_panelMap and m_logic are declared first in the class, so both exist before the references bind
// to the logic's members. Moving those declarations down would bind references through a null
// pointer. The panel map gets a window that is not built yet and may only store the pointer at
// this point.
TFRM_WORK_CONTROL2::TFRM_WORK_CONTROL2(QWidget *parent)
    : QWidget(parent), m_panelMap(std::make_unique<kv::dispatch::BoardPanelMap>(this)),
      m_logic(std::make_unique<kv::dispatch::MapBoardLogic>(*m_panelMap)), sMapCenterX(m_logic->waiting.sMapCenterX),
      sMapCenterY(m_logic->waiting.sMapCenterY), FS_WK_LIST(m_logic->riders.FS_WK_LIST),
      FWORK_CONTROL_ORD_NO(m_logic->waiting.FWORK_CONTROL_ORD_NO),
      FWORK_CONTROL_ORD_NO2(m_logic->waiting.FWORK_CONTROL_ORD_NO2), FSLSelectOrdNo(m_logic->waiting.FSLSelectOrdNo),
      FSLWkSelectOrdNo(m_logic->selection.FSLWkSelectOrdNo), FLastWkCode(m_logic->selection.FLastWkCode),
      FLastOrdNo(m_logic->waiting.FLastOrdNo), A1SelectOrd(m_logic->waiting.A1SelectOrd)
{
    setObjectName(QStringLiteral("FRM_WORK_CONTROL2"));
    setWindowTitle(QStringLiteral("지도관제"));
    // This is the design size: readGeometry passes size() as the default for width and height.
    resize(1600, 900);
    // The order matters. The panels' grids need the model pointers, the map needs the tool bar and
    // browser made by buildPanels, and the action controls dereference m_panels, so they come
    // after the rider panels.
    buildGrids();
    buildPanels();
    buildMap();
    buildRiderPanels();
    buildActionControls();

    // The panel order of the settings: riders left of the waiting orders.
    if (USER_SET.WorkWkControlView == 4)
        Splitter2->insertWidget(0, pnlWkInfo);
    cxlb_Wk_Info->clear();
    // Timer3 does not exist yet, so the resize caused here does not write the geometry back.
    readGeometry();
    FLastWkCode.clear();
    FLastOrdNo.clear();
    CS_MAP_COLOR_WK = QStringLiteral("#009D34");
    // An empty order instead of a null pointer: an empty ORD_NO then means that no order is
    // selected.
    A1SelectOrd = std::make_shared<TA1ORDER>();
    FWkAll = false;
    gbFirst = true;
    // The levels depend on the map kind: "1" gives 6 and 5, any other value 9 and 10.
    gs_MapLevel = USER_INFO.MAP_GUBUN == QLatin1String("1") ? QStringLiteral("6") : QStringLiteral("9");
    gs_MapLevelWk = USER_INFO.MAP_GUBUN == QLatin1String("1") ? QStringLiteral("5") : QStringLiteral("10");
    iZoomLevel.clear();
    gb_WorkControl2 = true;

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    // Each start() restarts the second, so a long drag ends in one write instead of one per
    // movement.
    Timer3->setSingleShot(true);
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, &TFRM_WORK_CONTROL2::writeGeometry);
    // The overload without arguments is chosen explicitly; start(int) would take the splitter
    // position as the interval.
    connect(Splitter1, &QSplitter::splitterMoved, Timer3, qOverload<>(&QTimer::start));
    connect(Splitter2, &QSplitter::splitterMoved, Timer3, qOverload<>(&QTimer::start));

    // Ready: the filters and the map act from here on.
    Tag = 1;
    // Tag must be 1 by now, since proc_MapFirstLoad returns at once while it is 0.
    panelsReady();
    proc_MapFirstLoad();
}

TFRM_WORK_CONTROL2::~TFRM_WORK_CONTROL2()
{
    gb_WorkControl2 = false;
    // The logic and its models are members and go right after this body, while the grids are child
    // widgets and go later, in the QWidget destructor. The grids must therefore drop the models
    // here.
    releasePanels();
    // Freed with its owner at the program's end: nobody may reach the window afterwards.
    if (FRM_WORK_CONTROL2 == this)
        FRM_WORK_CONTROL2 = nullptr;
}

void TFRM_WORK_CONTROL2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resize events can arrive while the constructor still runs, before the timer is made.
    if (Timer3)
        Timer3->start();
}

void TFRM_WORK_CONTROL2::readGeometry()
{
    // Without a parent the main window is an empty rectangle: a board of 1600 x 900 is then
    // centred at -800,-450, and the clamping below brings it back onto the screen.
    const kv::dispatch::BoardGeometry g = kv::dispatch::readBoardGeometry(
        go_IniFile, size(), parentWidget() ? parentWidget()->window()->geometry() : QRect());
    // A stored or centred place may lie partly off the screen (a smaller screen, a short main window):
    // keep the whole board, caption included, on the screen.
    QRect place = g.window;
    if (const QScreen *scr = parentWidget() ? parentWidget()->window()->screen() : screen()) {
        const QRect avail = scr->availableGeometry();
        // Shrinking comes first: std::clamp needs its lower bound not to exceed the upper one,
        // which holds only if the board is no larger than the available area.
        place.setSize(place.size().boundedTo(avail.size()));
        // QRect::right() is left + width - 1, hence the + 1. On an area 1920 wide starting at 0, a
        // board 1600 wide can have a left of at most 320, so a stored 500 becomes 320.
        place.moveLeft(std::clamp(place.left(), avail.left(), avail.right() + 1 - place.width()));
        place.moveTop(std::clamp(place.top(), avail.top(), avail.bottom() + 1 - place.height()));
    }
    setGeometry(place);
    Splitter2->setSizes({g.readyWidth, std::max(g.toolWidth - g.readyWidth, 50)});
    // With a width of 1600 and a tool width of 900 the map gets 700; the floor of 50 keeps it from
    // vanishing when the tool panel is as wide as the window. The splitter scales these values if
    // its real width differs.
    Splitter1->setSizes({g.toolWidth, std::max(g.window.width() - g.toolWidth, 50)});
}

void TFRM_WORK_CONTROL2::writeGeometry()
{
    kv::dispatch::BoardGeometry g;
    g.window = geometry();
    g.readyWidth = pnlReadyOrder->width();
    g.toolWidth = AdvToolPanel1->width();
    kv::dispatch::writeBoardGeometry(go_IniFile, g);
}

void TFRM_WORK_CONTROL2::buildGrids()
{
    // The panels' own models: the rows their logic writes.
    riderRows = m_logic->riders.model();
    readyRows = m_logic->waiting.model();
    riderOrderRows = m_logic->selection.model();
    nearOrderRows = m_logic->waiting.filteredModel();
}

void TFRM_WORK_CONTROL2::buildPanels()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    root->addWidget(Splitter1);

    // The tool panel: waiting orders | riders.
    AdvToolPanel1 = panel(Splitter1, "AdvToolPanel1");
    auto *toolLayout = new QVBoxLayout(AdvToolPanel1);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new QSplitter(Qt::Horizontal, AdvToolPanel1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    toolLayout->addWidget(Splitter2);

    pnlReadyOrder = panel(Splitter2, "pnlReadyOrder");
    auto *readyLayout = new QVBoxLayout(pnlReadyOrder);
    readyLayout->setContentsMargins(0, 0, 0, 0);
    readyLayout->setSpacing(2);
    pnlReadyTools = panel(pnlReadyOrder, "pnlReadyTools");
    // The layout installs itself on the widget, which then owns it, so the pointer is not kept.
    // The bar is still empty here.
    new QVBoxLayout(pnlReadyTools);
    pnlReadyTools->layout()->setContentsMargins(2, 2, 2, 2);
    readyLayout->addWidget(pnlReadyTools);
    cxGridDvryMultiOrder = grid(pnlReadyOrder, "cxGridDvryMultiOrder", readyRows);
    readyLayout->addWidget(cxGridDvryMultiOrder, 1);

    pnlWkInfo = panel(Splitter2, "pnlWkInfo");
    auto *wkLayout = new QVBoxLayout(pnlWkInfo);
    wkLayout->setContentsMargins(0, 0, 0, 0);
    wkLayout->setSpacing(2);
    pnlRiderTools = panel(pnlWkInfo, "pnlRiderTools");
    new QVBoxLayout(pnlRiderTools);
    pnlRiderTools->layout()->setContentsMargins(2, 2, 2, 2);
    wkLayout->addWidget(pnlRiderTools);
    CTV_DVRY = grid(pnlWkInfo, "CTV_DVRY", riderRows);
    wkLayout->addWidget(CTV_DVRY, 1);
    // Adding the panels again fixes their places, waiting orders at 0 and riders at 1, which the
    // stretch factor below counts on.
    Splitter2->addWidget(pnlReadyOrder);
    Splitter2->addWidget(pnlWkInfo);
    Splitter2->setStretchFactor(1, 1);

    // The map: a bar, the browser, the selected rider's orders over its bottom, the floating panel.
    pnlMap = panel(Splitter1, "pnlMap");
    auto *mapLayout = new QVBoxLayout(pnlMap);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->setSpacing(0);
    pnlMapTools = panel(pnlMap, "pnlMapTools");
    // buildMap casts this layout back to QHBoxLayout and adds its check boxes without testing the
    // result, so the type must stay.
    auto *mapTools = new QHBoxLayout(pnlMapTools);
    mapTools->setContentsMargins(2, 2, 2, 2);
    cxlb_Wk_Info = new QLabel(pnlMapTools);
    cxlb_Wk_Info->setObjectName(QStringLiteral("cxlb_Wk_Info"));
    mapTools->addWidget(cxlb_Wk_Info, 1);
    mapLayout->addWidget(pnlMapTools);

    Chromium1 = kv::newWebView(pnlMap);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    mapLayout->addWidget(Chromium1, 1);

    pnlWorkBaecha = panel(pnlMap, "pnlWorkBaecha");
    auto *baechaLayout = new QVBoxLayout(pnlWorkBaecha);
    baechaLayout->setContentsMargins(0, 0, 0, 0);
    CTV_WK_ORD = grid(pnlWorkBaecha, "CTV_WK_ORD", riderOrderRows);
    baechaLayout->addWidget(CTV_WK_ORD);
    pnlWorkBaecha->setFixedHeight(1);
    mapLayout->addWidget(pnlWorkBaecha);

    // Not added to mapLayout: it floats at its own position, above the browser because it is
    // created later. The filled background keeps the map from showing through.
    pnl_Order_View = panel(pnlMap, "pnl_Order_View");
    pnl_Order_View->setAutoFillBackground(true);
    auto *nearLayout = new QVBoxLayout(pnl_Order_View);
    nearLayout->setContentsMargins(1, 1, 1, 1);
    nearLayout->setSpacing(0);
    auto *nearTitle = new QLabel(QStringLiteral("  필터된 주문"), pnl_Order_View);
    nearTitle->setObjectName(QStringLiteral("lblOrderViewTitle"));
    nearLayout->addWidget(nearTitle);
    cxGridOrder = grid(pnl_Order_View, "cxGridOrder", nearOrderRows);
    nearLayout->addWidget(cxGridOrder);
    pnl_Order_View->setGeometry(10, 40, 420, 200);
    pnl_Order_View->hide();

    Splitter1->addWidget(AdvToolPanel1);
    Splitter1->addWidget(pnlMap);
    Splitter1->setStretchFactor(1, 1);
    // Starting sizes that match the 1600 design width; readGeometry replaces them.
    Splitter1->setSizes({900, 700});
    Splitter2->setSizes({380, 520});
}
