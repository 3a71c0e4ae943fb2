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

// Code tables (proc_syscode, procO3List, procPTList).
void loadSystemCodes();
void loadO3Codes();
void loadPtCodes();
// Head offices and branches, always in this order (proc_HdList, proc_BrList).
void loadHeadOffices();
void loadBranches();
// Delivery types, stores with their goods, goods groups, in this order (proc_Dvry_Out_List, proc_StList,
// proc_Goods_group).
void loadDeliveryTypes();
void loadStores();
void loadGoodsGroups();
// Address lists: the province switches of the address search, the local address-name files, the
// address names newer than those held (proc_LoadConfigAddrInfo, proc_Load_Addr, proc_Sys_Addr).
void loadAddressConfig(const QString &serverMode);
void loadAddressFiles();
void loadSystemAddresses();
// Phone lists of stores and riders, for incoming calls (proc_Load_TelList, proc_Load_WkTelList).
void loadStorePhones();
void loadRiderPhones();
// The rider list (GetMyWorkList).
void loadRiders();
// Sharing groups (proc_Share_List).
void loadShareGroups();
// The server configuration list (proc_Com_CS_Code).
void loadServerConfig();

} // namespace kv
