// The rider-choice window offscreen against the local test server: its grid and filter over the rider
// table, the openers' refusals, "지정배차" pressed on a rider row (the values the server receives, the
// server's question answered either way, a refusal keeping the window open), "추천배차", and the board's
// menu items opening the window for the menu's order.

#include "../orderfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "procs_resend.h"
#include "serverfixture.h"
#include "session/messages/messages_send.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using kv::test::MsgBoxAnswerer;

namespace {

const QString S = QStringLiteral("\u2502");
const QString kOrder = QStringLiteral("D2601000002"); // an order of the demo generator, received at start

TMyWorker rider(const char *code, const char *name, const char *tel, const char *state, const char *attend,
                const char *branch)
{
    TMyWorker w;
    w.WkCode = QString::fromUtf8(code);
    w.Wkname = QString::fromUtf8(name);
    w.WkTel = QString::fromUtf8(tel);
    w.DataStatus = QString::fromUtf8(state);
    w.WkAttendCD = QString::fromUtf8(attend);
    w.BrCode = QString::fromUtf8(branch);
    w.BrName = QStringLiteral("데모 지사");
    w.ConnectYN = QStringLiteral("Y");
    w.Wk3001Cnt = 1;
    w.Wk3003Cnt = 2;
    return w;
}

void setRiders(const QList<TMyWorker> &riders)
{
    MY_WORKER.MyWorkerArray.clear();
    MY_WORKER.MyWorkerWkArray.clear();
    for (const TMyWorker &w : riders) {
        MY_WORKER.MyWorkerArray.append(w);
        MY_WORKER.MyWorkerWkArray.append(w.WkCode);
    }
}

// Riders of branches B1 and B2 at work and in service, and riders who never show: stopped, not at work,
// of another branch, short of cash.
void demoRiders()
{
    setRiders({rider("W00001", "김민준", "01020010001", "1", "0001", "B1"),
               rider("W00002", "이서연", "0212345678", "1", "0001", "B2"),
               rider("W00003", "박010", "0311112222", "1", "0001", "B1"),
               rider("W00004", "최지우", "01020010004", "2", "0001", "B1"),
               rider("W00005", "정하준", "01020010005", "1", "0002", "B1"),
               rider("W00006", "강서준", "01020010006", "1", "0001", "B9"),
               rider("W00007", "조하윤", "01020010007", "9", "0001", "B2")});
}

} // namespace

namespace {

// A rider's name as the session's rider list holds it.
QString riderNameOf(const QString &code)
{
    const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(code);
    return i >= 0 ? MY_WORKER.MyWorkerArray.at(i).Wkname : QString();
}

} // namespace

class TestRiderChoiceWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    std::unique_ptr<QWidget> m_owner;

    kvts::TestServer &server() { return m_bed->server(); }
    QStringList shownCodes() const
    {
        QStringList out;
        for (int r = 0; r < FRM_ORD_WORK->CTV_DVRY_VIEW->model()->rowCount(); ++r)
            out << FRM_ORD_WORK->riderCodeAt(r);
        return out;
    }
    int viewRowOf(const QString &code) const { return int(shownCodes().indexOf(code)); }
    // A press on a button cell of the rider's row, as the user makes it.
    void press(const QString &code, int column)
    {
        QTableView *view = FRM_ORD_WORK->CTV_DVRY_VIEW;
        const int row = viewRowOf(code);
        QVERIFY2(row >= 0, qPrintable(code));
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QVERIFY(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool openFor(const QString &ordNo, const QString &status)
    {
        kv::orders::SingleOrderChoice order;
        order.ordNo = ordNo;
        order.status = status;
        order.focused = {QStringLiteral("15000"), QStringLiteral("1.2"), QStringLiteral("데모 치킨"),
                         QStringLiteral("서울 강남구 테헤란로 1"), ordNo};
        return kv::orders::openRiderChoiceSingle(m_owner.get(), order);
    }
    QString generatorStatus(const QString &ordNo, QString *riderCode = nullptr)
    {
        QString s;
        kvts::orders::withOrderGenerator(server().data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo)) {
                s = o->status;
                if (riderCode)
                    *riderCode = o->rider.code;
            }
        });
        return s;
    }
    QStringList sent(const QString &proc)
    {
        QStringList out;
        for (const kvts::Request &r : server().requests(proc))
            out << r.rawVal;
        return out;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        USER_INFO.MC = QStringLiteral("[A]MC1");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        gsl_SelBrCode = QStringList{QStringLiteral("B1"), QStringLiteral("B2")};
        gi_SelBrCount = 2;
        demoRiders();
        server().data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        QVERIFY(m_bed->connect());
        m_owner = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        m_owner.reset(); // the window goes with its owner and clears its global
        QVERIFY(!FRM_ORD_WORK);
        m_bed.reset();
    }

    void windowLayout()
    {
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        TFRM_ORD_WORK *w = FRM_ORD_WORK;
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("배송원 관제"));
        QCOMPARE(w->lbTitle->text(), QStringLiteral("배송원 배차"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->windowType(), Qt::Tool);
        new QAbstractItemModelTester(w->CTV_DVRY_VIEW->model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     w);
        const QStringList captions = {
            "배송원명", "접속",     "총판명",       "연락처",       "운행(배차+출발)", "지정배차", "기사코드",
            "상태",     "접속상태", "소속총판코드", "운행대기상태", "-없는핸드폰번호", "추천배차"};
        QStringList shown;
        for (int c = 0; c < captions.size(); ++c) {
            QCOMPARE(w->CTV_DVRY_VIEW->model()->headerData(c, Qt::Horizontal).toString(), captions.at(c));
            if (!w->CTV_DVRY_VIEW->isColumnHidden(c))
                shown << captions.at(c);
        }
        QCOMPARE(shown,
                 (QStringList{"배송원명", "접속", "총판명", "연락처", "운행(배차+출발)", "지정배차", "추천배차"}));
        const int row = viewRowOf(QStringLiteral("W00001"));
        const auto cell = [&](int c) { return w->CTV_DVRY_VIEW->model()->index(row, c).data().toString(); };
        QCOMPARE(cell(TFRM_ORD_WORK::CDV_WK_TEL), QStringLiteral("010-2001-0001"));
        QCOMPARE(cell(TFRM_ORD_WORK::CDV_WK_ORGTEL), QStringLiteral("01020010001"));
        QCOMPARE(cell(TFRM_ORD_WORK::CDV_BAECHA_START_CNT), QStringLiteral("3"));
        // "추천배차" only for a requested order, decided when the window is shown.
        w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(openFor(kOrder, QStringLiteral("3001")));
        QCOMPARE(FRM_ORD_WORK, w); // the same window again
        QVERIFY(w->CTV_DVRY_VIEW->isColumnHidden(TFRM_ORD_WORK::CDV_RECOM_BAECHA));
    }

    // The filter over the rider table: in service, at work, of a checked branch, and the search text in the
    // name or the stored phone number.
    void riderFilter_data()
    {
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("codes");
        const QStringList both = {"B1", "B2"};
        QTest::newRow("no search") << both << "" << QStringList{"W00001", "W00002", "W00003"};
        QTest::newRow("010 in the phone or the name") << both << "010" << QStringList{"W00001", "W00003"};
        QTest::newRow("part of a name") << both << " 서연 " << QStringList{"W00002"};
        QTest::newRow("a rider who never shows") << both << "정하준" << QStringList{};
        QTest::newRow("one branch checked") << QStringList{"B2"} << "" << QStringList{"W00002"};
    }
    void riderFilter()
    {
        QFETCH(QStringList, branches);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        gsl_SelBrCode = branches;
        gi_SelBrCount = int(branches.size());
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        FRM_ORD_WORK->CTE_DVLY_SEARCH->setText(search);
        QTest::keyClick(FRM_ORD_WORK->CTE_DVLY_SEARCH, Qt::Key_Return);
        QCOMPARE(shownCodes(), codes);
        // "새로고침" takes the rider table again with the same search.
        MY_WORKER.MyWorkerArray[1].Wkname = QStringLiteral("이서연2");
        QTest::mouseClick(FRM_ORD_WORK->btnDvrySearch, Qt::LeftButton);
        QCOMPARE(shownCodes(), codes);
        QCOMPARE(FRM_ORD_WORK->riderModel()->item(1, 0)->text(), QStringLiteral("이서연2"));
    }

    void openersRefuse_data()
    {
        QTest::addColumn<int>("branches");
        QTest::addColumn<bool>("riders");
        QTest::addColumn<QString>("box");
        QTest::newRow("no branch checked") << 0 << true << "선택된 총판이 없습니다.";
        QTest::newRow("no rider") << 2 << false << "배송가능한 배송원이 없습니다.";
    }
    void openersRefuse()
    {
        QFETCH(int, branches);
        QFETCH(bool, riders);
        QFETCH(QString, box);
        gi_SelBrCount = branches;
        if (!riders)
            setRiders({});
        MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!openFor(kOrder, QStringLiteral("2001")));
        QCOMPARE(boxes.texts(), QStringList{box});
        QVERIFY(!FRM_ORD_WORK || !FRM_ORD_WORK->isVisible());
    }

    // "지정배차" on a rider row sends the assignment; the server dispatches its order to that rider.
    void assignFromTheGrid_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::addColumn<bool>("confirmMsg");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("values");
        QTest::newRow("plain") << false << false << "CS01_18_V03"
                               << kOrder + S + "tester" + S + "5" + S + "W00002" + S + S + "1" + S;
        QTest::newRow("with confirmation message")
            << false << true << "CS01_66_V01" << kOrder + S + "tester" + S + "W00002" + S + "1" + S + "[A]MC1" + S;
        QTest::newRow("same-day order, message on")
            << true << true << "CS01_46_V01" << kOrder + S + "tester" + S + "5" + S + "W00002" + S + S + "1" + S;
    }
    void assignFromTheGrid()
    {
        QFETCH(bool, sameDay);
        QFETCH(bool, confirmMsg);
        QFETCH(QString, proc);
        QFETCH(QString, values);
        USER_SET.bOrdConfirmMsg = confirmMsg;
        QVERIFY(sameDay ? kv::orders::openRiderChoiceSameDay(m_owner.get(), kOrder, QStringLiteral("2001"))
                        : openFor(kOrder, QStringLiteral("2001")));
        QCOMPARE(FRM_ORD_WORK->choice().sOrdTypeCD, sameDay ? QStringLiteral("1009") : QString());
        MsgBoxAnswerer boxes;
        boxes.ok(); // "성공했습니다." and the server's message, told in one box
        press(QStringLiteral("W00002"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("성공했습니다.\r\n배차 처리되었습니다.")}));
        QCOMPARE(sent(proc), QStringList{values});
        QCOMPARE(server().lastRequest(proc).callType, QStringLiteral("ADM1"));
        QVERIFY(!FRM_ORD_WORK->isVisible());
        QString riderCode;
        QCOMPARE(generatorStatus(kOrder, &riderCode), QStringLiteral("3001"));
        QCOMPARE(riderCode, QStringLiteral("W00002"));
    }

    // The server asks ("5") before it assigns: "예" resends with flag "2" and the assignment is made, or
    // the resend is refused and that is a failure; "아니오" leaves everything as it was, with no success and
    // no failure shown and the window open.
    void serverQuestion_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("status");
        QTest::newRow("예") << "ASK" << true
                            << QStringList{kvts::resend::askText,
                                           QStringLiteral("배차되었습니다.\r\n배차 처리되었습니다.")}
                            << "3001";
        QTest::newRow("예, resend refused")
            << "REFUSE" << true
            << QStringList{kvts::resend::askText, QStringLiteral("배차실패: 주문번호 : ") + kOrder +
                                                      QStringLiteral(" 결과 : 실패했습니다.\n") +
                                                      kvts::resend::refuseText}
            << "1001";
        QTest::newRow("아니오") << "ASK" << false << QStringList{kvts::resend::askText} << "1001";
    }
    void serverQuestion()
    {
        QFETCH(QString, rule);
        QFETCH(bool, yes);
        QFETCH(QStringList, boxes);
        QFETCH(QString, status);
        server().data().appendRow(kvts::resend::tRules, {kOrder, rule});
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        MsgBoxAnswerer answers;
        if (yes)
            answers.yes().ok();
        else
            answers.no();
        press(QStringLiteral("W00001"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(answers.texts(), boxes);
        const QString head = kOrder + S + "tester" + S + "5" + S + "W00001" + S + S;
        const QStringList wanted = yes ? QStringList{head + "1" + S, head + "2" + S} : QStringList{head + "1" + S};
        QCOMPARE(sent(QStringLiteral("CS01_18_V03")), wanted);
        QCOMPARE(generatorStatus(kOrder), status);
        QCOMPARE(server().data().rows(kvts::resend::tAssignments).size(), status == QLatin1String("3001") ? 1 : 0);
        // Only a success closes the window.
        QCOMPARE(FRM_ORD_WORK->isVisible(), status != QLatin1String("3001"));
    }

    // A refusal keeps the window open for another rider and shows the server's text; a "5" of "CS01_66_V01"
    // is a refusal like any.
    void refusalKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("ordNo");
        QTest::addColumn<bool>("confirmMsg");
        QTest::addColumn<QString>("result");
        QTest::newRow("unknown order") << "D2601999999" << false << kvts::resend::unknownText;
        QTest::newRow("question to CS01_66_V01") << kOrder << true << kvts::resend::askText;
    }
    void refusalKeepsTheWindow()
    {
        QFETCH(QString, ordNo);
        QFETCH(bool, confirmMsg);
        QFETCH(QString, result);
        USER_SET.bOrdConfirmMsg = confirmMsg;
        server().data().setValue(kvts::resend::kAskValue, kOrder);
        QVERIFY(openFor(ordNo, QStringLiteral("2001")));
        MsgBoxAnswerer boxes;
        boxes.ok();
        press(QStringLiteral("W00001"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("배차실패: 주문번호 : ") + ordNo + QStringLiteral(" 결과 : ") + result});
        QVERIFY(FRM_ORD_WORK->isVisible());
        QVERIFY(server().data().rows(kvts::resend::tAssignments).isEmpty());
    }

    // The assignment's reply lost after the server made it (the connection closed, a frame that cannot be
    // read, half a frame): one request, the unknown text and never the raw result, the window closed so that
    // a second press sends nothing; the server holds the assignment once.
    void lostAfterTheServerAssigned_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("connection closed") << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("unreadable frame") << int(kvts::Fault::AppliedThenGarbage);
        QTest::newRow("half a frame") << int(kvts::Fault::AppliedThenHalf);
    }
    void lostAfterTheServerAssigned()
    {
        QFETCH(int, fault);
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        server().scriptFault(QStringLiteral("CS01_18_V03"), {kvts::Fault::Kind(fault), 0, 0});
        MsgBoxAnswerer boxes;
        boxes.ok();
        press(QStringLiteral("W00001"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(boxes.texts(), QStringList{kv::unknownOutcomeText()});
        QCOMPARE(sent(QStringLiteral("CS01_18_V03")).size(), 1);
        QCOMPARE(server().data().rows(kvts::resend::tAssignments).size(), 1);
        QCOMPARE(generatorStatus(kOrder), QStringLiteral("3001"));
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    // The map board's checked orders: refused while none is checked; all assigned in one pass otherwise.
    void checkedOrders()
    {
        MsgBoxAnswerer boxes;
        boxes.ok();
        QVERIFY(!kv::orders::openRiderChoiceChecked(m_owner.get(), [] { return QList<kv::orders::CheckedOrder>{}; }));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("선택된 주문이 없습니다.")});
        QList<kv::orders::CheckedOrder> checked = {{QStringLiteral("D2601000001"), QStringLiteral("1001"), "0"},
                                                   {QStringLiteral("D2601999999"), QStringLiteral("2001"), "0"},
                                                   {QStringLiteral("D2601000004"), QStringLiteral("1001"), "0"}};
        QVERIFY(kv::orders::openRiderChoiceChecked(m_owner.get(), [&checked] { return checked; }));
        QCOMPARE(FRM_ORD_WORK->choice().Tag, 2);
        QVERIFY(FRM_ORD_WORK->choice().FORDER_NO.isEmpty());
        // The question, then one box of the failed order (the accepted ones go without a box).
        boxes.yes().ok();
        press(QStringLiteral("W00003"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(boxes.texts().mid(1),
                 (QStringList{kv::dispatchQuestion(QStringLiteral("D2601000001, D2601999999, D2601000004"),
                                                   riderNameOf(QStringLiteral("W00003"))),
                              QStringLiteral("배차실패: 주문번호 : D2601999999 결과 : ") + kvts::resend::unknownText}));
        // Every order went with the change flag "2".
        for (const QString &val : sent(QStringLiteral("CS01_18_V03")))
            QVERIFY2(val.endsWith(S + QStringLiteral("2") + S), qPrintable(val));
        QCOMPARE(generatorStatus(QStringLiteral("D2601000001")), QStringLiteral("3001"));
        QCOMPARE(generatorStatus(QStringLiteral("D2601000004")), QStringLiteral("3001"));
        QVERIFY(FRM_ORD_WORK->isVisible());
        // Every check taken off meanwhile: nothing is sent and no success is claimed.
        checked.clear();
        server().clearRecords();
        boxes.ok();
        press(QStringLiteral("W00003"), TFRM_ORD_WORK::CDV_SELECT_BAECHA);
        QCOMPARE(boxes.last().text, QStringLiteral("선택된 주문이 없습니다."));
        QVERIFY(sent(QStringLiteral("CS01_18_V03")).isEmpty());
    }

    // "추천배차": the 20 values reach the server and the window closes; typed text holding the value
    // separator is refused before anything is sent.
    void recommendation()
    {
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        MsgBoxAnswerer boxes;
        FRM_ORD_WORK->edtEaddr->setText(QStringLiteral("서울 ") + S + QStringLiteral(" 강남구"));
        boxes.ok();
        press(QStringLiteral("W00002"), TFRM_ORD_WORK::CDV_RECOM_BAECHA);
        QCOMPARE(boxes.texts(), QStringList{kv::freeTextProblem(S)});
        QVERIFY(sent(QStringLiteral("MG00_03_V01")).isEmpty());
        QVERIFY(FRM_ORD_WORK->isVisible());

        FRM_ORD_WORK->edtEaddr->setText(QStringLiteral("서울 강남구"));
        boxes.ok();
        press(QStringLiteral("W00002"), TFRM_ORD_WORK::CDV_RECOM_BAECHA);
        QCOMPARE(boxes.last().text, QStringLiteral("성공했습니다."));
        const QStringList values = server().lastRequest(QStringLiteral("MG00_03_V01")).values;
        QCOMPARE(values.size(), 20);
        QCOMPARE(values.at(4), QStringLiteral("금액:15,000\n거리:1.2km\n출발지:데모 치킨\n도착지:서울 강남구\n"));
        QCOMPARE(values.at(6), kOrder);
        QCOMPARE(values.at(16), QStringLiteral("W00002"));
        QCOMPARE(server().lastRequest(QStringLiteral("MG00_03_V01")).callType, QStringLiteral("MSG2"));
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    // "추천배차" whose reply is lost after the server took the message (the connection closed, a frame that
    // cannot be read): one request, the unknown text in the box that waits (the send reads the message list
    // again: tst_messages_send) and the window closed, so that no next press sends the recommendation again; the server
    // holds it once.
    void lostRecommendation_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("connection closed") << int(kvts::Fault::AppliedThenDrop);
        QTest::newRow("unreadable frame") << int(kvts::Fault::AppliedThenGarbage);
    }
    void lostRecommendation()
    {
        QFETCH(int, fault);
        QVERIFY(openFor(kOrder, QStringLiteral("2001")));
        const qsizetype before = server().data().rows(QStringLiteral("MSG_SENT")).size();
        server().scriptFault(QStringLiteral("MG00_03_V01"), {kvts::Fault::Kind(fault), 0, 0});
        MsgBoxAnswerer boxes;
        boxes.ok();
        press(QStringLiteral("W00002"), TFRM_ORD_WORK::CDV_RECOM_BAECHA);
        QCOMPARE(boxes.texts(), QStringList{kv::unknownOutcomeText()});
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QCOMPARE(sent(QStringLiteral("MG00_03_V01")).size(), 1);
        QCOMPARE(server().data().rows(QStringLiteral("MSG_SENT")).size(), before + 1);
        QVERIFY(!FRM_ORD_WORK->isVisible());
    }

    // The board's menu items: the window for the menu's order with the focused row's values, the riders
    // asked for again in full; the order-driven dispatch board instead when the user works with it.
    void boardMenuOpensTheWindow()
    {
        TFRM_ORD board;
        m_owner.reset(); // the board owns the window from here on
        const kv::orders::BatchBuild b = kv::orders::buildA1Batch(
            QStringLiteral("CS01_01_V07"), false, QString(),
            {kv::test::page({kv::test::a1Values(kOrder, QStringLiteral("2001"), QStringLiteral("100"),
                                                {{16, QStringLiteral("15000")},
                                                 {34, QStringLiteral("데모 치킨")},
                                                 {13, QStringLiteral("서울 강남구 테헤란로 7")}})})});
        QVERIFY(b.batch);
        board.deliveryApplier()->enqueue(*b.batch);
        QTRY_COMPARE(board.deliveryApplier()->pending(), 0);
        QCOMPARE(board.CTV_MAIN->model()->rowCount(), 1);
        board.CTV_MAIN->setCurrentIndex(board.CTV_MAIN->model()->index(0, 0));
        board.orderMenu()->menuOrder().orderNo = kOrder;
        board.orderMenu()->menuOrder().orderStatus = QStringLiteral("2001");
        gs_DvryListStamp = QStringLiteral("STAMP");

        int boardsOpened = 0;
        board.orderMenu()->openOrderDrivenBoard = [&boardsOpened] { ++boardsOpened; };
        {
            // No branch: refused even with the order-driven board.
            USER_SET.ViewWorkControlType = QStringLiteral("1");
            gi_SelBrCount = 0;
            MsgBoxAnswerer boxes;
            boxes.ok();
            board.orderMenu()->popupAction(kv::orders::MenuItem::NEtcDvry)->trigger();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("선택된 총판이 없습니다.")});
            gi_SelBrCount = 2;
            board.orderMenu()->popupAction(kv::orders::MenuItem::NEtcDvryAnother)->trigger();
            QCOMPARE(boardsOpened, 1);
            QVERIFY(!FRM_ORD_WORK);
        }
        USER_SET.ViewWorkControlType = QStringLiteral("3");
        board.orderMenu()->popupAction(kv::orders::MenuItem::NEtcDvry)->trigger();
        QVERIFY(FRM_ORD_WORK && FRM_ORD_WORK->isVisible());
        QCOMPARE(FRM_ORD_WORK->choice().Tag, 1);
        QCOMPARE(FRM_ORD_WORK->choice().FORDER_NO, kOrder);
        QCOMPARE(FRM_ORD_WORK->choice().FORDER_STATUS_CD, QStringLiteral("2001"));
        QVERIFY(FRM_ORD_WORK->choice().sOrdTypeCD.isEmpty());
        QCOMPARE(FRM_ORD_WORK->edtPrice->text(), QStringLiteral("15000"));
        QCOMPARE(FRM_ORD_WORK->edtSaddr->text(), QStringLiteral("데모 치킨"));
        QVERIFY2(FRM_ORD_WORK->edtEaddr->text().contains(QStringLiteral("테헤란로 7")),
                 qPrintable(FRM_ORD_WORK->edtEaddr->text()));
        QCOMPARE(FRM_ORD_WORK->edtOrdNo->text(), kOrder);
        QCOMPARE(shownCodes(), (QStringList{"W00001", "W00002", "W00003"}));
        // The rider list is asked for in full (an empty stamp), through the request queue.
        QVERIFY(server().waitForRequests(1, QStringLiteral("CSDVRY"), 5000));
        QCOMPARE(server().lastRequest(QStringLiteral("CSDVRY")).value(6), QString());
        // Its answer is taken into the open window: the server's rider names replace the table's.
        QTRY_COMPARE(FRM_ORD_WORK->riderModel()->item(2, TFRM_ORD_WORK::CDV_WK_NAME)->text(), QStringLiteral("박도윤"));
    }
};

QTEST_MAIN(TestRiderChoiceWindow)
#include "tst_riderchoice_window.moc"
