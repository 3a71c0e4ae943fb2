// Loaders whose lists are not loaded yet: each does nothing, so the loader's order of requests is already
// the final one.
#include "mainwindow/reflists.h"

#include <QString>

namespace kv {

void proc_LoadConfigAddrInfo(const QString &) {}
void proc_Load_Addr() {}
void proc_Sys_Addr() {}
void proc_Load_TelList() {}
void proc_Load_WkTelList() {}
void GetMyWorkList() {}
void proc_Share_List() {}
void proc_Com_CS_Code() {}

} // namespace kv
