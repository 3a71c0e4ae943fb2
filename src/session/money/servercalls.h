#pragma once
// What a window's logic needs of the neighbours to talk to the server: single requests and writes
// (kv::RequestCalls) and paged ones, the message box and the day's log. The windows install the implementation over the
// persistent connection; tests record through their own.

#include "channel/outcome.h"
#include "channel/servicecalls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::session {

class ServerCalls : public kv::ServiceCalls, public kv::RequestCalls
{
public:
    virtual ~ServerCalls() = default;
    // A paged request; one JSON text per reply page, empty when nothing came back.
    virtual QStringList callPages(const QString &proc, const QString &callType, const QString &params,
                                  const QString &pageCount, int timeoutMs) = 0;
    // The same with each page as the UTF-8 bytes it arrived in, for the large lists read in place. Calls
    // that only have the texts give them encoded (with the room the in-place reader wants after each).
    virtual QList<QByteArray> callPageBytes(const QString &proc, const QString &callType, const QString &params,
                                            const QString &pageCount, int timeoutMs);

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
