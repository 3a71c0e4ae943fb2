// The device and printer set-up: the rules for rates and ports, the serial channels on a pseudo-terminal
// pair, the network printer on a local listener and the platform printer, and the caller-ID library's
// Linux stand-in.

#include "devices/callerid.h"
#include "devices/channels.h"
#include "devices/devicerules.h"
#include "devices/labelprinter.h"
#include "devices/sounds.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/log.h"
#include "foundation/system/standins.h"
#include "foundation/text/cp949.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QPrinterInfo>
#include <QSerialPort>
#include <QSoundEffect>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <pty.h>
#include <unistd.h>

namespace {

// Records the sounds that start, instead of playing them.
struct RecordingSounds : kv::devices::SoundPlayer
{
    // The indexes in the order the sounds started, which the tests compare with the expected list.
    QList<int> played;
    void play(int index) override { played << index; }
    // Constructing the object installs it as the player, and the destructor withdraws the pointer
    // again, so nothing later can reach a recorder that has gone out of scope. It must stay alive
    // until the queued sounds have been processed.
    RecordingSounds() { kv::devices::setSoundPlayer(this); }
    ~RecordingSounds() override { kv::devices::setSoundPlayer(nullptr); }
};

// A pseudo-terminal pair: the slave's path is a serial port name the console can open.
struct PtyPair
{
    // -1 means not opened; the destructor closes only descriptors of zero or more.
    int master = -1;
    int slave = -1;
    QString slavePath;
    PtyPair()
    {
        char name[256] = {};
        // One call fills both descriptors and the slave's path. If it fails, slavePath stays
        // empty, so a test can check the path before using the pair. The slave descriptor is kept
        // open here as well, so the pair survives the console closing its own end.
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slavePath = QString::fromLocal8Bit(name);
    }
    ~PtyPair()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};

// Sends the log to a temporary folder and fixes the clock at one morning, so the name of the daily
// log file is known in advance. Create it before the call whose log lines are to be read.
struct LogRig
{
    kv::test::TempLogFolders folders;
    kv::platform::ScopedFakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 0))};
    // Reads the whole day's log, decoded from code page 949. A file that cannot be opened reads as
    // empty text.
    QString text() const
    {
        QFile f(folders.logPath() + kv::dailyLogName(QDate(2026, 3, 4)));
        return f.open(QIODevice::ReadOnly) ? kv::cp949::decode(f.readAll()) : QString();
    }
};

// The printer record holds its channels as raw pointers, and the test that opened one has to free
// it. Deleting null does nothing, so all four can be handled without asking which type was opened.
// Setting them to null lets the same record be opened again.
void freeChannels(TPRINT_SET &p)
{
    delete p.PRT_COM;
    delete p.PRT_CLT;
    delete p.PRT_USB;
    delete p.PRT_LPT;
    p.PRT_COM = nullptr;
    p.PRT_CLT = nullptr;
    p.PRT_USB = nullptr;
    p.PRT_LPT = nullptr;
}

} // namespace

class TstDevices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void serialRates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rate");
        QTest::newRow("known 4800") << "4800" << 4800;
        QTest::newRow("known 115200") << "115200" << 115200;
        // 14400 is a valid number but not an accepted rate, so the port's current rate (1200 here)
        // stands. Text that is no number at all takes 9600 instead.
        QTest::newRow("unknown number keeps the port's rate") << "14400" << 1200;
        QTest::newRow("not a number means 9600") << "abc" << 9600;
        QTest::newRow("empty means 9600") << "" << 9600;
    }
    void serialRates()
    {
        QFETCH(QString, text);
        QFETCH(int, rate);
        // The current rate 1200 differs from 9600 and from the known rates in the rows, so the
        // result shows which rule was applied.
        QCOMPARE(kv::devices::serialBaudRate(text, 1200), rate);
    }

    void networkPrinterPorts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("port");
        // The record's text default is the serial "9600"; a missing key must not turn into that port.
        QTest::newRow("key missing") << "9600" << false << 9100;
        QTest::newRow("not a number") << "abc" << true << 9100;
        // Cut to 16 bits, 70000 would become 4464; the expected 9100 shows that the range is
        // checked before the number is narrowed.
        QTest::newRow("out of range") << "70000" << true << 9100;
        QTest::newRow("zero") << "0" << true << 9100;
        QTest::newRow("given") << "9101" << true << 9101;
    }
    void networkPrinterPorts()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(int, port);
        QCOMPARE(int(kv::devices::networkPrinterPort(text, present)), port);
    }

    void callerIdDeviceNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("COM5") << "COM5" << 5;
        // Two digits, to show that the whole number is read and not just one digit. A name without
        // digits falls back to device 1.
        QTest::newRow("COM12") << "COM12" << 12;
        QTest::newRow("no digits") << "ttyS" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void callerIdDeviceNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(kv::devices::callerIdDeviceNumber(name), number);
    }

    void serialCallerIdBoxOpensOnAPseudoTerminal()
    {
        PtyPair pty;
        QVERIFY(!pty.slavePath.isEmpty());
        // Declared after the pair, so the port is destroyed first, while the pseudo-terminal still
        // exists.
        QSerialPort port;
        QString error;
        QVERIFY2(kv::devices::openSerialPort(port, pty.slavePath, QStringLiteral("19200"), &error), qPrintable(error));
        QVERIFY(port.isOpen());
        QCOMPARE(port.baudRate(), 19200);
        // What the box sends arrives on the console's side.
        QCOMPARE(::write(pty.master, "0101234567\r", 11), ssize_t(11));
        QTRY_VERIFY(port.bytesAvailable() >= 11 || port.waitForReadyRead(50));
        QVERIFY(port.readAll().startsWith("0101234567"));
    }

    void serialPrinterIsTestedAndLeftClosed()
    {
        LogRig rig;
        PtyPair pty;
        TPRINT_SET p;
        p.Use_yn = true;
        p.iType = 0;
        p.PRTNAME = pty.slavePath;
        p.Rate = QStringLiteral("38400");
        // The first argument is the printer's number: it comes back as the channel's Tag property
        // and in the log prefix, PRT1 here and PRT2 below.
        kv::devices::openPrinterChannel(1, p, {}, true);
        QVERIFY(p.PRT_COM);
        QVERIFY(!p.PRT_COM->isOpen());
        QCOMPARE(p.PRT_COM->property("Tag").toInt(), 1);
        QVERIFY(!rig.text().contains(QStringLiteral("PRT1_COM_ERR")));
        // Leaves PRT_COM null, so the check after the next open can only pass on a newly made
        // channel.
        freeChannels(p);

        p.PRTNAME = QStringLiteral("/nonexistent/ttyKV0");
        kv::devices::openPrinterChannel(2, p, {}, true);
        QVERIFY(p.PRT_COM); // kept, closed, for a later print attempt
        QVERIFY(!p.PRT_COM->isOpen());
        QVERIFY(rig.text().contains(QStringLiteral("PRT2_COM_ERR : ")));
        freeChannels(p);
    }

    void networkPrinterConnectsToItsPort()
    {
        LogRig rig;
        QTcpServer listener;
        // Port 0 lets the system pick a free port. For a network printer the port travels in Rate,
        // the field that holds the baud rate of a serial one.
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        TPRINT_SET p;
        p.Use_yn = true;
        p.iType = 1;
        p.PRTNAME = QStringLiteral("127.0.0.1");
        p.Rate = QString::number(listener.serverPort());
        kv::devices::openPrinterChannel(3, p, {}, true);
        QVERIFY(p.PRT_CLT);
        // No event loop has run since the call, so openPrinterChannel itself must wait until the
        // connection stands. The listener need not have accepted it yet: the system completes the
        // connection while it is still queued.
        QCOMPARE(p.PRT_CLT->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(p.PRT_CLT->peerPort(), listener.serverPort());
        QVERIFY(listener.waitForNewConnection(1000));
        QVERIFY(!rig.text().contains(QStringLiteral("_CLT_ERR")));
        freeChannels(p);
    }

    void networkPrinterWithNobodyListeningIsLogged()
    {
        LogRig rig;
        // Listening briefly and closing again yields a port number that nobody is listening on, so
        // the connection is refused.
        quint16 freePort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            freePort = probe.serverPort();
        }
        TPRINT_SET p;
        p.Use_yn = true;
        p.iType = 1;
        p.PRTNAME = QStringLiteral("127.0.0.1");
        p.Rate = QString::number(freePort);
        kv::devices::openPrinterChannel(4, p, {}, true);
        // As with the serial port, the channel object is kept after a failure; only its state and
        // the log tell that it is not connected.
        QVERIFY(p.PRT_CLT);
        QVERIFY(p.PRT_CLT->state() != QAbstractSocket::ConnectedState);
        QVERIFY2(rig.text().contains(QStringLiteral("PRT4_CLT_ERR : ")), qPrintable(rig.text()));
        freeChannels(p);
    }

    void platformPrinterFallsBackToTheDefault_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("USB / system printer") << 2;
        QTest::newRow("parallel port") << 3;
    }
    void platformPrinterFallsBackToTheDefault()
    {
        QFETCH(int, type);
        LogRig rig;
        TPRINT_SET p;
        p.Use_yn = true;
        p.iType = type;
        p.PRTNAME = QStringLiteral("a printer long removed");
        kv::devices::openPrinterChannel(1, p, kv::devices::installedPrinterNames(), true);
        QObject *channel = type == 2 ? p.PRT_USB : p.PRT_LPT;
        // The cast gives null for a missing channel and for one of another class, so one check
        // covers both.
        auto *printer = qobject_cast<kv::devices::PlatformPrinter *>(channel);
        QVERIFY(printer);
        // The name is not installed: the default printer, or a PDF printer where none is installed.
        const QString def = QPrinterInfo::defaultPrinter().printerName();
        // The outcome depends on the machine running the test: with no default printer the channel
        // must be a PDF printer, otherwise it must have taken the default one.
        if (def.isEmpty())
            QVERIFY(printer->isPdf());
        else
            QCOMPARE(printer->selectedName(), def);
        freeChannels(p);
    }

    void unusedPrinterOpensNothing()
    {
        TPRINT_SET p;
        // The type asks for a network printer, but Use_yn decides first: all four channel pointers
        // stay null.
        p.Use_yn = false;
        p.iType = 1;
        kv::devices::openPrinterChannel(1, p, {}, false);
        QVERIFY(!p.PRT_COM && !p.PRT_CLT && !p.PRT_USB && !p.PRT_LPT);
    }

    // Two mute values per row, because the setting counts twice: when the sound is requested and
    // again when it is about to start. Only "0" lets a sound through in these rows.
    void soundsPlayByIndexUnlessMuted_data()
    {
        QTest::addColumn<QString>("muteAtRequest");
        QTest::addColumn<QString>("muteAtStart");
        QTest::addColumn<QList<int>>("played");
        QTest::newRow("allowed") << "0"
                                 << "0" << QList<int>{3, 7};
        QTest::newRow("muted before the request") << "1"
                                                  << "1" << QList<int>{};
        QTest::newRow("muted before the sound starts") << "0"
                                                       << "1" << QList<int>{};
        QTest::newRow("not yet read means silent") << ""
                                                   << "" << QList<int>{};
    }
    void soundsPlayByIndexUnlessMuted()
    {
        QFETCH(QString, muteAtRequest);
        QFETCH(QString, muteAtStart);
        QFETCH(QList<int>, played);
        RecordingSounds sounds;
        USER_SET.MuteSound = muteAtRequest;
        kv::devices::proc_playsound(3);
        kv::devices::proc_playsound(7);
        QVERIFY(sounds.played.isEmpty()); // the caller never waits for a sound
        USER_SET.MuteSound = muteAtStart;
        // Runs the queued starts. The mute setting was changed just before, so a sound requested
        // while allowed can still be silenced here.
        QCoreApplication::processEvents();
        QCOMPARE(sounds.played, played);
    }

    // The real player's effects belong to the application object and go with it at the end of the run
    // (freed at the process's exit instead, they crashed it); one that went is made again on the next play.
    void soundEffectsGoWithTheApplication()
    {
        // The setting is global and keeps whatever the previous test's last row left in it, so it
        // is set afresh.
        USER_SET.MuteSound = QStringLiteral("0");
        auto effects = [] { return QCoreApplication::instance()->findChildren<QSoundEffect *>(); };
        // Counts are compared with this starting value, since the application object may already
        // own effects.
        const auto before = effects().size();
        kv::devices::soundPlayer().play(3);
        QCOMPARE(effects().size(), before + 1);
        delete effects().constLast(); // as the application's end does
        kv::devices::soundPlayer().play(3);
        QCOMPARE(effects().size(), before + 1);
        QCOMPARE(effects().constLast()->source(), QUrl(kv::devices::soundResource(3)));
        kv::devices::soundPlayer().play(1); // no wave: nothing made
        QCOMPARE(effects().size(), before + 1);
    }

    void everySoundIndexHasItsWave_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("exists");
        for (int i : {0, 3, 4, 5, 7})
            QTest::addRow("wave%d", i) << i << true;
        QTest::newRow("no wave 1") << 1 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void everySoundIndexHasItsWave()
    {
        QFETCH(int, index);
        QFETCH(bool, exists);
        const QString address = kv::devices::soundResource(index);
        QCOMPARE(!address.isEmpty(), exists);
        if (!exists)
            return;
        // Dropping the first three characters, "qrc", turns the address into the ":/" form that
        // QFile opens as a resource.
        QFile f(address.mid(3)); // ":/sounds/..."
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A wave file starts with "RIFF", four bytes of size and "WAVE". Checking both ends of the
        // twelve bytes skips the size, which differs from file to file.
        const QByteArray head = f.read(12);
        QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
    }

    void callerIdLibraryIsNotAvailableOnLinux()
    {
        LogRig rig;
        QObject window;
        QVERIFY(!kv::devices::callerIdLibrary().LoadSetDll(&window));
        QVERIFY(!kv::devices::callerIdLibrary().SeeID4Open(5));
        // The key and password are distinctive texts, so the log can be searched for them
        // afterwards.
        QCOMPARE(kv::devices::telephonyControl().login(1, QStringLiteral("k3y-secret"), QStringLiteral("agent"),
                                                       QStringLiteral("s3cret!")),
                 kv::devices::TelephonyControl::kUnavailable);
        QVERIFY(!kv::devices::multiLineControl().available());
        // This also proves that the log was written and read; on an empty text the two checks
        // below would pass without meaning anything.
        QVERIFY(rig.text().contains(QStringLiteral("not available")));
        QVERIFY(!rig.text().contains(QStringLiteral("s3cret!")));    // the password never reaches the log
        QVERIFY(!rig.text().contains(QStringLiteral("k3y-secret"))); // nor the key
    }
};

// Creates the application object that owns the sound effects and whose event queue the sound tests
// run.
QTEST_MAIN(TstDevices)
#include "tst_devices.moc"
