#pragma once
// A network receipt printer of our own: a TCP listener on 127.0.0.1 that keeps every byte it receives,
// in arrival order over all its connections, so tests and the demo can see what a console printed.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpServer;

namespace kvts {

class NetworkPrinter : public QObject
{
    Q_OBJECT
public:
    explicit NetworkPrinter(QObject *parent = nullptr);
    ~NetworkPrinter() override;

    // Listens on 127.0.0.1 (port 0: a free port). False when the port is taken.
    bool start(quint16 port = 0);
    // Stops listening and drops the open connections; what was received stays.
    void stop();
    quint16 port() const;
    // Connections accepted so far.
    int connectionCount() const { return m_connections; }
    QByteArray received() const { return m_received; }
    void clear() { m_received.clear(); }
    // Every byte received is also appended to this file (empty: none).
    void setOutputFile(const QString &path) { m_outputFile = path; }

signals:
    void bytesReceived();

private:
    QTcpServer *m_server = nullptr;
    QByteArray m_received;
    QString m_outputFile;
    int m_connections = 0;
};

} // namespace kvts
