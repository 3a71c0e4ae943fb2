#pragma once
// The map board's server actions without widgets: dispatching checked waiting orders to the selected
// rider (with the delivery group's lock time and bundles), status changes of waiting orders and of the
// selected rider's orders, the dispatch cancel back to waiting, cancel and copy of a rider order, bundle
// saves and sending a rider off duty. The window keeps its grids and pins; it hands the rows to read and
// the board changes to make through MapBoardView, and the requests, boxes and the clock come through
// MapActionServices, so tests drive every path without a window or a server.

#include "channel/outcome.h"
#include "channel/servicecalls.h"
#include "dispatch/dispatchresult.h"
#include "foundation/records/records_order.h"
#include "orders/actions/riderchoice.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kv::dispatch {

inline const QString kMapCallType = QStringLiteral("ADM1");
inline const QString kMapStatusProc = QStringLiteral("CS01_11_V03");
inline const QString kMapSameDayStatusProc = QStringLiteral("CS01_34_V01");
inline const QString kMapBundleCancelProc = QStringLiteral("CS01_65_V01");
inline const QString kMapCopyProc = QStringLiteral("CS01_30_V01");
inline const QString kMapBundleProc = QStringLiteral("CS01_64_V01");
inline const QString kMapLeaveProc = QStringLiteral("CS07_39_V01");

inline const QString kTextSuccess = QStringLiteral("성공했습니다.");
inline const QString kTextFail = QStringLiteral("실패했습니다.");
inline const QString kTextNoRider = QStringLiteral("선택된 기사가 없습니다.");
inline const QString kTextNoOrder = QStringLiteral("선택된 주문이 없습니다.");
inline const QString kTextNoOrderNo = QStringLiteral("주문번호가 없습니다.");
// A "발주가맹점으로 전화주세요." preset whose store has no phone number goes nowhere: the user is told.
inline const QString kTextNoStorePhone = QStringLiteral("발주가맹점의 전화번호가 없어 메세지를 보내지 않았습니다.");
// The step mark of a status change that follows a first step: no second question.
inline const QString kNoQuestionHint = QStringLiteral("XXXXX");

// One row of the waiting-order grid (cxGridDvryMultiOrder) as the actions read it.
struct WaitingRow
{
    QString chk;             // DMO_ORD_CHK "Y"/"N"
    QString ordNo;           // DMO_ORD_NO
    QString type;            // DMO_ORD_TYPE ("1" same day; "2" waiting counts as "0")
    QString todayAllNo;      // DMO_ORD_TODAY_ALL_NO
    QString status;          // DMO_ORD_STATUS
    QString readyChangeDate; // DMO_READY_CHANGE_DATE "yyyy-MM-dd HH:mm:ss.zzz"
    QString lockTime;        // DMO_DVRY_LOCK_TIME, seconds
    QString stName;          // DMO_ST_NAME
    QString cuAddr;          // DMO_CU_ADDR
    QString grpNo2;          // DMO_ORD_GRP_NO2, the bundle
};

// One row of the filtered-order grid (cxGridOrder).
struct FilteredRow
{
    QString chk, ordNo, todayAllNo, status;
};

// The board's selection the actions read (set by the grid clicks).
struct MapSelection
{
    QString riderCode; // the selected rider (FLastWkCode)
    // The focused rider order of CTV_WK_ORD: number, status, the day's number, its rider and its order type.
    QString orderNo, orderStatus, orderTodayNo, orderRider, orderType;
    bool riderOrderFocused = false;
    // The focused waiting order of cxGridDvryMultiOrder: number, status and order type.
    QString waitingNo, waitingStatus, waitingType;
    bool waitingFocused = false;
};

// The time-out of the board's direct requests.
inline constexpr int kMapTimeoutMs = 30000;

// Requests, boxes, the log and the clock.
class MapActionServices : public kv::ServiceCalls,
                          public kv::RequestCalls,
                          public kv::CheckedCalls,
                          public kv::ClockCalls
{
public:
    virtual ~MapActionServices() = default;
    // Reads the board's orders again from the server (the live load): after a request whose outcome is
    // unknown, the board shows what the server holds.
    virtual void reloadOrders() = 0;
};

// The real neighbours: the persistent connection, func_ShowMsg, the log and the wall clock.
class ChannelMapActionServices : public kv::ChannelCalls<MapActionServices>
{
public:
    void reloadOrders() override;
};

// A direct request of a board read as an outcome; a lost or refused one leaves its log line. No box.
Outcome sendForOutcome(MapActionServices &s, const QString &proc, const QString &callType, const QString &params);
// Tells the user of an outcome that is not done: unknown gives unknownOutcomeText() and the board's orders
// are read again; a refusal gives the server's text (refusedFallback with the code when it has none).
// Returns whether the request was done.
bool tellOutcome(MapActionServices &s, const Outcome &o, const QString &refusedFallback = {});
// Whether the lists still hold the rider an action is about to send orders to; when they do not (the rider
// table was read again without him) the user is told he left the list, and the action sends nothing.
bool riderStillListed(MapActionServices &s, const QString &wkCode);
// A checked call's outcome told once: done with its texts (when it has any); unknown as above; a refusal
// with the server's text (the code too when the call was given a fail text). Nothing for a declined one.
const CheckedOutcome &tellChecked(MapActionServices &s, const QString &proc, const CheckedOutcome &result,
                                  const QString &refusedFallback = {});

// What the actions read from and change on the board.
class MapBoardView
{
public:
    virtual ~MapBoardView() = default;
    // The waiting-order grid's rows in grid order, first to last.
    virtual QList<WaitingRow> waitingRows() const = 0;
    // The waiting-order grid's row of an order, also when the grid's filters hide it (the filtered-order panel
    // lists orders by their distance, whatever the grid shows); nothing when the grid does not hold the order.
    virtual std::optional<WaitingRow> waitingRowOf(const QString &ordNo) const = 0;
    virtual bool filteredPanelShown() const = 0;
    virtual QList<FilteredRow> filteredRows() const = 0;
    virtual void hideFilteredPanel() = 0;
    // SetDrawMapDeleteOrd: the order's pins leave the map.
    virtual void deleteOrderPins(const QString &ordNo) = 0;
    // changeImgMarkers_v02: the rider's pin back to WK_11/WK_12 by his work/wait value.
    virtual void resetRiderPin(const QString &wkCode) = 0;
    // The selection was cleared: empty the selected-rider label.
    virtual void riderDeselected() = 0;
    // The rows and pins of the riders whose orders changed written again (proc_WorkChangeCount).
    virtual void refreshChangedRiders() = 0;
    // The waiting orders filtered again by the filter bar (proc_Dvry_Ord_Filter).
    virtual void filterWaiting() = 0;
    // The waiting grid written again from the orders held (proc_ReadyCallReload).
    virtual void reloadWaiting() = 0;
    // The order's record changed: its waiting row is rewritten and, when drawn, its pin and line.
    virtual void readyOrderChanged(const PA1Order &order) = 0;
    virtual void hideLeaveButton() = 0;
    // After a rider was sent off duty: the rider-order panel is emptied and the all-riders page built again.
    virtual void rebuildAllRiders() = 0;
    // The bundle number of the order on the order board's main grid (empty when none).
    virtual QString boardBundleNo(const QString &ordNo) const = 0;
    // The day numbers of the ticked orders the order lists took off the waiting grid since the last press
    // (leftticks.h); nothing is kept after.
    virtual QStringList takeLeftTicks() = 0;
};

// The lock of a waiting order: true while now is not later than its change time plus its lock seconds, both
// taken as wall-clock times whatever zone their QDateTime is marked with. An unreadable change time locks
// nothing.
bool lockedAt(const WaitingRow &row, const QDateTime &now);
// The lock message of a refused order.
QString lockText(const WaitingRow &row);

// The value texts of the map board's requests (each value followed by the separator); nothing when a value
// holds the separator.
std::optional<QString> mapStatusParams(const QString &ordNo, const QString &userId, const QString &userKind,
                                       const QString &current, const QString &target, const QString &reason);
QString mapStatusProc(const QString &ordTypeCd);

// The receipt number of an order number: the characters after the sixth read as a whole number, 0 when
// they are none.
QString mapReceiptNo(const QString &ordNo);

class MapBoardActions
{
public:
    MapBoardActions(MapActionServices &services, MapBoardView &view) : m_services(services), m_view(view) {}

    // The user the requests are sent as, read from the session before each action.
    void setUser(const orders::AssignUser &user) { m_user = user; }
    // The lock flag (DVRY_LOCKTIME_CTH_YN) of the delivery group of the first checked delivery type; nothing
    // when there is no such group (no lock rule).
    void setLockFlag(const std::optional<QString> &flag) { m_lockFlag = flag; }
    // The board's selection: the host writes it before an action and reads it back after.
    MapSelection &selection() { return m_sel; }
    const MapSelection &selection() const { return m_sel; }
    // A dispatch cancel back to waiting is under way (bStatusGB).
    bool cancellingToWaiting() const { return m_cancellingToWaiting; }

    // One waiting order to the rider (func_WorkBaecha): the checked call's outcome, or refused unsent with
    // the board's text.
    CheckedOutcome dispatchOrder(const QString &ordNo, const QString &wkCode, const QString &flag);
    // "배차[F11]": every checked waiting order to the selected rider.
    void dispatchChecked();
    // The orders the last multi dispatch gave to the rider.
    const QStringList &lastDispatched() const { return m_lastDispatched; }

    // The focused waiting order to "1002" or "1003".
    void changeWaitingStatus(const QString &status, const QString &hint);
    // The focused rider order to "3002", "3004" or "4002" (hint: reason code).
    void changeOrderStatus(const QString &status, const QString &hint);
    // "배차취소 -> 대기상태로 변경": the focused rider order back to waiting (a bundle's orders together).
    void cancelToWaiting();
    // "묶음": the checked waiting orders as one bundle, and one bundle call.
    void bundleChecked();
    bool saveBundle(const QString &mode, const QString &grpNo, const QString &ordNos);
    // "강제\n퇴근": the selected rider off duty.
    void sendRiderOffDuty();
    // Keys F7 (cancel) and F8 (copy) on the focused rider order.
    void cancelRiderOrder();
    void copyRiderOrder();

    // The menu rules of "배차취소[F5]", "출발취소[F6]", "대기변경[F12]", "대기해제".
    void cancelDispatch(const QString &hint = QString());
    void cancelStart(const QString &hint = QString());
    void holdWaiting(const QString &hint = QString());
    void releaseWaiting(const QString &hint = QString());
    // The waiting-order menu: which of "대기변경[F12]" and "대기해제" to show; nothing keeps them as they were.
    struct WaitMenu
    {
        bool waitVisible = false, releaseVisible = false;
    };
    std::optional<WaitMenu> waitMenu() const;
    // "선택된 주문이 없습니다." (kind "I").
    void showNoOrder();

private:
    // lostDayNos receives the order's day number when its reply was lost.
    bool dispatchOne(const QString &ordNo, const QString &status, const QString &todayAllNo, DispatchSummary &summary,
                     QStringList &lostDayNos, QString &lastNo, QString &lastStatus, QString &lastSeq);
    void takeOffBoard(const QString &ordNo);
    enum class RiderOrderAct
    {
        Cancel,
        Copy
    };
    void riderOrderAction(RiderOrderAct act);

    MapActionServices &m_services;
    MapBoardView &m_view;
    orders::AssignUser m_user;
    std::optional<QString> m_lockFlag;
    MapSelection m_sel;
    bool m_cancellingToWaiting = false;
    QStringList m_lastDispatched;
    bool m_groupSaveLost = false; // the last bundle run lost a reply and told the user so
};

} // namespace kv::dispatch
