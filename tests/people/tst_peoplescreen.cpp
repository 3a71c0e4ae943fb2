// The people screen against the test server: the riders of the branch's master store with a grade
// change, a day of the attendance sheet saved and written back, a restriction applied on the register
// page and read on the view page, and the riders' download read back.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "people/frm_people_new.h"
#include "people/frm_ppl_attend.h"
#include "people/peoplecommon.h"
#include "peoplefakes.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "widgets/inputs/imagecombobox.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace kv::people;

namespace {

// The test server's demo riders are filed under these same two codes: the rider search returns six
// rows for this master store, so changing either value breaks the counts below.
const QString kBranch = QStringLiteral("B000001");
const QString kMaster = QStringLiteral("S000001");

using kv::test::ServerPeopleServices;

// Builds a store record whose status and delivery type are the same for every test store. The
// stores then differ in code, name and master flag, and the one given "Y" is what the screen picks
// as the branch's master store.
TST_LIST store(const QString &code, const QString &name, const QString &br, const char *master)
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    s.BR_CODE = br;
    s.BR_MASTER_YN = QString::fromLatin1(master);
    s.DATA_STAUS = QStringLiteral("1");
    s.DVRY_TYPE_CD = QStringLiteral("D001");
    return s;
}

// Reads one entry out of a zip container by running the xlsxdump helper and taking its standard
// output. The helper is found relative to the test program's own directory, so the build layout
// matters. A helper that is not there, takes longer than ten seconds or exits with an error gives
// an empty string, which the caller's contains() checks then report as a failure.
QString zipEntry(const QString &zip, const QString &name)
{
    QProcess dump;
    dump.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../widgets/xlsxdump"), {zip, name});
    if (!dump.waitForFinished(10000) || dump.exitCode() != 0)
        return {};
    return QString::fromUtf8(dump.readAllStandardOutput());
}

} // namespace

// Every test gets its own server, connection and screen from init, so a grade, a day or a
// restriction saved by one test is not there for the next.
class TestPeopleScreen : public QObject
{
    Q_OBJECT

private slots:
    // The order matters. The globals are filled first, then the server is started and connected,
    // then the services are set, and the screen comes last because its constructor already reads
    // the store lists and sends a request for the restriction tab.
    void init()
    {
        // Clears what an earlier test left in the global lists and user record before this test's
        // values go in; a later call would wipe them.
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        // The separator that splits request parameters. The tests below look for the same
        // character in the recorded requests, for instance around the minutes of a saved day.
        gs_Sep = QStringLiteral("\u2502");
        gs_LangCode = QStringLiteral("0001");
        gs_LogPath = m_folder->logPath();
        gs_Version = QStringLiteral("1.3.01");
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.DVRY_MNG_YN = QStringLiteral("Y");
        USER_INFO.UserAuthGrade = 2;
        THD_LIST hd;
        hd.HD_CODE = QStringLiteral("H0001");
        hd.DATA_STATUS = QStringLiteral("1");
        TBR_LIST br;
        br.BR_CODE = kBranch;
        br.BR_Name = QStringLiteral("데모지사");
        br.DATA_STATUS = QStringLiteral("1");
        // The branch hangs under its head office record, and both codes are repeated in the two
        // plain code lists below. The codes have to agree for the screen to offer exactly one
        // branch.
        hd.BR_LIST = {br};
        HD_LIST = {hd};
        gsl_HdNo = QStringList{QStringLiteral("H0001")};
        gsl_BrCode = QStringList{kBranch};
        // The master store stands second on purpose: the screen has to find it by its "Y" flag and
        // not by taking the first store. The order also fixes the rows of the register page, where
        // row 0 is S000017.
        ST_LIST = {store(QStringLiteral("S000017"), QStringLiteral("데모가게 17"), kBranch, "N"),
                   store(kMaster, QStringLiteral("지사본점 1"), kBranch, "Y"),
                   store(QStringLiteral("S000033"), QStringLiteral("데모가게 33"), kBranch, "N")};
        m_fx = std::make_unique<kv::test::ServerFixture>();
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        // One try with a three-second limit, so a server that does not answer fails the test soon.
        // These settings are global, which is why cleanup puts the defaults back.
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        proc_CreateTcpClient(go_TcpClient);
        QVERIFY(func_ConnectServer(go_TcpClient, m_fx->host(), m_fx->port(), 3000));
        // Has to come before the screen is built, because the requests made during construction go
        // through these services and are recorded there.
        setPeopleServices(&m_services);
        m_screen = std::make_unique<TFRM_PEOPLE_NEW>();
    }

    // Takes things down in the reverse order of init: the screen goes while its services and
    // connection still exist, the client is freed before the server it talks to, and the folder
    // holding the log path goes last.
    void cleanup()
    {
        m_screen.reset();
        setPeopleServices(nullptr);
        // The services object is a member that lives through all tests, so it is replaced to drop
        // the recorded requests, boxes and queued answers. Otherwise checks such as boxes.last()
        // could be met by an earlier test.
        m_services = ServerPeopleServices();
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        m_fx.reset();
        kv::channelTimings() = kv::ChannelTimings();
        kv::resetGlobals();
        m_folder.reset();
    }

    // Building the screen selects the branch and its master store but leaves the riders tab
    // unread; that request waits for the search button. The restriction tab is different and loads
    // at once.
    void creationLoadsNoRiders()
    {
        QCOMPARE(m_screen->cbPeopleAdminDvryBR->count(), 1);
        QCOMPARE(m_screen->FPPL_ADMIN_SELECT_BR_CODE, kBranch);
        QCOMPARE(m_screen->FPPL_ADMIN_SELECT_ST_CODE, kMaster);
        QVERIFY(!m_services.procs().contains(kRidersProc));
        QVERIFY(!m_screen->pageControl->isTabVisible(2));
        QVERIFY(!m_screen->pageControl->isTabVisible(4));
        QVERIFY(m_screen->pageControl->isTabVisible(6));
        QVERIFY(m_screen->CBT_EXCEL0->isEnabled());
        QVERIFY(m_screen->cxButton5->isHidden());
        // The restriction tab loaded its riders and built its stores at once.
        QVERIFY(m_services.procs().contains(kBranchRidersProc));
        // One row for each of the three stores init put in ST_LIST, the master store included.
        QCOMPARE(m_screen->regStoresModel()->rowCount(), 3);
    }

    // Follows a grade from the edited cell to the server and back, then uses the same loaded
    // riders for the filter and the hand-over to the assignment window.
    void ridersAndAGradeChange()
    {
        m_screen->CBT_SEARCH0->click();
        RidersModel *model = m_screen->ridersModel();
        QCOMPARE(model->rowCount(), 6); // the demo riders of the master store, not its employee or other stores'
        QCOMPARE(model->rider(0).wkCode, QStringLiteral("W00001"));
        // The grid shows the phone number with its middle digits masked.
        QVERIFY(model->rider(0).phone.contains(QStringLiteral("****")));
        QVERIFY(!m_screen->lblMoneyFooter->text().isEmpty());
        const QString before = model->rider(0).grade;
        // Picks a grade that differs from the present one whatever the demo data holds, since
        // choosing the grade the rider already has is refused without a request.
        const QString other = before == QStringLiteral("A등급") ? QStringLiteral("C등급") : QStringLiteral("A등급");
        // The edit changes the row alone. Nothing is sent until gradeChangeClick compares the
        // chosen grade with the one at load.
        QVERIFY(model->setData(model->index(0, RidersModel::gradeColumn()), other));
        m_screen->gradeChangeClick(0);
        QCOMPARE(m_services.boxes.last(), kGradeChanged);
        QCOMPARE(model->rider(0).grade, other);
        // The grade at load moves along with an accepted change, so a further change of this row
        // is compared with what the server holds now.
        QCOMPARE(model->rider(0).gradeAtLoad, other);
        // The server kept it: a reload shows the new grade.
        m_screen->CBT_SEARCH0->click();
        QCOMPARE(model->rider(0).grade, other);

        // Filters narrow the grid and the footer.
        m_screen->CTE_SEARCH_NAME->setText(model->rider(1).name);
        m_screen->proc_Filter_People();
        // The footer follows the same filter, but this check covers the grid: the full name of the
        // second rider leaves one row.
        QCOMPARE(m_screen->ridersFilter()->rowCount(), 1);

        // Nothing checked: the focused rider goes to the assignment window.
        m_screen->CTV_PEOPLE_VIEW->setCurrentIndex(m_screen->ridersFilter()->index(0, 3));
        m_screen->cxButton7Click();
        QCOMPARE(m_services.handedCodes, QStringList{model->rider(1).wkCode});
        QCOMPARE(m_services.handedStore, kMaster);
    }

    // A grade change answered done without the rider's new average: the row does not show 0.0 and
    // "E등급"; the riders are read again and show what the server holds.
    void aGradeChangeWithoutAverageReadsTheRidersAgain()
    {
        m_screen->CBT_SEARCH0->click();
        RidersModel *model = m_screen->ridersModel();
        QVERIFY(model->rowCount() > 0);
        // A copy and not a reference, because the reload triggered below replaces the model's
        // rows.
        const RiderRow before = model->rider(0);
        QVERIFY(before.grade != QStringLiteral("E등급"));
        QVERIFY(model->setData(model->index(0, RidersModel::gradeColumn()), QStringLiteral("E등급")));
        // The scripted reply says done but carries no row with an average. It is given in place of
        // the server's own handling, so the stored grade stays as it was and the reload has to
        // bring the old one back.
        m_fx->server().scriptReply(kGradeProc, kvts::Reply::result(QStringLiteral("1")));
        // Counted before the click, so the check after it proves exactly one further read of the
        // riders.
        const int loads = m_services.procs().count(kRidersProc);
        m_screen->gradeChangeClick(0);
        QCOMPARE(m_services.boxes.last(), kGradeChanged);
        QCOMPARE(m_services.procs().count(kRidersProc), loads + 1);
        QCOMPARE(model->rider(0).wkCode, before.wkCode);
        QCOMPARE(model->rider(0).avgText, before.avgText);
        QCOMPARE(model->rider(0).grade, before.grade);
        QCOMPARE(model->rider(0).gradeAtLoad, before.grade);
    }

    // The handler is called directly and not through a click on the tab. The store code is already
    // set from construction, so the request can go out without a choice by the user.
    void hiddenPerformanceTab()
    {
        QCOMPARE(m_screen->FPPL_RECORD_SELECT_ST_CODE, kMaster);
        m_screen->CBT_SEARCH1Click();
        QCOMPARE(m_services.requests.last().proc, kPerformanceProc);
        QCOMPARE(m_screen->performanceModel()->rowCount(), 6);
    }

    void ridersExportReadBack()
    {
        // Takes the place of the platform's process starter while the export runs, so the test
        // does not start a real program.
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        m_screen->CBT_SEARCH0->click();
        m_services.saveFile = m_folder->filePath(QStringLiteral("riders.xlsx"));
        m_screen->CBT_EXCEL0Click();
        // Taken out before the first check. The fake is a local object, and a failing QVERIFY
        // returns from the method at once, which would leave the global pointer on a destroyed
        // object.
        kv::platform::setProcesses(nullptr);
        QVERIFY(QFile::exists(m_services.saveFile));
        // An xlsx file is a zip archive that can keep its cell texts in a shared table, so one
        // entry is enough to find both a rider's name and a column heading.
        const QString strings = zipEntry(m_services.saveFile, QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(strings.contains(m_screen->ridersModel()->rider(0).name), qPrintable(strings.left(300)));
        QVERIFY(strings.contains(QStringLiteral("인증전화번호")));
    }

    // Saves 3 March with a new time and pay, checks the sheet in memory, then loads it again to
    // tell a kept change from one that is merely shown.
    void aDaySavedIsWrittenBack()
    {
        m_screen->CICB_COMMUTE_YEAR->setValue(QStringLiteral("2025"));
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        m_screen->proc_Load_Attend();
        AttendanceModel *model = m_screen->attendModel();
        QVERIFY(model->persons().size() >= 6);
        QCOMPARE(model->lastDay(), 31);
        // March has 31 days, so the last day column is in use. It is the counterpart of the
        // February check at the end.
        QVERIFY(m_screen->TCG_COMMUTE_BV->isColumnHidden(AttendanceModel::dayColumn(31)) == false);
        const double before = totalsOf(model->persons().at(0)).pay;
        // Day 2 of the first rider carries a pay with a fraction; it counts in the total.
        QVERIFY(before > 0);

        // dayColumn takes the day of the month counted from 1, while the days list of a person
        // counts from 0; the third of March is therefore days[2] further down.
        m_screen->openAttendDay(0, AttendanceModel::dayColumn(3));
        TFRM_PPL_ATTEND *editor = m_screen->dayEditor();
        QVERIFY(editor);
        QCOMPARE(editor->sDate, QStringLiteral("20250303"));
        QVERIFY(editor->CTE_DAILYFIXDATE->text().startsWith(QStringLiteral("2025-03-03[월]")));
        editor->CICB_DAILYFIX_H->setValue(QStringLiteral("02"));
        editor->CICB_DAILYFIX_M->setValue(QStringLiteral("30"));
        // A day without a readable pay counts as 0, so the amount entered below is 1000.25 above
        // whatever the day held and the month's total has to rise by just that.
        const double dayPay = kv::people::decimalOf(model->persons().at(0).days[2].fixPay).value_or(0);
        editor->CCE_DAILYFIXAMT->setValue(dayPay + 1000.25);
        editor->CBT_STOCKAMOUNT_APPLY->click();
        QCOMPARE(m_services.requests.last().proc, QStringLiteral("CS07_04_V01"));
        // The time goes out in minutes: 02:30 is 2 * 60 + 30 = 150. The separators on both sides
        // keep a longer number containing 150 from passing the check.
        QVERIFY(m_services.requests.last().params.contains(QStringLiteral("\u2502150\u2502")));
        QVERIFY(editor->isHidden());
        // Each person takes several sheet rows; row 2 of the first person's block holds the
        // confirmed time.
        QCOMPARE(model->cell(2, AttendanceModel::dayColumn(3)).toString(), QStringLiteral("02:30"));
        QCOMPARE(totalsOf(model->persons().at(0)).pay, before + 1000.25);

        // The server kept the day.
        m_screen->proc_Load_Attend();
        QCOMPARE(model->cell(2, AttendanceModel::dayColumn(3)).toString(), QStringLiteral("02:30"));
        QCOMPARE(totalsOf(model->persons().at(0)).pay, before + 1000.25);
        // February hides the days after the 28th.
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("02"));
        QVERIFY(m_screen->TCG_COMMUTE_BV->isColumnHidden(AttendanceModel::dayColumn(29)));
        QVERIFY(!m_screen->TCG_COMMUTE_BV->isColumnHidden(AttendanceModel::dayColumn(28)));
    }

    // The day editor stays open while the user turns the sheet to another month: the day saved then is
    // the one the editor was opened on, and the other month's sheet keeps what the server holds for it.
    void aDaySavedAfterTheSheetTurnedGoesToItsOwnMonth()
    {
        m_screen->CICB_COMMUTE_YEAR->setValue(QStringLiteral("2025"));
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        m_screen->proc_Load_Attend();
        AttendanceModel *model = m_screen->attendModel();
        QVERIFY(!model->persons().isEmpty());
        // Kept to find the rider again later, since the sheet is read twice more and the row is
        // looked up by code instead of position.
        const QString code = model->persons().at(0).sCode;
        m_screen->openAttendDay(0, AttendanceModel::dayColumn(3));
        TFRM_PPL_ATTEND *editor = m_screen->dayEditor();
        // The editor has to be open before the month changes; the test is about the date it took
        // at that moment.
        QVERIFY(editor && editor->isVisible());

        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("02"));
        QCOMPARE(model->month(), 2);
        QVERIFY(!model->persons().isEmpty());
        // The February time, day pay and total are noted before the save, so the checks afterwards
        // show that the same cells of the sheet on display were left alone.
        const QString februaryTime = model->cell(2, AttendanceModel::dayColumn(3)).toString();
        const QString februaryDayPay = model->cell(3, AttendanceModel::dayColumn(3)).toString();
        const double februaryPay = totalsOf(model->persons().at(0)).pay;
        editor->CICB_DAILYFIX_H->setValue(QStringLiteral("02"));
        editor->CICB_DAILYFIX_M->setValue(QStringLiteral("30"));
        editor->CCE_DAILYFIXAMT->setValue(4321);
        editor->CBT_STOCKAMOUNT_APPLY->click();
        QCOMPARE(m_services.requests.last().proc, QStringLiteral("CS07_04_V01"));
        // The date sent is still 3 March although the sheet shows February: the editor uses the
        // date it was opened with, not the month selected now.
        QVERIFY(m_services.requests.last().params.contains(QStringLiteral("\u250220250303\u2502")));
        QVERIFY(editor->isHidden());
        // February shows nothing of the March day.
        QCOMPARE(totalsOf(model->persons().at(0)).pay, februaryPay);
        QCOMPARE(model->cell(2, AttendanceModel::dayColumn(3)).toString(), februaryTime);
        QCOMPARE(model->cell(3, AttendanceModel::dayColumn(3)).toString(), februaryDayPay);
        // March holds it.
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        // Stays at -1 if the rider is not in the March sheet, and the check after the loop stops
        // the test before a negative row is used.
        int row = -1;
        for (int p = 0; p < model->persons().size(); ++p)
            if (model->persons().at(p).sCode == code)
                row = p;
        QVERIFY(row >= 0);
        // The rider's block starts at row * kRowsPerPerson, and 2 is the offset of the confirmed
        // time inside it.
        QCOMPARE(model->cell(row * AttendanceModel::kRowsPerPerson + 2, AttendanceModel::dayColumn(3)).toString(),
                 QStringLiteral("02:30"));
    }

    // The day editor is one window for every day opened: a confirmed time its pickers do not list (a day of
    // 24 hours or more, a negative one) is shown and saved back as the server holds it, never as the time of
    // the day opened before; the next day opened finds the pickers' usual lists.
    void aDayOpenedAfterAnotherKeepsItsOwnConfirmedTime_data()
    {
        QTest::addColumn<QString>("fixMin");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("saved");
        QTest::newRow("within a day") << "75"
                                      << "01"
                                      << "15"
                                      << "75";
        // 1500 / 60 is 25 with nothing left over, one hour more than the usual list reaches.
        QTest::newRow("25 hours") << "1500"
                                  << "25"
                                  << "00"
                                  << "1500";
        // 1666 * 60 + 39 = 99999, so the hour text may grow to four digits and still add up to the
        // same minutes.
        QTest::newRow("the longest the sheet keeps") << "99999"
                                                     << "1666"
                                                     << "39"
                                                     << "99999";
        // Both parts carry the sign: -1 * 60 - 30 = -90. A sign on the hour alone would give -30
        // when the minutes are added back.
        QTest::newRow("negative") << "-90"
                                  << "-1"
                                  << "-30"
                                  << "-90";
        // A text that cannot be read as a number is shown as 00:00 and goes back as 0, the one row
        // whose saved value differs from the stored one.
        QTest::newRow("not a number") << "x"
                                      << "00"
                                      << "00"
                                      << "0";
    }

    void aDayOpenedAfterAnotherKeepsItsOwnConfirmedTime()
    {
        QFETCH(QString, fixMin);
        m_screen->CICB_COMMUTE_YEAR->setValue(QStringLiteral("2025"));
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        m_screen->proc_Load_Attend();
        AttendanceModel *model = m_screen->attendModel();
        QVERIFY(!model->persons().isEmpty());
        // A copy of the first rider, so the invented times reach the editor through loadDay while
        // the sheet's model keeps the server's values.
        AttPerson person = model->persons().at(0);
        person.days[2].fixMin = QStringLiteral("150");
        person.days[2].present = true;
        person.days[3].fixMin = fixMin;
        person.days[3].present = true;
        // Opened through the screen once so that the editor exists; the days under test are then
        // loaded into that same window directly.
        m_screen->openAttendDay(0, AttendanceModel::dayColumn(3));
        TFRM_PPL_ATTEND *editor = m_screen->dayEditor();
        QVERIFY(editor);
        // Day 3 with its 150 minutes comes first and leaves 02:30 in the pickers, the value that
        // would show through if the next day failed to set its own.
        editor->loadDay(person, 0, 2025, 3, 3);
        QCOMPARE(editor->CICB_DAILYFIX_H->currentText(), QStringLiteral("02"));
        QCOMPARE(editor->CICB_DAILYFIX_M->currentText(), QStringLiteral("30"));

        editor->loadDay(person, 0, 2025, 3, 4);
        QTEST(editor->CICB_DAILYFIX_H->currentText(), "hours");
        QTEST(editor->CICB_DAILYFIX_M->currentText(), "minutes");
        // Applied without touching the pickers, so what is sent is what loading the day put there.
        editor->CBT_STOCKAMOUNT_APPLY->click();
        QCOMPARE(m_services.requests.last().proc, QStringLiteral("CS07_04_V01"));
        const QStringList sent = m_services.requests.last().params.split(kv::test::kSep);
        // Of the parameters split at the separator, position 3 is the date and position 4 the
        // confirmed minutes.
        QCOMPARE(sent.value(3), QStringLiteral("20250304"));
        QFETCH(QString, saved);
        QCOMPARE(sent.value(4), saved);

        // Going back to an ordinary day checks that an entry needed for an odd time, such as hour
        // 25, does not remain: the lists are again 24 hours and 60 minutes.
        editor->loadDay(person, 0, 2025, 3, 3);
        QCOMPARE(editor->CICB_DAILYFIX_H->count(), 24);
        QCOMPARE(editor->CICB_DAILYFIX_M->count(), 60);
        QCOMPARE(editor->CICB_DAILYFIX_H->currentText(), QStringLiteral("02"));
        QCOMPARE(editor->CICB_DAILYFIX_M->currentText(), QStringLiteral("30"));
    }

    // A month whose sheet cannot be read leaves no rows of the month before under its days, where a day
    // opened from them would be saved on this month's date. The month read later comes as usual.
    void aMonthThatCannotBeReadShowsNoOtherMonth()
    {
        m_screen->CICB_COMMUTE_YEAR->setValue(QStringLiteral("2025"));
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        m_screen->proc_Load_Attend();
        AttendanceModel *model = m_screen->attendModel();
        QVERIFY(!model->persons().isEmpty());
        // The connection the lost reply closes is made again to the same server.
        gs_ServerHost = m_fx->host();
        gi_ServerPort = m_fx->port();
        // The server drops the connection on the next attendance request without answering, which
        // is the read started by choosing February.
        m_fx->server().scriptFault(kAttendProc, kvts::Fault::dropBeforeReply());
        m_services.boxes.clear();
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("02"));
        QCOMPARE(m_services.boxes, QStringList{LAN_NET_FAIL});
        // The month moves on even though the read failed, so the rows of March have to go with it.
        QCOMPARE(model->month(), 2);
        QVERIFY(model->persons().isEmpty());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->headerData(AttendanceModel::sumColumn(), Qt::Horizontal).toString(),
                 QStringLiteral("합계\r\n(0)"));
        // With no persons there is no day to open, and as this test has opened none before, the
        // editor does not exist at all.
        m_screen->openAttendDay(0, AttendanceModel::dayColumn(3));
        QVERIFY(!m_screen->dayEditor());
        // "검색" reads February.
        m_screen->CBT_SEARCH2->click();
        QVERIFY(!model->persons().isEmpty());
        QCOMPARE(model->month(), 2);
    }

    // The user opens a day by a double-click where the sheet draws it.
    void aDoubleClickedDayOpensTheDayEditor()
    {
        // Shown at a fixed, large size because the click position is taken from the real layout of
        // the view.
        m_screen->resize(1600, 1000);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        m_screen->pageControl->setCurrentIndex(1);
        m_screen->CICB_COMMUTE_YEAR->setValue(QStringLiteral("2025"));
        m_screen->CICB_COMMUTE_MONTH->setValue(QStringLiteral("03"));
        m_screen->proc_Load_Attend();
        QTableView *view = m_screen->TCG_COMMUTE_BV;
        const QModelIndex cell = view->model()->index(0, AttendanceModel::dayColumn(2));
        // visualRect is empty or out of sight for a cell scrolled away, so the cell is brought
        // into view first. The rectangle is in viewport coordinates, hence the mouse events go to
        // the viewport and not to the view.
        view->scrollTo(cell);
        const QRect rect = view->visualRect(cell);
        QVERIFY(!rect.isEmpty());
        // A double-click: the first press and release, then the second press that the system reports as the
        // double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        TFRM_PPL_ATTEND *editor = m_screen->dayEditor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // Column of day 2 gives 2 March: the double-click reached the intended cell and not a
        // neighbour.
        QCOMPARE(editor->sDate, QStringLiteral("20250302"));
    }

    // Sets a restriction for one rider at one store on the register page, finds it on the view
    // page, then lets the server refuse a bulk restriction.
    void restrictionOnTheRegisterPageShowsOnTheViewPage()
    {
        m_screen->limitPages->setCurrentIndex(1);
        QCOMPARE(m_screen->regStoresModel()->rowCount(), 3);
        m_screen->registerStoreClicked(0);
        QCOMPARE(m_screen->FPPL_WK_LIMIT_ST_CODE, QStringLiteral("S000017"));
        m_screen->edtWKLimitRegWKSearch->setText(QStringLiteral("W00002"));
        m_screen->ccbWKLimitRegWKList->setValue(QStringLiteral("1"));
        // Entered again after the list choice, so the load below runs with this text whatever
        // changing the choice did to the box.
        m_screen->edtWKLimitRegWKSearch->setText(QStringLiteral("W00002"));
        m_screen->proc_Load_LimitRegWorker();
        QCOMPARE(m_screen->regRidersModel()->rowCount(), 1);
        m_screen->regRiderChangeClicked(0);
        QVERIFY(!m_screen->pnlLimitState->isHidden());
        m_screen->btnStateLimit->setChecked(true);
        // Queued before the click, because applying asks the user a question and takes its answer
        // from this queue.
        m_services.answers.enqueue(1);
        m_screen->applyStateClick();
        QCOMPARE(m_services.boxes.last(), kLimitDone);
        QVERIFY(m_screen->pnlLimitState->isHidden());
        QCOMPARE(m_screen->regRidersModel()->index(0, 6).data().toString(), QStringLiteral("배차제한"));

        m_screen->limitPages->setCurrentIndex(0);
        // The row is searched by rider code, since the order of the view page's list comes from
        // the server.
        int row = -1;
        for (int r = 0; r < m_screen->limitRidersModel()->rowCount(); ++r)
            if (m_screen->limitRidersModel()->cell(r, QStringLiteral("WL_WK_CODE")).toString() ==
                QStringLiteral("W00002"))
                row = r;
        QVERIFY(row >= 0);
        m_screen->limitRiderClicked(row);
        // The rider is restricted at one store, so the list of stores has a single row and its
        // count reads 1.
        QCOMPARE(m_screen->limitStoresModel()->rowCount(), 1);
        QCOMPARE(m_screen->limitStoresModel()->index(0, 2).data().toString(), QStringLiteral("배차제한"));
        QCOMPARE(m_screen->limitStoresModel()->cell(0, QStringLiteral("WS_LIMIT_CNT")).toString(), QStringLiteral("1"));

        // The bulk restriction: checks kept when a store is refused.
        m_fx->server().data().setValue(QStringLiteral("RSTR_REFUSE"), QStringLiteral("1"));
        m_screen->limitPages->setCurrentIndex(1);
        m_screen->regStoresModel()->setAllChecked(true);
        m_screen->registerStoreClicked(1);
        m_screen->edtWKLimitRegWKSearch->setText(QStringLiteral("W00003"));
        m_screen->proc_Load_LimitRegWorker();
        // The bulk restriction works on the focused rider together with the checked stores, so a
        // row has to be current before the click.
        m_screen->grdWKLimitRegWkList->setCurrentIndex(m_screen->regRidersModel()->index(0, 4));
        m_screen->bulkRestrictClick();
        // The message counts the outcome, here 0 of 3 places, and the checks stay so that the user
        // can try the same stores again.
        QVERIFY(m_services.boxes.last().contains(QStringLiteral("3곳 중 0곳")));
        QVERIFY(m_screen->regStoresModel()->stores().at(2).checked);
    }

private:
    // Members are destroyed from the last to the first, so the screen goes before the services,
    // the server and the folder even where cleanup has not released them.
    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;
    ServerPeopleServices m_services;
    std::unique_ptr<TFRM_PEOPLE_NEW> m_screen;
};

QTEST_MAIN(TestPeopleScreen)
#include "tst_peoplescreen.moc"
