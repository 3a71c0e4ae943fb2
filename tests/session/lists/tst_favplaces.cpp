// The frequent-place load of one store: the demo places from the test server, the reload, the groups'
// order texts and repeated numbers, the places' provinces and unknown groups, and the failed loads.

#include "../reflists_testkit.h"
#include "foundation/system/messages.h"
#include "session/lists/favplaces.h"
#include "session/money/servercalls.h"
#include "testenv.h"

#include <QJsonDocument>

// Loads a store's frequent places, grouped, and checks what the store holds after good, repeated,
// refused and broken replies. Some tests go through a test server, whose replies can be scripted
// to fail and whose requests are counted; others hand page texts straight to applyFavarityPages.
// The helpers build those pages in the server's form and flatten a store's groups to text for
// comparison. The load writes into the global ST_LIST, so a store has to be added there before it
// is read. The metatype declaration lets the outcome of a read be a column of test data.
Q_DECLARE_METATYPE(kv::PlacesRead)

namespace {

// The test server counts, scripts and faults requests under this name, and the log line of a
// refused reply begins with it.
const QString kProc = QStringLiteral("CS00_07_V05");
const QString kStore = QStringLiteral("S000001");

// Ends each value with the separator, the last one too: the values a and b become "a│b│".
QString item(const QStringList &values)
{
    return values.join(QStringLiteral("\u2502")) + QStringLiteral("\u2502");
}

// The row puts the status before the order, while the parameters take the order first so that the
// status can be left out. Keep the two sequences apart when adding a field.
QStringList group(const QString &no, const QString &name, const QString &order,
                  const QString &status = QStringLiteral("1"))
{
    return {kStore, no, name, status, order};
}

// The fields are told apart by position only, so a new one must go exactly where the reader
// expects it. The name stands in two places, fourth and twelfth.
QStringList place(const QString &grp, const QString &no, const QString &name,
                  const QString &province = QStringLiteral("서울특별시"),
                  const QString &district = QStringLiteral("강남구"), const QString &dong = QStringLiteral("역삼동"),
                  const QString &hdong = QStringLiteral("역삼1동"))
{
    return {kStore,
            grp,
            no,
            name,
            province,
            district,
            dong,
            QStringLiteral("역삼동 1"),
            QStringLiteral("테헤란로 1"),
            hdong,
            QStringLiteral("테헤란로"),
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("37.5"),
            QStringLiteral("127.03"),
            QStringLiteral("1")};
}

// Builds one reply page as text: groups in OUT_ROW1, places in OUT_ROW2. The code 1 marks a good
// page and another code a refused one. The message is there in both cases, so a reader must go by
// the code and not by the presence of a message.
QString pageText(const QList<QStringList> &groups, const QList<QStringList> &places,
                 const QString &code = QStringLiteral("1"))
{
    QJsonArray g, p;
    for (const QStringList &v : groups)
        g.append(item(v));
    for (const QStringList &v : places)
        p.append(item(v));
    QJsonObject o{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("조회 실패")}};
    o.insert(QStringLiteral("OUT_ROW1"), g);
    o.insert(QStringLiteral("OUT_ROW2"), p);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Scripted server replies take JSON objects where applyFavarityPages takes text. Parsing the text
// back keeps a single definition of the page's form.
QJsonObject pageObject(const QList<QStringList> &groups, const QList<QStringList> &places)
{
    return QJsonDocument::fromJson(pageText(groups, places).toUtf8()).object();
}

// Records the boxes a read tells; it sends nothing itself.
class BoxCalls final : public kv::session::ServerCalls
{
public:
    QString call(const QString &, const QString &, const QString &, int) override { return {}; }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    // Kind and text are joined, as in "I:text", so one comparison covers both. Nothing is shown,
    // and the caller gets 1 as the answer.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &) override {}
    QStringList boxes;
};

// Gives a store that is prepared but has read no page, for the tests that apply pages without a
// server.
TST_LIST freshStore()
{
    TST_LIST st;
    st.ST_CODE = kStore;
    kv::prepareFavarity(st, false);
    return st;
}

// Flattens each group to number, name, order text and count of places: "1:단골:001:2" is group 1
// with order 001 and two places. Comparing the list checks the sequence of the groups as well.
QStringList groupNames(const TST_LIST &st)
{
    QStringList out;
    for (const TST_MSG_GRP &g : st.ST_MSG_ADDR)
        out << g.GRP_NO.str() + QLatin1Char(':') + g.GRP_TEXT + QLatin1Char(':') + g.VIEW_ORDER.str() +
                   QLatin1Char(':') + QString::number(g.MSG_LIST.size());
    return out;
}

} // namespace

class TstFavPlaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Follows one store through a first load, calls that must send nothing, and a reload. The
    // request count is checked along the way, since a needless request would leave the store's
    // data looking right.
    void loadsTheDemoPlacesOnceAndAfreshOnReload()
    {
        reftest::Session s;
        QVERIFY(s.connected);
        kv::addStore(kStore);
        // The store must be in ST_LIST by now: for a code that is not there, nothing is sent and
        // nothing is filled.
        kv::proc_St_Favarity3(kStore, false);
        const kvts::Request req = s.fx->lastRequest(kProc);
        QCOMPARE(req.values, (QStringList{kStore, QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(req.field(QStringLiteral("PAGECOUNT")), QStringLiteral("2000"));
        const TST_LIST &st = ST_LIST.last();
        // Group 0 comes first although its order text is 999. The counts 1, 2 and 1 add up to the
        // four places checked below.
        QCOMPARE(groupNames(st), (QStringList{QStringLiteral("0:기타:999:1"), QStringLiteral("1:단골:001:2"),
                                              QStringLiteral("2:관공서:002:1")}));
        QCOMPARE(st.SL_GRP_KEYNO, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(st.ST_MSG_ADDR2.size(), 4);
        // This field is 1 once places are loaded and 0 as long as they are not; a plain call sends
        // its request again while it is 0.
        QCOMPARE(st.KEYWORD_ADDR_NO, 1);
        QCOMPARE(st.KEYWORD_GRP_NO, 2);
        const TMSG_ADDR &first = st.ST_MSG_ADDR2.first();
        QCOMPARE(first.WORD_ADDR, QStringLiteral("데모파이낸스타워"));
        // The index letter is the initial consonant of the place's name.
        QCOMPARE(first.WORD_ADDR_NAME.str(), QStringLiteral("ㄷ"));
        QCOMPARE(first.GRP_TEXT, QStringLiteral("단골"));
        QCOMPARE(first.ADDR_LAT_Y.str(), QStringLiteral("37.500060"));
        QCOMPARE(first.ADDR_LAT_X.str(), QStringLiteral("127.036400"));
        // This place has 세종 as its province and its district alike: the district is filled from
        // the province, so ADDR_2 is not left empty.
        const TMSG_ADDR &sejong = st.ST_MSG_ADDR2.last();
        QCOMPARE(sejong.ADDR_1, QStringLiteral("세종"));
        QCOMPARE(sejong.ADDR_2, QStringLiteral("세종"));
        QCOMPARE(sejong.GRP_TEXT, QStringLiteral("기타"));
        // Four places give three entries here, since a dong is listed once however many places lie
        // in it. SL_MSG_DONG8 has four for the same places.
        QCOMPARE(st.SL_MSG_DONG,
                 (QStringList{QStringLiteral("보람동"), QStringLiteral("역삼동"), QStringLiteral("인계동")}));
        QCOMPARE(st.SL_MSG_DONG8.size(), 4);

        kv::proc_St_Favarity3(kStore, false); // loaded: nothing sent
        // A blank code and an unknown store send nothing even when a reload is asked for, so the
        // count below is still 1.
        kv::proc_St_Favarity3(QStringLiteral(" "), true);
        kv::proc_St_Favarity3(QStringLiteral("SNONE"), true);
        QCOMPARE(s.fx->requests(kProc).size(), 1);

        kv::proc_St_Favarity3(kStore, true); // rebuilt, each place once
        QCOMPARE(s.fx->requests(kProc).size(), 2);
        // Apart from the store code, a reload sends the same values as the first load.
        QCOMPARE(s.fx->lastRequest(kProc).values.mid(1), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
        // Adding to the old lists in place of rebuilding them would give eight places here.
        QCOMPARE(ST_LIST.last().ST_MSG_ADDR2.size(), 4);
        QCOMPARE(groupNames(ST_LIST.last()).size(), 3);
        QCOMPARE(ST_LIST.last().SL_MSG_DONG.size(), 3);
    }

    // Applies two pages by hand to reach cases the demo data lacks: a group number that comes
    // twice, order texts of one to four digits, and places whose group is unknown when they are
    // read.
    void groupsAndPlacesOfThePages()
    {
        TST_LIST st = freshStore();
        // The pages are applied one after the other. The first brings groups 5, 12 and 7, then 5
        // again; the place for group 44 is in it as well, one page before that group.
        kv::applyFavarityPages(
            st, {pageText({group(QStringLiteral("5"), QStringLiteral("가"), QStringLiteral("5")),
                           group(QStringLiteral("12"), QStringLiteral("나"), QStringLiteral("12")),
                           group(QStringLiteral("7"), QStringLiteral("다"), QStringLiteral("1234")),
                           group(QStringLiteral("5"), QStringLiteral("가2"), QStringLiteral("3"), QStringLiteral("0"))},
                          {place(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("제주장소"),
                                 QStringLiteral("제주특별자치도"), QStringLiteral("제주시")),
                           place(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("기타장소")),
                           place(QStringLiteral("99"), QStringLiteral("3"), QStringLiteral("모르는그룹")),
                           place(QStringLiteral("44"), QStringLiteral("4"), QStringLiteral("다음쪽그룹"))}),
                 pageText({group(QStringLiteral("44"), QStringLiteral("라"), QStringLiteral("1"))},
                          {place(QStringLiteral("44"), QStringLiteral("5"), QStringLiteral("라장소"),
                                 QStringLiteral("세종특별자치시"), QStringLiteral("세종시"))})});
        // A repeated number updates its group; an order of 3 bytes or more gets no zeros and is cut.
        QCOMPARE(groupNames(st), (QStringList{QStringLiteral("0:기타:999:1"), QStringLiteral("5:가2:003:1"),
                                              QStringLiteral("12:나:012:0"), QStringLiteral("7:다:123:0"),
                                              QStringLiteral("44:라:001:1")}));
        // The repeated group 5 took over the status of its second row too, along with the name and
        // the order 3, which became 003.
        QCOMPARE(st.ST_MSG_ADDR.at(1).DATA_STATUS.str(), QStringLiteral("0"));
        // 44 is the greatest group number in the two pages.
        QCOMPARE(st.KEYWORD_GRP_NO, 44);
        // The province is shortened for Jeju and Sejong, while Seoul keeps its full name. Five
        // places came in and three remain.
        QStringList names;
        for (const TMSG_ADDR &a : st.ST_MSG_ADDR2)
            names << a.WORD_ADDR + QLatin1Char('/') + a.ADDR_1 + QLatin1Char('/') + a.ADDR_2 + QLatin1Char('/') +
                         a.GRP_NO.str();
        // Places of unknown groups are dropped (also when the group comes in a later page); a Sejong place
        // with its own district keeps it.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("제주장소/제주/제주시/5"), QStringLiteral("기타장소/서울특별시/강남구/0"),
                              QStringLiteral("라장소/세종/세종시/44")}));
    }

    // A reload whose reply is lost or refused keeps the groups and places the store held, and says it failed;
    // one that came says so and holds the server's places.
    void aFailedReloadKeepsWhatTheStoreHeld_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");
        // No fault is scripted for this row, so the demo server gives its usual reply. That brings
        // back the same places as the first load, which is why one set of expectations serves the
        // good row and the failed ones.
        QTest::newRow("answered") << QStringLiteral("answered") << true;
        QTest::newRow("connection dropped") << QStringLiteral("drop") << false;
        QTest::newRow("unreadable frame") << QStringLiteral("garbage") << false;
        QTest::newRow("refused") << QStringLiteral("refused") << false;
    }
    void aFailedReloadKeepsWhatTheStoreHeld()
    {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        reftest::Session s;
        QVERIFY(s.connected);
        kv::addStore(kStore);
        // The first load has to succeed before a fault is scripted; otherwise the fault would hit
        // this request and there would be nothing to keep.
        QVERIFY(kv::proc_St_Favarity3(kStore, false));
        const QStringList groups = groupNames(ST_LIST.last());
        QCOMPARE(groups.size(), 3);
        QCOMPARE(ST_LIST.last().ST_MSG_ADDR2.size(), 4);
        if (answer == QLatin1String("drop"))
            s.fx->scriptFault(kProc, kvts::Fault::dropBeforeReply());
        else if (answer == QLatin1String("garbage"))
            s.fx->scriptFault(kProc, kvts::Fault::garbageFrame());
        else if (answer == QLatin1String("refused"))
            s.fx->scriptReply(kProc, kvts::Reply::pages({kvts::result(QStringLiteral("9"), QStringLiteral("점검중"))}));
        QCOMPARE(kv::proc_St_Favarity3(kStore, true), read);
        // One request for the load and one for the reload: a failed read is not repeated on its
        // own.
        QCOMPARE(s.fx->requests(kProc).size(), 2);
        QCOMPARE(groupNames(ST_LIST.last()), groups);
        QCOMPARE(ST_LIST.last().ST_MSG_ADDR2.size(), 4);
        // The store still counts as loaded after a failed reload, since its old places are still
        // there.
        QCOMPARE(ST_LIST.last().KEYWORD_ADDR_NO, 1);
    }

    // What a read came to, which a page tells when it failed: no store and places held already send
    // nothing; a lost, unreadable or refused reply fails and leaves what the store held; the told text is the
    // read-failure text.
    void whatAReadCameTo_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("loadedBefore");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<kv::PlacesRead>("outcome");
        QTest::newRow("first read") << kStore << false << false << "answered" << 1 << kv::PlacesRead::Read;
        QTest::newRow("first read, dropped") << kStore << false << false << "drop" << 1 << kv::PlacesRead::Failed;
        QTest::newRow("first read, refused") << kStore << false << false << "refused" << 1 << kv::PlacesRead::Failed;
        // The scripted fault proves that nothing is sent: a request would meet it and the outcome
        // would be Failed, not Held.
        QTest::newRow("held, not asked") << kStore << true << false << "drop" << 0 << kv::PlacesRead::Held;
        QTest::newRow("reload") << kStore << true << true << "answered" << 1 << kv::PlacesRead::Read;
        QTest::newRow("reload, unreadable") << kStore << true << true << "garbage" << 1 << kv::PlacesRead::Failed;
        // The pages before a refused one are not taken as the store's places.
        QTest::newRow("first read, later page refused")
            << kStore << false << false << "later refused" << 1 << kv::PlacesRead::Failed;
        // The first page is good and brings group 7 with a place. That group must not show up in
        // the store, so the pages can only be taken over once the last one has been read without a
        // refusal.
        QTest::newRow("reload, later page refused")
            << kStore << true << true << "later refused" << 1 << kv::PlacesRead::Failed;
        // A reload is asked for in both rows without a usable store, so it is the missing store
        // that stops the request and not places already held.
        QTest::newRow("no store") << QString() << false << true << "drop" << 0 << kv::PlacesRead::NoStore;
        QTest::newRow("unknown store") << QStringLiteral("SNONE") << false << true << "drop" << 0
                                       << kv::PlacesRead::NoStore;
    }
    void whatAReadCameTo()
    {
        QFETCH(QString, store);
        QFETCH(bool, loadedBefore);
        QFETCH(bool, reload);
        QFETCH(QString, answer);
        QFETCH(int, requests);
        QFETCH(kv::PlacesRead, outcome);
        reftest::Session s;
        QVERIFY(s.connected);
        kv::addStore(kStore);
        if (loadedBefore)
            QVERIFY(kv::proc_St_Favarity3(kStore, false));
        // The load that prepares some rows has already sent a request, so it is taken off the
        // count below.
        const qsizetype sentBefore = s.fx->requests(kProc).size();
        const QStringList groupsBefore = groupNames(ST_LIST.last());
        if (answer == QLatin1String("drop"))
            s.fx->scriptFault(kProc, kvts::Fault::dropBeforeReply());
        else if (answer == QLatin1String("garbage"))
            s.fx->scriptFault(kProc, kvts::Fault::garbageFrame());
        else if (answer == QLatin1String("refused"))
            s.fx->scriptReply(kProc, kvts::Reply::pages({kvts::result(QStringLiteral("9"), QStringLiteral("점검중"))}));
        else if (answer == QLatin1String("later refused"))
            s.fx->scriptReply(
                kProc, kvts::Reply::pages(
                           {pageObject({group(QStringLiteral("7"), QStringLiteral("새그룹"), QStringLiteral("1"))},
                                       {place(QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("새곳"))}),
                            kvts::result(QStringLiteral("9"), QStringLiteral("점검중"))}));
        QCOMPARE(kv::readStorePlaces(store, reload), outcome);
        QCOMPARE(s.fx->requests(kProc).size() - sentBefore, requests);
        if (outcome == kv::PlacesRead::Failed) { // what the store held stays (a first read: "기타" alone)
            // A store that was never loaded has only group 0 with no places, and a failed first
            // read leaves exactly that.
            QCOMPARE(groupNames(ST_LIST.last()), loadedBefore ? groupsBefore : QStringList{"0:기타:999:0"});
            // The read itself only returns its outcome; telling the user is a separate call that
            // takes the calls object, so the test can catch the box.
            BoxCalls calls;
            kv::tellPlacesNotRead(calls);
            // Covers the reads that came and the places already held. The rows without a store
            // have nothing more to check than the outcome and the count.
            QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + LAN_NET_FAIL});
        } else if (store == kStore) {
            QCOMPARE(ST_LIST.last().ST_MSG_ADDR2.size(), 4);
        }
    }

    void aRefusedPageEndsTheReadingAndLeavesTheStoreUnloaded()
    {
        reftest::Session s;
        QVERIFY(s.connected);
        kv::addStore(kStore);
        QJsonObject refused = kvts::result(QStringLiteral("9"), QStringLiteral("점검중"));
        // The scripted page answers one request only; the second call below gets the demo places
        // again.
        s.fx->scriptReply(kProc, kvts::Reply::pages({refused}));
        kv::proc_St_Favarity3(kStore, false);
        const TST_LIST &st = ST_LIST.last();
        QCOMPARE(groupNames(st), QStringList{QStringLiteral("0:기타:999:0")});
        // Left at 0, so the next plain call reads again and does not take the store for one
        // without places.
        QCOMPARE(st.KEYWORD_ADDR_NO, 0);
        // The log line carries the procedure, the code and the server's message.
        QVERIFY(s.logLines().contains(QStringLiteral("CS00_07_V05 is Fail 9:점검중")));
        kv::proc_St_Favarity3(kStore, false); // tried again: the demo places come
        QCOMPARE(s.fx->requests(kProc).size(), 2);
        QCOMPARE(ST_LIST.last().ST_MSG_ADDR2.size(), 4);
        QCOMPARE(groupNames(ST_LIST.last()).first(), QStringLiteral("0:기타:999:1"));

        // A later refused page keeps what the earlier pages applied.
        TST_LIST other = freshStore();
        // The second page has the code 0, so its group 2 is not added. This holds for pages
        // applied directly; readStorePlaces leaves the store as it was when a later page is
        // refused.
        kv::applyFavarityPages(other,
                               {pageText({group(QStringLiteral("1"), QStringLiteral("가"), QStringLiteral("1"))}, {}),
                                pageText({group(QStringLiteral("2"), QStringLiteral("나"), QStringLiteral("1"))}, {},
                                         QStringLiteral("0"))});
        // The two groups are group 0 and group 1 of the good page.
        QCOMPARE(groupNames(other).size(), 2);
        // One good page is enough to mark the store as loaded, unlike the refused first page
        // above.
        QCOMPARE(other.KEYWORD_ADDR_NO, 1);
    }
};

QTEST_MAIN(TstFavPlaces)
#include "tst_favplaces.moc"
