/*
 * Turns the checked outcome of a dispatch request into one of four results and gathers the results
 * of a multi dispatch into text. DispatchSummary::add classifies each order through dispatchResult
 * and either counts it, appends a finished failure line or keeps its numbers as unknown. logText()
 * and text() then build their output from that state without changing it, so they can be called at
 * any point.
 */
#include "dispatch/dispatchresult.h"

#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::dispatch {

// Declined is tested first, so the user's own "no" is never counted as a failure; whatever matches
// no test ends as Failed.
DispatchResult dispatchResult(const CheckedOutcome &result)
{
    if (result.declined)
        return DispatchResult::Declined;
    if (result.done())
        return DispatchResult::Dispatched;
    if (result.unknown())
        return DispatchResult::Unknown;
    return DispatchResult::Failed;
}

CheckedOutcome dispatchNotSent(const QString &text)
{
    CheckedOutcome c;
    c.outcome = Outcome::notSent(QStringLiteral("not sent by the board"));
    c.outcome.msg = text;
    return c;
}

// Label "No", number "12" and text "closed" give "No:12 closed" and CR LF.
QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &text)
{
    return seqLabel + QLatin1Char(':') + todayAllNo + QLatin1Char(' ') + text + QStringLiteral("\r\n");
}

DispatchResult DispatchSummary::add(const QString &ordNo, const QString &todayAllNo, const CheckedOutcome &result)
{
    const DispatchResult r = dispatchResult(result);
    switch (r) {
    case DispatchResult::Dispatched:
        ++m_dispatched;
        break;
    case DispatchResult::Declined:
        ++m_declined;
        break;
    case DispatchResult::Failed:
        m_failures += dispatchFailureLine(m_seqLabel, todayAllNo, result.outcome.userText(QString(), LAN_FAIL));
        break;
    case DispatchResult::Unknown:
        // Both lists grow together: the number of the day is for the texts, the order number for
        // unknownOrders().
        m_unknown << todayAllNo;
        m_unknownOrders << ordNo;
        break;
    }
    return r;
}

QString DispatchSummary::logText() const
{
    QString out = m_failures;
    for (const QString &no : m_unknown)
        out += m_seqLabel + QLatin1Char(':') + no + QStringLiteral(" unknown\r\n");
    return out;
}

QString DispatchSummary::text() const
{
    if (m_unknown.isEmpty())
        return m_failures;
    QString out = m_failures;
    // Failure lines already end in CR LF, so this one leaves a blank line before the heading.
    if (!out.isEmpty())
        out += QStringLiteral("\r\n");
    out += kDispatchUnknownHeading + QStringLiteral("\r\n");
    for (const QString &no : m_unknown)
        out += m_seqLabel + QLatin1Char(':') + no + QStringLiteral("\r\n");
    out += QStringLiteral("\r\n") + unknownOutcomeText();
    return out;
}

} // namespace kv::dispatch
