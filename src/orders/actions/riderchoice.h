#pragma once
// Assigning a rider to orders and recommending an order to a rider, without widgets. The rider-choice
// window keeps its mode and order in a RiderChoice and calls it with the rider of the focused row; the
// neighbours (the checked request, boxes, the log, the message send) come through RiderChoiceServices,
// so tests drive every path without a window.
//
// Single-order mode assigns the window's order; checked-orders mode assigns every order the map board
// has checked at the moment "지정배차" is pressed. Each request carries the change flag: "1" for a first
// assignment, "2" for a change of rider. The procedure is "CS01_46_V01" for a same-day order,
// "CS01_66_V01" while the user asks for the assignment's confirmation message, else "CS01_18_V03",
// whose server question ("5") the channel asks and resends.

#include "channel/outcome.h"
#include "channel/servicecalls.h"
#include "foundation/records/records_reference.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kv::orders {

inline const QString kAssignCallType = QStringLiteral("ADM1");
inline const QString kAssignProc = QStringLiteral("CS01_18_V03");
inline const QString kAssignSameDayProc = QStringLiteral("CS01_46_V01");
inline const QString kAssignConfirmProc = QStringLiteral("CS01_66_V01");

inline const QString kNoCheckedOrders = QStringLiteral("선택된 주문이 없습니다.");
inline const QString kNoBranchChecked = QStringLiteral("선택된 총판이 없습니다.");

// Who assigns: USER_INFO's ID, the first character of its user-type code, its machine code, and the
// user setting bOrdConfirmMsg.
struct AssignUser
{
    QString id, kind, machine;
    bool confirmMsg = false;
};
AssignUser sessionAssignUser();

// One request: the procedure and its values, each followed by the separator.
struct AssignRequest
{
    QString proc;
    QString params;
};

// The request assigning rider to ordNo with the change flag. Nothing when a value holds the separator
// itself (it would shift every later value of the request).
std::optional<AssignRequest> assignRequest(const QString &ordNo, const QString &riderCode, const QString &flag,
                                           bool sameDay, const AssignUser &user);

// One order checked on the map board: number, status and order type ("1" a same-day order).
struct CheckedOrder
{
    QString ordNo, status, type;
};

// The texts of a failed assignment: the box line (with the server's text) and the log line.
QString assignFailureText(const QString &ordNo, const QString &result);
// The heading of the checked orders whose outcome is unknown.
inline const QString kAssignUnknownHeading = QStringLiteral("결과를 알 수 없는 주문:");
QString assignLogLine(const QDateTime &now, const QString &ordNo, const QString &status, const QString &result);
// The result part of that line: "1│" done, "0│" declined, the code, "│" and the server's text for a refusal,
// "999│" and the reason for an unknown outcome.
QString assignResultLogText(const kv::CheckedOutcome &result);

// "##,###,##0" of the amount text; 0 when it is not a number.
QString recommendAmountText(const QString &amount);

// What the board put into the window for the recommendation (the order number is the window's order in
// RiderChoice::recommend).
struct RecommendInputs
{
    QString price, distance, startName, destination, ordNo;
};
// The recommendation message ("추천배차") of the order to the rider, sender from USER_INFO.
TMSG_LIST recommendationMessage(const RecommendInputs &in, const QString &riderCode);

// What the rider choice needs of its neighbours.
// The assignments are checked requests sent with empty texts: the rider choice tells their outcome itself.
class RiderChoiceServices : public kv::ServiceCalls, public kv::CheckedCalls, public kv::ClockCalls
{
public:
    virtual ~RiderChoiceServices() = default;
    // Sends a message (proc_Send_Message): whether it went, and the box to show.
    struct SendResult
    {
        bool ok = false;
        bool error = false;
        QString text;
        bool unknown = false; // the reply was lost: the server may hold the message (the list was read again)
    };
    virtual SendResult sendMessage(const TMSG_LIST &msg) = 0;
    // Reads the board's orders again from the server: the same-day orders, or the delivery orders.
    virtual void reloadBoard(bool sameDay) = 0;
};

// The real neighbours: the persistent connection, func_ShowMsg, the log and the wall clock.
class ChannelRiderChoiceServices : public kv::ChannelCalls<RiderChoiceServices>
{
public:
    SendResult sendMessage(const TMSG_LIST &msg) override;
    void reloadBoard(bool sameDay) override;
};

// How a press of a button ended: nothing sent (refused here, or the user said no before anything went),
// the user declined the server's question, the server accepted (the window closes in single-order mode
// and after a recommendation), a request failed (the window stays open), or a reply was lost: the user
// was told the outcome is unknown in the box that waits and what it would change was read again (the
// board after an assignment, the message list after a recommendation); the window closes as after
// success, so no next press sends it again before the user has looked at what the server holds.
enum class ChoiceOutcome
{
    Nothing,
    Declined,
    Success,
    Failed,
    Unknown,
};

class RiderChoice
{
public:
    explicit RiderChoice(RiderChoiceServices &services) : m_services(services) {}

    // The window's fields: Tag (1 single order, 2 checked orders), FORDER_NO, FORDER_STATUS_CD and
    // sOrdTypeCD ("1009" for a same-day order).
    int Tag = 0;
    QString FORDER_NO, FORDER_STATUS_CD, sOrdTypeCD;

    // "지정배차" for the rider: the window's order in mode 1, the checked orders in mode 2, nothing in any
    // other mode. An empty rider code sends nothing.
    ChoiceOutcome assign(const QString &riderCode, const AssignUser &user, const QList<CheckedOrder> &checked);
    ChoiceOutcome assignSingle(const QString &riderCode, const AssignUser &user);
    ChoiceOutcome assignChecked(const QString &riderCode, const AssignUser &user, const QList<CheckedOrder> &checked);

    // "추천배차" of the window's order to the rider; Success closes the window.
    ChoiceOutcome recommend(const RecommendInputs &in, const QString &riderCode);

    // "추천배차" is offered for a requested order only.
    bool recommendOffered() const;

private:
    RiderChoiceServices &m_services;
};

} // namespace kv::orders
