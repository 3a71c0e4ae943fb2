// The courier order's status actions: one table of actions with the requests each sends as the server
// receives them (dispatch, the confirmed resend, cancel with and without the settlement cancel,
// re-registration, settlement), and the loaded order's status group on the window with its buttons'
// captions, tags and enabled states.
#include "../../intake/intake_testkit.h"

#include "checkedfakes.h"
#include "courier/courierstatus.h"
#include "courier/frm_accept_quick.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using kv::intake::AfterAction;
using kv::intake::PageStatusActions;
using kv::intake::StatusActionServices;
using kv::intake::StatusFollowUp;

namespace {

// Runs the order status actions against a recording fake and compares the exact request texts, the
// message boxes and the result. Each row of the action table fills the fake's queues with replies
// and answers, builds PageStatusActions for an order in a given status, runs one action and reads
// back what the fake noted. The queues are used up from the front, so replies must stand in the
// order of the requests. The later tests follow one rider assignment through its resend, the
// window's follow-up and the next rider chosen.
const QString S = QStringLiteral("\u2502");

// Every request answered from a queue of codes ("1" once it is empty); question boxes from a queue of
// results ("예" once it is empty).
class FakeServices : public StatusActionServices
{
public:
    // The request is noted before its answer is chosen, so a request whose reply is lost still
    // shows in sent. The second argument and the number are dropped here, which means no row
    // checks them.
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        sent << proc + QLatin1Char(':') + params;
        const QString code = codes.isEmpty() ? QStringLiteral("1") : codes.takeFirst();
        // An empty code plays a lost reply: the caller gets an empty text, not a JSON object with
        // an empty OUT_CODE.
        if (code.isEmpty())
            return {};
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("OUT_CODE"), code},
                                                           {QStringLiteral("OUT_MSG"), QStringLiteral("m")}})
                                     .toJson(QJsonDocument::Compact));
    }
    // Takes its code from the same queue as call, so a row lists its codes in sending order
    // whichever of the two an action uses. The caller's success and failure texts go into the
    // outcome unchanged, which keeps the courier's own wording visible to the tests.
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &okMsg, const QString &failMsg,
                                   const QString &params) override
    {
        sent << proc + QLatin1Char(':') + params;
        const QString code = codes.isEmpty() ? QStringLiteral("1") : codes.takeFirst();
        kv::CheckedOutcome c = kv::test::checkedOf(code, QStringLiteral("m"));
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        // Question boxes alone use up an answer. Information and error boxes return 1 and leave
        // the queue as it is, so a row need not allow for them.
        if (kind == QLatin1String("Q"))
            return answers.isEmpty() ? 1 : answers.takeFirst();
        return 1;
    }
    Answer askYesNo(const QString &text) override
    {
        // Goes through showMsg so that the question is noted in boxes with the kind Q. 1 means yes
        // and any other number no; the rows use 2 for "아니오".
        return showMsg(text, QStringLiteral("Q")) == 1 ? Answer::Yes : Answer::No;
    }
    void log(const QString &line) override { logs << line; }
    void printSameDayLabel(const QString &, const QString &) override {}
    // Answered from resendCode and not from the code queue, and noted with its own prefix. Its
    // server text is "r" where the other replies say "m", so a box ending in "r" proves that the
    // resend's reply was the one told.
    kv::Outcome resendDispatch(const QString &params) override
    {
        sent << QStringLiteral("resend:") + params;
        return kv::test::outcomeOf(resendCode, QStringLiteral("r"));
    }
    QStringList codes;
    QList<int> answers;
    QString resendCode = QStringLiteral("1");
    QStringList sent, boxes, logs;
};

// Puts a separator after each value, the last one included: CS01_27_V01 with Q1, u1, 5, 4002 gives
// "CS01_27_V01:Q1│u1│5│4002│". Empty values keep their place, so two of them at the end leave
// three separators in a row.
QString req(const QString &proc, const QStringList &values)
{
    return proc + QLatin1Char(':') + values.join(S) + S;
}

} // namespace

// Each test function builds its own FakeServices, so neither queued replies nor noted requests
// pass from one row to the next.
class TstCourierStatus : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before the first test. The message set is fixed here because the box texts
    // are compared word for word.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    void actionsSend_data()
    {
        QTest::addColumn<QString>("status");    // GS_ST_CD
        QTest::addColumn<QString>("action");    // "tag:N", "rider:W", "cancel:TYPE:R", "recalc", "ajCancel"
        // An empty list lets each request be accepted, while a list holding one empty text loses
        // the first reply. The two look alike but lead to opposite results.
        QTest::addColumn<QStringList>("codes"); // reply codes in order
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("resend");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("after");
        // These three values open each request of the table, the resend included. The order is
        // built with user type "5102" but "5" is expected, so the rows also check that the type is
        // shortened before it is sent.
        const QStringList u = {"Q1", "u1", "5"};
        const int close = int(AfterAction::Close), stay = int(AfterAction::Stay), tab = int(AfterAction::DispatchTab);
        const QList<int> none;
        // After the three common values come the order's present status 1001, the new status 4002
        // and the reason 4101, then two values that stay empty.
        QTest::newRow("cancel of a received order with reason R")
            << "1001"
            << "cancel:1:4101" << QStringList{} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"1001", "4002", "4101", "", ""})} << close;
        QTest::newRow("a refused cancel keeps the window")
            << "1001"
            << "cancel:1:4101" << QStringList{"0"} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"1001", "4002", "4101", "", ""})} << stay;
        // The button names no rider, so nothing can be sent yet. The result asks for the rider
        // page, and the request follows from riderChosen.
        QTest::newRow("배차 sends nothing and opens the rider page")
            << "2001"
            << "tag:3001" << QStringList{} << none << "1" << QStringList{} << tab;
        QTest::newRow("rider for a requested order: flag 1")
            << "2001"
            << "rider:W00001" << QStringList{} << none << "1"
            << QStringList{req("CS01_18_V03", u + QStringList{"W00001", "", "1"})} << close;
        QTest::newRow("rider for a dispatched order asks; 아니오 sends nothing")
            << "3001"
            << "rider:W00001" << QStringList{} << QList<int>{2} << "1" << QStringList{} << stay;
        // The last value is 2 here, against 1 for the requested order above: the order is already
        // past dispatch and the user has agreed to the change.
        QTest::newRow("rider for a started order asks; 예 sends flag 2")
            << "3003"
            << "rider:W00002" << QStringList{} << QList<int>{1} << "1"
            << QStringList{req("CS01_18_V03", u + QStringList{"W00002", "", "2"})} << close;
        // "5" is neither an acceptance nor a refusal but leads to a second request. The text
        // handed to resendDispatch repeats order, user and rider and ends after the empty value;
        // the flag is not part of it.
        QTest::newRow("5 is resent with 2 and an accepted resend closes")
            << "2001"
            << "rider:W00001" << QStringList{"5"} << none << "1"
            << QStringList{req("CS01_18_V03", u + QStringList{"W00001", "", "1"}),
                           QStringLiteral("resend:") + (u + QStringList{"W00001", ""}).join(S) + S}
            << close;
        QTest::newRow("5 resent and refused keeps the window")
            << "2001"
            << "rider:W00001" << QStringList{"5"} << none << "3"
            << QStringList{req("CS01_18_V03", u + QStringList{"W00001", "", "1"}),
                           QStringLiteral("resend:") + (u + QStringList{"W00001", ""}).join(S) + S}
            << stay;
        QTest::newRow("5 resent and its reply lost keeps the window")
            << "2001"
            << "rider:W00001" << QStringList{"5"} << none << ""
            << QStringList{req("CS01_18_V03", u + QStringList{"W00001", "", "1"}),
                           QStringLiteral("resend:") + (u + QStringList{"W00001", ""}).join(S) + S}
            << stay;
        QTest::newRow("a refused dispatch keeps the window")
            << "2001"
            << "rider:W00001" << QStringList{"3"} << none << "1"
            << QStringList{req("CS01_18_V03", u + QStringList{"W00001", "", "1"})} << stay;
        QTest::newRow("no reply keeps the window")
            << "2001"
            << "tag:3003" << QStringList{""} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"2001", "3003", "", "", ""})} << stay;
        QTest::newRow("start") << "3001"
                               << "tag:3003" << QStringList{} << none << "1"
                               << QStringList{req("CS01_11_V03", u + QStringList{"3001", "3003", "", "", ""})} << close;
        // Kind 2 sends two requests in a fixed order. The settlement cancel carries 4002, the
        // status the order has just been given, and not the 4001 it was loaded with.
        QTest::newRow("cancel and settlement cancel")
            << "4001"
            << "cancel:2:4102" << QStringList{} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"4001", "4002", "4102", "", ""}),
                           req("CS01_27_V01", u + QStringList{"4002"})}
            << close;
        QTest::newRow("cancel and settlement cancel: a refused cancel sends no settlement cancel")
            << "4001"
            << "cancel:2:4102" << QStringList{"0"} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"4001", "4002", "4102", "", ""})} << stay;
        // The result follows the first request. With the codes "1" and "0" the cancel has been
        // accepted, so the window closes although the second request was refused.
        QTest::newRow("cancel and a refused settlement cancel still closes")
            << "4001"
            << "cancel:2:4102" << QStringList{"1", "0"} << none << "1"
            << QStringList{req("CS01_11_V03", u + QStringList{"4001", "4002", "4102", "", ""}),
                           req("CS01_27_V01", u + QStringList{"4002"})}
            << close;
        QTest::newRow("re-registration of a cancelled order")
            << "4002"
            << "tag:1006" << QStringList{} << none << "1" << QStringList{req("CS01_30_V01", u + QStringList{"1"})}
            << close;
        QTest::newRow("settlement cancel after 예")
            << "4002"
            << "ajCancel" << QStringList{} << QList<int>{1} << "1"
            << QStringList{req("CS01_27_V01", u + QStringList{"4002"})} << close;
        QTest::newRow("settlement cancel, 아니오")
            << "4002"
            << "ajCancel" << QStringList{} << QList<int>{2} << "1" << QStringList{} << stay;
        QTest::newRow("recalculation") << "4001"
                                       << "recalc" << QStringList{} << none << "1"
                                       << QStringList{req("CS01_28_V01", u + QStringList{"4001"})} << close;
        QTest::newRow("refused recalculation keeps the window")
            << "4001"
            << "recalc" << QStringList{"0"} << none << "1" << QStringList{req("CS01_28_V01", u + QStringList{"4001"})}
            << stay;
    }
    void actionsSend()
    {
        QFETCH(QString, status);
        QFETCH(QString, action);
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, answers);
        QFETCH(QString, resend);
        QFETCH(QStringList, sent);
        QFETCH(int, after);
        FakeServices services;
        services.codes = codes;
        services.answers = answers;
        services.resendCode = resend;
        PageStatusActions a(services, kv::courier::courierStatusOrder(QStringLiteral("Q1"), {"u1", "5102"}, status));
        // "cancel:2:4102" becomes cancelWithReason(2, "4102"): the kind is passed as a number, the
        // reason stays text.
        const QStringList parts = action.split(QLatin1Char(':'));
        // A word that matches no branch also ends as Stay with nothing sent, just like a declined
        // question. New rows must therefore spell the action words exactly as they stand below.
        AfterAction result = AfterAction::Stay;
        if (parts[0] == QLatin1String("tag"))
            result = a.statusButton(parts[1].toInt());
        else if (parts[0] == QLatin1String("rider"))
            result = a.riderChosen(parts[1]);
        else if (parts[0] == QLatin1String("cancel"))
            result = a.cancelWithReason(parts[1].toInt(), parts[2]);
        else if (parts[0] == QLatin1String("recalc"))
            result = a.recalcSettlement([] { return true; });
        else if (parts[0] == QLatin1String("ajCancel"))
            result = a.cancelSettlement();
        // The whole list is compared, so a missing, extra or reordered request fails as surely as
        // a wrong value.
        QCOMPARE(services.sent, sent);
        QCOMPARE(int(result), after);
    }

    // The texts the courier's actions show.
    void dispatchTexts()
    {
        FakeServices services;
        PageStatusActions a(services, kv::courier::courierStatusOrder(QStringLiteral("Q1"), {"u1", "5"}, "3001"));
        // Status 3001 brings up the question, and this answer lets the action go on. No code is
        // queued, so the request is accepted with the server text "m".
        services.answers = {1};
        QCOMPARE(a.riderChosen(QStringLiteral("W1")), AfterAction::Close);
        // The question comes before the result. The success text is parted from the server's text
        // by "\r\n", the failure text further down by "\n" alone.
        QCOMPARE(services.boxes,
                 (QStringList{QStringLiteral("Q:") + kv::dispatchQuestion(QStringLiteral("Q1"), QString()),
                              QStringLiteral("I:배차되었습니다.\r\nm")}));
        services.boxes.clear();
        services.codes = {"3"};
        QCOMPARE(a.statusButton(3003), AfterAction::Stay);
        QCOMPARE(services.boxes, QStringList{QStringLiteral("E:실패했습니다.\nm")});
    }

    // The rider assignment the server asks to confirm ("5") is resent; the resend's outcome is told once:
    // accepted with the dispatched text, refused with the server's text, lost with the unknown text in the
    // box that waits (never "실패했습니다"), and then the window reads the order again.
    void confirmedResendTold_data()
    {
        QTest::addColumn<QString>("resend");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("followUp");
        QTest::newRow("accepted") << "1" << int(AfterAction::Close) << "I:배차되었습니다.\r\nr"
                                  << int(StatusFollowUp::Close);
        QTest::newRow("refused") << "3" << int(AfterAction::Stay) << "E:실패했습니다.\nr" << int(StatusFollowUp::Stay);
        QTest::newRow("reply lost") << "" << int(AfterAction::Stay) << "E:" + kv::unknownOutcomeText()
                                    << int(StatusFollowUp::Reread);
    }
    void confirmedResendTold()
    {
        QFETCH(QString, resend);
        QFETCH(int, after);
        QFETCH(QString, box);
        QFETCH(int, followUp);
        FakeServices services;
        services.codes = {"5"};
        services.resendCode = resend;
        PageStatusActions a(services, kv::courier::courierStatusOrder(QStringLiteral("Q1"), {"u1", "5"}, "2001"));
        const AfterAction got = a.riderChosen(QStringLiteral("W1"));
        QCOMPARE(int(got), after);
        // Exactly one box is expected: the first reply, "5", is not reported to the user on its
        // own.
        QCOMPARE(services.boxes, QStringList{box});
        // A refused and a lost resend both return Stay, so the result alone cannot tell them
        // apart. The action object that ran must be passed along, since it is what leads to Stay
        // in one case and Reread in the other.
        QCOMPARE(int(kv::intake::statusFollowUp(got, a)), followUp);
    }

    // After a lost resend the window reads the order again: the server holds it dispatched, so the next
    // rider chosen goes through the already-dispatched question, and "아니오" sends nothing.
    void riderAfterALostResendIsAsked()
    {
        FakeServices services;
        services.codes = {"5"};
        services.resendCode = QString();
        PageStatusActions first(services, kv::courier::courierStatusOrder(QStringLiteral("Q1"), {"u1", "5"}, "2001"));
        QCOMPARE(kv::intake::statusFollowUp(first.riderChosen(QStringLiteral("W1")), first), StatusFollowUp::Reread);
        // Cleared so that the checks at the end speak of the second choice alone. The code queue
        // is empty by now, so a request sent by mistake would be accepted and would show up in
        // sent.
        services.sent.clear();
        services.boxes.clear();
        // The order as read again.
        PageStatusActions again(services, kv::courier::courierStatusOrder(QStringLiteral("Q1"), {"u1", "5"}, "3001"));
        services.answers = {2};
        QCOMPARE(again.riderChosen(QStringLiteral("W2")), AfterAction::Stay);
        QCOMPARE(services.boxes,
                 QStringList{QStringLiteral("Q:") + kv::dispatchQuestion(QStringLiteral("Q1"), QString())});
        QVERIFY(services.sent.isEmpty());
    }
};

// Supplies the main function of this test program. The moc file is included after it because a
// Q_OBJECT class declared in a source file needs its generated code in the same unit.
QTEST_MAIN(TstCourierStatus)
#include "tst_courierstatus.moc"
