#pragma once
// The calls every window's service interface shares: the message box and the day's log. A window's
// interface derives from ServiceCalls and adds only what it needs of its neighbours; the calls several
// interfaces need alike are declared once here too (RequestCalls: the plain request with its time-out and
// the user's write; PagedCalls: the paged request; CheckedCalls: the checked request; ClockCalls: the wall
// clock), and an interface takes them by deriving from them. Its channel adapter derives from
// ChannelCalls<Interface>, which answers every shared call the interface has from the running program, and
// keeps only its extra calls. Tests derive their fakes from the interface itself.
//
// The plain request, the write, the paged request and the checked request over the persistent connection,
// as the adapters send them, are here once too (channelCall, channelWrite, channelPages,
// channelCallChecked); what their replies come to is told by kv::Outcome and kv::CheckedOutcome
// (channel/outcome.h) and nowhere else.

#include "channel/outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <type_traits>

namespace kv {

// One line of the day's log: the one call of an interface that shows no box (a device's, a loader's).
class LogCalls
{
public:
    virtual ~LogCalls() = default;
    virtual void log(const QString &line) = 0;
};

// The message box and the log.
class ServiceCalls : public LogCalls
{
public:
    // The message box; returns the button the user pressed.
    virtual int showMsg(const QString &text, const QString &kind) = 0;
};

// A single request on the blocking path with its time-out, and a user's write read as its outcome.
class RequestCalls
{
public:
    virtual ~RequestCalls() = default;
    // The reply text, empty when none came.
    virtual QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) = 0;
    // By default the reply text of call(), which cannot tell a request that never left the console from a
    // lost reply; the running program's adapter sends it with channelWrite, which can.
    virtual Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
    {
        return Outcome::fromReply(call(proc, callType, params, timeoutMs));
    }
};

// A paged request on the blocking path with its time-out: every page as the bytes it arrived in (what
// ServerReply::parse reads), none when nothing came back.
class PagedCalls
{
public:
    virtual ~PagedCalls() = default;
    virtual QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                                    const QString &pageCount, int timeoutMs) = 0;
};

// A request whose reply code is checked (func_ServerCallChecked) with the caller's texts: its outcome,
// declined when the user said no to the server's question. It shows no box.
class CheckedCalls
{
public:
    virtual ~CheckedCalls() = default;
    virtual CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                       const QString &failMsg, const QString &params) = 0;
};

// The wall clock, for logic that stamps or measures by the time of day.
class ClockCalls
{
public:
    virtual ~ClockCalls() = default;
    virtual QDateTime now() = 0;
};

// The running program's answers: func_ShowMsg, proc_WriteLog and the wall clock.
int channelShowMsg(const QString &text, const QString &kind);
void channelLog(const QString &line);
QDateTime channelNow();

// A single request on the blocking path over the persistent connection: the reply text, empty when none
// came.
QString channelCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs);
// A user's write on the blocking path over the persistent connection, read as its outcome
// (kv::callForOutcome): a request that never left the console is not sent, not unknown; a lost, cut or
// unreadable reply and the server's forced end are unknown. Bulk rows pass their item and column counts.
Outcome channelWrite(const QString &proc, const QString &callType, const QString &params, int timeoutMs,
                     const QString &itemCount = {}, const QString &colCount = {});
// A paged request over the persistent connection: its pages in order, none when nothing came back.
QList<QByteArray> channelPages(const QString &proc, const QString &callType, const QString &params,
                               const QString &pageCount, int timeoutMs);
// A checked request over the persistent connection (func_ServerCallChecked), with the caller's texts.
CheckedOutcome channelCallChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                  const QString &failMsg, const QString &params);

namespace channelcalls {
// Each layer answers one group of shared calls when the interface has it and adds nothing otherwise.
template <class Services, bool = std::is_base_of_v<ServiceCalls, Services>> class Box : public Services
{
};
template <class Services> class Box<Services, true> : public Services
{
public:
    int showMsg(const QString &text, const QString &kind) override { return channelShowMsg(text, kind); }
};

template <class Services, bool = std::is_base_of_v<RequestCalls, Services>> class Requests : public Services
{
};
template <class Services> class Requests<Services, true> : public Services
{
public:
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        return channelCall(proc, callType, params, timeoutMs);
    }
    Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        return channelWrite(proc, callType, params, timeoutMs);
    }
};

template <class Services, bool = std::is_base_of_v<PagedCalls, Services>> class Paged : public Services
{
};
template <class Services> class Paged<Services, true> : public Services
{
public:
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        return channelPages(proc, callType, params, pageCount, timeoutMs);
    }
};

template <class Services, bool = std::is_base_of_v<CheckedCalls, Services>> class Checked : public Services
{
};
template <class Services> class Checked<Services, true> : public Services
{
public:
    CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                               const QString &failMsg, const QString &params) override
    {
        return channelCallChecked(proc, callType, okMsg, failMsg, params);
    }
};

template <class Services, bool = std::is_base_of_v<ClockCalls, Services>> class Clock : public Services
{
};
template <class Services> class Clock<Services, true> : public Services
{
public:
    QDateTime now() override { return channelNow(); }
};
} // namespace channelcalls

// The shared calls answered from the running program, for any interface derived from LogCalls (most
// through ServiceCalls): the log, and the box, the requests, the paged request, the checked request and the
// clock when the interface has them.
template <class Services>
class ChannelCalls
    : public channelcalls::Clock<
          channelcalls::Checked<channelcalls::Paged<channelcalls::Requests<channelcalls::Box<Services>>>>>
{
    static_assert(std::is_base_of_v<LogCalls, Services>, "a service interface derives from kv::LogCalls");

public:
    void log(const QString &line) override { channelLog(line); }
};

} // namespace kv
