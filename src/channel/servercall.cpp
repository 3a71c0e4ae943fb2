#include "servercall.h"

#include "channel/aes.h"
#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/frames.h"
#include "channel/masking.h"
#include "channel/outcome.h"
#include "channel/outcomeplant.h"
#include "channel/reply.h"
#include "channel/request.h"
#include "channel/servercall_parts.h"
#include "channel/serverwait.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <limits>

namespace {

QString requestInfo()
{
    return USER_INFO.ID + gs_Sep + USER_INFO.MC.str() + gs_Sep + gs_Version + gs_Sep;
}

QByteArray sessionKeyBytes()
{
    return kv::sessionKey().toUtf8();
}

// Appends a line to a request log, keeping the file within kv::requestLogLimits(): a line that would take
// it past the limit first moves it to "<name>.old" (the one before is dropped). A line takes at most two
// bytes a character in code page 949, and its stamp and line end fewer than 64; a line longer than the limit
// is cut to it.
void writeRequestLog(const QString &text, const QString &fileName)
{
    const QString path = QDir(kv::requestLogFolder()).filePath(fileName);
    const qint64 limit = kv::requestLogLimits().fileBytes;
    const int maxChars = int(qBound(qint64(64), limit / 2 - 64, qint64(std::numeric_limits<int>::max())));
    const QString line = text.size() > maxChars ? kv::logExcerpt(text, maxChars) : text;
    const qint64 size = QFileInfo(path).size();
    if (size > 0 && size + 2 * qint64(line.size()) + 64 > limit) {
        const QString old = path + QStringLiteral(".old");
        QFile::remove(old);
        QFile::rename(path, old);
    }
    proc_WriteLogFile(line, path);
}

// A request started by something that runs inside another request's wait (a posted event, a box it
// opened) would go on the wire beside the request that waits for its reply, or tear its connection down:
// it is not sent.
bool refusedWhileWaiting(const QString &proc, const QString &suffix)
{
    if (!kv::insideServerWait())
        return false;
    proc_WriteLog(proc + QStringLiteral(" Waiting Not Send ") + suffix);
    return true;
}

// A connection being connected (its wait processes window messages, so a timer may get here) must not
// carry a request before its key exchange is over: such a request is not sent.
bool connectionInUse(kv::TcpClient *client, const QString &proc, const QString &suffix)
{
    if (!client->isConnecting())
        return false;
    proc_WriteLog(proc + QStringLiteral(" Connecting Not Send ") + suffix);
    return true;
}

// Reconnects the connection when it is down. False when it stays down (the request is not sent).
bool ensureConnected(kv::TcpClient *client, const QString &proc, const QString &suffix)
{
    if (gb_Connected)
        return true;
    proc_WriteLog(proc + QStringLiteral(" DisConnect Not Send ") + suffix);
    try {
        proc_ReconnectServer(client, proc);
    } catch (...) {
        proc_WriteLog(proc + QStringLiteral(" DisConnect Not Send error ") + proc);
    }
    return gb_Connected;
}

// Waits up to the flag wait for the request flag, then takes it. A request must not be written onto a
// connection whose earlier request still waits for its reply: that case gives up.
bool takeSendFlag(kv::TcpClient *client, const QString &proc, const QString &suffix, int timeoutMs)
{
    // A request sent without blocking still owns the connection: read its reply now, within this
    // request's own time-out in all, and hand it on to its receiver through the event loop. The queued
    // requests behind it wait for this one. A reply that did not complete in that time leaves the
    // connection unusable (a late frame would be read as this request's reply): this request gives up.
    // One that ended sooner with its connection (closed, or a reply that could not be read) has used up
    // nothing of this request's time: this request goes over a rebuilt connection, as it would have had
    // it found the connection down.
    if (kv::InflightCall *inflight = client->inflightCall()) {
        QElapsedTimer waited;
        waited.start();
        inflight->completeBlocking(timeoutMs);
        if (client->inflightCall() || (!gb_Connected && waited.elapsed() >= timeoutMs)) {
            proc_WriteLog(proc + QStringLiteral(" Busy Not Send ") + suffix);
            return false;
        }
        if (!ensureConnected(client, proc, suffix))
            return false;
    }
    const int polls = kv::channelTimings().sendFlagPolls;
    for (int i = 0; i < polls && !gb_SendFree; ++i) {
        QThread::msleep(10);
        kv::breatheDuringWait();
    }
    if (!gb_SendFree && client->requestPending()) {
        proc_WriteLog(proc + QStringLiteral(" Busy Not Send ") + suffix);
        return false;
    }
    gb_SendFree = false;
    return true;
}

// Kind "3": the server ends this console. Shows its message and closes the main window.
void forcedEnd(const QByteArray &payload)
{
    const kv::ServerReply reply = kv::ServerReply::parse(payload, true);
    func_ShowMsg(reply.msg() + QStringLiteral("\r\n") + QStringLiteral("프로그램을 종료합니다."), QStringLiteral("I"));
    if (!kv::callService(kv::closeMainWindowHook, "channel.closeMainWindow") && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

kv::ReplyBody readReplyBody(kv::TcpClient *client, const QByteArray &key, kv::ReplyBudget &budget)
{
    return kv::splitReplyBody(kv::aesDecryptBytes(client->readFrame(&budget), key, {}));
}

// A frame waiting before a request is written answers no request of ours (a server that sent one frame
// too many). Read as a reply it would put the connection one reply behind for good, so each is logged
// (never its payload: it may belong to a procedure that carries a secret) and dropped.
void dropUnsolicitedFrames(kv::TcpClient *client, const QString &proc, const QByteArray &key)
{
    const QList<QByteArray> frames = client->readWaitingFrames();
    for (const QByteArray &frame : frames) {
        QString what;
        try {
            const kv::ReplyBody rb = kv::splitReplyBody(kv::aesDecryptBytes(frame, key, {}));
            const bool printable = rb.kind > ' ' && rb.kind < 0x7F;
            what = QStringLiteral("kind ") +
                   (printable ? QString(QLatin1Char(rb.kind))
                              : QStringLiteral("0x%1").arg(int(rb.kind), 2, 16, QLatin1Char('0'))) +
                   QStringLiteral(", %1 bytes").arg(rb.payload.size());
        } catch (const kv::ChannelError &e) {
            what = QStringLiteral("unreadable, %1 bytes: ").arg(frame.size()) + e.message();
        }
        proc_WriteLog(proc + QStringLiteral(" Unsolicited Frame Dropped ") + what);
    }
}

// A request ready for its frame: the plain JSON text and its encrypted body.
struct PreparedRequest
{
    QByteArray plain;
    QByteArray key;
    QByteArray body;
    bool ok = false;
};

// Fills the session's members, builds and encrypts the request text. The request log and the send line
// come first; suffix is "1" for a single request and "2" for a paged one.
PreparedRequest prepareRequest(kv::RequestFields f, const QString &suffix)
{
    f.language = gs_LangCode;
    f.device = gs_EditionCode;
    f.info = requestInfo();
    PreparedRequest r;
    r.plain = kv::buildRequestText(f);
    if (kv::requestLogEnabled())
        writeRequestLog(f.proc, QStringLiteral("CallReqNum.log"));
    proc_WriteLog(f.proc + QStringLiteral(" Send S") + suffix);
    r.key = sessionKeyBytes();
    try {
        r.body = kv::aesEncryptBytes(r.plain, r.key, {});
        r.ok = true;
    } catch (const kv::ChannelError &e) {
        proc_WriteLog(f.proc + QStringLiteral(" Send Except ") + suffix + QLatin1Char(' ') + e.message());
    }
    return r;
}

enum class SendGate
{
    Open,         // the frame may be written; the request flag is taken
    NotSent,      // nothing sent; the caller's result stays as it was (connection down)
    NotSentEmpty, // nothing sent; the result is emptied (the connection is busy)
};

// Everything between a built request and its frame: a client, a connection that is not being connected,
// a live connection (reconnecting when down) and the request flag.
SendGate openSendGate(kv::TcpClient *client, const QString &proc, const QString &suffix, int timeoutMs)
{
    if (refusedWhileWaiting(proc, suffix))
        return SendGate::NotSent;
    if (!client) {
        proc_WriteLog(proc + QStringLiteral(" DisConnect Not Send ") + suffix);
        return SendGate::NotSent;
    }
    if (connectionInUse(client, proc, suffix))
        return SendGate::NotSentEmpty;
    if (!ensureConnected(client, proc, suffix))
        return SendGate::NotSent;
    if (!takeSendFlag(client, proc, suffix, timeoutMs))
        return SendGate::NotSentEmpty;
    return SendGate::Open;
}

// The part of a request's own time-out left for its reply once its gate opened. Waiting for a request
// still in flight and rebuilding the connection come out of that same time-out: the user waits at most the
// time-out the wait sign names, not that and the wait before it. 0 when too little is left for the server
// to answer: the request is not written (the flag it took is given back), and the caller tells "not sent".
int replyBudget(const QElapsedTimer &sinceWaitBegan, int timeoutMs, const QString &proc, const QString &suffix)
{
    const qint64 left = qint64(timeoutMs) - sinceWaitBegan.elapsed();
    if (left >= qMin<qint64>(kv::channelTimings().minReplyBudgetMs, timeoutMs / 2))
        return int(qMin<qint64>(left, timeoutMs));
    proc_WriteLog(proc + QStringLiteral(" Busy Not Send (time-out spent waiting) ") + suffix);
    gb_SendFree = true;
    return 0;
}

} // namespace

namespace kv::callparts {

QByteArray prepareRequestBody(kv::RequestFields f, const QString &suffix, QByteArray &key, QByteArray &plain)
{
    PreparedRequest r = prepareRequest(std::move(f), suffix);
    key = r.key;
    plain = r.plain;
    return r.ok ? r.body : QByteArray();
}

bool openSendGateFor(kv::TcpClient *client, const QString &proc, const QString &suffix, int timeoutMs)
{
    return openSendGate(client, proc, suffix, timeoutMs) == SendGate::Open;
}

void dropStrayFrames(kv::TcpClient *client, const QString &proc, const QByteArray &key)
{
    dropUnsolicitedFrames(client, proc, key);
}

void endSession(const QByteArray &payload)
{
    // The end box may come up inside another request's wait: it waits for the user, not the server.
    const kv::ServerWaitPause box;
    forcedEnd(payload);
}

void writeReplyLog(const QString &proc, const QString &params, const QList<QByteArray> &pages)
{
    if (!kv::requestLogEnabled())
        return;
    const QString head = proc + QLatin1Char(' ') + kv::maskParamsForLog(proc, params) + QLatin1Char(' ');
    const QString file = proc + QStringLiteral(".log");
    for (const QByteArray &page : pages)
        writeRequestLog(head + kv::maskReplyForLog(proc, QString::fromUtf8(page)), file);
}

} // namespace kv::callparts

namespace kv {

// The message set's network text (declared with the reply's checks; it lives here, beside the calls whose
// replies may be lost, so that the reply path builds without the message set).
QString lostReplyText()
{
    return LAN_NET_FAIL;
}

} // namespace kv

namespace {

// The single request behind proc_ServerCall and kv::serverCallSent: AResult as proc_ServerCall leaves it,
// and whether the request's frame was written.
kv::CallSent singleCall(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType, const QString &AParams,
                        const QString &AItemCnt, const QString &AColCnt, int ATimeout, QString &AResult)
{
    if (refusedWhileWaiting(AProc, QStringLiteral("1")))
        return kv::CallSent::Busy;
    if (kv::sendPlanted(AProc)) {
        AResult.clear();
        return kv::CallSent::NoConnection;
    }
    const QDateTime start = kv::platform::clock().now();
    kv::RequestFields f;
    f.params = AParams;
    f.callType = ACallType;
    f.proc = AProc;
    f.pageCount = QStringLiteral("100");
    f.itemCount = AItemCnt;
    f.colCount = AColCnt;
    const PreparedRequest req = prepareRequest(f, QStringLiteral("1"));
    if (!req.ok)
        return kv::CallSent::NoConnection;
    const kv::ServerWait wait(kv::waitingForReplyText(), ATimeout);
    QElapsedTimer sinceWaitBegan;
    sinceWaitBegan.start();
    switch (openSendGate(AClient, AProc, QStringLiteral("1"), ATimeout)) {
    case SendGate::Open:
        break;
    case SendGate::NotSentEmpty:
        AResult.clear();
        return kv::CallSent::Busy;
    case SendGate::NotSent:
        return kv::insideServerWait() ? kv::CallSent::Busy : kv::CallSent::NoConnection;
    }
    const int budget = replyBudget(sinceWaitBegan, ATimeout, AProc, QStringLiteral("1"));
    if (budget == 0) {
        AResult.clear();
        return kv::CallSent::Busy;
    }
    const QByteArray &key = req.key;
    const QByteArray &body = req.body;

    kv::CallSent sent = kv::CallSent::NoConnection;
    AClient->setRequestPending(true);
    try {
        AClient->setReadTimeout(budget);
        dropUnsolicitedFrames(AClient, AProc, key);
        // From here on the request may have reached the server, even when writing it fails half-way.
        sent = kv::CallSent::Written;
        AClient->writeAll(kv::buildFrame(kv::FrameKind::Procedure, body));
        QString result;
        bool first = true;
        kv::ReplyBudget budget;
        for (;;) {
            const kv::ReplyBody rb = readReplyBody(AClient, key, budget);
            if (rb.kind == kv::kReplyForcedEnd && AProc != kLoginProc) {
                AClient->setRequestPending(false);
                const kv::ServerWaitPause box;
                forcedEnd(rb.payload);
                return sent;
            }
            if (first) {
                result = QString::fromUtf8(kv::unescapeReplyPayload(rb.payload));
                first = false;
            }
            if (rb.kind == kv::kReplyLast)
                break;
        }
        AClient->noteReplyEnded();
        AClient->setRequestPending(false);
        AResult = result;
        gi_IdleSendCount = 0;
        gb_SendFree = true;
        if (kv::requestLogEnabled())
            writeRequestLog(AProc + QLatin1Char(' ') + kv::maskParamsForLog(AProc, AParams) + QLatin1Char(' ') +
                                kv::maskReplyForLog(AProc, result),
                            AProc + QStringLiteral(".log"));
    } catch (const kv::ChannelError &e) {
        AResult.clear();
        // Never the encrypted body: a log outlives the session, and a body beside its parameters would
        // hand a reader a plain and encrypted pair under the session key.
        proc_WriteLog(AProc + QStringLiteral(" Send Except 1 ") + kv::maskParamsForLog(AProc, AParams));
        proc_ReconnectServer(AClient, e.message());
        AClient->setRequestPending(false);
        gb_SendFree = true;
    }
    WriteTimeGapOver(AProc, 1, start, kv::platform::clock().now());
    return sent;
}

} // namespace

void proc_ServerCall(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType, const QString &AParams,
                     const QString &AItemCnt, const QString &AColCnt, int ATimeout, QString &AResult)
{
    singleCall(AClient, AProc, ACallType, AParams, AItemCnt, AColCnt, ATimeout, AResult);
}

kv::CallSent kv::serverCallSent(kv::TcpClient *client, const QString &proc, const QString &callType,
                                const QString &params, int timeoutMs, QString &result, const QString &itemCount,
                                const QString &colCount)
{
    result.clear();
    return singleCall(client, proc, callType, params, itemCount, colCount, timeoutMs, result);
}

QList<QByteArray> kv::serverCallPages(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                      const QString &AParams, const QString &APageCount, int ATimeout)
{
    QList<QByteArray> pages;
    if (refusedWhileWaiting(AProc, QStringLiteral("2")))
        return pages;
    const QDateTime start = kv::platform::clock().now();
    kv::RequestFields f;
    f.params = AParams;
    f.callType = ACallType;
    f.proc = AProc;
    f.pageCount = APageCount;
    f.paged = true;
    const PreparedRequest req = prepareRequest(f, QStringLiteral("2"));
    if (!req.ok)
        return pages;
    const kv::ServerWait wait(kv::waitingForReplyText(), ATimeout);
    QElapsedTimer sinceWaitBegan;
    sinceWaitBegan.start();
    if (openSendGate(AClient, AProc, QStringLiteral("2"), ATimeout) != SendGate::Open)
        return pages;
    const int budget = replyBudget(sinceWaitBegan, ATimeout, AProc, QStringLiteral("2"));
    if (budget == 0)
        return pages;
    const QByteArray &key = req.key;
    const QByteArray &plain = req.plain;
    const QByteArray &body = req.body;

    AClient->setRequestPending(true);
    try {
        AClient->setReadTimeout(budget);
        dropUnsolicitedFrames(AClient, AProc, key);
        AClient->writeAll(kv::buildFrame(kv::FrameKind::Procedure, body));
        kv::ReplyBudget budget;
        for (;;) {
            kv::ReplyBody rb = readReplyBody(AClient, key, budget);
            if (rb.kind == kv::kReplyForcedEnd) {
                AClient->setRequestPending(false);
                const kv::ServerWaitPause box;
                forcedEnd(rb.payload);
                return pages;
            }
            const bool last = rb.kind == kv::kReplyLast;
            pages.append(std::move(rb.payload));
            if (last)
                break;
        }
        AClient->noteReplyEnded();
        AClient->setRequestPending(false);
        gi_IdleSendCount = 0;
        gb_SendFree = true;
        if (kv::requestLogEnabled()) {
            const QString head = AProc + QLatin1Char(' ') + kv::maskParamsForLog(AProc, AParams) + QLatin1Char(' ');
            const QString file = AProc + QStringLiteral(".log");
            if (pages.size() < 100) {
                QStringList texts;
                for (const QByteArray &page : std::as_const(pages))
                    texts.append(QString::fromUtf8(page));
                writeRequestLog(head + kv::maskReplyForLog(AProc, texts.join(QStringLiteral("\r\n"))), file);
            } else {
                for (const QByteArray &page : std::as_const(pages))
                    writeRequestLog(head + kv::maskReplyForLog(AProc, QString::fromUtf8(page)), file);
            }
        }
    } catch (const kv::ChannelError &e) {
        // A reply that did not reach its last page is no list at all: the caller sees a request that failed
        // (as the queued path and the single request do), not the pages that came before the cut taken for
        // the whole list. This holds for a reply past its limits too, however many pages it held.
        pages.clear();
        proc_WriteLog(AProc + QStringLiteral(" Send Except 2 ") + kv::maskRequestForLog(AProc, plain));
        proc_ReconnectServer(AClient, AProc + QLatin1Char(' ') + e.message());
        AClient->setRequestPending(false);
        gb_SendFree = true;
    }
    WriteTimeGapOver(AProc, 1, start, kv::platform::clock().now());
    return pages;
}

QStringList func_ServerCallRows(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                const QString &AParams, const QString &APageCount, int ATimeout)
{
    return kv::pageTexts(kv::serverCallPages(AClient, AProc, ACallType, AParams, APageCount, ATimeout));
}

void proc_ServerCallOnce(const QString &AProc, const QString &ACallType, const QString &AParams, int AUnused,
                         QString &AResult)
{
    Q_UNUSED(AUnused);
    kv::serverCallOnceSent(AProc, ACallType, AParams, AResult);
}

kv::CallSent kv::serverCallOnceSent(const QString &proc, const QString &callType, const QString &params,
                                    QString &result)
{
    result.clear();
    if (refusedWhileWaiting(proc, QStringLiteral("1")))
        return CallSent::Busy;
    const bool persistentUp = gb_Connected;
    auto *client = new kv::TcpClient();
    CallSent sent = CallSent::NoConnection;
    if (func_ConnectServer(client, gs_ServerHost, gi_ServerPort, 10000)) {
        gb_Connected = true;
        sent = singleCall(client, proc, callType, params, QString(), QString(), 30000, result);
    }
    proc_FreeTcpClient(client);
    // gb_Connected speaks for the persistent connection; the one-shot client borrowed it for its call
    // only. It must not leave it saying "connected" for a connection that was never opened, nor for one
    // marked down while its socket stayed open (a request that timed out with its reply still on the way):
    // the next request there would not rebuild it and would read that late reply as its own.
    gb_Connected = persistentUp && go_TcpClient && go_TcpClient->isConnected() && go_TcpClient->keyExchanged();
    return sent;
}

void proc_Heartbeat()
{
    try {
        QString reply;
        proc_ServerCall(go_TcpClient, QStringLiteral("999"), QStringLiteral("DUM"), gs_Sep, QString(), QString(), 30000,
                        reply);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("999 Error ") + QString::fromLocal8Bit(e.what()));
    }
}

namespace {

// The parameter text without its last value, each kept value followed by the separator.
QString withoutLastValue(const QString &params)
{
    QStringList values = params.split(gs_Sep);
    if (!values.isEmpty() && values.constLast().isEmpty())
        values.removeLast();
    if (!values.isEmpty())
        values.removeLast();
    QString out;
    for (const QString &v : std::as_const(values))
        out += v + gs_Sep;
    return out;
}

} // namespace

kv::CheckedOutcome func_ServerCallChecked(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                          const QString &AOkMsg, const QString &AFailMsg, const QString &AParams,
                                          int AFlag)
{
    Q_UNUSED(AFlag);
    kv::CheckedOutcome c;
    c.okText = AOkMsg;
    c.failText = AFailMsg;
    try {
        c.outcome = kv::callForOutcome(AClient, AProc, ACallType, AParams, 30000);
    } catch (...) {
        c.outcome = kv::Outcome::fromReply(QString());
        c.outcome.why = QStringLiteral("exception");
    }
    const kv::Outcome &o = c.outcome;
    if (o.refused() && o.sent && AProc == QLatin1String("CS01_18_V03") && o.code == QLatin1String("5")) {
        // The server asks whether the order goes to the rider all the same: a question, not an outcome.
        if (func_ShowMsg(o.msg, QStringLiteral("Q")) != 1) {
            c.declined = true;
            proc_WriteLog(AProc + QStringLiteral(" declined by the user"));
            return c;
        }
        if (!kv::resendOrdStatusHook) {
            proc_WriteLog(AProc + QStringLiteral(" resend not available"));
            c.outcome = kv::Outcome::notSent(QStringLiteral("resend not available"));
            return c;
        }
        c.resent = true;
        c.outcome = kv::resendOrdStatusHook(withoutLastValue(AParams), QString());
        return c;
    }
    if (o.unknown())
        proc_WriteLog(AProc + QStringLiteral(" ERR[NO RESULT] ") + o.why);
    else if (o.refused() && o.sent)
        proc_WriteLog(AProc + QLatin1Char(' ') + kv::maskParamsForLog(AProc, AParams) + QLatin1Char(':') + o.msg);
    else if (!o.done())
        proc_WriteLog(o.logLine(AProc));
    return c;
}
