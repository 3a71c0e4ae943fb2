#pragma once
// The map board's rider and waiting-order panels on the window: their bars (counters, status buttons,
// searches, branch picker, radius choices), the grids bound to the panels' models, the clicks and the
// deferred click jobs (Timer2). The board builds the grids and panels; this binds them to the logic.

#include "dispatch/mapboard/mapboardlogic.h"
#include "foundation/records/keptrows.h"

#include <QObject>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

namespace kv {
class CheckComboBox;
class PointerHold;
class WindowDrag;
} // namespace kv

namespace kv::dispatch {

// The window's parts the panels fill and bind.
struct MapPanelViews
{
    QTableView *riders = nullptr;      // CTV_DVRY
    QTableView *waiting = nullptr;     // cxGridDvryMultiOrder
    QTableView *riderOrders = nullptr; // CTV_WK_ORD
    QTableView *filtered = nullptr;    // cxGridOrder
    QWidget *riderTools = nullptr;     // the bars above the rider grid
    QWidget *readyTools = nullptr;     // the bars above the waiting grid
    QWidget *mapTools = nullptr;       // the bar above the map
    QWidget *pnlWorkBaecha = nullptr;  // the selected rider's orders
    QWidget *pnl_Order_View = nullptr; // the floating panel of the orders near the selected one
    QWidget *orderViewCaption = nullptr;
    QWidget *mapPanel = nullptr; // takes the focus after a search
    QLabel *cxlb_Wk_Info = nullptr;
    QSplitter *toolSplitter = nullptr;  // tool panel | map
    QSplitter *readySplitter = nullptr; // waiting orders | riders
};

class MapPanels : public QObject
{
    Q_OBJECT
public:
    MapPanels(MapBoardLogic &logic, const MapPanelViews &views, QObject *parent = nullptr);
    ~MapPanels() override;

    // Shows what the logic holds now: counters, label, panel heights, the floating panel, btnLeave.
    void refresh();
    // The user's branches into the picker (all checked, "전체" first for a head-office user), then the
    // order board's states copied in.
    void fillBranches();
    // Copies the order board's branch states in without acting on them (its Tag is 2 meanwhile).
    void copyBranchStates(const QList<bool> &states);
    void copyOrderBoardBranches();

    // The handlers the board's keys and page also run.
    void riderClick(int sourceRow, bool rightButton, int gridTag);
    void riderSearch();
    void riderReset();
    void ordersReset();
    void focusRiderSearch();
    void focusStoreSearch();
    void focusDestinationSearch();

    // The two grid layouts in the program folder ("FRM_WORK_CONTROL2_CTV_DVRY1.ini" and
    // "FRM_WORK_CONTROL2_cxGridDvryMultiOrder.ini"): restored only when the rider grid's file exists; the
    // waiting grid's check and group-number columns are put back first and second.
    void proc_GridLayoutLoad();
    void proc_GridLayoutSave();
    static QString riderLayoutFile();
    static QString waitingLayoutFile();

    // Controls (component names as object names).
    QLabel *edtWkCnt = nullptr, *edtWkWorkCnt = nullptr, *edtWkWaitCnt = nullptr, *edtWkWorkOutCnt = nullptr;
    QLabel *edtWkRestCnt = nullptr, *edtWork3001 = nullptr, *edtWork3003 = nullptr, *edtWork4001 = nullptr;
    QLabel *lbl1001 = nullptr, *lbl2001 = nullptr;
    QToolButton *btnWkStatusAll = nullptr, *btnWkStatusWait = nullptr, *btnWkStatusDrive = nullptr;
    QToolButton *btnWkStatusRest = nullptr, *btnWkStatusOut = nullptr;
    QLineEdit *edtWorkControlWkName = nullptr, *edtWorkControlEaAddr = nullptr, *edtWorkControlStName = nullptr;
    QPushButton *btnWkControlWkNameSearch = nullptr, *cxButton2 = nullptr, *cxButton5 = nullptr;
    QPushButton *btnWkControlEaAddrSearch = nullptr, *cxButton1 = nullptr, *cxButton4 = nullptr;
    QPushButton *btnLeave = nullptr, *cxButton3 = nullptr, *cxButton8 = nullptr;
    QPushButton *cxButton6 = nullptr; // "지도 초기화"
    QWidget *memoToolkey = nullptr;
    kv::CheckComboBox *cccbBrName = nullptr;
    QComboBox *cbDvryShareCall = nullptr, *cbOrdDistance = nullptr, *cbDvyDistance = nullptr;
    QCheckBox *chkWaitCall = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *layoutSave = nullptr; // a moved or resized column saves once the header is still

signals:
    // "지도 초기화": the whole map page is to be rebuilt and loaded again.
    void mapReloadRequested();
    // The quick-message menu of a rider (right click on his row).
    void riderMenuRequested(const QString &wkCode, const QPoint &globalPos);
    // The wait-change menu of a waiting order (right click on its row).
    void waitingMenuRequested(const QString &ordNo, const QPoint &globalPos);
    // The rider-order menu with the items it shows.
    void riderOrderMenuRequested(const kv::dispatch::RiderOrderMenu &items, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRiderBars();
    void buildReadyBars();
    void bindGrids();
    void buildShortcutMemo();
    void statusClicked();
    void branchClicked(int row);
    void branchChanged();
    void branchCloseUp();
    void runJob();
    void startJob(int job);
    int focusedSource(QTableView *view) const;
    void waitingClick(const QModelIndex &index, bool rightButton, const QPoint &globalPos);
    void riderOrderClick(const QModelIndex &index, bool rightButton, const QPoint &globalPos);

    MapBoardLogic &m_logic;
    MapPanelViews m_views;
    kv::WindowDrag *m_drag = nullptr;
    int m_job = 0;
    int m_riderGridTag = 1;
    // The rider a press on the rider grid landed on: its release acts on that rider wherever the list
    // re-sorted meanwhile.
    kv::PressedRecord m_riderPress;
    kv::PointerHold *m_riderHold = nullptr; // the rider list's rows under the pointer
};

} // namespace kv::dispatch
