#pragma once
// What the intake page's customer and fee requests need of the neighbours: the blocking procedure calls
// on the persistent connection, the message box and the log. The program uses ServerIntakeCalls; tests
// may record through their own implementation.

#include "session/money/servercalls.h"

#include <QString>
#include <QStringList>

namespace kv::intake {

// Every intake request waits at most this long for its reply.
inline constexpr int kIntakeTimeoutMs = 30000;

class IntakeCalls : public kv::session::ServerCalls
{
};

// The calls over go_TcpClient, func_ShowMsg and the day's log.
class ServerIntakeCalls : public IntakeCalls
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override;
    QStringList callPages(const QString &proc, const QString &callType, const QString &params, const QString &pageCount,
                          int timeoutMs) override;
    int showMsg(const QString &text, const QString &kind) override;
    void log(const QString &line) override;
};

// The calls the intake pages use; the composition root installs ServerIntakeCalls. Nothing installed: the
// pages report the service missing and send nothing.
void setIntakeCalls(IntakeCalls *calls);
IntakeCalls *intakeCalls();
// The installed calls; nothing installed is reported as a missing service.
IntakeCalls *intakeCallsOrReport();

} // namespace kv::intake
