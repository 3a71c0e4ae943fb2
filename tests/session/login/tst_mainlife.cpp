// Start-up rules of the main window that need no window: log pruning, the server-mode defaults and the
// account of the program folder.

#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/text/cp949.h"
#include "msgboxanswerer.h"
#include "platform/registry.h"
#include "platform_fakes.h"
#include "session/login/mainlife.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTest>

class TstMainLife : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void pruneRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<bool>("kept");
        // For dated names the name decides, not the time of writing: old daily logs go although
        // they were written today, and today's logs stay although they were last written in
        // December.
        const QDateTime recent(QDate(2024, 3, 15), QTime(8, 0));
        const QDateTime old(QDate(2023, 12, 1), QTime(8, 0));
        // Today is 2024-03-15; the limit is 2024-02-15.
        QTest::newRow("daily log two months old") << "20240101.log" << recent << false;
        // The limit day itself is kept: one month before 15 March is 15 February, so 20240215
        // stays and 20240214 goes.
        QTest::newRow("daily log on the limit") << "20240215.log" << recent << true;
        QTest::newRow("daily log a day before the limit") << "20240214.log" << recent << false;
        QTest::newRow("today's daily log") << "20240315.log" << old << true;
        // Eight leading digits are enough for a daily file, so the rest of the name and its
        // extension do not matter.
        QTest::newRow("today's date with any suffix") << "20240315_upload.txt" << old << true;
        QTest::newRow("today's timer log") << "2024-03-15.log" << old << true;
        QTest::newRow("timer log within the month") << "2024-02-20.log" << old << true;
        QTest::newRow("old timer log") << "2024-01-01.log" << recent << false;
        // This name carries no date, so here the modification time decides: the same file stays
        // when recent and goes when old.
        QTest::newRow("caller-ID log written today") << "CIDLOG.log" << recent << true;
        QTest::newRow("caller-ID log untouched for months") << "CIDLOG.log" << old << false;
        // A name that is neither dated nor the caller-ID log is deleted however new it is. The
        // rows after it are near misses of the two date forms: too few digits, a letter in eighth
        // place, and underscores for dashes.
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
        // Today is passed in, so the result does not depend on the day the test runs.
        QCOMPARE(kv::keepLogFile(name, QDate(2024, 3, 15), modified), kept);
    }

    void pruneFolderLeavesFoldersAndDeletesOnlyOldFiles()
    {
        kv::test::TempProgramFolder folder;
        const QString log = folder.filePath(QStringLiteral("LOG"));
        // The folder bears an old date on purpose: by name alone it would be pruned, so it shows
        // that only files are deleted.
        QVERIFY(QDir().mkpath(log + QStringLiteral("/20200101")));
        for (const char *n : {"20200101.log", "20240315.log", "2024-03-15.log", "CIDLOG.log", "abc.log"}) {
            QFile f(log + QLatin1Char('/') + QLatin1String(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        // Its age is judged by modification time, so the time is set to the day before the pruning
        // date instead of being left at the real moment of creation. The file has to be open for
        // setFileTime, and ReadWrite opens it without truncating it.
        QFile cid(log + QStringLiteral("/CIDLOG.log"));
        QVERIFY(cid.open(QIODevice::ReadWrite));
        QVERIFY(cid.setFileTime(QDateTime(QDate(2024, 3, 14), QTime(9, 0)), QFileDevice::FileModificationTime));
        cid.close();

        const QStringList deleted = kv::pruneLogFolder(log, QDate(2024, 3, 15));
        // Of the five files, one goes for its old date and one for its unknown name.
        QCOMPARE(deleted, (QStringList{QStringLiteral("20200101.log"), QStringLiteral("abc.log")}));
        QStringList left = QDir(log).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        // Both lists are sorted the same way, because entryList has an ordering of its own and the
        // comparison is by position.
        left.sort();
        QStringList expected{QStringLiteral("20200101"), QStringLiteral("20240315.log"),
                             QStringLiteral("2024-03-15.log"), QStringLiteral("CIDLOG.log")};
        expected.sort();
        QCOMPARE(left, expected);
    }

    // Within the month the folder keeps no more than its limit: the oldest files go first (by the time
    // they were last written), whatever their names, until the rest fit; files the month rule deletes do
    // not count.
    void pruneFolderKeepsItsSizeLimit()
    {
        kv::test::TempProgramFolder folder;
        const QString log = folder.filePath(QStringLiteral("LOG"));
        QVERIFY(QDir().mkpath(log));
        // Names and modification times disagree on purpose: 20240310 has the oldest name within
        // the month but was written on day 14, so it outlives 20240311 and 2024-03-12. The 5000
        // bytes of 20200101 fall to the month rule and must not use up the limit.
        const struct
        {
            const char *name;
            int day; // of March 2024, the modification time
            int bytes;
        } files[] = {{"20240310.log", 14, 400}, {"20240311.log", 11, 300}, {"2024-03-12.log", 12, 200},
                     {"CIDLOG.log", 13, 100},   {"20240315.log", 15, 100}, {"20200101.log", 1, 5000}};
        for (const auto &f : files) {
            QFile file(log + QLatin1Char('/') + QLatin1String(f.name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(f.bytes, 'x'));
            // The bytes must reach the disk before the time is set, since a later write from the
            // buffer would renew the modification time.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(QDateTime(QDate(2024, 3, f.day), QTime(9, 0)), QFileDevice::FileModificationTime));
        }
        // 1100 bytes within the month; at most 600 stay: 20240311 (day 11) and 2024-03-12 (day 12) go.
        QStringList deleted = kv::pruneLogFolder(log, QDate(2024, 3, 15), 600);
        // The month rule's deletion comes first, then the size rule's from the oldest on: 1100
        // less 300 is 800, less 200 is 600, which fits exactly, so CIDLOG from day 13 stays.
        QCOMPARE(deleted, (QStringList{QStringLiteral("20200101.log"), QStringLiteral("20240311.log"),
                                       QStringLiteral("2024-03-12.log")}));
        QStringList left = QDir(log).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, (QStringList{QStringLiteral("20240310.log"), QStringLiteral("20240315.log"),
                                    QStringLiteral("CIDLOG.log")}));
        // Within the limit nothing more goes.
        QVERIFY(kv::pruneLogFolder(log, QDate(2024, 3, 15), 600).isEmpty());
        // A limit of 0 means keep nothing, not unlimited: the three remaining files all go,
        // today's log among them.
        QCOMPARE(kv::pruneLogFolder(log, QDate(2024, 3, 15), 0).size(), 3);
    }

    void serverModeDefaults()
    {
        kv::test::TempProgramFolder folder; // no deployment.ini: the built-in settings
        // Reads the settings again now that the program folder has changed; otherwise those loaded
        // for an earlier folder would still apply.
        kv::reloadDeployment();
        gi_EditionIndex = 32;
        kv::applyEditionStrings();
        // Expected hosts are taken from the built-in deployment, so only ports and paths are
        // spelled out here.
        const kv::Deployment d = kv::builtInDeployment();

        // The slot runs T, then R, then X on the same globals without a reset, because what each
        // mode leaves behind is the thing being checked.
        USER_INFO.GUBUN = QStringLiteral("T");
        kv::applyServerModeDefaults();
        QCOMPARE(gs_ServerHost, d.testHost);
        QCOMPARE(gi_ServerPort, 8995);
        QVERIFY(gs_UrlMainHome.contains(QLatin1String(":8092")));
        QVERIFY(gs_UrlGeocode.endsWith(QLatin1String("/linkage/kakao/kakaoGISXY_V02.asp")));

        // Production after test replaces every test default.
        USER_INFO.GUBUN = QStringLiteral("R");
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

    // Every built-in address of both server modes for the running edition.
    void serverModeAddresses_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("expected");
        const kv::Deployment d = kv::builtInDeployment();
        const QString t = d.testWebHost;
        // One entry per global with its address in both modes. Production spreads the pages over
        // several hosts, while test uses a single host and tells the services apart by port: 8080,
        // 8081, 8083, 8092 and 8093. The geocode page differs in path too, lying at the root of
        // its production host but under /linkage/kakao in test.
        const struct
        {
            const char *global;
            QString production;
            QString test;
        } rows[] = {
            {"gs_UrlSpeedLogin", d.adminHost + "/LINKAGE/LINKAGE_SPEED_LOGIN.asp",
             t + ":8080/LINKAGE/LINKAGE_SPEED_LOGIN.asp"},
            {"gs_UrlWorkAttend", d.qrHost + "/", t + ":8093/"},
            {"gs_UrlAddrMap", d.staticHost + "/QLX/daumMap.html", t + ":8081/QLX/daumMap.html"},
            {"gs_UrlAddrWkView", d.staticHost + "/QLX/daumMapWK.html", t + ":8081/QLX/daumMapWK.html"},
            {"gs_UrlStoreAroundMap", d.staticHost + "/QLX/daumMapWKOrd.html", t + ":8081/QLX/daumMapWKOrd.html"},
            {"gs_UrlWorkControlMap", d.adminHost + "/linkage/kakao/kakaoMultiMap_V03.html",
             t + ":8080/linkage/kakao/kakaoMultiMap_V03.html"},
            {"gs_UrlMainHome", d.consoleHost + "/", t + ":8092/"},
            {"gs_UrlAddr", d.adminHost + "/linkage/kakao/kakao_addr_sch.asp",
             t + ":8080/linkage/kakao/kakao_addr_sch.asp"},
            {"gs_UrlPolygonView", d.adminHost + "/linkage/kakao/map_polygon_view.html",
             t + ":8080/linkage/kakao/map_polygon_view.html"},
            {"gs_UrlPolygonDraw", d.adminHost + "/linkage/kakao/map_polygon_draw.html",
             t + ":8080/linkage/kakao/map_polygon_draw.html"},
            {"gs_UrlGeocode", d.mapServiceHost + "/kakaoGISXY_V02.asp", t + ":8080/linkage/kakao/kakaoGISXY_V02.asp"},
            {"gs_UrlWordAddrAdd", d.consoleHost + "/popup/word_addr_info.asp", t + ":8092/popup/word_addr_info.asp"},
            {"gs_UrlImageDelete", d.adminHost + "/linkage/fileDelete.asp", t + ":8080/linkage/fileDelete.asp"},
            {"gs_UrlImageUpload", d.adminHost + "/linkage/fileUpload.asp", t + ":8080/linkage/fileUpload.asp"},
            {"gs_UrlImageDown", d.imageHost + "/", t + ":8083/"},
        };
        // Each entry becomes two rows, so 15 entries give 30, and host and port in both modes
        // bring the table to 34. The mode is part of the row name to keep the names distinct.
        for (const auto &row : rows) {
            QTest::addRow("R %s", row.global) << "R" << row.global << row.production;
            QTest::addRow("T %s", row.global) << "T" << row.global << row.test;
        }
        QTest::newRow("R host") << "R"
                                << "gs_ServerHost" << d.prodHost;
        // The port is given as text because the expected column holds strings; the slot converts
        // gi_ServerPort to match.
        QTest::newRow("R port") << "R"
                                << "gi_ServerPort"
                                << "7996";
        QTest::newRow("T host") << "T"
                                << "gs_ServerHost" << d.testHost;
        QTest::newRow("T port") << "T"
                                << "gi_ServerPort"
                                << "8995";
    }

    void serverModeAddresses()
    {
        QFETCH(QString, mode);
        QFETCH(QString, global);
        QFETCH(QString, expected);
        kv::test::TempProgramFolder folder; // no deployment.ini: the built-in settings
        kv::reloadDeployment();
        // Clears what the previous row set, so an address that is no longer assigned cannot pass
        // on an old value. The edition and mode are set after this, so that the reset cannot undo
        // them.
        kv::resetGlobals();
        gi_EditionIndex = 32;
        kv::applyEditionStrings();
        USER_INFO.GUBUN = mode;
        kv::applyServerModeDefaults();
        // Maps the names used in the table to the current values. It has to be built after the
        // defaults are applied, and a new global needs an entry both here and in the table.
        const QMap<QString, QString> values{
            {QStringLiteral("gs_ServerHost"), gs_ServerHost},
            {QStringLiteral("gi_ServerPort"), QString::number(gi_ServerPort)},
            {QStringLiteral("gs_UrlSpeedLogin"), gs_UrlSpeedLogin},
            {QStringLiteral("gs_UrlWorkAttend"), gs_UrlWorkAttend},
            {QStringLiteral("gs_UrlAddrMap"), gs_UrlAddrMap},
            {QStringLiteral("gs_UrlAddrWkView"), gs_UrlAddrWkView},
            {QStringLiteral("gs_UrlStoreAroundMap"), gs_UrlStoreAroundMap},
            {QStringLiteral("gs_UrlWorkControlMap"), gs_UrlWorkControlMap},
            {QStringLiteral("gs_UrlMainHome"), gs_UrlMainHome},
            {QStringLiteral("gs_UrlAddr"), gs_UrlAddr},
            {QStringLiteral("gs_UrlPolygonView"), gs_UrlPolygonView},
            {QStringLiteral("gs_UrlPolygonDraw"), gs_UrlPolygonDraw},
            {QStringLiteral("gs_UrlGeocode"), gs_UrlGeocode},
            {QStringLiteral("gs_UrlWordAddrAdd"), gs_UrlWordAddrAdd},
            {QStringLiteral("gs_UrlImageDelete"), gs_UrlImageDelete},
            {QStringLiteral("gs_UrlImageUpload"), gs_UrlImageUpload},
            {QStringLiteral("gs_UrlImageDown"), gs_UrlImageDown},
        };
        // A name absent from the map would yield an empty string below; this check reports it as
        // an unknown name instead of a wrong address.
        QVERIFY(values.contains(global));
        QCOMPARE(values.value(global), expected);
    }

    // The test edition's production endpoint and edition row 2's own production hosts.
    void editionSpecialCases()
    {
        kv::test::TempProgramFolder folder;
        kv::reloadDeployment();
        const kv::Deployment d = kv::builtInDeployment();
        // The flag selects the test edition. In production it gets its own host and port 7995 in
        // place of 7996, while in test mode the port stays 8995 as for the others.
        const kv::Endpoint testEdition = kv::defaultEndpoint(QLatin1Char('R'), true);
        QCOMPARE(testEdition.host, d.prodTestEditionHost);
        QCOMPARE(testEdition.port, 7995);
        QCOMPARE(kv::defaultEndpoint(QLatin1Char('T'), true).port, 8995);

        // The flag selects edition row 2, which replaces the admin and attendance hosts in
        // production. The work control map stays on the common admin host, so the replacement goes
        // by address and not by host name throughout.
        const QMap<QString, QString> row2 = kv::defaultWebAddresses(QLatin1Char('R'), true);
        QCOMPARE(row2.value(QStringLiteral("ADMIN_PAGE")), d.row2AdminHost + "/LINKAGE/LINKAGE_SPEED_LOGIN.asp");
        QCOMPARE(row2.value(QStringLiteral("WORK_ATTEND")), d.row2QrHost + "/");
        QCOMPARE(row2.value(QStringLiteral("WORK_CONTROL")), d.adminHost + "/linkage/kakao/kakaoMultiMap_V03.html");
        // In test mode the row 2 flag makes no difference to this address, which still comes from
        // the shared test host.
        QCOMPARE(kv::defaultWebAddresses(QLatin1Char('T'), true).value(QStringLiteral("ADMIN_PAGE")),
                 d.testWebHost + ":8080/LINKAGE/LINKAGE_SPEED_LOGIN.asp");
    }

    void deploymentFileReplacesTheDefaults()
    {
        kv::test::TempProgramFolder folder;
        QFile ini(folder.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[endpoint]\r\nT_host=127.0.0.1\r\nT_port=4100\r\n[hosts]\r\ntest=http://127.0.0.1\r\n"
                  "[web_T]\r\nMAIN_HOME=http://127.0.0.1:4200/home\r\n");
        // Closing writes out the buffered text, which the reload needs to find on disk.
        ini.close();
        kv::reloadDeployment();
        kv::resetGlobals();
        gi_EditionIndex = 32;
        kv::applyEditionStrings();
        USER_INFO.GUBUN = QStringLiteral("T");
        kv::applyServerModeDefaults();
        QCOMPARE(gs_ServerHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(gi_ServerPort, 4100);
        QCOMPARE(gs_UrlMainHome, QStringLiteral("http://127.0.0.1:4200/home"));
        QCOMPARE(gs_UrlImageDown, QStringLiteral("http://127.0.0.1:8083/"));
        // Moves the program folder to one without a deployment.ini and reloads, so the loopback
        // addresses do not stay loaded for later slots.
        kv::test::TempProgramFolder empty;
        kv::reloadDeployment();
    }

    // The start's account of the program folder: where it is, what was copied in, which deployment files
    // exist; a folder that could not be prepared is also shown to the user.
    void programFolderReport_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("boxes");
        // The temporary path is not known when the table is filled, so the rows hold the marker
        // <home>, and the slot puts the real path in.
        QTest::newRow("first start, installed")
            << QString()
            << QStringList{QStringLiteral("Program Folder : <home> (installed, programs in /pkg)"),
                           QStringLiteral("Program Folder : made for this user"),
                           QStringLiteral("Program Folder : shipped defaults copied: DOC/addr1.dat"),
                           QStringLiteral("Deployment Settings : <home>/deployment.ini")}
            << 0;
        // An error does not cut the report short: it adds one line before the deployment settings
        // and one message box, and the other lines stay the same.
        QTest::newRow("folder not made")
            << QStringLiteral("cannot make the program folder <home>")
            << QStringList{QStringLiteral("Program Folder : <home> (installed, programs in /pkg)"),
                           QStringLiteral("Program Folder : made for this user"),
                           QStringLiteral("Program Folder : shipped defaults copied: DOC/addr1.dat"),
                           QStringLiteral("Program Folder Err : cannot make the program folder <home>"),
                           QStringLiteral("Deployment Settings : <home>/deployment.ini")}
            << 1;
    }

    void programFolderReport()
    {
        QFETCH(QString, error);
        QFETCH(QStringList, lines);
        QFETCH(int, boxes);
        kv::test::TempLogFolders folders;
        QVERIFY(folders.isValid());
        // Fixes the date, and with it the name of the log file read back below, 20260102.log.
        kv::platform::FakeClock clock{QDateTime(QDate(2026, 1, 2), QTime(9, 0))};
        kv::platform::setClock(&clock);
        // A failed check leaves the slot at once, so the reset is tied to the scope. The guard is
        // declared after the clock and therefore runs before the clock is destroyed, leaving no
        // pointer to a dead object.
        const auto restore = qScopeGuard([] { kv::platform::setClock(nullptr); });
        const QString home = folders.path();
        // An empty file will do, because the report only lists which deployment files exist.
        QFile deployment(home + QStringLiteral("/deployment.ini"));
        QVERIFY(deployment.open(QIODevice::WriteOnly));
        deployment.close();

        kv::ProgramLayout layout;
        layout.installed = true;
        layout.programFolder = home;
        layout.programsFolder = QStringLiteral("/pkg");
        // The first path does not exist and must be left out of the report, so the expected lines
        // name only the second.
        layout.deploymentFiles = {QStringLiteral("/nowhere/etc/kelvora/deployment.ini"),
                                  home + QStringLiteral("/deployment.ini")};
        kv::FolderPreparation prep;
        prep.created = true;
        prep.copied = {QStringLiteral("DOC/addr1.dat")};
        prep.error = QString(error).replace(QStringLiteral("<home>"), home);
        kv::test::MsgBoxAnswerer answers;
        // The answers are lined up before the call, one for each expected box, so that a box is
        // answered as soon as it appears.
        for (int i = 0; i < boxes; ++i)
            answers.ok();

        kv::logProgramFolder(layout, prep);

        QFile log(folders.logPath() + QStringLiteral("20260102.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QStringList written;
        // Log lines are CP949 text ending in CRLF. Taking everything after the first dash removes
        // the prefix written before the message, and later dashes, such as those in a path, are
        // kept.
        for (const QString &line : kv::cp949::decode(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            written << line.section(QLatin1Char('-'), 1);
        for (QString &line : lines)
            line.replace(QStringLiteral("<home>"), home);
        QCOMPARE(written, lines);
        QCOMPARE(answers.shownCount(), boxes);
        // Without a box there is no last one to look at, so the text is checked only when one was
        // expected.
        if (boxes)
            QVERIFY(answers.last().text.endsWith(prep.error));
    }

    void browserEmulationOnlyWhereTheKeyExists()
    {
        kv::platform::FakeRegistry reg;
        kv::platform::setRegistry(&reg);
        // With no key present nothing is returned and nothing is written: the keys are looked for,
        // never created.
        QVERIFY(kv::applyBrowserEmulation(QStringLiteral("kelvora-console")).isEmpty());
        QVERIFY(reg.writes.isEmpty());

        // Only the second key exists now, so a single write to it, and its name alone in the
        // result, shows that each key is judged separately.
        reg.keys << kv::browserEmulationKeys().at(1);
        QCOMPARE(kv::applyBrowserEmulation(QStringLiteral("kelvora-console")),
                 QStringList{kv::browserEmulationKeys().at(1)});
        QCOMPARE(reg.writes, QStringList{kv::browserEmulationKeys().at(1) + QStringLiteral("|kelvora-console=0")});
        // The registry object is local to this slot, so the global pointer is cleared before it
        // goes out of scope.
        kv::platform::setRegistry(nullptr);
    }
};

// The folder report can show a message box, so this test needs more than a core application.
QTEST_MAIN(TstMainLife)
#include "tst_mainlife.moc"
