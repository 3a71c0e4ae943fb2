/*
 * Turns a code and a message into the answers that test fakes give. The pair becomes JSON reply
 * text, kv::Outcome::fromReply reads it, and the checked builders wrap that outcome or adjust it
 * afterwards. checkedScript picks among those builders from a one-string notation, while fakePages
 * separately prepares raw page bytes.
 */
#include "checkedfakes.h"

#include "foundation/replies/replydoc.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::test {

QString fakeReplyText(const QString &code, const QString &msg)
{
    if (code.isEmpty())
        return {};
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}})
            .toJson(QJsonDocument::Compact));
}

kv::Outcome outcomeOf(const QString &code, const QString &msg)
{
    return kv::Outcome::fromReply(fakeReplyText(code, msg));
}

kv::CheckedOutcome checkedOf(const QString &code, const QString &msg)
{
    kv::CheckedOutcome c;
    c.outcome = outcomeOf(code, msg);
    return c;
}

kv::CheckedOutcome checkedDeclined(const QString &question)
{
    kv::CheckedOutcome c = checkedOf(QStringLiteral("5"), question);
    c.declined = true;
    return c;
}

kv::CheckedOutcome checkedNotSent()
{
    kv::CheckedOutcome c;
    c.outcome = kv::Outcome::notSent(QStringLiteral("no connection"));
    return c;
}

kv::CheckedOutcome checkedScript(const QString &script)
{
    const QChar sep(0x2502);
    const QString code = script.section(sep, 0, 0);
    // Only the first separator splits, so the message may hold separators itself, and one trailing
    // separator is dropped: "5│a│b│" gives code 5 and message "a│b".
    QString msg = script.section(sep, 1);
    if (msg.endsWith(sep))
        msg.chop(1);
    if (code.isEmpty() || code == QLatin1String("999"))
        return checkedOf(QString());
    // "0" without a separator counts as declined too; "0│text" falls through and is read as an
    // ordinary reply with code 0.
    if (code == QLatin1String("0") && msg.isEmpty())
        return checkedDeclined();
    if (code == QLatin1String("-")) {
        kv::CheckedOutcome c = checkedNotSent();
        c.outcome.msg = msg;
        return c;
    }
    return checkedOf(code, msg);
}

QList<QByteArray> fakePages(const QStringList &texts)
{
    QList<QByteArray> out;
    out.reserve(texts.size());
    for (const QString &text : texts) {
        const QByteArray utf8 = text.toUtf8();
        QByteArray room;
        // Reserving before the append leaves kJsonReadRoom bytes of spare capacity behind the
        // text, while size() still counts the text alone.
        room.reserve(utf8.size() + kv::kJsonReadRoom);
        room.append(utf8);
        out.append(std::move(room));
    }
    return out;
}

} // namespace kv::test
