/*
 * Accepts connections on a local TCP port and gathers what they send in one buffer, optionally
 * copied to a file. A fault is drawn for each connection before its data handler is attached, so
 * the choice holds for the life of that socket.
 */
#include "netprinter.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace kvts {

NetworkPrinter::NetworkPrinter(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            ++m_connections;
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            // Without a draw function no fault applies. A refused connection is still counted
            // above, but brings no bytes.
            const auto fault = m_faultDraw ? m_faultDraw() : std::nullopt;
            if (fault == FaultProfile::PrinterRefuses) {
                s->abort();
                s->deleteLater();
                continue;
            }
            const bool closeMidway = fault == FaultProfile::PrinterCloses;
            connect(s, &QTcpSocket::readyRead, this, [this, s, closeMidway] {
                QByteArray bytes = s->readAll();
                if (closeMidway) {
                    // Rounded down: 101 bytes keep 50, a single byte keeps none.
                    bytes.truncate(bytes.size() / 2);
                    // Later bytes of the same connection are not printed.
                    disconnect(s, &QTcpSocket::readyRead, this, nullptr);
                    s->abort();
                }
                m_received += bytes;
                if (!m_outputFile.isEmpty()) {
                    QFile f(m_outputFile);
                    if (f.open(QIODevice::Append))
                        f.write(bytes);
                }
                emit bytesReceived();
            });
        }
    });
}

NetworkPrinter::~NetworkPrinter() = default;

bool NetworkPrinter::start(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

void NetworkPrinter::stop()
{
    m_server->close();
    // The server is the parent of the sockets it hands out, so its children are the connections
    // still open.
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets)
        s->abort();
}

quint16 NetworkPrinter::port() const
{
    return m_server->serverPort();
}

} // namespace kvts
