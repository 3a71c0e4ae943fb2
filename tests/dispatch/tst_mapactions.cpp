// The map board's actions without a window or a server: which request each dispatch, status change,
// bundle and off-duty action sends, the lock time and the bundles of a multi dispatch, what stays on the
// board when the server's question is declined or its resend fails, and the refusals of the menu rules.

#include "checkedfakes.h"
#include "dispatch/mapboard/mapactions.h"
#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "testenv.h"

#include <QScopeGuard>
#include <QtTest>

#include <ctime>

using namespace kv::dispatch;

namespace {

const QString S = QStringLiteral("\u2502");

// Requests answer from a queue (else "1│" checked, a success reply direct), boxes from a queue (else 1).
struct Services : MapActionServices
{
    QStringList calls; // "proc callType params"
    QStringList checkedResults, directResults;
    QStringList boxes; // "kind:text"
    QList<int> answers;
    QStringList logs;
    QDateTime clock = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0));

    QString call(const QString &proc, const QString &callType, const QString &params, int) override
    {
        calls << proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + params;
        return directResults.isEmpty() ? QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}")
                                       : directResults.takeFirst();
    }
    // Runs inside the next checked call, as the window's events do while the channel's boxes are up.
    std::function<void()> duringCall;
    kv::CheckedOutcome callChecked(const QString &proc, const QString &callType, const QString &okMsg,
                                   const QString &failMsg, const QString &params) override
    {
        calls << proc + QLatin1Char(' ') + callType + QLatin1Char(' ') + params;
        if (const std::function<void()> f = std::exchange(duringCall, {}))
            f();
        kv::CheckedOutcome c =
            kv::test::checkedScript(checkedResults.isEmpty() ? QStringLiteral("1") + S : checkedResults.takeFirst());
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &line) override { logs << line; }
    QDateTime now() override { return clock; }
    int reloads = 0; // the board's orders read again
    void reloadOrders() override { ++reloads; }
};

struct Board : MapBoardView
{
    QList<WaitingRow> rows;
    QList<FilteredRow> filtered;
    bool filteredShown = false;
    QStringList events;
    QString bundleNo;

    QList<WaitingRow> waitingRows() const override { return rows; }
    std::optional<WaitingRow> waitingRowOf(const QString &ordNo) const override
    {
        for (const WaitingRow &r : rows)
            if (r.ordNo == ordNo)
                return r;
        return std::nullopt;
    }
    bool filteredPanelShown() const override { return filteredShown; }
    QList<FilteredRow> filteredRows() const override { return filtered; }
    void hideFilteredPanel() override { events << QStringLiteral("hideFiltered"); }
    void deleteOrderPins(const QString &ordNo) override { events << QStringLiteral("pinsOff ") + ordNo; }
    void resetRiderPin(const QString &wkCode) override { events << QStringLiteral("riderPin ") + wkCode; }
    void riderDeselected() override { events << QStringLiteral("deselected"); }
    void refreshChangedRiders() override { events << QStringLiteral("count"); }
    void filterWaiting() override { events << QStringLiteral("filter"); }
    void reloadWaiting() override { events << QStringLiteral("reload"); }
    void readyOrderChanged(const PA1Order &order) override
    {
        events << QStringLiteral("changed ") + order->ORD_NO() + QLatin1Char(' ') + order->ORD_STATUS_CD();
    }
    void hideLeaveButton() override { events << QStringLiteral("hideLeave"); }
    void rebuildAllRiders() override { events << QStringLiteral("allRiders"); }
    QString boardBundleNo(const QString &) const override { return bundleNo; }
    QStringList leftTicks; // the day numbers the lists took off the grid while ticked
    QStringList takeLeftTicks() override { return std::exchange(leftTicks, {}); }
};

WaitingRow row(const QString &ordNo, const QString &chk = QStringLiteral("Y"), const QString &grp = QString(),
               const QString &type = QStringLiteral("0"))
{
    WaitingRow r;
    r.chk = chk;
    r.ordNo = ordNo;
    r.type = type;
    r.todayAllNo = ordNo.right(2);
    r.status = QStringLiteral("2001");
    r.readyChangeDate = QStringLiteral("2026-03-02 09:59:00.000");
    r.lockTime = QStringLiteral("60");
    r.stName = QStringLiteral("가게");
    r.cuAddr = QStringLiteral("주소 1");
    r.grpNo2 = grp;
    return r;
}

PA1Order order(const QString &ordNo, const QString &status, const QString &ordType = QStringLiteral("0"))
{
    auto o = std::make_shared<TA1ORDER>();
    o->set(A1::ORD_NO, ordNo);
    o->set(A1::ORD_STATUS_CD, status);
    o->set(A1::ORD_TYPE, ordType);
    o->set(A1::ORD_ST_NAME, QStringLiteral("김밥집"));
    return o;
}

// The waiting orders the board was handed.
void handOver(const QStringList &ordNos)
{
    go_A1Orders.clear();
    gsl_A1OrdNo.clear();
    for (const QString &no : ordNos) {
        go_A1Orders.add(order(no, QStringLiteral("2001")));
        gsl_A1OrdNo << no;
    }
}

void riders(const QStringList &codes)
{
    MY_WORKER.MyWorkerArray.clear();
    MY_WORKER.MyWorkerWkArray.clear();
    for (const QString &c : codes) {
        TMyWorker w;
        w.WkCode = c;
        w.WkLatY = QStringLiteral("37.5");
        w.WkLanX = QStringLiteral("127.0");
        MY_WORKER.MyWorkerArray << w;
        MY_WORKER.MyWorkerWkArray << c;
    }
}

kv::orders::AssignUser tester(bool confirm = false)
{
    return {QStringLiteral("tester"), QStringLiteral("5"), QStringLiteral("MC1"), confirm};
}

QString p(const QStringList &values)
{
    return values.join(S) + S;
}

} // namespace

class TestMapActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First);
    }
    void init()
    {
        riders({QStringLiteral("W001"), QStringLiteral("W002")});
        handOver({});
        gsl_WkOrdChanged.clear();
        gsl_WkPosChange.clear();
    }

    // One order to a rider: the procedure by the order's type and the user's setting, and its values.
    void oneOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("sent");
        QTest::newRow("delivery") << "0" << false
                                  << "CS01_18_V03 ADM1 " + p({"A100000001", "tester", "5", "W001", "", "1"});
        QTest::newRow("waiting counts as delivery")
            << "2" << false << "CS01_18_V03 ADM1 " + p({"A100000001", "tester", "5", "W001", "", "1"});
        QTest::newRow("same day") << "1" << true
                                  << "CS01_46_V01 ADM1 " + p({"A100000001", "tester", "5", "W001", "", "1"});
        QTest::newRow("with confirmation")
            << "0" << true << "CS01_66_V01 ADM1 " + p({"A100000001", "tester", "W001", "1", "MC1"});
    }
    void oneOrder()
    {
        QFETCH(QString, type);
        QFETCH(bool, confirm);
        QFETCH(QString, sent);
        Services s;
        Board b;
        b.rows = {row(QStringLiteral("A100000001"), QStringLiteral("Y"), QString(), type)};
        MapBoardActions a(s, b);
        a.setUser(tester(confirm));
        a.selection().riderCode = QStringLiteral("W001");
        QVERIFY(a.dispatchOrder(QStringLiteral("A100000001"), QStringLiteral("W001"), QStringLiteral("1")).done());
        QCOMPARE(s.calls, QStringList{sent});
        // An order the grid does not hold sends nothing: refused unsent with the board's text.
        const kv::CheckedOutcome none =
            a.dispatchOrder(QStringLiteral("A999"), QStringLiteral("W001"), QStringLiteral("1"));
        QVERIFY(none.refused() && !none.outcome.sent);
        QCOMPARE(none.userText(), kTextNoOrderNo);
        QCOMPARE(s.calls.size(), 1);
    }

    // The checked orders to the selected rider: walked from the last row up, one request per bundle, only
    // orders the board was handed; only an accepted request takes an order off the board.
    void multiDispatch_data()
    {
        QTest::addColumn<QList<WaitingRow>>("rows");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("sentOrders");
        QTest::addColumn<QStringList>("leftOnBoard");
        QTest::addColumn<QString>("lastBox");

        const QString ok = QStringLiteral("I:") + kTextSuccess;
        QTest::newRow("two, last row first")
            << QList<WaitingRow>{row("A100000001"), row("A100000002", "N"), row("A100000003")} << QStringList{}
            << QStringList{"A100000003", "A100000001"} << QStringList{"A100000002", "A100000004"} << ok;
        QTest::newRow("three of one bundle send one request")
            << QList<WaitingRow>{row("A100000001", "Y", "G1"), row("A100000002", "Y", "G1"),
                                 row("A100000003", "Y", "G1")}
            << QStringList{} << QStringList{"A100000003"} << QStringList{"A100000001", "A100000002", "A100000004"}
            << ok;
        // A ticked order the board no longer holds (another desk dispatched or cancelled it) is not sent,
        // and the box that waits says so beside what was dispatched.
        const QString gone09 = QStringLiteral("순번:09 대기 중인 주문이 아니어서 배차하지 않았습니다.");
        QTest::newRow("not handed over is skipped and told")
            << QList<WaitingRow>{row("A100000001"), row("A100000009")} << QStringList{} << QStringList{"A100000001"}
            << QStringList{"A100000002", "A100000003", "A100000004"} << "E:" + kTextSuccess + "\r\n\r\n" + gone09;
        QTest::newRow("refused, and one had left")
            << QList<WaitingRow>{row("A100000001"), row("A100000009")}
            << QStringList{"3" + S + "이미 완료된 오더입니다."} << QStringList{"A100000001"}
            << QStringList{"A100000001", "A100000002", "A100000003", "A100000004"}
            << "E:순번:01 이미 완료된 오더입니다.\r\n\r\n" + gone09;
        QTest::newRow("declined question keeps the order")
            << QList<WaitingRow>{row("A100000001")} << QStringList{"0" + S} << QStringList{"A100000001"}
            << QStringList{"A100000001", "A100000002", "A100000003", "A100000004"} << QString();
        QTest::newRow("refused resend keeps the order and is reported")
            << QList<WaitingRow>{row("A100000001"), row("A100000002")}
            << QStringList{"1" + S, "3" + S + "이미 완료된 오더입니다."} << QStringList{"A100000002", "A100000001"}
            << QStringList{"A100000001", "A100000003", "A100000004"} << "E:순번:01 이미 완료된 오더입니다.\r\n";
        // A lost reply is no failure: the order may be the rider's; it is listed apart as unknown, stays on
        // the board until the server's orders say otherwise, and the board is read again.
        QTest::newRow("no reply keeps the order, listed as unknown")
            << QList<WaitingRow>{row("A100000004")} << QStringList{"999" + S + "네트워크 전송실패" + S}
            << QStringList{"A100000004"} << QStringList{"A100000001", "A100000002", "A100000003", "A100000004"}
            << "E:" + kDispatchUnknownHeading + "\r\n순번:04\r\n\r\n" + kv::unknownOutcomeText();
        QTest::newRow("refused and lost in one run: two groups")
            << QList<WaitingRow>{row("A100000001"), row("A100000002"), row("A100000003")}
            << QStringList{QString(), "3" + S + "이미 완료된 오더입니다.", "1" + S}
            << QStringList{"A100000003", "A100000002", "A100000001"}
            << QStringList{"A100000002", "A100000003", "A100000004"}
            << "E:순번:02 이미 완료된 오더입니다.\r\n\r\n" + kDispatchUnknownHeading + "\r\n순번:03\r\n\r\n" +
                   kv::unknownOutcomeText();
    }
    void multiDispatch()
    {
        QFETCH(QList<WaitingRow>, rows);
        QFETCH(QStringList, results);
        QFETCH(QStringList, sentOrders);
        QFETCH(QStringList, leftOnBoard);
        QFETCH(QString, lastBox);
        handOver({QStringLiteral("A100000001"), QStringLiteral("A100000002"), QStringLiteral("A100000003"),
                  QStringLiteral("A100000004")});
        Services s;
        s.checkedResults = results;
        Board b;
        b.rows = rows;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W002");
        a.dispatchChecked();

        QStringList sent;
        for (const QString &c : std::as_const(s.calls))
            sent << c.section(QLatin1Char(' '), 2).section(S, 0, 0);
        QCOMPARE(sent, sentOrders);
        QCOMPARE(gsl_A1OrdNo, leftOnBoard);
        QCOMPARE(go_A1Orders.keys(), leftOnBoard);
        for (const QString &no : std::as_const(sentOrders))
            QCOMPARE(b.events.contains(QStringLiteral("pinsOff ") + no), !leftOnBoard.contains(no));
        QCOMPARE(s.boxes.isEmpty() ? QString() : s.boxes.constLast(), lastBox);
        // The rider stays selected, his lists are marked once and the grid is rebuilt.
        QCOMPARE(a.selection().riderCode, QStringLiteral("W002"));
        QCOMPARE(gsl_WkOrdChanged, QStringList{QStringLiteral("W002")});
        QCOMPARE(gsl_WkPosChange, QStringList{QStringLiteral("W002")});
        QVERIFY(b.events.contains(QStringLiteral("reload")));
        // A failed or lost dispatch is logged; an order that had left the list is not a failure.
        QCOMPARE(s.logs.isEmpty(),
                 !lastBox.contains(QStringLiteral("이미 완료")) && !lastBox.contains(kDispatchUnknownHeading));
        // The server's orders are read again only when an order's outcome is unknown.
        QCOMPARE(s.reloads, lastBox.contains(kDispatchUnknownHeading) ? 1 : 0);
    }

    // The lock of the delivery group: refused while now is not later than the change time plus the lock
    // seconds, and only when the group's catch-during-lock flag is "N".
    void lockTime_data()
    {
        QTest::addColumn<QString>("cth");  // "" no group
        QTest::addColumn<int>("afterEnd"); // seconds after the lock's end
        QTest::addColumn<bool>("sent");
        QTest::newRow("ends exactly now") << "N" << 0 << false;
        QTest::newRow("one second later") << "N" << 1 << true;
        QTest::newRow("well inside") << "N" << -30 << false;
        QTest::newRow("group catches during lock") << "Y" << -30 << true;
        QTest::newRow("no group") << "" << -30 << true;
    }
    void lockTime()
    {
        QFETCH(QString, cth);
        QFETCH(int, afterEnd);
        QFETCH(bool, sent);
        handOver({QStringLiteral("A100000001")});
        Services s;
        Board b;
        b.rows = {row(QStringLiteral("A100000001"))};
        s.clock = QDateTime(QDate(2026, 3, 2), QTime(9, 59, 0)).addSecs(60 + afterEnd);
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W001");
        if (!cth.isEmpty())
            a.setLockFlag(cth);
        a.dispatchChecked();
        QCOMPARE(s.calls.size(), sent ? 1 : 0);
        const QString lockBox =
            QStringLiteral("I:해당 주문건은 락타임 시간동안 지정배차가 불가합니다. \r\n\r\n[가맹점] : "
                           "가게\r\n[고객주소] : 주소 1");
        QCOMPARE(s.boxes.contains(lockBox), !sent);
    }

    // The boards' clock gives the wall-clock time (marked as UTC) and the server's change time is a wall-clock
    // time too: in any zone of the machine an order changed at 10:00 with an hour's lock is locked at 10:30 and
    // free at 11:00:01.
    void lockHoldsInEveryZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<bool>("locked");
        for (const char *zone : {"UTC", "Asia/Seoul", "America/New_York"}) {
            QTest::addRow("%s, inside the lock", zone) << QByteArray(zone) << QTime(10, 30) << true;
            QTest::addRow("%s, after the lock", zone) << QByteArray(zone) << QTime(11, 0, 1) << false;
        }
    }
    void lockHoldsInEveryZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, at);
        QFETCH(bool, locked);
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        const QByteArray saved = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", saved);
            else
                qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", zone);
        tzset();
        WaitingRow r;
        r.readyChangeDate = QStringLiteral("2026-03-02 10:00:00");
        r.lockTime = QStringLiteral("3600");
        QCOMPARE(lockedAt(r, QDateTime(QDate(2026, 3, 2), at, Qt::UTC)), locked);
    }

    // Without a dispatched order: no rider, a rider the table lacks, nothing checked.
    void nothingToDispatch()
    {
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.dispatchChecked();
        QCOMPARE(s.boxes, QStringList{QStringLiteral("I:") + kTextNoRider});

        // A selected rider who left the rider table since: named, nothing sent.
        s.boxes.clear();
        a.selection().riderCode = QStringLiteral("W777");
        a.dispatchChecked();
        QCOMPARE(s.boxes, QStringList{QStringLiteral("I:배송원 W777이(가) 목록에서 사라졌습니다.")});
        QVERIFY(s.calls.isEmpty());
        QVERIFY(b.events.isEmpty());

        // The only ticked order left the waiting list since (another desk took it): nothing is sent, the box
        // that waits says so, and the rider is let go as when nothing is ticked.
        s.boxes.clear();
        handOver({QStringLiteral("A100000001")});
        b.rows = {row(QStringLiteral("A100000007"))};
        a.selection().riderCode = QStringLiteral("W001");
        a.dispatchChecked();
        QVERIFY(s.calls.isEmpty());
        QCOMPARE(s.boxes, QStringList{QStringLiteral("E:순번:07 대기 중인 주문이 아니어서 배차하지 않았습니다.")});
        QVERIFY(a.selection().riderCode.isEmpty());
        QCOMPARE(b.events, (QStringList{"riderPin W001", "deselected", "count", "filter"}));

        // Nothing checked: the rider's pin is reset, the rider deselected, no box.
        s.boxes.clear();
        b.events.clear();
        s.boxes.clear();
        b.rows = {row(QStringLiteral("A100000001"), QStringLiteral("N"))};
        a.selection().riderCode = QStringLiteral("W001");
        a.dispatchChecked();
        QVERIFY(s.calls.isEmpty());
        QVERIFY(s.boxes.isEmpty());
        QVERIFY(a.selection().riderCode.isEmpty());
        QCOMPARE(b.events, (QStringList{"riderPin W001", "deselected", "count", "filter"}));
    }

    // A dispatched order the lists took off the grid while its box was up (it is the rider's now) is told as
    // dispatched, not as a tick that left unsent; another order that left is told.
    void dispatchedOrderTakenOffDuringItsBoxIsNoLeftTick()
    {
        handOver({QStringLiteral("A100000001")});
        Services s;
        Board b;
        b.rows = {row(QStringLiteral("A100000001"))};
        b.leftTicks = {QStringLiteral("01")};
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W001");
        a.dispatchChecked();
        QCOMPARE(s.boxes.constLast(), "I:" + kTextSuccess);
        b.leftTicks = {QStringLiteral("07")};
        handOver({QStringLiteral("A100000001")});
        a.dispatchChecked();
        QVERIFY(s.boxes.constLast().contains(QStringLiteral("순번:07 대기 중인 주문이 아니어서")));
    }

    // A ticked order the lists take off the grid while the run waits on an earlier order's call is not sent and
    // is told once, though the run found it gone and the lists noted it as a tick that left.
    void orderTakenOffDuringTheRunIsToldOnce()
    {
        handOver({QStringLiteral("A100000001"), QStringLiteral("A100000002")});
        Services s;
        Board b;
        b.rows = {row(QStringLiteral("A100000001")), row(QStringLiteral("A100000002"))};
        s.duringCall = [&b] {
            gsl_A1OrdNo.removeAll(QStringLiteral("A100000001"));
            b.leftTicks = {QStringLiteral("01")};
        };
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W001");
        a.dispatchChecked();
        QCOMPARE(s.calls.size(), 1);
        QCOMPARE(s.boxes,
                 QStringList{"E:" + kTextSuccess +
                             QStringLiteral("\r\n\r\n순번:01 대기 중인 주문이 아니어서 배차하지 않았습니다.")});
    }

    // An order whose reply was lost may have gone to the rider, and the lists take it off the grid when it did:
    // it is told as of unknown outcome alone, never as a tick that left unsent.
    void lostOrderTakenOffIsToldUnknown()
    {
        handOver({QStringLiteral("A100000001")});
        Services s;
        Board b;
        b.rows = {row(QStringLiteral("A100000001"))};
        b.leftTicks = {QStringLiteral("01")};
        s.checkedResults = {QString()};
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W001");
        a.dispatchChecked();
        QCOMPARE(s.calls.size(), 1);
        const QString last = s.boxes.constLast();
        QVERIFY2(last.contains(kDispatchUnknownHeading + QStringLiteral("\r\n순번:01\r\n")), qPrintable(last));
        QVERIFY2(!last.contains(QStringLiteral("대기 중인 주문이 아니어서")), qPrintable(last));
    }

    // The filtered-order panel's checked orders go too, then the panel hides. The panel shows orders of the
    // waiting grid: an order ticked in both goes once, whatever its outcome, and the grid's lock and bundles
    // hold for the panel's ticks as well.
    void filteredPanel_data()
    {
        QTest::addColumn<QList<WaitingRow>>("rows");
        QTest::addColumn<QList<FilteredRow>>("filtered");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<bool>("lockRule");
        QTest::addColumn<QStringList>("sentOrders");
        QTest::addColumn<QStringList>("leftOnBoard");

        const QList<WaitingRow> unticked{row("A100000001", "N"), row("A100000002", "N")};
        const FilteredRow panel2{"Y", "A100000002", "02", "2001"};
        const FilteredRow unticked1{"N", "A100000001", "01", "2001"};
        const QString lost = "999" + S + "네트워크 전송실패" + S;
        const QString refused = "3" + S + "이미 완료된 오더입니다.";
        QTest::newRow("ticked in the panel only") << unticked << QList<FilteredRow>{panel2, unticked1} << QStringList{}
                                                  << false << QStringList{"A100000002"} << QStringList{"A100000001"};
        QTest::newRow("ticked in both, dispatched once")
            << QList<WaitingRow>{row("A100000001", "N"), row("A100000002")} << QList<FilteredRow>{panel2}
            << QStringList{} << false << QStringList{"A100000002"} << QStringList{"A100000001"};
        QTest::newRow("ticked in both, lost reply not sent again")
            << QList<WaitingRow>{row("A100000001", "N"), row("A100000002")} << QList<FilteredRow>{panel2}
            << QStringList{lost} << false << QStringList{"A100000002"} << QStringList{"A100000001", "A100000002"};
        QTest::newRow("ticked in both, refusal not sent again")
            << QList<WaitingRow>{row("A100000001", "N"), row("A100000002")} << QList<FilteredRow>{panel2}
            << QStringList{refused} << false << QStringList{"A100000002"} << QStringList{"A100000001", "A100000002"};
        QTest::newRow("listed twice in the panel") << unticked << QList<FilteredRow>{panel2, panel2} << QStringList{}
                                                   << false << QStringList{"A100000002"} << QStringList{"A100000001"};
        QTest::newRow("locked, ticked in the panel") << unticked << QList<FilteredRow>{panel2} << QStringList{} << true
                                                     << QStringList{} << QStringList{"A100000001", "A100000002"};
        QTest::newRow("locked, ticked in both")
            << QList<WaitingRow>{row("A100000001", "N"), row("A100000002")} << QList<FilteredRow>{panel2}
            << QStringList{} << true << QStringList{} << QStringList{"A100000001", "A100000002"};
        QTest::newRow("its bundle sent from the grid")
            << QList<WaitingRow>{row("A100000001", "Y", "G1"), row("A100000002", "N", "G1")}
            << QList<FilteredRow>{panel2} << QStringList{} << false << QStringList{"A100000001"}
            << QStringList{"A100000002"};
        QTest::newRow("two of one bundle in the panel")
            << QList<WaitingRow>{row("A100000001", "N", "G1"), row("A100000002", "N", "G1")}
            << QList<FilteredRow>{panel2, {"Y", "A100000001", "01", "2001"}} << QStringList{} << false
            << QStringList{"A100000002"} << QStringList{"A100000001"};
    }
    void filteredPanel()
    {
        QFETCH(QList<WaitingRow>, rows);
        QFETCH(QList<FilteredRow>, filtered);
        QFETCH(QStringList, results);
        QFETCH(bool, lockRule);
        QFETCH(QStringList, sentOrders);
        QFETCH(QStringList, leftOnBoard);
        handOver({QStringLiteral("A100000001"), QStringLiteral("A100000002")});
        Services s;
        s.checkedResults = results;
        Board b;
        b.filteredShown = true;
        b.rows = rows;
        b.filtered = filtered;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W001");
        if (lockRule)
            a.setLockFlag(QStringLiteral("N")); // the clock stands inside every row's lock
        a.dispatchChecked();
        QStringList sent;
        for (const QString &c : std::as_const(s.calls))
            sent << c.section(QLatin1Char(' '), 2).section(S, 0, 0);
        QCOMPARE(sent, sentOrders);
        QCOMPARE(gsl_A1OrdNo, leftOnBoard);
        QCOMPARE(s.boxes.filter(QStringLiteral("락타임")).size(), lockRule ? 1 : 0);
        QVERIFY(b.events.contains(QStringLiteral("hideFiltered")));
    }

    // The waiting order's status: menu rules, the request, and the order as the board then shows it.
    void waitingStatus_data()
    {
        QTest::addColumn<QString>("item"); // "wait" or "release"
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shownStatus");
        QTest::newRow("wait") << "wait"
                              << "2001"
                              << "0"
                              << "CS01_11_V03 ADM1 " + p({"A1", "tester", "5", "2001", "1002", "", ""})
                              << "Q:" + kv::statusQuestionFor("A1", "1002") << "1002";
        QTest::newRow("release shows requested")
            << "release"
            << "1002"
            << "0"
            << "CS01_11_V03 ADM1 " + p({"A1", "tester", "5", "1002", "1003", "", ""})
            << "Q:" + kv::statusQuestionFor("A1", "1003") << "2001";
        QTest::newRow("same-day parcel") << "wait"
                                         << "2001"
                                         << "7"
                                         << "CS01_34_V01 ADM1 " + p({"A1", "tester", "5", "2001", "1002", "", ""})
                                         << "Q:" + kv::statusQuestionFor("A1", "1002") << "1002";
        QTest::newRow("release of a requested order refused") << "release"
                                                              << "2001"
                                                              << "0"
                                                              << ""
                                                              << "I:대기인 주문만 대기해제 할 수 있습니다."
                                                              << "2001";
        QTest::newRow("wait of a waiting order refused") << "wait"
                                                         << "1002"
                                                         << "0"
                                                         << ""
                                                         << "I:요청인 주문만 대기로 변경 할 수 있습니다."
                                                         << "1002";
    }
    void waitingStatus()
    {
        QFETCH(QString, item);
        QFETCH(QString, status);
        QFETCH(QString, typeCd);
        QFETCH(QString, sent);
        QFETCH(QString, box);
        QFETCH(QString, shownStatus);
        go_A1Orders.clear();
        const PA1Order o = order(QStringLiteral("A1"), status);
        go_A1Orders.add(o);
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().waitingNo = QStringLiteral("A1");
        a.selection().waitingStatus = status;
        a.selection().waitingType = typeCd;
        a.selection().waitingFocused = true;
        if (item == QLatin1String("wait"))
            a.holdWaiting();
        else
            a.releaseWaiting();
        QCOMPARE(s.calls, sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(s.boxes.value(0), box);
        QCOMPARE(o->ORD_STATUS_CD(), shownStatus);
        QCOMPARE(a.selection().waitingStatus, shownStatus);
        if (!sent.isEmpty()) {
            QCOMPARE(o->OLD_ORDER.ORD_STATUS_CD(), status);
            QCOMPARE(b.events, QStringList{QStringLiteral("changed A1 ") + shownStatus});
        }
    }

    // A refused change leaves the order as it was and shows the server's text; "no" sends nothing.
    void waitingStatusRefused()
    {
        go_A1Orders.clear();
        const PA1Order o = order(QStringLiteral("A1"), QStringLiteral("2001"));
        go_A1Orders.add(o);
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().waitingNo = QStringLiteral("A1");
        a.selection().waitingStatus = QStringLiteral("2001");
        s.answers = {0};
        a.changeWaitingStatus(QStringLiteral("1002"), QString());
        QVERIFY(s.calls.isEmpty());
        s.checkedResults = {QStringLiteral("3") + S + QStringLiteral("변경불가")};
        s.boxes.clear();
        a.changeWaitingStatus(QStringLiteral("1002"), QString());
        // One box for the refusal: the question, then the code and the server's text (the call was given
        // the fail text).
        QCOMPARE(s.boxes.size(), 2);
        QCOMPARE(s.boxes.constLast(), QStringLiteral("E:3\n변경불가"));
        QCOMPARE(o->ORD_STATUS_CD(), QStringLiteral("2001"));
        QVERIFY(b.events.isEmpty());
        QCOMPARE(s.reloads, 0);
    }

    // The rider order's status by the menu rules; the cancel carries its reason in the sixth value.
    void riderOrderStatus_data()
    {
        QTest::addColumn<QString>("action"); // "F5", "F6", "reason"
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("firstBox");
        QTest::newRow("dispatch cancel") << "F5"
                                         << "3001"
                                         << "CS01_11_V03 ADM1 " + p({"A2", "tester", "5", "3001", "3002", "", ""})
                                         << "Q:" + kv::statusQuestionFor("A2", "3002");
        QTest::newRow("start cancel") << "F6"
                                      << "3003"
                                      << "CS01_11_V03 ADM1 " + p({"A2", "tester", "5", "3003", "3004", "", ""})
                                      << "Q:" + kv::statusQuestionFor("A2", "3004");
        QTest::newRow("cancel with reason") << "reason"
                                            << "3003"
                                            << "CS01_11_V03 ADM1 " + p({"A2", "tester", "5", "3003", "4002", "R07", ""})
                                            << "Q:" + kv::cancelQuestion("A2");
        QTest::newRow("dispatch cancel of a started order") << "F5"
                                                            << "3003"
                                                            << ""
                                                            << "I:배차인 주문만 배차취소 할 수 있습니다.";
        QTest::newRow("start cancel of a dispatched order") << "F6"
                                                            << "3001"
                                                            << ""
                                                            << "I:출발인 주문만 출발취소 할 수 있습니다.";
    }
    void riderOrderStatus()
    {
        QFETCH(QString, action);
        QFETCH(QString, status);
        QFETCH(QString, sent);
        QFETCH(QString, firstBox);
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().orderNo = QStringLiteral("A2");
        a.selection().orderStatus = status;
        a.selection().orderType = QStringLiteral("1001");
        if (action == QLatin1String("F5"))
            a.cancelDispatch();
        else if (action == QLatin1String("F6"))
            a.cancelStart();
        else
            a.changeOrderStatus(QStringLiteral("4002"), QStringLiteral("R07"));
        QCOMPARE(s.calls, sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(s.boxes.value(0), firstBox);
    }

    // Dispatch cancel back to waiting: the cancel, then the hold without a second question; a bundle's
    // order goes through the bundle cancel; a failed first step holds nothing.
    void cancelBackToWaiting_data()
    {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("direct");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("questions");
        const QString hold = "CS01_11_V03 ADM1 " + p({"A3", "tester", "5", "2001", "1002", "", ""});
        QTest::newRow("single") << "" << QStringList{} << QStringList{}
                                << QStringList{"CS01_11_V03 ADM1 " + p({"A3", "tester", "5", "3001", "3002", "", ""}),
                                               hold}
                                << 1;
        QTest::newRow("single refused") << "" << QStringList{"3" + S + "불가"} << QStringList{}
                                        << QStringList{"CS01_11_V03 ADM1 " +
                                                       p({"A3", "tester", "5", "3001", "3002", "", ""})}
                                        << 1;
        QTest::newRow("bundle") << "G7" << QStringList{} << QStringList{}
                                << QStringList{"CS01_65_V01 ADM1 " + p({"A3", "tester", "5", "3001", "1"}), hold} << 1;
        QTest::newRow("bundle refused") << "G7" << QStringList{}
                                        << QStringList{"{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"no\"}"}
                                        << QStringList{"CS01_65_V01 ADM1 " + p({"A3", "tester", "5", "3001", "1"})}
                                        << 1;
        QTest::newRow("bundle without reply")
            << "G7" << QStringList{} << QStringList{""}
            << QStringList{"CS01_65_V01 ADM1 " + p({"A3", "tester", "5", "3001", "1"})} << 1;
    }
    void cancelBackToWaiting()
    {
        QFETCH(QString, bundle);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, direct);
        QFETCH(QStringList, sent);
        QFETCH(int, questions);
        Services s;
        s.checkedResults = checked;
        s.directResults = direct;
        Board b;
        b.bundleNo = bundle;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().orderNo = QStringLiteral("A3");
        a.selection().orderStatus = QStringLiteral("3001");
        a.selection().orderType = QStringLiteral("1001");
        a.selection().riderOrderFocused = true;
        a.cancelToWaiting();
        QCOMPARE(s.calls, sent);
        QCOMPARE(s.boxes.filter(QStringLiteral("Q:")).size(), questions);
        QCOMPARE(a.cancellingToWaiting(), sent.size() == 2);
    }

    void cancelBackToWaitingRefusals()
    {
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.cancelToWaiting();
        a.selection().orderNo = QStringLiteral("A3");
        a.selection().orderStatus = QStringLiteral("3003");
        a.cancelToWaiting();
        a.selection().orderStatus = QStringLiteral("3001");
        s.answers = {0};
        a.cancelToWaiting();
        QVERIFY(s.calls.isEmpty());
        QCOMPARE(s.boxes, (QStringList{"I:" + kTextNoOrder, "I:배차인 주문만 배차취소 할 수 있습니다.",
                                       "Q:" + kv::statusChangeQuestion("A3")}));
        QVERIFY(!a.cancellingToWaiting());
    }

    // Bundles of the checked waiting orders.
    void bundles_data()
    {
        QTest::addColumn<QList<WaitingRow>>("rows");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("box");
        const QString mixed = QStringLiteral("I:묶음그룹이 다른 주문들이 있습니다.\r재설정 부탁드립니다");
        QTest::newRow("new bundle") << QList<WaitingRow>{row("A1"), row("A2", "N"), row("A3"), row("A4")}
                                    << QStringList{"CS01_64_V01 ADM3 " + p({"0", "tester", "5", "", "A4,A3,A1,"})}
                                    << "I:성공하였습니다";
        QTest::newRow("joins the one group") << QList<WaitingRow>{row("A1"), row("A2", "Y", "G1"), row("A3")}
                                             << QStringList{"CS01_64_V01 ADM3 " + p({"1", "tester", "5", "G1", "A3"}),
                                                            "CS01_64_V01 ADM3 " + p({"1", "tester", "5", "G1", "A1"})}
                                             << "I:성공하였습니다";
        QTest::newRow("one loose order alone") << QList<WaitingRow>{row("A1")} << QStringList{} << mixed;
        QTest::newRow("only grouped orders")
            << QList<WaitingRow>{row("A1", "Y", "G1"), row("A2", "Y", "G1")} << QStringList{} << mixed;
        QTest::newRow("two groups") << QList<WaitingRow>{row("A1", "Y", "G1"), row("A2", "Y", "G2"), row("A3")}
                                    << QStringList{} << mixed + QLatin1Char('.');
    }
    void bundles()
    {
        QFETCH(QList<WaitingRow>, rows);
        QFETCH(QStringList, sent);
        QFETCH(QString, box);
        Services s;
        Board b;
        b.rows = rows;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.bundleChecked();
        QCOMPARE(s.calls, sent);
        QCOMPARE(s.boxes, QStringList{box});
    }

    // Joining a group stops at the first refusal and says so.
    void bundleRefused()
    {
        Services s;
        s.directResults = {QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"묶음불가\"}")};
        Board b;
        b.rows = {row(QStringLiteral("A1")), row(QStringLiteral("A2"), QStringLiteral("Y"), QStringLiteral("G1")),
                  row(QStringLiteral("A3"))};
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.bundleChecked();
        QCOMPARE(s.calls.size(), 1);
        QCOMPARE(s.boxes, (QStringList{"E:" + kTextFail + "\r\n묶음불가", "E:" + kTextFail}));
        QCOMPARE(s.logs, QStringList{QStringLiteral("CS01_64_V01 refused 0:묶음불가")});
    }

    // Off duty: the rider's position goes with the request; success deselects and rebuilds the page.
    void offDuty()
    {
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.sendRiderOffDuty();
        a.selection().riderCode = QStringLiteral("W404");
        a.sendRiderOffDuty();
        QCOMPARE(s.boxes, (QStringList{"I:" + kTextNoRider + " - 1", "I:" + kTextNoRider + " - 2"}));
        QVERIFY(s.calls.isEmpty());

        s.boxes.clear();
        b.events.clear();
        a.selection().riderCode = QStringLiteral("W002");
        s.checkedResults = {QStringLiteral("3") + S + QStringLiteral("운행중")};
        a.sendRiderOffDuty();
        QCOMPARE(s.boxes, QStringList{QStringLiteral("E:운행중")});
        QCOMPARE(a.selection().riderCode, QStringLiteral("W002"));
        a.sendRiderOffDuty();
        QCOMPARE(s.calls.constLast(), "CS07_39_V01 ADM1 " + p({"W002", "0002", "37.5", "127.0"}));
        QVERIFY(a.selection().riderCode.isEmpty());
        QCOMPARE(b.events, (QStringList{"deselected", "hideLeave", "allRiders"}));
    }

    // F7 and F8 on the focused order of the selected rider: the question names the order, the request
    // goes directly, the outcome is shown.
    void cancelAndCopy_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("afterQuestion");
        const QString ok = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}");
        const QString okMsg = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"복사됨\"}");
        const QString no = QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"불가\"}");
        const QString cancel = "CS01_11_V03 ADM1 " + p({"A5", "tester", "5", "3001", "4002", "", ""});
        const QString copy = "CS01_30_V01 ADM3 " + p({"A5", "tester", "5", "2"});
        QTest::newRow("cancel") << false << ok << cancel << QStringList{"I:" + kTextSuccess};
        QTest::newRow("cancel with word") << false << okMsg << cancel << QStringList{"I:복사됨"};
        QTest::newRow("cancel refused") << false << no << cancel << QStringList{"E:" + kTextFail + "\r\n불가"};
        QTest::newRow("cancel no reply") << false << QString() << cancel
                                         << QStringList{"E:" + kv::unknownOutcomeText()};
        QTest::newRow("copy") << true << okMsg << copy << QStringList{"I:" + kTextSuccess, "I:복사됨"};
        QTest::newRow("copy refused") << true << no << copy << QStringList{"E:" + kTextFail + "\r\n불가"};
    }
    void cancelAndCopy()
    {
        QFETCH(bool, copy);
        QFETCH(QString, reply);
        QFETCH(QString, sent);
        QFETCH(QStringList, afterQuestion);
        const PA1Order o = order(QStringLiteral("A5"), QStringLiteral("3001"));
        MY_WORKER.MyWorkerArray[1].WkOrderNo = {QStringLiteral("A5")};
        MY_WORKER.MyWorkerArray[1].WKOrders->clear();
        MY_WORKER.MyWorkerArray[1].WKOrders->add(o);
        Services s;
        s.directResults = {reply};
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W002");
        a.selection().orderNo = QStringLiteral("A5");
        a.selection().orderStatus = QStringLiteral("3001");
        a.selection().riderOrderFocused = true;
        copy ? a.copyRiderOrder() : a.cancelRiderOrder();
        QCOMPARE(s.calls, QStringList{sent});
        QCOMPARE(s.boxes.value(0), QStringLiteral("Q:[배차] 김밥집 -> ") + o->GetAddr() + QStringLiteral("\n") +
                                       (copy ? QStringLiteral("주문 복사(요청) 하시겠습니까?")
                                             : QStringLiteral("취소로 변경하시겠습니까?")));
        QCOMPARE(s.boxes.mid(1), afterQuestion);
    }

    // The board's direct requests whose reply is lost (none came, or it was no result): the one request
    // went, the user is told the outcome is unknown (neither done nor a plain failure), and nothing
    // follows by itself: no second request, no hold after the bundle cancel.
    void lostReply_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("question");
        for (const QString &reply : {QString(), QStringLiteral("<html>")}) {
            const QString how = reply.isEmpty() ? QStringLiteral(", no reply") : QStringLiteral(", no result");
            QTest::newRow(qPrintable("bundle's dispatch cancel back to waiting" + how))
                << "bundle cancel" << reply << kv::statusChangeQuestion("A5");
            QTest::newRow(qPrintable("F7 cancel" + how)) << "cancel" << reply << "취소로 변경하시겠습니까?";
            QTest::newRow(qPrintable("F8 copy" + how)) << "copy" << reply << "주문 복사(요청) 하시겠습니까?";
            QTest::newRow(qPrintable("new bundle" + how)) << "new bundle" << reply << "";
            QTest::newRow(qPrintable("joining a bundle" + how)) << "join bundle" << reply << "";
        }
    }
    void lostReply()
    {
        QFETCH(QString, action);
        QFETCH(QString, reply);
        QFETCH(QString, question);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        MY_WORKER.MyWorkerArray[1].WkOrderNo = {QStringLiteral("A5")};
        MY_WORKER.MyWorkerArray[1].WKOrders->clear();
        MY_WORKER.MyWorkerArray[1].WKOrders->add(order(QStringLiteral("A5"), QStringLiteral("3001")));
        Services s;
        s.directResults = {reply, reply};
        Board b;
        b.bundleNo = QStringLiteral("G7");
        b.rows = {row(QStringLiteral("A1")), row(QStringLiteral("A2")), row(QStringLiteral("A3"))};
        if (action == QLatin1String("join bundle"))
            b.rows[1].grpNo2 = QStringLiteral("G1");
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W002");
        a.selection().orderNo = QStringLiteral("A5");
        a.selection().orderStatus = QStringLiteral("3001");
        a.selection().orderType = QStringLiteral("1001");
        a.selection().riderOrderFocused = true;
        if (action == QLatin1String("bundle cancel"))
            a.cancelToWaiting();
        else if (action == QLatin1String("cancel"))
            a.cancelRiderOrder();
        else if (action == QLatin1String("copy"))
            a.copyRiderOrder();
        else
            a.bundleChecked();
        QCOMPARE(s.calls.size(), 1);
        const QStringList told = question.isEmpty() ? s.boxes : s.boxes.mid(1);
        if (!question.isEmpty())
            QVERIFY2(s.boxes.value(0).startsWith("Q:") && s.boxes.value(0).endsWith(question),
                     qPrintable(s.boxes.join('|')));
        QCOMPARE(told, QStringList{"E:" + kv::unknownOutcomeText()});
        QVERIFY(!a.cancellingToWaiting());
        QVERIFY(b.events.isEmpty());
        // The board's orders are read again from the server, once.
        QCOMPARE(s.reloads, 1);
    }

    // The board's checked requests whose reply is lost (none came, a cut or unreadable one: the checked call
    // gives "999│…"): one request, the unknown text instead of the raw result, the board's orders read
    // again, and nothing changed on the board as if it were done.
    void lostCheckedReply_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        for (const QString &result : QStringList{QStringLiteral("999") + S + LAN_NET_FAIL + S, QString()}) {
            const QString how = result.isEmpty() ? QStringLiteral(", empty") : QStringLiteral(", 999");
            QTest::newRow(qPrintable("waiting order to hold" + how)) << "waiting" << result;
            QTest::newRow(qPrintable("rider order's dispatch cancel" + how)) << "rider order" << result;
            QTest::newRow(qPrintable("dispatch cancel before the hold" + how)) << "cancel then hold" << result;
            QTest::newRow(qPrintable("off duty" + how)) << "off duty" << result;
        }
    }
    void lostCheckedReply()
    {
        QFETCH(QString, action);
        QFETCH(QString, result);
        go_A1Orders.clear();
        const PA1Order o = order(QStringLiteral("A1"), QStringLiteral("2001"));
        go_A1Orders.add(o);
        Services s;
        s.checkedResults = {result};
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W002");
        a.selection().waitingNo = QStringLiteral("A1");
        a.selection().waitingStatus = QStringLiteral("2001");
        a.selection().orderNo = QStringLiteral("A5");
        a.selection().orderStatus = QStringLiteral("3001");
        if (action == QLatin1String("waiting"))
            a.holdWaiting();
        else if (action == QLatin1String("rider order"))
            a.cancelDispatch();
        else if (action == QLatin1String("cancel then hold"))
            a.cancelToWaiting();
        else
            a.sendRiderOffDuty();
        QCOMPARE(s.calls.size(), 1);
        QCOMPARE(s.boxes.filter(QStringLiteral("E:")), QStringList{"E:" + kv::unknownOutcomeText()});
        QCOMPARE(s.reloads, 1);
        QCOMPARE(o->ORD_STATUS_CD(), QStringLiteral("2001"));
        QCOMPARE(a.selection().waitingStatus, QStringLiteral("2001"));
        QCOMPARE(a.selection().riderCode, QStringLiteral("W002"));
        QVERIFY(!a.cancellingToWaiting());
        QVERIFY(b.events.isEmpty());
    }

    // An order number holding the request's separator cannot be sent: after the user's "예" the cancel, the
    // copy or the bundle's cancel back to waiting sends nothing and says why, instead of ending in silence.
    void unsendableOrderNumberIsTold_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("F7 cancel") << "cancel";
        QTest::newRow("F8 copy") << "copy";
        QTest::newRow("bundle's dispatch cancel back to waiting") << "bundle cancel";
    }
    void unsendableOrderNumberIsTold()
    {
        QFETCH(QString, action);
        const QString ordNo = "A5" + S + "1";
        MY_WORKER.MyWorkerArray[1].WkOrderNo = {ordNo};
        MY_WORKER.MyWorkerArray[1].WKOrders->clear();
        MY_WORKER.MyWorkerArray[1].WKOrders->add(order(ordNo, QStringLiteral("3001")));
        Services s;
        Board b;
        b.bundleNo = QStringLiteral("G7");
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.selection().riderCode = QStringLiteral("W002");
        a.selection().orderNo = ordNo;
        a.selection().orderStatus = QStringLiteral("3001");
        a.selection().riderOrderFocused = true;
        if (action == QLatin1String("cancel"))
            a.cancelRiderOrder();
        else if (action == QLatin1String("copy"))
            a.copyRiderOrder();
        else
            a.cancelToWaiting();
        QVERIFY(s.calls.isEmpty());
        QCOMPARE(s.boxes.size(), 2);
        QVERIFY(s.boxes.constFirst().startsWith(QStringLiteral("Q:")));
        QCOMPARE(s.boxes.constLast(), "I:" + kv::kSeparatorRefused);
        QVERIFY(!a.cancellingToWaiting());
    }

    // F7/F8 leave same-day orders and orders of other riders alone.
    void cancelAndCopyLeftAlone()
    {
        MY_WORKER.MyWorkerArray[1].WKOrders->clear();
        MY_WORKER.MyWorkerArray[1].WKOrders->add(order(QStringLiteral("A6"), QStringLiteral("3003"), "1"));
        Services s;
        Board b;
        MapBoardActions a(s, b);
        a.setUser(tester());
        a.cancelRiderOrder();
        QCOMPARE(s.boxes, QStringList{"I:" + kTextNoOrder});
        a.selection().riderOrderFocused = true;
        a.selection().riderCode = QStringLiteral("W002");
        a.selection().orderNo = QStringLiteral("A6");
        a.cancelRiderOrder();
        a.selection().orderNo = QStringLiteral("A7");
        a.copyRiderOrder();
        QCOMPARE(s.boxes.size(), 1);
        QVERIFY(s.calls.isEmpty());
    }

    // The waiting-order menu offers the change that fits the focused order.
    void waitMenu()
    {
        Services s;
        Board b;
        MapBoardActions a(s, b);
        QVERIFY(!a.waitMenu());
        a.selection().waitingFocused = true;
        a.selection().waitingNo = QStringLiteral("A1");
        a.selection().waitingStatus = QStringLiteral("2001");
        QVERIFY(a.waitMenu()->waitVisible && !a.waitMenu()->releaseVisible);
        a.selection().waitingStatus = QStringLiteral("1002");
        QVERIFY(!a.waitMenu()->waitVisible && a.waitMenu()->releaseVisible);
    }
};

QTEST_GUILESS_MAIN(TestMapActions)
#include "tst_mapactions.moc"
