#pragma once
// Sending messages without windows: an action or reply to an inbox message, one free message to one
// receiver, the canned rider messages, and the checks on what the user typed.

#include "foundation/records/globals.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

inline const QString kMsgReplyProc = QStringLiteral("MG00_02_V02");
inline const QString kMsgSendProc = QStringLiteral("MG00_03_V01");

// Typed text must not hold the value separator: it would shift every later value of the request.
// Returns the message to show, or "" when the text can go.
QString freeTextProblem(const QString &text);

// The receipt number from characters 7 to 12 of an order number (leading zeros dropped; "0" otherwise).
QString receiptNumber(const QString &conSeqNo);

// The value lists of the two requests (each value followed by the separator).
QString replyParams(const TMSG_LIST &msg);
QString sendParams(const TMSG_LIST &msg);

// The outcome of one request, with the box the user sees.
struct SendOutcome
{
    bool ok = false;
    bool error = false; // an error box rather than an information box
    QString text;
    // The reply was lost: the server may hold the message. The message list was read again (the message
    // poll) before returning; the message is not sent again by itself.
    bool unknown = false;
    // The box text is shown in: the error box, which waits for the user, for a refusal and an unknown
    // outcome (an information box may close by itself); information otherwise.
    QString boxKind() const;
};

// The reply record to an inbox message: the button kind, its link values, the title and typed text.
TMSG_LIST buildReplyMessage(const TMSG_LIST &answered, const QString &kind, const QString &conType,
                            const QString &conSeqNo, const QString &title, const QString &replyText);

// Sends an action or reply (proc_Reply_Msg). The caller removes the inbox record only when ok.
SendOutcome proc_Reply_Msg(const TMSG_LIST &reply, const QString &buttonCaption);
// Sends one message (proc_Send_Message).
SendOutcome sendMessage(const TMSG_LIST &msg);

// A message from this desk to one rider, sender filled from USER_INFO.
TMSG_LIST newOutgoingMessage(const QString &title, const QString &content);

struct CannedRiderMessage
{
    int tag;
    QString text;
};
// The rider popup's canned messages, in menu order.
const QList<CannedRiderMessage> &cannedRiderMessages();
// The record procWkMsgSend sends for a canned item (tag 3 plain, 4 call-back request).
TMSG_LIST cannedRiderRecord(int tag, const QString &text, const QString &wkCode);
// The compose window's record for "직접입력" to one rider: empty title and body, receiver kind "W".
TMSG_LIST directRiderRecord(const QString &wkCode);

// Who a message goes to, as the compose window names it: the receiver's kind ("배송원", "가맹점", "총판",
// "본사", "상담원"), a store's name where the user's store list has it, and the receiver's code
// ("가맹점 데모가게 29 (S000029)"); empty when the message has no receiver.
QString receiverText(const TMSG_LIST &msg);

// The compose window's send: title defaulted from the body, order and manager lines appended, sizes
// checked. On a refusal, problem holds the box text and the message is not sent.
TMSG_LIST composeMessage(const TMSG_LIST &base, const QString &title, const QString &body, const QString &ordNo,
                         const QString &grpName, QString *problem);

} // namespace kv
