#pragma once
// The calls every window's service interface shares: the message box and the day's log. A window's
// interface derives from ServiceCalls and adds only what it needs of its neighbours; its channel adapter
// derives from ChannelCalls<Interface>, which answers the shared calls from the running program, and keeps
// only its extra calls. Tests derive their fakes from the interface itself.
//
// The plain request, the write and the checked request over the persistent connection, as the adapters
// send them, are here once too (channelCall, channelWrite, channelCallChecked); what their replies come to is told by
// kv::Outcome and kv::CheckedOutcome (channel/outcome.h) and nowhere else.

#include "channel/outcome.h"

#include <QString>

namespace kv {

class ServiceCalls
{
public:
    virtual ~ServiceCalls() = default;
    // The message box; returns the button the user pressed.
    virtual int showMsg(const QString &text, const QString &kind) = 0;
    // One line of the day's log.
    virtual void log(const QString &line) = 0;
};

// The running program's answers: func_ShowMsg and proc_WriteLog.
int channelShowMsg(const QString &text, const QString &kind);
void channelLog(const QString &line);

// A single request on the blocking path over the persistent connection: the reply text, empty when none
// came.
QString channelCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs);
// A user's write on the blocking path over the persistent connection, read as its outcome
// (kv::callForOutcome): a request that never left the console is not sent, not unknown; a lost, cut or
// unreadable reply and the server's forced end are unknown. Bulk rows pass their item and column counts.
Outcome channelWrite(const QString &proc, const QString &callType, const QString &params, int timeoutMs,
                     const QString &itemCount = {}, const QString &colCount = {});
// A checked request over the persistent connection (func_ServerCallChecked), with the caller's texts.
CheckedOutcome channelCallChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                  const QString &failMsg, const QString &params);

// The shared calls answered from the running program, for any interface derived from ServiceCalls.
template <class Services> class ChannelCalls : public Services
{
public:
    int showMsg(const QString &text, const QString &kind) override { return channelShowMsg(text, kind); }
    void log(const QString &line) override { channelLog(line); }
};

} // namespace kv
