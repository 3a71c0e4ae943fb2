// The address-search client against the test server's endpoint (fields sent, reply framing, error statuses,
// an answer too short, an unreadable answer, a listener that never answers) and the province switches file.

#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/inifile.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// Runs address searches through func_PostGisXY against servers on this machine, and saves and
// reloads the province switches in a temporary folder. The code under test takes its settings from
// globals: a search posts to gs_UrlGeocode, while the switches live in gs_AreaYN and are filed
// under gs_AppPath. Each test therefore sets those globals before its call, and init() resets them
// between tests. A search returns the text inside the reply's outer characters, or an empty string
// on failure, and parseGisReply then decides whether that text is a set of rows.
QString gisPath()
{
    return QStringLiteral("/kakaoGISXY_V02.asp");
}
} // namespace

class TstAddrSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    // Qt Test calls this before each test function and again before each data row, so an address
    // set by one case does not serve the next.
    void init() { kv::resetGlobals(); }

    void searchSendsTheFormAndReturnsRows()
    {
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = server.httpUrl(gisPath());
        // The fields are given as plain name=value texts; the encoding is left to the function,
        // and the checks below look at what reached the server.
        const QString text = func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=데모월드 잠실동"),
                                             QStringLiteral("page=1"), QStringLiteral("pagesize=15")});
        const kvts::HttpRequest sent = server.httpRequests(gisPath()).constLast();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        // Only the start is compared, which leaves room for a parameter such as a charset after
        // the type.
        QVERIFY(sent.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
        const QUrlQuery form(QString::fromUtf8(sent.body));
        // QUrlQuery leaves a plus sign as it is, so the blank in this address must not arrive as
        // "+".
        QCOMPARE(form.queryItemValue(QStringLiteral("addr"), QUrl::FullyDecoded), QStringLiteral("데모월드 잠실동"));
        QCOMPARE(form.queryItemValue(QStringLiteral("addrType")), QStringLiteral("A"));
        QCOMPARE(form.queryItemValue(QStringLiteral("pagesize")), QStringLiteral("15"));

        // The reply's outer characters are already gone here, so the text begins and ends with the
        // object's own braces.
        QVERIFY2(text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')), qPrintable(text));
        const kv::GisReply reply = kv::parseGisReply(text);
        QVERIFY(reply.valid);
        QCOMPARE(reply.code, QStringLiteral("1"));
        QCOMPARE(reply.rows.size(), 1);
        // toString() gives an empty string for a JSON number, so the coordinates must come as
        // strings, with their trailing zeros kept.
        QCOMPARE(reply.rows.first().value(QStringLiteral("LOCATION_X")).toString(), QStringLiteral("127.098100"));
        QCOMPARE(reply.rows.first().value(QStringLiteral("LOCATION_Y")).toString(), QStringLiteral("37.511200"));
        QCOMPARE(reply.rows.first().value(QStringLiteral("SIGUNGU")).toString(), QStringLiteral("송파구"));
        // Only the key's presence is checked, letter for letter as it is spelled here; its value
        // is free.
        QVERIFY(reply.rows.first().contains(QStringLiteral("MAIN_ADDERSS_NO")));
    }

    void searchAroundAStoreKeepsOnlyNearbyRows()
    {
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = server.httpUrl(gisPath());
        // Every demo name holds "데모"; around Gangnam within 5 km only the Seoul south-east ones remain.
        const QStringList near = {QStringLiteral("addrType=A"),  QStringLiteral("addr=데모"),
                                  QStringLiteral("rx=127.0364"), QStringLiteral("ry=37.5000"),
                                  QStringLiteral("radius=5000"), QStringLiteral("page=1"),
                                  QStringLiteral("pagesize=15")};
        const kv::GisReply reply = kv::parseGisReply(func_PostGisXY(near));
        QVERIFY(reply.valid);
        // Needed before the loop, which would pass without checking anything if no row came back.
        QVERIFY(!reply.rows.isEmpty());
        for (const QJsonObject &row : reply.rows)
            QCOMPARE(row.value(QStringLiteral("SIDO")).toString(), QStringLiteral("서울"));
    }

    void failuresGiveAnEmptyResult_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The body is framed like a good answer, so only the status can be what makes the result
        // empty.
        QTest::newRow("401") << 401 << QByteArray("({\"RETURN_CODE\":\"1\"})") << QString();
        QTest::newRow("500") << 500 << QByteArray("({\"RETURN_CODE\":\"1\"})") << QString();
        QTest::newRow("404 page") << 404 << QByteArray("<html>not found</html>") << QString();
        QTest::newRow("one character") << 200 << QByteArray("x") << QString();
        // Trimming leaves "()", two characters with nothing between them, so the result is empty.
        QTest::newRow("two characters") << 200 << QByteArray(" () ") << QString();
        // The shortest answer with content: dropping the first and last of three characters leaves
        // "1".
        QTest::newRow("three characters") << 200 << QByteArray("(1)") << QStringLiteral("1");
        // Trimmed to "[{}]" first, then cut to "{}". Without the trim the cut would take a blank
        // and a line feed instead. The outer characters need not be parentheses.
        QTest::newRow("blanks trimmed") << 200 << QByteArray("  [{}]\r\n") << QStringLiteral("{}");
    }

    void failuresGiveAnEmptyResult()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = server.httpUrl(gisPath());
        // The scripted answer has to be in place before the search, which returns only when it has
        // its result.
        server.scriptHttp(gisPath(), kvts::HttpResponse::text(body, status));
        QCOMPARE(func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=x")}), expected);
    }

    void unreadableReplyIsNotARowSet()
    {
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = server.httpUrl(gisPath());
        server.scriptHttp(gisPath(), kvts::HttpResponse::text("(RETURN_CODE=1; rows...)"));
        const QString text = func_PostGisXY({QStringLiteral("addr=x")});
        // The search does not judge the content: it strips the frame and hands the rest on, and
        // the parser is what refuses it.
        QCOMPARE(text, QStringLiteral("RETURN_CODE=1; rows..."));
        const kv::GisReply reply = kv::parseGisReply(text);
        QVERIFY(!reply.valid);
        QVERIFY(reply.rows.isEmpty());
    }

    void noServiceGivesAnEmptyResult()
    {
        // With no address set there is nothing to post to, and the search gives an empty result.
        gs_UrlGeocode.clear();
        QCOMPARE(func_PostGisXY({QStringLiteral("addr=x")}), QString());
        // Listening without naming a port makes the system pick a free one. The number is read
        // before close(), because serverPort() gives 0 once the server no longer listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close(); // nothing listens there any more
        gs_UrlGeocode = QStringLiteral("http://127.0.0.1:%1/kakaoGISXY_V02.asp").arg(port);
        QCOMPARE(func_PostGisXY({QStringLiteral("addr=x")}), QString());
    }

    void onlyWebAddressesArePostedTo_data()
    {
        // %1 stands for the test server's port, so the refused schemes point at a live listener
        // too and a post sent regardless would be counted.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("posted");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1:%1") << true;
        // URL schemes are case-insensitive, so this one must be posted like the first.
        QTest::newRow("HTTP upper case") << QStringLiteral("HTTP://127.0.0.1:%1") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1:%1") << false;
        QTest::newRow("file") << QStringLiteral("file://127.0.0.1:%1") << false;
        // Without the two slashes the port number becomes part of the path, and the address has no
        // host.
        QTest::newRow("no host") << QStringLiteral("http:%1") << false;
    }

    void onlyWebAddressesArePostedTo()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, posted);
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = prefix.arg(server.httpPort()) + gisPath();
        const QString text = func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=데모월드")});
        // Both checks are needed: an empty result could also follow a post that failed, and only
        // the request count shows that nothing was sent.
        QCOMPARE(!text.isEmpty(), posted);
        QCOMPARE(server.httpRequests(gisPath()).size(), posted ? 1 : 0);
    }

    void silentServiceEndsAfterTheReadTimeOut()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Accepted sockets are kept open without an answer. They belong to the server object,
        // which deletes them when it goes out of scope.
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held << s; // read nothing, answer nothing
        });
        gs_UrlGeocode = QStringLiteral("http://127.0.0.1:%1/kakaoGISXY_V02.asp").arg(silent.serverPort());
        QElapsedTimer t;
        t.start();
        QCOMPARE(func_PostGisXY({QStringLiteral("addr=x")}), QString());
        // The 100 ms allow for timer inaccuracy. The lower bound shows that the search really
        // waited, the upper one that it did not wait much longer than the read time-out.
        QVERIFY2(t.elapsed() >= kGisReadTimeoutMs - 100, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(t.elapsed() < kGisReadTimeoutMs + 3000, qPrintable(QString::number(t.elapsed())));
        // The connection was accepted, so the time went into waiting for an answer and not into
        // connecting. The handler runs on this same thread, so it also shows that the search lets
        // events through while it waits.
        QVERIFY(!held.isEmpty());
    }

    // A service that is never silent for long yet never done, or that answers more than any address list:
    // the search ends empty by its whole-reply deadline or its size ceiling, not when the server pleases.
    void hostileServiceIsCutOff_data()
    {
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("bodyBytes");
        // The bounds tell the two endings apart: the trickling reply must last until about the
        // whole-reply deadline, while the oversized one may end at once but must end within 5
        // seconds.
        QTest::addColumn<int>("atLeastMs");
        QTest::addColumn<int>("withinMs");
        // 64 bytes at one per 200 ms: 12.8 s in all, never 3 s silent.
        QTest::newRow("trickling") << 200 << 64 << kGisWholeTimeoutMs - 100 << kGisWholeTimeoutMs + 3000;
        // The ceiling is cast because Qt Test demands the column's exact type, int, for each
        // value.
        QTest::newRow("over the size ceiling") << 0 << int(kGisMaxReplyBytes) + 1024 << 0 << 5000;
    }
    void hostileServiceIsCutOff()
    {
        QFETCH(int, trickleMs);
        QFETCH(int, bodyBytes);
        QFETCH(int, atLeastMs);
        QFETCH(int, withinMs);
        kvts::TestServer server;
        QVERIFY(server.start());
        gs_UrlGeocode = server.httpUrl(gisPath());
        // The parentheses count towards the size: 64 bytes are 62 blanks between two of them. With
        // a parenthesis at each end, trimming cannot shorten the body.
        kvts::HttpResponse response = kvts::HttpResponse::text("(" + QByteArray(bodyBytes - 2, ' ') + ")");
        response.trickleMs = trickleMs;
        // The answer is scripted once, for the first search; the one at the end is given none of
        // its own and must still bring back rows.
        server.scriptHttp(gisPath(), response);
        QElapsedTimer t;
        t.start();
        QCOMPARE(func_PostGisXY({QStringLiteral("addr=x")}), QString());
        QVERIFY2(t.elapsed() >= atLeastMs && t.elapsed() < withinMs, qPrintable(QString::number(t.elapsed())));
        // The next search goes through as usual.
        QVERIFY(!func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=데모월드 잠실동")}).isEmpty());
    }

    void switchesReadPerServerMode()
    {
        kv::test::TempProgramFolder folder;
        gs_AppPath = folder.path() + QLatin1Char('/');
        // "?" is neither on nor off, so finding "N" afterwards proves that loading wrote each
        // switch. The provinces are numbered 1 to 17.
        for (std::size_t n = 1; n <= 17; ++n)
            gs_AreaYN[n] = QStringLiteral("?");
        // A file without the section: every province off.
        kv::IniFile(folder.filePath(QStringLiteral("addr_info.ini")))
            .WriteString(QStringLiteral("OTHER"), QStringLiteral("ADDR1"), QStringLiteral("Y"));
        kv::loadAddressConfig(QStringLiteral("R"));
        for (std::size_t n = 1; n <= 17; ++n)
            QCOMPARE(gs_AreaYN[n], QStringLiteral("N"));

        // Production switches written, then test switches: each mode reads only its own keys.
        gs_AreaYN[1] = QStringLiteral("Y");
        // Together with number 1 this covers both ends of the range, where an index off by one
        // would show. The load above left the rest at "N".
        gs_AreaYN[17] = QStringLiteral("Y");
        QVERIFY(func_SaveAddrInfo(QStringLiteral("R")));
        // Turns 1 and 17 off and 8 on, the opposite of what was just saved, so keys shared between
        // the modes would show up as wrong values.
        for (std::size_t n = 1; n <= 17; ++n)
            gs_AreaYN[n] = n == 8 ? QStringLiteral("Y") : QStringLiteral("N");
        QVERIFY(func_SaveAddrInfo(QStringLiteral("T")));

        // Both modes write to the section AREA: "R" under ADDR and the number, "T" under TADDR and
        // the number. The default is empty, so a missing key fails the comparison.
        const kv::IniFile ini(folder.filePath(QStringLiteral("addr_info.ini")));
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("ADDR1"), {}), QStringLiteral("Y"));
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR1"), {}), QStringLiteral("N"));
        QCOMPARE(ini.ReadString(QStringLiteral("AREA"), QStringLiteral("TADDR8"), {}), QStringLiteral("Y"));

        // Memory still holds the switches saved for "T", so these values can only be right if
        // loading takes them from the file.
        kv::loadAddressConfig(QStringLiteral("R"));
        QCOMPARE(gs_AreaYN[1], QStringLiteral("Y"));
        QCOMPARE(gs_AreaYN[8], QStringLiteral("N"));
        QCOMPARE(gs_AreaYN[17], QStringLiteral("Y"));
        kv::loadAddressConfig(QStringLiteral("T"));
        QCOMPARE(gs_AreaYN[1], QStringLiteral("N"));
        QCOMPARE(gs_AreaYN[8], QStringLiteral("Y"));
    }

    // The short name must match as a whole: the full form of the first province gives 0, as does
    // an empty name, so 0 means not found and the numbers start at 1.
    void provinceNumbersByName()
    {
        QCOMPARE(kv::provinceNumber(QStringLiteral("서울")), 1);
        QCOMPARE(kv::provinceNumber(QStringLiteral("세종")), 8);
        QCOMPARE(kv::provinceNumber(QStringLiteral("제주")), 17);
        QCOMPARE(kv::provinceNumber(QStringLiteral("서울특별시")), 0);
        QCOMPARE(kv::provinceNumber(QString()), 0);
    }
};

QTEST_MAIN(TstAddrSearch)
#include "tst_addrsearch.moc"
