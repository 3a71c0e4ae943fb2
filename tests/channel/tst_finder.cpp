// The endpoint finder (reply parsing, mode, both addresses and their log lines) and the deployment
// settings it reads.

#include "channel/endpoint_finder.h"
#include "channel_testbed.h"
#include "testenv.h"

#include <QFile>
#include <QTest>

using kv::test::ChannelTestbed;

// Checks the endpoint lookup in three steps: the pure helpers that parse a reply, pick the mode
// and fill the URL, then whole lookups against scripted HTTP answers, then the settings read from
// deployment.ini. A slot ending in _data fills the table that Qt Test feeds, row by row, to the
// slot it is named after. The lookup tests create a ChannelTestbed, script both addresses and
// preset the globals before calling proc_FindServerEndPoint, because the result comes back only
// through gs_ServerHost, gi_ServerPort and the log. Timings and deployment settings are shared
// state too, so they are set before the call that reads them.
class TstFinder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once ahead of the test slots, so the environment is ready before the first
    // testbed is built.
    void initTestCase() { kv::test::initTestEnvironment(); }

    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // The statuses travel through the table as int, so the enum needs no metatype declaration;
        // parseReply casts its result the same way.
        const int found = int(kv::EndpointStatus::Found);
        const int empty = int(kv::EndpointStatus::Empty);
        const int bad = int(kv::EndpointStatus::Malformed);
        QTest::newRow("plain") << QByteArray("10.1.2.3,7996") << found << "10.1.2.3" << 7996;
        QTest::newRow("blanks and line breaks around")
            << QByteArray("  host.example,8001\r\n") << found << "host.example" << 8001;
        // A usable host is enough for Found: an unreadable port becomes 7996 instead of spoiling
        // the reply.
        QTest::newRow("port not a number") << QByteArray("h,abc") << found << "h" << 7996;
        // 70000 is above 65535, the highest TCP port, so it gets the same default as text would.
        QTest::newRow("port out of range") << QByteArray("h,70000") << found << "h" << 7996;
        QTest::newRow("third part ignored") << QByteArray("h,7000,x") << found << "h" << 7000;
        // Without an accepted host the port stays 0; the 7996 default applies only to replies that
        // are Found.
        QTest::newRow("empty") << QByteArray("") << empty << "" << 0;
        QTest::newRow("blank") << QByteArray(" \r\n") << empty << "" << 0;
        // The separator is required: a lone host name is Malformed, and its text must not leak
        // into the host field.
        QTest::newRow("no comma: nothing taken") << QByteArray("just-a-host") << bad << "" << 0;
        QTest::newRow("empty host") << QByteArray(",7996") << bad << "" << 0;
        QTest::newRow("HTML error page") << QByteArray("<html>502</html>") << bad << "" << 0;
    }
    void parseReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, host);
        QFETCH(int, port);
        const kv::EndpointReply r = kv::parseEndpointReply(reply);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.host, host);
        QCOMPARE(r.port, port);
    }

    void mode_data()
    {
        QTest::addColumn<QString>("gubun");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("testProduct");
        QTest::addColumn<QString>("mode");
        // Only "R" looks at the product: a product different from the test product gives S, an
        // equal one gives TS. With "T" or an empty value the result is TT whichever product is
        // passed.
        QTest::newRow("production, ordinary edition") << "R"
                                                      << "KELVORATORV"
                                                      << "KELVORATEST"
                                                      << "S";
        QTest::newRow("production, test edition") << "R"
                                                  << "KELVORATEST"
                                                  << "KELVORATEST"
                                                  << "TS";
        QTest::newRow("test server, test edition") << "T"
                                                   << "KELVORATEST"
                                                   << "KELVORATEST"
                                                   << "TT";
        QTest::newRow("test server, ordinary edition") << "T"
                                                       << "KELVORATORV"
                                                       << "KELVORATEST"
                                                       << "TT";
        QTest::newRow("unknown mode counts as test") << ""
                                                     << "KELVORATORV"
                                                     << "KELVORATEST"
                                                     << "TT";
    }
    void mode()
    {
        QFETCH(QString, gubun);
        QFETCH(QString, product);
        QFETCH(QString, testProduct);
        QFETCH(QString, mode);
        QCOMPARE(kv::finderMode(gubun, product, testProduct), mode);
    }

    void fillUrl()
    {
        // The values replace the %s marks from left to right, so their order in the list decides
        // their place in the query.
        QCOMPARE(kv::fillFinderUrl(QStringLiteral("https://h/a?p=%s,%s,%s"), {"KVA", "S", "1301"}),
                 QStringLiteral("https://h/a?p=KVA,S,1301"));
        // A mark with no value left is removed, not kept as a literal %s: "x%sy" with an empty
        // list becomes "xy".
        QCOMPARE(kv::fillFinderUrl(QStringLiteral("x%sy"), {}), QStringLiteral("xy"));
    }

    // What each finder answer does to host, port and the log.
    void lookups_data()
    {
        QTest::addColumn<int>("primaryStatus");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<int>("fallbackStatus");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("fallbackCalls");
        // Zero fallback calls shows that a good first answer ends the lookup. The number closing a
        // log line tells which address it speaks of, 1 for the primary and 2 for the fallback.
        QTest::newRow("primary answers") << 200 << QByteArray(" 127.0.0.9,4242\r\n") << 200 << QByteArray()
                                         << "127.0.0.9" << 4242 << QStringList{"Server Check Success,1"} << 0;
        QTest::newRow("primary empty, fallback answers")
            << 200 << QByteArray() << 200 << QByteArray("127.0.0.8,4343") << "127.0.0.8" << 4343
            << QStringList{"Server Check Fail,1", "Server Check Success,2"} << 1;
        // "prev" and 1111 are the values lookups() presets, so finding them again means that
        // neither address touched the globals.
        QTest::newRow("both empty: previous kept") << 200 << QByteArray() << 200 << QByteArray() << "prev" << 1111
                                                   << QStringList{"Server Check Fail,1", "Server Check Fail,2"} << 1;
        // The error body is itself a well-formed endpoint, so this row fails if the body is parsed
        // without looking at the HTTP status.
        QTest::newRow("primary HTTP error: fallback, no log line")
            << 500 << QByteArray("127.0.0.7,1") << 200 << QByteArray("127.0.0.6,4444") << "127.0.0.6" << 4444
            << QStringList{"Server Check Success,2"} << 1;
        // Text that cannot be read is logged as Error together with the text itself, whereas an
        // empty reply is logged as Fail.
        QTest::newRow("no comma anywhere: host never replaced")
            << 200 << QByteArray("broken") << 200 << QByteArray("also-broken") << "prev" << 1111
            << QStringList{"Server Check Error,1 unreadable reply: broken",
                           "Server Check Error,2 unreadable reply: also-broken"}
            << 1;
        // The body is 11 bytes of valid endpoint followed by a full ceiling's worth of blanks, so
        // it is 11 bytes over. Blanks around a reply are otherwise accepted, which leaves the size
        // as the only reason to reject it.
        QTest::newRow("primary over the size ceiling: nothing of it taken, fallback")
            << 200 << QByteArray("127.0.0.7,1") + QByteArray(kv::kFinderMaxReplyBytes, ' ') << 200
            << QByteArray("127.0.0.6,4444") << "127.0.0.6" << 4444 << QStringList{"Server Check Success,2"} << 1;
        // A defaulted port still counts as success: the host is taken with 7996 and the fallback
        // is not asked.
        QTest::newRow("port not a number") << 200 << QByteArray("127.0.0.5,x") << 200 << QByteArray() << "127.0.0.5"
                                           << 7996 << QStringList{"Server Check Success,1"} << 0;
    }
    void lookups()
    {
        QFETCH(int, primaryStatus);
        QFETCH(QByteArray, primary);
        QFETCH(int, fallbackStatus);
        QFETCH(QByteArray, fallback);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QStringList, log);
        QFETCH(int, fallbackCalls);
        ChannelTestbed bed;
        bed.server.scriptHttp(QStringLiteral("/api/FindServerEndPoint"),
                              kvts::HttpResponse::text(primary, primaryStatus));
        bed.server.scriptHttp(QStringLiteral("/connectInfo.jsp"), kvts::HttpResponse::text(fallback, fallbackStatus));
        // Recognisable old values, so that a kept endpoint can be told from a replaced one.
        gs_ServerHost = QStringLiteral("prev");
        gi_ServerPort = 1111;
        // "R" makes the lookup ask in mode S, which the query check at the end of this test relies
        // on.
        USER_INFO.GUBUN = QStringLiteral("R");
        proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
        QCOMPARE(gs_ServerHost, host);
        QCOMPARE(gi_ServerPort, port);
        QCOMPARE(bed.logLines(), log);
        const QList<kvts::HttpRequest> fb = bed.server.httpRequests(QStringLiteral("/connectInfo.jsp"));
        QCOMPARE(fb.size(), fallbackCalls);
        // value(0) yields an empty request when the list is empty, so a lookup that never reached
        // the primary fails the comparison below instead of indexing out of range.
        const kvts::HttpRequest first = bed.server.httpRequests(QStringLiteral("/api/FindServerEndPoint")).value(0);
        QCOMPARE(first.query.queryItemValue(QStringLiteral("p")), QStringLiteral("KVA,S,1301"));
    }

    // A finder that never answers costs its bounded wait per address, then both are given up.
    void silentFinderIsBounded()
    {
        ChannelTestbed bed;
        // Short limits keep the test quick; both have to be in place before the lookup starts.
        kv::channelTimings().finderConnectTimeoutMs = 300;
        kv::channelTimings().finderReadTimeoutMs = 600;
        kvts::HttpResponse slow = kvts::HttpResponse::text("127.0.0.1,1");
        // Five times the read limit, so neither address can answer in time.
        slow.delayMs = 3000;
        bed.server.scriptHttp(QStringLiteral("/api/FindServerEndPoint"), slow);
        bed.server.scriptHttp(QStringLiteral("/connectInfo.jsp"), slow);
        gs_ServerHost = QStringLiteral("prev");
        QElapsedTimer t;
        t.start();
        proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
        // Two addresses at 300 + 600 ms each make 1800 ms at worst. The bound also lies below the
        // 3000 ms delay, so waiting out even one reply would fail here.
        QVERIFY(t.elapsed() < 2500);
        QCOMPARE(gs_ServerHost, QStringLiteral("prev"));
    }

    // The connect limit does not cut a lookup service that answers slowly: only the reply's own limit
    // does, and a lookup that gets no answer from either address is logged once with its causes.
    void slowFinder_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("readLimitMs");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("answers after 2.5 s, within the read limit")
            << 2500 << 10000 << "127.0.0.9" << QStringList{"Server Check Success,1"};
        // Both addresses take 1500 ms against a 400 ms limit. The single line carries number 2 for
        // the last address tried and gives the primary's cause in brackets.
        QTest::newRow("answers after the read limit")
            << 1500 << 400 << "prev"
            << QStringList{"Server Check Error,2 no answer: no reply within 400 ms (1: no reply within 400 ms)"};
    }
    void slowFinder()
    {
        QFETCH(int, delayMs);
        QFETCH(int, readLimitMs);
        QFETCH(QString, host);
        QFETCH(QStringList, log);
        ChannelTestbed bed;
        // Only the read limit is changed here; the connect limit stays as the testbed leaves it,
        // since the first row is about the two being independent.
        kv::channelTimings().finderReadTimeoutMs = readLimitMs;
        kvts::HttpResponse primary = kvts::HttpResponse::text("127.0.0.9,4242");
        primary.delayMs = delayMs;
        kvts::HttpResponse fallback = kvts::HttpResponse::text("127.0.0.8,4343");
        fallback.delayMs = delayMs;
        bed.server.scriptHttp(QStringLiteral("/api/FindServerEndPoint"), primary);
        bed.server.scriptHttp(QStringLiteral("/connectInfo.jsp"), fallback);
        gs_ServerHost = QStringLiteral("prev");
        QElapsedTimer t;
        t.start();
        proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
        QCOMPARE(gs_ServerHost, host);
        QCOMPARE(bed.logLines(), log);
        // Allows the read limit once per address plus 3 s of slack: 23000 ms for the first row,
        // 3800 ms for the second.
        QVERIFY(t.elapsed() < qint64(2 * readLimitMs + 3000));
    }

    void deploymentIni()
    {
        // Has to exist before the file is written and the settings are reloaded, as the reload is
        // given no path and picks up deployment.ini from this folder.
        kv::test::TempProgramFolder folder;
        {
            // Written by hand, as a deployment would: unquoted commas and percent signs.
            QFile f(folder.filePath(QStringLiteral("deployment.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[finder]\r\nprimary=http://127.0.0.1:9/api/FindServerEndPoint?p=%s,%s,%s\r\n"
                    "[endpoint]\r\nT_port=9001\r\nR_port=not a port\r\n"
                    "[hosts]\r\ntest=http://127.0.0.1\r\n"
                    "[web_R]\r\nMAIN_HOME=http://127.0.0.1:9/home\r\n");
        }
        // Runs after the block above has closed the file: QFile buffers its writes, so an earlier
        // reload could read an incomplete one.
        kv::reloadDeployment();
        const kv::Deployment &d = kv::deployment();
        // An INI reader that splits values at commas, as QSettings does, would break this URL into
        // a list; it has to come back whole with its %s marks.
        QCOMPARE(d.finderPrimary, QStringLiteral("http://127.0.0.1:9/api/FindServerEndPoint?p=%s,%s,%s"));
        // A key absent from the file keeps its built-in value, even when its section is present.
        QCOMPARE(d.finderFallback, kv::builtInDeployment().finderFallback);
        QCOMPARE(kv::defaultEndpoint(QLatin1Char('T'), false).port, 9001);
        // "not a port" does not parse, so R keeps 7996, while the valid T_port above is taken.
        QCOMPARE(kv::defaultEndpoint(QLatin1Char('R'), false).port, 7996);
        QCOMPARE(kv::defaultEndpoint(QLatin1Char('R'), true).port, 7995);
        // A letter that is neither T nor R yields no host rather than some other server's.
        QCOMPARE(kv::defaultEndpoint(QLatin1Char('X'), false).host, QString());
        const auto prod = kv::defaultWebAddresses(QLatin1Char('R'), false);
        QCOMPARE(prod.value(QStringLiteral("MAIN_HOME")), QStringLiteral("http://127.0.0.1:9/home"));
        const auto test = kv::defaultWebAddresses(QLatin1Char('T'), false);
        QCOMPARE(test.value(QStringLiteral("ADMIN_PAGE")),
                 QStringLiteral("http://127.0.0.1:8080/LINKAGE/LINKAGE_SPEED_LOGIN.asp"));
        QCOMPARE(test.value(QStringLiteral("IMAGE_FILE_DOWN")), QStringLiteral("http://127.0.0.1:8083/"));
        // The file sets no web address for T, yet the map has as many entries as there are known
        // keys.
        QCOMPARE(test.size(), kv::webAddressKeys().size());
        // Edition row 2 has its own speed-login and attendance hosts; the other admin pages do not.
        const auto row2 = kv::defaultWebAddresses(QLatin1Char('R'), true);
        QVERIFY(row2.value(QStringLiteral("ADMIN_PAGE")) != prod.value(QStringLiteral("ADMIN_PAGE")));
        QVERIFY(row2.value(QStringLiteral("WORK_ATTEND")) != prod.value(QStringLiteral("WORK_ATTEND")));
        QCOMPARE(row2.value(QStringLiteral("POLYGON_VIEW")), prod.value(QStringLiteral("POLYGON_VIEW")));
        // The settings are process-wide and would outlive the temporary folder, so the built-in
        // ones are put back.
        kv::setDeployment(kv::builtInDeployment());
    }
};

QTEST_MAIN(TstFinder)
#include "tst_finder.moc"
