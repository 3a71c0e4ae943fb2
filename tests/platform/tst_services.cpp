// The Linux implementations of the platform services, on this machine but without changing it: only
// processes the test starts itself, fonts registered with this test process, files in a temp folder.

#include "platform/linux/clock.h"
#include "platform/linux/linuxfolders.h"
#include "platform/linux/linuxfonts.h"
#include "platform/linux/linuxidle.h"
#include "platform/linux/linuxprocesses.h"
#include "platform/linux/linuxvolume.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kv::platform;

class TstServices : public QObject
{
    Q_OBJECT

private slots:
    // The Linux clock's wall reading against the same reading through a date-time, in zones with other
    // offsets (half hours, daylight saving); the zone is changed first, so the reading must follow it.
    void wallReadingFollowsTheZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArrayLiteral("UTC");
        QTest::newRow("Seoul") << QByteArrayLiteral("Asia/Seoul");
        QTest::newRow("New York") << QByteArrayLiteral("America/New_York");
        QTest::newRow("Lord Howe") << QByteArrayLiteral("Australia/Lord_Howe");
    }
    void wallReadingFollowsTheZone()
    {
        QFETCH(QByteArray, zone);
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", zone);
        QThread::msleep(1100); // past the second in which the zone's rules were last read
        struct ThroughDateTime : kv::platform::Clock
        {
            QDateTime now() const override { return QDateTime::currentDateTime(); }
        } throughDateTime;
        kv::platform::LinuxClock clock;
        for (int i = 0; i < 3; ++i) {
            const qint64 fast = clock.wallMsecs();
            const qint64 slow = throughDateTime.wallMsecs();
            QVERIFY2(slow >= fast && slow - fast < 1000, qPrintable(QString::number(slow - fast)));
        }
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    }

    void processNames_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<bool>("match");
        QTest::newRow("same name") << "/opt/k/WK_VIEW.exe"
                                   << "WK_VIEW.exe" << true;
        QTest::newRow("other letter case") << "/opt/k/wk_view.EXE"
                                           << "WK_VIEW.exe" << true;
        QTest::newRow("full path as given") << "/opt/k/WK_VIEW.exe"
                                            << "/OPT/K/wk_view.exe" << true;
        QTest::newRow("windows path") << "C:\\k\\FUP.exe"
                                      << "fup.exe" << true;
        QTest::newRow("prefix only") << "/opt/k/WK_VIEW.exe.bak"
                                     << "WK_VIEW.exe" << false;
        QTest::newRow("folder of that name") << "/opt/WK_VIEW.exe/run"
                                             << "WK_VIEW.exe" << false;
        QTest::newRow("empty wanted") << "/opt/k/x"
                                      << "" << false;
    }

    void processNames()
    {
        QFETCH(QString, executable);
        QFETCH(QString, wanted);
        QFETCH(bool, match);
        QCOMPARE(processNameMatches(executable, wanted), match);
    }

    void processesOfThisMachine()
    {
        LinuxProcesses p;
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(p.isRunning(self.toUpper()));
        QVERIFY(!p.isRunning(QStringLiteral("no-such-program-%1").arg(QCoreApplication::applicationPid())));
        QCOMPARE(p.runAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}), 3);
        QCOMPARE(p.runAndWait(QStringLiteral("/nonexistent/program"), {}), -1);
        QCOMPARE(p.start(QStringLiteral("/nonexistent/program"), {}), qint64(-1));
        const qint64 pid = p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
        QVERIFY(pid > 0);
    }

    // A program whose file an update replaced or removed while it runs is still that program running: it
    // is found by its name, and ended by its path while a file stands there again. Each copy is a program
    // the test starts from its own folder and ends itself.
    void programsWhoseFileWentAreStillFound_data()
    {
        QTest::addColumn<bool>("replaced"); // a new file stands at the path again (else it is gone)
        QTest::addColumn<int>("ended");     // how many copies terminateProgram ends
        QTest::newRow("file replaced") << true << 1;
        QTest::newRow("file removed") << false << 0;
    }
    void programsWhoseFileWentAreStillFound()
    {
        QFETCH(bool, replaced);
        QFETCH(int, ended);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = QStringLiteral("kvcompanion-%1").arg(QCoreApplication::applicationPid());
        const QString program = dir.filePath(name);
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess running;
        running.start(program, {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        const auto stop = qScopeGuard([&running] {
            running.kill();
            running.waitForFinished();
        });
        LinuxProcesses p;
        QTRY_VERIFY(p.isRunning(name));
        QVERIFY(QFile::remove(program));
        if (replaced)
            QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QVERIFY(p.isRunning(name));
        QCOMPARE(p.terminateProgram(program), ended);
        if (ended > 0)
            QVERIFY(running.waitForFinished(5000));
        else
            QCOMPARE(running.state(), QProcess::Running);
    }

    void volumeSerialFromUuid_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<qint64>("serial"); // -1: none
        QTest::newRow("ext4 uuid") << "3f2c1a0b-77aa-4c1e-9f00-0123456789ab" << qint64(0x3F2C1A0B);
        QTest::newRow("fat serial") << "1234-ABCD" << qint64(0x1234ABCD);
        QTest::newRow("lower case") << "1234-abcd" << qint64(0x1234ABCD);
        QTest::newRow("too short") << "12-AB" << qint64(-1);
        QTest::newRow("not hexadecimal") << "12G4-ABCD" << qint64(-1);
    }

    void volumeSerialFromUuid()
    {
        QFETCH(QString, uuid);
        QFETCH(qint64, serial);
        const auto s = serialFromUuid(uuid);
        QCOMPARE(s.has_value(), serial >= 0);
        if (s)
            QCOMPARE(qint64(*s), serial);
    }

    void volumeSerialOfThisMachine()
    {
        QTemporaryDir dir;
        LinuxVolumeSerial v;
        QVERIFY(v.serialOf(dir.path()).has_value());
        QVERIFY(!v.serialOf(dir.path() + QStringLiteral("/missing/x")).has_value());
    }

    void desktopLinkText()
    {
        const QString text = desktopEntryText(QStringLiteral("/opt/kelvora/kelvora-console"), QStringLiteral("켈보라"));
        QVERIFY(text.startsWith(QLatin1String("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("Name=켈보라\n")));
        QVERIFY(text.contains(QLatin1String("Exec=\"/opt/kelvora/kelvora-console\"\n")));
        QVERIFY(text.contains(QLatin1String("Path=/opt/kelvora\n")));
    }

    // The Exec key of a launcher runs the target whatever its path holds: the quoting characters escaped
    // for the launcher, the backslashes once more for the string value, and a '%' doubled so that it is no
    // field code.
    void desktopLinkExecKey_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("exec");
        QTest::newRow("percent") << QStringLiteral("/opt/100%u/run") << QStringLiteral("Exec=\"/opt/100%%u/run\"\n");
        QTest::newRow("double quote") << QStringLiteral("/opt/say \"hi\"/run")
                                      << QStringLiteral("Exec=\"/opt/say \\\\\"hi\\\\\"/run\"\n");
        QTest::newRow("backslash") << QStringLiteral("/opt/a\\b") << QStringLiteral("Exec=\"/opt/a\\\\\\\\b\"\n");
    }
    void desktopLinkExecKey()
    {
        QFETCH(QString, target);
        QFETCH(QString, exec);
        const QString text = desktopEntryText(target, QStringLiteral("a"));
        QVERIFY2(text.contains(exec), qPrintable(text));
    }

    // A link is written into the given folder only, and its name and target cannot add keys of their own
    // to the launcher or leave the folder.
    void desktopLinksStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("written");
        QTest::newRow("plain") << QStringLiteral("관리자_원격지원") << QStringLiteral("/opt/x y/$run.sh") << true;
        QTest::newRow("parent folder") << QStringLiteral("../escape") << QStringLiteral("/opt/a") << false;
        QTest::newRow("sub folder") << QStringLiteral("a/b") << QStringLiteral("/opt/a") << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("/opt/a") << false;
        QTest::newRow("empty") << QString() << QStringLiteral("/opt/a") << false;
        QTest::newRow("line break in the name") << QStringLiteral("a\nExec=evil") << QStringLiteral("/opt/a") << false;
        QTest::newRow("line break in the target")
            << QStringLiteral("a") << QStringLiteral("/opt/a\nExec=evil") << false;
    }
    void desktopLinksStayInTheirFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(bool, written);
        QTemporaryDir root;
        const QString desktop = root.path() + QStringLiteral("/desk");
        LinuxSpecialFolders folders(desktop);
        QCOMPARE(folders.path(DesktopFolder), desktop);
        QCOMPARE(folders.makeDesktopLink(target, name), written);
        const QStringList inDesktop = QDir(desktop).entryList(QDir::Files);
        QCOMPARE(inDesktop.size(), written ? 1 : 0);
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList());
        if (!written)
            return;
        QFile f(desktop + QLatin1Char('/') + name + QStringLiteral(".desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // "$" is quoted for the launcher, and the quoting backslash doubled for the string value.
        QVERIFY2(text.contains(QStringLiteral("Exec=\"/opt/x y/\\\\$run.sh\"\n")), qPrintable(text));
        QCOMPARE(text.count(QLatin1Char('\n')), 6);
    }

    // The idle time counts from the last input once its watch is started; reading it alone starts nothing,
    // so an unwatched counter keeps counting through the operator's input.
    void idleTimeCountsFromTheLastInput()
    {
        LinuxIdleTime idle;
        LinuxIdleTime unwatched;
        idle.watch(QCoreApplication::instance());
        QVERIFY(idle.isWatching());
        QCOMPARE(idle.idleSeconds(), 0u);
        QTest::qWait(1100);
        QCOMPARE(idle.idleSeconds(), 1u);
        QCOMPARE(unwatched.idleSeconds(), 1u);
        QVERIFY(!unwatched.isWatching());
        QObject target;
        QEvent paint(QEvent::UpdateRequest); // not input: the count goes on
        QCoreApplication::sendEvent(&target, &paint);
        QCOMPARE(idle.idleSeconds(), 1u);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&target, &key);
        QCOMPARE(idle.idleSeconds(), 0u);
        QCOMPARE(unwatched.idleSeconds(), 1u);
    }

    void fontsAreRegisteredWithTheApplicationOnly()
    {
        const QString source = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        if (!QFile::exists(source))
            QSKIP("the Noto CJK fonts are not installed");
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("NotoSansCJKkr-Regular.otf"));
        QVERIFY(QFile::copy(source, copy));
        LinuxFonts fonts;
        QCOMPARE(fonts.install({copy, dir.filePath(QStringLiteral("NotoSansCJKkr-Bold.otf"))}), 1);
    }
};

QTEST_MAIN(TstServices)
#include "tst_services.moc"
