// The new-order alarm window offscreen: the board's "접수확인" opening it for the menu's order against the
// local test server (the detail as the server generates it, the answers as the server receives them),
// and the countdown with an injected clock and a recording sound service.

#include "../orderfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/actions/boardordermenu.h"
#include "orders/alarm/frm_alam_order.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "serverfixture.h"
#include "session/lists/codetables.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using kv::test::MsgBoxAnswerer;

namespace {

const QString S = QStringLiteral("\u2502");
// An order of the demo generator from an ordering platform (path "1028"), waiting for confirmation.
const QString kOrder = QStringLiteral("D2601000005");

QDateTime at(const char *hms)
{
    return QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(hms), QStringLiteral("HH:mm:ss")),
                     Qt::UTC);
}

// Neighbours of the countdown: a clock the test sets and the sounds asked for.
class ClockedAlarm : public kv::orders::AlarmServices
{
public:
    QDateTime clock = at("12:04:30");
    QList<int> sounds;
    QStringList sent;
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &, const QString &, int) override
    {
        sent << proc;
        return {};
    }
    QString call(const QString &proc, const QString &, const QString &, int) override
    {
        sent << proc;
        return {};
    }
    int showMsg(const QString &, const QString &) override { return 1; }
    void log(const QString &) override {}
    void playSound(int index) override { sounds << index; }
    QDateTime now() override { return clock; }
    void forgetNewOrder(const QString &) override {}
};

class RecordingEffects : public kv::orders::OrderEffects
{
public:
    QList<int> sounds;
    void playSound(int idx) override { sounds << idx; }
    void printReceipt(const QString &, int, int) override {}
};

} // namespace

class TestAlarmWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    std::unique_ptr<TFRM_ORD> m_board;

    kvts::TestServer &server() { return m_bed->server(); }
    kvts::orders::DemoOrder generatorOrder(const QString &ordNo)
    {
        kvts::orders::DemoOrder out;
        kvts::orders::withOrderGenerator(server().data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                out = *o;
        });
        return out;
    }
    // A live row of the board: the order with its status and arrival time (none unless given).
    struct LiveRow
    {
        QString ordNo;
        QString status = QStringLiteral("1001");
        QString arrTime;
    };
    // The board with its live rows, each received from path "1028"; the first is the menu's order and the
    // grid's current row.
    void boardWithRows(const QList<LiveRow> &rows)
    {
        m_board = std::make_unique<TFRM_ORD>();
        QList<QStringList> values;
        for (const LiveRow &r : rows)
            values << kv::test::a1Values(r.ordNo, r.status, QStringLiteral("100"),
                                         {{29, QStringLiteral("1028")}, {89, r.arrTime}});
        const kv::orders::BatchBuild b =
            kv::orders::buildA1Batch(QStringLiteral("CS01_01_V07"), false, QString(), {kv::test::page(values)});
        QVERIFY(b.batch);
        m_board->deliveryApplier()->enqueue(*b.batch);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        QCOMPARE(m_board->CTV_MAIN->model()->rowCount(), rows.size());
        selectRowOf(rows.first().ordNo);
        m_board->orderMenu()->menuOrder().orderNo = rows.first().ordNo;
        m_board->orderMenu()->menuOrder().orderStatus = rows.first().status;
        m_board->sameDayBoard()->store.setNewOrders(QStringList{QStringLiteral("D0"), rows.first().ordNo});
    }
    // The board with one live row: the order, received, and no arrival time unless given.
    void boardWithOrder(const QString &status = QStringLiteral("1001"), const QString &arrTime = {})
    {
        boardWithRows({LiveRow{kOrder, status, arrTime}});
    }
    // Makes the live grid's row of an order current.
    void selectRowOf(const QString &ordNo)
    {
        QAbstractItemModel *model = m_board->CTV_MAIN->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString() == ordNo) {
                    m_board->CTV_MAIN->setCurrentIndex(model->index(r, 0));
                    return;
                }
        QFAIL("the order is not on the live grid");
    }
    // "접수확인" of the board's menu; the window is filled and shown.
    TFRM_ALAM_ORDER *openFromMenu()
    {
        m_board->orderMenu()->popupAction(kv::orders::MenuItem::NStatusOrderCheck)->trigger();
        return FRM_ALAM_ORDER;
    }
    QStringList newOrders() { return m_board->sameDayBoard()->store.newOrders(); }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        server().data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        QVERIFY(m_bed->connect());
    }
    void cleanup()
    {
        m_board.reset(); // the alarm window goes with the board and clears its global
        QVERIFY(!FRM_ALAM_ORDER);
        m_bed.reset();
    }

    // "접수확인" fills the window from the server's detail of the order and shows it; a second use reuses
    // the same window.
    void menuOpensTheFilledWindow()
    {
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("신규주문알림"));
        QCOMPARE(w->lbHeader->text(), QStringLiteral("주문확인"));
        QCOMPARE(w->lbWaitTime->text(), QStringLiteral("자동취소\r\n남은시간"));
        QVERIFY(w->TMR_AUTO_CANCEL->isActive());
        const QStringList sent = server().lastRequest(QStringLiteral("CS01_13_V01")).values;
        QCOMPARE(sent, (QStringList{kOrder, "tester", "1"}));
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_13_V01")).callType, QStringLiteral("ADM3"));

        const kvts::orders::DemoOrder o = generatorOrder(kOrder);
        QCOMPARE(w->CTE_ORD_NO->text(), kOrder);
        QCOMPARE(w->CTE_ORD_ST->text(), QStringLiteral("1001"));
        QCOMPARE(w->CTE_ORD_PATH_CD->text(), QStringLiteral("1028"));
        QCOMPARE(w->CTE_ORDER_NUM->text(), QString::number(o.todayNo));
        QCOMPARE(w->CTE_ACP_TIME->toolTip(), o.ordDate);
        QCOMPARE(w->CTE_ACP_TIME->text(), o.ordDate.mid(5, 11));
        QVERIFY2(w->CMM_ADDR->toPlainText().contains(QStringLiteral("[%1호]").arg(100 + o.todayNo)),
                 qPrintable(w->CMM_ADDR->toPlainText()));
        QCOMPARE(w->CTE_PAY_GUBUN->text(), QStringLiteral("카드")); // an odd order number pays by card
        QCOMPARE(w->CTE_AMT->text(), QLocale(QLocale::English).toString(o.amount));
        QVERIFY(w->CTE_DIS->text().endsWith(QStringLiteral("Km")));
        QVERIFY(w->CBT_30->isChecked());

        // The goods tree: two goods, the first with its option row; the amounts add up to the order's.
        QTreeWidget *tree = w->CTL_GOODS;
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        qint64 total = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            total += tree->topLevelItem(i)->data(4, Qt::DisplayRole).toLongLong();
            for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                total += tree->topLevelItem(i)->child(c)->data(4, Qt::DisplayRole).toLongLong();
        }
        QCOMPARE(total, qint64(o.amount));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("치즈볼 추가"));
        QStringList shownColumns;
        for (int c = 0; c < tree->columnCount(); ++c)
            if (!tree->isColumnHidden(c))
                shownColumns << tree->headerItem()->text(c);
        QCOMPARE(shownColumns, (QStringList{"상품명", "단가", "수량", "금액"}));

        w->CBT_60->click();
        openFromMenu();
        QCOMPARE(FRM_ALAM_ORDER, w);
        QVERIFY(w->CBT_30->isChecked()); // emptied for the order again
        QCOMPARE(tree->topLevelItemCount(), 2);
        QVERIFY(w->TMR_AUTO_CANCEL->isActive());
    }

    // An order already confirmed (arrival time) or no longer received is refused with a box; no request.
    void menuRefusesAnAnsweredOrder_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("arrTime");
        QTest::newRow("arrival time given") << "1001"
                                            << "12:30";
        QTest::newRow("requested meanwhile") << "2001"
                                             << "";
    }
    void menuRefusesAnAnsweredOrder()
    {
        QFETCH(QString, status);
        QFETCH(QString, arrTime);
        boardWithOrder(status, arrTime);
        MsgBoxAnswerer boxes;
        boxes.ok();
        openFromMenu();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("이미 주문을 확인하였거나 상태가 변경되었습니다.")});
        QVERIFY(!FRM_ALAM_ORDER || !FRM_ALAM_ORDER->isVisible());
        QVERIFY(server().requests(QStringLiteral("CS01_13_V01")).isEmpty());
    }

    // "접수확인" judges the menu's order as the live list holds it, not the grid's current row, which a click
    // or a poll may have moved to another order since the menu opened: the menu's order unchecked opens its
    // window, checked is refused, whatever the current row's order is.
    void checkGoesByTheMenusOrder_data()
    {
        QTest::addColumn<bool>("menuOrderChecked");
        QTest::newRow("the menu's order unchecked, a checked one current") << false;
        QTest::newRow("the menu's order checked, an unchecked one current") << true;
    }
    void checkGoesByTheMenusOrder()
    {
        QFETCH(bool, menuOrderChecked);
        const QString other = QStringLiteral("D2601000007");
        const QString arrival = QStringLiteral("12:30");
        boardWithRows({LiveRow{kOrder, QStringLiteral("1001"), menuOrderChecked ? arrival : QString()},
                       LiveRow{other, QStringLiteral("1001"), menuOrderChecked ? QString() : arrival}});
        selectRowOf(other);
        MsgBoxAnswerer boxes;
        if (menuOrderChecked)
            boxes.ok();
        TFRM_ALAM_ORDER *w = openFromMenu();
        if (menuOrderChecked) {
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("이미 주문을 확인하였거나 상태가 변경되었습니다.")});
            QVERIFY(!w || !w->isVisible());
            QVERIFY(server().requests(QStringLiteral("CS01_13_V01")).isEmpty());
        } else {
            QCOMPARE(boxes.texts(), QStringList());
            QVERIFY(w && w->isVisible());
            QCOMPARE(server().lastRequest(QStringLiteral("CS01_13_V01")).values.value(0), kOrder);
        }
    }

    // An order the server does not know: the failed page is logged, no window is shown.
    void unknownOrderShowsNoWindow()
    {
        boardWithRows({LiveRow{QStringLiteral("D2601999999"), QStringLiteral("1001"), QString()}});
        TFRM_ALAM_ORDER *w = openFromMenu();
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(server().requests(QStringLiteral("CS01_13_V01")).size(), 1);
    }

    // The window shows another order when "접수확인" of a second order brings no order (unknown to the
    // server, or no reply): it is emptied and hidden, not left on screen empty with its buttons that would
    // answer for no order.
    void aSecondOrderThatDoesNotLoadHidesTheWindow_data()
    {
        QTest::addColumn<bool>("reply");
        QTest::newRow("an order the server does not know") << true;
        QTest::newRow("no reply") << false;
    }
    void aSecondOrderThatDoesNotLoadHidesTheWindow()
    {
        QFETCH(bool, reply);
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        QVERIFY(w && w->isVisible());
        MsgBoxAnswerer boxes;
        if (!reply) {
            boxes.ok();
            server().scriptFault(QStringLiteral("CS01_13_V01"), kvts::Fault::dropBeforeReply());
        }
        m_board->orderMenu()->proc_Load_AlamOrder(QStringLiteral("D2601999999"));
        QCOMPARE(boxes.texts(), reply ? QStringList() : QStringList{LAN_NET_FAIL});
        QVERIFY(!w->isVisible());
        QVERIFY(!w->TMR_AUTO_CANCEL->isActive());
        QVERIFY(w->CTE_ORD_NO->text().isEmpty());
    }

    // "45분" and "주문확인": the server receives 45 minutes and code 1001, confirms the order (the next live
    // list brings its arrival time), the order leaves the board's new orders, the window hides.
    // Confirming again is refused by the server: the window stays open.
    void confirmWithMinutes()
    {
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        QVERIFY(w && w->isVisible());
        QTest::mouseClick(w->CBT_45, Qt::LeftButton);
        QCOMPARE(w->arrivalMinutes(), QStringLiteral("45"));
        {
            MsgBoxAnswerer boxes;
            boxes.ok();
            QTest::mouseClick(w->cxButton1, Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList{LAN_SUCCESS});
        }
        const kvts::Request r = server().lastRequest(QStringLiteral("CS01_12_V02"));
        QCOMPARE(r.values, (QStringList{kOrder, "tester", "1001", "1001", "45"}));
        QCOMPARE(r.rawVal, kOrder + S + "tester" + S + "1001" + S + "1001" + S + "45" + S);
        QCOMPARE(r.callType, QStringLiteral("ADM1"));
        QVERIFY(!w->isVisible());
        QVERIFY(w->CTE_ORD_NO->text().isEmpty());
        QCOMPARE(newOrders(), QStringList{QStringLiteral("D0")});
        const kvts::orders::DemoOrder o = generatorOrder(kOrder);
        QCOMPARE(o.status, QStringLiteral("1001"));
        QVERIFY(!o.arrTime.isEmpty());

        // The same order again: the server refuses, the box says so, the window stays.
        m_board->sameDayBoard()->store.setNewOrders(QStringList{kOrder});
        m_board->orderMenu()->proc_Load_AlamOrder(kOrder);
        QVERIFY(w->isVisible());
        {
            MsgBoxAnswerer boxes;
            boxes.ok();
            QTest::mouseClick(w->CBT_CONFIRM, Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList{LAN_FAIL + QStringLiteral("\r\n이미 처리된 주문입니다.")});
        }
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_12_V02")).value(3), QStringLiteral("2001"));
        QVERIFY(w->isVisible());
        QVERIFY(w->TMR_AUTO_CANCEL->isActive());
        QCOMPARE(newOrders(), QStringList{kOrder});
        w->btnClose->click();
    }

    // "배달요청변경" confirms as requested: the order becomes 2001 with its arrival time.
    void confirmAsRequested()
    {
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        QVERIFY(w->CBT_CONFIRM->isDefault());
        MsgBoxAnswerer boxes;
        boxes.ok();
        QTest::mouseClick(w->CBT_CONFIRM, Qt::LeftButton);
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_12_V02")).values,
                 (QStringList{kOrder, "tester", "1001", "2001", "30"}));
        QCOMPARE(generatorOrder(kOrder).status, QStringLiteral("2001"));
        QVERIFY(!w->isVisible());
    }

    // Rejecting: the reason menu of code group "O4"; the question declined sends nothing, accepted sends
    // the cancel with the reason; reason 9999 is the automatic cancel.
    void rejectWithReason()
    {
        kv::codePickers().CCB_O4_1 = {{QStringLiteral("4101"), QStringLiteral("고객취소")},
                                      {QStringLiteral("9999"), QStringLiteral("자동취소")},
                                      {QStringLiteral("X1"), QStringLiteral("코드없음")}};
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        const QList<QAction *> items = w->PPM_CANCEL->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)->text(), QStringLiteral("고객취소"));
        QCOMPARE(items.at(1)->data().toInt(), 9999);
        QCOMPARE(items.at(2)->data().toInt(), 1001); // a code that is no number
        {
            MsgBoxAnswerer boxes;
            boxes.no();
            items.at(1)->trigger();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("주문 취소 하시겠습니까?")});
            QVERIFY(server().requests(QStringLiteral("CS01_11_V03")).isEmpty());
            QVERIFY(w->isVisible());
        }
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        items.at(1)->trigger();
        QCOMPARE(boxes.texts(), (QStringList{"주문 취소 하시겠습니까?", "자동취소 되었습니다"}));
        const kvts::Request r = server().lastRequest(QStringLiteral("CS01_11_V03"));
        QCOMPARE(r.rawVal, kOrder + S + "tester" + S + "5" + S + "1001" + S + "4002" + S + "9999" + S + S + S);
        QCOMPARE(generatorOrder(kOrder).status, QStringLiteral("4002"));
        QVERIFY(!w->isVisible());
        QCOMPARE(newOrders(), QStringList{QStringLiteral("D0")});
    }

    // "닫기" sends nothing, empties and hides the window, and the order stays among the new orders.
    void closeSendsNothing()
    {
        boardWithOrder();
        TFRM_ALAM_ORDER *w = openFromMenu();
        server().clearRecords();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->TMR_AUTO_CANCEL->isActive());
        QVERIFY(w->CTE_ORD_NO->text().isEmpty());
        QCOMPARE(w->CTL_GOODS->topLevelItemCount(), 0);
        QVERIFY(server().requests().isEmpty());
        QCOMPARE(newOrders(), (QStringList{QStringLiteral("D0"), kOrder}));
        QCOMPARE(generatorOrder(kOrder).status, QStringLiteral("1001"));
    }

    // The board's beeps go through the board's sound service (the main window's in the program).
    void beepsThroughTheBoardsSounds()
    {
        boardWithOrder();
        RecordingEffects effects;
        m_board->setOrderEffects(&effects);
        TFRM_ALAM_ORDER *w = m_board->orderMenu()->alarmWindow();
        kv::orders::AlarmHeader h;
        h.ordNo = kOrder;
        h.pathCd = QStringLiteral("1002"); // no deadline: a beep every 10 s since the window was shown
        w->setHeader(h);
        w->showAlarm();
        w->dtShowTime = w->dtShowTime.addSecs(-20);
        w->TMR_AUTO_CANCELTimer();
        QCOMPARE(effects.sounds, QList<int>{3});
        m_board->setOrderEffects(nullptr);
        w->hide();
    }

    // The countdown in the window, driven by an injected clock: path "1014" ordered at 12:00:00.
    void countdownInTheWindow()
    {
        ClockedAlarm fake;
        TFRM_ALAM_ORDER w(nullptr, fake);
        kv::orders::AlarmHeader h;
        h.ordNo = kOrder;
        h.pathCd = QStringLiteral("1014");
        h.acpHint = QStringLiteral("2026-03-02 12:00:00");
        w.setHeader(h);
        w.showAlarm();
        QVERIFY(w.TMR_AUTO_CANCEL->isActive());
        QCOMPARE(w.dtShowTime, at("12:04:30"));
        w.TMR_AUTO_CANCELTimer();
        QCOMPARE(w.CTE_WAIT_TIME->text(), QStringLiteral("5분 30초"));
        QVERIFY(fake.sounds.isEmpty());
        fake.clock = at("12:05:30");
        w.TMR_AUTO_CANCELTimer();
        QCOMPARE(w.CTE_WAIT_TIME->text(), QStringLiteral("4분 30초"));
        QCOMPARE(fake.sounds, QList<int>{3});
        fake.clock = at("12:10:00");
        w.TMR_AUTO_CANCELTimer();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.TMR_AUTO_CANCEL->isActive());
        QCOMPARE(fake.sounds, QList<int>{3});
        QVERIFY(fake.sent.isEmpty());           // the server cancels by itself
        QCOMPARE(w.CTE_ORD_NO->text(), kOrder); // the fields keep the last order
    }

    // Dragging the header moves the window.
    void dragByTheHeader()
    {
        ClockedAlarm fake;
        TFRM_ALAM_ORDER w(nullptr, fake);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint before = w.pos();
        const QPoint start = w.cxGroupBox1->rect().center();
        QTest::mousePress(w.cxGroupBox1, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 25)),
                         QPointF(w.cxGroupBox1->mapToGlobal(start + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w.cxGroupBox1, &move);
        QTest::mouseRelease(w.cxGroupBox1, Qt::LeftButton, {}, start + QPoint(40, 25));
        QCOMPARE(w.pos(), before + QPoint(40, 25));
    }
};

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarm_window.moc"
