#pragma once
// What the fakes of the windows' neighbours answer for a request: the server's reply text with a code and a
// message, read into an outcome the way the console reads one (Outcome::fromReply), so that a fake never
// decides for itself what a reply means.

#include "channel/outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::test {

// The reply text {"OUT_CODE": code, "OUT_MSG": msg}; empty (the reply lost) for an empty code.
QString fakeReplyText(const QString &code, const QString &msg = {});
// The outcome of that reply.
kv::Outcome outcomeOf(const QString &code, const QString &msg = {});
// A checked call's outcome for that reply (empty code: the reply lost).
kv::CheckedOutcome checkedOf(const QString &code, const QString &msg = {});
// The server asked to confirm a rider assignment ("5") and the user said no.
kv::CheckedOutcome checkedDeclined(const QString &question = {});
// A request that never left the console.
kv::CheckedOutcome checkedNotSent();
// The tables' short notation for what a fake's checked call comes to: "code│message" the server's reply,
// "0│" the server's question declined by the user, "" or "999│…" the reply lost, "-│text" never sent.
kv::CheckedOutcome checkedScript(const QString &script);
// A paged request's pages from the texts a fake answers, as the channel delivers them: UTF-8 with the
// reader's room after each (none when no reply came).
QList<QByteArray> fakePages(const QStringList &texts);

} // namespace kv::test
