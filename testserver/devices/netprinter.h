#pragma once
// A network receipt printer of our own: a TCP listener on 127.0.0.1 that keeps every byte it receives,
// in arrival order over all its connections, so tests and the demo can see what a console printed.
//
// A print is what arrives on a connection after it was quiet for printGapMs(): the console keeps one
// connection open for all its prints, and the fault draw (setFaultDraw) is asked once for each print.

#include "faultprofile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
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
    // Asked once for each print as its first bytes arrive: PrinterRefuses closes the connection and prints
    // nothing of it; PrinterCloses prints half of the bytes it brought and closes the connection (a printer
    // that stopped mid-receipt); PrinterSlow reads nothing of the connection for slowMs() and then prints
    // the whole print. The console finds a closed connection at its next print and connects again.
    using FaultDraw = std::function<std::optional<FaultProfile::Kind>()>;
    void setFaultDraw(FaultDraw draw) { m_faultDraw = std::move(draw); }
    // How long a slow printer keeps a print waiting (2 s unless set).
    void setSlowMs(int ms) { m_slowMs = ms; }
    int slowMs() const { return m_slowMs; }
    // The pause after which the next bytes of a connection are a new print.
    static constexpr int printGapMs() { return 150; }
    // Prints begun so far (each asked the fault draw once).
    int printCount() const { return m_prints; }

signals:
    void bytesReceived();

private:
    struct Connection;
    void readPrint(const std::shared_ptr<Connection> &conn);
    void print(const QByteArray &bytes);

    QTcpServer *m_server = nullptr;
    QByteArray m_received;
    QString m_outputFile;
    int m_connections = 0;
    int m_prints = 0;
    int m_slowMs = 2000;
    FaultDraw m_faultDraw;
};

} // namespace kvts
