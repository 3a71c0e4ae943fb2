// The customer lookup and save of the intake page against the test server's customer procedures, the
// reading of faulty replies, the goods history's option names and prices, and which past orders open.
#include "../intake_testkit.h"
#include "intake/customer/customerlookup.h"
#include "procs_intake_customer.h"

#include "foundation/records/records.h"
#include "foundation/text/params.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace intaketest;
using namespace kv::intake;

namespace {

// Sets only the number, name and price. The price stays text, and the lookup code has to turn it
// into a number before goodsHistoryOptions can compare a sum.
TGOOD_OP option(const QString &no, const QString &name, const QString &price)
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = no;
    o.OPTION_NAME = name;
    o.OPTION_PRICE = price;
    return o;
}

// The store the expected names and prices are worked out from. The loop gives the three goods
// 8500, 9000 and 9500, and only the first has options: 11 adds 2000, 21 adds 1000 and 31 adds 500.
// Changing a number here changes the sums in goodsHistoryOptions_data and the 8500 in
// memberFromServer.
TST_LIST demoStore()
{
    TST_LIST st;
    st.ST_CODE = QStringLiteral("S000001");
    for (int i = 1; i <= 3; ++i) {
        TGOODS_LIST g;
        // Gives 00001 to 00003. The fixed zeros make a five-digit number only while i has one
        // digit.
        g.ST_GOODS_NO = QStringLiteral("0000") + QString::number(i);
        g.GOODS_NAME = QStringLiteral("메뉴 1-%1").arg(i);
        g.ORD_PRICE = QString::number(8000 + i * 500);
        st.GOODS_LIST << g;
    }
    // The reference is taken after the loop because a further append could move the list's
    // elements and leave it dangling.
    TGOODS_LIST &g = st.GOODS_LIST[0];
    g.OP1 = {option(QStringLiteral("11"), QStringLiteral("순살"), QStringLiteral("2000"))};
    g.OP2 = {option(QStringLiteral("21"), QStringLiteral("곱빼기"), QStringLiteral("1000"))};
    g.OP3 = {option(QStringLiteral("31"), QStringLiteral("치즈"), QStringLiteral("500"))};
    return st;
}

// Builds one reply page as the procedures send it. The message is the same whatever the code, so
// OUT_CODE alone tells a good page from a refused one, and a test can see whether the message is
// wrongly used on success. Both row arrays are present even when empty.
QString page(const QString &code, const QJsonArray &row1 = {}, const QJsonArray &row2 = {})
{
    QJsonObject p{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("조회 실패")}};
    p.insert(QStringLiteral("OUT_ROW1"), row1);
    p.insert(QStringLiteral("OUT_ROW2"), row2);
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

} // namespace

// Three kinds of test share this class. Those with ScriptedCalls feed prepared replies and look at
// what was sent, logged and shown; those with a Session and RecordingCalls go through the test
// server; the rest call a function directly with plain values. Qt Test runs a slot once for each
// row of the slot with the same name and the ending _data.
class TstCustomerLookup : public QObject
{
    Q_OBJECT
private slots:
    // The expected text has the separator after each value, the last one included, so the first
    // row gives S000001│01012345678│. The rows with empty params stand for input that must stop
    // the lookup before a call is made.
    void parametersAreStoreAndDigits_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("params"); // empty: nothing is sent
        const QString s = QStringLiteral("\u2502");
        QTest::newRow("dashes and blanks") << "S000001"
                                           << " 010-1234 -5678 " << QStringLiteral("S000001") + s + "01012345678" + s;
        // Only the digits remain, in their order: 02, 555, 12 and 34 become 025551234.
        QTest::newRow("letters dropped") << "S000001"
                                         << "(02)555-12ab34" << QStringLiteral("S000001") + s + "025551234" + s;
        QTest::newRow("empty phone") << "S000001"
                                     << " - " << QString();
        QTest::newRow("no store") << ""
                                  << "01012345678" << QString();
        // The store is not empty here, so a plain test for emptiness would let this label through
        // as if it were a store code.
        QTest::newRow("design text as store") << "가맹점코드"
                                              << "01012345678" << QString();
    }
    void parametersAreStoreAndDigits()
    {
        QFETCH(QString, store);
        QFETCH(QString, phone);
        QFETCH(QString, params);
        ScriptedCalls calls;
        // A good page is ready even for the rows that send nothing, so an empty result there comes
        // from the refused input and not from a lack of reply.
        calls.pageTexts = {page(QStringLiteral("1"))};
        const TST_LIST st = demoStore();
        const auto res = loadCustomer(calls, store, phone, &st);
        QCOMPARE(res.has_value(), !params.isEmpty());
        // Comparing the whole list checks the number of calls too: exactly one lookup, or none. An
        // entry is the procedure name, a colon and the joined parameters.
        QCOMPARE(calls.sent, params.isEmpty() ? QStringList() : QStringList{kCustomerLookupProc + ":" + params});
    }

    // A lookup that cannot go for want of a store says why; with a store, or without a number, nothing is
    // said (the lookup goes, or there is nothing to look up).
    void lookupWithoutStoreIsTold_data()
    {
        // The number matters before the store: without digits nothing is said, even when the store
        // is missing as well. With a number and no usable store, the listed flag picks between
        // having no store at all and not having chosen one.
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("told"); // a part of the text; empty: nothing is said
        QTest::newRow("no store listed (an agent after login)")
            << ""
            << "010-1234-5678" << false << "주문받을 수 있는 가맹점이 없어";
        QTest::newRow("stores listed, none chosen") << ""
                                                    << "01012345678" << true << "가맹점을 선택한 뒤 조회하세요";
        QTest::newRow("design text as store") << "가맹점코드"
                                              << "01012345678" << true << "가맹점을 선택한 뒤";
        QTest::newRow("store chosen") << "S000001"
                                      << "01012345678" << true << "";
        QTest::newRow("no number typed") << ""
                                         << " - " << false << "";
    }
    void lookupWithoutStoreIsTold()
    {
        QFETCH(QString, store);
        QFETCH(QString, phone);
        QFETCH(bool, listed);
        QFETCH(QString, told);
        const QString text = customerLookupWithoutStoreText(store, phone, listed);
        // The empty case needs its own check, because contains() is true for an empty text and
        // would accept whatever message came back.
        if (told.isEmpty())
            QVERIFY2(text.isEmpty(), qPrintable(text));
        else
            QVERIFY2(text.contains(told), qPrintable(text));
    }

    // Follows a known customer from the request as the server received it to the record, past
    // orders, destination and goods. The phone is typed with dashes to show that they are gone by
    // the time the request arrives.
    void memberFromServer()
    {
        Session s;
        // A failed QVERIFY leaves the slot, so the remaining steps do not run without a
        // connection.
        QVERIFY(s.connected);
        RecordingCalls calls;
        const TST_LIST st = demoStore();
        const auto res = loadCustomer(calls, QStringLiteral("S000001"), QStringLiteral("010-1234-5678"), &st);
        QVERIFY(res.has_value());
        const kvts::Request req = s.fx->lastRequest(kCustomerLookupProc);
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(req.values, (QStringList{"S000001", "01012345678"}));
        QCOMPARE(req.callType, QStringLiteral("ADM1"));
        QVERIFY(!res->failed);
        // Has to come before the field checks, since reading through an empty optional is
        // undefined.
        QVERIFY(res->record.has_value());
        QCOMPARE(res->record->NAME, QStringLiteral("김민수"));
        QCOMPARE(res->record->CU_NO, QStringLiteral("C000101"));
        QVERIFY(res->record->appMember);
        // The record holds this amount with its thousands comma, so it is compared as text. Code
        // that needs to calculate with it must remove the comma first.
        QCOMPARE(res->record->VELTO_PAY, QStringLiteral("12,500"));
        QCOMPARE(res->record->APP_AUTH_DT, QStringLiteral("2025-03-14\n09:30"));
        QCOMPARE(res->record->membership, QStringLiteral("1"));
        QCOMPARE(res->record->USE_CNT, QStringLiteral("12"));
        QCOMPARE(res->orders.size(), 2);
        // The first past order becomes the destination.
        QVERIFY(res->destination.has_value());
        QCOMPARE(res->destination->CTE_ADDR_NAME, QStringLiteral("서울특별시 강남구 테헤란로 142"));
        QCOMPARE(res->destination->CTE_ADDR_NAME_OLD, QStringLiteral("서울특별시 강남구 역삼동 736-1"));
        QCOMPARE(res->destination->CM_ADDR_DETAIL, QStringLiteral("아크플레이스 12층"));
        // Y is the latitude and X the longitude. Both are plain texts, so nothing but these two
        // checks would notice if they were swapped.
        QCOMPARE(res->destination->CTE_CU_MAP_Y, QStringLiteral("37.4995"));
        QCOMPARE(res->destination->CTE_CU_MAP_X, QStringLiteral("127.0330"));
        QCOMPARE(res->orders.at(0).at(PO_RIDER_TEL), QStringLiteral("010-5555-0101"));
        // The row has its full PO_COUNT columns, so a PO_ index stays within the list even where a
        // column is empty.
        QCOMPARE(res->orders.at(0).size(), int(PO_COUNT));
        // The goods history came on a second page.
        QCOMPARE(res->goods.size(), 2);
        QCOMPARE(res->goods.at(0).name, QStringLiteral("메뉴 1-1"));
        QCOMPARE(res->goods.at(0).count, 3);
        // The price is for one piece: the count of 3 does not multiply the 8500 of the first goods
        // in demoStore.
        QCOMPARE(res->goods.at(0).price, 8500);
        QVERIFY(calls.logs.isEmpty());
    }

    // A number without a customer record is a normal answer, not a failure: the result has a
    // value, failed stays false and only the record is missing. The first number still has goods
    // history, so goods must be read without depending on a record, while the second has nothing
    // at all.
    void numbersWithoutRecord()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        const TST_LIST st = demoStore();
        const auto noRecord = loadCustomer(calls, QStringLiteral("S000001"), kvts::intake::demoNoRecordPhone, &st);
        QVERIFY(noRecord.has_value());
        QVERIFY(!noRecord->record.has_value());
        QCOMPARE(noRecord->goods.size(), 1);
        QVERIFY(!noRecord->destination.has_value());
        const auto unknown = loadCustomer(calls, QStringLiteral("S000001"), QStringLiteral("0100000000"), &st);
        QVERIFY(unknown.has_value());
        QVERIFY(!unknown->record.has_value());
        QVERIFY(unknown->orders.isEmpty() && unknown->goods.isEmpty());
        QVERIFY(!unknown->failed);
    }

    // A lookup that failed says so (never silently, which would leave the page as for a number without a
    // customer): the network text when no reply came, the failure with the server's or the reply's text
    // otherwise.
    void faultyReplies_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("replied");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("orders");
        QTest::addColumn<QString>("box"); // "net": the network text; else the text after the failure line
        // An order row is a single string with its fields split by the separator. Empty fields
        // keep their place, as between 4001 and the old address, because the position decides
        // which column a value belongs to.
        const QJsonArray order{
            QStringLiteral("2025-01-01 10:00:00│4001││구주소│1000│기사│010││││37.5│127.0│1001│신주소│D250101000001│")};
        // The result has no value in this row, so its failed and orders columns are not compared.
        QTest::newRow("no reply") << QStringList() << false << false << "CS01_03_V02 ERR[NO RESULT]" << 0 << "net";
        QTest::newRow("refused") << QStringList{page(QStringLiteral("0"))} << true << true
                                 << "CS01_03_V02 is Fail 0:조회 실패" << 0 << "조회 실패";
        // The second page ends the lookup with code 9, yet the order from the first page stays in
        // the result. The caller therefore gets failed set together with one order and must not
        // take rows as proof of success.
        QTest::newRow("later page refused, earlier rows kept")
            << QStringList{page(QStringLiteral("1"), {}, order), page(QStringLiteral("9"))} << true << true
            << "CS01_03_V02 is Fail 9:조회 실패" << 1 << "조회 실패";
        // The log is compared only by its beginning, so the detail after "is Fail " is left open
        // here. The box text is taken from the function for that fault and follows its wording.
        QTest::newRow("not json") << QStringList{QStringLiteral("<html>")} << true << true << "CS01_03_V02 is Fail "
                                  << 0 << kv::replyFaultUserText(kv::ReplyFault::NotAnObject);
    }
    void faultyReplies()
    {
        QFETCH(QStringList, pages);
        QFETCH(bool, replied);
        QFETCH(bool, failed);
        QFETCH(QString, log);
        QFETCH(int, orders);
        QFETCH(QString, box);
        // The globals are reset and the message set applied for each row, so the texts compared
        // below do not depend on what an earlier test left behind.
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        ScriptedCalls calls;
        calls.pageTexts = pages;
        const TST_LIST st = demoStore();
        const auto res = loadCustomer(calls, QStringLiteral("S000001"), QStringLiteral("01012345678"), &st);
        QCOMPARE(res.has_value(), replied);
        // One failed lookup writes one log line and shows one box, even when a good page came
        // before the refused one.
        QCOMPARE(calls.logs.size(), 1);
        QVERIFY2(calls.logs.at(0).startsWith(log), qPrintable(calls.logs.at(0)));
        const QString told = box == QLatin1String("net") ? LAN_NET_FAIL : LAN_FAIL + QLatin1Char('\n') + box;
        // A recorded box is its kind letter, a colon and the text. The network text stands alone,
        // while other failures put the reason on a second line.
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + told});
        if (res) {
            QCOMPARE(res->failed, failed);
            QCOMPARE(res->orders.size(), orders);
            QVERIFY(!res->record.has_value());
        }
    }

    // The values are the goods number, option 1, option 2, the count, option 3 and a last one that
    // is 0 throughout. The count sits between the options, so the options are not consecutive. A 0
    // means no option.
    void goodsHistoryOptions_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << QStringList{"00002", "0", "0", "2", "0", "0"} << true << "메뉴 1-2" << 9000 << 2;
        QTest::newRow("options 1 and 2") << QStringList{"00001", "11", "21", "1", "0", "0"} << true
                                         << "메뉴 1-1(순살,곱빼기)" << 8500 + 3000 << 1;
        // Option 99 is unknown, so the names end after the first one, and option 31 is not named
        // although it exists. Its price still counts: 8500 + 2000 + 500 = 11000.
        QTest::newRow("option 2 missing stops the names")
            << QStringList{"00001", "11", "99", "1", "31", "0"} << true << "메뉴 1-1(순살)" << 8500 + 2500 << 1;
        // With option 1 unknown no name is added, but options 21 and 31 are still charged: 8500 +
        // 1000 + 500 = 10000. The empty count is read as 1.
        QTest::newRow("option 1 missing: name alone, price still counts")
            << QStringList{"00001", "98", "21", "", "31", "0"} << true << "메뉴 1-1" << 8500 + 1500 << 1;
        // The name, price and count are fillers here, because the test returns before comparing
        // them.
        QTest::newRow("unknown goods dropped")
            << QStringList{"77777", "0", "0", "1", "0", "0"} << false << "" << 0 << 0;
    }
    void goodsHistoryOptions()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, kept);
        QFETCH(QString, name);
        QFETCH(int, price);
        QFETCH(int, count);
        const TST_LIST st = demoStore();
        const auto row = goodsHistoryRow(values, &st);
        QCOMPARE(row.has_value(), kept);
        if (!row)
            return;
        QCOMPARE(row->name, name);
        QCOMPARE(row->price, price);
        QCOMPARE(row->count, count);
        // Without a store list even a row that was just accepted gives nothing, since the name and
        // price have to be found in that list.
        QVERIFY(!goodsHistoryRow(values, nullptr).has_value());
    }

    // Saves through the test server and then looks the customer up again, so the change is seen in
    // what the server returns and not only in what was sent.
    void saveChangesTheRecord()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        RereadGate gate;
        int reads = 0;
        // The name goes in with blanks around it and the phone with dashes, and both arrive
        // cleaned. The last argument reads the customer again and is only for an unknown outcome,
        // so its counter must still be 0 after a plain success.
        QVERIFY(saveCustomer(calls,
                             {QStringLiteral("S000001"), QStringLiteral("010-1234-5678"), QStringLiteral("agent01"),
                              QStringLiteral("  김민수님 "), QStringLiteral("문 앞")},
                             gate, [&] { return ++reads > 0; }));
        QCOMPARE(s.fx->lastRequest(kCustomerSaveProc).values,
                 (QStringList{"S000001", "01012345678", "agent01", "김민수님", "문 앞"}));
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + LAN_SAVED});
        QCOMPARE(reads, 0);
        // The next lookup shows the saved name.
        const TST_LIST st = demoStore();
        const auto res = loadCustomer(calls, QStringLiteral("S000001"), QStringLiteral("01012345678"), &st);
        QVERIFY(res && res->record);
        QCOMPARE(res->record->NAME, QStringLiteral("김민수님"));
        QCOMPARE(res->record->CU_MEMO, QStringLiteral("문 앞"));
    }

    // The record save and the save of the name typed on an order's page: done, refused with the server's
    // text, unknown (told after the customer was read again, never sent again), or not sent at all.
    void saveOutcomes_data()
    {
        // Picks which of the two saves runs. Both use the same procedure but differ in what they
        // tell: the record save confirms success, while the name save after an order is silent on
        // success and points to the customer tab on a refusal.
        QTest::addColumn<bool>("orderName"); // saveOrderCustomerName after a new order
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("box"); // "unknown": the unknown-outcome text, after one reading
        const QString again = QStringLiteral("\n고객정보 탭에서 다시 저장하세요.");
        const QString refused = page(QStringLiteral("0"));
        const QString saved = page(QStringLiteral("1"));
        QTest::newRow("record saved") << false << saved << "홍길동" << true << QStringLiteral("I:") + LAN_SAVED;
        QTest::newRow("record refused") << false << refused << "홍길동" << true
                                        << QStringLiteral("E:") + LAN_FAIL + "\n조회 실패";
        QTest::newRow("record, no reply") << false << ""
                                          << "홍길동" << true << "unknown";
        QTest::newRow("record, unreadable reply") << false << "<html>"
                                                  << "홍길동" << true << "unknown";
        // Code 999 is a readable reply but still counts as unknown, unlike 0, which is a definite
        // refusal. Treating it as refused would tell the user that nothing was saved without
        // knowing it.
        QTest::newRow("record, 999") << false << QStringLiteral("{\"OUT_CODE\":\"999\",\"OUT_MSG\":\"x\"}") << "홍길동"
                                     << true << "unknown";
        // A separator inside the name would split it into two parameters and shift the memo behind
        // it, so nothing is sent. The scripted answer is a success to show that it is not used.
        QTest::newRow("record, separator typed")
            << false << saved << "홍\u2502길동" << false << QStringLiteral("I:") + kv::kSeparatorRefused;
        QTest::newRow("order name saved") << true << saved << "홍길동" << true << QString();
        // The text says first that the order was accepted, so that the user does not enter it a
        // second time because of the name.
        QTest::newRow("order name refused")
            << true << refused << "홍길동" << true
            << QStringLiteral("E:주문은 접수되었으나 고객명을 저장하지 못했습니다.\n조회 실패") + again;
        QTest::newRow("order name, no reply") << true << ""
                                              << "홍길동" << true << "unknown";
        QTest::newRow("order name, separator typed")
            << true << saved << "홍\u2502길동" << false << QStringLiteral("I:고객명을 저장하지 못했습니다.") + again;
    }
    void saveOutcomes()
    {
        QFETCH(bool, orderName);
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QFETCH(bool, sent);
        QFETCH(QString, box);
        kv::resetGlobals();
        kv::applyMessageSet(kv::MessageSet::First);
        const bool unknown = box == QLatin1String("unknown");
        // The word in the data row is replaced only here, after the message set has been applied.
        if (unknown)
            box = kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText();
        ScriptedCalls calls;
        calls.answer = answer;
        RereadGate gate;
        int reads = 0;
        // Starts at -1 so that a reading that never ran cannot be mistaken for one that ran before
        // any box was shown, which gives 0.
        qsizetype boxesAtRead = -1;
        // Notes how many boxes had been shown when the reading began and reports it as successful,
        // which lets the gate open again.
        const auto reread = [&] {
            ++reads;
            boxesAtRead = calls.boxes.size();
            return true;
        };
        const CustomerSave record{QStringLiteral("S000001"), QStringLiteral("01012345678"), QStringLiteral("a"), name,
                                  QString()};
        // The name save's result is not looked at, so its outcome is judged by the calls and boxes
        // below. The record save returns true only when the saved text is shown; the separator row
        // also has an information box but must return false.
        if (orderName)
            saveOrderCustomerName(calls, record, true, gate, reread);
        else
            QCOMPARE(saveCustomer(calls, record, gate, reread), box.startsWith(QStringLiteral("I:") + LAN_SAVED));
        // An unknown outcome also ends with one call sent, which rules out an automatic repeat.
        QCOMPARE(calls.sent.size(), sent ? 1 : 0);
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(reads, unknown ? 1 : 0);
        if (unknown) {
            QCOMPARE(boxesAtRead, 0); // read again before the user is told
            bool logged = false;
            for (const QString &l : calls.logs)
                logged = logged || l.startsWith(kCustomerSaveProc + QStringLiteral(" outcome unknown"));
            QVERIFY2(logged, qPrintable(calls.logs.join(QLatin1Char('\n'))));
        }
        // Holds for each row: either no reading was owed, or it was done and succeeded within the
        // same call.
        QVERIFY(!gate.rereadDue());
    }

    // The server saved the record and its reply was lost: the user is told the outcome is unknown, the
    // record is read again, and nothing is sent again. When that reading is lost too, the next save only
    // reads the record and sends nothing; once it was read, a save goes out again.
    void lostSaveReadsTheRecordAgainBeforeAnotherSave()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        RereadGate gate;
        const TST_LIST st = demoStore();
        std::optional<CustomerRecord> shown;
        const auto reread = [&] {
            const auto res = loadCustomer(calls, QStringLiteral("S000001"), QStringLiteral("01012345678"), &st);
            // A reading without a reply or with a failed page must return false. Returning true
            // would clear the gate while the page still shows the old record.
            if (!res || res->failed)
                return false;
            shown = res->record;
            return true;
        };
        const CustomerSave record{QStringLiteral("S000001"), QStringLiteral("01012345678"), QStringLiteral("agent01"),
                                  QStringLiteral("박서준"), QStringLiteral("벨 누르기")};
        // The server stores the record and only then loses the reply, and the lookup that follows
        // is lost too. The later calls in this test succeed, so each fault acts once.
        s.fx->scriptFault(kCustomerSaveProc, kvts::Fault::appliedThenDrop());
        s.fx->scriptFault(kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        QVERIFY(!saveCustomer(calls, record, gate, reread));
        QCOMPARE(s.fx->requests(kCustomerSaveProc).size(), 1);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 1);
        QVERIFY(gate.rereadDue());
        // The order shows the steps: the lost reading reports its network failure first, and the
        // unknown outcome is told after it.
        QCOMPARE(calls.boxes, (QStringList{QStringLiteral("I:") + LAN_NET_FAIL,
                                           kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText()}));
        // The next press reads the record (the save had been applied) and sends nothing.
        calls.boxes.clear();
        // The same call now only reads. It returns false because it saved nothing, even though the
        // record on the server already has the new name.
        QVERIFY(!saveCustomer(calls, record, gate, reread));
        QCOMPARE(s.fx->requests(kCustomerSaveProc).size(), 1);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 2);
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(shown);
        QCOMPARE(shown->NAME, QStringLiteral("박서준"));
        QCOMPARE(shown->CU_MEMO, QStringLiteral("벨 누르기"));
        QVERIFY(!gate.rereadDue());
        // Now the user may save again, deliberately.
        QVERIFY(saveCustomer(calls, record, gate, reread));
        // The count goes from 1 to 2 only with the third press, after the reading had cleared the
        // gate.
        QCOMPARE(s.fx->requests(kCustomerSaveProc).size(), 2);
    }

    // An order opens only when it was taken on the current business day, its type allows it and
    // its number gives a short number other than 0. Leading zeros are dropped, so D2603000042
    // gives 42.
    void pastOrderOpens_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shortNum");
        // Now is 2026-03-10 12:00, business day 2026-03-10.
        QTest::newRow("today, delivery") << "2026-03-10 11:00:00"
                                         << "1001"
                                         << "D2603000042" << int(PastOrderOpen::Modify) << "42";
        QTest::newRow("no type counts as delivery") << "2026-03-10 11:00:00"
                                                    << ""
                                                    << "D2603000042" << int(PastOrderOpen::Modify) << "42";
        // This type opens as a different kind. At 06:00 the order already belongs to the new
        // business day.
        QTest::newRow("courier type") << "2026-03-10 06:00:00"
                                      << "1006"
                                      << "D2603000007" << int(PastOrderOpen::QuickModify) << "7";
        // The calendar date equals the business day, so comparing dates alone would open this
        // order. The day changes somewhere between this row and the 06:00 one.
        QTest::newRow("04:30 belongs to yesterday") << "2026-03-10 04:30:00"
                                                    << "1001"
                                                    << "D2603000042" << int(PastOrderOpen::None) << "";
        QTest::newRow("other day") << "2026-03-09 11:00:00"
                                   << "1001"
                                   << "D2603000042" << int(PastOrderOpen::None) << "";
        QTest::newRow("type 1004") << "2026-03-10 11:00:00"
                                   << "1004"
                                   << "D2603000042" << int(PastOrderOpen::None) << "";
        QTest::newRow("type 1009") << "2026-03-10 11:00:00"
                                   << "1009"
                                   << "D2603000042" << int(PastOrderOpen::None) << "";
        QTest::newRow("short number 0") << "2026-03-10 11:00:00"
                                        << "1001"
                                        << "D26030" << int(PastOrderOpen::None) << "";
        // A time that cannot be read must not count as today.
        QTest::newRow("unreadable time") << "어제"
                                         << "1001"
                                         << "D2603000042" << int(PastOrderOpen::None) << "";
    }
    void pastOrderOpens()
    {
        QFETCH(QString, taken);
        QFETCH(QString, type);
        QFETCH(QString, ordNo);
        QFETCH(int, kind);
        QFETCH(QString, shortNum);
        // The row gets its full length at once, filled with empty strings, so the columns can be
        // set by index and the others read as empty.
        QStringList row(PO_COUNT);
        row[PO_TIME2] = taken;
        row[PO_ORD_TYPE_CD] = type;
        row[PO_ORD_NO] = ordNo;
        row[PO_STATUS] = QStringLiteral("4001");
        // The time and the business day are passed in, so the rows give the same result whenever
        // the test runs.
        const PastOrderOpen open =
            pastOrderToOpen(row, QDateTime(QDate(2026, 3, 10), QTime(12, 0)), QStringLiteral("2026-03-10"));
        QCOMPARE(int(open.kind), kind);
        QCOMPARE(open.shortNum, shortNum);
        // For an order that does not open, the order number and status are left unchecked; callers
        // should go by the kind first.
        if (kind != PastOrderOpen::None) {
            QCOMPARE(open.ordNo, ordNo);
            QCOMPARE(open.status, QStringLiteral("4001"));
        }
    }
};

// Runs with a core application only, so the test needs no display. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TstCustomerLookup)
#include "tst_customerlookup.moc"
