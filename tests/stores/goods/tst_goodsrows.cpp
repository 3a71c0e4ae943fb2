// The goods tab's rows: the texts a goods row shows, the deleted and unnumbered goods left out of the list,
// and a row after a change.
#include "goodseditors_testkit.h"

using namespace goodseditorstest;

class TstGoodsRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        seedStore();
        USER_INFO.ID = QStringLiteral("kim");
        LAN_NET_FAIL = QStringLiteral("네트워크 실패");
        LAN_SAVED = QStringLiteral("저장했습니다.");
        LAN_FAIL = QStringLiteral("실패했습니다.");
    }
    void cleanup()
    {
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // A goods row as the goods tab shows it: status names from the tables (a code outside them shows no name,
    // a code that is no number reads as 1), amounts read as numbers (a text with a grouping comma, "nan" or
    // "inf" is 0), the period and time window formatted apart, so a time kept without a period still shows.
    void goodsRowTexts_data()
    {
        QTest::addColumn<QStringList>("stored"); // status, delivery status, price, period, time
        QTest::addColumn<QStringList>("shown");  // status name, delivery status name, period, time
        QTest::addColumn<double>("price");
        QTest::newRow("normal with a discount window")
            << QStringList{"1", "1", "12000", "2024010120241231", "09001030"}
            << QStringList{"정상", "정상", "2024-01-01~2024-12-31", "09:00~10:30"} << 12000.0;
        QTest::newRow("stopped, not delivered")
            << QStringList{"2", "0", "500", "", ""} << QStringList{"정지", "사용안함", "", ""} << 500.0;
        QTest::newRow("codes beyond the tables")
            << QStringList{"7", "3", "1", "", ""} << QStringList{"", "", "", ""} << 1.0;
        QTest::newRow("codes that are no number")
            << QStringList{"x", "", "1", "", ""} << QStringList{"정상", "정상", "", ""} << 1.0;
        QTest::newRow("grouped price reads as 0")
            << QStringList{"1", "1", "12,000", "", ""} << QStringList{"정상", "정상", "", ""} << 0.0;
        QTest::newRow("nan price reads as 0")
            << QStringList{"1", "1", "nan", "", ""} << QStringList{"정상", "정상", "", ""} << 0.0;
        QTest::newRow("inf price reads as 0")
            << QStringList{"1", "1", "inf", "", ""} << QStringList{"정상", "정상", "", ""} << 0.0;
        QTest::newRow("-inf price reads as 0")
            << QStringList{"1", "1", "-inf", "", ""} << QStringList{"정상", "정상", "", ""} << 0.0;
        QTest::newRow("time without a period") << QStringList{"1", "1", "3000", "", "11001400"}
                                               << QStringList{"정상", "정상", "", "11:00~14:00"} << 3000.0;
    }
    void goodsRowTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(double, price);
        TGOODS_LIST g;
        g.ST_GOODS_NO = QStringLiteral("00001");
        g.GOODS_NAME = QStringLiteral("짜장면");
        g.DATA_STATUS = stored.at(0);
        g.ORD_STATUS = stored.at(1);
        g.ORD_PRICE = stored.at(2);
        g.ORD_DN_PERIOD = stored.at(3);
        g.ORD_DN_TIME = stored.at(4);
        GoodsGridModel grid;
        grid.setGoodsRow(grid.insertRowAt(0), g, 3);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_VIEW_NO")).toInt(), 3);
        QCOMPARE((QStringList{grid.cell(0, QStringLiteral("GDS_GOODS_STATUS_NM")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_STATUS_NM")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_DIS_DATE")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_DIS_TIME")).toString()}),
                 shown);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_ORD_AMT")).toDouble(), price);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_ORD_STATUS")).toString(), stored.at(1)); // kept as stored
    }

    // The goods list leaves out goods without a number and deleted ones; "순번" keeps the record's index.
    void goodsListSkipsDeletedAndUnnumbered()
    {
        TST_LIST store;
        const QList<std::pair<const char *, const char *>> items{
            {"00001", "1"}, {"", "1"}, {"00003", "0"}, {"00004", "2"}, {"00005", "1"}};
        for (const auto &[no, status] : items) {
            TGOODS_LIST g;
            g.ST_GOODS_NO = QLatin1String(no);
            g.GOODS_NAME = QLatin1String(no);
            g.DATA_STATUS = QLatin1String(status);
            store.GOODS_LIST << g;
        }
        store.SL_GOODS_NO << QStringLiteral("00001") << QString() << QStringLiteral("00003") << QStringLiteral("00004");
        GoodsGridModel grid; // the number list holds four: the fifth record is not the store's
        grid.fillStore(store);
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            rows << grid.cell(r, QStringLiteral("GDS_GOODS_VIEW_NO")).toString() + QLatin1Char(' ') + grid.goodsNo(r);
        QCOMPARE(rows, (QStringList{"0 00001", "3 00004"}));
        QCOMPARE(grid.rowOfGoods(QStringLiteral("00004")), 1);
        QCOMPARE(grid.rowOfGoods(QStringLiteral("0000")), -1);
    }

    // One goods read again: a whole reply is applied; no reply, or one refused or unreadable at any page, reads
    // false and leaves the held record as it was (the pages before the bad one are not applied either).
    void oneGoodsReread_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("nameAfter");
        const QByteArray renamed = kv::test::page("1", {{"S1", "00001", "짜장면!", "1"}});
        QTest::newRow("read") << QList<QByteArray>{renamed} << true << "짜장면!";
        QTest::newRow("no reply") << QList<QByteArray>{} << false << "짜장면";
        QTest::newRow("refused") << QList<QByteArray>{kv::test::page("-1")} << false << "짜장면";
        QTest::newRow("refused second page") << QList<QByteArray>{renamed, kv::test::page("-1")} << false << "짜장면";
        QTest::newRow("unreadable second page")
            << QList<QByteArray>{renamed, QByteArray("{\"OUT_CODE\":")} << false << "짜장면";
    }
    void oneGoodsReread()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(bool, read);
        AnsweringCalls calls;
        calls.pageAnswers = {pages};
        QCOMPARE(reloadOneGoods(calls, QStringLiteral("S1"), QStringLiteral("00001")), read);
        QTEST(storedGoods(0).GOODS_NAME, "nameAfter");
        QCOMPARE(calls.logs.isEmpty(), read);
        QVERIFY(calls.boxes.isEmpty());
    }

    // After an editor's save the goods' row follows its record (here the reload gets no reply, so the
    // held record counts): refreshed, appended, removed when deleted; another store's goods and an
    // empty number leave the grid alone.
    void rowAfterChange_data()
    {
        QTest::addColumn<QString>("shownStore");
        QTest::addColumn<QString>("goodsNo");
        QTest::addColumn<bool>("dropFirst"); // the grid lacks the goods' row before
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("requests");
        QTest::newRow("refreshed") << "S1"
                                   << "00001" << false << QStringList{"짜장면!", "짬뽕", "탕수육"} << 1;
        QTest::newRow("appended when missing") << "S1"
                                               << "00001" << true << QStringList{"짬뽕", "탕수육", "짜장면!"} << 1;
        QTest::newRow("deleted: removed") << "S1"
                                          << "00002" << false << QStringList{"짜장면", "탕수육"} << 1;
        QTest::newRow("another store shown") << "S2"
                                             << "00001" << false << QStringList{"짜장면", "짬뽕", "탕수육"} << 1;
        QTest::newRow("no goods number") << "S1"
                                         << "" << false << QStringList{"짜장면", "짬뽕", "탕수육"} << 0;
    }
    void rowAfterChange()
    {
        QFETCH(QString, shownStore);
        QFETCH(QString, goodsNo);
        QFETCH(bool, dropFirst);
        GoodsGridModel grid;
        grid.fillStore(ST_LIST.at(0));
        if (dropFirst)
            grid.removeRowAt(0);
        storedGoods(0).GOODS_NAME = QStringLiteral("짜장면!");
        storedGoods(1).DATA_STATUS = QStringLiteral("0");
        AnsweringCalls calls;
        goodsChangedAfter(calls, grid, shownStore, QStringLiteral("S1"), goodsNo);
        QStringList names;
        for (int r = 0; r < grid.rowCount(); ++r)
            names << grid.cell(r, QStringLiteral("GDS_GOODS_NAME")).toString();
        QTEST(names, "namesAfter");
        QTEST(int(calls.requests.size()), "requests");
        if (!calls.requests.isEmpty())
            QCOMPARE(calls.requests.first().proc + QLatin1Char(' ') + calls.requests.first().params,
                     QStringLiteral("CS05_01_V02 S1│") + goodsNo + QStringLiteral("│"));
    }
};

QTEST_MAIN(TstGoodsRows)
#include "tst_goodsrows.moc"
