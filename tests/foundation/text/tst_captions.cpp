/*
 * Checks four functions that turn a code into its caption, using one table of rows for them all.
 * Each row carries the number of a function, a code and the text expected back. The test body uses
 * that number as an index into an array of function pointers, so the enum in the data function and
 * the array must keep the same order.
 */
#include "foundation/text/captions.h"

#include <QtTest>

using namespace kv::captions;

// The fixed code tables of the code columns: a named code shows its caption, an unnamed code shows as it
// came, an empty code shows empty.
class TestCaptions : public QObject
{
    Q_OBJECT
private slots:
    void captions_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // These values are array indexes in captions(). A new table needs an entry at the same
        // position in both places.
        enum
        {
            Status,
            UserKind,
            GroupKind,
            DeviceKind
        };
        QTest::newRow("status 4001") << int(Status) << QStringLiteral("4001") << QStringLiteral("완료");
        QTest::newRow("status 2001") << int(Status) << QStringLiteral("2001") << QStringLiteral("준비");
        QTest::newRow("status unnamed") << int(Status) << QStringLiteral("9999") << QStringLiteral("9999");
        QTest::newRow("status empty") << int(Status) << QString() << QString();
        QTest::newRow("history system") << int(UserKind) << QStringLiteral("9") << QStringLiteral("시스템");
        QTest::newRow("history customer") << int(UserKind) << QStringLiteral("C") << QStringLiteral("고객");
        QTest::newRow("history agent") << int(UserKind) << QStringLiteral("1") << QStringLiteral("상담원");
        // Capital C is a known code and small c is not, so the lookup must compare
        // case-sensitively and hand the small letter back.
        QTest::newRow("history lower case is another code")
            << int(UserKind) << QStringLiteral("c") << QStringLiteral("c");
        QTest::newRow("message employee") << int(GroupKind) << QStringLiteral("2") << QStringLiteral("종업원");
        QTest::newRow("message delivery group") << int(GroupKind) << QStringLiteral("6") << QStringLiteral("배송그룹");
        QTest::newRow("message system") << int(GroupKind) << QStringLiteral("9") << QStringLiteral("시스템");
        QTest::newRow("message empty") << int(GroupKind) << QString() << QString();
        QTest::newRow("device PC") << int(DeviceKind) << QStringLiteral("C") << QStringLiteral("PC");
        QTest::newRow("device phone") << int(DeviceKind) << QStringLiteral("A") << QStringLiteral("핸드폰");
        QTest::newRow("device unnamed") << int(DeviceKind) << QStringLiteral("Z") << QStringLiteral("Z");
    }
    void captions()
    {
        QFETCH(int, table);
        QFETCH(QString, code);
        // The four functions share one signature, which lets a plain array stand in for a switch.
        QString (*const tables[])(const QString &) = {&pastOrderStatus, &historyUserKind, &messageGroupKind,
                                                      &messageDeviceKind};
        QTEST(tables[table](code), "shown");
    }
};

QTEST_APPLESS_MAIN(TestCaptions)
#include "tst_captions.moc"
