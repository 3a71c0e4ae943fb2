#pragma once
// The server's journal: one JSON object per line (JSON Lines, UTF-8) for every procedure request it
// receives and every reply it sends, written and flushed line by line so that a reader sees each line as
// soon as it is written. Passwords and PINs are masked (see secrets.h).
//
// Every line starts with
//   "time"      local time, ISO 8601 with milliseconds and the UTC offset
//   "dir"       "req", "rep" or "fault"
//   "conn"      the connection number (1, 2 ... in accept order since the server started)
//   "seq"       the request's sequence number (over all connections); a reply has its request's
//   "proc"      "REQNUM" of the request
//   "calltype"  "CALLTYPE" of the request
// A request ("req") adds
//   "values"    the parameter values, un-escaped and split at the separator (Request::values)
//   "pagecount" "PAGECOUNT" as it was sent (null when missing)
//   "ITEM_CNT", "COL_CNT"  the row and column counts of a bulk request as sent (null when missing)
//   "nth"       Request::procedureIndex: the request's place among those of its procedure, which the
//               fault profile draws by
// A reply ("rep": every frame went out whole) adds
//   "kinds"     the kind of every frame sent: ["2", "2", "1"]
//   "OUT_CODE"  "OUT_CODE" of the first frame as it was sent (null without one)
//   "rows"      per frame, how many rows each "OUT_ROWn" array holds: [{"OUT_ROW1": 100}, {"OUT_ROW1": 40}]
//               (null for a frame that is not a JSON object, -1 for an "OUT_ROWn" that is no array)
//   "payloads"  in full mode only: every frame's payload text (after the kind character)
//   "unhandled" true, only when the server had no handler for the procedure (it answered an error)
// A reply that played a fault ("fault") has the same members for the frames that went out whole, and
//   "fault"     the first step that was no whole frame or pause: "silence", "drop", "half-frame",
//               "garbage-frame", "wrong-key-frame", "bad-length", "raw"; "closed" when the connection
//               closed before the reply was complete, "empty" for a reply without any step
//   "steps"     every step played, in order ("frame", "delay", and the names above)
// A fault of the random profile (faultprofile.h) names its kind in "fault" ("delay", "drop-after",
// "stray-copy", "refusal" ...). A device beside the server that played one writes a "fault" line with
// "conn" and "seq" 0, "proc" "printer" or "caller-id", its "fault" and no frames.
// A key exchange writes no line.

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <utility>

namespace kvts {

struct Request;

// One line of a journal, as read back.
struct JournalEntry
{
    QJsonObject line; // every member as written
    QDateTime time;
    QString dir; // "req", "rep", "fault"
    int connection = 0;
    int sequence = 0;
    QString procedure;
    QString callType;
    // "req"
    QStringList values;
    QString pageCount;           // the text of "pagecount" (a number is given as its digits)
    QString itemCount, colCount; // "ITEM_CNT", "COL_CNT"
    int procedureIndex = 0;      // "nth"
    // "rep" and "fault"
    QStringList kinds;
    QString outCode;                // the text of "OUT_CODE"
    QList<QMap<QString, int>> rows; // per frame: array name -> row count (-1: no array); empty: no object
    QStringList payloads;           // full mode only
    QString fault;
    QStringList steps;
    bool unhandled = false; // the server had no handler for the procedure

    bool isRequest() const { return dir == QLatin1String("req"); }
    bool isReply() const { return dir == QLatin1String("rep"); }
    bool isFault() const { return dir == QLatin1String("fault"); }
};

// Reads a journal file. A line that is not a JSON object is skipped and named in `errors` (with its
// line number); so is a missing or unreadable file. A last line without its line break is still being
// written: it is taken when it parses and otherwise skipped without an error.
QList<JournalEntry> readJournal(const QString &path, QStringList *errors = nullptr);

// Writes the journal. Every method may be called from any thread; each line is one write under a lock.
class JournalWriter
{
public:
    // What a reply sent, for its line.
    struct ReplyRecord
    {
        int connection = 0;
        int sequence = 0;
        QString procedure;
        QString callType;
        QList<std::pair<QString, QString>> frames; // kind, payload of every frame sent whole
        QStringList steps;                         // every step played
        QString fault;                             // empty for a plain reply
        bool unhandled = false;                    // no handler: the reply is the server's error
    };

    // Opens (and empties) `path`; see error() when it could not.
    JournalWriter(const QString &path, bool full);
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    QString path() const { return m_path; }
    bool isFull() const { return m_full; }
    // Empty while every line was written; otherwise why the file could not be opened or written.
    QString error() const;

    void writeRequest(const Request &request);
    void writeReply(const ReplyRecord &reply);
    void writeDeviceFault(const QString &device, const QString &fault);

private:
    void writeLine(const QList<std::pair<QString, QJsonValue>> &members);

    const QString m_path;
    const bool m_full;
    mutable QMutex m_mutex;
    QFile m_file;
    QString m_error;
};

} // namespace kvts
