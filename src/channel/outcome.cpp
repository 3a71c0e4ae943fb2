/*
 * Turns a server call into done, refused or unknown and words the result for the user and the log.
 * callForOutcome sends the request: once written, it is judged by its reply through
 * Outcome::fromReply; otherwise notSent makes it a refusal with sent set to false. Unknown means
 * that the request went out but its effect cannot be told, so the user is asked to check before
 * repeating it. CheckedOutcome puts its own wording on top and passes the remaining cases to
 * Outcome::userText. Two installable hooks can step in, one on outcomes read from replies, one
 * through sendPlanted.
 */
#include "channel/outcome.h"
#include "channel/outcomeplant.h"

#include "channel/servercall.h"
#include "channel/serverwait.h"
#include "foundation/system/messages.h"

#include <QStringList>

namespace kv {

namespace {

OutcomePlant g_outcomePlant = nullptr;
SendPlant g_sendPlant = nullptr;

// Applied to what fromReply returns; outcomes made by notSent do not pass through the hook.
Outcome plantedOutcome(Outcome o)
{
    if (g_outcomePlant)
        g_outcomePlant(o);
    return o;
}

Outcome unknownBecause(const QString &why)
{
    Outcome o;
    o.kind = OutcomeKind::Unknown;
    o.why = why;
    return o;
}

} // namespace

void installOutcomePlant(OutcomePlant plant)
{
    g_outcomePlant = plant;
}

void installSendPlant(SendPlant plant)
{
    g_sendPlant = plant;
}

bool sendPlanted(const QString &procedure)
{
    return g_sendPlant && g_sendPlant(procedure);
}

// The order of the tests matters: a missing or unreadable reply has to end as Unknown before its
// code is looked at, because treating it as Refused would tell the user that nothing was done.
static Outcome outcomeOfReply(const QString &replyText)
{
    if (replyText.isEmpty())
        return unknownBecause(QStringLiteral("no reply"));
    const ServerReply reply = ServerReply::parse(replyText);
    if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None)
        return unknownBecause(QStringLiteral("unreadable reply: ") + replyFaultLogText(fault));
    Outcome o;
    o.code = reply.code();
    o.msg = reply.msg();
    o.reply = reply;
    // Tested ahead of isSuccess, since the choice below knows just Done and Refused.
    if (o.code == QLatin1String("999")) {
        // The channel's own "no answer" code: nothing the server decided.
        o.kind = OutcomeKind::Unknown;
        o.why = QStringLiteral("999 ") + o.msg;
        return o;
    }
    o.kind = reply.isSuccess() ? OutcomeKind::Done : OutcomeKind::Refused;
    return o;
}

Outcome Outcome::fromReply(const QString &replyText)
{
    return plantedOutcome(outcomeOfReply(replyText));
}

// Counts as Refused because the server cannot have acted on it. The cleared sent flag tells it
// apart from a refusal by the server; why goes to the log, msg to the user.
Outcome Outcome::notSent(const QString &why)
{
    Outcome o;
    o.kind = OutcomeKind::Refused;
    o.sent = false;
    o.why = why;
    o.msg = LAN_NET_FAIL;
    return o;
}

QString Outcome::userText(const QString &doneText, const QString &refusedFallback) const
{
    switch (kind) {
    case OutcomeKind::Done:
        return doneText;
    case OutcomeKind::Refused:
        // The server's own message comes first, then the caller's fallback, then LAN_FAIL. The
        // latter two carry the code when there is one: fallback "X" with code 12 reads "X (12)".
        if (!msg.trimmed().isEmpty())
            return msg;
        if (!refusedFallback.isEmpty())
            return refusedFallback + (code.isEmpty() ? QString() : QStringLiteral(" (") + code + QLatin1Char(')'));
        return LAN_FAIL + (code.isEmpty() ? QString() : QStringLiteral(" (") + code + QLatin1Char(')'));
    case OutcomeKind::Unknown:
        break;
    }
    return unknownOutcomeText();
}

QString Outcome::logLine(const QString &proc) const
{
    switch (kind) {
    case OutcomeKind::Done:
        return proc + QStringLiteral(" done");
    case OutcomeKind::Refused:
        // A request that was not sent has no server code or message to print, so the reason is
        // logged instead.
        if (!sent)
            return proc + QStringLiteral(" not sent: ") + why;
        // At most 200 characters of the message are kept, and simplified() turns its line breaks
        // into blanks, so the entry stays on one line.
        return proc + QStringLiteral(" refused ") + code + QLatin1Char(':') + msg.left(200).simplified();
    case OutcomeKind::Unknown:
        break;
    }
    return proc + QStringLiteral(" outcome unknown: ") + why;
}

QString Outcome::boxKind() const
{
    return done() ? QStringLiteral("I") : notDoneBoxKind();
}

QString notDoneBoxKind()
{
    return QStringLiteral("E");
}

QString unknownOutcomeText()
{
    // The re-read of a board goes on the background queue and may still be under way while this box is
    // up: the text says that the screen is read again, not that it has been.
    return QStringLiteral("서버의 응답을 받지 못해 처리 결과를 알 수 없습니다.\n"
                          "화면을 다시 읽습니다. 다시 읽은 화면에서 처리되었는지 확인한 뒤 필요하면 다시 하세요.");
}

Outcome callForOutcome(TcpClient *client, const QString &proc, const QString &callType, const QString &params,
                       int timeoutMs, const QString &itemCount, const QString &colCount)
{
    QString result;
    switch (serverCallSent(client, proc, callType, params, timeoutMs, result, itemCount, colCount)) {
    case CallSent::Written:
        // Written: whatever came back (nothing, a cut frame, the server's forced end) is read as a reply.
        return Outcome::fromReply(result);
    case CallSent::Busy: {
        // Nothing left the console: the user may do it again once the waiting request is over.
        Outcome o = Outcome::notSent(insideServerWait() ? QStringLiteral("another request waits for its reply")
                                                        : QStringLiteral("the connection carries another request"));
        // Replaces the LAN_NET_FAIL text set by notSent, since here the connection is in use
        // rather than down.
        o.msg = QStringLiteral("다른 요청이 서버의 응답을 기다리는 중이어서 보내지 않았습니다.\n"
                               "잠시 후 다시 하세요.");
        return o;
    }
    case CallSent::NoConnection:
        break;
    }
    return Outcome::notSent(QStringLiteral("no connection"));
}

QString CheckedOutcome::userText(const QString &doneText, const QString &refusedFallback) const
{
    // Comes first, so a declined request yields an empty text whatever outcome holds.
    if (declined)
        return {};
    const QString crLf = QStringLiteral("\r\n");
    if (outcome.done()) {
        QStringList lines;
        // For a resent request LAN_DISPATCHED takes the place of both okText and doneText; the
        // server's message follows in either case.
        if (resent)
            lines << LAN_DISPATCHED;
        else
            lines << okText << doneText;
        lines << outcome.msg;
        // Blank parts are dropped before joining: "A", an empty doneText and "B" give two lines
        // with no gap between them.
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        return lines.join(crLf);
    }
    // The sent flag keeps requests that never left out of this branch; they have no server answer
    // to show and get their text from Outcome::userText below.
    if (outcome.refused() && outcome.sent) {
        if (resent)
            return LAN_FAIL + QLatin1Char('\n') + outcome.msg;
        if (!failText.isEmpty())
            return outcome.code + QLatin1Char('\n') + outcome.msg;
    }
    // The done text is empty because a done outcome has already returned above.
    return outcome.userText(QString(), refusedFallback);
}

} // namespace kv
