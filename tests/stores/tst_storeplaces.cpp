// The store's place names and the restriction list without a window: the registration page's address,
// the store's names list and its deletes, the restriction filter and when "없음변경" is offered.

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "storecalls_fake.h"
#include "stores/limits/storelimits.h"
#include "stores/places/wordaddr.h"
#include "testenv.h"

#include <QUrlQuery>
#include <QtTest>

using namespace kv::stores;
using kv::test::FakeStoreCalls;
using kv::test::page;
using kv::test::replyText;

namespace {

// Drives the place and restriction functions through a scripted FakeStoreCalls: a test puts
// answers in, calls the function, then reads back the requests, boxes and logs the fake recorded.
// A slot ending in _data is the table for the slot of the same name, whose body runs once per row.
// The place tests start from the fixed store of storeWithPlaces, so its order and numbers decide
// the expected lists and request values. Each fake is local to one test body, so nothing recorded
// carries over between rows, but within a body the lists keep growing until cleared.
QString params(const QStringList &values)
{
    // The result is dereferenced unchecked, so only lists that joinParams can join may be passed
    // here.
    return *kv::joinParams(values);
}

// Group 0 holds places 1 and 2, group 5 holds place 3. The dong 역삼동 occurs in both groups, so a
// text filter has to work across groups. Changing the order here changes the expected rows of the
// delete tests, which cut the flattened list by index.
TST_LIST storeWithPlaces()
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S1");
    // Numbers are plain Latin-1, but names and dongs are Hangul in UTF-8; read as Latin-1 they
    // would become one wrong character per byte.
    auto place = [](const char *no, const char *name, const char *dong) {
        TMSG_ADDR a;
        a.ADDR_NO = QString::fromLatin1(no);
        a.WORD_ADDR = QString::fromUtf8(name);
        a.ADDR_1 = QStringLiteral("서울");
        a.ADDR_2 = QStringLiteral("강남구");
        a.ADDR_3 = QString::fromUtf8(dong);
        return a;
    };
    TST_MSG_GRP g1;
    g1.GRP_NO = QStringLiteral("0");
    g1.GRP_TEXT = QStringLiteral("기타");
    g1.MSG_LIST = {place("1", "데모타워", "역삼동"), place("2", "데모빌딩", "삼성동")};
    TST_MSG_GRP g2;
    g2.GRP_NO = QStringLiteral("5");
    g2.GRP_TEXT = QStringLiteral("단골");
    g2.MSG_LIST = {place("3", "데모시청", "역삼동")};
    st.ST_MSG_ADDR = {g1, g2};
    return st;
}

} // namespace

// QtTest finds the private slots by reflection and runs them in the order declared, so a helper
// placed among them would run as a test of its own.
class TestStorePlaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // The registration page's query: every value encoded, the group name for a blank user name, the
    // branch's store for a branch user.
    void registrationAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("stCode");
        QTest::newRow("store user") << "홍 길동"
                                    << "3002"
                                    << "홍 길동"
                                    << "S0001";
        // Two spaces, not an empty string: a name of spaces only must count as blank as well.
        QTest::newRow("blank name") << "  "
                                    << "3002"
                                    << "강남 & 역삼"
                                    << "S0001";
        // ST and BR_ST_CODE are filled for every row below, so S0900 can only come from choosing
        // BR_ST_CODE by the user type.
        QTest::newRow("branch user") << "지사"
                                     << "5001"
                                     << "지사"
                                     << "S0900";
    }
    void registrationAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, userName);
        QFETCH(QString, stCode);
        TUSER_INFO u;
        u.ID = QStringLiteral("demo+1");
        u.NM = name;
        u.GRP_NAME = QStringLiteral("강남 & 역삼");
        u.USER_TYPE_CD = type;
        u.HD = QStringLiteral("H01");
        u.BR = QStringLiteral("B0001");
        u.ST = QStringLiteral("S0001");
        u.BR_ST_CODE = QStringLiteral("S0900");
        const QUrl url = wordAddrRegistrationUrl(QStringLiteral("http://127.0.0.1:9/addr/word_add.html"), u);
        QVERIFY(url.isValid());
        QCOMPARE(url.path(), QStringLiteral("/addr/word_add.html"));
        const QUrlQuery q(url);
        // The count catches a value that broke the query apart: an unescaped "&" in the group name
        // "강남 & 역삼" would split it and give more than eight items.
        QCOMPARE(q.queryItems().size(), 8);
        QCOMPARE(q.queryItemValue("USER_TYPE_CD", QUrl::FullyDecoded), type);
        QCOMPARE(q.queryItemValue("USER_ID", QUrl::FullyDecoded), QStringLiteral("demo+1"));
        QCOMPARE(q.queryItemValue("USER_NAME", QUrl::FullyDecoded), userName);
        QCOMPARE(q.queryItemValue("ST_CODE", QUrl::FullyDecoded), stCode);
        QCOMPARE(q.queryItemValue("MULTI_TYPE", QUrl::FullyDecoded), QString());
        QCOMPARE(q.queryItemValue("GRP_NAME", QUrl::FullyDecoded), QStringLiteral("강남 & 역삼"));
    }

    // The field may hold the hint itself instead of typed text. Content that equals the hint once
    // trimmed searches for nothing; other text comes back trimmed.
    void searchHint_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("hint") << kSearchHint << "";
        QTest::newRow("hint with spaces") << " " + kSearchHint + " "
                                          << "";
        QTest::newRow("text") << " 역삼 "
                              << "역삼";
    }
    void searchHint()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(searchText(field), text);
    }

    // The store's names: every group for "전체", one group, and a text filter.
    void storeNames_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all groups") << ""
                                    << "" << QStringList{"데모타워", "데모빌딩", "데모시청"};
        QTest::newRow("one group") << "5"
                                   << "" << QStringList{"데모시청"};
        // 역삼 stands in the dong of places 1 and 3 and in neither name, so the filter must look
        // beyond the name and accept part of a word.
        QTest::newRow("text") << ""
                              << "역삼" << QStringList{"데모타워", "데모시청"};
        // 삼성 matches place 2, but that is in group 0; group and text must both hold, so nothing is
        // left.
        QTest::newRow("nothing") << "5"
                                 << "삼성" << QStringList{};
    }
    void storeNames()
    {
        QFETCH(QString, group);
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        QStringList got;
        for (const StorePlaceRow &r : storePlaceRows(storeWithPlaces(), group, filter))
            got << r.wordAddr;
        QCOMPARE(got, names);
    }

    // The first place is named and the others are counted as size minus one: three rows give "외
    // 2개", a single row has no count.
    void deleteQuestion_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("question");
        QTest::newRow("one") << 1 << "데모타워 지역을 삭제하시겠습니까?";
        QTest::newRow("three") << 3 << "데모타워외 2개 지역을 삭제하시겠습니까?";
    }
    void deleteQuestion()
    {
        QFETCH(int, count);
        QFETCH(QString, question);
        QCOMPARE(placeDeleteQuestion(storePlaceRows(storeWithPlaces(), "", "").mid(0, count)), question);
    }

    // The deletes: the checked places as one bulk request of four values a row, every place as one
    // request of the store and the user. Done and an unknown outcome (no reply, an unreadable one, the
    // channel's "999") read the groups again before the box, unknown told in the box that waits; a refusal
    // shows the server's text and reads nothing. One request each, never sent again.
    void deletes_data()
    {
        // The message texts go into the rows while this table is built, so the message set has to
        // be chosen before the first row.
        kv::applyMessageSet(kv::MessageSet::First);
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("answer"); // "-" for no reply
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("reread");
        const QString unknown = kv::unknownOutcomeText();
        for (const bool all : {false, true}) {
            const char *name = all ? "all: " : "checked: ";
            QTest::newRow(qPrintable(name + QStringLiteral("done")))
                << all << replyText("1") << (all ? LAN_SAVED : kPlaceDeleted) << "I" << true;
            // The two deletes word a refusal differently: deleting all shows the code and the
            // text, "-1" over "no", while deleting the checked rows puts LAN_FAIL before the text.
            QTest::newRow(qPrintable(name + QStringLiteral("refused")))
                << all << replyText("-1", "no") << (all ? QStringLiteral("-1\nno") : LAN_FAIL + "\r\nno") << "E"
                << false;
            QTest::newRow(qPrintable(name + QStringLiteral("no reply"))) << all << "-" << unknown << "E" << true;
            QTest::newRow(qPrintable(name + QStringLiteral("unreadable"))) << all << "<html>" << unknown << "E" << true;
            QTest::newRow(qPrintable(name + QStringLiteral("999")))
                << all << replyText("999", "timeout") << unknown << "E" << true;
        }
    }
    void deletes()
    {
        QFETCH(bool, all);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QString, kind);
        QFETCH(bool, reread);
        FakeStoreCalls calls;
        // A missing reply and a text that cannot be parsed reach the code by different ways,
        // nullopt and a plain string, yet both must end as an unknown outcome.
        calls.callAnswers = {answer == QLatin1String("-") ? std::nullopt : std::optional<QString>(answer)};
        int rereads = 0;
        // Runs inside the delete, so it can see whether a box came first. QVERIFY2 leaves only
        // this lambda, before the count goes up.
        const auto read = [&] {
            QVERIFY2(calls.boxes.isEmpty(), "the groups are read again before the box");
            ++rereads;
        };
        // Dropping place 1 leaves place 2 of group 0 and place 3 of group 5, so the request must
        // take the group from each row and not once for all.
        const QList<StorePlaceRow> rows = storePlaceRows(storeWithPlaces(), "", "").mid(1);
        const kv::Outcome o =
            all ? deleteAllPlaces(calls, "S1", "demo", read) : deletePlaces(calls, "S1", "demo", rows, read);
        QCOMPARE(calls.requests.size(), 1);
        const kv::test::StoreRequest &r = calls.requests.first();
        if (all) {
            QCOMPARE(r.proc, kPlaceDeleteAllProc);
            QCOMPARE(r.params, params({"S1", "demo"}));
        } else {
            QCOMPARE(r.proc, kPlaceDeleteProc);
            QCOMPARE(r.itemCount, QStringLiteral("2"));
            QCOMPARE(r.colCount, QStringLiteral("4"));
            // Each row is store, user, group and place number: two rows of four give the eight
            // values that the item and column counts announce.
            QCOMPARE(r.params, params({"S1", "demo", "0", "2", "S1", "demo", "5", "3"}));
        }
        QCOMPARE(calls.boxes, QStringList{box});
        QCOMPARE(calls.kinds, QStringList{kind});
        QCOMPARE(rereads, reread ? 1 : 0);
        // The returned outcome and the box must agree: unknown in one exactly when unknown in the
        // other.
        QCOMPARE(o.unknown(), box == kv::unknownOutcomeText());
        // Nothing checked: nothing is sent.
        QVERIFY(!deletePlaces(calls, "S1", "demo", {}, read).done());
        QCOMPARE(calls.requests.size(), 1);
    }

    // The restriction list: rows by store name, the store filter ("0" for all) and "없음변경".
    void restrictionFilter_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("riders");
        // W1 arrives first, but its store 하가게 sorts after 가가게, so W2 and W3 come before it, in the
        // order they had in the page.
        QTest::newRow("all") << "0" << QStringList{"W2", "W3", "W1"};
        QTest::newRow("one store") << "S2" << QStringList{"W2", "W3"};
        QTest::newRow("store without rows") << "S9" << QStringList{};
    }
    void restrictionFilter()
    {
        QFETCH(QString, store);
        QFETCH(QStringList, riders);
        FakeStoreCalls calls;
        calls.pageAnswers = {{page("1", {{"W1", "S1", "1", "2", "0", "", "그룹", "한", "하가게"},
                                         {"W2", "S2", "2", "1.6", "x", "", "그룹", "두", "가가게"},
                                         {"W3", "S2", "0", "0", "0", "", "그룹", "셋", "가가게"}})}};
        const QList<LimitRow> rows = loadLimitRows(calls, "B1");
        QCOMPARE(rows.size(), 3);
        // Row 0 is still W1: loading keeps the server's order, and the sorting by store name
        // happens in limitRowsOfStore.
        QCOMPARE(rows.at(0).warnCount, 2);
        QCOMPARE(rows.at(0).restrictCount, 0);
        QStringList got;
        // The filter returns indexes into rows, not copies, so the list must stay unchanged while
        // they are used.
        for (const int i : limitRowsOfStore(rows, store))
            got << rows.at(i).wkCode;
        QCOMPARE(got, riders);
    }

    // A rider's warning and restriction counts as the server gives them, a decimal rounded; "nan", "inf" and
    // a count beyond int read as 0, never as a wrapped count.
    void restrictionCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("whole") << "3" << 3;
        // 2.5 gives 3, so a half goes up and not to the even number 2.
        QTest::newRow("a fraction rounds") << "2.5" << 3;
        QTest::newRow("largest int") << "2147483647" << 2147483647;
        QTest::newRow("no number") << "x" << 0;
        QTest::newRow("nan") << "nan" << 0;
        QTest::newRow("inf") << "inf" << 0;
        QTest::newRow("-inf") << "-inf" << 0;
        // This is 2 to the power 32 plus 2: cut down to 32 bits it would read as a believable 2,
        // so the range has to be checked before the conversion.
        QTest::newRow("beyond int") << "4294967298" << 0;
        QTest::newRow("below int") << "-2147483649" << 0;
        // Too large even for a 64-bit integer, so converting to one first and checking afterwards
        // would be too late.
        QTest::newRow("beyond 64 bits") << "1e30" << 0;
    }
    void restrictionCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        FakeStoreCalls calls;
        // The same text fills both count columns, so each row tries the conversion of warnings and
        // of restrictions.
        calls.pageAnswers = {{page("1", {{"W1", "S1", "1", text, text, "", "그룹", "한", "하가게"}})}};
        const QList<LimitRow> rows = loadLimitRows(calls, "B1");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).warnCount, count);
        QCOMPARE(rows.at(0).restrictCount, count);
    }

    // Only a rider with something to clear gets the offer; an empty state is treated like "0".
    void clearOffered_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("offered");
        QTest::newRow("none") << "0" << false;
        QTest::newRow("warning") << "1" << true;
        QTest::newRow("restricted") << "2" << true;
        QTest::newRow("unknown") << "" << false;
    }
    void clearOffered()
    {
        QFETCH(QString, state);
        QFETCH(bool, offered);
        QCOMPARE(canClearLimit(state), offered);
    }

    // A refused or unreadable page is told, the rows before it stay; an empty branch sends nothing; a lost
    // reply is logged and told; clearing sends "0".
    void restrictionRequests()
    {
        FakeStoreCalls calls;
        QVERIFY(loadLimitRows(calls, QString()).isEmpty());
        QVERIFY(calls.requests.isEmpty());
        // No page is scripted yet, and the load takes that as a lost reply: one log line and the
        // network text.
        QVERIFY(loadLimitRows(calls, "B1").isEmpty());
        QCOMPARE(calls.logs, QStringList{"CS07_34_V01 ERR[NO RESULT]"});
        QCOMPARE(calls.boxes, QStringList{LAN_NET_FAIL});
        // The fake keeps adding to its lists, and the comparisons are exact, so old boxes must go
        // before the next step.
        calls.boxes.clear();
        // The second page is the refused one. The row of the first page has to survive it, hence
        // one row and one box.
        calls.pageAnswers = {{page("1", {{"W1", "S1", "1", "1", "0", "", "g", "n", "s"}}), page("-1")}};
        QCOMPARE(loadLimitRows(calls, "B1").size(), 1);
        QCOMPARE(calls.boxes, QStringList{LAN_FAIL + "\r\nmsg"});
        calls.boxes.clear();
        calls.logs.clear();
        // Text that is no JSON object has two wordings, one for the log and one for the user's
        // box, and both are checked.
        calls.pageAnswers = {{page("1", {{"W1", "S1", "1", "1", "0", "", "g", "n", "s"}}), "<html>"}};
        QCOMPARE(loadLimitRows(calls, "B1").size(), 1);
        QCOMPARE(calls.logs,
                 QStringList{"CS07_34_V01 Exception Err " + kv::replyFaultLogText(kv::ReplyFault::NotAnObject)});
        QCOMPARE(calls.boxes, QStringList{LAN_FAIL + "\r\n" + kv::replyFaultUserText(kv::ReplyFault::NotAnObject)});
        // The clear is answered from a queue of its own, apart from the pages.
        calls.checkedAnswers = {QStringLiteral("1") + kv::kParamSep};
        LimitRow row;
        row.wkCode = QStringLiteral("W1");
        row.stCode = QStringLiteral("S1");
        row.state = QStringLiteral("2");
        QVERIFY(clearLimit(calls, "demo", row).done());
        // The row's state "2" is not sent: the row gives rider and store, and the fourth value is
        // the new state "0".
        QCOMPARE(calls.requests.last().params, params({"demo", "W1", "S1", "0", ""}));
    }
};

// Starts without a GUI application, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestStorePlaces)
#include "tst_storeplaces.moc"
