#pragma once
// What every print service needs of the session and the connection: its rows requests, the message box,
// the log and the user's ID. SessionPrintCalls answers them from the running session for any service
// interface that derives from PrintCalls.

#include <QString>
#include <QStringList>

namespace kv::devices {

class PrintCalls
{
public:
    virtual ~PrintCalls() = default;
    virtual QStringList callRows(const QString &proc, const QString &callType, const QString &params,
                                 const QString &pageCount, int timeoutMs) = 0;
    virtual int showMsg(const QString &text, const QString &kind) = 0;
    virtual void log(const QString &line) = 0;
    virtual QString userId() = 0;
};

// The session's answers: the persistent connection, func_ShowMsg, the day's log and USER_INFO.ID.
QStringList sessionCallRows(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs);
int sessionShowMsg(const QString &text, const QString &kind);
void sessionLog(const QString &line);
QString sessionUserId();

template <class Services> class SessionPrintCalls : public Services
{
public:
    QStringList callRows(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                         int timeoutMs) override
    {
        return sessionCallRows(proc, callType, params, pageCount, timeoutMs);
    }
    int showMsg(const QString &text, const QString &kind) override { return sessionShowMsg(text, kind); }
    void log(const QString &line) override { sessionLog(line); }
    QString userId() override { return sessionUserId(); }
};

} // namespace kv::devices
