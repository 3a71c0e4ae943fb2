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
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                const QByteArray bytes = s->readAll();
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
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets)
        s->abort();
}

quint16 NetworkPrinter::port() const
{
    return m_server->serverPort();
}

} // namespace kvts
