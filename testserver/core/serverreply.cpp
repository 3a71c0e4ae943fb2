/*
 * Builds the scripts of steps that make up a server's answer, and the JSON payloads inside them.
 * The static makers start from an empty Reply and use the same building methods as a handler
 * would. Those methods all end in append(), so the steps stand in the order of the calls. Payloads
 * are turned into compact text at once, and nothing is encrypted or sent here: a step only records
 * what to do.
 */
#include "serverreply.h"

#include <QJsonDocument>

namespace kvts {

Reply Reply::single(const QJsonObject &payload)
{
    // frame() returns a reference to the temporary, which is copied into the return value before
    // the temporary ends.
    return Reply().frame(QStringLiteral("1"), payload);
}

Reply Reply::single(const QString &payloadText)
{
    return Reply().frame(QStringLiteral("1"), payloadText);
}

Reply Reply::result(const QString &code, const QString &msg, const QString &val, const QJsonObject &extra)
{
    // The namespace is needed: inside the class, plain `result` would name the Reply maker.
    QJsonObject payload = kvts::result(code, msg, val);
    // insert() replaces, so an extra member named OUT_CODE, OUT_MSG or OUT_VAL wins over the
    // argument.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        payload.insert(it.key(), it.value());
    return single(payload);
}

Reply Reply::emptySuccess()
{
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), QJsonArray());
    return single(payload);
}

// Three payloads give the kinds 2, 2, 1. An empty list gives a script without steps, not an empty
// final page.
Reply Reply::pages(const QList<QJsonObject> &payloads)
{
    Reply r;
    for (qsizetype i = 0; i < payloads.size(); ++i)
        r.frame(i + 1 == payloads.size() ? QStringLiteral("1") : QStringLiteral("2"), payloads.at(i));
    return r;
}

Reply Reply::forcedEnd(const QString &msg)
{
    QJsonObject payload = kvts::result(QStringLiteral("0"), msg);
    return Reply().frame(QStringLiteral("3"), payload);
}

Reply Reply::silence()
{
    return Reply().hang();
}

namespace {

QString compact(const QJsonObject &payload)
{
    return QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact));
}

Reply::Step step(Reply::Step::Kind kind, const QString &frameKind = {}, const QString &payload = {})
{
    Reply::Step s;
    s.kind = kind;
    s.frameKind = frameKind;
    s.payload = payload;
    return s;
}

} // namespace

Reply &Reply::frame(const QString &kind, const QJsonObject &payload)
{
    return frame(kind, compact(payload));
}

Reply &Reply::frame(const QString &kind, const QString &payloadText)
{
    return append(step(Step::Frame, kind, payloadText));
}

Reply &Reply::delay(int ms)
{
    Step s = step(Step::Delay);
    s.ms = ms;
    return append(s);
}

Reply &Reply::raw(const QByteArray &bytes)
{
    Step s = step(Step::Raw);
    s.raw = bytes;
    return append(s);
}

Reply &Reply::garbageFrame(const QByteArray &body)
{
    Step s = step(Step::Garbage);
    s.raw = body;
    return append(s);
}

Reply &Reply::wrongKeyFrame(const QString &kind)
{
    return append(step(Step::WrongKey, kind, compact(kvts::result(QStringLiteral("1")))));
}

Reply Reply::endlessPages(const QString &payloadText)
{
    return Reply().append(step(Step::Endless, QStringLiteral("2"), payloadText));
}

Reply &Reply::badLengthFrame(quint32 length)
{
    Step s = step(Step::BadLength);
    s.length = length;
    return append(s);
}

Reply &Reply::halfFrame(const QString &kind, const QJsonObject &payload)
{
    return append(step(Step::HalfFrame, kind, compact(payload)));
}

Reply &Reply::drop()
{
    return append(step(Step::Drop));
}

Reply &Reply::hang()
{
    return append(step(Step::Silence));
}

Reply &Reply::append(const Step &step)
{
    m_steps.append(step);
    return *this;
}

// Endless, half and otherwise broken frames are step kinds of their own and are not counted.
int Reply::frameCount() const
{
    int n = 0;
    for (const Step &s : m_steps) {
        if (s.kind == Step::Frame)
            ++n;
    }
    return n;
}

QJsonObject result(const QString &code, const QString &msg, const QString &val)
{
    QJsonObject o;
    o.insert(QStringLiteral("OUT_CODE"), code);
    o.insert(QStringLiteral("OUT_MSG"), msg);
    o.insert(QStringLiteral("OUT_VAL"), val);
    return o;
}

QJsonArray objectRows(const QList<QStringList> &rows)
{
    QJsonArray out;
    for (const QStringList &row : rows) {
        QJsonObject o;
        for (qsizetype i = 0; i < row.size(); ++i)
            o.insert(QStringLiteral("C_%1").arg(i), row.at(i));
        out.append(o);
    }
    return out;
}

QJsonArray textRows(const QList<QStringList> &rows)
{
    QJsonArray out;
    // Values are joined unescaped and without a trailing separator: a and b give "a│b", where
    // serverRowText() gives "a│b│".
    for (const QStringList &row : rows)
        out.append(row.join(kSep));
    return out;
}

QString serverRowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += serverEscape(v) + kSep;
    return t;
}

Reply pagedRows(const QJsonArray &rows, int perPage, const QString &stamp)
{
    // A page size of zero or less would never move `at` forward, and the loop below would not end.
    if (perPage <= 0)
        perPage = 3000;
    QList<QJsonObject> pages;
    qsizetype at = 0;
    // Seven rows at three a page start at 0, 3 and 6 and give pages of 3, 3 and 1. The test comes
    // after the body, so an empty list still gives one page with an empty OUT_ROW1.
    do {
        QJsonObject page = result(QStringLiteral("1"), QString(), stamp);
        QJsonArray part;
        for (qsizetype i = at; i < rows.size() && i < at + perPage; ++i)
            part.append(rows.at(i));
        page.insert(QStringLiteral("OUT_ROW1"), part);
        pages << page;
        at += perPage;
    } while (at < rows.size());
    return Reply::pages(pages);
}

QString serverEscape(const QString &value)
{
    QString out = value;
    // Neither replacement text holds a quote or a backslash, so the second pass can't alter what
    // the first one wrote.
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out.replace(QLatin1Char('\\'), QStringLiteral("&#92;"));
    return out;
}

QString serverUnescape(const QString &value)
{
    QString out = value;
    out.replace(QStringLiteral("&#92;"), QStringLiteral("\\"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return out;
}

} // namespace kvts
