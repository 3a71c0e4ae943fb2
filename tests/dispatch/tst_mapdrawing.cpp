// What the map board draws: the all-riders page, rider markers as their board mark changes, waiting
// orders and the selected rider's orders with their lines, and their removal; checked by the statements
// the page receives.

#include "dispatch/mapboard/boardcolumns.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"
#include "foundation/records/globals.h"
#include "orders/sameday/samedaymodel.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::dispatch;

namespace {

// Stands in for the web page behind MapPage. Each script statement is kept word for word in the
// order it was sent, so a test can compare the whole log. Posts and loads leave only the marks
// POST and GET, and stopLoad() leaves no trace.
class RecordingSink : public PageSink
{
public:
    QStringList log;
    void runScript(const QString &statement) override { log << statement; }
    void postPage(const QUrl &, const QByteArray &) override { log << QStringLiteral("POST"); }
    void loadPage(const QUrl &) override { log << QStringLiteral("GET"); }
    void stopLoad() override {}
};

// Answers the questions MapDrawing puts to its board from plain fields. Tests set them after
// init() has built the drawing, for example host.selected or host.share, and the drawing reads the
// new values on its next call.
class FakeHost : public DrawingHost
{
public:
    QString selected;
    QSet<QString> outOfView; // riders failing the board's rider tests
    int share = 0;
    QStringList select, wkSelect, refreshed;
    QHash<QString, double> distances;
    QString selectedRider() const override { return selected; }
    // A rider passes unless a test lists his code in outOfView. The second argument plays no part
    // in the answer.
    bool viewWork(const QString &wkCode, int) override { return !outOfView.contains(wkCode); }
    void refreshRiderOrders(const QString &wkCode) override { refreshed << wkCode; }
    void setRiderDistance(const QString &wkCode, double km) override { distances.insert(wkCode, km); }
    int shareChoice() const override { return share; }
    // This list and the next are handed out by reference, so the drawing edits the very list the
    // test then inspects; removal() relies on this to see the erased order's number gone.
    QStringList &selectOrdNos() override { return select; }
    QStringList &wkSelectOrdNos() override { return wkSelect; }
};

// Builds a rider who meets the conditions for being drawn, so a test has to spoil just one field
// to make him vanish. With wait 1 his picture is WK_11.png, with 2 it is WK_12.png. His info text
// is name, space, WkCntMsg: "기사W1 1/0" for code W1.
TMyWorker rider(const QString &code, int wait = 1)
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = QStringLiteral("기사") + code;
    w.WkCntMsg = QStringLiteral("1/0");
    w.BrCode = QStringLiteral("B1");
    w.DataStatus = QStringLiteral("1");
    w.WkAttendCD = QStringLiteral("0001");
    w.WkAttendWorkWait = wait;
    w.WkMapMark = QStringLiteral("S");
    w.WkLanX = QStringLiteral("127.1");
    w.WkLatY = QStringLiteral("37.5");
    return w;
}

// Replaces the global rider table. Records and codes are appended in step, so a code and its
// record share the same index; adding to only one of the two lists would break that match.
void setRiders(const QList<TMyWorker> &riders)
{
    MY_WORKER = {};
    for (const TMyWorker &w : riders) {
        MY_WORKER.MyWorkerArray << w;
        MY_WORKER.MyWorkerWkArray << w.WkCode;
    }
}

// Builds an order whose values reappear in the expected statements. allNo gives the pin name, so 7
// becomes O7 for a waiting order and D7 for a rider's. The destination is 127.2,37.6 and the store
// S1 stands at 127.3,37.7.
PA1Order order(const QString &no, const QString &status, int allNo)
{
    auto o = std::make_shared<TA1ORDER>();
    o->set(A1::ORD_NO, no);
    o->set(A1::ORD_STATUS_CD, status);
    o->ORD_TODAY_ALL_NO = allNo;
    o->set(A1::ORD_DATE, QStringLiteral("2026-01-02 10:00:00"));
    // The minutes shown on pins count from this time, not from ORD_DATE: the fake clock stands at
    // 10:17, and 10:17 less 10:05 gives the 12 in READY/12.png. Counting from 10:00 would give 17.
    o->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 10:05:00"));
    o->set(A1::TAKEOUT_YN, QStringLiteral("N"));
    o->set(A1::EA_ADDR_4, QStringLiteral("역삼동 1"));
    o->set(A1::EA_LNG_X, QStringLiteral("127.2"));
    o->set(A1::EA_LAT_Y, QStringLiteral("37.6"));
    o->set(A1::SA_LNG_X, QStringLiteral("127.3"));
    o->set(A1::SA_LAT_Y, QStringLiteral("37.7"));
    o->set(A1::ORD_ST_CODE, QStringLiteral("S1"));
    o->set(A1::ORD_ST_NAME, QStringLiteral("가게"));
    o->set(A1::ORD_BR_CODE, QStringLiteral("B1"));
    o->set(A1::MOD_DATE_STAMP, QStringLiteral("100"));
    return o;
}

// Separates the two points of a line inside one statement argument: destination first, then store,
// each as longitude,latitude.
const QString kSep = QString(QChar(0x2502));

// The destination text as the order gives it, in place of the short form the expectations are written with.
QStringList withAddr(QStringList statements)
{
    // The number, status and 0 passed here have no bearing on the result that matters; what counts
    // is that order() fills in the same address fields as the orders under test, so GetAddr()
    // yields the same text.
    const QString addr = order(QStringLiteral("0"), QStringLiteral("2001"), 0)->GetAddr();
    // The search includes the quotation marks, so only a whole argument is swapped. Statements
    // without that argument, such as those for lines or the store pin, pass through unchanged.
    for (QString &s : statements)
        s.replace(QStringLiteral("\"역삼동 1\""), QLatin1Char('"') + addr + QLatin1Char('"'));
    return statements;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of a
// _data table. The members live on between tests, so whatever init() does not reset would leak
// from one row into the next.
class TestMapDrawing : public QObject
{
    Q_OBJECT

    RecordingSink sink;
    // Takes the address of sink, which is declared above it and so is constructed first and
    // destroyed last. The drawing is declared below page, host and rows for the same reason, as it
    // works on all three.
    MapPage page{&sink};
    FakeHost host;
    kv::TextRowModel rows{riderOrderColumns()};
    std::unique_ptr<MapDrawing> drawing;
    std::unique_ptr<kv::platform::ScopedFakeClock> clock;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Brings the page records, the host, the rows and the globals back to one known state. A test
    // that needs another global value sets it after this, and a new global read by the drawing
    // should be reset here too.
    void init()
    {
        // Fixes the time from which the order minutes are counted. cleanup() has emptied the
        // pointer by now, so the old fake clock is gone before the new one is made; plain
        // assignment over a live one would construct the new clock first and destroy the old one
        // afterwards.
        clock = std::make_unique<kv::platform::ScopedFakeClock>(QDateTime(QDate(2026, 1, 2), QTime(10, 17, 0)));
        sink.log.clear();
        page.clearRecords();
        page.pageLoaded(); // statements reach the page at once
        // Assigns into the existing object instead of making a new one, so host keeps its address
        // while its selection, lists and share choice go back to their defaults.
        host = FakeHost();
        rows.clearRows();
        drawing = std::make_unique<MapDrawing>(page, host, rows);
        // B1 is also the branch that rider() and order() give out, so fixtures belong to the
        // chosen branch unless a test says otherwise.
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        gsl_WkPosChange.clear();
        go_A1Orders.clear();
        gsl_A1OrdNo.clear();
        // A branch user with share choice 0, which per the first row of branchTest_data() sees
        // every branch; order tests are therefore not cut short by the branch test.
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.BTOB_YN = QStringLiteral("N");
        USER_INFO.ST_LNG_X = QStringLiteral("127.0");
        USER_INFO.ST_LAT_Y = QStringLiteral("37.4");
        // Comes back as map_lev in the document that allRidersPage() checks.
        gs_MapLevel = QStringLiteral("9");
        setRiders({});
        ST_LIST.clear();
        gsl_StNo.clear();
    }
    void cleanup() { clock.reset(); }

    // Each row changes one field of the standard rider, named by the first column, and the first
    // row changes none. An expected picture means one marker.
    void allRidersPage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("image"); // empty: no marker, and nothing recorded
        QTest::newRow("waiting") << ""
                                 << ""
                                 << "WK_11.png";
        QTest::newRow("driving") << "wait"
                                 << "2"
                                 << "WK_12.png";
        // Resting does not take a rider off the map: with wait still 1 he keeps the waiting
        // picture. Only the attendance code differs from the off-duty row, which yields no marker.
        QTest::newRow("resting") << "attend"
                                 << "0003"
                                 << "WK_11.png";
        QTest::newRow("off duty") << "attend"
                                  << "0002"
                                  << "";
        QTest::newRow("other branch") << "branch"
                                      << "B2"
                                      << "";
        QTest::newRow("hidden by the order board") << "mark"
                                                   << "H"
                                                   << "";
        QTest::newRow("suspended") << "status"
                                   << "2"
                                   << "";
        // A coordinate of "0" counts as no position, just like the empty text in the next row, and
        // the rider is left out.
        QTest::newRow("longitude 0") << "lng"
                                     << "0"
                                     << "";
        QTest::newRow("empty latitude") << "lat"
                                        << ""
                                        << "";
        QTest::newRow("neither waiting nor driving") << "wait"
                                                     << "0"
                                                     << "";
    }
    void allRidersPage()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, image);
        TMyWorker w = rider(QStringLiteral("W1"));
        // An empty field name matches none of the branches, which leaves the rider as rider()
        // built him; the row "waiting" depends on that.
        if (field == QLatin1String("wait"))
            w.WkAttendWorkWait = value.toInt();
        else if (field == QLatin1String("attend"))
            w.WkAttendCD = value;
        else if (field == QLatin1String("branch"))
            w.BrCode = value;
        else if (field == QLatin1String("mark"))
            w.WkMapMark = value;
        else if (field == QLatin1String("status"))
            w.DataStatus = value;
        else if (field == QLatin1String("lng"))
            w.WkLanX = value;
        else if (field == QLatin1String("lat"))
            w.WkLatY = value;
        // The braces copy the rider into the list, so every change to w has to be made before this
        // call.
        setRiders({w});
        const QJsonObject doc = QJsonDocument::fromJson(drawing->func_MakeTotalJson(true)).object();
        QCOMPARE(doc.value(QStringLiteral("locations")).toObject().value(QStringLiteral("map_lev")).toString(),
                 QStringLiteral("9"));
        const QJsonArray markers = doc.value(QStringLiteral("mrkType1")).toArray();
        QCOMPARE(markers.size(), image.isEmpty() ? 0 : 1);
        // The page is recorded as holding exactly the markers it was sent.
        QCOMPARE(page.FSMARKER_ALL_WK_LIST, image.isEmpty() ? QStringList() : QStringList{QStringLiteral("W1")});
        QCOMPARE(page.FSMARKER_ALLWK_SHOW_LIST, page.FSMARKER_ALL_WK_LIST);
        if (!image.isEmpty()) {
            const QJsonObject m = markers.at(0).toObject();
            QCOMPARE(m.value(QStringLiteral("pin_type")).toString(), image);
            QCOMPARE(m.value(QStringLiteral("pin_info")).toString(), QStringLiteral("기사W1 1/0"));
            QCOMPARE(m.value(QStringLiteral("pin_index")).toString(), QStringLiteral("W1"));
            // With a single rider drawn, the centre longitude kept for the page is his own.
            QCOMPARE(drawing->FSWkAllCenterX, QStringLiteral("127.1"));
        }
        QVERIFY(sink.log.isEmpty()); // the document carries the page; no statement goes out
    }

    // Fills the page records and the drawing's lists by hand, then builds a new document. Names
    // left over from the old page would make later calls move or show pins that the new page does
    // not have.
    void newPageForgetsTheOldPagesPins()
    {
        page.addmapMarkers_V02("1", "2", "READY/01.png", "a", "O7", "N");
        page.addPolyLine("O7", "p", "#0000FF");
        page.hideMarkers("S1");
        drawing->FSL_WORK_ORD_DEST.insert("7S", "ACTION/01.png");
        host.select << "1007";
        drawing->func_MakeTotalJson(true);
        QVERIFY(page.FSMARKER_LIST.isEmpty());
        QVERIFY(page.FSLINE_LIST.isEmpty());
        QVERIFY(page.FSMARKER_HIDE_LIST.isEmpty());
        QVERIFY(drawing->FSL_WORK_ORD_DEST.isEmpty());
        QVERIFY(host.select.isEmpty());
        // On the new page the order's pin is created again, not shown and moved.
        sink.log.clear();
        page.addmapMarkers_V02("1", "2", "READY/01.png", "a", "O7", "N");
        QVERIFY(sink.log.value(0).startsWith(QStringLiteral("addmapMarkers_V02(")));
    }

    // Crosses the mark last drawn with whether the rider passes the board's tests now. A known pin
    // gets its picture first and its position second; a hidden one is brought back by
    // showmoveMarkers_V02, which shows and places it in one statement.
    void riderMarkChanges_data()
    {
        QTest::addColumn<QString>("before"); // "N" never drawn, "S" shown, "H" hidden
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("markAfter");
        const QString info = QStringLiteral("기사W1 1/0");
        QTest::newRow("new") << "N" << true
                             << QStringList{"addmapMarkers_V02(\"127.1\", \"37.5\", \"WK_11.png\", \"" + info +
                                            "\", \"W1\", \"Y\")"}
                             << "S";
        QTest::newRow("moved") << "S" << true
                               << QStringList{"changeImgMarkers_v02(\"W1\", \"WK_11.png\", \"" + info + "\")",
                                              "moveMarkers_v02(\"W1\", \"127.1\", \"37.5\", \"" + info + "\")"}
                               << "S";
        QTest::newRow("shown again") << "H" << true
                                     << QStringList{"changeImgMarkers_v02(\"W1\", \"WK_11.png\", \"" + info + "\")",
                                                    "showmoveMarkers_V02(\"W1\", \"127.1\", \"37.5\", \"Y\")"}
                                     << "S";
        QTest::newRow("hidden") << "S" << false << QStringList{"hideMarkers(\"W1\")"} << "H";
        QTest::newRow("still hidden") << "H" << false << QStringList() << "H";
        // There is no pin to hide, so no statement goes out, yet the mark still becomes "H".
        QTest::newRow("never drawn, not visible") << "N" << false << QStringList() << "H";
    }
    void riderMarkChanges()
    {
        QFETCH(QString, before);
        QFETCH(bool, visible);
        QFETCH(QStringList, statements);
        QFETCH(QString, markAfter);
        TMyWorker w = rider(QStringLiteral("W1"));
        w.WkMapMarkBef2 = before; // the mark last drawn
        setRiders({w});
        // The page lists have to agree with the earlier mark: a rider drawn before is in the list
        // of all riders and in exactly one of the show and hide lists. For "N" he is in none of
        // them, which leads to a new pin.
        if (before != QLatin1String("N"))
            page.FSMARKER_ALL_WK_LIST << QStringLiteral("W1");
        if (before == QLatin1String("S"))
            page.FSMARKER_ALLWK_SHOW_LIST << QStringLiteral("W1");
        if (before == QLatin1String("H"))
            page.FSMARKER_ALLWK_HIDE_LIST << QStringLiteral("W1");
        if (!visible)
            host.outOfView << QStringLiteral("W1");
        // The unknown code must be skipped without stopping the pass, and it must leave the list
        // along with the known one.
        gsl_WkPosChange = QStringList{QStringLiteral("W9"), QStringLiteral("W1")}; // W9 is no rider
        drawing->redrawMovedRiders();
        QCOMPARE(sink.log, statements);
        QVERIFY(gsl_WkPosChange.isEmpty());
        // WkMapMarkBef2 is the mark going in and WkMapMark2 the one coming out. Mark and show list
        // are both checked because they have to tell the same story about the pin.
        QCOMPARE(MY_WORKER.MyWorkerArray.at(0).WkMapMark2.str(), markAfter);
        QCOMPARE(page.FSMARKER_ALLWK_SHOW_LIST.contains(QStringLiteral("W1")), visible);
        // A second pass with nothing changed draws the same rider no differently (moved riders move again).
        sink.log.clear();
        gsl_WkPosChange = QStringList{QStringLiteral("W1")};
        drawing->redrawMovedRiders();
        // A visible rider is sent again because his code was listed as moved; a hidden one stays
        // silent, so no second hideMarkers goes out.
        QCOMPARE(sink.log.isEmpty(), !visible);
    }

    // Both riders are shown and both have moved. W1 waits and would get WK_11.png, but as the
    // selected rider he gets WK_13.png; W2 is driving and gets WK_12.png. Only the selected
    // rider's orders are refreshed.
    void selectedRiderKeepsHisPicture()
    {
        TMyWorker w1 = rider(QStringLiteral("W1")), w2 = rider(QStringLiteral("W2"), 2);
        w1.WkMapMarkBef2 = w2.WkMapMarkBef2 = QStringLiteral("S");
        setRiders({w1, w2});
        page.FSMARKER_ALL_WK_LIST << "W1"
                                  << "W2";
        page.FSMARKER_ALLWK_SHOW_LIST << "W1"
                                      << "W2";
        host.selected = QStringLiteral("W1");
        gsl_WkPosChange = QStringList{QStringLiteral("W1"), QStringLiteral("W2")};
        drawing->redrawMovedRiders();
        QCOMPARE(host.refreshed, QStringList{QStringLiteral("W1")});
        QVERIFY(sink.log.contains("changeImgMarkers_v02(\"W1\", \"WK_13.png\", \"기사W1 1/0\")"));
        QVERIFY(sink.log.contains("changeImgMarkers_v02(\"W2\", \"WK_12.png\", \"기사W2 1/0\")"));
        // The codes go last to first; every other rider's info box closes.
        QCOMPARE(sink.log.at(2), QStringLiteral("closeOverlay(\"W2\")"));
        QVERIFY(!sink.log.contains(QStringLiteral("closeOverlay(\"W1\")")));
    }

    // A first drawing sends the line, the store pin and the destination pin, in that order. Status
    // 2001 selects the READY folder and the blue line, and the 12 is the minutes since 10:05.
    void waitingOrderIsDrawn()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("2001"), 7);
        drawing->drawWaitingOrder(o, 1);
        QCOMPARE(sink.log,
                 withAddr({"addPolyLine(\"O7\", \"127.2,37.6" + kSep + "127.3,37.7\", \"#0000FF\")",
                           "addmapMarkers_V02(\"127.3\", \"37.7\", \"ST_03.png\", \"가게\", \"S1\", \"N\")",
                           "addmapMarkers_V02(\"127.2\", \"37.6\", \"READY/12.png\", \"역삼동 1\", \"O7\", \"N\")"}));
        // The view list holds the full order number, while the page knows the pin as O7.
        QCOMPARE(drawing->FSLViewOrdNo, QStringList{QStringLiteral("1007")});
        // Drawn again: the known pin is re-imaged, then shown where it is.
        sink.log.clear();
        drawing->drawWaitingOrder(o, 1);
        // The first statement is left out of the comparison; after it, exactly these two must
        // follow.
        QCOMPARE(sink.log.mid(1), withAddr({"changeImgMarkers_v02(\"O7\", \"READY/12.png\", \"역삼동 1\")",
                                            "showmoveMarkers_V02(\"O7\", \"127.2\", \"37.6\", \"N\")"}));
    }

    // Without a destination the pin borrows the store's position, shifted east so that the two do
    // not lie on top of each other: 127.3 + 0.001128 = 127.301128. The picture is loop.png in
    // place of the minutes, in the folder the status selects.
    void orderWithoutDestinationSitsEastOfItsStore_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("image");
        QTest::newRow("waiting") << "1002"
                                 << "WAIT/loop.png";
        QTest::newRow("requested") << "2001"
                                   << "READY/loop.png";
    }
    void orderWithoutDestinationSitsEastOfItsStore()
    {
        QFETCH(QString, status);
        QFETCH(QString, image);
        const PA1Order o = order(QStringLiteral("1008"), status, 8);
        // Emptying the longitude alone is enough. The latitude 37.6 is still set, yet the pin
        // lands on the store's 37.7, so half a destination is not used.
        o->set(A1::EA_LNG_X, QString());
        drawing->drawWaitingOrder(o, 1);
        // The destination pin is the last statement of a first drawing, after the line and the
        // store.
        QCOMPARE(sink.log.last(), withAddr({"addmapMarkers_V02(\"127.301128\", \"37.7\", \"" + image +
                                            "\", \"역삼동 1\", \"O8\", \"N\")"})
                                      .constFirst());
    }

    // With FB_READY_DRAW off, an order assigned to W2 is drawn only once W2 is the selected rider;
    // the switch itself stays off for the second call.
    void otherRidersOrdersFollowTheSwitch()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("2001"), 7);
        o->set(A1::CTH_WK_CODE, QStringLiteral("W2"));
        drawing->FB_READY_DRAW = false;
        drawing->drawWaitingOrder(o, 1);
        QVERIFY(sink.log.isEmpty());
        host.selected = QStringLiteral("W2");
        drawing->drawWaitingOrder(o, 1);
        QVERIFY(!sink.log.isEmpty());
    }

    // Kind 2 compares the order with its OLD_ORDER values. The longitude went from 127.0 to 127.2,
    // so pin and line move; the status went from 2001 to 1002, so the line turns from #0000FF to
    // #333333 and the picture comes from WAIT.
    void waitingOrderUpdate()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("1002"), 7);
        o->OLD_ORDER.set(A1Old::ORD_STATUS_CD, QStringLiteral("2001"));
        o->OLD_ORDER.set(A1Old::EA_LNG_X, QStringLiteral("127.0"));
        o->OLD_ORDER.set(A1Old::EA_LAT_Y, QStringLiteral("37.6"));
        drawing->drawWaitingOrder(o, 2);
        QCOMPARE(sink.log, withAddr({"moveMarkers_v02(\"O7\", \"127.2\", \"37.6\", \"역삼동 1\")",
                                     "movePolyLine(\"O7\", \"127.2,37.6" + kSep + "127.3,37.7\", \"#333333\")",
                                     "changeImgMarkers_v02(\"O7\", \"WAIT/12.png\", \"역삼동 1\")"}));
        // The update brings the old longitude level with the new one, so the next comparison
        // starts from what is now on the map.
        QCOMPARE(o->OLD_ORDER.EA_LNG_X(), QStringLiteral("127.2"));
        sink.log.clear();
        drawing->drawWaitingOrder(o, 3);
        QVERIFY(sink.log.isEmpty());
    }

    // Erasing an order that was never drawn must neither send a statement nor leave a record. For
    // a drawn one the store, the destination and the line are hidden, and its number leaves both
    // the view list and the host's selection.
    void removal()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("2001"), 7);
        drawing->eraseOrder(o); // never drawn
        QVERIFY(sink.log.isEmpty());
        QVERIFY(page.FSMARKER_LIST.isEmpty());

        drawing->drawWaitingOrder(o, 1);
        host.select << QStringLiteral("1007");
        sink.log.clear();
        drawing->eraseOrder(o);
        QCOMPARE(sink.log, QStringList({"hideMarkers(\"S1\")", "hideMarkers(\"O7\")", "hidePolyLine(\"O7\")"}));
        QVERIFY(page.FSMARKER_LIST.isEmpty());
        QVERIFY(page.FSLINE_LIST.isEmpty());
        QVERIFY(drawing->FSLViewOrdNo.isEmpty());
        QVERIFY(host.select.isEmpty());
    }

    // Both orders share store S1. Order b is still in go_A1Orders and still checked when a is
    // erased, so the store pin has to stay; in removal() no other order holds it and it goes.
    void storeStaysWhileAnotherCheckedOrderNeedsIt()
    {
        const PA1Order a = order(QStringLiteral("1007"), QStringLiteral("2001"), 7);
        const PA1Order b = order(QStringLiteral("1008"), QStringLiteral("2001"), 8);
        go_A1Orders.add(a);
        go_A1Orders.add(b);
        host.select << QStringLiteral("1007") << QStringLiteral("1008");
        drawing->drawWaitingOrder(a, 1);
        drawing->drawWaitingOrder(b, 1);
        sink.log.clear();
        drawing->eraseOrder(a);
        QVERIFY(!sink.log.contains(QStringLiteral("hideMarkers(\"S1\")")));
        QVERIFY(page.FSMARKER_LIST.contains(QStringLiteral("S1")));
    }

    // Follows one order through first drawing, a new destination, departure and removal. A rider's
    // order uses the names D7 for the pin and D7S for the line, and goes out as pin, line, store,
    // unlike a waiting order. Status 3001 takes ACTION and #FF00FF, 3003 takes START and #FF2B00.
    void riderOrder()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("3001"), 7);
        o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
        TMyWorker w = rider(QStringLiteral("W1"));
        w.WkOrderNo << o->ORD_NO();
        // The rider's record and the test share this one order object, so the later changes to o
        // are seen through the rider as well.
        w.WKOrders->add(o);
        setRiders({w});
        host.selected = QStringLiteral("W1"); // his store is needed on the map
        drawing->proc_WorkOrderJsonParse(o);
        QCOMPARE(sink.log,
                 withAddr({"addmapMarkers_V02(\"127.2\", \"37.6\", \"ACTION/12.png\", \"역삼동 1\", \"D7\", \"N\")",
                           "addPolyLine(\"D7S\", \"127.2,37.6" + kSep + "127.3,37.7\", \"#FF00FF\")",
                           "addmapMarkers_V02(\"127.3\", \"37.7\", \"ST_03.png\", \"가게\", \"S1\", \"N\")"}));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.cell(0, QStringLiteral("CTV_WK_ORD_ORD_NO")).toString(), QStringLiteral("1007"));
        // Minutes from 10:05 to 10:17, the same figure as in the pin's picture.
        QCOMPARE(rows.cell(0, QStringLiteral("CTV_WK_ORD_TIME")).toInt(), 12);
        // The same picture: the pin stays where it is, even for a new destination; only its line follows.
        sink.log.clear();
        o->set(A1::EA_LNG_X, QStringLiteral("127.25"));
        drawing->proc_WorkOrderJsonParse(o);
        QCOMPARE(sink.log, QStringList{"movePolyLine(\"D7S\", \"127.25,37.6" + kSep + "127.3,37.7\", \"#FF00FF\")"});
        sink.log.clear();
        // Departed: the pin moves (its row holds the old destination) and takes the new picture.
        o->set(A1::ORD_STATUS_CD, QStringLiteral("3003"));
        drawing->proc_WorkOrderJsonParse(o);
        QCOMPARE(sink.log, withAddr({"moveMarkers_v02(\"D7\", \"127.25\", \"37.6\", \"역삼동 1\")",
                                     "changeImgMarkers_v02(\"D7\", \"START/12.png\", \"역삼동 1\")",
                                     "movePolyLine(\"D7S\", \"127.25,37.6" + kSep + "127.3,37.7\", \"#FF2B00\")"}));

        // Removed while its rider is selected: pin and line go, the rider-order lists forget it.
        sink.log.clear();
        // The rider is still selected here, so the erasing has to clean up the rider-order lists
        // besides the page.
        drawing->eraseOrder(o);
        QVERIFY(sink.log.contains(QStringLiteral("hideMarkers(\"D7\")")));
        QVERIFY(sink.log.contains(QStringLiteral("hidePolyLine(\"D7S\")")));
        QVERIFY(drawing->FSL_WORK_ORD_DEST.isEmpty());
        QVERIFY(drawing->FSLWkViewOrdNo.isEmpty());
    }

    // The distance of a rider order in kilometres of whole metres, as large as the server gave it: none under a
    // metre or for "nan" and "inf", never a figure wrapped by a conversion.
    void riderOrderDistance_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QVariant>("km");
        // The fraction of a metre is cut before dividing: 1500.9 becomes 1500, which is 1.5 km. In
        // the next row 0.5 becomes 0, and the cell stays empty instead of showing 0.
        QTest::newRow("metres") << 1500.9 << QVariant(1.5);
        QTest::newRow("under a metre") << 0.5 << QVariant();
        // 3000000000 m is above the signed 32-bit limit of 2147483647, and 1e19 in the next row is
        // above the signed 64-bit limit of about 9.22e18. Both must come out simply divided by
        // 1000.
        QTest::newRow("beyond 32 bits") << 3e9 << QVariant(3e6);
        QTest::newRow("beyond 64 bits") << 1e19 << QVariant(1e16);
        QTest::newRow("inf") << qInf() << QVariant();
        QTest::newRow("nan") << qQNaN() << QVariant();
    }
    void riderOrderDistance()
    {
        QFETCH(double, metres);
        QFETCH(QVariant, km);
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("3001"), 7);
        o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
        o->DVRY_DISTANCE = metres;
        TMyWorker w = rider(QStringLiteral("W1"));
        w.WkOrderNo << o->ORD_NO();
        w.WKOrders->add(o);
        setRiders({w});
        // No rider is selected in this test; the order still gets its row, which is where the
        // distance is read.
        drawing->proc_WorkOrderJsonParse(o);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.cell(0, QStringLiteral("CTV_WK_ORD_DISTANCE")), km);
    }

    // init() left the rider table empty, so W5 cannot be found, and the order must add neither a
    // statement nor a row.
    void riderOrderOfAnUnknownRiderDrawsNothing()
    {
        const PA1Order o = order(QStringLiteral("1007"), QStringLiteral("3001"), 7);
        o->set(A1::CTH_WK_CODE, QStringLiteral("W5"));
        drawing->proc_WorkOrderJsonParse(o);
        QVERIFY(sink.log.isEmpty());
        QCOMPARE(rows.rowCount(), 0);
    }

    // The share choice is 0 for all, 1 for the own group and 2 for shared orders. For a branch
    // user 1 and 2 are opposites: 1 admits only the own branch and 2 only other ones. Head office
    // with choice 0 is held to the chosen branches, a restriction the business flag lifts, and a
    // store user passes even with choice 1.
    void branchTest_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<int>("share");
        QTest::addColumn<bool>("btob");
        QTest::addColumn<bool>("ownBranch");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("branch user, all") << "5003" << 0 << false << false << true;
        QTest::newRow("branch user, own group, other branch") << "5003" << 1 << false << false << false;
        QTest::newRow("branch user, own group, own branch") << "5003" << 1 << false << true << true;
        QTest::newRow("branch user, shared, own branch") << "5003" << 2 << false << true << false;
        QTest::newRow("branch user, shared, other branch") << "5003" << 2 << false << false << true;
        QTest::newRow("head office, other branch") << "7003" << 0 << false << false << false;
        QTest::newRow("head office, own branch") << "7003" << 0 << false << true << true;
        QTest::newRow("business user") << "7003" << 0 << true << false << true;
        QTest::newRow("store user") << "3003" << 1 << false << false << true;
    }
    void branchTest()
    {
        QFETCH(QString, userType);
        QFETCH(int, share);
        QFETCH(bool, btob);
        QFETCH(bool, ownBranch);
        QFETCH(bool, drawn);
        USER_INFO.USER_TYPE_CD = userType;
        USER_INFO.BTOB_YN = btob ? QStringLiteral("Y") : QStringLiteral("N");
        host.share = share;
        // B1 is the one code init() puts in gsl_SelBrCode, so it stands for the own branch and B2
        // for any other.
        QCOMPARE(drawing->func_ViewBrCode(ownBranch ? QStringLiteral("B1") : QStringLiteral("B2")), drawn);
    }

    // The second argument picks pins by the first letter of their name: "S" reaches the store pin
    // S1, "C" the order pins O7 and D8. "Y" opens the info boxes and "N" closes them, and pins of
    // the other kind are left alone.
    void infoBoxSwitches()
    {
        page.FSMARKER_LIST << "S1"
                           << "O7"
                           << "D8";
        drawing->proc_MapWinInfoBoxViewYN(QStringLiteral("Y"), QStringLiteral("S"));
        drawing->proc_MapWinInfoBoxViewYN(QStringLiteral("N"), QStringLiteral("C"));
        QCOMPARE(sink.log,
                 QStringList({"showMarkers_V02(\"S1\", \"Y\")", "closeOverlay(\"O7\")", "closeOverlay(\"D8\")"}));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included after the class because a Q_OBJECT class defined in a .cpp file has its meta-object
// code compiled into that same file.
QTEST_GUILESS_MAIN(TestMapDrawing)
#include "tst_mapdrawing.moc"
