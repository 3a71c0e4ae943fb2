// The map board's actions against the test server over the real connection: the texts the server
// receives, the server's question answered either way (only an accepted resend takes the order off the
// board), the short status-change form recorded as such, and a rider sent off duty.

#include "../orders/sessiontestbed.h"
#include "dispatch/mapboard/mapactions.h"
#include "generatororders.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "procs_resend.h"
#include "testenv.h"

#include <QtTest>

using kv::test::MsgBoxAnswerer;
using namespace kv::dispatch;

namespace {

const QString S = QStringLiteral("\u2502");
const QString kOrder = QStringLiteral("D2601000002"); // an order of the demo generator, received at start

struct Board : MapBoardView
{
    QList<WaitingRow> rows;
    QStringList events;
    QList<WaitingRow> waitingRows() const override { return rows; }
    std::optional<WaitingRow> waitingRowOf(const QString &ordNo) const override
    {
        for (const WaitingRow &r : rows)
            if (r.ordNo == ordNo)
                return r;
        return std::nullopt;
    }
    bool filteredPanelShown() const override { return false; }
    QList<FilteredRow> filteredRows() const override { return {}; }
    void hideFilteredPanel() override {}
    void deleteOrderPins(const QString &ordNo) override { events << QStringLiteral("pinsOff ") + ordNo; }
    void resetRiderPin(const QString &) override {}
    void riderDeselected() override { events << QStringLiteral("deselected"); }
    void refreshChangedRiders() override {}
    void filterWaiting() override {}
    void reloadWaiting() override {}
    void readyOrderChanged(const PA1Order &) override {}
    void hideLeaveButton() override { events << QStringLiteral("hideLeave"); }
    void rebuildAllRiders() override {}
    QString boardBundleNo(const QString &) const override { return {}; }
    QStringList takeLeftTicks() override { return {}; }

    // The waiting grid holds kOrder, requested and ticked.
    void holdTheOrderTicked()
    {
        WaitingRow row;
        row.chk = QStringLiteral("Y");
        row.ordNo = kOrder;
        row.type = QStringLiteral("0");
        row.todayAllNo = QStringLiteral("02");
        row.status = QStringLiteral("2001");
        rows = {row};
    }
};

} // namespace

class TestMapDispatchServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    kvts::TestServer &server() { return m_bed->server(); }

    QString generatorStatus(const QString &ordNo, QString *riderCode = nullptr)
    {
        return kv::test::generatorStatus(server(), ordNo, riderCode);
    }
    QStringList sent(const QString &proc) { return m_bed->sent(proc); }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = kv::test::stillOrdersSession();
        QVERIFY(m_bed);
        for (const char *code : {"W00001", "W00002"}) {
            TMyWorker w;
            w.WkCode = QString::fromLatin1(code);
            w.WkLatY = QStringLiteral("37.4979");
            w.WkLanX = QStringLiteral("127.0276");
            MY_WORKER.MyWorkerArray << w;
            MY_WORKER.MyWorkerWkArray << w.WkCode;
        }
        kv::test::onlyWaitingOrder(kOrder);
    }
    void cleanup() { m_bed.reset(); }

    // "배차[F11]" with the server's question: yes and an accepted resend dispatch the order; no, or a
    // refused resend, leave it on the board and in the server as it was.
    void dispatchWithQuestion_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("dispatched");
        QTest::newRow("no question") << "" << true
                                     << QStringList{QStringLiteral("배차 처리되었습니다."),
                                                    QStringLiteral("성공했습니다.")}
                                     << true;
        QTest::newRow("yes") << "ASK" << true
                             << QStringList{kvts::resend::askText,
                                            QStringLiteral("배차되었습니다.\r\n배차 처리되었습니다."),
                                            QStringLiteral("성공했습니다.")}
                             << true;
        QTest::newRow("no") << "ASK" << false << QStringList{kvts::resend::askText} << false;
        QTest::newRow("yes, resend refused")
            << "REFUSE" << true
            << QStringList{kvts::resend::askText,
                           QStringLiteral("순번:02 ") + kvts::resend::refuseText + QStringLiteral("\r\n")}
            << false;
    }
    void dispatchWithQuestion()
    {
        QFETCH(QString, rule);
        QFETCH(bool, yes);
        QFETCH(QStringList, boxes);
        QFETCH(bool, dispatched);
        if (!rule.isEmpty())
            server().data().appendRow(kvts::resend::tRules, {kOrder, rule});
        const QString before = generatorStatus(kOrder);
        kv::dispatch::ChannelMapActionServices services;
        Board board;
        board.holdTheOrderTicked();
        MapBoardActions actions(services, board);
        actions.setUser(kv::orders::sessionAssignUser());
        actions.selection().riderCode = QStringLiteral("W00002");

        MsgBoxAnswerer answers;
        for (int i = 0; i < boxes.size(); ++i)
            answers.answer(i == 0 && !yes ? 2 : 1);
        actions.dispatchChecked();
        QCOMPARE(answers.texts(), boxes);

        const QString head = kOrder + S + "tester" + S + "5" + S + "W00002" + S + S;
        const QStringList wanted =
            rule.isEmpty() || !yes ? QStringList{head + "1" + S} : QStringList{head + "1" + S, head + "2" + S};
        QCOMPARE(sent(QStringLiteral("CS01_18_V03")), wanted);
        QString rider;
        QCOMPARE(generatorStatus(kOrder, &rider), dispatched ? QStringLiteral("3001") : before);
        QCOMPARE(rider == QLatin1String("W00002"), dispatched);
        QCOMPARE(gsl_A1OrdNo.contains(kOrder), !dispatched);
        QCOMPARE(go_A1Orders.contains(kOrder), !dispatched);
        QCOMPARE(board.events.contains(QStringLiteral("pinsOff ") + kOrder), dispatched);
    }

    // The server asks, the user says yes, and the resend's reply is lost after the server assigned the
    // order: the run's summary lists it as unknown in the box that waits (no failure text, no second box),
    // the order stays on the board until the server's orders are read again, nothing is sent a third time,
    // and the server holds the one assignment.
    void lostResendIsUnknown()
    {
        server().data().appendRow(kvts::resend::tRules, {kOrder, QStringLiteral("ASK")});
        server().scriptReply(QStringLiteral("CS01_18_V03"),
                             kvts::Reply::result(QStringLiteral("5"), kvts::resend::askText));
        server().scriptFault(QStringLiteral("CS01_18_V03"), kvts::Fault::appliedThenDrop());
        kv::dispatch::ChannelMapActionServices services;
        Board board;
        board.holdTheOrderTicked();
        MapBoardActions actions(services, board);
        actions.setUser(kv::orders::sessionAssignUser());
        actions.selection().riderCode = QStringLiteral("W00002");
        MsgBoxAnswerer answers;
        answers.yes().ok();
        actions.dispatchChecked();
        QCOMPARE(answers.texts(),
                 (QStringList{kvts::resend::askText, kDispatchUnknownHeading + QStringLiteral("\r\n순번:02\r\n\r\n") +
                                                         kv::unknownOutcomeText()}));
        QCOMPARE(answers.last().kind, kv::notDoneBoxKind());
        const QString head = kOrder + S + "tester" + S + "5" + S + "W00002" + S + S;
        QCOMPARE(sent(QStringLiteral("CS01_18_V03")), (QStringList{head + "1" + S, head + "2" + S}));
        QString rider;
        QCOMPARE(generatorStatus(kOrder, &rider), QStringLiteral("3001"));
        QCOMPARE(rider, QStringLiteral("W00002"));
        QVERIFY(gsl_A1OrdNo.contains(kOrder));
        QVERIFY(!board.events.contains(QStringLiteral("pinsOff ") + kOrder));
        QVERIFY(actions.lastDispatched().isEmpty());
    }

    // A status change the server refuses, on the real connection: the question and one box with the code
    // and the server's text; the order keeps its status.
    void refusedChangeOneBox()
    {
        server().scriptReply(QStringLiteral("CS01_11_V03"),
                             kvts::Reply::result(QStringLiteral("3"), QStringLiteral("변경할 수 없습니다")));
        kv::dispatch::ChannelMapActionServices services;
        Board board;
        MapBoardActions actions(services, board);
        actions.setUser(kv::orders::sessionAssignUser());
        actions.selection().waitingFocused = true;
        actions.selection().waitingNo = kOrder;
        actions.selection().waitingStatus = QStringLiteral("2001");
        actions.selection().waitingType = QStringLiteral("1001");
        MsgBoxAnswerer answers;
        answers.yes().ok();
        actions.holdWaiting();
        QCOMPARE(answers.texts(), (QStringList{kv::statusQuestionFor(kOrder, QStringLiteral("1002")),
                                               QStringLiteral("3\n변경할 수 없습니다")}));
        QCOMPARE(answers.last().kind, kv::notDoneBoxKind());
        QCOMPARE(sent(QStringLiteral("CS01_11_V03")).size(), 1);
        QCOMPARE(go_A1Orders.find(kOrder)->ORD_STATUS_CD(), QStringLiteral("2001"));
    }

    // "대기변경[F12]" sends the boards' seven-value form; the server takes it and keeps which form came.
    void waitChangeShortForm()
    {
        kv::dispatch::ChannelMapActionServices services;
        Board board;
        MapBoardActions actions(services, board);
        actions.setUser(kv::orders::sessionAssignUser());
        actions.selection().waitingFocused = true;
        actions.selection().waitingNo = kOrder;
        actions.selection().waitingStatus = QStringLiteral("2001");
        actions.selection().waitingType = QStringLiteral("1001");
        MsgBoxAnswerer answers;
        answers.yes().ok();
        actions.holdWaiting();
        QCOMPARE(answers.texts(), (QStringList{kv::statusQuestionFor(kOrder, QStringLiteral("1002")), kTextSuccess}));
        QCOMPARE(sent(QStringLiteral("CS01_11_V03")),
                 QStringList{kOrder + S + "tester" + S + "5" + S + "2001" + S + "1002" + S + S + S});
        QCOMPARE(server().data().rows(kvts::orders::kStatusChanges),
                 (QList<QStringList>{{kOrder, QStringLiteral("1002"), QStringLiteral("7")}}));
        QCOMPARE(generatorStatus(kOrder), QStringLiteral("1002"));
        QCOMPARE(go_A1Orders.find(kOrder)->ORD_STATUS_CD(), QStringLiteral("1002"));
    }

    // The order board's eight-value form of the same change is taken too, and kept as such.
    void statusChangeLongForm()
    {
        kv::dispatch::ChannelMapActionServices services;
        const QString reply = services.call(QStringLiteral("CS01_11_V03"), QStringLiteral("ADM1"),
                                            kOrder + S + "tester" + S + "5" + S + "1001" + S + "1002" + S + S + S + S,
                                            kv::dispatch::kMapTimeoutMs);
        QVERIFY(reply.contains(QStringLiteral("\"OUT_CODE\":\"1\"")));
        QCOMPARE(server().data().rows(kvts::orders::kStatusChanges),
                 (QList<QStringList>{{kOrder, QStringLiteral("1002"), QStringLiteral("8")}}));
    }

    // "강제\n퇴근": the rider with his position; a second send-off of the same rider is refused.
    void offDuty()
    {
        kv::dispatch::ChannelMapActionServices services;
        Board board;
        MapBoardActions actions(services, board);
        actions.setUser(kv::orders::sessionAssignUser());
        actions.selection().riderCode = QStringLiteral("W00001");
        MsgBoxAnswerer answers;
        actions.sendRiderOffDuty();
        QCOMPARE(sent(QStringLiteral("CS07_39_V01")),
                 QStringList{"W00001" + S + "0002" + S + "37.4979" + S + "127.0276" + S});
        QCOMPARE(answers.shownCount(), 0);
        QVERIFY(actions.selection().riderCode.isEmpty());
        QCOMPARE(board.events, (QStringList{"deselected", "hideLeave"}));

        answers.ok();
        actions.selection().riderCode = QStringLiteral("W00001");
        actions.sendRiderOffDuty();
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("퇴근 처리할 수 없는 배송원입니다.")});
        QCOMPARE(actions.selection().riderCode, QStringLiteral("W00001"));
    }
};

QTEST_MAIN(TestMapDispatchServer)
#include "tst_mapdispatch_server.moc"
