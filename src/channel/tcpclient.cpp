#include "tcpclient.h"

#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "channel/frames.h"
#include "channel/requestqueue.h"
#include "channel/serverwait.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

#include <poll.h>

namespace kv {

TcpClient::TcpClient(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &TcpClient::connected);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_keyExchanged = false;
        emit disconnected();
    });
    m_queue = new RequestQueue(this);
}

TcpClient::~TcpClient()
{
    m_socket->disconnect(this);
    // The queue fails what still waits before the socket goes.
    delete m_queue;
    m_queue = nullptr;
}

bool TcpClient::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void TcpClient::connectToServer()
{
    if (isConnected())
        return;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_keyExchanged = false;
    m_replyEnded.invalidate();
    m_socket->connectToHost(m_host, quint16(m_port));
    const QDeadlineTimer deadline(m_connectTimeout);
    if (serverWaitRunning()) {
        // waitForConnected gives the attempt up when its time runs out, so it cannot wait in slices: the
        // slices watch the socket itself until it can be written (connected, or refused), and only then
        // let the socket settle its attempt.
        waitInSlices(deadline, [this, &deadline](int ms) {
            const QAbstractSocket::SocketState state = m_socket->state();
            if (state != QAbstractSocket::HostLookupState && state != QAbstractSocket::ConnectingState)
                return true;
            const qintptr fd = m_socket->socketDescriptor();
            if (state == QAbstractSocket::HostLookupState || fd < 0) {
                // The name is looked up on a thread of its own; its answer comes as a posted event.
                QThread::msleep(ulong(qBound(1, ms, 10)));
                return false;
            }
            pollfd p{int(fd), POLLOUT, 0};
            if (::poll(&p, 1, ms) > 0)
                m_socket->waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())));
            return m_socket->state() != QAbstractSocket::ConnectingState;
        });
    } else {
        m_socket->waitForConnected(m_connectTimeout);
    }
    if (!isConnected()) {
        const QString why = m_socket->state() == QAbstractSocket::UnconnectedState
                                ? m_socket->errorString()
                                : QStringLiteral("Socket operation timed out");
        m_socket->abort();
        throw ChannelError(why);
    }
}

void TcpClient::disconnectFromServer()
{
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket->abort();
}

void TcpClient::writeAll(const QByteArray &bytes)
{
    if (!isConnected())
        throw ChannelError(QStringLiteral("Not Connected"));
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = m_socket->write(bytes.constData() + written, bytes.size() - written);
        if (n < 0)
            throw ChannelError(m_socket->errorString());
        written += n;
    }
    const QDeadlineTimer deadline(m_readTimeout);
    waitInSlices(deadline, [this](int ms) {
        m_socket->waitForBytesWritten(qMax(1, ms));
        return m_socket->bytesToWrite() == 0 || !isConnected();
    });
    if (m_socket->bytesToWrite() > 0) {
        if (!isConnected())
            throw ChannelError(QStringLiteral("Connection Closed Gracefully."));
        throw ChannelError(QStringLiteral("Write timed out."));
    }
}

QByteArray TcpClient::readExact(qint64 n)
{
    return readExact(n, QDeadlineTimer(m_readTimeout));
}

QByteArray TcpClient::readExact(qint64 n, QDeadlineTimer deadline)
{
    QByteArray out;
    if (n <= 0)
        return out;
    // The length is the server's word: the buffer grows with the bytes that arrive (doubling, so a reply
    // of megabytes is copied a few times at most), and a frame that announces 64 MiB and sends nothing
    // holds nothing.
    out.reserve(qMin<qint64>(n, kReadChunkBytes));
    while (out.size() < n) {
        if (const qint64 available = m_socket->bytesAvailable(); available > 0) {
            const qint64 have = out.size();
            const qint64 want = qMin(n - have, available);
            if (have + want > out.capacity())
                out.reserve(qMin(n, qMax(have + want, 2 * qint64(out.capacity()))));
            out.resize(have + want);
            const qint64 r = m_socket->read(out.data() + have, want);
            if (r < 0)
                throw ChannelError(m_socket->errorString());
            out.resize(have + r);
            continue;
        }
        if (!isConnected())
            throw ChannelError(QStringLiteral("Connection Closed Gracefully."));
        if (deadline.hasExpired())
            throw ChannelError(QStringLiteral("Read timed out."));
        // A slice that ends without bytes is no time-out of the read: only the deadline is.
        waitInSlices(deadline, [this](int ms) {
            return m_socket->waitForReadyRead(qMax(1, ms)) || m_socket->bytesAvailable() > 0 || !isConnected() ||
                   m_socket->error() == QAbstractSocket::RemoteHostClosedError;
        });
        if (m_socket->bytesAvailable() > 0)
            continue;
        if (!isConnected() || m_socket->error() == QAbstractSocket::RemoteHostClosedError)
            throw ChannelError(QStringLiteral("Connection Closed Gracefully."));
        throw ChannelError(QStringLiteral("Read timed out."));
    }
    return out;
}

QByteArray TcpClient::readFrame(ReplyBudget *budget)
{
    return readFrameParts(QDeadlineTimer(m_readTimeout), budget, true);
}

QByteArray TcpClient::readFrame(QDeadlineTimer deadline, ReplyBudget *budget)
{
    return readFrameParts(deadline, budget, false);
}

QByteArray TcpClient::readFrameParts(QDeadlineTimer deadline, ReplyBudget *budget, bool perRead)
{
    // perRead: each of the two reads has the read time-out of its own, as a frame always had.
    const QByteArray prefix = readExact(kFramePrefixBytes, deadline);
    const qint64 bodyLength = frameBodyLength(prefix);
    if (bodyLength < 0)
        throw ChannelError(QStringLiteral("reply frame length out of range"));
    if (budget)
        budget->take(bodyLength);
    return readExact(bodyLength, perRead ? QDeadlineTimer(m_readTimeout) : deadline);
}

QList<QByteArray> TcpClient::readWaitingFrames()
{
    QList<QByteArray> frames;
    qint64 bytes = 0;
    for (;;) {
        // A zero wait moves whatever the system holds into the socket's buffer without blocking; a few
        // rounds, so that a server that never stops sending cannot keep us here.
        for (int round = 0; round < 16 && m_socket->state() == QAbstractSocket::ConnectedState; ++round) {
            if (!m_socket->waitForReadyRead(0))
                break;
        }
        if (m_socket->bytesAvailable() == 0) {
            const int left = straySettleLeftMs();
            if (left > 0 && m_socket->state() == QAbstractSocket::ConnectedState && m_socket->waitForReadyRead(left))
                continue;
            return frames;
        }
        if (frames.size() >= kMaxWaitingFrames)
            throw ChannelError(QStringLiteral("more than %1 unsolicited frames").arg(kMaxWaitingFrames));
        const qint64 bodyLength = frameBodyLength(readExact(kFramePrefixBytes));
        if (bodyLength < 0)
            throw ChannelError(QStringLiteral("reply frame length out of range"));
        bytes += kFramePrefixBytes + bodyLength;
        if (bytes > kMaxWaitingBytes)
            throw ChannelError(QStringLiteral("unsolicited frames of more than %1 bytes").arg(kMaxWaitingBytes));
        frames.append(readExact(bodyLength));
    }
}

int TcpClient::straySettleLeftMs() const
{
    if (!m_replyEnded.isValid())
        return 0;
    return int(qMax<qint64>(0, channelTimings().straySettleMs - m_replyEnded.elapsed()));
}

} // namespace kv
