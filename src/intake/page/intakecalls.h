#pragma once
// What the intake page's customer and fee requests need of the neighbours: the blocking procedure calls
// on the persistent connection, the message box and the log. The program uses ServerIntakeCalls; tests
// may record through their own implementation.

#include "channel/reply.h"
#include "channel/servicecalls.h"
#include "session/money/servercalls.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv::intake {

// Every intake request waits at most this long for its reply.
inline constexpr int kIntakeTimeoutMs = 30000;

class IntakeCalls : public kv::session::ServerCalls
{
};

// The calls over go_TcpClient, func_ShowMsg and the day's log.
class ServerIntakeCalls : public kv::ChannelCalls<IntakeCalls>
{
};

// The calls the intake pages use; the composition root installs ServerIntakeCalls. Nothing installed: the
// pages report the service missing and send nothing.
void setIntakeCalls(IntakeCalls *calls);
IntakeCalls *intakeCalls();
// The installed calls; nothing installed is reported as a missing service.
IntakeCalls *intakeCallsOrReport();

// The reply of a blocking request when the server accepted it. Otherwise it says why and gives nothing:
// no reply logs "ERR[NO RESULT]" and shows the network failure (icon "I"); an unreadable reply logs its
// fault and shows it after the failure text, and a refusal shows the server's message after it, both with
// the given icon. logRefusal also logs the refusal's code and message.
std::optional<kv::ServerReply> acceptedReply(IntakeCalls &calls, const QString &proc, const QString &text,
                                             const QString &icon, bool logRefusal = false);

} // namespace kv::intake
