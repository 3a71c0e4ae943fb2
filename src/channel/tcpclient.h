#pragma once
// The client side of one server connection: a QTcpSocket used with blocking, bounded waits on the GUI
// thread, as the request helpers need. Inside a running wait (serverwait.h) each wait goes in slices with
// the window's events processed between them. Host, port and the two time-outs are set by the caller before
// each use; connected() and disconnected() let the main window follow the connection's state.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace kv {

class ReplyBudget;
class RequestQueue;

// A request written on a connection whose reply is read without blocking (AsyncServerCall). A blocking
// request that finds one on its connection lets it finish first.
class InflightCall
{
public:
    virtual ~InflightCall() = default;
    // Reads the rest of the reply now, waiting at most timeoutMs in all; its receiver still hears of it
    // through the event loop. A reply not complete by then ends the request without pages.
    virtual void completeBlocking(int timeoutMs) = 0;
};

class TcpClient : public QObject
{
    Q_OBJECT
public:
    explicit TcpClient(QObject *parent = nullptr);
    ~TcpClient() override;

    void setHost(const QString &host) { m_host = host; }
    QString host() const { return m_host; }
    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setConnectTimeout(int ms) { m_connectTimeout = ms; }
    int connectTimeout() const { return m_connectTimeout; }
    void setReadTimeout(int ms) { m_readTimeout = ms; }
    int readTimeout() const { return m_readTimeout; }

    bool isConnected() const;

    // Connects to host:port, waiting at most the connect time-out. Throws kv::ChannelError on failure.
    void connectToServer();
    // Closes the connection (pending output is dropped). disconnected() follows when it was connected.
    void disconnectFromServer();

    // Writes the whole buffer; throws kv::ChannelError when the socket is closed or the write stalls for
    // the read time-out.
    void writeAll(const QByteArray &bytes);
    // Reads exactly n bytes within the read time-out; throws kv::ChannelError on time-out or close. The
    // buffer grows with the bytes that arrive, never ahead of them to the length a frame announces.
    QByteArray readExact(qint64 n);
    QByteArray readExact(qint64 n, QDeadlineTimer deadline);
    // Reads one reply frame (16 bytes, then the body) and returns its body. A length below 12 or above
    // the frame limit, or a frame that takes its reply past the budget (when given), throws
    // kv::ChannelError without reading further.
    QByteArray readFrame(ReplyBudget *budget = nullptr);
    // The same, all of the frame by the deadline.
    QByteArray readFrame(QDeadlineTimer deadline, ReplyBudget *budget = nullptr);
    // The whole frames already waiting on the socket (in the system's buffer or ours), read without
    // waiting for more. Called before a request is written: such frames answer no request of ours. A
    // frame that has begun to arrive is read to its end within the read time-out (kv::ChannelError as
    // readFrame); more than kMaxWaitingFrames of them, or more than kMaxWaitingBytes in all (judged by
    // the lengths they announce, before a body is read), count as a broken connection. A stray frame is
    // written right behind the reply it follows, yet may still be on its way when the next request is due
    // (a large reply leaves the server in pieces): until ChannelTimings::straySettleMs after the last reply
    // ended, this also waits for one to begin.
    QList<QByteArray> readWaitingFrames();
    static constexpr int kMaxWaitingFrames = 64;
    static constexpr qint64 kMaxWaitingBytes = 4 * 1024 * 1024;

    // What the socket holds for us at most: a peer that sends faster than we read fills the system's
    // buffer and then waits, instead of growing ours. Replies are read as they arrive, so a frame of any
    // length passes through it.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    // The last frame of a reply has been read.
    void noteReplyEnded() { m_replyEnded.start(); }
    // Milliseconds left until a stray frame behind the last reply can no longer be expected; 0 when none
    // is (no reply yet on this socket, or long enough ago).
    int straySettleLeftMs() const;

    // True while a request written on this connection still waits for its reply.
    bool requestPending() const { return m_requestPending; }
    void setRequestPending(bool pending) { m_requestPending = pending; }

    // True while the connect routine connects or exchanges keys on this connection (it processes window
    // messages meanwhile, so a timer may try to send on it).
    bool isConnecting() const { return m_connecting > 0; }
    void beginConnecting() { ++m_connecting; }
    void endConnecting() { --m_connecting; }

    // Whether the key exchange of the current socket succeeded.
    bool keyExchanged() const { return m_keyExchanged; }
    void setKeyExchanged(bool done) { m_keyExchanged = done; }

    QTcpSocket *socket() const { return m_socket; }

    // The request of this connection whose reply is read without blocking, or null.
    InflightCall *inflightCall() const { return m_inflight; }
    void setInflightCall(InflightCall *call) { m_inflight = call; }

    // The queue of the requests read without blocking (requestqueue.h); lives as long as the client.
    RequestQueue *requestQueue() const { return m_queue; }

signals:
    void connected();
    void disconnected();

private:
    // The first read of a growing buffer.
    static constexpr qint64 kReadChunkBytes = 64 * 1024;
    QByteArray readFrameParts(QDeadlineTimer deadline, ReplyBudget *budget, bool perRead);

    QTcpSocket *m_socket = nullptr;
    QString m_host;
    int m_port = 0;
    int m_connectTimeout = 10000;
    int m_readTimeout = 30000;
    bool m_requestPending = false;
    bool m_keyExchanged = false;
    int m_connecting = 0;
    InflightCall *m_inflight = nullptr;
    RequestQueue *m_queue = nullptr;
    QElapsedTimer m_replyEnded;
};

// Marks a client as connecting for the lifetime of the guard.
class ConnectingGuard
{
public:
    explicit ConnectingGuard(TcpClient *client) : m_client(client) { m_client->beginConnecting(); }
    ~ConnectingGuard() { m_client->endConnecting(); }
    ConnectingGuard(const ConnectingGuard &) = delete;
    ConnectingGuard &operator=(const ConnectingGuard &) = delete;

private:
    TcpClient *m_client;
};

} // namespace kv
