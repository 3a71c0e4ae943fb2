/*
 * Exercises IniFile from both sides: a test puts exact bytes on disk and reads them through the
 * class, or writes through the class and compares the bytes that arrive. The tests share one path
 * in a temporary folder, and init() clears it before each of them, so they start without a file.
 * Many tests open a second IniFile on the same path to show that a result comes from the disk and
 * not from the memory of the first object. Defaults are chosen to differ from the stored values
 * where a test must tell a found key from a missing one.
 */
#include "foundation/records/globals.h"
#include "foundation/system/inifile.h"
#include "foundation/text/cp949.h"

#include <QtTest>

using kv::IniFile;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about the difference ask QFile::exists() as well.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Opens without text mode, so CR and LF reach the disk exactly as given. A failed check returns
// from this helper only: the test is marked as failed, but its caller runs on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds expected bytes from Korean literals, which are UTF-8 in the source, by converting them to
// code page 949.
QByteArray cp(const char *utf8)
{
    return kv::cp949::encode(QString::fromUtf8(utf8));
}

} // namespace

// QTest finds the private slots by name: init() runs before each function and each data row, and a
// slot ending in _data fills the table for its partner. A renamed test needs its _data slot
// renamed too, or its QFETCH calls find no columns.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void missingFileGivesDefaults();
    void namesIgnoreCase_data();
    void namesIgnoreCase();
    void writeFindsSectionInAnyCase();
    void koreanValueIsCp949WithCrLf();
    void valuesAreVerbatim_data();
    void valuesAreVerbatim();
    void integers_data();
    void integers();
    void malformedLinesAreSkipped_data();
    void malformedLinesAreSkipped();
    void rewriteKeepsUnknownLinesAndOrder();
    void newKeyGoesToItsSection();
    void writesReachTheFileAtOnce();
    void handEditIsSeen();
    void unreadableFileGivesDefaultsAndIsKept_data();
    void unreadableFileGivesDefaultsAndIsKept();
    void lineBreaksCannotAddLines();
    void badNamesAreRefused_data();
    void badNamesAreRefused();
    void eraseAndDelete();
    void listings();
    void byteOrderMarkFiles_data();
    void byteOrderMarkFiles();

private:
    // Lives as long as the test object, so the folder is shared by all tests and removed with its
    // contents at the end.
    QTemporaryDir m_dir;
    QString m_path;
};

// The result of remove() is ignored because the file is usually absent. It does not delete a
// folder, so a test that creates one at this path must remove it itself.
void TestIniFile::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("KELVORATORV_env.ini"));
    QFile::remove(m_path);
}

void TestIniFile::missingFileGivesDefaults()
{
    IniFile ini(m_path);
    QCOMPARE(ini.state(), IniFile::State::Missing);
    QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("T")), QStringLiteral("T"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("User"), QStringLiteral("FONT_SIZE"), 10), 10);
    // Asking with both defaults shows that the caller's value is handed through and not a fixed
    // false.
    QCOMPARE(ini.ReadBool(QStringLiteral("User"), QStringLiteral("bOrdConfirmMsg"), false), false);
    QCOMPARE(ini.ReadBool(QStringLiteral("User"), QStringLiteral("bOrdConfirmMsg"), true), true);
    QVERIFY(!ini.SectionExists(QStringLiteral("USER")));
    QVERIFY(ini.ReadSection(QStringLiteral("USER")).isEmpty());
    QVERIFY(ini.ReadSections().isEmpty());
    // Reading, erasing and deleting never create the file; only a write does.
    QVERIFY(ini.EraseSection(QStringLiteral("USER")));
    // Removing something that is not there counts as success.
    QVERIFY(ini.DeleteKey(QStringLiteral("USER"), QStringLiteral("ID")));
    QVERIFY(!QFile::exists(m_path));
    // The first write creates the file with the section header and the key, both spelled as the
    // caller gave them.
    QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("R")));
    QCOMPARE(fileBytes(m_path), QByteArray("[USER]\r\nGUBUN=R\r\n"));
}

void TestIniFile::namesIgnoreCase_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as written") << "USER"
                                << "SAVEID"
                                << "Y";
    QTest::newRow("section lower") << "user"
                                   << "SAVEID"
                                   << "Y";
    QTest::newRow("section mixed, key lower") << "User"
                                              << "saveid"
                                              << "Y";
    // The file below holds the section twice, as [USER] and [User], with [CID] between them.
    // MuteSound stands in the second block, so a search that stopped at the first matching header
    // would miss it.
    QTest::newRow("key of the other spelling's section") << "USER"
                                                         << "MuteSound"
                                                         << "1";
    QTest::newRow("upper key in lower section") << "USER"
                                                << "MUTESOUND"
                                                << "1";
    QTest::newRow("blanks around names") << " User "
                                         << " MsgTime "
                                         << "2000";
    QTest::newRow("missing key") << "USER"
                                 << "GUBUN"
                                 << "default";
    // SAVEID exists, but under USER: a lookup must not wander into neighbouring sections.
    QTest::newRow("key of another section") << "CID"
                                            << "SAVEID"
                                            << "default";
}

void TestIniFile::namesIgnoreCase()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    putFile(m_path, "[USER]\r\nSAVEID=Y\r\n[CID]\r\nUSE=0\r\n[User]\r\nMuteSound=1\r\nMsgTime=2000\r\n");
    IniFile ini(m_path);
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("default")), expected);
}

void TestIniFile::writeFindsSectionInAnyCase()
{
    putFile(m_path, "[USER]\r\nSAVEID=N\r\n");
    IniFile ini(m_path);
    QVERIFY(ini.WriteString(QStringLiteral("User"), QStringLiteral("saveid"), QStringLiteral("Y")));
    QVERIFY(ini.WriteString(QStringLiteral("user"), QStringLiteral("SAVEPW"), QStringLiteral("Y")));
    // One section, the key keeps its spelling, the new key joins the existing section.
    QCOMPARE(fileBytes(m_path), QByteArray("[USER]\r\nSAVEID=Y\r\nSAVEPW=Y\r\n"));
}

void TestIniFile::koreanValueIsCp949WithCrLf()
{
    // The text has blanks between its words, so it also shows that inner blanks survive the
    // encoding.
    const QString memo = QStringLiteral("문 앞에 두고 벨 누르지 마세요");
    {
        IniFile ini(m_path);
        QVERIFY(ini.WriteString(QStringLiteral("User"), QStringLiteral("Msg1"), memo));
        QVERIFY(ini.WriteString(QStringLiteral("CID"), QStringLiteral("SVR_NAME"), QStringLiteral("강남 교환기")));
    }
    const QByteArray expected =
        "[User]\r\nMsg1=" + kv::cp949::encode(memo) + "\r\n[CID]\r\nSVR_NAME=" + cp("강남 교환기") + "\r\n";
    QCOMPARE(fileBytes(m_path), expected);
    // "문" is B9 AE in code page 949: the file holds the code page's bytes, not UTF-8.
    QVERIFY(fileBytes(m_path).contains("Msg1=\xB9\xAE"));

    // A new object has to decode the bytes from disk, which completes the round trip. The names
    // are asked for in another case than they were written.
    IniFile again(m_path);
    QCOMPARE(again.ReadString(QStringLiteral("USER"), QStringLiteral("MSG1"), QString()), memo);
    QCOMPARE(again.ReadString(QStringLiteral("cid"), QStringLiteral("svr_name"), QString()),
             QStringLiteral("강남 교환기"));
}

void TestIniFile::valuesAreVerbatim_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    // These rows hold characters that QSettings' ini format would interpret: there an unquoted
    // comma makes a list, quotes are stripped and a backslash starts an escape. Here they are
    // plain content.
    QTest::newRow("commas") << "1,2,3"
                            << "1,2,3";
    QTest::newRow("commas and blanks") << "서울, 강남구, 역삼동"
                                       << "서울, 강남구, 역삼동";
    QTest::newRow("quotes stay") << "\"quoted\""
                                 << "\"quoted\"";
    // The line is split at its first equals sign, so BST_NAME_LIST0=a=b=c gives the value a=b=c.
    QTest::newRow("equals sign in value") << "a=b=c"
                                          << "a=b=c";
    QTest::newRow("semicolon in value") << "x;y"
                                        << "x;y";
    QTest::newRow("backslashes") << "C:\\Program Files\\x"
                                 << "C:\\Program Files\\x";
    QTest::newRow("colour text") << "$000080FF"
                                 << "$000080FF";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("outer blanks go, inner stay") << "  a  b  "
                                                 << "a  b";
    // QString::trimmed() would remove U+3000 as well, so trimming a value with it would break this
    // row.
    QTest::newRow("ideographic space is content") << QStringLiteral("\u3000가") << QStringLiteral("\u3000가");
}

void TestIniFile::valuesAreVerbatim()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    {
        IniFile ini(m_path);
        QVERIFY(ini.WriteString(QStringLiteral("DELIVERY_SET"), QStringLiteral("BST_NAME_LIST0"), value));
        // The default "none" tells an empty stored value, which must come back empty, from a key
        // that was not found.
        QCOMPARE(
            ini.ReadString(QStringLiteral("DELIVERY_SET"), QStringLiteral("BST_NAME_LIST0"), QStringLiteral("none")),
            readBack);
    }
    IniFile again(m_path);
    QCOMPARE(again.ReadString(QStringLiteral("DELIVERY_SET"), QStringLiteral("BST_NAME_LIST0"), QStringLiteral("none")),
             readBack);
    // The value must not have produced a second key, whatever characters it contains.
    QCOMPARE(again.ReadSection(QStringLiteral("DELIVERY_SET")), QStringList{QStringLiteral("BST_NAME_LIST0")});
}

void TestIniFile::integers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    // Defaults used below: 7 and true.
    QTest::newRow("decimal") << QByteArray("12") << 12 << true;
    // The one row whose boolean differs from the default true, so it proves that ReadBool
    // evaluates the text.
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("negative") << QByteArray("-3") << -3 << true;
    QTest::newRow("plus sign") << QByteArray("+5") << 5 << true;
    QTest::newRow("blanks around") << QByteArray(" 20005 ") << 20005 << true;
    // Read as octal, as C does with a leading zero, 0010 would be 8; the expected 10 fixes base
    // ten.
    QTest::newRow("leading zeros") << QByteArray("0010") << 10 << true;
    QTest::newRow("not a number") << QByteArray("abc") << 7 << true;
    QTest::newRow("trailing garbage") << QByteArray("12px") << 7 << true;
    QTest::newRow("empty value") << QByteArray("") << 7 << true;
    // This is 2 to the power of 32, which cut down to 32 bits would become 0. The expected 7 shows
    // that overflow gives the default and not a wrapped number.
    QTest::newRow("too large for 32 bits") << QByteArray("4294967296") << 7 << true;
    QTest::newRow("hexadecimal is not decimal") << QByteArray("0x10") << 7 << true;
    // Y gives true merely because the default is true: the boolean reader knows numbers, not
    // letters.
    QTest::newRow("Y is not a number") << QByteArray("Y") << 7 << true;
}

void TestIniFile::integers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    putFile(m_path, "[Print1]\r\nTYPE=" + text + "\r\n");
    IniFile ini(m_path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Print1"), QStringLiteral("TYPE"), 7), integer);
    QCOMPARE(ini.ReadBool(QStringLiteral("Print1"), QStringLiteral("TYPE"), true), boolean);
}

void TestIniFile::malformedLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("key before any section") << QByteArray("GUBUN=R\r\n[USER]\r\nSAVEID=Y\r\n") << "USER"
                                            << "GUBUN"
                                            << "default";
    QTest::newRow("line without equals sign") << QByteArray("[USER]\r\ngarbage line\r\nGUBUN=R\r\n") << "USER"
                                              << "GUBUN"
                                              << "R";
    QTest::newRow("empty key") << QByteArray("[USER]\r\n=R\r\nGUBUN=T\r\n") << "USER"
                               << "GUBUN"
                               << "T";
    QTest::newRow("comment line") << QByteArray("[USER]\r\n;GUBUN=R\r\n") << "USER"
                                  << "GUBUN"
                                  << "default";
    // Without a closing bracket the rest of the line is the section name.
    QTest::newRow("header without closing bracket") << QByteArray("[USER\r\nGUBUN=R\r\n") << "USER"
                                                    << "GUBUN"
                                                    << "R";
    // The name ends at the closing bracket and the text behind it is ignored.
    QTest::newRow("text after header") << QByteArray("[USER] old\r\nGUBUN=R\r\n") << "USER"
                                       << "GUBUN"
                                       << "R";
    // An empty header still starts a section, so the keys below it belong to no name that can be
    // asked for.
    QTest::newRow("empty header hides its keys") << QByteArray("[]\r\nGUBUN=R\r\n") << "USER"
                                                 << "GUBUN"
                                                 << "default";
    QTest::newRow("first of duplicate keys wins") << QByteArray("[USER]\r\nGUBUN=R\r\nGUBUN=T\r\n") << "USER"
                                                  << "GUBUN"
                                                  << "R";
    QTest::newRow("second spelling of a section is searched")
        << QByteArray("[User]\r\nMsgTime=1000\r\n[CID]\r\nUSE=1\r\n[USER]\r\nGUBUN=R\r\n") << "user"
        << "gubun"
        << "R";
    QTest::newRow("LF only") << QByteArray("[USER]\nGUBUN=R\n") << "USER"
                             << "GUBUN"
                             << "R";
    QTest::newRow("no final line end") << QByteArray("[USER]\r\nGUBUN=R") << "USER"
                                       << "GUBUN"
                                       << "R";
    // The array contains NUL bytes, so its length has to be passed explicitly; a plain C string
    // would end at the first one. The - 1 drops the terminator the compiler adds. FF FE stands in
    // the middle of the file here, so it is not a byte order mark.
    static const char binary[] = "[USER]\r\n\x00\x01\xFF\xFE=\x80\r\nGUBUN=R\r\n";
    QTest::newRow("NUL bytes and binary") << QByteArray(binary, sizeof binary - 1) << "USER"
                                          << "GUBUN"
                                          << "R";
    // B0 is the first half of a two-byte character. A decoder that took the following CR as the
    // second half would damage the line end, and the key on the next line could be lost.
    QTest::newRow("cut two-byte character") << QByteArray("[USER]\r\nNM=\xB0\r\nGUBUN=R\r\n") << "USER"
                                            << "GUBUN"
                                            << "R";
    // The file exists with zero bytes, so its state is Loaded and not Missing.
    QTest::newRow("empty file") << QByteArray() << "USER"
                                << "GUBUN"
                                << "default";
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n\r") << "USER"
                                    << "GUBUN"
                                    << "default";
}

void TestIniFile::malformedLinesAreSkipped()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    putFile(m_path, content);
    IniFile ini(m_path);
    // Damaged content is not a read error: the file counts as loaded, which is what permits the
    // write below.
    QCOMPARE(ini.state(), IniFile::State::Loaded);
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("default")), expected);
    // A write into such a file works and leaves the other lines readable.
    QVERIFY(ini.WriteString(QStringLiteral("ORD"), QStringLiteral("DISPOS"), QStringLiteral("4")));
    // Reading through a new object checks the rewritten file. In the row without a final line end,
    // the old last line must be closed before [ORD] is added, or GUBUN would no longer read back
    // as R.
    IniFile again(m_path);
    QCOMPARE(again.ReadString(section, key, QStringLiteral("default")), expected);
    QCOMPARE(again.ReadInteger(QStringLiteral("ORD"), QStringLiteral("DISPOS"), 9), 4);
}

void TestIniFile::rewriteKeepsUnknownLinesAndOrder()
{
    // Covers lines a rewrite could be tempted to tidy: a comment, blanks around a key and its
    // equals sign, an unknown line and an empty one.
    const QByteArray before = "; hand note\r\n"
                              "[Print2]\r\n"
                              "USE=0\r\n"
                              "  RAGE = 9600\r\n"
                              "a line the reader does not know\r\n"
                              "NAME=\xB0\r\n" // half a character: kept as the byte it is
                              "\r\n"
                              "[USER]\r\n"
                              "GUBUN=T\r\n";
    putFile(m_path, before);
    IniFile ini(m_path);
    QVERIFY(ini.WriteString(QStringLiteral("print2"), QStringLiteral("use"), QStringLiteral("1")));
    // The expected bytes are the original with one digit changed, so any other difference, even in
    // spacing, fails the comparison.
    QByteArray after = before;
    after.replace("USE=0", "USE=1");
    QCOMPARE(fileBytes(m_path), after);
    // An unchanged value is not written again, but the file stays as it is.
    QVERIFY(ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("T")));
    QCOMPARE(fileBytes(m_path), after);
}

void TestIniFile::newKeyGoesToItsSection()
{
    putFile(m_path, "[ORD]\nDISPOS=9\n\n[CID]\nUSE=0\n");
    IniFile ini(m_path);
    // X lands directly after DISPOS=9, ahead of the blank line. Status does not exist yet and is
    // appended at the end, and Z then still goes into CID, ahead of the new [Status] header.
    // Booleans are stored as 1 and 0.
    QVERIFY(ini.WriteInteger(QStringLiteral("ORD"), QStringLiteral("X"), 1));
    QVERIFY(ini.WriteBool(QStringLiteral("Status"), QStringLiteral("Y"), true));
    QVERIFY(ini.WriteBool(QStringLiteral("CID"), QStringLiteral("Z"), false));
    // Line ends become CR LF; the blank separator line stays after the new key.
    QCOMPARE(fileBytes(m_path),
             QByteArray("[ORD]\r\nDISPOS=9\r\nX=1\r\n\r\n[CID]\r\nUSE=0\r\nZ=0\r\n[Status]\r\nY=1\r\n"));
}

void TestIniFile::writesReachTheFileAtOnce()
{
    IniFile writer(m_path);
    IniFile reader(m_path);
    // The reader has looked at the (missing) file before the writes.
    QCOMPARE(reader.ReadInteger(QStringLiteral("User"), QStringLiteral("FONT_SIZE"), 10), 10);
    const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 0));
    // The sizes 8 and 9 have one digit each, so the file length stays the same from one round to
    // the next.
    for (int size = 8; size <= 9; ++size) {
        QVERIFY(writer.WriteInteger(QStringLiteral("User"), QStringLiteral("FONT_SIZE"), size));
        QCOMPARE(fileBytes(m_path), QByteArray("[User]\r\nFONT_SIZE=") + QByteArray::number(size) + "\r\n");
        // Same length and, as on a file system with a coarse clock, the same time stamp: the reader still
        // sees every write.
        QFile f(m_path);
        // Setting a file time needs an open file, and ReadWrite opens it without truncating what
        // the writer has just stored.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(reader.ReadInteger(QStringLiteral("USER"), QStringLiteral("font_size"), 10), size);
    }
    QVERIFY(reader.WriteString(QStringLiteral("User"), QStringLiteral("FONT_SIZE"), QStringLiteral("9")));
    QCOMPARE(writer.ReadInteger(QStringLiteral("User"), QStringLiteral("FONT_SIZE"), 10), 9);
}

// The file is changed behind the back of an object that has already read it: 20005 becomes 3000,
// and after the removal the default 0 returns. No reload call is needed between the reads.
void TestIniFile::handEditIsSeen()
{
    putFile(m_path, "[CID]\r\nPort=20005\r\n");
    IniFile ini(m_path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("CID"), QStringLiteral("Port"), 0), 20005);
    putFile(m_path, "[CID]\r\nPort=3000\r\nUSE=1\r\n");
    QCOMPARE(ini.ReadInteger(QStringLiteral("CID"), QStringLiteral("Port"), 0), 3000);
    QFile::remove(m_path);
    QCOMPARE(ini.ReadInteger(QStringLiteral("CID"), QStringLiteral("Port"), 0), 0);
    QCOMPARE(ini.state(), IniFile::State::Missing);
}

void TestIniFile::unreadableFileGivesDefaultsAndIsKept_data()
{
    QTest::addColumn<bool>("directory");
    QTest::newRow("a folder in the file's place") << true;
    QTest::newRow("a file too large to load") << false;
}

// Both rows end in the Unreadable state, which differs from Missing: reads give defaults in either
// case, but writing to a missing file creates it, while here each change is refused and returns
// false.
void TestIniFile::unreadableFileGivesDefaultsAndIsKept()
{
    QFETCH(bool, directory);
    if (directory) {
        // Creates a folder under the ini file's own name, so the path exists but cannot be opened
        // as a file.
        QVERIFY(QDir().mkpath(m_path));
    } else {
        putFile(m_path, "[USER]\r\nGUBUN=R\r\n");
        QFile f(m_path);
        // One byte over the limit is the smallest size that must be refused. The valid text at the
        // start shows that nothing is read from the part that would fit.
        QVERIFY(f.resize(IniFile::maxFileSize + 1)); // sparse: costs no disk space
    }
    QTemporaryDir logDir;
    // The log goes to a folder of its own, so whatever is found there later was written during
    // this test.
    gs_LogPath = logDir.path() + QLatin1Char('/');
    IniFile ini(m_path);
    QCOMPARE(ini.state(), IniFile::State::Unreadable);
    // The oversized file says GUBUN=R, so getting T shows that its content was not used.
    QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("T")), QStringLiteral("T"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("User"), QStringLiteral("MsgTime"), 1500), 1500);
    // Has meaning for the folder row, where exists() must be false; in the other row the second
    // half is true and the check passes either way.
    QVERIFY(!ini.exists() || !directory);
    // Writes must not replace a file that could not be read.
    QVERIFY(!ini.WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("T")));
    QVERIFY(!ini.EraseSection(QStringLiteral("USER")));
    QVERIFY(!ini.DeleteKey(QStringLiteral("USER"), QStringLiteral("GUBUN")));
    // The log names the file once, however often it is read.
    QByteArray log;
    // Collects every file in the folder, so the test does not depend on the name of the log file.
    for (const QFileInfo &fi : QDir(logDir.path()).entryInfoList(QDir::Files))
        log += fileBytes(fi.filePath());
    // Reset before the checks that follow: if one of them failed, the global path would otherwise
    // keep pointing at a folder that is deleted when logDir goes out of scope.
    gs_LogPath.clear();
    QCOMPARE(log.count("cannot read"), 1);
    QVERIFY(log.contains(QFile::encodeName(m_path)));
    if (directory) {
        QVERIFY(QFileInfo(m_path).isDir());
        // init() cannot delete a folder, so leaving it would spoil the next test that uses the
        // path.
        QVERIFY(QDir(m_path).removeRecursively());
    } else {
        // An unchanged size and an unchanged beginning show that the refused writes did not touch
        // the file.
        QCOMPARE(QFileInfo(m_path).size(), IniFile::maxFileSize + 1);
        QVERIFY(fileBytes(m_path).startsWith("[USER]\r\nGUBUN=R\r\n"));
        QVERIFY(QFile::remove(m_path));
    }
}

// The value carries a complete fake section. Each line break becomes one blank, with CR LF
// counting as a single break, so the text stays on one line: "first [USER] GUBUN=R end". Written
// as it is, it would make GUBUN=R readable under USER.
void TestIniFile::lineBreaksCannotAddLines()
{
    IniFile ini(m_path);
    QVERIFY(ini.WriteString(QStringLiteral("User"), QStringLiteral("Msg2"),
                            QStringLiteral("first\r\n[USER]\nGUBUN=R\rend")));
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("User")});
    QCOMPARE(ini.ReadSection(QStringLiteral("User")), QStringList{QStringLiteral("Msg2")});
    QCOMPARE(ini.ReadString(QStringLiteral("USER"), QStringLiteral("GUBUN"), QStringLiteral("T")), QStringLiteral("T"));
    QCOMPARE(ini.ReadString(QStringLiteral("User"), QStringLiteral("Msg2"), QString()),
             QStringLiteral("first [USER] GUBUN=R end"));
}

void TestIniFile::badNamesAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Each name here could not be found again after a write. The key A=B would read back as A, [X]
    // would become a header and ;X a comment, and a section US]ER would end at the bracket as US.
    // The blank key is empty once trimmed.
    QTest::newRow("empty section") << ""
                                   << "KEY";
    QTest::newRow("empty key") << "USER"
                               << "";
    QTest::newRow("blank key") << "USER"
                               << "   ";
    QTest::newRow("equals sign in key") << "USER"
                                        << "A=B";
    QTest::newRow("line break in key") << "USER"
                                       << "A\nB";
    QTest::newRow("bracket-led key") << "USER"
                                     << "[X]";
    QTest::newRow("comment-led key") << "USER"
                                     << ";X";
    QTest::newRow("closing bracket in section") << "US]ER"
                                                << "KEY";
    QTest::newRow("line break in section") << "US\r\nER"
                                           << "KEY";
    // The first character exists in code page 949 but the emoji does not, so the key could not be
    // stored unchanged.
    QTest::newRow("key outside the code page") << "USER" << QStringLiteral("키😀");
}

void TestIniFile::badNamesAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    IniFile ini(m_path);
    QVERIFY(!ini.WriteString(section, key, QStringLiteral("v")));
    // The refusal comes before anything is stored, so not even an empty file appears.
    QVERIFY(!QFile::exists(m_path));
}

// Erasing removes both blocks of the section, whichever spelling they have: B03 goes together with
// B01 and B02. DeleteKey takes out a single line, and the other blocks keep their order and their
// own headers.
void TestIniFile::eraseAndDelete()
{
    putFile(m_path, "[CHECK_BR0001B01]\r\nB01=1\r\nB02=1\r\n[USER]\r\nID=BE\r\nPW=CE\r\n[check_br0001b01]\r\nB03=1\r\n"
                    "[User]\r\nFONT_SIZE=12\r\n");
    IniFile ini(m_path);
    QVERIFY(ini.EraseSection(QStringLiteral("CHECK_BR0001B01")));
    QVERIFY(!ini.SectionExists(QStringLiteral("Check_Br0001B01")));
    QVERIFY(ini.DeleteKey(QStringLiteral("user"), QStringLiteral("pw")));
    QVERIFY(!ini.ValueExists(QStringLiteral("USER"), QStringLiteral("PW")));
    QVERIFY(ini.ValueExists(QStringLiteral("USER"), QStringLiteral("ID")));
    QCOMPARE(fileBytes(m_path), QByteArray("[USER]\r\nID=BE\r\n[User]\r\nFONT_SIZE=12\r\n"));
    // A key may exist with an empty value; ValueExists tells it from a missing key.
    QVERIFY(ini.WriteString(QStringLiteral("SESSION"), QStringLiteral("kim"), QString()));
    QVERIFY(ini.ValueExists(QStringLiteral("SESSION"), QStringLiteral("KIM")));
    // The stored empty value wins over the default "x".
    QCOMPARE(ini.ReadString(QStringLiteral("SESSION"), QStringLiteral("kim"), QStringLiteral("x")), QString());
}

// The lists follow the order of the file and join the blocks of one section. The later b01=0
// repeats B01 and is dropped, junk has no equals sign and is left out, and B02 stays with its
// empty value. ReadSections names the section once, in its first spelling.
void TestIniFile::listings()
{
    putFile(m_path, "[CHECK_BR0001B01]\r\nB01=1\r\nb01=0\r\nB02=\r\njunk\r\n[Other]\r\nQ=1\r\n[check_br0001b01]\r\n"
                    "B03=1,2\r\n");
    IniFile ini(m_path);
    QCOMPARE(ini.ReadSection(QStringLiteral("Check_BR0001B01")),
             (QStringList{QStringLiteral("B01"), QStringLiteral("B02"), QStringLiteral("B03")}));
    QCOMPARE(ini.ReadSectionValues(QStringLiteral("CHECK_BR0001B01")),
             (QStringList{QStringLiteral("B01=1"), QStringLiteral("B02="), QStringLiteral("B03=1,2")}));
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("CHECK_BR0001B01"), QStringLiteral("Other")}));
    QVERIFY(ini.ReadSection(QStringLiteral("Nothing")).isEmpty());
}

void TestIniFile::byteOrderMarkFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF[CID]\r\nSVR_NAME=") +
                                            QString::fromUtf8("강남").toUtf8() + "\r\n";
    const QString text = QStringLiteral("[CID]\r\nSVR_NAME=강남\r\n");
    QByteArray le("\xFF\xFE");
    // Copies the string's 16-bit units as raw bytes, two for each unit. They come in the machine's
    // own byte order, which matches the FF FE mark on a little-endian machine.
    le += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-16 with mark") << le;
}

void TestIniFile::byteOrderMarkFiles()
{
    QFETCH(QByteArray, content);
    putFile(m_path, content);
    IniFile ini(m_path);
    QCOMPARE(ini.ReadString(QStringLiteral("CID"), QStringLiteral("SVR_NAME"), QString()), QStringLiteral("강남"));
    // The next write stores the file in the code page.
    QVERIFY(ini.WriteString(QStringLiteral("CID"), QStringLiteral("USE"), QStringLiteral("1")));
    // The mark is gone and the Korean value, which was not part of the write, has been converted
    // too: the rewrite encodes the whole file, so no mixture of encodings is left.
    QCOMPARE(fileBytes(m_path), "[CID]\r\nSVR_NAME=" + cp("강남") + "\r\nUSE=1\r\n");
}

// Runs the tests with a QCoreApplication, as nothing here needs a display. The moc output included
// below is required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
