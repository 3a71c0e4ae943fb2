// The system helpers over the platform fakes, and the reference-list lookups.

#include "foundation/records/globals.h"
#include "foundation/system/syshelpers.h"
#include "platform/volume.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QTest>
#include <QTimer>

using namespace kv::platform;

// Tests that need a platform service install a fake from their own stack frame and pass nullptr
// before returning, so the service stops pointing at an object about to vanish. Functions ending
// in _data fill the rows for the test named without that ending.
class TstSysHelpers : public QObject
{
    Q_OBJECT

private slots:
    void volumeSerialLayout_data()
    {
        // The column is wider than a 32-bit serial, so -1 can mark an unreadable volume without
        // clashing with a real value such as 0xFFFFFFFF.
        QTest::addColumn<qint64>("serial"); // -1: unreadable
        QTest::addColumn<QString>("text");
        // The high and low 16 bits form the two groups: 0x1234ABCD splits into 1234 and ABCD.
        QTest::newRow("two groups, upper case") << qint64(0x1234ABCD) << "1234-ABCD";
        QTest::newRow("leading zeros kept") << qint64(0x000A00B0) << "000A-00B0";
        QTest::newRow("unreadable volume") << qint64(-1) << "0000-0000";
    }

    void volumeSerialLayout()
    {
        QFETCH(qint64, serial);
        QFETCH(QString, text);
        FakeVolumeSerial v;
        // The narrowing to quint32 happens for non-negative values; -1 becomes an empty optional,
        // for which the helper must answer with zeros instead of an empty text.
        v.serial = serial < 0 ? std::nullopt : std::optional<quint32>(quint32(serial));
        setVolumeSerial(&v);
        QCOMPARE(func_GetVolumeSerial(QStringLiteral("C")), text);
        setVolumeSerial(nullptr);
    }

    void splitFilePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("folders and a file") << "C:\\KV\\IMG\\card.png"
                                            << "C:\\KV\\IMG\\"
                                            << "card.png";
        // Without a backslash there is no split, and even the file name comes back empty.
        QTest::newRow("bare file name") << "card.png"
                                        << ""
                                        << "";
        QTest::newRow("ends with a backslash") << "C:\\KV\\IMG\\"
                                               << "C:\\KV\\"
                                               << "IMG\\";
        QTest::newRow("only a backslash") << "\\"
                                          << ""
                                          << "";
    }

    void splitFilePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        // Both outputs start with leftover text, so the rows expecting empty results prove that
        // they are cleared and not merely left alone.
        QString f1 = QStringLiteral("stale"), f2 = QStringLiteral("stale");
        proc_SplitFilePath(f1, f2, path);
        QCOMPARE(f1, folder);
        QCOMPARE(f2, file);
    }

    void runAndKillGoThroughTheProcessService()
    {
        FakeProcesses p;
        setProcesses(&p);
        quint32 pid = 0;
        // The quotes hold a path with a blank together as one program name, and the rest is split
        // at blanks into two arguments. Without waiting, the return value is the constant and the
        // process id arrives through the pointer.
        QCOMPARE(func_RunProcess(QStringLiteral("\"/opt/k v/TRANS_APP.exe\" -a 1"), 1, false, &pid),
                 RUN_PROCESS_NO_WAIT);
        QCOMPARE(pid, quint32(4242));
        QCOMPARE(p.started.last(), QStringLiteral("/opt/k v/TRANS_APP.exe"));
        QCOMPARE(p.startedArgs.last(), (QStringList{QStringLiteral("-a"), QStringLiteral("1")}));
        // With the wait flag set, the return value is the result of the finished process, here the
        // 7 planted in the fake.
        p.runResult = 7;
        QCOMPARE(func_RunProcess(QStringLiteral("/bin/tool"), 1, true), quint32(7));
        // A failed start without waiting returns the same constant as a successful one. The
        // difference shows in pid, which keeps the caller's 99, so callers should preset it.
        p.startResult = -1;
        pid = 99;
        QCOMPARE(func_RunProcess(QStringLiteral("/bin/missing"), 1, false, &pid), RUN_PROCESS_NO_WAIT);
        QCOMPARE(pid, quint32(99));
        QCOMPARE(func_RunProcess(QString(), 1, false), RUN_PROCESS_NO_WAIT);

        // The running entry is a full path while the request is a bare file name in other case;
        // the match uses the name part and ignores case.
        p.running << QStringLiteral("/opt/k/WK_VIEW.exe");
        QVERIFY(func_KillProcess(QStringLiteral("wk_view.EXE")));
        QVERIFY(!func_KillProcess(QStringLiteral("FUP.exe")));
        setProcesses(nullptr);
    }

    void delayKeepsMessagesFlowing()
    {
        bool fired = false;
        // The timer can fire during the 40 ms wait only if proc_Delay processes events; a plain
        // sleep would leave the flag false.
        QTimer::singleShot(5, [&] { fired = true; });
        QElapsedTimer t;
        t.start();
        proc_Delay(40);
        QVERIFY(t.elapsed() >= 40);
        QVERIFY(fired);

        // A zero delay must come back at once. The 20 ms bound leaves room for a busy machine.
        t.restart();
        proc_Delay(0);
        QVERIFY(t.elapsed() < 20);
    }

    void settingColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("name") << "clRed" << QColor(255, 0, 0);
        QTest::newRow("name in other case") << "CLNAVY" << QColor(0, 0, 128);
        // The lowest byte is red: $00FF8000 has blue FF, green 80 and red 00, which gives
        // QColor(0, 128, 255). The decimal 255 in the next row fills that same low byte and is
        // pure red.
        QTest::newRow("hex is blue-green-red") << "$00FF8000" << QColor(0, 128, 255);
        QTest::newRow("decimal") << "255" << QColor(255, 0, 0);
        // An invalid QColor in the expected column means that no value may be returned.
        QTest::newRow("unknown name") << "clSomething" << QColor();
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("colour kind byte out of range") << "$03000000" << QColor();
    }

    void settingColours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const std::optional<QColor> c = kv::colourFromText(text);
        // Comparing presence first keeps the rows without a colour from reading an empty optional.
        QCOMPARE(c.has_value(), colour.isValid());
        if (c)
            QCOMPARE(*c, colour);
    }

    // The colour keys of files other than the open settings file: a key naming no colour takes the
    // default, never an invalid colour that would paint rows black.
    void iniColourFallsBackToTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("stored name") << "clBlue"
                                     << "clRed" << QColor(0, 0, 255);
        QTest::newRow("stored hex") << "$00FF8000"
                                    << "clRed" << QColor(0, 128, 255);
        QTest::newRow("garbage takes the default") << "blue-ish"
                                                   << "clRed" << QColor(255, 0, 0);
        QTest::newRow("empty value takes the default") << ""
                                                       << "clSilver" << QColor(192, 192, 192);
        // When neither the stored text nor the default names a colour, the window colour is the
        // last resort.
        QTest::newRow("garbage and a bad default give the window colour") << "x"
                                                                          << "y" << kv::windowColour();
    }

    void iniColourFallsBackToTheDefault()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultText);
        QFETCH(QColor, colour);
        kv::test::TempProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("colours.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Status]\r\nCB_3001=" + stored.toLatin1() + "\r\n");
        // The file is closed before the lookup so that the buffered bytes are on disk when the
        // helper opens it.
        f.close();
        QCOMPARE(func_ReadIniColor(path, QStringLiteral("Status"), QStringLiteral("CB_3001"), defaultText), colour);
    }

    void iniColourAndWriteOnlyOnExistingFiles()
    {
        kv::test::TempProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("colours.ini"));
        // With no file at all the passed default clRed is ignored and the palette's base colour is
        // returned. Writing is refused as well and must not create the file.
        QCOMPARE(func_ReadIniColor(path, QStringLiteral("Status"), QStringLiteral("CB_1001"), QStringLiteral("clRed")),
                 QPalette().color(QPalette::Base));
        QVERIFY(!func_WriteIniStr(path, QStringLiteral("Status"), QStringLiteral("CB_1001"), QStringLiteral("clBlue")));
        QVERIFY(!QFile::exists(path));

        // An empty file is enough to change both answers: the default now applies, and the write
        // succeeds.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(func_ReadIniColor(path, QStringLiteral("Status"), QStringLiteral("CB_1001"), QStringLiteral("clRed")),
                 QColor(255, 0, 0));
        QVERIFY(func_WriteIniStr(path, QStringLiteral("Status"), QStringLiteral("CB_1001"), QStringLiteral("clBlue")));
        // Section and key were written as Status and CB_1001 and are read back in lower case, so
        // lookups ignore case.
        QCOMPARE(func_ReadIniColor(path, QStringLiteral("status"), QStringLiteral("cb_1001"), QStringLiteral("clRed")),
                 QColor(0, 0, 255));
    }

    void referenceLookups()
    {
        // The lists are globals. They are cleared before filling so that indexes start at 0, and
        // again at the end so that nothing leaks into another test.
        kv::resetGlobals();
        THD_LIST hd;
        hd.HD_Name = QStringLiteral("켈보라본사");
        TBR_LIST br;
        br.BR_CODE = QStringLiteral("B001");
        br.BR_Name = QStringLiteral("강남지사");
        hd.BR_LIST << br;
        HD_LIST << hd;
        // The code list runs parallel to the record list: H01 at index 0 belongs to the first
        // HD_LIST entry. Add to both together, or the lookups return another entry's name.
        gsl_HdNo << QStringLiteral("H01");
        QCOMPARE(func_GetHdName(QStringLiteral("H01")), QStringLiteral("켈보라본사"));
        QCOMPARE(func_GetHdName(QStringLiteral("H99")), QString());
        QCOMPARE(func_GetBranchName(QStringLiteral("H01"), QStringLiteral("B001")), QStringLiteral("강남지사"));
        QCOMPARE(func_GetBranchName(QStringLiteral(" "), QStringLiteral("B001")), QString());
        QCOMPARE(func_GetBranchName(QStringLiteral("H01"), QStringLiteral("B002")), QString());

        // Two entries share branch B001. The one flagged Y in BR_MASTER_YN decides the type, so D2
        // wins although D1 comes first in the list.
        TST_LIST plain, master;
        plain.BR_CODE = QStringLiteral("B001");
        plain.DVRY_TYPE_CD = QStringLiteral("D1");
        master.BR_CODE = QStringLiteral("B001");
        master.DVRY_TYPE_CD = QStringLiteral("D2");
        master.BR_MASTER_YN = QStringLiteral("Y");
        ST_LIST << plain << master;
        gsl_StNo << QStringLiteral("S1") << QStringLiteral("S2");
        QCOMPARE(func_GetBranchDvryType(QStringLiteral("B001")), QStringLiteral("D2"));
        QCOMPARE(func_GetBranchDvryType(QStringLiteral("B002")), QString());

        QVERIFY(!func_AnyPrintSetUsed());
        // One used entry anywhere is enough; index 3 shows that the search goes past the first.
        PRINT_SET[3].Use_yn = true;
        QVERIFY(func_AnyPrintSetUsed());
        kv::resetGlobals();
    }
};

// This main creates an application object, which event delivery in the delay test and the default
// palette depend on.
QTEST_MAIN(TstSysHelpers)
#include "tst_syshelpers.moc"
