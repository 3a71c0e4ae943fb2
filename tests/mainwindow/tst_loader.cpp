// The reference-list loader and re-synchronisation against the test server's demo organisation: the
// exact order of requests and of the loader's log lines per user kind, the closing part that always
// runs, the re-synchronisation refused while an intake window is open and the store-side reload.

#include "../session/reflists_testkit.h"
#include "courier/frm_accept_quick.h"
#include "intake/page/frm_accept.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/past/frm_ord_old.h"
#include "orders/sameday/samedayboard.h"
#include "testenv.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/imagecombobox.h"

#include <QSignalSpy>
#include <QToolButton>

#include <stdexcept>

namespace {

// Records the window-side steps; answers the board's picker questions from fixed lists.
class RecordingWindow : public kv::WindowlessLoader
{
public:
    // The journal of window steps, in the order the loader made them. Several tests compare the
    // whole list, so adding, dropping or moving a noted step in the loader changes their expected
    // result.
    QStringList calls;
    // Answered the other way round by intakeClosed(): true here makes a full re-synchronisation
    // give up.
    bool intakeOpen = false;
    bool throwInAddressStep = false;
    // Stands in for the branch items of the board's picker. It is empty unless a test fills it,
    // and then there is nothing to uncheck.
    QStringList branchCodes;
    // The item indices in the order the loader unchecked them; the order is part of what the tests
    // compare.
    QList<int> unchecked;

    void note(const QString &s) { calls << s; }
    // Progress steps are counted and kept out of calls, so the compared lists do not depend on how
    // many there are.
    void step() override { ++steps; }
    void setMainEnabled(bool on) override { note(on ? QStringLiteral("enable") : QStringLiteral("disable")); }
    void setHousekeeping(bool on) override
    {
        note(on ? QStringLiteral("housekeeping on") : QStringLiteral("housekeeping off"));
    }
    void setBoardPoll(bool on) override { note(on ? QStringLiteral("poll on") : QStringLiteral("poll off")); }
    // The question itself is noted, so a test can tell a loader that asked from one that did not.
    bool intakeClosed() override
    {
        note(QStringLiteral("check intake"));
        return !intakeOpen;
    }
    void showProgressForSync() override { note(QStringLiteral("sync progress")); }
    void closeProgress() override { note(QStringLiteral("close progress")); }
    bool hasPastOrdersWindow() override { return true; }
    // The bool goes into the text as a number, giving "all=1" or "all=0". The expected lists are
    // written in the same form.
    void fillPastOrdersBranches(bool all) override { note(QStringLiteral("past orders all=%1").arg(all)); }
    bool hasBoard() override { return true; }
    void fillBoardBranchNames(bool all) override { note(QStringLiteral("board names all=%1").arg(all)); }
    void fillBoardBranchCodes(bool all) override { note(QStringLiteral("board codes all=%1").arg(all)); }
    void fillBoardDvryTypes(bool all) override { note(QStringLiteral("board types all=%1").arg(all)); }
    void fillBoardMasterStores(bool all) override { note(QStringLiteral("board stores all=%1").arg(all)); }
    QStringList boardBranchCodes() override { return branchCodes; }
    int boardBranchCount() override { return int(branchCodes.size()); }
    void uncheckBoardBranch(int i) override { unchecked << i; }
    void boardBranchPropertiesCloseUp() override { note(QStringLiteral("apply branches")); }
    void bringBoardToFront() override { note(QStringLiteral("board front")); }
    void boardDvryList() override { note(QStringLiteral("rider list")); }
    // This override and the three after it do nothing and leave no entry, so the expected lists
    // say nothing about them.
    void applyCodeColumns() override {}
    void applyOrderPathColumns() override {}
    void applyPosTypeColumns() override {}
    void buildCancelMenus() override {}
    void openDeliveryHome() override { note(QStringLiteral("cxButton5Click")); }
    void loadHomePage() override { note(QStringLiteral("home page")); }
    // The expected lists of loaderOrderByUserKind have no "cid connect" entry, so a load that
    // asked this question would fail that test.
    bool cidConfigured() override
    {
        note(QStringLiteral("cid connect"));
        return true;
    }
    void loadNotices() override { note(QStringLiteral("notices")); }
    void createMessageWindows() override { note(QStringLiteral("message windows")); }
    void loadMessages() override { note(QStringLiteral("replay")); }
    // The place where a test can break the load halfway. The text of the exception must reappear
    // in the box the loader shows, and steps that come later in the load must then be absent from
    // calls.
    void fillRiderBranchList() override
    {
        if (throwInAddressStep)
            throw std::runtime_error("rider panel broke");
    }
    int steps = 0;
};

// Procedure names as the test server reports them in s.procedures(). The expected request lists
// are built from these constants, and their order is compared too.
const QString kCodes = QStringLiteral("CS00_01_V02");
const QString kHd = QStringLiteral("CS00_02_V01");
const QString kBr = QStringLiteral("CS00_03_V01");
const QString kDvry = QStringLiteral("CS00_08_V01");
const QString kSt = QStringLiteral("CS00_04_V02");
const QString kGrp = QStringLiteral("CS00_05_V01");
const QString kSysAddr = QStringLiteral("CS00_12_V01");
const QString kStoreTel = QStringLiteral("CS00_14_V01");
const QString kRiderTel = QStringLiteral("CS00_15_V01");
const QString kRiders = QStringLiteral("CS00_16_V01");
const QString kShare = QStringLiteral("CS00_09_V01");
const QString kConfig = QStringLiteral("CS00_10_V01");

// Picks the loader's own lines out of the log and cuts off the ten characters of the prefix, so
// "NEW LOG : proc_BrList Start" becomes "proc_BrList Start". Other log lines may stand in between
// without upsetting a comparison.
QStringList loaderLines(const QStringList &log)
{
    QStringList out;
    for (const QString &l : log)
        if (l.startsWith(QLatin1String("NEW LOG : ")))
            out << l.mid(10);
    return out;
}

// Collects the description of each item whether it is checked or not, so two pickers can be
// compared by content and order alone.
QStringList descriptions(const kv::CheckComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->itemCount(); ++i)
        out << c->itemDescription(i);
    return out;
}

// Lets a long list of step names be written as one string. Doubled spaces, easily made where two
// literals are joined, produce no empty entries.
QStringList names(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TstLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // One row per kind of user. The expected lists are put together from shared pieces, because a
    // branch and a head office send the same requests and log the same steps; they differ in the
    // first picker index and in the "all" flag of the window calls.
    void loaderOrderByUserKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("procedures");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("firstIdx");
        QTest::addColumn<QStringList>("calls");

        // Every request of the loader, in order: the address files and province switches are local.
        const QStringList storeSide = {kCodes,    QStringLiteral("CS00_17_V02:O3"),
                                       kHd,       kBr,
                                       kDvry,     kSt,
                                       kGrp,      kSysAddr,
                                       kStoreTel, kRiderTel,
                                       kRiders,   kShare,
                                       kConfig};
        // The first two words, "Initialize" and "Start", are not step names; withEnds cuts them
        // off again and puts the real opening line in their place.
        const QStringList full =
            names("Initialize Start proc_syscode procO3List proc_HdList proc_BrList proc_Dvry_Out_List proc_StList "
                  "proc_Goods_group proc_LoadConfigAddrInfo proc_Load_Addr proc_Sys_Addr proc_Load_TelList "
                  "proc_Load_WkTelList GetMyWorkList proc_GetComboMngBrList proc_Share_List SetComboBrNameList "
                  "SetComboBrCodeList SetComboDvryTypeCDList SetComboBrNameList2 SetComboBrCodeList2 "
                  "procDvryBRSelectAddList GORDBR_SELECT_LIST SetBrStCodeList SetComboBrStList procDvryBRSelectWkCount "
                  "proc_Filter proc_Dvry_List proc_Com_CS_Code proc_Load_Main proc_Set_Stat proc_Notice_Info");
        // An agent's load skips the store, phone, rider and picker steps, and goes from the
        // addresses straight to the main screen.
        const QStringList agent = names("Initialize Start proc_syscode procO3List proc_HdList proc_BrList "
                                        "proc_LoadConfigAddrInfo proc_Load_Addr proc_Sys_Addr proc_Load_Main "
                                        "proc_Set_Stat proc_Notice_Info");
        // Turns step names into the log lines expected for them. The two removeFirst() calls drop
        // "Initialize" and "Start"; "proc_syscode" then becomes "proc_syscode Start", and the
        // timer's start and end lines frame the result. The list comes in by value, so the
        // caller's copy stays whole.
        auto withEnds = [](QStringList l) {
            l.removeFirst();
            l.removeFirst();
            QStringList out{QStringLiteral("Initialize Timer Start")};
            for (const QString &n : l)
                out << n + QStringLiteral(" Start");
            out << QStringLiteral("Initialize Timer End");
            return out;
        };
        // The end of the load, shared by the three kinds of user. The window is enabled before
        // notices and messages are loaded, and the progress window closes last.
        const QStringList tail = {
            QStringLiteral("board front"),     QStringLiteral("home page"),       QStringLiteral("cxButton5Click"),
            QStringLiteral("enable"),          QStringLiteral("housekeeping on"), QStringLiteral("notices"),
            QStringLiteral("message windows"), QStringLiteral("replay"),          QStringLiteral("close progress")};
        // The window calls for a user with a board. The flag says whether the pickers get an entry
        // for all branches in front: "1" for the head office, "0" for a branch.
        auto boardCalls = [&](bool all) {
            const QString a = all ? QStringLiteral("1") : QStringLiteral("0");
            QStringList c = {QStringLiteral("housekeeping off"), QStringLiteral("disable"),
                             QStringLiteral("past orders all=%1").arg(a == QLatin1String("1") ? 1 : 0),
                             QStringLiteral("board names all=") + a, QStringLiteral("board codes all=") + a,
                             QStringLiteral("board types all=") + a, QStringLiteral("board stores all=") + a,
                             // The branch selection applied, then, after the filter, the board's riders.
                             QStringLiteral("apply branches"), QStringLiteral("rider list")};
            return c + tail;
        };
        // An agent has none of the picker calls: after switching off housekeeping and the window,
        // the journal goes straight on to the common end.
        QStringList agentCalls = {QStringLiteral("housekeeping off"), QStringLiteral("disable")};
        agentCalls += tail;

        // Besides the shorter list, an agent's load asks for the PT codes, which the two other
        // kinds do not request. That difference returns in the code count checked by the test.
        QTest::newRow("call-centre agent")
            << QStringLiteral("1001") << QStringList{kCodes,   QStringLiteral("CS00_17_V02:O3"), kHd,    kBr,
                                                     kSysAddr, QStringLiteral("CS00_17_V02:PT"), kConfig}
            << withEnds(agent) << 0 << agentCalls;
        QTest::newRow("branch") << QStringLiteral("5001") << storeSide << withEnds(full) << 0 << boardCalls(false);
        // The head office's past-orders picker has "전체" only with branch delivery management (not here).
        QStringList hq = boardCalls(true);
        // Entry 2 is the past-orders call, after "housekeeping off" and "disable"; the remaining
        // calls keep all=1.
        hq[2] = QStringLiteral("past orders all=0");
        QTest::newRow("head office") << QStringLiteral("7001") << storeSide << withEnds(full) << 1 << hq;
    }

    // Runs the whole load against the test server and compares four orders at once: requests, log
    // lines, window calls and, through them, the closing steps. The lists are compared whole, so a
    // step done twice fails as surely as one left out.
    void loaderOrderByUserKind()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, procedures);
        QFETCH(QStringList, lines);
        QFETCH(int, firstIdx);
        QFETCH(QStringList, calls);
        reftest::Session s(type);
        QVERIFY(s.connected);
        RecordingWindow w;
        // The window is set as the global loader window and also handed to ReferenceLoader, so
        // code that goes through the global reaches the same recorder.
        kv::setLoaderWindow(&w);
        gb_PollGate = true;
        kv::ReferenceLoader(w).run();

        QCOMPARE(s.procedures(), procedures);
        QCOMPARE(loaderLines(s.logLines()), lines);
        QCOMPARE(gi_BrComboFirstIdx, firstIdx);
        QCOMPARE(w.calls, calls);
        // Marks a load that ran to its end. In the exception test below the same field must stay
        // empty.
        QCOMPARE(USER_INFO.DATA_STATUS.str(), QStringLiteral("1"));
        QVERIFY(gb_MsgReplayDone);
        // Several pages: every code of the demo table and every store of the user's branch arrived.
        // The order-path (and for agents the POS-type) rows, which the common codes leave out, are appended
        // to them: each code once.
        kvts::Dataset &d = s.fx->data();
        const bool agent = type.startsWith(QLatin1Char('1'));
        // An agent must hold as many codes as the table has rows. The others hold that number less
        // the PT rows, which they never asked for. Comparing sizes also catches a code that was
        // added twice.
        QCOMPARE(COM_CODE_LIST.size(),
                 d.rows(kvts::reference::tCodes).size() -
                     (agent ? 0 : d.findRows(kvts::reference::tCodes, 0, QStringLiteral("PT")).size()));
        if (type.startsWith(QLatin1Char('1'))) {
            // Agents load no stores, so their store index must stay empty, while the other kinds
            // must have at least one store in theirs.
            QVERIFY(gsl_StNo.isEmpty());
            QVERIFY(kv::codeItemIndex(kv::codePickers().CCB_PT, QStringLiteral("P01")) >= 0);
        } else {
            QVERIFY(gsl_StNo.count() > 0);
            QVERIFY(!gsl_BrStShortName.isEmpty()); // the branch master stores
        }
    }

    // The recorder throws in the middle of filling the pickers. The loader has to catch it, still
    // run its closing part and show the message in one box; the exception must not reach the
    // caller.
    void anExceptionStillRunsTheClosingPartThenReports()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        RecordingWindow w;
        w.throwInAddressStep = true;
        kv::setLoaderWindow(&w);
        kv::test::MsgBoxAnswerer boxes;
        // The box appears inside run(), so its answer has to be waiting beforehand.
        boxes.ok();
        kv::ReferenceLoader(w).run();
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("frmMain[tmr_InitializationTimer]:rider panel broke"));
        // Pickers after the failing step, the start screen and the receipt flag were skipped ...
        QVERIFY(!w.calls.contains(QStringLiteral("board stores all=0")));
        QVERIFY(!w.calls.contains(QStringLiteral("cxButton5Click")));
        QVERIFY(USER_INFO.DATA_STATUS.isEmpty());
        // ... but the window is usable and notices and messages are set up.
        QVERIFY(w.calls.contains(QStringLiteral("enable")));
        QVERIFY(w.calls.contains(QStringLiteral("replay")));
        // The closing log line must still come last, after whatever was logged for the failure.
        QCOMPARE(loaderLines(s.logLines()).constLast(), QStringLiteral("Initialize Timer End"));
    }

    // A list the loader could not read (no reply, a cut or unreadable one) leaves its pickers and the board's
    // counts empty; the user is told once which lists, in the box that waits, and that "동기화" reads them
    // again. A refusal is the server's answer (an empty list), and a list read well is told nothing.
    void listsNotReadAreNamedOnce_data()
    {
        QTest::addColumn<int>("partType"); // -1: the load after the login, else the re-synchronisation's
        QTest::addColumn<QString>("proc");
        QTest::addColumn<int>("fault"); // 0 none, 1 cut reply, 2 unreadable frame, 3 refused, 4 page not JSON
        QTest::addColumn<QStringList>("named");
        QTest::newRow("login, every list read") << -1 << QString() << 0 << QStringList();
        QTest::newRow("login, branches cut") << -1 << kBr << 1 << QStringList{QStringLiteral("지사 목록")};
        QTest::newRow("login, riders unreadable") << -1 << kRiders << 2 << QStringList{QStringLiteral("배송원 목록")};
        QTest::newRow("login, configuration cut") << -1 << kConfig << 1 << QStringList{QStringLiteral("서버 설정")};
        QTest::newRow("login, branches refused") << -1 << kBr << 3 << QStringList();
        QTest::newRow("login, branches not JSON") << -1 << kBr << 4 << QStringList{QStringLiteral("지사 목록")};
        QTest::newRow("sync, stores not JSON") << 0 << kSt << 4 << QStringList{QStringLiteral("가맹점 목록")};
        QTest::newRow("sync, stores cut") << 0 << kSt << 1 << QStringList{QStringLiteral("가맹점 목록")};
        QTest::newRow("store-side sync, stores cut") << 1 << kSt << 1 << QStringList{QStringLiteral("가맹점 목록")};
    }
    // Breaks one request per row and checks what the user is told. The same body serves the load
    // after the login and both kinds of re-synchronisation, chosen by partType.
    void listsNotReadAreNamedOnce()
    {
        QFETCH(int, partType);
        QFETCH(QString, proc);
        QFETCH(int, fault);
        QFETCH(QStringList, named);
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        QVERIFY(s.prepareMainWindow()); // the connection comes back after the cut, as the program's does
        RecordingWindow w;
        kv::setLoaderWindow(&w);
        gb_PollGate = true;
        // Scripted after the session is connected and prepared, so the fault meets the loader's
        // own request. Faults 1 and 2 damage the transfer, while 3 and 4 deliver an intact reply,
        // one with a refusal in it and one with text that is not JSON.
        if (fault == 1)
            s.fx->scriptFault(proc, kvts::Fault::dropMidReply());
        else if (fault == 2)
            s.fx->scriptFault(proc, kvts::Fault::garbageFrame());
        else if (fault == 3)
            s.fx->scriptReply(proc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("자료가 없습니다")));
        else if (fault == 4)
            s.fx->scriptReply(proc, kvts::Reply::single(QStringLiteral("{not json")));
        kv::test::MsgBoxAnswerer boxes;
        // An answer is queued only where a box is expected, once, to match the single box per
        // load.
        if (!named.isEmpty())
            boxes.ok();
        // A re-synchronisation returns true even if one of its lists could not be read; false is
        // what it returns when refused over an open intake window.
        if (partType < 0)
            kv::ReferenceLoader(w).run();
        else
            QVERIFY(kv::ReferenceLoader(w).reInitialize(partType));
        // Keeps the boxes that speak of unread lists and puts the box kind in front of the text,
        // so one comparison covers the kind, the wording and the number of such boxes.
        QStringList told;
        for (const kv::MsgBoxSeam::Shown &box : boxes.shown())
            if (box.text.contains(QStringLiteral("읽지 못했습니다")))
                told << box.kind + QLatin1Char(' ') + box.text;
        if (named.isEmpty()) {
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
            return;
        }
        // The expected list has a single entry, so a second box for the same load would fail here.
        QCOMPARE(told,
                 QStringList{kv::notDoneBoxKind() + QLatin1Char(' ') + kv::ReferenceLoader::unreadListsText(named)});
        // The expected text above comes from the loader's own unreadListsText(), so a change in
        // its wording would pass that comparison. This line pins down the one thing the text must
        // mention.
        QVERIFY(told.constFirst().contains(QStringLiteral("\"동기화\"")));
        // The load went on past the list it could not read.
        QVERIFY(w.calls.contains(QStringLiteral("enable")));
    }

    // With no branch listed at the login (the list could not be read) the selection is not applied: applied to
    // an empty picker it would select nothing and erase the saved one. "동기화" applies it once the branches
    // are listed, and only then.
    void aSelectionTheLoginCouldNotApplyWaitsForSync()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.connected);
        QVERIFY(s.prepareMainWindow());
        RecordingWindow w;
        kv::setLoaderWindow(&w);
        gb_PollGate = true;
        // A scripted fault serves one request. That is why it is scripted again for the first
        // sync, and why the syncs after that one read the branches normally.
        s.fx->scriptFault(kBr, kvts::Fault::dropMidReply());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        kv::ReferenceLoader(w).run();
        QCOMPARE(w.calls.count(QStringLiteral("apply branches")), 0);
        QVERIFY(gsl_BrCode.isEmpty());
        // A sync that again lists none leaves it waiting; one that lists them applies it.
        s.fx->scriptFault(kBr, kvts::Fault::dropMidReply());
        boxes.ok();
        // The journal is emptied before each further run, so a count of "apply branches" belongs
        // to that run alone.
        w.calls.clear();
        // Each run uses a new temporary ReferenceLoader, so the note that a selection is still
        // waiting has to live outside that object.
        QVERIFY(kv::ReferenceLoader(w).reInitialize(0));
        QCOMPARE(w.calls.count(QStringLiteral("apply branches")), 0);
        w.calls.clear();
        QVERIFY(kv::ReferenceLoader(w).reInitialize(0));
        QCOMPARE(w.calls.count(QStringLiteral("apply branches")), 1);
        w.calls.clear();
        // Once applied, the selection is no longer waiting: a further sync lists the branches
        // again but must leave the user's present choice alone.
        QVERIFY(kv::ReferenceLoader(w).reInitialize(0));
        QCOMPARE(w.calls.count(QStringLiteral("apply branches")), 0);
        // A login that lists them applies it there.
        w.calls.clear();
        kv::ReferenceLoader(w).run();
        QCOMPARE(w.calls.count(QStringLiteral("apply branches")), 1);
    }

    // An open intake window stops a full re-synchronisation before the first request. What was
    // switched off for the question must be switched on again, and the poll gate must be open as
    // before.
    void reSyncRefusedWhileIntakeIsOpenRestoresTimersAndGate()
    {
        reftest::Session s(QStringLiteral("5001"));
        RecordingWindow w;
        w.intakeOpen = true;
        kv::setLoaderWindow(&w);
        gb_PollGate = true;
        QVERIFY(!kv::ReferenceLoader(w).reInitialize(0));
        QVERIFY(s.fx->requests().isEmpty());
        QVERIFY(gb_PollGate);
        // Housekeeping and the poll stop before the question is asked, and the last three calls
        // undo that. There is no "disable" in the list, because the refusal comes before the
        // window would be locked.
        QCOMPARE(w.calls, (QStringList{QStringLiteral("housekeeping off"), QStringLiteral("poll off"),
                                       QStringLiteral("check intake"), QStringLiteral("enable"),
                                       QStringLiteral("housekeeping on"), QStringLiteral("poll on")}));
    }

    void reSyncPartTypes_data()
    {
        QTest::addColumn<int>("partType");
        QTest::addColumn<QStringList>("procedures");
        // Neither codes, nor the configuration, nor the address files come again.
        QTest::newRow("full") << 0 << QStringList{kHd,      kBr,       kDvry,     kSt,     kGrp,
                                                  kSysAddr, kStoreTel, kRiderTel, kRiders, kShare};
        // Leaves out the head offices, the branches, the delivery list and the sharing list; the
        // stores and what depends on them come again in the same order as in the full run.
        QTest::newRow("store side only") << 1 << QStringList{kSt, kGrp, kSysAddr, kStoreTel, kRiderTel, kRiders};
    }

    // Checks both kinds of re-synchronisation by the requests they send. For part type 1 the
    // intake window is reported open and the call must still succeed, since that path does not
    // ask.
    void reSyncPartTypes()
    {
        QFETCH(int, partType);
        QFETCH(QStringList, procedures);
        reftest::Session s(QStringLiteral("5001"));
        RecordingWindow w;
        w.intakeOpen = true; // the store-side reload does not ask
        if (partType == 0)
            w.intakeOpen = false;
        kv::setLoaderWindow(&w);
        // A name other than the board's, so it would show if the loader overwrote it.
        gs_CurForm = QStringLiteral("FRM_ACP");
        QVERIFY(kv::ReferenceLoader(w).reInitialize(partType));
        QCOMPARE(s.procedures(), procedures);
        // Written as a comparison with the part type, so it checks both directions: the full run
        // must ask and fill the board's branch names, and the store-side run must do neither.
        QCOMPARE(w.calls.contains(QStringLiteral("check intake")), partType == 0);
        QCOMPARE(w.calls.contains(QStringLiteral("board names all=0")), partType == 0);
        QVERIFY(gb_PollGate);
        QCOMPARE(USER_INFO.DATA_STATUS.str(), QStringLiteral("1"));
        QCOMPARE(gs_CurForm, QStringLiteral("FRM_ACP")); // the board comes forward; the name stays
        QVERIFY(gsl_StNo.count() > 0);
    }

    // The main window: an open courier-intake window refuses the "동기화" button with its box;
    // timers and the poll gate come back.
    void mainWindowRefusesReSyncWithAnOpenIntakeWindow()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.prepareMainWindow());
        // Declared outside the inner block, so the fake is still there while the main window is
        // destroyed at the end of that block; only afterwards is it uninstalled.
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        {
            TFRM_MAIN main;
            // Handed to the main window on the next line and not deleted by the test; after the
            // block its global pointer is just set to null.
            FRM_ORD = new TFRM_ORD;
            main.addWorkScreen(FRM_ORD);
            // A stack object declared after main, so it is destroyed before it. Its slot in
            // FRM_ACP_QUICK therefore has to be emptied within the block.
            TFRM_ACCEPT_QUICK quick;
            FRM_ACP_QUICK[7] = &quick;
            quick.show();
            // Started by hand so that there is a running poll to restore; the check after the
            // click finds it active again.
            FRM_ORD->TMR_SEARCH->start();
            gb_PollGate = true;
            kv::test::MsgBoxAnswerer boxes;
            boxes.ok();
            main.btnMainTopRefreshClick();
            QCOMPARE(boxes.last().text, QStringLiteral("접수창을 모두 닫은 뒤 동기화 하세요."));
            QVERIFY(s.fx->requests().isEmpty());
            QVERIFY(gb_PollGate);
            QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
            QVERIFY(main.TMR_CHK_PROCESS->isActive());
            QVERIFY(main.isEnabled());
            // Done while quick still exists. Otherwise the slot would point to a destroyed window
            // while main is being taken down.
            FRM_ACP_QUICK[7] = nullptr;
            main.TMR_CHK_PROCESS->stop();
        }
        FRM_ORD = nullptr;
        // The progress window is a global that goes neither with the main window nor with the
        // block, so it is deleted here and its pointer cleared for the next test.
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
        kv::platform::setProcesses(nullptr);
    }

    // "동기화" ends on the live board: it is the current screen, so "인쇄" prints from it and the menu marks
    // "배달&TAKE", not "홈".
    void mainWindowReSyncMakesTheBoardTheCurrentScreen()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.prepareMainWindow());
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        {
            TFRM_MAIN main;
            FRM_ORD = new TFRM_ORD;
            main.addWorkScreen(FRM_ORD);
            gb_PollGate = true;
            // Moves the desk to the home screen first. The board being current after the click can
            // then only come from the re-synchronisation.
            main.proc_Load_Main(0);
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_CHR_MAIN"));
            main.btnMainTopRefreshClick();
            QCOMPARE(gs_CurForm, QStringLiteral("FRM_ORD"));
            // Of the two menu buttons, cxButton5 marks the board and cxButton3 the home screen, so
            // exactly the first must be checked.
            QVERIFY(main.cxButton5->isChecked());
            QVERIFY(!main.cxButton3->isChecked());
            main.TMR_CHK_PROCESS->stop();
        }
        FRM_ORD = nullptr;
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
        kv::platform::setProcesses(nullptr);
    }

    // A saved code that contains another branch's code no longer keeps that branch checked.
    void savedBranchSelectionMatchesWholeCodes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("unchecked");
        // The third code is the second one with a digit added, so a test for a contained text
        // would wrongly take B000002 as saved.
        const QStringList items = {QStringLiteral("B000001"), QStringLiteral("B000002"), QStringLiteral("B0000021")};
        // "B0000021" contains "B000002": only the saved branch stays checked.
        QTest::newRow("containing code") << QStringLiteral("5001") << QStringList{QStringLiteral("B0000021")} << items
                                         << QList<int>{0, 1};
        // The saved codes are in another order than the items; matching goes by the code and not
        // by position, so nothing is unchecked.
        QTest::newRow("all saved") << QStringLiteral("5001")
                                   << QStringList{QStringLiteral("B0000021"), QStringLiteral("B000002"),
                                                  QStringLiteral("B000001")}
                                   << items << QList<int>{};
        // Head office: item 0 is "전체"; something unchecked unchecks it too.
        QTest::newRow("head office") << QStringLiteral("7001") << QStringList{QStringLiteral("B0000021")}
                                     << QStringList{QStringLiteral("0"), QStringLiteral("B000002"),
                                                    QStringLiteral("B0000021")}
                                     << QList<int>{1, 0};
    }

    // Compares the exact order of unchecking. In the head-office row, item 1 (B000002) is not
    // among the saved codes and is unchecked, item 2 (B0000021) is saved and stays. Because
    // something was unchecked, item 0 follows at the end, which gives 1, 0 and not 0, 1.
    void savedBranchSelectionMatchesWholeCodes()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, items);
        QFETCH(QList<int>, unchecked);
        reftest::Session s(type);
        RecordingWindow w;
        w.branchCodes = items;
        kv::setLoaderWindow(&w);
        // Set after the session is made and before the load, which reads the saved selection when
        // it applies the branches.
        gsl_SelBrCode = saved;
        kv::ReferenceLoader(w).run();
        QCOMPARE(w.unchecked, unchecked);
    }

    // Offscreen through the main window's loader: the board's four pickers, the rider panel's two and the
    // past-orders picker are filled from the loaded lists, with "전체" (or "0") first except for a branch.
    void pickersFilledThroughTheLoader_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("dvryMng");
        QTest::addColumn<bool>("all");
        // Separate from "all" because the past-orders picker has its own rule: the head office
        // gets the extra first entry there only with DVRY_MNG_YN set to "Y".
        QTest::addColumn<bool>("pastAll");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("branch") << QStringLiteral("5001") << QString() << false << false
                                << QStringList{QStringLiteral("B000001")};
        // The demo head office has eight branches, all active.
        QStringList hqCodes;
        // Pads the number to six digits with zeros, so 1 gives "B000001" and 8 gives "B000008".
        for (int b = 1; b <= 8; ++b)
            hqCodes << QStringLiteral("B%1").arg(b, 6, 10, QLatin1Char('0'));
        QTest::newRow("head office") << QStringLiteral("7001") << QString() << true << false << hqCodes;
        QTest::newRow("head office managing delivery")
            << QStringLiteral("7001") << QStringLiteral("Y") << true << true << hqCodes;
    }

    // Runs the main window's own loader and compares the real pickers with the expected branch
    // codes. No branch selection is saved here, so the pickers must end with their items checked.
    void pickersFilledThroughTheLoader()
    {
        QFETCH(QString, type);
        QFETCH(QString, dvryMng);
        QFETCH(bool, all);
        QFETCH(bool, pastAll);
        QFETCH(QStringList, codes);
        reftest::Session s(type);
        QVERIFY(s.prepareMainWindow());
        // Set before the load, since it decides whether the past-orders picker gets its extra
        // first entry.
        USER_INFO.DVRY_MNG_YN = dvryMng;
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        {
            TFRM_MAIN main;
            FRM_ORD = new TFRM_ORD;
            main.addWorkScreen(FRM_ORD);
            FRM_ORD_OLD = new TFRM_ORD_OLD;
            main.addWorkScreen(FRM_ORD_OLD);
            gb_PollGate = true;
            // The spy is attached before the load starts, so a rider list that arrives early is
            // not lost.
            QSignalSpy riders(&FRM_ORD->sameDayBoard()->riders, &kv::orders::RiderListLoad::loaded);
            main.tmr_InitializationTimer();

            // The loader itself asks for the board's rider list (the poll is not running), once.
            QTRY_COMPARE(riders.size(), 1);
            // The first argument of the signal must be true; a load that merely ended would not be
            // enough.
            QVERIFY(riders.first().first().toBool());
            QCOMPARE(s.fx->requests(kv::orders::RiderList::kProc).size(), 1);

            const int first = all ? 1 : 0;
            QCOMPARE(gi_BrComboFirstIdx, first);
            // Counts branches, not items: the head office has eight here although its pickers show
            // nine.
            QCOMPARE(gi_SelBrCount, int(codes.size()));
            // The expected items: the head office gets "0" in front of its eight codes, nine in
            // total, while a branch gets its single code.
            const QStringList codeItems = (all ? QStringList{QStringLiteral("0")} : QStringList{}) + codes;
            QCOMPARE(descriptions(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrCode")), codeItems);
            QCOMPARE(descriptions(main.cccbBrCode), codeItems);
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")->itemCount(),
                     int(codeItems.size()));
            // The rider panel has pickers of its own in the main window. They must hold the same
            // items in the same order as the board's.
            QCOMPARE(descriptions(main.cccbBrName),
                     descriptions(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")));
            // Comparing the test with "all" covers both cases: the first item must be "전체" for the
            // head office and must not be for a branch.
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")->itemDescription(0) ==
                         QStringLiteral("전체"),
                     all);
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbDvryTypeCD")->itemCount(),
                     int(codeItems.size()));
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbDvryTypeCD")->itemDescription(0) ==
                         QStringLiteral("0"),
                     all);
            // One master store per branch: its code as the short description, its delivery type shown.
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrstCode")->itemCount(),
                     int(codeItems.size()));
            // Starts after the extra entry, so item i belongs to codes.at(i - first): for the head
            // office item 1 is B000001. The master store is looked up by branch code, because
            // gsl_BrStCode need not be in the order of the branches.
            for (int i = first; i < kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrstCode")->itemCount();
                 ++i) {
                const int k = int(gsl_BrStCode.indexOf(codes.at(i - first)));
                QVERIFY2(k >= 0, qPrintable(codes.at(i - first)));
                QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrstCode")->itemShortDescription(i),
                         gsl_BrStShortName.at(k));
                QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrstCode")->itemDescription(i),
                         gsl_BrStName.at(k));
            }
            // With no saved selection nothing may be unchecked, neither in the board's four
            // pickers nor in the two of the rider panel.
            for (kv::CheckComboBox *c :
                 {kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName"),
                  kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrCode"),
                  kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbDvryTypeCD"),
                  kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrstCode"), main.cccbBrName, main.cccbBrCode})
                QCOMPARE(c->checkedCount(), c->itemCount());
            // The refill is over: the change handlers listen again.
            QCOMPARE(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName")->tag(), 0);
            QCOMPARE(main.cccbBrName->tag(), 0);

            // Read through itemValue() because this picker shows texts but is compared by the
            // codes behind them.
            QStringList past;
            for (int i = 0; i < FRM_ORD_OLD->cbOrdBr->count(); ++i)
                past << FRM_ORD_OLD->cbOrdBr->itemValue(i);
            QCOMPARE(past, (pastAll ? QStringList{QStringLiteral("0")} : QStringList{}) + codes);
            QCOMPARE(FRM_ORD_OLD->cbOrdBr->currentIndex(), 0);
            // Stopped before the block ends, so the timer does not fire while the window is being
            // taken down.
            main.TMR_CHK_PROCESS->stop();
        }
        FRM_ORD = nullptr;
        FRM_ORD_OLD = nullptr;
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
        kv::platform::setProcesses(nullptr);
    }

    // Offscreen: the saved selection unchecks the board's real picker, each saved code matched whole.
    void restoreUnchecksTheBoardPicker()
    {
        // A head office, because its pickers have several branches and the extra first item, so
        // partial unchecking can be seen.
        reftest::Session s(QStringLiteral("7001"));
        QVERIFY(s.prepareMainWindow());
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        {
            TFRM_MAIN main;
            FRM_ORD = new TFRM_ORD;
            main.addWorkScreen(FRM_ORD);
            // "B0000011" contains the code of branch B000001, which must not stay checked for it.
            gsl_SelBrCode = QStringList{QStringLiteral("B000002"), QStringLiteral("B0000011")};
            gb_PollGate = true;
            main.tmr_InitializationTimer();
            const kv::CheckComboBox *names = kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrName");
            // The name and code pickers run in parallel: item i of both is the same branch. That
            // lets the loop below judge a checked name by its code.
            const QStringList codes = descriptions(kv::test::namedControl<kv::CheckComboBox>(FRM_ORD, "cccbBrCode"));
            // Makes sure there are enough branches for the loop to meet both a checked item and
            // unchecked ones.
            QVERIFY(codes.size() > 3);
            QCOMPARE(names->itemCount(), int(codes.size()));
            QVERIFY(!names->isItemChecked(0)); // "전체"
            // Both directions are compared: B000002 must be checked and every other branch must
            // not be. B000001 is the telling one, since its code is contained in a saved one.
            for (int i = 1; i < names->itemCount(); ++i)
                QCOMPARE(names->isItemChecked(i), codes.at(i) == QLatin1String("B000002"));
            QCOMPARE(main.pnlMainBoard->currentWidget(), FRM_ORD);
            QVERIFY(main.isEnabled());
            main.TMR_CHK_PROCESS->stop();
        }
        FRM_ORD = nullptr;
        delete FRM_PROGRESS;
        FRM_PROGRESS = nullptr;
        kv::platform::setProcesses(nullptr);
    }

    // The main window installs the goods tables' parser: an intake window's goods request fills the
    // store's goods items and its group members from the test server.
    void mainWindowLoadsOneStoresGoods()
    {
        reftest::Session s(QStringLiteral("5001"));
        QVERIFY(s.prepareMainWindow());
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        {
            TFRM_MAIN main;
            // The stores and their goods groups are loaded first, since the goods are filed under
            // a store row and into the groups of that store.
            kv::loadStores();
            kv::loadGoodsGroups();
            // The second store, so goods that were filed under row 0 by mistake would not pass.
            const QString st = gsl_StNo.at(1);
            const int row = int(gsl_StNo.indexOf(st));
            // The expected rows are taken from the test server's own table, where the first column
            // is the store code, so the test does not depend on a fixed number of goods.
            const QList<kvts::Dataset::Row> expected = s.fx->data().findRows(kvts::reference::tGoods, 0, st);
            QVERIFY(!expected.isEmpty());
            main.proc_Goods2(st, true);
            const TST_LIST &store = ST_LIST.at(row);
            QCOMPARE(store.GOODS_LIST.size(), expected.size());
            QCOMPARE(store.SL_GOODS_NO.count(), expected.size());
            QCOMPARE(store.GOODS_SYNC_DT.str(), QStringLiteral("20260101000000"));
            const kvts::Dataset::Row &last = expected.constLast();
            // SL_GOODS_NO and GOODS_LIST are parallel: the position of a goods number in the first
            // is the row of that item in the second.
            const TGOODS_LIST &g = store.GOODS_LIST.at(store.SL_GOODS_NO.indexOf(last.value(1)));
            QCOMPARE(g.GOODS_NAME, last.value(2));
            QCOMPARE(g.SELL_PRICE.str(), last.value(15));
            // Counts the members over all groups of the store. A sum equal to the number of goods
            // rules out goods left without a group, as long as none is entered twice.
            qsizetype members = 0;
            for (const TST_GOODS_GROUP_LIST &grp : store.GOODS_GRP_LST)
                members += grp.GOODS.size();
            QCOMPARE(members, expected.size());
            // Loaded: a second call sends nothing.
            const qsizetype sent = s.fx->requests(QStringLiteral("CS00_06_V04")).size();
            // Passing false for a store whose goods are loaded must send no request, so the count
            // taken just before may not change.
            main.proc_Goods2(st, false);
            QCOMPARE(s.fx->requests(QStringLiteral("CS00_06_V04")).size(), sent);
        }
        // The main window installed the parser and is gone by now, so the global is cleared before
        // another test can call into it.
        kv::setStoreGoodsParser(nullptr);
        kv::platform::setProcesses(nullptr);
    }
};

QTEST_MAIN(TstLoader)
#include "tst_loader.moc"
