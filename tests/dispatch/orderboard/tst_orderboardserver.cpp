// The order-driven board's window against the test server over the real connection: a card's "배차"
// sends the strip's ticked order to that card's rider whatever rider is selected, the strip's own button
// to the selected rider, and the order menu's status change asks first and sends only when confirmed.

#include "../../orders/sessiontestbed.h"
#include "../generatororders.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/orderboard/orderboard.h"
#include "dispatch/orderboard/ridercardview.h"
#include "msgboxanswerer.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "testenv.h"

#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using kv::test::MsgBoxAnswerer;
using namespace kv::dispatch;

namespace {

const QString S = QStringLiteral("\u2502");
const QString kOrder = QStringLiteral("D2601000002"); // an order of the demo generator, received at start

} // namespace

class TestOrderBoardServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    kvts::TestServer &server() { return m_bed->server(); }

    QStringList sent(const QString &proc) { return m_bed->sent(proc); }
    QString generatorRider(const QString &ordNo)
    {
        QString rider;
        kv::test::generatorStatus(server(), ordNo, &rider);
        return rider;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = kv::test::stillOrdersSession();
        QVERIFY(m_bed);
        // Record order differs from the cards' name order: W00002 "가" shows first.
        for (auto [code, name] : {std::pair{"W00001", "나"}, std::pair{"W00002", "가"}}) {
            TMyWorker w;
            w.WkCode = QString::fromLatin1(code);
            w.Wkname = QString::fromUtf8(name);
            w.WkAttendCD = QStringLiteral("0001");
            w.WkAttendWorkWait = 1;
            w.BrCode = gsl_SelBrCode.value(0);
            MY_WORKER.MyWorkerArray << w;
            MY_WORKER.MyWorkerWkArray << w.WkCode;
        }
        kv::test::onlyWaitingOrder(kOrder)->set(A1::ORD_TODAY_ALL_NO, QStringLiteral("2"));
        TCOM_CODE_LIST c;
        c.SY_CODE = QStringLiteral("O4");
        c.DT_CODE = QStringLiteral("07");
        c.DT_NAME = QStringLiteral("고객취소");
        COM_CODE_LIST.append(c);
    }
    void cleanup() { m_bed.reset(); }

    // With the other rider selected, a card's "배차" goes to the card's rider; the strip's button to the
    // selected one. A sent order leaves the strip.
    void dispatchTo_data()
    {
        QTest::addColumn<int>("card"); // -1: the strip's button
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("rider");
        QTest::newRow("first card, other selected") << 0 << "W00001"
                                                    << "W00002";
        QTest::newRow("second card, other selected") << 1 << "W00002"
                                                     << "W00001";
        QTest::newRow("strip button") << -1 << "W00001"
                                      << "W00001";
    }
    void dispatchTo()
    {
        QFETCH(int, card);
        QFETCH(QString, selected);
        QFETCH(QString, rider);
        TFRM_WORK_CONTROL_O w;
        w.show();
        w.proc_AllWorkFirstRead();
        w.proc_OrderAddDelInMap(kOrder, 1);
        QCOMPARE(w.stripOrders(), QStringList{kOrder});
        w.board().setSelectedRider(selected);
        QCoreApplication::processEvents();

        MsgBoxAnswerer answers;
        answers.ok().ok();
        if (card < 0) {
            w.btnWorkMultiBaecha->click();
        } else {
            RiderCardView *v = w.CTV_DVRY_CARD;
            const QRect at = v->visualRect(v->model()->index(card, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at.topLeft() + v->cardLayout().buttonRect().center());
        }
        QVERIFY2(answers.allAnswersConsumed(), qPrintable(answers.report()));
        // The request's own outcome in one box, then the run's summary.
        QCOMPARE(answers.texts(),
                 (QStringList{LAN_DISPATCHED + QStringLiteral("\r\n배차 처리되었습니다."), LAN_SUCCESS}));
        const QStringList requests = sent(QStringLiteral("CS01_18_V03"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().section(S, 3, 3), rider);
        QCOMPARE(generatorRider(kOrder), rider);
        QVERIFY(w.stripOrders().isEmpty());
    }

    // The order menu's cancel: "아니오" sends nothing; "예" sends the order board's eight-value form with
    // the reason code.
    void statusChange_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void statusChange()
    {
        QFETCH(bool, yes);
        TFRM_WORK_CONTROL_O w;
        w.show();
        OrderBoard &b = w.board();
        const int r = b.riderOrderRows.appendRow({});
        b.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), kOrder);
        b.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"), QStringLiteral("W00001"));
        w.CTV_WK_ORD->setFixedHeight(60);
        w.CTV_WK_ORD->show();
        QCoreApplication::processEvents();
        emit w.CTV_WK_ORD->customContextMenuRequested(
            w.CTV_WK_ORD->visualRect(w.CTV_WK_ORD->model()->index(0, 1)).center());
        w.PopupMenu1->hide();
        QCOMPARE(b.menuOrder().ordNo, kOrder);

        QList<QAction *> reasons = w.NEtcOrderCancel->actions();
        QCOMPARE(reasons.size(), 1);
        QCOMPARE(reasons.first()->text(), QStringLiteral("고객취소"));
        MsgBoxAnswerer answers;
        if (yes)
            answers.yes().ok();
        else
            answers.no();
        reasons.first()->trigger();
        QVERIFY2(answers.allAnswersConsumed(), qPrintable(answers.report()));
        QCOMPARE(answers.texts(), yes ? (QStringList{kv::cancelQuestion(kOrder), LAN_SUCCESS})
                                      : QStringList{kv::cancelQuestion(kOrder)});
        const QStringList wanted{kOrder + S + "tester" + S + "5" + S + S + "4002" + S + "07" + S + S + S};
        QCOMPARE(sent(QStringLiteral("CS01_11_V03")), yes ? wanted : QStringList{});
    }
};

QTEST_MAIN(TestOrderBoardServer)
#include "tst_orderboardserver.moc"
