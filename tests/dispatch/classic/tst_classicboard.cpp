// The classic board's grids and panels without a window: rider rows, the filters of both grids, the panel
// sizes, the waiting rows' times and the rider-order menu's rules.

#include "classicfixtures.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

// Drives a board object without any window: each test fills the session's rider table, order list
// or code list, calls the board methods that a click, a refresh or a filter change would reach,
// and compares the rows, heights and menu flags left behind. Much of that input is global state
// shared between tests, so it is reset before every row of every test. Qt Test pairs a slot with
// the slot of the same name ending in _data and runs it once per row. Order matters inside a test:
// riders go into the table first, readAllRiders turns them into rows, and only then can a rider be
// clicked, refreshed or filtered.
class TestClassicBoard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, so what it sets up is shared by the whole
    // run.
    void initTestCase()
    {
        initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }
    // Runs before each data row as well as each plain test, so riders and orders added by one row
    // are not there for the next.
    void init()
    {
        // The reset comes first so that it cannot overwrite the grade set after it.
        resetSession();
        USER_INFO.UserAuthGrade = 1;
    }

    // Each tester checks its model when it is constructed, so the rider and waiting rows must be
    // filled beforehand; QtTest mode turns a broken model rule into a test failure. No rider is
    // clicked here, so the rider-order model is checked without a selection.
    void modelsPassTheTester()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        bed.wait(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        QAbstractItemModelTester t1(&bed.board.riderRows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&bed.board.waitingProxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(&bed.board.riderOrderRows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The rider rows: name with the phone, the work label by the wait value (a value neither 1 nor 2 leaves
    // the cell as it was), the counts.
    void riderRows_data()
    {
        QTest::addColumn<int>("wait");
        QTest::addColumn<QString>("label");
        QTest::newRow("waiting") << 1 << "대기";
        QTest::newRow("driving") << 2 << "운행";
        // The rider is first read with wait value 2, so "운행" here is the label left over from that
        // first read. A refresh that blanked the cell or fell back to a default would fail this
        // row.
        QTest::newRow("wait value 3 leaves the cell") << 3 << "운행";
    }
    void riderRows()
    {
        QFETCH(int, wait);
        QFETCH(QString, label);
        ClassicBed bed;
        TMyWorker w = rider(QStringLiteral("W1"), QStringLiteral("홍길동"));
        // The starting label must come from a known value, otherwise the row for wait value 3
        // would have nothing definite to keep.
        w.WkAttendWorkWait = 2;
        w.Wk3001Cnt = 2;
        w.Wk3003Cnt = 1;
        addRider(w);
        bed.board.readAllRiders();
        // Changes the rider in the shared table behind the board's back; the grid row stays as it
        // was until the rider's code is queued and the refresh runs.
        riderOf(QStringLiteral("W1")).WkAttendWorkWait = wait;
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        bed.board.readRiderInfo();
        const MapGridModel &m = bed.board.riderRows;
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.text(0, QStringLiteral("CTV_DVRY_ATTEND_VIEW")), label);
        QVERIFY(m.text(0, QStringLiteral("CTV_DVRY_WK_NAME")).startsWith(QStringLiteral("홍길동\n[010")));
        QCOMPARE(m.value(0, QStringLiteral("CTV_DVRY_STATUS_3001")).toInt(), 2);
        // The count text is written back to the rider record, not only to the grid: Wk3001Cnt 2
        // and Wk3003Cnt 1 give "2/1".
        QCOMPARE(riderOf(QStringLiteral("W1")).WkCntMsg.str(), QStringLiteral("2/1"));
        // The refresh consumes the queue. Codes left in it would be handled again by the next
        // refresh.
        QVERIFY(gsl_WkRefresh.isEmpty());
    }

    // A rider appended by a refresh carries his branch at once; the count text going to the position list
    // only when it changed.
    void refreshAppendsWithBranch()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        // W2 enters the table after the full read, so the board has no row for him yet and the
        // refresh has to append one instead of updating.
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나"), QStringLiteral("B2")));
        gsl_WkRefresh = QStringList{QStringLiteral("W2")};
        bed.board.readRiderInfo();
        QCOMPARE(bed.board.riderCodes(), (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
        QCOMPARE(bed.board.riderRows.text(1, QStringLiteral("CTV_DVRY_BR_CODE")), QStringLiteral("B2"));
        // The appended row stays in the source model; only the proxy hides it, and only a filter
        // that can read a branch in the new row can decide that.
        bed.board.filterRiders();
        QCOMPARE(bed.board.riderProxy.rowCount(), 1); // B2 is not a checked branch
    }

    // The rider list read again at creation: a rider it brought is listed with his count, a code the
    // rider table lacks is skipped, and the window is told to redraw.
    void riderListReadAtCreation()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        bed.board.setUp();
        TMyWorker late = rider(QStringLiteral("W3"), QStringLiteral("다"));
        late.Wk3001Cnt = 1;
        addRider(late);
        // NOPE is queued without a table entry. It must neither add a row nor stay in the queue,
        // which is checked to be empty at the end.
        gsl_WkRefresh = QStringList{QStringLiteral("W3"), QStringLiteral("NOPE")};
        // The spy is attached after setUp, so it counts only the redraw requests made by
        // riderListRead.
        QSignalSpy redraw(&bed.board, &ClassicBoard::panelsChanged);
        bed.board.riderListRead();
        QCOMPARE(bed.board.riderCodes(), (QStringList{QStringLiteral("W1"), QStringLiteral("W3")}));
        QCOMPARE(riderOf(QStringLiteral("W3")).WkCntMsg.str(), QStringLiteral("1/0"));
        QVERIFY(gsl_WkRefresh.isEmpty());
        // At least one signal is required, not exactly one, so the board may ask for several
        // redraws in a single read.
        QVERIFY(redraw.count() >= 1);
    }

    // The rider filter: status buttons OR-ed, the name matched as typed ("%" and "_" literally).
    void riderFilter_data()
    {
        QTest::addColumn<bool>("waitBtn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("nothing pressed") << false << "" << 3;
        QTest::newRow("waiting only") << true << "" << 2;
        // The text is the hint shown in the search box. It has to count as an empty search, or an
        // untouched box would hide every rider here.
        QTest::newRow("hint is no search") << false << "배 송 원 명" << 3;
        // Taken as a wildcard, "%" would match all three riders; taken literally it matches only
        // "김%".
        QTest::newRow("percent is a letter") << false << "%" << 1;
        // The rider "axb" is there for this row: a single-character wildcard would find him, the
        // literal underscore does not.
        QTest::newRow("underscore is a letter") << false << "a_b" << 0;
    }
    void riderFilter()
    {
        QFETCH(bool, waitBtn);
        QFETCH(QString, name);
        QFETCH(int, rows);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김%")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("axb")));
        TMyWorker d = rider(QStringLiteral("W3"), QStringLiteral("박"));
        // W3 is the one driver, which is why the waiting button leaves two of the three riders.
        d.WkAttendWorkWait = 2;
        addRider(d);
        bed.board.readAllRiders();
        bed.board.btnWait = waitBtn;
        bed.board.nameText = name;
        bed.board.filterRiders();
        QCOMPARE(bed.board.riderProxy.rowCount(), rows);
    }

    // A rider off duty or resting is named by the attendance codes' names ("WA"), and the status buttons find
    // the riders by those names ("퇴근") or by the resting code; several buttons add up.
    void attendanceButtons_data()
    {
        QTest::addColumn<QString>("buttons"); // w(ait) d(rive) r(est) o(ut)
        QTest::addColumn<QStringList>("riders");
        QTest::newRow("none pressed") << "" << QStringList{"W1", "W2", "W3", "W4"};
        QTest::newRow("대기") << "w" << QStringList{"W1"};
        QTest::newRow("운행") << "d" << QStringList{"W2"};
        QTest::newRow("휴식") << "r" << QStringList{"W3"};
        QTest::newRow("퇴근") << "o" << QStringList{"W4"};
        QTest::newRow("휴식 and 퇴근") << "ro" << QStringList{"W3", "W4"};
    }
    void attendanceButtons()
    {
        QFETCH(QString, buttons);
        QFETCH(QStringList, riders);
        // Keeps a copy of the global code list and puts it back on every way out, including the
        // early return a failing QCOMPARE makes.
        const auto restore = qScopeGuard([before = COM_CODE_LIST] { COM_CODE_LIST = before; });
        COM_CODE_LIST.clear();
        // The first element names the pair type and the plain braces after it are converted to it,
        // so it has to stay spelled out.
        for (const auto &[code, name] : {std::pair{"0001", "출근"}, {"0002", "퇴근"}, {"0003", "휴식"}}) {
            TCOM_CODE_LIST c;
            c.SY_CODE = QStringLiteral("WA");
            c.DT_CODE = QString::fromLatin1(code);
            c.DT_NAME = QString::fromUtf8(name);
            COM_CODE_LIST << c;
        }
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TMyWorker d = rider(QStringLiteral("W2"), QStringLiteral("나"));
        d.WkAttendWorkWait = 2;
        addRider(d);
        TMyWorker rest = rider(QStringLiteral("W3"), QStringLiteral("다"));
        // Only the attendance code changes, not the wait value, so the label has to come from the
        // code's name in the list above.
        rest.WkAttendCD = QStringLiteral("0003");
        addRider(rest);
        TMyWorker out = rider(QStringLiteral("W4"), QStringLiteral("라"));
        out.WkAttendCD = QStringLiteral("0002");
        addRider(out);
        bed.board.readAllRiders();
        const MapGridModel &m = bed.board.riderRows;
        // Rows follow the order in which the riders were added, so W3 is row 2 and W4 is row 3.
        QCOMPARE(m.text(2, QStringLiteral("CTV_DVRY_ATTEND_VIEW")), QStringLiteral("휴식"));
        QCOMPARE(m.text(3, QStringLiteral("CTV_DVRY_ATTEND_VIEW")), QStringLiteral("퇴근"));
        bed.board.btnWait = buttons.contains(QLatin1Char('w'));
        bed.board.btnDrive = buttons.contains(QLatin1Char('d'));
        bed.board.btnRest = buttons.contains(QLatin1Char('r'));
        bed.board.btnOut = buttons.contains(QLatin1Char('o'));
        bed.board.filterRiders();
        QStringList shown;
        // The filter lives in the proxy, so its row numbers differ from the source rows once a
        // rider is hidden. Each visible row is mapped back before its code is read.
        for (int r = 0; r < bed.board.riderProxy.rowCount(); ++r)
            shown << m.text(bed.board.riderProxy.sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
        // Sorted so that the comparison is about which riders are shown, not about the grid's
        // order.
        shown.sort();
        QCOMPARE(shown, riders);
    }

    // The waiting filter: the share choice for a branch user, the checked branches for the other kinds.
    void waitingFilter_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("share");
        QTest::addColumn<QStringList>("shown");
        // A3 belongs to branch B9 and is still listed, so the checked branches do not limit a
        // branch user.
        QTest::newRow("branch user, all") << "5001" << 0 << QStringList{"A1", "A2", "A3"};
        QTest::newRow("branch user, own group") << "5001" << 1 << QStringList{"A1", "A3"};
        QTest::newRow("branch user, shared group") << "5001" << 2 << QStringList{"A2"};
        // Share choice 2 would leave only A2 if it applied here. A1 is shown too, so the choice is
        // ignored for this user type, and A3 drops out because of its branch.
        QTest::newRow("head office: checked branches") << "7001" << 2 << QStringList{"A1", "A2"};
    }
    void waitingFilter()
    {
        QFETCH(QString, userType);
        QFETCH(int, share);
        QFETCH(QStringList, shown);
        // Set before the bed is built, so the board never sees another user type during the test.
        USER_INFO.USER_TYPE_CD = userType;
        ClassicBed bed;
        auto a1 = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        a1->set(A1::DVRY_TYPE_CD, QStringLiteral("D1"));
        auto a2 = mapOrder(QStringLiteral("A2"), QStringLiteral("2001"));
        a2->set(A1::DVRY_TYPE_CD, QStringLiteral("D2"));
        auto a3 = mapOrder(QStringLiteral("A3"), QStringLiteral("1002"));
        a3->set(A1::DVRY_TYPE_CD, QStringLiteral("D1"));
        a3->set(A1::ORD_BR_CODE, QStringLiteral("B9"));
        for (const auto &o : {a1, a2, a3})
            bed.wait(o);
        bed.board.shareCall = share;
        bed.board.filterWaitingOrders();
        QStringList got;
        for (int r = 0; r < bed.board.waitingProxy.rowCount(); ++r)
            got << bed.board.waitingRows.text(bed.board.waitingProxy.sourceRowAt(r), QStringLiteral("DMO_ORD_NO"));
        got.sort();
        QCOMPARE(got, shown);
    }

    // The rider-order panel by its rows.
    void riderOrderHeight_data()
    {
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("height");
        // The expected heights fit 27 a row plus 2: one row gives 29 and six give 164. Nine rows
        // stay at 164, so the panel stops growing at six, and without rows it shrinks to 1 instead
        // of 2.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 29;
        QTest::newRow("six") << 6 << 164;
        QTest::newRow("nine") << 9 << 164;
    }
    void riderOrderHeight()
    {
        QFETCH(int, orders);
        QFETCH(int, height);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        for (int i = 0; i < orders; ++i) {
            auto o = mapOrder(QStringLiteral("B%1").arg(i), QStringLiteral("3001"));
            o->ORD_TODAY_ALL_NO = 10 + i;
            giveOrder(QStringLiteral("W1"), o);
        }
        // The click selects the rider, lists his orders and sets the panel height in one go; no
        // separate height update is called.
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.rowCount(), orders);
        QCOMPARE(bed.board.riderOrderHeight, height);
        // A filter reload builds the rider's page again and keeps his orders listed.
        bed.board.filterWaitingOrders();
        QCOMPARE(bed.board.riderOrderRows.rowCount(), orders);
        QCOMPARE(bed.board.riderOrderHeight, height);
        // Dropping the selection must also collapse the panel, though the rider still has his
        // orders.
        bed.board.showAllRiders();
        QCOMPARE(bed.board.riderOrderHeight, 1);
        QVERIFY(bed.board.selectedRider().isEmpty());
    }

    // The waiting panel of layout 1: closed without a rider, else 25 a row up to 7 rows plus 34.
    void waitingHeight_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("height");
        // Three orders are waiting, yet the height is 0: without a selected rider the row count
        // does not matter.
        QTest::newRow("no rider") << false << 3 << 0;
        // No rows means closed, not the bare 34 that the formula would give.
        QTest::newRow("rider, no rows") << true << 0 << 0;
        QTest::newRow("rider, one row") << true << 1 << 59;
        // Capped at seven rows: 7 * 25 + 34 = 209, where nine rows would need 259.
        QTest::newRow("rider, nine rows") << true << 9 << 209;
    }
    void waitingHeight()
    {
        QFETCH(bool, selected);
        QFETCH(int, orders);
        QFETCH(int, height);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        for (int i = 0; i < orders; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = 20 + i;
            bed.wait(o);
        }
        bed.board.filterWaitingOrders();
        if (selected)
            bed.board.riderClicked(QStringLiteral("W1"), true);
        // This one call brings the waiting panel's height up to date as well, although its name
        // speaks of the rider orders.
        bed.board.updateRiderOrderHeight();
        QCOMPARE(bed.board.waitingHeight, height);
    }

    // A left click on a rider not at work tells so and keeps the selection.
    void clickOnRiderOffDuty()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TMyWorker off = rider(QStringLiteral("W2"), QStringLiteral("나"));
        off.WkAttendCD = QStringLiteral("0002");
        addRider(off);
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        // Attached after the click on W1, so the single signal counted below comes from the
        // refused click on W2: the rider is still focused even though the selection stays.
        QSignalSpy focus(&bed.board, &ClassicBoard::focusRider);
        bed.board.riderClicked(QStringLiteral("W2"), true);
        QCOMPARE(bed.services.boxes.last(), QStringLiteral("I:출근된 기사가 아닙니다."));
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W1"));
        QCOMPARE(focus.count(), 1);
    }

    // Waiting rows: written again they lose their tick; the elapsed minutes count over the full difference.
    void waitingTimes_data()
    {
        QTest::addColumn<QString>("ordDate");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<int>("minutes");
        // The clock stands at 10:30 on 2026-01-02 and the change time is 10:20, giving 10.
        // Counting from the order time of 09:00 would give 90.
        QTest::newRow("ten minutes") << "2026-01-02 09:00:00"
                                     << "2026-01-02 10:20:00" << 10;
        // From 09:30 on the first to 10:30 on the second is 25 hours. Comparing only the time of
        // day would give 60.
        QTest::newRow("25 hours are 1500 minutes") << "2026-01-01 09:00:00"
                                                   << "2026-01-01 09:30:00" << 1500;
        // The change time alone would give 10 minutes, but an empty order date makes the result 0.
        QTest::newRow("no order time") << ""
                                       << "2026-01-02 10:20:00" << 0;
    }
    void waitingTimes()
    {
        QFETCH(QString, ordDate);
        QFETCH(QString, changed);
        QFETCH(int, minutes);
        ClassicBed bed;
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        o->set(A1::ORD_DATE, ordDate);
        o->set(A1::READY_CHANGE_DATE, changed);
        // The clock must be fixed before the row is written, because the minutes are worked out at
        // writing time. The fake clock lasts until the end of the scope.
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
        const int row = bed.wait(o);
        bed.tick(row);
        // A value other than the base 100000 is planted so that the reset done by the rewrite can
        // be seen.
        bed.board.waitingRows.setValue(row, QStringLiteral("DMO_CLICK_SORT"), 100005);
        bed.board.writeWaiting(row, o);
        QCOMPARE(bed.board.waitingRows.value(row, QStringLiteral("DMO_ADD_TIME")).toInt(), minutes);
        // The user's tick outlives the rewrite: the order still waits, picked for the next "배차".
        QCOMPARE(bed.board.waitingRows.text(row, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("Y"));
        // The rewrite puts the click order back to its base value while the tick itself stays.
        QCOMPARE(bed.board.waitingRows.value(row, QStringLiteral("DMO_CLICK_SORT")).toInt(), 100000);
    }

    // The rider-order menu: "배차취소" never for a departed order, nothing of the four for another group,
    // "체크주문 지정배차" from two ticked rows; the rider items for riders at work with a position other
    // than the order's rider.
    void orderMenu_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("dvryType");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("orderActions");
        QTest::addColumn<bool>("chk");
        QTest::newRow("assigned, own group") << "3001"
                                             << "D1" << 1 << true << true << false;
        // Departure takes away only the assignment's cancel; cancelling and modifying the order
        // stay available.
        QTest::newRow("departed, own group") << "3003"
                                             << "D1" << 2 << false << true << true;
        // The status is the same as in the first row, so it is the group alone that removes the
        // cancel here. Two ticks still offer the action on checked orders.
        QTest::newRow("another group") << "3001"
                                       << "D2" << 2 << false << false << true;
    }
    void orderMenu()
    {
        QFETCH(QString, status);
        QFETCH(QString, dvryType);
        QFETCH(int, ticked);
        QFETCH(bool, cancel);
        QFETCH(bool, orderActions);
        QFETCH(bool, chk);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TMyWorker away = rider(QStringLiteral("W2"), QStringLiteral("나"));
        // W2 is at work but has no X coordinate, which is enough to hide his item.
        away.WkLanX = QString();
        addRider(away);
        addRider(rider(QStringLiteral("W3"), QStringLiteral("다")));
        // The rider gets two orders in every row, so the tick count alone decides whether the
        // action on checked orders appears.
        for (int i = 0; i < 2; ++i) {
            auto o = mapOrder(QStringLiteral("B%1").arg(i), status);
            o->ORD_TODAY_ALL_NO = 30 + i;
            o->set(A1::DVRY_TYPE_CD, dvryType);
            o->set(A1::ORD_TYPE_CD, QStringLiteral("1001"));
            giveOrder(QStringLiteral("W1"), o);
        }
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        for (int r = 0; r < ticked; ++r)
            bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        // The menu is asked for row 0 whatever is ticked; the ticks only feed chkChgDvry.
        const ClassicBoard::OrderMenu m = bed.board.orderMenuFor(0);
        QVERIFY(m.open);
        QVERIFY(!m.chgDvry);
        QCOMPARE(m.dvryCancel, cancel);
        QCOMPARE(m.orderCancel, orderActions);
        QCOMPARE(m.orderModify, orderActions);
        QCOMPARE(m.chkChgDvry, chk);
        QCOMPARE(m.riderItems, (QStringList{"W1", "W2", "W3"}));
        // The flags run parallel to riderItems: W1 is hidden as the order's own rider, W2 for lack
        // of a position, and W3 remains.
        QCOMPARE(m.riderVisible, (QList<bool>{false, false, true}));
        // The board remembers which order the menu was opened for, so a later menu action can find
        // its rider.
        QCOMPARE(bed.board.menuOrder().rider, QStringLiteral("W1"));
    }

    // The rider-order grid's minutes count over the full difference: 25 hours are 1500 minutes.
    void riderOrderMinutes()
    {
        // From 10:00 on the first to 11:00 on the second is 25 hours; a time-of-day difference
        // would give 60. The clock is set before the click, which fills the minutes cell.
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(11, 0, 0)));
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto o = mapOrder(QStringLiteral("B1"), QStringLiteral("3003"));
        o->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-01 10:00:00"));
        giveOrder(QStringLiteral("W1"), o);
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.value(0, QStringLiteral("CTV_WK_ORD_TIME")).toInt(), 1500);
    }

    // The order change recentres the rider page on the second change after a rider click only.
    void recentreOnSecondChange()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        // Taking the scripts sent to the rider page also empties the record, so each call counts
        // only the map moves since the previous one.
        auto moves = [&] { return bed.page2.take().filter(QStringLiteral("moveMap(")).size(); };
        // Throws away whatever the click itself sent, so the counts below belong to the order
        // changes alone.
        moves();
        bed.board.changeRiderInfo();
        QCOMPARE(moves(), 0);
        bed.board.changeRiderInfo();
        QCOMPARE(moves(), 1);
        // The third change sends no move, so the recentring is used up once it has happened and
        // does not repeat on every later change.
        bed.board.changeRiderInfo();
        QCOMPARE(moves(), 0);
    }
};

// The guiless main creates only a core application, so the board code run here must not need a
// widget or a screen. Because the Q_OBJECT class is defined in a source file, its moc output has
// to be included after it.
QTEST_GUILESS_MAIN(TestClassicBoard)
#include "tst_classicboard.moc"
