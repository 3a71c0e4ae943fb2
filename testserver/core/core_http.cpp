// The HTTP side of the test server: a request read off its connection and answered from the routes.

#include "core.h"

#include <QTimer>
#include <QUrl>

namespace kvts {

namespace {

// Reads one HTTP request from a connection, answers it and closes the connection. readHttp gathers
// bytes until the head and the announced body are there, records the request and passes it to
// answerHttp, which prefers a scripted response to a route's handler and falls back to a 404. The
// response may be delayed, dropped, sent raw or trickled by a timer. The answered flag keeps later
// bytes from starting a second answer, and sockets are checked again before delayed writes because
// the client may have gone.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 500:
        return QByteArrayLiteral("Internal Server Error");
    case 503:
        return QByteArrayLiteral("Service Unavailable");
    default:
        return QByteArrayLiteral("Status");
    }
}

// The status line and the headers of a response, up to the blank line.
QByteArray httpHead(const HttpResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out;
}

// Applies while no blank line has been found, so a client that never ends its head cannot grow the
// buffer without limit.
constexpr qsizetype kMaxHttpHead = 64 * 1024;
constexpr qsizetype kMaxHttpBody = 16 * 1024 * 1024;

} // namespace

void TestServer::Core::acceptHttp()
{
    while (QTcpSocket *socket = m_http->nextPendingConnection()) {
        auto conn = std::make_shared<HttpConn>();
        conn->socket = socket;
        socket->setParent(this);
        m_httpConns[socket] = conn;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, conn] { readHttp(conn); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The destructor empties the map before it aborts the sockets; in that case the socket
            // is left to its parent, the core.
            if (m_httpConns.erase(socket) != 0)
                socket->deleteLater();
        });
    }
}

void TestServer::Core::readHttp(const std::shared_ptr<HttpConn> &conn)
{
    if (!conn->socket || conn->answered)
        return;
    conn->buffer.append(conn->socket->readAll());
    const qsizetype headEnd = conn->buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (conn->buffer.size() > kMaxHttpHead) {
            conn->answered = true;
            conn->socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            conn->socket->disconnectFromHost();
        }
        return;
    }
    const QList<QByteArray> lines = conn->buffer.left(headEnd).split('\n');
    HttpRequest request;
    // value() gives an empty array for a missing part, so a short request line yields an empty
    // method or target and no out-of-range access.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = QString::fromLatin1(first.value(0));
    request.target = QString::fromLatin1(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before the colon are skipped. Names are lowercased because HTTP
        // header names ignore case and the lookup below uses "content-length".
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    bool ok = false;
    const qsizetype contentLength = request.headers.value("content-length").toLongLong(&ok);
    // A missing or non-numeric length counts as 0, and so does a negative one; 20000000 is cut to
    // 16777216, and bytes beyond that are not taken into the body.
    const qsizetype bodyLength = ok ? qBound<qsizetype>(0, contentLength, kMaxHttpBody) : 0;
    // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a body of 20, the
    // request is complete at 124 bytes.
    if (conn->buffer.size() < headEnd + 4 + bodyLength)
        return;
    request.body = conn->buffer.mid(headEnd + 4, bodyLength);
    // The target is only a path and query, so a host is put in front to let QUrl take it apart.
    // The query stays encoded so that an escaped & inside a value is not taken for a separator.
    const QUrl url(QStringLiteral("http://127.0.0.1") + request.target);
    request.path = url.path();
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    // Set before the answer is made, since a delayed or trickled one leaves the socket open and
    // more bytes may arrive meanwhile.
    conn->answered = true;
    {
        QMutexLocker lock(&m_shared->mutex);
        request.sequence = ++m_shared->httpSequence;
        m_shared->httpRequests.append(request);
    }
    answerHttp(conn, request);
}

void TestServer::Core::trickleHttp(const std::shared_ptr<HttpConn> &conn, const HttpResponse &response)
{
    // The head at once, then the body a byte at a time: a server that is never silent for long, yet
    // never done.
    conn->socket->write(httpHead(response));
    conn->trickled = 0;
    // As a child of the socket, the timer goes away with it.
    auto *timer = new QTimer(conn->socket);
    timer->setInterval(response.trickleMs);
    connect(timer, &QTimer::timeout, conn->socket, [conn, timer, body = response.body] {
        if (!conn->socket)
            return;
        // The end is noticed one tick after the last byte: a body of 3 bytes takes three ticks to
        // write, and the fourth closes the connection. The head has already announced the full
        // length.
        if (conn->trickled >= body.size()) {
            timer->stop();
            conn->socket->disconnectFromHost();
            return;
        }
        conn->socket->write(body.mid(conn->trickled, 1));
        ++conn->trickled;
    });
    timer->start();
}

void TestServer::Core::answerHttp(const std::shared_ptr<HttpConn> &conn, const HttpRequest &request)
{
    std::optional<HttpResponse> scripted;
    HttpHandler handler;
    {
        QMutexLocker lock(&m_shared->mutex);
        for (qsizetype i = 0; i < m_shared->httpScripts.size(); ++i) {
            auto &entry = m_shared->httpScripts[i];
            // The first entry that fits wins, and one with an empty path fits any request.
            if (!entry.path.isEmpty() && entry.path != request.path)
                continue;
            scripted = entry.response;
            // A count of 2 serves two requests, and the entry goes with the second; a count of 0
            // or less never runs out. The response is copied first because removal ends the
            // entry's life.
            if (entry.remaining > 0 && --entry.remaining == 0)
                m_shared->httpScripts.removeAt(i);
            break;
        }
        handler = m_shared->httpRoutes.value(request.path);
    }
    HttpResponse response;
    if (scripted)
        response = *scripted;
    else if (handler)
        response = handler(request, m_shared->data);
    else
        response = HttpResponse::text(QByteArrayLiteral("not found"), 404);

    m_shared->event(QStringLiteral("http %1 %2 -> %3 %4")
                        .arg(request.method, request.target)
                        .arg(response.drop ? QStringLiteral("dropped") : QString::number(response.status))
                        .arg(shortText(QString::fromUtf8(response.body))));

    // Holds its own copy of the response and shares the connection, since with a delay it runs
    // after answerHttp has returned.
    auto send = [this, conn, response] {
        if (!conn->socket)
            return;
        if (response.drop) {
            conn->socket->abort();
            return;
        }
        if (response.trickleMs > 0) {
            trickleHttp(conn, response);
            return;
        }
        QByteArray out;
        if (response.rawBody) {
            // A raw body is the entire answer, so it must bring its own status line and headers if
            // it is to have them.
            out = response.body;
        } else {
            out = httpHead(response) + response.body;
        }
        conn->socket->write(out);
        conn->socket->disconnectFromHost();
    };
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, this, send);
    else
        send();
}

} // namespace kvts
