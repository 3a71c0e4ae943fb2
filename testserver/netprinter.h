#pragma once
// A network receipt printer of our own: a TCP listener on 127.0.0.1 that keeps every byte it receives,
// in arrival order over all its connections, so tests and the demo can see what a console printed.

#include "faultprofile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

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
    // Asked once per connection as it arrives: PrinterRefuses drops it at once, PrinterCloses keeps half
    // of the first bytes it brings and then closes it (a printer that stopped mid-receipt).
    using FaultDraw = std::function<std::optional<FaultProfile::Kind>()>;
    void setFaultDraw(FaultDraw draw) { m_faultDraw = std::move(draw); }

signals:
    void bytesReceived();

private:
    QTcpServer *m_server = nullptr;
    QByteArray m_received;
    QString m_outputFile;
    int m_connections = 0;
    FaultDraw m_faultDraw;
};

} // namespace kvts
