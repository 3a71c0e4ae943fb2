#pragma once
// What every print service needs of the session and the connection: its rows requests, the message box,
// the log and the user's ID. SessionPrintCalls answers them from the running session for any service
// interface that derives from PrintCalls.

#include "channel/servicecalls.h"

#include <QString>
#include <QStringList>

namespace kv::devices {

class PrintCalls : public kv::ServiceCalls
{
public:
    virtual ~PrintCalls() = default;
    virtual QStringList callRows(const QString &proc, const QString &callType, const QString &params,
                                 const QString &pageCount, int timeoutMs) = 0;
    virtual QString userId() = 0;
};

// The session's answers: the persistent connection and USER_INFO.ID (the box and the log are the
// channel's, kv::ChannelCalls).
QStringList sessionCallRows(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs);
QString sessionUserId();

template <class Services> class SessionPrintCalls : public kv::ChannelCalls<Services>
{
public:
    QStringList callRows(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                         int timeoutMs) override
    {
        return sessionCallRows(proc, callType, params, pageCount, timeoutMs);
    }
    QString userId() override { return sessionUserId(); }
};

} // namespace kv::devices
