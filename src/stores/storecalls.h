#pragma once
// What the store screens' logic needs of the connection, the boxes and the log, as one interface: the
// paged loads, the checked single requests and the boxes of the restriction code it reuses, the plain
// request and the user's write, and the write of bulk rows with their item and column counts. The window
// layer uses ChannelStoreCalls; tests record.

#include "channel/outcome.h"
#include "channel/servicecalls.h"
#include "session/restriction/wklimit.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {
class ServerReply;
}

namespace kv::stores {

inline constexpr int kStoreTimeoutMs = 30000;
inline const QString kStorePageCount = QStringLiteral("3000");
inline const QString kSingleCall = QStringLiteral("ADM1");
inline const QString kBulkCall = QStringLiteral("CMM1");
inline const QString kNoStoreChosen = QStringLiteral("선택된 가맹점이 없습니다.");

class StoreCalls : public kv::session::WorkLimitServices, public kv::RequestCalls
{
public:
    // A user's write of bulk rows, read as its outcome: the values of every row with the rows' item and
    // column counts.
    virtual kv::Outcome writeRows(const QString &proc, const QString &callType, const QString &params,
                                  const QString &itemCount, const QString &colCount, int timeoutMs) = 0;
};

// The running program's store calls: the shared ones from kv::ChannelCalls, the bulk rows with
// kv::channelWrite.
class ChannelStoreCalls : public kv::ChannelCalls<StoreCalls>
{
public:
    kv::Outcome writeRows(const QString &proc, const QString &callType, const QString &params, const QString &itemCount,
                          const QString &colCount, int timeoutMs) override;
};

// A single request (bulk rows with their item and column counts) read as the user's outcome, sent with the
// store screens' time-out: a missing, cut or unreadable reply is unknown. The one place where the store
// screens read a write's reply.
kv::Outcome callOutcome(StoreCalls &calls, const QString &proc, const QString &callType, const QString &params,
                        const QString &itemCount = QString(), const QString &colCount = QString());

// The one text of an unknown outcome, told after the screen read again what the request would change.
void tellUnknown(StoreCalls &calls);

// Rows of values for a bulk request: every value followed by the separator, row after row; nothing when
// a value holds the separator.
std::optional<QString> joinRows(const QList<QStringList> &rows);

// Reads the pages of a paged load in order, each handed to onPage: a refused page is logged as "<proc> is
// Fail <code>:<msg>" and ends the reading, an unreadable one is logged as "<proc> Exception Err ..." and
// ends it too; with showRefusal either is also shown with LAN_FAIL (the server's message or what was wrong
// with the page). False when the reading ended early.
bool readPages(StoreCalls &calls, const QString &proc, const QList<QByteArray> &pages,
               const std::function<void(const kv::ServerReply &)> &onPage, bool showRefusal = false);

// LAN_FAIL, a line break and the server's message.
QString failText(const QString &msg);

} // namespace kv::stores
