#pragma once
// A recording stand-in for the connection, boxes and log of the store screens: paged loads and single
// requests are answered from queues (a missing answer is "no reply"), and every request, box and log line
// is recorded.

#include "checkedfakes.h"
#include "stores/storecalls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::test {

struct StoreRequest
{
    QString proc, callType, params, itemCount, colCount;
};

class FakeStoreCalls : public kv::stores::StoreCalls
{
public:
    QList<QList<QByteArray>> pageAnswers;      // one entry per paged load
    QList<std::optional<QString>> callAnswers; // one entry per single request
    QList<QString> checkedAnswers;             // one entry per checked request
    QList<StoreRequest> requests;
    QStringList boxes;
    QStringList kinds; // the kind of each box, in order
    QStringList logs;

    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params, const QString &,
                            int) override
    {
        requests.append({proc, callType, params, {}, {}});
        return pageAnswers.isEmpty() ? QList<QByteArray>() : pageAnswers.takeFirst();
    }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                   const QString &failMsg, const QString &params) override
    {
        requests.append({proc, callType, params, {}, {}});
        kv::CheckedOutcome c =
            kv::test::checkedScript(checkedAnswers.isEmpty() ? QString() : checkedAnswers.takeFirst());
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes.append(text);
        kinds.append(kind);
        return 1;
    }
    void log(const QString &line) override { logs.append(line); }
    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        return answer({proc, callType, params, {}, {}});
    }
    kv::Outcome writeRows(const QString &proc, const QString &callType, const QString &params, const QString &itemCount,
                          const QString &colCount, int) override
    {
        return kv::Outcome::fromReply(answer({proc, callType, params, itemCount, colCount}));
    }

    QStringList procs() const
    {
        QStringList out;
        for (const StoreRequest &r : requests)
            out << r.proc;
        return out;
    }

private:
    // The next single answer; an empty text is no reply.
    QString answer(const StoreRequest &request)
    {
        requests.append(request);
        return callAnswers.isEmpty() ? QString() : callAnswers.takeFirst().value_or(QString());
    }
};

// A reply text: OUT_CODE, OUT_MSG, OUT_VAL and object rows of OUT_ROW1 (each row's values as C_0, C_1 ...).
inline QString replyText(const QString &code, const QString &msg = QString(), const QString &val = QString(),
                         const QList<QStringList> &rows = {}, int set = 1)
{
    QString out = QStringLiteral("{\"OUT_CODE\":\"%1\",\"OUT_MSG\":\"%2\",\"OUT_VAL\":\"%3\"").arg(code, msg, val);
    out += QStringLiteral(",\"OUT_ROW%1\":[").arg(set);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r)
            out += QLatin1Char(',');
        out += QLatin1Char('{');
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            if (c)
                out += QLatin1Char(',');
            out += QStringLiteral("\"C_%1\":\"%2\"").arg(c).arg(rows.at(r).at(c));
        }
        out += QLatin1Char('}');
    }
    return out + QStringLiteral("]}");
}

inline QByteArray page(const QString &code, const QList<QStringList> &rows = {}, int set = 1)
{
    return replyText(code, QStringLiteral("msg"), QString(), rows, set).toUtf8();
}

} // namespace kv::test
