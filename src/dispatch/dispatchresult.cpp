#include "dispatch/dispatchresult.h"

namespace kv::dispatch {

namespace {

const QString kSep = QStringLiteral("\u2502");

} // namespace

DispatchResult dispatchResult(const QString &result)
{
    if (result.startsWith(QStringLiteral("1") + kSep))
        return DispatchResult::Dispatched;
    if (result == QStringLiteral("0") + kSep)
        return DispatchResult::Declined;
    return DispatchResult::Failed;
}

QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &result)
{
    return seqLabel + QLatin1Char(':') + todayAllNo + QLatin1Char(' ') + result + QStringLiteral("\r\n");
}

} // namespace kv::dispatch
