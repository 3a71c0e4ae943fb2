#pragma once
// The reference-list loaders that the loader after login and re-synchronisation call, in their order.
// Each one asks the server for its list, fills the session's globals and handles its own failures (a log
// line, the list left as its rule says); none shows a window. The main window's private operations of the
// same names call these.

class QString;

namespace kv {

// One step of the loader's progress window. The main window installs the presenter; without one a step
// does nothing. The address loader also steps between province files.
class LoaderProgress
{
public:
    virtual ~LoaderProgress() = default;
    virtual void step() = 0;
};
void setLoaderProgress(LoaderProgress *progress);
void loaderProgressStep();

// Code tables.
void proc_syscode();
void procO3List();
void procPTList();
// Head offices and branches, always in this order.
void proc_HdList();
void proc_BrList();
// Delivery types, stores with their goods, goods groups, in this order.
void proc_Dvry_Out_List();
void proc_StList();
void proc_Goods_group();
// Address lists: the province switches of the address search, the local address-name files, the
// address names newer than those held.
void proc_LoadConfigAddrInfo(const QString &serverMode);
void proc_Load_Addr();
void proc_Sys_Addr();
// Phone lists of stores and riders, for incoming calls.
void proc_Load_TelList();
void proc_Load_WkTelList();
// The rider list.
void GetMyWorkList();
// Sharing groups.
void proc_Share_List();
// The server configuration list.
void proc_Com_CS_Code();

} // namespace kv
