// A request's reply: the scripted reply or fault, else the handler's, played step by step on its connection
// and written to the journal.

#include "core.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace kvts {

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
    // Going through a variant and a string accepts the count both as a JSON number and as text, 3
    // or "3".
    const int items = request.fields.value(QStringLiteral("ITEM_CNT")).toVariant().toString().toInt(&itemsOk);
    const int cols = request.fields.value(QStringLiteral("COL_CNT")).toVariant().toString().toInt(&colsOk);
    // The product is taken in qsizetype because two int counts can overflow int: 100000 x 100000
    // does. With 3 items and 4 columns exactly 12 values pass.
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
        // Delays and other steps ahead of the first frame are passed over. That frame alone
        // decides, even when its payload is no JSON object and the code comes out empty.
        if (step.kind != Reply::Step::Frame && step.kind != Reply::Step::HalfFrame)
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(step.payload.toUtf8());
        return doc.isObject() ? doc.object().value(QStringLiteral("OUT_CODE")).toVariant().toString() : QString();
    }
    return {};
}

} // namespace

// Chooses the reply in a fixed order: a scripted reply, then a scripted fault, then the profile's
// fault, then the handler. The choice is made under the mutex, but the handler runs after its
// release. handleProcedure plays the steps that come back.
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
            // Reply and fault are copied out before removeAt, which leaves the entry reference
            // dangling.
            scripted = entry.reply;
            fault = entry.fault;
            if (entry.remaining > 0 && --entry.remaining == 0)
                m_shared->scripts.removeAt(i);
            break;
        }
        // Looks for the most specific handler first: procedure with call type, then the procedure
        // alone, then the default. The request counts as unhandled only if all three are missing.
        handler = m_shared->handlers.value(Shared::handlerKey(request.procedure, request.callType));
        if (!handler)
            handler = m_shared->handlers.value(Shared::handlerKey(request.procedure, QString()));
        if (!handler) {
            handler = m_shared->defaultHandler;
            unhandled = !handler;
        }
    }
    // A scripted reply stands in for the handler completely: no state changes, no write is
    // recorded, and the request is not listed as unhandled.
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

    // Kept as a callable so that a fault which replaces the reply can leave the handler unrun. It
    // captures locals by reference and must not be kept beyond this call.
    const auto handled = [&]() -> Reply {
        // Comes before the handler check, so a bulk request with a wrong count is refused in the
        // same way whether or not a handler exists.
        if (const QString refusal = bulkCountRefusal(request); !refusal.isEmpty())
            return Reply::result(QStringLiteral("-1"), refusal);
        if (!handler)
            return Reply::result(QStringLiteral("-1"),
                                 QStringLiteral("테스트 서버가 처리하지 않는 요청입니다: %1").arg(request.procedure));
        Reply reply;
        try {
            reply = handler(request, m_shared->data);
        } catch (const std::exception &e) {
            // A throwing handler becomes a protocol error and an ordinary failure reply, so the
            // exception does not reach the event loop. The early return also keeps the request out
            // of appliedWrites.
            m_shared->protocolError(
                QStringLiteral("handler of %1 threw: %2").arg(request.procedure, QString::fromUtf8(e.what())));
            return Reply::result(QStringLiteral("0"), QStringLiteral("test server handler error"));
        }
        // A write took effect when its handler answered success, whatever becomes of the reply.
        if (isWriteProcedure(request.procedure) && firstOutCode(reply) == QLatin1String("1")) {
            // The lock is taken only now, after the handler has returned, and covers just the
            // append.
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
        // The handler has already run, so the delay holds back its reply and not its effects:
        // frame becomes delay, frame.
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
    // Unlike DropBeforeReply, this kind got past the check above and the handler ran. The write is
    // applied and recorded while the client sees only a lost connection.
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
    // The kind is put straight in front of the payload and both are encrypted as one UTF-8 text.
    // If encryption fails, the frame still goes out, with an empty body.
    const auto cipher = wire::aesEncrypt(key, (kind + payload).toUtf8());
    return wire::buildFrame(wire::procedureHeader(), cipher ? cipher->toBase64() : QByteArray());
}

// Plays the steps until one of them ends the reply or pauses it. handleProcedure starts it, and
// the timer of a delay step calls it again for the rest. An emptied list leads to finishReply;
// drop, half frame, silence and endless write their own journal line and return before that.
void TestServer::Core::runSteps(const std::shared_ptr<Conn> &conn)
{
    while (!conn->steps.isEmpty()) {
        if (conn->closing || !conn->socket)
            return;
        // Taken off the list before it is played, so a call resumed after a delay goes on with the
        // next step.
        const Reply::Step step = conn->steps.takeFirst();
        switch (step.kind) {
        case Reply::Step::Frame:
            // Kept as sent, because finishReply may repeat these very bytes. The other kinds of
            // step do not set it.
            conn->lastFrameBytes = encryptedFrame(conn->key, step.frameKind, step.payload);
            write(conn, conn->lastFrameBytes);
            conn->sentKinds.append(step.frameKind);
            conn->sentFrames.append({step.frameKind, step.payload});
            conn->playedSteps.append(QStringLiteral("frame"));
            break;
        case Reply::Step::Delay: {
            conn->playedSteps.append(QStringLiteral("delay"));
            QPointer<QTcpSocket> socket = conn->socket;
            // The wait goes through the event loop, so other connections are served meanwhile,
            // while busy stays set on this one. The lambda keeps conn alive, and the checks stop
            // it if the socket went away or began closing.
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
            // Written before the close, which can emit the disconnect at once. That handler would
            // otherwise journal the reply as "closed"; the first call wins.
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
            // The reply is over although nothing more was sent, so the connection must accept a
            // later request. finishReply, which normally clears the flag, is not reached.
            conn->busy = false;
            return;
        case Reply::Step::HalfFrame: {
            const QByteArray whole = encryptedFrame(conn->key, step.frameKind, step.payload);
            const qsizetype bodyLength = whole.size() - wire::kLengthBytes - wire::kHeaderBytes;
            // The length in front still announces the whole frame. With a body of 100 bytes, 50 go
            // out, and the client is left waiting for the rest when the connection closes.
            write(conn, whole.left(wire::kLengthBytes + wire::kHeaderBytes + bodyLength / 2));
            m_shared->event(QStringLiteral("tcp #%1 reply #%2: half a frame, then dropped")
                                .arg(conn->id)
                                .arg(conn->requestSequence));
            journalReply(conn, QStringLiteral("half-frame"));
            close(conn);
            return;
        }
        case Reply::Step::Garbage:
            // Length and header are correct here and only the body is bad: the step's bytes go in
            // without encryption, so the client gets as far as decoding them.
            write(conn, wire::buildFrame(wire::procedureHeader(), step.raw));
            conn->sentKinds.append(QStringLiteral("garbage"));
            conn->playedSteps.append(QStringLiteral("garbage-frame"));
            break;
        case Reply::Step::WrongKey: {
            // The key must differ from the session key, or the frame would decrypt after all. A
            // session key of 32 times x is the one case that needs the second filler.
            const QByteArray otherKey(32, 'x');
            write(conn,
                  encryptedFrame(conn->key == otherKey ? QByteArray(32, 'y') : otherKey, step.frameKind, step.payload));
            conn->sentKinds.append(QStringLiteral("wrong-key"));
            conn->playedSteps.append(QStringLiteral("wrong-key-frame"));
            break;
        }
        case Reply::Step::BadLength:
            // Sends the length and the header with no body behind them; the step supplies the
            // length, whatever follows.
            write(conn, wire::lengthAndHeader(step.length, wire::procedureHeader()));
            conn->sentKinds.append(QStringLiteral("length=%1").arg(step.length));
            conn->playedSteps.append(QStringLiteral("bad-length"));
            break;
        case Reply::Step::Endless:
            m_shared->event(
                QStringLiteral("tcp #%1 reply #%2: endless pages").arg(conn->id).arg(conn->requestSequence));
            journalReply(conn, QStringLiteral("endless"));
            conn->steps.clear();
            // The frame is encrypted once and the same bytes are repeated. busy stays set, so no
            // further request is read on this connection.
            pumpEndless(conn, encryptedFrame(conn->key, step.frameKind, step.payload));
            return;
        }
    }
    finishReply(conn);
}

void TestServer::Core::pumpEndless(const std::shared_ptr<Conn> &conn, const QByteArray &frame)
{
    // The state check also keeps the loop below finite: write() discards bytes on a socket that is
    // not connected, so bytesToWrite would never reach the limit.
    if (conn->closing || !conn->socket || conn->socket->state() != QAbstractSocket::ConnectedState)
        return;
    // About a megabyte waits in the socket at any time: the reader is never short of pages, and a reader
    // that stops reading does not fill the server's memory.
    constexpr qint64 kQueued = 1024 * 1024;
    // Tops the queue up to the limit; with frames of 4096 bytes an empty queue takes 256 of them.
    while (conn->socket->bytesToWrite() < kQueued)
        write(conn, frame);
    QPointer<QTcpSocket> socket = conn->socket;
    // Returning to the event loop between rounds lets the socket send what is queued and the other
    // connections be served.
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
        // Either the server-wide setting or the flag on this connection's current reply asks for
        // the copy.
        repeat = m_shared->repeatLastFrame || conn->strayCopy;
    }
    // The copy goes out right behind the reply's last frame: the same bytes, as a network that doubles a
    // frame delivers them, with no time taken to make them again.
    const bool repeated = repeat && !conn->playedSteps.isEmpty() &&
                          conn->playedSteps.constLast() == QLatin1String("frame") && !conn->lastFrameBytes.isEmpty();
    // The last step played must be a whole frame: after frame, raw or frame, delay no copy is
    // sent, as it would not follow directly behind its original.
    if (repeated)
        write(conn, conn->lastFrameBytes);
    m_shared->event(QStringLiteral("tcp #%1 reply #%2: %3%4")
                        .arg(conn->id)
                        .arg(conn->requestSequence)
                        .arg(conn->sentKinds.join(QLatin1Char(',')),
                             repeated ? QStringLiteral(", then a copy of the last frame") : QString()));
    // Comes after the check for the copy, because journalling moves playedSteps out of the
    // connection.
    journalReply(conn);
    conn->busy = false;
    // Requests that arrived during the reply are already in the buffer, and no new readyRead may
    // come for them. The call is queued because a reply without a delay ends while processBuffer
    // is still on the stack, and a direct call would nest deeper with each waiting request.
    if (!conn->buffer.isEmpty())
        QTimer::singleShot(0, this, [this, conn] { processBuffer(conn); });
}

void TestServer::Core::journalReply(const std::shared_ptr<Conn> &conn, const QString &ending)
{
    if (!conn->replyOpen)
        return;
    // Cleared even without a journal, and before the record is built, so a later drop, close or
    // teardown adds no second line for the same reply.
    conn->replyOpen = false;
    if (!m_shared->journal)
        return;
    JournalWriter::ReplyRecord record;
    record.connection = conn->id;
    record.sequence = conn->requestSequence;
    record.procedure = conn->requestProcedure;
    record.callType = conn->requestCallType;
    // The lists are moved into the record and left empty in the connection for the next reply.
    record.frames = std::exchange(conn->sentFrames, {});
    record.steps = std::exchange(conn->playedSteps, {});
    if (!ending.isEmpty())
        record.steps.append(ending);
    // The first step that is neither a frame nor a delay names the fault: frame, delay, drop gives
    // "drop", while frame, frame names none. The ending was appended above so that it takes part.
    for (const QString &step : std::as_const(record.steps)) {
        if (step != QLatin1String("frame") && step != QLatin1String("delay")) {
            record.fault = step;
            break;
        }
    }
    // No steps and no ending means a reply that ran to its end without doing anything.
    if (record.steps.isEmpty())
        record.fault = QStringLiteral("empty");
    // Takes precedence over the name derived from the steps, which shows only how the profile's
    // fault was played.
    if (!conn->profileFault.isEmpty())
        record.fault = conn->profileFault;
    record.unhandled = conn->unhandled;
    m_shared->journal->writeReply(record);
}

void TestServer::Core::write(const std::shared_ptr<Conn> &conn, const QByteArray &bytes)
{
    // Bytes for a missing or closing socket are dropped silently, so callers need no check of
    // their own before a write.
    if (conn->socket && conn->socket->state() == QAbstractSocket::ConnectedState)
        conn->socket->write(bytes);
}

void TestServer::Core::close(const std::shared_ptr<Conn> &conn)
{
    // Set before the disconnect, whose handler may run within the call. From here on
    // processBuffer, runSteps and pumpEndless stop working on this connection.
    conn->closing = true;
    conn->steps.clear();
    // disconnectFromHost sends the bytes still queued before it closes, so a half frame or a last
    // reply written just before gets out; abort would discard them. The map entry and the open
    // count are left to the disconnect handler.
    if (conn->socket)
        conn->socket->disconnectFromHost();
}

} // namespace kvts
