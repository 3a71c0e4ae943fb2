// The save of a modified order: its request values and the order of its requests, with the failures
// that keep the page open.
#include "intake/save/modifysave.h"

#include "foundation/system/messages.h"
#include "foundation/text/params.h"

#include <QHash>
#include <QTest>

using namespace kv::intake;

namespace {

// Calls answered per procedure (empty: no reply); every request is recorded in order.
class ProcCalls : public IntakeCalls
{
public:
    // A procedure with no entry in answers gets a null string, which the save reads as no reply,
    // so a test must set an answer for each procedure it expects to succeed.
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        sent << proc;
        params_ << params;
        return answers.value(proc);
    }
    QList<QByteArray> pages(const QString &, const QString &, const QString &, const QString &, int) override
    {
        return {};
    }
    // Kind and text are kept as one string such as "E:...", so a single comparison checks both the
    // icon and the wording. The answer is 1 for every kind of box.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
    QHash<QString, QString> answers;
    // The steps in flow() also append their names to sent, which puts procedures and page steps
    // into one sequence and lets their relative order be compared.
    QStringList sent, params_, boxes, logs;
};

// OUT_CODE "1" is the accepted reply. The refusal below carries an OUT_MSG, which the tests expect
// to find again in the box and in the log.
const QString kOk = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
const QString kRefuse = QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"처리불가"})");

// A complete, valid order that the tests share. The values are chosen so that a conversion shows
// in the result: a phone with dashes, a memo and a name with outer blanks, and a fee with a store
// support to take off. A test that needs a bad value changes it in its own copy.
ModifyOrderFields fields()
{
    ModifyOrderFields f;
    f.ordNo = QStringLiteral("D1");
    f.userId = QStringLiteral("agent");
    f.userKind = QStringLiteral("5");
    f.storedOrderType = QStringLiteral("1001");
    f.status = QStringLiteral("1001");
    f.orderType = QStringLiteral("1001");
    f.pathCd = QStringLiteral("1");
    f.phone = QStringLiteral("010-1234-5678");
    f.remarks = QStringLiteral("문 앞");
    f.mapX = QStringLiteral("127.1");
    f.mapY = QStringLiteral("37.5");
    f.goodsAmt = QStringLiteral("18000");
    f.amount = QStringLiteral("21000");
    f.chargeType = QStringLiteral("2");
    f.payType = QStringLiteral("1014");
    f.fee = QStringLiteral("3500");
    f.storeSupport = QStringLiteral("500");
    f.goodsSummary = QStringLiteral("치킨외 1건");
    f.addr10 = QString(60, QChar(0xAC00)); // 180 bytes in UTF-8
    f.distributorSupport = QStringLiteral("700");
    f.cuMemo = QStringLiteral("  메모  ");
    f.cupTotal = QStringLiteral("1000");
    f.custName = QStringLiteral(" 홍길동 ");
    return f;
}

} // namespace

// The value lists and small derivations are checked on their own; the save as a whole runs against
// ProcCalls, with the page's part played by lambdas. No test keeps state for the next one, except
// for the message set applied at the start.
class TstModifySave : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first _data function, so expected texts that rows read while
    // they are built, such as LAN_NET_FAIL, are read after the set is applied.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    // The request values are told apart by position alone, so each row pins one position together
    // with the length of the whole list. A value added or dropped changes the length, and one
    // moved shows at its position.
    void values_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position"); // 1-based
        QTest::addColumn<QString>("value");
        QTest::newRow("order number") << false << 69 << 1 << "D1";
        QTest::newRow("stored order type") << false << 69 << 4 << "1001";
        QTest::newRow("phone digits") << false << 69 << 8 << "01012345678";
        QTest::newRow("phone digits again") << false << 69 << 9 << "01012345678";
        QTest::newRow("remarks") << false << 69 << 11 << "문 앞";
        QTest::newRow("coordinate flag") << false << 69 << 25 << "1";
        QTest::newRow("prepaid pay kind") << false << 69 << 29 << "1014";
        QTest::newRow("constant 2") << false << 69 << 36 << "2";
        // 3500 less the store support of 500 gives 3000. The same-day list further down sends 3500
        // from the same fields, so the support is taken off in the ordinary request only.
        QTest::newRow("fee without store support") << false << 69 << 37 << "3000";
        QTest::newRow("summary") << false << 69 << 39 << "치킨외 1건";
        // Each syllable takes 3 bytes in UTF-8, so the 60 given (180 bytes) come back as 33 whole
        // ones (99 bytes), with no character split at the cut.
        QTest::newRow("address name cut") << false << 69 << 44 << QString(33, QChar(0xAC00));
        QTest::newRow("distributor support") << false << 69 << 63 << "700";
        QTest::newRow("memo trimmed") << false << 69 << 65 << "메모";
        QTest::newRow("cup total") << false << 69 << 69 << "1000";
        QTest::newRow("same-day order type") << true << 40 << 4 << "1001";
        QTest::newRow("same-day order type again") << true << 40 << 6 << "1001";
        QTest::newRow("same-day name") << true << 40 << 10 << "홍길동";
        QTest::newRow("same-day pay") << true << 40 << 24 << "1001";
        QTest::newRow("same-day fee as shown") << true << 40 << 31 << "3500";
    }
    void values()
    {
        QFETCH(bool, sameDay);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, value);
        const QStringList v = sameDay ? sameDayModifyValues(fields()) : modifyOrderValues(fields());
        // The length is compared first because a failed QCOMPARE leaves the function, so at()
        // below is not reached with a position beyond a list that is too short.
        QCOMPARE(v.size(), count);
        QCOMPARE(v.at(position - 1), value);
    }

    void derived()
    {
        // With X missing the flag is "3", although Y is present; with both coordinates it is "1",
        // as in the values rows.
        QCOMPARE(coordinateFlag(QString(), QStringLiteral("37.5")), QStringLiteral("3"));
        // A store support that is not a number takes nothing off: the fee stays at 3500.
        QCOMPARE(feeWithoutStoreSupport(QStringLiteral("3500"), QStringLiteral("x")), QStringLiteral("3500"));
        // With the first argument false, the pay type 1014 is not kept: the pair starts with "1",
        // and the last argument decides between 1001 and 1002. The extra parentheses around the
        // expected pair keep the comma between its template arguments from splitting the macro's
        // arguments.
        QCOMPARE(modifyPayTypes(false, QStringLiteral("1014"), true),
                 (QPair<QString, QString>(QStringLiteral("1"), QStringLiteral("1001"))));
        QCOMPARE(modifyPayTypes(false, QStringLiteral("1014"), false),
                 (QPair<QString, QString>(QStringLiteral("1"), QStringLiteral("1002"))));
        // The number has 16 digits, one more than the 15 allowed, and so gives no value.
        QVERIFY(!modifyPhoneDigits(QStringLiteral("0101234567890123")));
    }

    // The requests in order and the result, for each answer of the server.
    void flow_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<int>("goods"); // what the goods lines gave
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("box");

        // The short names keep the expected sequences readable: header, deletion, the confirm step
        // and the goods step, the last two being the names the lambdas in flow() record.
        const QString h = kModifyOrderProc, d = kGoodsDeleteProc, c = QStringLiteral("confirm"),
                      g = QStringLiteral("goods");
        // The outcomes travel through the table as int and are cast back to kv::OutcomeKind in the
        // goods step.
        const int done = int(kv::OutcomeKind::Done), refused = int(kv::OutcomeKind::Refused),
                  unknown = int(kv::OutcomeKind::Unknown);
        const QString unknownBox = "E:" + kv::unknownOutcomeText();
        // With the goods untouched, neither the deletion nor the goods lines go out, and confirm
        // follows the header directly. With them touched, the old lines are deleted before the new
        // ones are sent.
        QTest::newRow("untouched goods") << false << false << kOk << kOk << done << QStringList{h, c} << true << "";
        QTest::newRow("touched goods") << false << true << kOk << kOk << done << QStringList{h, d, g, c} << true << "";
        QTest::newRow("same-day touched")
            << true << true << kOk << kOk << done << QStringList{kSameDayModifyProc, kSameDayGoodsDeleteProc, g, c}
            << true << "";
        // A refused line makes the save fail, yet confirm still runs because the header was
        // already accepted. The flow adds no box of its own here, and nothing is read again since
        // the outcome is known.
        QTest::newRow("a goods line refused")
            << false << true << kOk << kOk << refused << QStringList{h, d, g, c} << false << "";
        // A lost reply leaves the order unknown: the user is told so and the page reads it again; the page
        // never calls the save done.
        const QString r = QStringLiteral("reread");
        QTest::newRow("a goods line's reply lost")
            << false << true << kOk << kOk << unknown << QStringList{h, d, g, c, r} << false << unknownBox;
        // Once the deletion has failed the goods lines are not sent, whether it was refused or its
        // outcome is unknown. Confirm runs in both cases; only the unknown outcome adds the
        // reading again after it.
        QTest::newRow("deletion refused")
            << false << true << kOk << kRefuse << done << QStringList{h, d, c} << false << "E:실패했습니다.\n처리불가";
        QTest::newRow("deletion unanswered")
            << false << true << kOk << QString() << done << QStringList{h, d, c, r} << false << unknownBox;
        QTest::newRow("deletion not JSON") << false << true << kOk << QStringLiteral("<oops>") << done
                                           << QStringList{h, d, c, r} << false << unknownBox;
        // A refused header stops the save before the deletion even though the goods were touched,
        // but confirm is still called. An unknown header outcome skips confirm and goes straight
        // to the reading again.
        QTest::newRow("header refused") << false << true << kRefuse << kOk << done << QStringList{h, c} << false
                                        << "E:실패했습니다.\n처리불가";
        QTest::newRow("header unanswered")
            << false << false << QString() << kOk << done << QStringList{h, r} << false << unknownBox;
        QTest::newRow("header not JSON") << false << false << QStringLiteral("<oops>") << kOk << done
                                         << QStringList{h, r} << false << unknownBox;
    }
    void flow()
    {
        QFETCH(bool, sameDay);
        QFETCH(bool, touched);
        QFETCH(QString, header);
        QFETCH(QString, deletion);
        QFETCH(int, goods);
        QFETCH(QStringList, sent);
        QFETCH(bool, result);
        QFETCH(QString, box);
        ProcCalls calls;
        // Only the procedures that belong to the row's kind of order are answered. A save that
        // called the other kind's procedure would get no reply, and its name would also show in
        // sent.
        calls.answers[sameDay ? kSameDayModifyProc : kModifyOrderProc] = header;
        calls.answers[sameDay ? kSameDayGoodsDeleteProc : kGoodsDeleteProc] = deletion;
        // The lambdas hold calls and goods by reference, so the steps are valid only while this
        // function runs.
        ModifySaveSteps steps;
        steps.sendGoods = [&] {
            calls.sent << QStringLiteral("goods");
            return kv::OutcomeKind(goods);
        };
        steps.confirm = [&] {
            calls.sent << QStringLiteral("confirm");
            return true;
        };
        steps.reread = [&] { calls.sent << QStringLiteral("reread"); };
        QCOMPARE(saveModifiedOrder(calls, fields(), sameDay, touched, steps), result);
        QCOMPARE(calls.sent, sent);
        // An empty box column means that no box at all may appear; otherwise exactly one is
        // expected, so a failure reported twice also fails the row.
        if (box.isEmpty())
            QVERIFY(calls.boxes.isEmpty());
        else
            QCOMPARE(calls.boxes, QStringList{box});
        // The log is checked for two header failures. Without a reply, the line must be the only
        // one; for a refusal it is enough that the line is among those logged. Both name the
        // ordinary procedure, since no same-day row has a failing header.
        if (header.isEmpty())
            QCOMPARE(calls.logs, QStringList{kModifyOrderProc + QStringLiteral(" outcome unknown: no reply")});
        if (header == kRefuse)
            QVERIFY(calls.logs.contains(kModifyOrderProc + QStringLiteral(" refused 0:처리불가")));
    }

    // The shared reading of a blocking intake reply: what each failure logs and shows, in which icon.
    void acceptedReplyFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("logRefusal");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QStringList>("boxes");

        const QString p = QStringLiteral("PROC");
        QTest::newRow("accepted") << kOk << "E" << true << true << QStringList() << QStringList();
        // The row asks for icon "E" and still expects "I", so the icon argument does not reach the
        // network box. The line is logged although logRefusal is false: that flag does not silence
        // a missing reply.
        QTest::newRow("no reply: network box always I")
            << QString() << "E" << false << false << QStringList{p + " ERR[NO RESULT]"}
            << QStringList{"I:" + LAN_NET_FAIL};
        QTest::newRow("refusal, not logged")
            << kRefuse << "E" << false << false << QStringList() << QStringList{"E:실패했습니다.\n처리불가"};
        // Compared with the row before, logRefusal adds only the log line with code and message;
        // the box is shown either way, here with the icon passed in.
        QTest::newRow("refusal, logged") << kRefuse << "I" << true << false << QStringList{p + " is Fail 0:처리불가"}
                                         << QStringList{"I:실패했습니다.\n처리불가"};
        // The log and the user get different texts for the same fault, so each is built from its
        // own function.
        QTest::newRow("not JSON") << QStringLiteral("<oops>") << "E" << true << false
                                  << QStringList{p + " Exception Err " +
                                                 kv::replyFaultLogText(kv::ReplyFault::NotAnObject)}
                                  << QStringList{"E:실패했습니다.\n" +
                                                 kv::replyFaultUserText(kv::ReplyFault::NotAnObject)};
    }
    void acceptedReplyFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, icon);
        QFETCH(bool, logRefusal);
        QFETCH(bool, accepted);
        QFETCH(QStringList, logs);
        QFETCH(QStringList, boxes);
        ProcCalls calls;
        // The reply is handed in directly, so calls serves only to collect the log lines and
        // boxes.
        const std::optional<kv::ServerReply> r = acceptedReply(calls, QStringLiteral("PROC"), reply, icon, logRefusal);
        QCOMPARE(r.has_value(), accepted);
        if (r)
            QVERIFY(r->isSuccess());
        QCOMPARE(calls.logs, logs);
        QCOMPARE(calls.boxes, boxes);
    }

    // Nothing goes out for a phone of more than 15 digits or a value holding the separator.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("box");
        QTest::newRow("long phone") << "0101234567890123"
                                    << ""
                                    << "I:전화번호의 길이는 최대 15자리입니다.";
        // U+2502 separates the values in a request, so one inside the remarks would shift every
        // value after it. The save refuses the order instead of sending it.
        QTest::newRow("separator") << "01012345678"
                                   << "a\u2502b"
                                   << "I:" + kv::kSeparatorRefused;
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, phone);
        QFETCH(QString, remarks);
        QFETCH(QString, box);
        ProcCalls calls;
        ModifyOrderFields f = fields();
        f.phone = phone;
        f.remarks = remarks;
        bool confirmed = false;
        // Only confirm is filled in; the goods and reread steps stay empty because the refusal
        // must come before any step. The goods are passed as touched, so the deletion would
        // otherwise be due too.
        QVERIFY(!saveModifiedOrder(calls, f, false, true, {{}, [&] { return confirmed = true; }, {}}));
        QVERIFY(calls.sent.isEmpty());
        QVERIFY(!confirmed);
        QCOMPARE(calls.boxes, QStringList{box});
    }

    // The cooking minutes sent: the chosen minutes, plus those elapsed since the kept start when a live
    // order's cooking time was changed on the page. Now is 12:30.
    void cookMinutes_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<bool>("afterDispatch");
        QTest::addColumn<int>("sent");
        // Cooking started 12:10, dispatched 12:25.
        QTest::newRow("unchanged") << 20 << 20 << "1" << false << 20;
        // From 12:10 to 12:30 is 20 minutes, and 30 + 20 gives 50. After dispatch the count starts
        // at 12:25 instead, so 30 + 5 gives 35.
        QTest::newRow("changed: 20 minutes since the start") << 30 << 20 << "1" << false << 50;
        QTest::newRow("changed, after dispatch: 5 minutes since dispatch") << 30 << 20 << "1" << true << 35;
        // The chosen time differs from the loaded one here as well, but for list kind "2" no
        // elapsed minutes are added.
        QTest::newRow("past order: as chosen") << 30 << 20 << "2" << false << 30;
    }
    void cookMinutes()
    {
        QFETCH(int, chosen);
        QFETCH(int, loaded);
        QFETCH(QString, listKind);
        QFETCH(bool, afterDispatch);
        QFETCH(int, sent);
        CookMinutesInput in;
        in.chosen = chosen;
        in.loaded = loaded;
        in.listKind = listKind;
        in.afterDispatch = afterDispatch;
        // Both starts are set in every row, so afterDispatch alone decides which one the minutes
        // are counted from.
        in.cookStart = QStringLiteral("2026-12-12 12:10:00");
        in.dispatchStart = QStringLiteral("2026-12-12 12:25:00");
        // The current time is passed in, which keeps the expected minutes independent of the
        // clock.
        const QDateTime now(QDate(2026, 12, 12), QTime(12, 30));
        QCOMPARE(cookMinutesToSend(in, now), sent);
    }
    void cookMinutesWithoutAStart()
    {
        CookMinutesInput in;
        in.chosen = 40;
        in.loaded = 20;
        in.listKind = QStringLiteral("1");
        const QDateTime now(QDate(2026, 12, 12), QTime(12, 30));
        QCOMPARE(cookMinutesToSend(in, now), 40); // no start kept
        in.cookStart = QStringLiteral("2026-12-12 13:00:00");
        // Counting from 13:00 would give minus 30 minutes and send 10; a start in the future is
        // ignored, so the chosen 40 stays. A start that cannot be parsed is treated the same way.
        QCOMPARE(cookMinutesToSend(in, now), 40); // the start lies ahead
        in.cookStart = QStringLiteral("garbage");
        QCOMPARE(cookMinutesToSend(in, now), 40);
    }
};

// The boxes go to ProcCalls and no widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstModifySave)
#include "tst_modifysave.moc"
