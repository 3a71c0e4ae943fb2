#pragma once
// The order board's status changes: request, start, hold, release, dispatch cancel, completion and
// cancellation of one delivery or store order, with the optional settlement cancel, and the two-step
// "cancel the dispatch, then hold" action. Each change asks the user, sends one request on the persistent
// connection, shows the outcome and asks the board for a reload; the board's rows follow through the next
// poll. No widgets: the board gives the order (its popup fields) and the neighbours (StatusServices).

#include "channel/outcome.h"
#include "channel/rereadhold.h"
#include "channel/servicecalls.h"
#include "orders/actions/ordermenu.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace kv::orders {

// The marker in place of a cancel-reason code: a step of a two-step action.
inline const QString kTwoStepMarker = QStringLiteral("XXXXX");

enum class StatusTab
{
    Live,
    Completed,
    Store,
    SameDay // only read again (the same-day menu's actions)
};

// The orders whose change got no reply, by the tab whose re-read answers for them: a held order is changed
// by no action until that re-read has come back (read or failed).
class TabHolds
{
public:
    void hold(StatusTab tab, const QString &ordNo) { m_holds.at(std::size_t(tab)).hold(ordNo); }
    bool held(const QString &ordNo) const
    {
        for (const kv::RereadHold &h : m_holds)
            if (h.held(ordNo))
                return true;
        return false;
    }
    void release(StatusTab tab) { m_holds.at(std::size_t(tab)).releaseAll(); }

private:
    std::array<kv::RereadHold, 4> m_holds; // by StatusTab
};

// What a status change needs of its neighbours: the blocking requests on the persistent connection, plain
// and checked, the box, the log and the tabs' reloads.
class StatusServices : public kv::ServiceCalls, public kv::RequestCalls, public kv::CheckedCalls
{
public:
    virtual ~StatusServices() = default;
    // Reloads the tab after a change (the live tab's and the store-order tab's loads).
    virtual void reload(StatusTab tab) = 0;
};

// The request of a status change: values in the server's order, each followed by the separator.
struct StatusRequest
{
    QString ordNo, userId, userKind, current, target, cancelCode;
    bool storeOrder = false;
};
QString statusChangeProc(StatusTab tab);
// Nothing when a value holds the separator itself, which would shift every later value.
std::optional<QString> statusChangeParams(const StatusRequest &req);
std::optional<QString> settlementCancelParams(const QString &ordNo, const QString &userId, const QString &userKind);

class OrderStatusActions
{
public:
    explicit OrderStatusActions(StatusServices &services) : m_services(services) {}

    // The user whose ID and kind the requests carry (USER_INFO's ID and first character of the type).
    void setUser(const QString &id, const QString &kind);

    // The board's proc_OrderChangeStatus: the order of `fields` to `target`. cancelCode is the reason code
    // (4002), the marker or empty; groupNo 1 adds the settlement cancel. Returns whether the server accepted
    // it. A marked step (the first of a two-step action) also leaves its outcome in lastStepDone().
    bool changeStatus(const PopupFields &fields, StatusTab tab, const QString &target, const QString &cancelCode,
                      int groupNo);

    // NStatusCancelWaitClick: the dispatch of the order of `fields` is cancelled back to "requested" and
    // then the same order is put on hold. The order number is kept from before the first step: between
    // the steps boxes were shown and the focus may have moved, so `reevaluate` is asked for the menu's
    // evaluation of that very order (nothing when it is gone or its menu would not open).
    void cancelDispatchThenHold(const PopupFields &fields, int groupNo,
                                const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate);
    // The second step of the two-step actions: the order taken before the first step, evaluated again
    // with `reevaluate`, put on hold as it stands after the first step (requested, without rider, and
    // without bundle when leftBundle). Nothing is sent when the order is gone; `handler` names the log line.
    void holdAfterFirstStep(const QString &ordNo, const QString &handler, bool leftBundle, int groupNo,
                            const std::function<std::optional<PopupFields>(const QString &ordNo)> &reevaluate);

    // Whether the last marked step went through, so the second step may follow.
    bool lastStepDone() const { return m_lastStepDone; }

    // A change whose reply was lost holds its order: until the reload of its tab that the lost reply
    // started has come back, a change of that order sends nothing and tells rereadPendingText(). The board
    // calls rereadEnded when that reload came back, read or failed; other orders are not held.
    // The board's other actions whose reply may be lost (the same-day changes, the copy) hold their orders
    // here too.
    bool held(const QString &ordNo) const { return m_holds.held(ordNo); }
    void rereadEnded(StatusTab tab) { m_holds.release(tab); }
    TabHolds &holds() { return m_holds; }

private:
    bool m_lastStepDone = false;
    TabHolds m_holds;

    StatusServices &m_services;
    QString m_userId, m_userKind;
};

// The real neighbours: the persistent connection, the message box, the log; reload runs the given routine.
class ChannelStatusServices : public kv::ChannelCalls<StatusServices>
{
public:
    explicit ChannelStatusServices(std::function<void(StatusTab)> reloadTab) : m_reload(std::move(reloadTab)) {}
    void reload(StatusTab tab) override;

private:
    std::function<void(StatusTab)> m_reload;
};

} // namespace kv::orders
