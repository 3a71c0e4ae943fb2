// The courier saves over scripted replies: what is sent, when the window may close, and which box and log
// line each failure leaves; and a lost reply against the test server, settled by the window's watch.
#include "../intake/intake_testkit.h"
#include "channel/outcome.h"
#include "courier/couriersave.h"
#include "courier/quickcustomer.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/page/intakecalls.h"
#include "intake/save/madeorder.h"
#include "orders_seed.h"
#include "procs_orders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A queued reply that stands for a request that never left the console.
const QString kUnsent = QStringLiteral("<not sent>");

// Each request takes the next queued reply text (none left: no reply; kUnsent: the request never left).
class QueuedCalls : public kv::intake::IntakeCalls
{
public:
    // Looks at the first queued reply without taking it. Anything but kUnsent stays queued for the
    // base class's write, so the real reply handling is what gets tested; kUnsent is used up here
    // and answered as not sent.
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        // The empty check must come first, because first() may not be called on an empty list.
        if (replies.isEmpty() || replies.first() != kUnsent)
            return kv::intake::IntakeCalls::write(proc, callType, params, timeoutMs);
        replies.removeFirst();
        // The attempt is recorded although nothing left, so sent counts tries. The call type and
        // timeout are not recorded on this path.
        sent << proc + QLatin1Char(':') + params;
        return kv::Outcome::notSent(QStringLiteral("no connection"));
    }
    // Records the request before answering, so a request whose reply is lost is still counted. An
    // empty queue gives an empty text, which the saves treat as no reply.
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        sent << proc + QLatin1Char(':') + params;
        callTypes << callType;
        timeouts << timeoutMs;
        return replies.isEmpty() ? QString() : replies.takeFirst();
    }
    // Reads are kept apart from sent, so that a read after a lost reply is not mistaken for a
    // resend. The empty result makes each such read fail.
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &params, const QString &, int) override
    {
        pagesSent << proc + QLatin1Char(':') + params;
        return {};
    }
    // Answers at once instead of waiting for a user, and keeps the kind in front of the text so
    // that tests can check both in one comparison.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
    // Entries are in call order. sent and pagesSent hold "procedure:parameters", boxes hold
    // "kind:text".
    QStringList replies, sent, callTypes, boxes, logs, pagesSent;
    QList<int> timeouts;
};

// Just enough for a save to go out. The order number matters to an update, which sends it first;
// an insert gets its number from the reply.
kv::courier::OrderForm form()
{
    kv::courier::OrderForm f;
    f.ordNo = QStringLiteral("Q1");
    f.storeCode = QStringLiteral("S000004");
    f.serviceKind = QStringLiteral("1005");
    return f;
}

const kv::courier::User kUser{QStringLiteral("agent01"), QStringLiteral("5102")};
// Accepted with an empty message, so it causes no box, and with the new order number in OUT_VAL.
const QString kOk = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"Q2601000077"})");

} // namespace

// Each test queues replies, runs one save and then checks the result with what was recorded. An
// accepted insert sends two requests, the order and its confirmation, so the queue needs a reply
// for both. Two later tests go further and hand a lost save to MadeOrderWatch, which looks for the
// order the server made.
class TstCourierSave : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots, so the message set is in place when the data slots
    // read the texts they expect.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    void insertAccepted()
    {
        QueuedCalls calls;
        // Replies are used up in order: the first answers the order, the second its confirmation.
        calls.replies = {QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":" 접수되었습니다 ","OUT_VAL":"Q2601000077"})"),
                         kOk};
        const auto out = kv::courier::insertOrder(calls, form(), kUser, QStringLiteral("4003"));
        QVERIFY(out.saved);
        QCOMPARE(out.ordNo, QStringLiteral("Q2601000077"));
        QCOMPARE(calls.sent.size(), 2);
        QVERIFY(calls.sent.at(0).startsWith(QStringLiteral("CS01_05_V12:agent01\u25025\u25021005\u25024003\u2502")));
        // The confirmation carries the new number.
        QCOMPARE(calls.sent.at(1), QStringLiteral("CS01_19_V01:Q2601000077\u2502"));
        QCOMPARE(calls.callTypes, (QStringList{"ADM1", "ADM1"}));
        QCOMPARE(calls.timeouts, (QList<int>{30000, 30000}));
        // One box for two accepted requests, as the confirmation's message is empty. The server's
        // text is shown with its blanks, untrimmed.
        QCOMPARE(calls.boxes, (QStringList{QStringLiteral("I: 접수되었습니다 ")}));
    }

    // The unknown column separates a reply that settles nothing from one that says no. An empty
    // box column means that insertOrder shows no box at all.
    void insertNotSaved_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logLine");
        // A lost or unreadable reply: the order may have been taken. Logged as unknown, never told as a failure;
        // the window's watch reads again and tells it (lostReplyBecomesTheServersOrder).
        QTest::newRow("no reply") << QString() << true << QString()
                                  << QStringLiteral("CS01_05_V12 outcome unknown: no reply");
        QTest::newRow("not JSON") << QStringLiteral("<html>") << true << QString()
                                  << QStringLiteral("CS01_05_V12 outcome unknown: unreadable reply");
        // Readable JSON without OUT_CODE settles nothing either, so it counts as unreadable and
        // not as a refusal.
        QTest::newRow("no code") << QStringLiteral(R"({"OUT_MSG":"x"})") << true << QString()
                                 << QStringLiteral("CS01_05_V12 outcome unknown: unreadable reply");
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"-3","OUT_MSG":"한도 초과","OUT_VAL":""})") << false
                                 << QStringLiteral("I:-3 한도 초과") << QStringLiteral("CS01_05_V12 -3 한도 초과");
        // Code 1 alone is not enough: when rows come with it the order counts as not saved, and
        // the code and message are shown. This is a definite answer, so it is not unknown.
        QTest::newRow("accepted with rows")
            << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"중복","OUT_VAL":"Q9","OUT_ROW1":["a│"]})") << false
            << QStringLiteral("I:1 중복") << QStringLiteral("CS01_05_V12 1 중복");
    }
    void insertNotSaved()
    {
        QFETCH(QString, reply);
        QFETCH(bool, unknown);
        QFETCH(QString, box);
        QFETCH(QString, logLine);
        QueuedCalls calls;
        // The second reply would let a wrongly sent confirmation succeed; the count of requests
        // below is what catches it.
        calls.replies = {reply, kOk};
        const auto out = kv::courier::insertOrder(calls, form(), kUser, QStringLiteral("1001"));
        QVERIFY(!out.saved);
        QCOMPARE(out.unknown, unknown);
        // Holds for the row with "Q9" in OUT_VAL too: a number in a reply that was not accepted is
        // not passed on.
        QVERIFY(out.ordNo.isEmpty());
        QCOMPARE(calls.sent.size(), 1); // no confirmation for an order not known to be taken, never a resend
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(calls.logs.size(), 1);
        // Only the start of the line is fixed, and the whole line is printed when it differs.
        QVERIFY2(calls.logs.at(0).startsWith(logLine), qPrintable(calls.logs.at(0)));
    }

    void separatorInTypedTextSendsNothing()
    {
        QueuedCalls calls;
        kv::courier::OrderForm f = form();
        // U+2502 divides the fields of a request, so inside typed text it would split one field in
        // two and shift all that follow.
        f.notes = QStringLiteral("a\u2502b");
        QVERIFY(!kv::courier::insertOrder(calls, f, kUser, QStringLiteral("1001")).saved);
        QCOMPARE(kv::courier::updateOrder(calls, f, kUser), kv::OutcomeKind::Refused);
        // No reply is queued, yet the result is a refusal and not unknown, because both saves stop
        // before anything is sent. Each shows its own box.
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes, (QStringList{QStringLiteral("I:") + kv::kSeparatorRefused,
                                           QStringLiteral("I:") + kv::kSeparatorRefused}));
    }

    // The requests column tells whether the confirmation followed: 2 for an answer from the
    // server, even a refusal, and 1 when the reply was lost or the request never left.
    void update_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("logLine");
        // Outcomes travel through the table as int, a type Qt Test can store and print without any
        // registration.
        const int done = int(kv::OutcomeKind::Done), refused = int(kv::OutcomeKind::Refused),
                  unknown = int(kv::OutcomeKind::Unknown);
        const QStringList unknownBox{QStringLiteral("E:") + kv::unknownOutcomeText()};
        QTest::newRow("accepted") << kOk << done << 2 << QStringList() << QString();
        QTest::newRow("accepted with message") << QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"변경됨"})") << done << 2
                                               << QStringList{QStringLiteral("I:변경됨")} << QString();
        // A refusal stays on the screen until closed (an information box may close by itself).
        QTest::newRow("refused, still confirmed")
            << QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"완료된 주문"})") << refused << 2
            << QStringList{kv::notDoneBoxKind() + QLatin1Char(':') + LAN_FAIL + QStringLiteral("\n완료된 주문")}
            << QStringLiteral("CS01_22_V14 refused 0:완료된 주문");
        // Refused and not unknown, since an order that never left cannot have been changed. The
        // one request counted is the attempt noted by QueuedCalls::write.
        QTest::newRow("never left: told, nothing confirmed")
            << kUnsent << refused << 1 << QStringList{kv::notDoneBoxKind() + QLatin1Char(':') + LAN_NET_FAIL}
            << QStringLiteral("CS01_22_V14");
        // Unlike an insert, an update shows the unknown outcome in a box itself.
        QTest::newRow("no reply") << QString() << unknown << 1 << unknownBox
                                  << QStringLiteral("CS01_22_V14 outcome unknown: no reply");
        // An unreadable reply is told as unknown, not left silent.
        QTest::newRow("unreadable") << QStringLiteral("[1,2]") << unknown << 1 << unknownBox
                                    << QStringLiteral("CS01_22_V14 outcome unknown: unreadable reply");
    }
    void update()
    {
        QFETCH(QString, reply);
        QFETCH(int, outcome);
        QFETCH(int, requests);
        QFETCH(QStringList, boxes);
        QFETCH(QString, logLine);
        QueuedCalls calls;
        calls.replies = {reply, kOk};
        QCOMPARE(int(kv::courier::updateOrder(calls, form(), kUser)), outcome);
        QCOMPARE(calls.sent.size(), requests);
        QVERIFY(calls.sent.at(0).startsWith(QStringLiteral("CS01_22_V14:Q1\u2502agent01\u25025\u2502")));
        // Pins the number of fields: one added, lost or split changes the count, even where the
        // start of the request still looks right.
        QCOMPARE(calls.sent.at(0).count(QChar(0x2502)), 69);
        if (requests == 2)
            QCOMPARE(calls.sent.at(1), QStringLiteral("CS01_19_V01:Q1\u2502"));
        QCOMPARE(calls.boxes, boxes);
        // value(0) gives an empty text when nothing was logged, so a missing line fails the check
        // instead of reading past the end of the list.
        if (logLine.isEmpty())
            QVERIFY(calls.logs.isEmpty());
        else
            QVERIFY2(calls.logs.value(0).startsWith(logLine), qPrintable(calls.logs.value(0)));
    }

    // A lost confirmation reads the order's detail again, then tells the outcome unknown; nothing is resent.
    void confirm_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("logs"); // the start of each line
        QTest::addColumn<bool>("readAgain");
        const QString unknown = kv::notDoneBoxKind() + QLatin1Char(':') + kv::unknownOutcomeText();
        QTest::newRow("accepted") << kOk << true << QStringList() << QStringList() << false;
        // A refusal is a definite answer, so the order is not read again and the box holds the
        // server's message alone.
        QTest::newRow("refused") << QStringLiteral(R"({"OUT_CODE":"9","OUT_MSG":"확인 불가"})") << false
                                 << QStringList{QStringLiteral("E:확인 불가")}
                                 << QStringList{QStringLiteral("CS01_19_V01 refused 9:확인 불가")} << false;
        // The log shows the order of steps: the read comes first and fails, as QueuedCalls returns
        // no pages, and then the outcome is logged as unknown.
        QTest::newRow("no reply") << QString() << false << QStringList{unknown}
                                  << QStringList{QStringLiteral("CS01_13_V02 ERR[NO RESULT]"),
                                                 QStringLiteral("CS01_19_V01 outcome unknown")}
                                  << true;
    }
    void confirm()
    {
        QFETCH(QString, reply);
        QFETCH(bool, result);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, logs);
        QFETCH(bool, readAgain);
        QueuedCalls calls;
        calls.replies = {reply};
        QCOMPARE(kv::courier::confirmOrder(calls, QStringLiteral("Q5"), QStringLiteral("demo")), result);
        // Exactly one request in each case, the lost reply included.
        QCOMPARE(calls.sent, QStringList{QStringLiteral("CS01_19_V01:Q5\u2502")});
        QCOMPARE(calls.boxes, boxes);
        // Comparing the sizes first keeps the loop in range, since a failed QCOMPARE leaves the
        // function.
        QCOMPARE(calls.logs.size(), logs.size());
        for (int i = 0; i < logs.size(); ++i)
            QVERIFY2(calls.logs.at(i).startsWith(logs.at(i)), qPrintable(calls.logs.at(i)));
        // The third argument of confirmOrder is used by the read, as its second field, and does
        // not appear in the confirmation.
        QCOMPARE(calls.pagesSent,
                 readAgain ? QStringList{QStringLiteral("CS01_13_V02:Q5\u2502demo\u25021\u2502")} : QStringList());
    }

    // Against the test server: the order's reply or its confirmation's lost after the server stored it. The
    // window's watch finds the one order the server holds (reading the caller's orders by this window's call
    // type when the number never came), the window becomes its modify window, and one box that waits tells
    // the unknown outcome and that the confirmation was not saved. Nothing is sent again.
    void lostReplyBecomesTheServersOrder_data()
    {
        QTest::addColumn<QString>("lostProc");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<int>("confirms");
        // Without a reply there is no number, so the order must be looked up once, and no
        // confirmation can have been sent.
        QTest::newRow("order") << kv::courier::kInsertProc << 1 << 0;
        // Here the insert did return a number, so no lookup is needed, and the server has seen the
        // one confirmation.
        QTest::newRow("confirmation") << kv::courier::kConfirmProc << 0 << 1;
    }
    void lostReplyBecomesTheServersOrder()
    {
        QFETCH(QString, lostProc);
        QFETCH(int, lookups);
        QFETCH(int, confirms);
        intaketest::Session s;
        QVERIFY(s.connected);
        intaketest::RecordingCalls calls;
        kv::courier::OrderForm f = form();
        f.ordNo.clear();
        f.callerPhone = QStringLiteral("010-7777-4321");
        // Must be set before the save: the server carries out the named request and then drops the
        // connection instead of replying.
        s.fx->scriptFault(lostProc, kvts::Fault::appliedThenDrop());
        // Built before the save, so its time cannot be later than that of the order it has to
        // find.
        const kv::intake::MadeOrderQuery query{
            kv::courier::kQuickLookupCallType, f.storeCode, f.callerPhone, s.clock.now(), {}};
        const auto out = kv::courier::insertOrder(calls, f, kUser, QStringLiteral("1001"));
        // A lost confirmation also leaves the whole save unknown and not saved, although the order
        // itself was accepted.
        QVERIFY(out.unknown);
        QVERIFY(!out.saved);
        QVERIFY(calls.boxes.isEmpty());
        QStringList became;
        kv::intake::MadeOrderWatch watch;
        // out.ordNo is empty when the order's reply was lost and holds the new number when only
        // the confirmation's was. That decides whether the watch needs the lookup.
        const kv::intake::LostSave lost{query,
                                        out.ordNo,
                                        {out.ordNo, QStringLiteral("1001"), f.serviceKind},
                                        kv::intake::kUnsavedConfirmation,
                                        false};
        // The callback plays the window: it notes the order handed over and returns true, as a
        // window that took it would.
        QVERIFY(watch.lost(calls, lost, [&became](const kv::intake::MadeOrder &o, bool) {
            became << o.ordNo + (o.courier() ? QStringLiteral(" courier") : QString());
            return true;
        }));
        // Asks the server's own data, independently of the watch. The form's phone has dashes, but
        // the stored one is digits only.
        QStringList held;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder &o : gen.orders())
                if (o.tel == QLatin1String("01077774321"))
                    held << o.ordNo;
        });
        // Proves that the order was stored once and not twice, and makes the calls to held.first()
        // below valid.
        QCOMPARE(held.size(), 1);
        QCOMPARE(became, QStringList{held.first() + QStringLiteral(" courier")});
        QCOMPARE(s.fx->requests(kv::courier::kInsertProc).size(), 1);
        QCOMPARE(s.fx->requests(kv::courier::kConfirmProc).size(), confirms);
        QCOMPARE(s.fx->requests(kv::intake::kCustomerLookupProc).size(), lookups);
        if (lookups > 0)
            QCOMPARE(s.fx->lastRequest(kv::intake::kCustomerLookupProc).callType, kv::courier::kQuickLookupCallType);
        QCOMPARE(calls.boxes,
                 QStringList{QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") +
                             kv::intake::madeOrderFoundText(held.first(), kv::intake::kUnsavedConfirmation)});
        // The save is settled, so the watch has nothing left to do.
        QVERIFY(!watch.due());
    }

    // The order a lost save made, found by the caller's orders, opens where its kind belongs: by the type
    // its row gives ("1004" is a courier kind), or, for a row without one, by the kind the page saved.
    void foundOrderOpensByItsKind_data()
    {
        // Rows pair a saved type with a row type that differs from it where possible, so the
        // opened type shows which of the two was used.
        QTest::addColumn<QString>("savedType"); // what the page saved
        QTest::addColumn<QString>("rowType");   // the row's C_14; "-": the row has no such column
        QTest::addColumn<QString>("opened");
        QTest::newRow("courier, row without type") << "1005"
                                                   << "-"
                                                   << "1005 courier";
        // An empty type counts as missing, so the saved "1006" is used.
        QTest::newRow("courier, row of empty type") << "1006"
                                                    << ""
                                                    << "1006 courier";
        // The row's own type wins over the saved one: "1005" was saved, but the order opens as
        // "1004".
        QTest::newRow("courier, row of 1004") << "1005"
                                              << "1004"
                                              << "1004 courier";
        QTest::newRow("courier, row of 1005") << "1006"
                                              << "1005"
                                              << "1005 courier";
        QTest::newRow("delivery, row without type") << "1001"
                                                    << "-"
                                                    << "1001 delivery";
        QTest::newRow("delivery, row of its type") << "1002"
                                                   << "1002"
                                                   << "1002 delivery";
    }
    void foundOrderOpensByItsKind()
    {
        QFETCH(QString, savedType);
        QFETCH(QString, rowType);
        QFETCH(QString, opened);
        intaketest::ScriptedCalls calls;
        // Fourteen fields, 0 to 13, so a type appended below becomes field 14. For "-" the row
        // stays at fourteen and has no such field.
        QStringList row(14, QString());
        // Five seconds after the time in the query, so the order can be the one made by the lost
        // save.
        row[0] = QStringLiteral("2026-07-02 09:30:05");
        row[1] = QStringLiteral("1001");
        row[13] = QStringLiteral("Q2601000099");
        if (rowType != QLatin1String("-"))
            row << rowType;
        const QString sep = QStringLiteral("\u2502");
        // The row is sent the way the server sends it, with a separator after the last field as
        // well. Without that, an empty last field could not be told from a missing one.
        const QJsonObject page{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                               {QStringLiteral("OUT_MSG"), QString()},
                               {QStringLiteral("OUT_VAL"), QString()},
                               {QStringLiteral("OUT_ROW2"), QJsonArray{QString(row.join(sep) + sep)}}};
        calls.pageTexts = {QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact))};
        const kv::intake::MadeOrderQuery query{kv::courier::kQuickLookupCallType,
                                               QStringLiteral("S000004"),
                                               QStringLiteral("010-7777-4321"),
                                               QDateTime(QDate(2026, 7, 2), QTime(9, 30, 0)),
                                               {}};
        // Both order numbers are empty, as after a lost insert reply, so the watch has to find the
        // order through the caller's page. Of the saved values, only the type changes from row to
        // row.
        const kv::intake::LostSave lost{
            query, QString(), {QString(), QStringLiteral("1001"), savedType}, kv::intake::kUnsavedConfirmation, false};
        kv::intake::MadeOrderWatch watch;
        QStringList became;
        QVERIFY(watch.lost(calls, lost, [&became](const kv::intake::MadeOrder &o, bool) {
            became << o.ordNo + QLatin1Char(' ') + o.orderType +
                          (o.courier() ? QStringLiteral(" courier") : QStringLiteral(" delivery"));
            return true;
        }));
        // One entry means the callback ran once; its text checks the number, the type chosen and
        // the kind of window together.
        QCOMPARE(became, QStringList{QStringLiteral("Q2601000099 ") + opened});
        QVERIFY(!watch.due());
    }
};

QTEST_GUILESS_MAIN(TstCourierSave)
#include "tst_couriersave.moc"
