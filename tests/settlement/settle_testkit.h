/*
 * Stands in for the server in the settlement tests: a test scripts replies per procedure, runs the
 * code under test against them, then reads back what was sent, shown and logged. Replies are JSON
 * pages built here, with a code, a message and two row arrays. The script has to be filled before
 * the code under test runs, because a procedure without one answers with nothing, as a silent
 * server does.
 */
#pragma once
// A recording ServerCalls for the settlement logic: scripted answers per procedure, every request, box
// and log line kept; an optional hook runs while a request "waits" (as clicks arrive during a real wait).

#include "session/money/servercalls.h"

#include "checkedfakes.h"
#include "foundation/records/records_session.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>

namespace settletest {

class ScriptedCalls : public kv::session::ServerCalls
{
public:
    QHash<QString, QStringList> answers; // procedure -> answers in turn (the last one repeats)
    QHash<QString, QList<QStringList>> pageAnswers;
    QStringList sent, boxes, logs;
    std::function<void()> duringWait;

    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        sent << proc + QLatin1Char(':') + callType + QLatin1Char(':') + params;
        if (duringWait)
            duringWait();
        // Looked up only after the hook has run: the hook may call again or change the script, and
        // a reference into the hash taken earlier could then dangle. With answers A and B the
        // first call takes A, and later calls get B without removing it.
        QStringList &list = answers[proc];
        if (list.isEmpty())
            return {};
        return list.size() > 1 ? list.takeFirst() : list.first();
    }
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params, const QString &,
                            int) override
    {
        sent << proc + QLatin1Char(':') + callType + QLatin1Char(':') + params;
        QList<QStringList> &list = pageAnswers[proc];
        if (list.isEmpty())
            return {};
        return kv::test::fakePages(list.size() > 1 ? list.takeFirst() : list.first());
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }

    int count(const QString &proc) const
    {
        // The colon closes the name, so counting CS06_02 does not pick up requests to CS06_02_V01.
        int n = 0;
        for (const QString &s : sent)
            n += s.startsWith(proc + QLatin1Char(':')) ? 1 : 0;
        return n;
    }
};

inline QString page(const QString &code, const QList<QStringList> &objectRows = {}, const QStringList &textRows = {},
                    const QList<QStringList> &rows2 = {})
{
    // The refusal text is in each page, code 1 included, so a reader has to judge by OUT_CODE and
    // not by the message being there.
    QJsonObject p{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("거부됨")}};
    QJsonArray arr;
    for (const QStringList &r : objectRows) {
        QJsonObject o;
        for (int i = 0; i < r.size(); ++i)
            o.insert(QStringLiteral("C_%1").arg(i), r.at(i));
        arr.append(o);
    }
    for (const QString &t : textRows)
        arr.append(t);
    p.insert(QStringLiteral("OUT_ROW1"), arr);
    QJsonArray arr2;
    for (const QStringList &r : rows2) {
        QJsonObject o;
        for (int i = 0; i < r.size(); ++i)
            o.insert(QStringLiteral("C_%1").arg(i), r.at(i));
        arr2.append(o);
    }
    p.insert(QStringLiteral("OUT_ROW2"), arr2);
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

inline TUSER_INFO userOfKind(const QString &typeCd)
{
    TUSER_INFO u;
    u.ID = QStringLiteral("demo");
    u.PW = QStringLiteral("pw 1&");
    u.MC = QStringLiteral("MC-01");
    u.USER_TYPE_CD = typeCd;
    // BR and USER_CODE hold the same value, so B000001 in a request does not tell which of them
    // was sent.
    u.HD = QStringLiteral("H0001");
    u.BR = QStringLiteral("B000001");
    u.USER_CODE = QStringLiteral("B000001");
    return u;
}

} // namespace settletest
