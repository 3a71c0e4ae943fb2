// Phone lists, the rider list, sharing rules and the server configuration list: each against the test
// server's demo rows, and their reply rules with fixture pages (no reply, a failing later page, malformed
// rows, escaping, defaults).

#include "../../channel/channel_testbed.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/edition.h"
#include "serverfixture.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_apply.h"
#include "session/lists/reflists_common.h"
#include "session/login/mainlife.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// The character that separates the values inside a text row of a reply. The walk over the pages
// splits rows at it, so fixture rows have to use the same one.
const QString S = QStringLiteral("\u2502");

// Builds one reply page as compact JSON: the result code and message, with the rows under
// OUT_ROW1. The rows may be texts or objects, which lets a test send the kind a list does not
// accept.
QString page(const QString &code, const QJsonArray &rows, const QString &msg = {})
{
    QJsonObject o = kvts::result(code, msg);
    o.insert(QStringLiteral("OUT_ROW1"), rows);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A page that succeeds: code "1" is read as success, while the tests use "0" and "9" for pages
// that are refused.
QString okPage(const QStringList &textRows)
{
    QJsonArray a;
    for (const QString &r : textRows)
        a.append(r);
    return page(QStringLiteral("1"), a);
}

// Puts a separator after every value, the last one too, so splitting the row gives one empty value
// more than was passed in. Two values "A" and "1" come back as "A", "1" and "".
QString row(const QStringList &values)
{
    return values.join(S) + S;
}

// Fills the store and rider phone lists with one old entry each, so a test can tell contents that
// were kept from contents that were replaced. The records and the plain numbers are parallel lists
// and have to be seeded together.
void seedOldPhones()
{
    TST_TEL_LIST st;
    st.ST_CODE = QStringLiteral("S_OLD");
    st.ST_TEL = QStringLiteral("0200000000");
    ST_TEL_LIST = {st};
    gsl_StTelNo.clear();
    gsl_StTelNo.append(QStringLiteral("0200000000"));
    TWK_TEL_LIST wk;
    wk.WK_CODE = QStringLiteral("W_OLD");
    wk.WK_TEL = QStringLiteral("01000000000");
    WK_TEL_LIST = {wk};
    gsl_WkTelNo.clear();
    gsl_WkTelNo.append(QStringLiteral("01000000000"));
}

// One old rider in both the records and the parallel list of codes, so that a list left alone
// differs from one that was emptied.
void seedOldRiders()
{
    TMyWorker w;
    w.WkCode = QStringLiteral("W_OLD");
    w.WKChangeYN = 0;
    MY_WORKER.MyWorkerArray = {w};
    MY_WORKER.MyWorkerWkArray = {QStringLiteral("W_OLD")};
}

} // namespace

// Two kinds of test share this class. Some call the load functions against the test server and
// also check the request sent; the others hand finished pages to the apply functions, which needs
// no connection and allows replies that are broken on purpose.
class TstRefListsLists : public QObject
{
    Q_OBJECT

    void demoUser()
    {
        // These values come back in the requests checked below: user type, head office, branch,
        // the empty store, the user and the delivery type. The helper stands outside the slots
        // section, so Qt Test does not run it as a test.
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.HD = QStringLiteral("H0001");
        USER_INFO.BR = QStringLiteral("B000001");
        USER_INFO.ST = QString();
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("D001");
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        // Tests put lambdas here that count in a local variable captured by reference. Clearing
        // the hook keeps a later test from calling a lambda whose variable is gone.
        kv::updateWorkerGridHook = nullptr;
    }

    // With the generated store list, the store-phone table holds every store's phone and, after them, the
    // second number of a store that has one.
    void generatedStoresKeepTheirSecondNumbers()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        demoUser();
        // Names the one store looked for below. ST_Idx is a position in this list, so the store's
        // numbers should carry 0.
        gsl_StNo = QStringList{QStringLiteral("S000001")};
        kv::loadStorePhones();
        QStringList numbers;
        // Number and ST_Idx are joined into one text, so a single comparison covers both. The
        // first entry is the store's main phone, the last its second number.
        for (const TST_TEL_LIST &t : std::as_const(ST_TEL_LIST))
            if (t.ST_CODE.str() == QLatin1String("S000001"))
                numbers << t.ST_TEL.str() + QLatin1Char('@') + QString::number(t.ST_Idx);
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers.last(), QStringLiteral("01040010001@0"));
        QVERIFY(numbers.first() != numbers.last());
    }

    // The demo server's lists as the loader asks for them, the request values included.
    void demoListsFromTheServer()
    {
        kv::test::ChannelTestbed bed;
        QVERIFY(bed.connectGlobal());
        demoUser();
        // Only S000002 is in this list. The phone rows checked below therefore get ST_Idx 0 for
        // that store and -1 for one that is not listed.
        gsl_StNo = QStringList{QStringLiteral("S000002")};
        int gridCalls = 0;
        kv::updateWorkerGridHook = [&](bool all) {
            // A failing QVERIFY returns only from the lambda, before the counter is raised, so the
            // count checked after loading the riders would be wrong as well.
            QVERIFY(all);
            ++gridCalls;
        };
        // Two rows per page spread the four phone rows over two pages, so the loader has to join
        // the pages to reach the full count.
        bed.server.data().setValue(QStringLiteral("REF2_PAGE_ROWS"), QStringLiteral("2"));
        bed.server.data().clearTable(QStringLiteral("ref_stores")); // our own demo stores

        kv::loadStorePhones();
        const kvts::Request telReq = bed.server.lastRequest(QStringLiteral("CS00_14_V01"));
        QCOMPARE(telReq.callType, QStringLiteral("ADM3"));
        QCOMPARE(telReq.values, (QStringList{"5001", "H0001", "B000001", ""}));
        QCOMPARE(gsl_StTelNo.count(), 4); // three stores, one with two numbers, over two pages
        // The two numbers of the first store stand next to each other: the order of the rows is
        // kept and a second number is an entry of its own.
        QCOMPARE(gsl_StTelNo.at(0), QStringLiteral("025550001"));
        QCOMPARE(gsl_StTelNo.at(1), QStringLiteral("01040010001"));
        QCOMPARE(ST_TEL_LIST.size(), 4);
        // The phone of a store that is not in gsl_StNo is kept all the same, only marked with -1.
        QCOMPARE(ST_TEL_LIST.at(0).ST_Idx, -1);
        QCOMPARE(ST_TEL_LIST.at(2).ST_CODE.str(), QStringLiteral("S000002"));
        QCOMPARE(ST_TEL_LIST.at(2).ST_Idx, 0);
        QCOMPARE(ST_TEL_LIST.at(2).ACT_TYPE.str(), QStringLiteral("1"));

        kv::loadRiderPhones();
        QCOMPARE(bed.server.lastRequest(QStringLiteral("CS00_15_V01")).values,
                 (QStringList{"5001", "H0001", "B000001", ""}));
        QCOMPARE(gsl_WkTelNo.count(), 6);
        QVERIFY(gsl_WkTelNo.contains(QStringLiteral("01030010002")));
        QCOMPARE(WK_TEL_LIST.at(0).BR_CODE.str(), QStringLiteral("B000001"));

        kv::loadRiders();
        const kvts::Request wkReq = bed.server.lastRequest(QStringLiteral("CS00_16_V01"));
        // Unlike the two phone requests, this one has the user's ID in front of the user type and
        // the offices.
        QCOMPARE(wkReq.values, (QStringList{"demo", "5001", "H0001", "B000001", ""}));
        QCOMPARE(MY_WORKER.MyWorkerWkArray, (QStringList{"W00001", "W00002", "W00003", "W00004", "W00005"}));
        QCOMPARE(MY_WORKER.MyWorkerArray.size(), 5);
        QCOMPARE(MY_WORKER.MyWorkerArray.at(1).Wkname, QStringLiteral("이서연"));
        // The riders arrive over several pages, but the grid is rebuilt once, after the whole
        // list.
        QCOMPARE(gridCalls, 1);

        kv::loadShareGroups();
        const kvts::Request shReq = bed.server.lastRequest(QStringLiteral("CS00_09_V01"));
        QCOMPARE(shReq.callType, QStringLiteral("ADM1"));
        // After the office values come the empty store, another empty value and the delivery type
        // from MNG_DVRY_TYPE_CD.
        QCOMPARE(shReq.values, (QStringList{"5001", "H0001", "B000001", "", "", "D001"}));
        QCOMPARE(SHARE_GROUP_LIST.size(), 2);
        QCOMPARE(gsl_ShareGroup, QStringList{QStringLiteral("D001")});

        const QString builtIn = QStringLiteral("http://builtin.example/kakaoGISXY_V02.asp");
        // Set to something other than the server's address, so the comparison after loading shows
        // that the configuration row replaced it.
        gs_UrlGeocode = builtIn;
        kv::loadServerConfig();
        const kvts::Request cfgReq = bed.server.lastRequest(QStringLiteral("CS00_10_V01"));
        QCOMPARE(cfgReq.values, (QStringList{"", "", "1", ""}));
        QCOMPARE(USER_INFO.MAP_GUBUN.str(), QStringLiteral("1"));
        QCOMPARE(gs_StatsLimitFrom, QStringLiteral("0500"));
        QCOMPARE(gs_CashLimitTo, QStringLiteral("1800"));
        QCOMPARE(gs_BrContractDate, QStringLiteral("20250101"));
        // The server names its own address search, which replaces the built-in address.
        QCOMPARE(gs_UrlGeocode, bed.server.httpUrl(QStringLiteral("/kakaoGISXY_V02.asp")));
        // And the contract pages it serves.
        QCOMPARE(gs_UrlPaySend, bed.server.httpUrl(QStringLiteral("/contract/pay_send.php")));
        // And the map board's page, and the classic board's.
        QCOMPARE(gs_UrlWorkControl2Map, bed.server.httpUrl(QStringLiteral("/naver/windows/naverMultiMap_V01.html")));
        QCOMPARE(gs_UrlWorkControlMap, bed.server.httpUrl(QStringLiteral("/naver/windows/naverMultiMap_V01.html")));

        // And the store screen's block map, drawing and name-registration pages.
        QCOMPARE(gs_UrlPolygonView, bed.server.httpUrl(QStringLiteral("/polygon/view.html")));
        QCOMPARE(gs_UrlPolygonDraw, bed.server.httpUrl(QStringLiteral("/polygon/draw.html")));
        QCOMPARE(gs_UrlWordAddrAdd, bed.server.httpUrl(QStringLiteral("/addrword/add.html")));
        // And the person editor's image store.
        QCOMPARE(gs_UrlImageUpload, bed.server.httpUrl(QStringLiteral("/linkage/fileUpload.asp")));
        QCOMPARE(gs_UrlImageDown, bed.server.httpUrl(QStringLiteral("/img?f=")));
        // And the administrator page "관리자웹" opens.
        QCOMPARE(gs_UrlAdminPage2, bed.server.httpUrl(QStringLiteral("/admin/")));
        QCOMPARE(CONFIG_CODE_LIST.size(), 16);
        // Covers every request of this test at once, so a request that the test server finds badly
        // formed fails here even when the lists came out right.
        QVERIFY2(bed.server.protocolErrors().isEmpty(), qPrintable(bed.server.protocolErrors().join('\n')));
    }

    // An empty list of pages stands for no reply at all. That must leave the old numbers in use,
    // whereas a reply that fails on its first page empties the lists, as phoneListsFromPages
    // shows.
    void phoneListsKeepTheOldContentsWithoutAReply()
    {
        kv::test::TempLogFolders folder;
        seedOldPhones();
        kv::applyStoreTelPages(QStringLiteral("CS00_14_V01"), {});
        kv::applyRiderTelPages(QStringLiteral("CS00_15_V01"), {});
        QCOMPARE(gsl_StTelNo.count(), 1);
        QCOMPARE(ST_TEL_LIST.first().ST_CODE.str(), QStringLiteral("S_OLD"));
        QCOMPARE(gsl_WkTelNo.at(0), QStringLiteral("01000000000"));
        QCOMPARE(WK_TEL_LIST.size(), 1);
    }

    // The shared walk over the text rows of a list's pages: which rows reach the list, where the walk
    // stops, and the log line of each failure.
    void textRowWalk_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("logged");

        // Takes the rows of both pages in page order. A row with one value gives "B,", because its
        // closing separator leaves an empty value that is passed on and not cut.
        QTest::newRow("every page in order")
            << QStringList{okPage({row({"A", "1"})}), okPage({row({"B"}), row({"C", "3"})})}
            << QStringList{"A,1,", "B,", "C,3,"} << QStringList{}; // the empty value after the last separator stays
        // The page after the refused one is good, yet its row B is not taken: a refusal ends the
        // walk and does not just skip a page. Rows taken before it stay.
        QTest::newRow("refused page stops the walk")
            << QStringList{okPage({row({"A"})}), page(QStringLiteral("0"), {}, QStringLiteral("refused")),
                           okPage({row({"B"})})}
            << QStringList{"A,"} << QStringList{"LIST is Fail 0:refused"};
        // A page that is not JSON ends the walk in the same way. There is no code or message to
        // log, so the line has a fixed text.
        QTest::newRow("unreadable page stops the walk")
            << QStringList{QStringLiteral("{not json"), okPage({row({"B"})})} << QStringList{}
            << QStringList{"LIST is Fail unreadable page"};
        // A row of the wrong kind costs only itself. The walk goes on with the next row of the
        // same page.
        QTest::newRow("object row skipped, the rest taken")
            << QStringList{page(QStringLiteral("1"), QJsonArray{QJsonObject{{"C_0", "X"}}, row({"D"})})}
            << QStringList{"D,"} << QStringList{"LIST row skipped: not a value text"};
        // No pages means no reply, which gives neither rows nor a log line from this walk.
        QTest::newRow("no pages") << QStringList{} << QStringList{} << QStringList{};
    }
    void textRowWalk()
    {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, taken);
        QFETCH(QStringList, logged);
        // Sends the log into a temporary folder of this data row, so the failures counted below
        // are its own.
        kv::test::TempLogFolders folder;
        QStringList rows;
        // The callback joins the values with commas, which makes empty values at the end visible
        // in the comparison.
        kv::reflists::forEachTextRow(QStringLiteral("LIST"), pages,
                                     [&](const QStringList &v) { rows << v.join(QLatin1Char(',')); });
        QCOMPARE(rows, taken);
        QString log;
        // Reads whatever log files are in the folder, so the test does not depend on how they are
        // named.
        for (const QFileInfo &f : QDir(folder.logPath()).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            log += QString::fromUtf8(file.readAll());
        }
        for (const QString &line : logged)
            QVERIFY2(log.contains(line), qPrintable(log));
        // The loop above proves that the expected lines are there, and this count proves that
        // there are no further ones. The casts give both sides the same type, which QCOMPARE
        // requires.
        QCOMPARE(int(log.count(QStringLiteral(" is Fail ")) + log.count(QStringLiteral("row skipped"))),
                 int(logged.size()));
    }

    void phoneListsFromPages_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("codes");

        // Numbers are stored as digits only: "02-555-0001" becomes "025550001". Store S1 keeps two
        // entries, one for each of its rows.
        QTest::newRow("dashes removed, two pages in order")
            << QStringList{okPage({row({"S1", "02-555-0001"}), row({"S1", "010-1111-2222"})}),
                           okPage({row({"S2", "031-777-0003"})})}
            << QStringList{"025550001", "01011112222", "0317770003"} << QStringList{"S1", "S1", "S2"};
        // The walk ends at the failing page, so S3 on the page after it is missing while S1 from
        // the first page stays.
        QTest::newRow("failing later page keeps the earlier one")
            << QStringList{okPage({row({"S1", "02-555-0001"})}), page(QStringLiteral("9"), {}, QStringLiteral("x")),
                           okPage({row({"S3", "02-1"})})}
            << QStringList{"025550001"} << QStringList{"S1"};
        // A reply that is refused straight away still counts as a reply: the seeded old number is
        // gone and the list is empty.
        QTest::newRow("failing first page empties")
            << QStringList{page(QStringLiteral("0"), {})} << QStringList{} << QStringList{};
        // S1 has no number, and nothing is left of S2's number once the dashes are removed. Both
        // are dropped, and S3 after them is still read.
        QTest::newRow("malformed rows skipped")
            << QStringList{okPage({row({"S1"}), row({"S2", "---"}), row({"S3", "02-9"})})} << QStringList{"029"}
            << QStringList{"S3"};
        QTest::newRow("unreadable page ends the walk")
            << QStringList{okPage({row({"S1", "02-1"})}), QStringLiteral("{not json"), okPage({row({"S2", "02-2"})})}
            << QStringList{"021"} << QStringList{"S1"};
        // Values of the phone lists are unescaped, so "&quot;" turns into a quotation mark. The
        // rider list leaves it as sent, see riderListRules.
        QTest::newRow("escaped values") << QStringList{okPage({row({"S&quot;1", "02-1"})})} << QStringList{"021"}
                                        << QStringList{"S\"1"};
    }

    void phoneListsFromPages()
    {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, codes);
        kv::test::TempLogFolders folder;
        // Starts from old entries in every row, so an old number that survives a reply shows up as
        // a wrong count or a wrong number.
        seedOldPhones();
        kv::applyStoreTelPages(QStringLiteral("CS00_14_V01"), pages);
        QCOMPARE(gsl_StTelNo.count(), numbers.size());
        QCOMPARE(ST_TEL_LIST.size(), numbers.size());
        // Position i has to mean the same phone in the plain list and in the records, which is why
        // both are checked against the same expected row.
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(gsl_StTelNo.at(i), numbers.at(i));
            QCOMPARE(ST_TEL_LIST.at(i).ST_TEL.str(), numbers.at(i));
            QCOMPARE(ST_TEL_LIST.at(i).ST_CODE.str(), codes.at(i));
        }
        // The rider phones read the same way (code, number, head office, branch).
        kv::applyRiderTelPages(QStringLiteral("CS00_15_V01"), pages);
        // The same pages serve for both lists, because code and number stand in the first two
        // places of each. Only the sizes are compared here.
        QCOMPARE(gsl_WkTelNo.count(), numbers.size());
        QCOMPARE(WK_TEL_LIST.size(), numbers.size());
    }

    // Takes the rider list through no reply and then through a reply with a deleted rider, a short
    // row and a failing page. The grid hook is counted along the way.
    void riderListRules()
    {
        kv::test::TempLogFolders folder;
        int gridCalls = 0;
        kv::updateWorkerGridHook = [&](bool) { ++gridCalls; };

        // No reply: riders and grid stay.
        seedOldRiders();
        kv::applyRiderPages(QStringLiteral("CS00_16_V01"), {});
        QCOMPARE(MY_WORKER.MyWorkerWkArray, QStringList{QStringLiteral("W_OLD")});
        // Nothing has changed without a reply, so the grid must not be rebuilt either.
        QCOMPARE(gridCalls, 0);

        // Status "0" is left out; "&quot;" stays as sent; a short row is refused; a failing later page keeps
        // the riders of the earlier one and still rebuilds the grid.
        const QStringList pages = {
            okPage({row({"H1", "본사", "B1", "지사", "D001", "W1", "김&quot;A&quot;", "1"}),
                    row({"H1", "본사", "B1", "지사", "D001", "W2", "삭제", "0"}), row({"H1", "본사", "B1"})}),
            okPage({row({"H1", "본사", "B1", "지사", "D001", "W3", "박", "2"})}),
            page(QStringLiteral("9"), {}, QStringLiteral("fail")),
            okPage({row({"H1", "본사", "B1", "지사", "D001", "W4", "최", "1"})})};
        kv::applyRiderPages(QStringLiteral("CS00_16_V01"), pages);
        // W1 is taken, W2 is left out for status "0" and the row of three values is refused. W3
        // comes from the second page, and W4 is never reached because the third page fails. The
        // old rider is gone as well.
        QCOMPARE(MY_WORKER.MyWorkerWkArray, (QStringList{"W1", "W3"}));
        QCOMPARE(MY_WORKER.MyWorkerArray.size(), 2);
        const TMyWorker &w = MY_WORKER.MyWorkerArray.first();
        QCOMPARE(w.Wkname, QStringLiteral("김&quot;A&quot;"));
        QCOMPARE(w.HdName, QStringLiteral("본사"));
        QCOMPARE(w.DvryTypeCD, QStringLiteral("D001"));
        // The change mark and the zero amounts are not in the row; the loader sets them for a new
        // rider. The mark is 2, unlike the 0 of the seeded old rider.
        QCOMPARE(w.WKChangeYN, 2);
        QCOMPARE(w.WkCash.str(), QStringLiteral("0"));
        QCOMPARE(w.WKCashOSTD.str(), QStringLiteral("0"));
        QVERIFY(w.WKOrders);
        // Every rider needs an order list of its own. If two riders pointed to the same one, the
        // orders of one would appear under the other.
        QVERIFY(w.WKOrders != MY_WORKER.MyWorkerArray.at(1).WKOrders);
        // Still one call after four pages, one of them failing: the grid is rebuilt once per
        // reply, not once per page or row.
        QCOMPARE(gridCalls, 1);
    }

    // The sharing rules are read from object rows, so here it is the text row that does not fit,
    // the reverse of the phone lists.
    void sharingRows()
    {
        kv::test::TempLogFolders folder;
        // Makes an object row with the keys C_0, C_1 and so on by position. A shorter list simply
        // lacks the last keys, which is how the row without C_4 comes about.
        auto obj = [](const QStringList &v) {
            QJsonObject o;
            for (int i = 0; i < v.size(); ++i)
                o.insert(QStringLiteral("C_%1").arg(i), v.at(i));
            return o;
        };
        const QString p = page(QStringLiteral("1"),
                               QJsonArray{obj({"S", "D001", "D002", "300", "1"}), obj({"N", "D001", "D003", "60", "1"}),
                                          obj({"S", "D002", "D001", "soon", "0"}), obj({"S", "D003", "D001", "30"}),
                                          QStringLiteral("S│x")});
        kv::applyShareGroupPages(QStringLiteral("CS00_09_V01"), {p});
        // Three of the five rows are kept. The one that begins with "N" and the text row are left
        // out.
        QCOMPARE(SHARE_GROUP_LIST.size(), 3);
        QCOMPARE(SHARE_GROUP_LIST.at(0).SHARE_TIME, 300);
        // "soon" cannot be read as a time, so the rule is kept with the default of 10 and not
        // dropped.
        QCOMPARE(SHARE_GROUP_LIST.at(1).SHARE_TIME, 10); // not a number
        QCOMPARE(SHARE_GROUP_LIST.at(1).SH_DVRY_TYPE_CD.str(), QStringLiteral("D001"));
        QCOMPARE(SHARE_GROUP_LIST.at(2).DVRY_SHARE_TYPE.str(), QString()); // no C_4
        // D001 occurs in all three rules that were kept, but it is listed only once.
        QCOMPARE(gsl_ShareGroup, QStringList{QStringLiteral("D001")});

        kv::applyShareGroupPages(QStringLiteral("CS00_09_V01"), {});
        QCOMPARE(SHARE_GROUP_LIST.size(), 3); // no reply: the rules stay
    }

    // Each row is a configuration entry of type, key and value, together with the name of the
    // global to look at afterwards. Where the entry must have no effect, the expected value is the
    // "default" that the test writes into every global first.
    void configurationRows_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("expected");

        const QString url = QStringLiteral("http://cfg.example/x");
        // All page addresses differ only in key and global, so they share the type CAURL and one
        // address.
        auto add = [&](const char *name, const char *key, const char *global) {
            QTest::newRow(name) << QStringList{"CAURL", QString::fromLatin1(key), url} << QString::fromLatin1(global)
                                << url;
        };
        add("ADMIN_PAGE", "ADMIN_PAGE", "gs_UrlSpeedLogin");
        add("ADMIN_PAGE2", "ADMIN_PAGE2", "gs_UrlAdminPage2");
        // A key with an ending applies to one edition only. The test sets the edition for which
        // the KLV ending is the right one.
        add("group variant", "ADMIN_PAGE_KLV", "gs_UrlAdminPageA");
        add("WORK_ATTEND", "WORK_ATTEND", "gs_UrlWorkAttend");
        add("ADDR_MAP", "ADDR_MAP", "gs_UrlAddrMap");
        add("ADDR_WK_VIEW", "ADDR_WK_VIEW", "gs_UrlAddrWkView");
        add("STORE_AROUND_DELIVERY", "STORE_AROUND_DELIVERY", "gs_UrlStoreAroundMap");
        add("WORK_CONTROL", "WORK_CONTROL", "gs_UrlWorkControlMap");
        add("WORK_CONTROL2", "WORK_CONTROL2", "gs_UrlWorkControl2Map");
        add("MAIN_HOME", "MAIN_HOME", "gs_UrlMainHome");
        add("ADDR_URL", "ADDR_URL", "gs_UrlAddr");
        add("POLYGON_VIEW", "POLYGON_VIEW", "gs_UrlPolygonView");
        add("POLYGON_DRAW", "POLYGON_DRAW", "gs_UrlPolygonDraw");
        add("ADDR_SEARCH2", "ADDR_SEARCH2", "gs_UrlGeocode");
        add("ADDR_WORD_ADD", "ADDR_WORD_ADD", "gs_UrlWordAddrAdd");
        add("IMAGE_FILE_DEL", "IMAGE_FILE_DEL", "gs_UrlImageDelete");
        add("IMAGE_FILE_UP", "IMAGE_FILE_UP", "gs_UrlImageUpload");
        add("IMAGE_FILE_DOWN", "IMAGE_FILE_DOWN", "gs_UrlImageDown");
        add("PAY_SEND_URL", "PAY_SEND_URL", "gs_UrlPaySend");
        // The same kind of key for another edition: its global must keep its old value although
        // the row is well formed.
        QTest::newRow("other edition's variant") << QStringList{"CAURL", "ADMIN_PAGE_KVB", url} << "gs_UrlAdminPageB"
                                                 << "default";
        QTest::newRow("unknown key") << QStringList{"CAURL", "NO_SUCH_PAGE", url} << "gs_UrlMainHome"
                                     << "default";
        // An address of 139 characters, to show that the value is not cut to some field length on
        // its way.
        const QString longUrl = QStringLiteral("http://cfg.example/") + QString(120, QLatin1Char('p'));
        QTest::newRow("long address arrives whole")
            << QStringList{"CAURL", "MAIN_HOME", longUrl} << "gs_UrlMainHome" << longUrl;
        // A time window is one text of eight digits cut in the middle: "05000459" gives 0500 as
        // the start and 0459 as the end. The next row checks the other half.
        QTest::newRow("stats window") << QStringList{"ATIM", "STATS_LIMIT_TIME", "05000459"} << "gs_StatsLimitFrom"
                                      << "0500";
        QTest::newRow("stats window end") << QStringList{"ATIM", "STATS_LIMIT_TIME", "05000459"} << "gs_StatsLimitTo"
                                          << "0459";
        QTest::newRow("cash window") << QStringList{"ATIM", "CASH_LIMIT_TIME", "09001800"} << "gs_CashLimitFrom"
                                     << "0900";
        // Only exactly eight digits are accepted. Seven here and nine in the next row change
        // neither end, so no half of a broken window gets through.
        QTest::newRow("window too short") << QStringList{"ATIM", "STATS_LIMIT_TIME", "0500045"} << "gs_StatsLimitFrom"
                                          << "default";
        QTest::newRow("window too long") << QStringList{"ATIM", "CASH_LIMIT_TIME", "090018000"} << "gs_CashLimitTo"
                                         << "default";
        QTest::newRow("log target") << QStringList{"CALOG", "CALOG", "ftp-a"} << "gs_LogUploadTarget"
                                    << "ftp-a";
        // The key "X" names nothing, yet the date is taken: for this type the row type alone
        // decides.
        QTest::newRow("contract date") << QStringList{"BRCONTRACT", "X", "20250301"} << "gs_BrContractDate"
                                       << "20250301";
    }

    void configurationRows()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, global);
        QFETCH(QString, expected);
        kv::test::TempLogFolders folder;
        // Has to be set before the page is applied, as the edition decides which of the keys with
        // an ending counts.
        gi_EditionIndex = 32;
        // A data row can name its global only as text, so this table leads from the name to the
        // variable. A new global in the data function needs an entry here as well.
        const QMap<QString, QString *> globals = {{"gs_UrlSpeedLogin", &gs_UrlSpeedLogin},
                                                  {"gs_UrlAdminPage2", &gs_UrlAdminPage2},
                                                  {"gs_UrlAdminPageA", &gs_UrlAdminPageA},
                                                  {"gs_UrlAdminPageB", &gs_UrlAdminPageB},
                                                  {"gs_UrlWorkAttend", &gs_UrlWorkAttend},
                                                  {"gs_UrlAddrMap", &gs_UrlAddrMap},
                                                  {"gs_UrlAddrWkView", &gs_UrlAddrWkView},
                                                  {"gs_UrlStoreAroundMap", &gs_UrlStoreAroundMap},
                                                  {"gs_UrlWorkControlMap", &gs_UrlWorkControlMap},
                                                  {"gs_UrlWorkControl2Map", &gs_UrlWorkControl2Map},
                                                  {"gs_UrlMainHome", &gs_UrlMainHome},
                                                  {"gs_UrlAddr", &gs_UrlAddr},
                                                  {"gs_UrlPolygonView", &gs_UrlPolygonView},
                                                  {"gs_UrlPolygonDraw", &gs_UrlPolygonDraw},
                                                  {"gs_UrlGeocode", &gs_UrlGeocode},
                                                  {"gs_UrlWordAddrAdd", &gs_UrlWordAddrAdd},
                                                  {"gs_UrlImageDelete", &gs_UrlImageDelete},
                                                  {"gs_UrlImageUpload", &gs_UrlImageUpload},
                                                  {"gs_UrlImageDown", &gs_UrlImageDown},
                                                  {"gs_UrlPaySend", &gs_UrlPaySend},
                                                  {"gs_StatsLimitFrom", &gs_StatsLimitFrom},
                                                  {"gs_StatsLimitTo", &gs_StatsLimitTo},
                                                  {"gs_CashLimitFrom", &gs_CashLimitFrom},
                                                  {"gs_CashLimitTo", &gs_CashLimitTo},
                                                  {"gs_LogUploadTarget", &gs_LogUploadTarget},
                                                  {"gs_BrContractDate", &gs_BrContractDate}};
        // A name missing from the table fails here. Without this check the comparison below would
        // follow a null pointer.
        QVERIFY(globals.contains(global));
        // Gives every global the same known text, so one that the entry does not touch still reads
        // "default".
        for (QString *g : globals)
            *g = QStringLiteral("default");
        USER_INFO.MAP_GUBUN = QStringLiteral("0");
        kv::applyConfigPages(QStringLiteral("CS00_10_V01"), {okPage({row(values)})});
        QCOMPARE(*globals.value(global), expected);
        // None of the data rows is a map-kind row, yet the map kind goes from "0" to "1": a page
        // with rows is enough to set it.
        QCOMPARE(USER_INFO.MAP_GUBUN.str(), QStringLiteral("1"));
        // Every entry is recorded, also those with an unknown key, a broken window or the key of
        // another edition.
        QCOMPARE(CONFIG_CODE_LIST.size(), 1);
        QCOMPARE(CONFIG_CODE_LIST.first().CFG_TYPE.str(), values.first());
    }

    // Both server modes reach the test server's address search through the deployment settings; a
    // configured address then replaces the deployed one.
    void searchThroughTheDeployedAddress_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("production") << QStringLiteral("R");
        QTest::newRow("test server") << QStringLiteral("T");
    }

    // Goes the whole way from the deployment settings to a real search request, then changes the
    // address by a configuration row and searches again.
    void searchThroughTheDeployedAddress()
    {
        QFETCH(QString, mode);
        kv::test::TempLogFolders folder;
        kv::test::ServerFixture fx;
        // The order matters: first the deployment points to the test server, then the edition's
        // texts are applied, then the mode is chosen and its defaults are set. Each step uses what
        // the one before has left, and gs_UrlGeocode is ready only at the end.
        QVERIFY(fx.pointDeploymentHere());
        kv::applyEditionStrings();
        USER_INFO.GUBUN = mode;
        kv::applyServerModeDefaults();
        const kv::GisReply reply =
            kv::parseGisReply(func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=데모청사")}));
        // On failure the address in use is printed, as a wrong address is the likeliest reason for
        // a reply that cannot be read.
        QVERIFY2(reply.valid, qPrintable(gs_UrlGeocode));
        QCOMPARE(reply.rows.size(), 1);
        QCOMPARE(reply.rows.first().value(QStringLiteral("SIDO")).toString(), QStringLiteral("세종"));
        // One search makes one request, so an answer found only after a second try would fail
        // here.
        QCOMPARE(fx->httpRequests().size(), 1);

        // The test server has no page at this path. That is intended, as only the path asked for
        // has to be seen.
        const QString configured = fx->httpUrl(QStringLiteral("/configured/kakaoGISXY_V02.asp"));
        kv::applyConfigPages(QStringLiteral("CS00_10_V01"), {okPage({row({"CAURL", "ADDR_SEARCH2", configured})})});
        QCOMPARE(gs_UrlGeocode, configured);
        QCOMPARE(func_PostGisXY({QStringLiteral("addrType=A"), QStringLiteral("addr=데모청사")}), QString()); // 404
        // The empty result alone could have other causes. The path recorded by the server proves
        // that the second search used the configured address.
        QCOMPARE(fx->httpRequests().constLast().path, QStringLiteral("/configured/kakaoGISXY_V02.asp"));
    }

    void configurationWithoutRows()
    {
        kv::test::TempLogFolders folder;
        USER_INFO.MAP_GUBUN = QStringLiteral("0");
        gs_UrlMainHome = QStringLiteral("built-in");
        // No reply and a refused reply are tried one after the other. Both leave the map kind and
        // the page address alone, since neither brings a row.
        kv::applyConfigPages(QStringLiteral("CS00_10_V01"), {});
        kv::applyConfigPages(QStringLiteral("CS00_10_V01"), {page(QStringLiteral("9"), {})});
        QCOMPARE(USER_INFO.MAP_GUBUN.str(), QStringLiteral("0"));
        QCOMPARE(gs_UrlMainHome, QStringLiteral("built-in"));

        // One map-kind row alone sets the map kind; a later row overwrites an earlier one.
        kv::applyConfigPages(QStringLiteral("CS00_10_V01"),
                             {okPage({row({"MAPGUBUN", "MAPGUBUN", "1"}), row({"CAURL", "MAIN_HOME", "a"})}),
                              okPage({row({"CAURL", "MAIN_HOME", "b"})})});
        QCOMPARE(USER_INFO.MAP_GUBUN.str(), QStringLiteral("1"));
        QCOMPARE(gs_UrlMainHome, QStringLiteral("b"));
        // The overwritten "a" stays in the list: the global holds the last value, the list holds
        // each of the three rows received.
        QCOMPARE(CONFIG_CODE_LIST.size(), 3);
    }
};

// As the test class is declared in this source file, its moc output has to be included here, or
// its slots would be missing when linking.
QTEST_MAIN(TstRefListsLists)
#include "tst_reflists_lists.moc"
