// The courier window's address search without the window, against the test server's address-search
// endpoint: the address form and then the keyword form with nothing but the search text, the frequent
// places in front, the messages that stop a search, failed and refused replies, and the pick that resolves
// a keyword row once and hands nothing back (so the side stays as it was) when nothing can be applied.
#include "../intake/intake_testkit.h"
#include "courier/quickaddress.h"
#include "courier/quickcustomer.h"
#include "testenv.h"
#include "testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

// The failed-reply and failed-pick tests keep HttpResponse values in QTest data columns, which
// store them as QVariant. addColumn and QFETCH need the type declared to the meta-type system, at
// global scope and ahead of their use.
Q_DECLARE_METATYPE(kvts::HttpResponse)

using intaketest::ScriptedCalls;
using kv::courier::QuickAddressSearch;
using kv::intake::AddrRow;

namespace {

const QString kPath = QStringLiteral("/kakaoGISXY_V02.asp");

// Builds a store with two frequent places, of which the first holds "데모" (in WORD_ADDR and
// ADDR_10). A search for "데모" therefore has to list 1001 and leave 1002 out.
TST_LIST demoStore()
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    TMSG_ADDR a;
    a.ADDR_NO = QStringLiteral("1001");
    a.WORD_ADDR = QStringLiteral("데모단골");
    a.ADDR_1 = QStringLiteral("서울");
    a.ADDR_4 = QStringLiteral("서울 강남구 역삼동 1");
    a.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 1");
    a.ADDR_10 = QStringLiteral("데모타워");
    a.ADDR_LAT_X = QStringLiteral("127.03");
    a.ADDR_LAT_Y = QStringLiteral("37.50");
    // The copy keeps the province and the coordinates of the first place. The texts that hold "데모"
    // must be overwritten below, or 1002 would match the searches too and the expected row kinds
    // would no longer hold.
    TMSG_ADDR other = a;
    other.ADDR_NO = QStringLiteral("1002");
    other.WORD_ADDR = QStringLiteral("다른곳");
    other.ADDR_4 = QStringLiteral("서울 강남구 삼성동 2");
    other.ADDR_6 = QStringLiteral("서울 강남구 봉은사로 2");
    other.ADDR_10 = QStringLiteral("다른곳");
    st.ST_MSG_ADDR2 = {a, other};
    return st;
}

// One row of the service's reply. The address is the same in each row, so tests tell rows apart by
// type, building, position and province. The number parts are chosen for both joins: 737 with an
// empty sub number must read "737", and 152 with 1 must read "152-1".
QJsonObject serviceRow(const QString &type, const QString &building, const QString &x, const QString &y,
                       const QString &sido = QStringLiteral("서울"))
{
    return {{QStringLiteral("SCH_TYPE"), type},
            {QStringLiteral("SIDO"), sido},
            {QStringLiteral("SIGUNGU"), QStringLiteral("강남구")},
            {QStringLiteral("DONG"), QStringLiteral("역삼동")},
            {QStringLiteral("JIBUN_ADDR"), QStringLiteral("서울 강남구 역삼동 737")},
            {QStringLiteral("ROAD_ADDR"), QStringLiteral("서울 강남구 테헤란로 152")},
            {QStringLiteral("BUILDING_NAME"), building},
            {QStringLiteral("MAIN_ADDERSS_NO"), QStringLiteral("737")},
            {QStringLiteral("SUB_ADDERSS_NO"), QString()},
            {QStringLiteral("MAIN_BUILDING_NO"), QStringLiteral("152")},
            {QStringLiteral("SUB_BUILDING_NO"), QStringLiteral("1")},
            {QStringLiteral("LOCATION_X"), x},
            {QStringLiteral("LOCATION_Y"), y}};
}

// Builds a reply of the address service. Code "1" is an accepted reply, also when it has no rows;
// another code is a refusal whose message "점검" has to turn up in the expected logs.
kvts::HttpResponse gisReply(const QString &code, const QList<QJsonObject> &rows = {})
{
    QJsonArray a;
    for (const QJsonObject &r : rows)
        a.append(r);
    const QJsonObject o{{QStringLiteral("RETURN_CODE"), code},
                        {QStringLiteral("RETURN_MESSAGE"), code == QLatin1String("1") ? "정상" : "점검"},
                        {QStringLiteral("RETURN_VALUE"), QStringLiteral("0")},
                        {QStringLiteral("OUT_ROW1"), a}};
    // The JSON is wrapped in parentheses, which a plain JSON parser rejects, so the search has to
    // cope with the wrapping before it can read the rows.
    return kvts::HttpResponse::text("(" + QJsonDocument(o).toJson(QJsonDocument::Compact) + ")");
}

// Turns a form body into "name=value" texts in the order they were sent. Comparing the whole list
// makes a test fail on an extra or reordered field as well as on a wrong value.
QStringList formOf(const kvts::HttpRequest &r)
{
    QStringList out;
    // A form body writes a blank as '+', which QUrlQuery leaves as it is, so it becomes %20 before
    // parsing. A real plus sign arrives as %2B and is not touched by the replacement.
    const QUrlQuery form(QString::fromUtf8(QByteArray(r.body).replace('+', "%20")));
    for (const auto &item : form.queryItems(QUrl::FullyDecoded))
        out << item.first + QLatin1Char('=') + item.second;
    return out;
}

// The type column holds the place number for a store row and SCH_TYPE for a service row, so one
// list checks both where the rows came from and their order.
QStringList kinds(const QList<AddrRow> &rows)
{
    QStringList out;
    for (const AddrRow &r : rows)
        out << r.value(kv::intake::kAddrColType);
    return out;
}

} // namespace

// The tests call search() and pick() directly and compare the requests the server got, the rows,
// the row to focus and the logs. Scripted replies are handed out in the order they were scripted,
// so the address reply must be scripted before the keyword reply.
class TstQuickAddress : public QObject
{
    Q_OBJECT

private:
    // Both objects are made in init() and deleted in cleanup(), which Qt Test runs around each
    // data row too. No request count or unused reply carries over from one row to the next.
    kvts::TestServer *m_server = nullptr;
    kv::test::TempLogFolders *m_folders = nullptr;

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void init()
    {
        // The globals are reset first because gs_UrlGeocode is one of the shared globals and is
        // pointed at the new server at the end of this function.
        kv::resetGlobals();
        m_folders = new kv::test::TempLogFolders;
        m_server = new kvts::TestServer;
        QVERIFY(m_server->start());
        gs_UrlGeocode = m_server->httpUrl(kPath);
    }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
        delete m_folders;
        m_folders = nullptr;
    }

    void searchAsksAddressThenKeywordWithTheTextOnly()
    {
        m_server->scriptHttp(kPath, gisReply("1", {serviceRow("address", "데모빌딩", "127.1", "37.1")}));
        m_server->scriptHttp(kPath, gisReply("1", {serviceRow("keyword", "데모카페", "127.2", "37.2", "")}));
        QuickAddressSearch search;
        ScriptedCalls calls;
        const TST_LIST st = demoStore();
        // The blanks around the text must be gone in both requests, and the distance "5" must not
        // appear in the form at all, although it still counts when a later search is compared with
        // this one.
        const auto r = search.search(QStringLiteral("  데모 "), QStringLiteral("5"), &st, true, calls);
        const QList<kvts::HttpRequest> sent = m_server->httpRequests(kPath);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(formOf(sent.at(0)), (QStringList{"addrType=A", "addr=데모"}));
        QCOMPARE(formOf(sent.at(1)), (QStringList{"addrType=K", "addr=데모"}));
        // The key of the last search is built from the trimmed text and stays in the search
        // object, which is how a repeated search is recognised later.
        QCOMPARE(search.GS_ADDR_SEARCH, QStringLiteral("데모|9995"));
        // The frequent place holding the text comes first (its number as kind), then the service's rows.
        QCOMPARE(kinds(r.rows), (QStringList{"1001", "address", "keyword"}));
        // A store row shows its own name and the building name on the first line. On the second
        // line the road address in brackets drops the start it shares with the lot address, so "서울
        // 강남구 테헤란로 1" becomes "[테헤란로 1]".
        QCOMPARE(r.rows.at(0).value(0), QStringLiteral("데모단골 데모타워\r\n서울 강남구 역삼동 1[테헤란로 1]"));
        QCOMPARE(r.rows.at(1).value(0), QStringLiteral("데모빌딩\r\n서울 강남구 역삼동 737[테헤란로 152]"));
        QCOMPARE(r.rows.at(1).value(9), QStringLiteral("737"));
        QCOMPARE(r.rows.at(1).value(10), QStringLiteral("152-1"));
        QCOMPARE(r.takeOver, 0);
        QVERIFY(calls.logs.isEmpty());
    }

    // A place the store keeps, found again by the address and the keyword search, is listed once (the
    // store's row); another name at the same address, and a place found twice by the service, too.
    void eachPlaceIsListedOnce_data()
    {
        QTest::addColumn<bool>("keywordAnswers");
        QTest::newRow("both searches answer") << true;
        QTest::newRow("the keyword search is refused") << false;
    }
    // Six candidates shrink to two rows: one store place, three address rows and two keyword rows.
    // The refused variant shows that repeats within the address reply are dropped even when the
    // keyword search adds nothing.
    void eachPlaceIsListedOnce()
    {
        QFETCH(bool, keywordAnswers);
        TST_LIST st = demoStore();
        TMSG_ADDR &kept = st.ST_MSG_ADDR2[0];
        // With both names equal the row shows the name once. The address texts now match
        // serviceRow(), but the store place keeps its position 127.03/37.50 while the service
        // gives 127.1/37.1, so the match must not depend on equal coordinates.
        kept.WORD_ADDR = kept.ADDR_10 = QStringLiteral("데모시청");
        kept.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        kept.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 152");
        const QJsonObject same = serviceRow("address", "데모시청", "127.1", "37.1");
        // The first and third rows are the same place. The middle one has the same address and
        // position under another name, so it must stay in the list.
        m_server->scriptHttp(kPath, gisReply("1", {same, serviceRow("address", "데모시청별관", "127.1", "37.1"),
                                                   serviceRow("address", "데모시청", "127.1", "37.1")}));
        m_server->scriptHttp(kPath, keywordAnswers
                                        ? gisReply("1", {serviceRow("keyword", "데모시청", "127.1", "37.1", ""),
                                                         serviceRow("keyword", " 데모시청", "127.1", "37.1", "")})
                                        : gisReply("0"));
        QuickAddressSearch search;
        ScriptedCalls calls;
        const auto r = search.search(QStringLiteral("데모시청"), QStringLiteral("5"), &st, true, calls);
        QStringList shown;
        for (const AddrRow &row : r.rows)
            shown << row.value(0);
        QCOMPARE(shown, (QStringList{"데모시청\r\n서울 강남구 역삼동 737[테헤란로 152]",
                                     "데모시청별관\r\n서울 강남구 역삼동 737[테헤란로 152]"}));
        QCOMPARE(kinds(r.rows), (QStringList{"1001", "address"}));
    }

    void rowZeroIsFocusedOnlyWhenAsked()
    {
        QuickAddressSearch search;
        ScriptedCalls calls;
        const TST_LIST st = demoStore();
        const auto r = search.search(QStringLiteral("데모"), QStringLiteral("5"), &st, false, calls);
        QVERIFY(!r.rows.isEmpty());
        QCOMPARE(r.takeOver, -1);
        // The text has to differ from the previous one, or the search would be refused as
        // unchanged. A null store means no frequent places, and the service must still be asked.
        const auto none = search.search(QStringLiteral("데모2"), QStringLiteral("5"), nullptr, true, calls);
        QVERIFY(none.searched);
        QVERIFY(!kinds(none.rows).contains(QStringLiteral("1001")));
    }

    // One search object serves all the steps, because the key of the last search lives in it and
    // each step depends on the one before. The two accepted searches with distance "5" and "7"
    // send two requests each, which makes four in the end; the stopped ones send none.
    void messagesStopTheSearch()
    {
        QuickAddressSearch search;
        ScriptedCalls calls;
        const TST_LIST st = demoStore();
        auto r = search.search(QStringLiteral("  "), QStringLiteral("5"), &st, true, calls);
        QCOMPARE(r.message, QStringLiteral("검색어가 있어야 조회할 수 있습니다."));
        QVERIFY(!r.showResults);
        // Four words are the most this test sees accepted; the five words further down are refused
        // before a request goes out.
        r = search.search(QStringLiteral("가 나 다 라"), QStringLiteral("5"), &st, true, calls);
        QVERIFY(r.searched);
        QCOMPARE(m_server->httpRequests(kPath).size(), 2);
        // The trailing blank is trimmed before the comparison, so this is the same search again.
        // Unlike the empty text, an unchanged text still asks for the results to be shown.
        r = search.search(QStringLiteral("가 나 다 라 "), QStringLiteral("5"), &st, true, calls);
        QCOMPARE(r.message, QStringLiteral("검색어를 변경하세요"));
        QVERIFY(r.showResults && !r.searched);
        // The same text with another distance is a new search, because the distance is part of the
        // key even though it is not sent.
        r = search.search(QStringLiteral("가 나 다 라"), QStringLiteral("7"), &st, true, calls); // hidden distance
        QVERIFY(r.searched);
        r = search.search(QStringLiteral("가 나 다 라 마"), QStringLiteral("5"), &st, true, calls);
        QCOMPARE(r.message, QStringLiteral("검색어가 잘못되었습니다.\r\n다시 입력하세요"));
        QVERIFY(!r.searched);
        // The rejected text is still the last key: the same text again is refused as unchanged.
        r = search.search(QStringLiteral("가 나 다 라 마"), QStringLiteral("5"), &st, true, calls);
        QCOMPARE(r.message, QStringLiteral("검색어를 변경하세요"));
        QCOMPARE(m_server->httpRequests(kPath).size(), 4);
    }

    // In these cases row 0 is focused when the keyword request was accepted, whatever became of
    // the address request. A lost address reply ends the search at once, while a refused one does
    // not.
    void failedAndRefusedReplies_data()
    {
        QTest::addColumn<kvts::HttpResponse>("addressReply");
        QTest::addColumn<kvts::HttpResponse>("keywordReply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("rowKinds");
        QTest::addColumn<int>("takeOver");
        QTest::addColumn<QStringList>("logs");
        const QJsonObject row = serviceRow("address", "데모빌딩", "127.1", "37.1");
        const QString failed = QStringLiteral("proc_Load_Addr_Daum 검색에러");
        const QString refused = QStringLiteral("proc_Load_Addr_Daum : RETURN_MESSAGE : 점검:0");
        QTest::newRow("no address reply: no keyword request") << kvts::HttpResponse::text("", 500) << gisReply("1") << 1
                                                              << QStringList{"1001"} << -1 << QStringList{failed};
        // The row in the keyword reply is marked "address", and the expected kind is "address"
        // too: the kind comes from the reply's SCH_TYPE and not from the form that asked.
        QTest::newRow("address refused: keyword still asked")
            << gisReply("0") << gisReply("1", {row}) << 2 << QStringList{"1001", "address"} << 0
            << QStringList{refused};
        QTest::newRow("keyword refused: rows stay, none focused")
            << gisReply("1", {row}) << gisReply("0") << 2 << QStringList{"1001", "address"} << -1
            << QStringList{refused};
        QTest::newRow("keyword not answered") << gisReply("1", {row}) << kvts::HttpResponse::text("", 500) << 2
                                              << QStringList{"1001", "address"} << -1 << QStringList{failed};
    }
    void failedAndRefusedReplies()
    {
        QFETCH(kvts::HttpResponse, addressReply);
        QFETCH(kvts::HttpResponse, keywordReply);
        QFETCH(int, requests);
        QFETCH(QStringList, rowKinds);
        QFETCH(int, takeOver);
        QFETCH(QStringList, logs);
        // When the address request fails, the second reply is never fetched and goes away with the
        // server in cleanup().
        m_server->scriptHttp(kPath, addressReply);
        m_server->scriptHttp(kPath, keywordReply);
        QuickAddressSearch search;
        ScriptedCalls calls;
        const TST_LIST st = demoStore();
        const auto r = search.search(QStringLiteral("데모"), QStringLiteral("5"), &st, true, calls);
        QCOMPARE(m_server->httpRequests(kPath).size(), requests);
        QCOMPARE(kinds(r.rows), rowKinds);
        QCOMPARE(r.takeOver, takeOver);
        QCOMPARE(calls.logs, logs);
    }

    // The keyword row has no province, so pick() asks the address form with the row's road address
    // and fills the rest from the reply. It also writes the result back into the list, so a second
    // pick of the same row needs no request.
    void aKeywordRowIsResolvedOnce()
    {
        QList<AddrRow> rows;
        TMSG_ADDR k;
        k.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        k.ADDR_6 = QStringLiteral("서울 강남구 테헤란로 152");
        k.ADDR_10 = QStringLiteral("데모카페");
        k.ADDR_LAT_X = QStringLiteral("127.2");
        k.ADDR_LAT_Y = QStringLiteral("37.2");
        rows << kv::intake::addrRowOf(QStringLiteral("데모카페\r\n..."), k, QStringLiteral("keyword"));
        m_server->scriptHttp(kPath, gisReply("1", {serviceRow("address", "데모타워빌딩", "127.03", "37.50"),
                                                   serviceRow("address", "다른빌딩", "127.9", "37.9")}));
        ScriptedCalls calls;
        const auto a = QuickAddressSearch::pick(rows, 0, calls);
        QVERIFY(a);
        QCOMPARE(formOf(m_server->httpRequests(kPath).last()),
                 (QStringList{"addrType=A", "addr=서울 강남구 테헤란로 152", "page=1", "pagesize=15"}));
        QCOMPARE(a->ADDR_1, QStringLiteral("서울"));
        QCOMPARE(a->ADDR_10, QStringLiteral("데모카페")); // the row's place name wins over the reply's building
        QCOMPARE(a->ADDR_LAT_X.str(), QStringLiteral("127.03"));
        // Marking the row as "address" is what stops another resolve. Its shown text must stay, so
        // the list on screen does not change under the user.
        QCOMPARE(rows.at(0).value(kv::intake::kAddrColType), QStringLiteral("address"));
        QCOMPARE(rows.at(0).value(0), QStringLiteral("데모카페\r\n..."));
        const auto again = QuickAddressSearch::pick(rows, 0, calls);
        QVERIFY(again);
        QCOMPARE(m_server->httpRequests(kPath).size(), 1);
        QCOMPARE(again->ADDR_LAT_Y.str(), QStringLiteral("37.50"));
        // An index outside the list, negative or equal to the size, gives nothing instead of
        // reading past the rows.
        QVERIFY(!QuickAddressSearch::pick(rows, -1, calls));
        QVERIFY(!QuickAddressSearch::pick(rows, 1, calls));
    }

    // A pick that gives nothing leaves the side it was meant for as it stood.
    void aFailedPickLeavesTheSide_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("x");
        QTest::addColumn<kvts::HttpResponse>("reply");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("appliedProvince");
        QTest::addColumn<QStringList>("logs");
        QTest::newRow("resolve not answered") << "keyword"
                                              << ""
                                              << "127.2" << kvts::HttpResponse::text("", 500) << false << ""
                                              << QStringList{"proc_Load_Addr_Daum 검색에러"};
        // A refusal differs from a lost reply: the keyword row is still applied with its own
        // position 127.2/37.2, and its province stays empty. An empty province alone therefore
        // does not block a pick.
        QTest::newRow("resolve refused: applied unresolved, as it stands")
            << "keyword"
            << ""
            << "127.2" << gisReply("0") << true << ""
            << QStringList{"cxGridADDRGrpAllCellClick : RETURN_MESSAGE : 점검:0"};
        QTest::newRow("no province and no position") << "address"
                                                     << ""
                                                     << "" << gisReply("1") << false << "" << QStringList{};
        // The province "경기" disagrees with the address text, which starts with "서울". Getting "경기"
        // back shows that the row's own field is used and not one read out of the address.
        QTest::newRow("address row as it stands") << "address"
                                                  << "경기"
                                                  << "127.2" << gisReply("1") << true << "경기" << QStringList{};
    }
    void aFailedPickLeavesTheSide()
    {
        QFETCH(QString, kind);
        QFETCH(QString, province);
        QFETCH(QString, x);
        QFETCH(kvts::HttpResponse, reply);
        QFETCH(bool, applied);
        QFETCH(QString, appliedProvince);
        QFETCH(QStringList, logs);
        m_server->scriptHttp(kPath, reply);
        TMSG_ADDR p;
        p.ADDR_1 = province;
        p.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        p.ADDR_10 = QStringLiteral("데모카페");
        p.ADDR_LAT_X = x;
        p.ADDR_LAT_Y = QStringLiteral("37.2");
        QList<AddrRow> rows{kv::intake::addrRowOf(QStringLiteral("데모카페"), p, kind)};
        ScriptedCalls calls;

        // The side starts with another place in it, so a pick that gives nothing can be told from
        // one that writes empty values. The copy taken before the pick is compared as a whole.
        kv::courier::QuickSide side;
        side.name = QStringLiteral("이전장소");
        side.x = QStringLiteral("127.5");
        side.y = QStringLiteral("37.5");
        const kv::courier::QuickSide before = side;
        if (const auto a = QuickAddressSearch::pick(rows, 0, calls))
            kv::courier::applyPlace(side, *a);
        QCOMPARE(side != before, applied);
        if (applied) {
            QCOMPARE(side.area1, appliedProvince);
            QCOMPARE(side.name, QStringLiteral("데모카페"));
        }
        QCOMPARE(calls.logs, logs);
    }
};

QTEST_MAIN(TstQuickAddress)
#include "tst_quickaddress.moc"
