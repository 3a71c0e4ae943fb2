#pragma once
// The board's order menu PPM_LIST of the live, completed and store-order grids, with its cancel-reason
// submenus, its status, copy, bundle, card-slip, message, rider-choice, restriction and new-order alarm
// items. The section owns the menus, their actions and their handlers; the rules and the requests live
// in window-free classes (ordermenu.h, orderstatusactions.h, orderactions.h, alarmorder.h).

#include "foundation/records/records_reference.h"
#include "foundation/system/services.h"
#include "orders/actions/orderactions.h"
#include "orders/actions/orderstatusactions.h"
#include "orders/alarm/alarmorder.h"
#include "orders/board/sections/boardgrids.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTableView;
class QWidget;
class TFRM_ALAM_ORDER;

namespace kv::orders {

class DeliveryLoads;
class DeliveryOrderModel;
class OrderEffects;
class SameDayBoard;

// What the order menu reads of the board, handed at its construction.
struct OrderMenuBoard
{
    QWidget *window = nullptr; // parent of the menus and of the windows they open
    BoardGrids grids;
    BoardTabs tabs;
    DeliveryOrderModel *liveModel = nullptr;
    SameDayBoard *sameDay = nullptr;
    // The delivery-order loads (null until the board made them) and the sounds of applied batches.
    std::function<DeliveryLoads *()> loads;
    std::function<OrderEffects *()> effects;
};

class BoardOrderMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menus and the actions' services; the board's grids exist already.
    explicit BoardOrderMenu(const OrderMenuBoard &board);
    ~BoardOrderMenu() override;

    // PPM_LIST, the menu a right click on an order grid opens.
    QMenu *popupMenu() const { return PPM_LIST; }
    // The same-day cancel reasons (mnDayChg4002), a submenu of the same-day menu.
    QMenu *sameDayCancelMenu() const { return mnDayChg4002; }
    // Fills the cancel menus from the cancel reasons (description, code) of the code tables.
    void buildCancelMenus(const QList<QPair<QString, QString>> &reasons);
    void proc_ppm_Click(QAction *sender);

    // The order the menu was last opened on (its FPOP_ fields): the menu's actions act on it; the bundle
    // request and the same-day menu set it.
    PopupFields &menuOrder() { return popupState.fields; }
    const PopupFields &menuOrder() const { return popupState.fields; }
    bool func_GetOrderPopupSet();
    bool func_GetOrderPopupSet_Comp();
    // A right-click on an order grid: evaluates the focused row and opens PPM_LIST at the global position
    // when the rules allow it; returns whether it opened.
    bool openOrderPopup(QTableView *grid, const QPoint &globalPos);
    QAction *popupAction(MenuItem item) const;
    void proc_OrderChangeStatus(const QString &sChgStatus, const QString &sCancelCD, int pGroupNo);
    void NStatusCancelDvryReadyClick(QAction *sender);
    void NStatusCancelWaitClick(QAction *sender);

    // "묶음배송" (and Alt + right click on a requested order): the bundle window of FPOP_ORDER_NO.
    void nOrdBundleClick();
    // Opens the bundle window for the menu's order (the program installs it).
    kv::Hook<void()> openBundleWindow{"board.openBundleWindow"};

    // "지정배차/추천배차" and "타배송원배차": the rider-choice window for the menu's order (frm_ord_work.h).
    void NEtcDvryClick();
    // Brings up the order-driven dispatch board unless it is showing (the main window installs it).
    kv::Hook<void()> openOrderDrivenBoard{"board.openOrderDrivenBoard"};
    // "배송원배차제한": the dispatch-restriction window for the menu's store and rider (grade 3 only).
    void NEtcDvryRSTRClick();

    void NOrderCopy2001Click(QAction *sender);
    void NOrdBundleAllCancelClick(QAction *sender);
    void NOrdBundleOneCancelWaitClick(QAction *sender);
    void NEtcDvryShowClick();
    void NCardApprClick();
    // A preset message item: its caption to the receiver its tag names; "직접입력": the compose window.
    void NMsgTitleSendClick(QAction *sender);
    void NEtcSubInputMsgClick(QAction *sender);
    void proc_Send_Msg(int iTag, const QString &sMsg);
    // The submenu of a message item of PPM_LIST (NEtcStMsg, NEtcWkBrMsg, NEtcWkStMsg, NEtcDvryMsg).
    QMenu *messageMenu(MenuItem item) const;
    // Fills a message submenu with the preset items of `source` and its "직접입력"; `own`: PPM_LIST's
    // own submenu (which takes the rider's two call-back items themselves), else a copy of it.
    void fillMessageMenu(QMenu *menu, MenuItem source, bool own);
    // Installed by the composition root. The card slips of an order with the origin ("1" the live board);
    // the compose window prefilled with the receiver, the receipt number and the sender's group name.
    kv::Hook<void(const QString &ordNo, const QString &gubun)> procCardApprList{"board.procCardApprList"};
    kv::Hook<void(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName)> openComposeMessage{
        "board.openComposeMessage"};
    OrderActions &orderActions() { return *m_orderActions; }
    OrderStatusActions &statusActions() { return *m_statusActions; }
    // The status requests' services, shared with the same-day menu's actions.
    ChannelStatusServices &statusServices() { return *m_statusServices; }
    // Sets the signed-in user on the status and order actions; actionUserSet() hands it on (the same-day
    // menu's actions).
    void setActionUser();

    // "접수확인": the alarm window TFRM_ALAM_ORDER (made on first use) for the focused received order.
    void NStatusOrderCheckClick();
    // Fetches the order's detail into the alarm window and shows it when the order came.
    void proc_Load_AlamOrder(const QString &ordNo);
    // Makes the alarm window on first use; it stays until the board goes.
    TFRM_ALAM_ORDER *alarmWindow();

signals:
    void actionUserSet(const QString &id, const QString &kind);
    // A cancel reason of mnDayChg4002 was chosen (the same-day menu cancels its parcel).
    void sameDayCancelChosen(QAction *reason);

private:
    void createCancelMenus();
    void createMessageMenus();
    std::optional<OrderMenuRow> focusedMenuRow(QTableView *grid) const;
    std::optional<PopupFields> reevaluateLiveOrder(const QString &ordNo);

    QMenu *PPM_LIST = nullptr;
    // Built from the cancel reasons (description, code) of the code tables. The entries of NStatusCancel and
    // NStatusCancelNAcc change the order's status, those of mnDayChg4002 a parcel's (the same-day menu);
    // the reasons of PPM_CANCEL do nothing (no window pops that menu up).
    QMenu *PPM_CANCEL = nullptr;        // tag: the code as a number (1001 when it is none)
    QMenu *NStatusCancel = nullptr;     // tag 4002, hint: the code
    QMenu *NStatusCancelNAcc = nullptr; // the same, group index 1
    QMenu *mnDayChg4002 = nullptr;      // same-day cancel: the same, group index 1
    // The FPOP_ fields and item visibility of the last evaluation; the menu's actions read these.
    OrderMenuState popupState;
    StatusTab m_menuTab = StatusTab::Live; // the tab the menu was last opened on

    OrderMenuBoard m_board;
    QList<QAction *> m_popupActions;
    QHash<int, QMenu *> m_messageMenus;
    std::unique_ptr<ChannelStatusServices> m_statusServices;
    std::unique_ptr<OrderStatusActions> m_statusActions;
    std::unique_ptr<OrderActions> m_orderActions;
    std::unique_ptr<ChannelAlarmServices> m_alarmServices;
};

} // namespace kv::orders
