#pragma once
// What the intake page's customer and fee requests need of the neighbours: the blocking procedure calls
// on the persistent connection, the message box and the log. The program uses ServerIntakeCalls; tests
// may record through their own implementation.

#include <QString>
#include <QStringList>

namespace kv::intake {

// Every intake request waits at most this long for its reply.
inline constexpr int kIntakeTimeoutMs = 30000;

class IntakeCalls
{
public:
    virtual ~IntakeCalls() = default;
    // A single request; the reply text, empty when none came.
    virtual QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) = 0;
    // A paged request; one JSON text per reply page, empty when nothing came back.
    virtual QStringList callPages(const QString &proc, const QString &callType, const QString &params,
                                  const QString &pageCount, int timeoutMs) = 0;
    virtual int showMsg(const QString &text, const QString &kind) = 0;
    virtual void log(const QString &line) = 0;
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

} // namespace kv::intake
