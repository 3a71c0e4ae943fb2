#pragma once
// The one request queue of a connection. Requests whose replies are read from the event loop (the
// board's loads, the message poll, the group information, the keep-alive) go out first in, first out,
// one at a time; a reply is matched to the request on the wire and handed to its receiver before the
// next request leaves. Guarantees:
//  - a request that cannot go out now waits; it is never skipped or dropped. Every request's receiver
//    hears of it exactly once (ok false: not sent, no reply, connection lost);
//  - a request of a kind that is already waiting is not queued a second time (the waiting one stands
//    for both); a request on the wire does not count as waiting;
//  - the parameter text is read when the request goes out, not when it is queued, so a load that
//    carries a stamp sends the stamp of the reply before it;
//  - a reply that never comes ends its request after the request's time-out (the connection counts as
//    down) and the next request still goes out, over a rebuilt connection;
//  - a disconnect fails every waiting request once and empties the queue;
//  - a blocking request (a user's save or status change) does not wait for the queue: it reads the
//    reply of the request on the wire within its own time-out and goes out next (servercall.h);
//  - the next request leaves no sooner than ChannelTimings::straySettleMs after a reply ended: a stray
//    frame a faulty server writes behind the reply has that long to arrive and is dropped unread.
// GUI thread only.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kv {

class AsyncServerCall;
class TcpClient;

struct QueuedCall
{
    QString proc;
    QString callType;
    // The parameter text (each value followed by the separator), read when the request goes out.
    std::function<QString()> params;
    QString pageCount = QStringLiteral("3000");
    // A paged request (one page per reply frame); false: a single request, as proc_ServerCall sends it.
    bool paged = true;
    int timeoutMs = 30000;
    // Requests of one kind: one of them waits at most. Empty: every request is queued.
    QString kind;
};

// pages: every page as sent, empty when !ok.
using QueuedDone = std::function<void(const QList<QByteArray> &pages, bool ok)>;

class RequestQueue : public QObject
{
    Q_OBJECT
public:
    explicit RequestQueue(TcpClient *client);
    // Fails whatever still waits or is on the wire (through the event loop, to receivers still alive).
    ~RequestQueue() override;

    // Queues the call; done runs once from the event loop, or not at all when receiver is gone by then.
    // Returns false when a call of the same kind already waits (this one is not queued; its done never
    // runs: the waiting call's does).
    bool add(QueuedCall call, QObject *receiver, QueuedDone done);

    bool isWaiting(const QString &kind) const;
    int waitingCount() const { return int(m_waiting.size()); }
    // The kinds (or procedures, for calls without a kind) waiting, first to go first.
    QStringList waitingNames() const;
    // A call of this queue is on the wire (right after a reply the next waits a moment: see waitingCount()).
    bool busy() const { return m_onWire != nullptr; }

    // Fails every waiting call once (ok false) and empties the queue; the call on the wire goes on.
    void failWaiting(const QString &reason);

    // How long a queue that found its connection occupied (being connected, or a blocking request that
    // processes events) waits before it looks again.
    static constexpr int kRetryMs = 20;

private:
    struct Entry
    {
        QueuedCall call;
        QPointer<QObject> receiver;
        bool hadReceiver = false;
        QueuedDone done;
    };

    void pump();
    void finished(Entry entry, const QList<QByteArray> &pages, bool ok);
    static void deliverLater(const Entry &entry, const QList<QByteArray> &pages, bool ok);
    static bool receiverGone(const Entry &entry) { return entry.hadReceiver && !entry.receiver; }

    QPointer<TcpClient> m_client;
    QList<Entry> m_waiting;
    AsyncServerCall *m_onWire = nullptr;
    Entry m_onWireEntry;
    bool m_pumping = false;
    QTimer m_retry;
};

// Queues a call on the persistent connection (go_TcpClient). Without a connection, done(false) follows
// from the event loop. Returns false when a call of the same kind already waits.
bool queueServerCall(QueuedCall call, QObject *receiver, QueuedDone done);

// The keep-alive request "999" queued on the persistent connection (a keep-alive already waiting is it).
void queueHeartbeat();

// The persistent connection's queue, or null without a connection.
RequestQueue *serverQueue();

} // namespace kv
