// The main window's side of the reference-list loader and of re-synchronisation: the progress window,
// the window states, the pickers the loader fills and the intake-window check.

#include "courier/frm_accept_quick.h"
#include "devices/cidserver.h"
#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "intake/page/frm_accept.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/program.h"
#include "orders/actions/boardordermenu.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/past/frm_ord_old.h"
#include "orders/sameday/samedayboard.h"
#include "session/lists/codecolumns.h"
#include "session/lists/codetables.h"
#include "session/lists/favplaces.h"
#include "session/lists/loader.h"
#include "session/lists/storelists.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QApplication>

#include <exception>

namespace {

using Picker = kv::orders::BoardFilterPanel::Picker;

// One of the board's check pickers; nullptr without a board.
kv::CheckComboBox *boardPicker(Picker which)
{
    return FRM_ORD ? FRM_ORD->filters()->picker(which) : nullptr;
}

// Accepts null because boardPicker returns nullptr without a board; the tag is then dropped.
void setTag(kv::CheckComboBox *c, int tag)
{
    if (c)
        c->setTag(tag);
}

// Returns one entry per row in row order, so index i is the description of row i; without a picker
// the list is empty.
QStringList itemDescriptions(const kv::CheckComboBox *c)
{
    QStringList out;
    if (!c)
        return out;
    out.reserve(c->itemCount());
    for (int i = 0; i < c->itemCount(); ++i)
        out.append(c->itemDescription(i));
    return out;
}

} // namespace

// The window-side steps of kv::ReferenceLoader: the progress window, the window states and the pickers
// of the order board, the past-orders window and the rider panel.
class TFRM_MAIN::LoaderSide : public kv::LoaderWindow
{
public:
    // Keeps a plain pointer to the window, which creates this object in createLoaderSide and
    // deletes it in destroyLoaderSide, so it must not be used after the window is gone.
    explicit LoaderSide(TFRM_MAIN *main) : m(main) {}

    // Moves the gauge and also runs the event loop, so clicks and timers can be handled in the
    // middle of a load; advanceGaugeQuietly moves the gauge alone.
    void step() override { m->proc_InitDataReceiveAfter(); }
    void advanceGaugeQuietly() override
    {
        if (FRM_PROGRESS)
            FRM_PROGRESS->ADV_PROGRESS->advance();
    }
    void showProgressForSync() override
    {
        // Made on first need as a child of the main window and reused while the global is set;
        // destroyLoaderSide clears that global before the child goes.
        if (!FRM_PROGRESS)
            FRM_PROGRESS = new TFRM_PROGRESS(m);
        FRM_PROGRESS->CGB_NAME->setTitle(LAN_SYNC);
        FRM_PROGRESS->centre();
        FRM_PROGRESS->show();
        FRM_PROGRESS->raise();
        // The window may be left over from an earlier run, so its gauge goes back to the start
        // before any step.
        FRM_PROGRESS->ADV_PROGRESS->setPosition(0);
        FRM_PROGRESS->ADV_PROGRESS->increment = 9;
    }
    void closeProgress() override
    {
        if (FRM_PROGRESS)
            FRM_PROGRESS->close();
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    void setBusyCursor(bool busy) override
    {
        // Qt keeps override cursors on a stack, so every set needs exactly one restore. Acting
        // only on a change of m_busy keeps them paired: the calls true, true, false push one
        // cursor and pop one.
        if (busy && !m_busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (!busy && m_busy)
            QApplication::restoreOverrideCursor();
        m_busy = busy;
    }
    void setMainEnabled(bool enabled) override { m->setEnabled(enabled); }
    void setHousekeeping(bool on) override { on ? m->TMR_CHK_PROCESS->start() : m->TMR_CHK_PROCESS->stop(); }
    void setBoardPoll(bool on) override
    {
        if (FRM_ORD)
            on ? FRM_ORD->TMR_SEARCH->start() : FRM_ORD->TMR_SEARCH->stop();
    }
    // The flag comes back with the next dvryDisplay, which copies it from the notice state.
    void clearPinnedNoticeFlag() override { m->bNotice2 = false; }
    // Passing false does more than mark the button: with FRM_ORD as the current screen it also
    // runs cxButton5Click, which picks a tab and shows the board again. True only checks the
    // button.
    void markCurrentMenuButton(bool down) override { m->proc_TopMenuButtonDownFalse(down); }
    // Takes the menu button's own path, so a user without grade 4 lands on the home page instead
    // of the board.
    void openDeliveryHome() override { m->cxButton5Click(); }
    void loadHomePage() override { m->loadHomePage(); }
    void bringBoardToFront() override
    {
        // The board in front is the current screen: "인쇄" prints from it and the menu marks it.
        if (FRM_ORD) {
            gs_CurForm = QStringLiteral("FRM_ORD");
            m->showWorkScreen(FRM_ORD);
        }
    }
    // Not a silent question: when the answer is false, the operator has already seen a box saying
    // what to close.
    bool intakeClosed() override { return m->func_CheckAccepWindow(); }

    bool hasPastOrdersWindow() override { return FRM_ORD_OLD != nullptr; }
    void fillPastOrdersBranches(bool all) override
    {
        if (FRM_ORD_OLD)
            proc_FillMyBranchCombo(FRM_ORD_OLD->cbOrdBr, QString(), all);
    }
    bool hasBoard() override { return FRM_ORD != nullptr; }
    void setBoardBranchTag(int tag) override { setTag(boardPicker(Picker::BranchNames), tag); }
    void fillBoardBranchNames(bool all) override
    {
        if (FRM_ORD)
            proc_FillMyBranchCheckCombo(boardPicker(Picker::BranchNames), all);
    }
    // The codes must stand on the same rows as the names, because tickedBranches reads the code at
    // the row number of the ticked name.
    void fillBoardBranchCodes(bool all) override
    {
        if (FRM_ORD)
            proc_FillMyBranchCodeCheckCombo(boardPicker(Picker::BranchCodes), all);
    }
    void fillBoardDvryTypes(bool all) override
    {
        if (FRM_ORD)
            proc_FillMyBranchDvryCheckCombo(boardPicker(Picker::DeliveryTypes), all);
    }
    void fillBoardMasterStores(bool all) override
    {
        if (FRM_ORD)
            proc_FillMasterStoreCheckCombo(boardPicker(Picker::MasterStores), all);
    }
    QStringList boardBranchCodes() override { return itemDescriptions(boardPicker(Picker::BranchCodes)); }
    int boardBranchCount() override { return FRM_ORD ? boardPicker(Picker::BranchNames)->itemCount() : 0; }
    void uncheckBoardBranch(int i) override
    {
        // Rows come from the caller and the picker may have been refilled since, so the index is
        // checked here: with 3 branches only 0 to 2 are accepted.
        if (FRM_ORD && i >= 0 && i < boardPicker(Picker::BranchNames)->itemCount())
            boardPicker(Picker::BranchNames)->setItemChecked(i, false);
    }
    void boardBranchPropertiesChange() override
    {
        if (FRM_ORD)
            FRM_ORD->filters()->branchChecksChanged();
    }
    void boardBranchPropertiesCloseUp() override
    {
        if (FRM_ORD)
            FRM_ORD->filters()->applyBranchSelection();
    }
    void boardFilter() override
    {
        if (FRM_ORD)
            FRM_ORD->filters()->proc_Filter();
    }
    // The board's rider list, as its poll loads it; the request goes out without waiting for its reply.
    void boardDvryList() override
    {
        // The same-day board can be missing even when the order board exists, so both are checked.
        if (FRM_ORD && FRM_ORD->sameDayBoard())
            FRM_ORD->sameDayBoard()->riders.proc_Dvry_List();
    }
    void clearBoardSyncStamps() override
    {
        if (FRM_ORD) {
            FRM_ORD->gsSyncCashDate.clear();
            FRM_ORD->gsSyncStDate.clear();
        }
    }
    // The rider pickers belong to the main window and not to the board, so these steps work
    // without FRM_ORD.
    void setRiderBranchTag(int tag) override { setTag(m->cccbBrName, tag); }
    void fillRiderBranchNames(bool all) override { proc_FillMyBranchCheckCombo(m->cccbBrName, all); }
    void fillRiderBranchCodes(bool all) override { proc_FillMyBranchCodeCheckCombo(m->cccbBrCode, all); }
    void fillRiderBranchList() override { m->procDvryBRSelectAddList(); }
    void countRidersOfBranches() override { m->procDvryBRSelectWkCount(); }

    void showCidImage(bool on) override
    {
        if (FRM_ORD)
            FRM_ORD->CIG_CID->setVisible(on);
    }
    // This opens the connection to the caller-ID server and announces the console, so calling it
    // has an effect beyond the answer.
    bool cidConfigured() override { return m->fnc_cid_conf(); }
    void fillStatusBar() override { m->proc_Set_Stat(); }
    void loadNotices() override { m->proc_Notice_Info(); }
    void createMessageWindows() override { m->createMessageWindows(); }
    void loadMessages() override { m->proc_Load_Message(); }

    // The pickers' item lists onto the board's code columns.
    void applyCodeColumns() override { applyColumns(kv::CodeColumnSet::Common); }
    void applyOrderPathColumns() override { applyColumns(kv::CodeColumnSet::OrderPath); }
    void applyPosTypeColumns() override { applyColumns(kv::CodeColumnSet::PosType); }
    // Builds one list of cancel reasons from the O4 codes and hands it to the board, the full
    // modify page and the quick modify page, so all three offer the same choices. A window that
    // does not exist is skipped, which means the codes must be loaded before this runs.
    void buildCancelMenus() override
    {
        QList<QPair<QString, QString>> reasons;
        for (const kv::CodeItem &i : std::as_const(kv::codePickers().CCB_O4))
            reasons.append({i.description, i.value});
        if (FRM_ORD)
            FRM_ORD->orderMenu()->buildCancelMenus(reasons);
        // The handler holds the page by plain pointer, so the menu's actions must not fire after
        // the page is deleted.
        if (TFRM_ACCEPT *w = FRM_MOD_LIST[0])
            rebuildCancelMenu(w->statusActions()->cancelMenu(), reasons, w,
                              [w](QAction *a) { w->statusActions()->proc_ppm_Click(a); });
        if (TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1])
            rebuildCancelMenu(w->PPM_CANCEL, reasons, w, [w](QAction *a) { w->proc_ppm_Click(a); });
    }
    void storesLoaded() override
    {
        // Copied before the refreshes below, so whatever they read from the window is already the
        // new value.
        m->GS_CHK_STNO = gs_ChkStNo;
        // The past store orders follow the store selection.
        if (FRM_ORD_OLD)
            FRM_ORD_OLD->proc_Filter();
        // The store-status panel lists the stores just loaded.
        if (m->ATP_MAIN)
            m->ATP_MAIN->cbStStatusBRPropertiesChange();
    }

private:
    // Without a board the lookups have nowhere to go; this is logged and the load carries on.
    static void applyColumns(kv::CodeColumnSet set)
    {
        if (FRM_ORD)
            FRM_ORD->setCodeColumns(kv::codeColumnLookups(set));
        else
            proc_WriteLog(QStringLiteral("code columns: no order board"));
    }
    TFRM_MAIN *m;
    // True while this object has its wait cursor on the application's stack.
    bool m_busy = false;
};

// Must run before tmr_InitializationTimer or proc_ReInitialization, since both dereference
// m_loaderSide unchecked. The pickers are made before the loader side is registered, so its fill
// steps find them.
void TFRM_MAIN::createLoaderSide()
{
    // The rider panel's branch pickers: the loader fills them before the panel exists to show them.
    cccbBrName = new kv::CheckComboBox(this);
    cccbBrName->setObjectName(QStringLiteral("cccbBrName"));
    // A child widget would otherwise appear together with its parent; one hidden explicitly stays
    // hidden when the main window is shown.
    cccbBrName->hide();
    cccbBrCode = new kv::CheckComboBox(this);
    cccbBrCode->setObjectName(QStringLiteral("cccbBrCode"));
    cccbBrCode->hide();
    // One store's goods, loaded on demand by the intake windows, go through the goods tables.
    kv::setStoreGoodsParser(&proc_LoadStGoods);
    m_loaderSide = new LoaderSide(this);
    kv::setLoaderWindow(m_loaderSide);
    kv::resetCodePickers();
}

void TFRM_MAIN::destroyLoaderSide()
{
    // Unregisters only its own object, so a loader window set by someone else since then stays in
    // place. This comes before the delete so that the global does not point at freed memory.
    if (&kv::loaderWindow() == m_loaderSide)
        kv::setLoaderWindow(nullptr);
    delete m_loaderSide;
    m_loaderSide = nullptr;
    // The progress window is this window's child and goes with it.
    if (FRM_PROGRESS && FRM_PROGRESS->parent() == this)
        FRM_PROGRESS = nullptr;
}

void TFRM_MAIN::tmr_InitializationTimer()
{
    // Stopped before the load, not after: the load runs the event loop, where a timer still active
    // could fire again and start a second load inside the first.
    tmr_Initialization->stop();
    kv::ReferenceLoader(*m_loaderSide).run();
    // The login's start-up and its loader are done: every service of the program is in place now.
    kv::logMissingServices();
}

// Called after each loader step. Handling events here lets the gauge repaint during a long load; a
// standard exception is logged and swallowed, so a failed repaint does not end the load.
void TFRM_MAIN::proc_InitDataReceiveAfter()
{
    try {
        if (FRM_PROGRESS)
            FRM_PROGRESS->ADV_PROGRESS->advance();
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
        proc_WriteLog(QStringLiteral("proc_InitDataReceiveAfter Error"));
    }
}

void TFRM_MAIN::proc_ReInitialization(int iPartType)
{
    kv::ReferenceLoader(*m_loaderSide).reInitialize(iPartType);
}

void TFRM_MAIN::btnMainTopRefreshClick()
{
    // Part 0 is what the sync button asks for. The call below passes true, so it marks the current
    // screen's button without opening the board again.
    proc_ReInitialization(0);
    proc_TopMenuButtonDownFalse(true);
}

// Asks each page whether it holds typed work, whether or not the page is showing. Empty slots are
// skipped, and the first page with work ends the search.
bool TFRM_MAIN::func_HasUnsavedIntakeWork() const
{
    for (const TFRM_ACCEPT *w : FRM_ACP_LIST)
        if (w && w->hasUnsavedWork())
            return true;
    if (FRM_MOD_LIST[0] && FRM_MOD_LIST[0]->hasUnsavedWork())
        return true;
    // The quick intake windows sit in slots 5 to 9, as in cxButton1Click, where choice i maps to
    // slot i + 5; the quick modify page is kept apart in FRM_MOD_QUICK[1].
    for (int i = 5; i < 10; ++i)
        if (FRM_ACP_QUICK[size_t(i)] && FRM_ACP_QUICK[size_t(i)]->hasUnsavedWork())
            return true;
    return FRM_MOD_QUICK[1] && FRM_MOD_QUICK[1]->hasUnsavedWork();
}

bool TFRM_MAIN::func_CheckAccepWindow()
{
    const QString intake = QStringLiteral("접수창을 모두 닫은 뒤 동기화 하세요.");
    const QString modify = QStringLiteral("수정창을 닫은 뒤 동기화 하세요.");
    // Shows the reason and returns false, so a check can refuse in one statement; the first match
    // returns at once and the operator sees a single box.
    auto refuse = [](const QString &text) {
        func_ShowMsg(text, QStringLiteral("I"));
        return false;
    };
    for (TFRM_ACCEPT *w : FRM_ACP_LIST)
        if (w && w->isVisible())
            return refuse(intake);
    if (FRM_MOD_LIST[0] && FRM_MOD_LIST[0]->isVisible())
        return refuse(modify);
    for (int i = 5; i < 10; ++i)
        if (FRM_ACP_QUICK[i] && FRM_ACP_QUICK[i]->isVisible())
            return refuse(intake);
    if (FRM_MOD_QUICK[1] && FRM_MOD_QUICK[1]->isVisible())
        return refuse(modify);
    return true;
}

// (Re)connects to the network caller-ID server and announces this console. The notices are in
// frm_main_notices.cpp; the top menu, status bar and rider panel in frm_main_menu.cpp and frm_main_panels.cpp.
bool TFRM_MAIN::fnc_cid_conf()
{
    // Shared by the loader's cidConfigured and the device reconnector. idtCID is not checked, so
    // it must exist before either of them runs.
    return idtCID->connectAndAnnounce();
}

// This and the list methods below only forward to the kv loaders and keep nothing in the window.
void TFRM_MAIN::proc_syscode()
{
    kv::loadSystemCodes();
}
void TFRM_MAIN::procO3List()
{
    kv::loadO3Codes();
}
void TFRM_MAIN::procPTList()
{
    kv::loadPtCodes();
}
void TFRM_MAIN::proc_HdList()
{
    kv::loadHeadOffices();
}
void TFRM_MAIN::proc_BrList()
{
    kv::loadBranches();
}
void TFRM_MAIN::proc_Dvry_Out_List()
{
    kv::loadDeliveryTypes();
}
void TFRM_MAIN::proc_StList()
{
    kv::loadStores();
}
void TFRM_MAIN::proc_Goods_group()
{
    kv::loadGoodsGroups();
}

void TFRM_MAIN::proc_GetStInfo(const QString &stCode)
{
    kv::reloadStore(stCode);
}
void TFRM_MAIN::proc_Goods2(const QString &stCode, bool startAfresh)
{
    // The kv:: prefix is essential: without it the name would resolve to this method, which would
    // call itself without end. The same holds for proc_St_Favarity3.
    kv::proc_Goods2(stCode, startAfresh);
}
void TFRM_MAIN::proc_St_Favarity3(const QString &sStCode, bool bClear)
{
    kv::proc_St_Favarity3(sStCode, bClear);
}
void TFRM_MAIN::proc_Add_StNo(const QString &stCode)
{
    kv::addStore(stCode);
}
