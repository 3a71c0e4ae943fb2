// The log files: exact bytes of each line kind with a fixed clock, the day change, and what happens when
// a folder is missing.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/text/cp949.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

#include <memory>

namespace {

// Checks the log writers by fixing a fake clock, calling one writer and comparing the whole file
// it left, byte for byte. init() gives each test or data row a new temporary folder and cleanup()
// drops it, so a file found there comes from that row alone. The three writers differ in what they
// do on failure: proc_WriteLog and proc_WriteLogFile lose the line quietly, while proc_WriteCidLog
// throws. The last tests cover two helpers, func_NowStr for time texts and WriteTimeGapOver for
// slow steps, whose result also depends on gi_EditionIndex.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Returns a marker instead of empty bytes when the file cannot be opened, so a comparison tells a
// log that was not written from one that is empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Builds a caller-ID packet from the four fields that end up in the log line, in the order they
// are written. The other fields get fixed values and appear in no expected line.
HEADER packet(const QString &sndTime, const QString &mainLn, const QString &telNum, const QString &line)
{
    HEADER h;
    h.sType = "917";
    h.sSndTime = sndTime;
    h.sMainLn = mainLn;
    h.sTelNum = telNum;
    h.sLine = line;
    h.sStation = "1";
    h.sResult = "00";
    return h;
}

} // namespace

// State is shared between tests through the globals gs_LogPath, gs_CidPath and gi_EditionIndex as
// well as the two members, so a test that changes a global relies on init() and cleanup() to put
// things right for the next one.
class TestLog : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that each test can have a fresh folder while the test object itself lives
    // for the whole run.
    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    // One clock serves the whole object, so a test whose file name or stamp matters sets the time
    // before it writes.
    kv::platform::ScopedFakeClock m_clock;

    QString logPath() const { return m_folder->logPath(); }
    QString cidPath() const { return m_folder->cidPath(); }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Qt Test runs this before each data row too, not just before each test function;
    // writeLogLine() counts the files in the folder and depends on that.
    void init()
    {
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        QVERIFY(m_folder->isValid());
        // With this value WriteTimeGapOver logs nothing; timeGapOver() replaces it with the
        // edition of its row.
        gi_EditionIndex = 32;
    }
    void cleanup()
    {
        gi_EditionIndex = 32;
        // Releasing the folder here keeps the lifetimes apart: the assignment in init() would
        // otherwise construct the new folder before destroying the old one.
        m_folder.reset();
    }

    // The year and month appear only in the file name; the line starts with the day of the month,
    // so 2 January 2026 gives "20260102.log" and a line beginning "02 ". Milliseconds follow a
    // colon, a dash ends the stamp and the line ends in CR LF.
    void writeLogLine_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("plain") << at(2026, 1, 2, 10, 20, 30, 456) << "CS01_01_V07 is Fail 9:bad"
                               << "20260102.log" << QByteArray("02 10:20:30:456-CS01_01_V07 is Fail 9:bad\r\n");
        // Each part keeps its width: day 5 becomes 05 and 7 ms becomes 007.
        QTest::newRow("leading zeros") << at(2026, 3, 5, 1, 2, 3, 7) << "x"
                                       << "20260305.log" << QByteArray("05 01:02:03:007-x\r\n");
        QTest::newRow("afternoon is 24-hour") << at(2026, 11, 30, 23, 0, 0, 0) << "x"
                                              << "20261130.log" << QByteArray("30 23:00:00:000-x\r\n");
        QTest::newRow("empty text keeps stamp and dash") << at(2026, 1, 2, 10, 20, 30, 456) << ""
                                                         << "20260102.log" << QByteArray("02 10:20:30:456-\r\n");
        // Hangul takes two bytes each in code page 949: "접수" = C1 A2 BC F6.
        QTest::newRow("hangul in code page 949")
            << at(2026, 1, 2, 10, 20, 30, 456) << "접수 OK"
            << "20260102.log" << QByteArray("02 10:20:30:456-\xC1\xA2\xBC\xF6 OK\r\n");
        // Text from a peer stays on its line: a line break in it cannot start a line that looks like the
        // console's own.
        QTest::newRow("line break from a peer is escaped")
            << at(2026, 1, 2, 10, 20, 30, 456) << "CID READ : 1,02\r\n02 10:20:31:000-FORGED"
            << "20260102.log" << QByteArray("02 10:20:30:456-CID READ : 1,02\\r\\n02 10:20:31:000-FORGED\r\n");
        QTest::newRow("tab, escape, DEL, C1 and line separator")
            << at(2026, 1, 2, 10, 20, 30, 456) << QStringLiteral("a\tb\x1b[2Jc\x7f\u0085\u2028d") << "20260102.log"
            << QByteArray("02 10:20:30:456-a\\tb\\x1b[2Jc\\x7f\\x85\\u2028d\r\n");
        // Backslashes are not doubled, so the escaping cannot be undone from the file: a typed \n
        // and an escaped line feed look alike there.
        QTest::newRow("backslashes stay as they are") << at(2026, 1, 2, 10, 20, 30, 456) << "C:\\KV\\n"
                                                      << "20260102.log" << QByteArray("02 10:20:30:456-C:\\KV\\n\r\n");
    }
    void writeLogLine()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        m_clock.set(now);
        proc_WriteLog(text);
        QCOMPARE(readAll(logPath() + file), bytes);
        // A second file would mean the line was also written under another name.
        QCOMPARE(QDir(logPath()).entryList(QDir::Files).size(), 1);
    }

    // The text a catch block logs: the exception's own words, or a plain mark for anything else thrown.
    void exceptionTextInsideACatch()
    {
        // Calls kv::currentExceptionText() while the handler is still active, because it takes no
        // argument and has to find the exception being handled by itself.
        const auto textOf = [](auto &&thrower) {
            try {
                thrower();
            } catch (...) {
                return kv::currentExceptionText();
            }
            // Reached only if the callable did not throw; the empty text then fails either
            // comparison below.
            return QString();
        };
        QCOMPARE(textOf([] { throw std::runtime_error("연결 끊김"); }), QStringLiteral("연결 끊김"));
        QCOMPARE(textOf([] { throw 7; }), QStringLiteral("unknown error"));
    }

    // A log file that already exists, as after a restart on the same day, is continued and not
    // truncated.
    void linesAppend()
    {
        QFile existing(logPath() + QStringLiteral("20260102.log"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept\r\n");
        // Closing flushes the buffered text to disk before the logger opens the same file on its
        // own, so "kept" stands first.
        existing.close();
        m_clock.set(at(2026, 1, 2, 9, 0, 0, 1));
        proc_WriteLog(QStringLiteral("a"));
        m_clock.advanceMs(1);
        proc_WriteLog(QStringLiteral("b"));
        QCOMPARE(readAll(existing.fileName()), QByteArray("kept\r\n02 09:00:00:001-a\r\n02 09:00:00:002-b\r\n"));
    }

    // One millisecond after 23:59:59:999 the day, month and year all change, so the second line
    // must go to 20270101.log and leave the old file as it was.
    void dayChangesAtMidnight()
    {
        m_clock.set(at(2026, 12, 31, 23, 59, 59, 999));
        proc_WriteLog(QStringLiteral("last"));
        m_clock.advanceMs(1);
        proc_WriteLog(QStringLiteral("first"));
        QCOMPARE(readAll(logPath() + QStringLiteral("20261231.log")), QByteArray("31 23:59:59:999-last\r\n"));
        QCOMPARE(readAll(logPath() + QStringLiteral("20270101.log")), QByteArray("01 00:00:00:000-first\r\n"));
    }

    void missingFolderLosesLineQuietly()
    {
        m_clock.set(at(2026, 1, 2, 10, 20, 30, 456));
        // The trailing slash is part of the value: the tests form a file's path by joining folder
        // and name with nothing in between.
        gs_LogPath = m_folder->filePath(QStringLiteral("NOLOG")) + QLatin1Char('/');
        proc_WriteLog(QStringLiteral("lost"));
        proc_WriteLogFile(QStringLiteral("lost"), gs_LogPath + QStringLiteral("timer.log"));
        // The writers must not create the missing folder themselves.
        QVERIFY(!QDir(gs_LogPath).exists());
        // The next call, with the folder back, writes again.
        QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("NOLOG")));
        proc_WriteLog(QStringLiteral("back"));
        QCOMPARE(readAll(gs_LogPath + QStringLiteral("20260102.log")), QByteArray("02 10:20:30:456-back\r\n"));
    }

    // Before the main window has set the folder nothing is written, not even beside the working directory.
    void noFolderSetWritesNothing()
    {
        const QString previous = QDir::currentPath();
        // Moves into the temporary folder, because a file name joined to an empty gs_LogPath would
        // be a relative path and the stray file would show up here.
        QVERIFY(QDir::setCurrent(m_folder->path()));
        gs_LogPath.clear();
        proc_WriteLog(QStringLiteral("nowhere"));
        const QStringList files = QDir(m_folder->path()).entryList(QDir::Files);
        // Goes back before the check, since a failing QVERIFY2 returns at once and would leave
        // later tests in a folder that is about to be removed.
        QDir::setCurrent(previous);
        QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(','))));
    }

    void lockedFileLosesLineQuietly()
    {
        // A folder with the log file's name cannot be opened as a file.
        QVERIFY(QDir(logPath()).mkpath(QStringLiteral("20260102.log")));
        m_clock.set(at(2026, 1, 2, 10, 0, 0, 0));
        proc_WriteLog(QStringLiteral("lost"));
        // The entry is still a folder, so the failed write did not replace it.
        QVERIFY(QFileInfo(logPath() + QStringLiteral("20260102.log")).isDir());
    }

    // Here the caller names the whole file path, and the stamp has a point before the milliseconds
    // where proc_WriteLog has a colon. A null text still gives a line with stamp and dash.
    void writeLogFileUsesPointBeforeMilliseconds()
    {
        const QString file = logPath() + QStringLiteral("2026-01-02.log");
        m_clock.set(at(2026, 1, 2, 8, 7, 6, 5));
        proc_WriteLogFile(QStringLiteral("tmr 배차"), file);
        proc_WriteLogFile(QString(), file);
        QCOMPARE(readAll(file), QByteArray("02 08:07:06.005-tmr \xB9\xE8\xC2\xF7\r\n02 08:07:06.005-\r\n"));
    }

    // A caller-ID line carries the full date in parentheses, then four fields parted by commas,
    // and ends in a bare LF, unlike the CR LF of the other logs.
    void cidLine_data()
    {
        QTest::addColumn<QString>("sndTime");
        QTest::addColumn<QString>("mainLn");
        QTest::addColumn<QString>("telNum");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("padded fields are trimmed")
            << " 1234 "
            << "0212345678    "
            << "01098765432   "
            << "1   " << QByteArray("(2026-01-02 10:20:30:456) 1234,0212345678,01098765432,1\n");
        QTest::newRow("full width") << "10:20:30"
                                    << "02123456789012"
                                    << "01098765432109"
                                    << "1234"
                                    << QByteArray(
                                           "(2026-01-02 10:20:30:456) 10:20:30,02123456789012,01098765432109,1234\n");
        // Three commas remain even with nothing between them, so a field's position in the line
        // stays fixed.
        QTest::newRow("empty fields keep their commas") << ""
                                                        << ""
                                                        << ""
                                                        << "" << QByteArray("(2026-01-02 10:20:30:456) ,,,\n");
        QTest::newRow("tab and space both blank")
            << "\t0900 "
            << " 0311112222\t"
            << "010"
            << " 2" << QByteArray("(2026-01-02 10:20:30:456) 0900,0311112222,010,2\n");
        // Trimming touches just the ends of a field; a break in the middle is kept as the visible
        // text \r\n, so one packet stays one line.
        QTest::newRow("a line break inside a field is escaped")
            << "0900"
            << "0311112222"
            << "010\r\n(2026-01"
            << "2" << QByteArray("(2026-01-02 10:20:30:456) 0900,0311112222,010\\r\\n(2026-01,2\n");
    }
    void cidLine()
    {
        QFETCH(QString, sndTime);
        QFETCH(QString, mainLn);
        QFETCH(QString, telNum);
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        m_clock.set(at(2026, 1, 2, 10, 20, 30, 456));
        proc_WriteCidLog(packet(sndTime, mainLn, telNum, line));
        QCOMPARE(readAll(cidPath() + QStringLiteral("20260102.log")), bytes);
    }

    // Two packets in the same millisecond give two lines in order of the calls; the next one, 1 ms
    // later, opens the file of the new day. The {} arguments are null strings and are written as
    // empty fields.
    void cidLinesAppendAcrossDays()
    {
        m_clock.set(at(2026, 1, 2, 23, 59, 59, 999));
        proc_WriteCidLog(packet(QStringLiteral("a"), {}, {}, {}));
        proc_WriteCidLog(packet(QStringLiteral("b"), {}, {}, {}));
        m_clock.advanceMs(1);
        proc_WriteCidLog(packet(QStringLiteral("c"), {}, {}, {}));
        QCOMPARE(readAll(cidPath() + QStringLiteral("20260102.log")),
                 QByteArray("(2026-01-02 23:59:59:999) a,,,\n(2026-01-02 23:59:59:999) b,,,\n"));
        QCOMPARE(readAll(cidPath() + QStringLiteral("20260103.log")), QByteArray("(2026-01-03 00:00:00:000) c,,,\n"));
    }

    // The caller-ID history reports its failure to the caller instead of losing the call silently.
    void cidFailureReachesCaller()
    {
        gs_CidPath = m_folder->filePath(QStringLiteral("NOCID")) + QLatin1Char('/');
        QVERIFY_THROWS_EXCEPTION(kv::LogWriteError, proc_WriteCidLog(packet({}, {}, {}, {})));
        QVERIFY(!QDir(gs_CidPath).exists());
        // An empty folder path throws as well, whereas proc_WriteLog returns quietly in that case.
        gs_CidPath.clear();
        QVERIFY_THROWS_EXCEPTION(kv::LogWriteError, proc_WriteCidLog(packet({}, {}, {}, {})));
    }

    // The layouts with a result are matched as a whole. The same letters mm mean month after the
    // year and minutes after the hour: "yyyymmddhhmmss" gives 20260708 and then 140509. Other
    // layouts give an empty text, not a partly filled one.
    void nowStr_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date time") << "yyyy-mm-dd hh:mm:ss"
                                   << "2026-07-08 14:05:09";
        QTest::newRow("compact") << "yyyymmddhhmmss"
                                 << "20260708140509";
        QTest::newRow("day") << "yyyymmdd"
                             << "20260708";
        QTest::newRow("dashed day") << "yyyy-mm-dd"
                                    << "2026-07-08";
        QTest::newRow("time") << "hhmmss"
                              << "140509";
        QTest::newRow("milliseconds") << "yyyy-mm-dd hh:mm:ss:zzz"
                                      << "2026-07-08 14:05:09:003";
        QTest::newRow("other layout") << "hh:mm:ss"
                                      << "";
        QTest::newRow("upper case is another layout") << "YYYYMMDD"
                                                      << "";
        QTest::newRow("trailing blank") << "yyyymmdd "
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nowStr()
    {
        QFETCH(QString, format);
        // Single-digit month, day, minute, second and millisecond values make missing zero padding
        // show up.
        m_clock.set(at(2026, 7, 8, 14, 5, 9, 3));
        QTEST(func_NowStr(format), "expected");
    }

    // The gap is the difference of the times cut to whole seconds, and it must be greater than the
    // limit to be logged. Empty expected bytes mean that no line is written.
    void timeGapOver_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QByteArray>("bytes");

        const QDateTime s = at(2026, 1, 2, 10, 0, 0, 900);
        const QDateTime e = at(2026, 1, 2, 10, 0, 2, 100);
        // 1.2 s apart, but the whole seconds 10:00:02 and 10:00:00 are 2 apart.
        QTest::newRow("over the limit") << 0 << 1 << s << e
                                        << QByteArray("02 10:20:30:456-WriteTimeGapOver(1):CS01\r\n");
        // Same 2-second gap as the row above, but 2 is not greater than 2.
        QTest::newRow("equal to the limit") << 0 << 2 << s << e << QByteArray();
        // Only 1 ms apart, yet the whole seconds 0 and 1 differ by 1, which is over the limit of
        // 0.
        QTest::newRow("under a second, whole seconds differ")
            << 0 << 0 << at(2026, 1, 2, 10, 0, 0, 999) << at(2026, 1, 2, 10, 0, 1, 0)
            << QByteArray("02 10:20:30:456-WriteTimeGapOver(0):CS01\r\n");
        // 998 ms apart but within one whole second, so the gap counts as 0.
        QTest::newRow("same second") << 0 << 0 << at(2026, 1, 2, 10, 0, 0, 1) << at(2026, 1, 2, 10, 0, 0, 999)
                                     << QByteArray();
        // 23:59:59 to 00:00:01 counts as 2 seconds, so the date takes part in the difference.
        QTest::newRow("across midnight") << 0 << 1 << at(2026, 1, 1, 23, 59, 59, 0) << at(2026, 1, 2, 0, 0, 1, 0)
                                         << QByteArray("02 10:20:30:456-WriteTimeGapOver(1):CS01\r\n");
        // An hour over a limit of 0 would be logged under edition 0; edition 32 suppresses it.
        QTest::newRow("running edition never logs") << 32 << 0 << s << at(2026, 1, 2, 11, 0, 0, 0) << QByteArray();
    }
    void timeGapOver()
    {
        QFETCH(int, edition);
        QFETCH(int, limit);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QByteArray, bytes);
        gi_EditionIndex = edition;
        // The logged line is stamped with this time, not with start or end, which is why the
        // expected rows share 10:20:30:456.
        m_clock.set(at(2026, 1, 2, 10, 20, 30, 456));
        WriteTimeGapOver(QStringLiteral("CS01"), limit, start, end);
        const QString file = logPath() + QStringLiteral("20260102.log");
        // A missing file is turned into empty bytes here, because readAll() would return its
        // marker and the rows that expect no line would fail.
        QCOMPARE(QFile::exists(file) ? readAll(file) : QByteArray(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
