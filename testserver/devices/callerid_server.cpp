/*
 * Plays a caller-ID server over TCP on a thread of its own. The worker cuts each socket's bytes
 * into requests, lets dropsPoll decide whether a poll closes the connection, and otherwise writes
 * back what answer returns. Calls, stop mark, raw bytes and the request log sit in the outer
 * object under m_mutex; sockets and their buffers belong to the worker's thread, so listening and
 * dropping are handed to it as blocking calls.
 */
#include "callerid_server.h"

#include <QHash>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <utility>

namespace kvts {

namespace {

constexpr char kEtx = '\x03';
// Bytes of a "101" request before its optional ETX, and of a whole classic reply.
constexpr int kPacket = 93;
constexpr int kPoll = 49;

// Gives exactly width bytes, one per character: with width 4, "12" gains two spaces and "12345"
// becomes "1234".
QByteArray fixed(const QString &value, int width)
{
    return value.toLatin1().left(width).leftJustified(width, ' ');
}

} // namespace

class CallerIdServer::Worker : public QObject
{
public:
    explicit Worker(CallerIdServer *owner) : m_owner(owner)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                {
                    QMutexLocker lock(&m_owner->m_mutex);
                    ++m_owner->m_connections;
                }
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    m_buffers.remove(s);
                    // Deferred, because abort() emits disconnected while onReadyRead or drop is
                    // still using the socket.
                    s->deleteLater();
                });
            }
        });
    }

    quint16 listen(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port) ? m_server.serverPort() : 0; }

    void drop(bool stopListening)
    {
        if (stopListening)
            m_server.close();
        for (QTcpSocket *s : findChildren<QTcpSocket *>())
            s->abort();
    }

private:
    void onReadyRead(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // One read may bring several requests or only part of one: whole requests are taken in
        // turn, and a rest waits in the buffer for the next readyRead.
        for (;;) {
            qsizetype length = 0;
            bool announce = false;
            if (buffer.startsWith("101")) {
                if (buffer.size() < kPacket)
                    return;
                // The announce is written with its ETX in one go; a poll of the classic framing has none.
                announce = buffer.size() > kPacket && buffer.at(kPacket) == kEtx;
                // With 94 bytes waiting and an ETX at index 93, all 94 are taken as an announce;
                // with 93 bytes it is a poll.
                length = announce ? kPacket + 1 : kPacket;
            } else if (buffer.startsWith("102")) {
                if (buffer.size() < kPoll)
                    return;
                length = buffer.size() > kPoll && buffer.at(kPoll) == kEtx ? kPoll + 1 : kPoll;
            } else if (buffer.size() >= 3) {
                // Nothing this server knows: kept for the tests, answered with nothing.
                m_owner->answer(std::exchange(buffer, {}), false);
                return;
            } else {
                return;
            }
            const QByteArray request = buffer.left(length);
            buffer.remove(0, length);
            if (!announce && m_owner->dropsPoll(request)) {
                // This emits disconnected at once, which removes the entry from m_buffers. The
                // buffer reference is dead from here on, so the loop must not continue.
                socket->abort();
                return;
            }
            socket->write(m_owner->answer(request, announce));
            socket->flush();
        }
    }

    CallerIdServer *m_owner;
    QTcpServer m_server{this}; // a child, so it moves to the worker's thread too
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

CallerIdServer::CallerIdServer() : m_thread(std::make_unique<QThread>())
{
    m_worker = new Worker(this);
    m_worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

CallerIdServer::~CallerIdServer()
{
    // The worker uses this object's mutex and lists, so its thread must have ended before the
    // members are destroyed.
    m_thread->quit();
    m_thread->wait();
}

bool CallerIdServer::listen(quint16 port)
{
    quint16 bound = 0;
    // Waits until the worker has run the call, so bound is set on return. Called from the worker's
    // own thread, for example inside a fault draw, it would deadlock.
    QMetaObject::invokeMethod(
        m_worker, [this, port] { return m_worker->listen(port); }, Qt::BlockingQueuedConnection, &bound);
    m_port = bound;
    return bound != 0;
}

void CallerIdServer::dropConnections(bool stopListening)
{
    QMetaObject::invokeMethod(
        m_worker, [this, stopListening] { m_worker->drop(stopListening); }, Qt::BlockingQueuedConnection);
}

void CallerIdServer::setFraming(Framing framing)
{
    QMutexLocker lock(&m_mutex);
    m_framing = framing;
}

void CallerIdServer::reportCall(const QString &line, const QString &called, const QString &calling, const QString &time)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append({line, called, calling, time});
}

void CallerIdServer::sendStopMark()
{
    QMutexLocker lock(&m_mutex);
    m_stopMark = true;
}

void CallerIdServer::sendRaw(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_raw = bytes;
}

QList<QByteArray> CallerIdServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int CallerIdServer::announceCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_announces;
}

int CallerIdServer::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

void CallerIdServer::setFaultDraw(FaultDraw draw)
{
    QMutexLocker lock(&m_mutex);
    m_faultDraw = std::move(draw);
}

bool CallerIdServer::dropsPoll(const QByteArray &request)
{
    FaultDraw draw;
    {
        QMutexLocker lock(&m_mutex);
        // Copied so that the draw runs unlocked: m_mutex is not recursive, and a draw that calls
        // requests() would otherwise block forever.
        draw = m_faultDraw;
    }
    if (!draw || draw() != FaultProfile::CallerIdDrop)
        return false;
    QMutexLocker lock(&m_mutex);
    // A dropped poll never reaches answer(), so it is logged here, and the queued calls stay for
    // the next poll.
    m_requests.append(request);
    return true;
}

QByteArray CallerIdServer::answer(const QByteArray &request, bool announce)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    if (announce)
        ++m_announces;
    if (!request.startsWith("101") && !request.startsWith("102"))
        return {};
    // Raw bytes go ahead of the stop mark and the calls, and they answer an announce as well as a
    // poll, once.
    if (!m_raw.isEmpty())
        return std::exchange(m_raw, {});
    if (m_stopMark && !announce) {
        m_stopMark = false;
        return m_framing == Framing::New ? QByteArray("@") + kEtx : QByteArray("@").leftJustified(kPacket, ' ');
    }
    if (m_framing == Framing::New) {
        QByteArray out;
        if (!announce) {
            for (const Call &c : std::as_const(m_calls)) {
                if (!out.isEmpty())
                    out += '\x01';
                out += (c.line + QLatin1Char(',') + c.called + QLatin1Char(',') + c.calling + QLatin1Char(',') + c.time)
                           .toLatin1();
            }
            m_calls.clear();
        }
        // For an announce, or a poll with no calls waiting, this is the ETX alone.
        return out + kEtx;
    }
    if (announce || m_calls.isEmpty())
        return QByteArray(kPacket, ' ');
    // One call per classic reply, the server's own record code first.
    const Call c = m_calls.takeFirst();
    // The widths add up to kPacket: 3 + 4 + 14 + 4 + 2 + 14 + 8 + 4 + 20 + 20 = 93.
    return "201" + fixed(c.line, 4) + fixed(c.called, 14) + fixed(QString(), 4) + "00" + fixed(c.calling, 14) +
           fixed(c.time, 8) + fixed(QString(), 4) + fixed(QString(), 20) + fixed(QString(), 20);
}

} // namespace kvts
