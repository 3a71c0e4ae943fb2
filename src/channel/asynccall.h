#pragma once
// A paged request whose reply is read from the event loop instead of blocking the GUI thread: what the
// connection's request queue (requestqueue.h) sends, and nothing else. It goes out on the one persistent
// connection and, like every request, owns that connection until its last reply frame: a second
// non-blocking request is not sent meanwhile, and a blocking one first reads this reply within its own
// time-out. Each frame must arrive within the time-out; otherwise the request
// ends without pages and the connection counts as down (gb_Connected cleared), so that the next user
// of the connection rebuilds it instead of reading a late reply as its own.

#include "channel/frames.h"
#include "channel/tcpclient.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace kv {

class AsyncServerCall : public QObject, public InflightCall
{
    Q_OBJECT
public:
    ~AsyncServerCall() override;

    QString procedure() const { return m_proc; }
    // Whether the request was written (false: refused before sending).
    bool wasSent() const { return m_sent; }

    void completeBlocking(int timeoutMs) override;

signals:
    // ok: the last reply frame arrived; pages holds every page as sent (empty when !ok: half a reply is
    // no reply).
    void finished(const QList<QByteArray> &pages, bool ok);

private:
    // Only the connection's request queue starts a call: a request started beside it would find the wire
    // taken by the queue's and be refused. The channel's own tests start calls through the test peer.
    friend class RequestQueue;
    friend struct AsyncServerCallTestPeer;

    // Sends the request and returns at once. finished() follows exactly once, always from the event
    // loop (also when the request could not be sent); the object deletes itself after it.
    static AsyncServerCall *startPages(TcpClient *client, const QString &proc, const QString &callType,
                                       const QString &params, const QString &pageCount, int timeoutMs,
                                       QObject *parent = nullptr);
    // The same for a paged (one page per reply frame) or a single request; a single request's reply is
    // read to its last frame too, each frame's payload a page.
    static AsyncServerCall *start(TcpClient *client, const QString &proc, const QString &callType,
                                  const QString &params, const QString &pageCount, bool paged, int timeoutMs,
                                  QObject *parent = nullptr);

    AsyncServerCall(TcpClient *client, const QString &proc, const QString &params, int timeoutMs, QObject *parent);
    void send(const QString &callType, const QString &pageCount, bool paged);
    void readAvailable();
    // Takes one decrypted frame; true when it was the last.
    bool takeFrame(const QByteArray &frame);
    // Reads what the socket holds of the current frame; true when the frame is whole (in m_body). Throws
    // kv::ChannelError for a length out of range or a reply past its budget.
    bool gatherFrame(QTcpSocket *socket);
    void fail(const QString &reason);
    void succeed();
    void detach();
    void finishLater(bool ok);

    QPointer<TcpClient> m_client;
    QString m_proc;
    QString m_params;
    QString m_suffix = QStringLiteral("2");
    QByteArray m_key;
    int m_timeoutMs;
    QTimer m_timer;
    QList<QByteArray> m_pages;
    ReplyBudget m_budget;
    // The frame being read: its body length once its prefix was read (-1 before), and what of the body
    // arrived. The socket's buffer is smaller than the largest frame, so a body is gathered here.
    qint64 m_bodyLength = -1;
    QByteArray m_body;
    QMetaObject::Connection m_readConn;
    QMetaObject::Connection m_downConn;
    bool m_attached = false;
    bool m_readingBlocking = false; // completeBlocking() reads the reply
    bool m_sent = false;
    bool m_done = false;
};

} // namespace kv
