// The order menu's copy, bundle-cancel and message actions against the local test server: the values
// each request carries, the questions and outcomes, the copy and the cancelled dispatch reaching the next
// live list, the two-step bundle action keeping its order, and the message records as the server gets
// them.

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
#include "orders/actions/orderactions.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "serverfixture.h"
#include "session/messages/messages_send.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QDir>
#include <QTest>

using kv::orders::OrderActions;
using kv::orders::PopupFields;
using kv::orders::StatusTab;
using kv::test::MsgBoxAnswerer;
using kv::test::popupFields;

namespace {

const QString kOrder = kv::test::kFirstDemoOrder;
const QString e;

struct Session : kv::test::ActionSession
{
    // Dispatches a demo order to the first reference rider, as an assignment would.
    bool dispatch(const QString &ordNo)
    {
        bool ok = false;
        kvts::orders::withOrderGenerator(
            fx->data(), [&](kvts::orders::OrderGenerator &gen) { ok = gen.assign(ordNo, QStringLiteral("W00001")); });
        return ok;
    }
    // The order's status in the server's full live list ("" when it is not listed).
    QString liveStatus(const QString &ordNo)
    {
        QString reply;
        proc_ServerCall(go_TcpClient, kvts::orders::kOrderProc, QStringLiteral("ADM10"),
                        QStringLiteral("\u2502\u2502\u2502\u2502\u25020\u2502\u2502"), QString(), QString(), 5000,
                        reply);
        const kv::ServerReply page = kv::ServerReply::parse(reply);
        for (int i = 0; i < page.rowCount(1); ++i)
            if (page.rowValue(1, i, 0) == ordNo)
                return page.rowValue(1, i, 5);
        return {};
    }
};

using FakeServices = kv::test::FakeStatusServices;

} // namespace

class TstOrderActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // A copy as received or requested: its values, the question (the order number with the question
    // appended directly), the success and the server's word, the live reload; the new order is in the
    // next live list in the status asked for.
    void copySendsAndTheCopyArrives_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("status");
        QTest::newRow("as received") << 1 << kOrder + QStringLiteral("주문복사(접수) 하시겠습니까?") << "1001";
        QTest::newRow("as requested") << 2 << kOrder + QStringLiteral("주문복사(요청) 하시겠습니까?") << "2001";
    }

    void copySendsAndTheCopyArrives()
    {
        QFETCH(int, tag);
        QFETCH(QString, question);
        QFETCH(QString, status);
        Session s;
        QVERIFY(s.connected);
        QList<StatusTab> reloads;
        kv::orders::ChannelStatusServices services([&reloads](StatusTab t) { reloads << t; });
        OrderActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.yes().ok().ok();
        QVERIFY(actions.copyOrder(popupFields(kOrder, QStringLiteral("4001")), tag));
        QCOMPARE(s.sent(kv::orders::kCopyProc), (QList<QStringList>{{kOrder, "demo", "5", QString::number(tag)}}));
        QCOMPARE(s.fx->lastRequest(kv::orders::kCopyProc).callType, QStringLiteral("ADM3"));
        QVERIFY(s.fx->lastRequest(kv::orders::kCopyProc).valTerminated);
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(boxes.texts().at(0), question);
        QCOMPARE(boxes.texts().at(1), QStringLiteral("성공했습니다."));
        const QString copy = boxes.texts().at(2).section(QStringLiteral(" : "), 1);
        QVERIFY2(copy.startsWith(QLatin1String("D2601")) && copy != kOrder, qPrintable(boxes.texts().at(2)));
        QCOMPARE(reloads, QList<StatusTab>{StatusTab::Live});
        QCOMPARE(s.liveStatus(copy), status);
    }

    // Refusals before anything is sent, and the server's refusal.
    void copyRefusals_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<QString>("selectBm");
        QTest::addColumn<QStringList>("answers"); // "y", "n", "ok"
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("texts");
        const QString q = QStringLiteral("주문복사(접수) 하시겠습니까?");
        QTest::newRow("completed from path 1004 three hours ago")
            << kOrder << "1" << QStringList{"ok"} << 0 << QStringList{kv::orders::kCopyRefusedBm};
        QTest::newRow("declined") << kOrder << "0" << QStringList{"n"} << 0 << QStringList{kOrder + q};
        QTest::newRow("unknown to the server")
            << "D2601999999"
            << "0" << QStringList{"y", "ok"} << 1
            << QStringList{QStringLiteral("D2601999999") + q,
                           QStringLiteral("실패했습니다.\r\n주문을 찾을 수 없습니다.")};
    }

    void copyRefusals()
    {
        QFETCH(QString, ordNo);
        QFETCH(QString, selectBm);
        QFETCH(QStringList, answers);
        QFETCH(int, sent);
        QFETCH(QStringList, texts);
        Session s;
        QVERIFY(s.connected);
        int reloads = 0;
        kv::orders::ChannelStatusServices services([&reloads](StatusTab) { ++reloads; });
        OrderActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        for (const QString &a : answers)
            boxes.answer(a == QLatin1String("n") ? 2 : 1);
        PopupFields f = popupFields(ordNo, QStringLiteral("4001"));
        f.selectBm = selectBm;
        QVERIFY(!actions.copyOrder(f, 1));
        QCOMPARE(s.fx->requests(kv::orders::kCopyProc).size(), sent);
        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(reloads, 0);
    }

    // No reply and a reply that is no result are logged and told as unknown, and the live tab is read again
    // (the copy may have been taken).
    void copyBrokenReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("reloads");
        QTest::newRow("no reply") << "" << 2 << "CS01_30_V01 outcome unknown: no reply" << 1;
        QTest::newRow("not JSON") << "<html>" << 2 << "CS01_30_V01 outcome unknown: unreadable reply" << 1;
    }

    void copyBrokenReplies()
    {
        QFETCH(QString, reply);
        QFETCH(int, boxes);
        QFETCH(QString, logged);
        QFETCH(int, reloads);
        FakeServices fake;
        fake.reply = reply;
        OrderActions actions(fake);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        QVERIFY(!actions.copyOrder(popupFields(kOrder, QStringLiteral("2001")), 2));
        QCOMPARE(fake.calls, QStringList{QStringLiteral("CS01_30_V01 ") + kOrder +
                                         QStringLiteral("\u2502demo\u25025\u25022\u2502")});
        QCOMPARE(fake.timeouts, QList<int>{30000});
        QCOMPARE(fake.boxes.size(), boxes);
        QCOMPARE(fake.boxes.constLast(), kv::unknownOutcomeText());
        QVERIFY2(!fake.logs.isEmpty() && fake.logs.constLast().startsWith(logged), qPrintable(fake.logs.join(u'|')));
        QCOMPARE(fake.reloads, reloads);
    }

    // A copy whose reply is lost holds its order until the live re-read it started has come back: a second
    // copy of it (either kind) sends nothing meanwhile and says the re-read is pending, since it would be a
    // second order; another order is copied, and once the re-read is back the order may be copied again.
    void lostCopyHoldsTheOrder_data()
    {
        QTest::addColumn<int>("againTag");
        QTest::newRow("copied again as requested") << 2;
        QTest::newRow("copied again as received") << 1;
    }
    void lostCopyHoldsTheOrder()
    {
        QFETCH(int, againTag);
        FakeServices fake; // no reply to anything
        kv::orders::TabHolds holds;
        OrderActions actions(fake);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        actions.setHolds(&holds);
        const QString other = kOrder + QStringLiteral("9");
        QVERIFY(!actions.copyOrder(popupFields(kOrder, QStringLiteral("2001")), 2));
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.boxes.constLast(), kv::unknownOutcomeText());

        QVERIFY(!actions.copyOrder(popupFields(kOrder, QStringLiteral("2001")), againTag));
        QCOMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.boxes.constLast(), kv::rereadPendingText());
        QVERIFY(holds.held(kOrder));

        QVERIFY(!actions.copyOrder(popupFields(other, QStringLiteral("2001")), againTag));
        QCOMPARE(fake.calls.size(), 2);

        holds.release(kv::orders::StatusTab::Live);
        QVERIFY(!actions.copyOrder(popupFields(kOrder, QStringLiteral("2001")), againTag));
        QCOMPARE(fake.calls.size(), 3);
    }

    // "묶음배송 단건배차취소" sends type 1, "묶음배송 전체배차취소" type 2; the dispatch is cancelled and the
    // next live list shows the order requested again.
    void bundleCancelTypes_data()
    {
        QTest::addColumn<int>("tag");
        QTest::newRow("this order") << 1;
        QTest::newRow("whole bundle") << 2;
    }

    void bundleCancelTypes()
    {
        QFETCH(int, tag);
        Session s;
        QVERIFY(s.connected);
        QVERIFY(s.dispatch(kOrder));
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderActions actions(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        QVERIFY(actions.bundleCancel(popupFields(kOrder, QStringLiteral("3001")), tag));
        QCOMPARE(s.sent(kv::orders::kBundleCancelProc),
                 (QList<QStringList>{{kOrder, "demo", "5", "3001", QString::number(tag)}}));
        QCOMPARE(s.fx->lastRequest(kv::orders::kBundleCancelProc).callType, QStringLiteral("ADM1"));
        QCOMPARE(boxes.texts(),
                 (QStringList{kv::statusChangeQuestion(kOrder), QStringLiteral("상태가 변경되었습니다.\r\n")}));
        QCOMPARE(s.liveStatus(kOrder), QStringLiteral("2001"));
    }

    // Cancel the bundle dispatch, then hold: the hold goes to the order of the first step, evaluated again,
    // whatever row has the focus meanwhile; the first step sends type "1".
    void bundleTwoStepKeepsItsOrder()
    {
        Session s;
        QVERIFY(s.connected);
        QVERIFY(s.dispatch(kOrder));
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderActions actions(services);
        kv::orders::OrderStatusActions status(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        PopupFields first = popupFields(kOrder, QStringLiteral("3001"));
        first.cthWkCode = QStringLiteral("W00001");
        first.ordGrpNo = QStringLiteral("G7");
        QStringList asked;
        const auto reevaluate = [&](const QString &ordNo) -> std::optional<PopupFields> {
            asked << ordNo;
            PopupFields f = popupFields(ordNo, QStringLiteral("3001")); // the row still shows the old state
            f.cthWkCode = QStringLiteral("W00001");
            f.ordGrpNo = QStringLiteral("G7");
            return f;
        };
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        actions.bundleCancelThenHold(first, 0, status, reevaluate);
        QVERIFY(actions.lastStepDone());
        QCOMPARE(asked, QStringList{kOrder});
        QCOMPARE(s.sent(kv::orders::kBundleCancelProc), (QList<QStringList>{{kOrder, "demo", "5", "3001", "1"}}));
        QCOMPARE(s.sent(QStringLiteral("CS01_11_V03")),
                 (QList<QStringList>{{kOrder, "demo", "5", "2001", "1002", e, e, e}}));
        QCOMPARE(boxes.texts(), (QStringList{kv::statusChangeQuestion(kOrder), QStringLiteral("성공했습니다.")}));
        QCOMPARE(s.liveStatus(kOrder), QStringLiteral("1002"));
    }

    void bundleTwoStepStops_data()
    {
        QTest::addColumn<QString>("how"); // "declined", "refused", "note", "gone"
        QTest::addColumn<int>("cancels");
        QTest::addColumn<QStringList>("texts");
        const QString question = kv::statusChangeQuestion(kOrder);
        QTest::newRow("declined") << "declined" << 0 << QStringList{question};
        QTest::newRow("first step refused")
            << "refused" << 1 << QStringList{question, QStringLiteral("실패했습니다.\r\n배차 상태가 아닙니다.")};
        QTest::newRow("the server's word on the first step")
            << "note" << 1 << QStringList{question, QStringLiteral("묶음이 해제되었습니다.")};
        QTest::newRow("order gone from the board") << "gone" << 1 << QStringList{question};
        // The cancel's reply lost: it may or may not have been made; the user is told and no hold follows.
        QTest::newRow("first step's reply lost") << "lost" << 1 << QStringList{question, kv::unknownOutcomeText()};
    }

    void bundleTwoStepStops()
    {
        QFETCH(QString, how);
        QFETCH(int, cancels);
        QFETCH(QStringList, texts);
        Session s;
        QVERIFY(s.connected);
        if (how != QLatin1String("refused"))
            QVERIFY(s.dispatch(kOrder));
        if (how == QLatin1String("note"))
            s.fx->scriptReply(kv::orders::kBundleCancelProc,
                              kvts::Reply::result(QStringLiteral("1"), QStringLiteral("묶음이 해제되었습니다.")));
        else if (how == QLatin1String("lost"))
            s.fx->scriptReply(kv::orders::kBundleCancelProc, kvts::Reply().drop());
        QVERIFY(how != QLatin1String("lost") || !LAN_NET_FAIL.isEmpty());
        kv::orders::ChannelStatusServices services([](StatusTab) {});
        OrderActions actions(services);
        kv::orders::OrderStatusActions status(services);
        actions.setUser(QStringLiteral("demo"), QStringLiteral("5"));
        MsgBoxAnswerer boxes;
        boxes.answer(how == QLatin1String("declined") ? 2 : 1);
        if (how == QLatin1String("refused") || how == QLatin1String("note") || how == QLatin1String("lost"))
            boxes.ok();
        bool reevaluated = false;
        actions.bundleCancelThenHold(popupFields(kOrder, QStringLiteral("3001")), 0, status,
                                     [&reevaluated](const QString &) {
                                         reevaluated = true;
                                         return std::optional<PopupFields>{};
                                     });
        QCOMPARE(s.fx->requests(kv::orders::kBundleCancelProc).size(), cancels);
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_11_V03")).size(), 0);
        QCOMPARE(boxes.texts(), texts);
        QCOMPARE(reevaluated, how == QLatin1String("gone"));
        if (how != QLatin1String("declined"))
            QCOMPARE(actions.lastStepDone(), how == QLatin1String("gone"));
    }

    // A preset message about the order: its receiver, title and call-back phone by tag, the content with
    // the receipt number (the order number past its sixth character, without leading zeros) and the
    // manager's name; the server receives the twenty values in order.
    void presetMessages_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rcvType");
        QTest::addColumn<QString>("rcvCode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("add1");
        QTest::newRow("ordering store") << 1 << "공지를 확인해주세요."
                                        << "3"
                                        << "S000001"
                                        << "공지를 확인해주세요."
                                        << "";
        QTest::newRow("rider's store") << 2 << "프로그램 재실행 해주세요."
                                       << "3"
                                       << "S000002"
                                       << "프로그램 재실행 해주세요."
                                       << "";
        QTest::newRow("rider, trailing blank kept") << 3 << "대기자 콜수행해주세요. "
                                                    << "W"
                                                    << "W00003"
                                                    << "대기자 콜수행해주세요. "
                                                    << "";
        QTest::newRow("call the head office") << 4 << "제휴본사/총판으로 전화주세요."
                                              << "W"
                                              << "W00003"
                                              << "[제휴본사/총판으로 전화주세요.]"
                                              << "0212340000";
        QTest::newRow("call the store") << 5 << "발주가맹점으로 전화주세요."
                                        << "W"
                                        << "W00003"
                                        << "[가맹점으로 전화주세요.]"
                                        << "0255500001";
    }

    void presetMessages()
    {
        QFETCH(int, tag);
        QFETCH(QString, text);
        QFETCH(QString, rcvType);
        QFETCH(QString, rcvCode);
        QFETCH(QString, title);
        QFETCH(QString, add1);
        Session s;
        QVERIFY(s.connected);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        USER_INFO.ID = QStringLiteral("demo");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.MC = QStringLiteral("MC-1");
        USER_INFO.AUTH_TEL = QStringLiteral("0212340000");
        USER_INFO.GRP_NAME = QStringLiteral("데모 지사");
        PopupFields f = popupFields(QStringLiteral("D2601000042"), QStringLiteral("3001"));
        f.ordStCode = QStringLiteral("S000001");
        f.cthStCode = QStringLiteral("S000002");
        f.cthBrCode = QStringLiteral("B000009");
        f.cthWkCode = QStringLiteral("W00003");
        f.ordStTel = QStringLiteral("0255500001");
        const TMSG_LIST m = kv::orders::presetMessageRecord(f, tag, text);
        QVERIFY(kv::sendMessage(m).ok);
        const kvts::Request r = s.fx->lastRequest(QStringLiteral("MG00_03_V01"));
        QCOMPARE(r.callType, QStringLiteral("MSG2"));
        const QString content = text + QStringLiteral("\n접수번호 : [ 42 ]\n관리자명 : [데모 지사]");
        QCOMPARE(r.values, (QStringList{"1", "3",       "4001", title,  content, "0",     "D2601000042", add1, e, e,
                                        "5", "B000001", "demo", "MC-1", "C",     rcvType, rcvCode,       e,    e, e}));
    }

    // "직접입력": the compose window's record names only the receiver; its tags differ from the presets'
    // (2 the rider's branch, 3 the rider's store as kind "2").
    void directMessageReceivers_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("rcvType");
        QTest::addColumn<QString>("rcvCode");
        QTest::newRow("ordering store") << 1 << "3"
                                        << "S000001";
        QTest::newRow("rider's branch") << 2 << "5"
                                        << "B000009";
        QTest::newRow("rider's store") << 3 << "2"
                                       << "S000002";
        QTest::newRow("rider") << 4 << "W"
                               << "W00003";
    }

    void directMessageReceivers()
    {
        QFETCH(int, tag);
        QFETCH(QString, rcvType);
        QFETCH(QString, rcvCode);
        PopupFields f = popupFields(QStringLiteral("D2601000042"), QStringLiteral("3001"));
        f.ordStCode = QStringLiteral("S000001");
        f.cthStCode = QStringLiteral("S000002");
        f.cthBrCode = QStringLiteral("B000009");
        f.cthWkCode = QStringLiteral("W00003");
        const TMSG_LIST m = kv::orders::directMessageRecord(f, tag);
        QCOMPARE(m.RCV_GRP_TYPE.str(), rcvType);
        QCOMPARE(m.RCV_GRP_CODE.str(), rcvCode);
        QCOMPARE(m.CON_SEQ_NO.str(), QStringLiteral("D2601000042"));
        QVERIFY(m.MSG_TITLE.isEmpty() && m.MSG_CONTENT.isEmpty());
        QCOMPARE(m.MSG_TYPE_CD.str(), QStringLiteral("4001"));
        // What the compose window appends to the typed text; typed text holding the separator is refused.
        QString problem;
        const TMSG_LIST sent = kv::composeMessage(m, QString(), QStringLiteral("문 앞"), kv::receiptNumber(f.orderNo),
                                                  QStringLiteral("데모 지사"), &problem);
        QVERIFY(problem.isEmpty());
        QCOMPARE(sent.MSG_CONTENT, QStringLiteral("문 앞\n접수번호 : [ 42 ]\n관리자명 : [데모 지사]"));
        kv::composeMessage(m, QString(), QStringLiteral("a\u2502b"), QString(), QString(), &problem);
        QVERIFY(!problem.isEmpty());
    }
};

QTEST_MAIN(TstOrderActions)
#include "tst_orderactions.moc"
