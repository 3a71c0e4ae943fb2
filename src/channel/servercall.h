#pragma once
// Procedure calls: every request of the console goes through these helpers. A request is built, encrypted
// and written as one frame; reply frames are read until one of kind "1". Requests block the GUI thread for
// at most the flag wait, a reconnect when needed and the read time-out per frame; they wait as a
// serverwait.h wait does (the windows paint, user input and timers wait). A request started from inside
// another one's wait is not sent: it is logged "<proc> Waiting Not Send", and its result is left as passed.

#include "channel/outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {
class TcpClient;
}

inline const QString kLoginProc = QStringLiteral("LN02_01_V02");

// Single request. AResult receives the payload of the first reply frame with "&quot;"/"&#92;" turned back
// into '"' and '\' inside its values; it is emptied when the request fails after sending or is not sent
// because another request still waits on the same connection, and left as passed when the connection is
// down and cannot be re-established.
void proc_ServerCall(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType, const QString &AParams,
                     const QString &AItemCnt, const QString &AColCnt, int ATimeout, QString &AResult);

// Paged request: one item per reply frame (payloads as sent, not un-escaped), the last one included; none
// when the request fails, even after some of its pages arrived (a reply cut before its last page is not the
// list).
QStringList func_ServerCallRows(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                const QString &AParams, const QString &APageCount, int ATimeout);

namespace kv {
// The paged request with each page as the UTF-8 bytes it arrived in: what ServerReply::parse reads
// directly. Large lists should use this; func_ServerCallRows turns every page into text first.
QList<QByteArray> serverCallPages(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                  const QString &AParams, const QString &APageCount, int ATimeout);
} // namespace kv

// Single request on a connection of its own (the login procedures).
void proc_ServerCallOnce(const QString &AProc, const QString &ACallType, const QString &AParams, int AUnused,
                         QString &AResult);

// The keep-alive request "999".
void proc_Heartbeat();

namespace kv {
// How a single request left the console.
enum class CallSent
{
    Written,      // its frame was written (or writing it began): the server may have carried it out
    Busy,         // not sent: the connection carries another request, or this one was started in its wait
    NoConnection, // not sent: no connection could be made (or the request could not be built)
};
// proc_ServerCall that also says whether the request left: result is emptied first and receives the reply
// as proc_ServerCall gives it. The outcome reader (channel/outcome.h) is its one user.
CallSent serverCallSent(kv::TcpClient *client, const QString &proc, const QString &callType, const QString &params,
                        int timeoutMs, QString &result, const QString &itemCount = {}, const QString &colCount = {});
// proc_ServerCallOnce that also says whether the request left: a connection of its own that could not be
// made is NoConnection, a call started in another request's wait is Busy; only a request written on it is
// Written (result then receives the reply as proc_ServerCall gives it).
CallSent serverCallOnceSent(const QString &proc, const QString &callType, const QString &params, QString &result);
} // namespace kv

// Single request whose reply is read as an outcome here (kv::callForOutcome, time-out 30000 ms). For
// "CS01_18_V03" answered "5" the server's text is asked as a question: no sends nothing more (declined); yes
// sends the assignment again through resendOrdStatusHook with AParams less its last value, and the resend's
// outcome is the result. Lost replies and refusals are logged; no box is shown for an outcome: the caller
// tells CheckedOutcome::userText() once (AOkMsg and AFailMsg are kept in it for that).
kv::CheckedOutcome func_ServerCallChecked(kv::TcpClient *AClient, const QString &AProc, const QString &ACallType,
                                          const QString &AOkMsg, const QString &AFailMsg, const QString &AParams,
                                          int AFlag);
