/*
 * Accepts TCP connections and collects what they send as printed output. Each readyRead goes to
 * readPrint, which tells a new print from the rest of the last one by the quiet time before it,
 * asks the fault draw at a new print, and passes the bytes to print for storing. Everything runs
 * on the object's event loop.
 */
#include "netprinter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kvts {

// One connection and the print under way on it.
struct NetworkPrinter::Connection
{
    // Becomes null once the socket is deleted, which a waiting slow print has to check.
    QPointer<QTcpSocket> socket;
    QElapsedTimer sinceLastBytes; // invalid until the first bytes
    bool holding = false;         // a slow print waits before it is read
};

NetworkPrinter::NetworkPrinter(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            ++m_connections;
            auto conn = std::make_shared<Connection>();
            conn->socket = s;
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, conn] { readPrint(conn); });
        }
    });
}

NetworkPrinter::~NetworkPrinter() = default;

void NetworkPrinter::readPrint(const std::shared_ptr<Connection> &conn)
{
    QTcpSocket *s = conn->socket;
    if (!s || conn->holding)
        return;
    // Measured before the timer restarts: bytes at 0, 100 and 200 ms are one print, and bytes at
    // 400 ms begin the next.
    const bool newPrint = !conn->sinceLastBytes.isValid() || conn->sinceLastBytes.elapsed() >= printGapMs();
    conn->sinceLastBytes.start();
    if (!newPrint) {
        print(s->readAll());
        return;
    }
    ++m_prints;
    const auto fault = m_faultDraw ? m_faultDraw() : std::nullopt;
    if (fault == FaultProfile::PrinterRefuses) {
        s->abort();
        return;
    }
    if (fault == FaultProfile::PrinterCloses) {
        // Read before abort(), which discards unread bytes. Of 5 bytes, 2 are printed.
        QByteArray bytes = s->readAll();
        bytes.truncate(bytes.size() / 2);
        // Later bytes of the same connection are not printed.
        disconnect(s, &QTcpSocket::readyRead, this, nullptr);
        s->abort();
        print(bytes);
        return;
    }
    if (fault == FaultProfile::PrinterSlow) {
        // Nothing is read meanwhile; what arrives waits in the connection and belongs to this print.
        conn->holding = true;
        QTimer::singleShot(m_slowMs, this, [this, conn] {
            conn->holding = false;
            // The quiet time counts from the end of the wait, so bytes that follow within the gap
            // still belong to this print and draw no new fault.
            conn->sinceLastBytes.start();
            if (conn->socket)
                print(conn->socket->readAll());
        });
        return;
    }
    print(s->readAll());
}

void NetworkPrinter::print(const QByteArray &bytes)
{
    // A read that brings nothing emits no signal.
    if (bytes.isEmpty())
        return;
    m_received += bytes;
    if (!m_outputFile.isEmpty()) {
        QFile f(m_outputFile);
        if (f.open(QIODevice::Append))
            f.write(bytes);
    }
    emit bytesReceived();
}

bool NetworkPrinter::start(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

void NetworkPrinter::stop()
{
    m_server->close();
    // Accepted sockets stay children of the server, so they are found here. Their deletion is
    // deferred, which keeps the list valid while they are aborted.
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets)
        s->abort();
}

quint16 NetworkPrinter::port() const
{
    return m_server->serverPort();
}

} // namespace kvts
