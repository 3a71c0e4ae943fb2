#pragma once
// What the store screens need of the main window, as one interface that the composition root installs:
// the intake-window check before bulk writes, the reload of the system address list after the
// registration page, and the reload of one store's frequent places.

#include <QString>

namespace kv::stores {

class StoreScreenServices
{
public:
    virtual ~StoreScreenServices() = default;
    // True when no intake or modify window is open; otherwise the main window told the user.
    virtual bool func_CheckAccepWindow() = 0;
    virtual void proc_Sys_Addr() = 0;
    virtual void proc_St_Favarity3(const QString &stCode, bool reload) = 0;
};

void installStoreScreenServices(StoreScreenServices *services);
StoreScreenServices *installedStoreScreenServices();

} // namespace kv::stores
