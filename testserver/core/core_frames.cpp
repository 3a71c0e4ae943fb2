// The TCP side of the test server: frames read off a connection, the key exchange and the procedure requests.

#include "core.h"

#include "secrets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtEndian>

namespace kvts {

namespace {

// Takes the bytes of a TCP connection from arrival to a reply ready to play. readTcp adds them to
// the connection's buffer, processBuffer cuts whole frames off it, and handleFrame sends each to
// the key request, key delivery or procedure handler. A procedure needs a session key from an
// earlier delivery on the same connection. While its reply plays, busy holds back the frames
// behind it, and finishReply starts the reading again. Counters and request lists in the shared
// state are changed under its mutex.
bool isKeyRequestFault(KeyFault::Kind k)
{
    return k == KeyFault::SilentKeyRequest || k == KeyFault::EmptyKeyReply || k == KeyFault::GarbageKeyReply ||
           k == KeyFault::DropOnKeyRequest;
}

} // namespace

void TestServer::Core::acceptTcp()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        auto conn = std::make_shared<Conn>();
        conn->id = ++m_nextConnId;
        conn->socket = socket;
        // A socket from nextPendingConnection is a child of the listener; as a child of the core
        // it no longer depends on the listener's life.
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
            // Nothing to erase means the destructor has already taken the map, journalled the
            // reply and will reset the open count itself; going on would count the close twice.
            if (m_conns.erase(socket) == 0)
                return;
            // Gives a reply cut off by the client its journal line. After a drop or half frame the
            // line is already written, and this call does nothing.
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
    // busy lets one reply finish before the next request is parsed, so pipelined requests are
    // answered in order and the reply fields of Conn are not overwritten midway.
    while (!conn->busy && !conn->closing && conn->buffer.size() >= wire::kLengthBytes + wire::kHeaderBytes) {
        const quint32 length = qFromLittleEndian<quint32>(conn->buffer.constData());
        // The length counts the header and the body but not itself. It is checked before waiting
        // for the rest: too small a value would make the body length negative, and too large a one
        // would keep the buffer growing.
        if (length < quint32(wire::kHeaderBytes) || length > wire::kMaxLength) {
            m_shared->protocolError(QStringLiteral("tcp #%1: frame length %2 out of range").arg(conn->id).arg(length));
            close(conn);
            return;
        }
        // An incomplete frame stays in the buffer, and the next readyRead tries it again from its
        // length.
        if (conn->buffer.size() < qsizetype(wire::kLengthBytes + length))
            return;
        const QByteArray header = conn->buffer.mid(wire::kLengthBytes, wire::kHeaderBytes);
        const QByteArray body =
            conn->buffer.mid(wire::kLengthBytes + wire::kHeaderBytes, qsizetype(length) - wire::kHeaderBytes);
        // Taken out before the frame is handled, because a reply can finish inside handleFrame,
        // and finishReply looks at the buffer to see whether another request waits.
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

    // The predicate asks for faults of this stage alone; handleKeyDelivery passes its negation, so
    // a scripted fault belongs to exactly one of the two steps.
    const auto fault = m_shared->takeKeyFault(isKeyRequestFault);
    QByteArray answer = m_shared->publicKeyBase64;
    if (fault) {
        switch (fault->kind) {
        case KeyFault::SilentKeyRequest:
            m_shared->event(QStringLiteral("tcp #%1 key request left unanswered (scripted)").arg(conn->id));
            // The connection stays open and is not marked busy, so a further frame from the client
            // is still read.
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
            // Recorded before the size check, so a key of the wrong length also shows up in
            // sessionKeys.
            m_shared->sessionKeys.append(QString::fromUtf8(key));
        }
        if (key.size() != 32) {
            m_shared->protocolError(
                QStringLiteral("tcp #%1: session key of %2 bytes, 32 expected").arg(conn->id).arg(key.size()));
            // An empty key stands for a failed delivery from here on: it leads to the FAIL answer
            // below, as a body that does not decode or decrypt does.
            key.clear();
        }
    }

    // Drawn after the delivery has been decoded, so protocol errors and the received key are
    // recorded even when a fault decides the answer. The faulted branches return before conn->key
    // is set.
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
            // The scripted text goes out whatever the delivery was worth. Even a scripted "OK"
            // stores no key, so on a connection without an earlier one the next procedure frame is
            // a protocol error.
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
    // Stored only after an unscripted success. A refused delivery leaves a key from an earlier one
    // in place.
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
    // Text that is not base64 and text that does not decrypt both end up as an empty optional, so
    // one branch reports them and closes the connection.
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
    // QJsonObject keeps its members sorted by name, so the order in which the client sent them has
    // to come from the text.
    request.memberOrder = memberOrder(request.json);
    request.procedure = request.field(QStringLiteral("REQNUM"));
    request.callType = request.field(QStringLiteral("CALLTYPE"));
    request.rawVal = request.field(QStringLiteral("VAL"));
    request.values = splitValues(request.rawVal, &request.valTerminated);
    {
        QMutexLocker lock(&m_shared->mutex);
        // Numbering and appending share one lock, so the requests list stays in the order of the
        // sequence numbers.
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

    // Cleared before replyFor, which receives the connection and may set these for the new reply.
    // Clearing them with the fields further down would wipe what it had just set.
    conn->profileFault.clear();
    conn->unhandled = false;
    conn->strayCopy = false;
    Reply reply = replyFor(request, *conn);
    if (m_shared->liveLoadHoldMs > 0 && TestServer::isLiveLoad(request)) {
        // Puts the hold in front of the finished reply: frame, frame becomes delay, frame, frame.
        // The handler has already run by then, so the hold puts off the answer and not its
        // effects.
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
    // Emptied so that finishReply cannot repeat a frame that belongs to the previous reply.
    conn->lastFrameBytes.clear();
    conn->playedSteps.clear();
    // Set before the steps run, because a reply without a delay finishes inside runSteps and
    // clears the flag there. Setting it afterwards would leave the connection busy for good.
    conn->busy = true;
    runSteps(conn);
}

} // namespace kvts
