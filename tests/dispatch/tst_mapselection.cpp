// The map board's selected rider: selecting and deselecting, his markers, his current orders in the
// rider-order grid (kept to assigned and departed orders), their marks, menu rules and colours.

#include "mapboardfixtures.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;
using kv::platform::ScopedFakeClock;

// Runs the map board's rider selection without a map page: clicks go into MapSelectedRider, and
// the results are read back from its fields, its order grid and the drawing calls the recorder
// collects as text. init builds the same board for each test, with rider W1 in row 0 and rider W2
// in row 1 of the rider grid and the clock fixed at 10:30. Tests hand orders to a rider first and
// then click him, since it is the click that fills the grid. Later changes reach the grid through
// proc_WorkOrder or proc_WorkChangeInfo. User, branch and settings values are globals, so they are
// reset before and after each test.
class TestMapSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<ScopedFakeClock> m_clock;
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_board;

    MapSelectedRider &sel() { return m_board->selection; }
    MapGridModel *orders() { return sel().model(); }
    // Collects the order numbers straight from the source model and sorts them, so the comparisons
    // hold whatever order the rows were inserted in. The display order is tested separately
    // through the proxy.
    QStringList orderRows()
    {
        QStringList out;
        for (int r = 0; r < orders()->rowCount(); ++r)
            out << orders()->text(r, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        out.sort();
        return out;
    }
    // The attendance code is an argument of the click and is not looked up here. W2 is accepted
    // with "0001" in one test and refused with "0002" in another. The last two arguments are the
    // values for a left click in the grid; the test for map clicks passes true and 2 instead.
    RiderClickResult click(const QString &code, const QString &attend = QStringLiteral("0001"))
    {
        return sel().riderClick(code, attend, false, 1);
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    // QtTest runs this before each test function and again before each data row, so a row never
    // sees the orders or globals of the row before it.
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        m_clock = std::make_unique<ScopedFakeClock>(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        m_drawing = std::make_unique<RecordingPanelMap>();
        // The board is built on a reference to the recorder, so the recorder has to exist first
        // and outlive the board.
        m_board = std::make_unique<MapBoardLogic>(*m_drawing);
        m_board->ready = true;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        TMyWorker driving = rider(QStringLiteral("W2"), QStringLiteral("이영희"));
        // W2 differs from W1 in these two values. The first gives him the picture WK_12.png when
        // he is not selected, where W1 has WK_11.png; with the second, leaveVisible becomes true
        // once he is selected.
        driving.WkAttendWorkWait = 2;
        driving.ConnectYN = QStringLiteral("N");
        addRider(driving);
        m_board->riders.btnWait = m_board->riders.btnDrive = true;
        // Fills the rider grid from the riders added above. It has to follow the two buttons,
        // which decide the riders to show, and the tests rely on W1 landing in row 0 and W2 in row
        // 1.
        m_board->riders.proc_AllWorkFirstRead();
    }
    void cleanup()
    {
        // The board goes before the next init replaces m_drawing, because assigning the new
        // recorder destroys the old one while a board still alive would refer to it.
        m_board.reset();
        m_clock.reset();
        kv::resetGlobals();
    }

    void selectingSwitchingAndDeselecting()
    {
        click(QStringLiteral("W1"));
        QCOMPARE(sel().FLastWkCode, QStringLiteral("W1"));
        QCOMPARE(sel().label, QStringLiteral("김철수 0/0"));
        // take() hands over the recorded calls and empties the list, so the checks for the second
        // rider further down see new calls only. The whole sequence is compared here, which also
        // fixes its order: marker, then move and pass, then the question to the page.
        QCOMPARE(m_drawing->take(),
                 (QStringList{QStringLiteral("clear rider orders"), QStringLiteral("marker W1 WK_13.png 김철수 0/0"),
                              QStringLiteral("clear rider orders"), QStringLiteral("move W1"),
                              QStringLiteral("pass W1"), QStringLiteral("getInfo 1")}));
        QCOMPARE(gsl_WkPosChange, QStringList{QStringLiteral("W1")});
        // Selecting does not tick the rider's row in this test's view of things; markSelectedRow
        // is the separate step that brings the CTV_DVRY_CHK column in line with FLastWkCode. After
        // the switch to W2 it must also take the tick off row 0.
        sel().markSelectedRow();
        QCOMPARE(m_board->riders.model()->text(0, QStringLiteral("CTV_DVRY_CHK")), QStringLiteral("Y"));

        // Another rider: the first gets his own picture back.
        click(QStringLiteral("W2"));
        QVERIFY(m_drawing->calls.contains(QStringLiteral("marker W1 WK_11.png 김철수 0/0")));
        QVERIFY(m_drawing->calls.contains(QStringLiteral("marker W2 WK_13.png 이영희 0/0")));
        QCOMPARE(sel().FLastWkCode, QStringLiteral("W2"));
        QVERIFY(sel().leaveVisible); // on duty and not connected
        sel().markSelectedRow();
        QCOMPARE(m_board->riders.model()->text(0, QStringLiteral("CTV_DVRY_CHK")), QStringLiteral("N"));
        QCOMPARE(m_board->riders.model()->text(1, QStringLiteral("CTV_DVRY_CHK")), QStringLiteral("Y"));

        // The selected rider again: deselected, driving picture back, nothing drawn for him.
        m_drawing->calls.clear();
        click(QStringLiteral("W2"));
        QVERIFY(sel().FLastWkCode.isEmpty());
        QVERIFY(sel().label.isEmpty());
        QVERIFY(!sel().leaveVisible);
        QVERIFY(m_drawing->calls.contains(QStringLiteral("marker W2 WK_12.png 이영희 0/0")));
        // The rider code of the call is empty now that nobody is selected, which is why the
        // expected text ends in a space.
        QVERIFY(m_drawing->calls.contains(QStringLiteral("pass ")));
    }

    void offDutyRiderIsRefusedAndTheSelectionKept()
    {
        MsgBoxAnswerer boxes;
        click(QStringLiteral("W1"));
        // The answer is lined up before the click, because the refusal shows its message box while
        // riderClick is still running.
        boxes.ok();
        m_drawing->calls.clear();
        const RiderClickResult r = click(QStringLiteral("W2"), QStringLiteral("0002"));
        QVERIFY(r.refused);
        // The caller gets the code of the rider who stays selected, so that it can put the grid's
        // focus back on W1 after the user clicked W2.
        QCOMPARE(r.refocusWkCode, QStringLiteral("W1"));
        QCOMPARE(boxes.last().text, QStringLiteral("출근된 기사가 아닙니다."));
        QCOMPARE(sel().FLastWkCode, QStringLiteral("W1"));
        QVERIFY(m_drawing->calls.isEmpty());
    }

    void clickFromTheMapDoesNotAskThePageAgainAndRightClickOpensTheMessageMenu()
    {
        // The third argument marks a click that came from the map, the fourth is the button. With
        // true the "getInfo 1" call of an ordinary selection is left out, and with 2 the result
        // asks for the message menu while the rider is still selected.
        const RiderClickResult r = sel().riderClick(QStringLiteral("W1"), QStringLiteral("0001"), true, 2);
        QVERIFY(r.openMessageMenu);
        QCOMPARE(sel().FSELECT_WK_CODE, QStringLiteral("W1"));
        QVERIFY(!m_drawing->calls.contains(QStringLiteral("getInfo 1")));
    }

    void riderOrdersAreKeptToCurrentOnes()
    {
        const PA1Order assigned = mapOrder(QStringLiteral("101"), QStringLiteral("3001"));
        const PA1Order done = mapOrder(QStringLiteral("102"), QStringLiteral("4001"));
        const PA1Order departed = mapOrder(QStringLiteral("103"), QStringLiteral("3003"));
        // The orders are shared handles: the rider holds the same objects, so the status set on
        // them further down is what the board reads later.
        giveOrder(QStringLiteral("W1"), assigned);
        giveOrder(QStringLiteral("W1"), done);
        giveOrder(QStringLiteral("W1"), departed);
        click(QStringLiteral("W1"));
        QCOMPARE(orderRows(), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        // The rider keeps his orders twice, as a list of numbers and as a map of number to order.
        // The completed order 102 must leave both, otherwise the two would disagree at the next
        // refresh.
        QCOMPARE(riderOf(QStringLiteral("W1")).WkOrderNo, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        QCOMPARE(riderOf(QStringLiteral("W1")).WKOrders->keys(),
                 (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        QVERIFY(m_drawing->calls.contains(QStringLiteral("delete 102")));
        QVERIFY(m_drawing->calls.contains(QStringLiteral("rider order 101 0 0")));
        // The panel is 110 high with two rows and shrinks to 1 when the last row goes, as checked
        // at the end of this test.
        QCOMPARE(sel().panelHeight, 110);
        QCOMPARE(sel().FSLWkViewOrdNo.size(), 2);

        // Sorted by the order number, newest first.
        QCOMPARE(orders()->text(sel().proxy()->sourceRowAt(0), QStringLiteral("CTV_WK_ORD_ORD_NO")),
                 QStringLiteral("103"));

        // Both finish: the rows go, the panel collapses.
        assigned->set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        departed->set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        m_drawing->calls.clear();
        // proc_WorkChangeInfo works from this list of riders whose orders changed. Without W1 in
        // it, the new statuses would not be a reason to look at his grid.
        gsl_WkOrdChanged = QStringList{QStringLiteral("W1")};
        m_board->proc_WorkChangeInfo();
        QVERIFY(orderRows().isEmpty());
        QVERIFY(riderOf(QStringLiteral("W1")).WkOrderNo.isEmpty());
        QCOMPARE(sel().panelHeight, 1);
        QVERIFY(sel().FSLWkViewOrdNo.isEmpty());
    }

    void orderTakenAwayLeavesTheGridOnRefresh()
    {
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("101"), QStringLiteral("3001")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("102"), QStringLiteral("3001")));
        click(QStringLiteral("W1"));
        TMyWorker &w = riderOf(QStringLiteral("W1"));
        // Both of the rider's collections are changed by hand, as they would be after the order
        // went elsewhere. The grid still has its row until proc_WorkOrder compares it with what
        // the rider holds.
        w.WkOrderNo.removeAll(QStringLiteral("102"));
        w.WKOrders->removeAt(w.WKOrders->indexOf(QStringLiteral("102")));
        m_drawing->calls.clear();
        // True makes this a refresh of the rider already shown. It removes the single order that
        // left and does not clear the whole drawing as a click does; the redrawn order carries 1
        // as its first figure, where the click gave 0.
        sel().proc_WorkOrder(QStringLiteral("W1"), true);
        QCOMPARE(orderRows(), QStringList{QStringLiteral("101")});
        QVERIFY(m_drawing->calls.contains(QStringLiteral("delete 102")));
        QVERIFY(!m_drawing->calls.contains(QStringLiteral("clear rider orders")));
        QVERIFY(m_drawing->calls.contains(QStringLiteral("rider order 101 1 0")));
    }

    void rowIsRewrittenOnlyByANewerStampButItsTimesAlways()
    {
        USER_SET.COOK_VIEW_TYPE = QStringLiteral("1");
        const PA1Order o = mapOrder(QStringLiteral("101"), QStringLiteral("3001"), QStringLiteral("20260102100000"));
        o->DVRY_DISTANCE = 1500;
        o->DVRY_AMT = 4000;
        giveOrder(QStringLiteral("W1"), o);
        click(QStringLiteral("W1"));
        // The two times at 10:30 are 30 minutes since 10:00 and 15 minutes past a promise of 15
        // (30 - 15 = 15). With the cooking view "1" the second figure is counted against the
        // clock.
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_TIME")), QStringLiteral("30"));
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_READY_TIME")), QStringLiteral("15"));
        QCOMPARE(orders()->value(0, QStringLiteral("CTV_WK_ORD_DISTANCE")).toDouble(), 1.5);
        const int dist = orders()->columnOf(QStringLiteral("CTV_WK_ORD_DISTANCE"));
        // The cell keeps the plain number 1.5 and only its display text gets three decimals and
        // the unit. The status cell works the same way: the code stays in the cell and the name is
        // made for display.
        QCOMPARE(orders()->data(orders()->index(0, dist)).toString(), QStringLiteral("1.500Km"));
        const int status = orders()->columnOf(QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        QCOMPARE(orders()->data(orders()->index(0, status)).toString(), QStringLiteral("배차"));

        // The order changes while its MOD_DATE_STAMP stays at 10:00:00, so the refresh must leave
        // the store name in the row alone and still move the elapsed time on from 30 to 40.
        o->set(A1::ORD_ST_NAME, QStringLiteral("바뀐가게"));
        o->set(A1::EA_LNG_X, QStringLiteral("127.2"));
        m_clock->set(QDateTime(QDate(2026, 1, 2), QTime(10, 40, 0)));
        m_drawing->calls.clear();
        sel().proc_WorkOrder(QStringLiteral("W1"), true);
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_ORD_ST_NAME")), QStringLiteral("가게"));
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_TIME")), QStringLiteral("40"));
        // The last figure was 0 for an unchanged order in the refresh test above and is 1 here,
        // after the destination's longitude changed. The drawing is thus told of the change even
        // though the row was not rewritten.
        QVERIFY(m_drawing->calls.contains(QStringLiteral("rider order 101 1 1")));

        // The stamp 10:39:00 is later than the 10:00:00 the row was written with, so this refresh
        // takes over the store name and status. An order that has departed has no cooking time,
        // hence the empty cell.
        o->set(A1::MOD_DATE_STAMP, QStringLiteral("20260102103900"));
        o->set(A1::ORD_STATUS_CD, QStringLiteral("3003"));
        sel().proc_WorkOrder(QStringLiteral("W1"), true);
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_ORD_ST_NAME")), QStringLiteral("바뀐가게"));
        QCOMPARE(orders()->text(0, QStringLiteral("CTV_WK_ORD_STATUS_CD")), QStringLiteral("3003"));
        QVERIFY(orders()->text(0, QStringLiteral("CTV_WK_ORD_READY_TIME")).isEmpty());
    }

    // The distance column of a rider order: kilometres of whole metres, as large as the server gave it; none
    // under a metre or for "nan" and "inf", never a figure wrapped by a conversion.
    void orderDistance_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QVariant>("km");
        // 1500.9 is cut to 1500 whole metres and then divided by 1000, giving 1.5 and not 1.5009.
        // The rows with 3e9 and 1e19 lie above the largest signed 32-bit and 64-bit integers, so
        // they would come out wrong if the metres went through either type.
        QTest::newRow("metres") << 1500.9 << QVariant(1.5);
        QTest::newRow("under a metre") << 0.5 << QVariant();
        QTest::newRow("beyond 32 bits") << 3e9 << QVariant(3e6);
        QTest::newRow("beyond 64 bits") << 1e19 << QVariant(1e16);
        QTest::newRow("inf") << qInf() << QVariant();
        QTest::newRow("nan") << qQNaN() << QVariant();
    }
    void orderDistance()
    {
        QFETCH(double, metres);
        QFETCH(QVariant, km);
        const PA1Order o = mapOrder(QStringLiteral("101"), QStringLiteral("3001"), QStringLiteral("20260102100000"));
        o->DVRY_DISTANCE = metres;
        giveOrder(QStringLiteral("W1"), o);
        click(QStringLiteral("W1"));
        QCOMPARE(orders()->value(0, QStringLiteral("CTV_WK_ORD_DISTANCE")), km);
    }

    // The rules the rows pin down: cancelling the start needs a departed order, cancelling the
    // dispatch or sending back to waiting needs an assigned one in the user's own group, and
    // cancelling or modifying the order needs the own group and BR_DVRY_YN "Y". The checked
    // dispatch appears once a row is marked.
    void orderMenu_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QList<bool>>("shown"); // start cancel, dispatch cancel, to wait, cancel, modify, checked
        QTest::newRow("assigned, own group") << "3001"
                                             << "Y"
                                             << "D1" << false << QList<bool>{false, true, true, true, true, false};
        QTest::newRow("departed, own group") << "3003"
                                             << "Y"
                                             << "D1" << false << QList<bool>{true, false, false, true, true, false};
        QTest::newRow("assigned, another group")
            << "3001"
            << "Y"
            << "D2" << false << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("departed, not a branch-delivery user")
            << "3003"
            << "N"
            << "D1" << false << QList<bool>{true, false, false, false, false, false};
        QTest::newRow("a marked row offers the checked dispatch")
            << "3001"
            << "Y"
            << "D1" << true << QList<bool>{false, true, true, true, true, true};
    }
    void orderMenu()
    {
        QFETCH(QString, status);
        QFETCH(QString, brDvry);
        QFETCH(QString, group);
        QFETCH(bool, marked);
        QFETCH(QList<bool>, shown);
        USER_INFO.BR_DVRY_YN = brDvry;
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D1");
        const PA1Order o = mapOrder(QStringLiteral("101"), status);
        o->set(A1::DVRY_TYPE_CD, group);
        giveOrder(QStringLiteral("W1"), o);
        click(QStringLiteral("W1"));
        if (marked)
            sel().markOrderRow(0);
        const RiderOrderMenu m = sel().orderMenu(0);
        // The flags are listed in the order given in the data function's comment. Both places have
        // to change together, because the list compares by position.
        QCOMPARE((QList<bool>{m.startCancel, m.dispatchCancel, m.cancelToWait, m.orderCancel, m.orderModify,
                              m.checkedDispatch}),
                 shown);
    }

    void orderClickNeedsAuthority_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("acts");
        // A smaller grade means more authority: 4 is the last one that acts and 5 the first that
        // does not. For a refused click the four remembered fields must stay empty, so no later
        // action finds an order to work on.
        QTest::newRow("grade 4") << 4 << true;
        QTest::newRow("more authority") << 1 << true;
        QTest::newRow("grade 5 ignores clicks") << 5 << false;
    }
    void orderClickNeedsAuthority()
    {
        QFETCH(int, grade);
        QFETCH(bool, acts);
        USER_INFO.UserAuthGrade = grade;
        const PA1Order o = mapOrder(QStringLiteral("101"), QStringLiteral("3003"));
        o->set(A1::ORD_TYPE_CD, QStringLiteral("1001"));
        giveOrder(QStringLiteral("W1"), o);
        click(QStringLiteral("W1"));
        QCOMPARE(sel().orderRowClick(0), acts);
        QCOMPARE(sel().FORDER_NO, acts ? QStringLiteral("101") : QString());
        QCOMPARE(sel().FSTATUS_CD, acts ? QStringLiteral("3003") : QString());
        QCOMPARE(sel().FWORK_CODE, acts ? QStringLiteral("W1") : QString());
        QCOMPARE(sel().FORD_TYPE_CD, acts ? QStringLiteral("1001") : QString());
    }

    void marksToggleOnlyOnTheSameRowTwice()
    {
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("101"), QStringLiteral("3001")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("102"), QStringLiteral("3001")));
        click(QStringLiteral("W1"));
        // The rows are looked up by order number, since the row an order gets in the model is not
        // something this test wants to depend on.
        const int a = orders()->findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("101"));
        const int b = orders()->findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("102"));
        sel().markOrderRow(a);
        // Marking another row makes that one the last marked. The next call on row a therefore
        // marks it again, and only the call after that, the second in a row on a, takes the mark
        // off and 101 out of the list.
        sel().markOrderRow(b);
        QCOMPARE(sel().FSLWkSelectOrdNo, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        sel().markOrderRow(a); // not the last marked: marked again, stays
        QCOMPARE(orders()->text(a, QStringLiteral("CTV_WK_ORD_CHK")), QStringLiteral("Y"));
        sel().markOrderRow(a);
        QCOMPARE(orders()->text(a, QStringLiteral("CTV_WK_ORD_CHK")), QStringLiteral("N"));
        QCOMPARE(sel().FSLWkSelectOrdNo, QStringList{QStringLiteral("102")});
    }

    void colours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        // The settings file writes colours as blue, green, red: $332211 is blue 33, green 22, red
        // 11, so the expected QColor has red 0x11 first. It holds an entry for 3001 alone, and the
        // other statuses fall back to white, including one that is not a number.
        QTest::newRow("assigned") << "3001" << QColor(0x11, 0x22, 0x33);
        QTest::newRow("departed: default white") << "3003" << QColor(Qt::white);
        QTest::newRow("other") << "4001" << QColor(Qt::white);
        QTest::newRow("no number") << "x" << QColor(Qt::white);
    }
    void colours()
    {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        gs_IniFile = m_folder->filePath(QStringLiteral("kelvora.ini"));
        QFile ini(gs_IniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Status]\nCB_3001=$332211\n");
        // Closing writes out what QFile still buffers, so the colours must be reloaded after this
        // and not before.
        ini.close();
        sel().reloadColours();
        QCOMPARE(sel().rowColour(status), colour);
    }

    void modelPassesTheTester()
    {
        // The tester is attached while the grid is empty, so it follows the model signals through
        // the whole cycle of selecting, marking and deselecting. It watches the proxy, and with
        // the QtTest mode a broken model rule fails this test.
        QAbstractItemModelTester t(sel().proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("101"), QStringLiteral("3001")));
        click(QStringLiteral("W1"));
        sel().markOrderRow(0);
        click(QStringLiteral("W1"));
    }
};

// Provides a main without a GUI application, so the test needs no display. The .moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMapSelection)
#include "tst_mapselection.moc"
