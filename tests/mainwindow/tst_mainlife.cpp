// Start-up rules of the main window that need no window: log pruning and the server-mode defaults.

#include "foundation/deployment.h"
#include "foundation/edition.h"
#include "foundation/globals.h"
#include "mainwindow/mainlife.h"
#include "platform/fakes.h"
#include "platform/registry.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Log retention is tested twice: first as a rule on name, reference day and modified time, then as
// real deletions in a temporary folder. The reference day 2024-03-15 is passed in both times, so
// the result does not hang on the clock. The other tests check what a server mode writes into the
// host, port and URL globals, and which registry keys get a value, using a fake registry. Those
// globals outlive a test, and inside the server-mode test each step starts from what the step
// before left.
class TstMainLife : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // A name with a readable date is judged by that date alone. Several rows carry a modified time
    // that argues the other way: 20240101.log goes although it was written on the reference day,
    // and 20240315.log stays although its time is from December.
    void pruneRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<bool>("kept");
        const QDateTime recent(QDate(2024, 3, 15), QTime(8, 0));
        const QDateTime old(QDate(2023, 12, 1), QTime(8, 0));
        // Today is 2024-03-15; the limit is 2024-02-15.
        QTest::newRow("daily log two months old") << "20240101.log" << recent << false;
        // The limit day itself still counts as inside the month; the next row, one day earlier, is
        // the first that goes.
        QTest::newRow("daily log on the limit") << "20240215.log" << recent << true;
        QTest::newRow("daily log a day before the limit") << "20240214.log" << recent << false;
        QTest::newRow("today's daily log") << "20240315.log" << old << true;
        QTest::newRow("today's date with any suffix") << "20240315_upload.txt" << old << true;
        QTest::newRow("today's timer log") << "2024-03-15.log" << old << true;
        QTest::newRow("timer log within the month") << "2024-02-20.log" << old << true;
        QTest::newRow("old timer log") << "2024-01-01.log" << recent << false;
        // CIDLOG.log has no date in its name, so here the modified time decides.
        QTest::newRow("caller-ID log written today") << "CIDLOG.log" << recent << true;
        QTest::newRow("caller-ID log untouched for months") << "CIDLOG.log" << old << false;
        // From here on no date can be read from the name, and a recent modified time does not save
        // the file.
        QTest::newRow("foreign name") << "abc.log" << recent << false;
        QTest::newRow("seven characters") << "2024031" << recent << false;
        QTest::newRow("digits broken by a letter") << "2024031x.log" << recent << false;
        QTest::newRow("date-like but not dashed right") << "2024_03_15.log" << recent << false;
    }

    void pruneRule()
    {
        QFETCH(QString, name);
        QFETCH(QDateTime, modified);
        QFETCH(bool, kept);
        QCOMPARE(kv::keepLogFile(name, QDate(2024, 3, 15), modified), kept);
    }

    void pruneFolderLeavesFoldersAndDeletesOnlyOldFiles()
    {
        kv::test::TempProgramFolder folder;
        const QString log = folder.filePath(QStringLiteral("LOG"));
        // A folder named like an expired log: it has to survive, which shows that deletion looks
        // at files only.
        QVERIFY(QDir().mkpath(log + QStringLiteral("/20200101")));
        for (const char *n : {"20200101.log", "20240315.log", "2024-03-15.log", "CIDLOG.log", "abc.log"}) {
            QFile f(log + QLatin1Char('/') + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // Opened for reading and writing because setFileTime needs an open file. The time is
        // pinned to the day before the reference day, since this is the one file judged by it.
        QFile cid(log + QStringLiteral("/CIDLOG.log"));
        QVERIFY(cid.open(QIODevice::ReadWrite));
        QVERIFY(cid.setFileTime(QDateTime(QDate(2024, 3, 14), QTime(9, 0)), QFileDevice::FileModificationTime));
        cid.close();

        const QStringList deleted = kv::pruneLogFolder(log, QDate(2024, 3, 15));
        // The result holds bare file names without the folder, and their order is part of the
        // check.
        QCOMPARE(deleted, (QStringList{QStringLiteral("20200101.log"), QStringLiteral("abc.log")}));
        QStringList left = QDir(log).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected{QStringLiteral("20200101"), QStringLiteral("20240315.log"),
                             QStringLiteral("2024-03-15.log"), QStringLiteral("CIDLOG.log")};
        expected.sort();
        QCOMPARE(left, expected);
    }

    void serverModeDefaults()
    {
        kv::test::TempProgramFolder folder; // no deployment.ini: the built-in settings
        // Read again once the temporary folder is in place, so settings loaded earlier do not leak
        // into the expected values.
        kv::reloadDeployment();
        gi_EditionIndex = 32;
        kv::applyEditionStrings();
        const kv::Deployment d = kv::builtInDeployment();

        USER_INFO.GUBUN = QStringLiteral("T");
        kv::applyServerModeDefaults();
        QCOMPARE(gs_ServerHost, d.testHost);
        QCOMPARE(gi_ServerPort, 8995);
        QVERIFY(gs_UrlMainHome.contains(QLatin1String(":8092")));
        QVERIFY(gs_UrlGeocode.endsWith(QLatin1String("/linkage/kakao/kakaoGISXY_V02.asp")));

        // Production after test replaces every test default.
        USER_INFO.GUBUN = QStringLiteral("R");
        // Nothing is reset in between, so a checked global that this mode failed to set would
        // still hold its test value and show up here.
        kv::applyServerModeDefaults();
        QCOMPARE(gs_ServerHost, d.prodHost);
        QCOMPARE(gi_ServerPort, 7996);
        QCOMPARE(gs_UrlMainHome, d.consoleHost + QStringLiteral("/"));
        QCOMPARE(gs_UrlSpeedLogin, d.adminHost + QStringLiteral("/LINKAGE/LINKAGE_SPEED_LOGIN.asp"));
        QCOMPARE(gs_UrlGeocode, d.mapServiceHost + QStringLiteral("/kakaoGISXY_V02.asp"));
        QCOMPARE(gs_UrlImageDown, d.imageHost + QStringLiteral("/"));
        QCOMPARE(gs_UrlWorkAttend, d.qrHost + QStringLiteral("/"));

        // Any other mode leaves everything as it was.
        USER_INFO.GUBUN = QStringLiteral("X");
        kv::applyServerModeDefaults();
        QCOMPARE(gs_ServerHost, d.prodHost);
        QCOMPARE(gs_UrlMainHome, d.consoleHost + QStringLiteral("/"));
    }

    void browserEmulationOnlyWhereTheKeyExists()
    {
        kv::platform::FakeRegistry reg;
        kv::platform::setRegistry(&reg);
        QVERIFY(kv::applyBrowserEmulation(QStringLiteral("kelvora-console")).isEmpty());
        QVERIFY(reg.writes.isEmpty());

        // Only the second key exists now. A missing first key must not end the walk over the list.
        reg.keys << kv::browserEmulationKeys().at(1);
        QCOMPARE(kv::applyBrowserEmulation(QStringLiteral("kelvora-console")),
                 QStringList{kv::browserEmulationKeys().at(1)});
        QCOMPARE(reg.writes, QStringList{kv::browserEmulationKeys().at(1) + QStringLiteral("|kelvora-console=0")});
        // The fake lives on this stack frame, so the global pointer is cleared before it goes out
        // of scope.
        kv::platform::setRegistry(nullptr);
    }
};

QTEST_MAIN(TstMainLife)
#include "tst_mainlife.moc"
