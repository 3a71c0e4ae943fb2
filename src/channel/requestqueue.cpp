#include "requestqueue.h"

#include "channel/asynccall.h"
#include "channel/channel_globals.h"
#include "channel/serverwait.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <utility>

namespace kv {

namespace {

// Hands the outcome to the receiver from the event loop; nothing when the receiver is gone by then.
void postDone(const QPointer<QObject> &receiver, bool hadReceiver, const QueuedDone &done,
              const QList<QByteArray> &pages, bool ok)
{
    if (!done || (hadReceiver && !receiver))
        return;
    QObject *context = hadReceiver ? receiver.data() : QCoreApplication::instance();
    if (!context)
        return;
    QMetaObject::invokeMethod(
        context, [done, pages, ok] { done(pages, ok); }, Qt::QueuedConnection);
}

} // namespace

RequestQueue::RequestQueue(TcpClient *client) : QObject(client), m_client(client)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &RequestQueue::pump);
    connect(client, &TcpClient::disconnected, this,
            [this] { failWaiting(QStringLiteral("Connection Closed Gracefully.")); });
}

RequestQueue::~RequestQueue()
{
    if (m_onWire) {
        // The call ends without us: its receiver still hears of it once.
        disconnect(m_onWire, nullptr, this, nullptr);
        deliverLater(m_onWireEntry, {}, false);
        m_onWire = nullptr;
    }
    const QList<Entry> waiting = std::exchange(m_waiting, {});
    for (const Entry &e : waiting)
        deliverLater(e, {}, false);
}

bool RequestQueue::add(QueuedCall call, QObject *receiver, QueuedDone done)
{
    if (!call.kind.isEmpty() && isWaiting(call.kind))
        return false;
    Entry e;
    e.call = std::move(call);
    e.receiver = receiver;
    e.hadReceiver = receiver != nullptr;
    e.done = std::move(done);
    m_waiting.append(std::move(e));
    pump();
    return true;
}

bool RequestQueue::isWaiting(const QString &kind) const
{
    for (const Entry &e : m_waiting)
        if (e.call.kind == kind && !receiverGone(e))
            return true;
    return false;
}

QStringList RequestQueue::waitingNames() const
{
    QStringList out;
    for (const Entry &e : m_waiting)
        out.append(e.call.kind.isEmpty() ? e.call.proc : e.call.kind);
    return out;
}

void RequestQueue::failWaiting(const QString &reason)
{
    if (m_waiting.isEmpty())
        return;
    const QList<Entry> waiting = std::exchange(m_waiting, {});
    m_retry.stop();
    for (const Entry &e : waiting) {
        proc_WriteLog(e.call.proc + QStringLiteral(" Not Sent ") + reason);
        deliverLater(e, {}, false);
    }
}

void RequestQueue::pump()
{
    if (m_pumping || m_onWire)
        return;
    // Calls whose receivers went away are dropped unsent.
    while (!m_waiting.isEmpty() && receiverGone(m_waiting.constFirst()))
        m_waiting.removeFirst();
    if (m_waiting.isEmpty())
        return;
    if (insideServerWait() ||
        (m_client && (m_client->isConnecting() || m_client->requestPending() || m_client->inflightCall()))) {
        // Being connected, or a blocking request that processes events while it waits (it owns the wire
        // from its first wait to its last reply): look again soon. The timer fires after the wait.
        if (!m_retry.isActive())
            m_retry.start(kRetryMs);
        return;
    }
    if (const int left = m_client ? m_client->straySettleLeftMs() : 0; left > 0) {
        // A reply has just ended: a stray frame behind it is given that moment to arrive, so that the call
        // drops it instead of reading it as its own reply. The event loop waits, not the window.
        if (!m_retry.isActive())
            m_retry.start(left);
        return;
    }
    const QScopedValueRollback<bool> pumping(m_pumping, true);
    Entry e = m_waiting.takeFirst();
    // The parameters are read now: a stamp is the one of the reply before.
    const QString params = e.call.params ? e.call.params() : QString();
    m_onWireEntry = e;
    // The call deletes itself after finished(); sending may reconnect, which processes events.
    AsyncServerCall *call = AsyncServerCall::start(m_client, e.call.proc, e.call.callType, params, e.call.pageCount,
                                                   e.call.paged, e.call.timeoutMs);
    m_onWire = call;
    connect(call, &AsyncServerCall::finished, this, [this, call](const QList<QByteArray> &pages, bool ok) {
        if (m_onWire != call)
            return;
        m_onWire = nullptr;
        Entry done = std::exchange(m_onWireEntry, {});
        finished(std::move(done), pages, ok);
    });
}

void RequestQueue::finished(Entry entry, const QList<QByteArray> &pages, bool ok)
{
    // The receiver takes the reply (and moves its stamp on) before the next request reads its parameters.
    if (!receiverGone(entry) && entry.done)
        entry.done(pages, ok);
    pump();
}

void RequestQueue::deliverLater(const Entry &entry, const QList<QByteArray> &pages, bool ok)
{
    postDone(entry.receiver, entry.hadReceiver, entry.done, pages, ok);
}

bool queueServerCall(QueuedCall call, QObject *receiver, QueuedDone done)
{
    if (RequestQueue *q = serverQueue())
        return q->add(std::move(call), receiver, std::move(done));
    proc_WriteLog(call.proc + QStringLiteral(" DisConnect Not Send 2"));
    postDone(receiver, receiver != nullptr, done, {}, false);
    return true;
}

void queueHeartbeat()
{
    QueuedCall call;
    call.proc = QStringLiteral("999");
    call.callType = QStringLiteral("DUM");
    call.params = [] { return gs_Sep; };
    call.pageCount = QStringLiteral("100");
    call.paged = false;
    call.kind = QStringLiteral("keepalive");
    // Its reply says nothing; a keep-alive without one marks the connection down like any request.
    queueServerCall(std::move(call), nullptr, {});
}

RequestQueue *serverQueue()
{
    return go_TcpClient ? go_TcpClient->requestQueue() : nullptr;
}

} // namespace kv
