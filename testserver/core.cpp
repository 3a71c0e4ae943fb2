#include "core.h"

#include "secrets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <utility>

namespace kvts {

namespace {

QString shortText(const QString &text, int max = 160)
{
    return text.size() <= max ? text : text.left(max) + QStringLiteral("...");
}

bool isKeyRequestFault(KeyFault::Kind k)
{
    return k == KeyFault::SilentKeyRequest || k == KeyFault::EmptyKeyReply || k == KeyFault::GarbageKeyReply ||
           k == KeyFault::DropOnKeyRequest;
}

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

constexpr qsizetype kMaxHttpHead = 64 * 1024;
constexpr qsizetype kMaxHttpBody = 16 * 1024 * 1024;

} // namespace

QStringList splitValues(const QString &rawVal, bool *terminated)
{
    const bool ends = rawVal.endsWith(kSep);
    if (terminated)
        *terminated = ends;
    if (rawVal.isEmpty())
        return {};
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
    for (auto &[socket, conn] : m_conns)
        all.push_back(conn);
    for (auto &conn : all) {
        m_shared->event(QStringLiteral("tcp #%1 dropped by the server").arg(conn->id));
        close(conn);
    }
}

// ---------------------------------------------------------------- TCP

void TestServer::Core::acceptTcp()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        auto conn = std::make_shared<Conn>();
        conn->id = ++m_nextConnId;
        conn->socket = socket;
        socket->setParent(this);
        m_conns[socket] = conn;
        {
            QMutexLocker lock(&m_shared->mutex);
            ++m_shared->accepted;
            ++m_shared->open;
        }
        m_shared->event(QStringLiteral("tcp #%1 connected").arg(conn->id));
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, conn] { readTcp(conn); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, conn, socket] {
            if (m_conns.erase(socket) == 0)
                return;
            journalReply(conn, QStringLiteral("closed"));
            conn->closing = true;
            {
                QMutexLocker lock(&m_shared->mutex);
                --m_shared->open;
            }
            m_shared->event(QStringLiteral("tcp #%1 closed").arg(conn->id));
            socket->deleteLater();
        });
    }
}

void TestServer::Core::readTcp(const std::shared_ptr<Conn> &conn)
{
    if (!conn->socket)
        return;
    conn->buffer.append(conn->socket->readAll());
    processBuffer(conn);
}

void TestServer::Core::processBuffer(const std::shared_ptr<Conn> &conn)
{
    while (!conn->busy && !conn->closing && conn->buffer.size() >= wire::kLengthBytes + wire::kHeaderBytes) {
        const quint32 length = qFromLittleEndian<quint32>(conn->buffer.constData());
        if (length < quint32(wire::kHeaderBytes) || length > wire::kMaxLength) {
            m_shared->protocolError(QStringLiteral("tcp #%1: frame length %2 out of range").arg(conn->id).arg(length));
            close(conn);
            return;
        }
        if (conn->buffer.size() < qsizetype(wire::kLengthBytes + length))
            return;
        const QByteArray header = conn->buffer.mid(wire::kLengthBytes, wire::kHeaderBytes);
        const QByteArray body =
            conn->buffer.mid(wire::kLengthBytes + wire::kHeaderBytes, qsizetype(length) - wire::kHeaderBytes);
        conn->buffer.remove(0, wire::kLengthBytes + qsizetype(length));
        handleFrame(conn, header, body);
    }
}

void TestServer::Core::handleFrame(const std::shared_ptr<Conn> &conn, const QByteArray &header, const QByteArray &body)
{
    switch (wire::classify(header)) {
    case wire::FrameKind::KeyRequest:
        handleKeyRequest(conn, body);
        return;
    case wire::FrameKind::KeyDelivery:
        handleKeyDelivery(conn, body);
        return;
    case wire::FrameKind::Procedure:
        handleProcedure(conn, body);
        return;
    case wire::FrameKind::Unknown:
        break;
    }
    m_shared->protocolError(
        QStringLiteral("tcp #%1: unknown frame header %2").arg(conn->id).arg(QString::fromLatin1(header.toHex(' '))));
    close(conn);
}

void TestServer::Core::handleKeyRequest(const std::shared_ptr<Conn> &conn, const QByteArray &body)
{
    {
        QMutexLocker lock(&m_shared->mutex);
        ++m_shared->keyRequests;
    }
    m_shared->event(QStringLiteral("tcp #%1 key request").arg(conn->id));
    if (!body.isEmpty())
        m_shared->protocolError(
            QStringLiteral("tcp #%1: key request with a body of %2 bytes").arg(conn->id).arg(body.size()));

    const auto fault = m_shared->takeKeyFault(isKeyRequestFault);
    QByteArray answer = m_shared->publicKeyBase64;
    if (fault) {
        switch (fault->kind) {
        case KeyFault::SilentKeyRequest:
            m_shared->event(QStringLiteral("tcp #%1 key request left unanswered (scripted)").arg(conn->id));
            return;
        case KeyFault::DropOnKeyRequest:
            m_shared->event(QStringLiteral("tcp #%1 dropped on the key request (scripted)").arg(conn->id));
            close(conn);
            return;
        case KeyFault::EmptyKeyReply:
            answer.clear();
            break;
        case KeyFault::GarbageKeyReply:
            answer = QByteArrayLiteral("this is not a public key");
            break;
        default:
            break;
        }
    }
    write(conn, wire::buildFrame(wire::keyRequestHeader(), answer));
    m_shared->event(QStringLiteral("tcp #%1 key reply: %2 characters").arg(conn->id).arg(answer.size()));
}

void TestServer::Core::handleKeyDelivery(const std::shared_ptr<Conn> &conn, const QByteArray &body)
{
    {
        QMutexLocker lock(&m_shared->mutex);
        ++m_shared->keyDeliveries;
    }
    QByteArray key;
    const auto cipher = wire::strictBase64Decode(body);
    if (!cipher) {
        m_shared->protocolError(QStringLiteral("tcp #%1: key delivery body is not base64 without line breaks: %2")
                                    .arg(conn->id)
                                    .arg(shortText(QString::fromLatin1(body))));
    } else if (const auto plain = m_shared->rsa->decrypt(*cipher); !plain) {
        m_shared->protocolError(
            QStringLiteral("tcp #%1: key delivery does not decrypt with the server's key").arg(conn->id));
    } else {
        key = *plain;
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->sessionKeys.append(QString::fromUtf8(key));
        }
        if (key.size() != 32) {
            m_shared->protocolError(
                QStringLiteral("tcp #%1: session key of %2 bytes, 32 expected").arg(conn->id).arg(key.size()));
            key.clear();
        }
    }

    const auto fault = m_shared->takeKeyFault([](KeyFault::Kind k) { return !isKeyRequestFault(k); });
    if (fault) {
        switch (fault->kind) {
        case KeyFault::SilentDelivery:
            m_shared->event(QStringLiteral("tcp #%1 key delivery left unanswered (scripted)").arg(conn->id));
            return;
        case KeyFault::DropOnDelivery:
            m_shared->event(QStringLiteral("tcp #%1 dropped on the key delivery (scripted)").arg(conn->id));
            close(conn);
            return;
        case KeyFault::DeliveryAnswer:
        default:
            write(conn, wire::buildFrame(wire::keyDeliveryHeader(), fault->answer));
            m_shared->event(QStringLiteral("tcp #%1 key delivery answered %2 (scripted)")
                                .arg(conn->id)
                                .arg(QString::fromLatin1(fault->answer.toPercentEncoding())));
            return;
        }
    }
    if (key.isEmpty()) {
        write(conn, wire::buildFrame(wire::keyDeliveryHeader(), QByteArrayLiteral("FAIL")));
        m_shared->event(QStringLiteral("tcp #%1 key delivery refused").arg(conn->id));
        return;
    }
    conn->key = key;
    write(conn, wire::buildFrame(wire::keyDeliveryHeader(), QByteArrayLiteral("OK")));
    m_shared->event(QStringLiteral("tcp #%1 key delivery: OK").arg(conn->id));
}

void TestServer::Core::handleProcedure(const std::shared_ptr<Conn> &conn, const QByteArray &body)
{
    if (conn->key.isEmpty()) {
        m_shared->protocolError(QStringLiteral("tcp #%1: procedure frame before a session key").arg(conn->id));
        close(conn);
        return;
    }
    const auto cipher = wire::strictBase64Decode(body);
    const auto plain = cipher ? wire::aesDecrypt(conn->key, *cipher) : std::nullopt;
    if (!plain) {
        m_shared->protocolError(QStringLiteral("tcp #%1: procedure body does not decrypt: %2")
                                    .arg(conn->id)
                                    .arg(shortText(QString::fromLatin1(body))));
        close(conn);
        return;
    }
    Request request;
    request.connection = conn->id;
    request.header = wire::procedureHeader();
    request.json = QString::fromUtf8(*plain);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*plain, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        m_shared->protocolError(QStringLiteral("tcp #%1: request is not a JSON object (%2): %3")
                                    .arg(conn->id)
                                    .arg(error.errorString(), shortText(request.json)));
        close(conn);
        return;
    }
    request.fields = doc.object();
    request.memberOrder = memberOrder(request.json);
    request.procedure = request.field(QStringLiteral("REQNUM"));
    request.callType = request.field(QStringLiteral("CALLTYPE"));
    request.rawVal = request.field(QStringLiteral("VAL"));
    request.values = splitValues(request.rawVal, &request.valTerminated);
    {
        QMutexLocker lock(&m_shared->mutex);
        request.sequence = ++m_shared->requestSequence;
        request.procedureIndex = ++m_shared->procedureCounts[request.procedure];
        m_shared->requests.append(request);
    }
    m_shared->event(
        QStringLiteral("tcp #%1 request #%2 %3/%4 VAL=%5")
            .arg(conn->id)
            .arg(request.sequence)
            .arg(request.procedure, request.callType, shortText(maskSecretParams(request.procedure, request.rawVal))));
    if (m_shared->journal)
        m_shared->journal->writeRequest(request);

    conn->profileFault.clear();
    conn->unhandled = false;
    conn->strayCopy = false;
    Reply reply = replyFor(request, *conn);
    if (m_shared->liveLoadHoldMs > 0 && TestServer::isLiveLoad(request)) {
        Reply held;
        held.delay(m_shared->liveLoadHoldMs);
        for (const auto &step : reply.steps())
            held.append(step);
        reply = std::move(held);
    }
    conn->steps = reply.steps();
    conn->requestSequence = request.sequence;
    conn->sentKinds.clear();
    conn->replyOpen = true;
    conn->requestProcedure = request.procedure;
    conn->requestCallType = request.callType;
    conn->sentFrames.clear();
    conn->lastFrameBytes.clear();
    conn->playedSteps.clear();
    conn->busy = true;
    runSteps(conn);
}

namespace {

// A bulk request ("CMM1") with its counts must carry exactly items x columns values; the server refuses
// any other count before a handler reads shifted rows.
QString bulkCountRefusal(const Request &request)
{
    // A bulk request without counts is read as the handler reads it.
    if (request.callType != QLatin1String("CMM1") ||
        (!request.has(QStringLiteral("ITEM_CNT")) && !request.has(QStringLiteral("COL_CNT"))))
        return {};
    bool itemsOk = false, colsOk = false;
    const int items = request.fields.value(QStringLiteral("ITEM_CNT")).toVariant().toString().toInt(&itemsOk);
    const int cols = request.fields.value(QStringLiteral("COL_CNT")).toVariant().toString().toInt(&colsOk);
    if (itemsOk && colsOk && items > 0 && cols > 0 && qsizetype(items) * cols == request.values.size())
        return {};
    return QStringLiteral("행(%1)×열(%2)과 값의 수(%3)가 맞지 않습니다.")
        .arg(request.field(QStringLiteral("ITEM_CNT")), request.field(QStringLiteral("COL_CNT")))
        .arg(request.values.size());
}

// "OUT_CODE" of the first frame a reply sends, empty without one.
QString firstOutCode(const Reply &reply)
{
    for (const Reply::Step &step : reply.steps()) {
        if (step.kind != Reply::Step::Frame && step.kind != Reply::Step::HalfFrame)
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(step.payload.toUtf8());
        return doc.isObject() ? doc.object().value(QStringLiteral("OUT_CODE")).toVariant().toString() : QString();
    }
    return {};
}

} // namespace

Reply TestServer::Core::replyFor(const Request &request, Conn &conn)
{
    std::optional<Reply> scripted;
    std::optional<Fault> fault;
    Handler handler;
    bool unhandled = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        for (qsizetype i = 0; i < m_shared->scripts.size(); ++i) {
            auto &entry = m_shared->scripts[i];
            if (!entry.procedure.isEmpty() && entry.procedure != request.procedure)
                continue;
            scripted = entry.reply;
            fault = entry.fault;
            if (entry.remaining > 0 && --entry.remaining == 0)
                m_shared->scripts.removeAt(i);
            break;
        }
        handler = m_shared->handlers.value(Shared::handlerKey(request.procedure, request.callType));
        if (!handler)
            handler = m_shared->handlers.value(Shared::handlerKey(request.procedure, QString()));
        if (!handler) {
            handler = m_shared->defaultHandler;
            unhandled = !handler;
        }
    }
    if (scripted)
        return *scripted;
    if (unhandled) {
        conn.unhandled = true;
        {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->unhandled.append(request);
        }
        m_shared->event(QStringLiteral("request #%1: no handler for %2/%3")
                            .arg(request.sequence)
                            .arg(request.procedure, request.callType));
    }

    const auto handled = [&]() -> Reply {
        if (const QString refusal = bulkCountRefusal(request); !refusal.isEmpty())
            return Reply::result(QStringLiteral("-1"), refusal);
        if (!handler)
            return Reply::result(QStringLiteral("-1"),
                                 QStringLiteral("테스트 서버가 처리하지 않는 요청입니다: %1").arg(request.procedure));
        Reply reply;
        try {
            reply = handler(request, m_shared->data);
        } catch (const std::exception &e) {
            m_shared->protocolError(
                QStringLiteral("handler of %1 threw: %2").arg(request.procedure, QString::fromUtf8(e.what())));
            return Reply::result(QStringLiteral("0"), QStringLiteral("test server handler error"));
        }
        // A write took effect when its handler answered success, whatever becomes of the reply.
        if (isWriteProcedure(request.procedure) && firstOutCode(reply) == QLatin1String("1")) {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->appliedWrites.append(
                {request.sequence, request.connection, request.procedure, request.callType, request.values});
        }
        return reply;
    };
    if (!fault) {
        if (auto played = profileReply(request, conn, handled))
            return *played;
        return handled();
    }

    Reply normal;
    if (fault->kind == Fault::Silence || fault->kind == Fault::DropBeforeReply || fault->kind == Fault::GarbageFrame ||
        fault->kind == Fault::WrongKeyFrame || fault->kind == Fault::BadLength) {
        // These replace the reply; the handler is not run so that it changes no state.
    } else {
        normal = handled();
    }

    m_shared->event(QStringLiteral("request #%1: scripted fault %2").arg(request.sequence).arg(int(fault->kind)));
    switch (fault->kind) {
    case Fault::Delay: {
        Reply r;
        r.delay(fault->ms);
        for (const auto &s : normal.steps())
            r.append(s);
        return r;
    }
    case Fault::Silence:
        return Reply::silence();
    case Fault::DropBeforeReply:
        return Reply().drop();
    case Fault::DropMidReply:
        return cutMidReply(normal);
    case Fault::GarbageFrame:
        return Reply().garbageFrame();
    case Fault::WrongKeyFrame:
        return Reply().wrongKeyFrame();
    case Fault::BadLength:
        return Reply().badLengthFrame(fault->length);
    case Fault::AppliedThenDrop:
        return Reply().drop();
    case Fault::AppliedThenGarbage:
        return Reply().garbageFrame();
    case Fault::AppliedThenHalf:
        return cutMidReply(normal);
    }
    return normal;
}

QByteArray TestServer::Core::encryptedFrame(const QByteArray &key, const QString &kind, const QString &payload) const
{
    const auto cipher = wire::aesEncrypt(key, (kind + payload).toUtf8());
    return wire::buildFrame(wire::procedureHeader(), cipher ? cipher->toBase64() : QByteArray());
}

void TestServer::Core::runSteps(const std::shared_ptr<Conn> &conn)
{
    while (!conn->steps.isEmpty()) {
        if (conn->closing || !conn->socket)
            return;
        const Reply::Step step = conn->steps.takeFirst();
        switch (step.kind) {
        case Reply::Step::Frame:
            conn->lastFrameBytes = encryptedFrame(conn->key, step.frameKind, step.payload);
            write(conn, conn->lastFrameBytes);
            conn->sentKinds.append(step.frameKind);
            conn->sentFrames.append({step.frameKind, step.payload});
            conn->playedSteps.append(QStringLiteral("frame"));
            break;
        case Reply::Step::Delay: {
            conn->playedSteps.append(QStringLiteral("delay"));
            QPointer<QTcpSocket> socket = conn->socket;
            QTimer::singleShot(step.ms, this, [this, conn, socket] {
                if (socket && !conn->closing)
                    runSteps(conn);
            });
            return;
        }
        case Reply::Step::Raw:
            write(conn, step.raw);
            conn->sentKinds.append(QStringLiteral("raw"));
            conn->playedSteps.append(QStringLiteral("raw"));
            break;
        case Reply::Step::Drop:
            m_shared->event(QStringLiteral("tcp #%1 reply #%2: %3, then dropped")
                                .arg(conn->id)
                                .arg(conn->requestSequence)
                                .arg(conn->sentKinds.join(QLatin1Char(','))));
            journalReply(conn, QStringLiteral("drop"));
            close(conn);
            return;
        case Reply::Step::Silence:
            m_shared->event(QStringLiteral("tcp #%1 reply #%2: %3, then silence")
                                .arg(conn->id)
                                .arg(conn->requestSequence)
                                .arg(conn->sentKinds.join(QLatin1Char(','))));
            journalReply(conn, QStringLiteral("silence"));
            conn->steps.clear();
            conn->busy = false;
            return;
        case Reply::Step::HalfFrame: {
            const QByteArray whole = encryptedFrame(conn->key, step.frameKind, step.payload);
            const qsizetype bodyLength = whole.size() - wire::kLengthBytes - wire::kHeaderBytes;
            write(conn, whole.left(wire::kLengthBytes + wire::kHeaderBytes + bodyLength / 2));
            m_shared->event(QStringLiteral("tcp #%1 reply #%2: half a frame, then dropped")
                                .arg(conn->id)
                                .arg(conn->requestSequence));
            journalReply(conn, QStringLiteral("half-frame"));
            close(conn);
            return;
        }
        case Reply::Step::Garbage:
            write(conn, wire::buildFrame(wire::procedureHeader(), step.raw));
            conn->sentKinds.append(QStringLiteral("garbage"));
            conn->playedSteps.append(QStringLiteral("garbage-frame"));
            break;
        case Reply::Step::WrongKey: {
            const QByteArray otherKey(32, 'x');
            write(conn,
                  encryptedFrame(conn->key == otherKey ? QByteArray(32, 'y') : otherKey, step.frameKind, step.payload));
            conn->sentKinds.append(QStringLiteral("wrong-key"));
            conn->playedSteps.append(QStringLiteral("wrong-key-frame"));
            break;
        }
        case Reply::Step::BadLength:
            write(conn, wire::lengthAndHeader(step.length, wire::procedureHeader()));
            conn->sentKinds.append(QStringLiteral("length=%1").arg(step.length));
            conn->playedSteps.append(QStringLiteral("bad-length"));
            break;
        case Reply::Step::Endless:
            m_shared->event(
                QStringLiteral("tcp #%1 reply #%2: endless pages").arg(conn->id).arg(conn->requestSequence));
            journalReply(conn, QStringLiteral("endless"));
            conn->steps.clear();
            pumpEndless(conn, encryptedFrame(conn->key, step.frameKind, step.payload));
            return;
        }
    }
    finishReply(conn);
}

void TestServer::Core::pumpEndless(const std::shared_ptr<Conn> &conn, const QByteArray &frame)
{
    if (conn->closing || !conn->socket || conn->socket->state() != QAbstractSocket::ConnectedState)
        return;
    // About a megabyte waits in the socket at any time: the reader is never short of pages, and a reader
    // that stops reading does not fill the server's memory.
    constexpr qint64 kQueued = 1024 * 1024;
    while (conn->socket->bytesToWrite() < kQueued)
        write(conn, frame);
    QPointer<QTcpSocket> socket = conn->socket;
    QTimer::singleShot(1, this, [this, conn, frame, socket] {
        if (socket)
            pumpEndless(conn, frame);
    });
}

void TestServer::Core::finishReply(const std::shared_ptr<Conn> &conn)
{
    bool repeat = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        repeat = m_shared->repeatLastFrame || conn->strayCopy;
    }
    // The copy goes out right behind the reply's last frame: the same bytes, as a network that doubles a
    // frame delivers them, with no time taken to make them again.
    const bool repeated = repeat && !conn->playedSteps.isEmpty() &&
                          conn->playedSteps.constLast() == QLatin1String("frame") && !conn->lastFrameBytes.isEmpty();
    if (repeated)
        write(conn, conn->lastFrameBytes);
    m_shared->event(QStringLiteral("tcp #%1 reply #%2: %3%4")
                        .arg(conn->id)
                        .arg(conn->requestSequence)
                        .arg(conn->sentKinds.join(QLatin1Char(',')),
                             repeated ? QStringLiteral(", then a copy of the last frame") : QString()));
    journalReply(conn);
    conn->busy = false;
    if (!conn->buffer.isEmpty())
        QTimer::singleShot(0, this, [this, conn] { processBuffer(conn); });
}

void TestServer::Core::journalReply(const std::shared_ptr<Conn> &conn, const QString &ending)
{
    if (!conn->replyOpen)
        return;
    conn->replyOpen = false;
    if (!m_shared->journal)
        return;
    JournalWriter::ReplyRecord record;
    record.connection = conn->id;
    record.sequence = conn->requestSequence;
    record.procedure = conn->requestProcedure;
    record.callType = conn->requestCallType;
    record.frames = std::exchange(conn->sentFrames, {});
    record.steps = std::exchange(conn->playedSteps, {});
    if (!ending.isEmpty())
        record.steps.append(ending);
    for (const QString &step : std::as_const(record.steps)) {
        if (step != QLatin1String("frame") && step != QLatin1String("delay")) {
            record.fault = step;
            break;
        }
    }
    if (record.steps.isEmpty())
        record.fault = QStringLiteral("empty");
    if (!conn->profileFault.isEmpty())
        record.fault = conn->profileFault;
    record.unhandled = conn->unhandled;
    m_shared->journal->writeReply(record);
}

void TestServer::Core::write(const std::shared_ptr<Conn> &conn, const QByteArray &bytes)
{
    if (conn->socket && conn->socket->state() == QAbstractSocket::ConnectedState)
        conn->socket->write(bytes);
}

void TestServer::Core::close(const std::shared_ptr<Conn> &conn)
{
    conn->closing = true;
    conn->steps.clear();
    if (conn->socket)
        conn->socket->disconnectFromHost();
}

// ---------------------------------------------------------------- HTTP

void TestServer::Core::acceptHttp()
{
    while (QTcpSocket *socket = m_http->nextPendingConnection()) {
        auto conn = std::make_shared<HttpConn>();
        conn->socket = socket;
        socket->setParent(this);
        m_httpConns[socket] = conn;
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, conn] { readHttp(conn); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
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
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = QString::fromLatin1(first.value(0));
    request.target = QString::fromLatin1(first.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    bool ok = false;
    const qsizetype contentLength = request.headers.value("content-length").toLongLong(&ok);
    const qsizetype bodyLength = ok ? qBound<qsizetype>(0, contentLength, kMaxHttpBody) : 0;
    if (conn->buffer.size() < headEnd + 4 + bodyLength)
        return;
    request.body = conn->buffer.mid(headEnd + 4, bodyLength);
    const QUrl url(QStringLiteral("http://127.0.0.1") + request.target);
    request.path = url.path();
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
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
    auto *timer = new QTimer(conn->socket);
    timer->setInterval(response.trickleMs);
    connect(timer, &QTimer::timeout, conn->socket, [conn, timer, body = response.body] {
        if (!conn->socket)
            return;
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
            if (!entry.path.isEmpty() && entry.path != request.path)
                continue;
            scripted = entry.response;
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
