// The store of an incoming call, what its intake page shows and how the page opens.
#include "session/desk/callstore.h"

#include <QtTest>

namespace {

// Picks the store of an incoming call from its two phone numbers, derives from that store what the
// intake page opens with, and checks both steps against tables of expected results. The constants
// built with these helpers feed findStore and emptyLists, which run the number lookup. pageOpens
// skips the lookup and hands a hand-made result to the page rules, so the two steps fail
// separately. What joins the steps is stIndex, a position in the store list, so the page step
// needs the list in which that position was found.
TST_LIST store(const char *code, const char *tel, const char *status = "1", const char *kind = "1")
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_TEL = tel;
    st.DATA_STAUS = status;
    st.SHOP_TYPE = kind;
    return st;
}

// Builds one row of the store-phone table. The row argument is the zero-based position in the
// store list that the phone remembers: S000002 is kStores[1], so both of its phones carry 1. Some
// phones below carry a position that does not fit their code, so the code decides which store is
// meant and the position is at most a hint.
TST_TEL_LIST phone(const char *code, const char *tel, int row)
{
    TST_TEL_LIST p;
    p.ST_CODE = code;
    p.ST_TEL = tel;
    p.ACT_TYPE = "1";
    p.ST_Idx = row;
    return p;
}

// The list's fourth store has a phone of its own that the store-phone table does not hold.
const QVector<TST_LIST> kStores{store("S000001", "0212340000"), store("S000002", "025551234"),
                                store("S000003", "031-111-2222"), store("S000004", "0277776666")};
// S000009 and S000008 are not in kStores, which gives phones known to the table whose store cannot
// be shown. S000002 has two phones, so a match on the second one must lead to the same store as a
// match on its own ST_TEL.
const QVector<TST_TEL_LIST> kPhones{phone("S000001", "0212340000", 0), phone("S000002", "025551234", 1),
                                    phone("S000002", "01040010001", 1), phone("S000003", "0311112222", 2),
                                    phone("S000009", "0299990009", -1), phone("S000008", "0288880008", 7),
                                    // Read before the store list was read again: the rows they remember moved.
                                    phone("S000004", "0266665555", 0), phone("S000003", "0244443333", 9)};

} // namespace

class TestCallStore : public QObject
{
    Q_OBJECT

private slots:
    // The flags byPhone and storePhone part ways in one case: the number is in the phone table but
    // its store is not in the list. Then storePhone is true, byPhone is false and the index falls
    // back to 0. The caption keeps the number as it was typed, while the customer's number is
    // written with dashes and stays empty when no number but the store's own is left.
    void findStore_data()
    {
        QTest::addColumn<QString>("tel1");
        QTest::addColumn<QString>("tel2");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("byPhone");
        QTest::addColumn<bool>("storePhone");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("customer");
        QTest::newRow("unknown caller: first store") << "01012345678"
                                                     << "" << 0 << false << false << "01012345678"
                                                     << "010-1234-5678";
        // Dashes play no part in the match: 02-555-1234 finds the table's 025551234, whose store
        // is at position 1. The caption still shows the dashes as they came.
        QTest::newRow("caller is a store phone") << "02-555-1234"
                                                 << "" << 1 << true << true << "02-555-1234"
                                                 << "";
        QTest::newRow("caller is a store's second number") << "010-4001-0001"
                                                           << "0299990000" << 1 << true << true << "010-4001-0001"
                                                           << "";
        // The match falls on the second number, written with a space, so the caption moves to that
        // number and the first one becomes the customer's.
        QTest::newRow("only the second number is a store") << "01012345678"
                                                           << "0255512 34" << 1 << true << true << "0255512 34"
                                                           << "010-1234-5678";
        QTest::newRow("the called number is a store's second number")
            << "01012345678"
            << "01040010001" << 1 << true << true << "01040010001"
            << "010-1234-5678";
        // With the first number empty the second takes its place both as caption and as customer's
        // number.
        QTest::newRow("no first number") << ""
                                         << "01099998888" << 0 << false << false << "01099998888"
                                         << "010-9999-8888";
        // A first number of one space counts as empty. The second belongs to a store, so nobody is
        // left to be the customer.
        QTest::newRow("no first number, the second a store phone") << " "
                                                                   << "0311112222" << 2 << true << true << "0311112222"
                                                                   << "";
        // Both numbers are store phones, of positions 2 and 1. The first decides, and the second
        // is not offered as the customer's number.
        QTest::newRow("first number wins over the second") << "0311112222"
                                                           << "025551234" << 2 << true << true << "0311112222"
                                                           << "";
        QTest::newRow("no numbers at all") << ""
                                           << "" << 0 << false << false << ""
                                           << "";
        // 0277776666 is the ST_TEL of S000004 in the store list, but the lookup goes by the phone
        // table alone. The call is therefore treated like one from an unknown caller, with the
        // first store and a customer's number.
        QTest::newRow("a list phone the table lacks finds no store") << "0277776666"
                                                                     << "" << 0 << false << false << "0277776666"
                                                                     << "02-7777-6666";
        // A table match on the first number ends the search even when its store is missing: the
        // second number would have found position 1, yet the result is 0.
        QTest::newRow("a table phone of a store not in the list") << "0299990009"
                                                                  << "025551234" << 0 << false << true << "0299990009"
                                                                  << "02-9999-0009";
        // The remembered position 7 lies past the four stores, so it must not be used as an index
        // without a check.
        QTest::newRow("a table row beyond the list") << "0288880008"
                                                     << "" << 0 << false << true << "0288880008"
                                                     << "02-8888-0008";
        // The phone remembers position 0, where S000001 now stands. Its code S000004 is found at
        // 3, and that is the answer.
        QTest::newRow("a remembered row now holding another store") << "0266665555"
                                                                    << "" << 3 << true << true << "0266665555"
                                                                    << "";
        // Position 9 is outside the list, but the code S000003 is still in it, at 2. The match
        // comes from the second number, so the first stays the customer's.
        QTest::newRow("a remembered row beyond the list read again")
            << "01012345678"
            << "0244443333" << 2 << true << true << "0244443333"
            << "010-1234-5678";
    }
    void findStore()
    {
        QFETCH(QString, tel1);
        QFETCH(QString, tel2);
        QFETCH(int, index);
        QFETCH(bool, byPhone);
        QFETCH(bool, storePhone);
        QFETCH(QString, caption);
        QFETCH(QString, customer);
        const kv::cid::CallStore c = kv::cid::findCallStore(kStores, kPhones, tel1, tel2);
        QCOMPARE(c.stIndex, index);
        QCOMPARE(c.foundByPhone, byPhone);
        QCOMPARE(c.storePhone, storePhone);
        QCOMPARE(c.caption, caption);
        QCOMPARE(c.customerTel, customer);
    }

    void emptyLists()
    {
        // Without stores there is no first store to fall back on, so the index is -1, also for a
        // number the phone table knows. A caller must check for it before indexing.
        QCOMPARE(kv::cid::findCallStore({}, kPhones, QStringLiteral("01012345678"), QString()).stIndex, -1);
        QCOMPARE(kv::cid::findCallStore({}, kPhones, QStringLiteral("025551234"), QString()).stIndex, -1);
        const kv::cid::CallStore noTable = kv::cid::findCallStore(kStores, {}, QStringLiteral("025551234"), QString());
        QCOMPARE(noTable.stIndex, 0);
        QVERIFY(!noTable.foundByPhone);
        // The index 0 was found in kStores but is used here with an empty list. The page rules
        // must notice that it is out of range and open no family of windows.
        QCOMPARE(kv::cid::callPage(noTable, {}).family, kv::cid::CallPage::None);
    }

    // The family of windows, the error box and the store choice by the store's kind and status.
    void pageOpens_data()
    {
        // The found column stands for foundByPhone. The kind alone settles the family, and the
        // status settles the error text for a store that was found by its phone.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("storeChoice");
        const int intake = kv::cid::CallPage::Intake;
        const int courier = kv::cid::CallPage::Courier;
        const QString suspended = QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
        const QString cashShort = QStringLiteral("캐쉬부족 가맹점입니다.\r\n다른 가맹점을 선택하세요");
        const QString deleted = QStringLiteral("삭제된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
        QTest::newRow("delivery store taking orders") << "3"
                                                      << "1" << true << intake << "" << false;
        QTest::newRow("suspended delivery store") << "1"
                                                  << "2" << true << intake << suspended << true;
        QTest::newRow("courier store taking orders") << "4"
                                                     << "1" << true << courier << "" << false;
        QTest::newRow("courier store short of cash") << "6"
                                                     << "9" << true << courier << cashShort << true;
        QTest::newRow("deleted courier store") << "5"
                                               << "0" << true << courier << deleted << true;
        // Status 7 has no text of its own, but it is not 1 either, so the store choice is still
        // offered.
        QTest::newRow("other status: no box, still the choice") << "5"
                                                                << "7" << true << courier << "" << true;
        // The status is 2, which gives the suspended text for a store found by phone. Here the
        // store is only the fallback, so no error is told about it and the user is asked to
        // choose.
        QTest::newRow("first store of an unknown caller is not named") << "2"
                                                                       << "2" << false << intake << "" << true;
        QTest::newRow("a kind that takes no calls") << "7"
                                                    << "1" << true << int(kv::cid::CallPage::None) << "" << false;
    }
    void pageOpens()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(bool, found);
        QFETCH(int, family);
        QFETCH(QString, error);
        QFETCH(bool, storeChoice);
        const QVector<TST_LIST> stores{store("S000001", "0212340000", qPrintable(status), qPrintable(kind))};
        kv::cid::CallStore call;
        // Only the two fields set here vary the outcome; position 0 is the single store of the
        // list above.
        call.stIndex = 0;
        call.foundByPhone = found;
        const kv::cid::CallPage p = kv::cid::callPage(call, stores);
        QCOMPARE(int(p.family), family);
        QCOMPARE(p.statusError, error);
        QCOMPARE(p.storeChoice, storeChoice);
    }

    void statusErrors()
    {
        // Only the first line of each text is compared here; pageOpens compares the whole text
        // with its line break.
        QVERIFY(kv::cid::callStoreStatusError(QStringLiteral("0")).startsWith(QStringLiteral("삭제된 가맹점입니다.")));
        QVERIFY(kv::cid::callStoreStatusError(QStringLiteral("2")).startsWith(QStringLiteral("정지된 가맹점입니다.")));
        QVERIFY(
            kv::cid::callStoreStatusError(QStringLiteral("9")).startsWith(QStringLiteral("캐쉬부족 가맹점입니다.")));
        QVERIFY(kv::cid::callStoreStatusError(QStringLiteral("1")).isEmpty());
        QVERIFY(kv::cid::opensIntakePage(QStringLiteral("3")));
        QVERIFY(!kv::cid::opensIntakePage(QStringLiteral("4")));
        QVERIFY(!kv::cid::opensIntakePage(QStringLiteral("7")));
    }
};

QTEST_GUILESS_MAIN(TestCallStore)
#include "tst_callstore.moc"
