// The intake page's window-free rules: store-list eligibility and preselection, the lock-time steps, the
// order paths and the rights of a modified order's fee support.
#include "intake/page/intakerules.h"

#include <QtTest>

using namespace kv::intake;

namespace {

// Telephone and money are fixed so that the row test can expect "02-1234-5678" and 12000. Only the
// name goes through fromUtf8, since it alone holds Korean text; the other fields are plain ASCII.
TST_LIST store(const char *code, const char *status, const char *shop, const char *share, const char *multi,
               const char *name = "가게")
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_NAME = QString::fromUtf8(name);
    st.DATA_STAUS = status;
    st.SHOP_TYPE = shop;
    st.ST_SHAREYN = share;
    st.MULTI_TYPE = multi;
    st.ST_TEL = "0212345678";
    st.CASH_ST = "12000";
    return st;
}

// sy names the code list an entry belongs to. value is what the excluded value is compared with,
// and value2 packs the tag and the flag by character position.
TCOM_CODE_LIST path(const char *sy, const char *code, const char *name, const char *value, const char *value2)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = sy;
    c.DT_CODE = code;
    c.DT_NAME = QString::fromUtf8(name);
    c.DT_VALUE = QString::fromUtf8(value);
    c.DT_VALUE2 = QString::fromUtf8(value2);
    return c;
}

} // namespace

// The rules take plain values and lists and return plain results, so each test calls them
// directly, with no window, server or signed-in user.
class TestIntakeRules : public QObject
{
    Q_OBJECT

private slots:
    void lockTime_data()
    {
        // The rows sit on both sides of the borders where the step size changes: 60 stays but 61
        // becomes 120, 180 stays but 181 becomes 300, and 301 goes on to 600. Rounding goes up, so
        // an order is never locked for less than was asked.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("immediate") << 0 << 0 << QStringLiteral("즉시");
        QTest::newRow("no sharing") << -1 << -1 << QStringLiteral("공유안함");
        QTest::newRow("1 s up to 10") << 1 << 10 << QStringLiteral("10초");
        QTest::newRow("45 s up to 50") << 45 << 50 << QStringLiteral("50초");
        QTest::newRow("60 s stays") << 60 << 60 << QStringLiteral("1분");
        QTest::newRow("61 s up to 2 min") << 61 << 120 << QStringLiteral("2분");
        QTest::newRow("180 s stays") << 180 << 180 << QStringLiteral("3분");
        QTest::newRow("181 s to 5 min") << 181 << 300 << QStringLiteral("5분");
        QTest::newRow("200 s to 5 min") << 200 << 300 << QStringLiteral("5분");
        QTest::newRow("301 s to 10 min") << 301 << 600 << QStringLiteral("10분");
        QTest::newRow("600 s stays") << 600 << 600 << QStringLiteral("10분");
        // A time beyond the longest step is not cut down to 600; it turns into -1, no sharing.
        // Other negative values end there as well.
        QTest::newRow("900 s no sharing") << 900 << -1 << QStringLiteral("공유안함");
        QTest::newRow("below -1 no sharing") << -5 << -1 << QStringLiteral("공유안함");
    }
    void lockTime()
    {
        QFETCH(int, seconds);
        QFETCH(int, value);
        QFETCH(QString, caption);
        QCOMPARE(lockTimeValue(seconds), value);
        // Every value lands on a step of the combo.
        QString shown;
        // Looks the value up among the combo's steps. If a rounded value had no step, the caption
        // would stay empty and the comparison would fail, which keeps lockTimeValue and
        // lockTimeSteps in agreement.
        for (const LockStep &s : lockTimeSteps())
            if (s.seconds == value)
                shown = s.caption;
        QCOMPARE(shown, caption);
    }

    void storeEligibility_data()
    {
        // Three fields decide together and each can rule a store out: the status by "0", the shop
        // type by "4", "6" or an empty text, and the share flag by anything here other than "N".
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("listed");
        QTest::newRow("normal delivery") << "1"
                                         << "1"
                                         << "N" << true;
        QTest::newRow("deleted") << "0"
                                 << "1"
                                 << "N" << false;
        QTest::newRow("suspended still listed") << "2"
                                                << "1"
                                                << "N" << true;
        QTest::newRow("cash short still listed") << "9"
                                                 << "2"
                                                 << "N" << true;
        // An empty status must not be read as 0, or a store without one would vanish from the list
        // as deleted.
        QTest::newRow("status not a number counts as normal") << ""
                                                              << "3"
                                                              << "N" << true;
        QTest::newRow("same-day store") << "1"
                                        << "7"
                                        << "N" << true;
        QTest::newRow("courier customer 4") << "1"
                                            << "4"
                                            << "N" << false;
        QTest::newRow("courier customer 6") << "1"
                                            << "6"
                                            << "N" << false;
        QTest::newRow("no shop type") << "1"
                                      << ""
                                      << "N" << false;
        QTest::newRow("shared store") << "1"
                                      << "1"
                                      << "Y" << false;
        // An empty share flag is not taken for "N": a store has to be marked explicitly as not
        // shared to be listed.
        QTest::newRow("share flag empty") << "1"
                                          << "1"
                                          << "" << false;
    }
    void storeEligibility()
    {
        QFETCH(QString, status);
        QFETCH(QString, shop);
        QFETCH(QString, share);
        QFETCH(bool, listed);
        // Starts from a store that is listed and then overwrites the three deciding fields, so the
        // result depends on the row's data alone.
        TST_LIST st = store("S000001", "1", "1", "N", "N");
        st.DATA_STAUS = status;
        st.SHOP_TYPE = shop;
        st.ST_SHAREYN = share;
        QCOMPARE(storeListed(st), listed);
    }

    // The rows keep ST_LIST's order and positions; suspended rows are marked; the first individual or main
    // store is preselected, a dependent one only for a user of kind "S".
    void storeRowsAndPreselection_data()
    {
        // "preselect" is a position in the rows that are built, not in the store list. The two
        // differ as soon as a store is left out.
        QTest::addColumn<QString>("userMulti");
        QTest::addColumn<QString>("firstMulti");
        QTest::addColumn<int>("preselect");
        // The first row is dependent and this user is not of kind "S", so the choice moves on to
        // the second row, whose store is individual.
        QTest::newRow("dependent first, ordinary user") << "N"
                                                        << "D" << 1;
        QTest::newRow("dependent first, user S") << "S"
                                                 << "D" << 0;
        QTest::newRow("main first") << "N"
                                    << "M" << 0;
        QTest::newRow("individual first") << ""
                                          << "N" << 0;
    }
    void storeRowsAndPreselection()
    {
        QFETCH(QString, userMulti);
        QFETCH(QString, firstMulti);
        QFETCH(int, preselect);
        // Two of the four stores drop out, the first for its status and the last for its shop type
        // "4". That leaves S000001 and the suspended S000002.
        QVector<TST_LIST> stores{store("S000000", "0", "1", "N", "N"), // deleted: not listed
                                 store("S000001", "1", "1", "N", "N"), store("S000002", "2", "2", "N", "N"),
                                 store("S000003", "1", "4", "N", "N")};
        // Index 1 is the first store that gets listed, so this sets the kind of row 0.
        stores[1].MULTI_TYPE = firstMulti;
        // A start value that no row of the data expects, so a function that forgot to set the
        // choice would be caught.
        int chosen = -2;
        const QVector<StoreRow> rows = buildStoreRows(stores, userMulti, &chosen);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].code, QStringLiteral("S000001"));
        // stIndex leads back into the store list: row 0 comes from position 1 because the deleted
        // store at 0 was skipped. Code that used the row number instead would pick the wrong
        // store.
        QCOMPARE(rows[0].stIndex, 1);
        QCOMPARE(rows[1].stIndex, 2);
        QCOMPARE(rows[1].kindText, QStringLiteral("개별"));
        QVERIFY(rows[0].normal);
        // Status "2" keeps a store in the list but marks its row as not normal.
        QVERIFY(!rows[1].normal);
        QCOMPARE(rows[0].tel, QStringLiteral("02-1234-5678"));
        QCOMPARE(rows[0].money, 12000.0);
        QCOMPARE(chosen, preselect);
    }

    void storeKind()
    {
        QCOMPARE(storeKindText(QStringLiteral("N")), QStringLiteral("개별"));
        QCOMPARE(storeKindText(QStringLiteral("M")), QStringLiteral("메인"));
        QCOMPARE(storeKindText(QStringLiteral("S")), QStringLiteral("종속"));
        // An empty kind gives the same text as "S", so a store whose kind is missing is shown as
        // dependent and not as individual.
        QCOMPARE(storeKindText(QString()), QStringLiteral("종속"));
    }

    void storeFilter()
    {
        // Only the names are filled, as the filter is tested on them; the other fields keep their
        // defaults.
        QVector<StoreRow> rows(3);
        rows[0].name = QStringLiteral("행복치킨 본점");
        rows[1].name = QStringLiteral("피자나라");
        rows[2].name = QStringLiteral("치킨마루");
        // The blanks around the search word are trimmed and the word may stand anywhere in the
        // name: at the end of the first word in row 0, at the start in row 2. The result holds row
        // positions, not rows.
        QCOMPARE(filterStoreRows(rows, QStringLiteral(" 치킨 ")), (QList<int>{0, 2}));
        // An empty search word keeps every row instead of matching none.
        QCOMPARE(filterStoreRows(rows, QString()), (QList<int>{0, 1, 2}));
        QCOMPARE(filterStoreRows(rows, QStringLiteral("없는가게")), QList<int>{});
    }

    // The same table read by both windows: the intake page offers the paths whose flag is not "1", the
    // courier window (flaggedOffered) those whose flag is "1".
    void orderPaths_data()
    {
        QTest::addColumn<bool>("flaggedOffered");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("ordPath");
        QTest::addColumn<QStringList>("codes");
        // "02" is missing because its value is the excluded "3". The exclusion applies to new
        // orders only; the next row shows it offered again when an order is modified.
        QTest::newRow("new order: choosable paths without the excluded value")
            << false << false << QString() << QStringList{QStringLiteral("01"), QStringLiteral("04")};
        QTest::newRow("modify with a choosable path: every choosable path")
            << false << true << QStringLiteral("01")
            << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")};
        // "03" carries the flag and so is not choosable on this page. An order that already has it
        // is offered that single path, so a modification cannot change it.
        QTest::newRow("modify with a fixed path: that path only")
            << false << true << QStringLiteral("03") << QStringList{QStringLiteral("03")};
        // An unknown path does not leave the combo empty here; the user gets the choosable paths.
        QTest::newRow("modify with a path not in the table: every choosable path")
            << false << true << QStringLiteral("77")
            << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")};
        QTest::newRow("flagged offered, new order: flagged paths without the excluded value")
            << true << false << QString() << QStringList{QStringLiteral("03"), QStringLiteral("06")};
        QTest::newRow("flagged offered, modify with a flagged path: every flagged path, the excluded one too")
            << true << true << QStringLiteral("06")
            << QStringList{QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06")};
        QTest::newRow("flagged offered, modify with an unflagged path: that path only")
            << true << true << QStringLiteral("01") << QStringList{QStringLiteral("01")};
        // The two windows differ here: with flaggedOffered an unknown path gives an empty list,
        // where the intake page would offer every choosable path.
        QTest::newRow("flagged offered, modify with a path not in the table: nothing")
            << true << true << QStringLiteral("77") << QStringList{};
    }
    void orderPaths()
    {
        QFETCH(bool, flaggedOffered);
        QFETCH(bool, modify);
        QFETCH(QString, ordPath);
        QFETCH(QStringList, codes);
        // In the last field the first two characters are the tag and the fourth is the flag.
        // "12001" gives tag 12 and flag "0", although it ends in 1; "16 1" gives 16 and "1". The
        // "O2" entry has "1" in the flag's place too, so it would turn up among the flagged paths
        // if the list's code were not checked.
        const QVector<TCOM_CODE_LIST> table{
            path("O3", "01", "전화", "1", "12001"),   path("O2", "09", "다른 코드", "1", "00010"),
            path("O3", "02", "제외값", "3", "13000"), path("O3", "03", "앱", "1", "xx01"),
            path("O3", "04", "매장", "2", ""),        path("O3", "05", "퀵 제외값", "3", "15 1"),
            path("O3", "06", "퀵", "2", "16 1"),
        };
        // "3" is the value to exclude; in this table it belongs to "02" and "05", one path on each
        // side of the flag.
        const QVector<OrderPathItem> items =
            orderPathItems(table, modify, ordPath, QStringLiteral("3"), flaggedOffered);
        QStringList got;
        for (const OrderPathItem &it : items)
            got << it.code;
        // Comparing the lists also checks the sequence, so the paths have to come in the table's
        // order.
        QCOMPARE(got, codes);
        // Tags are checked only for the paths a row offers. A field that does not start with a
        // number, "xx01" or the empty one, falls back to 11.
        for (const OrderPathItem &it : items) {
            if (it.code == QLatin1String("01"))
                QCOMPARE(it.tag, 12);
            if (it.code == QLatin1String("06"))
                QCOMPARE(it.tag, 16);
            if (it.code == QLatin1String("03") || it.code == QLatin1String("04"))
                QCOMPARE(it.tag, 11); // not a number
        }
    }

    // A window's store list differs by the stores it takes, its kind text and how it reads the money; a money
    // that is no amount the list can show ("nan", "inf", beyond 64 bits) counts as 0 in both.
    void storeListKind_data()
    {
        // courierKind switches between the default list and one built from the test's own rules;
        // "codes" shows which of the two stores each of them takes.
        QTest::addColumn<bool>("courierKind");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<double>("money");
        QTest::newRow("intake: delivery stores, decimal money read")
            << false << "12500.5" << QStringList{QStringLiteral("S000001")} << "메인" << 12500.5;
        QTest::newRow("intake: money not a number")
            << false << "많음" << QStringList{QStringLiteral("S000001")} << "메인" << 0.0;
        QTest::newRow("intake: money \"nan\"")
            << false << "nan" << QStringList{QStringLiteral("S000001")} << "메인" << 0.0;
        QTest::newRow("intake: money \"inf\"")
            << false << "inf" << QStringList{QStringLiteral("S000001")} << "메인" << 0.0;
        QTest::newRow("intake: money \"-inf\"")
            << false << "-inf" << QStringList{QStringLiteral("S000001")} << "메인" << 0.0;
        QTest::newRow("intake: money beyond 64 bits")
            << false << "1e30" << QStringList{QStringLiteral("S000001")} << "메인" << 0.0;
        // The counterpart to 1e30: a signed 64-bit number reaches about 9.2e18, so 1e18 still fits
        // and is kept, while 1e30 becomes 0.
        QTest::newRow("intake: money with an exponent within 64 bits")
            << false << "1e18" << QStringList{QStringLiteral("S000001")} << "메인" << 1e18;
        QTest::newRow("courier-like: own stores, own kind text, whole money")
            << true << "12500" << QStringList{QStringLiteral("S000002")} << "공유-메인" << 12500.0;
        // With whole money a decimal text is not rounded or cut to 12500; it fails as a whole and
        // counts as 0.
        QTest::newRow("courier-like: a decimal money counts as 0")
            << true << "12500.5" << QStringList{QStringLiteral("S000002")} << "공유-메인" << 0.0;
    }
    void storeListKind()
    {
        QFETCH(bool, courierKind);
        QFETCH(QString, cash);
        QFETCH(QStringList, codes);
        QFETCH(QString, kindText);
        QFETCH(double, money);
        // Each store fits one list only: the first is an unshared delivery store, the second has
        // shop type "4" and is shared. A list that used the wrong rule would show the other code.
        QVector<TST_LIST> stores{store("S000001", "1", "1", "N", "M"), store("S000002", "1", "4", "Y", "M")};
        for (TST_LIST &st : stores)
            st.CASH_ST = cash;
        // Left as constructed, this gives the intake page's own rules, which the rows without
        // courierKind rely on.
        StoreListKind kind;
        if (courierKind) {
            kind.listed = [](const TST_LIST &st) { return st.SHOP_TYPE.str() == QLatin1String("4"); };
            // The declared return type turns the joined text into a real QString before the lambda
            // returns. Where Qt's + yields a builder object, returning that instead could leave
            // references to temporaries.
            kind.kindText = [](const TST_LIST &st) -> QString { return QStringLiteral("공유-") + storeKindOf(st); };
            kind.wholeMoney = true;
        }
        int chosen = -2;
        const QVector<StoreRow> rows = buildStoreRows(stores, QStringLiteral("N"), &chosen, kind);
        QStringList got;
        for (const StoreRow &r : rows)
            got << r.code;
        QCOMPARE(got, codes);
        // first() needs a row to exist. The comparison of the codes above ends the test if the
        // list is empty, so it has to stay in front.
        QCOMPARE(rows.first().kindText, kindText);
        QCOMPARE(rows.first().money, money);
        // Both stores are main stores, so the single row listed is also the one preselected,
        // whichever rules built the list.
        QCOMPARE(chosen, 0);
    }

    // The fee-support edit of a modified order: user kind x grade x status.
    void feeSupport_data()
    {
        // The columns mirror the fields of FeeSupportRights, apart from the last one, which is the
        // expected answer. The first delivery group is the same for all rows and is set in the
        // test itself.
        QTest::addColumn<bool>("enableFlag");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hdFound");
        QTest::addColumn<bool>("hdAllows");
        QTest::addColumn<bool>("grade1");
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        // Head office: its head office's flag and grade 1 decide, whatever enableFlag said.
        QTest::newRow("hq allowed grade 1") << false << "7" << true << true << true << "" << false << "2001" << true;
        // enableFlag is on and the head office allows the edit, yet grade 2 turns it off: for a
        // head office user both conditions have to hold.
        QTest::newRow("hq allowed grade 2") << true << "7" << true << true << false << "" << false << "2001" << false;
        QTest::newRow("hq not allowed") << true << "7" << true << false << true << "" << false << "2001" << false;
        // With no head office entry to ask there is nothing to overrule the flag, so it stays on
        // even though the grade is not 1.
        QTest::newRow("hq not in list keeps flag")
            << true << "7" << false << false << false << "" << false << "2001" << true;
        // A share group that is not the user's own disables the edit even when head office and
        // grade would allow it. The next row differs in the group and its ownership and is
        // enabled.
        QTest::newRow("hq foreign share group")
            << true << "7" << true << true << true << "B9" << false << "2001" << false;
        QTest::newRow("hq own share group") << true << "7" << true << true << true << "B1" << true << "2001" << true;
        // Branch: grade 1 decides; a share group other than the first delivery group disables.
        QTest::newRow("branch grade 1") << false << "5" << false << false << true << "D1" << false << "3001" << true;
        QTest::newRow("branch grade 2") << true << "5" << false << false << false << "D1" << false << "3001" << false;
        // Grade 1 and a set flag do not help here: the order's share group is "D2" and the first
        // delivery group is "D1".
        QTest::newRow("branch other group")
            << true << "5" << false << false << true << "D2" << false << "3001" << false;
        // Other users keep the flag.
        QTest::newRow("store user on") << true << "1" << false << false << false << "" << false << "2001" << true;
        // Grade 1 does not switch the edit on for this kind of user; the flag stays off.
        QTest::newRow("store user off") << false << "1" << false << false << true << "" << false << "2001" << false;
        // Closed orders never.
        QTest::newRow("completed") << true << "1" << false << false << true << "" << false << "4001" << false;
        // This and the next row would be enabled with an open status, since grade, group and head
        // office all fit. The status therefore has the last word over the other rules.
        QTest::newRow("cancelled") << true << "5" << false << false << true << "D1" << false << "4002" << false;
        QTest::newRow("inquiry") << true << "7" << true << true << true << "" << false << "4003" << false;
        QTest::newRow("status 1003") << true << "1" << false << false << true << "" << false << "1003" << false;
    }
    void feeSupport()
    {
        FeeSupportRights r;
        QFETCH(bool, enableFlag);
        QFETCH(QString, kind);
        QFETCH(bool, hdFound);
        QFETCH(bool, hdAllows);
        QFETCH(bool, grade1);
        QFETCH(QString, share);
        QFETCH(bool, owned);
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        r.enableFlag = enableFlag;
        // front() needs a text that is not empty, so every row must give a user kind; only its
        // first character is used.
        r.userKind = kind.front();
        r.headOfficeFound = hdFound;
        r.headOfficeAllows = hdAllows;
        r.grade1 = grade1;
        r.shareGroup = share;
        r.shareGroupOwned = owned;
        // Matters to the branch rows, which compare the order's share group with it. The head
        // office rows go by shareGroupOwned instead.
        r.firstDeliveryGroup = QStringLiteral("D1");
        r.status = status;
        QCOMPARE(feeSupportEnabled(r), enabled);
    }

    // 0 and 1 lead back to the same screen. A number without a screen gives an empty name, which a
    // caller has to expect.
    void returnScreens()
    {
        QCOMPARE(returnScreenName(0), QStringLiteral("FRM_ORD"));
        QCOMPARE(returnScreenName(1), QStringLiteral("FRM_ORD"));
        QCOMPARE(returnScreenName(2), QStringLiteral("FRM_ORD_OLD"));
        QCOMPARE(returnScreenName(3), QString());
    }
};

// Creates only a QCoreApplication, which is enough while the rules stay free of windows. A test
// that built a widget here would abort and would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestIntakeRules)
#include "tst_intakerules.moc"
