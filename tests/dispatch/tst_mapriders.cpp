// The map board's rider panel: rows from the rider table, the re-read of changed riders, the rider filter
// with the map markers it shows, the branch check rules and the row colours.

#include "mapboardfixtures.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

// Checks MapRiderPanel without any window: the tests set its button and name fields directly and
// call its steps themselves. Riders go into the global MY_WORKER table, proc_AllWorkFirstRead
// turns them into model rows, proc_WorkReadInfo rewrites the riders named in gsl_WkRefresh, and
// proc_wk_filter decides who is listed and who is marked for the map. Results are read from the
// source model, the proxy, the marks in the table, the list gsl_WkPosChange and the calls the
// recording map kept. A first read has to come before cells are read, and init() sets the board's
// ready flag because the filter does nothing without it.
class TestMapRiders : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    // Declared before the board, which is built on a reference to it, so that it is destroyed
    // after the board.
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_board;

    // Fetched anew on each call because init() builds a new board for each test.
    MapRiderPanel &panel() { return m_board->riders; }
    // The position in FS_WK_LIST serves as the row number in the source model, so the two must
    // stay in step. A code that is not listed gives -1.
    int rowOf(const QString &code) { return int(panel().FS_WK_LIST.indexOf(code)); }
    // Reads the source model and not the proxy, so a rider's cells can be checked even while the
    // filter hides him.
    QString cell(const QString &code, const char *column)
    {
        return panel().model()->text(rowOf(code), QString::fromLatin1(column));
    }
    // The rider codes the filtered grid shows, sorted.
    QStringList shownRiders()
    {
        QStringList out;
        MapGridProxy *p = panel().proxy();
        for (int r = 0; r < p->rowCount(); ++r)
            out << panel().model()->text(p->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
        out.sort();
        return out;
    }
    // Goes through the whole rider table, whatever the branch or status, so a mark on a rider who
    // should have none shows up in the comparison as well.
    static QStringList markedRiders(const QString &mark)
    {
        QStringList out;
        for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
            if (QString(w.WkMapMark2) == mark)
                out << w.WkCode;
        }
        out.sort();
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        // The names for the codes 0003 and 0002. The rider rows show these names for riders who
        // are not on duty. The second entry starts as a copy of the first, so both belong to the
        // code group WA.
        TCOM_CODE_LIST rest;
        rest.SY_CODE = QStringLiteral("WA");
        rest.DT_CODE = QStringLiteral("0003");
        rest.DT_NAME = QStringLiteral("휴식");
        TCOM_CODE_LIST out = rest;
        out.DT_CODE = QStringLiteral("0002");
        out.DT_NAME = QStringLiteral("퇴근");
        COM_CODE_LIST << rest << out;
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        m_drawing = std::make_unique<RecordingPanelMap>();
        m_board = std::make_unique<MapBoardLogic>(*m_drawing);
        m_board->ready = true;
    }
    void cleanup()
    {
        m_board.reset();
        kv::resetGlobals();
    }

    void modelPassesTheTester()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        // The tester watches the proxy's signals while rows are added, rewritten and filtered, so
        // it is created before the first read. A signal that does not fit the model's state fails
        // the test.
        QAbstractItemModelTester tester(panel().proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel().proc_AllWorkFirstRead();
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        panel().proc_WorkReadInfo();
        panel().proc_wk_filter();
    }

    // For code 0001 the wait value picks the label: 1 gives 대기, 2 gives 운행 and 0 gives nothing.
    // For other codes the name from the code list wins, so 0002 with a wait value of 2 reads 퇴근
    // and not 운행. The last row has a trailing blank in the code, which must not keep it from
    // matching 0001.
    void workLabel_data()
    {
        QTest::addColumn<QString>("attend");
        QTest::addColumn<int>("workWait");
        QTest::addColumn<QString>("label");
        QTest::newRow("on duty, waiting") << "0001" << 1 << "대기";
        QTest::newRow("on duty, driving") << "0001" << 2 << "운행";
        QTest::newRow("on duty, no wait value") << "0001" << 0 << "";
        QTest::newRow("resting: the code's name") << "0003" << 1 << "휴식";
        QTest::newRow("off duty: the code's name") << "0002" << 2 << "퇴근";
        QTest::newRow("first read trims the code") << "0001 " << 2 << "운행";
    }
    void workLabel()
    {
        QFETCH(QString, attend);
        QFETCH(int, workWait);
        QFETCH(QString, label);
        TMyWorker w = rider(QStringLiteral("W1"), QStringLiteral("김철수"));
        w.WkAttendCD = attend;
        w.WkAttendWorkWait = workWait;
        addRider(w);
        panel().proc_AllWorkFirstRead();
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_ATTEND_VIEW"), label);
    }

    void firstReadWritesEveryRiderAndHisCountText()
    {
        TMyWorker a = rider(QStringLiteral("W1"), QStringLiteral("김철수"));
        // Three different numbers, so that a count written to the wrong column is noticed. The
        // count text holds the 3001 and 3003 counts, 2/1, and leaves out the 7.
        a.Wk3001Cnt = 2;
        a.Wk3003Cnt = 1;
        a.Wk4001Cnt = 7;
        addRider(a);
        // B2 is not among the selected branches, yet this rider gets his row. Leaving out other
        // branches is the filter's work, not the first read's.
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희"), QStringLiteral("B2")));
        panel().proc_AllWorkFirstRead();
        QCOMPARE(panel().FS_WK_LIST, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_STATUS_3001"), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_STATUS_4001"), QStringLiteral("7"));
        QCOMPARE(cell(QStringLiteral("W2"), "CTV_DVRY_BR_CODE"), QStringLiteral("B2"));
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_WK_TEL"), QStringLiteral("010-1234-5678"));
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_CHK"), QStringLiteral("N"));
        // Connection and GPS are pictures: connected and not connected differ, no GPS shows nothing.
        MapGridModel *m = panel().model();
        const int conn = m->columnOf(QStringLiteral("CTV_DVRY_CONN"));
        const int gps = m->columnOf(QStringLiteral("CTV_DVRY_GPS"));
        QVERIFY(m->data(m->index(0, conn), Qt::DisplayRole).toString().isEmpty());
        QVERIFY(!m->data(m->index(0, conn), Qt::DecorationRole).isNull());
        // W2 alone loses connection and GPS, so after the next read rows 0 and 1 must show
        // different connection pictures. They are compared as images because QPixmap has no
        // comparison of its own.
        riderOf(QStringLiteral("W2")).ConnectYN = QStringLiteral("N");
        riderOf(QStringLiteral("W2")).GPSUseYN = QStringLiteral("N");
        panel().proc_AllWorkFirstRead();
        QVERIFY(m->data(m->index(0, conn), Qt::DecorationRole).value<QPixmap>().toImage() !=
                m->data(m->index(1, conn), Qt::DecorationRole).value<QPixmap>().toImage());
        QVERIFY(m->data(m->index(1, gps), Qt::DecorationRole).isNull());
        QCOMPARE(QString(riderOf(QStringLiteral("W1")).WkCntMsg), QStringLiteral("2/1"));

        // A second first read rebuilds the rows instead of adding to them.
        panel().proc_AllWorkFirstRead();
        QCOMPARE(panel().model()->rowCount(), 2);
    }

    void riderAppendedByReReadKeepsHisBranchAndIsShown()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        panel().proc_AllWorkFirstRead();
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희")));
        // W2 came into the table after the first read and has no row yet, so the re-read appends
        // one. W9 is in no table: he is passed over, gets no row, and the list is still emptied.
        gsl_WkRefresh = QStringList{QStringLiteral("W2"), QStringLiteral("W9")};
        panel().proc_WorkReadInfo();
        QVERIFY(gsl_WkRefresh.isEmpty());
        QCOMPARE(panel().FS_WK_LIST, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
        QCOMPARE(cell(QStringLiteral("W2"), "CTV_DVRY_BR_CODE"), QStringLiteral("B1"));
        // The filter goes by branch. A row appended without its branch code would drop out here.
        panel().btnWait = true;
        panel().proc_wk_filter();
        QCOMPARE(shownRiders(), (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
    }

    // The count text decides about redrawing. It goes from 0/0 to 1/0 on the first re-read, so W1
    // is listed for redrawing and his row turns from white to green. The second re-read finds 1/0
    // again and lists nobody.
    void reReadRedrawsARiderOnlyWhenHisCountsChange()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        panel().proc_AllWorkFirstRead();
        QCOMPARE(panel().model()->data(panel().model()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::white));
        riderOf(QStringLiteral("W1")).Wk3001Cnt = 1;
        riderOf(QStringLiteral("W1")).WkAttendWorkWait = 2;
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        panel().proc_WorkReadInfo();
        QCOMPARE(gsl_WkPosChange, QStringList{QStringLiteral("W1")});
        QCOMPARE(QString(riderOf(QStringLiteral("W1")).WkCntMsg), QStringLiteral("1/0"));
        QCOMPARE(panel().model()->data(panel().model()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(0x95, 0xED, 0x6E));
        // Emptied by hand so that what is found here afterwards can only come from the second
        // re-read. The refresh list was used up by the first one and has to be filled again.
        gsl_WkPosChange.clear();
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        panel().proc_WorkReadInfo();
        QVERIFY(gsl_WkPosChange.isEmpty());
    }

    void changeStepRefreshesCountsAndTheSelectedRidersLabel()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희")));
        // Both buttons are down because W1 changes from waiting to driving in this test. With Wait
        // alone he would leave the map halfway through.
        panel().btnWait = panel().btnDrive = true;
        panel().proc_AllWorkFirstRead();
        m_board->selection.riderClick(QStringLiteral("W1"), QStringLiteral("0001"), false, 1);
        // Drops the calls made by the click, so the marker found below was drawn by the change
        // step.
        m_drawing->calls.clear();
        riderOf(QStringLiteral("W1")).Wk3003Cnt = 2;
        riderOf(QStringLiteral("W1")).WkAttendWorkWait = 2;
        // W7 is not in the table. The step has to pass over him, finish W1 and empty the list.
        gsl_WkOrdChanged = QStringList{QStringLiteral("W1"), QStringLiteral("W7")};
        m_board->proc_WorkChangeInfo();
        QVERIFY(gsl_WkOrdChanged.isEmpty());
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_STATUS_3003"), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("W1"), "CTV_DVRY_ATTEND_VIEW"), QStringLiteral("운행"));
        QCOMPARE(m_board->selection.label, QStringLiteral("김철수 0/2"));
        // The selected rider's marker is drawn again with the same text as his label, 0 orders in
        // 3001 and 2 in 3003.
        QVERIFY(m_drawing->calls.contains(QStringLiteral("marker W1 WK_13.png 김철수 0/2")));
        QVERIFY(gsl_WkPosChange.contains(QStringLiteral("W1")));
    }

    void filterAndMarkers_data()
    {
        QTest::addColumn<QString>("buttons"); // w wait, d drive, r rest, o out
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("map");
        // W5 of branch B2 and W6 with data status 2 are in the table too, but no row expects them,
        // whatever buttons are down. With no button down the status does not limit the grid, so
        // four riders are listed while the map stays empty.
        const QStringList all{"W1", "W2", "W3", "W4"};
        QTest::newRow("all up: every active rider of the branch, no marker") << ""
                                                                             << "" << all << QStringList();
        QTest::newRow("waiting") << "w"
                                 << "" << QStringList{"W1"} << QStringList{"W1"};
        QTest::newRow("driving") << "d"
                                 << "" << QStringList{"W2"} << QStringList{"W2"};
        QTest::newRow("resting: listed, not on the map") << "r"
                                                         << "" << QStringList{"W3"} << QStringList();
        QTest::newRow("off duty: listed, not on the map") << "o"
                                                          << "" << QStringList{"W4"} << QStringList();
        QTest::newRow("waiting and driving") << "wd"
                                             << "" << QStringList{"W1", "W2"} << QStringList{"W1", "W2"};
        QTest::newRow("name search") << "wd"
                                     << "영희" << QStringList{"W2"} << QStringList{"W2"};
        // The field's own hint text counts as an empty search. Taken as a name it would match
        // nobody and empty the grid.
        QTest::newRow("the hint is no search") << "wd"
                                               << "배송원명[F1]" << QStringList{"W1", "W2"} << QStringList{"W1", "W2"};
        QTest::newRow("no rider of that name") << "wdro"
                                               << "없는사람" << QStringList() << QStringList();
    }
    void filterAndMarkers()
    {
        QFETCH(QString, buttons);
        QFETCH(QString, name);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, map);
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        TMyWorker drive = rider(QStringLiteral("W2"), QStringLiteral("이영희"));
        drive.WkAttendWorkWait = 2;
        addRider(drive);
        TMyWorker rest = rider(QStringLiteral("W3"), QStringLiteral("박민수"));
        rest.WkAttendCD = QStringLiteral("0003");
        addRider(rest);
        TMyWorker out = rider(QStringLiteral("W4"), QStringLiteral("최지훈"));
        out.WkAttendCD = QStringLiteral("0002");
        addRider(out);
        TMyWorker other = rider(QStringLiteral("W5"), QStringLiteral("정다은"), QStringLiteral("B2"));
        addRider(other);
        TMyWorker suspended = rider(QStringLiteral("W6"), QStringLiteral("한지민"));
        suspended.DataStatus = QStringLiteral("2");
        addRider(suspended);
        panel().proc_AllWorkFirstRead();

        // The filter reads these fields when it is called, so setting them has no effect on the
        // rows until proc_wk_filter runs.
        panel().btnWait = buttons.contains(QLatin1Char('w'));
        panel().btnDrive = buttons.contains(QLatin1Char('d'));
        panel().btnRest = buttons.contains(QLatin1Char('r'));
        panel().btnOut = buttons.contains(QLatin1Char('o'));
        panel().nameText = name;
        panel().proc_wk_filter();
        QCOMPARE(shownRiders(), grid);
        QCOMPARE(markedRiders(QStringLiteral("S")), map);
        // The request to redraw the positions comes last, after the marks it depends on have been
        // set.
        QCOMPARE(m_drawing->calls.last(), QStringLiteral("positions"));
    }

    // The ticked (selected) rider who goes off duty is unticked, and the window is given the one text that
    // names him; a rider the user's own search hides is unticked without a word. Each is told once.
    void tickedRiderOffDutyIsToldOnce_data()
    {
        QTest::addColumn<QString>("change"); // "off" off duty, "gone" out of the table's service, "search"
        QTest::addColumn<bool>("told");
        QTest::newRow("off duty") << "off" << true;
        QTest::newRow("suspended") << "gone" << true;
        QTest::newRow("hidden by the user's name search") << "search" << false;
    }
    void tickedRiderOffDutyIsToldOnce()
    {
        QFETCH(QString, change);
        QFETCH(bool, told);
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희")));
        panel().proc_AllWorkFirstRead();
        // With every button down, Out included, a rider who goes off duty still passes the status
        // filter. That he is unticked therefore comes from his going off duty and not from a
        // button that hides him.
        panel().btnWait = panel().btnDrive = panel().btnRest = panel().btnOut = true;
        panel().proc_wk_filter();
        m_board->selection.FLastWkCode = QStringLiteral("W1");
        // The code's place in MyWorkerWkArray is the rider's index in MyWorkerArray. The reference
        // matters: the changes below have to reach the table itself.
        TMyWorker &w = MY_WORKER.MyWorkerArray[MY_WORKER.MyWorkerWkArray.indexOf(QStringLiteral("W1"))];
        if (change == QLatin1String("off"))
            w.WkAttendCD = QStringLiteral("0002");
        else if (change == QLatin1String("gone"))
            w.DataStatus = QStringLiteral("2");
        else
            panel().nameText = QStringLiteral("영희");
        panel().proc_wk_filter();
        QVERIFY(m_board->selection.FLastWkCode.isEmpty());
        QCOMPARE(m_board->selection.leftNotice,
                 told ? QStringLiteral("배송원 김철수이(가) 목록에서 사라졌습니다.") : QString());
        // W1 is still off duty, suspended or hidden, but nobody is selected any more, so a second
        // pass has nothing to tell.
        m_board->selection.leftNotice.clear();
        panel().proc_wk_filter();
        QVERIFY(m_board->selection.leftNotice.isEmpty());
    }

    // A rider is listed when his mark changes, not on each pass. The first filter gives both their
    // first mark, the second changes nothing. The search for 철수 then turns W2 from "S" to "H" and
    // leaves W1 as he was, so W2 alone is listed.
    void markChangesAreListedOnceForRedrawing()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희")));
        panel().proc_AllWorkFirstRead();
        panel().btnWait = true;
        panel().proc_wk_filter();
        QCOMPARE(gsl_WkPosChange, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
        gsl_WkPosChange.clear();
        panel().proc_wk_filter();
        QVERIFY(gsl_WkPosChange.isEmpty());
        panel().nameText = QStringLiteral("철수");
        panel().proc_wk_filter();
        QCOMPARE(gsl_WkPosChange, QStringList{QStringLiteral("W2")});
        QCOMPARE(QString(riderOf(QStringLiteral("W2")).WkMapMark2), QStringLiteral("H"));
    }

    // With the flag down the filter returns before it touches the marks or the map, even though a
    // rider and a pressed button are there for it to work on.
    void filterDoesNothingBeforeTheWindowIsReady()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        panel().proc_AllWorkFirstRead();
        m_board->ready = false;
        panel().btnWait = true;
        panel().proc_wk_filter();
        QVERIFY(gsl_WkPosChange.isEmpty());
        QVERIFY(m_drawing->calls.isEmpty());
    }

    void filterThatHidesTheSelectedRiderEndsTheSelection()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        panel().btnWait = true;
        panel().proc_AllWorkFirstRead();
        m_board->selection.riderClick(QStringLiteral("W1"), QStringLiteral("0001"), false, 1);
        QCOMPARE(m_board->selection.FLastWkCode, QStringLiteral("W1"));
        // With no button down the grid would list W1 again, but he loses his place on the map.
        // That is enough to end the selection and clear his orders from the map.
        panel().btnWait = false;
        panel().proc_wk_filter();
        QVERIFY(m_board->selection.FLastWkCode.isEmpty());
        QVERIFY(m_drawing->calls.contains(QStringLiteral("clear rider orders")));
    }

    void nameSearch()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이영희")));
        panel().btnWait = true;
        panel().proc_AllWorkFirstRead();
        panel().nameText = QStringLiteral("영희");
        // The search returns the code of the rider it found, here by part of his name. It does not
        // need the grid to be filtered first.
        QCOMPARE(panel().searchName(), QStringLiteral("W2"));

        // W2 is selected first so that the failed search has something to undo: it returns an
        // empty code, clears the selection and its label, empties the name field and draws his
        // marker again.
        m_board->selection.riderClick(QStringLiteral("W2"), QStringLiteral("0001"), false, 1);
        panel().nameText = QStringLiteral("없는사람");
        QCOMPARE(panel().searchName(), QString());
        QVERIFY(m_board->selection.FLastWkCode.isEmpty());
        QVERIFY(m_board->selection.label.isEmpty());
        QVERIFY(panel().nameText.isEmpty()); // the hint comes back
        QVERIFY(m_drawing->calls.contains(QStringLiteral("marker W2 WK_11.png 이영희 0/0")));

        panel().resetName();
        QCOMPARE(shownRiders(), (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
    }

    // Item 0 is 전체, the entry for all branches, and "before" is the state right after the click.
    // Unticking it keeps the first branch, so {0,1,1,1} becomes {0,1,0,0} and one branch stays
    // chosen. Ticking it ticks the rest. A click on another item makes item 0 follow: ticked when
    // the others all are, unticked when one is off. A list with item 0 alone has no first branch
    // to keep and stays as it is.
    void branchCombo_data()
    {
        QTest::addColumn<bool>("itemZero");
        QTest::addColumn<QList<bool>>("before");
        QTest::addColumn<QList<bool>>("after");
        QTest::newRow("unticking 전체 leaves the first branch")
            << true << QList<bool>{false, true, true, true} << QList<bool>{false, true, false, false};
        QTest::newRow("ticking 전체 ticks all")
            << true << QList<bool>{true, false, false, true} << QList<bool>{true, true, true, true};
        QTest::newRow("every branch by hand ticks 전체")
            << false << QList<bool>{false, true, true, true} << QList<bool>{true, true, true, true};
        QTest::newRow("one branch off unticks 전체")
            << false << QList<bool>{true, true, false, true} << QList<bool>{false, true, false, true};
        QTest::newRow("a single item") << true << QList<bool>{false} << QList<bool>{false};
    }
    void branchCombo()
    {
        QFETCH(bool, itemZero);
        QFETCH(QList<bool>, before);
        QFETCH(QList<bool>, after);
        // Both functions change the list in place, so "before" holds the result when it is
        // compared.
        if (itemZero)
            branchItemZeroClicked(before);
        else
            branchOtherItemClicked(before);
        QCOMPARE(before, after);
    }

    // The total is made of the four rider counters, 3 + 2 + 4 + 1 = 10. The 5 of the 3001 counter
    // counts orders and stays out of it.
    void countersAddUp()
    {
        gi_WkWorkCnt = 3;
        gi_WkWaitCnt = 2;
        gi_WkWorkOutCnt = 4;
        gi_WkRestCnt = 1;
        gi_Work3001Cnt = 5;
        const MapRiderCounters c = MapRiderPanel::counters();
        QCOMPARE(c.all, 10);
        QCOMPARE(c.c3001, 5);
    }

    // The attendance code is looked at before the counts: an off-duty rider is grey even with an
    // order in hand. On duty, one order in either count is enough for green, and white is left for
    // riders with none.
    void rowColours_data()
    {
        QTest::addColumn<QString>("attend");
        QTest::addColumn<int>("c3001");
        QTest::addColumn<int>("c3003");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("off duty, even with orders") << "0002" << 1 << 0 << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("on duty with an assigned order") << "0001" << 1 << 0 << QColor(0x95, 0xED, 0x6E);
        QTest::newRow("on duty with a departed order") << "0001" << 0 << 1 << QColor(0x95, 0xED, 0x6E);
        QTest::newRow("on duty, free") << "0001" << 0 << 0 << QColor(Qt::white);
    }
    void rowColours()
    {
        QFETCH(QString, attend);
        QFETCH(int, c3001);
        QFETCH(int, c3003);
        QFETCH(QColor, colour);
        // The colour depends on the three arguments alone, so this test puts no rider in the table
        // and reads no rows.
        QCOMPARE(MapRiderPanel::rowColour(attend, c3001, c3003), colour);
    }
};

QTEST_MAIN(TestMapRiders)
#include "tst_mapriders.moc"
