#pragma once
// The endpoint finder: an HTTP(S) lookup that answers "host,port" for this edition, server mode and
// version. The primary address is tried first, the fallback address once when the primary fails.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace kv {

enum class EndpointStatus
{
    Found,
    Empty,
    Malformed
};

struct EndpointReply
{
    EndpointStatus status = EndpointStatus::Empty;
    QString host;
    int port = 0;
};

// The default port when the reply's port part is not a number.
inline constexpr int kDefaultServerPort = 7996;

// Reads a finder reply: trimmed; empty -> Empty; without "," or with an empty host -> Malformed (nothing
// is taken from it); otherwise the host before the first "," and the port after it, 7996 when that part is
// not a port number.
EndpointReply parseEndpointReply(const QByteArray &reply);

// The mode part of the query: "TT" on the test server, "TS" for the test edition (product id of edition
// row 0) on the production server, "S" otherwise.
QString finderMode(const QString &gubun, const QString &productId, const QString &testEditionProductId);

// Fills the format's "%s" slots in order.
QString fillFinderUrl(const QString &format, const QStringList &values);

// The largest finder answer taken; a longer one is no answer (nothing of it is kept).
inline constexpr qint64 kFinderMaxReplyBytes = 16 * 1024;

// GET with bounded waits, run on a helper thread while the caller waits as a wait of serverwait.h does (the
// windows paint; user input, timers and the caller's own network events wait): connectTimeoutMs until the request has
// been sent (connection and TLS), then readTimeoutMs for the whole reply, of at most kFinderMaxReplyBytes. False on any
// network error, HTTP status other than 2xx, time-out or a reply over the ceiling; body receives the reply, error (when
// given) a readable cause of a failure.
bool blockingHttpGet(const QUrl &url, int connectTimeoutMs, int readTimeoutMs, QByteArray *body,
                     QString *error = nullptr);

} // namespace kv

// One lookup (ATry 0: primary address, 1: fallback). Sets gs_ServerHost and gi_ServerPort on success and
// falls back to the deployment's fallback address when the first try fails. A lookup that gets no answer
// at all (network error, time-out, HTTP error) writes one "Server Check Error" line when the fallback
// fails too, with the cause of each try; a fallback that answers covers a silent primary.
void proc_FindServerEndPoint(const QString &AUrlFormat, int ATry);
