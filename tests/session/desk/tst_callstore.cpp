// The store of an incoming call and what its intake page shows.
#include "session/desk/callstore.h"

#include <QtTest>

namespace {

TST_LIST store(const char *code, const char *tel)
{
    TST_LIST st;
    st.ST_CODE = code;
    st.ST_TEL = tel;
    return st;
}

} // namespace

class TestCallStore : public QObject
{
    Q_OBJECT

private slots:
    void findStore_data()
    {
        QTest::addColumn<QString>("tel1");
        QTest::addColumn<QString>("tel2");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("byPhone");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("customer");
        QTest::newRow("unknown caller: first store") << "01012345678"
                                                     << "" << 0 << false << "01012345678"
                                                     << "010-1234-5678";
        QTest::newRow("caller is a store phone") << "02-555-1234"
                                                 << "" << 1 << true << "02-555-1234"
                                                 << "";
        QTest::newRow("only the second number is a store") << "01012345678"
                                                           << "0255512 34" << 1 << true << "0255512 34"
                                                           << "010-1234-5678";
        QTest::newRow("no first number") << ""
                                         << "01099998888" << 0 << false << "01099998888"
                                         << "010-9999-8888";
        QTest::newRow("first number wins over the second") << "0311112222"
                                                           << "025551234" << 2 << true << "0311112222"
                                                           << "";
        QTest::newRow("no numbers at all") << ""
                                           << "" << 0 << false << ""
                                           << "";
    }
    void findStore()
    {
        QFETCH(QString, tel1);
        QFETCH(QString, tel2);
        QFETCH(int, index);
        QFETCH(bool, byPhone);
        QFETCH(QString, caption);
        QFETCH(QString, customer);
        const QVector<TST_LIST> stores{store("S000001", "0212340000"), store("S000002", "025551234"),
                                       store("S000003", "031-111-2222")};
        const kv::cid::CallStore c = kv::cid::findCallStore(stores, tel1, tel2);
        QCOMPARE(c.stIndex, index);
        QCOMPARE(c.foundByPhone, byPhone);
        QCOMPARE(c.caption, caption);
        QCOMPARE(c.customerTel, customer);
    }

    void emptyStoreList()
    {
        QCOMPARE(kv::cid::findCallStore({}, QStringLiteral("01012345678"), QString()).stIndex, -1);
    }

    void statusErrors()
    {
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
