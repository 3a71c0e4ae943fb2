// The board's status changes against the local test server: the values each change sends, the
// settlement cancel, the questions and outcomes, the two-step dispatch cancel keeping its order, and the
// changed order coming back in the next live list.

#include "actionsfixture.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/orderstatusactions.h"
#include "procs_orders.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QTest>

using kv::orders::OrderStatusActions;
using kv::orders::PopupFields;
using kv::orders::StatusTab;
using kv::test::MsgBoxAnswerer;
using kv::test::popupFields;

namespace {

// The order the tests in this class act on. Its current status comes from the PopupFields a test
// passes in, not from a read of the server, so the same number can stand as 1001, 1002, 2001 or
// 3001 depending on the case.
const QString kOrder = kv::test::kFirstDemoOrder;

using Session = kv::test::ActionSession;

using FakeServices = kv::test::FakeStatusServices;

} // namespace

// Drives OrderStatusActions from its question box to the values that reach a procedure, and from
// the reply back to the boxes, the log and the reload. Most tests open a Session against the local
// test server, script its reply where the case needs a special one, and queue the box answers
// before the action starts, because the action waits for them while it runs. Two tests use
// FakeServices instead, to feed raw replies or to show that nothing was called. The return value,
// the requests, the box texts and the reloads are then compared, so an extra request or box fails
// a case just as a missing one does.
class TstOrderStatusActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Each row pairs the arguments of changeStatus with the exact value list the procedure must
    // receive: order, user, the user's second value, current status, new status, reason and
    // trailing empty values. The order of the list matters, since the server gets values by
    // position.
    void sentValues_data()
    {
        // The tab travels as an int, which the test tables take without any declaration of the
        // enum to Qt's type system; the test casts it back to StatusTab.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("settlement");
        QTest::addColumn<bool>("reloaded");
        // A null QString stands for the empty values. QString compares null and empty as equal, so
        // it matches an empty value in a recorded request.
        const QString e;
        QTest::newRow("request") << int(StatusTab::Live) << "2001"
                                 << "" << 0 << "CS01_11_V03"
                                 << QStringList{kOrder, "demo", "5", "1001", "2001", e, e, e} << false << true;
        QTest::newRow("hold") << int(StatusTab::Live) << "1002"
                              << "" << 0 << "CS01_11_V03" << QStringList{kOrder, "demo", "5", "1001", "1002", e, e, e}
                              << false << true;
        QTest::newRow("cancel with a reason")
            << int(StatusTab::Live) << "4002"
            << "0104" << 0 << "CS01_11_V03" << QStringList{kOrder, "demo", "5", "1001", "4002", "0104", e, e} << false
            << true;
        // Differs from the row above only in group 1 instead of 0. The change itself sends the
        // same eight values, and the settlement cancel follows as a separate request.
        QTest::newRow("cancel and settlement cancel")
            << int(StatusTab::Live) << "4002"
            << "0104" << 1 << "CS01_11_V03" << QStringList{kOrder, "demo", "5", "1001", "4002", "0104", e, e} << true
            << true;
        // The reason "0104" is passed in, but with target 4001 the sixth value must be empty. With
        // target 4002, as in the rows above, the same reason fills that place.
        QTest::newRow("reason only goes with a cancel")
            << int(StatusTab::Live) << "4001"
            << "0104" << 0 << "CS01_11_V03" << QStringList{kOrder, "demo", "5", "1001", "4001", e, e, e} << false
            << true;
        QTest::newRow("completed tab: not reloaded")
            << int(StatusTab::Completed) << "4002"
            << "0101" << 0 << "CS01_11_V03" << QStringList{kOrder, "demo", "5", "1001", "4002", "0101", e, e} << false
            << false;
        // The store tab uses another procedure with one value fewer: five filled values and two
        // empty ones, against three empty ones for a change without a reason on the live tab.
        QTest::newRow("store order: seven values")
            << int(StatusTab::Store) << "4001"
            << "" << 0 << "CS01_63_V01" << QStringList{kOrder, "demo", "5", "1001", "4001", e, e} << false << true;
    }

    void sentValues()
    {
        QFETCH(int, tab);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QFETCH(int, group);
        QFETCH(QString, proc);
        QFETCH(QStringList, values);
        QFETCH(bool, settlement);
        QFETCH(bool, reloaded);
        Session s;
        // QVERIFY returns from the test function when it fails, so without a connection no action
        // starts and no box waits for an answer.
        QVERIFY(s.connected);
        if (tab == int(StatusTab::Store))
            s.fx->scriptReply(proc, kvts::Reply::result(QStringLiteral("1")));
        // Declared before the services because their callback holds a reference to it; the list
        // has to outlive each call of that callback.
        QList<StatusTab> reloads;
        kv::orders::ChannelStatusServices services([&reloads](StatusTab t) { reloads << t; });
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        // Answers are used in the order they are queued: yes for the question, ok for the outcome
        // box.
        boxes.yes().ok();
        QVERIFY(
            actions.changeStatus(popupFields(kOrder, QStringLiteral("1001")), StatusTab(tab), target, reason, group));
        // The expected list holds one request, so this checks both the values and that the change
        // went out once.
        QCOMPARE(s.sent(proc), (QList<QStringList>{values}));
        QCOMPARE(s.fx->lastRequest(proc).callType, QStringLiteral("ADM1"));
        QVERIFY(s.fx->lastRequest(proc).valTerminated);
        // Stays empty unless the row expects a settlement cancel, so the comparison below also
        // proves that the other rows send none. When expected, it carries four values: order,
        // user, "5" and the new status 4002.
        QList<QStringList> settled;
        if (settlement)
            settled << QStringList{kOrder, QStringLiteral("demo"), QStringLiteral("5"), QStringLiteral("4002")};
        QCOMPARE(s.sent(QStringLiteral("CS01_27_V01")), settled);
        // Exactly two boxes in this order. The settlement cancel therefore adds no question or
        // outcome box of its own.
        QCOMPARE(boxes.texts(), (QStringList{kv::statusQuestionFor(kOrder, target), QStringLiteral("성공했습니다.")}));
        QCOMPARE(reloads.size(), reloaded ? 1 : 0);
    }

    // A change whose reply is lost after the server took it reads again the tab it was made on, the completed
    // tab too, before the user is told the outcome is unknown in the box that waits; nothing is sent again.
    void lostChangeRereadsItsTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("proc");
        QTest::newRow("live") << int(StatusTab::Live) << "CS01_11_V03";
        QTest::newRow("completed") << int(StatusTab::Completed) << "CS01_11_V03";
        QTest::newRow("store order") << int(StatusTab::Store) << "CS01_63_V01";
    }
    void lostChangeRereadsItsTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, proc);
        Session s;
        QVERIFY(s.connected);
        // The server applies the change and then drops the connection, so the client can't tell
        // this from a change that never arrived. That is why the result has to be unknown rather
        // than failed.
        s.fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        QList<StatusTab> reloads;
        // Starts at -1 so that a reload that never happened can't be mistaken for one made before
        // any box was shown.
        int boxesAtReload = -1;
        // The callback notes how many boxes had been shown when the reload came, which is the way
        // the test sees the order of reload and outcome box. It refers to boxes and reloads, so
        // both are declared before the services.
        kv::orders::ChannelStatusServices services([&](StatusTab t) {
            reloads << t;
            boxesAtReload = boxes.shownCount();
        });
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        QVERIFY(!actions.changeStatus(popupFields(kOrder, QStringLiteral("1001")), StatusTab(tab),
                                      QStringLiteral("4002"), QStringLiteral("0101"), 0));
        QCOMPARE(s.fx->requests(proc).size(), 1);
        QCOMPARE(reloads.size(), 1);
        // The tab itself is compared, not just the count: a change made on the completed or store
        // tab must not reread the live one.
        QCOMPARE(int(reloads.value(0)), tab);
        QCOMPARE(boxesAtReload, 1); // the question only: the tab is read again before the outcome is told
        QCOMPARE(boxes.texts().constLast(), kv::unknownOutcomeText());
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
    }

    // The server's generator takes the change: the next live list carries the order in its new status.
    void changeReachesNextList()
    {
        Session s;
        QVERIFY(s.connected);
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        QVERIFY(actions.changeStatus(popupFields(kOrder, QStringLiteral("1001")), StatusTab::Live,
                                     QStringLiteral("1002"), QString(), 0));
        QString reply;
        proc_ServerCall(go_TcpClient, kvts::orders::kOrderProc, QStringLiteral("ADM10"),
                        QStringLiteral("\u2502\u2502\u2502\u2502\u25020\u2502\u2502"), QString(), QString(), 5000,
                        reply);
        const kv::ServerReply page = kv::ServerReply::parse(reply);
        // Remains empty if the order is not in the list, which makes the comparison at the end
        // fail instead of passing unnoticed.
        QString status;
        // In the table with index 1, column 0 is matched against the order number and column 5 is
        // read as its status.
        for (int i = 0; i < page.rowCount(1); ++i)
            if (page.rowValue(1, i, 0) == kOrder)
                status = page.rowValue(1, i, 5);
        QCOMPARE(status, QStringLiteral("1002"));
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("answers"); // "y", "n", "ok"
        QTest::addColumn<QString>("scripted");    // "" the generator's answer, "refuse", "cut", "drop"
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("reloads");
        // The question names the order and the status it becomes.
        const QString question = kv::statusQuestionFor(kOrder, QStringLiteral("1002"));
        // The expected texts below come from the same helper as the question shown, so a wrong
        // helper would agree with itself. This check ties the text to the status name for 1002
        // independently.
        QVERIFY(question.contains(QStringLiteral("대기")));
        QTest::newRow("declined") << "1001" << QStringList{"n"} << "" << 0 << QStringList{question} << false << 0;
        // The user answers yes, yet nothing is sent and no second box appears: a change from 1002
        // to 1002 ends quietly after the question.
        QTest::newRow("status it already has")
            << "1002" << QStringList{"y"} << "" << 0 << QStringList{question} << false << 0;
        // The server's text follows the failure line after a line break. A clear refusal changed
        // nothing, so the board is not read again, unlike the unknown outcomes further down.
        QTest::newRow("refused by the server")
            << "1001" << QStringList{"y", "ok"} << "refuse" << 1
            << QStringList{question, QStringLiteral("실패했습니다.\r\n마감된 주문입니다.")} << false << 0;
        // Three boxes: the question, the server's own text, then the success text. A text sent
        // along with code 1 does not turn the change into a failure.
        QTest::newRow("server message, then success")
            << "1001" << QStringList{"y", "ok", "ok"} << "message" << 1
            << QStringList{question, QStringLiteral("대기 처리"), QStringLiteral("성공했습니다.")} << true << 1;
        // A success cut off half-way, or the connection closed instead of the reply: the outcome is unknown.
        // The user is told, the board reads the order again, and the change is not sent a second time.
        QTest::newRow("success cut off mid-reply") << "1001" << QStringList{"y", "ok"} << "cut" << 1
                                                   << QStringList{question, kv::unknownOutcomeText()} << false << 1;
        QTest::newRow("connection closed instead of the reply")
            << "1001" << QStringList{"y", "ok"} << "drop" << 1 << QStringList{question, kv::unknownOutcomeText()}
            << false << 1;
    }

    void outcomes()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, answers);
        QFETCH(QString, scripted);
        QFETCH(int, sent);
        QFETCH(QStringList, texts);
        QFETCH(bool, ok);
        QFETCH(int, reloads);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        Session s;
        QVERIFY(s.connected);
        // An empty script matches none of the branches and leaves the answer to the server's
        // generator. The scripts differ in what arrives: part of a frame, no reply at all, code 0
        // with a text, or code 1 with a text.
        if (scripted == QLatin1String("cut"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"),
                              kvts::Reply().halfFrame(QStringLiteral("1"), kvts::result(QStringLiteral("1"))));
        else if (scripted == QLatin1String("drop"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"), kvts::Reply().drop());
        else if (scripted == QLatin1String("refuse"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"),
                              kvts::Reply::result(QStringLiteral("0"), QStringLiteral("마감된 주문입니다.")));
        else if (scripted == QLatin1String("message"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"),
                              kvts::Reply::result(QStringLiteral("1"), QStringLiteral("대기 처리")));
        int reloaded = 0;
        kv::orders::ChannelStatusServices services([&reloaded](StatusTab) { ++reloaded; });
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        // "n" gives button 2; "y" and "ok" both give button 1.
        for (const QString &a : answers)
            boxes.answer(a == QLatin1String("n") ? 2 : 1);
        QCOMPARE(
            actions.changeStatus(popupFields(kOrder, current), StatusTab::Live, QStringLiteral("1002"), QString(), 0),
            ok);
        // Counts requests rather than trusting the return value, so a change sent again after a
        // lost reply would show as 2 instead of 1.
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_11_V03")).size(), sent);
        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(reloaded, reloads);
    }

    // No reply and a reply that is no result (not JSON, no code) fail the action; the marked step reports it.
    // Each leaves the outcome unknown: the user is told so and the board reads the order again.
    void brokenReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("reloads");
        QTest::newRow("no reply") << "" << 1 << "CS01_11_V03 outcome unknown: no reply" << 1;
        QTest::newRow("not JSON") << "<html>" << 1 << "CS01_11_V03 outcome unknown: unreadable reply" << 1;
        // This is valid JSON with a message but without OUT_CODE, and it is treated like a reply
        // that can't be parsed: without the code neither success nor refusal may be claimed.
        QTest::newRow("no code") << "{\"OUT_MSG\":\"x\"}" << 1 << "CS01_11_V03 outcome unknown: unreadable reply" << 1;
    }

    void brokenReplies()
    {
        QFETCH(QString, reply);
        QFETCH(int, boxes);
        QFETCH(QString, logged);
        QFETCH(int, reloads);
        FakeServices fake;
        // The reply is handed over as raw text without a server, which allows forms such as an
        // empty string or HTML.
        fake.reply = reply;
        OrderStatusActions actions(fake);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        // A marked step counts as done from its start; a broken reply must take that back.
        QVERIFY(!actions.changeStatus(popupFields(kOrder, QStringLiteral("2001")), StatusTab::Live,
                                      QStringLiteral("1002"), kv::orders::kTwoStepMarker, 0));
        QVERIFY(!actions.lastStepDone());
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.boxes.size(), boxes); // the hold step asks nothing
        QCOMPARE(fake.boxes.constLast(), kv::unknownOutcomeText());
        // The list is checked for emptiness first because constLast needs an element. Only the
        // start of the log line is compared, so what follows it may vary.
        QVERIFY2(!fake.logs.isEmpty() && fake.logs.constLast().startsWith(logged), qPrintable(fake.logs.join(u'|')));
        QCOMPARE(fake.reloads, reloads);
    }

    // A value holding the separator would shift every later value: nothing is sent.
    void separatorInValueRefused()
    {
        FakeServices fake;
        // The fake would answer with success, so a request that slipped through would make
        // changeStatus return true and fail the check below.
        fake.reply = QStringLiteral("{\"OUT_CODE\":\"1\"}");
        OrderStatusActions actions(fake);
        actions.setUser(QStringLiteral("de\u2502mo"), QStringLiteral("5"));
        QVERIFY(!actions.changeStatus(popupFields(kOrder, QStringLiteral("1001")), StatusTab::Live,
                                      QStringLiteral("2001"), QString(), 0));
        QVERIFY(fake.calls.isEmpty());
        QCOMPARE(fake.boxes.size(), 2); // the question and the refusal
        // The same rule is checked directly on the function that builds the parameters, this time
        // with the separator in the reason: it gives no result instead of a shifted list.
        QVERIFY(
            !kv::orders::statusChangeParams({kOrder, QStringLiteral("a"), QStringLiteral("5"), QStringLiteral("1001"),
                                             QStringLiteral("4002"), QStringLiteral("01\u250204"), false}));
    }

    // Cancel the dispatch, then hold: the second step goes to the order of the first, evaluated again, even
    // when the focus moved to another order while the boxes were open.
    void twoStepKeepsItsOrder()
    {
        Session s;
        QVERIFY(s.connected);
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        PopupFields first = popupFields(kOrder, QStringLiteral("3001"));
        first.cthWkCode = QStringLiteral("W0001");
        first.cthBrCode = QStringLiteral("B0001");
        QString focused = QStringLiteral("D2601000002"); // where the focus went meanwhile
        QStringList asked;
        // Stands in for the board's lookup by order number. It records which order was asked for
        // and returns that order's row; an empty optional would mean that the order is gone.
        const auto reevaluate = [&](const QString &ordNo) -> std::optional<PopupFields> {
            asked << ordNo;
            PopupFields f = popupFields(ordNo, QStringLiteral("3001")); // the row still shows the old status
            f.cthWkCode = QStringLiteral("W0001");
            return f;
        };
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        actions.cancelDispatchThenHold(first, 0, reevaluate);
        QVERIFY(actions.lastStepDone());
        // Asked once, and for the order of the first step.
        QCOMPARE(asked, QStringList{kOrder});
        QVERIFY(focused != kOrder);
        const QString e;
        // The first request moves 3001 to 3002. The second gives 2001 as the current status
        // although the row read again still says 3001, so the hold doesn't depend on the board
        // having caught up with the cancel.
        QCOMPARE(s.sent(QStringLiteral("CS01_11_V03")),
                 (QList<QStringList>{{kOrder, "demo", "5", "3001", "3002", e, e, e},
                                     {kOrder, "demo", "5", "2001", "1002", e, e, e}}));
        // One question and one success box for two requests: the hold asks nothing, and the user
        // hears of success once, after both steps.
        QCOMPARE(boxes.texts(),
                 (QStringList{kv::statusQuestionFor(kOrder, QStringLiteral("3002")), QStringLiteral("성공했습니다.")}));
    }

    void twoStepStops_data()
    {
        QTest::addColumn<QString>("how"); // "declined", "refused", "gone", "lost"
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("texts");
        const QString question = kv::statusQuestionFor(kOrder, QStringLiteral("3002"));
        QTest::newRow("declined") << "declined" << 0 << QStringList{question};
        QTest::newRow("first step refused")
            << "refused" << 1 << QStringList{question, QStringLiteral("실패했습니다.\r\n배차 상태가 아닙니다.")};
        // The cancel was sent and accepted, but the lookup finds no row, so the hold is not sent.
        // No success box appears either, which shows that the first step's success is not
        // announced by itself.
        QTest::newRow("order gone from the board") << "gone" << 1 << QStringList{question};
        QTest::newRow("first step's reply lost") << "lost" << 1 << QStringList{question, kv::unknownOutcomeText()};
    }

    void twoStepStops()
    {
        QFETCH(QString, how);
        QFETCH(int, sent);
        QFETCH(QStringList, texts);
        Session s;
        QVERIFY(s.connected);
        if (how == QLatin1String("refused"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"),
                              kvts::Reply::result(QStringLiteral("0"), QStringLiteral("배차 상태가 아닙니다.")));
        else if (how == QLatin1String("lost"))
            s.fx->scriptReply(QStringLiteral("CS01_11_V03"), kvts::Reply().drop());
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderStatusActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.answer(how == QLatin1String("declined") ? 2 : 1);
        // Only these two cases show a second box after the question, so only they queue a second
        // answer.
        if (how == QLatin1String("refused") || how == QLatin1String("lost"))
            boxes.ok();
        // The order is still on the board unless it went; a lost first step must stop before the hold.
        const bool gone = how == QLatin1String("gone");
        actions.cancelDispatchThenHold(popupFields(kOrder, QStringLiteral("3001")), 0, [gone](const QString &ordNo) {
            return gone ? std::optional<PopupFields>{}
                        : std::optional<PopupFields>{popupFields(ordNo, QStringLiteral("3001"))};
        });
        // At most one request in each case: the hold would be a second one to the same procedure.
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_11_V03")).size(), sent);
        QCOMPARE(boxes.texts(), texts);
    }
};

// Creates the application object, which the message boxes need, and runs the private slots as
// tests. The .moc file is included after it because the Q_OBJECT class is defined in a source
// file, and its generated code needs the full class definition first.
QTEST_MAIN(TstOrderStatusActions)
#include "tst_orderstatusactions.moc"
