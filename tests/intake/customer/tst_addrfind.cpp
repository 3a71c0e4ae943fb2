// The intake page's address search without its window, against the test server's address-search
// endpoint: the form fields of both forms, the frequent places and service rows within the radius, the
// messages that stop a search, the failed and refused replies, the pick that resolves a keyword row, and
// the page's address fields of a record.

#include "foundation/records/globals.h"
#include "foundation/text/cp949.h"
#include "intake/customer/addrfind.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "testserver.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

// Test data columns hold whole replies, and QTest::addColumn and QFETCH need the type known to the
// metatype system. The macro has to stand at global scope, before the first use below.
Q_DECLARE_METATYPE(kvts::HttpResponse)

using kv::intake::AddressSearch;
using kv::intake::AddrRow;

namespace {

// One path serves three purposes: the URL the search is pointed at, the key for scripted replies,
// and the key for reading back received requests. Tests that script nothing rely on the server's
// own answers for it.
const QString kPath = QStringLiteral("/kakaoGISXY_V02.asp");

// Each place gets the same address, so places differ only in number, name, building and position.
// A place missing from a result is therefore missing because of its name or its distance.
TMSG_ADDR placeAt(const QString &no, const QString &name, const QString &building, const QString &x, const QString &y)
{
    TMSG_ADDR a;
    a.ADDR_NO = no;
    a.WORD_ADDR = name;
    a.ADDR_1 = QStringLiteral("서울");
    a.ADDR_2 = QStringLiteral("강남구");
    a.ADDR_3 = QStringLiteral("역삼동");
    a.ADDR_4 = QStringLiteral("서울 강남구 역삼동 1");
    a.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 1");
    a.ADDR_10 = building;
    a.ADDR_LAT_X = x;
    a.ADDR_LAT_Y = y;
    return a;
}

// The demo store in 역삼동 with three places named "데모": 1.5 km away, 27 km away and without position.
TST_LIST demoStore()
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    st.ST_LNG_X = QStringLiteral("127.020001");
    st.ST_LAT_Y = QStringLiteral("37.500001");
    // The fourth place lies practically on the store but does not contain "데모". It appears in no
    // expected list, which shows that places are matched by text as well as by distance.
    st.ST_MSG_ADDR2 = {placeAt(QStringLiteral("1001"), QStringLiteral("데모단골"), QStringLiteral("데모타워"),
                               QStringLiteral("127.036400"), QStringLiteral("37.500060")),
                       placeAt(QStringLiteral("1002"), QStringLiteral("데모시청"), QStringLiteral("데모시청"),
                               QStringLiteral("127.028600"), QStringLiteral("37.263600")),
                       placeAt(QStringLiteral("1003"), QStringLiteral("데모무좌표"), QStringLiteral("데모무좌표"),
                               QString(), QString()),
                       placeAt(QStringLiteral("1004"), QStringLiteral("다른곳"), QStringLiteral("다른곳"),
                               QStringLiteral("127.02"), QStringLiteral("37.5"))};
    return st;
}

// Keyword rows get an empty SIDO, so their province has to come from elsewhere. The building name
// is appended to both addresses, so "데모키워드" gives the lot-number address "서울 강남구 역삼동 데모키워드", whose
// four words are enough for the province completion.
QJsonObject serviceRow(const QString &type, const QString &building, const QString &x, const QString &y)
{
    return {{QStringLiteral("SCH_TYPE"), type},
            {QStringLiteral("SIDO"), type == QLatin1String("keyword") ? QString() : QStringLiteral("서울")},
            {QStringLiteral("SIGUNGU"), QStringLiteral("강남구")},
            {QStringLiteral("DONG"), QStringLiteral("역삼동")},
            {QStringLiteral("JIBUN_ADDR"), QString(QStringLiteral("서울 강남구 역삼동 ") + building)},
            {QStringLiteral("ROAD_ADDR"), QString(QStringLiteral("서울 강남구 테헤란로 ") + building)},
            {QStringLiteral("BUILDING_NAME"), building},
            {QStringLiteral("MAIN_ADDERSS_NO"), QStringLiteral("737")},
            {QStringLiteral("SUB_ADDERSS_NO"), QStringLiteral("2")},
            {QStringLiteral("MAIN_BUILDING_NO"), QStringLiteral("152")},
            {QStringLiteral("SUB_BUILDING_NO"), QString()},
            {QStringLiteral("LOCATION_X"), x},
            {QStringLiteral("LOCATION_Y"), y}};
}

// Code "1" is the accepted reply; any other code gives a refusal with the message "점검". Without
// rows, OUT_ROW1 is still present as an empty array, so an accepted reply with no hits differs
// from a refused one.
kvts::HttpResponse gisReply(const QString &code, const QList<QJsonObject> &rows = {})
{
    QJsonArray a;
    for (const QJsonObject &r : rows)
        a.append(r);
    const QJsonObject o{{QStringLiteral("RETURN_CODE"), code},
                        {QStringLiteral("RETURN_MESSAGE"),
                         code == QLatin1String("1") ? QStringLiteral("정상") : QStringLiteral("점검")},
                        {QStringLiteral("RETURN_VALUE"), QStringLiteral("0")},
                        {QStringLiteral("OUT_ROW1"), a}};
    // The JSON object is wrapped in parentheses, as in ({...}), so the body is not plain JSON. The
    // bare "(" used further down is such a body broken off at the start.
    return kvts::HttpResponse::text("(" + QJsonDocument(o).toJson(QJsonDocument::Compact) + ")");
}

// Gives the form fields as "name=value" in the order they were sent, so comparing the lists checks
// the order and the absence of extra fields too.
QStringList formOf(const kvts::HttpRequest &r)
{
    QStringList out;
    // QUrlQuery does not read '+' as a blank, so the form encoding is translated first: "a+b"
    // becomes "a%20b" and then "a b". A real plus sign arrives as %2B and is not touched. The body
    // is copied because replace() changes its object in place.
    const QUrlQuery form(QString::fromUtf8(QByteArray(r.body).replace('+', "%20")));
    for (const auto &item : form.queryItems(QUrl::FullyDecoded))
        out << item.first + QLatin1Char('=') + item.second;
    return out;
}

// Reduces the rows to one column with their order kept, so one comparison checks which rows came,
// how many, and in what sequence.
QStringList columnOf(const QList<AddrRow> &rows, int column)
{
    QStringList out;
    for (const AddrRow &r : rows)
        out << r.value(column);
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each of its data rows, so
// every run starts with reset globals, its own log folders and a server that has received nothing.
// Request counts therefore start at zero, and scripted replies do not carry over.
class TstAddrFind : public QObject
{
    Q_OBJECT

private:
    // Both objects are owned here as raw pointers, created in init() and deleted in cleanup();
    // test functions only borrow them.
    kvts::TestServer *m_server = nullptr;
    kv::test::TempLogFolders *m_folders = nullptr;

    // Collects the lines of all files in gs_LogPath, in file name order, decoded from CP949.
    // Everything up to the first dash is cut off so that messages can be compared exactly: "a-b-c"
    // gives "b-c", and a line without a dash gives an empty string. A file that cannot be opened
    // is skipped.
    QStringList logLines() const
    {
        QStringList lines;
        for (const QFileInfo &fi : QDir(gs_LogPath).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(fi.absoluteFilePath());
            if (f.open(QIODevice::ReadOnly))
                for (const QString &l :
                     kv::cp949::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                    lines << l.section(QLatin1Char('-'), 1);
        }
        return lines;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void init()
    {
        // The reset comes first, because a later one could undo what the following lines set up,
        // such as gs_UrlGeocode.
        kv::resetGlobals();
        m_folders = new kv::test::TempLogFolders;
        m_server = new kvts::TestServer;
        QVERIFY(m_server->start());
        // The search takes its target from this global and not from a parameter, so this
        // assignment is what leads its requests to the test server.
        gs_UrlGeocode = m_server->httpUrl(kPath);
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(), so the log folders outlast the server.
        delete m_server;
        m_server = nullptr;
        delete m_folders;
        m_folders = nullptr;
    }

    // The text is given with blanks around it to show that it is trimmed both in the requests and
    // in the remembered search key. No place of the demo store contains this text, so only service
    // rows are expected.
    void searchSendsBothFormsAndListsPlacesFirst()
    {
        AddressSearch search;
        const kv::intake::AddrSearchResult r =
            search.search(QStringLiteral("  데모파이낸스타워 "), QStringLiteral("5"), demoStore());
        const QList<kvts::HttpRequest> sent = m_server->httpRequests(kPath);
        QCOMPARE(sent.size(), 2);
        // Both forms end with the same fields. The store's longitude goes out as rx and its
        // latitude as ry, and the radius is converted from kilometres to metres: "5" becomes 5000.
        const QStringList tail = {QStringLiteral("rx=127.020001"), QStringLiteral("ry=37.500001"),
                                  QStringLiteral("radius=5000"), QStringLiteral("page=1"),
                                  QStringLiteral("pagesize=15")};
        // The address form must be the first request and the keyword form the second; a failed
        // address reply has to be able to prevent the keyword search.
        QCOMPARE(formOf(sent.at(0)),
                 QStringList({QStringLiteral("addrType=A"), QStringLiteral("addr=데모파이낸스타워")}) + tail);
        QCOMPARE(formOf(sent.at(1)),
                 QStringList({QStringLiteral("addrType=K"), QStringLiteral("addr=데모파이낸스타워")}) + tail);
        // The key joins the trimmed text and the radius. Because the radius is part of it, the
        // same words with another radius count as a new search.
        QCOMPARE(search.GS_ADDR_SEARCH, QStringLiteral("데모파이낸스타워|5"));
        QVERIFY(r.showResults && r.searched && r.message.isEmpty());
        QCOMPARE(columnOf(r.rows, kv::intake::kAddrColType),
                 (QStringList{QStringLiteral("address"), QStringLiteral("keyword")}));
        const AddrRow &address = r.rows.at(0);
        QCOMPARE(address.size(), kv::intake::kAddrRowColumns);
        // The display column has two lines: the building name, then the lot-number address with
        // the road-name part in brackets. The bracket leaves out the province and district, which
        // the first part already shows.
        QCOMPARE(address.value(0), QStringLiteral("데모파이낸스타워\r\n서울 강남구 역삼동 737[테헤란로 152]"));
        QCOMPARE(address.value(1), QStringLiteral("서울"));
        QCOMPARE(address.value(9), QStringLiteral("737"));
        QCOMPARE(address.value(11), QStringLiteral("127.036400"));
        QCOMPARE(address.value(12), QStringLiteral("37.500060"));
        // takeOver is 0 here because both replies were accepted and there are rows; the tests
        // below expect -1 when nothing is to be taken over.
        QCOMPARE(r.takeOver, 0);
    }

    void placesAndAddressRowsOutsideTheRadiusAreDropped_data()
    {
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("metres");
        // Of the places, 1002 is too far away, while 1003 stays because it has no position to
        // measure. The far address row is dropped, but both far keyword rows stay: the radius
        // filter does not apply to keyword rows.
        const QStringList near = {QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("address"),
                                  QStringLiteral("keyword"), QStringLiteral("keyword")};
        QTest::newRow("5 km") << QStringLiteral("5") << near << 5000;
        // A radius that is not a number falls back to 5 km and does not stop the search, so the
        // expected rows are the same as above.
        QTest::newRow("no number counts as 5") << QStringLiteral("x") << near << 5000;
        // Within 30000 metres, place 1002 and the second address row come in, which makes seven
        // rows instead of five. The order stays places, address rows, keyword rows.
        QTest::newRow("30 km") << QStringLiteral("30")
                               << QStringList{QStringLiteral("1001"),    QStringLiteral("1002"),
                                              QStringLiteral("1003"),    QStringLiteral("address"),
                                              QStringLiteral("address"), QStringLiteral("keyword"),
                                              QStringLiteral("keyword")}
                               << 30000;
    }

    void placesAndAddressRowsOutsideTheRadiusAreDropped()
    {
        QFETCH(QString, radius);
        QFETCH(QStringList, kinds);
        QFETCH(int, metres);
        const QJsonObject nearRow = serviceRow(QStringLiteral("address"), QStringLiteral("데모가까이"),
                                               QStringLiteral("127.036400"), QStringLiteral("37.500060"));
        const QJsonObject farRow = serviceRow(QStringLiteral("address"), QStringLiteral("데모멀리"),
                                              QStringLiteral("127.028600"), QStringLiteral("37.263600"));
        const QJsonObject farKeyword = serviceRow(QStringLiteral("keyword"), QStringLiteral("데모키워드"),
                                                  QStringLiteral("127.028600"), QStringLiteral("37.263600"));
        // Scripted replies are used in the order they are queued: this one answers the address
        // form, the next one the keyword form. It also contains a keyword row, so the type column
        // has to follow each row's SCH_TYPE and not the form that was sent.
        m_server->scriptHttp(kPath, gisReply(QStringLiteral("1"), {nearRow, farRow, farKeyword}));
        m_server->scriptHttp(kPath, gisReply(QStringLiteral("1"), {farKeyword}));
        AddressSearch search;
        const kv::intake::AddrSearchResult r = search.search(QStringLiteral("데모"), radius, demoStore());
        // For a place, the type column holds its ADDR_NO, such as "1001"; for a service row it
        // holds "address" or "keyword".
        QCOMPARE(columnOf(r.rows, kv::intake::kAddrColType), kinds);
        QCOMPARE(kv::intake::radiusMeters(radius), metres);
        // A place shows its own name before the building name, where the service row in the first
        // test shows the building alone.
        QCOMPARE(r.rows.first().value(0), QStringLiteral("데모단골 데모타워\r\n서울 강남구 역삼동 1[테헤란로 1]"));
    }

    void messagesStopTheSearch()
    {
        // One search object is used throughout, because the check for a repeated search depends on
        // what the object remembers from the previous call.
        AddressSearch search;
        const TST_LIST st = demoStore();
        kv::intake::AddrSearchResult r = search.search(QStringLiteral("   "), QStringLiteral("5"), st);
        QCOMPARE(r.message, QStringLiteral("검색어가 있어야 조회할 수 있습니다."));
        QVERIFY(!r.showResults);

        r = search.search(QStringLiteral("데모 월드"), QStringLiteral("5"), st);
        QVERIFY(r.searched);
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        // The leading blank is trimmed before the comparison, so this is a repeat. The result list
        // stays visible, but no request goes out and the count remains 2.
        r = search.search(QStringLiteral(" 데모 월드"), QStringLiteral("5"), st); // the same text and radius
        QCOMPARE(r.message, QStringLiteral("검색어를 변경하세요"));
        QVERIFY(r.showResults && !r.searched);
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        r = search.search(QStringLiteral("데모 월드"), QStringLiteral("7"), st); // another radius searches
        QVERIFY(r.searched);
        QCOMPARE(m_server->httpRequests(kPath).size(), 4);

        // Five words are one too many. This message also leaves the request count unchanged, as
        // the final count of 6 shows.
        r = search.search(QStringLiteral("가 나 다 라 마"), QStringLiteral("5"), st);
        QCOMPARE(r.message, QStringLiteral("검색어가 잘못되었습니다.\r\n다시 입력하세요"));
        QVERIFY(!r.searched);
        // The text is split at each single blank, so this gives "가", "", "나" and "다": four pieces,
        // which still pass. The next text gives five pieces with its second empty one and is
        // stopped.
        r = search.search(QStringLiteral("가  나 다"), QStringLiteral("5"), st); // two blanks: an empty word
        QVERIFY(r.searched);
        r = search.search(QStringLiteral("가  나  다"), QStringLiteral("5"), st);
        QVERIFY(!r.searched);
        // Three searches ran up to here with two requests each; the stopped ones added none.
        QCOMPARE(m_server->httpRequests(kPath).size(), 6);
    }

    void failedAndRefusedRepliesTakeNothingOver_data()
    {
        QTest::addColumn<kvts::HttpResponse>("addressReply");
        QTest::addColumn<kvts::HttpResponse>("keywordReply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("takeOver");
        QTest::addColumn<QString>("logged");
        const QJsonObject row = serviceRow(QStringLiteral("address"), QStringLiteral("데모가까이"),
                                           QStringLiteral("127.036400"), QStringLiteral("37.500060"));
        const QString failed = QStringLiteral("proc_Load_Addr_Daum 검색에러");
        // The end of this line comes from gisReply(): RETURN_MESSAGE "점검", a colon and
        // RETURN_VALUE "0".
        const QString refused = QStringLiteral("proc_Load_Addr_Daum : RETURN_MESSAGE : 점검:0");
        const QStringList places = {QStringLiteral("1001"), QStringLiteral("1003")};
        // Without an address reply the search ends after one request. The frequent places stay
        // listed, since they come from the store record and not from the service.
        QTest::newRow("no address reply: no keyword search")
            << kvts::HttpResponse::text("", 500) << gisReply(QStringLiteral("1")) << 1 << places << -1 << failed;
        // A refusal, unlike a missing reply, does not end the search. The keyword reply delivers a
        // row and is accepted, so takeOver is 0 despite the logged refusal.
        QTest::newRow("address refused: keyword search still runs")
            << gisReply(QStringLiteral("0")) << gisReply(QStringLiteral("1"), {row}) << 2
            << (places + QStringList{QStringLiteral("address")}) << 0 << refused;
        // The reverse case: the address row is listed, but the refused keyword reply sets takeOver
        // to -1. The outcome of the second request decides here.
        QTest::newRow("keyword refused: rows stay, none taken over")
            << gisReply(QStringLiteral("1"), {row}) << gisReply(QStringLiteral("0")) << 2
            << (places + QStringList{QStringLiteral("address")}) << -1 << refused;
        // Status 200 with an unreadable body counts as no reply and logs the same line as the HTTP
        // error above.
        QTest::newRow("no keyword reply") << gisReply(QStringLiteral("1"), {row}) << kvts::HttpResponse::text("(", 200)
                                          << 2 << (places + QStringList{QStringLiteral("address")}) << -1 << failed;
    }

    void failedAndRefusedRepliesTakeNothingOver()
    {
        QFETCH(kvts::HttpResponse, addressReply);
        QFETCH(kvts::HttpResponse, keywordReply);
        QFETCH(int, requests);
        QFETCH(QStringList, kinds);
        QFETCH(int, takeOver);
        QFETCH(QString, logged);
        m_server->scriptHttp(kPath, addressReply);
        // In the row with status 500 this reply is never fetched; it goes away with the server in
        // cleanup().
        m_server->scriptHttp(kPath, keywordReply);
        AddressSearch search;
        const kv::intake::AddrSearchResult r = search.search(QStringLiteral("데모"), QStringLiteral("5"), demoStore());
        QCOMPARE(m_server->httpRequests(kPath).size(), requests);
        QCOMPARE(columnOf(r.rows, kv::intake::kAddrColType), kinds);
        QCOMPARE(r.takeOver, takeOver);
        // Only the presence of the expected line is checked, so other log lines do no harm. On
        // failure the whole log is printed.
        QVERIFY2(logLines().contains(logged), qPrintable(logLines().join(QLatin1Char('\n'))));
    }

    // Finding nothing is not an error: both requests go out and the search counts as done, but
    // with no rows there is nothing to take over.
    void anEmptyResultTakesNothingOver()
    {
        AddressSearch search;
        const kv::intake::AddrSearchResult r =
            search.search(QStringLiteral("없는주소"), QStringLiteral("5"), demoStore());
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        QVERIFY(r.searched);
        QVERIFY(r.rows.isEmpty());
        QCOMPARE(r.takeOver, -1);
    }

    void pickResolvesAKeywordRowOnce()
    {
        AddressSearch search;
        kv::intake::AddrSearchResult r =
            search.search(QStringLiteral("역삼데모광장"), QStringLiteral("5"), demoStore());
        const int k = int(columnOf(r.rows, kv::intake::kAddrColType).indexOf(QStringLiteral("keyword")));
        QVERIFY(k >= 0);
        // Copied before the pick, because pick() rewrites the row in the list it is given.
        const QString display = r.rows.at(k).value(0);
        const int before = int(m_server->httpRequests(kPath).size());
        const std::optional<TMSG_ADDR> a = AddressSearch::pick(r.rows, k);
        QVERIFY(a.has_value());
        const QList<kvts::HttpRequest> sent = m_server->httpRequests(kPath);
        QCOMPARE(sent.size(), before + 1);
        // The resolving request is an address form without rx, ry and radius: it looks up one
        // known address and does not search around the store.
        QCOMPARE(formOf(sent.last()),
                 (QStringList{QStringLiteral("addrType=A"), QStringLiteral("addr=서울 강남구 강남대로 396"),
                              QStringLiteral("page=1"), QStringLiteral("pagesize=15")}));
        QCOMPARE(a->ADDR_1, QStringLiteral("서울"));
        QCOMPARE(a->ADDR_3, QStringLiteral("역삼동"));
        QCOMPARE(a->ADDR_10, QStringLiteral("역삼데모광장")); // the place's name, not the reply's building
        // ADDR_NO of the picked record carries the row's type after the resolution, not a place
        // number.
        QCOMPARE(a->ADDR_NO.str(), QStringLiteral("address"));
        // The row itself now has the type "address", and its province is filled in. That is why
        // the second pick below needs no request, while the display text stays as the user saw it.
        QCOMPARE(r.rows.at(k).value(kv::intake::kAddrColType), QStringLiteral("address"));
        QCOMPARE(r.rows.at(k).value(0), display);
        QCOMPARE(r.rows.at(k).value(1), QStringLiteral("서울"));
        const std::optional<TMSG_ADDR> again = AddressSearch::pick(r.rows, k);
        QCOMPARE(m_server->httpRequests(kPath).size(), before + 1);
        QVERIFY(again.has_value());
        QCOMPARE(again->ADDR_6, a->ADDR_6);
        // An index outside the list, on either side, gives no record and must not reach the row
        // access.
        QVERIFY(!AddressSearch::pick(r.rows, -1).has_value());
        QVERIFY(!AddressSearch::pick(r.rows, int(r.rows.size())).has_value());
    }

    void pickOfAKeywordRowWhoseResolutionFails_data()
    {
        QTest::addColumn<kvts::HttpResponse>("reply");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("building");
        // The three cases differ in how far the pick gets. With no reply at all it gives up, and
        // the caller receives no record.
        QTest::newRow("no reply: nothing applied")
            << kvts::HttpResponse::text("", 503) << false << QString() << QString() << QString();
        // After a refusal the record is used as it was found. The province stays empty although
        // the lot-number address would supply one.
        QTest::newRow("refused: the row as searched") << gisReply(QStringLiteral("0")) << true << QString()
                                                      << QStringLiteral("강남구") << QStringLiteral("데모키워드");
        // An accepted reply without rows leads to the province completion: the first word of "서울
        // 강남구 역삼동 데모키워드" becomes the province.
        QTest::newRow("no rows: province from the lot-number address")
            << gisReply(QStringLiteral("1")) << true << QStringLiteral("서울") << QStringLiteral("강남구")
            << QStringLiteral("데모키워드");
    }

    void pickOfAKeywordRowWhoseResolutionFails()
    {
        QFETCH(kvts::HttpResponse, reply);
        QFETCH(bool, applied);
        QFETCH(QString, province);
        QFETCH(QString, district);
        QFETCH(QString, building);
        // The row is built with the same helpers that turn a service row into a list row, so
        // pick() can be tested without a search before it.
        QList<AddrRow> rows = {kv::intake::addrRowOf(
            QStringLiteral("데모키워드\r\n..."),
            kv::intake::addrOfServiceRow(serviceRow(QStringLiteral("keyword"), QStringLiteral("데모키워드"),
                                                    QStringLiteral("127.03"), QStringLiteral("37.5"))),
            QStringLiteral("keyword"))};
        m_server->scriptHttp(kPath, reply);
        const std::optional<TMSG_ADDR> a = AddressSearch::pick(rows, 0);
        QCOMPARE(a.has_value(), applied);
        // The fields are read only when there is a record, since dereferencing an empty optional
        // is undefined behaviour.
        if (applied) {
            QCOMPARE(a->ADDR_1, province);
            QCOMPARE(a->ADDR_2, district);
            QCOMPARE(a->ADDR_10, building);
        }
        QCOMPARE(rows.first().value(kv::intake::kAddrColType), QStringLiteral("keyword")); // not rewritten
    }

    void aRowWithoutProvinceNorPositionIsNotApplied()
    {
        TMSG_ADDR a = placeAt(QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("x"), QString(), QString());
        a.ADDR_1.clear();
        QList<AddrRow> rows = {kv::intake::addrRowOf(QStringLiteral("x"), a, QStringLiteral("1"))};
        // The lot-number address still begins with "서울", yet the row is refused: without province
        // and position, the address text is not consulted.
        QVERIFY(!AddressSearch::pick(rows, 0).has_value());
        a.ADDR_LAT_X = QStringLiteral("127.0");
        a.ADDR_LAT_Y = QStringLiteral("37.5");
        a.ADDR_4 = QStringLiteral("역삼동 1"); // two pieces: no province taken
        rows = {kv::intake::addrRowOf(QStringLiteral("x"), a, QStringLiteral("1"))};
        // A position alone is enough to apply the row, even though the province stays empty.
        const std::optional<TMSG_ADDR> got = AddressSearch::pick(rows, 0);
        QVERIFY(got.has_value());
        QVERIFY(got->ADDR_1.isEmpty());
        // The type "1" marks a place and not a keyword row, so neither pick asks the service.
        QCOMPARE(m_server->httpRequests(kPath).size(), 0);
    }

    // The province completion both windows' picks apply: from the lot-number address, else the road-name
    // one, when it has more than two words; a place with a province keeps it; one without province and
    // position cannot be applied.
    void completeProvince_data()
    {
        QTest::addColumn<QString>("province");
        QTest::addColumn<bool>("positioned");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("wantProvince");
        QTest::addColumn<QString>("wantDistrict");
        // Four words are more than two, so the first becomes the province "서울" and the second the
        // district "강남구". The lot-number address wins over the road-name one.
        QTest::newRow("lot-number address") << "" << true << "서울 강남구 역삼동 737"
                                            << "서울 강남구 테헤란로 152" << true << "서울"
                                            << "강남구";
        QTest::newRow("road-name address when no lot number") << "" << true << ""
                                                              << "경기 성남시 판교로 1" << true << "경기"
                                                              << "성남시";
        // Exactly two words are too few, because "역삼동" would otherwise end up as the province. The
        // record remains usable thanks to its position.
        QTest::newRow("two words: nothing taken") << "" << true << "역삼동 1"
                                                  << "" << true << ""
                                                  << "";
        QTest::newRow("no address at all") << "" << true << ""
                                           << "" << true << ""
                                           << "";
        // With a province present, a missing position does not matter. The district stays empty
        // because the addresses are not read at all, so "강남구" is not mixed with "부산".
        QTest::newRow("a province is kept") << "부산" << false << "서울 강남구 역삼동 737"
                                            << "" << true << "부산"
                                            << "";
        // The record is refused and left unchanged, although its lot-number address has enough
        // words.
        QTest::newRow("no province, no position") << "" << false << "서울 강남구 역삼동 737"
                                                  << "" << false << ""
                                                  << "";
    }
    void completeProvince()
    {
        QFETCH(QString, province);
        QFETCH(bool, positioned);
        QFETCH(QString, lot);
        QFETCH(QString, road);
        QFETCH(bool, usable);
        QFETCH(QString, wantProvince);
        QFETCH(QString, wantDistrict);
        TMSG_ADDR a;
        a.ADDR_1 = province;
        a.ADDR_4 = lot;
        a.ADDR_6 = road;
        if (positioned) {
            a.ADDR_LAT_X = QStringLiteral("127.0");
            a.ADDR_LAT_Y = QStringLiteral("37.5");
        }
        // The function changes the record in place and returns whether it can be applied, so both
        // the return value and the fields are checked.
        QCOMPARE(kv::intake::completeProvince(a), usable);
        QCOMPARE(a.ADDR_1, wantProvince);
        QCOMPARE(a.ADDR_2, wantDistrict);
        QCOMPARE(a.ADDR_4, lot);
    }

    void pageAddressFields()
    {
        // The name "이름" is expected in none of the page fields below: the page's name field takes
        // the building from ADDR_10, not WORD_ADDR.
        TMSG_ADDR a = placeAt(QStringLiteral("1"), QStringLiteral("이름"), QStringLiteral("데모타워"),
                              QStringLiteral("127.036400"), QStringLiteral("37.500060"));
        a.ADDR_8 = QStringLiteral("역삼1동");
        a.ADDR_9 = QStringLiteral("테헤란로");
        a.ADDR_11 = QStringLiteral("737-2");
        a.ADDR_12 = QStringLiteral("152");
        const kv::intake::PageAddress p = kv::intake::pageAddressOf(a);
        QCOMPARE(p.CTE_ADDR1, QStringLiteral("서울 강남구 역삼동 1[테헤란로 1]"));
        QCOMPARE(p.CTE_ADDR1_hint, QStringLiteral("역삼동"));
        QCOMPARE(p.CTE_ADDR_NAME, QStringLiteral("데모타워"));
        QCOMPARE(p.CTE_CU_MAP_X, QStringLiteral("127.036400"));
        QCOMPARE(p.CTE_CU_MAP_Y, QStringLiteral("37.500060"));
        // NEW takes the road-name address and OLD the lot-number address, each in full, while
        // CTE_ADDR1 combines them in the bracket form of the result list.
        QCOMPARE(p.CTE_ADDR_NAME_NEW, a.ADDR_6);
        QCOMPARE(p.CTE_ADDR_NAME_OLD, a.ADDR_4);
        QCOMPARE(p.CTE_AREA1, QStringLiteral("서울"));
        QCOMPARE(p.CTE_AREA2, QStringLiteral("강남구"));
        QCOMPARE(p.CTE_CU_ADDR_8, QStringLiteral("역삼1동"));
        QCOMPARE(p.CTE_CU_ADDR_9, QStringLiteral("테헤란로"));
        QCOMPARE(p.CTE_CU_ADDR_10, QStringLiteral("데모타워"));
        QCOMPARE(p.CTE_CU_ADDR_11, QStringLiteral("737-2"));
        QCOMPARE(p.CTE_CU_ADDR_12, QStringLiteral("152"));
        // An empty record has to give empty fields, without a stray pair of brackets in the
        // combined address.
        QCOMPARE(kv::intake::pageAddressOf(TMSG_ADDR()), kv::intake::PageAddress());
    }

    void customerMapUrl_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("customerY");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https") << QStringLiteral("https://map.example/addr_map.php") << QStringLiteral("37.5")
                               << QStringLiteral("https://map.example/addr_map.php?MOVE_LAT_Y=37.5&MOVE_LNG_X=127.03"
                                                 "&STOP_LAT_Y=37.49&STOP_LNG_X=127.02");
        // The customer's value contains '&', '=' and '#', which would otherwise start a second
        // STOP_LAT_Y field and a fragment. Encoded as %26, %3D and %23, they remain part of
        // MOVE_LAT_Y.
        QTest::newRow("a value that would add a field is encoded")
            << QStringLiteral("http://map.example/m") << QStringLiteral("37.5&STOP_LAT_Y=0#x")
            << QStringLiteral("http://map.example/m?MOVE_LAT_Y=37.5%26STOP_LAT_Y%3D0%23x&MOVE_LNG_X=127.03"
                              "&STOP_LAT_Y=37.49&STOP_LNG_X=127.02");
        // A page address with a scheme other than http or https, as in this row and the next,
        // gives an empty URL, and so does an empty page address.
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QStringLiteral("37.5") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QStringLiteral("37.5") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("37.5") << QString();
    }

    void customerMapUrl()
    {
        QFETCH(QString, page);
        QFETCH(QString, customerY);
        QFETCH(QString, expected);
        // The arguments come as X before Y, customer first and then store, while the URL lists the
        // latitude before the longitude. Swapped arguments would show in the expected text.
        const QUrl url = kv::intake::customerMapUrl(page, QStringLiteral("127.03"), customerY, QStringLiteral("127.02"),
                                                    QStringLiteral("37.49"));
        // The fully encoded form is compared because other formatting options may decode escapes
        // and hide a difference.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
        // Reading the field back has to return the customer's value unchanged, which shows that it
        // was encoded exactly once.
        if (!expected.isEmpty())
            QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("MOVE_LAT_Y"), QUrl::FullyDecoded), customerY);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included
// after it; without that the class's meta-object code is missing at link time.
QTEST_MAIN(TstAddrFind)
#include "tst_addrfind.moc"
