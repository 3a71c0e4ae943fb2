#pragma once
// What a dispatch request's result text means, the same on every board: "1│" the server dispatched the
// order; "0│" the user answered "아니오" to the server's confirming question (code "5"), which is the
// user's choice and no failure; any other text (the server's code and message, or the no-reply text) a
// failure that the run's summary lists.

#include <QString>

namespace kv::dispatch {

enum class DispatchResult
{
    Dispatched,
    Declined,
    Failed
};

DispatchResult dispatchResult(const QString &result);

// One summary line of a failed order: seqLabel, ":", its number of the day, a blank, the result, CR LF.
QString dispatchFailureLine(const QString &seqLabel, const QString &todayAllNo, const QString &result);

} // namespace kv::dispatch
