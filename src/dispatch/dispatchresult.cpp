#include "dispatch/dispatchresult.h"

#include "channel/outcome.h"
#include "foundation/text/params.h"

namespace kv::dispatch {

DispatchResult dispatchResult(const QString &result)
{
    if (result == QStringLiteral("0") + kParamSep)
        return DispatchResult::Declined;
    const Outcome o = Outcome::fromChecked(result);
    if (o.done())
        return DispatchResult::Dispatched;
    if (o.unknown())
        return DispatchResult::Unknown;
    return DispatchResult::Failed;
}

QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &result)
{
    return seqLabel + QLatin1Char(':') + todayAllNo + QLatin1Char(' ') + result + QStringLiteral("\r\n");
}

DispatchResult DispatchSummary::add(const QString &ordNo, const QString &todayAllNo, const QString &result)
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
        m_failures += dispatchFailureLine(m_seqLabel, todayAllNo, result);
        break;
    case DispatchResult::Unknown:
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
    if (!out.isEmpty())
        out += QStringLiteral("\r\n");
    out += kDispatchUnknownHeading + QStringLiteral("\r\n");
    for (const QString &no : m_unknown)
        out += m_seqLabel + QLatin1Char(':') + no + QStringLiteral("\r\n");
    out += QStringLiteral("\r\n") + unknownOutcomeText();
    return out;
}

} // namespace kv::dispatch
