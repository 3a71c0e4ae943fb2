#pragma once
// The reference-list loader that runs once after the login, and re-synchronisation. The sequence and its
// rules live here without widgets; everything that touches a window goes through LoaderWindow, which the
// main window implements and tests replace with a recorder.

#include "session/lists/reflists.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// The window-side steps of the loader and of the list loaders. Every step is the window's to implement, so
// that the main window cannot leave one out; where there is no window, WindowlessLoader stands in.
class LoaderWindow : public LoaderProgress
{
public:
    // Progress window.
    void step() override = 0;               // proc_InitDataReceiveAfter
    virtual void advanceGaugeQuietly() = 0; // a step without processing window messages
    virtual void showProgressForSync() = 0; // caption LAN_SYNC, shown, position 0, increment 9
    virtual void closeProgress() = 0;       // closes FRM_PROGRESS when it exists
    virtual void processEvents() = 0;
    // Main window.
    virtual void setBusyCursor(bool) = 0;
    virtual void setMainEnabled(bool) = 0;
    virtual void setHousekeeping(bool) = 0;   // TMR_CHK_PROCESS
    virtual void setBoardPoll(bool) = 0;      // TFRM_ORD.TMR_SEARCH
    virtual void clearPinnedNoticeFlag() = 0; // bNotice2 := False
    // The top menu button of the screen in front pressed (proc_TopMenuButtonDownFalse).
    virtual void markCurrentMenuButton(bool) = 0;
    virtual void openDeliveryHome() = 0; // "배달&&TAKE" (cxButton5Click): board or home page by grade
    virtual void loadHomePage() = 0;     // the home page's address into its browser (proc_Load_Main)
    virtual void bringBoardToFront() = 0;
    // True when no intake or modify window is visible; otherwise shows the refusal box and answers false
    // (func_CheckAccepWindow).
    virtual bool intakeClosed() = 0;
    // Pickers. withAll: the "전체" item (or "0") first.
    virtual bool hasPastOrdersWindow() = 0;
    virtual void fillPastOrdersBranches(bool) = 0; // TFRM_ORD_OLD.cbOrdBr
    virtual bool hasBoard() = 0;
    virtual void setBoardBranchTag(int) = 0; // TFRM_ORD.cccbBrName.Tag
    virtual void fillBoardBranchNames(bool) = 0;
    virtual void fillBoardBranchCodes(bool) = 0;
    virtual void fillBoardDvryTypes(bool) = 0;
    virtual void fillBoardMasterStores(bool) = 0;
    virtual QStringList boardBranchCodes() = 0; // descriptions of TFRM_ORD.cccbBrCode, in order
    virtual int boardBranchCount() = 0;         // items of TFRM_ORD.cccbBrName
    virtual void uncheckBoardBranch(int) = 0;
    virtual void boardBranchPropertiesChange() = 0;  // TFRM_ORD.cccbBrNamePropertiesChange
    virtual void boardBranchPropertiesCloseUp() = 0; // TFRM_ORD.cccbBrNamePropertiesCloseUp
    virtual void clearBoardSyncStamps() = 0;         // gsSyncCashDate, gsSyncStDate
    virtual void boardFilter() = 0;                  // TFRM_ORD.proc_Filter
    virtual void boardDvryList() = 0;                // TFRM_ORD.proc_Dvry_List: the board's rider list
    // Rider panel of the main window.
    virtual void setRiderBranchTag(int) = 0;
    virtual void fillRiderBranchNames(bool) = 0;
    virtual void fillRiderBranchCodes(bool) = 0;
    virtual void fillRiderBranchList() = 0;   // procDvryBRSelectAddList
    virtual void countRidersOfBranches() = 0; // procDvryBRSelectWkCount
    // Devices, status bar, notices, messages.
    virtual void showCidImage(bool) = 0;
    virtual bool cidConfigured() = 0;        // fnc_cid_conf
    virtual void fillStatusBar() = 0;        // proc_Set_Stat
    virtual void loadNotices() = 0;          // proc_Notice_Info
    virtual void createMessageWindows() = 0; // FRM_MSGLIST, FRM_SEND_MSG
    virtual void loadMessages() = 0;         // proc_Load_Message: the day's messages read back
    // Code tables: the hidden pickers' item lists onto the grid columns, and the cancel-reason menus.
    virtual void applyCodeColumns() = 0;
    virtual void applyOrderPathColumns() = 0;
    virtual void applyPosTypeColumns() = 0;
    virtual void buildCancelMenus() = 0;
    // The store list was (re)loaded: the store picker and the store trees follow it.
    virtual void storesLoaded() = 0;
};

// The loader's steps where no window exists (the list loaders run on their own, tests): nothing to show,
// no board, no picker, no menu. The program's main window never is one.
class WindowlessLoader : public LoaderWindow
{
public:
    void step() override {}
    void advanceGaugeQuietly() override {}
    void showProgressForSync() override {}
    void closeProgress() override {}
    void processEvents() override {}
    void setBusyCursor(bool) override {}
    void setMainEnabled(bool) override {}
    void setHousekeeping(bool) override {}
    void setBoardPoll(bool) override {}
    void clearPinnedNoticeFlag() override {}
    void markCurrentMenuButton(bool) override {}
    void openDeliveryHome() override {}
    void loadHomePage() override {}
    void bringBoardToFront() override {}
    bool intakeClosed() override { return true; }
    bool hasPastOrdersWindow() override { return false; }
    void fillPastOrdersBranches(bool) override {}
    bool hasBoard() override { return false; }
    void setBoardBranchTag(int) override {}
    void fillBoardBranchNames(bool) override {}
    void fillBoardBranchCodes(bool) override {}
    void fillBoardDvryTypes(bool) override {}
    void fillBoardMasterStores(bool) override {}
    QStringList boardBranchCodes() override { return {}; }
    int boardBranchCount() override { return 0; }
    void uncheckBoardBranch(int) override {}
    void boardBranchPropertiesChange() override {}
    void boardBranchPropertiesCloseUp() override {}
    void clearBoardSyncStamps() override {}
    void boardFilter() override {}
    void boardDvryList() override {}
    void setRiderBranchTag(int) override {}
    void fillRiderBranchNames(bool) override {}
    void fillRiderBranchCodes(bool) override {}
    void fillRiderBranchList() override {}
    void countRidersOfBranches() override {}
    void showCidImage(bool) override {}
    bool cidConfigured() override { return false; }
    void fillStatusBar() override {}
    void loadNotices() override {}
    void createMessageWindows() override {}
    void loadMessages() override {}
    void applyCodeColumns() override {}
    void applyOrderPathColumns() override {}
    void applyPosTypeColumns() override {}
    void buildCancelMenus() override {}
    void storesLoaded() override {}
};

// The installed window (the main window sets itself; null: a WindowlessLoader). Also the progress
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

    // The box that names the lists a load or a re-synchronisation could not read (no reply, or one that
    // could not be read), and that "동기화" reads them again; nothing when every list was read.
    static QString unreadListsText(const QStringList &lists);

private:
    void logStart(const QString &name);
    void listSteps();
    void closing();
    void restoreBranchSelection();
    // Runs one list's load; a read of it that got no reply (or an unreadable one) puts `what` on the lists
    // the user is told of at the end.
    template <typename Load> void read(const QString &what, Load load);
    void tellUnreadLists();
    LoaderWindow &m_w;
    QStringList m_unread;
};

} // namespace kv

// The index of the first branch item of the order board's branch pickers: 1 for head-office users, whose
// pickers start with "전체", else 0.
extern int gi_BrComboFirstIdx;

// The three lists of branch master stores, from ST_LIST.
void SetBrStCodeList();
