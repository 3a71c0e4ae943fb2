// The courier window's caller and address sides without the window: the lookup against the test server
// (and the card that must not outlive a new caller), the customer's recent addresses, the order's change
// history, which past orders open, and the side operations (history row, swap, clearing, route map).
#include "../intake/intake_testkit.h"
#include "courier/quickcustomer.h"
#include "foundation/system/messages.h"
#include "procs_quick_customer.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

using namespace intaketest;
using namespace kv::courier;

namespace {

// The field separator in sent requests and in text rows. It is written as a code point because it
// is easily confused with the ASCII '|'.
const QString S = QStringLiteral("\u2502");

// Builds the text of one reply page. Code "1" is an accepted page and "0" a refused one; the
// message is there in both cases but is expected in boxes and logs on a refusal alone.
QString page(const QString &code, const QJsonArray &row1 = {}, const QJsonArray &row2 = {})
{
    QJsonObject p{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("조회 실패")}};
    p.insert(QStringLiteral("OUT_ROW1"), row1);
    p.insert(QStringLiteral("OUT_ROW2"), row2);
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

// An address-history object with the coordinates and the place name; the other keys follow the place.
QJsonObject place(const QString &y, const QString &x, const QString &name, const QString &typed = {})
{
    // The caller passes y before x, and C_4 and C_5 keep that order. Both addresses end in the
    // last two characters of x, so "127.11" gives "역삼동 11" and "테헤란로 11", and places with
    // different x also differ in address.
    return {{QStringLiteral("C_1"), QStringLiteral("역삼동")},
            {QStringLiteral("C_2"), QString(QStringLiteral("서울 강남구 역삼동 ") + x.right(2))},
            {QStringLiteral("C_3"), typed},
            {QStringLiteral("C_4"), y},
            {QStringLiteral("C_5"), x},
            {QStringLiteral("C_6"), QString(QStringLiteral("서울 강남구 테헤란로 ") + x.right(2))},
            {QStringLiteral("C_11"), name}};
}

// Picks one column out of the rows. A row that is too short gives an empty text here, so it shows
// up as a failed comparison and not as a crash.
QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.value(c);
    return out;
}

// Gives each field a text made of the side's tag and its own suffix, so a value that lands in the
// wrong field or on the wrong side is noticed. A field added to QuickSide has to be filled here as
// well, or the swap and clear tests cannot see it.
QuickSide filledSide(const QString &tag)
{
    QuickSide s;
    s.name = tag + "name";
    s.addr1 = tag + "addr1";
    s.addr1Hint = tag + "hint";
    s.x = tag + "x";
    s.y = tag + "y";
    s.addrNew = tag + "new";
    s.addrOld = tag + "old";
    s.area1 = tag + "area1";
    s.area2 = tag + "area2";
    s.addr8 = tag + "8";
    s.addr9 = tag + "9";
    s.addr10 = tag + "10";
    s.addr11 = tag + "11";
    s.addr12 = tag + "12";
    s.area7 = tag + "area7";
    s.detail = tag + "detail";
    s.tel = tag + "tel";
    s.memo = tag + "memo";
    return s;
}

} // namespace

// Two kinds of tests share this class. Those with a Session go through the test server and check
// what was really sent; the others feed ScriptedCalls with page texts and read back its recorded
// requests, message boxes and logs. An empty list of pages stands for a reply that never came.
class TstQuickCustomer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Looks up a caller and then loads the addresses with the customer number that came back, the
    // order the window depends on.
    void lookupAndHistoryFromTheServer()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        const QuickLookup r =
            lookupQuickCustomer(calls, QStringLiteral("S000001"), QStringLiteral(" 010-5555 6666 "), {});
        QVERIFY(r.sent && r.answered && !r.failed && !r.clearCard);
        QVERIFY(r.record);
        QCOMPARE(r.record->CU_NO, kvts::quick::demoQuickCustomerNo);
        QCOMPARE(r.record->NAME, QStringLiteral("박퀵송"));
        QVERIFY(!r.record->appMember);
        const QList<kvts::Request> sent = s.fx->requests(kv::intake::kCustomerLookupProc);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(1), kvts::quick::demoQuickPhone);

        const auto history = loadAddressHistory(calls, QStringLiteral("S000001"), r.record->CU_NO);
        QVERIFY(history);
        QCOMPARE(s.fx->requests(kAddrHistoryProc).size(), 1);
        QCOMPARE(s.fx->requests(kAddrHistoryProc).first().values,
                 (QStringList{QStringLiteral("S000001"), kvts::quick::demoQuickCustomerNo}));
        // Four rows of three distinct places; the shown text gets the place name once.
        QCOMPARE(history->size(), 3);
        QVERIFY(history->at(0).value(0).endsWith(QStringLiteral("강남파이낸스센터")));
        // The third place has no name, so its column is empty; the row is kept all the same.
        QCOMPARE(column(*history, 11),
                 (QStringList{QStringLiteral("강남파이낸스센터"), QStringLiteral("파르나스타워"), QString()}));
        // In a history row x is in column 1 and y in column 2, the reverse of their order in the
        // reply, where C_4 is y and C_5 is x.
        QCOMPARE(history->at(1).value(1), QStringLiteral("127.060800"));
        QCOMPARE(history->at(1).value(2), QStringLiteral("37.508800"));
        QVERIFY(calls.logs.isEmpty());
    }

    // A lookup for a new phone that finds no customer must not leave the previous caller's card (and
    // code) in place; a lookup that was never sent or a lost reply for the same phone keeps it. A read that
    // failed is told, so an emptied card is never taken for a caller without a record.
    void theCardIsClearedForANewCallerWithoutRecord_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<bool>("clearCard");
        QTest::addColumn<QString>("told"); // "net" the read-failure text, "refused" the server's, "" nothing
        // The test passes the card's number as "010-1111-2222" while these rows use bare digits,
        // so "same phone" has to be decided on the digits and not on the typed text.
        const QString cardPhone = QStringLiteral("01011112222");
        const QJsonArray customer{QStringLiteral("77│0│0│최고객│N│││1│││3││││")};
        const QString none, lost = QStringLiteral("net"), refused = QStringLiteral("refused");
        QTest::newRow("customer found") << QStringLiteral("010-9999-0000") << QStringList{page("1", customer)} << true
                                        << true << false << none;
        QTest::newRow("new phone, no customer")
            << QStringLiteral("010-9999-0000") << QStringList{page("1")} << true << false << true << none;
        // An accepted reply without a customer clears the card even for the same phone, because
        // the server has said there is no record.
        QTest::newRow("same phone, no customer")
            << cardPhone << QStringList{page("1")} << true << false << true << none;
        QTest::newRow("new phone, no reply")
            << QStringLiteral("010-9999-0000") << QStringList{} << true << false << true << lost;
        // For the same phone a lost or refused reply says nothing about the caller, so the card
        // stays. For a new phone the same failures clear it, since the old card belongs to
        // somebody else.
        QTest::newRow("same phone, no reply") << cardPhone << QStringList{} << true << false << false << lost;
        QTest::newRow("same phone, refused")
            << cardPhone << QStringList{page("0")} << true << false << false << refused;
        QTest::newRow("new phone, refused")
            << QStringLiteral("0109") << QStringList{page("0")} << true << false << true << refused;
        // "abc - " has no digits left after cleaning, so no request goes out. The scripted page
        // stays unused and the card is kept, although the text is not the card's phone.
        QTest::newRow("no digits: nothing sent")
            << QStringLiteral("abc - ") << QStringList{page("1")} << false << false << false << none;
    }
    void theCardIsClearedForANewCallerWithoutRecord()
    {
        QFETCH(QString, phone);
        QFETCH(QStringList, pages);
        QFETCH(bool, sent);
        QFETCH(bool, hasRecord);
        QFETCH(bool, clearCard);
        QFETCH(QString, told);
        // The expected boxes are compared with LAN_FAIL and LAN_NET_FAIL, whose texts depend on
        // the message set, so the set is fixed before the lookup runs.
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        ScriptedCalls calls;
        calls.pageTexts = pages;
        const QuickLookup r =
            lookupQuickCustomer(calls, QStringLiteral("S000001"), phone, QStringLiteral("010-1111-2222"));
        QCOMPARE(r.sent, sent);
        QCOMPARE(calls.sent.size(), sent ? 1 : 0);
        QCOMPARE(bool(r.record), hasRecord);
        QCOMPARE(r.clearCard, clearCard);
        // Works out the expected box: none, the general read-failure text, or the refusal text
        // followed by the server's own message on a new line.
        const QStringList boxes = told.isEmpty() ? QStringList()
                                  : told == QLatin1String("net")
                                      ? QStringList{QStringLiteral("I:") + LAN_NET_FAIL}
                                      : QStringList{QStringLiteral("I:") + LAN_FAIL + QStringLiteral("\n조회 실패")};
        QCOMPARE(calls.boxes, boxes);
        // The request text is the procedure name, a colon, then the store code and the cleaned
        // phone, each closed by the separator.
        if (sent)
            QCOMPARE(calls.sent.first(),
                     kv::intake::kCustomerLookupProc + ':' + "S000001" + S + quickLookupPhone(phone) + S);
        if (pages.isEmpty() && sent)
            QCOMPARE(calls.logs, QStringList{QStringLiteral("CS01_03_V02 ERR[NO RESULT]")});
    }

    void addressHistoryKeepsThreeDistinctPlaces_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("logs");
        const QJsonObject a = place("37.1", "127.11", "가"), b = place("37.2", "127.22", "나"),
                          c = place("37.3", "127.33", "다"), d = place("37.4", "127.44", "라");
        QTest::newRow("four places: first three")
            << QStringList{page("1", {a, b, c, d})} << QStringList{"127.11", "127.22", "127.33"} << QStringList{};
        // The first place comes three times, and its repeats must not use up one of the three
        // slots: a, a, b, a gives two rows.
        QTest::newRow("same coordinates once")
            << QStringList{page("1", {a, a, b, a})} << QStringList{"127.11", "127.22"} << QStringList{};
        // Repeats are also recognised across pages. The second place ends page one and opens page
        // two, so the third slot goes to the next new one.
        QTest::newRow("over two pages") << QStringList{page("1", {a, b}), page("1", {b, c, d})}
                                        << QStringList{"127.11", "127.22", "127.33"} << QStringList{};
        // The refused page carries a row of its own, which must not be taken. The rows read before
        // it stay in this low-level reader, whereas loadAddressHistory() gives nothing at all in
        // that case.
        QTest::newRow("refused page stops, rows stay")
            << QStringList{page("1", {a}), page("0", {b})} << QStringList{"127.11"}
            << QStringList{QStringLiteral("CS01_29_V02 is Fail 0:조회 실패")};
        // Keys that are not in the object read as empty and the row still counts, here with
        // nothing but x.
        QTest::newRow("short object reads empty")
            << QStringList{page("1", {QJsonObject{{"C_5", "127.55"}}})} << QStringList{"127.55"} << QStringList{};
        // A row that is text and not an object yields one row with an empty x; it is neither split
        // at the separator nor skipped.
        QTest::newRow("text rows instead of objects")
            << QStringList{page("1", {QStringLiteral("x│y│")})} << QStringList{""} << QStringList{};
    }
    void addressHistoryKeepsThreeDistinctPlaces()
    {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, logs);
        ScriptedCalls calls;
        const QList<QStringList> rows = readAddressHistory(pages, calls);
        QCOMPARE(column(rows, 1), xs);
        // Rows have the full number of columns even when the reply lacked values, so the window
        // can address columns by a fixed index.
        for (const QStringList &r : rows)
            QCOMPARE(r.size(), kHistoryColumns);
        QCOMPARE(calls.logs, logs);
    }

    void historyIsAskedOnlyForANumericCustomerCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sent");
        QTest::newRow("number") << "300101" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "C000101" << false;
    }
    // A code that is zero, empty or not a number stands for no customer, so the function returns
    // nothing without sending. "C000101" shows that digits somewhere in the code are not enough.
    void historyIsAskedOnlyForANumericCustomerCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, sent);
        ScriptedCalls calls;
        calls.pageTexts = {page("1", {place("37.1", "127.11", "가")})};
        const auto rows = loadAddressHistory(calls, QStringLiteral("S000001"), code);
        QCOMPARE(bool(rows), sent);
        QCOMPARE(calls.sent.size(), sent ? 1 : 0);
    }

    // A read of the address history that failed is told with the read-failure text and gives nothing, so the
    // window keeps the places it showed; one that came is told nothing.
    void aFailedHistoryReadIsTold_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("read");
        const QString a = page("1", {place("37.1", "127.11", "가")});
        QTest::newRow("read") << QStringList{a} << true;
        QTest::newRow("no reply") << QStringList{} << false;
        QTest::newRow("refused") << QStringList{page("0", {})} << false;
        // A good first page does not save the read: one refused page makes the whole result
        // nothing, so a partial list cannot replace the places already shown.
        QTest::newRow("refused second page") << QStringList{a, page("0", {})} << false;
        QTest::newRow("unreadable") << QStringList{QStringLiteral("<html>")} << false;
    }
    void aFailedHistoryReadIsTold()
    {
        QFETCH(QStringList, pages);
        QFETCH(bool, read);
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        ScriptedCalls calls;
        calls.pageTexts = pages;
        const auto rows = loadAddressHistory(calls, QStringLiteral("S000001"), QStringLiteral("300101"));
        // Several pages are the answer to one request, so the count is 1 in the two-page row as
        // well.
        QCOMPARE(calls.sent.size(), 1);
        QCOMPARE(bool(rows), read);
        QCOMPARE(calls.boxes, read ? QStringList() : QStringList{QStringLiteral("I:") + LAN_NET_FAIL});
        if (rows)
            QCOMPARE(column(*rows, 1), QStringList{"127.11"});
    }

    void theShownTextAddsThePlaceNameOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("new name") << "데모타워" << true;
        // The road address ends in "테헤란로 11". Without blanks it holds "테헤란로11", which is also what
        // the name becomes, so the name is not repeated.
        QTest::newRow("inside the address, blanks ignored") << "테헤란 로11" << false;
        QTest::newRow("empty") << "" << false;
    }
    void theShownTextAddsThePlaceNameOnlyWhenMissing()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        ScriptedCalls calls;
        const QList<QStringList> rows = readAddressHistory({page("1", {place("37.1", "127.11", name)})}, calls);
        QCOMPARE(rows.size(), 1);
        // For an added name, cutting its length off the end (four characters for "데모타워") and
        // putting the name back gives the same text only if the name stands at the very end.
        const QString base = rows.first().value(0).left(rows.first().value(0).size() - (added ? name.size() : 0));
        QCOMPARE(rows.first().value(0), added ? base + name : base);
        QVERIFY(!base.isEmpty());
    }

    void aHistoryRowFillsTheDestination()
    {
        ScriptedCalls calls;
        // The typed text "데모타워  12층 " begins with the place name. Taking the name and the blanks
        // off leaves "12층", which must become the detail.
        const QList<QStringList> rows =
            readAddressHistory({page("1", {place("37.1", "127.11", "데모타워", "데모타워  12층 ")})}, calls);
        // The side starts full, so the checks show which old values are replaced and which remain.
        QuickSide d = filledSide("d");
        takeHistoryRow(d, rows.first());
        QCOMPARE(d.name, QStringLiteral("데모타워"));
        QCOMPARE(d.detail, QStringLiteral("12층"));
        QCOMPARE(d.x, QStringLiteral("127.11"));
        QCOMPARE(d.y, QStringLiteral("37.1"));
        QCOMPARE(d.addrOld, QStringLiteral("서울 강남구 역삼동 11"));
        QCOMPARE(d.addrNew, QStringLiteral("서울 강남구 테헤란로 11"));
        QCOMPARE(d.addr1Hint, QStringLiteral("역삼동"));
        QCOMPARE(d.addr10, QStringLiteral("데모타워"));
        // What a history row does not carry stays.
        QCOMPARE(d.tel, QStringLiteral("dtel"));
        QCOMPARE(d.memo, QStringLiteral("dmemo"));
        QCOMPARE(d.area7, QStringLiteral("darea7"));
    }

    // The name, the position, the addresses, the detail and the areas change sides. The hint, the
    // phone and the memo stay where they are, as they belong to the side and not to the place.
    void swapTradesTheSidesButKeepsHintsPhonesAndMemos()
    {
        const QuickSide start = filledSide("s"), dest = filledSide("d");
        QuickSide a = start, b = dest;
        swapSides(a, b);
        QCOMPARE(a.name, dest.name);
        QCOMPARE(a.x, dest.x);
        QCOMPARE(a.detail, dest.detail);
        QCOMPARE(a.area7, dest.area7);
        QCOMPARE(a.addr12, dest.addr12);
        QCOMPARE(b.addrOld, start.addrOld);
        QCOMPARE(a.addr1Hint, start.addr1Hint);
        QCOMPARE(a.tel, start.tel);
        QCOMPARE(b.memo, dest.memo);
        // A second swap must restore both sides completely. This covers the fields without a check
        // of their own: one that is copied instead of traded would be lost on the first swap.
        swapSides(a, b);
        QCOMPARE(a, start);
        QCOMPARE(b, dest);
    }

    // Clearing empties the name, both addresses, the position, the detail and the hint, but leaves
    // the address line and the area fields. Code that asks whether a destination is set should
    // therefore use hasPosition() and not look at addr1.
    void clearingTheDestinationKeepsLineAndAreas()
    {
        QuickSide d = filledSide("d");
        clearDestination(d);
        QVERIFY(d.name.isEmpty() && d.addrOld.isEmpty() && d.addrNew.isEmpty() && d.x.isEmpty() && d.y.isEmpty() &&
                d.detail.isEmpty() && d.addr1Hint.isEmpty());
        QCOMPARE(d.addr1, QStringLiteral("daddr1"));
        QCOMPARE(d.area2, QStringLiteral("darea2"));
        QCOMPARE(d.addr12, QStringLiteral("d12"));
        QVERIFY(!d.hasPosition());
    }

    void aPlaceFillsEveryAddressPartOfASide()
    {
        TMSG_ADDR a;
        a.ADDR_1 = "서울";
        a.ADDR_2 = "강남구";
        a.ADDR_3 = "역삼동";
        a.ADDR_4 = "서울 강남구 역삼동 737";
        a.ADDR_6 = "서울 강남구 테헤란로 152";
        a.ADDR_8 = "역삼1동";
        a.ADDR_9 = "테헤란로";
        a.ADDR_10 = "타워";
        a.ADDR_11 = "737";
        a.ADDR_12 = "152";
        a.ADDR_LAT_X = "127.03";
        a.ADDR_LAT_Y = "37.50";
        // The side is filled beforehand, so the detail, the phone and area7 can be seen to survive
        // a new place, which carries none of them.
        QuickSide s = filledSide("s");
        applyPlace(s, a);
        QCOMPARE(s.name, QStringLiteral("타워"));
        // The address line joins the lot address and the part of the road address that differs:
        // both start with "서울 강남구", so only "테헤란로 152" is put in the brackets.
        QCOMPARE(s.addr1, QStringLiteral("서울 강남구 역삼동 737[테헤란로 152]"));
        QCOMPARE(s.addr1Hint, QStringLiteral("역삼동"));
        QCOMPARE(s.addr8, QStringLiteral("역삼1동"));
        QVERIFY(s.hasPosition());
        QCOMPARE(s.detail, QStringLiteral("sdetail"));
        QCOMPARE(s.tel, QStringLiteral("stel"));
        QCOMPARE(s.area7, QStringLiteral("sarea7"));
        // Turning the side back into a place must give the same parts. The trailing zero of
        // "37.50" has to survive, so the position may not pass through a number on the way.
        const TMSG_ADDR back = placeOfSide(s);
        QCOMPARE(back.ADDR_4, a.ADDR_4);
        QCOMPARE(back.ADDR_3, a.ADDR_3);
        QCOMPARE(back.ADDR_LAT_Y.str(), QStringLiteral("37.50"));
    }

    void routeMapNeedsBothPositionsAndEncodesThem_data()
    {
        QTest::addColumn<QString>("startY");
        QTest::addColumn<QString>("destY");
        QTest::addColumn<QString>("message");
        QTest::newRow("both") << "37.5"
                              << "37.6" << QString();
        // With both ends missing the destination's message comes first, so the order of the two
        // checks is part of the expected behaviour.
        QTest::newRow("no destination, no start") << ""
                                                  << ""
                                                  << "도착 위치가 없습니다.";
        QTest::newRow("no start") << ""
                                  << "37.6"
                                  << "출발 위치가 없습니다.";
        // Put into the URL as it is, "&STOP_LNG_X=0" would add a parameter of its own and "#x"
        // would cut the rest off as a fragment. Encoded, both come back as plain values and the
        // URL keeps four parameters.
        QTest::newRow("hostile text is encoded") << "37.5&STOP_LNG_X=0"
                                                 << "37.6#x" << QString();
    }
    void routeMapNeedsBothPositionsAndEncodesThem()
    {
        QFETCH(QString, startY);
        QFETCH(QString, destY);
        QFETCH(QString, message);
        QuickSide start, dest;
        // Both x values are always set, so a missing y alone must count as no position.
        start.x = "127.1";
        start.y = startY;
        dest.x = "127.2";
        dest.y = destY;
        QString shown;
        // A missing position gives an empty URL together with a message, and a usable URL leaves
        // the message empty; the two checks below hold the pair together.
        const QUrl url = routeMapUrl(QStringLiteral("https://map.example/route.html"), start, dest, &shown);
        QCOMPARE(shown, message);
        QCOMPARE(url.isEmpty(), !message.isEmpty());
        if (url.isEmpty())
            return;
        const QUrlQuery q(url);
        QCOMPARE(q.queryItems(QUrl::FullyDecoded).size(), 4);
        // The MOVE parameters carry the destination and the STOP parameters the start. Mixing them
        // up would turn the route around.
        QCOMPARE(q.queryItemValue("MOVE_LAT_Y", QUrl::FullyDecoded), destY);
        QCOMPARE(q.queryItemValue("MOVE_LNG_X", QUrl::FullyDecoded), QStringLiteral("127.2"));
        QCOMPARE(q.queryItemValue("STOP_LAT_Y", QUrl::FullyDecoded), startY);
        QCOMPARE(q.queryItemValue("STOP_LNG_X", QUrl::FullyDecoded), QStringLiteral("127.1"));
    }

    void orderHistoryFromTheServer()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        const auto rows =
            loadOrderHistory(calls, kvts::quick::demoQuickOrderNo, QStringLiteral("agent01"), QStringLiteral("1"));
        QVERIFY(rows);
        QCOMPARE(s.fx->requests(kOrderHistoryProc).first().values,
                 (QStringList{kvts::quick::demoQuickOrderNo, QStringLiteral("agent01"), QStringLiteral("1")}));
        QCOMPARE(rows->size(), 2);
        // Column 0 is the short form of the change time, "12-01 09:00", while column 5 keeps the
        // full "2025-12-01 09:00:00".
        QCOMPARE(rows->at(0), (QStringList{QStringLiteral("12-01 09:00"), QStringLiteral("1001"),
                                           QStringLiteral("agent01"), QStringLiteral("5"), QStringLiteral("접수"),
                                           QStringLiteral("2025-12-01 09:00:00"), QStringLiteral("02-1555-1234")}));
        // A rider's change shows the rider's name (C_6) as the user.
        QCOMPARE(rows->at(1).value(2), QStringLiteral("김민준"));
        QCOMPARE(rows->at(1).value(6), QStringLiteral("010-2001-0001"));
    }

    // A change history read in part is no history: a refused or unreadable page gives nothing (the window
    // keeps what it showed) and is told; a lost reply gives nothing and is logged.
    void aFailedOrderHistoryReadGivesNothing_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("rows"); // -1: nothing
        QTest::addColumn<bool>("tellFailure");
        QTest::addColumn<bool>("told");
        const QJsonObject change{{QStringLiteral("C_0"), QStringLiteral("2025-12-01 09:00:00")},
                                 {QStringLiteral("C_1"), QStringLiteral("1001")},
                                 {QStringLiteral("C_2"), QStringLiteral("agent01")},
                                 {QStringLiteral("C_3"), QStringLiteral("5")},
                                 {QStringLiteral("C_4"), QStringLiteral("접수")}};
        const QString a = page("1", {change});
        // The same change on two pages counts twice. Unlike the address history, the change
        // history drops no repeats.
        QTest::newRow("read") << QStringList{a, a} << 2 << true << false;
        // An order without changes gives an empty list, which is not the same as nothing: the
        // window may show the empty list but must keep its old rows when it gets nothing.
        QTest::newRow("no changes") << QStringList{page("1")} << 0 << true << false;
        QTest::newRow("no reply") << QStringList{} << -1 << true << false;
        QTest::newRow("refused") << QStringList{page("0")} << -1 << true << true;
        // With tellFailure off the refusal is still logged and still gives nothing; just the
        // message box is left out, so two failures at once do not open two boxes.
        QTest::newRow("refused, beside a failed detail: only logged") << QStringList{page("0")} << -1 << false << false;
        QTest::newRow("refused second page") << QStringList{a, page("0")} << -1 << true << true;
        QTest::newRow("unreadable") << QStringList{QStringLiteral("<html>")} << -1 << true << true;
    }
    void aFailedOrderHistoryReadGivesNothing()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, rows);
        QFETCH(bool, tellFailure);
        QFETCH(bool, told);
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        ScriptedCalls calls;
        calls.pageTexts = pages;
        const auto history = loadOrderHistory(calls, QStringLiteral("Q0001"), QStringLiteral("agent01"),
                                              QStringLiteral("1"), tellFailure);
        QCOMPARE(calls.sent.size(), 1);
        QCOMPARE(history ? int(history->size()) : -1, rows);
        QCOMPARE(calls.boxes, told ? QStringList{QStringLiteral("I:") + LAN_NET_FAIL} : QStringList());
        // The log has entries exactly when the read gave nothing, which covers the lost reply that
        // opens no box.
        QCOMPARE(calls.logs.isEmpty(), rows >= 0);
    }

    void pastOrdersOpenByKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("kind");
        using O = kv::intake::PastOrderOpen;
        QTest::newRow("courier 1005") << "1005" << 0 << int(O::QuickModify);
        QTest::newRow("courier 1004") << "1004" << 0 << int(O::QuickModify);
        QTest::newRow("delivery 1002") << "1002" << 0 << int(O::Modify);
        // An order without a type is treated as 1001 and opens like the delivery type 1002, not
        // like the courier types 1004 and 1005.
        QTest::newRow("empty counts as 1001") << "" << 0 << int(O::Modify);
        QTest::newRow("other kind") << "1009" << 0 << int(O::None);
        // The age is checked besides the type: a courier order that would open today does not open
        // a day later.
        QTest::newRow("yesterday") << "1005" << 1 << int(O::None);
    }
    void pastOrdersOpenByKind()
    {
        QFETCH(QString, type);
        QFETCH(int, daysAgo);
        QFETCH(int, kind);
        // A fixed time keeps the result independent of the day the test runs. At 14:00, the hour
        // taken off below gives 13:00 on the same day, so daysAgo alone decides the date.
        const QDateTime now(QDate(2025, 12, 12), QTime(14, 0));
        // Index 14 is the highest one written below, so the list needs fifteen entries from the
        // start; assigning past the end of a QStringList is not allowed.
        QStringList values(15);
        values[0] = now.addDays(-daysAgo).addSecs(-3600).toString("yyyy-MM-dd HH:mm:ss");
        values[1] = "1001";
        values[13] = "Q251210000123";
        values[14] = type;
        const QStringList row = kv::intake::pastOrderRow(values);
        // The current day is passed a second time as text, so it has to name the same date as now.
        const auto open = quickPastOrderToOpen(row, now, QStringLiteral("2025-12-12"));
        QCOMPARE(int(open.kind), kind);
        if (kind != int(kv::intake::PastOrderOpen::None))
            QCOMPARE(open.shortNum, QStringLiteral("123"));
    }
};

QTEST_MAIN(TstQuickCustomer)
#include "tst_quickcustomer.moc"
