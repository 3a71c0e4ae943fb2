// The order-driven board's window offscreen: the views it binds, the slot count and status boxes of the
// card view, the view choice, the strip panel following the picked orders, the order board's contract
// reaching the board, the rider cards laid out as cards and their clicks, the name box's hint, and the
// compose items of both message menus.

#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/mapkeys.h"
#include "dispatch/openboards.h"
#include "dispatch/orderboard/orderboardcolumns.h"
#include "dispatch/orderboard/ridercardview.h"
#include "foundation/records/keptrows.h"
#include "msgboxanswerer.h"
#include "orderboardfixtures.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

class TestOrderBoardWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        m_folder = std::make_unique<TempLogFolders>();
    }
    void init() { resetSession(); }

    void bindsTheBoard()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        TFRM_WORK_CONTROL_O w;
        FRM_WORK_CONTROL_O = &w;
        QVERIFY(gb_WorkControlO);
        QCOMPARE(w.windowTitle(), QStringLiteral("배송원관제(주문관제)"));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        w.proc_AllWorkFirstRead();
        QCOMPARE(w.CTV_DVRY_CARD->model()->rowCount(), 2);
        QCOMPARE(w.cxGrid1->currentWidget(), w.CTV_DVRY_CARD);

        // Slot count "2": slots 1 and 2 with their time cells shown, the others hidden.
        w.cbWkEAddrCnt->setCurrentText(QStringLiteral("2"));
        QCOMPARE(w.CTV_DVRY_CARD->shownSlots(), 2);
        const RiderCardLayout two = w.CTV_DVRY_CARD->cardLayout();
        QVERIFY(!two.slotAddrRect(2).isNull() && !two.slotTimeRect(2).isNull());
        QVERIFY(two.slotAddrRect(3).isNull() && two.slotTimeRect(3).isNull());

        // "목록": the list, without the card view's boxes.
        w.show();
        w.radList->setChecked(true);
        QCOMPARE(w.cxGrid1->currentWidget(), w.CTV_DVRY);
        QVERIFY(!w.chk3001->isVisible() && !w.cbWkEAddrCnt->isVisible());
        w.radBlock->setChecked(true);
        QVERIFY(w.chk3001->isVisible());

        // The order board's gesture: the strip grows to two rows' height.
        addWaiting(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        w.proc_OrderAddDelInMap(QStringLiteral("A1"), 1);
        QCOMPARE(w.stripOrders(), QStringList{QStringLiteral("A1")});
        QCOMPARE(w.pnlReadyOrder->height(), 52);

        // The appliers reach the board through OpenBoards: a full load empties the strip.
        OpenBoards boards;
        QVERIFY(boards.isOpen(kv::orders::DispatchBoards::OrderDriven));
        QCOMPARE(boards.waitingRow(kv::orders::DispatchBoards::OrderDriven, QStringLiteral("A1")), 0);
        boards.clearWaiting(kv::orders::DispatchBoards::OrderDriven, false);
        QVERIFY(w.stripOrders().isEmpty());
        QCOMPARE(w.board().stripRows.rowCount(), 0);

        // The rider-change menu: one item per rider.
        QCOMPARE(w.NEtcChgDvry->actions().size(), 2);
        FRM_WORK_CONTROL_O = nullptr;
    }

    // The cards are cards: at least 165 wide, as tall as their lines, side by side while the panel has
    // room, and shorter when fewer slots show.
    void cardsLaidOut()
    {
        for (int i = 1; i <= 4; ++i)
            addRider(rider(QStringLiteral("W%1").arg(i), QStringLiteral("기사%1").arg(i)));
        TFRM_WORK_CONTROL_O w;
        w.resize(1541, 745);
        w.show();
        w.proc_AllWorkFirstRead();
        QCoreApplication::processEvents();
        RiderCardView *v = w.CTV_DVRY_CARD;
        QCOMPARE(v->model()->rowCount(), 4);
        const QRect first = v->visualRect(v->model()->index(0, 0));
        const QRect second = v->visualRect(v->model()->index(1, 0));
        QVERIFY2(
            first.width() >= RiderCardLayout::kMinWidth,
            qPrintable(QStringLiteral("%1 %2 %3").arg(first.width()).arg(v->viewport()->width()).arg(second.left())));
        QCOMPARE(first.height(), v->cardLayout().height());
        QCOMPARE(second.top(), first.top());
        QVERIFY(second.left() >= first.right() + RiderCardLayout::kIndent);
        QVERIFY(second.right() < v->viewport()->width());

        const int threeSlots = first.height();
        w.cbWkEAddrCnt->setCurrentText(QStringLiteral("2"));
        QTRY_COMPARE(v->visualRect(v->model()->index(0, 0)).height(), threeSlots - RiderCardLayout::kLine);
    }

    // A card's "배차" dispatches to that card's rider (nothing ticked: the box says so and no rider is
    // selected); anywhere else on the card selects the rider; the cards are in name order, not record
    // order.
    void cardClicks_data()
    {
        QTest::addColumn<bool>("onButton");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("selected");
        QTest::newRow("배차 button") << true << QStringList{QStringLiteral("체크된 주문이 없습니다.")} << QString();
        QTest::newRow("the name") << false << QStringList{} << QStringLiteral("W2");
    }
    void cardClicks()
    {
        QFETCH(bool, onButton);
        QFETCH(QStringList, boxes);
        QFETCH(QString, selected);
        addRider(rider(QStringLiteral("W1"), QStringLiteral("나")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("가")));
        TFRM_WORK_CONTROL_O w;
        w.show();
        w.proc_AllWorkFirstRead();
        QCoreApplication::processEvents();
        RiderCardView *v = w.CTV_DVRY_CARD;
        const QRect card = v->visualRect(v->model()->index(0, 0));
        const RiderCardLayout layout = v->cardLayout();
        const QPoint at = card.topLeft() + (onButton ? layout.buttonRect() : layout.nameRect()).center();
        QCOMPARE(v->partAt(at), onButton ? RiderCardLayout::Part::Button : RiderCardLayout::Part::Name);
        kv::test::MsgBoxAnswerer answers;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            answers.ok();
        QSignalSpy clicks(v, &QAbstractItemView::clicked);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(answers.texts(), boxes);
        QCOMPARE(w.board().selectedRider(), selected);
        QCOMPARE(clicks.size(), onButton ? 0 : 1);
    }

    // A rider renamed between the press on a card's "배차" and its release would reflow the cards (they
    // keep name order): the press holds them in place, so the card under the pointer is still the one
    // pressed and the dispatch goes to its rider; the cards reflow once the hold ends.
    void cardDispatchGoesToThePressedRider()
    {
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        addRider(rider(QStringLiteral("W3"), QStringLiteral("다")));
        TFRM_WORK_CONTROL_O w;
        w.show();
        w.proc_AllWorkFirstRead();
        QCoreApplication::processEvents();
        RiderCardView *v = w.CTV_DVRY_CARD;
        const int codeCol = kv::namedColumn(v->model(), QStringLiteral("CTV_DVRY_CARD_WK_CODE"));
        const auto code = [&](const QModelIndex &i) {
            return i.sibling(i.row(), codeCol).data(Qt::EditRole).toString();
        };
        const QPoint at = v->visualRect(v->model()->index(1, 0)).topLeft() + v->cardLayout().buttonRect().center();
        QCOMPARE(code(v->indexAt(at)), QStringLiteral("W2"));
        QSignalSpy dispatched(v, &RiderCardView::dispatchClicked);
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at);
        riderOf(QStringLiteral("W1")).Wkname = QStringLiteral("라");
        gsl_WkRefresh << QStringLiteral("W1");
        w.proc_WorkReadInfo();
        QCoreApplication::processEvents();
        QCOMPARE(code(v->indexAt(at)), QStringLiteral("W2"));
        QCOMPARE(v->partAt(at), RiderCardLayout::Part::Button);
        kv::test::MsgBoxAnswerer answers;
        answers.ok(); // nothing ticked: "체크된 주문이 없습니다."
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(dispatched.size(), 1);
        QCOMPARE(code(dispatched.at(0).at(0).value<QModelIndex>()), QStringLiteral("W2"));
        QTRY_COMPARE(code(v->indexAt(at)), QStringLiteral("W3"));
    }

    // The name box clears its hint on entry and shows it again on exit when left empty; a typed name
    // stays; "초기화" puts the hint back.
    void nameBoxHint()
    {
        TFRM_WORK_CONTROL_O w;
        QLineEdit *e = w.edtWorkControlWkName;
        QCOMPARE(e->text(), OrderBoard::kNameHint);
        auto focus = [e](QEvent::Type type) {
            QFocusEvent ev(type, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(e, &ev);
        };
        focus(QEvent::FocusIn);
        QCOMPARE(e->text(), QString());
        focus(QEvent::FocusOut);
        QCOMPARE(e->text(), OrderBoard::kNameHint);
        focus(QEvent::FocusIn);
        e->setText(QStringLiteral("김"));
        focus(QEvent::FocusOut);
        focus(QEvent::FocusIn);
        QCOMPARE(e->text(), QStringLiteral("김"));
        w.cxButton2->click();
        QCOMPARE(e->text(), OrderBoard::kNameHint);
    }

    // "직접입력" of the rider menu opens the compose window for the right-clicked rider with the cursor in
    // its body; "직접입력" of the order menu for the focused rider order, with its receipt number.
    void composeItems()
    {
        struct Desk : MapDeskServices
        {
            QStringList composed;
            void openModify(const QString &, const QString &, const QString &, const QString &, const QString &,
                            const QString &) override
            {
            }
            void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
            void sendRiderText(int, const QString &, const QString &) override {}
            void sendMessage(const TMSG_LIST &) override {}
            void openCompose(const TMSG_LIST &msg, const QString &, const QString &, bool focusBody) override
            {
                composed << msg.RCV_GRP_TYPE.str() + msg.RCV_GRP_CODE.str() + QLatin1Char('|') + msg.CON_SEQ_NO.str() +
                                QLatin1Char('|') + (focusBody ? QStringLiteral("body") : QString());
            }
            void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override {}
        } desk;
        installMapDeskServices(&desk);
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        TFRM_WORK_CONTROL_O w;
        w.show();
        w.proc_AllWorkFirstRead();
        QCoreApplication::processEvents();

        // A right click on the card names the rider of the rider menu.
        RiderCardView *v = w.CTV_DVRY_CARD;
        emit v->customContextMenuRequested(v->visualRect(v->model()->index(0, 0)).center());
        w.PopupMenu2->hide();
        QCOMPARE(w.board().menuRider(), QStringLiteral("W1"));
        w.PopupMenu2->findChild<QAction *>(QStringLiteral("MenuItem10"))->trigger();

        // The order menu on a row of the rider order list.
        OrderBoard &b = w.board();
        const int r = b.riderOrderRows.appendRow({});
        b.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), QStringLiteral("A1"));
        b.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE"), QStringLiteral("W1"));
        w.CTV_WK_ORD->show();
        w.CTV_WK_ORD->setFixedHeight(60);
        QCoreApplication::processEvents();
        emit w.CTV_WK_ORD->customContextMenuRequested(
            w.CTV_WK_ORD->visualRect(w.CTV_WK_ORD->model()->index(0, 1)).center());
        w.PopupMenu1->hide();
        QCOMPARE(b.menuOrder().ordNo, QStringLiteral("A1"));
        w.PopupMenu1->findChild<QAction *>(QStringLiteral("N26"))->trigger();
        installMapDeskServices(nullptr);

        QCOMPARE(desk.composed, (QStringList{QStringLiteral("WW1||body"), QStringLiteral("WW1|A1|")}));
    }
};

QTEST_MAIN(TestOrderBoardWindow)
#include "tst_orderboardwindow.moc"
