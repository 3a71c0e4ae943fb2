#include "callerid_server.h"

#include <QTcpSocket>

namespace kvts {

namespace {

constexpr char kEtx = '\x03';
constexpr int kPacket = 93;
constexpr int kPoll = 49;

QByteArray fixed(const QString &value, int width)
{
    return value.toLatin1().left(width).leftJustified(width, ' ');
}

} // namespace

CallerIdServer::CallerIdServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++m_connections;
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

bool CallerIdServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

quint16 CallerIdServer::port() const
{
    return m_server.serverPort();
}

void CallerIdServer::close()
{
    m_server.close();
    dropConnections();
}

void CallerIdServer::dropConnections()
{
    for (QTcpSocket *s : findChildren<QTcpSocket *>())
        s->abort();
}

void CallerIdServer::reportCall(const QString &line, const QString &called, const QString &calling, const QString &time)
{
    m_calls.append({line, called, calling, time});
}

QByteArray CallerIdServer::answer(bool announce)
{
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
        return out + kEtx;
    }
    if (announce || m_calls.isEmpty())
        return QByteArray(kPacket, ' ');
    // One call per classic reply, the server's own record code first.
    const Call c = m_calls.takeFirst();
    return "201" + fixed(c.line, 4) + fixed(c.called, 14) + fixed(QString(), 4) + "00" + fixed(c.calling, 14) +
           fixed(c.time, 8) + fixed(QString(), 4) + fixed(QString(), 20) + fixed(QString(), 20);
}

void CallerIdServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        QByteArray request;
        bool announce = false;
        if (buffer.startsWith("101")) {
            if (buffer.size() < kPacket)
                return;
            announce = buffer.size() > kPacket && buffer.at(kPacket) == kEtx;
            request = buffer.left(announce ? kPacket + 1 : kPacket);
        } else if (buffer.startsWith("102")) {
            if (buffer.size() < kPoll)
                return;
            request = buffer.left(buffer.size() > kPoll && buffer.at(kPoll) == kEtx ? kPoll + 1 : kPoll);
        } else if (buffer.size() >= 3) {
            // Nothing this server knows: kept for the tests and dropped.
            m_requests.append(buffer);
            buffer.clear();
            return;
        } else {
            return;
        }
        buffer.remove(0, request.size());
        m_requests.append(request);
        socket->write(answer(announce));
        socket->flush();
        if (announce)
            emit announced();
        emit requestTaken();
    }
}

} // namespace kvts
