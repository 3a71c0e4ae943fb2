#pragma once
// A caller-ID server of our own for tests and the demo: it takes the console's "101" announce and its
// polls ("101" without ETX in the classic framing, "102" + ETX in the new one) and answers each with the
// calls reported since the last poll. It keeps every request it received, byte for byte.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace kvts {

class CallerIdServer : public QObject
{
    Q_OBJECT
public:
    enum class Framing
    {
        Classic,
        New
    };

    explicit CallerIdServer(QObject *parent = nullptr);
    bool listen(quint16 port = 0);
    quint16 port() const;
    void close();

    void setFraming(Framing framing) { m_framing = framing; }
    // Reports a call at the next poll (line, called number, calling number, time "hh:mm:ss").
    void reportCall(const QString &line, const QString &called, const QString &calling, const QString &time);
    // The next poll is answered with the at sign.
    void sendStopMark() { m_stopMark = true; }
    // The next reply is raw text (sent as it stands, nothing added).
    void sendRaw(const QByteArray &bytes) { m_raw = bytes; }

    QList<QByteArray> requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }
    // Closes the open connections (the listener stays).
    void dropConnections();

signals:
    void announced(); // a "101" request with ETX arrived
    void requestTaken();

private:
    void onReadyRead(QTcpSocket *socket);
    QByteArray answer(bool announce);

    struct Call
    {
        QString line, called, calling, time;
    };
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    Framing m_framing = Framing::New;
    QList<Call> m_calls;
    QList<QByteArray> m_requests;
    QByteArray m_raw;
    bool m_stopMark = false;
    int m_connections = 0;
};

} // namespace kvts
