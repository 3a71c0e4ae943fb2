#pragma once
// What became of a user's request: done, refused (the server said no, with its text) or unknown (no
// reply, a cut frame, a time-out or a reply that cannot be read: the server may have carried it out).
// Every write a user starts is read into this one type here, from the blocking path's result, so no
// handler decides for itself what an empty or unreadable reply means.
//
// Telling the user: done is the caller's own text; refused is the server's text (a blank one gets the
// caller's fallback with the code); unknown is always unknownOutcomeText(). After an unknown outcome the
// caller reads again what the request would have changed, and sends nothing again by itself.

#include "channel/reply.h"

#include <QString>

namespace kv {

class TcpClient;

enum class OutcomeKind
{
    Done,
    Refused,
    Unknown,
};

class Outcome
{
public:
    OutcomeKind kind = OutcomeKind::Unknown;
    QString code;      // the server's OUT_CODE (done and refused)
    QString msg;       // the server's OUT_MSG (done and refused)
    QString why;       // for the log line: why the outcome is unknown, or why nothing was sent
    bool sent = true;  // false: the request never left the console (refused with the network text)
    ServerReply reply; // the parsed reply of a done or refused request (rows, OUT_VAL)

    bool done() const { return kind == OutcomeKind::Done; }
    bool refused() const { return kind == OutcomeKind::Refused; }
    bool unknown() const { return kind == OutcomeKind::Unknown; }

    // A single request's reply text as the blocking path gives it: empty when no usable reply came.
    // A reply without OUT_CODE, one that is no JSON object, and the channel's own "999" are unknown too.
    static Outcome fromReply(const QString &replyText);
    // A request that never left the console (the connection could not be made or was busy): nothing was
    // done. Refused with the network text and `sent` false.
    static Outcome notSent(const QString &why);

    // The text for the user: doneText for done (may be empty), the server's text for a refusal
    // (refusedFallback with the code when the server gave none), unknownOutcomeText() for unknown.
    QString userText(const QString &doneText = {}, const QString &refusedFallback = {}) const;
    // One log line: the procedure, the kind and the code or the reason (never the request's values).
    QString logLine(const QString &proc) const;
    // The message-box kind userText() is shown in: information ("I") for done; notDoneBoxKind() for a
    // refusal or an unknown outcome.
    QString boxKind() const;
};

// The box kind of an outcome that is not done (a refusal, an unknown outcome): the error box, which stays
// until the user closes it. Information boxes may close by themselves ("자동닫기"), and a refusal or an
// unknown outcome the user did not see is an outcome lost.
QString notDoneBoxKind();

// The one text told when a request's outcome is unknown. It says the result is not known (not that the
// request failed) and that the screen is read again (a board's re-read may still be under way while the
// box is up), so the user checks the screen as read again before doing it again.
QString unknownOutcomeText();

// A single request on the blocking path, read as an outcome. A request that never left the console (no
// connection could be made) is refused with the network text and `sent` false; one started inside another
// request's wait (serverwait.h) or while the connection still carries another request is refused unsent
// with a text saying so; one whose reply was lost after it was written is unknown, and so is one answered
// by the server's forced end. Bulk rows pass their item and column counts (sent only when not empty).
Outcome callForOutcome(TcpClient *client, const QString &proc, const QString &callType, const QString &params,
                       int timeoutMs, const QString &itemCount = {}, const QString &colCount = {});

// What a checked call (func_ServerCallChecked) came to. `outcome` is the request's own; when the server
// asked to confirm a rider assignment (code "5") and the user said yes, it is the confirmed resend's
// (`resent`). When the user said no, nothing was done (`declined`; the outcome is the server's "5").
// The call shows no box of its own: the caller tells the result once, userText() in a box of boxKind().
struct CheckedOutcome
{
    Outcome outcome;
    bool declined = false;
    bool resent = false;
    QString okText;   // the caller's success text, given to the call
    QString failText; // given to the call: a refusal is told with its code and the server's text

    bool done() const { return !declined && outcome.done(); }
    bool refused() const { return !declined && outcome.refused(); }
    bool unknown() const { return !declined && outcome.unknown(); }

    // The one text to tell; empty when there is nothing to tell (declined; done without any text).
    //  - done: the ok text, doneText and the server's message, each on a line of its own when not empty;
    //    after a confirmed resend the dispatched text and the resend's message;
    //  - refused by a resend: the fail text of the message set and the server's text; refused with a fail
    //    text given to the call: the code and the server's text; otherwise as Outcome::userText (the
    //    server's text, refusedFallback with the code when it gave none, the network text when not sent);
    //  - unknown: unknownOutcomeText().
    QString userText(const QString &doneText = {}, const QString &refusedFallback = {}) const;
    // "I" for done, notDoneBoxKind() otherwise.
    QString boxKind() const { return outcome.boxKind(); }
};

} // namespace kv
