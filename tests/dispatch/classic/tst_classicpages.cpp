// The classic board's two map pages without a browser: the three page documents, what the rider marks
// send to each page, the checked waiting orders on the rider page and the pages' answers.

#include "classicfixtures.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

// Cuts each statement at its first parenthesis, so `hideMarkers("S1")` becomes `hideMarkers`. The
// order and number of statements stay as sent. A text without a parenthesis is kept whole, because
// left() takes a negative length as the full string.
QStringList names(const QStringList &statements)
{
    QStringList out;
    for (const QString &s : statements)
        out << s.left(s.indexOf(QLatin1Char('(')));
    return out;
}

} // namespace

// Each test builds its own ClassicBed, which stands for the board, its two pages and its services.
// Riders, the refresh queue and the user's settings are globals, so a test relies on init() having
// run before it. QtTest also runs init() and cleanup() around each data row.
class TestClassicPages : public QObject
{
    Q_OBJECT
    std::unique_ptr<kv::platform::ScopedFakeClock> m_clock;

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void init()
    {
        resetSession();
        // These two are set after resetSession() for every test. The colour is the one the
        // expected documents carry as line_color for orders in status 3001.
        USER_INFO.UserAuthGrade = 1;
        gs_StColor3001 = QStringLiteral("#FF00FF");
        // Waiting times are measured against this moment. An order time of 10:25:00 is five
        // minutes old here, which is why oneOrderDocument() expects the picture ACTION/05.png.
        // Changing the time changes the expected pictures.
        m_clock = std::make_unique<kv::platform::ScopedFakeClock>(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
    }
    // Assigning a new clock in init() constructs it before the old one is destroyed, so without
    // this reset two fake clocks would be alive at once between tests.
    void cleanup() { m_clock.reset(); }

    // All riders: riders at work of the checked branches with a position; a rider without a pin picture
    // (wait value 3) is neither sent nor marked shown.
    void allRidersDocument()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        // W3 has a valid position, so only the wait value 3 can keep him out. His mark starts at N
        // so that the test can see it left alone.
        TMyWorker odd = rider(QStringLiteral("W3"), QStringLiteral("다"));
        odd.WkAttendWorkWait = 3;
        odd.WkMapMark = QStringLiteral("N");
        addRider(odd);
        TMyWorker zero = rider(QStringLiteral("W4"), QStringLiteral("라"));
        // A longitude of "0" counts as no position, so W4 must be missing from the document
        // although the rest of his data is normal.
        zero.WkLanX = QStringLiteral("0");
        addRider(zero);
        bed.board.setBuildAllRiders(true);
        // An empty rider code asks for the document of all riders.
        const QByteArray json = bed.board.drawing.pageDocument(QString());
        // The comparison is byte for byte, so key order, numbers written as strings and the blank
        // after the rider's name all count. The centre 126.9 / 37.4 is not W1's position: with all
        // riders the map is not centred on a rider.
        QCOMPARE(json,
                 QByteArray("{\"locations\":{\"lng_x\":\"126.9\",\"lat_y\":\"37.4\",\"map_lev\":\"6\"},\"mrkType1\":["
                            "{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"pin_type\":\"WK_03.png\",\"pin_info\":\"가 \","
                            "\"pin_index\":\"W1\",\"info_yn\":\"Y\"}],\"mrkType2\":[],\"mrkType3\":[]}"));
        // Building the document also changes state: W1 is recorded as drawn and his mark becomes
        // S, which redrawMovedRiders() later relies on to decide between adding and moving a pin.
        QCOMPARE(bed.board.records.FSMARKER_ALL_WK_LIST, QStringList{QStringLiteral("W1")});
        QCOMPARE(riderOf(QStringLiteral("W1")).WkMapMark.str(), QStringLiteral("S"));
        QCOMPARE(riderOf(QStringLiteral("W3")).WkMapMark.str(), QStringLiteral("N"));
        QVERIFY(bed.board.selectedRider().isEmpty());
    }

    // One rider: his pin, each of his orders at its destination with a line to its store, centred on him.
    void oneRiderDocument()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto o = mapOrder(QStringLiteral("B1"), QStringLiteral("3001"));
        // The pin and line indexes come from this number, not from the order code B1: 12 gives the
        // pin D12 and the line D12S.
        o->ORD_TODAY_ALL_NO = 12;
        giveOrder(QStringLiteral("W1"), o);
        const QByteArray json = bed.board.drawing.pageDocument(QStringLiteral("W1"));
        // The map is centred on W1 at level 5. The line runs from the destination to the store,
        // whose position in this fixture equals the rider's, so 127.0 / 37.5 appears for both. The
        // address is taken from the order itself, so the text follows the fixture.
        const QByteArray expected =
            "{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"5\"},\"mrkType1\":["
            "{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"pin_type\":\"WK_03.png\",\"pin_info\":\"가 "
            "\",\"pin_index\":\"W1\",\"info_yn\":\"Y\"},"
            "{\"lng_x\":\"127.01\",\"lat_y\":\"37.51\",\"pin_type\":\"ACTION/30.png\",\"pin_info\":\"" +
            o->GetAddr().toUtf8() +
            "\",\"pin_index\":\"D12\",\"info_yn\":\"N\"}],\"mrkType2\":[{\"line_index\":\"D12S\",\"line_color\":\"#"
            "FF00FF\","
            "\"polyLine\":[{\"lng_x\":\"127.01\",\"lat_y\":\"37.51\"},{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\"}]}],"
            "\"mrkType3\":[]}";
        QCOMPARE(json, expected);
        // Asking for a rider's document selects him as a side effect; no separate call to
        // setSelectedRider() is needed.
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W1"));
        QVERIFY(bed.board.records.FSLINE_LIST.contains(QStringLiteral("D12S")));
    }

    // A drawn rider order removed from the rider page: its pin goes in every case; its names go when it
    // is the selected rider's or another rider's now, and stay for an order without a rider.
    void removedRiderOrder_data()
    {
        // The owner is the rider code written into the order after it was drawn for W1. The second
        // column tells whether the order's names must be gone from the drawing's lists afterwards.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("selected rider") << "W1" << true;
        QTest::newRow("handed to another rider") << "W2" << true;
        QTest::newRow("no rider") << "" << false;
    }
    void removedRiderOrder()
    {
        QFETCH(QString, owner);
        QFETCH(bool, forgotten);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        auto o = mapOrder(QStringLiteral("B1"), QStringLiteral("3001"));
        o->ORD_TODAY_ALL_NO = 12;
        giveOrder(QStringLiteral("W1"), o);
        // Only the side effects matter here: the call selects W1 and fills the lists of drawn
        // pins, lines and names that eraseOrder() works on.
        bed.board.drawing.pageDocument(QStringLiteral("W1"));
        MapDrawing &map = bed.board.drawing.map;
        // The same order is kept under three keys: its code B1 in this list, 12S in the
        // destination names and D12 as the pin index on the page. Removal has to deal with each
        // one.
        QCOMPARE(map.FSLWkViewOrdNo, QStringList{QStringLiteral("B1")});
        QVERIFY(map.FSL_WORK_ORD_DEST.contains(QStringLiteral("12S")));
        // Empties the statements gathered so far, so that the count below covers eraseOrder()
        // alone.
        bed.page2.take();
        // The owner changes only after drawing, so the erase sees an order whose rider may no
        // longer be the one it was drawn for.
        o->set(A1::CTH_WK_CODE, owner);
        bed.board.drawing.eraseOrder(o);
        // Exactly one hide of D12 is expected for every owner, so the pin is neither left behind
        // nor hidden twice.
        QCOMPARE(bed.page2.take().filter(QStringLiteral("hideMarkers")).filter(QStringLiteral("D12")).size(), 1);
        QVERIFY(!bed.board.records.FSMARKER_LIST.contains(QStringLiteral("D12")));
        QCOMPARE(map.FSLWkViewOrdNo.isEmpty(), forgotten);
        QCOMPARE(map.FSL_WORK_ORD_DEST.contains(QStringLiteral("12S")), !forgotten);
    }

    // One order of a rider: rider, store and destination pins, one line; any other status gives nothing,
    // and loading nothing tells the user there is no position.
    void oneOrderDocument()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        // The store lies away from the rider here, unlike in oneRiderDocument(), so the expected
        // line proves that it ends at the store and not at the rider.
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.02"), QStringLiteral("37.52"));
        // The arguments are rider, order, the destination's longitude and latitude, store, status,
        // then the order's times and last the text for the destination pin.
        const QByteArray json = bed.board.drawing.pageDocument(
            QStringLiteral("W1"), QStringLiteral("7"), QStringLiteral("127.01"), QStringLiteral("37.51"),
            QStringLiteral("S1"), QStringLiteral("3001"), QString(), QStringLiteral("2026-01-02 10:25:00"), QString(),
            QStringLiteral("도착"));
        // An order asked for by itself keeps its index as given: both pin and line are "7",
        // without the D and S that a rider's own orders get.
        QCOMPARE(json,
                 QByteArray("{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"5\"},\"mrkType1\":["
                            "{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"pin_type\":\"WK_03.png\",\"pin_info\":\"가 "
                            "\",\"pin_index\":\"W1\",\"info_yn\":\"Y\"},"
                            "{\"lng_x\":\"127.02\",\"lat_y\":\"37.52\",\"pin_type\":\"ST_03.png\",\"pin_info\":"
                            "\"가게\",\"pin_index\":\"S1\",\"info_yn\":\"N\"},"
                            "{\"lng_x\":\"127.01\",\"lat_y\":\"37.51\",\"pin_type\":\"ACTION/"
                            "05.png\",\"pin_info\":\"도착\",\"pin_index\":\"7\",\"info_yn\":\"N\"}],"
                            "\"mrkType2\":[{\"line_index\":\"7\",\"line_color\":\"#FF00FF\",\"polyLine\":[{\"lng_x\":"
                            "\"127.01\",\"lat_y\":\"37.51\"},"
                            "{\"lng_x\":\"127.02\",\"lat_y\":\"37.52\"}]}],\"mrkType3\":[]}"));
        QCOMPARE(bed.board.pageOrder(), QStringLiteral("7"));

        // Status 2001, with no destination position either, gives an empty byte array rather than
        // a document with empty lists. showPage() depends on that difference to tell the user.
        const QByteArray none = bed.board.drawing.pageDocument(QStringLiteral("W1"), QStringLiteral("7"), {}, {},
                                                               QStringLiteral("S1"), QStringLiteral("2001"));
        QVERIFY(none.isEmpty());
        bed.page2.take();
        // An empty document must leave the page as it is: one message box, no statement sent, and
        // the map still visible.
        bed.board.drawing.showPage(2, none, true);
        QCOMPARE(bed.services.boxes, QStringList{QStringLiteral("I:위치 정보가 없습니다.")});
        QVERIFY(bed.page2.take().isEmpty());
        QVERIFY(bed.board.mapVisible());
    }

    // Texts from the server reach the page exactly: quotes, backslash, Hangul, in the document and in
    // every statement.
    void textsReadBack()
    {
        ClassicBed bed;
        // The closing script tag is there beside the quote and the backslash because the
        // statements are run as script in a page, where that text could end the script early.
        const QString name = QStringLiteral("김\"철\\수</script>");
        addRider(rider(QStringLiteral("W1"), name));
        bed.board.setBuildAllRiders(true);
        bed.board.drawing.showPage(1, bed.board.drawing.pageDocument(QString()), true);
        const QStringList posted = bed.page1.take();
        QCOMPARE(posted.size(), 1);
        // The posted text is "POST " followed by the document, so mid(5) leaves plain JSON. It is
        // parsed rather than compared, so the test asks only that the name reads back unchanged,
        // whatever escapes were used.
        const QJsonDocument doc = QJsonDocument::fromJson(posted.first().mid(5).toUtf8());
        QVERIFY(doc.isObject());
        QCOMPARE(doc.object()
                     .value(QStringLiteral("mrkType1"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("pin_info"))
                     .toString(),
                 name + QLatin1Char(' '));
        // With both marks at S the rider counts as already drawn, so the redraw sends a move
        // statement, which carries his name. A rider marked N before would be added instead.
        riderOf(QStringLiteral("W1")).WkMapMarkBef = QStringLiteral("S");
        gsl_WkRefresh = QStringList{QStringLiteral("W1")};
        bed.board.drawing.redrawMovedRiders();
        // value(0) gives an empty string when no move was sent, so the check below fails with a
        // message instead of reading past the end of the list.
        const QString moved = bed.page1.take().filter(QStringLiteral("moveMarkers_v02")).value(0);
        QVERIFY2(moved.contains(QStringLiteral("김\\\"철\\\\수\\u003c/script>")), qPrintable(moved));
    }

    // The rider marks on each page: the selected rider also on the rider page.
    void riderMarks_data()
    {
        // Each row gives the mark before, the mark now, whether W1 is selected, his wait value and
        // the statement names expected on each page, in order. A rider not drawn before is added,
        // a hidden one is shown and moved in one statement, and one hidden both times costs
        // nothing.
        QTest::addColumn<QString>("bef");
        QTest::addColumn<QString>("cur");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("wait");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QStringList>("page2");
        const QStringList none;
        QTest::newRow("S S") << "S"
                             << "S" << false << 1 << QStringList{"changeImgMarkers_v02", "moveMarkers_v02"} << none;
        QTest::newRow("N S") << "N"
                             << "S" << false << 2 << QStringList{"addmapMarkers_V02", "changeImgMarkers_v02"} << none;
        QTest::newRow("H S") << "H"
                             << "S" << false << 1 << QStringList{"showmoveMarkers_V02"} << none;
        QTest::newRow("S H") << "S"
                             << "H" << false << 1 << QStringList{"hideMarkers"} << none;
        QTest::newRow("H H") << "H"
                             << "H" << false << 1 << none << none;
        QTest::newRow("N S without picture") << "N"
                                             << "S" << false << 3 << none << none;
        // The selected rider gets the same statements on his own page, and there moveMap follows,
        // so the rider page stays centred on him while the all-riders page does not move.
        QTest::newRow("S S selected") << "S"
                                      << "S" << true << 1 << QStringList{"changeImgMarkers_v02", "moveMarkers_v02"}
                                      << QStringList{"changeImgMarkers_v02", "moveMarkers_v02", "moveMap"};
        QTest::newRow("S H selected") << "S"
                                      << "H" << true << 1 << QStringList{"hideMarkers"} << QStringList{"hideMarkers"};
    }
    void riderMarks()
    {
        QFETCH(QString, bef);
        QFETCH(QString, cur);
        QFETCH(bool, selected);
        QFETCH(int, wait);
        QFETCH(QStringList, page1);
        QFETCH(QStringList, page2);
        ClassicBed bed;
        TMyWorker w = rider(QStringLiteral("W1"), QStringLiteral("가"));
        w.WkAttendWorkWait = wait;
        w.WkMapMarkBef = bef;
        w.WkMapMark = cur;
        addRider(w);
        // A rider marked S or H before must already have a pin on the all-riders page, so he is
        // recorded there by hand as an earlier drawing would have done. N means he was never
        // drawn.
        if (bef != QLatin1String("N"))
            bed.board.records.FSMARKER_ALL_WK_LIST << QStringLiteral("W1");
        if (selected)
            bed.board.setSelectedRider(QStringLiteral("W1"));
        // W9 is a code without a rider. It must send nothing, and it must still leave the queue,
        // which is checked to be empty afterwards.
        gsl_WkRefresh = QStringList{QStringLiteral("W1"), QStringLiteral("W9")};
        bed.board.drawing.redrawMovedRiders();
        QVERIFY(gsl_WkRefresh.isEmpty());
        QCOMPARE(names(bed.page1.take()), page1);
        QCOMPARE(names(bed.page2.take()), page2);
        // A hide goes into the hidden list of its own page only.
        if (cur == QLatin1String("H") && bef == QLatin1String("S")) {
            QVERIFY(bed.board.records.FSMARKER_ALLWK_HIDE_LIST.contains(QStringLiteral("W1")));
            QCOMPARE(bed.board.records.FSMARKER_HIDE_LIST.contains(QStringLiteral("W1")), selected);
        }
    }

    // A ticked waiting order comes onto the rider page and goes again; its store pin stays while another
    // ticked order of the store remains.
    void tickedOrdersAndTheirStore()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        // The board's rider rows have to be read before a click, since the click finds the rider
        // by his row.
        bed.board.readAllRiders();
        auto a = mapOrder(QStringLiteral("A21"), QStringLiteral("2001"));
        a->ORD_TODAY_ALL_NO = 21;
        auto b = mapOrder(QStringLiteral("A22"), QStringLiteral("2001"));
        b->ORD_TODAY_ALL_NO = 22;
        // The returned row numbers are what the ticks below work with; both orders belong to store
        // S1.
        const int ra = bed.wait(a), rb = bed.wait(b);
        bed.board.riderClicked(QStringLiteral("W1"), true);
        bed.board.setDrawWaiting(true);
        bed.page2.take();
        // Sets the box, reports the row to the board as a click would, and returns only the
        // statements of that one tick, because take() empties the list each time.
        auto tick = [&](int row, bool on) {
            bed.tick(row, on);
            bed.board.waitingTicked(row);
            return bed.page2.take();
        };
        // The store pin and the line come before the order's own pin, which must be the last
        // statement. A waiting order uses its bare number 21 as index, and a READY picture where a
        // rider's order has an ACTION one.
        const QStringList first = tick(ra, true);
        QVERIFY(first.contains(
            QStringLiteral("addmapMarkers_V02(\"127.0\", \"37.5\", \"ST_03.png\", \"가게\", \"S1\", \"N\")")));
        QVERIFY(names(first).contains(QStringLiteral("addPolyLine")));
        QVERIFY(first.last().startsWith(QStringLiteral("addmapMarkers_V02(\"127.01\", \"37.51\", \"READY/30.png\"")));
        QVERIFY(first.last().contains(QStringLiteral("\"21\"")));
        const QStringList second = tick(rb, true);
        // S1 already stands on the page from the first order, so the second one must not add it
        // again.
        QVERIFY(second.filter(QStringLiteral("\"S1\"")).isEmpty());
        const QStringList offA = tick(ra, false);
        QVERIFY(offA.filter(QStringLiteral("hideMarkers(\"S1\")")).isEmpty());
        QVERIFY(offA.contains(QStringLiteral("hideMarkers(\"21\")")));
        QVERIFY(offA.contains(QStringLiteral("hidePolyLine(\"21\")")));
        const QStringList offB = tick(rb, false);
        QVERIFY(offB.contains(QStringLiteral("hideMarkers(\"S1\")")));
        QVERIFY(!bed.board.drawnWaitingOrders().contains(QStringLiteral("A22")));
    }

    // The rider page's hidden list goes with its page: a filter reload builds it anew.
    void reloadForgetsHiddenPins()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        // Called on the page directly, so a hidden pin is on record without any order or store
        // behind it. Only the reload can then have cleared the list.
        bed.board.page2.hideMarkers(QStringLiteral("S7"));
        QVERIFY(bed.board.records.FSMARKER_HIDE_LIST.contains(QStringLiteral("S7")));
        bed.board.filterWaitingOrders();
        QVERIFY(bed.board.records.FSMARKER_HIDE_LIST.isEmpty());
        QVERIFY(bed.page2.take().last().startsWith(QStringLiteral("POST ")));
    }

    // The answers of the pages.
    void replies_data()
    {
        // Each row gives the page that answers, its text, whether W1 is selected, the boxes and
        // server calls expected, the tick on order 7 afterwards, and the server's reply. An empty
        // reply leaves the fixture's own result in place.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("tick7");
        QTest::addColumn<QString>("reply");
        const QStringList none;
        QTest::newRow("rider off duty") << 1 << "L|W2" << false << QStringList{"I:출근된 기사가 아닙니다."} << none
                                        << "N"
                                        << "";
        QTest::newRow("not a rider code") << 1 << "L|X1" << false << none << none << "N"
                                          << "";
        QTest::newRow("dispatch without rider") << 2 << "R|7" << false << none << none << "N"
                                                << "";
        QTest::newRow("dispatch to the rider")
            << 2 << "R|7" << true << QStringList{"I:" + LAN_SUCCESS}
            << QStringList{"CS01_18_V03 A7\u2502tester\u25025\u2502W1\u2502\u25021\u2502"} << "N"
            << "";
        // The call is made, but a result of 0 with no text shows neither a success nor an error
        // box.
        QTest::newRow("declined question is no failure")
            << 2 << "R|7" << true << none << QStringList{"CS01_18_V03 A7\u2502tester\u25025\u2502W1\u2502\u25021\u2502"}
            << "N"
            << "0\u2502";
        // For a negative result, the text after the separator is what the user sees.
        QTest::newRow("refused dispatch")
            << 2 << "R|7" << true << QStringList{"E:no"}
            << QStringList{"CS01_18_V03 A7\u2502tester\u25025\u2502W1\u2502\u25021\u2502"} << "N"
            << "-1\u2502no";
        // A lost reply is told as unknown, never as the raw "999" result.
        QTest::newRow("dispatch whose reply was lost")
            << 2 << "R|7" << true << QStringList{"E:" + kv::unknownOutcomeText()}
            << QStringList{"CS01_18_V03 A7\u2502tester\u25025\u2502W1\u2502\u25021\u2502"} << "N"
            << "999\u2502net\u2502";
        // The number is compared by value: "007" finds order 7 and ticks its row. L on this page
        // means an order, while on the all-riders page it means a rider.
        QTest::newRow("pin click, leading zeros") << 2 << "L|007" << true << none << none << "Y"
                                                  << "";
        QTest::newRow("unknown order") << 2 << "L|8" << true << none << none << "N"
                                       << "";
        // A message without a separator has no order to act on and must be ignored without a box
        // or a call.
        QTest::newRow("one token") << 2 << "L" << true << none << none << "N"
                                   << "";
    }
    void replies()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, calls);
        QFETCH(QString, tick7);
        QFETCH(QString, reply);
        ClassicBed bed;
        if (!reply.isEmpty())
            bed.services.checkedResults = {reply};
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TMyWorker off = rider(QStringLiteral("W2"), QStringLiteral("나"));
        // This attendance code makes W2 a known rider who is not at work, which separates the "off
        // duty" message from the silence for the unknown code X1.
        off.WkAttendCD = QStringLiteral("0002");
        addRider(off);
        bed.board.readAllRiders();
        auto o = mapOrder(QStringLiteral("A7"), QStringLiteral("2001"));
        o->ORD_TODAY_ALL_NO = 7;
        const int row = bed.wait(o);
        bed.board.filterWaitingOrders();
        if (selected)
            bed.board.setSelectedRider(QStringLiteral("W1"));
        // The same letter is read differently by the two handlers, so the row's page number
        // decides which one gets the text.
        if (page == 1)
            bed.board.drawing.allRidersPageMessage(text);
        else
            bed.board.drawing.riderPageMessage(text);
        QCOMPARE(bed.services.boxes, boxes);
        QCOMPARE(bed.services.calls, calls);
        QCOMPARE(bed.board.waitingRows.text(row, QStringLiteral("DMO_ORD_CHK")), tick7);
        if (tick7 == QLatin1String("Y"))
            QCOMPARE(bed.board.waitingRows.value(row, QStringLiteral("DMO_CLICK_SORT")).toInt(), 100001);
        // Only a lost reply reads the board's orders again.
        QCOMPARE(bed.services.reloads, reply.startsWith(QStringLiteral("999")) ? 1 : 0);
    }

    // A rider click on the all-riders page selects him and loads his page.
    void riderClickOnPage()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        // Neither case nor the trailing blank is adjusted, unlike the leading zeros of an order
        // number.
        bed.board.drawing.allRidersPageMessage(QStringLiteral("L|w1 "));
        QVERIFY(bed.board.selectedRider().isEmpty()); // the code is read as given: "w1" names no row
        bed.board.drawing.allRidersPageMessage(QStringLiteral("L|W1"));
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W1"));
        QVERIFY(bed.page2.take().last().startsWith(QStringLiteral("POST {")));
        QVERIFY(bed.board.mapVisible());
    }

    // The zoom report of the rider page brings the all-riders page to the front; without the all-riders build nothing
    // is loaded and Timer1 starts.
    void zoomReport()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.setSelectedRider(QStringLiteral("W1"));
        // The report is sent while the rider page is in front, so the change of page can be seen
        // in mapVisible() below.
        bed.board.drawing.setRiderPageShown(true);
        // The spy has to exist before the message is handled, as it counts only signals sent after
        // it was made.
        QSignalSpy timer(&bed.board, &ClassicBoard::timer1Requested);
        bed.board.drawing.riderPageMessage(QStringLiteral("I|9|127.1|37.6"));
        QCOMPARE(timer.count(), 1);
        QVERIFY(!bed.board.mapVisible());
        QVERIFY(bed.page1.take().isEmpty());
        QCOMPARE(bed.board.drawing.zoomLevel(), QStringLiteral("9"));
        // The reported position is remembered and used here, but not the reported level: the page
        // moves to 127.1 / 37.6 at level 6, although zoomLevel() holds 9.
        bed.board.centreAllRidersPage();
        QCOMPARE(bed.page1.take(), QStringList{QStringLiteral("moveMap(\"127.1\", \"37.6\", \"6\")")});
    }
};

// Runs the tests on a QCoreApplication, so nothing here may create a widget. The .moc include
// below is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClassicPages)
#include "tst_classicpages.moc"
