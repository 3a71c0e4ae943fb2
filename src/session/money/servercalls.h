#pragma once
// What a window's logic needs of the neighbours to talk to the server: single requests and writes
// (kv::RequestCalls), paged ones (kv::PagedCalls), the message box and the day's log. The windows install the
// implementation over the persistent connection; tests record through their own.

#include "channel/outcome.h"
#include "channel/servicecalls.h"

#include <QString>
#include <QStringList>

namespace kv::session {

class ServerCalls : public kv::ServiceCalls, public kv::RequestCalls, public kv::PagedCalls
{
public:
    virtual ~ServerCalls() = default;
    // Tells an outcome the one way: a refusal or an unknown outcome is logged and shown in a box that
    // stays until closed; done shows doneText when there is one. Returns the outcome for chaining.
    const kv::Outcome &tell(const kv::Outcome &outcome, const QString &proc, const QString &doneText = {},
                            const QString &refusedFallback = {})
    {
        if (!outcome.done())
            log(outcome.logLine(proc));
        const QString text = outcome.userText(doneText, refusedFallback);
        if (!text.isEmpty())
            showMsg(text, outcome.boxKind());
        return outcome;
    }
};

} // namespace kv::session
