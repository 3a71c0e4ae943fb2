#pragma once
// What the test server sends back for one request: a script of steps run in order on the connection.
// A step is a reply frame (kind + payload, encrypted with the connection's session key), a pause, raw
// bytes, a broken frame, silence or a dropped connection, so one handler can play both the normal
// server and a faulty one.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace kvts {

// The parameter separator between values (U+2502).
inline const QString kSep = QStringLiteral("\u2502");

class Reply
{
public:
    struct Step
    {
        enum Kind
        {
            Frame,     // encrypted frame: kind character + payload text
            Delay,     // pause `ms` before the next step
            Raw,       // bytes written to the socket as they are (no framing)
            Drop,      // close the connection
            Silence,   // send nothing more; keep the connection open
            HalfFrame, // the header and half the body of an encrypted frame, then close the connection
            Garbage,   // a well-formed frame whose body (`raw`) is not an encrypted reply
            WrongKey,  // a frame encrypted with a key other than the connection's
            BadLength, // a length field holding `length` and a header, nothing more
            Endless,   // intermediate frames (kind "2", `payload`) without end, until the connection closes
        };
        Kind kind = Frame;
        QString frameKind; // "1", "2", "3" ...
        QString payload;   // text after the kind character
        QByteArray raw;
        int ms = 0;
        quint32 length = 0;
    };

    Reply() = default;

    // ---- Common replies ----
    // One final frame (kind "1") with the given payload.
    static Reply single(const QJsonObject &payload);
    static Reply single(const QString &payloadText);
    // One final frame holding result(code, msg, val) plus any extra members.
    static Reply result(const QString &code, const QString &msg = {}, const QString &val = {},
                        const QJsonObject &extra = {});
    // Success with an empty message, value and rows.
    static Reply emptySuccess();
    // Pages: kind "2" for every page but the last, kind "1" for the last.
    static Reply pages(const QList<QJsonObject> &payloads);
    // A forced end: one kind-"3" frame whose "OUT_MSG" is `msg`.
    static Reply forcedEnd(const QString &msg);
    // Nothing at all: the console waits until its read time-out.
    static Reply silence();
    // A reply that never ends: kind-"2" pages holding payloadText, sent as fast as the console takes
    // them, until it closes the connection.
    static Reply endlessPages(const QString &payloadText);

    // ---- Building a script ----
    Reply &frame(const QString &kind, const QJsonObject &payload);
    Reply &frame(const QString &kind, const QString &payloadText);
    Reply &delay(int ms);
    Reply &raw(const QByteArray &bytes);
    // A complete, well-formed frame whose body is not base64 of an AES block sequence.
    Reply &garbageFrame(const QByteArray &body = QByteArrayLiteral("%%not-base64 garbage%%"));
    // A frame whose body is valid base64 encrypted with another key.
    Reply &wrongKeyFrame(const QString &kind = QStringLiteral("1"));
    // A frame header whose length field holds `length` (e.g. 5 or 0x7FFFFFFF), without any body.
    Reply &badLengthFrame(quint32 length);
    Reply &halfFrame(const QString &kind, const QJsonObject &payload);
    Reply &drop();
    Reply &hang();
    Reply &append(const Step &step);

    const QList<Step> &steps() const { return m_steps; }
    bool isEmpty() const { return m_steps.isEmpty(); }
    // The number of frame steps (complete encrypted frames).
    int frameCount() const;

private:
    QList<Step> m_steps;
};

// ---- Payload helpers ----
// {"OUT_CODE": code, "OUT_MSG": msg, "OUT_VAL": val}
QJsonObject result(const QString &code, const QString &msg = {}, const QString &val = {});
// Rows as objects {"C_0": v0, "C_1": v1, ...}.
QJsonArray objectRows(const QList<QStringList> &rows);
// Rows as texts with the values joined by the separator.
QJsonArray textRows(const QList<QStringList> &rows);
// The server writes a double quote in a value as "&quot;" and a backslash as "&#92;".
QString serverEscape(const QString &value);
// A text row as the server writes it: every value escaped and followed by the separator.
QString serverRowText(const QStringList &values);
// Rows in pages of perPage rows (at least one page, empty when there are no rows), every page a success
// with the stamp as its OUT_VAL.
Reply pagedRows(const QJsonArray &rows, int perPage, const QString &stamp = {});
// The reverse, as the server reads the request's parameter text.
QString serverUnescape(const QString &value);

} // namespace kvts
