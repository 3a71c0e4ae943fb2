// The address tree: the demo "DOC" folder and the test server's newer names, the province switches by
// name, the special-city rule, districts split over two runs, the fields of a line, and the two-letter
// encoding of the data files both ways.

#include "../../channel/channel_testbed.h"
#include "demoaddresses.h"
#include "foundation/system/addrsearch.h"
#include "foundation/text/twoletter.h"
#include "msgboxanswerer.h"
#include "session/lists/addrtree.h"
#include "session/lists/reflists.h"
#include "testenv.h"

#include <QtTest>

namespace {

// Text of the box that loadAddressFiles shows, compared character for character by two tests: one
// with all province switches off, one with no region list in the folder.
const QString kNoRegion = QStringLiteral("설정->지역 에 사용하는 주소가 없습니다.");

// Builds the fields of one address in file order: 0 is the number, 2 the keyword, 3 the region, 4
// the district, 6 the lot address, 8 the road address, 13 and 14 latitude and longitude, 15 the
// short road address. The field count decides how much of this survives. With 15 only the short
// road address is lost, with 9 everything after the full road address.
QStringList line(const QString &no, const QString &region, const QString &district, const QString &keyword,
                 int fields = 16)
{
    QStringList f = {no,
                     QStringLiteral("7"),
                     keyword,
                     region,
                     district,
                     QStringLiteral("역삼동"),
                     QStringLiteral("서울 강남구 역삼동 737"),
                     QString(),
                     QStringLiteral("서울 강남구 테헤란로 152"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("37.5"),
                     QStringLiteral("127.03"),
                     QStringLiteral("테헤란로 152")};
    while (f.size() > fields)
        f.removeLast();
    while (f.size() < fields)
        f << QStringLiteral("extra");
    return f;
}

// Makes the content of a data file as readDataFile takes it: each address in the two-letter form,
// each closed by CR LF. The region list is different, being plain code page 949 text, so it cannot
// be built with this.
QByteArray fileOf(const QList<QStringList> &lines)
{
    QByteArray out;
    for (const QStringList &l : lines)
        out += kv::addr::encodeDataLine(l) + "\r\n";
    return out;
}

// Returns null for a name that is not in the tree. The pointer goes into ADDR_LIST itself, so it
// holds only until the list is replaced or grows; fetch it again after such a step.
const TADDR_1 *region(const QString &name)
{
    const int i = kv::addr::regionIndex(ADDR_LIST, name);
    return i < 0 ? nullptr : &ADDR_LIST.at(i);
}

// Walks the districts by name and does not use districtIndex, so the checks made through it do not
// depend on that index being right. Null means that either the region or the district is missing.
const TADDR_2 *districtOf(const QString &regionName, const QString &name)
{
    const TADDR_1 *r = region(regionName);
    if (!r)
        return nullptr;
    for (const TADDR_2 &d : r->ADDR2)
        if (d.ADDR2 == name)
            return &d;
    return nullptr;
}

} // namespace

// Each test fills the global tree or a TADDR_1 of its own and then checks names, numbers and
// order. The loaders share ADDR_LIST, gs_AreaYN, USER_SET and gs_AppPath, so a test has to set the
// switches and the path before it loads.
class TstRefListsAddr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // Qt Test runs this before every test function and every data row, so no tree, switch or
    // highest number left by one case reaches the next.
    void init() { kv::resetGlobals(); }

    // Follows one session in order: switches, files, newer names from the server, a second call
    // with nothing new, and a refused reply. The later steps count on the tree and the highest
    // number left by the earlier ones.
    void demoFolderAndNewerNamesFromTheServer()
    {
        kv::test::ChannelTestbed bed;
        gs_AppPath = bed.folder.path() + QLatin1Char('/');
        USER_INFO.GUBUN = QStringLiteral("T");
        // The folder has to be filled before the switches and files are loaded, because everything
        // checked up to the server call comes from it.
        QVERIFY(kvts::demoaddr::writeProgramFolder(bed.folder.path()));
        kv::loadAddressConfig(QStringLiteral("T"));
        // Switch 1 belongs to Seoul, whose names are loaded below. Switch 3 is off, which fits
        // Incheon keeping its district without any names.
        QCOMPARE(gs_AreaYN[1], QStringLiteral("Y"));
        QCOMPARE(gs_AreaYN[3], QStringLiteral("N"));

        kv::loadAddressFiles();
        QStringList regions;
        for (const TADDR_1 &r : std::as_const(ADDR_LIST))
            regions << r.ADDR1;
        // Regions keep the order of the region list, and a province that is switched off still has
        // its place in the tree.
        QCOMPARE(regions, (QStringList{"서울", "경기", "인천", "세종", "제주"}));
        QCOMPARE(region(QStringLiteral("서울"))->SL_ADDR2, (QStringList{"강남구", "마포구"}));
        QCOMPARE(districtOf(QStringLiteral("서울"), QStringLiteral("강남구"))->ADDR_INFO.size(), 3);
        QCOMPARE(districtOf(QStringLiteral("서울"), QStringLiteral("강남구"))->SL_ADDR3,
                 (QStringList{"삼성동", "역삼동"}));
        // The special city: its lines without a district go to the district named after it.
        QCOMPARE(region(QStringLiteral("세종"))->SL_ADDR2, QStringList{QStringLiteral("세종")});
        QCOMPARE(districtOf(QStringLiteral("세종"), QStringLiteral("세종"))->ADDR_INFO.size(), 2);
        // A province switched off keeps the districts of the region list, without names.
        QCOMPARE(districtOf(QStringLiteral("인천"), QStringLiteral("연수구"))->ADDR_INFO.size(), 0);
        // The highest number taken from the files. The server request further down sends this same
        // 12, so the reply has to bring only later names.
        QCOMPARE(USER_SET.WORD_ADDR_NO.str(), QStringLiteral("12"));
        // This reference points into the list of names, and the server call below appends to that
        // list. Do not use it after loadSystemAddresses.
        const TADDR_INFO &first = districtOf(QStringLiteral("서울"), QStringLiteral("강남구"))->ADDR_INFO.first();
        QCOMPARE(first.ADDR_NO, 1);
        QCOMPARE(first.KEYWORD_TEXT, QStringLiteral("데모파이낸스타워"));
        // Each address part where the names list shows it: lot and road address, administrative dong,
        // road name and building.
        QCOMPARE(first.ADDR_4, QStringLiteral("역삼동 737"));
        QCOMPARE(first.ADDR_6, QStringLiteral("테헤란로 152"));
        QCOMPARE(first.ADDR_8, QStringLiteral("역삼동"));
        QCOMPARE(first.ADDR_9, QStringLiteral("테헤란로"));
        QCOMPARE(first.ADDR_10, QStringLiteral("데모파이낸스타워"));
        // QCOMPARE compares doubles with a small relative tolerance, so the parsed coordinates
        // need not match to the last bit.
        QCOMPARE(first.lat_y, 37.50006);
        QCOMPARE(first.lng_x, 127.0364);

        // The connection is opened only here, which shows that the switches and the files load
        // without a server.
        QVERIFY(bed.connectGlobal());
        kv::loadSystemAddresses();
        const kvts::Request req = bed.server.lastRequest(QStringLiteral("CS00_12_V01"));
        QCOMPARE(req.callType, QStringLiteral("ADM3"));
        QCOMPARE(req.values, QStringList{QStringLiteral("12")});
        QCOMPARE(req.field(QStringLiteral("PAGECOUNT")), QStringLiteral("3000"));
        // A district the region list does not have is added at the end; the names of a known district are
        // appended after its own.
        const TADDR_1 *seoul = region(QStringLiteral("서울"));
        QCOMPARE(seoul->ADDR2.last().ADDR2, QStringLiteral("송파구"));
        QCOMPARE(seoul->SL_ADDR2, (QStringList{"강남구", "마포구", "송파구"}));
        // Looked up after the server call, because adding 송파구 and the new name may have moved the
        // districts and their lists.
        const TADDR_2 *gangnam = districtOf(QStringLiteral("서울"), QStringLiteral("강남구"));
        QCOMPARE(gangnam->ADDR_INFO.size(), 4);
        QCOMPARE(gangnam->ADDR_INFO.last().ADDR_NO, 14);
        QCOMPARE(gangnam->ADDR_INFO.last().ADDR_13, QStringLiteral("데모빌딩"));
        // SL_ADDR_NO runs parallel to ADDR_INFO: a new name is added at the end of both, so 14
        // stands at position 3 in each.
        QCOMPARE(gangnam->SL_ADDR_NO, (QStringList{"1", "2", "3", "14"}));
        QCOMPARE(districtOf(QStringLiteral("세종"), QStringLiteral("세종"))->ADDR_INFO.size(), 3);
        // Incheon is switched off: its newer name is not taken and does not raise the number.
        QCOMPARE(districtOf(QStringLiteral("인천"), QStringLiteral("연수구"))->ADDR_INFO.size(), 0);
        // The name added to 강남구 has number 14, so the 15 comes from another row that was taken.
        // The number is one for the whole tree, not one per district.
        QCOMPARE(USER_SET.WORD_ADDR_NO.str(), QStringLiteral("15"));

        // Nothing newer: a second call adds nothing.
        kv::loadSystemAddresses();
        // The request carries the number raised by the first call. If it still sent 12, the same
        // names would come back and be added twice.
        QCOMPARE(bed.server.lastRequest(QStringLiteral("CS00_12_V01")).values, QStringList{QStringLiteral("15")});
        // The pointers fetched before this second call can still be used, since the call adds
        // nothing to the tree.
        QCOMPARE(gangnam->ADDR_INFO.size(), 4);
        QCOMPARE(seoul->ADDR2.size(), 3);

        // A failing reply is logged and leaves the tree.
        bed.server.scriptReply(QStringLiteral("CS00_12_V01"), kvts::Reply::result("9", "점검중"));
        kv::loadSystemAddresses();
        QVERIFY(bed.logged(QStringLiteral("CS00_12_V01 is Fail 9:점검중")));
        QCOMPARE(seoul->ADDR2.size(), 3);
    }

    // With every switch off the region list still builds regions and districts, but no data line
    // is taken and the user is told by a box.
    void everySwitchOffShowsTheBoxAndTakesNoServerRow()
    {
        kv::test::TempLogFolders folder;
        gs_AppPath = folder.path() + QLatin1Char('/');
        QVERIFY(kvts::demoaddr::writeProgramFolder(folder.path()));
        // The switches are numbered from 1, so slot 0 is left alone.
        for (std::size_t n = 1; n <= 17; ++n)
            gs_AreaYN[n] = QStringLiteral("N");
        kv::test::MsgBoxAnswerer boxes;
        // The answer is queued before the load, because the box comes up while loadAddressFiles is
        // still running.
        boxes.ok();
        kv::loadAddressFiles();
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, kNoRegion);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        QCOMPARE(ADDR_LIST.size(), 5);
        for (const TADDR_1 &r : std::as_const(ADDR_LIST))
            for (const TADDR_2 &d : r.ADDR2)
                QVERIFY(d.ADDR_INFO.isEmpty());
        // No name was taken, so there is no highest number either: the value stays empty and does
        // not become 0.
        QVERIFY(USER_SET.WORD_ADDR_NO.isEmpty());

        // Server rows come as plain text with a separator after every field, the last one
        // included, not in the two-letter form of the files.
        QStringList lines;
        for (const QStringList &l : kvts::demoaddr::newerLines())
            lines << l.join(QLatin1Char('|')) + QLatin1Char('|');
        // The return value counts the rows taken, and here each row belongs to a region that is
        // switched off.
        QCOMPARE(kv::addr::applyServerLines(lines), 0);
    }

    void missingRegionListShowsTheBox()
    {
        kv::test::TempLogFolders folder;
        gs_AppPath = folder.path() + QLatin1Char('/');
        // All switches are on, so the box can only come from the missing region list. It shows the
        // same text as when everything is switched off.
        gs_AreaYN.fill(QStringLiteral("Y"));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        kv::loadAddressFiles();
        QCOMPARE(boxes.texts(), QStringList{kNoRegion});
        QVERIFY(ADDR_LIST.isEmpty());
    }

    // A district whose lines come in two runs keeps both; districts are found by name even when the region
    // list does not give them in sorted order.
    void districtSplitOverTwoRunsKeepsBoth()
    {
        TADDR_1 r;
        r.ADDR1 = QStringLiteral("서울");
        QVector<TADDR_1> tree;
        const QByteArray regionList = kvts::demoaddr::toCp949(QStringLiteral("0|서울|마포구|서교동|양화로\r\n"
                                                                             "0|서울|강남구|역삼동|테헤란로\r\n"));
        // The result counts the lines read, not the regions: two lines for 서울 give 2 but a single
        // region.
        QCOMPARE(kv::addr::readRegionList(tree, regionList), 2);
        QCOMPARE(tree.size(), 1);
        // SL_ADDR2 is sorted for display while ADDR2 keeps the order of the file. Position 0 is
        // 강남구 in the first and 마포구 in the second, so a position in one must not be used in the
        // other.
        QCOMPARE(tree[0].SL_ADDR2, (QStringList{"강남구", "마포구"}));
        QCOMPARE(tree[0].ADDR2.first().ADDR2, QStringLiteral("마포구"));

        // Names 1 and 2 go to 강남구, 3 to 마포구 and 4 to 강남구 again. A reader that starts a new list at
        // each change of district would lose 1 and 2 or create a third district.
        const QByteArray data = fileOf({line("1", "서울", "강남구", "a"), line("2", "서울", "강남구", "b"),
                                        line("3", "서울", "마포구", "c"), line("4", "서울", "강남구", "d")});
        const kv::addr::FileCounts c = kv::addr::readDataFile(tree[0], data);
        QCOMPARE(c.taken, 4);
        QCOMPARE(tree[0].ADDR2.size(), 2);
        // districtIndex leads from a name to its position in ADDR2, here 1 for 강남구. The name is
        // checked next, so an index built from the sorted list would be noticed.
        const TADDR_2 &gangnam = tree[0].ADDR2.at(tree[0].districtIndex.value(QStringLiteral("강남구")));
        QCOMPARE(gangnam.ADDR2, QStringLiteral("강남구"));
        QCOMPARE(gangnam.ADDR_INFO.size(), 3);
        QCOMPARE(gangnam.SL_ADDR_NO, (QStringList{"1", "2", "4"}));
        QCOMPARE(gangnam.ADDR_INFO.at(2).KEYWORD_TEXT, QStringLiteral("d"));
        const TADDR_2 &mapo = tree[0].ADDR2.at(tree[0].districtIndex.value(QStringLiteral("마포구")));
        QCOMPARE(mapo.ADDR_INFO.size(), 1);
        QCOMPARE(mapo.ADDR_INFO.first().KEYWORD_TEXT, QStringLiteral("c"));
    }

    // Each row gives the fields, the region they are added to and the values expected in the
    // entry. For a line that is not taken the last columns are fillers, as the test returns before
    // reading them.
    void fieldsOfALine_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("regionName");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("wordAddr");
        QTest::addColumn<int>("addrNo");
        QTest::addColumn<double>("lat");

        QTest::newRow("16 fields") << line("5", "서울", "강남구", "k") << "서울" << true << "강남구"
                                   << "테헤란로 152" << 5 << 37.5;
        // Fifteen fields are enough for a line to be taken. Only WORD_ADDR, which is read from
        // field 15, stays empty.
        QTest::newRow("exactly 15 fields") << line("5", "서울", "강남구", "k", 15) << "서울" << true << "강남구"
                                           << "" << 5 << 37.5;
        // A number that cannot be read does not cost the line: "x5" becomes 0 and "north" becomes
        // 0.0, and the name is still added.
        QStringList bad = line("x5", "서울", "강남구", "k");
        bad[13] = QStringLiteral("north");
        QTest::newRow("numbers that do not parse") << bad << "서울" << true << "강남구"
                                                   << "테헤란로 152" << 0 << 0.0;
        QTest::newRow("empty district elsewhere") << line("5", "서울", "", "k") << "서울" << false << ""
                                                  << "" << 0 << 0.0;
        // Same empty district as in the row before, but the region is the special city, so the
        // line is taken and its district gets the region's name.
        QTest::newRow("empty district in the special city") << line("5", "세종", "", "k") << "세종" << true << "세종"
                                                            << "테헤란로 152" << 5 << 37.5;
    }

    void fieldsOfALine()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, regionName);
        QFETCH(bool, taken);
        QFETCH(QString, district);
        QFETCH(QString, wordAddr);
        QFETCH(int, addrNo);
        QFETCH(double, lat);
        // The region starts without any district, so addEntry has to create the one that the line
        // names.
        TADDR_1 r;
        r.ADDR1 = regionName;
        QCOMPARE(kv::addr::addEntry(r, fields, false), taken);
        if (!taken) {
            // A refused line must not leave an empty district behind.
            QVERIFY(r.ADDR2.isEmpty());
            return;
        }
        QCOMPARE(r.ADDR2.size(), 1);
        QCOMPARE(r.ADDR2.first().ADDR2, district);
        const TADDR_INFO &e = r.ADDR2.first().ADDR_INFO.first();
        QCOMPARE(e.WORD_ADDR, wordAddr);
        QCOMPARE(e.ADDR_NO, addrNo);
        QCOMPARE(e.lat_y, lat);
        QCOMPARE(e.KEYWORD_NO, 7);
        // Keyword, line break, then the lot address and the bracketed road address, both without
        // region and district: "서울 강남구 역삼동 737" is shortened to "역삼동 737". The road part comes
        // from field 8, not field 15, since it is there in the 15-field row too.
        QCOMPARE(e.ADDR_7, QStringLiteral("k\r\n역삼동 737[테헤란로 152]"));
    }

    void malformedLinesAreCountedNotTaken()
    {
        TADDR_1 r;
        r.ADDR1 = QStringLiteral("서울");
        QByteArray data = fileOf({line("1", "서울", "강남구", "a"), line("2", "서울", "강남구", "b", 9)});
        // Adds text that is no encoded address and a blank line. With the nine-field line before
        // them that makes the three malformed lines counted below.
        data += "ZZZ\r\n\r\n";
        const kv::addr::FileCounts c = kv::addr::readDataFile(r, data);
        QCOMPARE(c.taken, 1);
        QCOMPARE(c.malformed, 3);
        QCOMPARE(r.ADDR2.first().ADDR_INFO.size(), 1);
        // The list of numbers grows only with a name that was taken, so it stays as long as
        // ADDR_INFO.
        QCOMPARE(r.ADDR2.first().SL_ADDR_NO.size(), 1);
    }

    // Calls applyServerLines directly, without files or a connection, on a tree whose order
    // differs from that of the switches.
    void serverRowsFollowTheSwitchOfTheRegionsName()
    {
        // Jeju stands first in the tree: position 1 must not borrow Seoul's switch 1.
        TADDR_1 jeju;
        jeju.ADDR1 = QStringLiteral("제주");
        TADDR_1 seoul;
        seoul.ADDR1 = QStringLiteral("서울");
        ADDR_LIST = {jeju, seoul};
        gs_AreaYN.fill(QStringLiteral("N"));
        gs_AreaYN[1] = QStringLiteral("Y");
        const QStringList lines = {line("20", "제주", "제주시", "j").join(QLatin1Char('|')) + QLatin1Char('|'),
                                   line("21", "서울", "강남구", "s").join(QLatin1Char('|')) + QLatin1Char('|')};
        QCOMPARE(kv::addr::applyServerLines(lines), 1);
        QVERIFY(ADDR_LIST[0].ADDR2.isEmpty());
        QCOMPARE(ADDR_LIST[1].ADDR2.first().ADDR_INFO.first().ADDR_NO, 21);
        // Only the row taken sets the highest number. Jeju's 20 is passed over together with its
        // row.
        QCOMPARE(USER_SET.WORD_ADDR_NO.str(), QStringLiteral("21"));
    }

    // Encodes one address, compares it with the demo generator's own encoder, decodes it as text
    // and finally reads it as a data file.
    void dataLinesRoundTripThroughTheTwoLetterForm()
    {
        const QStringList fields = line("123", "제주", "서귀포시", "데모리조트 (본관)");
        const QByteArray encoded = kv::addr::encodeDataLine(fields);
        // Two capital letters per code page 949 byte, the same as the demo generator writes.
        QCOMPARE(encoded, kvts::demoaddr::encodeLine(fields));
        // Sixteen letters carry four bits each, so two of them hold one byte.
        for (const char ch : encoded)
            QVERIFY(ch >= 'A' && ch <= 'P');
        // The length follows the bytes, not the characters: "123" takes six letters, and a Korean
        // syllable, two bytes in code page 949, takes four.
        QCOMPARE(encoded.size(), 2 * kvts::demoaddr::toCp949(fields.join(QLatin1Char('|'))).size());
        QCOMPARE(kv::letterPairsToText(QString::fromLatin1(encoded)), fields.join(QLatin1Char('|')));

        TADDR_1 r;
        r.ADDR1 = QStringLiteral("제주");
        QCOMPARE(kv::addr::readDataFile(r, encoded + "\r\n").taken, 1);
        const TADDR_INFO &e = r.ADDR2.first().ADDR_INFO.first();
        QCOMPARE(e.ADDR_NO, 123);
        QCOMPARE(e.KEYWORD_TEXT, QStringLiteral("데모리조트 (본관)"));
        QCOMPARE(r.ADDR2.first().ADDR2, QStringLiteral("서귀포시"));
    }

    void joinShort_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        // The first two words of each address are dropped: "a b c d" leaves "c d" and "x y z"
        // leaves "z", which is put in brackets behind it.
        QTest::newRow("both") << "a b c d"
                              << "x y z"
                              << "c d[z]";
        // A bracketed part already inside the address is taken out before it is added at the end,
        // so "[z]" does not appear twice.
        QTest::newRow("second already there") << "a b c[z] d"
                                              << "x y z"
                                              << "c d[z]";
        // Without a first address the second stands alone, without brackets.
        QTest::newRow("address empty") << ""
                                       << "x y z"
                                       << "z";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        // An address of only two words is kept whole, as dropping them would leave nothing, and an
        // empty second address adds no brackets.
        QTest::newRow("short address") << "a b"
                                       << ""
                                       << "a b";
    }

    void joinShort()
    {
        QFETCH(QString, address);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        QCOMPARE(kv::addr::joinShort(address, second), expected);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TstRefListsAddr)
#include "tst_reflists_addr.moc"
