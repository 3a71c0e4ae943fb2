#pragma once
// What the people screen needs of its neighbours, stated as one interface: the connection (paged loads and
// single calls with their time-outs), the message box, the log, the main window's save dialog and the
// deduction-group assignment window. The composition root installs the real implementation; tests record
// through their own.

#include "channel/outcome.h"
#include "channel/servicecalls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::people {

class PeopleServices : public kv::ServiceCalls, public kv::RequestCalls, public kv::PagedCalls
{
public:
    virtual ~PeopleServices() = default;
    // A bulk write (call type "CMM1"): rows of columnCount values one after another.
    virtual QString bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount,
                             int timeoutMs) = 0;
    // The bulk write read as its outcome, as write() reads a single one.
    virtual kv::Outcome bulkWrite(const QString &proc, const QString &params, int itemCount, int columnCount,
                                  int timeoutMs)
    {
        return kv::Outcome::fromReply(bulkCall(proc, params, itemCount, columnCount, timeoutMs));
    }
    // The file a grid export is written to, proposed by name; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString &proposedName) = 0;
    // Hands riders of a store to the deduction-group assignment window.
    virtual void openDeductionAssignment(const QString &stCode, const QStringList &wkCodes) = 0;
};

// The services the screen uses; installed by the program (nullptr until then).
PeopleServices *peopleServices();
// The services, or nullptr after reporting that they are missing.
PeopleServices *peopleServicesOrReport();
void setPeopleServices(PeopleServices *services);

} // namespace kv::people
