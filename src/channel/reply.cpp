/*
 * Turns decrypted reply bytes into values that callers can read. splitReplyBody parts the kind
 * from the payload, ServerReply parses a payload into a shared ReplyDocument and reads fields and
 * rows from it, and replyFault judges whether the result can serve as an answer. Un-escaping
 * happens either on a whole payload (unescapeReplyPayload) or on each text as it is read (the
 * unescape flag). Callers count row sets from 1, the document from 0.
 */
#include "reply.h"

#include "channel/channel_error.h"
#include "foundation/replies/jsonscan.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"

#include <cstring>

namespace kv {

namespace {

QStringList splitRowText(const QString &text)
{
    // An empty text splits into one empty piece, which is dropped below, so it gives no columns.
    // Only one trailing piece goes: with "│" as separator, "a│b│" gives two columns, and "a││"
    // gives "a" and an empty one.
    QStringList parts = text.split(kParamSep);
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

// Replaces "&quot;" and "&#92;" inside the string literals of valid JSON text with their JSON escapes.
QByteArray unescapeInsideStrings(const QByteArray &json)
{
    QByteArray out;
    // The input size is enough: six or five characters shrink to two, and the rest is copied as it
    // is.
    out.reserve(json.size());
    const char *p = json.constData();
    const char *const end = p + json.size();
    bool inString = false;
    while (p < end) {
        const char c = *p;
        if (!inString) {
            out.append(c);
            if (c == '"')
                inString = true;
            ++p;
            continue;
        }
        // Without this step an escaped quote would look like the end of the string, and inString
        // would be wrong from there on.
        if (c == '\\' && p + 1 < end) { // an escape of the JSON text itself: copy both characters
            out.append(p, 2);
            p += 2;
            continue;
        }
        if (c == '"') {
            inString = false;
            out.append(c);
            ++p;
            continue;
        }
        if (c == '&') {
            const qsizetype left = end - p;
            // The length test comes first so that memcmp does not read past the end when the text
            // stops in the middle of an entity.
            if (left >= 6 && std::memcmp(p, "&quot;", 6) == 0) {
                out.append("\\\"");
                p += 6;
                continue;
            }
            if (left >= 5 && std::memcmp(p, "&#92;", 5) == 0) {
                out.append("\\\\");
                p += 5;
                continue;
            }
        }
        out.append(c);
        ++p;
    }
    return out;
}

// Whether a payload is one JSON object (white space around it allowed).
bool isJsonObject(const QByteArray &payload)
{
    // Without a brace, indexOf gives -1, the loop does not run and the result is false. Text such
    // as [{}] fails at the bracket, before it is parsed.
    const qsizetype at = payload.indexOf('{');
    for (qsizetype i = 0; i < at; ++i) {
        const char c = payload.at(i);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return at >= 0 && json::isJson(payload);
}

} // namespace

// An empty body gives kind 0 and an empty payload. A forced-end kind with nothing behind it is
// accepted; with anything but a JSON object behind it, ChannelError is thrown.
ReplyBody splitReplyBody(QByteArray decrypted)
{
    ReplyBody body;
    if (decrypted.isEmpty())
        return body;
    const auto first = static_cast<unsigned char>(decrypted.at(0));
    if (first < 0x80) {
        body.kind = char(first);
        body.payload = std::move(decrypted);
        body.payload.remove(0, 1);
        // A forced end ends the console: only a frame that carries its message object is one. Bytes that
        // merely begin with its kind (a frame that decrypted to garbage) are an unreadable reply.
        if (body.kind == kReplyForcedEnd && !body.payload.isEmpty() && !isJsonObject(body.payload))
            throw ChannelError(QStringLiteral("forced-end frame without a reply object"));
        return body;
    }
    // A multi-byte UTF-8 character: skip its continuation bytes.
    qsizetype i = 1;
    // Stops at the first byte that is no continuation byte, and after four bytes at most, so E2 94
    // 82 7B leaves the payload starting at 7B, the brace.
    while (i < decrypted.size() && (static_cast<unsigned char>(decrypted.at(i)) & 0xC0) == 0x80 && i < 4)
        ++i;
    body.payload = decrypted.mid(i);
    return body;
}

QByteArray unescapeReplyPayload(const QByteArray &payload)
{
    if (!payload.contains('&'))
        return payload;
    // Plain replacement is kept for text that is not JSON; in valid JSON a bare quote would close
    // its string early.
    if (!json::isJson(payload))
        return func_UnescapeJsonValue(QString::fromUtf8(payload)).toUtf8();
    return unescapeInsideStrings(payload);
}

QStringList pageTexts(const QList<QByteArray> &pages)
{
    QStringList out;
    out.reserve(pages.size());
    for (const QByteArray &page : pages)
        out.append(QString::fromUtf8(page));
    return out;
}

// Holds an empty document, because the accessors use m_doc without a null check.
ServerReply::ServerReply() : m_doc(std::make_shared<ReplyDocument>())
{
}

ServerReply::ServerReply(std::shared_ptr<const ReplyDocument> doc, bool unescape)
    : m_doc(std::move(doc)), m_unescape(unescape)
{
}

ServerReply ServerReply::parse(const QByteArray &utf8Payload, bool unescape)
{
    // The document is filled before it is shared as const, so copies of a ServerReply can use the
    // same one.
    auto doc = std::make_shared<ReplyDocument>();
    doc->read(utf8Payload);
    return ServerReply(std::move(doc), unescape);
}

ServerReply ServerReply::parse(const QString &payload, bool unescape)
{
    return parse(payload.toUtf8(), unescape);
}

QString ServerReply::text(const QString &s) const
{
    return m_unescape && s.contains(QLatin1Char('&')) ? func_UnescapeJsonValue(s) : s;
}

QString ServerReply::value(const QString &key) const
{
    return text(m_doc->value(key));
}

int ServerReply::rowCount(int set) const
{
    return m_doc->rowCount(set - 1);
}

bool ServerReply::rowIsObject(int set, int row) const
{
    return m_doc->rowIsObject(set - 1, row);
}

QString ServerReply::rowText(int set, int row) const
{
    return text(m_doc->rowText(set - 1, row));
}

QString ServerReply::rowValue(int set, int row, int column) const
{
    // An object row is looked up by index. A text row is split again on each call, so rowColumns
    // is the cheaper way to read many columns of one row.
    if (m_doc->rowIsObject(set - 1, row))
        return text(m_doc->rowValue(set - 1, row, column));
    const QStringList parts = splitRowText(rowText(set, row));
    return column >= 0 && column < parts.size() ? parts.at(column) : QString();
}

QString ServerReply::rowValue(int set, int row, const QString &key) const
{
    return text(m_doc->rowValue(set - 1, row, key));
}

QStringList ServerReply::rowColumns(int set, int row) const
{
    if (!m_doc->rowIsObject(set - 1, row))
        return splitRowText(rowText(set, row));
    QStringList columns = m_doc->rowColumns(set - 1, row);
    if (m_unescape)
        for (QString &c : columns)
            c = text(c);
    return columns;
}

ReplyFault replyFault(const ServerReply &reply)
{
    // Asked before the code, so that a payload that is no object is reported as such and not as
    // one lacking its code.
    if (!reply.isValid())
        return ReplyFault::NotAnObject;
    if (reply.code().trimmed().isEmpty())
        return ReplyFault::NoCode;
    return ReplyFault::None;
}

QString replyFaultLogText(ReplyFault fault)
{
    // None leaves the switch and gives an empty text, as in replyFaultUserText.
    switch (fault) {
    case ReplyFault::None:
        break;
    case ReplyFault::NotAnObject:
        return QStringLiteral("reply is not a JSON object");
    case ReplyFault::NoCode:
        return QStringLiteral("no OUT_CODE");
    }
    return {};
}

QString replyFaultUserText(ReplyFault fault)
{
    switch (fault) {
    case ReplyFault::None:
        break;
    case ReplyFault::NotAnObject:
        return QStringLiteral("서버 응답을 읽을 수 없습니다.");
    case ReplyFault::NoCode:
        return QStringLiteral("서버 응답에 결과 코드가 없습니다.");
    }
    return {};
}

} // namespace kv
