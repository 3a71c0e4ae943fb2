#pragma once
// The main window's side of the people screen: its requests go over the persistent connection, its boxes
// and log lines through the console's own, its downloads through a save dialog over the main window, and
// riders handed over go to the deduction-group assignment window.

#include "channel/servicecalls.h"
#include "people/peopleservices.h"

namespace kv {

class PeopleMainServices : public kv::ChannelCalls<people::PeopleServices>
{
public:
    QString bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount,
                     int timeoutMs) override;
    kv::Outcome bulkWrite(const QString &proc, const QString &params, int itemCount, int columnCount,
                          int timeoutMs) override;
    QString chooseSaveFile(const QString &proposedName) override;
    void openDeductionAssignment(const QString &stCode, const QStringList &wkCodes) override;
};

// The program's one instance, installed at start-up.
PeopleMainServices &peopleMainServices();

} // namespace kv
