// The edition table and the browser's debugging port, closed unless a developer names one.

#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Checks the contents of the edition table, the copying of the selected row into the global
// edition strings, and the browser's debugging port, first as read from an ini file and then as
// published in an environment variable. Setting the port and applying it are separate calls, so
// the environment is inspected after the second one. The edition index, the port and the
// environment belong to the whole process and outlive a test, which is why cleanup() puts them
// back. Functions ending in _data supply the rows for the test whose name they share.
class TestEdition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // QTest runs this after every test function and every data row, also after a failed one.
    // Without it an index such as -1 or an open port would leak into the next test. The port is
    // set to 0 before it is applied, because applying a closed port is what removes the
    // environment variable.
    void cleanup()
    {
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::setBrowserDebugPort(0);
        kv::applyBrowserDebugPort();
    }

    // One row per field: QCOMPARE leaves the function at the first mismatch, so separate rows let
    // the remaining fields still be checked and name the field that differs.
    void runningRow_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const TEDITION &e = EDITION_TABLE()[32];
        QTest::newRow("product id") << e.productId << "KELVORATORV";
        QTest::newRow("admin title") << e.adminTitle << QStringLiteral("켈보라관리자");
        QTest::newRow("window caption") << e.windowCaption << QStringLiteral("켈보라관리자");
        QTest::newRow("updater") << e.updaterName << "UpdaterKELVORATORV";
        QTest::newRow("edition code") << e.editionCode << "KLV";
        QTest::newRow("logo") << e.logoResource << "IMG_KELVORA1";
        QTest::newRow("logo type") << e.logoResourceType << "PNG";
        QTest::newRow("second logo") << e.logo2Resource << "";
        QTest::newRow("second login picture") << e.loginPicture2 << "";
        QTest::newRow("money") << e.moneyWord << QStringLiteral("머니");
        QTest::newRow("fee") << e.dvryFeeWord << QStringLiteral("배달료");
        QTest::newRow("commission") << e.dvryCommWord << QStringLiteral("배달수수료");
        QTest::newRow("balance") << e.moneyBalanceWord << QStringLiteral("머니잔액");
        QTest::newRow("hidden order path") << e.hiddenOrderPath << "3";
    }
    void runningRow()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void runningRowLayout()
    {
        const TEDITION &e = EDITION_TABLE()[32];
        QVERIFY(e.showMoneyLabel);
        QVERIFY(e.showPrepaidAmount);
        // The label ends at 200 + 70 = 270 and the edit starts at 271, so the two do not overlap;
        // changing one of these numbers means checking its neighbour.
        QCOMPARE(e.amountLabelLeft, 200);
        QCOMPARE(e.amountLabelWidth, 70);
        QCOMPARE(e.amountEditLeft, 271);
        QCOMPARE(e.amountEditWidth, 227);
        QCOMPARE(e.defaultOrderPath, 0);
        // The picture and the footer lines are checked for presence, not for wording, so their
        // text can change without touching this test.
        QVERIFY(!e.loginPicture1.isEmpty());
        QVERIFY(!e.loginFooter1.isEmpty() && !e.loginFooter2.isEmpty() && !e.loginFooter3.isEmpty());
        // The product id names the settings file and the edition code travels with every request.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]{6,13}$")).match(e.productId).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Z]{3}$")).match(e.editionCode).hasMatch());
    }

    // Index 32 is skipped because it holds the running edition. The failure message carries the
    // index, since the loop would otherwise not tell which row was filled.
    void otherRowsEmpty()
    {
        for (int i = 0; i < EDITION_COUNT; ++i) {
            if (i == 32)
                continue;
            const TEDITION &e = EDITION_TABLE()[std::size_t(i)];
            QVERIFY2(e.productId.isEmpty() && e.adminTitle.isEmpty() && e.editionCode.isEmpty() &&
                         e.windowCaption.isEmpty() && e.moneyWord.isEmpty() && e.loginFooter1.isEmpty(),
                     qPrintable(QString::number(i)));
        }
    }

    void editionStringsFollowTheIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("adminTitle");
        QTest::addColumn<QString>("updater");
        QTest::addColumn<QString>("code");
        QTest::newRow("running edition") << 32 << "KELVORATORV" << QStringLiteral("켈보라관리자")
                                         << "UpdaterKELVORATORV"
                                         << "KLV";
        QTest::newRow("empty row") << 33 << ""
                                   << ""
                                   << ""
                                   << "";
        // Indexes 36 and -1 have no row of their own and must give empty strings, the same result
        // as the empty row 33.
        QTest::newRow("past the table") << 36 << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("negative") << -1 << ""
                                  << ""
                                  << ""
                                  << "";
    }
    void editionStringsFollowTheIndex()
    {
        QFETCH(int, index);
        // The strings start out filled so that the empty rows prove something: a call that
        // returned early on a bad index would leave "stale" behind and fail the comparison.
        gs_ProductId = gs_AdminTitle = gs_UpdaterName = gs_EditionCode = QStringLiteral("stale");
        gi_EditionIndex = index;
        kv::applyEditionStrings();
        QTEST(gs_ProductId, "productId");
        QTEST(gs_AdminTitle, "adminTitle");
        QTEST(gs_UpdaterName, "updater");
        QTEST(gs_EditionCode, "code");
    }

    // The port is a developer's setting: without one in the deployment file, or with a value that is no
    // port, it stays closed.
    void debugPortComesFromTheDeveloperSetting_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("port");
        // An empty byte array means that no file is written at all, so loadDeployment() is given a
        // path that does not exist.
        QTest::newRow("no deployment file") << QByteArray() << 0;
        QTest::newRow("no developer section") << QByteArray("[devices]\nlabel_pdf_folder=.\n") << 0;
        QTest::newRow("port named") << QByteArray("[developer]\nbrowser_debug_port=9222\n") << 9222;
        QTest::newRow("not a number") << QByteArray("[developer]\nbrowser_debug_port=on\n") << 0;
        // 70000 is a valid integer but lies above 65535, the highest port number, so it is treated
        // like text that is no number.
        QTest::newRow("out of range") << QByteArray("[developer]\nbrowser_debug_port=70000\n") << 0;
    }

    void debugPortComesFromTheDeveloperSetting()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, port);
        // The built-in value is checked first, because the rows without a usable setting expect
        // the same 0.
        QCOMPARE(kv::builtInDeployment().browserDebugPort, 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("deployment.ini"));
        if (!ini.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        QCOMPARE(kv::loadDeployment(path).browserDebugPort, port);
    }

    void debugPortListensOnLoopbackOnly()
    {
        // Starting without the variable ensures that the value read below was put there by
        // applyBrowserDebugPort().
        qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
        kv::setBrowserDebugPort(9222);
        QVERIFY(kv::browserDebugPortEnabled());
        kv::applyBrowserDebugPort();
        QCOMPARE(qgetenv("QTWEBENGINE_REMOTE_DEBUGGING"), QByteArray("127.0.0.1:9222"));
    }

    void closedPortRemovesInheritedSetting_data()
    {
        QTest::addColumn<int>("port");
        QTest::newRow("none") << 0;
        QTest::newRow("negative") << -1;
        // 65536 is the first number above the port range.
        QTest::newRow("too high") << 65536;
    }

    void closedPortRemovesInheritedSetting()
    {
        QFETCH(int, port);
        // The variable is set beforehand, as if inherited from the parent process: applying a
        // closed port has to remove it, not merely refrain from setting it.
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", "9000");
        kv::setBrowserDebugPort(port);
        QVERIFY(!kv::browserDebugPortEnabled());
        kv::applyBrowserDebugPort();
        QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_REMOTE_DEBUGGING"));
    }

    // The port is opened and applied first, so initTestEnvironment() has to undo both the stored
    // port and the environment variable.
    void testEnvironmentTurnsThePortOff()
    {
        kv::setBrowserDebugPort(9000);
        kv::applyBrowserDebugPort();
        kv::test::initTestEnvironment();
        QVERIFY(!kv::browserDebugPortEnabled());
        QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_REMOTE_DEBUGGING"));
    }
};

QTEST_GUILESS_MAIN(TestEdition)
#include "tst_edition.moc"
