/*
 * Turns requests, replies and device faults into single lines of compact JSON and reads such lines
 * back into JournalEntry values. On the way out, the public write methods gather name and value
 * pairs, mask secret values and payloads, and hand the pairs to writeLine, which puts the time in
 * front and writes under the mutex. On the way in, readJournal splits the file at line breaks,
 * parses each piece and lets entryFrom pick out the members. The two directions share only the
 * member names, so a name changed in a write method must change in entryFrom too. The mutex guards
 * the file and the stored error text once the writer is constructed.
 */
#include "journal.h"

#include "secrets.h"
#include "testserver.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace kvts {

namespace {

// A local QDateTime prints in ISO form without its offset, so the time is first converted to a
// fixed offset equal to the current local one. The clock reading stays the same and the text gains
// a suffix such as +09:00.
QString timeText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// One JSON value in its compact text form.
QByteArray jsonText(const QJsonValue &value)
{
    // QJsonDocument holds only an object or an array at its top, so the value is wrapped in an
    // array and the two brackets are cut off again: 5 becomes [5] and then 5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// An absent member comes back from a JSON object as undefined, which is no JSON value; null lets
// the line still show the member.
QJsonValue orNull(const QJsonValue &value)
{
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// Gives a string and a number the same text form, so "40" and 40 both read back as 40. Null, a
// missing member, an array or an object gives a null string.
QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toVariant().toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A value that is no array gives an empty list. An element that is no string becomes an empty
// string instead of being dropped, so later elements keep their positions.
QStringList stringList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out.append(v.toString());
    return out;
}

// Per "OUT_ROWn" array of a frame payload, its row count; null when the payload is no JSON object.
QJsonValue rowCounts(const QString &payload)
{
    // Anchored at both ends: OUT_ROW1 and OUT_ROW12 count, OUT_ROW and OUT_ROW1X do not.
    static const QRegularExpression rowName(QStringLiteral("^OUT_ROW\\d+$"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonValue(QJsonValue::Null);
    const QJsonObject object = doc.object();
    QJsonObject counts;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (rowName.match(it.key()).hasMatch())
            counts.insert(it.key(), it.value().isArray() ? int(it.value().toArray().size()) : -1);
    }
    return counts;
}

// Keeps the JSON type the payload used, string or number; the difference disappears only in
// valueText on reading.
QJsonValue outCode(const QString &payload)
{
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8());
    return doc.isObject() ? orNull(doc.object().value(QStringLiteral("OUT_CODE"))) : QJsonValue(QJsonValue::Null);
}

// Serves requests, replies and faults alike: a member the line lacks leaves an empty text, an
// empty list, 0 or false, so check the entry's direction before relying on a field.
JournalEntry entryFrom(const QJsonObject &line)
{
    JournalEntry e;
    e.line = line;
    e.time = QDateTime::fromString(line.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    e.dir = line.value(QStringLiteral("dir")).toString();
    e.connection = line.value(QStringLiteral("conn")).toInt();
    e.sequence = line.value(QStringLiteral("seq")).toInt();
    e.procedure = line.value(QStringLiteral("proc")).toString();
    e.callType = line.value(QStringLiteral("calltype")).toString();
    e.values = stringList(line.value(QStringLiteral("values")));
    e.pageCount = valueText(line.value(QStringLiteral("pagecount")));
    e.itemCount = valueText(line.value(QStringLiteral("ITEM_CNT")));
    e.colCount = valueText(line.value(QStringLiteral("COL_CNT")));
    e.procedureIndex = line.value(QStringLiteral("nth")).toInt();
    e.kinds = stringList(line.value(QStringLiteral("kinds")));
    e.outCode = valueText(line.value(QStringLiteral("OUT_CODE")));
    for (const QJsonValue &frame : line.value(QStringLiteral("rows")).toArray()) {
        QMap<QString, int> counts;
        const QJsonObject o = frame.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            counts.insert(it.key(), it.value().toInt(-1));
        // Appended for a null frame too, as an empty map, so that rows stays in step with kinds.
        // An object without any OUT_ROWn array also gives an empty map.
        e.rows.append(counts);
    }
    e.payloads = stringList(line.value(QStringLiteral("payloads")));
    e.fault = line.value(QStringLiteral("fault")).toString();
    e.steps = stringList(line.value(QStringLiteral("steps")));
    e.unhandled = line.value(QStringLiteral("unhandled")).toBool();
    return e;
}

} // namespace

// ---------------------------------------------------------------- reading

QList<JournalEntry> readJournal(const QString &path, QStringList *errors)
{
    QList<JournalEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errors)
            errors->append(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return entries;
    }
    const QByteArray all = file.readAll();
    const QList<QByteArray> lines = all.split('\n');
    // Counts every piece, blank ones included, so that i + 1 in an error is the line number an
    // editor shows.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &text = lines.at(i);
        const bool last = i + 1 == lines.size(); // after the final line break: empty, or a line being written
        if (text.trimmed().isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            // Text after the final line break may be a line only half written, so its parse
            // failure is not reported.
            if (errors && !last)
                errors->append(QStringLiteral("%1 line %2: not a JSON object (%3)")
                                   .arg(path)
                                   .arg(i + 1)
                                   .arg(error.error != QJsonParseError::NoError ? error.errorString()
                                                                                : QStringLiteral("no object")));
            continue;
        }
        entries.append(entryFrom(doc.object()));
    }
    return entries;
}

// ---------------------------------------------------------------- writing

JournalWriter::JournalWriter(const QString &path, bool full) : m_path(path), m_full(full), m_file(path)
{
    // Unbuffered: every line goes to the file in the one write that carries it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // The object stays usable after a failed open: writeLine then drops its lines, and error()
        // keeps this reason.
        m_error = QStringLiteral("cannot open the journal %1: %2").arg(path, m_file.errorString());
        qWarning().noquote() << "test server:" << m_error;
    }
}

JournalWriter::~JournalWriter() = default;

QString JournalWriter::error() const
{
    // Another thread may be setting the text in writeLine, so it is copied out under the same
    // lock.
    QMutexLocker lock(&m_mutex);
    return m_error;
}

// Masking works on a copy and replaces values in place, so the journal shows the true number and
// order of values while the request itself is untouched.
void JournalWriter::writeRequest(const Request &request)
{
    QJsonArray values;
    for (const QString &v : maskSecretValues(request.procedure, request.values))
        values.append(v);
    writeLine({
        {QStringLiteral("dir"), QStringLiteral("req")},
        {QStringLiteral("conn"), request.connection},
        {QStringLiteral("seq"), request.sequence},
        {QStringLiteral("proc"), request.procedure},
        {QStringLiteral("calltype"), request.callType},
        {QStringLiteral("values"), values},
        {QStringLiteral("pagecount"), orNull(request.fields.value(QStringLiteral("PAGECOUNT")))},
        {QStringLiteral("ITEM_CNT"), orNull(request.fields.value(QStringLiteral("ITEM_CNT")))},
        {QStringLiteral("COL_CNT"), orNull(request.fields.value(QStringLiteral("COL_CNT")))},
        {QStringLiteral("nth"), request.procedureIndex},
    });
}

void JournalWriter::writeReply(const ReplyRecord &reply)
{
    QJsonArray kinds;
    QJsonArray rows;
    QJsonArray payloads;
    // Adds one element per frame to each array, so the same index means the same frame in kinds,
    // rows and, in full mode, payloads. Rows are counted on the unmasked payload, but only the
    // counts are written.
    for (const auto &[kind, payload] : reply.frames) {
        kinds.append(kind);
        rows.append(rowCounts(payload));
        if (m_full)
            payloads.append(maskSecretReply(reply.procedure, payload));
    }
    QList<std::pair<QString, QJsonValue>> members = {
        {QStringLiteral("dir"), reply.fault.isEmpty() ? QStringLiteral("rep") : QStringLiteral("fault")},
        {QStringLiteral("conn"), reply.connection},
        {QStringLiteral("seq"), reply.sequence},
        {QStringLiteral("proc"), reply.procedure},
        {QStringLiteral("calltype"), reply.callType},
    };
    if (!reply.fault.isEmpty()) {
        members.append({QStringLiteral("fault"), reply.fault});
        members.append({QStringLiteral("steps"), QJsonArray::fromStringList(reply.steps)});
    }
    members.append({QStringLiteral("kinds"), kinds});
    // A reply may have sent no whole frame, for instance after silence, and first() must not be
    // called on an empty list.
    members.append({QStringLiteral("OUT_CODE"),
                    reply.frames.isEmpty() ? QJsonValue(QJsonValue::Null) : outCode(reply.frames.first().second)});
    members.append({QStringLiteral("rows"), rows});
    if (m_full)
        members.append({QStringLiteral("payloads"), payloads});
    if (reply.unhandled)
        members.append({QStringLiteral("unhandled"), true});
    writeLine(members);
}

// Writes the members of a fault reply with empty frame lists, so entryFrom needs no special case.
// The fault is also the single step.
void JournalWriter::writeDeviceFault(const QString &device, const QString &fault)
{
    writeLine({
        {QStringLiteral("dir"), QStringLiteral("fault")},
        {QStringLiteral("conn"), 0},
        {QStringLiteral("seq"), 0},
        {QStringLiteral("proc"), device},
        {QStringLiteral("calltype"), QString()},
        {QStringLiteral("fault"), fault},
        {QStringLiteral("steps"), QJsonArray{fault}},
        {QStringLiteral("kinds"), QJsonArray()},
        {QStringLiteral("OUT_CODE"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("rows"), QJsonArray()},
    });
}

void JournalWriter::writeLine(const QList<std::pair<QString, QJsonValue>> &members)
{
    // Written member by member so that the time and the line's kind come first for a human reader.
    QByteArray line = "{\"time\":" + jsonText(timeText());
    for (const auto &[name, value] : members)
        line += ',' + jsonText(name) + ':' + jsonText(value);
    line += "}\n";

    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return;
    const qint64 written = m_file.write(line);
    // A failed write returns -1 and leaves nothing to end; a count between 0 and the line's size
    // means part of it is in the file. The file stays open, so later lines are still tried.
    if (written != line.size()) {
        // End a part-written line, so that the next one starts on a line of its own.
        if (written > 0)
            m_file.write("\n");
        // Once: a full disk would otherwise warn for every line.
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("cannot write the journal %1: %2").arg(m_path, m_file.errorString());
            qWarning().noquote() << "test server:" << m_error;
        }
        return;
    }
    m_file.flush();
}

} // namespace kvts
