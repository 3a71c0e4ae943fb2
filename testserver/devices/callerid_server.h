#pragma once
// A caller-ID server of our own for tests and the demo: it takes the console's "101" announce and its
// polls ("101" without ETX in the classic framing, "102" + ETX in the new one) and answers each with the
// calls reported since the last poll. It keeps every request it received, byte for byte.
//
// It runs on a thread of its own (the console's client waits for its answers on the GUI thread); every
// public member may be called from any thread.

#include "faultprofile.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace kvts {

class CallerIdServer
{
public:
    enum class Framing
    {
        Classic,
        New
    };

    CallerIdServer();
    ~CallerIdServer();
    CallerIdServer(const CallerIdServer &) = delete;
    CallerIdServer &operator=(const CallerIdServer &) = delete;

    // Listens on 127.0.0.1 (port 0: any free port).
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }

    void setFraming(Framing framing);
    // Reports a call at the next poll (line, called number, calling number, time "hh:mm:ss").
    void reportCall(const QString &line, const QString &called, const QString &calling, const QString &time);
    // The next poll is answered with the at sign.
    void sendStopMark();
    // The next reply is this text as it stands.
    void sendRaw(const QByteArray &bytes);
    // Closes the open connections; with stopListening the port refuses new ones too.
    void dropConnections(bool stopListening = false);

    // Asked before each poll is answered (on the server's thread); CallerIdDrop closes the client
    // instead, and the calls it was owed wait for its next poll.
    using FaultDraw = std::function<std::optional<FaultProfile::Kind>()>;
    void setFaultDraw(FaultDraw draw);
    QList<QByteArray> requests() const;
    int announceCount() const;
    int connectionCount() const;

    // What the worker thread uses: the answer to one request.
    QByteArray answer(const QByteArray &request, bool announce);
    // True when the profile drops the client on this poll (the poll is kept with the requests).
    bool dropsPoll(const QByteArray &request);

private:
    class Worker;
    struct Call
    {
        QString line, called, calling, time;
    };
    mutable QMutex m_mutex;
    Framing m_framing = Framing::New;
    QList<Call> m_calls;
    QList<QByteArray> m_requests;
    QByteArray m_raw;
    bool m_stopMark = false;
    int m_announces = 0;
    int m_connections = 0;
    FaultDraw m_faultDraw;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    Worker *m_worker = nullptr;
    friend class Worker;
};

} // namespace kvts
