#pragma once
// A recording stand-in for the people screen's services: scripted pages and single replies per
// procedure, every request, box and log line kept for the test to read.

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/servercall.h"
#include "people/peopleservices.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QQueue>
#include <QStringList>

namespace kv::test {

struct PeopleRequest
{
    QString proc, callType, params;
};

class RecordingPeopleServices : public kv::people::PeopleServices
{
public:
    QHash<QString, QList<QByteArray>> pageReplies; // per procedure; missing: no reply
    QHash<QString, QQueue<QString>> callReplies;   // per procedure, in order; none left: no reply
    QList<PeopleRequest> requests;
    QStringList boxes, boxKinds, logs;
    QQueue<int> answers; // results of the next boxes (1 when none is queued)
    QString saveFile;
    QStringList handedCodes;
    QString handedStore;

    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params, const QString &,
                            int) override
    {
        requests.append({proc, callType, params});
        return pageReplies.value(proc);
    }
    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        requests.append({proc, callType, params});
        auto it = callReplies.find(proc);
        return it == callReplies.end() || it->isEmpty() ? QString() : it->dequeue();
    }
    // A write is recorded as a call and its reply read as the console reads it.
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        return kv::Outcome::fromReply(call(proc, callType, params, timeoutMs));
    }
    QList<QPair<int, int>> bulkCounts; // item and column count of every bulk write
    QString bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount, int) override
    {
        requests.append({proc, QStringLiteral("CMM1"), params});
        bulkCounts.append({itemCount, columnCount});
        auto it = callReplies.find(proc);
        return it == callReplies.end() || it->isEmpty() ? QString() : it->dequeue();
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << text;
        boxKinds << kind;
        return answers.isEmpty() ? 1 : answers.dequeue();
    }
    void log(const QString &line) override { logs << line; }
    QString chooseSaveFile(const QString &) override { return saveFile; }
    void openDeductionAssignment(const QString &stCode, const QStringList &wkCodes) override
    {
        handedStore = stCode;
        handedCodes = wkCodes;
    }
    QStringList procs() const
    {
        QStringList p;
        for (const PeopleRequest &r : requests)
            p << r.proc;
        return p;
    }
};

inline const QString kSep = QStringLiteral("\u2502");

// A page: OUT_CODE, OUT_MSG and the row sets given (each a JSON array).
inline QByteArray page(const QString &code, const QString &msg, const QJsonArray &row1 = {},
                       const QJsonArray &row2 = {})
{
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), msg}};
    o.insert(QStringLiteral("OUT_ROW1"), row1);
    o.insert(QStringLiteral("OUT_ROW2"), row2);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QJsonArray textRows(const QList<QStringList> &rows)
{
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(QString(r.join(kSep) + kSep));
    return a;
}

inline QJsonArray objectRows(const QList<QStringList> &rows)
{
    QJsonArray a;
    for (const QStringList &r : rows) {
        QJsonObject o;
        for (int i = 0; i < r.size(); ++i)
            o.insert(QStringLiteral("C_%1").arg(i), r.at(i));
        a.append(o);
    }
    return a;
}

// The recording services, with the page loads and calls going to the connected test server.
class ServerPeopleServices : public RecordingPeopleServices
{
public:
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        requests.append({proc, callType, params});
        return kv::serverCallPages(go_TcpClient, proc, callType, params, pageCount, timeoutMs);
    }
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        requests.append({proc, callType, params});
        QString result;
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
        return result;
    }
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        requests.append({proc, callType, params});
        return kv::callForOutcome(go_TcpClient, proc, callType, params, timeoutMs);
    }
};

} // namespace kv::test
