#include "asynccall.h"

#include "channel/aes.h"
#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "channel/frames.h"
#include "channel/reply.h"
#include "channel/servercall_parts.h"
#include "foundation/system/log.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTcpSocket>

#include <utility>

namespace kv {

AsyncServerCall::AsyncServerCall(TcpClient *client, const QString &proc, const QString &params, int timeoutMs,
                                 QObject *parent)
    : QObject(parent), m_client(client), m_proc(proc), m_params(params), m_timeoutMs(timeoutMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("Read timed out. (%1 ms)").arg(m_timeoutMs)); });
}

AsyncServerCall::~AsyncServerCall()
{
    detach();
}

AsyncServerCall *AsyncServerCall::startPages(TcpClient *client, const QString &proc, const QString &callType,
                                             const QString &params, const QString &pageCount, int timeoutMs,
                                             QObject *parent)
{
    return start(client, proc, callType, params, pageCount, true, timeoutMs, parent);
}

AsyncServerCall *AsyncServerCall::start(TcpClient *client, const QString &proc, const QString &callType,
                                        const QString &params, const QString &pageCount, bool paged, int timeoutMs,
                                        QObject *parent)
{
    auto *call = new AsyncServerCall(client, proc, params, timeoutMs, parent);
    call->send(callType, pageCount, paged);
    return call;
}

void AsyncServerCall::send(const QString &callType, const QString &pageCount, bool paged)
{
    RequestFields f;
    f.params = m_params;
    f.callType = callType;
    f.proc = m_proc;
    f.pageCount = pageCount;
    f.paged = paged;
    m_suffix = paged ? QStringLiteral("2") : QStringLiteral("1");
    QByteArray plain;
    const QByteArray body = callparts::prepareRequestBody(f, m_suffix, m_key, plain);
    if (body.isEmpty()) {
        finishLater(false);
        return;
    }
    if (m_client && m_client->inflightCall()) {
        proc_WriteLog(m_proc + QStringLiteral(" Busy Not Send ") + m_suffix);
        finishLater(false);
        return;
    }
    if (!m_client || !callparts::openSendGateFor(m_client, m_proc, m_suffix, m_timeoutMs)) {
        finishLater(false);
        return;
    }
    m_client->setRequestPending(true);
    m_client->setInflightCall(this);
    m_attached = true;
    try {
        m_client->setReadTimeout(m_timeoutMs);
        callparts::dropStrayFrames(m_client, m_proc, m_key);
        m_client->writeAll(buildFrame(FrameKind::Procedure, body));
    } catch (const ChannelError &e) {
        fail(e.message());
        return;
    }
    m_sent = true;
    QTcpSocket *socket = m_client->socket();
    m_readConn = connect(socket, &QTcpSocket::readyRead, this, &AsyncServerCall::readAvailable);
    m_downConn = connect(m_client.data(), &TcpClient::disconnected, this,
                         [this] { fail(QStringLiteral("Connection Closed Gracefully.")); });
    m_timer.start(m_timeoutMs);
    // Frames that came in while the request was written raise no further readyRead.
    QMetaObject::invokeMethod(this, &AsyncServerCall::readAvailable, Qt::QueuedConnection);
}

bool AsyncServerCall::gatherFrame(QTcpSocket *socket)
{
    if (m_bodyLength < 0) {
        if (socket->bytesAvailable() < kFramePrefixBytes)
            return false;
        const qint64 bodyLength = frameBodyLength(socket->read(kFramePrefixBytes));
        if (bodyLength < 0)
            throw ChannelError(QStringLiteral("reply frame length out of range"));
        // Before any of a body that would take the reply past its limits is gathered.
        m_budget.take(bodyLength);
        m_bodyLength = bodyLength;
        m_body.clear();
        m_body.reserve(qMin<qint64>(bodyLength, TcpClient::kReadBufferBytes));
    }
    if (const qint64 want = m_bodyLength - m_body.size(); want > 0)
        m_body += socket->read(want);
    return m_body.size() == m_bodyLength;
}

void AsyncServerCall::readAvailable()
{
    // While a blocking request reads the rest of this reply, the window's events run between its waits:
    // a read of ours queued before would take bytes from the middle of its frame.
    if (!m_attached || !m_client || m_readingBlocking)
        return;
    QTcpSocket *socket = m_client->socket();
    try {
        // Everything the socket holds is taken, so that its bounded buffer never stops a frame halfway.
        while (m_attached && gatherFrame(socket)) {
            const QByteArray frame = std::exchange(m_body, {});
            m_bodyLength = -1;
            if (takeFrame(frame)) {
                succeed();
                return;
            }
            m_timer.start(m_timeoutMs);
        }
    } catch (const ChannelError &e) {
        fail(e.message());
    }
}

bool AsyncServerCall::takeFrame(const QByteArray &frame)
{
    ReplyBody rb = splitReplyBody(aesDecryptBytes(frame, m_key, {}));
    if (rb.kind == kReplyForcedEnd) {
        detach();
        m_done = true;
        // The end box waits for the user: never inside a read. The request itself has no reply.
        const QByteArray payload = rb.payload;
        QMetaObject::invokeMethod(
            this,
            [this, payload] {
                callparts::endSession(payload);
                emit finished({}, false);
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }
    const bool last = rb.kind == kReplyLast;
    m_pages.append(std::move(rb.payload));
    return last;
}

void AsyncServerCall::completeBlocking(int timeoutMs)
{
    if (!m_attached || !m_client)
        return;
    // Reading blocks below; the socket would call readAvailable from inside those waits.
    disconnect(m_readConn);
    // The reply keeps its own time-out between frames: a reply the server went silent on is given up when
    // this call would have given it up, not held for the whole wait of whoever reads it now.
    const qint64 silenceLeft = m_timer.isActive() ? qint64(m_timer.remainingTime()) : qint64(m_timeoutMs);
    m_timer.stop();
    const QScopedValueRollback<bool> blocking(m_readingBlocking, true);
    // One deadline for the whole rest of the reply: whoever waits here waits at most its own time-out.
    const QDeadlineTimer deadline(qMax(1, timeoutMs));
    QDeadlineTimer nextFrame(qMax<qint64>(1, silenceLeft));
    try {
        for (;;) {
            const bool ownFirst = nextFrame.deadline() < deadline.deadline();
            const QDeadlineTimer due = ownFirst ? nextFrame : deadline;
            if (due.hasExpired())
                throw ChannelError(QStringLiteral("Read timed out. (%1 ms)").arg(ownFirst ? m_timeoutMs : timeoutMs));
            QByteArray frame;
            if (m_bodyLength >= 0) {
                // The rest of a frame that began to arrive from the event loop.
                frame = std::exchange(m_body, {});
                frame += m_client->readExact(m_bodyLength - frame.size(), due);
                m_bodyLength = -1;
            } else {
                frame = m_client->readFrame(due, &m_budget);
            }
            if (takeFrame(frame)) {
                succeed();
                return;
            }
            if (m_done)
                return;
            nextFrame.setRemainingTime(qMax(1, m_timeoutMs));
        }
    } catch (const ChannelError &e) {
        fail(e.message());
    }
}

void AsyncServerCall::succeed()
{
    if (m_client)
        m_client->noteReplyEnded();
    detach();
    gi_IdleSendCount = 0;
    callparts::writeReplyLog(m_proc, m_params, m_pages);
    finishLater(true);
}

void AsyncServerCall::fail(const QString &reason)
{
    const bool wasAttached = m_attached;
    detach();
    m_pages.clear();
    if (wasAttached) {
        proc_WriteLog(m_proc + QStringLiteral(" Send Except ") + m_suffix + QLatin1Char(' ') + reason);
        // A reply may still be on its way: whoever uses the connection next rebuilds it first.
        gb_Connected = false;
        // A reply past its limits may never end: the socket would go on filling its buffer until then.
        if (isReplyOverLimits(reason) && m_client)
            m_client->disconnectFromServer();
    }
    finishLater(false);
}

void AsyncServerCall::detach()
{
    m_timer.stop();
    disconnect(m_readConn);
    disconnect(m_downConn);
    if (!m_attached)
        return;
    m_attached = false;
    if (m_client) {
        m_client->setRequestPending(false);
        if (m_client->inflightCall() == this)
            m_client->setInflightCall(nullptr);
    }
    gb_SendFree = true;
}

void AsyncServerCall::finishLater(bool ok)
{
    if (m_done)
        return;
    m_done = true;
    QMetaObject::invokeMethod(
        this,
        [this, ok] {
            emit finished(ok ? m_pages : QList<QByteArray>(), ok);
            deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace kv
