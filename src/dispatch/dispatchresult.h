#pragma once
// What a dispatch request's checked outcome means, the same on every board: done, the server dispatched the
// order; declined, the user answered "아니오" to the server's confirming question (code "5"), which is the
// user's choice and no failure; unknown (no reply, a cut or unreadable one): the server may have dispatched
// the order; a refusal (or a request that never left) a failure.
//
// DispatchSummary is the one summary of a multi dispatch that every board shows: the refused orders one
// line each, then apart the orders whose outcome is unknown under their own heading with the unknown text.
// The boards differ only in the label of the order's number of the day.

#include "channel/outcome.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace kv::dispatch {

enum class DispatchResult
{
    Dispatched,
    Declined,
    Failed,
    Unknown
};

DispatchResult dispatchResult(const CheckedOutcome &result);

// A dispatch the board did not send (no such order, a value it cannot send): refused unsent with text.
CheckedOutcome dispatchNotSent(const QString &text);

// One summary line of a failed order: seqLabel, ":", its number of the day, a blank, the text (the
// server's, or the board's for an order it did not send), CR LF.
QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &text);

// The heading of the orders whose outcome is unknown in a multi dispatch's summary.
inline const QString kDispatchUnknownHeading = QStringLiteral("결과를 알 수 없는 주문:");

class DispatchSummary
{
public:
    explicit DispatchSummary(QString seqLabel) : m_seqLabel(std::move(seqLabel)) {}

    // One order's result, kept for the summary; returns what it became.
    DispatchResult add(const QString &ordNo, const QString &todayAllNo, const CheckedOutcome &result);

    int dispatched() const { return m_dispatched; }
    int declined() const { return m_declined; }
    bool anyUnknown() const { return !m_unknown.isEmpty(); }
    bool anyFailed() const { return !m_failures.isEmpty(); }
    // The orders whose outcome is unknown: the board takes their ticks off, so that a second press sends
    // them only when the user ticks them again on the board read again.
    QStringList unknownOrders() const { return m_unknownOrders; }
    // The failure lines as the log keeps them (the unknown orders follow, marked).
    QString logText() const;
    // The box: the failure lines; then, when any order's outcome is unknown, the heading, one line per such
    // order and the unknown text. Empty when nothing failed and nothing is unknown.
    QString text() const;

private:
    QString m_seqLabel;
    QString m_failures;
    QStringList m_unknown; // numbers of the day
    QStringList m_unknownOrders;
    int m_dispatched = 0;
    int m_declined = 0;
};

} // namespace kv::dispatch
