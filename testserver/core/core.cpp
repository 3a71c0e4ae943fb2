// The test server's network side: the listeners and the connections' lifetime (core_frames.cpp reads the
// TCP frames, core_replies.cpp plays the replies, core_http.cpp answers the HTTP side).

#include "core.h"

#include <utility>

namespace kvts {

// Starts and stops the test server's loopback listeners and supplies the text helpers used by
// request parsing and event lines. The constructor wires both listeners to their accept methods,
// and listen then opens them and publishes the ports under the shared mutex. Teardown relies on
// the disconnect handlers set at accept time: they treat a connection missing from its map as
// already dealt with, so the destructor empties the maps before it aborts sockets.
QString shortText(const QString &text, int max)
{
    return text.size() <= max ? text : text.left(max) + QStringLiteral("...");
}

QStringList splitValues(const QString &rawVal, bool *terminated)
{
    const bool ends = rawVal.endsWith(kSep);
    if (terminated)
        *terminated = ends;
    if (rawVal.isEmpty())
        return {};
    // A closing separator leaves an empty last piece that is no value: "a", "b", each followed by
    // kSep, split into "a", "b", "" and the last is dropped. Without the closing separator both
    // values stay and terminated reports false.
    QStringList pieces = serverUnescape(rawVal).split(kSep);
    if (ends)
        pieces.removeLast();
    return pieces;
}

QStringList memberOrder(const QString &json)
{
    QStringList names;
    int depth = 0;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = json.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char('"')) {
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const QChar d = json.at(j);
                // Steps over the escaped character as well, so an escaped quote does not end the
                // string; neither character reaches the name.
                if (d == QLatin1Char('\\')) {
                    ++j;
                    continue;
                }
                if (d == QLatin1Char('"'))
                    break;
                text.append(d);
            }
            qsizetype k = j + 1;
            while (k < n && json.at(k).isSpace())
                ++k;
            // A string is a member name only if a colon follows it; depth 1 leaves out nested
            // members. {"b":1,"a":{"c":2}} gives b, a.
            if (depth == 1 && k < n && json.at(k) == QLatin1Char(':'))
                names.append(text);
            i = j;
        }
    }
    return names;
}

TestServer::Core::Core(std::shared_ptr<TestServer::Shared> shared) : m_shared(std::move(shared))
{
    m_tcp = new QTcpServer(this);
    m_http = new QTcpServer(this);
    QObject::connect(m_tcp, &QTcpServer::newConnection, this, [this] { acceptTcp(); });
    QObject::connect(m_http, &QTcpServer::newConnection, this, [this] { acceptHttp(); });
}

TestServer::Core::~Core()
{
    // Aborting a socket emits its disconnect at once, and that handler edits the maps: walk copies.
    const auto conns = std::exchange(m_conns, {});
    for (const auto &[socket, conn] : conns) {
        journalReply(conn, QStringLiteral("closed"));
        conn->closing = true;
        if (conn->socket)
            conn->socket->abort();
    }
    const auto httpConns = std::exchange(m_httpConns, {});
    for (const auto &[socket, conn] : httpConns) {
        if (conn->socket)
            conn->socket->abort();
    }
    QMutexLocker lock(&m_shared->mutex);
    // The disconnect handlers found the maps empty and left the count alone, so it is reset here.
    m_shared->open = 0;
}

bool TestServer::Core::listen(quint16 tcpPort, quint16 httpPort)
{
    if (!m_tcp->listen(QHostAddress::LocalHost, tcpPort))
        return false;
    if (!m_http->listen(QHostAddress::LocalHost, httpPort)) {
        m_tcp->close();
        return false;
    }
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->tcpPort = m_tcp->serverPort();
        m_shared->httpPort = m_http->serverPort();
    }
    m_shared->event(QStringLiteral("listening: tcp 127.0.0.1:%1, http 127.0.0.1:%2")
                        .arg(m_tcp->serverPort())
                        .arg(m_http->serverPort()));
    return true;
}

void TestServer::Core::dropConnections()
{
    std::vector<std::shared_ptr<Conn>> all;
    // Closing can emit the disconnect at once, and its handler erases from m_conns, which would
    // break a walk over the map itself.
    for (auto &[socket, conn] : m_conns)
        all.push_back(conn);
    for (auto &conn : all) {
        m_shared->event(QStringLiteral("tcp #%1 dropped by the server").arg(conn->id));
        close(conn);
    }
}

} // namespace kvts
