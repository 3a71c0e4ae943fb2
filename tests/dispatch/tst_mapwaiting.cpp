// The map board's waiting orders: the row writer, the elapsed and cooking minutes against a fixed clock,
// the filter, both radius rules and the clicks that put orders on the map.

#include "mapboardfixtures.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>

using namespace kv::dispatch;
using namespace kv::test;
using kv::platform::ScopedFakeClock;

// Drives the waiting-order grid of the map board against a recorder in place of the map page and a
// clock fixed at 10:30. The helper show adds an order to the program's lists, appends its row and
// writes it; after that the tests change the clock, the filter fields or a radius, or click rows.
// Results are read from the cells, from the sorted and filtered proxy, and from the recorded
// drawing calls. A radius around the map's centre takes two steps, since the page is asked for its
// centre first and setMapCenter delivers it later. A dispatch radius takes effect around the
// waiting order clicked last.
class TestMapWaiting : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<ScopedFakeClock> m_clock;
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_board;

    MapWaitingOrders &waiting() { return m_board->waiting; }
    // Appends and writes the row of a waiting order, as the order board does.
    int show(const PA1Order &o)
    {
        addWaiting(o);
        const int row = waiting().appendWaiting(o->ORD_NO());
        waiting().SetReadyCallUpdate(row, o);
        return row;
    }
    // Finds the row by order number on each call, so a check stays right after rows were removed
    // or sorted. The column name is plain ASCII, which is why Latin-1 is enough for it.
    QVariant cell(const QString &ordNo, const char *column)
    {
        return waiting().model()->value(waiting().waitingRow(ordNo), QString::fromLatin1(column));
    }
    // What the day's logs hold.
    QString logText() const
    {
        QString out;
        const QDir dir(m_folder->logPath());
        for (const QString &name : dir.entryList(QDir::Files))
            if (QFile f(dir.filePath(name)); f.open(QIODevice::ReadOnly))
                out += QString::fromLatin1(f.readAll());
        return out;
    }
    // Walks the proxy, so the result has the filter and the sort applied, and maps each position
    // back to the source row to read its number. Tests that care about the filter alone sort or
    // count the result.
    QStringList shownOrders()
    {
        QStringList out;
        MapGridProxy *p = waiting().proxy();
        for (int r = 0; r < p->rowCount(); ++r)
            out << waiting().model()->text(p->sourceRowAt(r), QStringLiteral("DMO_ORD_NO"));
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        m_clock = std::make_unique<ScopedFakeClock>(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
        // Branch B1 and delivery group D1 are what the user has chosen. The filter test sets
        // orders of B2 and D2 against them.
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        gsl_SelDvryTypeCd = QStringList{QStringLiteral("D1")};
        // The user type the filter rows call head office. Together with the chosen branch B1 it
        // decides what shows, so a test that wants other branches has to change the user or
        // BTOB_YN.
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        m_drawing = std::make_unique<RecordingPanelMap>();
        m_board = std::make_unique<MapBoardLogic>(*m_drawing);
        // Set by hand, as no page is there to report that it has loaded.
        m_board->ready = true;
    }
    void cleanup()
    {
        // The board refers to the recorder it was built on, and the next init replaces the
        // recorder before the board. Dropping the board here keeps it from outliving the object it
        // draws on.
        m_board.reset();
        m_clock.reset();
        m_folder.reset(); // before the next test's folder: it clears the log folder it set
        kv::resetGlobals();
    }

    void modelsPassTheTester()
    {
        // Both proxies over the waiting orders are watched from the empty state, the main grid's
        // and the one of the filtered list. The calls that follow take them through inserting,
        // filtering, changing times, choosing a radius, clicking and clearing, since each of these
        // sends its own model signals.
        QAbstractItemModelTester a(waiting().proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester b(waiting().filteredProxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("1002")));
        waiting().proc_Readycall_filter();
        waiting().proc_ChangeAddTime();
        waiting().dispatchDistanceChosen(1);
        waiting().waitingRowJob(0);
        waiting().clearWaiting(true);
    }

    // The elapsed minutes run from READY_CHANGE_DATE to now, in whole minutes. The cooking minutes
    // depend on the view: with "1" they are elapsed minus READY_TIME, so 30 - 15 = 15 means 15
    // minutes late; with "2" they are the stored READY_TIME unchanged. An empty QVariant stands
    // for a cell without a figure, which is different from 0.
    void times_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("readyChange");
        QTest::addColumn<QString>("ordDate");
        QTest::addColumn<QString>("readyTime");
        QTest::addColumn<QString>("cookView");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QVariant>("cooking");
        // Now is 2026-01-02 10:30:00.
        QTest::newRow("half an hour, promise of 15 passed by 15") << "2001"
                                                                  << "2026-01-02 10:00:00"
                                                                  << "2026-01-02 09:00:00"
                                                                  << "15"
                                                                  << "1" << 30 << QVariant(15);
        // 10:20 to 10:30 is 10 minutes, and 10 - 20 = -10: ten minutes are left. The sign must
        // survive, because the row colour separates late orders from those with time left.
        QTest::newRow("promise still ahead: negative") << "2001"
                                                       << "2026-01-02 10:20:00"
                                                       << "2026-01-02 09:00:00"
                                                       << "20"
                                                       << "1" << 10 << QVariant(-10);
        // From 10:29:01 to 10:30:00 is 59 seconds, which is cut to 0 and not rounded up to 1.
        QTest::newRow("59 seconds are no minute") << "2001"
                                                  << "2026-01-02 10:29:01"
                                                  << "2026-01-02 09:00:00"
                                                  << "0"
                                                  << "1" << 0 << QVariant(0);
        // The day changes between the two times: 09:30 on the first to 10:30 on the second is 25
        // hours, 25 * 60 = 1500. Counting the time of day alone would give 60.
        QTest::newRow("25 hours are 1500 minutes") << "1002"
                                                   << "2026-01-01 09:30:00"
                                                   << "2026-01-01 09:00:00"
                                                   << "0"
                                                   << "2" << 1500 << QVariant(0);
        QTest::newRow("stored cooking minutes") << "2001"
                                                << "2026-01-02 10:00:00"
                                                << "2026-01-02 09:00:00"
                                                << "25"
                                                << "2" << 30 << QVariant(25);
        // An empty ORD_DATE sets the elapsed cell to 0, yet the cooking minutes are still counted
        // from READY_CHANGE_DATE: 30 - 15 = 15. The two cells are therefore not derived from each
        // other.
        QTest::newRow("no order time: no elapsed minutes") << "2001"
                                                           << "2026-01-02 10:00:00"
                                                           << ""
                                                           << "15"
                                                           << "1" << 0 << QVariant(15);
        // A text that is no date is taken as the current time, so the elapsed minutes are 0. The
        // stored 15 is not affected, as view "2" does not look at the clock.
        QTest::newRow("unreadable time counts as now") << "2001"
                                                       << "later"
                                                       << "2026-01-02 09:00:00"
                                                       << "15"
                                                       << "2" << 0 << QVariant(15);
        QTest::newRow("no promise for a completed order") << "4001"
                                                          << "2026-01-02 10:00:00"
                                                          << "2026-01-02 09:00:00"
                                                          << "15"
                                                          << "1" << 30 << QVariant();
        // An empty READY_TIME gives an empty cell in the stored view. It must not turn into 0,
        // which would read as an order that is due.
        QTest::newRow("stored minutes that are no number") << "2001"
                                                           << "2026-01-02 10:00:00"
                                                           << "2026-01-02 09:00:00"
                                                           << ""
                                                           << "2" << 30 << QVariant();
    }
    void times()
    {
        QFETCH(QString, status);
        QFETCH(QString, readyChange);
        QFETCH(QString, ordDate);
        QFETCH(QString, readyTime);
        QFETCH(QString, cookView);
        QFETCH(int, elapsed);
        QFETCH(QVariant, cooking);
        // The settings and the order's dates must be in place before show, because the cells are
        // computed when the row is written.
        USER_SET.COOK_VIEW_TYPE = cookView;
        const PA1Order o = mapOrder(QStringLiteral("1"), status);
        o->set(A1::READY_CHANGE_DATE, readyChange);
        o->set(A1::ORD_DATE, ordDate);
        o->set(A1::READY_TIME, readyTime);
        show(o);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ADD_TIME").toInt(), elapsed);
        const QVariant c = cell(QStringLiteral("1"), "DMO_READY_TIME");
        // Whether the cell is empty is compared first, since toInt() of an empty QVariant returns
        // 0 and a missing figure would pass for zero minutes.
        QCOMPARE(c.isNull(), cooking.isNull());
        if (!cooking.isNull())
            QCOMPARE(c.toInt(), cooking.toInt());
    }

    void timesMoveOnWithTheClock()
    {
        // View "1" makes the cooking minutes depend on the clock, so both time cells of order 1
        // have something to change.
        USER_SET.COOK_VIEW_TYPE = QStringLiteral("1");
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("2001")));
        // An order no longer waiting keeps its times.
        gsl_A1OrdNo.removeAll(QStringLiteral("2"));
        m_clock->set(QDateTime(QDate(2026, 1, 2), QTime(11, 0, 0)));
        // Recomputes the times of rows already in the grid. At 11:00 order 1 stands at 60 elapsed
        // minutes and 60 - 15 = 45 cooking minutes, while the row of order 2 remains but keeps the
        // 30 it had.
        waiting().proc_ChangeAddTime();
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ADD_TIME").toInt(), 60);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_READY_TIME").toInt(), 45);
        QCOMPARE(cell(QStringLiteral("2"), "DMO_ADD_TIME").toInt(), 30);
    }

    // The distance column of a waiting order: kilometres of whole metres, as large as the server gave it; 0
    // under a metre or for "nan" and "inf", never a figure wrapped by a conversion.
    void distance_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<double>("km");
        // The fraction of a metre is dropped before the division: 1500.9 becomes 1500 and then
        // 1.5. The same step turns 0.5 into 0.
        QTest::newRow("metres") << 1500.9 << 1.5;
        QTest::newRow("under a metre") << 0.5 << 0.0;
        // 3e9 metres is more than a signed 32-bit integer holds (about 2.147e9), and 1e19 in the
        // next row more than a signed 64-bit one (about 9.22e18). The expected values are the
        // plain quotients, 3e6 and 1e16.
        QTest::newRow("beyond 32 bits") << 3e9 << 3e6;
        QTest::newRow("beyond 64 bits") << 1e19 << 1e16;
        QTest::newRow("inf") << qInf() << 0.0;
        QTest::newRow("nan") << qQNaN() << 0.0;
    }
    void distance()
    {
        QFETCH(double, metres);
        QFETCH(double, km);
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        o->DVRY_DISTANCE = metres;
        show(o);
        // Compares the QVariant itself, so an empty cell would fail against the expected 0.0. The
        // rider-order grid differs on this point and leaves its cell empty.
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ST_CU_DIS"), QVariant(km));
    }

    void rowWriter()
    {
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("1002"), QStringLiteral("20260102103000"));
        // The cell shows the last four digits of the group number, so 202601021234 is expected as
        // 1234.
        o->set(A1::ORD_GRP_NO, QStringLiteral("202601021234"));
        o->DVRY_DISTANCE = 2345.9;
        o->DVRY_AMT = 3500;
        o->DVRY_LOCK_TIME = 90;
        show(o);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_TYPE").toString(), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_GRP_NO").toString(), QStringLiteral("1234"));
        // 2345.9 is cut to 2345 metres, then 2345 / 1000 = 2.345.
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ST_CU_DIS").toDouble(), 2.345);
        // The sort value a freshly written row starts with. A row with a higher value goes to the
        // top, as the sorting test shows with 100001.
        QCOMPARE(cell(QStringLiteral("1"), "DMO_CLICK_SORT").toInt(), 100000);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_MOD_DATE").toString(), QStringLiteral("20260102103000"));
        // The stamp can be read by row as well as from its cell, and both must hold the order's
        // MOD_DATE_STAMP.
        QCOMPARE(waiting().waitingStamp(0), QStringLiteral("20260102103000"));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_DVRY_LOCK_TIME").toInt(), 90);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_READY_CHANGE_DATE_VIEW").toString(), QStringLiteral("10:00"));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_VIEW").toString(), QStringLiteral("1"));
        MapGridModel *m = waiting().model();
        const int amt = m->columnOf(QStringLiteral("DMO_DVRY_AMT"));
        // The cells keep raw values and data() formats them for display: the amount 3500 gets a
        // thousands separator, and the type "2" of an order with status 1002 is shown as a word.
        // Code that computes or compares should read the value, not the display text.
        QCOMPARE(m->data(m->index(0, amt)).toString(), QStringLiteral("3,500"));
        const int type = m->columnOf(QStringLiteral("DMO_ORD_TYPE"));
        QCOMPARE(m->data(m->index(0, type)).toString(), QStringLiteral("대기"));

        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK").toString(), QStringLiteral("N")); // a new row
        // The user's tick outlives the order board's rewrite of the row (a poll's change of the order): the order
        // still waits, picked for the next "배차".
        m->setData(m->index(0, m->columnOf(QStringLiteral("DMO_ORD_CHK"))), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK").toString(), QStringLiteral("Y"));
        waiting().SetReadyCallUpdate(0, o);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK").toString(), QStringLiteral("Y"));
    }

    void sortsRaisedRowsFirstThenTheLongestWaiting()
    {
        const PA1Order a = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        a->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 10:20:00"));
        const PA1Order b = mapOrder(QStringLiteral("2"), QStringLiteral("2001"));
        b->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 09:20:00"));
        const PA1Order c = mapOrder(QStringLiteral("3"), QStringLiteral("2001"));
        show(a);
        show(b);
        show(c);
        // At 10:30 the orders have waited 10, 70 and 30 minutes, the last from the fixture's
        // default of 10:00. All three share the sort value 100000, so the longest wait decides: 2,
        // 3, 1.
        QCOMPARE(shownOrders(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
        // One more than the other rows' 100000 is enough to bring order 1 to the top in spite of
        // its shortest wait. The other two keep their order, and the proxy sorts again on the
        // change of the cell without being asked.
        waiting().model()->setValue(0, QStringLiteral("DMO_CLICK_SORT"), 100001);
        QCOMPARE(shownOrders(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("btob");
        QTest::addColumn<int>("share");
        QTest::addColumn<QString>("ea");
        QTest::addColumn<QString>("st");
        QTest::addColumn<bool>("waitShown");
        QTest::addColumn<QStringList>("shown");
        // 1: B1, group D1, 역삼동, 가게; 2: B2, group D2, 삼성동, 치킨집; 3: B1, waiting (1002), group D2.
        QTest::newRow("head office: checked branches") << "7001"
                                                       << "N" << 0 << ""
                                                       << "" << true << QStringList{"1", "3"};
        // BTOB_YN "Y" lifts the limit to the chosen branches, so order 2 of branch B2 joins the
        // two of B1. The text rows below use this user for that reason: the branch rule then hides
        // nothing.
        QTest::newRow("business user: every branch") << "7001"
                                                     << "Y" << 0 << ""
                                                     << "" << true << QStringList{"1", "2", "3"};
        // The chosen branches do not limit this user type: order 2 shows although only B1 is
        // chosen. For him it is the share choice that narrows the list.
        QTest::newRow("branch user, all groups") << "5001"
                                                 << "N" << 0 << ""
                                                 << "" << true << QStringList{"1", "2", "3"};
        // 1 keeps the orders of the user's group D1, which is order 1. The value 2 in the next row
        // is the complement, the orders of D2.
        QTest::newRow("branch user, own group") << "5001"
                                                << "N" << 1 << ""
                                                << "" << true << QStringList{"1"};
        QTest::newRow("branch user, shared groups") << "5001"
                                                    << "N" << 2 << ""
                                                    << "" << true << QStringList{"2", "3"};
        QTest::newRow("share choice ignored for others") << "7001"
                                                         << "Y" << 1 << ""
                                                         << "" << true << QStringList{"1", "2", "3"};
        // Order 2 matches by its address and orders 1 and 3 by the store name. With both texts
        // required to match, the list would be empty.
        QTest::newRow("destination or store: either matches") << "7001"
                                                              << "Y" << 0 << "삼성"
                                                              << "가게" << true << QStringList{"1", "2", "3"};
        QTest::newRow("destination only") << "7001"
                                          << "Y" << 0 << "삼성"
                                          << "" << true << QStringList{"2"};
        // These are the prompts shown in the empty search fields. Taken as search texts they would
        // match no order here, so the filter has to treat them as empty.
        QTest::newRow("the hints are no text") << "7001"
                                               << "Y" << 0 << "도착지[F3]"
                                               << "가맹점명[F2]" << true << QStringList{"1", "2", "3"};
        // Order 3 has the status 1002 and is the one that goes; the requested orders with status
        // 2001 stay.
        QTest::newRow("waiting orders hidden") << "7001"
                                               << "Y" << 0 << ""
                                               << "" << false << QStringList{"1", "2"};
    }
    void filter()
    {
        QFETCH(QString, userType);
        QFETCH(QString, btob);
        QFETCH(int, share);
        QFETCH(QString, ea);
        QFETCH(QString, st);
        QFETCH(bool, waitShown);
        QFETCH(QStringList, shown);
        USER_INFO.USER_TYPE_CD = userType;
        USER_INFO.BTOB_YN = btob;
        const PA1Order a = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        a->set(A1::DVRY_TYPE_CD, QStringLiteral("D1"));
        const PA1Order b = mapOrder(QStringLiteral("2"), QStringLiteral("2001"));
        b->set(A1::ORD_BR_CODE, QStringLiteral("B2"));
        b->set(A1::DVRY_TYPE_CD, QStringLiteral("D2"));
        b->set(A1::EA_ADDR_4, QStringLiteral("서울 강남구 삼성동 2"));
        b->set(A1::ORD_ST_NAME, QStringLiteral("치킨집"));
        const PA1Order c = mapOrder(QStringLiteral("3"), QStringLiteral("1002"));
        c->set(A1::DVRY_TYPE_CD, QStringLiteral("D2"));
        show(a);
        show(b);
        show(c);
        // The fields are assigned directly and have no effect on the rows until
        // proc_Readycall_filter runs, so one call applies all four together.
        waiting().shareCall = share;
        waiting().eaText = ea;
        waiting().stText = st;
        waiting().waitShown = waitShown;
        waiting().proc_Readycall_filter();
        QStringList got = shownOrders();
        // The rows differ in their filter result only, so the display order is taken out of the
        // comparison.
        got.sort();
        QCOMPARE(got, shown);
    }

    void uncheckingWaitingOrdersTakesEveryOrderOffTheMap()
    {
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("1002")));
        waiting().waitingRowJob(0);
        waiting().waitingRowJob(1);
        m_drawing->calls.clear();
        // Goes through the setter, which does more than the plain field in the filter test: it
        // also empties the map selection and deletes each drawing. Order 1 stays in the grid, but
        // its map tick DMO_ORD_CHK_VIEW is taken back, so that the cell agrees with the empty map.
        waiting().setWaitShown(false);
        QVERIFY(waiting().FSLSelectOrdNo.isEmpty());
        QCOMPARE(m_drawing->calls, (QStringList{QStringLiteral("delete 1"), QStringLiteral("delete 2")}));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK_VIEW").toString(), QStringLiteral("N"));
        QCOMPARE(shownOrders(), QStringList{QStringLiteral("1")});
    }

    void orderViewRadius_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<bool>("shown");
        // Centre 127.0 / 37.5, "3Km": ±0.036 of longitude, ±0.027 of latitude.
        QTest::newRow("centre") << "127.0"
                                << "37.5" << true;
        // 127.0359 is 0.0359 from the centre, just under the bound of 0.036, and 127.0361 in the
        // next row just over it. The latitude rows do the same around 0.027: 37.5 - 37.4731 =
        // 0.0269 and 37.5 - 37.4729 = 0.0271.
        QTest::newRow("inside the longitude bound") << "127.0359"
                                                    << "37.5" << true;
        QTest::newRow("beyond the longitude bound") << "127.0361"
                                                    << "37.5" << false;
        QTest::newRow("inside the latitude bound") << "127.0"
                                                   << "37.4731" << true;
        QTest::newRow("beyond the latitude bound") << "127.0"
                                                   << "37.4729" << false;
        // A point that is no position (the order is kept in view and the row logged), though "nan" and
        // "inf" read as numbers.
        QTest::newRow("longitude nan") << "nan"
                                       << "37.5" << true;
        QTest::newRow("latitude inf") << "127.0"
                                      << "inf" << true;
        QTest::newRow("longitude -inf") << "-inf"
                                        << "37.5" << true;
        QTest::newRow("longitude empty") << ""
                                         << "37.5" << true;
    }
    void orderViewRadius()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(bool, shown);
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        o->set(A1::SA_LNG_X, x);
        o->set(A1::SA_LAT_Y, y);
        show(o);
        // True tells the caller that the page was asked for its centre. No row is decided yet;
        // that happens when the answer arrives through setMapCenter, and the recorded "getInfo 2"
        // is the question.
        QCOMPARE(waiting().orderDistanceChosen(3), true);
        QCOMPARE(m_drawing->take(), QStringList{QStringLiteral("getInfo 2")});
        waiting().setMapCenter(QStringLiteral("127.0"), QStringLiteral("37.5"));
        QCOMPARE(shownOrders().size(), shown ? 1 : 0);
        // Repeats the rule for a usable coordinate: the text must be a number and finite. The log
        // must hold the error marker exactly when either coordinate breaks it, so a good position
        // must not be logged either.
        const auto position = [](const QString &text) {
            bool ok = false;
            const double d = text.toDouble(&ok);
            return ok && std::isfinite(d);
        };
        QCOMPARE(logText().contains(QStringLiteral("proc_Ord_Distance_err")), !position(x) || !position(y));
        // Back to "없음": everything shows again without asking the page.
        QCOMPARE(waiting().orderDistanceChosen(0), false);
        QCOMPARE(shownOrders().size(), 1);
    }

    void orderOutsideTheViewLosesItsTickAndDrawing()
    {
        const PA1Order far = mapOrder(QStringLiteral("1"), QStringLiteral("2001"));
        far->set(A1::SA_LNG_X, QStringLiteral("128.0"));
        show(far);
        // The order without a longitude sits between the other two on purpose: if it ended the
        // loop over the rows, order 3 would not be decided.
        const PA1Order broken = mapOrder(QStringLiteral("2"), QStringLiteral("2001"));
        broken->set(A1::SA_LNG_X, QString());
        show(broken);
        show(mapOrder(QStringLiteral("3"), QStringLiteral("2001")));
        waiting().model()->setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        waiting().orderDistanceChosen(1);
        // Choosing the radius has already recorded its question to the page. It is dropped here so
        // that the list below holds only what the centre's arrival causes.
        m_drawing->calls.clear();
        waiting().setMapCenter(QStringLiteral("127.0"), QStringLiteral("37.5"));
        // Order 1 is a whole degree away and leaves the view. Its tick has to go with it, or a
        // dispatch of the ticked orders would include one the user can no longer see.
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK").toString(), QStringLiteral("N"));
        QCOMPARE(m_drawing->calls, QStringList{QStringLiteral("delete 1")});
        // A row without a pick-up point is logged and skipped; the rows after it are still decided.
        QCOMPARE(cell(QStringLiteral("3"), "DMO_ORD_VIEW").toString(), QStringLiteral("1"));
        QCOMPARE(shownOrders(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    }

    void rowsWrittenBeforeThePageToldItsCentreAreComplete()
    {
        // The radius is chosen but no centre has been told, so there is nothing to measure from.
        // The row must still be written to the end and count as in view, which the type and the
        // elapsed minutes confirm.
        waiting().orderDistanceChosen(2);
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("1002"));
        show(o);
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_VIEW").toString(), QStringLiteral("1"));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_TYPE").toString(), QStringLiteral("2"));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ADD_TIME").toInt(), 30);
        // Once it tells, the radius applies.
        waiting().setMapCenter(QStringLiteral("128.0"), QStringLiteral("37.5"));
        // The pick-up point at 127.0 is a full degree from the new centre at 128.0, far outside
        // the radius, so the row already written is decided again and hidden.
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_VIEW").toString(), QStringLiteral("0"));
    }

    // What is measured depends on the rider. Without orders it is his own position, with an
    // assigned order its pick-up point, and with a departed order its destination. The other
    // coordinates in a row are set so that using the wrong one would turn the result around.
    void dispatchRadiusRiderTest_data()
    {
        QTest::addColumn<QString>("attend");
        QTest::addColumn<QString>("ownStatus"); // "" without orders
        QTest::addColumn<QString>("pickX");
        QTest::addColumn<QString>("destX");
        QTest::addColumn<QString>("posX");
        QTest::addColumn<bool>("passes");
        // Selected order picks up at 127.0 / 37.5; "100m" is level 2: ±0.00227 of longitude.
        QTest::newRow("free rider inside") << "0001"
                                           << ""
                                           << ""
                                           << ""
                                           << "127.00226" << true;
        // 0.00228 is just over the bound of 0.00227, while the 0.00226 of the row before is just
        // under it.
        QTest::newRow("free rider outside") << "0001"
                                            << ""
                                            << ""
                                            << ""
                                            << "127.00228" << false;
        QTest::newRow("free rider off duty") << "0002"
                                             << ""
                                             << ""
                                             << ""
                                             << "127.0" << false;
        // The pick-up point is 0.002 away and passes, although the rider himself stands a whole
        // degree off at 128.
        QTest::newRow("assigned order picking up near") << "0001"
                                                        << "3001"
                                                        << "127.002"
                                                        << "127.5"
                                                        << "128" << true;
        // The food is already picked up, so neither the near pick-up point nor the rider's own
        // position at the centre counts. The destination at 127.5 is outside, and the rider fails.
        QTest::newRow("departed order: only its destination") << "0001"
                                                              << "3003"
                                                              << "127.002"
                                                              << "127.5"
                                                              << "127.0" << false;
        QTest::newRow("departed order delivering near") << "0001"
                                                        << "3003"
                                                        << "126"
                                                        << "127.001"
                                                        << "128" << true;
    }
    void dispatchRadiusRiderTest()
    {
        QFETCH(QString, attend);
        QFETCH(QString, ownStatus);
        QFETCH(QString, pickX);
        QFETCH(QString, destX);
        QFETCH(QString, posX);
        QFETCH(bool, passes);
        TMyWorker w = rider(QStringLiteral("W1"), QStringLiteral("김철수"));
        w.WkAttendCD = attend;
        w.WkLanX = posX;
        addRider(w);
        // An empty status leaves the rider without orders, which is the case where his own
        // position is measured.
        if (!ownStatus.isEmpty()) {
            const PA1Order own = mapOrder(QStringLiteral("9"), ownStatus);
            own->set(A1::SA_LNG_X, pickX);
            own->set(A1::EA_LNG_X, destX);
            // The destination gets the latitude of the selected order's pick-up, so the longitude
            // alone decides.
            own->set(A1::EA_LAT_Y, QStringLiteral("37.5"));
            giveOrder(QStringLiteral("W1"), own);
        }
        // No dispatch radius has been chosen at this point, so attendance is the whole test:
        // "0001" passes wherever the rider is.
        QVERIFY(m_board->waiting.fn_View_Work_Radius(QStringLiteral("W1")) == (attend == QLatin1String("0001")));
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        waiting().dispatchDistanceChosen(1);
        // The chosen list entry and the level are not the same number: entry 1 sets level 2, which
        // is the "100m" of the data function's comment.
        QCOMPARE(waiting().iDvyDistance, 2);
        // The click supplies the order the distances are measured from. It becomes A1SelectOrd,
        // and the result of the rider test below refers to its pick-up point.
        waiting().waitingRowJob(0);
        QCOMPARE(waiting().A1SelectOrd->ORD_NO(), QStringLiteral("1"));
        QCOMPARE(waiting().fn_View_Work_Radius(QStringLiteral("W1")), passes);
    }

    void dispatchRadiusFollowsTheLastClickedOrder()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        TMyWorker far = rider(QStringLiteral("W2"), QStringLiteral("이영희"));
        far.WkLanX = QStringLiteral("128.0");
        addRider(far);
        m_board->riders.btnWait = true;
        // Puts both riders into the rider grid, W1 in row 0 and W2 in row 1. The CTV_DVRY_VIEW
        // checks below read these rows.
        m_board->riders.proc_AllWorkFirstRead();
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        const PA1Order near = mapOrder(QStringLiteral("2"), QStringLiteral("2001"));
        // 0.001 from order 1 and thus inside the bound of 0.00227, so orders 1 and 2 are in each
        // other's reach. Order 3 at 128.0 is in reach of neither.
        near->set(A1::SA_LNG_X, QStringLiteral("127.001"));
        show(near);
        const PA1Order other = mapOrder(QStringLiteral("3"), QStringLiteral("2001"));
        other->set(A1::SA_LNG_X, QStringLiteral("128.0"));
        show(other);
        waiting().dispatchDistanceChosen(1);
        m_drawing->calls.clear();

        waiting().waitingRowJob(0);
        QCOMPARE(waiting().FSLSelectOrdNo, QStringList{QStringLiteral("1")});
        QVERIFY(m_drawing->calls.contains(QStringLiteral("ready 1 1")));
        // The list beside the grid holds the other waiting orders near the clicked one. Order 1
        // itself is left out and order 3 is too far away.
        QCOMPARE(waiting().FWORK_CONTROL_ORD_NO2, QStringList{QStringLiteral("2")});
        QVERIFY(waiting().orderViewShown);
        // W2 stands at 128.0, outside the radius around order 1, so his row is taken out of view.
        // His map mark must agree with the row: "H" for him, "S" for W1 who stays.
        QCOMPARE(m_board->riders.model()->text(1, QStringLiteral("CTV_DVRY_VIEW")), QStringLiteral("0"));
        QCOMPARE(QString(riderOf(QStringLiteral("W1")).WkMapMark2), QStringLiteral("S"));
        QCOMPARE(QString(riderOf(QStringLiteral("W2")).WkMapMark2), QStringLiteral("H"));

        // Another order replaces the first on the map.
        m_drawing->calls.clear();
        waiting().waitingRowJob(1);
        // With a dispatch radius there is one centre at a time, so the second click replaces the
        // first order and clears its map tick. Without a radius the orders add up instead.
        QCOMPARE(waiting().FSLSelectOrdNo, QStringList{QStringLiteral("2")});
        QVERIFY(m_drawing->calls.contains(QStringLiteral("delete 1")));
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK_VIEW").toString(), QStringLiteral("N"));
        QCOMPARE(waiting().FWORK_CONTROL_ORD_NO2, QStringList{QStringLiteral("1")});

        // A filtered order goes on the map beside it and off again.
        m_drawing->calls.clear();
        // A row of the filtered list is clicked, not of the main grid. Order 1 is added without
        // pushing out order 2, which remains the centre, and the second click takes it off again.
        waiting().filteredRowJob(0);
        QCOMPARE(waiting().FSLSelectOrdNo, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        waiting().filteredRowJob(0);
        QCOMPARE(m_drawing->calls, (QStringList{QStringLiteral("ready 1 1"), QStringLiteral("delete 1")}));

        // "없음" hides the list and lets every rider back.
        waiting().dispatchDistanceChosen(0);
        QVERIFY(!waiting().orderViewShown);
        QCOMPARE(m_board->riders.model()->text(1, QStringLiteral("CTV_DVRY_VIEW")), QStringLiteral("1"));
    }

    void withoutRadiusSeveralOrdersStayOnTheMap()
    {
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("2001")));
        waiting().waitingRowJob(0);
        waiting().waitingRowJob(1);
        QCOMPARE(waiting().FSLSelectOrdNo, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(waiting().FLastOrdNo, QStringLiteral("2"));
        // Emptying the recorder here lets the next check show that the second click on order 1
        // causes a single call, its deletion. Order 2 is not drawn again.
        QCOMPARE(m_drawing->take(), (QStringList{QStringLiteral("ready 1 1"), QStringLiteral("ready 2 1")}));
        waiting().waitingRowJob(0);
        QCOMPARE(m_drawing->take(), QStringList{QStringLiteral("delete 1")});
        QCOMPARE(waiting().FSLSelectOrdNo, QStringList{QStringLiteral("2")});
    }

    void clickOnARowWhoseOrderLeftDeletesIt()
    {
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("2001")));
        waiting().waitingRowJob(0);
        // The order leaves the program's list while its row and its drawing are still there, the
        // state between an order's departure and the next update of the grid. The click must then
        // clean up rather than draw.
        gsl_A1OrdNo.removeAll(QStringLiteral("1"));
        m_drawing->calls.clear();
        waiting().waitingRowJob(0);
        // The list of order numbers and the model's rows run in parallel, so the row has to leave
        // both. One left behind would make later lookups by number hit the wrong row.
        QCOMPARE(waiting().FWORK_CONTROL_ORD_NO, QStringList{QStringLiteral("2")});
        QCOMPARE(waiting().model()->rowCount(), 1);
        QCOMPARE(m_drawing->calls, QStringList{QStringLiteral("delete 1")});
        QVERIFY(waiting().FSLSelectOrdNo.isEmpty());
    }

    // The tick column and the map column are separate cells, and this decides when a change of the
    // first has to start the map job. The one case that must not start it is a tick on an order
    // already drawn: the job toggles, so it would take the order off the map.
    void tickStartsTheMapJob_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("onMap");
        QTest::addColumn<bool>("starts");
        QTest::newRow("unticked") << "N"
                                  << "Y" << true;
        QTest::newRow("ticked, not on the map") << "Y"
                                                << "N" << true;
        QTest::newRow("ticked, already on the map") << "Y"
                                                    << "Y" << false;
    }
    void tickStartsTheMapJob()
    {
        QFETCH(QString, value);
        QFETCH(QString, onMap);
        QFETCH(bool, starts);
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        waiting().model()->setValue(0, QStringLiteral("DMO_ORD_CHK_VIEW"), onMap);
        QCOMPARE(waiting().tickStartsJob(0, value), starts);
    }

    void resetUnticksAndClearsTheMap()
    {
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("2001")));
        // The two orders are in different states: order 2 is on the map without a tick, and order
        // 1 gets a tick without being on the map. The reset has to bring both back.
        waiting().waitingRowJob(1);
        waiting().model()->setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        waiting().eaText = QStringLiteral("역삼");
        m_drawing->calls.clear();
        waiting().resetOrders();
        QCOMPARE(cell(QStringLiteral("1"), "DMO_ORD_CHK").toString(), QStringLiteral("N"));
        QVERIFY(waiting().FSLSelectOrdNo.isEmpty());
        QVERIFY(waiting().eaText.isEmpty());
        QVERIFY(waiting().FLastOrdNo.isEmpty());
        // Both orders get a delete call, including order 1 that was not drawn by a click, in the
        // order of their rows.
        QCOMPARE(m_drawing->calls, (QStringList{QStringLiteral("delete 1"), QStringLiteral("delete 2")}));
        QCOMPARE(cell(QStringLiteral("2"), "DMO_ORD_CHK_VIEW").toString(), QStringLiteral("N"));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("readyTime");
        QTest::addColumn<QColor>("colour");
        // The entry $563412 is written blue, green, red, which gives red 0x12, green 0x34, blue
        // 0x56. This order would also be 15 minutes late, but for status 1002 the settings colour
        // wins.
        QTest::newRow("waiting: the settings colour") << "1002"
                                                      << "15" << QColor(0x12, 0x34, 0x56);
        QTest::newRow("requested and late") << "2001"
                                            << "15" << QColor(0xFF, 0xA9, 0x80);
        // 30 elapsed minutes against a promise of 30 leave 0, and 0 already counts as late. With
        // 45 the figure is 30 - 45 = -15, and the default QColor, which is invalid, means the row
        // has no colour of its own.
        QTest::newRow("requested, just due") << "2001"
                                             << "30" << QColor(0xFF, 0xA9, 0x80);
        QTest::newRow("requested with time left") << "2001"
                                                  << "45" << QColor();
    }
    void colours()
    {
        QFETCH(QString, status);
        QFETCH(QString, readyTime);
        QFETCH(QColor, colour);
        gs_IniFile = m_folder->filePath(QStringLiteral("kelvora.ini"));
        QFile ini(gs_IniFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Status]\nCB_1002=$563412\n");
        // Closes the file so that its buffered text is on disk before reloadColours reads it.
        ini.close();
        waiting().reloadColours();
        // Has to be set before show writes the row, since the lateness expected here is the one
        // counted against the clock.
        USER_SET.COOK_VIEW_TYPE = QStringLiteral("1");
        const PA1Order o = mapOrder(QStringLiteral("1"), status);
        o->set(A1::READY_TIME, readyTime);
        show(o);
        QCOMPARE(waiting().waitingColour(0), colour);
    }

    void orderBoardSideOfTheGrid()
    {
        show(mapOrder(QStringLiteral("1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("2"), QStringLiteral("2001")));
        // Set directly instead of by a click, so the test sees what the grid calls do to the map
        // selection without any drawing involved.
        waiting().FSLSelectOrdNo = QStringList{QStringLiteral("2")};
        waiting().removeWaiting(0);
        // Removing row 0 moves order 2 up, and the number lookup and the model must agree on its
        // new row.
        QCOMPARE(waiting().waitingRow(QStringLiteral("2")), 0);
        QCOMPARE(waiting().model()->text(0, QStringLiteral("DMO_ORD_NO")), QStringLiteral("2"));
        // False empties the rows but keeps the map selection, which suits a caller that fills the
        // grid again straight away.
        waiting().clearWaiting(false);
        QCOMPARE(waiting().FSLSelectOrdNo, QStringList{QStringLiteral("2")});
        QCOMPARE(waiting().model()->rowCount(), 0);
        // Builds the rows anew from the program's list of waiting orders. Order 1 returns, because
        // removeWaiting had taken away its row and not the order itself, and the map selection
        // starts empty.
        waiting().reloadWaiting();
        QCOMPARE(waiting().FWORK_CONTROL_ORD_NO, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(waiting().FSLSelectOrdNo.isEmpty());
    }
};

// A main without a GUI application is enough, because the tests work on models and a recorder and
// open no window.
QTEST_GUILESS_MAIN(TestMapWaiting)
#include "tst_mapwaiting.moc"
