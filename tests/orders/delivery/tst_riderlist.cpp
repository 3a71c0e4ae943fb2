// The rider merge: counters kept by difference against a recount after random sequences of rows and
// after a change of the counted branches, the map markers and redraw lists, stamps and skipped rows; and
// the money balances and store states.

#include "../orderfixtures.h"

#include "orders/board/balances.h"
#include "orders/delivery/riderlist.h"
#include "session/lists/reflists_apply.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace kv::orders;
using namespace kv::test;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// A rider row: code, branch, attendance, data status, latitude, longitude, counts of 3001/3003/4001.
QStringList riderRow(const QString &code, const QString &br, const QString &attend, const QString &ds,
                     const QString &lat = s("37.5"), const QString &lng = s("127.0"), int c1 = 0, int c3 = 0,
                     int c4 = 0)
{
    QStringList v(30, QString());
    v[0] = code;
    v[1] = s("H1");
    v[2] = br;
    v[3] = s("S1");
    v[4] = attend;
    v[5] = ds;
    v[9] = lat;
    v[10] = lng;
    v[11] = s("기사");
    v[25] = QString::number(c1);
    v[26] = QString::number(c3);
    v[27] = QString::number(c4);
    return v;
}

QString pageOf(const QList<QStringList> &rows, const QString &stamp, const QString &code = s("1"))
{
    QJsonArray arr;
    for (const QStringList &r : rows)
        arr.append(a1RowText(r));
    const QJsonObject o{{s("OUT_CODE"), code}, {s("OUT_MSG"), QString()}, {s("OUT_VAL"), stamp}, {s("OUT_ROW1"), arr}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

const TMyWorker &rider(const QString &code)
{
    return MY_WORKER.MyWorkerArray.at(MY_WORKER.MyWorkerWkArray.indexOf(code));
}

} // namespace

class TestRiderList : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        gsl_SelBrCode = QStringList{s("B1"), s("B2")};
    }
    void cleanup() { kv::resetGlobals(); }

    // Whatever the rows, the counters kept by difference equal a recount of the rider table, for the
    // board's branches and the main window's branches alike.
    void countersEqualRecount_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 2026u, 99991u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void countersEqualRecount()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        RiderList list;
        list.mainBranches = {s("B2"), s("B3")};
        const QStringList branches = {s("B1"), s("B2"), s("B3"), s("B4")};
        const QStringList attends = {s("0001"), s("0001"), s("0002"), s("0003"), QString()};
        const QStringList statuses = {s("1"), s("1"), s("1"), s("9"), s("2"), s("0"), s("x")};
        for (int step = 0; step < 400; ++step) {
            const QString code = QStringLiteral("W%1").arg(rng.bounded(25));
            const QString br = branches.at(int(rng.bounded(qint64(branches.size()))));
            list.applyRow(riderRow(code, br, attends.at(int(rng.bounded(qint64(attends.size())))),
                                   statuses.at(int(rng.bounded(qint64(statuses.size())))),
                                   rng.bounded(4) == 0 ? s("0") : QString::number(37 + rng.bounded(3)), s("127"),
                                   int(rng.bounded(3)), int(rng.bounded(2)), int(rng.bounded(5))));
            if (step % 50 == 49) {
                QCOMPARE(boardRiderCounts(), countRiders(gsl_SelBrCode));
                QCOMPARE(mainRiderCounts(), countRiders(list.mainBranches));
            }
        }
        QCOMPARE(boardRiderCounts(), countRiders(gsl_SelBrCode));
        QCOMPARE(mainRiderCounts(), countRiders(list.mainBranches));
    }

    // A branch set that changes between two answers without a recount (the main window binds its branches
    // only after the first answer came, the user ticks other branches): the next answer still leaves each
    // set's counters equal to a recount.
    void countersFollowABranchSetChange_data()
    {
        QTest::addColumn<QStringList>("mainBefore");
        QTest::addColumn<QStringList>("mainAfter");
        QTest::addColumn<QStringList>("boardBefore");
        QTest::addColumn<QStringList>("boardAfter");
        const QStringList none, b1{s("B1")}, b2{s("B2")}, both{s("B1"), s("B2")};
        QTest::newRow("main window bound after the first answer") << none << b1 << b1 << b1;
        QTest::newRow("main window ticks another branch") << b1 << b2 << b1 << b1;
        QTest::newRow("main window adds a branch") << b1 << both << both << both;
        QTest::newRow("main window unticks every branch") << both << none << both << both;
        QTest::newRow("board ticks another branch") << b1 << b1 << b1 << b2;
        QTest::newRow("both change") << b2 << both << none << b1;
    }
    void countersFollowABranchSetChange()
    {
        QFETCH(QStringList, mainBefore);
        QFETCH(QStringList, mainAfter);
        QFETCH(QStringList, boardBefore);
        QFETCH(QStringList, boardAfter);
        RiderList list;
        list.mainBranches = mainBefore;
        gsl_SelBrCode = boardBefore;
        QVERIFY(list.apply({pageOf({riderRow(s("W1"), s("B1"), s("0001"), s("1")),
                                    riderRow(s("W2"), s("B1"), s("0001"), s("1"), s("37.5"), s("127.0"), 2, 1, 3),
                                    riderRow(s("W3"), s("B2"), s("0003"), s("1")),
                                    riderRow(s("W4"), s("B1"), s("0002"), s("1"), s("37.5"), s("127.0"), 0, 0, 4)},
                                   s("1"))}));
        list.mainBranches = mainAfter;
        gsl_SelBrCode = boardAfter;
        // Every rider changes its state: each takes back what it counted before.
        QVERIFY(list.apply({pageOf({riderRow(s("W1"), s("B1"), s("0001"), s("1"), s("37.5"), s("127.0"), 1),
                                    riderRow(s("W2"), s("B1"), s("0002"), s("1"), s("37.5"), s("127.0"), 0, 0, 5),
                                    riderRow(s("W3"), s("B2"), s("0001"), s("1")),
                                    riderRow(s("W4"), s("B1"), s("0003"), s("1"), s("37.5"), s("127.0"), 0, 0, 4)},
                                   s("2"))}));
        QCOMPARE(mainRiderCounts(), countRiders(mainAfter));
        QCOMPARE(boardRiderCounts(), countRiders(boardAfter));
        // An answer without rows recounts a changed set as well.
        list.mainBranches = mainBefore;
        QVERIFY(list.apply({pageOf({}, s("3"))}));
        QCOMPARE(mainRiderCounts(), countRiders(mainBefore));
    }

    // "동기화" loads the rider table afresh (identities only): the next rider-list answer is a whole one,
    // and the counters are those of one rider each, not the old states counted a second time.
    void aReloadedRiderTableIsCountedOnce()
    {
        gs_Sep = s("\u2502");
        RiderList list;
        list.mainBranches = {s("B1"), s("B2")};
        const QString answer = pageOf({riderRow(s("W1"), s("B1"), s("0001"), s("1"), s("37.5"), s("127.0"), 2, 1, 3),
                                       riderRow(s("W2"), s("B1"), s("0002"), s("1"), s("37.5"), s("127.0"), 0, 0, 4),
                                       riderRow(s("W3"), s("B2"), s("0003"), s("1"))},
                                      s("5"));
        QVERIFY(list.apply({answer}));
        const RiderCounts before = mainRiderCounts();
        QCOMPARE(before, countRiders(list.mainBranches));
        QCOMPARE(before.c4001, 7);

        // The re-synchronisation's rider table: the same riders, identities only.
        QJsonArray rows;
        for (const char *code : {"W1", "W2", "W3"})
            rows.append(QString(QStringList{s("H1"), s("본사"), code == QByteArrayLiteral("W3") ? s("B2") : s("B1"),
                                            s("지사"), s("01"), s(code), s("기사"), s("1")}
                                    .join(gs_Sep) +
                                gs_Sep));
        const QJsonObject o{{s("OUT_CODE"), s("1")}, {s("OUT_MSG"), QString()}, {s("OUT_ROW1"), rows}};
        kv::applyRiderPages(s("CS00_16_V01"), {QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
        QCOMPARE(MY_WORKER.MyWorkerArray.size(), 3);
        QVERIFY2(gs_DvryListStamp.isEmpty(), qPrintable(gs_DvryListStamp));

        // The whole answer that follows gives every rider its state again, counted once.
        QVERIFY(list.apply({answer}));
        QCOMPARE(mainRiderCounts(), before);
        QCOMPARE(mainRiderCounts(), countRiders(list.mainBranches));
        QCOMPARE(boardRiderCounts(), countRiders(gsl_SelBrCode));
        QCOMPARE(rider(s("W2")).WkAttendCD, s("0002"));
    }

    void firstRowOfABusyRider()
    {
        RiderList list;
        list.mainBranches = {s("B1")};
        list.applyRow(riderRow(s("W1"), s("B1"), s("0001"), s("1"), s("37.5"), s("127.0"), 2));
        const TMyWorker &w = rider(s("W1"));
        QCOMPARE(w.WKChangeYN, 2);
        QCOMPARE(gi_WkWorkCnt, 1);
        QCOMPARE(gi_BrWkWorkCnt, 1);
        QCOMPARE(gi_Work3001Cnt, 2);
        QCOMPARE(w.WkMapMark.str(), s("S"));
        QVERIFY(gsl_WkPosChange.contains(s("W1")));
        gsl_WkPosChange.clear();
        // Next answer with no orders: busy becomes waiting; the marker is left alone.
        list.applyRow(riderRow(s("W1"), s("B1"), s("0001"), s("1")));
        QCOMPARE(gi_WkWorkCnt, 0);
        QCOMPARE(gi_WkWaitCnt, 1);
        QCOMPARE(rider(s("W1")).WKChangeYN, 1);
        QVERIFY(gsl_WkPosChange.isEmpty());
    }

    // The marker after a second row for a shown rider.
    void markers_data()
    {
        QTest::addColumn<QString>("attend");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("markBef");
        QTest::addColumn<QString>("keptLat");
        QTest::addColumn<bool>("posChange");
        QTest::addColumn<QString>("moveYn");
        QTest::newRow("same place") << s("0001") << s("37.5") << s("S") << s("N") << s("37.5") << false << s("N");
        QTest::newRow("moved") << s("0001") << s("37.6") << s("S") << s("S") << s("37.6") << true << s("Y");
        QTest::newRow("no position") << s("0001") << s("0") << s("S") << s("N") << s("37.5") << false << s("Y");
        QTest::newRow("off work") << s("0002") << s("37.5") << s("H") << s("S") << s("37.5") << true << s("N");
        QTest::newRow("resting") << s("0003") << s("37.6") << s("H") << s("S") << s("37.6") << true << s("Y");
    }
    void markers()
    {
        QFETCH(QString, attend);
        QFETCH(QString, lat);
        QFETCH(QString, mark);
        QFETCH(QString, markBef);
        QFETCH(QString, keptLat);
        QFETCH(bool, posChange);
        QFETCH(QString, moveYn);
        RiderList list;
        list.applyRow(riderRow(s("W1"), s("B1"), s("0001"), s("1")));
        gsl_WkPosChange.clear();
        list.applyRow(riderRow(s("W1"), s("B1"), attend, s("1"), lat));
        const TMyWorker &w = rider(s("W1"));
        QCOMPARE(w.WkMapMark.str(), mark);
        QCOMPARE(w.WkMapMarkBef.str(), markBef);
        QCOMPARE(w.WkLatY.str(), keptLat);
        QCOMPARE(gsl_WkPosChange.contains(s("W1")), posChange);
        QCOMPARE(w.MoveYn.str(), moveYn);
        if (moveYn == QLatin1String("Y"))
            QCOMPARE(w.OLD_WkLatY.str(), s("37.5"));
    }

    void skippedRowsAndStamps()
    {
        RiderList list;
        gs_DvryListStamp = s("OLD");
        QVERIFY(list.apply(
            {pageOf({riderRow(s("W1"), s("B1"), s("0001"), s("0")), riderRow(s("W2"), s("B1"), s("0001"), QString()),
                     riderRow(s("W3"), s("B1"), s("0001"), s("1")), riderRow(s("W3"), s("B1"), s("0001"), s("1"))},
                    s("NEW"))}));
        QCOMPARE(MY_WORKER.MyWorkerWkArray.size(), 1);
        QCOMPARE(gsl_WkRefresh, QStringList{s("W3")}); // once, and never for a skipped row
        QCOMPARE(gs_DvryListStamp, s("NEW"));
        // An empty stamp from a good first page asks for everything next time; a failed page keeps it.
        QVERIFY(list.apply({pageOf({}, QString())}));
        QCOMPARE(gs_DvryListStamp, QString());
        gs_DvryListStamp = s("KEEP");
        QVERIFY(list.apply({pageOf({riderRow(s("W4"), s("B1"), s("0001"), s("1"))}, s("X"), s("-1"))}));
        QCOMPARE(gs_DvryListStamp, s("KEEP"));
        QVERIFY(!MY_WORKER.MyWorkerWkArray.contains(s("W4")));
        // A later page that fails: the first page's riders are taken, the stamp stays the one sent, so the
        // next load asks again for the riders of the page not read.
        QVERIFY(list.apply({pageOf({riderRow(s("W5"), s("B1"), s("0001"), s("1"))}, s("NEXT")),
                            pageOf({riderRow(s("W6"), s("B1"), s("0001"), s("1"))}, QString(), s("-1"))}));
        QVERIFY(MY_WORKER.MyWorkerWkArray.contains(s("W5")));
        QVERIFY(!MY_WORKER.MyWorkerWkArray.contains(s("W6")));
        QCOMPARE(gs_DvryListStamp, s("KEEP"));
        QVERIFY(list.apply({pageOf({riderRow(s("W5"), s("B1"), s("0001"), s("1"))}, s("NEXT")),
                            pageOf({riderRow(s("W6"), s("B1"), s("0001"), s("1"))}, QString())}));
        QCOMPARE(gs_DvryListStamp, s("NEXT"));
        QVERIFY(!list.apply({}));
    }

    void balancesAndStoreStates()
    {
        USER_INFO.USER_CODE = s("B1");
        USER_INFO.UserAuthGrade = 1;
        THD_LIST hd;
        hd.HD_CODE = s("H1");
        TBR_LIST br;
        br.BR_CODE = s("B1");
        hd.BR_LIST << br;
        hd.SL_BRLIST.append(s("B1"));
        HD_LIST << hd;
        gsl_HdNo.append(s("H1"));
        TST_LIST st;
        st.ST_CODE = s("S1");
        ST_LIST << st;
        gsl_StNo.append(s("S1"));
        BalanceLists b;
        qint64 shownFree = -1;
        b.showIntakeBalances = [&](qint64, qint64 free) { shownFree = free; };
        QVERIFY(b.applyCash(
            {pageOf({{s("2"), s("B1"), s("1"), s("120000"), s("20000"), QString(), s("5000")},
                     {s("3"), s("S1"), s("1"), s("3000"), s("0"), QString(), s("0"), s("Y"), s("500"), s("0900")},
                     {s("3"), s("S9"), s("1"), s("1"), s("1"), QString(), s("1")}},
                    s("C1"))}));
        QCOMPARE(USER_INFO.GRP_CASH.str(), s("120000"));
        QCOMPARE(HD_LIST.at(0).BR_LIST.at(0).CASH_BR.str(), s("120000")); // the own group also by its kind
        QCOMPARE(ST_LIST.at(0).ADD_EX_CHARGE.str(), s("500"));
        QCOMPARE(shownFree, 95000);
        QCOMPARE(b.gsSyncCashDate, s("C1"));
        QCOMPARE(BalanceLists::balanceText(s("캐시")), s("캐시:120,000(5,000)"));
        USER_INFO.UserAuthGrade = 5;
        QCOMPARE(BalanceLists::balanceText(s("캐시")), s("캐시:????"));

        QJsonObject page{{s("OUT_CODE"), s("1")},
                         {s("OUT_VAL"), s("T1")},
                         {s("OUT_ROW1"), QJsonArray{QJsonObject{{s("C_0"), s("S1")}, {s("C_1"), s("Y")}},
                                                    QJsonObject{{s("C_0"), s("S9")}, {s("C_1"), s("Y")}}}}};
        QVERIFY(b.applyStatus({QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))}));
        QCOMPARE(ST_LIST.at(0).ST_CONN_YN.str(), s("Y"));
        QCOMPARE(b.gsSyncStDate, s("T1"));
    }

    // A balance or store-state list whose later page failed keeps the stamp sent: the next load asks for
    // the same changes again, so the rows of the page not read are not lost; a list read whole moves on.
    void balanceStampsMoveOnlyWithEveryPage_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::newRow("money balances") << true;
        QTest::newRow("store states") << false;
    }
    void balanceStampsMoveOnlyWithEveryPage()
    {
        QFETCH(bool, cash);
        TST_LIST st;
        st.ST_CODE = s("S1");
        ST_LIST << st;
        gsl_StNo.append(s("S1"));
        BalanceLists b;
        b.gsSyncCashDate = b.gsSyncStDate = s("SENT");
        const QStringList row = cash ? QStringList{s("3"), s("S1"), s("1"), s("3000"), s("0"), QString(), s("0")}
                                     : QStringList{s("S1"), s("Y")};
        const auto apply = [&](const QStringList &pages) { return cash ? b.applyCash(pages) : b.applyStatus(pages); };
        const auto stamp = [&] { return cash ? b.gsSyncCashDate : b.gsSyncStDate; };
        QVERIFY(apply({pageOf({row}, s("NEXT")), pageOf({}, QString(), s("-1"))}));
        QCOMPARE(cash ? ST_LIST.at(0).CASH_ST.str() : ST_LIST.at(0).ST_CONN_YN.str(), cash ? s("3000") : s("Y"));
        QCOMPARE(stamp(), s("SENT"));
        QVERIFY(apply({pageOf({row}, s("NEXT")), pageOf({}, s("NEXT"))}));
        QCOMPARE(stamp(), s("NEXT"));
    }
};

QTEST_MAIN(TestRiderList)
#include "tst_riderlist.moc"
