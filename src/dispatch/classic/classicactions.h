#pragma once
// The classic board's actions without widgets: dispatching the checked waiting orders (or one order from
// the rider page) to the selected rider, the status changes and the modify page of the right-clicked
// rider order, handing rider orders to another rider, sending the selected rider off duty and the
// messages. Requests, boxes, the log and the clock come through the board's MapActionServices, the main
// window's pages and message sender through MapDeskServices. Apart from dropping rows of its grids the
// board redraws nothing after a call: the changed orders come back with the next live batch.

#include "dispatch/classic/classicboardstate.h"
#include "dispatch/mapboard/mapactions.h"
#include "dispatch/mapboard/mapgrid.h"
#include "dispatch/mapboard/mapkeys.h"
#include "orders/actions/riderchoice.h"

#include <QList>
#include <QString>

#include <optional>

namespace kv::dispatch {

inline const QString kClassicStatusProc = QStringLiteral("CS01_11_V03");
inline const QString kClassicLeaveProc = QStringLiteral("CS07_39_V01");

// The values of a status change: order, user, kind, current and new status, the cancel reason (only for
// "4002") and two empty values; nothing when a value holds the separator.
std::optional<QString> classicStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                           const QString &current, const QString &target, const QString &reason);

// An item of the rider sub-menus: the rider's code and name.
struct RiderMenuItem
{
    QString code, caption;
};
// "체크주문 지정배차": every rider of the table.
QList<RiderMenuItem> chkMenuRiders();
// "지정배차": the riders of the checked branches, only for a branch user (kind "5").
QList<RiderMenuItem> chgMenuRiders();

// What the actions read from and change on the board besides the shared state.
class ClassicActionsHost
{
public:
    virtual ~ClassicActionsHost() = default;
    // The board's requests, boxes, log and clock.
    virtual MapActionServices &actionServices() = 0;
    // The selected rider's orders (CTV_WK_ORD): hand-overs read their ticks and drop the rows that went.
    virtual MapGridModel &riderOrderGrid() = 0;
    // The rows of the waiting grid in record order, the row of an order number (-1: none), a row dropped.
    virtual QList<WaitingRow> waitingRowList() const = 0;
    virtual int waitingRow(const QString &ordNo) const = 0;
    virtual void removeWaiting(int row) = 0;
    // A waiting row's tick taken off, its pin following.
    virtual void untickWaiting(int row) = 0;
    virtual void updateRiderOrderHeight() = 0;
    // The off-duty button (btnLeave) shown or not; announcePanels tells the window the panels changed.
    virtual void setLeaveVisible(bool shown) = 0;
    virtual void announcePanels() = 0;
    // No rider selected, the all-riders page in front.
    virtual void showAllRiders() = 0;
};

class ClassicActions
{
public:
    ClassicActions(ClassicActionsHost &board, ClassicBoardState &state) : m_board(board), m_state(state) {}

    // The user the requests are sent as, read from the session before each action.
    void setUser(const orders::AssignUser &user) { m_user = user; }
    // The lock flag (DVRY_LOCKTIME_CTH_YN) of the delivery group of the first checked delivery type;
    // nothing: no lock rule.
    void setLockFlag(const std::optional<QString> &flag) { m_lockFlag = flag; }
    // The main window's services (the program installs them; nothing: the messages and modify pages are
    // not available).
    void setDesk(MapDeskServices *desk) { m_desk = desk; }
    // The store's phone by its code (preset message tag 5).
    QString storeTel(const QString &stCode, bool *found) const;

    // One waiting order to the rider (func_WorkBaecha): "1│" on success, "0│" when the user declined the
    // server's question, else the failure.
    CheckedOutcome dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &flag);
    // "배차버튼": every checked waiting order to the selected rider, one summary at the end.
    void dispatchChecked();
    // The right-clicked rider order to "3002" ("배차취소") or "4002" ("주문취소", reason code).
    void changeOrderStatus(const QString &status, const QString &reason);
    // "주문수정": the modify page of the right-clicked rider order.
    void openOrderModify();
    // An item of "지정배차": the right-clicked order to that rider; true when it went.
    bool handOrderTo(const QString &wkCode);
    // An item of "체크주문 지정배차": every checked rider order to that rider.
    void handCheckedOrdersTo(const QString &wkCode);
    // "강제퇴근": the selected rider off duty.
    void sendRiderOffDuty();
    // Messages: presets about the right-clicked order, presets and free text to the right-clicked rider,
    // free text about the right-clicked order.
    void sendOrderPreset(int tag, const QString &text);
    void sendRiderPreset(int tag, const QString &caption);
    void composeToRider();
    void composeAboutOrder();
    // The waiting rows of the orders the server deleted leave the grid.
    void dropDeletedWaiting();
    // The waiting orders changed: the panel heights follow.
    void waitingChanged();

private:
    CheckedOutcome handOver(const QString &ordNo, const QString &wkCode);
    MapSelection selection() const;
    bool deskReady(const char *what);
    ClassicActionsHost &m_board;
    ClassicBoardState &m_state;
    orders::AssignUser m_user;
    std::optional<QString> m_lockFlag;
    MapDeskServices *m_desk = nullptr;
};

} // namespace kv::dispatch
