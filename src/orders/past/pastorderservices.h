#pragma once
// What the past-order window asks of the main window: opening an order's modify page, making a store
// known, the card slips and the rider dispatch restriction of an order, and the status colours of its
// count labels. The program installs the main window's implementation; tests record through it.

#include <QString>

namespace kv::orders {

class PastOrderServices
{
public:
    virtual ~PastOrderServices() = default;
    // TFRM_MAIN.proc_Ord_Modify and proc_Ord_Modify_Quick.
    virtual void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                            const QString &orderType, const QString &shareGroup) = 0;
    virtual void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                   const QString &num) = 0;
    // TFRM_MAIN.proc_Add_StNo (registers a store code with an empty record, no server call) and
    // proc_GetStInfo (loads a store's information from the server).
    virtual void addStore(const QString &stCode) = 0;
    virtual void loadStoreInfo(const QString &stCode) = 0;
    // TFRM_MAIN.procCardApprList: the card slips of an order (gubun "2": from the past orders).
    virtual void openCardSlips(const QString &ordNo, const QString &gubun) = 0;
    // The rider dispatch restriction between a store and a rider (TFRM_ORD_WORK_LIMIT).
    virtual void openWorkLimit(const QString &stCode, const QString &wkCode) = 0;
    // TFRM_MAIN.procApplyStatusColor: the status colours of the window's count labels.
    virtual void applyStatusColours() = 0;
    // TFRM_CONFIG.proc_Ord_Grid_Load when the settings window exists: its column list follows the saved
    // layout of the delivery grid.
    virtual void reloadGridColumns() = 0;
};

} // namespace kv::orders
