#include "mainwindow/screens/storescreen_main.h"

#include "mainwindow/desk/frm_main.h"
#include "session/lists/favplaces.h"
#include "session/lists/reflists.h"

namespace kv {

bool StoreScreenMainServices::func_CheckAccepWindow()
{
    return !FRM_MAIN || FRM_MAIN->func_CheckAccepWindow();
}

void StoreScreenMainServices::proc_Sys_Addr()
{
    kv::proc_Sys_Addr();
}

void StoreScreenMainServices::proc_St_Favarity3(const QString &stCode, bool reload)
{
    kv::proc_St_Favarity3(stCode, reload);
}

StoreScreenMainServices &storeScreenMainServices()
{
    static StoreScreenMainServices services;
    return services;
}

} // namespace kv
