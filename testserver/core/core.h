#pragma once
// The network side of the test server: lives on the server's thread and owns every socket.

#include "sharedstate.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <memory>

namespace kvts {

class TestServer::Core : public QObject
{
public:
    explicit Core(std::shared_ptr<TestServer::Shared> shared);
    ~Core() override;

    bool listen(quint16 tcpPort, quint16 httpPort);
    void dropConnections();

private:
    struct Conn
    {
        int id = 0;
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        QByteArray key; // the session key once delivered
        bool busy = false;
        bool closing = false;
        QList<Reply::Step> steps;
        int requestSequence = 0;
        QStringList sentKinds;
        // The reply under way, for its journal line.
        bool replyOpen = false;
        QString requestProcedure;
        QString requestCallType;
        QList<std::pair<QString, QString>> sentFrames; // kind, payload
        QByteArray lastFrameBytes;                     // the last frame as it went on the wire, for a copy of it
        QStringList playedSteps;
        QString profileFault;   // the profile's fault played on the reply under way
        bool unhandled = false; // the request under way had no handler
        bool strayCopy = false;
    };
    struct HttpConn
    {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool answered = false;
        qsizetype trickled = 0; // bytes of a trickled answer written so far
    };

    void acceptTcp();
    void readTcp(const std::shared_ptr<Conn> &conn);
    void processBuffer(const std::shared_ptr<Conn> &conn);
    void handleFrame(const std::shared_ptr<Conn> &conn, const QByteArray &header, const QByteArray &body);
    void handleKeyRequest(const std::shared_ptr<Conn> &conn, const QByteArray &body);
    void handleKeyDelivery(const std::shared_ptr<Conn> &conn, const QByteArray &body);
    void handleProcedure(const std::shared_ptr<Conn> &conn, const QByteArray &body);
    Reply replyFor(const Request &request, Conn &conn);
    // The profile's fault for the reply, if it draws one; `normal` is the handler's reply (or how it
    // is made, when the fault does not replace it).
    std::optional<Reply> profileReply(const Request &request, Conn &conn, const std::function<Reply()> &normal);
    void runSteps(const std::shared_ptr<Conn> &conn);
    void finishReply(const std::shared_ptr<Conn> &conn);
    // Keeps the connection's send buffer filled with copies of frame until the connection closes.
    void pumpEndless(const std::shared_ptr<Conn> &conn, const QByteArray &frame);
    // Writes the journal line of the reply under way (once); `ending` names a step that ended it early.
    void journalReply(const std::shared_ptr<Conn> &conn, const QString &ending = {});
    void write(const std::shared_ptr<Conn> &conn, const QByteArray &bytes);
    void close(const std::shared_ptr<Conn> &conn);
    QByteArray encryptedFrame(const QByteArray &key, const QString &kind, const QString &payload) const;

    void acceptHttp();
    void readHttp(const std::shared_ptr<HttpConn> &conn);
    void answerHttp(const std::shared_ptr<HttpConn> &conn, const HttpRequest &request);
    void trickleHttp(const std::shared_ptr<HttpConn> &conn, const HttpResponse &response);

    std::shared_ptr<TestServer::Shared> m_shared;
    QTcpServer *m_tcp = nullptr;
    QTcpServer *m_http = nullptr;
    std::map<QTcpSocket *, std::shared_ptr<Conn>> m_conns;
    std::map<QTcpSocket *, std::shared_ptr<HttpConn>> m_httpConns;
    int m_nextConnId = 0;
};

// The first page of a paged reply, or half of the first frame of any other, then the connection closed.
Reply cutMidReply(const Reply &normal);

// `text` cut to its first `max` characters, for an event line.
QString shortText(const QString &text, int max = 160);
// Splits the escaped parameter text into its values (see Request::values).
QStringList splitValues(const QString &rawVal, bool *terminated = nullptr);
// The names of a JSON object's top-level members in the order they appear in `json`.
QStringList memberOrder(const QString &json);

} // namespace kvts
