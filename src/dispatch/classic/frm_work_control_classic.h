#pragma once
// The classic dispatch board "배송원관제": the rider panel on the left (branches, name search, counters,
// status buttons, "강제\n퇴근" and the rider grid), the map info switches and the share filter above, the
// selected rider's orders, the waiting orders (above the rider orders in layout 1, at the left in layout
// 2) and two map pages, all riders (Chromium1) and the selected rider (Chromium2), one shown at a time.
// The logic is kv::dispatch::ClassicBoard; this window binds its models and forwards its handlers.

#include "dispatch/mapboard/mapactions.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class QWebEngineView;

namespace kv {
class CheckComboBox;
}
namespace kv::dispatch {
class BrowserPage;
class ClassicBoard;
} // namespace kv::dispatch

class TFRM_WORK_CONTROL : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL() override;

    kv::dispatch::ClassicBoard &board() const { return *m_board; }

    // ---- The contract with the order board ----
    void proc_AllWorkFirstRead();
    void proc_WorkReadInfo();
    void proc_WorkChangeInfo();
    void proc_wk_filter();
    void proc_Readycall_filter();
    void GetReloadAllWokerMap();
    void proc_WorkAddMenuList();
    // The order board's branch states into the board's picker.
    void copyOrderBoardBranches();

    // ---- Components (object names as the component names) ----
    kv::CheckComboBox *cccbBrName = nullptr;
    QLineEdit *edtWorkControlWkName = nullptr;
    QPushButton *btnWkControlWkNameSearch = nullptr, *cxButton2 = nullptr, *btnWorkAllView = nullptr;
    QLabel *edtWork3001 = nullptr, *edtWork3003 = nullptr, *edtWork4001 = nullptr;
    QPushButton *btnWkStatusAll = nullptr, *btnWkStatusDrive = nullptr, *btnWkStatusWait = nullptr,
                *btnWkStatusRest = nullptr, *btnWkStatusOut = nullptr;
    QLabel *edtWkWorkCnt = nullptr, *edtWkWaitCnt = nullptr, *edtWkRestCnt = nullptr, *edtWkWorkOutCnt = nullptr,
           *edtWkCnt = nullptr;
    QPushButton *btnLeave = nullptr;
    QTableView *CTV_DVRY = nullptr;
    QCheckBox *chkMapInfoWK = nullptr, *chkMapInfoST = nullptr, *chkMapInfoCU = nullptr, *chkReadyDraw = nullptr;
    QComboBox *cbDvryShareCall = nullptr;
    QWidget *pnlWorkBaecha = nullptr;
    QPushButton *btnWorkBaechaNow = nullptr;
    QTableView *CTV_WK_ORD = nullptr;
    QWidget *pnlReadyOrder = nullptr, *pnlReadyOrderTop = nullptr;
    QLineEdit *edtWorkControlEaAddr = nullptr, *edtWorkControlStName = nullptr;
    QPushButton *btnWkControlEaAddrSearch = nullptr, *cxButton1 = nullptr, *btnWorkMultiBaecha2 = nullptr,
                *btnWorkMultiBaecha = nullptr;
    QTableView *cxGridDvryMultiOrder = nullptr;
    QStackedWidget *pnlMaps = nullptr;
    QWebEngineView *Chromium1 = nullptr, *Chromium2 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *PPM_LIST = nullptr, *PopupMenu1 = nullptr;
    QMenu *NEtcChkChgDvry = nullptr, *NEtcChgDvry = nullptr, *NEtcOrderCancel = nullptr, *NEtcDvryMsg = nullptr;
    QAction *NEtcDvryCancel = nullptr, *NEtcOrderModify = nullptr;

private:
    void buildRiderPanel(QWidget *panel);
    void buildTopBar(QWidget *bar);
    void buildOrderPanels();
    void buildMenus();
    void bindBoard();
    void applyPanels();
    void showCounters();
    void prepareActions();
    void showRiderOrderMenu(const QPoint &globalPos);
    void focusRider(const QString &wkCode);

    kv::dispatch::ChannelMapActionServices m_services;
    std::unique_ptr<kv::dispatch::BrowserPage> m_browser1, m_browser2;
    std::unique_ptr<kv::dispatch::ClassicBoard> m_board;
    QWidget *m_mapArea = nullptr;
};
