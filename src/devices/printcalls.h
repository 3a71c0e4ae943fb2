#pragma once
// What every print service needs of the session and the connection: its paged requests, the message box,
// the log and the user's ID. SessionPrintCalls answers them from the running session for any service
// interface that derives from PrintCalls.

#include "channel/servicecalls.h"

#include <QString>
#include <QStringList>

namespace kv::devices {

class PrintCalls : public kv::ServiceCalls, public kv::PagedCalls
{
public:
    virtual ~PrintCalls() = default;
    virtual QString userId() = 0;
};

// The session's answer: USER_INFO.ID (the box, the log and the paged requests are the channel's,
// kv::ChannelCalls).
QString sessionUserId();

template <class Services> class SessionPrintCalls : public kv::ChannelCalls<Services>
{
public:
    QString userId() override { return sessionUserId(); }
};

} // namespace kv::devices
