#include "reply.h"

#include "foundation/strutil.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cstring>

namespace kv {

namespace {

const QString kSep = QStringLiteral("\u2502");

QStringList splitRowText(const QString &text)
{
    QStringList parts = text.split(kSep);
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

// Replaces "&quot;" and "&#92;" inside the string literals of valid JSON text with their JSON escapes.
QByteArray unescapeInsideStrings(const QByteArray &json)
{
    QByteArray out;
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

} // namespace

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
        return body;
    }
    // A multi-byte UTF-8 character: skip its continuation bytes.
    qsizetype i = 1;
    while (i < decrypted.size() && (static_cast<unsigned char>(decrypted.at(i)) & 0xC0) == 0x80 && i < 4)
        ++i;
    body.payload = decrypted.mid(i);
    return body;
}

QByteArray unescapeReplyPayload(const QByteArray &payload)
{
    if (!payload.contains('&'))
        return payload;
    QJsonParseError err{};
    QJsonDocument::fromJson(payload, &err);
    if (err.error != QJsonParseError::NoError)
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

ServerReply ServerReply::parse(const QByteArray &utf8Payload, bool unescape)
{
    ServerReply r;
    r.m_unescape = unescape;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8Payload, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return r;
    r.m_object = doc.object();
    r.m_valid = true;
    static const QString names[3] = {QStringLiteral("OUT_ROW1"), QStringLiteral("OUT_ROW2"),
                                     QStringLiteral("OUT_ROW3")};
    for (int i = 0; i < 3; ++i) {
        const QJsonValue v = r.m_object.value(names[i]);
        if (v.isArray())
            r.m_rows[i] = v.toArray();
    }
    return r;
}

ServerReply ServerReply::parse(const QString &payload, bool unescape)
{
    return parse(payload.toUtf8(), unescape);
}

QString replyScalarText(const QJsonValue &v)
{
    QString s;
    switch (v.type()) {
    case QJsonValue::String:
        s = v.toString();
        break;
    case QJsonValue::Double: {
        // Only a number in the exactly representable range is converted to an integer: converting a
        // larger one is undefined behaviour.
        const double d = v.toDouble();
        const bool inRange = d > -9.0e15 && d < 9.0e15;
        const qint64 whole = inRange ? qint64(d) : 0;
        s = (inRange && double(whole) == d) ? QString::number(whole)
                                            : QString::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QJsonValue::Bool:
        s = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        return {};
    }
    return s;
}

QString ServerReply::text(const QJsonValue &v) const
{
    const QString s = kv::replyScalarText(v);
    return m_unescape && s.contains(QLatin1Char('&')) ? func_UnescapeJsonValue(s) : s;
}

QString ServerReply::value(const QString &key) const
{
    return text(m_object.value(key));
}

int ServerReply::rowCount(int set) const
{
    if (set < 1 || set > 3)
        return 0;
    return int(m_rows[set - 1].size());
}

QJsonValue ServerReply::rowAt(int set, int row) const
{
    if (set < 1 || set > 3 || row < 0 || row >= m_rows[set - 1].size())
        return {};
    return m_rows[set - 1].at(row);
}

bool ServerReply::rowIsObject(int set, int row) const
{
    return rowAt(set, row).isObject();
}

QString ServerReply::rowText(int set, int row) const
{
    const QJsonValue v = rowAt(set, row);
    return v.isObject() ? QString() : text(v);
}

QString ServerReply::rowValue(int set, int row, int column) const
{
    const QJsonValue v = rowAt(set, row);
    if (v.isObject())
        return text(v.toObject().value(QStringLiteral("C_%1").arg(column)));
    const QStringList parts = splitRowText(text(v));
    return column >= 0 && column < parts.size() ? parts.at(column) : QString();
}

QString ServerReply::rowValue(int set, int row, const QString &key) const
{
    const QJsonValue v = rowAt(set, row);
    return v.isObject() ? text(v.toObject().value(key)) : QString();
}

QStringList ServerReply::rowColumns(int set, int row) const
{
    const QJsonValue v = rowAt(set, row);
    if (!v.isObject())
        return splitRowText(text(v));
    const QJsonObject o = v.toObject();
    int highest = -1;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString k = it.key();
        if (!k.startsWith(QLatin1String("C_")))
            continue;
        bool ok = false;
        const int n = QStringView(k).mid(2).toInt(&ok);
        if (ok && n >= 0 && n < 100000 && n > highest)
            highest = n;
    }
    QStringList columns;
    columns.reserve(highest + 1);
    for (int n = 0; n <= highest; ++n)
        columns.append(text(o.value(QStringLiteral("C_%1").arg(n))));
    return columns;
}

ReplyFault replyFault(const ServerReply &reply)
{
    if (!reply.isValid())
        return ReplyFault::NotAnObject;
    if (reply.code().trimmed().isEmpty())
        return ReplyFault::NoCode;
    return ReplyFault::None;
}

QString replyFaultLogText(ReplyFault fault)
{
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
