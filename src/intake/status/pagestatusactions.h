#pragma once
// The status actions of an opened order without widgets: the buttons of each status group, the request
// each action sends (values in the server's order, each followed by the separator), the questions and
// messages, and whether the page closes afterwards. The page gathers the order's state into StatusOrder
// and calls one routine per handler; every request blocks with the intake's time-out of 30000 ms.

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/servicecalls.h"
#include "foundation/system/services.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kv::intake {

inline const QString kStatusChangeProc = QStringLiteral("CS01_11_V03");
inline const QString kDispatchProc = QStringLiteral("CS01_18_V03");
inline const QString kDispatchConfirmProc = QStringLiteral("CS01_66_V01");
inline const QString kRetakeProc = QStringLiteral("CS01_30_V01");
inline const QString kSameDayStatusProc = QStringLiteral("CS01_34_V01");
inline const QString kAppStatusProc = QStringLiteral("CS01_63_V01");
inline const QString kBundleCancelProc = QStringLiteral("CS01_65_V01");
inline const QString kSettlementCancelProc = QStringLiteral("CS01_27_V01");
inline const QString kRecalcProc = QStringLiteral("CS01_28_V01");
inline const QString kStatusCallType = QStringLiteral("ADM1");
inline const QString kAppStatusCallType = QStringLiteral("ADM3");

inline const QString kRetakenText = QStringLiteral("신규로 접수되었습니다.");
// The button that re-takes a cancelled order (tag 1006) on both pages; a load of the order enables it again.
inline const QString kRetakeButton = QStringLiteral("CBT_71001");
inline const QString kBundleQuestion =
    QStringLiteral("묶음배차된 주문입니다. 배차전체취소를 하시겠습니까?\r아니오 선택시 단건 배차취소 됩니다.");
inline const QString kSettlementOnlyFailed = QStringLiteral("정산취소만 실패했습니다.");
inline const QString kSettlementRetryAdvice = QStringLiteral("수정창을 다시 열어 정산취소 하시기 바랍니다.");
inline const QString kRecalcDone = QStringLiteral("수정 후 다시 정산하였습니다.");
inline const QString kRecalcFailed = QStringLiteral("데이터는 수정되었으나 정산은 실패하였습니다.");
inline const QString kSettlementCancelQuestion = QStringLiteral("해당 주문의 정산을 취소하시겠습니까?");
inline const QString kSettlementCancelled = QStringLiteral("정산취소되었습니다.");
inline const QString kSettlementCancelFailed = QStringLiteral("정산취소실패했습니다.");
inline const QString kStatusMsgLogPrefix = QStringLiteral("상태변경 메세지 : ");

// What the actions need of the neighbours: the blocking requests on the persistent connection, plain and
// checked, the box, the log, and the three calls below.
class StatusActionServices : public kv::ServiceCalls, public kv::RequestCalls, public kv::CheckedCalls
{
public:
    virtual ~StatusActionServices() = default;
    // A question whose closing without an answer is told apart from "아니오".
    enum class Answer
    {
        Yes,
        No,
        Closed
    };
    virtual Answer askYesNo(const QString &text) = 0;
    // The same-day parcel label of an order on the label printer.
    virtual void printSameDayLabel(const QString &ordNo, const QString &kind) = 0;
    // The rider assignment sent again once the user confirmed it (params: the values sent before, less the
    // confirmation): its outcome, no box. By default through resendOrdStatusHook.
    virtual kv::Outcome resendDispatch(const QString &params);
    // The board's live list read again (it goes on while a box waits). By default through
    // liveOrdersRereadHook.
    virtual void rereadLiveOrders();
};

// The board's reading of its live list; the program installs it.
kv::Hook<void()> &liveOrdersRereadHook();

// The requests over go_TcpClient, func_ShowMsg, the day's log and the devices' label printer.
class ServerStatusActionServices : public kv::ChannelCalls<StatusActionServices>
{
public:
    Answer askYesNo(const QString &text) override;
    void printSameDayLabel(const QString &ordNo, const QString &kind) override;
};

// Installed by the composition root; nothing installed: the page reports the service missing.
void setStatusActionServices(StatusActionServices *services);
StatusActionServices *statusActionServices();

// The opened order and the user, as the page holds them.
struct StatusOrder
{
    QString ordNo;           // CTE_ORD_NO
    QString userId;          // USER_INFO.ID
    QString userKind;        // first character of USER_INFO.USER_TYPE_CD
    QString machine;         // USER_INFO.MC
    QString status;          // GS_ST_CD
    QString groupNo;         // GS_GRP_NO: not empty for an order of a bundle dispatch
    QString orderType;       // sOrderType: "1009" same-day
    bool appOrder = false;   // the page shows a store app or table order (pnlA2)
    bool confirmMsg = false; // USER_SET.bOrdConfirmMsg
    // The courier window: a rider assignment the server asks to confirm (code "5") is sent again with the
    // confirmation, and the window closes when that resend was accepted.
    bool resendConfirmedDispatch = false;
};

// What a button of a status group does.
enum class StatusAction
{
    Save,                 // "수정" (the modify save)
    Close,                // "닫기"
    Status,               // CBT_12001Click: the tag's status (3001 opens the designated-dispatch tab)
    DeliveryRequest,      // cxButton86Click: save, then 2001
    Cancel,               // CBT_14002Click: cancel-reason popup, plain cancel
    CancelWithSettlement, // CBT_540021Click
    DispatchCancel,       // CBT_33002Click: bundle question when the order is in a bundle
    Recalc,               // CBT_AJ_RECALCClick
    SettlementCancel,     // CBT_AJ_CANCELClick
    DispatchTab,          // cxButton28Click
    None,                 // hidden buttons without an action
};

struct StatusButton
{
    QString group;   // CGB_ST1001 ...
    QString name;    // CBT_12001 ...
    QString caption; // "배달요청" ...
    int tag = 0;     // the status the button asks for (0: none)
    StatusAction action = StatusAction::None;
    bool hidden = false;
};

// Every button of the status groups, group by group, in the order they are shown.
const QList<StatusButton> &statusGroupButtons();
// Which window's groups: the courier window offers the same actions with its own captions ("배차" for
// the designated dispatch), without the hidden request button and without a dispatch from the held group.
enum class StatusDesk
{
    Delivery,
    Courier,
};
// The buttons of one group.
QList<StatusButton> buttonsOfGroup(const QString &group, StatusDesk desk = StatusDesk::Delivery);
// The designated-dispatch tab lists riders only for these statuses and branch users (kind '5').
bool riderListAllowed(const QString &status, const QString &userKind);

// Request parameter texts; nothing when a value holds the separator.
std::optional<QString> statusChangeParams(const StatusOrder &o, const QString &target, const QString &value1,
                                          const QString &value2);
// "CS01_66_V01" (with the confirmation setting) or "CS01_18_V03", and its text.
QString dispatchProc(const StatusOrder &o);
std::optional<QString> dispatchParams(const StatusOrder &o, const QString &wkCode, const QString &confirm);
std::optional<QString> retakeParams(const StatusOrder &o);
std::optional<QString> sameDayStatusParams(const StatusOrder &o, const QString &target, const QString &value1,
                                           const QString &value2);
std::optional<QString> appStatusParams(const StatusOrder &o, const QString &target, const QString &value);
std::optional<QString> bundleCancelParams(const StatusOrder &o, const QString &ordNo, const QString &status,
                                          const QString &allFlag);
// "CS01_27_V01" and "CS01_28_V01" (the settlement requests; 4002 after a cancel, else the order's status).
std::optional<QString> settlementParams(const StatusOrder &o, const QString &status);

// What the page does after an action.
enum class AfterAction
{
    Stay,        // the page stays as it was
    Close,       // proc_Close_Page
    DispatchTab, // page 7 ("지정배차") of the page's tabs
};

// What a page does once a handler ran, on the intake page and the courier window alike: the handler's
// AfterAction, or, on a page that stays after a lost reply, the reading again of the order (each page
// with its own reading); after a lost re-take reply the page closes.
enum class StatusFollowUp
{
    Stay,
    Close,
    DispatchTab,
    Reread,
};

class PageStatusActions;
StatusFollowUp statusFollowUp(AfterAction after, const PageStatusActions &actions);

class PageStatusActions
{
public:
    PageStatusActions(StatusActionServices &services, StatusOrder order)
        : m_services(services), m_order(std::move(order))
    {
    }

    // proc_Change_Status: dispatch to a rider (wkCode not empty), re-taking a cancelled order (1006) or a
    // status change. True when the server accepted.
    bool changeStatus(const QString &status, const QString &wkCode, const QString &value1, const QString &value2);
    // proc_Assign_Worker: the status change of a same-day order ("CS01_34_V01"). A pick-up request (6101)
    // prints the order's label once the server accepted it.
    bool assignWorker(const QString &status, const QString &value1, const QString &value2);
    // proc_Status_Msg: the status change of a store app or table order ("CS01_63_V01").
    bool statusMsg(const QString &status, const QString &value);
    // proc_Bundle_Cancel: the dispatch cancel of an order of a bundle; true when accepted (the page then
    // closes after the success boxes).
    bool bundleCancel(const QString &ordNo, const QString &status, const QString &allFlag);

    // The handlers.
    AfterAction statusButton(int tag);                                   // CBT_12001Click
    AfterAction deliveryRequest(const std::function<bool()> &saveOrder); // cxButton86Click
    AfterAction dispatchCancel();                                        // CBT_33002Click
    // proc_ppm_Click: the reason chosen for the cancel button that opened the popup (1 plain, 2 with the
    // settlement cancel, 3 same-day).
    AfterAction cancelWithReason(int cancelType, const QString &reason);
    AfterAction sameDayRequest(int tag);                                  // btnSameDayReqClick
    AfterAction riderChosen(const QString &wkCode);                       // CTV_DVRYCellClick
    AfterAction recalcSettlement(const std::function<bool()> &saveOrder); // CBT_AJ_RECALCClick
    AfterAction cancelSettlement();                                       // CBT_AJ_CANCELClick

    // A request of the handlers so far went unanswered or its reply could not be read: whether the order
    // changed is not known (the user was told so), and the page reads the order again to show it.
    bool outcomeUnknown() const { return m_unknown; }
    // A re-take of a cancelled order (1006) whose reply was lost: a copy may have been made, so the page
    // offers the re-take no more (it disables the button and closes) and the board's live list was read
    // again to show the copy.
    bool retakeUnknown() const { return m_retakeUnknown; }

private:
    // One request read as its outcome: nothing when its values could not be sent (logged).
    std::optional<kv::Outcome> send(const QString &proc, const QString &callType, const std::optional<QString> &params);
    // Tells an outcome once: done with okText and the server's message; a refusal or a request that never
    // left with the fail text and the server's text; unknown with the unknown text (and the outcome noted
    // as unknown, so that the page reads the order again). All but done in the box that waits. True when
    // done.
    bool tell(const QString &proc, const std::optional<kv::Outcome> &o, const QString &okText);
    // The courier's rider assignment: "CS01_18_V03", resent with the confirmation when the server asks.
    bool dispatchWithResend(const QString &wkCode, const QString &confirm);
    // A checked request's outcome told once: done with its texts; otherwise with notDoneAdvice on a line of
    // its own (after an unknown outcome only when adviseWhenUnknown), in the box that waits. An unknown
    // outcome is noted, so that the page reads the order again. True when done.
    bool tellChecked(const kv::CheckedOutcome &c, const QString &notDoneAdvice, bool adviseWhenUnknown = false);

    StatusActionServices &m_services;
    StatusOrder m_order;
    bool m_unknown = false;
    bool m_retakeUnknown = false;
};

} // namespace kv::intake
