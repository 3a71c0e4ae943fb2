#pragma once
// The order-driven dispatch board "배송원관제(주문관제)": on the left the filter bar, the riders as cards
// ("배차판") or as a list ("목록") and the counters; on the right one page with the waiting strip of the
// orders picked on the order board, the selected rider's orders and two map pages, all riders (Chromium1)
// and the selected rider (Chromium2), one shown at a time. The logic is kv::dispatch::OrderBoard; this
// window binds its models and forwards its handlers.

#include "dispatch/mapboard/mapactions.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimer;
class QWebEngineView;

namespace kv {
class CheckComboBox;
}
namespace kv::dispatch {
class BrowserPage;
class OrderBoard;
class RiderCardView;
} // namespace kv::dispatch

class TFRM_WORK_CONTROL_O : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORK_CONTROL_O(QWidget *parent = nullptr);
    ~TFRM_WORK_CONTROL_O() override;

    kv::dispatch::OrderBoard &board() const { return *m_board; }

    // ---- The contract with the order board ----
    void proc_AllWorkFirstRead();
    void proc_WorkReadInfo();
    void proc_WorkChangeInfo();
    void proc_wk_filter();
    void proc_Readycall_filter();
    void GetReloadAllWokerMap();
    void proc_WorkAddMenuList();
    void proc_OrderAddDelInMap(const QString &sOrderNo, int iType);
    // The order board's branch states into the board's picker.
    void copyOrderBoardBranches();
    // The order numbers of the waiting strip, record order.
    const QStringList &stripOrders() const;

    // ---- Components (object names as the component names) ----
    kv::CheckComboBox *cccbBrName = nullptr;
    QRadioButton *radBlock = nullptr, *radList = nullptr;
    QCheckBox *chk3001 = nullptr, *chk3003 = nullptr, *chk4001 = nullptr;
    QComboBox *cbWkEAddrCnt = nullptr;
    QLineEdit *edtWorkControlWkName = nullptr;
    QPushButton *btnWkControlWkNameSearch = nullptr, *cxButton2 = nullptr;
    QStackedWidget *cxGrid1 = nullptr;
    kv::dispatch::RiderCardView *CTV_DVRY_CARD = nullptr;
    QTableView *CTV_DVRY = nullptr;
    QLabel *edtWork3001 = nullptr, *edtWork3003 = nullptr, *edtWork4001 = nullptr;
    QPushButton *btnWkStatusAll = nullptr, *btnWkStatusDrive = nullptr, *btnWkStatusWait = nullptr,
                *btnWkStatusRest = nullptr, *btnWkStatusOut = nullptr;
    QLabel *edtWkCnt = nullptr, *edtWkWorkCnt = nullptr, *edtWkWaitCnt = nullptr, *edtWkRestCnt = nullptr,
           *edtWkWorkOutCnt = nullptr;
    QTabWidget *cxPageControl4 = nullptr;
    QWidget *pnlReadyOrder = nullptr, *pnlWorkBaecha = nullptr;
    QPushButton *btnWorkMultiBaecha = nullptr, *btnSelectOrdDel = nullptr, *btnWorkAllView = nullptr;
    QTableView *cxGridDvryMultiOrder = nullptr, *CTV_WK_ORD = nullptr;
    QCheckBox *chkMapInfoWK = nullptr, *chkMapInfoST = nullptr, *chkMapInfoCU = nullptr;
    QStackedWidget *pnlMaps = nullptr;
    QWebEngineView *Chromium1 = nullptr, *Chromium2 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PPM_LIST = nullptr;
    QMenu *NEtcChgDvry = nullptr, *NEtcOrderCancel = nullptr;

private:
    void buildLeft(QWidget *panel);
    void buildRight(QWidget *page);
    void buildMenus();
    void bindBoard();
    void applyPanels();
    void prepareActions();
    void focusRider(const QString &wkCode);
    // The rider code of a row of either rider view (proxy row).
    QString riderAt(QAbstractItemView *view, int proxyRow) const;
    void riderViewClicked(QAbstractItemView *view, const QModelIndex &index);
    void dispatchTo(const QString &wkCode);
    // The card view or the list view.
    QAbstractItemView *riderView(bool cards) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    kv::dispatch::ChannelMapActionServices m_services;
    std::unique_ptr<kv::dispatch::BrowserPage> m_browser1, m_browser2;
    std::unique_ptr<kv::dispatch::OrderBoard> m_board;
};
