/*
 * Fills the session's reference lists after the login and again on request, then brings the
 * window's pickers in line with them. run() goes through listSteps() and then closing();
 * reInitialize() reloads part of the same lists while housekeeping and polling are held off.
 * Server reads pass through read(), which collects the names of lost lists in m_unread, and
 * tellUnreadLists() shows them in one box at the end. A branch selection the login could not apply
 * is remembered in g_branchSelectionPending until a full reInitialize() finds branches listed and
 * applies it.
 */
#include "session/lists/loader.h"

#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "session/lists/reflists_common.h"

#include <QSet>

#include <exception>
#include <stdexcept>

// Set by listSteps() before the branch selection is restored and counted; an agent's login skips
// that part and leaves it unchanged.
int gi_BrComboFirstIdx = 0;

namespace kv {

namespace {

// Not owned: whoever installs the window must set null before destroying it. Read it through
// loaderWindow(), which copes with null.
LoaderWindow *g_window = nullptr;
// The login's load listed no branch: the branch selection (the saved one, or every branch) is still to be
// applied, when "동기화" lists them.
bool g_branchSelectionPending = false;

LoaderWindow &fallbackWindow()
{
    // Built on first use and kept for the program's life, so the reference handed out stays valid.
    static WindowlessLoader none;
    return none;
}

// The pointer must not be null, since rethrowing a null one is undefined; both callers test it
// first. Rethrowing is the way to get back at the exception's type and its text, which is decoded
// as UTF-8.
QString exceptionText(const std::exception_ptr &ep)
{
    try {
        std::rethrow_exception(ep);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

// One object serves both roles, so the steps made inside the list loaders reach the same progress
// window as m_w.step(). Null uninstalls both.
void setLoaderWindow(LoaderWindow *window)
{
    g_window = window;
    setLoaderProgress(window);
}

LoaderWindow &loaderWindow()
{
    return g_window ? *g_window : fallbackWindow();
}

// An empty type gives a null QChar, which equals none of '1', '5' or '7'; such a user therefore
// takes the non-agent path in the loader.
QChar userKind()
{
    const QString type = USER_INFO.USER_TYPE_CD.str();
    return type.isEmpty() ? QChar() : type.at(0);
}

// The result holds ascending positions in itemCodes. With saved codes "A1 " and "B2", items "",
// "A1", "B2", "C3" and firstIdx 1, only 3 is returned: the blanks around "A1 " are trimmed, and
// item 0 lies before the first branch. An empty saved list returns every item from firstIdx on,
// which is why restoreBranchSelection() leaves before calling with one.
QList<int> branchItemsToUncheck(const QStringList &savedCodes, const QStringList &itemCodes, int firstIdx)
{
    // Each saved entry is one whole branch code: a code that merely contains another branch's code (or is
    // contained in one) does not keep that branch checked.
    QSet<QString> saved;
    for (const QString &c : savedCodes)
        saved.insert(c.trimmed());
    QList<int> out;
    // A negative firstIdx is raised to 0 so that at(i) stays in range; one past the end returns an
    // empty list.
    for (int i = qMax(0, firstIdx); i < itemCodes.size(); ++i) {
        if (!saved.contains(itemCodes.at(i).trimmed()))
            out.append(i);
    }
    return out;
}

// Detects a loss by comparing the shared counter of lost reads before and after the load, because
// the loaders return nothing. A name is kept once however often it is lost: an agent's login reads
// "코드 목록" twice, for loadO3Codes() and loadPtCodes(). If the load throws, the comparison is not
// reached.
template <typename Load> void ReferenceLoader::read(const QString &what, Load load)
{
    const int before = reflists::lostListReads();
    load();
    if (reflists::lostListReads() > before && !m_unread.contains(what))
        m_unread << what;
}

QString ReferenceLoader::unreadListsText(const QStringList &lists)
{
    return QStringLiteral("서버에서 다음 목록을 읽지 못했습니다: %1\n"
                          "화면의 목록과 건수가 비어 있거나 맞지 않을 수 있습니다. 위의 \"동기화\"를 눌러 다시 "
                          "읽으세요.")
        .arg(lists.join(QStringLiteral(", ")));
}

// Called last by run() and reInitialize(), so that all losses of one pass share a single box,
// after any failure box.
void ReferenceLoader::tellUnreadLists()
{
    if (m_unread.isEmpty())
        return;
    proc_WriteLog(QStringLiteral("NEW LOG : lists not read: ") + m_unread.join(QStringLiteral(", ")));
    // The text has to be built before the clear below. Emptying m_unread makes the next pass on
    // this object report only its own losses.
    const QString text = unreadListsText(m_unread);
    m_unread.clear();
    func_ShowMsg(text, kv::notDoneBoxKind());
}

void ReferenceLoader::logStart(const QString &name)
{
    proc_WriteLog(QStringLiteral("NEW LOG : ") + name + QStringLiteral(" Start"));
}

// Two nested try blocks: the inner one holds back a failure of listSteps() so that closing() still
// runs, the outer one turns whatever is left into one message box. If closing() throws as well,
// its exception is the one shown and the earlier one is dropped.
void ReferenceLoader::run()
{
    proc_WriteLog(QStringLiteral("NEW LOG : Initialize Timer Start"));
    // Kept outside the handlers so that the box is shown after the catch block has been left.
    std::exception_ptr failure;
    try {
        m_w.setHousekeeping(false);
        m_w.processEvents();
        m_w.advanceGaugeQuietly();
        m_w.setBusyCursor(true);
        m_w.markCurrentMenuButton(true);
        m_w.setMainEnabled(false);
        std::exception_ptr inner;
        try {
            listSteps();
        } catch (...) {
            inner = std::current_exception();
        }
        // The window is usable again and notices and messages are set up whatever happened above.
        closing();
        // Thrown again only after closing(), to reach the same message as a failure of the steps
        // above.
        if (inner)
            std::rethrow_exception(inner);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        func_ShowMsg(QStringLiteral("frmMain[tmr_InitializationTimer]:") + exceptionText(failure), QStringLiteral("I"));
    tellUnreadLists();
}

// The order matters. loadSystemCodes() empties COM_CODE_LIST when a reply arrives, so it comes
// before the code loaders that append to it; the pickers are filled after the lists they show. An
// exception from any step skips the rest, including the DATA_STATUS mark near the end.
void ReferenceLoader::listSteps()
{
    const QChar kind = userKind();
    // Agents get no delivery types, stores, goods, phones, riders or sharing groups, and none of
    // the board and rider pickers are filled for them.
    const bool agent = kind == QLatin1Char('1');

    logStart(QStringLiteral("proc_syscode"));
    read(QStringLiteral("시스템 코드"), [] { loadSystemCodes(); });
    m_w.step();
    logStart(QStringLiteral("procO3List"));
    read(QStringLiteral("코드 목록"), [] { loadO3Codes(); });
    m_w.step();
    logStart(QStringLiteral("proc_HdList"));
    read(QStringLiteral("본사 목록"), [] { loadHeadOffices(); });
    m_w.step();
    logStart(QStringLiteral("proc_BrList"));
    read(QStringLiteral("지사 목록"), [] { loadBranches(); });
    m_w.step();
    if (!agent) {
        logStart(QStringLiteral("proc_Dvry_Out_List"));
        read(QStringLiteral("배송 구분 목록"), [] { loadDeliveryTypes(); });
        m_w.step();
        logStart(QStringLiteral("proc_StList"));
        read(QStringLiteral("가맹점 목록"), [] { loadStores(); });
        m_w.step();
        logStart(QStringLiteral("proc_Goods_group"));
        read(QStringLiteral("상품 그룹"), [] { loadGoodsGroups(); });
        m_w.step();
    }
    logStart(QStringLiteral("proc_LoadConfigAddrInfo"));
    // Comes before loadAddressFiles(), which opens only the files of provinces switched on in
    // gs_AreaYN.
    read(QStringLiteral("주소 설정"), [] { loadAddressConfig(USER_INFO.GUBUN.str()); });
    logStart(QStringLiteral("proc_Load_Addr"));
    // Not wrapped in read(): it reads local files, so no server reply can be lost. It also makes
    // progress steps of its own, besides the one below.
    loadAddressFiles();
    m_w.step();
    logStart(QStringLiteral("proc_Sys_Addr"));
    read(QStringLiteral("주소 목록"), [] { loadSystemAddresses(); });
    m_w.step();
    if (!agent) {
        logStart(QStringLiteral("proc_Load_TelList"));
        read(QStringLiteral("가맹점 전화번호"), [] { loadStorePhones(); });
        m_w.step();
        logStart(QStringLiteral("proc_Load_WkTelList"));
        read(QStringLiteral("배송원 전화번호"), [] { loadRiderPhones(); });
        m_w.step();
        logStart(QStringLiteral("GetMyWorkList"));
        read(QStringLiteral("배송원 목록"), [] { loadRiders(); });
        m_w.step();
    }

    // A '7' user with DVRY_MNG_YN "Y" gets the picker with its leading "전체" item, other non-agents
    // get it without, and for an agent it is not filled.
    if (m_w.hasPastOrdersWindow()) {
        if (kind == QLatin1Char('7') && USER_INFO.DVRY_MNG_YN == "Y") {
            logStart(QStringLiteral("proc_GetComboMngBrList"));
            m_w.fillPastOrdersBranches(true);
        } else if (!agent) {
            logStart(QStringLiteral("proc_GetComboMngBrList"));
            m_w.fillPastOrdersBranches(false);
        }
    }

    if (agent) {
        read(QStringLiteral("코드 목록"), [] { loadPtCodes(); });
    } else {
        logStart(QStringLiteral("proc_Share_List"));
        read(QStringLiteral("공유 그룹"), [] { loadShareGroups(); });
        m_w.step();

        // Has to be set before restoreBranchSelection() and the branch count below, which both
        // start from it.
        gi_BrComboFirstIdx = kind == QLatin1Char('7') ? 1 : 0;
        const bool withAll = kind != QLatin1Char('5');

        // The tag stays 1 while the board pickers are filled and unchecked, so that the change
        // handler does not react to half-filled pickers. It goes back to 0 before the close-up
        // handler applies the finished selection.
        m_w.setBoardBranchTag(1);
        logStart(QStringLiteral("SetComboBrNameList"));
        m_w.fillBoardBranchNames(withAll);
        logStart(QStringLiteral("SetComboBrCodeList"));
        m_w.fillBoardBranchCodes(withAll);
        logStart(QStringLiteral("SetComboDvryTypeCDList"));
        m_w.fillBoardDvryTypes(withAll);

        m_w.setRiderBranchTag(1);
        logStart(QStringLiteral("SetComboBrNameList2"));
        m_w.fillRiderBranchNames(withAll);
        logStart(QStringLiteral("SetComboBrCodeList2"));
        m_w.fillRiderBranchCodes(withAll);
        logStart(QStringLiteral("procDvryBRSelectAddList"));
        m_w.fillRiderBranchList();
        m_w.setRiderBranchTag(0);

        logStart(QStringLiteral("GORDBR_SELECT_LIST"));
        // Needs both branch pickers filled: it takes the codes from one and unchecks items in the
        // other.
        restoreBranchSelection();

        logStart(QStringLiteral("SetBrStCodeList"));
        // SetBrStCodeList() only appends, so the three lists are emptied first; otherwise a second
        // pass would double them.
        gsl_BrStShortName.clear();
        gsl_BrStCode.clear();
        gsl_BrStName.clear();
        SetBrStCodeList();

        logStart(QStringLiteral("SetComboBrStList"));
        m_w.fillBoardMasterStores(withAll);

        // Leaves a leading "전체" item out of the count: 6 items with a first index of 1 make 5
        // branches.
        gi_SelBrCount = m_w.boardBranchCount() - gi_BrComboFirstIdx;
        m_w.boardBranchPropertiesChange(); // returns at once: the tag is still 1
        m_w.setBoardBranchTag(0);
        // With no branch listed (the list could not be read) the selection is not applied: the picker holds
        // only the user's group, under no branch's code; applied, it would count no order and overwrite the
        // saved selection.
        g_branchSelectionPending = gsl_BrCode.isEmpty();
        if (!g_branchSelectionPending)
            m_w.boardBranchPropertiesCloseUp();
        else
            proc_WriteLog(QStringLiteral("NEW LOG : no branch listed: the branch selection waits"));

        logStart(QStringLiteral("procDvryBRSelectWkCount"));
        m_w.countRidersOfBranches();
        logStart(QStringLiteral("proc_Filter"));
        m_w.boardFilter();
        logStart(QStringLiteral("proc_Dvry_List"));
        m_w.boardDvryList();
        m_w.step();
        logStart(QStringLiteral("proc_Com_CS_Code"));
    }
    read(QStringLiteral("서버 설정"), [] { loadServerConfig(); });
    m_w.step();

    if (func_HasAuthGrade(4)) {
        gs_CurForm = QStringLiteral("FRM_ORD");
        m_w.bringBoardToFront();
    }
    m_w.setBusyCursor(false);
    if (CID_INFO.Use_yn == "1") {
        m_w.showCidImage(true);
        m_w.cidConfigured();
    } else {
        m_w.showCidImage(false);
    }
    logStart(QStringLiteral("proc_Load_Main"));
    m_w.loadHomePage();
    m_w.step();
    logStart(QStringLiteral("proc_Set_Stat"));
    m_w.fillStatusBar();
    m_w.step();
    // Set only when every step before it went through without an exception; a lost list alone does
    // not prevent it, because read() merely notes the loss.
    USER_INFO.DATA_STATUS = QStringLiteral("1");
    m_w.openDeliveryHome();
}

// Without a saved selection the pickers stay as they were filled. This only changes the check
// marks; the caller applies them with boardBranchPropertiesCloseUp().
void ReferenceLoader::restoreBranchSelection()
{
    if (gsl_SelBrCode.isEmpty())
        return;
    const QList<int> off = branchItemsToUncheck(gsl_SelBrCode, m_w.boardBranchCodes(), gi_BrComboFirstIdx);
    for (int i : off) {
        // The positions come from the code picker while the items belong to the name picker, so a
        // position beyond the shorter name picker is skipped.
        if (i < m_w.boardBranchCount())
            m_w.uncheckBoardBranch(i);
    }
    // Item 0 is "전체" for this kind and lies before the first branch index, so the list above never
    // contains it. It must not stay checked once a single branch is off.
    if (userKind() == QLatin1Char('7') && !off.isEmpty())
        m_w.uncheckBoardBranch(0);
}

// Enables the main window and housekeeping before anything else, so that a failure in the notices
// or messages cannot leave the window locked.
void ReferenceLoader::closing()
{
    m_w.setMainEnabled(true);
    m_w.setHousekeeping(true);
    logStart(QStringLiteral("proc_Notice_Info"));
    m_w.loadNotices();
    m_w.step();
    m_w.createMessageWindows();
    // False while the day's messages are read back and true again afterwards, which lets other
    // code tell replayed messages from new ones.
    gb_MsgReplayDone = false;
    m_w.loadMessages();
    m_w.step();
    gb_MsgReplayDone = true;
    m_w.markCurrentMenuButton(true);
    if (gb_PollGate)
        m_w.closeProgress();
    proc_WriteLog(QStringLiteral("NEW LOG : Initialize Timer End"));
}

// Part type 0 also reloads head offices, branches, delivery types and sharing groups and refills
// the branch pickers; type 1 leaves those alone. An agent with type 1 thus reloads only the
// address list. As in run(), an inner try holds a failure back until the window, gate and timers
// are restored.
bool ReferenceLoader::reInitialize(int partType)
{
    bool done = false;
    std::exception_ptr failure;
    try {
        m_w.clearPinnedNoticeFlag();
        m_w.setHousekeeping(false);
        m_w.setBoardPoll(false);
        // Closed for the whole reload and opened again below, whether the reload succeeded, failed
        // or was refused.
        gb_PollGate = false;
        m_w.processEvents();
        std::exception_ptr inner;
        try {
            // intakeClosed() shows a box when it refuses, so it is asked only for a full reload;
            // the order of the two tests keeps type 1 from ever showing it.
            if (partType == 0 && !m_w.intakeClosed()) {
                // Refused: nothing is reloaded; the closing part below restores timers, gate and window.
            } else {
                const bool agent = userKind() == QLatin1Char('1');
                const bool withAll = userKind() != QLatin1Char('5');
                m_w.showProgressForSync();
                m_w.setBusyCursor(true);
                m_w.setMainEnabled(false);
                if (partType == 0) {
                    read(QStringLiteral("본사 목록"), [] { loadHeadOffices(); });
                    m_w.step();
                    read(QStringLiteral("지사 목록"), [] { loadBranches(); });
                    m_w.step();
                    read(QStringLiteral("배송 구분 목록"), [] { loadDeliveryTypes(); });
                    m_w.step();
                }
                if (!agent) {
                    read(QStringLiteral("가맹점 목록"), [] { loadStores(); });
                    m_w.step();
                    read(QStringLiteral("상품 그룹"), [] { loadGoodsGroups(); });
                    m_w.step();
                }
                read(QStringLiteral("주소 목록"), [] { loadSystemAddresses(); });
                m_w.step();
                if (!agent) {
                    read(QStringLiteral("가맹점 전화번호"), [] { loadStorePhones(); });
                    m_w.step();
                    read(QStringLiteral("배송원 전화번호"), [] { loadRiderPhones(); });
                    m_w.step();
                    read(QStringLiteral("배송원 목록"), [] { loadRiders(); });
                    m_w.step();
                }
                if (partType == 0) {
                    // The board may not exist at this point, unlike the rider panel, whose pickers
                    // are refilled without such a test.
                    if (m_w.hasBoard()) {
                        m_w.clearBoardSyncStamps();
                        m_w.setBoardBranchTag(1);
                        m_w.fillBoardBranchNames(withAll);
                        m_w.fillBoardBranchCodes(withAll);
                        m_w.setBoardBranchTag(0);
                    }
                    m_w.setRiderBranchTag(1);
                    m_w.fillRiderBranchNames(withAll);
                    m_w.fillRiderBranchCodes(withAll);
                    m_w.fillRiderBranchList();
                    m_w.setRiderBranchTag(0);
                    // The selection the login could not apply, now that the branches are listed.
                    if (g_branchSelectionPending && m_w.hasBoard() && !gsl_BrCode.isEmpty()) {
                        proc_WriteLog(QStringLiteral("NEW LOG : the branch selection that waited applied"));
                        // Works on the branch pickers refilled just above, so it cannot move ahead
                        // of them. The pending mark is cleared last: if applying throws, the
                        // selection goes on waiting for the next full pass.
                        restoreBranchSelection();
                        m_w.boardBranchPropertiesCloseUp();
                        g_branchSelectionPending = false;
                    }
                    read(QStringLiteral("공유 그룹"), [] { loadShareGroups(); });
                    m_w.step();
                }
                m_w.closeProgress();
                m_w.setBusyCursor(false);
                USER_INFO.DATA_STATUS = QStringLiteral("1");
                if (func_HasAuthGrade(4))
                    m_w.bringBoardToFront();
                m_w.markCurrentMenuButton(true);
                // The last statement of the reload, so a refusal or an exception leaves the result
                // false.
                done = true;
            }
        } catch (...) {
            inner = std::current_exception();
        }
        m_w.setMainEnabled(true);
        gb_PollGate = true;
        m_w.setHousekeeping(true);
        m_w.setBoardPoll(true);
        if (inner)
            std::rethrow_exception(inner);
    } catch (...) {
        failure = std::current_exception();
        // Matters when one of the restoring calls above throws after the reload itself had already
        // set the result to true.
        done = false;
    }
    if (failure)
        func_ShowMsg(QStringLiteral("frmMain[reInitialization]:") + exceptionText(failure), QStringLiteral("I"));
    tellUnreadLists();
    return done;
}

} // namespace kv

// Each row marked "Y" adds one entry to all three lists, so one index addresses the same store in
// each: with marks Y, N, Y the third row lands at index 1. The lists are not cleared here. The
// loop stops at the shorter of gsl_StNo and ST_LIST, which keeps at(i) in range.
void SetBrStCodeList()
{
    for (int i = 0; i < gsl_StNo.count() && i < ST_LIST.size(); ++i) {
        const TST_LIST &st = ST_LIST.at(i);
        if (st.BR_MASTER_YN.str() == QLatin1String("Y")) {
            gsl_BrStShortName.append(st.ST_CODE.str());
            gsl_BrStName.append(st.DVRY_TYPE_CD.str());
            gsl_BrStCode.append(st.BR_CODE.str());
        }
    }
}
