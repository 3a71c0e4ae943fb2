#pragma once
// Reply bodies and the parsed reply that callers read. A decrypted body is a kind character followed by
// a JSON payload; the payload carries OUT_CODE, OUT_MSG, OUT_VAL and the row sets OUT_ROW1 to OUT_ROW3,
// each row either a "│"-joined text or an object with the keys C_0, C_1, ...

#include "foundation/replies/replydoc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kv {

// The reply kinds the channel acts on; every other kind is an intermediate page.
inline constexpr char kReplyLast = '1';
inline constexpr char kReplyForcedEnd = '3';

struct ReplyBody
{
    char kind = 0; // the first character when it is ASCII, else 0 (an unknown kind)
    QByteArray payload;
};

// The pages of a paged reply as texts (UTF-8 decoded), in order.
QStringList pageTexts(const QList<QByteArray> &pages);

// Splits a decrypted body into its kind and the rest. A body starting with a multi-byte character has no
// known kind; its payload is what follows that character.
ReplyBody splitReplyBody(QByteArray decrypted);

// The payload with "&quot;" and "&#92;" turned back into a quote and a backslash inside the string values.
// A payload that parses as JSON stays valid JSON (the characters are written JSON-escaped); one that does
// not parse is un-escaped as plain text.
QByteArray unescapeReplyPayload(const QByteArray &payload);

// One parsed payload (read whole by ReplyDocument). Values are read safely: a missing key, null or a
// nested value gives "", numbers and Booleans their text (whole numbers without a fraction, others in
// their shortest form). With unescape set, every text read is un-escaped ("&quot;", "&#92;"), as the pages of a paged
// request need.
class ServerReply
{
public:
    ServerReply();
    static ServerReply parse(const QByteArray &utf8Payload, bool unescape = false);
    static ServerReply parse(const QString &payload, bool unescape = false);

    bool isValid() const { return m_doc->isValid(); }
    QString code() const { return value(QStringLiteral("OUT_CODE")); }
    QString msg() const { return value(QStringLiteral("OUT_MSG")); }
    QString val() const { return value(QStringLiteral("OUT_VAL")); }
    bool isSuccess() const { return code() == QLatin1String("1"); }
    QString value(const QString &key) const;

    // Row sets 1 to 3 (OUT_ROW1..OUT_ROW3); a missing set or one that is not an array has no rows.
    int rowCount(int set) const;
    bool rowIsObject(int set, int row) const;
    // A text row as it came (un-escaped when asked); "" for an object row.
    QString rowText(int set, int row) const;
    // Column n of a row: C_n of an object row, the n-th "│"-separated value of a text row; "" when absent.
    QString rowValue(int set, int row, int column) const;
    // A key of an object row ("" when absent or when the row is a text).
    QString rowValue(int set, int row, const QString &key) const;
    // All columns of a row in order: C_0, C_1, ... up to the highest index present (gaps give ""), or the
    // "│"-separated values of a text row without the empty piece after its last separator.
    QStringList rowColumns(int set, int row) const;

private:
    ServerReply(std::shared_ptr<const ReplyDocument> doc, bool unescape);
    QString text(const QString &s) const;

    std::shared_ptr<const ReplyDocument> m_doc; // never null
    bool m_unescape = false;
};

// Why a payload cannot serve as a result: not a JSON object, or no "OUT_CODE" (missing, null, blank or
// not a text or number). Callers log the fault and show their failure message with its reason instead of
// reading an empty code as a server's answer.
enum class ReplyFault
{
    None,
    NotAnObject,
    NoCode,
};
ReplyFault replyFault(const ServerReply &reply);
// The fault for a log line (e.g. "no OUT_CODE") and for the user (Korean, one sentence).
QString replyFaultLogText(ReplyFault fault);
QString replyFaultUserText(ReplyFault fault);

// A request that changes something and got no usable reply (none came, it was cut off, the connection
// closed, or it was no result) may or may not have been carried out. The user is told so with this text
// (the network text of the message set); the caller reads the state again and never sends the request a
// second time by itself, nor shows it as done.
QString lostReplyText();

} // namespace kv
