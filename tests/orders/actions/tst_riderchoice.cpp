// The rider choice without a window or a server: which procedure and values an assignment sends by the
// order's status and type and the user's setting, the question before a change of rider, the outcome
// boxes and log lines of one order and of the map board's checked orders, and the recommendation message.

#include "channel/outcome.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "orders/actions/riderchoice.h"
#include "session/messages/messages_send.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::orders;

namespace {

const QString S = QStringLiteral("\u2502");

// Records what the rider choice asks of its neighbours; requests answer from a queue (else "1│"), boxes
// from a queue (else 1).
struct Recorder : RiderChoiceServices
{
    QStringList calls; // "proc params"
    QStringList results;
    QStringList boxes; // "kind:text"
    QList<int> answers;
    QStringList logs;
    QList<TMSG_LIST> messages;
    SendResult sendResult{true, false, QString()};

    // A text given to the checked request would show its own box beside the rider choice's: it is recorded
    // after the values, so every expected call line tells it.
    kv::CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                   const QString &failMsg, const QString &params) override
    {
        QString line = proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + params;
        if (!okMsg.isEmpty() || !failMsg.isEmpty())
            line += QLatin1Char(' ') + okMsg + QLatin1Char('/') + failMsg;
        calls << line;
        const QString script = results.isEmpty() ? QStringLiteral("1") + S : results.takeFirst();
        // Only the assignment carries the server's question: a "0" of any other procedure is the server's code.
        if (script == QStringLiteral("0") + S && proc != QLatin1String("CS01_18_V03"))
            return kv::test::checkedOf(QStringLiteral("0"));
        return kv::test::checkedScript(script);
    }
    SendResult sendMessage(const TMSG_LIST &msg) override
    {
        messages << msg;
        return sendResult;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &line) override { logs << line; }
    QDateTime now() override { return QDateTime(QDate(2026, 1, 5), QTime(9, 3, 7, 45)); }
    QStringList reloads; // "sameDay" or "delivery", each time the board is read again
    void reloadBoard(bool sameDay) override
    {
        reloads << (sameDay ? QStringLiteral("sameDay") : QStringLiteral("delivery"));
    }
};

AssignUser user(bool confirm = false)
{
    return {QStringLiteral("tester"), QStringLiteral("5"), QStringLiteral("[A]MC"), confirm};
}

// The change questions name the orders (the rider is none of the session's riders here).
const QString kQuestion = QStringLiteral("Q:") + kv::dispatchQuestion(QStringLiteral("D1"), QString());
const QString kCheckedQuestion = QStringLiteral("Q:") + kv::dispatchQuestion(QStringLiteral("C1, C2, C3"), QString());
const QString kOk = QStringLiteral("I:성공했습니다.");

} // namespace

class TestRiderChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }

    // One order (mode 1): the question for a dispatched or started order, the procedure and its values,
    // and what the user sees of the result. The window closes on Success only.
    void singleOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("ordType");
        QTest::addColumn<bool>("confirmMsg");
        QTest::addColumn<int>("answer"); // to the change question; 0: none asked
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("sent"); // "" nothing sent
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("outcome");

        const QString q18 = QStringLiteral("CS01_18_V03 ADM1 D1") + S + QStringLiteral("tester") + S +
                            QStringLiteral("5") + S + QStringLiteral("W00001") + S + S;
        const QString ok = QStringLiteral("1") + S;
        QTest::newRow("requested: no question, flag 1") << "2001"
                                                        << "" << false << 0 << ok << q18 + QStringLiteral("1") + S
                                                        << QStringList{kOk} << int(ChoiceOutcome::Success);
        QTest::newRow("dispatched, change confirmed: flag 2")
            << "3001"
            << "" << false << 1 << ok << q18 + QStringLiteral("2") + S << QStringList{kQuestion, kOk}
            << int(ChoiceOutcome::Success);
        QTest::newRow("started, change declined: nothing sent")
            << "3003"
            << "" << false << 2 << ok << "" << QStringList{kQuestion} << int(ChoiceOutcome::Nothing);
        QTest::newRow("confirmation message on: five values, no user kind")
            << "2001"
            << "" << true << 0 << ok
            << QStringLiteral("CS01_66_V01 ADM1 D1") + S + QStringLiteral("tester") + S + QStringLiteral("W00001") + S +
                   QStringLiteral("1") + S + QStringLiteral("[A]MC") + S
            << QStringList{kOk} << int(ChoiceOutcome::Success);
        QTest::newRow("same-day order goes as CS01_46_V01 even with the message on")
            << "3001"
            << "1009" << true << 1 << ok
            << QStringLiteral("CS01_46_V01 ADM1 D1") + S + QStringLiteral("tester") + S + QStringLiteral("5") + S +
                   QStringLiteral("W00001") + S + S + QStringLiteral("2") + S
            << QStringList{kQuestion, kOk} << int(ChoiceOutcome::Success);
        QTest::newRow("refused: the server's text in the failure box, the window stays")
            << "2001"
            << "" << false << 0 << QStringLiteral("3") + S + QStringLiteral("이미 완료된 오더입니다.")
            << q18 + QStringLiteral("1") + S
            << QStringList{QStringLiteral("E:배차실패: 주문번호 : D1 결과 : 이미 완료된 오더입니다.")}
            << int(ChoiceOutcome::Failed);
        // A lost reply (none, a cut or unreadable one: "999" from the checked call) is no failure: the
        // rider may have the order. Told as unknown, never as the raw result, and the board is read again.
        QTest::newRow("no reply: unknown, the board read again")
            << "2001"
            << "" << false << 0 << QStringLiteral("999") + S + QStringLiteral("net") + S
            << q18 + QStringLiteral("1") + S << QStringList{QStringLiteral("E:") + kv::unknownOutcomeText()}
            << int(ChoiceOutcome::Unknown);
        QTest::newRow("empty result: unknown")
            << "3001"
            << "" << false << 1 << QString() << q18 + QStringLiteral("2") + S
            << QStringList{kQuestion, QStringLiteral("E:") + kv::unknownOutcomeText()} << int(ChoiceOutcome::Unknown);
        QTest::newRow("same-day order's lost reply reads the same-day orders again")
            << "2001"
            << "1009" << false << 0 << QStringLiteral("999") + S + QStringLiteral("net") + S
            << QStringLiteral("CS01_46_V01 ADM1 D1") + S + QStringLiteral("tester") + S + QStringLiteral("5") + S +
                   QStringLiteral("W00001") + S + S + QStringLiteral("1") + S
            << QStringList{QStringLiteral("E:") + kv::unknownOutcomeText()} << int(ChoiceOutcome::Unknown);
        // The user said "아니오" to the server's question: neither success nor failure, the window stays.
        QTest::newRow("server question declined: no box")
            << "2001"
            << "" << false << 0 << QStringLiteral("0") + S << q18 + QStringLiteral("1") + S << QStringList{}
            << int(ChoiceOutcome::Declined);
        // Only "CS01_18_V03" carries the question; a "0" of the others is a failure like any code.
        QTest::newRow("code 0 of CS01_66_V01 is a failure")
            << "2001"
            << "" << true << 0 << QStringLiteral("0") + S
            << QStringLiteral("CS01_66_V01 ADM1 D1") + S + QStringLiteral("tester") + S + QStringLiteral("W00001") + S +
                   QStringLiteral("1") + S + QStringLiteral("[A]MC") + S
            << QStringList{QStringLiteral("E:배차실패: 주문번호 : D1 결과 : ") + LAN_FAIL + QStringLiteral(" (0)")}
            << int(ChoiceOutcome::Failed);
    }
    void singleOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, ordType);
        QFETCH(bool, confirmMsg);
        QFETCH(int, answer);
        QFETCH(QString, result);
        QFETCH(QString, sent);
        QFETCH(QStringList, boxes);
        QFETCH(int, outcome);
        Recorder rec;
        if (answer)
            rec.answers << answer;
        rec.results << result;
        RiderChoice choice(rec);
        choice.Tag = 1;
        choice.FORDER_NO = QStringLiteral("D1");
        choice.FORDER_STATUS_CD = status;
        choice.sOrdTypeCD = ordType;
        QCOMPARE(int(choice.assign(QStringLiteral("W00001"), user(confirmMsg), {})), outcome);
        QCOMPARE(rec.calls, sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(rec.boxes, boxes);
        // Only an unknown outcome reads the board again: the same-day orders for a same-day order.
        QStringList reloads;
        if (outcome == int(ChoiceOutcome::Unknown))
            reloads << (ordType == QLatin1String("1009") ? QStringLiteral("sameDay") : QStringLiteral("delivery"));
        QCOMPARE(rec.reloads, reloads);
        // Every answered request leaves its log line: time, "배차실패: ", order, status and result.
        if (sent.isEmpty())
            QVERIFY(rec.logs.isEmpty());
        else
            QCOMPARE(rec.logs, QStringList{QStringLiteral("20260105 090307,07배차실패: D1|") + status +
                                           QLatin1Char('|') + assignResultLogText(kv::test::checkedScript(result))});
    }

    // A window without a mode, a row without a rider or a value holding the separator sends nothing.
    void nothingSent_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<int>("boxes");
        QTest::newRow("no mode") << 0 << "W00001"
                                 << "D1" << 0;
        QTest::newRow("no rider code") << 1 << "  "
                                       << "D1" << 0;
        QTest::newRow("separator in the order number") << 1 << "W00001" << QStringLiteral("D1") + S + "X" << 1;
        QTest::newRow("separator in the rider code") << 1 << QStringLiteral("W0") + S << "D1" << 1;
    }
    void nothingSent()
    {
        QFETCH(int, tag);
        QFETCH(QString, rider);
        QFETCH(QString, ordNo);
        QFETCH(int, boxes);
        Recorder rec;
        RiderChoice choice(rec);
        choice.Tag = tag;
        choice.FORDER_NO = ordNo;
        choice.FORDER_STATUS_CD = QStringLiteral("2001");
        QCOMPARE(int(choice.assign(rider, user(), {})), int(ChoiceOutcome::Nothing));
        QVERIFY(rec.calls.isEmpty());
        QCOMPARE(rec.boxes.size(), boxes);
        if (boxes)
            QCOMPARE(rec.boxes.constFirst(), QStringLiteral("I:") + kv::freeTextProblem(S));
    }

    // The map board's checked orders (mode 2): one question whatever the statuses, flag "2" for every
    // order, the procedure by each order's type; one box listing the failed orders only, or "성공했습니다.".
    void checkedOrders_data()
    {
        QTest::addColumn<QList<int>>("failing"); // indexes of the orders the server refuses
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("all assigned") << QList<int>{} << 1 << 3 << QStringList{kCheckedQuestion, kOk};
        QTest::newRow("the second refused")
            << QList<int>{1} << 1 << 3
            << QStringList{kCheckedQuestion, QStringLiteral("E:배차실패: 주문번호 : C2 결과 : 거절")};
        QTest::newRow("two refused") << QList<int>{0, 2} << 1 << 3
                                     << QStringList{kCheckedQuestion,
                                                    QStringLiteral("E:배차실패: 주문번호 : C1 결과 : 거절"
                                                                   "\n배차실패: 주문번호 : C3 결과 : 거절")};
        QTest::newRow("question declined") << QList<int>{} << 2 << 0 << QStringList{kCheckedQuestion};
    }
    void checkedOrders()
    {
        QFETCH(QList<int>, failing);
        QFETCH(int, answer);
        QFETCH(int, sent);
        QFETCH(QStringList, boxes);
        Recorder rec;
        rec.answers << answer;
        for (int i = 0; i < 3; ++i)
            rec.results << (failing.contains(i) ? QString(QStringLiteral("3") + S + QStringLiteral("거절"))
                                                : QStringLiteral("1") + S);
        RiderChoice choice(rec);
        choice.Tag = 2;
        const QList<CheckedOrder> checked = {{QStringLiteral("C1"), QStringLiteral("2001"), QStringLiteral("0")},
                                             {QStringLiteral("C2"), QStringLiteral("3001"), QStringLiteral("1")},
                                             {QStringLiteral("C3"), QStringLiteral("1001"), QStringLiteral("0")}};
        choice.assign(QStringLiteral("W00001"), user(), checked);
        QCOMPARE(rec.calls.size(), sent);
        QCOMPARE(rec.boxes, boxes);
        if (sent) {
            const QString tail = QStringLiteral("tester") + S + QStringLiteral("5") + S + QStringLiteral("W00001") + S +
                                 S + QStringLiteral("2") + S;
            QCOMPARE(rec.calls, (QStringList{QStringLiteral("CS01_18_V03 ADM1 C1") + S + tail,
                                             QStringLiteral("CS01_46_V01 ADM1 C2") + S + tail,
                                             QStringLiteral("CS01_18_V03 ADM1 C3") + S + tail}));
        }
        // A log line for each failed order only, with its own status.
        QStringList wantedLogs;
        for (int i : failing)
            wantedLogs << QStringLiteral("20260105 090307,07배차실패: ") + checked.at(i).ordNo + QLatin1Char('|') +
                              checked.at(i).status + QLatin1Char('|') + QStringLiteral("3") + S +
                              QStringLiteral("거절");
        QCOMPARE(rec.logs, wantedLogs);
    }

    // Checked orders whose reply was lost are listed apart as unknown (not as failures) with the unknown
    // text; the refused ones keep their lines; the board is read again (the same-day orders too when a
    // same-day order's reply was lost); no order is sent twice.
    void checkedOrdersLost_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("reloads");
        const QString lost = QStringLiteral("999") + S + QStringLiteral("net") + S;
        const QString ok = QStringLiteral("1") + S;
        const QString unknown = kAssignUnknownHeading + QStringLiteral("\n");
        QTest::newRow("one lost") << QStringList{ok, ok, lost}
                                  << "E:" + unknown + QStringLiteral("C3\n\n") + kv::unknownOutcomeText()
                                  << QStringList{QStringLiteral("delivery")};
        QTest::newRow("refused and lost")
            << QStringList{QStringLiteral("3") + S + QStringLiteral("거절"), QString(), lost}
            << QStringLiteral("E:배차실패: 주문번호 : C1 결과 : 거절\n\n") + unknown + QStringLiteral("C2\nC3\n\n") +
                   kv::unknownOutcomeText()
            << QStringList{QStringLiteral("delivery"), QStringLiteral("sameDay")};
    }
    void checkedOrdersLost()
    {
        QFETCH(QStringList, results);
        QFETCH(QString, box);
        QFETCH(QStringList, reloads);
        Recorder rec;
        rec.results = results;
        RiderChoice choice(rec);
        choice.Tag = 2;
        const QList<CheckedOrder> checked = {{QStringLiteral("C1"), QStringLiteral("2001"), QStringLiteral("0")},
                                             {QStringLiteral("C2"), QStringLiteral("3001"), QStringLiteral("1")},
                                             {QStringLiteral("C3"), QStringLiteral("1001"), QStringLiteral("0")}};
        QCOMPARE(int(choice.assign(QStringLiteral("W00001"), user(), checked)), int(ChoiceOutcome::Unknown));
        QCOMPARE(rec.calls.size(), 3);
        QCOMPARE(rec.boxes, (QStringList{kCheckedQuestion, box}));
        QCOMPARE(rec.reloads, reloads);
    }

    // Every check taken off while the window was open: nothing is sent and no success is claimed.
    void noCheckedOrderLeft()
    {
        Recorder rec;
        RiderChoice choice(rec);
        choice.Tag = 2;
        QCOMPARE(int(choice.assign(QStringLiteral("W00001"), user(), {})), int(ChoiceOutcome::Nothing));
        QVERIFY(rec.calls.isEmpty());
        QCOMPARE(rec.boxes, QStringList{QStringLiteral("I:선택된 주문이 없습니다.")});
    }

    void amountText_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << "15000"
                                   << "15,000";
        QTest::newRow("millions") << "1234567"
                                  << "1,234,567";
        QTest::newRow("small") << "500"
                               << "500";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("fraction rounds") << "12999.6"
                                         << "13,000";
        QTest::newRow("negative") << "-1500"
                                  << "-1,500";
        QTest::newRow("blanks around") << " 2000 "
                                       << "2,000";
        QTest::newRow("not a number") << "abc"
                                      << "0";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("already grouped is no number") << "15,000"
                                                      << "0";
    }
    void amountText()
    {
        QFETCH(QString, price);
        QFETCH(QString, text);
        QCOMPARE(recommendAmountText(price), text);
    }

    // "추천배차": the message record of the window's order, sent as the 20 values of "MG00_03_V01"; the
    // window closes after a send the server accepted.
    void recommendation()
    {
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.MC = QStringLiteral("[A]MC");
        Recorder rec;
        RiderChoice choice(rec);
        choice.Tag = 1;
        choice.FORDER_NO = QStringLiteral("D2601000123456789012345"); // longer than the record's 20 characters
        choice.FORDER_STATUS_CD = QStringLiteral("2001");
        QVERIFY(choice.recommendOffered());
        const RecommendInputs in{QStringLiteral("x"), QStringLiteral("1.2"), QStringLiteral("데모 치킨"),
                                 QStringLiteral("서울 강남구"), QStringLiteral("ignored")};
        QCOMPARE(int(choice.recommend(in, QStringLiteral("W00001"))), int(ChoiceOutcome::Success));
        QCOMPARE(rec.boxes, QStringList{kOk});
        QCOMPARE(rec.messages.size(), 1);
        const QString content = QStringLiteral("금액:0\n거리:1.2km\n출발지:데모 치킨\n도착지:서울 강남구\n");
        const QStringList values = {QStringLiteral("1"),
                                    QStringLiteral("2"),
                                    QStringLiteral("1005"),
                                    QStringLiteral("추천배차"),
                                    content,
                                    QStringLiteral("1"),
                                    QStringLiteral("D2601000123456789012"),
                                    QStringLiteral("2001"),
                                    QString(),
                                    QString(),
                                    QStringLiteral("5"),
                                    QStringLiteral("B000001"),
                                    QStringLiteral("tester"),
                                    QStringLiteral("[A]MC"),
                                    QStringLiteral("C"),
                                    QStringLiteral("W"),
                                    QStringLiteral("W00001"),
                                    QString(),
                                    QString(),
                                    QString()};
        QCOMPARE(kv::sendParams(rec.messages.constFirst()), values.join(S) + S);

        // Offered for requested orders only.
        for (const char *status : {"2002", "3001", "1001", ""}) {
            choice.FORDER_STATUS_CD = QLatin1String(status);
            QCOMPARE(choice.recommendOffered(), QByteArray(status) == "2002");
        }
    }

    // A recommendation not done: refused here (no rider code), by the server (the error box), not sent
    // (the network text), or of unknown outcome: told in the box that waits, and the window closes
    // (Unknown) so that the next press does not send it again.
    void recommendationRefusedOrFailed_data()
    {
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no rider code") << "  " << false << false << 0
                                       << "I:받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다."
                                       << int(ChoiceOutcome::Nothing);
        QTest::newRow("server refusal") << "W00001" << true << false << 1 << "E:실패했습니다.\nbusy"
                                        << int(ChoiceOutcome::Failed);
        QTest::newRow("not sent") << "W00001" << false << false << 1 << "I:not sent" << int(ChoiceOutcome::Failed);
        QTest::newRow("unknown") << "W00001" << false << true << 1 << "E:" + kv::unknownOutcomeText()
                                 << int(ChoiceOutcome::Unknown);
    }
    void recommendationRefusedOrFailed()
    {
        QFETCH(QString, rider);
        QFETCH(bool, error);
        QFETCH(bool, unknown);
        QFETCH(int, sent);
        QFETCH(QString, box);
        Recorder rec;
        const QString text = error     ? QStringLiteral("실패했습니다.\nbusy")
                             : unknown ? kv::unknownOutcomeText()
                                       : QStringLiteral("not sent");
        rec.sendResult = {false, error, text, unknown};
        RiderChoice choice(rec);
        choice.FORDER_NO = QStringLiteral("D1");
        choice.FORDER_STATUS_CD = QStringLiteral("2001");
        QTEST(int(choice.recommend({}, rider)), "outcome");
        QCOMPARE(rec.messages.size(), sent);
        QCOMPARE(rec.boxes, QStringList{box});
    }
};

QTEST_GUILESS_MAIN(TestRiderChoice)
#include "tst_riderchoice.moc"
