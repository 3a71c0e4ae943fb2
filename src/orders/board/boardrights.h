#pragma once
// What the logged-in user may use on the order board and the past-order window. Read from the session
// records (USER_INFO, USER_SET, gi_SelBrCount); the windows apply it to their own components.

namespace kv::orders {

struct BoardRights
{
    bool orderIn = false;         // CBT_ORD_IN: only with exactly one branch selected
    bool excelSave = false;       // the Excel buttons: grade 2 and better
    bool completedTab = false;    // the completed-orders tab: grade 3 and better
    bool hideCheckColumn = false; // CTV_MAIN_CHK goes for work-control type "2" (never shown again here)
};
// The group buttons other than CBT_ORD_IN (CBT_WK_*, CBT_CTH_WK_*) are always disabled after a login.

BoardRights boardRights();

} // namespace kv::orders
