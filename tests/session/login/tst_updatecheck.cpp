// The update check against the test server's manifest route.

#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "msgboxanswerer.h"
#include "platform/processes.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "session/login/updatecheck.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include "foundation/text/cp949.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Runs the update check end to end and checks its answer: a manifest is served over HTTP,
// deployment.ini points the check at that server, and func_CheckUpdate compares the listed items
// with files in a temporary programs folder. Around that path, destination mapping, manifest
// parsing and the hand-over of a due update are also called directly. The host has to be written
// to deployment.ini before the check runs, since that is how the check learns where to ask.
// Edition number, log path and updater name are globals shared by the tests, and the edition is
// set once up front.
const QDateTime kListed(QDate(2025, 11, 20), QTime(14, 5, 9));

// Builds a manifest with a single item. The destination fills both SRC and DEST, and the time is
// written to the whole second without a zone, so kListed becomes "2025-11-20 14:05:09". Other
// tests write items with tags such as e, s, d and t and still get them read, so the order of the
// fields matters and not their names.
QByteArray manifest(const QString &edition, const QString &dest, const QDateTime &time)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZEV_MAIN_INFO>"
                          "<FILE><EDITION>%1</EDITION><SRC>/rel/%2</SRC><DEST>%2</DEST><TIME>%3</TIME></FILE>"
                          "</ZEV_MAIN_INFO>")
        .arg(edition, dest, time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .toUtf8();
}

// Creates the parent folders, writes a few bytes and stamps the file with the given modification
// time. It returns false when the file can't be opened or the time can't be set, so callers wrap
// it in QVERIFY; otherwise a row could pass or fail because of a wrong time on disk.
bool writeFileWithTime(const QString &path, const QDateTime &time)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("payload");
    f.flush(); // a later flush would move the time again
    return f.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

class TstUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        // Items listed for edition "32" are the ones that count below; rows with "31" or "T" rely
        // on this value being different.
        gi_EditionIndex = 32;
    }

    void againstTheManifest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fileAgeShift"); // seconds added to the listed time for the installed file
        QTest::addColumn<bool>("update");
        // The installed file is bin/kelvora.dat in every row, stamped with the listed time plus
        // the shift. With shift 0 both times are equal and nothing is due.
        QTest::newRow("same time") << manifest(QStringLiteral("32"), QStringLiteral("bin/kelvora.dat"), kListed) << 0
                                   << false;
        QTest::newRow("one second newer")
            << manifest(QStringLiteral("32"), QStringLiteral("bin/kelvora.dat"), kListed) << 1 << true;
        // An older and a newer file both make the update due, so the check tests for a different
        // time and not for a later one.
        QTest::newRow("one second older")
            << manifest(QStringLiteral("32"), QStringLiteral("bin/kelvora.dat"), kListed) << -1 << true;
        QTest::newRow("listed file missing")
            << manifest(QStringLiteral("32"), QStringLiteral("bin/absent.dat"), kListed) << 0 << true;
        // The file is missing here too, which would be due for edition 32. The expected false
        // therefore comes from the edition alone.
        QTest::newRow("other edition, missing file")
            << manifest(QStringLiteral("31"), QStringLiteral("bin/absent.dat"), kListed) << 0 << false;
        QTest::newRow("test edition's item")
            << manifest(QStringLiteral("T"), QStringLiteral("bin/absent.dat"), kListed) << 0 << false;
        // The backslash has to be turned into a separator before the lookup. Otherwise the file
        // would seem missing and the row would report an update.
        QTest::newRow("windows separators")
            << manifest(QStringLiteral("32"), QStringLiteral("bin\\kelvora.dat"), kListed) << 0 << false;
        QTest::newRow("empty reply") << QByteArray() << 0 << false;
        QTest::newRow("not XML") << QByteArray("<ZEV_MAIN_INFO><FILE><EDITION>32") << 0 << false;
        // The time is the missing fourth field. The item names edition 32 and an absent file, yet
        // without all four fields it does not make an update due.
        QTest::newRow("item with three fields")
            << QByteArray("<a><f><e>32</e><s>x</s><d>bin/absent.dat</d></f></a>") << 0 << false;
        // A broken item ends the check with what was found so far: later items are not looked at.
        const QByteArray missingItem = "<f><e>32</e><s>x</s><d>bin/absent.dat</d><t>2025-11-20 14:05:09</t></f>";
        QTest::newRow("empty item ends the check") << QByteArray("<a><f/>" + missingItem + "</a>") << 0 << false;
        QTest::newRow("three fields end the check")
            << QByteArray("<a><f><e>32</e><s>x</s><d>y</d></f>" + missingItem + "</a>") << 0 << false;
        // The edition is looked at before the number of fields: an item for edition 31 with one
        // field is passed over, while the same shortage in an item for edition 32 ends the check.
        QTest::newRow("short item of another edition is skipped")
            << QByteArray("<a><f><e>31</e></f>" + missingItem + "</a>") << 0 << true;
        // Ending at a broken item keeps the result so far, so the missing file found first still
        // makes the update due.
        QTest::newRow("differing item before a broken one")
            << QByteArray("<a>" + missingItem + "<f/></a>") << 0 << true;
        // An item that points out of the programs folder is refused, however its file looks there.
        QTest::newRow("missing file above the folder is refused")
            << manifest(QStringLiteral("32"), QStringLiteral("../absent.dat"), kListed) << 0 << false;
        // A refused destination is passed over like a foreign edition, and the check goes on to
        // the next item. That differs from a broken item, which ends it.
        QTest::newRow("refused item, then a missing one")
            << QByteArray("<a><f><e>32</e><s>x</s><d>..\\..\\absent.dat</d><t>2025-11-20 14:05:09</t></f>" +
                          missingItem + "</a>")
            << 0 << true;
    }

    // Where a manifest's destination lands: under the programs folder, or nowhere when a ".." could lead
    // out of it (in either separator, after leading separators, anywhere in the path).
    void destinationStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("path"); // empty: refused
        QTest::newRow("plain") << "bin/kelvora.dat"
                               << "/p/bin/kelvora.dat";
        QTest::newRow("windows separators") << "bin\\kelvora.dat"
                                            << "/p/bin/kelvora.dat";
        QTest::newRow("leading separators dropped") << "\\\\bin/x"
                                                    << "/p/bin/x";
        // A segment is refused when it is exactly "..", so names that merely begin with dots or
        // contain them stay allowed.
        QTest::newRow("dots inside a name") << "bin/..x/a...dat"
                                            << "/p/bin/..x/a...dat";
        // The path is joined as text and not normalised: the "./" is still there in the result.
        QTest::newRow("one dot") << "./bin/x"
                                 << "/p/./bin/x";
        QTest::newRow("parent") << "../x"
                                << "";
        QTest::newRow("parent, windows") << "..\\x"
                                         << "";
        QTest::newRow("parent after a leading separator") << "/../x"
                                                          << "";
        // One step down and three up: /p/bin, then /p, then the root, where a further step up
        // stays, which would end at /etc/passwd.
        QTest::newRow("out and deep") << "bin/../../../etc/passwd"
                                      << "";
        // Resolved, this would be /p/bin/x and so inside the folder, but the ".." is refused
        // without working out where it leads.
        QTest::newRow("out and back in") << "../p/bin/x"
                                         << "";
        QTest::newRow("parent alone") << ".."
                                      << "";
        // This resolves to the programs folder itself and is refused by the same rule.
        QTest::newRow("parent at the end") << "bin/.."
                                           << "";
    }
    void destinationStaysInTheFolder()
    {
        QFETCH(QString, dest);
        QFETCH(QString, path);
        QCOMPARE(kv::updateDestination(QStringLiteral("/p"), dest), path);
    }

    // Takes each row through the whole check: installed file, served manifest, configured host,
    // then the answer. The rows naming absent.dat need no extra setup, because only
    // bin/kelvora.dat is written.
    void againstTheManifest()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, fileAgeShift);
        QFETCH(bool, update);
        kv::test::TempProgramFolder folder;
        kv::test::ServerFixture fx;
        QVERIFY(writeFileWithTime(folder.filePath(QStringLiteral("bin/kelvora.dat")), kListed.addSecs(fileAgeShift)));
        // The lambda keeps its own copy of the body, so the route does not depend on the fetched
        // local variable.
        fx->addHttpRoute(QStringLiteral("/ZEV_MAIN_INFO.xml"),
                         [body](const kvts::HttpRequest &, kvts::Dataset &) { return kvts::HttpResponse::text(body); });
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx->httpUrl());

        QCOMPARE(func_CheckUpdate(), update);
        // One request even for the empty and the malformed bodies: a reply that arrives but can't
        // be used is not fetched again, unlike the failed fetch in aFailedFetchIsTriedOnceMore.
        QCOMPARE(fx->httpRequests(QStringLiteral("/ZEV_MAIN_INFO.xml")).size(), 1);
    }

    // A host that can't be reached gives the same answer as a manifest with nothing due, so the
    // program start is not held up by a failed check.
    void unreachableHostMeansNoUpdate()
    {
        kv::test::TempProgramFolder folder;
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), QStringLiteral("http://127.0.0.1:1/"));
        // The manifest name is appended to the configured host, which here already ends in a
        // slash.
        QCOMPARE(kv::updateManifestUrl(), QStringLiteral("http://127.0.0.1:1/ZEV_MAIN_INFO.xml"));
        QVERIFY(!func_CheckUpdate());
    }

    // An update host that accepts the connection and never answers holds the start for the check's limit
    // at most (not a time-out per try, twice), and the log shows the check beginning and ending.
    void silentHostIsGivenUpWithinTheLimit()
    {
        kv::test::TempProgramFolder folder;
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("LOG"))));
        // The trailing slash is needed because file names are appended to gs_LogPath as plain
        // text, as the loop below does too.
        gs_LogPath = folder.filePath(QStringLiteral("LOG")) + QLatin1Char('/');
        QTcpServer silent;
        // Port 0 lets the system pick a free port; serverPort gives the real one once listening
        // has begun.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> held;
        QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (QTcpSocket *c = silent.nextPendingConnection())
                held << c; // read nothing, answer nothing
        });
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), url);

        QElapsedTimer took;
        took.start();
        QVERIFY(!func_CheckUpdate());
        const qint64 ms = took.elapsed();
        // The 1500 ms on top of the limit leave room for a slow machine. On failure the measured
        // time is printed.
        QVERIFY2(ms < kv::updateCheckLimitMs + 1500, qPrintable(QString::number(ms)));
        // Without this the test could pass on a refused connection, which also ends quickly with
        // no update.
        QVERIFY(!held.isEmpty()); // the host did accept

        QStringList lines;
        for (const QString &name : QDir(gs_LogPath).entryList(QDir::Files)) {
            QFile f(gs_LogPath + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // section with start 1 drops the text before the first '-' and keeps the rest, later
            // dashes included, so the comparison does not depend on what precedes it.
            for (const QString &l : kv::cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                lines << l.section(QLatin1Char('-'), 1);
        }
        // Cleared before the comparisons, which may leave the test early, so that the global does
        // not carry this folder into later tests.
        gs_LogPath.clear();
        // Exactly two lines, a start and an end: a second try must not add lines of its own.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Update Check Start : ") + url + QStringLiteral("ZEV_MAIN_INFO.xml"));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("Update Check End : no manifest (")), qPrintable(lines.at(1)));
    }

    // The first request gets a scripted status 500 and the route answers the second with a due
    // item. The update is found only if the check asks again, and the count of 2 confirms both
    // requests arrived.
    void aFailedFetchIsTriedOnceMore()
    {
        kv::test::TempProgramFolder folder;
        kv::test::ServerFixture fx;
        fx->addHttpRoute(QStringLiteral("/ZEV_MAIN_INFO.xml"), [](const kvts::HttpRequest &, kvts::Dataset &) {
            return kvts::HttpResponse::text(manifest(QStringLiteral("32"), QStringLiteral("absent.dat"), kListed));
        });
        kvts::HttpResponse broken = kvts::HttpResponse::text("busy", 500);
        fx->scriptHttp(QStringLiteral("/ZEV_MAIN_INFO.xml"), broken, 1);
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx->httpUrl());

        QVERIFY(func_CheckUpdate());
        QCOMPARE(fx->httpRequests(QStringLiteral("/ZEV_MAIN_INFO.xml")).size(), 2);
    }

    // A manifest past the size ceiling is no manifest (however due its items), and no more of it is held
    // than the ceiling; a manifest just under it is read.
    void manifestSizeCeiling_data()
    {
        QTest::addColumn<qint64>("padding");
        QTest::addColumn<bool>("update");
        // The 4096 bytes left free hold the item and the comment marks, so the whole body stays
        // below the ceiling.
        QTest::newRow("under the ceiling") << qint64(kv::maxManifestBytes - 4096) << true;
        // The padding alone is already one byte past the ceiling, whatever the item adds.
        QTest::newRow("over the ceiling") << qint64(kv::maxManifestBytes + 1) << false;
        QTest::newRow("far over the ceiling") << qint64(16 * 1024 * 1024) << false;
    }
    void manifestSizeCeiling()
    {
        QFETCH(qint64, padding);
        QFETCH(bool, update);
        kv::test::TempProgramFolder folder;
        kv::test::ServerFixture fx;
        // The item comes first and its file is absent, so it would be due if read. A false answer
        // in the large rows therefore comes from the size, as the padding is just an XML comment.
        const QByteArray body = manifest(QStringLiteral("32"), QStringLiteral("absent.dat"), kListed) +
                                QByteArray("<!--") + QByteArray(padding, ' ') + QByteArray("-->");
        fx->addHttpRoute(QStringLiteral("/ZEV_MAIN_INFO.xml"),
                         [body](const kvts::HttpRequest &, kvts::Dataset &) { return kvts::HttpResponse::text(body); });
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx->httpUrl());
        QCOMPARE(func_CheckUpdate(), update);
    }

    // No route is added here, so the fixture's own one answers. It offers nothing due until
    // UPDATE_MANIFEST is set in the server's data, and the next check picks the new value up
    // without a restart.
    void theServersOwnManifestRoute()
    {
        kv::test::TempProgramFolder folder;
        kv::test::ServerFixture fx; // with every procedure set, as the demo's server runs
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx->httpUrl());
        QVERIFY(!func_CheckUpdate());
        fx->data().setValue(QStringLiteral("UPDATE_MANIFEST"),
                            QString::fromUtf8(manifest(QStringLiteral("32"), QStringLiteral("absent.dat"), kListed)));
        QVERIFY(func_CheckUpdate());
    }

    // Seventy items of another edition are followed by one that would be due. The cut happens
    // while parsing and counts items of foreign editions too, so the 71st is dropped before
    // editions are compared.
    void onlyTheFirstSeventyItemsCount()
    {
        kv::test::TempProgramFolder folder;
        QByteArray xml = "<list>";
        for (int i = 0; i < 70; ++i)
            xml += "<f><e>31</e><s>x</s><d>absent.dat</d><t>2025-01-01 00:00:00</t></f>";
        xml += "<f><e>32</e><s>x</s><d>absent.dat</d><t>2025-01-01 00:00:00</t></f></list>";
        QCOMPARE(kv::parseUpdateManifest(xml).items.size(), 70);
        QVERIFY(!kv::updateNeeded(xml, QStringLiteral("32"), folder.path()));
    }

    // A due update: run from a build the updater of the programs folder takes over and the console ends;
    // installed, the package's files are the package manager's, so the user is told and the start goes on.
    void dueUpdateHandOver_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("ends");
        const QString handOver = QStringLiteral("프로그램 업데이트를 실행합니다.");
        const QStringList updater{QStringLiteral("/opt/kv/app/UpdaterKELVORATORV")};
        QTest::newRow("build: the updater takes over") << false << QStringList{handOver} << updater << true << true;
        // The updater is still listed as started because the attempt is recorded; its failure adds
        // a second message and the program does not end.
        QTest::newRow("build: an updater that does not start leaves the program running")
            << false << QStringList{handOver, QStringLiteral("업데이트 프로그램을 실행하지 못했습니다.")} << updater
            << false << false;
        // Nothing is to be started in this row, so the value of the starts column has no effect.
        QTest::newRow("installed: the user is told")
            << true
            << QStringList{QStringLiteral(
                   "새 버전의 프로그램이 나왔습니다.\r\nPC 관리자에게 업데이트 설치를 요청하세요.")}
            << QStringList() << true << false;
    }

    void dueUpdateHandOver()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, started);
        QFETCH(bool, starts);
        QFETCH(bool, ends);
        kv::platform::FakeProcesses processes;
        // A positive number stands for a started process and -1 for a failed start.
        processes.startResult = starts ? 4242 : -1;
        kv::platform::setProcesses(&processes);
        // A failed QCOMPARE returns from the test at once. The guard still takes the pointer to
        // the local fake back out, so it can't be used after it is gone.
        const auto restore = qScopeGuard([] { kv::platform::setProcesses(nullptr); });
        gs_UpdaterName = QStringLiteral("UpdaterKELVORATORV");
        kv::ProgramLayout layout;
        layout.installed = installed;
        // The two folders differ on purpose: the expected updater path is under programsFolder, so
        // taking programFolder instead would fail the comparison.
        layout.programFolder = QStringLiteral("/home/staff/.local/share/kelvora");
        layout.programsFolder = QStringLiteral("/opt/kv/app");
        kv::test::MsgBoxAnswerer boxes;
        // One OK is queued for each expected message; the texts and their order are compared
        // afterwards.
        for (qsizetype i = 0; i < messages.size(); ++i)
            boxes.ok();

        QCOMPARE(kv::handOverUpdate(layout), ends);
        QCOMPARE(boxes.texts(), messages);
        QCOMPARE(processes.started, started);
        QVERIFY(processes.terminated.isEmpty());
    }
};

QTEST_MAIN(TstUpdateCheck)
#include "tst_updatecheck.moc"
