#pragma once
// What the store screens need of the main window, as one interface that the composition root installs:
// the intake-window check before bulk writes, the reload of the system address list after the
// registration page, the reload of one store's frequent places, the workbook dialogs, the reference-list
// reload and the progress window of bulk uploads.

#include <QString>

namespace kv::stores {

class StoreScreenServices
{
public:
    virtual ~StoreScreenServices() = default;
    // True when no intake or modify window is open; otherwise the main window told the user
    // (func_CheckAccepWindow).
    virtual bool intakeClosed() = 0;
    // The system address list read again (proc_Sys_Addr).
    virtual void reloadSystemAddresses() = 0;
    // One store's frequent places loaded (afresh with reload); false when the read failed (logged, not told;
    // proc_St_Favarity3).
    virtual bool loadStorePlaces(const QString &stCode, bool reload) = 0;
    // The main window's save dialog (SD_FILE) proposing a name: the chosen path, empty when cancelled.
    virtual QString chooseSaveFile(const QString &proposedName) = 0;
    // Its open dialog (OD_FILE, "xlsx|*.xlsx"): the chosen path, empty when cancelled.
    virtual QString chooseOpenFile() = 0;
    // The reference lists reloaded ("동기화", proc_ReInitialization); part type 1 the store side only.
    virtual void reloadReferenceLists(int partType) = 0;
    // The progress window captioned LAN_SYNC: shown with the gauge at 0, advanced, closed.
    virtual void showSyncProgress() = 0;
    virtual void stepProgress() = 0;
    virtual void closeProgress() = 0;
};

void installStoreScreenServices(StoreScreenServices *services);
StoreScreenServices *installedStoreScreenServices();

} // namespace kv::stores
