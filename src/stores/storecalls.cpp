/*
 * Sends the store screens' writes and reads their paged replies, with logging and message boxes
 * going through the StoreCalls interface. A bulk write first has its rows flattened by joinRows;
 * callOutcome then picks the single or the bulk request, and the caller tells the user the result.
 * readPages works on pages already received and stops at the first one it cannot use.
 */
#include "stores/storecalls.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"

namespace kv::stores {

kv::Outcome ChannelStoreCalls::writeRows(const QString &proc, const QString &callType, const QString &params,
                                         const QString &itemCount, const QString &colCount, int timeoutMs)
{
    // channelWrite takes the time-out before the two counts, unlike this method.
    return kv::channelWrite(proc, callType, params, timeoutMs, itemCount, colCount);
}

kv::Outcome callOutcome(StoreCalls &calls, const QString &proc, const QString &callType, const QString &params,
                        const QString &itemCount, const QString &colCount)
{
    // A single request carries no counts.
    kv::Outcome outcome = itemCount.isEmpty() && colCount.isEmpty()
                              ? calls.write(proc, callType, params, kStoreTimeoutMs)
                              : calls.writeRows(proc, callType, params, itemCount, colCount, kStoreTimeoutMs);
    // Refused and unknown outcomes alike are logged here, so callers only have to tell the user.
    if (!outcome.done())
        calls.log(outcome.logLine(proc));
    return outcome;
}

void tellUnknown(StoreCalls &calls)
{
    calls.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
}

// One value with the separator drops the whole batch, so a bulk request is never built from part
// of the rows. No rows give an empty text, which callers must check for themselves.
std::optional<QString> joinRows(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        const auto part = kv::joinParams(row);
        if (!part)
            return std::nullopt;
        text += *part;
    }
    return text;
}

QString failText(const QString &msg)
{
    return LAN_FAIL + QStringLiteral("\r\n") + msg;
}

// On false, the pages before the failing one have already gone through onPage, so the caller may
// hold part of the list. An empty page list returns true.
bool readPages(StoreCalls &calls, const QString &proc, const QList<QByteArray> &pages,
               const std::function<void(const kv::ServerReply &)> &onPage, bool showRefusal)
{
    for (const QByteArray &page : pages) {
        const kv::ServerReply reply = kv::ServerReply::parse(page, true);
        if (const kv::ReplyFault fault = kv::replyFault(reply); fault != kv::ReplyFault::None) {
            calls.log(proc + QStringLiteral(" Exception Err ") + kv::replyFaultLogText(fault));
            // A page that cannot be read ends the list as a refusal does: where refusals are told, so is
            // this, or the rows read so far would pass for the whole list.
            if (showRefusal)
                calls.showMsg(failText(kv::replyFaultUserText(fault)), kv::notDoneBoxKind());
            return false;
        }
        if (!reply.isSuccess()) {
            calls.log(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            if (showRefusal)
                calls.showMsg(failText(reply.msg()), kv::notDoneBoxKind());
            return false;
        }
        onPage(reply);
    }
    return true;
}

} // namespace kv::stores
