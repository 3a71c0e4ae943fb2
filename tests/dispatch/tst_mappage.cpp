// The map page protocol seen from the board: statements, the page document and its form body, the
// board's record of what the page holds, and how the page's answers are read.

#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"
#include "foundation/records/globals.h"
#include "testenv.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::dispatch;

namespace {

// Takes the place of the browser. Scripts, posts, loads and stops go into one list, so tests can
// check the order between different kinds as well as the texts.
class RecordingSink : public PageSink
{
public:
    QStringList log;
    void runScript(const QString &statement) override { log << statement; }
    void postPage(const QUrl &url, const QByteArray &body) override
    {
        // Reading the body as Latin-1 maps each byte to one character, so the log shows exactly
        // the bytes that were posted.
        log << QStringLiteral("POST ") + url.toString() + QLatin1Char(' ') + QString::fromLatin1(body);
    }
    void loadPage(const QUrl &url) override { log << QStringLiteral("GET ") + url.toString(); }
    void stopLoad() override { log << QStringLiteral("STOP"); }
};

} // namespace

// Where quoting matters, the tests run the text in a real JavaScript engine and compare what comes
// back, instead of fixing one way of escaping. The MapPage tests read the sink's log and the
// page's public lists.
class TestMapPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void literalReadsBackExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("double quote") << QStringLiteral("A\"); alert(1); (\"");
        QTest::newRow("backslash") << QStringLiteral("C:\\path\\\"x");
        // A raw line break inside a quoted JavaScript string is a syntax error, so each of these
        // has to be written as an escape.
        QTest::newRow("line breaks") << QStringLiteral("first\nsecond\r\nthird");
        QTest::newRow("tab and control") << QStringLiteral("a\tb") + QChar(0x01) + QChar(0x1f);
        QTest::newRow("hangul") << QStringLiteral("서울 강남구 역삼동 \"가게\"");
        // An HTML parser ends a script block at this tag even inside a string, so the literal must
        // not contain a "<" at all.
        QTest::newRow("script end") << QStringLiteral("</script><script>alert(1)</script>");
        // JavaScript before ES2019 treated these two characters as line ends inside string
        // literals, so older engines reject them unescaped.
        QTest::newRow("line separators") << QString(QChar(0x2028)) + QChar(0x2029);
        QTest::newRow("separator") << QStringLiteral("127.1,37.5") + QChar(0x2502) + QStringLiteral("127.2,37.6");
        QTest::newRow("empty") << QString();
    }
    void literalReadsBackExactly()
    {
        QFETCH(QString, text);
        const QString literal = jsLiteral(text);
        QVERIFY(!literal.contains(QLatin1Char('\n')));
        QVERIFY(!literal.contains(QLatin1Char('<')));
        QJSEngine js;
        // The parentheses make the literal an expression, whose value must equal the text
        // character for character.
        const QJSValue v = js.evaluate(QStringLiteral("(") + literal + QStringLiteral(")"));
        // An error is ruled out first and its message shown, because toString on an error would
        // return that message as if it were the text.
        QVERIFY2(!v.isError(), qPrintable(v.toString()));
        QCOMPARE(v.toString(), text);
    }

    void statementQuotesEveryArgument()
    {
        QCOMPARE(jsStatement(QStringLiteral("moveMap"),
                             {QStringLiteral("127.1"), QStringLiteral("37.5"), QStringLiteral("6")}),
                 QStringLiteral("moveMap(\"127.1\", \"37.5\", \"6\")"));
        // A name that would end the argument stays inside it: one call with one argument.
        QJSEngine js;
        // This replacement for the page's function stores how many arguments it got and then the
        // first one, so one correct call leaves exactly two entries.
        js.evaluate(
            QStringLiteral("var got = []; function hideMarkers() { got.push(arguments.length, arguments[0]); }"));
        // Pasted in unescaped, this would give hideMarkers("W1"); got.push("injected"); (""),
        // which leaves three entries in the list. Quoted properly, it leaves two, and the second
        // is the whole text.
        const QString evil = QStringLiteral("W1\"); got.push(\"injected\"); (\"");
        js.evaluate(jsStatement(QStringLiteral("hideMarkers"), {evil}));
        QCOMPARE(js.evaluate(QStringLiteral("got.length")).toInt(), 2);
        QCOMPARE(js.evaluate(QStringLiteral("got[0]")).toInt(), 1);
        QCOMPARE(js.evaluate(QStringLiteral("got[1]")).toString(), evil);
    }

    void pageDocumentKeepsOrderAndTexts()
    {
        // The two info texts hold what JSON has to escape: quotes and a line break in the first,
        // and in the second a backslash at the very end, which would otherwise swallow the closing
        // quote.
        const QList<MarkerJson> markers{{QStringLiteral("127.1"), QStringLiteral("37.5"), QStringLiteral("WK_11.png"),
                                         QStringLiteral("김 \"기사\"\n1/0"), QStringLiteral("W1"), QStringLiteral("Y")},
                                        {QStringLiteral("127.2"), QStringLiteral("37.6"), QStringLiteral("WK_12.png"),
                                         QStringLiteral("박\\"), QStringLiteral("W2"), QStringLiteral("N")}};
        const QByteArray json =
            makePageJson(QStringLiteral("127.0"), QStringLiteral("37.4"), QStringLiteral("9"), markers);
        // Written without blanks, keys in the page's order.
        QVERIFY(
            json.startsWith("{\"locations\":{\"lng_x\":\"127.0\",\"lat_y\":\"37.4\",\"map_lev\":\"9\"},\"mrkType1\":[{"
                            "\"lng_x\":\"127.1\",\"lat_y\":\"37.5\",\"pin_type\":\"WK_11.png\",\"pin_info\":"));
        // The raw bytes are compared because QJsonObject sorts its keys, so the order would no
        // longer show after parsing. The two unused marker lists are still written, as empty
        // arrays.
        QVERIFY(json.endsWith("\"pin_index\":\"W2\",\"info_yn\":\"N\"}],\"mrkType2\":[],\"mrkType3\":[]}"));
        QJsonParseError e;
        const QJsonObject doc = QJsonDocument::fromJson(json, &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);
        const QJsonArray m = doc.value(QStringLiteral("mrkType1")).toArray();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).toObject().value(QStringLiteral("pin_info")).toString(), markers.at(0).pin_info);
        QCOMPARE(m.at(1).toObject().value(QStringLiteral("pin_info")).toString(), markers.at(1).pin_info);

        // Null strings become "" and no markers become an empty array; no key is left out.
        const QByteArray empty = makePageJson(QString(), QString(), QStringLiteral("6"), {});
        QCOMPARE(empty, QByteArray("{\"locations\":{\"lng_x\":\"\",\"lat_y\":\"\",\"map_lev\":\"6\"},\"mrkType1\":[],"
                                   "\"mrkType2\":[],\"mrkType3\":[]}"));
    }

    void formBodyEscapesAllButLettersAndDigits()
    {
        // In form data a plus sign is read as a blank and "&" starts a new field, so both must be
        // escaped. The tilde, the dots and the underscore are characters that Qt's percent
        // encoding leaves alone by default, and here they have to be escaped too.
        const QByteArray json =
            makePageJson(QStringLiteral("127.0"), QStringLiteral("37.4"), QStringLiteral("9"),
                         {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("WK_11.png"),
                           QStringLiteral("가 + & = ~"), QStringLiteral("W1"), QStringLiteral("Y")}});
        const QByteArray body = pageFormBody(json);
        QVERIFY(body.startsWith("JsonData="));
        // 9 is the length of "JsonData=", so only the value is checked and decoded.
        const QByteArray value = body.mid(9);
        for (const char c : value)
            QVERIFY2(QChar::fromLatin1(c).isLetterOrNumber() || c == '%', value.constData());
        QCOMPARE(QByteArray::fromPercentEncoding(value), json);
    }

    void markersAndLinesAreCreatedOnce()
    {
        RecordingSink sink;
        MapPage page(&sink);
        // Without this the statements would be held back and the log would stay empty.
        page.pageLoaded();
        page.addmapMarkers_V02(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("WK_11.png"),
                               QStringLiteral("a"), QStringLiteral("W1"), QStringLiteral("Y"));
        // W1 is already on the page, so the second add becomes showmoveMarkers_V02, with the code
        // first, then the new position and the flag. The image and the info text are not sent
        // again.
        page.addmapMarkers_V02(QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("WK_11.png"),
                               QStringLiteral("a"), QStringLiteral("W1"), QStringLiteral("N"));
        page.addmapMarkers_V02(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("ST_03.png"),
                               QStringLiteral("s"), QStringLiteral("S1"), QStringLiteral("N"));
        page.addPolyLine(QStringLiteral("O7"), QStringLiteral("p"), QStringLiteral("#0000FF"));
        // Lines follow the same rule: a second call for O7 turns into customPolyLine with the new
        // path.
        page.addPolyLine(QStringLiteral("O7"), QStringLiteral("q"), QStringLiteral("#0000FF"));
        QCOMPARE(sink.log,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"1\", \"2\", \"WK_11.png\", \"a\", \"W1\", \"Y\")"),
                              QStringLiteral("showmoveMarkers_V02(\"W1\", \"3\", \"4\", \"N\")"),
                              QStringLiteral("addmapMarkers_V02(\"5\", \"6\", \"ST_03.png\", \"s\", \"S1\", \"N\")"),
                              QStringLiteral("addPolyLine(\"O7\", \"p\", \"#0000FF\")"),
                              QStringLiteral("customPolyLine(\"O7\", \"q\", \"#0000FF\")")}));
        // W1 was sent twice and is listed once. The rider marker and the store marker end up in
        // different lists.
        QCOMPARE(page.FSMARKER_ALL_WK_LIST, QStringList{QStringLiteral("W1")});
        QCOMPARE(page.FSMARKER_LIST, QStringList{QStringLiteral("S1")});
        QCOMPARE(page.FSLINE_LIST, QStringList{QStringLiteral("O7")});

        // Hiding twice must leave one entry in each of the two hide lists, so that a single show
        // empties both.
        page.hideMarkers(QStringLiteral("S1"));
        page.hideMarkers(QStringLiteral("S1"));
        QCOMPARE(page.FSMARKER_HIDE_LIST, QStringList{QStringLiteral("S1")});
        QCOMPARE(page.FSMARKER_ALLWK_HIDE_LIST, QStringList{QStringLiteral("S1")});
        page.showMarkers_V02(QStringLiteral("S1"));
        QVERIFY(page.FSMARKER_HIDE_LIST.isEmpty() && page.FSMARKER_ALLWK_HIDE_LIST.isEmpty());
        QCOMPARE(sink.log.last(), QStringLiteral("showMarkers_V02(\"S1\", \"Y\")"));

        // The number asked for is kept as the request tag. readPageReply takes such a tag to tell
        // what an "I" answer means.
        page.getInfo(QStringLiteral("2"));
        QCOMPARE(page.requestTag, 2);
        // Once the records are cleared, W1 counts as unknown again, so the next add creates a
        // marker instead of moving one.
        page.clearRecords();
        page.addmapMarkers_V02(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("WK_11.png"),
                               QStringLiteral("a"), QStringLiteral("W1"), QStringLiteral("Y"));
        QVERIFY(sink.log.last().startsWith(QStringLiteral("addmapMarkers_V02(")));
    }

    void loadPostsTheDocument()
    {
        RecordingSink sink;
        MapPage page(&sink);
        const QUrl url(QStringLiteral("http://127.0.0.1:1/map.html"));
        // The flag is looked at before anything is sent: false gives NotAsked even with a document
        // at hand, and an empty document gives Empty. Neither may reach the sink.
        QCOMPARE(page.proc_GetWorkControl("{}", false, url), MapPage::Load::NotAsked);
        QCOMPARE(page.proc_GetWorkControl(QByteArray(), true, url), MapPage::Load::Empty);
        QVERIFY(sink.log.isEmpty());
        QCOMPARE(page.proc_GetWorkControl("{}", true, url), MapPage::Load::Sent);
        QCOMPARE(sink.log, QStringList{QStringLiteral("POST http://127.0.0.1:1/map.html JsonData=%7B%7D")});
        // A load still running is stopped before the next one goes out.
        page.loadStarted();
        page.proc_GetWorkControl("{}", true, url);
        // mid(1) skips the first post. What remains must be the stop and then the same post again,
        // in that order.
        QCOMPARE(sink.log.mid(1), QStringList({QStringLiteral("STOP"), sink.log.at(0)}));
        page.loadFinished();
        QVERIFY(!page.FLoad1);
    }

    // The page's functions exist only once its document has loaded: a statement made before the first
    // load ends well, or between a new post and its load's good end, waits and then runs in its order;
    // once the page has loaded, statements run at once.
    void statementsWaitForThePage_data()
    {
        QTest::addColumn<QString>("before"); // what happens before the statements
        QTest::newRow("no page loaded yet") << "nothing";
        QTest::newRow("a new document posted") << "post";
        QTest::newRow("the browser started a load") << "started";
    }
    void statementsWaitForThePage()
    {
        QFETCH(QString, before);
        RecordingSink sink;
        MapPage page(&sink);
        const QUrl url(QStringLiteral("http://127.0.0.1:1/map.html"));
        // The two other rows begin with a loaded page and then lose it, so they show that
        // readiness is withdrawn and not merely missing at the start.
        if (before != QLatin1String("nothing")) {
            page.pageLoaded();
            if (before == QLatin1String("post"))
                QCOMPARE(page.proc_GetWorkControl("{}", true, url), MapPage::Load::Sent);
            else
                page.loadStarted();
            // Removes the post from the log, so the checks below see nothing but statements.
            sink.log.clear();
        }
        QVERIFY(!page.pageReady());
        page.hideMarkers(QStringLiteral("S1"));
        page.moveMap(QStringLiteral("127.1"), QStringLiteral("37.5"), QStringLiteral("6"));
        QVERIFY(sink.log.isEmpty());
        // The record follows at once: the page is told when it can take it.
        QVERIFY(page.FSMARKER_HIDE_LIST.contains(QStringLiteral("S1")));
        // A load that ended without the page (stopped for the next post, or failed) keeps them waiting.
        page.loadFinished(false);
        QVERIFY(!page.pageReady());
        QVERIFY(sink.log.isEmpty());
        page.loadFinished();
        QVERIFY(page.pageReady());
        // Both statements come out once and in the order they were made, although a failed end of
        // load lay in between.
        QCOMPARE(sink.log, (QStringList{QStringLiteral("hideMarkers(\"S1\")"),
                                        QStringLiteral("moveMap(\"127.1\", \"37.5\", \"6\")")}));
        page.closeOverlay(QStringLiteral("W1"));
        // Two held statements and this one make three: nothing was repeated, and the new one did
        // not wait.
        QCOMPARE(sink.log.size(), 3);
        QCOMPARE(sink.log.last(), QStringLiteral("closeOverlay(\"W1\")"));
    }

    // A page that never loads holds a bounded number of statements; the rest are dropped.
    void heldStatementsAreBounded()
    {
        RecordingSink sink;
        MapPage page(&sink);
        // Offers ten statements more than may be held, numbered from 0, so the log shows which
        // ones were kept.
        for (int i = 0; i < MapPage::kHeldStatements + 10; ++i)
            page.hidePolyLine(QString::number(i));
        QVERIFY(sink.log.isEmpty());
        page.pageLoaded();
        QCOMPARE(sink.log.size(), MapPage::kHeldStatements);
        // The first one kept is number 0, so those that came last were dropped. Had the oldest
        // been dropped, it would be number 10.
        QCOMPARE(sink.log.first(), QStringLiteral("hidePolyLine(\"0\")"));
    }

    void pageAddressFollowsTheConfiguration()
    {
        USER_INFO.MAP_GUBUN = QStringLiteral("1");
        gs_UrlWorkControl2Map = QStringLiteral("http://127.0.0.1:9/naver/windows/naverMultiMap_V01.html");
        QCOMPARE(mapBoardPageUrl().toString(), gs_UrlWorkControl2Map);
        // With no map kind set, the configured address is not used, although the page has the same
        // path under another base.
        USER_INFO.MAP_GUBUN = QString();
        QVERIFY(mapBoardPageUrl().toString().endsWith(QStringLiteral("/naver/windows/naverMultiMap_V01.html")));
        // The configured address ends in the same path, so the check above would pass for it too;
        // this line tells the two apart.
        QVERIFY(mapBoardPageUrl().toString() != gs_UrlWorkControl2Map);
    }

    void answersOfThePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("args");
        using A = ReplyAction;
        const QStringList none;
        // Tag 0 means that nothing was asked, so an "I" answer is ignored. The "R" and "L" rows
        // further down act with tag 0, because they need no request.
        QTest::newRow("zoom without a request") << "I|7" << 0 << "W1" << int(A::None) << none;
        // The answer brings only the level, 7. The position is that of the selected rider in
        // MY_WORKER, so without a known rider there is nowhere to move.
        QTest::newRow("zoom moves to the selected rider")
            << "I|7" << 1 << "W1" << int(A::MoveMap) << QStringList{"127.100000", "37.500000", "7"};
        QTest::newRow("zoom without a selected rider") << "I|7" << 1 << "" << int(A::None) << none;
        QTest::newRow("zoom of an unknown rider") << "I|7" << 1 << "W9" << int(A::None) << none;
        // The same letter with tag 2 is read as a position, and both values must be there.
        QTest::newRow("centre") << "I|127.2|37.6" << 2 << "" << int(A::Centre) << QStringList{"127.2", "37.6"};
        QTest::newRow("centre with one value") << "I|127.2" << 2 << "" << int(A::None) << none;
        QTest::newRow("reset") << "R|R" << 0 << "" << int(A::Reset) << none;
        QTest::newRow("reset of another kind") << "R|X" << 0 << "" << int(A::None) << none;
        QTest::newRow("single token") << "R" << 0 << "" << int(A::None) << none;
        // Blanks around the code are removed before the rider is looked up.
        QTest::newRow("rider at work") << "L| W1 " << 0 << "" << int(A::RiderClick) << QStringList{"W1"};
        QTest::newRow("lower-case rider code") << "L|w2" << 0 << "" << int(A::RiderClick) << QStringList{"w2"};
        // W3 is in the grid with state 0002, which gives NotAtWork; the riders with 0001 give a
        // click. W4 is not in the grid and gives nothing.
        QTest::newRow("rider off duty") << "L|W3" << 0 << "" << int(A::NotAtWork) << QStringList{"W3"};
        QTest::newRow("rider not in the grid") << "L|W4" << 0 << "" << int(A::None) << none;
        // S1 does stand in the grid with state 0001, so it is refused for the form of its code and
        // not because the lookup failed.
        QTest::newRow("not a rider code") << "L|S1" << 0 << "" << int(A::None) << none;
        QTest::newRow("other kind") << "X|W1" << 0 << "" << int(A::None) << none;
    }
    void answersOfThePage()
    {
        QFETCH(QString, text);
        QFETCH(int, tag);
        QFETCH(QString, selected);
        QFETCH(int, kind);
        QFETCH(QStringList, args);
        // The worker list is global, so it is emptied and refilled for each row; otherwise riders
        // from earlier rows would pile up.
        MY_WORKER = {};
        TMyWorker w;
        w.WkCode = QStringLiteral("W1");
        w.WkLanX = QStringLiteral("127.100000");
        w.WkLatY = QStringLiteral("37.500000");
        MY_WORKER.MyWorkerArray << w;
        // The code goes into both arrays at the same position, so an index found in one fits the
        // other.
        MY_WORKER.MyWorkerWkArray << w.WkCode;
        const QHash<QString, QString> grid{{QStringLiteral("W1"), QStringLiteral("0001")},
                                           {QStringLiteral("w2"), QStringLiteral("0001")},
                                           {QStringLiteral("W3"), QStringLiteral("0002")},
                                           {QStringLiteral("S1"), QStringLiteral("0001")}};
        // An empty optional means the code is not in the grid, which differs from a rider with
        // some state: that is how W4 and W3 get different answers.
        const ReplyAction act = readPageReply(text, tag, selected, [&](const QString &code) -> std::optional<QString> {
            if (grid.contains(code))
                return grid.value(code);
            return std::nullopt;
        });
        QCOMPARE(int(act.kind), kind);
        // Only as many arguments are compared as the row lists, so the rows that expect None say
        // nothing about the values left in the action.
        const QStringList got = QStringList{act.a, act.b, act.c}.mid(0, args.size());
        QCOMPARE(got, args);
    }
};

// QJSEngine and the page records work under a core application, so no display is needed to run
// these tests.
QTEST_GUILESS_MAIN(TestMapPage)
#include "tst_mappage.moc"
