#pragma once
// The map board "지도관제": the riders of the user's branches, the orders waiting for a rider, the selected
// rider's orders and a map page that shows them. The order board's appliers keep it current through the
// dispatch-board contract (orders/orderservices.h); the page is driven by kv::dispatch::MapPage.
//
// Layout: the tool panel AdvToolPanel1 on the left holds the waiting orders (pnlReadyOrder) and the rider
// panel (pnlWkInfo) side by side (Splitter2); the map panel pnlMap fills the rest (Splitter1) with the
// browser Chromium1, the selected rider's orders (pnlWorkBaecha, over the bottom of the map) and the
// floating panel of the orders near the selected order (pnl_Order_View).

#include "foundation/records/records_order.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSplitter;
class QTableView;
class QTimer;
class QWebEngineView;

namespace kv {
class TextRowModel;
}
namespace kv::dispatch {
class MapPage;
class MapDrawing;
class BrowserPage;
class BoardDrawingHost;
class BoardPanelMap;
class MapBoardLogic;
class MapPanels;
class MapActionControls;
} // namespace kv::dispatch

class TFRM_WORK_CONTROL2 : public QWidget
{
    Q_OBJECT
    // The rider and order panels' logic comes first: the lists and the selection below are its own.
    std::unique_ptr<kv::dispatch::BoardPanelMap> m_panelMap;
    std::unique_ptr<kv::dispatch::MapBoardLogic> m_logic;

public:
    explicit TFRM_WORK_CONTROL2(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL2() override;

    // ---- The contract with the order board ----
    void proc_AllWorkFirstRead();
    void proc_WorkReadInfo();
    // The change step: proc_WorkChangeCount, proc_GetWorkOrder, proc_ChangeAddTime.
    void proc_WorkChangeInfo();
    void proc_WorkAddMenuList();
    void proc_wk_filter();
    void proc_Readycall_filter();
    void SetReadyCallUpdate(int ARow, const PA1Order &A1Ord);
    void SetDrawMapDeleteOrd(const PA1Order &A1Ord);
    void SetDrawMapOrdReadyAdd(const PA1Order &A1Ord, int AAddType);
    void GetReloadAllWokerMap();
    void redrawMovedRiders();
    void proc_OrderChangeMultiInfo(bool bStart);
    void proc_Send_Msg(int iTag, const QString &sMsg);
    bool fn_View_Work(const QString &sWkCode, int iType);

    // ---- Handlers the map page reaches ----
    // The rider grid's click on its focused row (the grid's Tag is 2 while the map clicks).
    void CTV_DVRYCellClick(Qt::MouseButton button);
    void cxButton1Click(); // the waiting orders' "초기화"
    void cxButton2Click(); // the riders' "초기화"
    void proc_Ord_Distance();
    QComboBox *cbDvryShareCall = nullptr; // "전체", "내그룹", "공유그룹" (the waiting panel's)

    // ---- Steps of the change step ----
    void proc_WorkChangeCount();
    void proc_GetWorkOrder();
    void proc_ChangeAddTime();
    // Shows the orders of a rider in CTV_WK_ORD (an empty code only clears); refresh keeps the rows.
    void proc_WorkOrder(const QString &ASWkCode, bool ARefresh);

    // ---- Panels ----
    QWidget *AdvToolPanel1 = nullptr;
    QSplitter *Splitter1 = nullptr; // tool panel | map
    QSplitter *Splitter2 = nullptr; // waiting orders | riders
    QWidget *pnlReadyOrder = nullptr;
    QWidget *pnlWkInfo = nullptr;
    QWidget *pnlMap = nullptr;
    QWidget *pnlWorkBaecha = nullptr;  // the selected rider's orders, height 1 while empty, else 110
    QWidget *pnl_Order_View = nullptr; // floating: the orders near the selected order
    QWidget *pnlRiderTools = nullptr;  // the rider panel's bars above the rider grid
    QWidget *pnlReadyTools = nullptr;  // the waiting panel's bars above the waiting grid
    QWidget *pnlMapTools = nullptr;    // the bar above the map
    QLabel *cxlb_Wk_Info = nullptr;    // the selected rider's name and counts

    // ---- Grids (component names as object names; rows through the models) ----
    QTableView *CTV_DVRY = nullptr;
    QTableView *cxGridDvryMultiOrder = nullptr;
    QTableView *CTV_WK_ORD = nullptr;
    QTableView *cxGridOrder = nullptr;
    kv::TextRowModel *riderRows = nullptr;      // CTV_DVRY
    kv::TextRowModel *readyRows = nullptr;      // cxGridDvryMultiOrder
    kv::TextRowModel *riderOrderRows = nullptr; // CTV_WK_ORD
    kv::TextRowModel *nearOrderRows = nullptr;  // cxGridOrder

    // ---- The map ----
    QWebEngineView *Chromium1 = nullptr;
    kv::dispatch::MapPage *mapPage() const { return m_page.get(); }
    kv::dispatch::MapDrawing *mapDrawing() const { return m_drawing.get(); }
    QLabel *lblMapInfo = nullptr;      // "지도표시"
    QCheckBox *chkMapInfoWK = nullptr; // 배송원 (the rider switch stays on)
    QCheckBox *chkMapInfoST = nullptr; // 출발지
    QCheckBox *chkMapInfoCU = nullptr; // 도착지
    // Builds the all-riders page and loads it (the first load only while gbFirst is set).
    void proc_MapFirstLoad();
    // Posts the page document when load is set; an empty document tells the user there is no position.
    void proc_GetWorkControl(const QByteArray &json, bool load);
    void proc_WorkOrderJsonParse(const PA1Order &A1Ord);
    bool func_ViewStCode(const QString &AStCode, bool ADefault);
    bool func_ViewBrCode(const QString &ABrCode);
    void proc_MapWinInfoBoxViewYN(const QString &AYN, const QString &AKind);
    // The page's answer (an alert text).
    void proc_MapReply(const QString &alertText);
    bool gbFirst = false; // the first page is still to be loaded
    bool FWkAll = false;
    QString iZoomLevel;                 // the page's last reported zoom
    QString &sMapCenterX, &sMapCenterY; // the page's last reported centre
    QString CS_MAP_COLOR_WK;
    QTimer *Timer1 = nullptr; // centres the map on the first rider once the page is loaded
    QTimer *Timer3 = nullptr; // writes the window geometry a second after the last resize

    // ---- Lists kept parallel to the grids, and the selection ----
    QStringList &FS_WK_LIST;            // rider code of CTV_DVRY's row i
    QStringList &FWORK_CONTROL_ORD_NO;  // order number of cxGridDvryMultiOrder's row i
    QStringList &FWORK_CONTROL_ORD_NO2; // order number of cxGridOrder's row i
    QStringList &FSLSelectOrdNo;        // waiting orders put on the map
    QStringList &FSLWkSelectOrdNo;      // rider orders marked in CTV_WK_ORD
    QString &FLastWkCode;               // the selected rider
    QString &FLastOrdNo;                // the waiting order last put on the map
    PA1Order &A1SelectOrd;              // the order whose surroundings are shown (empty ORD_NO: none)

    // ---- The rider and order panels ----
    kv::dispatch::MapBoardLogic &panelLogic() const { return *m_logic; }
    kv::dispatch::MapPanels *panels() const { return m_panels; }
    // The dispatch and order actions: buttons, menus and function keys.
    kv::dispatch::MapActionControls *actionControls() const { return m_actions; }

    // The window is set up (the filters and the map act only then).
    int Tag = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPanels();
    void buildGrids();
    void buildMap();
    void buildRiderPanels(); // after the panels and the map
    void panelsReady();      // once the window is ready
    void releasePanels();    // the grids let go of the panels' models before they go
    // After the rider panels.
    void buildActionControls();
    void readGeometry();
    void writeGeometry();
    void onLoadFinished(bool ok = true);

    std::unique_ptr<kv::dispatch::MapPage> m_page;
    std::unique_ptr<kv::dispatch::BrowserPage> m_browser;
    std::unique_ptr<kv::dispatch::BoardDrawingHost> m_host;
    std::unique_ptr<kv::dispatch::MapDrawing> m_drawing;
    kv::dispatch::MapPanels *m_panels = nullptr;
    kv::dispatch::MapActionControls *m_actions = nullptr;
};
