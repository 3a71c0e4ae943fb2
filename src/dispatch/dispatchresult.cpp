#include "dispatch/dispatchresult.h"

#include "foundation/text/params.h"

namespace kv::dispatch {

DispatchResult dispatchResult(const QString &result)
{
    if (result.startsWith(QStringLiteral("1") + kParamSep))
        return DispatchResult::Dispatched;
    if (result == QStringLiteral("0") + kParamSep)
        return DispatchResult::Declined;
    return DispatchResult::Failed;
}

QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &result)
{
    return seqLabel + QLatin1Char(':') + todayAllNo + QLatin1Char(' ') + result + QStringLiteral("\r\n");
}

} // namespace kv::dispatch
