// The order-driven board's pages: the all-riders document, the selected rider's document with his orders,
// the pictures by age and missing destinations, the info boxes, and selecting riders by click or page.

#include "orderboardfixtures.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

class TestOrderBoardMaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        resetSession();
        gs_StName3001 = QStringLiteral("#ff0000");
        gs_StName3003 = QStringLiteral("#00ff00");
    }

    // The whole document, texts written by the JSON writer: a quote in a name stays a quote.
    void allRidersDocument()
    {
        OrderBed bed;
        addStore(QStringLiteral("S1"), QStringLiteral("가\"게"), QStringLiteral("127.1"), QStringLiteral("37.6"));
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TMyWorker off = rider(QStringLiteral("W2"), QStringLiteral("나"));
        off.WkAttendCD = QStringLiteral("0002");
        addRider(off);
        TMyWorker odd = rider(QStringLiteral("W3"), QStringLiteral("다"));
        odd.WkAttendWorkWait = 5;
        addRider(odd);
        bed.board.readAllRiders();
        bed.pick(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        bed.page1.take();
        bed.board.reloadAllRidersMap();
        const QString expected = QStringLiteral(
            "POST {\"locations\":{\"lng_x\":\"126.9\",\"lat_y\":\"37.4\",\"map_lev\":\"7\"},\"mrkType1\":["
            "{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"pin_type\":\"WK_03.png\",\"pin_info\":\"가 0/0\","
            "\"pin_index\":\"W1\",\"info_yn\":\"Y\"},"
            "{\"lng_x\":\"127.1\",\"lat_y\":\"37.6\",\"pin_type\":\"ST_02.png\",\"pin_info\":\"가\\\"게\","
            "\"pin_index\":\"S1\",\"info_yn\":\"N\"}],\"mrkType2\":[],\"mrkType3\":[]}");
        QCOMPARE(bed.page1.take(), QStringList{expected});
        // The rider without a picture is not recorded as drawn.
        QCOMPARE(bed.board.page1.FSMARKER_ALL_WK_LIST, QStringList{QStringLiteral("W1")});
        QCOMPARE(bed.board.allRidersCentreX(), QStringLiteral("127.0"));
        QVERIFY(bed.board.selectedRider().isEmpty());
        bed.board.centreAllRidersPage();
        QCOMPARE(bed.page1.take(), QStringList{QStringLiteral("moveMap(\"127.0\", \"37.5\", \"\")")});
    }

    // An assigned order without a destination stands just east of its start with a loop picture; a
    // departed order 150 minutes old shows "99_"; the rider's order list follows, and "도착지" off sends
    // "N" to the order pins only.
    void riderPage()
    {
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(12, 30, 0)));
        OrderBed bed;
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto loop = mapOrder(QStringLiteral("A1"), QStringLiteral("3001"));
        loop->ORD_TODAY_ALL_NO = 11;
        loop->set(A1::EA_LNG_X, QString());
        giveOrder(QStringLiteral("W1"), loop);
        auto old = mapOrder(QStringLiteral("A2"), QStringLiteral("3003"));
        old->ORD_TODAY_ALL_NO = 12;
        giveOrder(QStringLiteral("W1"), old);
        auto done = mapOrder(QStringLiteral("A3"), QStringLiteral("4001"));
        giveOrder(QStringLiteral("W1"), done);
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W1"));
        // The completed order leaves the rider's own lists once he is shown.
        QCOMPARE(riderOf(QStringLiteral("W1")).WkOrderNo, (QStringList{"A1", "A2"}));
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 2);
        QCOMPARE(bed.board.riderOrderHeight, 2 * 27 + 2);
        const QStringList log = bed.page2.take();
        const QString addr = loop->GetAddr();
        QVERIFY(log.contains(QStringLiteral("addmapMarkers_V02(\"127.001128\", \"37.5\", \"ACTION/loop.png\", \"") +
                             addr + QStringLiteral("\", \"11\", \"N\")")));
        QVERIFY(log.contains(QStringLiteral("addmapMarkers_V02(\"127.01\", \"37.51\", \"START/99_.png\", \"") + addr +
                             QStringLiteral("\", \"12\", \"N\")")));
        QVERIFY(log.contains(QStringLiteral("addPolyLine(\"11\", \"127.001128,37.5\u2502127.0,37.5\", \"#ff0000\")")));
        const QString post = log.last();
        QVERIFY(post.startsWith(
            QStringLiteral("POST {\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.5\",\"map_lev\":\"6\"}")));
        QVERIFY(post.contains(QStringLiteral("\"pin_type\":\"ACTION/loop.png\"")));
        QVERIFY(post.contains(QStringLiteral("\"pin_type\":\"START/99_.png\"")));
        // The list's minutes run over the whole gap.
        QCOMPARE(bed.board.riderOrderRows.text(1, QStringLiteral("CTV_WK_ORD_ADD_TIME")), QStringLiteral("150"));

        bed.board.setInfoBoxShown(QStringLiteral("N"), QStringLiteral("C"));
        QCOMPARE(bed.page2.take(), (QStringList{"showMarkers_V02(\"12\", \"N\")", "showMarkers_V02(\"11\", \"N\")"}));
    }

    // A day and more: the minutes are not folded back into a day.
    void minutesOverADay()
    {
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 3), QTime(10, 5, 0)));
        OrderBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("A1"), QStringLiteral("3001")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.text(0, QStringLiteral("CTV_WK_ORD_ADD_TIME")), QStringLiteral("1445"));
    }

    // Not at work: the message and the previous rider keeps his page; at work without a position: no page.
    // A page message selects a shown rider by code; another letter does nothing. A right click opens the
    // rider menu for that rider.
    void selectingRiders()
    {
        OrderBed bed;
        TMyWorker off = rider(QStringLiteral("W1"), QStringLiteral("가"));
        off.WkAttendCD = QStringLiteral("0002");
        addRider(off);
        TMyWorker lost = rider(QStringLiteral("W2"), QStringLiteral("나"));
        lost.WkLanX = QString();
        addRider(lost);
        addRider(rider(QStringLiteral("W3"), QStringLiteral("다")));
        bed.board.readAllRiders();
        QSignalSpy menu(&bed.board, &OrderBoard::riderMenuRequested);
        bed.board.riderClicked(QStringLiteral("W1"), false);
        QCOMPARE(bed.board.menuRider(), QStringLiteral("W1"));
        QCOMPARE(menu.size(), 1);
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.services.boxes.takeLast(), QStringLiteral("I:출근된 기사가 아닙니다."));
        QVERIFY(bed.board.selectedRider().isEmpty());
        bed.board.riderClicked(QStringLiteral("W2"), true);
        QCOMPARE(bed.services.boxes.takeLast(), QStringLiteral("I:위치 정보가 없습니다."));
        QVERIFY(!bed.page2.log.join(QString()).contains(QStringLiteral("POST")));
        bed.board.allRidersPageMessage(QStringLiteral("x|S3"));
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W2"));
        bed.board.allRidersPageMessage(QStringLiteral("L|W3|x"));
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W3"));
        QVERIFY(bed.page2.take().last().startsWith(QStringLiteral("POST ")));
    }

    // Live updates reach only the selected rider's page.
    void liveUpdates()
    {
        OrderBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        bed.page2.take();
        auto other = mapOrder(QStringLiteral("A1"), QStringLiteral("3001"));
        other->set(A1::CTH_WK_CODE, QStringLiteral("W2"));
        bed.board.addRiderOrder(other, 1);
        QVERIFY(bed.page2.take().isEmpty());
        auto mine = mapOrder(QStringLiteral("A2"), QStringLiteral("3001"));
        mine->ORD_TODAY_ALL_NO = 7;
        mine->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
        bed.board.addRiderOrder(mine, 1);
        const QStringList added = bed.page2.take();
        QCOMPARE(added.size(), 2);
        QVERIFY(added.at(1).startsWith(QStringLiteral("addPolyLine(\"7\"")));
        bed.board.eraseRiderOrder(QStringLiteral("S1"), QStringLiteral("7"));
        QCOMPARE(bed.page2.take(), (QStringList{"hideMarkers(\"S1\")", "hideMarkers(\"7\")", "hidePolyLine(\"7\")"}));
        bed.board.eraseRiderOrder(QStringLiteral("S1"), QStringLiteral(" "));
        QVERIFY(bed.page2.take().isEmpty());
    }
};

QTEST_MAIN(TestOrderBoardMaps)
#include "tst_orderboardmaps.moc"
