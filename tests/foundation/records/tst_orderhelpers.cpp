// Order and goods helpers: goods option texts, time-window surcharges, minutes-late texts, address
// joins, the board's two visibility tests and the goods lookups with their discount test.

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "platform_fakes.h"

#include <QtTest>

#include <limits>

namespace {

// The day comes last and is a day of March 2024: at(1, 0, 16) is 01:00 on the 16th. The result is
// in local time.
QDateTime at(int h, int m, int day = 15)
{
    return QDateTime(QDate(2024, 3, day), QTime(h, m));
}

// The time is in seconds, so 600 stands for the ten minutes used in the visibility tests.
TSHARE_GROUP share(const QString &type, const QString &shWith, int secs)
{
    TSHARE_GROUP g;
    g.DVRY_TYPE_CD = type;
    g.SH_DVRY_TYPE_CD = shWith;
    g.SHARE_TIME = secs;
    return g;
}

} // namespace

// The helpers read the user, the sharing rules, the selections and the store list from globals, so
// each test sets these before it calls them.
class TstOrderHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as each plain test, so a test may append to a
    // global list without finding entries of an earlier one.
    void init() { kv::resetGlobals(); }
    void cleanupTestCase() { kv::resetGlobals(); }

    void goodsOptText_data()
    {
        // The four options are passed one by one, so each list needs four entries, with an empty
        // text for a missing option.
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("cup");
        QTest::addColumn<QString>("text");
        // Empty options are skipped together with their separator, so B and D are joined without a
        // gap.
        QTest::newRow("gaps") << QStringList{"", "B", "", "D"} << "0"
                              << "(B, D)";
        // Options are joined by a comma and a blank, but the deposit follows a comma alone; the
        // expected text keeps this difference.
        QTest::newRow("with deposit") << QStringList{"A", "B", "", ""} << "500"
                                      << "(A, B,컵보증금)";
        QTest::newRow("deposit only") << QStringList{"", "", "", ""} << "500"
                                      << "(컵보증금)";
        // With no option and a deposit of "0" the brackets go too, so the result is empty and not
        // "()".
        QTest::newRow("nothing") << QStringList{"", "", "", ""} << "0"
                                 << "";
        QTest::newRow("empty deposit") << QStringList{"A", "", "", ""} << ""
                                       << "(A)";
    }
    void goodsOptText()
    {
        QFETCH(QStringList, ops);
        QFETCH(QString, cup);
        QFETCH(QString, text);
        QCOMPARE(func_GoodsOptText(ops[0], ops[1], ops[2], ops[3], cup), text);
    }

    void timeSurcharge_data()
    {
        // After the prefix an entry holds start and end as four digits each, one digit for the
        // kind (1 won, 2 percent) and the amount. In the first row 1100 1400 1 500 and 1200 1300 1
        // 1000 add up to 1500 won at 12:30, and 0000 2359 2 10 gives the 10 percent.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        // Now is 12:30.
        QTest::newRow("won and percent") << "*01_AA_110014001500,*01_AA_1200130011000,*01_AA_00002359210"
                                         << "시간:1500원 10%";
        // The window runs from 22:00 to 02:00 of the next day, and 12:30 lies outside it. Without
        // a running surcharge the label is left out as well.
        QTest::newRow("over midnight, inactive") << "*01_AA_220002001700"
                                                 << "";
        // The window covers the time, so the prefix alone keeps this entry out.
        QTest::newRow("other prefix") << "*02_AA_000023591700"
                                      << "";
        // The blank ends the entry, so the amount is 5 and the stray x is passed over. No won part
        // is shown when there is none.
        QTest::newRow("percent only, blanks separate") << "*01_AA_0000235925 x"
                                                       << "시간:5%";
        // The amount "1abc" drops its whole entry instead of counting as 1, and the next entry
        // still adds its 300.
        QTest::newRow("not a number is left out") << "*01_AA_0000235911abc,*01_AA_000023591300"
                                                  << "시간:300원";
        QTest::newRow("empty") << ""
                               << "";
        // The first amount is the largest 64-bit number. Adding 5 would overflow, so that entry is
        // left out and the sum stays as it was.
        QTest::newRow("won past the 64-bit range is left out")
            << "*01_AA_000023591" + QString::number(std::numeric_limits<qint64>::max()) + ",*01_AA_0000235915"
            << "시간:" + QString::number(std::numeric_limits<qint64>::max()) + "원";
        // The second entry adds 0, which still fits at the limit; the third adds 5 and is left
        // out.
        QTest::newRow("percent past the 64-bit range is left out")
            << "*01_AA_000023592" + QString::number(std::numeric_limits<qint64>::max()) +
                   ",*01_AA_0000235920,*01_AA_0000235925"
            << "시간:" + QString::number(std::numeric_limits<qint64>::max()) + "%";
    }
    void timeSurcharge()
    {
        QFETCH(QString, setting);
        QFETCH(QString, text);
        // The result depends on the time of day, so the fake clock has to stay alive until the
        // call has returned.
        kv::platform::ScopedFakeClock clock(at(12, 30));
        QCOMPARE(func_TimeSurchargeText(setting), text);
    }

    void readyMinText_data()
    {
        // The text is now minus the base time plus the minutes. In the first row 11:30 and 20
        // minutes make 11:50, ten minutes before 12:00, so it reads 10.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // Now is 2024-03-15 12:00.
        QTest::newRow("late") << "2024-03-15 11:30:00"
                              << "20" << 2001 << "10분";
        // 11:50 and 20 minutes make 12:10, which is still ahead, so the number is negative.
        QTest::newRow("time left") << "2024-03-15 11:50:00"
                                   << "20" << 2001 << "-10분";
        // 25 hours have passed, or 1500 minutes. The whole day of 1440 is dropped and 60 remain.
        QTest::newRow("days drop out") << "2024-03-14 11:00:00"
                                       << "0" << 2001 << "60분";
        QTest::newRow("bad minutes count as 0") << "2024-03-15 11:00:00"
                                                << "x" << 3001 << "60분";
        // The base becomes 12:00, and the 5 minutes still count on top of it.
        QTest::newRow("bad base counts as now") << "nonsense"
                                                << "5" << 2001 << "-5분";
    }
    void readyMinText()
    {
        QFETCH(QString, base);
        QFETCH(QString, minutes);
        QFETCH(int, status);
        QFETCH(QString, text);
        kv::platform::ScopedFakeClock clock(at(12, 0));
        QCOMPARE(func_ReadyMinText(base, QString(), minutes, status), text);
    }

    void addressJoins()
    {
        // The short join drops the first two words of the first address and adds the third word of
        // the second one in brackets.
        QCOMPARE(func_AddrJoinShort(QStringLiteral("a b c d"), QStringLiteral("x y z")), QStringLiteral("c d[z]"));
        // A bracketed part already in the first address is not doubled: it goes from the front and
        // the new one stands at the end.
        QCOMPARE(func_AddrJoinShort(QStringLiteral("a b [z]c d"), QStringLiteral("x y z")), QStringLiteral("c d[z]"));
        // Without a first address the second takes its place, also without its first two words.
        QCOMPARE(func_AddrJoinShort(QString(), QStringLiteral("x y z w")), QStringLiteral("z w"));
        // An address of just two words stays whole, as nothing would be left of it.
        QCOMPARE(func_AddrJoinShort(QStringLiteral("a b"), QString()), QStringLiteral("a b"));
        // The long join keeps all words of the first address and adds the same bracket.
        QCOMPARE(func_AddrJoin(QStringLiteral("a b c d"), QStringLiteral("x y z")), QStringLiteral("a b c d[z]"));
        QCOMPARE(func_AddrJoin(QString(), QStringLiteral("x y z")), QStringLiteral("x y z"));
    }

    // A branch user sees its own orders, its managed types, and foreign waiting orders only through a
    // sharing rule once the lock and the share time have passed.
    void branchVisibility_data()
    {
        QTest::addColumn<QString>("ordBr");
        QTest::addColumn<QString>("dvryType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("shown");
        // The own branch is enough by itself: the order is no delivery, has no ready time and no
        // sharing rule is needed.
        QTest::newRow("own branch") << "B1"
                                    << "T9"
                                    << "4001"
                                    << "" << 0 << false << true;
        // Type, status and time would meet the T9 rule; only the missing delivery flag hides the
        // order.
        QTest::newRow("foreign takeout") << "B2"
                                         << "T9"
                                         << "2001"
                                         << "2024-03-15 11:00:00" << 0 << false << false;
        // T1 is the type the user manages, so neither a waiting status nor a ready time is needed.
        QTest::newRow("managed type") << "B2"
                                      << "T1"
                                      << "3001"
                                      << "" << 0 << true << true;
        // Sharing opens waiting orders, here 2001 and 2002. At 3001 the order stays hidden
        // although its share time has long passed.
        QTest::newRow("foreign assigned") << "B2"
                                          << "T9"
                                          << "3001"
                                          << "2024-03-15 11:00:00" << 0 << true << false;
        // 11:50 plus 600 seconds is exactly 12:00, so the moment itself already counts.
        QTest::newRow("shared after 10 min") << "B2"
                                             << "T9"
                                             << "2001"
                                             << "2024-03-15 11:50:00" << 0 << true << true;
        QTest::newRow("share time not yet") << "B2"
                                            << "T9"
                                            << "2002"
                                            << "2024-03-15 11:55:00" << 0 << true << false;
        // 600 and 60 seconds after 11:50 make 12:01, one minute after the fake time.
        QTest::newRow("lock adds to share time") << "B2"
                                                 << "T9"
                                                 << "2001"
                                                 << "2024-03-15 11:50:00" << 60 << true << false;
        // A lock of -1 does not run out, even weeks after the ready time.
        QTest::newRow("endless lock") << "B2"
                                      << "T9"
                                      << "2001"
                                      << "2024-01-01 00:00:00" << -1 << true << false;
        QTest::newRow("no rule for type") << "B2"
                                          << "T8"
                                          << "2001"
                                          << "2024-03-15 10:00:00" << 0 << true << false;
        QTest::newRow("unreadable ready time") << "B2"
                                               << "T9"
                                               << "2001"
                                               << "bad" << 0 << true << false;
    }
    void branchVisibility()
    {
        QFETCH(QString, ordBr);
        QFETCH(QString, dvryType);
        QFETCH(QString, status);
        QFETCH(QString, ready);
        QFETCH(int, lock);
        QFETCH(bool, delivery);
        QFETCH(bool, shown);
        kv::platform::ScopedFakeClock clock(at(12, 0));
        USER_INFO.USER_TYPE_CD = "5001";
        USER_INFO.BR = "B1";
        USER_INFO.MNG_DVRY_TYPE_CD = "T1";
        // The T7 rule has no waiting time and stands first. If the order's type were not compared,
        // it would show foreign orders too early.
        SHARE_GROUP_LIST = {share("T7", "T1", 0), share("T9", "T1", 600)};
        // The other codes match nothing of the user, so they cannot make an order visible by
        // another way.
        QCOMPARE(func_IsShareOrder(ordBr, dvryType, QStringLiteral("S9"), QStringLiteral("C9"), QStringLiteral("D9"),
                                   status, ready, QStringLiteral("B3"), lock, delivery),
                 shown);
    }

    // At the caller's own time (the board keeps its own clock): the lock and the share time count from the
    // ready time to that moment; the user's own dispatching branch, store and store type show foreign
    // delivery orders.
    void branchVisibilityAtAGivenTime_data()
    {
        QTest::addColumn<QString>("stBr");
        QTest::addColumn<QString>("cthSt");
        QTest::addColumn<QString>("cthDvry");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("shown");
        QTest::newRow("share time reached") << "B3"
                                            << "C9"
                                            << "D9"
                                            << "2001" << 0 << QTime(12, 0) << true;
        // Only 599 of the 600 seconds have passed, which pins the limit to the second.
        QTest::newRow("a second short") << "B3"
                                        << "C9"
                                        << "D9"
                                        << "2001" << 0 << QTime(11, 59, 59) << false;
        // The wait is 660 seconds from 11:50, so it ends at 12:01:00; the next row asks at
        // 12:00:59.
        QTest::newRow("lock on top, reached") << "B3"
                                              << "C9"
                                              << "D9"
                                              << "2002" << 60 << QTime(12, 1) << true;
        QTest::newRow("lock on top, a second short") << "B3"
                                                     << "C9"
                                                     << "D9"
                                                     << "2002" << 60 << QTime(12, 0, 59) << false;
        // This row and the next two use status 3001 at 08:00, before the ready time, so sharing
        // cannot be what shows them. Each changes one code to one of the user's own.
        QTest::newRow("own branch dispatches it") << "B1"
                                                  << "C9"
                                                  << "D9"
                                                  << "3001" << 0 << QTime(8, 0) << true;
        QTest::newRow("own store took it") << "B3"
                                           << "S1"
                                           << "D9"
                                           << "3001" << 0 << QTime(8, 0) << true;
        QTest::newRow("own store type took it") << "B3"
                                                << "C9"
                                                << "ST"
                                                << "3001" << 0 << QTime(8, 0) << true;
    }
    void branchVisibilityAtAGivenTime()
    {
        QFETCH(QString, stBr);
        QFETCH(QString, cthSt);
        QFETCH(QString, cthDvry);
        QFETCH(QString, status);
        QFETCH(int, lock);
        QFETCH(QTime, now);
        QFETCH(bool, shown);
        // The last argument is the day, so the clock stands at midnight on 1 March. A helper
        // reading it instead of the given time would find the share time not reached and fail the
        // rows that expect it.
        kv::platform::ScopedFakeClock clock(at(0, 0, 1)); // not the time asked about
        USER_INFO.USER_TYPE_CD = "5001";
        USER_INFO.BR = "B1";
        USER_INFO.MNG_DVRY_TYPE_CD = "T1";
        USER_INFO.BR_ST_CODE = "S1";
        USER_INFO.ST_DVRY_TYPE_CD = "ST";
        SHARE_GROUP_LIST = {share("T9", "T1", 600)};
        const QDateTime when(QDate(2024, 3, 15), now, Qt::UTC);
        QCOMPARE(
            func_IsShareOrder("B2", "T9", "S9", cthSt, cthDvry, status, "2024-03-15 11:50:00", stBr, lock, true, when),
            shown);
    }

    void headOfficeAndSelection()
    {
        USER_INFO.USER_TYPE_CD = "7001";
        // The order's own type is T1 and the third argument is T2, so a selected type can be
        // matched against one without the other. The later steps build on the lists set before
        // them, so their order matters.
        auto show = [](const QString &br, const QString &cthSt, bool delivery) {
            return func_IsShareOrder(br, "T1", "T2", cthSt, "D1", "2001", "", "B9", 0, delivery);
        };
        QVERIFY(show("B1", "C1", false)); // nothing selected: everything
        // Without a selection the two helpers differ: the first shows everything, this one shows
        // nothing.
        QVERIFY(!func_IsBrShareOrder("B1", "T1", "T2", "C1", "D1", "2001", "B9", ""));
        gsl_SelBrCode = {"B1"};
        QVERIFY(show("B1", "C1", false));
        QVERIFY(!show("B2", "C1", false));
        // Being a delivery does not help while no type or store is selected.
        QVERIFY(!show("B2", "C1", true));
        gsl_SelDvryTypeCd = {"X"};
        gsl_SelStCode = {"C1"};
        // The branch B2 and the type X do not match; the selected store C1 alone shows the order.
        QVERIFY(show("B2", "C1", true));
        QVERIFY(func_IsBrShareOrder("B2", "T1", "T2", "C1", "D1", "3001", "B9", ""));
        gsl_SelStCode.clear();
        gsl_SelDvryTypeCd = {"T2"};
        // With the store list empty, the match comes from T2, the third argument.
        QVERIFY(show("B2", "C1", true));
        gsl_SelDvryTypeCd = {"X"};
        // Branch, store and type all fail here, so the status decides: with "BT" given, 3001 stays
        // hidden and 2002 is shown.
        QVERIFY(!func_IsBrShareOrder("B2", "T1", "T2", "C1", "D1", "3001", "B9", "BT"));
        QVERIFY(func_IsBrShareOrder("B2", "T1", "T2", "C1", "D1", "2002", "B9", "BT"));
        USER_INFO.USER_TYPE_CD = "1001";
        // This user type sees B7 although the selection still names B1, so the lists do not limit
        // it.
        QVERIFY(show("B7", "C7", false));
        USER_INFO.USER_TYPE_CD = "3001";
        // This type sees nothing, not even an order of the selected branch B1.
        QVERIFY(!show("B1", "C1", true));
    }

    void goodsLookups()
    {
        TST_LIST st;
        st.ST_CODE = "S1";
        TGOODS_LIST g;
        g.ST_CODE = "S1";
        g.ST_GOODS_NO = "G1";
        g.ORD_PRICE = "9000";
        g.SELL_PRICE = "8000";
        TGOOD_OP add;
        add.ST_GOODS_OP_NO = "A1";
        add.OPTION_NAME = QStringLiteral("치즈");
        g.ADD << add;
        st.GOODS_LIST << g;
        // The number stands at the same position as its entry in GOODS_LIST, and gsl_StNo follows
        // ST_LIST in the same way. The pairs have to be added together.
        st.SL_GOODS_NO << QStringLiteral("G1");
        ST_LIST << st;
        gsl_StNo << QStringLiteral("S1");
        const TGOODS_LIST found = func_FindStGoods("S1", "G1");
        QCOMPARE(found.ORD_PRICE.str(), QStringLiteral("9000"));
        // The first argument picks the price: 0 gives the order price, 1 the selling price.
        QCOMPARE(func_GoodsPrice(0, found), QStringLiteral("9000"));
        QCOMPARE(func_GoodsPrice(1, found), QStringLiteral("8000"));
        QCOMPARE(func_FindGoodsAdd(found, "A1").OPTION_NAME, QStringLiteral("치즈"));
        // A miss returns a record carrying the number asked for, so a filled number is no proof of
        // a find.
        QCOMPARE(func_FindGoodsAdd(found, "A2").ST_GOODS_OP_NO.str(), QStringLiteral("A2"));
        // A failed goods lookup also echoes its codes, cut to 7 and 15 characters by the record's
        // fields. The empty price is what tells it from a find.
        const TGOODS_LIST none = func_FindStGoods("S1234567", "G12345678901234567");
        QCOMPARE(none.ST_CODE.str(), QStringLiteral("S123456"));
        QCOMPARE(none.ST_GOODS_NO.str(), QStringLiteral("G12345678901234"));
        QVERIFY(none.ORD_PRICE.isEmpty());
    }

    void orderDiscount_data()
    {
        // The period is two dates of eight digits, the window two times of four digits, and both
        // must fit. In the last row 04:00 on the 16th still belongs to the 15th, the only day of
        // its period.
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("on");
        QTest::newRow("night window, 23:00") << "2024030120240331"
                                             << "22000200" << at(23, 0) << true;
        // The time is past midnight on the 16th but before 02:00, so the window opened the evening
        // before still holds.
        QTest::newRow("night window, 01:00") << "2024030120240331"
                                             << "22000200" << at(1, 0, 16) << true;
        QTest::newRow("night window, 12:00") << "2024030120240331"
                                             << "22000200" << at(12, 0) << false;
        // 14:00 is the end of the window and still counts.
        QTest::newRow("day window") << "2024030120240331"
                                    << "11001400" << at(14, 0) << true;
        // An empty window means no discount, not one that runs all day.
        QTest::newRow("no window") << "2024030120240331"
                                   << "" << at(12, 0) << false;
        // The window covers the whole day, so only the period, which ended on 29 February, turns
        // the discount off.
        QTest::newRow("period over") << "2024020120240229"
                                     << "00002359" << at(12, 0) << false;
        // Before five the business day is still the day before.
        QTest::newRow("business day") << "2024031520240315"
                                      << "00002359" << at(4, 0, 16) << true;
    }
    void orderDiscount()
    {
        QFETCH(QString, period);
        QFETCH(QString, window);
        QFETCH(QDateTime, now);
        QFETCH(bool, on);
        kv::platform::ScopedFakeClock clock(now);
        TGOODS_LIST g;
        g.ORD_DN_PERIOD = period;
        g.ORD_DN_TIME = window;
        QCOMPARE(func_IsOrdDiscountNow(g), on);
    }
};

// No application object is created, so nothing called from these tests may rely on one or on an
// event loop.
QTEST_APPLESS_MAIN(TstOrderHelpers)
#include "tst_orderhelpers.moc"
