#pragma once
// The new-order alarm without widgets: reading the order detail "CS01_13_V01" into the alarm's fields
// and goods tree, the one-second countdown of the orders that the server cancels by itself when nobody
// answers in time, and the answer to the server (confirmation with arrival minutes, or rejection with a
// cancel reason). The window TFRM_ALAM_ORDER binds its controls to an AlarmOrder; the neighbours (the
// connection, boxes, the log, sounds, the clock, the board's list of new orders) come through
// AlarmServices, so tests drive every path without a window.

#include "channel/servicecalls.h"
#include "foundation/system/services.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kv::orders {

inline const QString kAlarmLoadProc = QStringLiteral("CS01_13_V01");
inline const QString kAlarmLoadCallType = QStringLiteral("ADM3");
inline const QString kAlarmConfirmProc = QStringLiteral("CS01_12_V02");
inline const QString kAlarmCancelProc = QStringLiteral("CS01_11_V03");
inline const QString kAlarmAnswerCallType = QStringLiteral("ADM1");
inline constexpr int kAlarmTimeoutMs = 30000;
inline constexpr int kAlarmGoodsColumns = 19;

inline const QString kAlarmCancelQuestion = QStringLiteral("주문 취소 하시겠습니까?");
inline const QString kAlarmAutoCancelled = QStringLiteral("자동취소 되었습니다");
inline const QString kAlarmCancelled = QStringLiteral("주문취소 되었습니다");

// One node of the goods tree: the 19 column values in column order; an option row's node sits under
// its goods node.
struct AlarmGoodsNode
{
    QList<QVariant> values;
    QList<AlarmGoodsNode> children;
};

// The header of the alarm as the detail fills it.
struct AlarmHeader
{
    QString ordNo;    // CTE_ORD_NO
    QString pathCd;   // CTE_ORD_PATH_CD
    QString status;   // CTE_ORD_ST
    QString orderNum; // CTE_ORDER_NUM, "#,##0"
    QString acpHint;  // the hint of CTE_ACP_TIME: the order time as the server sent it
    QString acpText;  // CTE_ACP_TIME, "mm-dd hh:nn"
    QString address;  // CMM_ADDR
    QString distance; // CTE_DIS
    QString payText;  // CTE_PAY_GUBUN
    QString amount;   // CTE_AMT, "#,##0"
};

// What the detail reply gave: the header when a page carried the order row (the window is shown only
// then), and the goods tree.
struct AlarmDetail
{
    std::optional<AlarmHeader> header;
    QList<AlarmGoodsNode> goods;
};

// The field texts of the order row.
QString alarmDistanceText(const QString &metres);
QString alarmPayText(const QString &place, const QString &kind);
QString alarmAddress(const QString &address, const QString &address2, const QString &addition);

// What the alarm needs of its neighbours.
class AlarmServices : public kv::ServiceCalls, public kv::RequestCalls, public kv::PagedCalls, public kv::ClockCalls
{
public:
    virtual ~AlarmServices() = default;
    // The main window's sound routine (sound 3: the new-order beep).
    virtual void playSound(int index) = 0;
    // Drops the order from the store list's new orders waiting for the alarm.
    virtual void forgetNewOrder(const QString &ordNo) = 0;
};

// The real neighbours: the persistent connection, func_ShowMsg, the log and the wall clock; sounds and the
// list of new orders are the board's, handed in by the board that makes the alarm.
class ChannelAlarmServices : public kv::ChannelCalls<AlarmServices>
{
public:
    // The board hands both in when it makes the alarm; one given empty is reported missing at once.
    ChannelAlarmServices(std::function<void(int)> playSound, std::function<void(const QString &)> forgetOrder)
        : sound("alarm.playSound", std::move(playSound)), forget("alarm.forgetNewOrder", std::move(forgetOrder))
    {
    }

    void playSound(int index) override;
    void forgetNewOrder(const QString &ordNo) override;

    // The main window's sound routine and the store list's new orders.
    kv::Hook<void(int)> sound;
    kv::Hook<void(const QString &)> forget;
};

// The user an answer names: USER_INFO's ID and the first character of its user-type code.
struct AlarmUser
{
    QString id, kind;
};
AlarmUser sessionAlarmUser();

// How an answer ended: the server accepted it (the window empties and hides), it failed or got no reply
// (the window stays, the user may try again), or nothing was sent.
enum class AlarmAnswer
{
    Accepted,
    Failed,
    NotSent,
    Unknown, // the reply was lost or unreadable: the answer may be on the server; it is not sent again
};

// One tick of the countdown.
struct AlarmTick
{
    bool showsWaitText = false; // a path with a deadline: CTE_WAIT_TIME shows waitText
    QString waitText;
    bool beep = false;
    bool close = false; // the deadline is reached: stop the timer and hide
};

class AlarmOrder
{
public:
    explicit AlarmOrder(AlarmServices &services) : m_services(services) {}

    // The request text of the detail: order number, user ID, "1"; nothing when a value holds the separator.
    static std::optional<QString> detailParams(const QString &ordNo, const QString &userId);
    // Reads the detail pages of ordNo (the loader's steps 3 and 4): failures are logged, reading stops at
    // the first failed or unreadable page and keeps what came before it.
    AlarmDetail readDetail(const QString &ordNo, const QStringList &pages);
    // Sends the detail request and reads it; no page: the log line and LAN_NET_FAIL, and nothing (the
    // window stays hidden).
    std::optional<AlarmDetail> load(const QString &ordNo, const QString &userId);

    // The countdown at `now` for the window's order path and order time (the hint), shown at `shownAt`.
    static AlarmTick tick(const QString &pathCd, const QString &orderTime, const QDateTime &shownAt,
                          const QDateTime &now);

    // proc_SendOrderStatus: code 1001 or 2001 confirms with the arrival minutes ("30" .. "120"), 4002
    // rejects with the reason code. ordNo and status are the window's CTE_ORD_NO and CTE_ORD_ST.
    AlarmAnswer proc_SendOrderStatus(int code, int reason, const QString &ordNo, const QString &status,
                                     const QString &minutes, const AlarmUser &user);

private:
    AlarmServices &m_services;
};

} // namespace kv::orders
