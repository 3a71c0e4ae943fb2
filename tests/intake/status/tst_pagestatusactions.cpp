// The status actions of an opened order: which buttons each status offers, the requests each action sends
// (texts as the server receives them), the questions, the messages, and whether the page closes.
#include "intake/save/orderdetail.h"
#include "intake/status/pagestatusactions.h"

#include "../intake_testkit.h"

#include "checkedfakes.h"
#include "foundation/system/messages.h"
#include "orders_seed.h"
#include "procs_orders.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace kv::intake;

namespace {

// Separator between the values of a request. The expectation tables type the same character
// literally, while the fakes join procedure, call type and values with the ASCII bar, so
// "CS01_11_V03|ADM1|D1│agent│…" still shows where the value text begins.
const QString S = QStringLiteral("\u2502");

// Builds the server's JSON answer from a code and a message. The texts are pasted in without
// escaping, so they must hold no quote or backslash; such a message would turn the answer into an
// unreadable reply. The default message gives an empty OUT_MSG, not a reply without one.
QString reply(const QString &code, const QString &msg = QString())
{
    return QStringLiteral(R"({"OUT_CODE":"%1","OUT_MSG":"%2"})").arg(code, msg);
}

// Requests answered per procedure (empty: no reply); boxes answered from a queue (1 when it is empty).
class FakeServices : public StatusActionServices
{
public:
    // A procedure with no entry in answers yields a null string, which the actions take as a lost
    // reply. The request is recorded before the lookup, so an unanswered one still appears in
    // sent. Repeated calls of one procedure get the same answer.
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        sent << proc + QLatin1Char('|') + callType + QLatin1Char('|') + params;
        // Kept apart from sent so that the expected request texts stay free of it; actions()
        // compares each recorded value with 30000.
        timeouts << timeoutMs;
        return answers.value(proc);
    }
    // Requests recorded here go into the same list as those of call(), so a test can check the
    // order of a plain request followed by a checked one. Without a scripted outcome the call
    // counts as accepted with code 1.
    kv::CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                   const QString &failMsg, const QString &params) override
    {
        sent << proc + QLatin1Char('|') + callType + QLatin1Char('|') + params;
        // Joined with a slash so that an empty half stays visible: "/text" means the caller passed
        // no success text, "text/" no fail text.
        checkedTexts << okMsg + QLatin1Char('/') + failMsg;
        kv::CheckedOutcome c = checked.value(proc, kv::test::checkedOf(QStringLiteral("1")));
        // The scripted outcome gets the texts of this very call, so the tables need to give just
        // the server's side: the code, the message, or that nothing was sent.
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    // Any box takes an answer from the queue, not just a question, so queued answers must be in
    // the order in which boxes appear. In the tables 1 stands for 예 and 2 for 아니오.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return questions.isEmpty() ? 1 : questions.takeFirst();
    }
    // The three-way question does not touch the queue; it returns the fixed field ask. Its "Q3:"
    // mark lets a test tell it from message boxes, as lostReplyIsTold() does when it drops the
    // questions.
    Answer askYesNo(const QString &text) override
    {
        boxes << QStringLiteral("Q3:") + text;
        return ask;
    }
    void log(const QString &line) override { logs << line; }
    void printSameDayLabel(const QString &ordNo, const QString &kind) override
    {
        labels << ordNo + QLatin1Char(':') + kind;
    }
    // Stores how many boxes had been shown by then instead of a plain count: {0} means one
    // reading, begun before the user saw a box, and {1} would mean it began after the first.
    void rereadLiveOrders() override { liveRereads << int(boxes.size()); }

    QHash<QString, QString> answers;
    QHash<QString, kv::CheckedOutcome> checked;
    // Answers are removed as they are used, so a leftover one shows that an expected question was
    // not asked.
    QList<int> questions;
    // Yes by default, so a test that sets a group number and leaves this alone cancels the whole
    // bundle.
    Answer ask = Answer::Yes;
    QStringList sent, boxes, logs, labels, checkedTexts;
    QList<int> timeouts;
    QList<int> liveRereads; // the boxes shown before each reading of the board's live list
};

// Base order behind the expected request texts: "D1│agent│5│" at the start of most of them comes
// from here, so changing a value here means changing the tables. Group number, order type and the
// app and confirmation flags keep their defaults; tests that need them set them before building
// the PageStatusActions.
StatusOrder order(const QString &status)
{
    StatusOrder o;
    o.ordNo = QStringLiteral("D1");
    o.userId = QStringLiteral("agent");
    o.userKind = QStringLiteral("5");
    o.machine = QStringLiteral("PC-1");
    o.status = status;
    return o;
}

// Server-bound services that record what the user would see.
class RecordingServer : public ServerStatusActionServices
{
public:
    // Overrides just what the user would see; call() and callChecked() are left to the base class,
    // so requests really go to the test server. The fixed 1 accepts a yes/no box without waiting
    // for anyone.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    // No narrows a bundle cancel to the one order, the smaller change. The server tests below set
    // no group number, so they do not depend on this answer.
    Answer askYesNo(const QString &text) override
    {
        boxes << QStringLiteral("Q3:") + text;
        return Answer::No;
    }
    void log(const QString &line) override { logs << line; }
    void printSameDayLabel(const QString &ordNo, const QString &kind) override
    {
        labels << ordNo + QLatin1Char(':') + kind;
    }
    // A plain count is enough here, unlike the list in FakeServices: the server test checks that
    // no reading took place, not when it started.
    void rereadLiveOrders() override { ++liveRereads; }
    QStringList boxes, logs, labels;
    int liveRereads = 0;
};

} // namespace

// Needed to use these types as columns with addColumn and QFETCH. The declarations must stand at
// global scope, which is why they come after the anonymous namespace is closed.
Q_DECLARE_METATYPE(kv::intake::AfterAction)
Q_DECLARE_METATYPE(kv::CheckedOutcome)

class TestPageStatusActions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the data functions, which matters because some of them build their expected
    // boxes from message texts such as LAN_NET_FAIL. The Korean texts written out in the tables
    // also assume this message set.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    // The group a status shows and its buttons, as "caption:tag" of the visible ones.
    void buttonsOfEachStatus_data()
    {
        // The status goes in as text, as the order holds it. The group name is a column of its own
        // because it does not follow from the status: 4002 shows CGB_ST5001.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("takeOut");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("received") << "1001" << false << "CGB_ST1001"
                                  << "수정:1009 닫기:0 배달요청:2001 대기:1002 취소:4002";
        QTest::newRow("held") << "1002" << false << "CGB_ST1002"
                              << "수정:1009 닫기:0 대기해제:1003 배차:3001 취소:4002";
        QTest::newRow("requested") << "2001" << false << "CGB_ST2001"
                                   << "수정:1009 닫기:0 지정배차:3001 출발:3003 대기:1002 취소:4002";
        QTest::newRow("dispatched") << "3001" << false << "CGB_ST3001"
                                    << "수정:1009 닫기:0 출발:3003 배차취소:3002 취소:4002";
        QTest::newRow("departed") << "3003" << false << "CGB_ST3003"
                                  << "수정:1009 닫기:0 완료:4001 취소:4002";
        // Two buttons share the tag 4002 here, one with and one without the settlement cancel, and
        // two share 1009 with different captions. A tag alone therefore does not identify a
        // button; its name and action do.
        QTest::newRow("completed") << "4001" << false << "CGB_ST4001"
                                   << "수정:1009 닫기:0 수정정산:1009 취소:4002 취소+정산취소:4002";
        QTest::newRow("cancelled") << "4002" << false << "CGB_ST5001"
                                   << "수정:1009 닫기:0 접수:1001 준비:2001 정산취소:2001";
        // With the take-out flag a received order skips request and dispatch: 1001 gets the group
        // of a departed order, so its next step is 완료 (4001) instead of 배달요청 (2001).
        QTest::newRow("take-out received completes") << "1001" << true << "CGB_ST3003"
                                                     << "수정:1009 닫기:0 완료:4001 취소:4002";
        // A status outside the table must give an empty group name, and asking for the buttons of
        // that empty name must give no visible button.
        QTest::newRow("unknown status: none") << "9999" << false << ""
                                              << "";
    }
    // Checks two lookups in a row: status and take-out flag to group, then group to buttons.
    // Hidden buttons are skipped, and joining the rest into one string makes their order part of
    // the check as well as captions and tags.
    void buttonsOfEachStatus()
    {
        QFETCH(QString, status);
        QFETCH(bool, takeOut);
        QFETCH(QString, group);
        QFETCH(QString, buttons);
        QCOMPARE(statusPanelOf(status, takeOut).group, group);
        QStringList shown;
        for (const StatusButton &b : buttonsOfGroup(group))
            if (!b.hidden)
                shown << b.caption + QLatin1Char(':') + QString::number(b.tag);
        QCOMPARE(shown.join(QLatin1Char(' ')), buttons);
    }

    // Every button name is used once, every status button has a status, and the actions match the tags.
    void buttonTableIsConsistent()
    {
        // Walks the whole table, hidden buttons included, which buttonsOfEachStatus() leaves out.
        // The set catches a name used twice, even when the two buttons belong to different groups.
        QSet<QString> names;
        for (const StatusButton &b : statusGroupButtons()) {
            QVERIFY2(!names.contains(b.name), qPrintable(b.name));
            names.insert(b.name);
            // For these actions the tag is the new status. The 0 of 닫기 under such an action would
            // be a request for status 0, hence the lower bound.
            if (b.action == StatusAction::Status || b.action == StatusAction::Cancel)
                QVERIFY2(b.tag > 1000, qPrintable(b.name));
            // Both kinds of cancel lead to the same status; what sets them apart is the follow-up
            // request for the settlement, so the action must carry that difference and the tag
            // must not.
            if (b.action == StatusAction::Cancel || b.action == StatusAction::CancelWithSettlement)
                QCOMPARE(b.tag, 4002);
        }
    }

    // The list needs both the right status and the right user kind. Kind 5 gets it for 1002, 2001
    // and 3003 but not for 1001 or 4001; kinds 3 and 7 do not get it even for 2001, where kind 5
    // does.
    void riderList_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("listed");
        QTest::newRow("requested, branch") << "2001"
                                           << "5" << true;
        QTest::newRow("departed, branch") << "3003"
                                          << "5" << true;
        QTest::newRow("held, branch") << "1002"
                                      << "5" << true;
        QTest::newRow("received, branch") << "1001"
                                          << "5" << false;
        QTest::newRow("completed, branch") << "4001"
                                           << "5" << false;
        QTest::newRow("requested, store user") << "2001"
                                               << "3" << false;
        QTest::newRow("requested, head office") << "2001"
                                                << "7" << false;
    }
    void riderList()
    {
        QFETCH(QString, status);
        QFETCH(QString, kind);
        QFETCH(bool, listed);
        QCOMPARE(riderListAllowed(status, kind), listed);
    }

    // One action per row: the order's state, the server's answer, the user's answers; the requests sent
    // ("proc|call type|values") and what the page does afterwards.
    void actions_data()
    {
        // Selects the branch in actions() by name. For a cancel the last character is the number
        // of the cancel button: "cancel2" calls cancelWithReason(2, arg).
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("variant"); // "bundle", "app", "confirm", "sameday" or empty
        // Its meaning depends on the action: the button's tag for "status" and "sameDay", the
        // rider for "rider", the cancel reason for "cancel1" and its like, yes/no/closed for the
        // bundle question, and "saved" when the save before the request succeeds.
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("code"); // the server's OUT_CODE; empty: no reply
        // Answers for showMsg boxes in the order asked: 1 for 예, 2 for 아니오. The bundle question is
        // answered through arg instead.
        QTest::addColumn<QList<int>>("questions");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<AfterAction>("after");
        const QString ok = QStringLiteral("1");
        const QList<int> none;
        using L = QStringList;
        // Eight values, each closed by the separator: order, user, user kind, old status, new
        // status, and three empty ones. The four bars after 1002 are its own end and those of the
        // three empty values; dropping one would change the number of values the server reads.
        QTest::newRow("대기 of a received order")
            << "status"
            << "1001"
            << ""
            << "1002" << ok << none << L{"CS01_11_V03|ADM1|D1│agent│5│1001│1002││││"} << AfterAction::Close;
        QTest::newRow("refused status change keeps the page")
            << "status"
            << "1001"
            << ""
            << "1002"
            << "0" << none << L{"CS01_11_V03|ADM1|D1│agent│5│1001│1002││││"} << AfterAction::Stay;
        // Stays like the refusal above, but the two differ in outcomeUnknown(): a refusal with 0
        // is a known result, while here the server may have changed the order.
        QTest::newRow("no reply keeps the page")
            << "status"
            << "1001"
            << ""
            << "1002"
            << "" << none << L{"CS01_11_V03|ADM1|D1│agent│5│1001│1002││││"} << AfterAction::Stay;
        // The same tag 3001 is handled differently by kind of order: here the user must first
        // choose a rider, so the page just switches tabs. For an app order, two rows below, it is
        // sent as a status.
        QTest::newRow("지정배차 opens the tab and sends nothing")
            << "status"
            << "2001"
            << ""
            << "3001" << ok << none << L{} << AfterAction::DispatchTab;
        // The tag 1006 is not sent as a status. It selects another procedure, whose values carry
        // neither the old nor the new status.
        QTest::newRow("re-taking a cancelled order")
            << "status"
            << "4002"
            << ""
            << "1006" << ok << none << L{"CS01_30_V01|ADM1|D1│agent│5│1│"} << AfterAction::Close;
        // App orders use their own procedure and the call type ADM3, with seven values instead of
        // the eight of a normal status change.
        QTest::newRow("app order: 배차 is a status request")
            << "status"
            << "1002"
            << "app"
            << "3001" << ok << none << L{"CS01_63_V01|ADM3|D1│agent│5│1002│3001│││"} << AfterAction::Close;
        // The digit before the last separator depends on the order's state: 1 for a requested
        // order as here, 2 for a departed one that gets a new rider, as two rows below.
        QTest::newRow("즉시배차 of a requested order")
            << "rider"
            << "2001"
            << ""
            << "W7" << ok << none << L{"CS01_18_V03|ADM1|D1│agent│5│W7││1│"} << AfterAction::Close;
        // The confirmation setting changes the procedure and the values: the user kind is left out
        // and the machine name PC-1 from order() is added.
        QTest::newRow("즉시배차 with the confirmation setting")
            << "rider"
            << "2001"
            << "confirm"
            << "W7" << ok << none << L{"CS01_66_V01|ADM1|D1│agent│W7│1│PC-1│"} << AfterAction::Close;
        // A departed order already has a rider on the way, so the change is confirmed first; 아니오
        // must leave both the server and the page as they are.
        QTest::newRow("즉시배차 of a departed order, 아니오")
            << "rider"
            << "3003"
            << ""
            << "W7" << ok << QList<int>{2} << L{} << AfterAction::Stay;
        QTest::newRow("즉시배차 of a departed order, 예")
            << "rider"
            << "3003"
            << ""
            << "W7" << ok << QList<int>{1} << L{"CS01_18_V03|ADM1|D1│agent│5│W7││2│"} << AfterAction::Close;
        // A code other than 1 is not taken as accepted merely because a reply came. It is still an
        // answer, so the outcome counts as known.
        QTest::newRow("dispatch answered 5 is a refusal")
            << "rider"
            << "2001"
            << ""
            << "W7"
            << "5" << none << L{"CS01_18_V03|ADM1|D1│agent│5│W7││1│"} << AfterAction::Stay;
        // For a same-day order the rider goes out as part of a status change: 2001 to 3001 with W7
        // as the sixth value, the place where a cancel puts its reason.
        QTest::newRow("즉시배차 of a same-day order")
            << "rider"
            << "2001"
            << "sameday"
            << "W7" << ok << none << L{"CS01_34_V01|ADM1|D1│agent│5│2001│3001│W7│││"} << AfterAction::Close;
        // The empty arg makes the fake answer the bundle question with Closed, which would stop
        // the action. That a request goes out therefore also shows that no question is asked for
        // an order without a group.
        QTest::newRow("배차취소 without bundle")
            << "dispatchCancel"
            << "3001"
            << ""
            << "" << ok << none << L{"CS01_11_V03|ADM1|D1│agent│5│3001│3002││││"} << AfterAction::Close;
        // The value after the current status gives the extent: 2 cancels the dispatch of the whole
        // bundle, 1 in the next row that of this order alone. The target 3002 is not sent, unlike
        // in the request without a bundle.
        QTest::newRow("배차취소 of a bundle, 예: the whole bundle")
            << "dispatchCancel"
            << "3001"
            << "bundle"
            << "yes" << ok << none << L{"CS01_65_V01|ADM1|D1│agent│5│3001│2│"} << AfterAction::Close;
        QTest::newRow("배차취소 of a bundle, 아니오: this order")
            << "dispatchCancel"
            << "3001"
            << "bundle"
            << "no" << ok << none << L{"CS01_65_V01|ADM1|D1│agent│5│3001│1│"} << AfterAction::Close;
        // Closing the question is not the same as 아니오: it picks neither extent, so nothing may be
        // sent.
        QTest::newRow("배차취소 of a bundle, question closed: nothing")
            << "dispatchCancel"
            << "3001"
            << "bundle"
            << "closed" << ok << none << L{} << AfterAction::Stay;
        // An order with an empty status still needs a current status in the request, and 3001, the
        // dispatched one, fills the place.
        QTest::newRow("bundle without status sends 3001")
            << "dispatchCancel"
            << ""
            << "bundle"
            << "no" << ok << none << L{"CS01_65_V01|ADM1|D1│agent│5│3001│1│"} << AfterAction::Close;
        QTest::newRow("cancel with reason 12")
            << "cancel1"
            << "2001"
            << ""
            << "12" << ok << none << L{"CS01_11_V03|ADM1|D1│agent│5│2001│4002│12│││"} << AfterAction::Close;
        // The order of the two requests matters: the settlement cancel names 4002, the status the
        // order has only after the first request was accepted, and not the 4001 it was opened
        // with.
        QTest::newRow("cancel with settlement cancel")
            << "cancel2"
            << "4001"
            << ""
            << "12" << ok << none
            << L{"CS01_11_V03|ADM1|D1│agent│5│4001│4002│12│││", "CS01_27_V01|ADM1|D1│agent│5│4002│"}
            << AfterAction::Close;
        // The second request depends on the first. Sending it after a refusal would cancel the
        // settlement of an order that is still completed.
        QTest::newRow("refused cancel sends no settlement cancel")
            << "cancel2"
            << "4001"
            << ""
            << "12"
            << "0" << none << L{"CS01_11_V03|ADM1|D1│agent│5│4001│4002│12│││"} << AfterAction::Stay;
        QTest::newRow("same-day cancel") << "cancel3"
                                         << "1001"
                                         << "sameday"
                                         << "12" << ok << none << L{"CS01_34_V01|ADM1|D1│agent│5│1001│4002│12│││"}
                                         << AfterAction::Close;
        // The app check comes before the choice by cancel button, so button 2 sends one request
        // here and no settlement cancel follows.
        QTest::newRow("app order cancel, whatever the cancel button")
            << "cancel2"
            << "1001"
            << "app"
            << "12" << ok << none << L{"CS01_63_V01|ADM3|D1│agent│5│1001│4002│12││"} << AfterAction::Close;
        // Button 0 is none of the cancel kinds; the page must stay open without a request instead
        // of falling back to a plain cancel.
        QTest::newRow("cancel of no known button sends nothing") << "cancel0"
                                                                 << "1001"
                                                                 << ""
                                                                 << "12" << ok << none << L{} << AfterAction::Stay;
        // 6101 appears twice: as the new status and again as the sixth value. The server test for
        // a refused pick-up request expects the same pair.
        QTest::newRow("집화요청") << "sameDay"
                                  << "1001"
                                  << "sameday"
                                  << "6101" << ok << none << L{"CS01_34_V01|ADM1|D1│agent│5│1001│6101│6101│││"}
                                  << AfterAction::Close;
        QTest::newRow("same-day 배차 opens the tab") << "sameDay"
                                                     << "2001"
                                                     << "sameday"
                                                     << "3001" << ok << none << L{} << AfterAction::DispatchTab;
        // The order is saved first and the status request follows only a successful save;
        // otherwise the server would pass on an order without the user's edits. The next row has
        // the failed save.
        QTest::newRow("배달요청 after the save")
            << "deliveryRequest"
            << "1001"
            << ""
            << "saved" << ok << none << L{"CS01_11_V03|ADM1|D1│agent│5│1001│2001││││"} << AfterAction::Close;
        QTest::newRow("배달요청 whose save failed") << "deliveryRequest"
                                                    << "1001"
                                                    << ""
                                                    << "" << ok << none << L{} << AfterAction::Stay;
        // This request goes through callChecked(), so the code column has no effect on it; the
        // fake's default outcome of 1 is what closes the page.
        QTest::newRow("수정정산 after the save")
            << "recalc"
            << "4001"
            << ""
            << "saved" << ok << none << L{"CS01_28_V01|ADM1|D1│agent│5│4001│"} << AfterAction::Close;
        QTest::newRow("수정정산 whose save failed sends nothing") << "recalc"
                                                                  << "4001"
                                                                  << ""
                                                                  << "" << ok << none << L{} << AfterAction::Stay;
        // The question comes through showMsg, so the answer is in the questions column. The
        // request, again a checked one, gets the default outcome.
        QTest::newRow("정산취소, 예") << "settlementCancel"
                                      << "4002"
                                      << ""
                                      << "" << ok << QList<int>{1} << L{"CS01_27_V01|ADM1|D1│agent│5│4002│"}
                                      << AfterAction::Close;
        QTest::newRow("정산취소, 아니오") << "settlementCancel"
                                          << "4002"
                                          << ""
                                          << "" << ok << QList<int>{2} << L{} << AfterAction::Stay;
    }
    void actions()
    {
        QFETCH(QString, action);
        QFETCH(QString, status);
        QFETCH(QString, variant);
        QFETCH(QString, arg);
        QFETCH(QString, code);
        QFETCH(QList<int>, questions);
        QFETCH(QStringList, sent);
        QFETCH(AfterAction, after);
        FakeServices fake;
        fake.questions = questions;
        // All plain procedures get the same reply, so a row need not say which one it expects to
        // be asked; the comparison with sent shows that. The settlement procedures are left out
        // because they are answered from checked.
        for (const QString &proc : {kStatusChangeProc, kDispatchProc, kDispatchConfirmProc, kRetakeProc,
                                    kSameDayStatusProc, kAppStatusProc, kBundleCancelProc})
            fake.answers.insert(proc, code.isEmpty() ? QString() : reply(code, QStringLiteral("메시지")));
        // One variant word sets one field and leaves the others empty or false, so each row tests
        // a single special case.
        StatusOrder o = order(status);
        o.groupNo = variant == QLatin1String("bundle") ? QStringLiteral("G1") : QString();
        o.appOrder = variant == QLatin1String("app");
        o.confirmMsg = variant == QLatin1String("confirm");
        o.orderType = variant == QLatin1String("sameday") ? kSameDayOrderType : QString();
        // Anything but "yes" or "no" becomes Closed, including the empty arg and the tags and
        // reasons of other actions. A bundle question asked where none is expected would thus stop
        // the action and fail the row.
        fake.ask = arg == QLatin1String("yes")  ? StatusActionServices::Answer::Yes
                   : arg == QLatin1String("no") ? StatusActionServices::Answer::No
                                                : StatusActionServices::Answer::Closed;
        PageStatusActions a(fake, o);
        int saves = 0;
        // Stands for the page's save. The count lets the test see that the action ran it once,
        // including in the rows where it fails and must not be tried again.
        const auto save = [&] {
            ++saves;
            return arg == QLatin1String("saved");
        };
        AfterAction got = AfterAction::Stay;
        if (action == QLatin1String("status"))
            got = a.statusButton(arg.toInt());
        else if (action == QLatin1String("rider"))
            got = a.riderChosen(arg);
        else if (action == QLatin1String("dispatchCancel"))
            got = a.dispatchCancel();
        else if (action.startsWith(QLatin1String("cancel")))
            got = a.cancelWithReason(action.right(1).toInt(), arg);
        else if (action == QLatin1String("sameDay"))
            got = a.sameDayRequest(arg.toInt());
        else if (action == QLatin1String("deliveryRequest"))
            got = a.deliveryRequest(save);
        else if (action == QLatin1String("recalc"))
            got = a.recalcSettlement(save);
        else if (action == QLatin1String("settlementCancel"))
            got = a.cancelSettlement();
        else
            QFAIL("unknown action");
        // Compares the complete list, so a missing, extra, reordered or differently worded request
        // fails the row. An empty list is a real expectation here: nothing was sent.
        QCOMPARE(fake.sent, sent);
        QCOMPARE(got, after);
        for (int t : std::as_const(fake.timeouts))
            QCOMPARE(t, 30000);
        QVERIFY(fake.questions.isEmpty()); // every expected question was asked
        if (action == QLatin1String("deliveryRequest") || action == QLatin1String("recalc"))
            QCOMPARE(saves, 1);
        // Only a plain request left unanswered makes the outcome unknown (the checked ones answer here).
        bool unanswered = false;
        // For the row without a reply the code is empty and the line starts with CS01_11_V03, so
        // the result is true; with code 0, or with nothing sent, it stays false. The bar added to
        // each procedure name keeps a longer name with the same beginning from matching.
        for (const QString &line : std::as_const(fake.sent))
            unanswered = unanswered || (code.isEmpty() && !line.startsWith(kSettlementCancelProc + QLatin1Char('|')) &&
                                        !line.startsWith(kRecalcProc + QLatin1Char('|')));
        QCOMPARE(a.outcomeUnknown(), unanswered);
    }

    // The messages the user sees for each outcome of a status change.
    void statusMessages_data()
    {
        // The raw reply text, not a code, so that a row can also give something that is not JSON.
        QTest::addColumn<QString>("answer");
        // Empty for a plain change to 1002. With a rider the test asks for 3001 instead, and the
        // success text becomes that of a dispatch.
        QTest::addColumn<QString>("wkCode");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("logs");
        // Success puts the server's message after \r\n, a refusal after a bare \n. The comparison
        // is exact, so the two breaks must not be made alike in the tables alone.
        QTest::newRow("accepted") << reply("1", "완료") << "" << QStringList{"I:상태가 변경되었습니다.\r\n완료"}
                                  << QStringList{};
        QTest::newRow("dispatched") << reply("1", "완료") << "W7" << QStringList{"I:배차되었습니다.\r\n완료"}
                                    << QStringList{};
        QTest::newRow("refused") << reply("0", "불가") << "" << QStringList{"E:실패했습니다.\n불가"}
                                 << QStringList{"CS01_11_V03 refused 0:불가"};
        // A lost reply is unknown, told in the box that waits, never with the network text.
        QTest::newRow("no reply") << ""
                                  << "" << QStringList{"E:" + kv::unknownOutcomeText()}
                                  << QStringList{"CS01_11_V03 outcome unknown: no reply"};
        // The star stands for a log line whose end is left open; the test then compares its
        // beginning and checks that there is exactly one line.
        QTest::newRow("unreadable reply: logged and told")
            << "<html>"
            << "" << QStringList{"E:" + kv::unknownOutcomeText()} << QStringList{"*"};
    }
    void statusMessages()
    {
        QFETCH(QString, answer);
        QFETCH(QString, wkCode);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, logs);
        FakeServices fake;
        fake.answers.insert(kStatusChangeProc, answer);
        fake.answers.insert(kDispatchProc, answer);
        PageStatusActions a(fake, order(QStringLiteral("2001")));
        // The expected result is read from the reply itself: reply("1", …) contains the quoted 1,
        // while the refusal, the empty text and "<html>" do not. A message for a refused row must
        // therefore not contain a quoted 1.
        QCOMPARE(a.changeStatus(wkCode.isEmpty() ? QStringLiteral("1002") : QStringLiteral("3001"), wkCode, {}, {}),
                 answer.contains(QLatin1String("\"1\"")));
        QCOMPARE(fake.boxes, boxes);
        if (logs == QStringList{QStringLiteral("*")}) {
            QCOMPARE(fake.logs.size(), 1);
            QVERIFY(fake.logs.first().startsWith(QStringLiteral("CS01_11_V03 outcome unknown: unreadable reply")));
        } else {
            QCOMPARE(fake.logs, logs);
        }
    }

    // The pick-up label is printed only for a pick-up request the server accepted.
    void sameDayLabel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("labels");
        // The label is recorded as order number and kind, so "D1:1" is one label of kind 1 for
        // order D1.
        QTest::newRow("accepted pick-up request") << "6101" << reply("1") << QStringList{"D1:1"};
        QTest::newRow("refused pick-up request") << "6101" << reply("0", "불가") << QStringList{};
        QTest::newRow("no reply") << "6101"
                                  << "" << QStringList{};
        // Cut-off JSON: something came back, but it cannot be read as acceptance, so it must not
        // print a label any more than silence does.
        QTest::newRow("unreadable reply") << "6101"
                                          << "{" << QStringList{};
        // Acceptance alone is not enough: the same good reply for 3003 prints nothing, so the
        // label depends on the requested status as well as on the answer.
        QTest::newRow("another accepted status") << "3003" << reply("1") << QStringList{};
    }
    void sameDayLabel()
    {
        QFETCH(QString, status);
        QFETCH(QString, answer);
        QFETCH(QStringList, labels);
        FakeServices fake;
        fake.answers.insert(kSameDayStatusProc, answer);
        StatusOrder o = order(QStringLiteral("1001"));
        o.orderType = kSameDayOrderType;
        // The return value is not looked at; the label is the subject here, and actions() covers
        // whether the page closes.
        PageStatusActions(fake, o).sameDayRequest(status.toInt());
        QCOMPARE(fake.labels, labels);
    }

    // A cancel accepted, then its settlement cancel (a checked request with a fail text): one box for the
    // settlement's outcome, never the checked call's raw result. Refused: the code and the server's text
    // with the advice; lost: the unknown text in the box that waits; never sent: the network text. The
    // page closes all the same (the order is cancelled).
    void settlementCancelAfterCancel_data()
    {
        QTest::addColumn<kv::CheckedOutcome>("result");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("unknown");
        const QString advice = QStringLiteral("\r\n수정창을 다시 열어 정산취소 하시기 바랍니다.");
        // The empty box text means that no second box follows: the success of the cancel has
        // already been told.
        QTest::newRow("done") << kv::test::checkedOf("1") << QString() << false;
        QTest::newRow("refused") << kv::test::checkedOf("0", "M") << "E:0\nM" + advice << false;
        // An empty code stands for a request that went out without an answer, so the settlement
        // may or may not be cancelled and the outcome is unknown. The next row differs: a request
        // that was not sent changed nothing, so its outcome is known.
        QTest::newRow("reply lost") << kv::test::checkedOf("") << "E:" + kv::unknownOutcomeText() + advice << true;
        QTest::newRow("not sent") << kv::test::checkedNotSent() << "E:" + LAN_NET_FAIL + advice << false;
    }
    void settlementCancelAfterCancel()
    {
        QFETCH(kv::CheckedOutcome, result);
        QFETCH(QString, box);
        QFETCH(bool, unknown);
        FakeServices fake;
        fake.answers.insert(kStatusChangeProc, reply("1"));
        fake.checked.insert(kSettlementCancelProc, result);
        PageStatusActions a(fake, order(QStringLiteral("4001")));
        QCOMPARE(a.cancelWithReason(2, QStringLiteral("12")), AfterAction::Close);
        // The success half is empty because the accepted cancel already has its own box; a success
        // text here would give the user a second one.
        QCOMPARE(fake.checkedTexts, QStringList{"/정산취소만 실패했습니다."});
        // The cancel is accepted with an empty message, so its box ends right after the line
        // break. The settlement's box, if there is one, must come after it.
        QStringList boxes{"I:상태가 변경되었습니다.\r\n"};
        if (!box.isEmpty())
            boxes << box;
        QCOMPARE(fake.boxes, boxes);
        // In the lost row this is true although the action returned Close: the flag reports on the
        // requests and is independent of what the page is told to do.
        QCOMPARE(a.outcomeUnknown(), unknown);
    }

    // 수정정산: the order was saved first. Done closes the page with the recalculated text and the server's
    // message in one box; refused or not sent keeps it with the advice; unanswered tells the unknown text
    // alone (not "the settlement failed") and leaves the outcome unknown, so the page reads the order again.
    // No box shows the checked call's raw result.
    void recalcOutcome_data()
    {
        QTest::addColumn<kv::CheckedOutcome>("result");
        QTest::addColumn<AfterAction>("after");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("unknown");
        const QString failed = QStringLiteral("\r\n데이터는 수정되었으나 정산은 실패하였습니다.");
        QTest::newRow("done") << kv::test::checkedOf("1", "정산 1건") << AfterAction::Close
                              << "I:수정 후 다시 정산하였습니다.\r\n정산 1건" << false;
        // With a text from the server the box shows the text without the code. The next row has no
        // text, so a general failure text with the code in brackets, " (7)", takes its place. The
        // settlement cancel after a cancel differs: it shows code and text.
        QTest::newRow("refused") << kv::test::checkedOf("0", "M") << AfterAction::Stay << "E:M" + failed << false;
        QTest::newRow("refused without a text")
            << kv::test::checkedOf("7") << AfterAction::Stay << "E:" + LAN_FAIL + " (7)" + failed << false;
        QTest::newRow("reply lost") << kv::test::checkedOf("") << AfterAction::Stay << "E:" + kv::unknownOutcomeText()
                                    << true;
        // Known to have failed, since nothing reached the server; so the advice that the
        // settlement failed is added, which the lost reply above must not claim.
        QTest::newRow("not sent") << kv::test::checkedNotSent() << AfterAction::Stay << "E:" + LAN_NET_FAIL + failed
                                  << false;
    }
    void recalcOutcome()
    {
        QFETCH(kv::CheckedOutcome, result);
        QFETCH(AfterAction, after);
        QFETCH(QString, box);
        QFETCH(bool, unknown);
        FakeServices fake;
        fake.checked.insert(kRecalcProc, result);
        PageStatusActions a(fake, order(QStringLiteral("4001")));
        QCOMPARE(a.recalcSettlement([] { return true; }), after);
        // The opposite of the settlement cancel: a success text and no fail text. The failure
        // wording is put together by the action itself, as the expected boxes show.
        QCOMPARE(fake.checkedTexts, QStringList{"수정 후 다시 정산하였습니다./"});
        QCOMPARE(fake.boxes, QStringList{box});
        QVERIFY(!box.contains(S) && !box.contains(QStringLiteral("999")));
        QCOMPARE(a.outcomeUnknown(), unknown);
        // An unknown outcome takes precedence: the lost reply returns Stay, yet the follow-up is
        // Reread. Otherwise the follow-up matches the returned value, Close for "done" and Stay
        // for the refusals.
        QCOMPARE(statusFollowUp(after, a),
                 unknown ? StatusFollowUp::Reread
                         : (after == AfterAction::Close ? StatusFollowUp::Close : StatusFollowUp::Stay));
    }

    // The app-order status change: its own success box, the server's message logged and shown after it.
    void appOrderMessages()
    {
        FakeServices fake;
        // The spaces around the message are deliberate: box and log must carry it untrimmed, which
        // is why the expected log line has two spaces after the colon.
        fake.answers.insert(kAppStatusProc, reply("1", " 주방 확인 "));
        StatusOrder o = order(QStringLiteral("1001"));
        o.appOrder = true;
        QVERIFY(PageStatusActions(fake, o).statusMsg(QStringLiteral("2001"), {}));
        // Two boxes, where a normal status change joins the fixed text and the server's message in
        // one.
        QCOMPARE(fake.boxes, (QStringList{"I:상태가 변경되었습니다.", "I: 주방 확인 "}));
        QCOMPARE(fake.logs, QStringList{"상태변경 메세지 :  주방 확인 "});
    }

    // The bundle cancel: refused shows and logs; accepted shows the server's message first; no reply is
    // logged and told.
    void bundleCancelMessages_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("logs");
        // A message from the server is shown twice, first alone and then under the fixed text.
        // With an empty message, as in the next row, the first box is left out and the second ends
        // after the line break.
        QTest::newRow("accepted with message")
            << reply("1", "2건 취소") << true << QStringList{"I:2건 취소", "I:상태가 변경되었습니다.\r\n2건 취소"}
            << QStringList{};
        QTest::newRow("accepted") << reply("1") << true << QStringList{"I:상태가 변경되었습니다.\r\n"} << QStringList{};
        QTest::newRow("refused") << reply("3", "불가") << false << QStringList{"E:실패했습니다.\n불가"}
                                 << QStringList{"CS01_65_V01 refused 3:불가"};
        QTest::newRow("no reply") << "" << false << QStringList{"E:" + kv::unknownOutcomeText()}
                                  << QStringList{"CS01_65_V01 outcome unknown: no reply"};
    }
    void bundleCancelMessages()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, logs);
        FakeServices fake;
        fake.answers.insert(kBundleCancelProc, answer);
        PageStatusActions a(fake, order(QStringLiteral("3001")));
        // The last value is the extent, 1 for this order alone, as after 아니오. Calling the method
        // directly skips the bundle question, so the expected boxes hold none.
        QCOMPARE(a.bundleCancel(QStringLiteral("D1"), QStringLiteral("3001"), QStringLiteral("1")), accepted);
        QCOMPARE(fake.boxes, boxes);
        QCOMPARE(fake.logs, logs);
    }

    // Every request of the page that changes the order, its reply lost (none came, or it was no result):
    // the one request went, the user reads the unknown text in the box that waits (never the network text)
    // and nothing that says it was done, the page reads the order again (after a re-take the board's list,
    // and the page closes), and nothing is sent again by itself.
    void lostReplyIsTold_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("answer");
        // The names are more than row titles: the test body picks the call by them. A name it does
        // not know ends in its last branch, the settlement cancel, and would then fail the check
        // of the procedure.
        const QList<std::pair<QString, QString>> senders = {
            {QStringLiteral("status change"), kStatusChangeProc},
            {QStringLiteral("dispatch"), kDispatchProc},
            {QStringLiteral("retake"), kRetakeProc},
            {QStringLiteral("same-day status"), kSameDayStatusProc},
            {QStringLiteral("app-order status"), kAppStatusProc},
            {QStringLiteral("bundle cancel"), kBundleCancelProc},
            {QStringLiteral("settlement cancel"), kSettlementCancelProc},
            {QStringLiteral("recalc"), kRecalcProc},
        };
        for (const auto &[action, proc] : senders) {
            QTest::newRow(qPrintable(action + QStringLiteral(", no reply"))) << action << proc << QString();
            if (proc != kSettlementCancelProc && proc != kRecalcProc) // checked: the call reads the reply
                QTest::newRow(qPrintable(action + QStringLiteral(", no result")))
                    << action << proc << QStringLiteral("<html>");
        }
    }
    void lostReplyIsTold()
    {
        QFETCH(QString, action);
        QFETCH(QString, proc);
        QFETCH(QString, answer);
        // Any string contains the empty one, so with an empty network text the search further down
        // would fail with a misleading message. This check stops first and names the real cause.
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        FakeServices fake;
        // Both tables are filled for the same procedure; which one counts depends on whether the
        // action uses call() or callChecked(). This lets one body serve both kinds of request.
        fake.answers.insert(proc, answer);
        fake.checked.insert(proc, kv::test::checkedOf(QString()));
        StatusOrder o = order(QStringLiteral("2001"));
        // Each special field is set just for its own action, because it would redirect the others:
        // an app order, for example, would send its status change to another procedure.
        o.groupNo = action == QLatin1String("bundle cancel") ? QStringLiteral("G1") : QString();
        o.appOrder = action == QLatin1String("app-order status");
        o.orderType = action == QLatin1String("same-day status") ? kSameDayOrderType : QString();
        PageStatusActions a(fake, o);
        // Starts with the value this test rejects, so the Stay expected below has to come from the
        // action.
        AfterAction got = AfterAction::Close;
        if (action == QLatin1String("status change") || action == QLatin1String("app-order status"))
            got = a.statusButton(1002);
        else if (action == QLatin1String("dispatch"))
            got = a.riderChosen(QStringLiteral("W7"));
        else if (action == QLatin1String("retake"))
            got = a.statusButton(1006);
        else if (action == QLatin1String("same-day status"))
            got = a.sameDayRequest(6101);
        else if (action == QLatin1String("bundle cancel"))
            got = a.dispatchCancel();
        else if (action == QLatin1String("recalc"))
            got = a.recalcSettlement([] { return true; });
        else
            got = a.cancelSettlement();
        QCOMPARE(got, AfterAction::Stay);
        // Also guards the next line: QCOMPARE leaves the test on a mismatch, so first() is not
        // reached with an empty list.
        QCOMPARE(fake.sent.size(), 1);
        QVERIFY2(fake.sent.first().startsWith(proc + QLatin1Char('|')), qPrintable(fake.sent.first()));
        // Exactly one box for the outcome (a bundle cancel's question comes before it).
        QStringList told = fake.boxes;
        // Questions are recognised by the Q at the start of their kind. Removing them lets one
        // expected list serve actions with and without a question.
        told.removeIf([](const QString &box) { return box.startsWith(QLatin1String("Q")); });
        QCOMPARE(told, QStringList{"E:" + kv::unknownOutcomeText()});
        // Looks through the full list, questions included: no box may claim a success, a settled
        // failure or a network error while the result is open.
        for (const QString &box : std::as_const(fake.boxes))
            QVERIFY2(!box.contains(LAN_STATUS_CHANGED) && !box.contains(LAN_DISPATCHED) &&
                         !box.contains(kSettlementCancelled) && !box.contains(LAN_NET_FAIL) &&
                         !box.contains(kRecalcFailed),
                     qPrintable(box));
        QVERIFY(fake.labels.isEmpty());
        QVERIFY(a.outcomeUnknown()); // the page reads the order again
        // A re-take may have made a copy, a new order the cancelled one's history never shows: the board's
        // live list is read (started before the box), and the page closes instead of offering the re-take
        // again.
        const bool retake = action == QLatin1String("retake");
        QCOMPARE(a.retakeUnknown(), retake);
        QCOMPARE(fake.liveRereads, retake ? QList<int>{0} : QList<int>{});
        // The action returned Stay in every row, so the difference is made in statusFollowUp():
        // retakeUnknown() turns it into Close, the other lost replies into Reread.
        QCOMPARE(statusFollowUp(got, a), retake ? StatusFollowUp::Close : StatusFollowUp::Reread);
    }

    // A value holding the separator would shift the server's values: nothing is sent.
    void separatorInAValueSendsNothing()
    {
        FakeServices fake;
        StatusOrder o = order(QStringLiteral("2001"));
        PageStatusActions a(fake, o);
        // Sent as it stands, "D1│agent│5│W│7││1│" would give the server the rider W, put 7 in the
        // next place and move the 1 one place on.
        QCOMPARE(a.riderChosen(QStringLiteral("W│7")), AfterAction::Stay);
        QCOMPARE(a.cancelWithReason(1, QStringLiteral("1│2")), AfterAction::Stay);
        QVERIFY(fake.sent.isEmpty());
        QVERIFY(fake.boxes.isEmpty());
        // One line for each refused action: with no request and no box, the log is the one trace
        // that something was held back.
        QCOMPARE(fake.logs.size(), 2);
    }

    // Against the test server: the texts as it received them, and the live list that carries the change.
    void serverReceivesTheStatusChange()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        QString ordNo;
        // Takes the first live order in status 1001, which must match the old status sent below.
        // Its number is copied out, so no pointer to a generated order is used after the callback
        // ends.
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder *o : gen.live({}))
                if (ordNo.isEmpty() && o->status == QLatin1String("1001"))
                    ordNo = o->ordNo;
        });
        QVERIFY(!ordNo.isEmpty());
        RecordingServer server;
        StatusOrder o = order(QStringLiteral("1001"));
        o.ordNo = ordNo;
        // The server test uses the signed-in user instead of the "agent" of order(); the expected
        // text below accordingly has agent01.
        o.userId = USER_INFO.ID;
        QCOMPARE(PageStatusActions(server, o).statusButton(1002), AfterAction::Close);
        const QList<kvts::Request> got = s.fx->requests(kStatusChangeProc);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().callType, QStringLiteral("ADM1"));
        // The same eight values as in the first row of actions_data(), here as the server received
        // them: the four separators at the end close 1002 and three empty values.
        QCOMPARE(got.first().rawVal, ordNo + S + "agent01" + S + "5" + S + "1001" + S + "1002" + S + S + S + S);
        QString now;
        // Reads the order again from the server's data, so the test proves that the change was
        // made and not merely that the request was answered.
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder *l : gen.live({}))
                if (l->ordNo == ordNo)
                    now = l->status;
        });
        QCOMPARE(now, QStringLiteral("1002"));
        QCOMPARE(server.boxes, QStringList{"I:상태가 변경되었습니다.\r\n"});
    }

    // A pick-up request the server refuses (an order it does not know) prints no label.
    void serverRefusedPickUpPrintsNoLabel()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        RecordingServer server;
        StatusOrder o = order(QStringLiteral("1001"));
        // A number the generator does not have, so the refusal comes from the server itself and
        // not from a scripted reply.
        o.ordNo = QStringLiteral("X0000000001");
        o.orderType = kSameDayOrderType;
        QCOMPARE(PageStatusActions(server, o).sameDayRequest(6101), AfterAction::Stay);
        const QList<kvts::Request> got = s.fx->requests(kSameDayStatusProc);
        QCOMPARE(got.size(), 1);
        // The received text split into its values: eight of them, with 6101 as new status and
        // again as the sixth, then two empty ones.
        QCOMPARE(got.first().values,
                 (QStringList{"X0000000001", "agent", "5", "1001", "6101", "6101", QString(), QString()}));
        QVERIFY(server.labels.isEmpty());
        QCOMPARE(server.boxes.size(), 1);
        // Compares just the beginning, since the reason after the line break is the server's own
        // wording.
        QVERIFY(server.boxes.first().startsWith(QStringLiteral("E:실패했습니다.\n")));
    }

    // Re-taking a cancelled order makes a new received order that the live list carries.
    void serverRetakesACancelledOrder()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        QString ordNo;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            ordNo = gen.live({}).isEmpty() ? QString() : gen.live({}).first()->ordNo;
            // Makes the cancelled order the test needs out of a live one. The local order below
            // gets 4002 by hand to match. With no live order the number stays empty, and the check
            // after the callback ends the test.
            gen.changeStatus(ordNo, QStringLiteral("4002"));
        });
        QVERIFY(!ordNo.isEmpty());
        RecordingServer server;
        StatusOrder o = order(QStringLiteral("4002"));
        o.ordNo = ordNo;
        QCOMPARE(PageStatusActions(server, o).statusButton(1006), AfterAction::Close);
        QCOMPARE(s.fx->requests(kRetakeProc).size(), 1);
        QCOMPARE(server.boxes.size(), 1);
        QVERIFY2(server.boxes.first().startsWith(QStringLiteral("I:신규로 접수되었습니다.\r\n접수번호 : ")),
                 qPrintable(server.boxes.first()));
        // Everything after the first " : " is the new order's number. The "I:" at the start has no
        // spaces around its colon, so it does not count as that separator.
        const QString copy = server.boxes.first().section(QStringLiteral(" : "), 1);
        bool received = false;
        // Both conditions must hold for the same order: the number told to the user is in the live
        // list, and its status is 1001. A message alone would not prove that the copy exists.
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            for (const kvts::orders::DemoOrder *l : gen.live({}))
                received = received || (l->ordNo == copy && l->status == QLatin1String("1001"));
        });
        QVERIFY2(received, qPrintable(copy));
        // A second re-take of an order that is not cancelled is refused.
        o.ordNo = copy;
        // The local order still says 4002 while the copy is 1001 on the server, so the page sends
        // the re-take and the refusal comes from the server's own state.
        QCOMPARE(PageStatusActions(server, o).statusButton(1006), AfterAction::Stay);
        QCOMPARE(server.liveRereads, 0); // answered: done or refused, nothing to look for
    }
};

// Runs without a GUI application: the boxes and labels are recorded by the two service classes, so
// no window is opened.
QTEST_GUILESS_MAIN(TestPageStatusActions)
#include "tst_pagestatusactions.moc"
