#pragma once
// What the store screen asks of the main window: its intake-window check and the session's address and
// frequent-place reloads.

#include "stores/storeservices.h"

namespace kv {

class StoreScreenMainServices : public stores::StoreScreenServices
{
public:
    bool intakeClosed() override;
    void reloadSystemAddresses() override;
    bool loadStorePlaces(const QString &stCode, bool reload) override;
    QString chooseSaveFile(const QString &proposedName) override;
    QString chooseOpenFile() override;
    void reloadReferenceLists(int partType) override;
    void showSyncProgress() override;
    void stepProgress() override;
    void closeProgress() override;
};

// The program's one instance, installed by the composition root.
StoreScreenMainServices &storeScreenMainServices();

} // namespace kv
