// The classic board's actions as the server receives them: the multi dispatch with its lock rule and one
// summary, a declined question, the status changes, handing orders to another rider and sending a rider
// off duty.

#include "classicfixtures.h"
#include "dispatch/classic/classiccolumns.h"
#include "dispatch/mapboard/mapkeys.h"
#include "dispatch/orderpins.h"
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

// The main window's message services, recording what they were asked.
struct Desk : MapDeskServices
{
    QStringList events;
    void openModify(const QString &no, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
        events << QStringLiteral("modify ") + no;
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
    void sendRiderText(int tag, const QString &msg, const QString &wk) override
    {
        events << QStringLiteral("wkmsg %1 %2 %3").arg(tag).arg(msg, wk);
    }
    void sendMessage(const TMSG_LIST &m) override
    {
        events << QStringLiteral("send %1 %2 %3 %4")
                      .arg(m.RCV_GRP_CODE.str(), m.MSG_TITLE, m.ADD_VALUE_1, m.CON_SEQ_NO.str());
    }
    void openCompose(const TMSG_LIST &m, const QString &receiptNo, const QString &, bool focusBody) override
    {
        events << QStringLiteral("compose %1 %2 %3 %4")
                      .arg(m.RCV_GRP_CODE.str(), m.CON_SEQ_NO.str(), receiptNo, focusBody ? "focus" : "-");
    }
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override {}
};

// The board as the actions see it: the waiting rows as records, and every change asked of it recorded.
struct FakeActionsHost : ClassicActionsHost
{
    ClassicServices services;
    MapGridModel riderOrders{classicRiderOrderColumns()};
    QList<WaitingRow> rows;
    QStringList events; // "remove A1", "untick A2", "heights", "leave 0", "panels", "all riders"

    MapActionServices &actionServices() override { return services; }
    MapGridModel &riderOrderGrid() override { return riderOrders; }
    QList<WaitingRow> waitingRowList() const override { return rows; }
    int waitingRow(const QString &ordNo) const override
    {
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).ordNo == ordNo)
                return r;
        return -1;
    }
    void removeWaiting(int row) override
    {
        if (row < 0 || row >= rows.size())
            return;
        events << QStringLiteral("remove ") + rows.at(row).ordNo;
        rows.removeAt(row);
    }
    void untickWaiting(int row) override
    {
        events << QStringLiteral("untick ") + rows.at(row).ordNo;
        rows[row].chk = QStringLiteral("N");
    }
    void updateRiderOrderHeight() override { events << QStringLiteral("heights"); }
    void setLeaveVisible(bool shown) override { events << QStringLiteral("leave %1").arg(int(shown)); }
    void announcePanels() override { events << QStringLiteral("panels"); }
    void showAllRiders() override { events << QStringLiteral("all riders"); }
};

} // namespace

class TestClassicActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void init()
    {
        resetSession();
        USER_INFO.UserAuthGrade = 1;
    }

    // Three ticked orders, the second refused: the first and third go, one line names the second.
    void multiDispatch()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        QList<int> rows;
        for (int i = 1; i <= 3; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = i;
            rows << bed.wait(o);
            bed.tick(rows.last());
        }
        auto untouched = mapOrder(QStringLiteral("A9"), QStringLiteral("2001"));
        bed.wait(untouched);
        bed.board.setSelectedRider(QStringLiteral("W1"));
        // Walked from the last record: A3, then A2 (refused), then A1.
        bed.services.checkedResults = {QStringLiteral("1") + S, QStringLiteral("-1") + S + QStringLiteral("이미 배차"),
                                       QStringLiteral("1") + S};
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls, (QStringList{"CS01_18_V03 " + p({"A3", "tester", "5", "W1", "", "1"}),
                                                  "CS01_18_V03 " + p({"A2", "tester", "5", "W1", "", "1"}),
                                                  "CS01_18_V03 " + p({"A1", "tester", "5", "W1", "", "1"})}));
        QCOMPARE(bed.board.waitingOrders(), (QStringList{"A2", "A9"}));
        QCOMPARE(bed.board.waitingRows.rowCount(), 2);
        QCOMPARE(bed.services.boxes, QStringList{"E:" + LAN_SEQ + ":2 " + QStringLiteral("이미 배차\r\n")});
        QCOMPARE(bed.services.logs.filter(QStringLiteral("배차실패: A1|2001|1|")).size(), 1);
        QCOMPARE(bed.services.reloads, 0);
    }

    // Three ticked orders, the reply of the second lost (no reply, or an unreadable one that the checked
    // call gives as "999"): it is listed apart as unknown, not among the failures; its row stays, and the
    // board's orders are read again once.
    void multiDispatchLostReply_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::newRow("999") << QStringLiteral("999") + S + LAN_NET_FAIL + S;
        QTest::newRow("empty") << QString();
    }
    void multiDispatchLostReply()
    {
        QFETCH(QString, lost);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        for (int i = 1; i <= 3; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = i;
            bed.tick(bed.wait(o));
        }
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.services.checkedResults = {QStringLiteral("-1") + S + QStringLiteral("이미 배차"), lost,
                                       QStringLiteral("1") + S};
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls.size(), 3);
        QCOMPARE(bed.board.waitingOrders(), (QStringList{"A2", "A3"}));
        QCOMPARE(bed.services.boxes, QStringList{"E:" + LAN_SEQ + ":3 " + QStringLiteral("이미 배차\r\n\r\n") +
                                                 kv::dispatch::kDispatchUnknownHeading + "\r\n" + LAN_SEQ +
                                                 ":2\r\n\r\n" + kv::unknownOutcomeText()});
        QCOMPARE(bed.services.reloads, 1);
        // The re-read was started before the box came up: it goes on while the box waits.
        QCOMPARE(bed.services.reloadsAtBox, QList<int>{1});
        // The lost order stays without its tick: pressed again, only a ticked order would go.
        QCOMPARE(bed.board.waitingRows.text(bed.board.waitingRow(QStringLiteral("A2")), QStringLiteral("DMO_ORD_CHK")),
                 QStringLiteral("N"));
        bed.services.calls.clear();
        bed.services.boxes.clear();
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls, QStringList{"CS01_18_V03 " + p({"A3", "tester", "5", "W1", "", "1"})});
    }

    // A rider the lists no longer hold (the rider table was read again without him) is sent nothing, however
    // the orders would go to him: the ticked waiting orders or a pin pressed on his page (the selected rider),
    // or the rider menus of an order ("지정배차") and of the ticked rider orders ("체크주문 지정배차"), which
    // name the riders listed when the menu was built. The user is told he left the list.
    void riderGoneFromTheLists_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("listed");
        for (const char *how : {"ticked", "pin", "order menu", "ticked rider orders"}) {
            QTest::addRow("%s, rider listed", how) << how << true;
            QTest::addRow("%s, rider gone", how) << how << false;
        }
    }
    void riderGoneFromTheLists()
    {
        QFETCH(QString, how);
        QFETCH(bool, listed);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("B0"), QStringLiteral("3001")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 1);
        bed.board.riderOrderRows.setValue(0, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        bed.board.setMenuOrder(
            {.ordNo = QStringLiteral("B0"), .status = QStringLiteral("3001"), .todayNo = {}, .rider = {}, .type = {}});
        auto o = mapOrder(QStringLiteral("A7"), QStringLiteral("2001"));
        o->ORD_TODAY_ALL_NO = 7;
        bed.tick(bed.wait(o));
        bed.board.setSelectedRider(QStringLiteral("W2"));
        bed.services.calls.clear();
        bed.services.boxes.clear();
        bed.services.checkedResults = {QStringLiteral("1") + S};
        if (!listed) {
            const qsizetype at = MY_WORKER.MyWorkerWkArray.indexOf(QStringLiteral("W2"));
            QVERIFY(at >= 0);
            MY_WORKER.MyWorkerArray.removeAt(at);
            MY_WORKER.MyWorkerWkArray.removeAt(at);
        }
        if (how == QLatin1String("ticked"))
            bed.board.actions.dispatchChecked();
        else if (how == QLatin1String("pin"))
            bed.board.drawing.riderPageMessage(QStringLiteral("R|7"));
        else if (how == QLatin1String("order menu"))
            QCOMPARE(bed.board.actions.handOrderTo(QStringLiteral("W2")), listed);
        else
            bed.board.actions.handCheckedOrdersTo(QStringLiteral("W2"));
        QCOMPARE(bed.services.calls.size(), listed ? 1 : 0);
        if (!listed)
            QCOMPARE(bed.services.boxes, QStringList{"I:" + kv::dispatch::riderGoneText(QStringLiteral("W2"))});
    }

    // Nothing ticked: no call, no message; no rider: the message alone.
    void nothingToDispatch()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.wait(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.boxes, QStringList{QStringLiteral("I:선택된 기사가 없습니다.")});
        bed.services.boxes.clear();
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.board.actions.dispatchChecked();
        QVERIFY(bed.services.calls.isEmpty());
        QVERIFY(bed.services.boxes.isEmpty());
    }

    // A ticked order the order lists took off the grid before the press (the board's contract keeps it): no
    // request for it, and the box that waits names it, alone or after the run's own words; the next press,
    // with nothing ticked, is silent again.
    void tickedOrderTakenOffIsTold_data()
    {
        QTest::addColumn<bool>("another"); // a second ticked order stays on the grid and goes
        QTest::addColumn<QString>("box");
        const QString gone = QStringLiteral("순번:2 대기 중인 주문이 아니어서 배차하지 않았습니다.");
        QTest::newRow("alone") << false << "E:" + gone;
        QTest::newRow("beside a dispatched one") << true << "E:" + LAN_SUCCESS + "\r\n\r\n" + gone;
    }
    void tickedOrderTakenOffIsTold()
    {
        QFETCH(bool, another);
        QFETCH(QString, box);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto stays = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        stays->ORD_TODAY_ALL_NO = 1;
        bed.tick(bed.wait(stays), another);
        auto taken = mapOrder(QStringLiteral("A2"), QStringLiteral("2001"));
        taken->ORD_TODAY_ALL_NO = 2;
        const int row = bed.wait(taken);
        bed.tick(row);
        bed.board.leftTicks().noteLeaving(bed.board.waitingRows, row);
        bed.board.removeWaiting(row);
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls.size(), another ? 1 : 0);
        QCOMPARE(bed.services.boxes, QStringList{box});
        bed.services.boxes.clear();
        bed.board.actions.dispatchChecked();
        QVERIFY(bed.services.boxes.isEmpty());
    }

    // The lists take a ticked order off the grid while the run waits on the first order's call: every other
    // ticked order goes once, whatever the first one's outcome; the one taken off is not sent and is told as
    // a tick that left, never as a failure of the run.
    void gridChangesDuringTheRun_data()
    {
        QTest::addColumn<QString>("first"); // the first order's result
        QTest::newRow("dispatched") << "1" + S;
        QTest::newRow("declined") << "0" + S;
        QTest::newRow("lost") << QString();
        QTest::newRow("refused") << "-1" + S + "이미 배차";
    }
    void gridChangesDuringTheRun()
    {
        QFETCH(QString, first);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        for (int i = 1; i <= 3; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = i;
            bed.tick(bed.wait(o));
        }
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.services.checkedResults = {first};
        bed.services.duringCall = [&bed] {
            const int row = bed.board.waitingRow(QStringLiteral("A1"));
            bed.board.leftTicks().noteLeaving(bed.board.waitingRows, row);
            bed.board.removeWaiting(row);
        };
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls, (QStringList{"CS01_18_V03 " + p({"A3", "tester", "5", "W1", "", "1"}),
                                                  "CS01_18_V03 " + p({"A2", "tester", "5", "W1", "", "1"})}));
        const QString last = bed.services.boxes.constLast();
        QVERIFY2(!last.contains(kv::dispatch::kTextNoOrderNo), qPrintable(last));
        QVERIFY2(last.contains(QStringLiteral("순번:1 대기 중인 주문이 아니어서")), qPrintable(last));
        QCOMPARE(bed.services.logs.filter(QStringLiteral(":1 ")).filter(QStringLiteral("배차실패")).size(), 0);
    }

    // A dispatched order the lists take off the grid while its box (the server's words) is up is told as
    // dispatched, not as a tick that left unsent.
    void dispatchedOrderTakenOffDuringItsBoxIsNoLeftTick()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        o->ORD_TODAY_ALL_NO = 1;
        bed.tick(bed.wait(o));
        bed.services.checkedResults = {QStringLiteral("1") + S + QStringLiteral("배차완료")};
        bed.services.duringBox = [&bed] {
            const int row = bed.board.waitingRow(QStringLiteral("A1"));
            bed.board.leftTicks().noteLeaving(bed.board.waitingRows, row);
            bed.board.removeWaiting(row);
        };
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls.size(), 1);
        QCOMPARE(bed.services.boxes.size(), 2);
        QCOMPARE(bed.services.boxes.constLast(), "I:" + LAN_SUCCESS);
    }

    // An order whose reply was lost may have gone to the rider, and the lists take it off the grid when it did,
    // during its own call or while a later order's box is up: it is told as of unknown outcome alone, never as
    // a tick that left unsent.
    void lostOrderTakenOffIsToldUnknown_data()
    {
        QTest::addColumn<bool>("duringItsCall");
        QTest::newRow("during its own call") << true;
        QTest::newRow("while a later order's box is up") << false;
    }
    void lostOrderTakenOffIsToldUnknown()
    {
        QFETCH(bool, duringItsCall);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        for (int i = 1; i <= 2; ++i) {
            auto o = mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001"));
            o->ORD_TODAY_ALL_NO = i;
            bed.tick(bed.wait(o));
        }
        bed.board.setSelectedRider(QStringLiteral("W1"));
        // A2 goes first (the grid is walked from its end): its reply is lost; A1 is dispatched with words.
        bed.services.checkedResults = {QString(), QStringLiteral("1") + S + QStringLiteral("배차완료")};
        const auto takeOff = [&bed] {
            const int row = bed.board.waitingRow(QStringLiteral("A2"));
            bed.board.leftTicks().noteLeaving(bed.board.waitingRows, row);
            bed.board.removeWaiting(row);
        };
        if (duringItsCall)
            bed.services.duringCall = takeOff;
        else
            bed.services.duringBox = takeOff;
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls.size(), 2);
        const QString last = bed.services.boxes.constLast();
        QVERIFY2(last.contains(kv::dispatch::kDispatchUnknownHeading + "\r\n" + LAN_SEQ + ":2\r\n"), qPrintable(last));
        QVERIFY2(!last.contains(QStringLiteral("대기 중인 주문이 아니어서")), qPrintable(last));
    }

    // The lock rule of the delivery group ("N") keeps an order inside its lock time ticked, with its own
    // message; a declined question leaves the order ticked and out of the summary.
    void lockedAndDeclined_data()
    {
        QTest::addColumn<QString>("lockRule");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("box");
        QTest::newRow("locked")
            << "N"
            << "1\u2502" << 0
            << "I:해당 주문건은 락타임 시간동안 지정배차가 불가합니다. \r\n\r\n[가맹점] : 가게\r\n[고객주소] : ";
        QTest::newRow("lock rule off") << "Y"
                                       << "1\u2502" << 1 << "I:" + LAN_SUCCESS;
        QTest::newRow("declined question: no summary") << "Y"
                                                       << "0\u2502" << 1 << "";
    }
    void lockedAndDeclined()
    {
        QFETCH(QString, lockRule);
        QFETCH(QString, reply);
        QFETCH(int, calls);
        QFETCH(QString, box);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        o->set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 10:29:00.000"));
        o->DVRY_LOCK_TIME = 120;
        const int row = bed.wait(o);
        bed.tick(row);
        bed.board.setSelectedRider(QStringLiteral("W1"));
        bed.board.actions.setLockFlag(lockRule);
        bed.services.checkedResults = {reply};
        bed.board.actions.dispatchChecked();
        QCOMPARE(bed.services.calls.size(), calls);
        if (!box.isEmpty())
            QVERIFY2(bed.services.boxes.value(0).startsWith(box), qPrintable(bed.services.boxes.value(0)));
        QCOMPARE(bed.services.boxes.size(), box.isEmpty() ? 0 : 1);
        const bool gone = reply == QStringLiteral("1\u2502") && calls == 1;
        QCOMPARE(bed.board.waitingRows.rowCount(), gone ? 0 : 1);
        if (!gone)
            QCOMPARE(bed.board.waitingRows.text(0, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("Y"));
    }

    // The status changes of the right-clicked order: the reason is the 6th value, two empty values follow;
    // the current status asks but sends nothing.
    void statusChange_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("dispatch cancel") << "3001"
                                         << "3002"
                                         << ""
                                         << QStringList{"CS01_11_V03 " +
                                                        p({"B1", "tester", "5", "3001", "3002", "", "", ""})};
        QTest::newRow("order cancel with reason")
            << "3001"
            << "4002"
            << "R07" << QStringList{"CS01_11_V03 " + p({"B1", "tester", "5", "3001", "4002", "R07", "", ""})};
        QTest::newRow("already cancelled dispatch") << "3002"
                                                    << "3002"
                                                    << "" << QStringList{};
    }
    void statusChange()
    {
        QFETCH(QString, current);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QFETCH(QStringList, calls);
        ClassicBed bed;
        bed.board.setMenuOrder(
            {.ordNo = QStringLiteral("B1"), .status = current, .todayNo = {}, .rider = {}, .type = {}});
        bed.board.actions.changeOrderStatus(target, reason);
        QCOMPARE(bed.services.boxes.value(0),
                 QStringLiteral("Q:") + kv::statusQuestionFor(QStringLiteral("B1"), target));
        QCOMPARE(bed.services.calls, calls);
    }

    // "체크주문 지정배차": every ticked rider order to the item's rider with the change flag "2"; a failure
    // names its order and keeps its row.
    void checkedOrdersToAnotherRider()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        for (int i = 0; i < 3; ++i) {
            auto o = mapOrder(QStringLiteral("B%1").arg(i), QStringLiteral("3001"));
            o->ORD_TODAY_ALL_NO = 40 + i;
            giveOrder(QStringLiteral("W1"), o);
        }
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 3);
        const int b0 = bed.board.riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("B0"));
        const int b2 = bed.board.riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("B2"));
        bed.board.riderOrderRows.setValue(b0, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        bed.board.riderOrderRows.setValue(b2, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        bed.services.checkedResults = {QStringLiteral("-1") + S + QStringLiteral("안됨"), QStringLiteral("1") + S};
        bed.board.actions.handCheckedOrdersTo(QStringLiteral("W2"));
        QCOMPARE(bed.services.calls.size(), 2);
        QVERIFY(bed.services.calls.first().endsWith(p({"tester", "5", "W2", "", "2"})));
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 2);
        // One box per order: the refusal with the server's text, the handed order with the dispatched text.
        QCOMPARE(bed.services.boxes.size(), 2);
        QVERIFY(bed.services.boxes.contains(QStringLiteral("E:B0 주문 배차에 실패하였습니다.\r\n안됨")));
        QVERIFY(bed.services.boxes.contains("I:" + LAN_DISPATCHED));
    }

    // The order threads change the rider's grid while a hand-over's boxes are up (an order above the ticked
    // ones leaves it): each ticked order is handed once and its own row leaves the grid.
    void checkedOrdersWhileTheGridChanges()
    {
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        for (int i = 0; i < 3; ++i)
            giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("B%1").arg(i), QStringLiteral("3001")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        kv::dispatch::MapGridModel &g = bed.board.riderOrderRows;
        QCOMPARE(g.rowCount(), 3);
        const QString gone = g.text(0, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        const QString first = g.text(2, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        const QString second = g.text(1, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        g.setValue(1, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        g.setValue(2, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        bed.services.duringCall = [&] {
            TMyWorker &w = riderOf(QStringLiteral("W1"));
            const qsizetype i = w.WkOrderNo.indexOf(gone);
            w.WkOrderNo.removeAt(i);
            w.WKOrders->removeAt(int(i));
            bed.board.loadRiderOrders(QStringLiteral("W1"), true);
        };
        bed.board.actions.handCheckedOrdersTo(QStringLiteral("W2"));
        QCOMPARE(bed.services.calls, (QStringList{"CS01_18_V03 " + p({first, "tester", "5", "W2", "", "2"}),
                                                  "CS01_18_V03 " + p({second, "tester", "5", "W2", "", "2"})}));
        QCOMPARE(g.rowCount(), 0);
        // Each handed order's own dispatched text, and nothing else.
        QCOMPARE(bed.services.boxes, (QStringList{"I:" + LAN_DISPATCHED, "I:" + LAN_DISPATCHED}));
    }

    // Every action of the board whose request got no reply ("999" and the network text from the checked
    // request): one request went, the user reads that the outcome is unknown (never the raw result), the
    // board's orders are read again, nothing is shown as done and the rows stay; nothing is sent again by
    // itself.
    void lostReply_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("status change") << "status";
        QTest::newRow("rider change from \"지정배차\"") << "rider";
        QTest::newRow("ticked orders to another rider") << "checked";
        QTest::newRow("off duty") << "leave";
    }
    void lostReply()
    {
        QFETCH(QString, action);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("B0"), QStringLiteral("3001")));
        bed.board.readAllRiders();
        bed.board.riderClicked(QStringLiteral("W1"), true);
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 1);
        bed.board.riderOrderRows.setValue(0, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        bed.board.setMenuOrder(
            {.ordNo = QStringLiteral("B0"), .status = QStringLiteral("3001"), .todayNo = {}, .rider = {}, .type = {}});
        bed.services.boxes.clear();
        bed.services.checkedResults = {QStringLiteral("999") + S + LAN_NET_FAIL + S};
        if (action == QLatin1String("status"))
            bed.board.actions.changeOrderStatus(QStringLiteral("3002"), QString());
        else if (action == QLatin1String("rider"))
            QVERIFY(!bed.board.actions.handOrderTo(QStringLiteral("W2")));
        else if (action == QLatin1String("checked"))
            bed.board.actions.handCheckedOrdersTo(QStringLiteral("W2"));
        else
            bed.board.actions.sendRiderOffDuty();
        QCOMPARE(bed.services.calls.size(), 1);
        const QStringList told = bed.services.boxes.filter(QStringLiteral("E:"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().endsWith(kv::unknownOutcomeText()), qPrintable(told.first()));
        QVERIFY(!told.first().contains(QStringLiteral("999")));
        QVERIFY(!told.first().contains(LAN_SUCCESS) && !told.first().contains(QStringLiteral("실패하였습니다")));
        QCOMPARE(bed.services.reloads, 1);
        // The re-read was started before the box came up: it goes on while the box waits.
        QCOMPARE(bed.services.reloadsAtBox.value(bed.services.boxes.indexOf(told.first())), 1);
        QCOMPARE(bed.board.riderOrderRows.rowCount(), 1);
        QCOMPARE(bed.board.selectedRider(), QStringLiteral("W1"));
        if (action == QLatin1String("checked")) {
            // The order may be the other rider's already: it loses its tick, so that pressed again before the
            // re-read shows where it went, the hand-over sends it only when the user ticks it again.
            QCOMPARE(bed.board.riderOrderRows.text(0, QStringLiteral("CTV_WK_ORD_CHK")), QStringLiteral("N"));
            bed.services.calls.clear();
            bed.board.actions.handCheckedOrdersTo(QStringLiteral("W2"));
            QVERIFY(bed.services.calls.isEmpty());
        }
    }

    // "강제\n퇴근": without a rider " - 1", with one unknown to the table " - 2", else the request; on
    // success back to all riders.
    void leave_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("no rider") << "" << QStringList{"I:선택된 기사가 없습니다. - 1"} << QStringList{};
        QTest::newRow("rider gone") << "W9" << QStringList{"I:선택된 기사가 없습니다. - 2"} << QStringList{};
        QTest::newRow("rider") << "W1" << QStringList{}
                               << QStringList{"CS07_39_V01 " + p({"W1", "0002", "37.5", "127.0"})};
    }
    void leave()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, calls);
        ClassicBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.setSelectedRider(selected);
        bed.board.leaveVisible = true;
        bed.board.actions.sendRiderOffDuty();
        QCOMPARE(bed.services.boxes, boxes);
        QCOMPARE(bed.services.calls, calls);
        QVERIFY(!bed.board.leaveVisible);
        if (!calls.isEmpty()) {
            QVERIFY(bed.board.selectedRider().isEmpty());
            QVERIFY(!bed.board.mapVisible());
        }
    }

    // Preset messages about the right-clicked rider order go to its rider; "가맹점으로 전화주세요." carries
    // the store's phone and is not sent without a known store with a phone, which the user is told.
    void presetMessage_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("storeCode");
        QTest::addColumn<QString>("storeTel");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("safe driving") << 3 << "안전운행해주세요."
                                      << "S1"
                                      << "021234" << QStringList{"send W1 안전운행해주세요.  B1"};
        QTest::newRow("call the office") << 4 << "제휴본사/총판으로 전화주세요."
                                         << "S1"
                                         << "021234" << QStringList{"send W1 [제휴본사/총판으로 전화주세요.] 0299 B1"};
        QTest::newRow("call the store") << 5 << "발주가맹점으로 전화주세요."
                                        << "S1"
                                        << "021234" << QStringList{"send W1 [가맹점으로 전화주세요.] 021234 B1"};
        QTest::newRow("store without phone") << 5 << "발주가맹점으로 전화주세요."
                                             << "S1"
                                             << " " << QStringList{};
        QTest::newRow("unknown store") << 5 << "발주가맹점으로 전화주세요."
                                       << "S9"
                                       << "021234" << QStringList{};
    }
    void presetMessage()
    {
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(QString, storeCode);
        QFETCH(QString, storeTel);
        QFETCH(QStringList, events);
        ClassicBed bed;
        Desk desk;
        bed.board.actions.setDesk(&desk);
        USER_INFO.AUTH_TEL = QStringLiteral("0299");
        addStore(QStringLiteral("S1"), QStringLiteral("본점"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        ST_LIST.last().ST_TEL = storeTel;
        const int row = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(row, QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("B1"));
        bed.board.riderOrderRows.setValue(row, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), storeCode);
        bed.board.setMenuOrder(
            {.ordNo = QStringLiteral("B1"), .status = {}, .todayNo = {}, .rider = QStringLiteral("W1"), .type = {}});
        bed.board.actions.sendOrderPreset(tag, caption);
        QCOMPARE(desk.events, events);
        QVERIFY(bed.services.calls.isEmpty());
        // What is not sent is said: the store's phone is unknown.
        QCOMPARE(bed.services.boxes, events.isEmpty() ? QStringList{"I:" + kTextNoStorePhone} : QStringList{});
    }

    // The rider menu's presets go to the right-clicked rider through the main window's sender; both
    // "직접입력" open the compose window (the rider's, or about the order), neither moving the focus.
    void riderMessages()
    {
        ClassicBed bed;
        Desk desk;
        bed.board.actions.setDesk(&desk);
        bed.board.setMenuRider(QStringLiteral("W2"));
        bed.board.setMenuOrder(
            {.ordNo = QStringLiteral("B1"), .status = {}, .todayNo = {}, .rider = QStringLiteral("W1"), .type = {}});
        bed.board.actions.sendRiderPreset(3, QStringLiteral("사무실로 복귀해주세요."));
        bed.board.actions.composeToRider();
        bed.board.actions.composeAboutOrder();
        QCOMPARE(desk.events.value(0), QStringLiteral("wkmsg 3 사무실로 복귀해주세요. W2"));
        QVERIFY(desk.events.value(1).startsWith(QStringLiteral("compose W2 ")));
        QVERIFY(desk.events.value(1).endsWith(QStringLiteral(" -")));
        QVERIFY(desk.events.value(2).startsWith(QStringLiteral("compose W1 B1 ")));
        QVERIFY(desk.events.value(2).endsWith(QStringLiteral(" -")));
        QCOMPARE(desk.events.size(), 3);
        QVERIFY(bed.services.boxes.isEmpty());
    }

    // "주문수정" by the order kind; without the main window's services the user is told it is not available.
    void modifyWithoutDesk()
    {
        ClassicBed bed;
        bed.board.setMenuOrder({.ordNo = {}, .status = {}, .todayNo = {}, .rider = {}, .type = QStringLiteral("1009")});
        bed.board.actions.openOrderModify();
        QVERIFY(bed.services.boxes.isEmpty());
        bed.board.setMenuOrder({.ordNo = {}, .status = {}, .todayNo = {}, .rider = {}, .type = QStringLiteral("1001")});
        bed.board.actions.openOrderModify();
        QCOMPARE(bed.services.boxes, QStringList{QStringLiteral("I:사용할 수 없는 기능입니다.")});
    }

    // The actions alone, on a board that only records what it is asked: the checked waiting orders go to
    // the rider of the shared state (read at the call, not when the actions were made); an order that went
    // leaves its row, a lost one loses its tick and the orders are read again, a refused one stays ticked.
    void actionsAloneDispatchChecked_data()
    {
        QTest::addColumn<QString>("rider");
        QTest::addColumn<QStringList>("ticks"); // "order:tick", record order
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("calledOrders");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("boxKinds");
        QTest::addColumn<int>("reloads");
        QTest::newRow("no rider") << QString() << QStringList{"A1:Y"} << QStringList{} << QStringList{} << QStringList{}
                                  << QStringList{"I"} << 0;
        QTest::newRow("nothing ticked") << QStringLiteral("W1") << QStringList{"A1:N", "A2:N"} << QStringList{}
                                        << QStringList{} << QStringList{} << QStringList{} << 0;
        QTest::newRow("ticked go") << QStringLiteral("W1") << QStringList{"A1:Y", "A2:N", "A3:Y"}
                                   << QStringList{"1" + S, "1" + S} << QStringList{"A3", "A1"}
                                   << QStringList{"remove A3", "remove A1", "heights"} << QStringList{"I"} << 0;
        QTest::newRow("lost, refused, gone")
            << QStringLiteral("W2") << QStringList{"A1:Y", "A2:Y", "A3:Y"}
            << QStringList{QString(), "-1" + S + QStringLiteral("이미 배차"), "1" + S} << QStringList{"A3", "A2", "A1"}
            << QStringList{"remove A1", "untick A3", "heights"} << QStringList{"E"} << 1;
    }
    void actionsAloneDispatchChecked()
    {
        QFETCH(QString, rider);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, calledOrders);
        QFETCH(QStringList, events);
        QFETCH(QStringList, boxKinds);
        QFETCH(int, reloads);
        FakeActionsHost host;
        ClassicBoardState state;
        ClassicActions actions(host, state);
        actions.setUser({QStringLiteral("tester"), QStringLiteral("5"), QStringLiteral("MC1"), false});
        // The riders the lists hold: a dispatch goes only to one of them.
        addRider(kv::test::rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(kv::test::rider(QStringLiteral("W2"), QStringLiteral("나")));
        for (const QString &t : std::as_const(ticks)) {
            WaitingRow row;
            row.ordNo = t.section(QLatin1Char(':'), 0, 0);
            row.chk = t.section(QLatin1Char(':'), 1, 1);
            row.type = QStringLiteral("0");
            row.status = QStringLiteral("2001");
            host.rows << row;
        }
        state.selectedRider = rider;
        host.services.checkedResults = replies;
        actions.dispatchChecked();

        QStringList expectedCalls;
        for (const QString &no : std::as_const(calledOrders))
            expectedCalls << "CS01_18_V03 " + p({no, "tester", "5", rider, "", "1"});
        QCOMPARE(host.services.calls, expectedCalls);
        QCOMPARE(host.events, events);
        QStringList kinds;
        for (const QString &box : std::as_const(host.services.boxes))
            kinds << box.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(kinds, boxKinds);
        QCOMPARE(host.services.reloads, reloads);
    }
};

QTEST_GUILESS_MAIN(TestClassicActions)
#include "tst_classicactions.moc"
