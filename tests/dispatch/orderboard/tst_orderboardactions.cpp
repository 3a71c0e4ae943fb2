// The order-driven board's actions as the server and the main window receive them: dispatching the ticked
// strip orders (lock rule, the rider's own orders, the confirming procedure, an unreadable time), the rider
// change, and the message records by menu tag.

#include "orderboardfixtures.h"
#include "platform_fakes.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

const QString S = QStringLiteral("\u2502");

QString p(const QStringList &values)
{
    return values.join(S) + S;
}

struct RecordingDesk : MapDeskServices
{
    QList<TMSG_LIST> sent, composed;
    QStringList presets;
    void openModify(const QString &, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
    void sendRiderText(int tag, const QString &text, const QString &wkCode) override
    {
        presets << QStringLiteral("%1|%2|%3").arg(tag).arg(text, wkCode);
    }
    void sendMessage(const TMSG_LIST &msg) override { sent << msg; }
    void openCompose(const TMSG_LIST &msg, const QString &, const QString &, bool) override { composed << msg; }
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override {}
};

} // namespace

class TestOrderBoardActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void init() { resetSession(); }

    // No rider, nothing ticked: the messages and no request.
    void nothingToDispatch()
    {
        OrderBed bed;
        bed.pick(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        bed.board.stripRows.setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
        bed.board.dispatchChecked(QString());
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.boxes, (QStringList{"I:선택된 기사가 없습니다.", "I:체크된 주문이 없습니다."}));
        QVERIFY(bed.services.calls.isEmpty());
    }

    // Two ticked orders, one the rider's already: one request; the sent order leaves the strip and the
    // order board's tick; a failure is one summary line.
    void dispatchToRider()
    {
        OrderBed bed;
        auto a = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        a->ORD_TODAY_ALL_NO = 1;
        auto mine = mapOrder(QStringLiteral("A2"), QStringLiteral("2002"));
        mine->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
        bed.pick(a);
        bed.pick(mine);
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls, QStringList{"CS01_18_V03 " + p({"A1", "tester", "5", "W1", "", "1"})});
        QCOMPARE(bed.board.waitingOrders(), QStringList{QStringLiteral("A2")});
        QCOMPARE(bed.orderDesk.unchecked, QStringList{QStringLiteral("A1")});
        // The order's own outcome (the dispatched text given to the call), then the run's summary.
        QCOMPARE(bed.services.boxes, (QStringList{"I:" + LAN_DISPATCHED, "I:" + LAN_SUCCESS}));

        bed.services.boxes.clear();
        bed.services.calls.clear();
        bed.pick(a);
        bed.services.checkedResults = {QStringLiteral("-1") + S + QStringLiteral("이미 배차")};
        bed.board.dispatchChecked(QStringLiteral("W2"));
        QCOMPARE(bed.services.calls.size(), 2);
        QCOMPARE(bed.services.boxes,
                 (QStringList{"I:" + LAN_DISPATCHED, "E:" + LAN_SEQ + ":1 " + QStringLiteral("이미 배차\r\n")}));
        QCOMPARE(bed.board.waitingOrders(), QStringList{QStringLiteral("A1")});
        QCOMPARE(bed.services.reloads, 0);
    }

    // A ticked strip order the order lists took off the strip before the press (another desk dispatched it):
    // no request for it, and the box that waits names it, instead of "nothing ticked" or after the run's words.
    void tickedOrderTakenOffIsTold_data()
    {
        QTest::addColumn<bool>("another"); // a second ticked order stays in the strip and goes
        QTest::addColumn<QStringList>("boxes");
        const QString gone = QStringLiteral("순번:2 대기 중인 주문이 아니어서 배차하지 않았습니다.");
        QTest::newRow("alone") << false << QStringList{"E:" + gone};
        QTest::newRow("beside a dispatched one")
            << true << QStringList{"I:" + LAN_DISPATCHED, "E:" + LAN_SUCCESS + "\r\n\r\n" + gone};
    }
    void tickedOrderTakenOffIsTold()
    {
        QFETCH(bool, another);
        QFETCH(QStringList, boxes);
        OrderBed bed;
        auto stays = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        stays->ORD_TODAY_ALL_NO = 1;
        bed.pick(stays);
        if (!another)
            bed.board.stripRows.setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
        auto taken = mapOrder(QStringLiteral("A2"), QStringLiteral("2001"));
        taken->ORD_TODAY_ALL_NO = 2;
        bed.pick(taken);
        const int row = bed.board.waitingRow(QStringLiteral("A2"));
        bed.board.leftTicks.noteLeaving(bed.board.stripRows, row);
        bed.board.removeWaiting(row);
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), another ? 1 : 0);
        QCOMPARE(bed.services.boxes, boxes);
    }

    // The lists take an order off the strip while the run waits on a box (the server's question for the
    // first order sent): every other ticked order goes once, found by its number, whatever the first one's
    // outcome; the one taken off is not sent and is told.
    void stripChangesDuringTheRun_data()
    {
        QTest::addColumn<QString>("first"); // the first order's result
        QTest::addColumn<bool>("firstTicked");
        QTest::newRow("dispatched") << "1" + S << false;
        QTest::newRow("declined") << "0" + S << true;
        QTest::newRow("lost") << QString() << false;
        QTest::newRow("refused") << "-1" + S + "이미 배차" << true;
    }
    void stripChangesDuringTheRun()
    {
        QFETCH(QString, first);
        QFETCH(bool, firstTicked);
        OrderBed bed;
        bed.pickNumbered(3);
        bed.services.checkedResults = {first};
        bed.services.duringCall = [&bed] { bed.takeOffByTheLists(QStringLiteral("A1")); };
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QStringList sent;
        for (const QString &c : std::as_const(bed.services.calls))
            sent << c.section(QLatin1Char(' '), 1).section(S, 0, 0);
        QCOMPARE(sent, (QStringList{"A3", "A2"}));
        const int a3 = bed.board.waitingRow(QStringLiteral("A3"));
        if (first.startsWith(QLatin1Char('1')))
            QCOMPARE(a3, -1);
        else
            QCOMPARE(bed.board.stripRows.text(a3, QStringLiteral("DMO_ORD_CHK")),
                     firstTicked ? QStringLiteral("Y") : QStringLiteral("N"));
        QVERIFY(bed.services.boxes.constLast().contains(QStringLiteral("순번:1 대기 중인 주문이 아니어서")));
    }

    // A dispatched order the lists take off the strip while its box is up (it is the rider's now) is told
    // as dispatched, not as a tick that left unsent.
    void dispatchedOrderTakenOffDuringItsBoxIsNoLeftTick()
    {
        OrderBed bed;
        bed.pickNumbered(1);
        bed.services.duringBox = [&bed] { bed.takeOffByTheLists(QStringLiteral("A1")); };
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.boxes, (QStringList{"I:" + LAN_DISPATCHED, "I:" + LAN_SUCCESS}));
    }

    // An order whose reply was lost may have gone to the rider, and the lists take it off the strip when it
    // did, during its own call or while a later order's box is up: it is told as of unknown outcome alone, never
    // as a tick that left unsent.
    void lostOrderTakenOffIsToldUnknown_data()
    {
        QTest::addColumn<bool>("duringItsCall");
        QTest::newRow("during its own call") << true;
        QTest::newRow("while a later order's box is up") << false;
    }
    void lostOrderTakenOffIsToldUnknown()
    {
        QFETCH(bool, duringItsCall);
        OrderBed bed;
        bed.pickNumbered(2);
        // A2 goes first (the strip is walked from its end): its reply is lost; A1 is dispatched.
        bed.services.checkedResults = {QString(), QStringLiteral("1") + S};
        const auto takeOff = [&bed] { bed.takeOffByTheLists(QStringLiteral("A2")); };
        if (duringItsCall)
            bed.services.duringCall = takeOff;
        else
            bed.services.duringBox = takeOff;
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), 2);
        const QString last = bed.services.boxes.constLast();
        QVERIFY2(last.contains(kDispatchUnknownHeading + "\r\n" + LAN_SEQ + ":2\r\n"), qPrintable(last));
        QVERIFY2(!last.contains(QStringLiteral("대기 중인 주문이 아니어서")), qPrintable(last));
    }

    // A ticked order whose reply was lost (none, or unreadable: "999" from the checked call) is listed apart
    // as unknown, not among the failures; it keeps its tick and the board's orders are read again.
    void dispatchLostReply_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::newRow("999") << QStringLiteral("999") + S + LAN_NET_FAIL + S;
        QTest::newRow("empty") << QString();
    }
    void dispatchLostReply()
    {
        QFETCH(QString, lost);
        OrderBed bed;
        bed.pickNumbered(2);
        bed.services.checkedResults = {lost, QStringLiteral("-1") + S + QStringLiteral("이미 배차")};
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), 2);
        QCOMPARE(bed.services.boxes,
                 QStringList{"E:" + LAN_SEQ + ":1 " + QStringLiteral("이미 배차\r\n\r\n") + kDispatchUnknownHeading +
                             "\r\n" + LAN_SEQ + ":2\r\n\r\n" + kv::unknownOutcomeText()});
        QVERIFY(bed.orderDesk.unchecked.isEmpty());
        QCOMPARE(bed.board.waitingOrders().size(), 2);
        QCOMPARE(bed.services.reloads, 1);
        // The lost order stays in the strip without its tick; a second press sends only the ticked one.
        bed.services.calls.clear();
        bed.services.boxes.clear();
        bed.services.checkedResults = {QStringLiteral("-1") + S + QStringLiteral("이미 배차")};
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), 1);
        QVERIFY(bed.services.calls.first().contains(QStringLiteral("A1") + S));
    }

    // "아니오" to the server's confirming question is the user's choice, as on the classic board: the order
    // stays ticked in the strip and out of the summary; a run with nothing else shows no box, one with a
    // failure lists only the failure, one with a dispatched order says it succeeded.
    void declinedConfirmationIsNoFailure_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("failureLines");
        QTest::addColumn<bool>("success");
        QTest::newRow("declined") << QStringList{"0" + S} << 0 << false;
        QTest::newRow("declined and failed") << QStringList{"0" + S, "-1" + S + "이미 배차"} << 1 << false;
        QTest::newRow("declined and dispatched") << QStringList{"0" + S, "1" + S} << 0 << true;
    }
    void declinedConfirmationIsNoFailure()
    {
        QFETCH(QStringList, results);
        QFETCH(int, failureLines);
        QFETCH(bool, success);
        OrderBed bed;
        for (int i = 0; i < results.size(); ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i + 1), QStringLiteral("200%1").arg(i + 1));
            o->ORD_TODAY_ALL_NO = i + 1;
            bed.pick(o);
        }
        bed.services.checkedResults = results;
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), results.size());
        QCOMPARE(int(bed.services.boxes.size()), failureLines + 2 * int(success));
        if (failureLines) {
            const QString box = bed.services.boxes.first();
            QVERIFY2(box.startsWith("E:" + LAN_SEQ + QLatin1Char(':')), qPrintable(box));
            QCOMPARE(int(box.count(QStringLiteral("\r\n"))), failureLines);
            QVERIFY(!box.contains(QStringLiteral(" 0") + S));
        }
        if (success)
            QCOMPARE(bed.services.boxes, (QStringList{"I:" + LAN_DISPATCHED, "I:" + LAN_SUCCESS}));
        // The declined order (sent first, from the strip's end) stays ticked in the strip.
        QCOMPARE(int(bed.board.waitingOrders().size()), int(results.size()) - int(success));
        QCOMPARE(int(bed.orderDesk.unchecked.size()), int(success));
    }

    // "발주가맹점으로 전화주세요." about a store without a phone number sends nothing and says why.
    void storeWithoutPhoneIsTold()
    {
        OrderBed bed;
        RecordingDesk desk;
        bed.board.desk = &desk;
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        ST_LIST.last().ST_TEL = QStringLiteral("  ");
        const int r = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("2026010000042"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"), QStringLiteral("W1"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QStringLiteral("S1"));
        bed.board.orderMenuOpened(r);
        bed.board.sendOrderPreset(5, QStringLiteral("발주가맹점으로 전화주세요."));
        QVERIFY(desk.sent.isEmpty());
        QCOMPARE(bed.services.boxes, QStringList{"I:" + kTextNoStorePhone});
    }

    // With the confirming procedure the rider of the card pressed goes, not the one selected on the map.
    void confirmingProcedureSendsTheCardsRider()
    {
        OrderBed bed;
        bed.board.user.confirmMsg = true;
        bed.board.setSelectedRider(QStringLiteral("WB"));
        bed.pick(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        bed.board.dispatchChecked(QStringLiteral("WA"));
        QCOMPARE(bed.services.calls, QStringList{"CS01_66_V01 " + p({"A1", "tester", "WA", "1", "MC1"})});
    }

    // The lock rule: within its seconds the order is refused with its store and address; an unreadable
    // change time locks nothing, is logged, and the run ends with its summary.
    void lockRule_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("locked") << "2026-01-02 10:29:30" << false;
        QTest::newRow("lock over") << "2026-01-02 10:28:00" << true;
        QTest::newRow("unreadable") << "어제" << true;
    }
    void lockRule()
    {
        QFETCH(QString, changed);
        QFETCH(bool, sent);
        OrderBed bed;
        bed.board.lockFlag = QStringLiteral("N");
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        o->DVRY_LOCK_TIME = 60;
        o->set(A1::READY_CHANGE_DATE, changed);
        bed.pick(o);
        bed.board.dispatchChecked(QStringLiteral("W1"));
        QCOMPARE(bed.services.calls.size(), int(sent));
        if (sent) {
            QCOMPARE(bed.services.boxes, (QStringList{"I:" + LAN_DISPATCHED, "I:" + LAN_SUCCESS}));
        } else {
            QCOMPARE(bed.services.boxes.size(), 2);
            QVERIFY(bed.services.boxes.at(0).contains(QStringLiteral("[가맹점] : 가게")));
            QCOMPARE(bed.services.boxes.at(1), QStringLiteral("I:체크된 주문이 없습니다."));
        }
        QCOMPARE(bed.services.logs.filter(QStringLiteral("unreadable")).size(), int(changed == QStringLiteral("어제")));
    }

    // A rider change that goes closes the board; one that fails keeps it. A refusal is told once, with the
    // server's text; a reply that never came is told as unknown and the board's orders are read again;
    // nothing is resent.
    void riderChange_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("reloads");
        QTest::newRow("refused") << QStringLiteral("-1") + S + QStringLiteral("x") << QStringList{"E:-1\nx"} << 0;
        QTest::newRow("no reply") << QStringLiteral("999") + S + LAN_NET_FAIL + S
                                  << QStringList{"E:" + kv::unknownOutcomeText()} << 1;
    }
    void riderChange()
    {
        QFETCH(QString, result);
        QFETCH(QStringList, boxes);
        QFETCH(int, reloads);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        OrderBed bed;
        QSignalSpy closed(&bed.board, &OrderBoard::closeRequested);
        bed.board.setMenuOrder({.ordNo = QStringLiteral("A1"), .status = {}, .rider = {}});
        bed.services.checkedResults = {result};
        QVERIFY(!bed.board.handOrderTo(QStringLiteral("W2")));
        QCOMPARE(bed.services.calls.size(), 1);
        QCOMPARE(bed.services.boxes, boxes);
        QCOMPARE(bed.services.reloads, reloads);
        QCOMPARE(closed.size(), 0);
        QVERIFY(bed.board.handOrderTo(QStringLiteral("W2")));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(bed.services.calls.last(), "CS01_18_V03 " + p({"A1", "tester", "5", "W2", "", "2"}));
    }

    // The order menu's presets by tag: 3 and 4 go to the order's rider (4 with the office phone), 5 with the
    // store's phone; the caption keeps its trailing blank.
    void presetRecords_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("addValue");
        QTest::newRow("safe driving") << 3 << "대기자 콜수행해주세요. "
                                      << "";
        QTest::newRow("call the office") << 4 << "제휴본사/총판으로 전화주세요."
                                         << "0212345678";
        QTest::newRow("call the store") << 5 << "발주가맹점으로 전화주세요."
                                        << "0311112222";
    }
    void presetRecords()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QString, addValue);
        OrderBed bed;
        RecordingDesk desk;
        bed.board.desk = &desk;
        USER_INFO.AUTH_TEL = QStringLiteral("0212345678");
        USER_INFO.GRP_NAME = QStringLiteral("본사");
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        ST_LIST.last().ST_TEL = QStringLiteral("0311112222");
        const int r = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("2026010000042"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"), QStringLiteral("W1"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QStringLiteral("S1"));
        bed.board.orderMenuOpened(r);
        bed.board.sendOrderPreset(tag, caption);
        QCOMPARE(desk.sent.size(), 1);
        const TMSG_LIST &m = desk.sent.first();
        QCOMPARE(m.RCV_GRP_TYPE.str(), QStringLiteral("W"));
        QCOMPARE(m.RCV_GRP_CODE.str(), QStringLiteral("W1"));
        QCOMPARE(m.ADD_VALUE_1, addValue);
        QCOMPARE(m.CON_SEQ_NO.str(), QStringLiteral("2026010000042"));
        QVERIFY(m.MSG_CONTENT.startsWith(caption + QStringLiteral("\n접수번호 : [ 42 ]")));
    }

    // The order menu opened beside the rows (or on a row the list no longer has) names no order: a preset or
    // the free text is not about the order right-clicked before, nothing goes and the user is told.
    void menuBesideTheRowsSendsNothing_data()
    {
        QTest::addColumn<int>("tag"); // 0: the free text
        QTest::addColumn<int>("second");
        for (const int tag : {3, 4, 5, 0})
            for (const auto &[where, row] : {std::pair{"beside the rows", -1}, std::pair{"past the rows", 1}})
                QTest::addRow("%s, %s", tag ? qPrintable(QStringLiteral("preset %1").arg(tag)) : "free text", where)
                    << tag << row;
    }
    void menuBesideTheRowsSendsNothing()
    {
        QFETCH(int, tag);
        QFETCH(int, second);
        OrderBed bed;
        RecordingDesk desk;
        bed.board.desk = &desk;
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        ST_LIST.last().ST_TEL = QStringLiteral("0311112222");
        const int r = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("2026010000042"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"), QStringLiteral("W1"));
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QStringLiteral("S1"));
        bed.board.orderMenuOpened(r);
        bed.board.orderMenuOpened(second);
        if (tag)
            bed.board.sendOrderPreset(tag, QStringLiteral("안내"));
        else
            bed.board.orderCompose();
        QVERIFY(desk.sent.isEmpty());
        QVERIFY(desk.composed.isEmpty());
        QCOMPARE(bed.services.boxes, QStringList{"I:" + kTextNoOrder});
    }

    // Without the main window's services the user is told; the rider menu goes through the main window.
    void riderMessages()
    {
        OrderBed bed;
        bed.board.riderPreset(3, QStringLiteral("안전운행해주세요."));
        QCOMPARE(bed.services.boxes, QStringList{QStringLiteral("I:사용할 수 없는 기능입니다.")});
        RecordingDesk desk;
        bed.board.desk = &desk;
        bed.board.setMenuRider(QStringLiteral("W7"));
        bed.board.riderPreset(3, QStringLiteral("안전운행해주세요."));
        bed.board.riderCompose();
        QCOMPARE(desk.presets, QStringList{QStringLiteral("3|안전운행해주세요.|W7")});
        QCOMPARE(desk.composed.first().RCV_GRP_CODE.str(), QStringLiteral("W7"));
    }
};

QTEST_MAIN(TestOrderBoardActions)
#include "tst_orderboardactions.moc"
