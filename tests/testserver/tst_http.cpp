// The test server's HTTP side: the endpoint finder's two routes, scripted answers, extra routes and the
// records of what was asked.

#include "testserver.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

// Drives the test server's HTTP port through raw sockets and checks both the bytes that come back
// and the requests the server recorded. get() and httpExchange() send one request per connection
// and split the answer into status, head and body, so broken or missing answers can be tested as
// well as proper ones. Each test starts with a fresh server without procedure sets; the tests of
// the demo's pages start a full one. The metatype declaration lets a scripted response be a column
// of a test table.
Q_DECLARE_METATYPE(kvts::HttpResponse)

namespace {

// The result of one exchange. The raw bytes stay in "all" even when they are no HTTP answer, in
// which case status is 0 and head and body are empty.
struct HttpAnswer
{
    int status = 0; // 0: no status line (dropped or raw)
    QByteArray head;
    QByteArray body;
    QByteArray all;
};

// Sends the request and collects bytes until the server closes the connection or timeoutMs has
// passed. The answer is parsed only afterwards, so a server that kept the connection open would
// cost the full timeout.
HttpAnswer httpExchange(quint16 port, const QByteArray &request, int timeoutMs = 3000)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    HttpAnswer a;
    // A failed connection returns the same empty answer as a dropped one.
    if (!s.waitForConnected(3000))
        return a;
    s.write(request);
    QElapsedTimer t;
    t.start();
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < timeoutMs) {
        // The short wait only paces the loop: its result is ignored, and the state and the elapsed
        // time are checked again after at most 50 ms.
        s.waitForReadyRead(50);
        a.all += s.readAll();
    }
    // Bytes that arrived together with the disconnect are still in the socket's buffer after the
    // loop ends.
    a.all += s.readAll();
    const qsizetype end = a.all.indexOf("\r\n\r\n");
    if (a.all.startsWith("HTTP/1.1 ") && end > 0) {
        // "HTTP/1.1 " is nine characters long, so in "HTTP/1.1 200 OK" the three characters from
        // index 9 are "200".
        a.status = a.all.mid(9, 3).toInt();
        a.head = a.all.left(end);
        // Skips the four bytes of the blank line's "\r\n\r\n"; the head ends just before them.
        a.body = a.all.mid(end + 4);
    }
    return a;
}

// Asks for the connection to be closed, which is what ends the read loop before its timeout.
HttpAnswer get(quint16 port, const QByteArray &target)
{
    return httpExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

kvts::TestServer::Options bareOptions()
{
    kvts::TestServer::Options o;
    o.installProcedureSets = false;
    return o;
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kvts::TestServer> m_server;

private slots:
    void init()
    {
        m_server = std::make_unique<kvts::TestServer>(bareOptions());
        QVERIFY(m_server->start());
    }

    void cleanup() { m_server.reset(); }

    void finderAnswersTheServersEndpoint_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("primary") << QByteArray("/api/FindServerEndPoint");
        QTest::newRow("fallback") << QByteArray("/connectInfo.jsp");
    }

    void finderAnswersTheServersEndpoint()
    {
        QFETCH(QByteArray, path);
        const HttpAnswer a = get(m_server->httpPort(), path + "?p=KVR,S,1301");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, "127.0.0.1," + QByteArray::number(m_server->port()));
        QVERIFY(a.head.contains(QByteArray("Content-Length: " + QByteArray::number(a.body.size()))));

        // Asks for the records of this path only. The server is new for each table row, so exactly
        // one is expected.
        const QList<kvts::HttpRequest> seen = m_server->httpRequests(QString::fromLatin1(path));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().method, QStringLiteral("GET"));
        QCOMPARE(seen.first().query.queryItemValue(QStringLiteral("p")), QStringLiteral("KVR,S,1301"));
        // The request sends "Host", but the recorded header is looked up by its lower-case name.
        QCOMPARE(seen.first().headers.value("host"), QByteArray("127.0.0.1"));
    }

    // The demo's home page greets the user the console names in its query, the name escaped.
    void homePageGreetsTheUser()
    {
        kvts::TestServer full; // every procedure set, the demo's web routes among them
        QVERIFY(full.start());
        // The user ID holds percent-encoded angle brackets: the server has to decode them from the
        // query and then escape them as entities in the page.
        const HttpAnswer a = get(full.httpPort(), "/?USER_TYPE_CD=5001&USER_ID=%3Cb%3Edemo");
        QCOMPARE(a.status, 200);
        const QString body = QString::fromUtf8(a.body);
        QVERIFY2(body.contains(QStringLiteral("사용자: &lt;b&gt;demo")), qPrintable(body));
    }

    void finderFormatsFillToTheRoutes()
    {
        const QString primary = m_server->primaryFinderFormat();
        const QString fallback = m_server->fallbackFinderFormat();
        // arg() fills only %1 with the port; the three %s stay in the text for whoever uses the
        // format.
        QCOMPARE(primary,
                 QStringLiteral("http://127.0.0.1:%1/api/FindServerEndPoint?p=%s,%s,%s").arg(m_server->httpPort()));
        QCOMPARE(fallback, QStringLiteral("http://127.0.0.1:%1/connectInfo.jsp?p=%s,%s,%s").arg(m_server->httpPort()));
    }

    void finderAnswerCanBeScripted_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("<html>oops</html>");
        QTest::newRow("blanks around") << QByteArray("  127.0.0.1 , 7001 \r\n");
        QTest::newRow("no comma") << QByteArray("127.0.0.1");
    }

    void finderAnswerCanBeScripted()
    {
        QFETCH(QByteArray, answer);
        // One scripted answer serves both routes, byte for byte: blanks, line ends and even an
        // empty body must come back unchanged until it is reset.
        m_server->setFinderAnswer(answer);
        QCOMPARE(get(m_server->httpPort(), "/api/FindServerEndPoint?p=a,b,c").body, answer);
        QCOMPARE(get(m_server->httpPort(), "/connectInfo.jsp?p=a,b,c").body, answer);
        m_server->resetFinderAnswer();
        QCOMPARE(get(m_server->httpPort(), "/connectInfo.jsp?p=a,b,c").body,
                 "127.0.0.1," + QByteArray::number(m_server->port()));
    }

    void scriptedResponsesAreUsedForTheirCount_data()
    {
        QTest::addColumn<kvts::HttpResponse>("response");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("server error") << kvts::HttpResponse::text("down", 500) << 500 << QByteArray("down");
        kvts::HttpResponse drop;
        drop.drop = true;
        // No bytes arrive at all, so the parsed status is 0 and the body is empty.
        QTest::newRow("dropped") << drop << 0 << QByteArray();
        kvts::HttpResponse raw;
        raw.rawBody = true;
        raw.body = "not http at all";
        // The bytes do arrive but lack the "HTTP/1.1 " prefix, so status and body look like those
        // of a dropped call; the test therefore compares the raw bytes too.
        QTest::newRow("raw garbage") << raw << 0 << QByteArray();
    }

    void scriptedResponsesAreUsedForTheirCount()
    {
        QFETCH(kvts::HttpResponse, response);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        // The script covers two calls of this path, matching the loop below.
        m_server->scriptHttp(QStringLiteral("/api/FindServerEndPoint"), response, 2);
        for (int i = 0; i < 2; ++i) {
            const HttpAnswer a = get(m_server->httpPort(), "/api/FindServerEndPoint?p=x");
            QCOMPARE(a.status, status);
            QCOMPARE(a.body, body);
            if (response.rawBody)
                QCOMPARE(a.all, response.body);
        }
        // The other route is untouched, and the third call is normal again.
        QCOMPARE(get(m_server->httpPort(), "/connectInfo.jsp?p=x").status, 200);
        QCOMPARE(get(m_server->httpPort(), "/api/FindServerEndPoint?p=x").status, 200);
        // Two scripted calls, one to the other route and one normal call make 4, so dropped and
        // raw answers are recorded as requests too.
        QCOMPARE(m_server->httpRequests().size(), 4);
    }

    void delayedAnswerArrivesLate()
    {
        kvts::HttpResponse slow = kvts::HttpResponse::text("127.0.0.1,1");
        slow.delayMs = 400;
        m_server->scriptHttp(QStringLiteral("/connectInfo.jsp"), slow);
        QElapsedTimer t;
        t.start();
        QCOMPARE(get(m_server->httpPort(), "/connectInfo.jsp?p=x").body, QByteArray("127.0.0.1,1"));
        // The limit is 20 ms below the scripted 400 ms, to allow for coarse timers.
        QVERIFY(t.elapsed() >= 380);
    }

    void extraRoutesSeeQueryAndBody()
    {
        m_server->data().setValue(QStringLiteral("manifest"), QStringLiteral("<xml/>"));
        // The handler gets the server's data with the request, so the answer joins a stored value
        // and the posted body: "<xml/>" and "hello".
        m_server->addHttpRoute(QStringLiteral("/update/ZEV_MAIN_INFO.xml"),
                               [](const kvts::HttpRequest &req, kvts::Dataset &data) {
                                   kvts::HttpResponse r;
                                   r.contentType = "text/xml";
                                   r.body = data.value(QStringLiteral("manifest")).toUtf8() + req.body;
                                   return r;
                               });
        const HttpAnswer a =
            httpExchange(m_server->httpPort(), "POST /update/ZEV_MAIN_INFO.xml?x=1 HTTP/1.1\r\nHost: h\r\n"
                                               "Content-Length: 5\r\n\r\nhello");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, QByteArray("<xml/>hello"));
        QVERIFY(a.head.contains("Content-Type: text/xml"));
        const kvts::HttpRequest seen = m_server->httpRequests().constLast();
        QCOMPARE(seen.method, QStringLiteral("POST"));
        // The recorded path comes without the query "?x=1".
        QCOMPARE(seen.path, QStringLiteral("/update/ZEV_MAIN_INFO.xml"));
        QCOMPARE(seen.body, QByteArray("hello"));
    }

    void bodyArrivingLaterIsWaitedFor()
    {
        m_server->addHttpRoute(QStringLiteral("/echo"), [](const kvts::HttpRequest &req, kvts::Dataset &) {
            return kvts::HttpResponse::text(req.body);
        });
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), m_server->httpPort());
        QVERIFY(s.waitForConnected(3000));
        // Announces 6 body bytes but sends only 2.
        s.write("POST /echo HTTP/1.1\r\nContent-Length: 6\r\n\r\nab");
        s.waitForBytesWritten(1000);
        // Silence for 200 ms shows that the handler was not run on the partial body.
        QVERIFY(!s.waitForReadyRead(200));
        s.write("cdef");
        QByteArray all;
        // Reads until the connection closes or one second passes without data.
        while (s.waitForReadyRead(1000))
            all += s.readAll();
        QVERIFY2(all.endsWith("\r\n\r\nabcdef"), all.constData());
    }

    void unknownPathIsNotFound()
    {
        QCOMPARE(get(m_server->httpPort(), "/nothing/here").status, 404);
        // A request that no route answers is still recorded.
        QCOMPARE(m_server->httpRequests(QStringLiteral("/nothing/here")).size(), 1);
    }

    void eventsNameTheAnswer()
    {
        get(m_server->httpPort(), "/api/FindServerEndPoint?p=KVR,TT,1301");
        // Joined into one text, so the search need not know which event holds the line. The
        // expected text stops at the comma because the port varies.
        const QString all = m_server->events().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("http GET /api/FindServerEndPoint?p=KVR,TT,1301 -> 200 127.0.0.1,")),
                 qPrintable(all));
    }

    // The platform page's one address serves the contracts ("COMMON") and the delivery group settings
    // ("CS", with the delivery type as its eighth element); both check the posted ID and password.
    void platformPageAnswersEachKind_data()
    {
        QTest::addColumn<QString>("sData");
        QTest::addColumn<QString>("answer");
        QTest::newRow("group settings") << "CS│demo│demo1234%21│000003│P│[A]1234│N│D001│"
                                        << "배송그룹 설정 (D001)";
        QTest::newRow("group settings, wrong password") << "CS│demo│nope│000003│P│[A]1234│N│D001│"
                                                        << "인증 실패";
        // The eighth element is empty, and the answer is the one an unknown kind gets, not the
        // failed login's.
        QTest::newRow("group settings without a type") << "CS│demo│demo1234%21│000003│P│[A]1234│N││"
                                                       << "잘못된 요청입니다.";
        QTest::newRow("contract") << "COMMON│demo│demo1234%21│000008│P│[A]1234│"
                                  << "계약서 (000008)";
        QTest::newRow("another kind") << "XX│demo│demo1234%21│000008│P│[A]1234│"
                                      << "잘못된 요청입니다.";
    }
    void platformPageAnswersEachKind()
    {
        QFETCH(QString, sData);
        QFETCH(QString, answer);
        // Replaces the bare server from init(), since this page comes with the procedure sets.
        m_server.reset();
        m_server = std::make_unique<kvts::TestServer>();
        QVERIFY(m_server->start());
        // The separator takes several bytes in UTF-8, so the Content-Length below is taken from
        // the encoded body, not from the number of characters.
        const QByteArray body = "sData=" + sData.toUtf8();
        const HttpAnswer a = httpExchange(m_server->httpPort(),
                                          "POST /contract/pay_send.php HTTP/1.1\r\nHost: h\r\nContent-Type: "
                                          "application/x-www-form-urlencoded; charset=UTF-8\r\nContent-Length: " +
                                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Refusals also come with status 200; only the page text tells the cases apart.
        QCOMPARE(a.status, 200);
        QVERIFY2(QString::fromUtf8(a.body).contains(answer), a.body.constData());
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
