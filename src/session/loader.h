#pragma once
// The reference-list loader that runs once after the login, and re-synchronisation. The sequence and its
// rules live here without widgets; everything that touches a window goes through LoaderWindow, which the
// main window implements and tests replace with a recorder.

#include "session/reflists.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// The window-side steps of the loader and of the list loaders. Most steps have a harmless default, so a
// window that does not exist yet (rider panel, notices, message windows) simply does nothing; a step the
// running program cannot do without has none, so that no implementation can leave it out.
class LoaderWindow : public LoaderProgress
{
public:
    // Progress window.
    void step() override {}               // proc_InitDataReceiveAfter
    virtual void advanceGaugeQuietly() {} // a step without processing window messages
    virtual void showProgressForSync() {} // caption LAN_SYNC, shown, position 0, increment 9
    virtual void closeProgress() {}       // closes FRM_PROGRESS when it exists
    virtual void processEvents() {}
    // Main window.
    virtual void setBusyCursor(bool) {}
    virtual void setMainEnabled(bool) {}
    virtual void setHousekeeping(bool) {} // TMR_CHK_PROCESS
    virtual void setBoardPoll(bool) {}    // TFRM_ORD.TMR_SEARCH
    virtual void clearNotice2() {}        // bNotice2 := False
    virtual void proc_TopMenuButtonDownFalse(bool) {}
    virtual void cxButton5Click() {} // "배달&&TAKE": board or home page by grade
    virtual void loadHomePage() = 0; // the home page's address into its browser (proc_Load_Main)
    virtual void bringBoardToFront() {}
    // True when no intake or modify window is visible; otherwise shows the refusal box and answers false.
    virtual bool func_CheckAccepWindow() { return true; }
    // Pickers. withAll: the "전체" item (or "0") first.
    virtual bool hasPastOrdersWindow() { return false; }
    virtual void fillPastOrdersBranches(bool) {} // TFRM_ORD_OLD.cbOrdBr
    virtual bool hasBoard() { return false; }
    virtual void setBoardBranchTag(int) {} // TFRM_ORD.cccbBrName.Tag
    virtual void fillBoardBranchNames(bool) {}
    virtual void fillBoardBranchCodes(bool) {}
    virtual void fillBoardDvryTypes(bool) {}
    virtual void fillBoardMasterStores(bool) {}
    virtual QStringList boardBranchCodes() { return {}; } // descriptions of TFRM_ORD.cccbBrCode, in order
    virtual int boardBranchCount() { return 0; }          // items of TFRM_ORD.cccbBrName
    virtual void uncheckBoardBranch(int) {}
    virtual void boardBranchPropertiesChange() {}  // TFRM_ORD.cccbBrNamePropertiesChange
    virtual void boardBranchPropertiesCloseUp() {} // TFRM_ORD.cccbBrNamePropertiesCloseUp
    virtual void clearBoardSyncStamps() {}         // gsSyncCashDate, gsSyncStDate
    virtual void boardFilter() {}                  // TFRM_ORD.proc_Filter
    virtual void boardDvryList() = 0;              // TFRM_ORD.proc_Dvry_List: the board's rider list
    // Rider panel of the main window.
    virtual void setRiderBranchTag(int) {}
    virtual void fillRiderBranchNames(bool) {}
    virtual void fillRiderBranchCodes(bool) {}
    virtual void procDvryBRSelectAddList() {}
    virtual void procDvryBRSelectWkCount() {}
    // Devices, status bar, notices, messages.
    virtual void showCidImage(bool) {}
    virtual bool fnc_cid_conf() { return false; }
    virtual void proc_Set_Stat() {}
    virtual void proc_Notice_Info() {}
    virtual void createMessageWindows() {} // FRM_MSGLIST, FRM_SEND_MSG
    virtual void proc_Load_Message() {}
    // Code tables: the hidden pickers' item lists onto the grid columns, and the cancel-reason menus.
    virtual void applyCodeColumns() = 0;
    virtual void applyOrderPathColumns() = 0;
    virtual void applyPosTypeColumns() = 0;
    virtual void buildCancelMenus() = 0;
    // The store list was (re)loaded: the store picker and the store trees follow it.
    virtual void storesLoaded() {}
};

// The installed window (the main window sets itself; null: the defaults above). Also the progress
// presenter of loaderProgressStep.
void setLoaderWindow(LoaderWindow *window);
LoaderWindow &loaderWindow();

// The user kind: the first character of USER_INFO.USER_TYPE_CD.
QChar userKind();

// Which items of the board's branch picker to uncheck when restoring the saved selection: for every item
// from firstIdx on whose branch code is not one of the saved codes (each saved entry compared whole).
QList<int> branchItemsToUncheck(const QStringList &savedCodes, const QStringList &itemCodes, int firstIdx);

// The loader and re-synchronisation, on the given window.
class ReferenceLoader
{
public:
    explicit ReferenceLoader(LoaderWindow &window) : m_w(window) {}

    // tmr_InitializationTimer's body (the timer is disabled by the caller).
    void run();
    // proc_ReInitialization: part type 0 full, 1 the store side only. Returns false when refused or failed.
    bool reInitialize(int partType);

private:
    void logStart(const QString &name);
    void listSteps();
    void closing();
    void restoreBranchSelection();
    LoaderWindow &m_w;
};

} // namespace kv

// The index of the first branch item of the order board's branch pickers: 1 for head-office users, whose
// pickers start with "전체", else 0.
extern int gi_BrComboFirstIdx;

// The three lists of branch master stores, from ST_LIST.
void SetBrStCodeList();
