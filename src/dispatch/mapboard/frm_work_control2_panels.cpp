// The map board's rider panel, waiting orders and selected rider: the board's part of the contract that
// the panels' logic answers, and the panels' map calls on the board's page.

#include "dispatch/mapboard/boardpanelmap.h"
#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mapboard/mappanels.h"
#include "dispatch/mappage.h"
#include "foundation/records/globals.h"

#include <QLabel>
#include <QSplitter>
#include <QTableView>

namespace kv::dispatch {

// Carries the panels' drawing requests to the board's map page and drawing, and the board's calls
// to the shared logic in m_logic. On the map side, the calls that work on the page directly do
// nothing while there is no page. On the board side, buildRiderPanels creates the panels,
// panelsReady runs the first filters, and releasePanels takes everything down. In between, a call
// goes to the riders, waiting or selection part of m_logic, and where the result shows on the
// panels, m_panels is refreshed afterwards if it exists.
void BoardPanelMap::eraseOrder(const PA1Order &order)
{
    m_board->SetDrawMapDeleteOrd(order);
}

// The type is handed to the board unchanged. MapLogicView::readyOrderChanged, for example, passes
// 2 for a changed order that is already drawn.
void BoardPanelMap::drawWaitingOrder(const PA1Order &order, int addType)
{
    m_board->SetDrawMapOrdReadyAdd(order, addType);
}

void BoardPanelMap::redrawMovedRiders()
{
    m_board->redrawMovedRiders();
}

void BoardPanelMap::drawRiderOrder(const PA1Order &order, bool, bool)
{
    // The drawing compares the order with the grid's row itself.
    m_board->proc_WorkOrderJsonParse(order);
}

// Takes the selected rider's order drawing off the map: destination markers, the store markers no
// longer needed, and the lines. Without a page or a drawing it leaves everything as it is,
// including the drawing's own record of the rider's orders.
void BoardPanelMap::clearRiderOrderDrawing()
{
    MapPage *page = m_board->mapPage();
    MapDrawing *drawing = m_board->mapDrawing();
    if (!page || !drawing)
        return;
    // The loop walks its own copy of the id list, so the indexes stay valid whatever forgetMarker
    // does to the page's list.
    const QStringList markers = page->FSMARKER_LIST;
    for (qsizetype i = markers.size() - 1; i >= 0; --i) {
        const QString &id = markers.at(i);
        const bool destination = id.startsWith(QLatin1Char('D'));
        // A store marker goes only when the drawing says the store need not be shown. The question
        // is put for ids starting with S alone, and ids with any other first letter than D or S
        // stay on the map.
        const bool unusedStore = id.startsWith(QLatin1Char('S')) && !drawing->func_ViewStCode(id, false);
        if (destination || unusedStore) {
            page->hideMarkers(id);
            page->forgetMarker(id);
        }
    }
    const QStringList lines = page->FSLINE_LIST;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).startsWith(QLatin1Char('D'))) {
            page->hidePolyLine(lines.at(i));
            page->forgetLine(lines.at(i));
        }
    }
    drawing->forgetRiderOrders();
}

void BoardPanelMap::changeRiderMarker(const QString &wkCode, const QString &image, const QString &caption)
{
    if (MapPage *page = m_board->mapPage())
        page->changeImgMarkers_v02(wkCode, image, caption);
}

// Position and caption are read from the rider's record in MY_WORKER, not passed in, so the record
// must hold the new position before this is called.
void BoardPanelMap::moveRiderMarker(const QString &wkCode)
{
    MapPage *page = m_board->mapPage();
    // The code list and the record list run in parallel: the index found in the first is used in
    // the second. A code that is not listed gives -1 and nothing moves.
    const int i = MY_WORKER.MyWorkerWkArray.indexOf(wkCode);
    if (!page || i < 0)
        return;
    const TMyWorker &w = MY_WORKER.MyWorkerArray.at(i);
    page->moveMarkers_v02(wkCode, QString(w.WkLanX), QString(w.WkLatY), MapDrawing::func_WkMarkerInfo(w));
}

// Works in two ways. With a rider selected, that rider's overlay is closed and every other listed
// rider is shown. With an empty code, a rider is shown only when the record's WkMapMark2 is "S"; a
// marker whose rider has no record any more is passed over.
void BoardPanelMap::riderMarkerPass(const QString &selectedWkCode)
{
    MapPage *page = m_board->mapPage();
    if (!page)
        return;
    const QStringList riders = page->FSMARKER_ALL_WK_LIST;
    if (!selectedWkCode.isEmpty()) {
        page->closeOverlay(selectedWkCode);
        for (const QString &id : riders) {
            if (id != selectedWkCode)
                page->showMarkers_V02(id);
        }
        return;
    }
    for (const QString &id : riders) {
        const int i = MY_WORKER.MyWorkerWkArray.indexOf(id);
        if (i >= 0 && QString(MY_WORKER.MyWorkerArray.at(i).WkMapMark2) == QLatin1String("S"))
            page->showMarkers_V02(id);
    }
}

void BoardPanelMap::getInfo(const QString &kind)
{
    if (MapPage *page = m_board->mapPage())
        page->getInfo(kind);
}

} // namespace kv::dispatch

// Hands the form's widgets to the panels in one structure and binds the panels to the logic. The
// form's widgets and m_logic must already exist; pnl_Order_View is even used here, to look up its
// caption label.
void TFRM_WORK_CONTROL2::buildRiderPanels()
{
    kv::dispatch::MapPanelViews v;
    v.riders = CTV_DVRY;
    v.waiting = cxGridDvryMultiOrder;
    v.riderOrders = CTV_WK_ORD;
    v.filtered = cxGridOrder;
    v.riderTools = pnlRiderTools;
    v.readyTools = pnlReadyTools;
    v.mapTools = pnlMapTools;
    v.pnlWorkBaecha = pnlWorkBaecha;
    v.pnl_Order_View = pnl_Order_View;
    // The label is found by object name, so renaming it in the form leaves this pointer null.
    v.orderViewCaption = pnl_Order_View->findChild<QLabel *>(QStringLiteral("lblOrderViewTitle"));
    v.mapPanel = pnlMap;
    v.cxlb_Wk_Info = cxlb_Wk_Info;
    v.toolSplitter = Splitter1;
    v.readySplitter = Splitter2;
    m_panels = new kv::dispatch::MapPanels(*m_logic, v, this);
    cbDvryShareCall = m_panels->cbDvryShareCall;
    connect(m_panels, &kv::dispatch::MapPanels::mapReloadRequested, this, &TFRM_WORK_CONTROL2::GetReloadAllWokerMap);
    // At start the map shows the riders waiting and driving; resting and off-duty riders are not listed.
    m_logic->riders.btnWait = true;
    m_logic->riders.btnDrive = true;
    m_panels->fillBranches();
    m_panels->proc_GridLayoutLoad();
}

// The ready mark is set before the filters run, and one refresh at the end shows the result of
// both.
void TFRM_WORK_CONTROL2::panelsReady()
{
    m_logic->ready = true;
    m_logic->riders.proc_wk_filter();
    m_logic->waiting.proc_Readycall_filter();
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::releasePanels()
{
    // The action controls are bound to the panels: they go first.
    delete m_actions;
    m_actions = nullptr;
    // The panels are deleted here rather than left to the form as their parent, and the pointer is
    // cleared because the other methods test it before they refresh.
    delete m_panels;
    m_panels = nullptr;
    // Setting a null model detaches a view without deleting the model it showed, so the views stop
    // reading the logic's models from here on.
    for (QTableView *v : {CTV_DVRY, cxGridDvryMultiOrder, CTV_WK_ORD, cxGridOrder}) {
        if (v)
            v->setModel(nullptr);
    }
}

// The filter runs after the read so that it judges the newly read riders; the refresh comes last
// for the same reason.
void TFRM_WORK_CONTROL2::proc_AllWorkFirstRead()
{
    m_logic->riders.proc_AllWorkFirstRead();
    m_logic->riders.proc_wk_filter();
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::proc_WorkReadInfo()
{
    m_logic->riders.proc_WorkReadInfo();
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::proc_WorkChangeCount()
{
    m_logic->riders.refreshChangedRiders();
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::proc_GetWorkOrder()
{
    m_logic->selection.proc_GetWorkOrder();
    if (m_panels)
        m_panels->refresh();
}

// Changes the waiting orders' logic without refreshing the panels here, as do
// proc_Readycall_filter and SetReadyCallUpdate.
void TFRM_WORK_CONTROL2::proc_ChangeAddTime()
{
    m_logic->waiting.proc_ChangeAddTime();
}

void TFRM_WORK_CONTROL2::proc_WorkOrder(const QString &ASWkCode, bool ARefresh)
{
    m_logic->selection.proc_WorkOrder(ASWkCode, ARefresh);
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::proc_wk_filter()
{
    m_logic->riders.proc_wk_filter();
    if (m_panels)
        m_panels->refresh();
}

void TFRM_WORK_CONTROL2::proc_Readycall_filter()
{
    m_logic->waiting.proc_Readycall_filter();
}

// Type 1 asks the waiting orders' radius test; any other value, such as 0 or 2, asks the riders'
// own test.
bool TFRM_WORK_CONTROL2::fn_View_Work(const QString &sWkCode, int iType)
{
    return iType == 1 ? m_logic->waiting.fn_View_Work_Radius(sWkCode) : m_logic->riders.fn_View_Work(sWkCode);
}

void TFRM_WORK_CONTROL2::SetReadyCallUpdate(int ARow, const PA1Order &A1Ord)
{
    m_logic->waiting.SetReadyCallUpdate(ARow, A1Ord);
}

void TFRM_WORK_CONTROL2::CTV_DVRYCellClick(Qt::MouseButton button)
{
    if (!CTV_DVRY->currentIndex().isValid())
        return;
    // The view's row is a row of the proxy, which can differ from the model's. If filtering or
    // sorting puts model row 7 third on the screen, the current row is 2 and sourceRowAt gives 7,
    // which is what riderClick receives.
    const int row = m_logic->riders.proxy()->sourceRowAt(CTV_DVRY->currentIndex().row());
    if (m_panels)
        m_panels->riderClick(row, button == Qt::RightButton, 1);
}

void TFRM_WORK_CONTROL2::cxButton1Click()
{
    if (m_panels)
        m_panels->ordersReset();
}

// The same reset that MapActionControls::resetSearch makes for box 1; cxButton1Click matches its
// other boxes.
void TFRM_WORK_CONTROL2::cxButton2Click()
{
    if (m_panels)
        m_panels->riderReset();
}

void TFRM_WORK_CONTROL2::proc_Ord_Distance()
{
    m_logic->waiting.proc_Ord_Distance();
    if (m_panels)
        m_panels->refresh();
}
