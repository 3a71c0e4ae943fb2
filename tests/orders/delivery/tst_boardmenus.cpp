// The board's order and same-day menus offscreen against the local test server: the message submenus
// and their copies in the same-day menu, a preset message and "직접입력" from the menu, the items whose
// windows live elsewhere (bundle window, card slips, tracking page), the same-day menu on a focused
// parcel and its items sending their requests.

#include "../samedayfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "foundation/system/services.h"
#include "foundation/system/standins.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedayboard.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTableView>
#include <QtTest>

using kv::orders::MenuItem;
using kv::orders::SameDayItem;
using kv::test::MsgBoxAnswerer;

namespace {

const QString kOrder = QStringLiteral("D2601000042");

// The items of a menu as "caption/tag", separators as "-".
QStringList itemsOf(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('/') + a->data().toString());
    return out;
}

QStringList withTag(const QStringList &texts, int tag)
{
    QStringList out;
    for (const QString &t : texts)
        out << t + QLatin1Char('/') + QString::number(tag);
    return out;
}

const QStringList kStoreTexts = {"프로그램 재실행 해주세요.",
                                 "사장님 페이충전해주세요.",
                                 "현재 눈/우천 지연시간입니다.",
                                 "현재 눈/우천 할증적용 중 입니다.",
                                 "현재 콜이 많아 배송이 지연되고 있습니다.",
                                 "주소가 틀렸습니다. 배송지 주소 확인해주세요.",
                                 "공지를 확인해주세요."};
const QStringList kRiderTexts = {"안전운행해주세요.",    "사무실로 복귀해주세요.", "프로그램 업데이트 해주세요.",
                                 "공지를 확인해주세요.", "상품이 변경되었습니다.", "대기자 콜수행해주세요. "};

} // namespace

class TestBoardMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    std::unique_ptr<TFRM_ORD> m_board;

    kvts::TestServer &server() { return m_bed->server(); }

    void menuOrder()
    {
        kv::orders::PopupFields &f = m_board->orderMenu()->menuOrder();
        f = {};
        f.orderNo = kOrder;
        f.orderStatus = QStringLiteral("3001");
        f.ordStCode = QStringLiteral("S000001");
        f.cthWkCode = QStringLiteral("W00003");
        f.cthStCode = QStringLiteral("S000002");
        f.cthBrCode = QStringLiteral("B000009");
        f.ordStTel = QStringLiteral("0255500001");
        f.ordGrpNo = QStringLiteral("G7");
    }
    void applySameDay(const QList<QStringList> &rows)
    {
        const kv::orders::SameDayBatchBuild b =
            kv::orders::buildA3Batch(QStringLiteral("CS01_32_V02"), false, QString(), {kv::test::page(rows)});
        QVERIFY(b.batch);
        m_board->sameDayBoard()->applier.enqueue(*b.batch);
        QTRY_COMPARE(m_board->sameDayBoard()->applier.pending(), 0);
    }
    QStringList shownSameDayItems() const
    {
        QStringList out;
        for (int i = 0; i < kv::orders::kSameDayItemCount; ++i)
            if (m_board->sameDayMenu()->sameDayAction(SameDayItem(i))->isVisible())
                out << kv::orders::sameDayItemName(SameDayItem(i));
        return out;
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        kv::resetReportedMissingServices();
        USER_INFO.UserAuthGrade = 3;
        USER_INFO.MC = QStringLiteral("MC1");
        USER_INFO.USER_CODE = QStringLiteral("B000001");
        USER_INFO.GRP_NAME = QStringLiteral("데모 지사");
        server().data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        QVERIFY(m_bed->connect());
        m_board = std::make_unique<TFRM_ORD>();
    }
    void cleanup()
    {
        m_board.reset();
        m_bed.reset();
        kv::resetReportedMissingServices();
    }

    // The four message submenus of the order menu and their copies in the same-day menu: the preset texts
    // with their tags, the rider's two call-back items, and "직접입력" with its own tag.
    void messageSubmenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        const QStringList storeItems = withTag(kStoreTexts, 1) + QStringList{"-", "직접입력/1"};
        const QStringList branchItems = {"직접입력/2"};
        const QStringList riderStoreItems = withTag(kStoreTexts, 2) + QStringList{"-", "직접입력/3"};
        const QStringList riderItems =
            withTag(kRiderTexts, 3) +
            QStringList{"제휴본사/총판으로 전화주세요./4", "발주가맹점으로 전화주세요./5", "-", "직접입력/4"};
        QTest::newRow("ordering store") << "NEtcStMsg_menu" << storeItems;
        QTest::newRow("rider's branch") << "NEtcWkBrMsg_menu" << branchItems;
        QTest::newRow("rider's store") << "NEtcWkStMsg_menu" << riderStoreItems;
        QTest::newRow("rider") << "NEtcDvryMsg_menu" << riderItems;
        QTest::newRow("same-day: ordering store") << "mnDayMSGStore_menu" << storeItems;
        QTest::newRow("same-day: rider's branch") << "mnDayMSGWKBR_menu" << branchItems;
        QTest::newRow("same-day: rider's store") << "mnDayMSGWKST_menu" << riderStoreItems;
        QTest::newRow("same-day: rider") << "mnDayMSGWorker_menu" << riderItems;
    }

    void messageSubmenus()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        const QMenu *m = m_board->findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(itemsOf(m), items);
    }

    // The rider's call-back item sends the store's phone to the menu's rider; the rider-message item
    // without a rider is refused before any request.
    void presetMessageFromTheMenu()
    {
        menuOrder();
        MsgBoxAnswerer boxes;
        boxes.ok();
        m_board->orderMenu()->popupAction(MenuItem::NEtcSubOrdStTelMsg)->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("성공했습니다.")});
        const kvts::Request r = server().lastRequest(QStringLiteral("MG00_03_V01"));
        QCOMPARE(r.values.size(), 20);
        QCOMPARE(r.values.at(3), QStringLiteral("[가맹점으로 전화주세요.]"));
        QCOMPARE(r.values.at(4),
                 QStringLiteral("발주가맹점으로 전화주세요.\n접수번호 : [ 42 ]\n관리자명 : [데모 지사]"));
        QCOMPARE(r.values.at(6), kOrder);
        QCOMPARE(r.values.at(7), QStringLiteral("0255500001"));
        QCOMPARE(r.values.at(15), QStringLiteral("W"));
        QCOMPARE(r.values.at(16), QStringLiteral("W00003"));

        m_board->orderMenu()->menuOrder().cthWkCode.clear();
        boxes.ok();
        m_board->orderMenu()->messageMenu(MenuItem::NEtcDvryMsg)->actions().at(0)->trigger();
        QCOMPARE(boxes.last().text, QStringLiteral("받는 대상이 정확하지 않습니다.\r\n다시 시도해주시기 바랍니다."));
        QCOMPARE(server().requests(QStringLiteral("MG00_03_V01")).size(), 1);
    }

    // "직접입력" of the rider's branch: the compose window gets the branch as receiver kind "5", the receipt
    // number and the sender's group name.
    void directInputOpensTheComposeWindow()
    {
        menuOrder();
        QList<TMSG_LIST> opened;
        QStringList extras;
        m_board->orderMenu()->openComposeMessage = [&](const TMSG_LIST &m, const QString &receipt, const QString &grp) {
            opened << m;
            extras << receipt << grp;
        };
        m_board->orderMenu()->messageMenu(MenuItem::NEtcWkBrMsg)->actions().constLast()->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).RCV_GRP_TYPE.str(), QStringLiteral("5"));
        QCOMPARE(opened.at(0).RCV_GRP_CODE.str(), QStringLiteral("B000009"));
        QCOMPARE(opened.at(0).CON_SEQ_NO.str(), kOrder);
        QCOMPARE(extras, (QStringList{QStringLiteral("42"), QStringLiteral("데모 지사")}));
        QVERIFY(server().requests(QStringLiteral("MG00_03_V01")).isEmpty());
    }

    // The bundle window and the card slips are other windows' business: reached through the board's
    // services; a missing service is logged as missing and the user is told.
    void itemsOfOtherWindows()
    {
        menuOrder();
        {
            MsgBoxAnswerer boxes;
            boxes.ok();
            m_board->orderMenu()->popupAction(MenuItem::nOrdBundle)->trigger();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("묶음배송 창을 열 수 없습니다.")});
            QVERIFY(kv::reportedMissingServices().contains(QStringLiteral("board.openBundleWindow")));
            boxes.ok();
            m_board->orderMenu()->popupAction(MenuItem::NEtcDvryShow)->trigger();
            QCOMPARE(boxes.last().text, QStringLiteral("준비중입니다"));
        }
        QStringList calls;
        m_board->orderMenu()->openBundleWindow = [&calls] { calls << QStringLiteral("bundle"); };
        m_board->orderMenu()->procCardApprList = [&calls](const QString &o, const QString &g) {
            calls << o + QLatin1Char(':') + g;
        };
        m_board->orderMenu()->popupAction(MenuItem::nOrdBundle)->trigger();
        m_board->orderMenu()->popupAction(MenuItem::NCardAppr)->trigger();
        QCOMPARE(calls, (QStringList{QStringLiteral("bundle"), kOrder + QStringLiteral(":1")}));
    }

    // The board holds no stand-in: every item of the order menu has its action. A cancel reason of
    // PPM_CANCEL (a menu nothing pops up) does nothing: no box, no request.
    void noStandInsAndTheStoreCancelDoesNothing()
    {
        menuOrder();
        for (const QString &name : kv::standIns())
            QVERIFY2(!name.startsWith(QLatin1String("board.")), qPrintable(name));

        m_board->orderMenu()->buildCancelMenus({{QStringLiteral("고객취소"), QStringLiteral("4101")}});
        QCOMPARE(kv::test::namedControl<QMenu>(m_board.get(), "PPM_CANCEL")->actions().size(), 1);
        const qsizetype before = server().requests().size();
        MsgBoxAnswerer boxes;
        kv::test::namedControl<QMenu>(m_board.get(), "PPM_CANCEL")->actions().at(0)->trigger();
        QTest::qWait(50);
        QCOMPARE(boxes.shownCount(), 0);
        QCOMPARE(server().requests().size(), before);
    }

    // A status change goes by the tab the menu was opened on: a store order's menu opened on "매장주문"
    // stays a store-order change when a load brings the live tab to the front before the item is chosen.
    void statusChangeGoesByTheMenusTab_data()
    {
        QTest::addColumn<bool>("tabMoves");
        QTest::newRow("the tab stays") << false;
        QTest::newRow("a load brings the live tab") << true;
    }
    void statusChangeGoesByTheMenusTab()
    {
        QFETCH(bool, tabMoves);
        kv::TextRowModel *store = m_board->sameDayBoard()->store.model();
        QList<QVariant> cells(store->columnCount());
        cells[store->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_NO"))] = QStringLiteral("T2601000001");
        cells[store->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"))] = QStringLiteral("1001");
        cells[store->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_ST_CODE"))] = QStringLiteral("S000001");
        store->appendRow(cells);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA2Ord);
        QTableView *grid = m_board->CTV_TAKEOUT;
        grid->setCurrentIndex(grid->model()->index(0, store->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"))));
        QVERIFY(m_board->orderMenu()->openOrderPopup(grid, QPoint(10, 10)));
        kv::test::namedControl<QMenu>(m_board.get(), "PPM_LIST")->hide();
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, QStringLiteral("T2601000001"));
        if (tabMoves)
            m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        MsgBoxAnswerer boxes;
        boxes.yes().ok().ok();
        m_board->orderMenu()->popupAction(MenuItem::NStatusComplete)->trigger();
        boxes.dropPending();
        QCOMPARE(server().requests(QStringLiteral("CS01_63_V01")).size(), 1);
        QCOMPARE(server().requests(QStringLiteral("CS01_11_V03")).size(), 0);
    }

    // The copy item asks with the menu's order and sends the item's tag; a refused copy asks nothing.
    void copyFromTheMenu()
    {
        menuOrder();
        m_board->orderMenu()->menuOrder().orderNo = QStringLiteral("D2601000001");
        MsgBoxAnswerer boxes;
        boxes.yes().ok().ok();
        m_board->orderMenu()->popupAction(MenuItem::NOrderCopy2001)->trigger();
        QCOMPARE(boxes.texts().value(0), QStringLiteral("D2601000001주문복사(요청) 하시겠습니까?"));
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_30_V01")).values,
                 (QStringList{"D2601000001", "tester", "5", "2"}));
        m_board->orderMenu()->menuOrder().selectBm = QStringLiteral("1");
        boxes.ok();
        m_board->orderMenu()->popupAction(MenuItem::NOrderCopy1001)->trigger();
        QCOMPARE(boxes.last().text, kv::orders::kCopyRefusedBm);
        QCOMPARE(server().requests(QStringLiteral("CS01_30_V01")).size(), 1);
    }

    // "배차취소 -> 대기상태로 변경" on a bundled order: the menu was opened on order A, the user then focused
    // order B before choosing the item; both steps go to A, the hold with A as it stands after the cancel.
    void bundleTwoStepAfterARefocus()
    {
        const QString a = QStringLiteral("D2601000001"), b = QStringLiteral("D2601000002");
        bool dispatched = false;
        kvts::orders::withOrderGenerator(server().data(), [&](kvts::orders::OrderGenerator &gen) {
            dispatched = gen.assign(a, QStringLiteral("W00001"));
        });
        QVERIFY(dispatched);
        const kv::orders::BatchBuild batch = kv::orders::buildA1Batch(
            QStringLiteral("CS01_01_V07"), false, QString(),
            {kv::test::page({kv::test::a1Values(a, QStringLiteral("3001"), QStringLiteral("100"),
                                                {{71, QStringLiteral("W00001")}, {114, QStringLiteral("G7")}}),
                             kv::test::a1Values(b, QStringLiteral("2001"), QStringLiteral("100"))})});
        QVERIFY(batch.batch);
        m_board->deliveryApplier()->enqueue(*batch.batch);
        QTRY_COMPARE(m_board->deliveryApplier()->pending(), 0);
        m_board->cxPageControl1->setCurrentWidget(m_board->tbOrdNow);
        QTableView *grid = m_board->CTV_MAIN;
        const int noCol = m_board->liveColumn(QStringLiteral("CTV_MAIN_ORD_NO"));
        const auto rowOf = [&](const QString &ordNo) {
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (grid->model()->index(r, noCol).data(Qt::EditRole).toString() == ordNo)
                    return grid->model()->index(r, noCol);
            return QModelIndex();
        };
        QVERIFY(rowOf(a).isValid() && rowOf(b).isValid());
        grid->setCurrentIndex(rowOf(a));
        QVERIFY(m_board->orderMenu()->func_GetOrderPopupSet());
        QAction *item = m_board->orderMenu()->popupAction(MenuItem::NOrdBundleOneCancelWait);
        QVERIFY(item->isVisible());
        grid->setCurrentIndex(rowOf(b)); // the user moved on before choosing the item
        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        item->trigger();
        const QString e;
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_65_V01")).values,
                 (QStringList{a, "tester", "5", "3001", "1"}));
        QList<QStringList> holds;
        for (const kvts::Request &r : server().requests(QStringLiteral("CS01_11_V03")))
            holds << r.values;
        QCOMPARE(holds, (QList<QStringList>{{a, "tester", "5", "2001", "1002", e, e, e}}));
        QCOMPARE(boxes.texts(), (QStringList{kv::statusChangeQuestion(a), QStringLiteral("성공했습니다.")}));
        QVERIFY(grid->updatesEnabled());
    }

    // A parcel of the live same-day grid: the menu shows its items and remembers it; "출발변경" sends the
    // change of that parcel; the tracking page item keeps its address; no focused row shows nothing.
    void sameDayMenuOnAParcel()
    {
        QStringList requested = kv::test::a3Values(QStringLiteral("P2601000001"), QStringLiteral("2001"),
                                                   QStringLiteral("20260105090000000"));
        requested[92] = QStringLiteral("http://track.example/1");
        applySameDay({requested});
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        QTableView *grid = m_board->grdA3View;
        QCOMPARE(grid->model()->rowCount(), 1);
        // The right click on the row opens the menu for it.
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &click);
        QTRY_VERIFY(m_board->sameDayMenu()->popupMenu()->isVisible());
        m_board->sameDayMenu()->popupMenu()->hide();
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(m_board->orderMenu()->menuOrder().orderNo, QStringLiteral("P2601000001"));
        QCOMPARE(shownSameDayItems(), (QStringList{"mnDayChg3003", "mnDayChg4001", "N15", "mnDayChgMine", "N3",
                                                   "mnDayMSGStore", "mnA3TBNowLIst"}));

        QCOMPARE(m_board->orderMenu()->menuOrder().extUrl, QStringLiteral("http://track.example/1"));

        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        m_board->sameDayMenu()->sameDayAction(SameDayItem::mnDayChg3003)->trigger();
        QCOMPARE(boxes.texts().value(0),
                 kv::statusChangeQuestion(QStringLiteral("P2601000001"), QStringLiteral("출발변경")));
        const QString e;
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_34_V01")).values,
                 (QStringList{"P2601000001", "tester", "5", "2001", "3003", e, e, e}));

        // Without a focused row the menu opens with every item hidden; the separators stay as they were.
        grid->setCurrentIndex(QModelIndex());
        m_board->sameDayMenu()->mnSameDayPopup();
        QCOMPARE(shownSameDayItems(), (QStringList{"N15", "N3"}));
    }

    // A cancel reason chosen in the same-day menu cancels the parcel the menu was opened on, with that reason.
    void sameDayCancelReasonCancelsTheParcel()
    {
        m_board->orderMenu()->buildCancelMenus({{QStringLiteral("고객 취소"), QStringLiteral("4101")}});
        applySameDay({kv::test::a3Values(QStringLiteral("P2601000001"), QStringLiteral("2001"),
                                         QStringLiteral("20260105090000000"))});
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        QTableView *grid = m_board->grdA3View;
        QCOMPARE(grid->model()->rowCount(), 1);
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &click);
        QTRY_VERIFY(m_board->sameDayMenu()->popupMenu()->isVisible());
        m_board->sameDayMenu()->popupMenu()->hide();
        QMenu *reasons = m_board->orderMenu()->sameDayCancelMenu();
        QVERIFY(reasons);
        QCOMPARE(reasons->actions().size(), 1);

        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        const int before = int(server().requests(QStringLiteral("CS01_34_V01")).size());
        reasons->actions().first()->trigger();
        QCOMPARE(int(server().requests(QStringLiteral("CS01_34_V01")).size()), before + 1);
        const QStringList sent = server().lastRequest(QStringLiteral("CS01_34_V01")).values;
        QCOMPARE(sent.value(0), QStringLiteral("P2601000001"));
        QCOMPARE(sent.value(4), QStringLiteral("4002"));
        QVERIFY2(sent.contains(QStringLiteral("4101")), qPrintable(sent.join(u'|')));
    }

    // A reload between the right click and the item's click moves the rows and the focus: the item still
    // acts on the parcel the menu was opened on.
    void sameDayItemActsOnTheRightClickedParcel_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("proc");
        QTest::newRow("출발변경") << int(SameDayItem::mnDayChg3003) << QStringLiteral("CS01_34_V01");
        QTest::newRow("하차 변경") << int(SameDayItem::mnDayChgArrive) << QStringLiteral("CS01_45_V01");
    }
    void sameDayItemActsOnTheRightClickedParcel()
    {
        QFETCH(int, item);
        QFETCH(QString, proc);
        const auto parcel = [](const char *no) {
            return kv::test::a3Values(QString::fromLatin1(no), QStringLiteral("2001"),
                                      QStringLiteral("20260105090000000"));
        };
        applySameDay({parcel("P2601000049"), parcel("P2601000059")});
        m_board->cxPageControl1->setCurrentWidget(m_board->tbA3SameDay);
        QTableView *grid = m_board->grdA3View;
        QCOMPARE(grid->model()->rowCount(), 2);
        // The row of P2601000059, found by its cells.
        int aimed = -1;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->index(r, c).data().toString() == QStringLiteral("P2601000059"))
                    aimed = r;
        QVERIFY(aimed >= 0);
        const QPoint at = grid->visualRect(grid->model()->index(aimed, 0)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &click);
        QTRY_VERIFY(m_board->sameDayMenu()->popupMenu()->isVisible());
        m_board->sameDayMenu()->popupMenu()->hide();
        // The reload: a new parcel on top, and the focus on the row the pointer no longer marks.
        applySameDay({parcel("P2601000073"), parcel("P2601000049"), parcel("P2601000059")});
        grid->setCurrentIndex(grid->model()->index(0, 0));

        MsgBoxAnswerer boxes;
        boxes.yes().ok();
        m_board->sameDayMenu()->sameDayAction(SameDayItem(item))->trigger();
        QCOMPARE(server().requests(proc).size(), 1);
        QCOMPARE(server().lastRequest(proc).values.value(0), QStringLiteral("P2601000059"));
    }

    // The arrival on the hub tab reports the focused leg's parcel; a leg that is done (its 완료 일자 set) does
    // not offer it, and a leg that finished while the menu was open is refused with a word, unsent.
    void arrivalOnTheHubTab_data()
    {
        QTest::addColumn<QString>("endDate");        // the leg's 완료 일자 when the menu opens
        QTest::addColumn<bool>("finishesMeanwhile"); // a poll finishes the leg before the click
        QTest::newRow("open leg") << QString() << false;
        QTest::newRow("leg done") << QStringLiteral("20260105090500") << false;
        QTest::newRow("leg done while the menu is open") << QString() << true;
    }
    void arrivalOnTheHubTab()
    {
        QFETCH(QString, endDate);
        QFETCH(bool, finishesMeanwhile);
        USER_INFO.SAMEDAY_JISUN_TYPE = 1;
        const QString parcel = QStringLiteral("P2601000001");
        // Each write of the leg is newer than the one before (rows keep their state between the cases).
        static int changes = 0;
        const auto leg = [&](const QString &end) {
            const QString mod = QStringLiteral("%1").arg(++changes, 12, 10, QLatin1Char('0'));
            QStringList v(26, QString());
            v[0] = parcel;
            v[1] = QStringLiteral("1");
            v[2] = QStringLiteral("6203");
            v[4] = end;
            v[10] = mod;
            return v;
        };
        QVERIFY(m_board->sameDayBoard()->hub.apply({kv::test::page({leg(endDate)})}));
        m_board->cxPageControl1->setCurrentWidget(m_board->tbHUBSameDay);
        QTableView *grid = m_board->grdHUBView;
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->index(r, c).data().toString() == parcel)
                    row = r;
        QVERIFY(row >= 0);
        grid->setCurrentIndex(grid->model()->index(row, 0));
        m_board->sameDayMenu()->mnSameDayPopup();
        QAction *arrive = m_board->sameDayMenu()->sameDayAction(SameDayItem::mnDayChgArrive);
        QCOMPARE(arrive->isVisible(), endDate.isEmpty());
        if (!arrive->isVisible())
            return;
        if (finishesMeanwhile)
            QVERIFY(m_board->sameDayBoard()->hub.apply({kv::test::page({leg(QStringLiteral("20260105091000"))})}));
        const int sent = int(server().requests(QStringLiteral("CS01_45_V01")).size());
        MsgBoxAnswerer boxes;
        if (finishesMeanwhile)
            boxes.ok();
        else
            boxes.yes().ok();
        arrive->trigger();
        if (finishesMeanwhile) {
            QCOMPARE(int(server().requests(QStringLiteral("CS01_45_V01")).size()), sent);
            QCOMPARE(boxes.texts(), QStringList{kv::orders::kArrivalClosedText});
            return;
        }
        const QString e;
        QCOMPARE(server().lastRequest(QStringLiteral("CS01_45_V01")).values,
                 (QStringList{parcel, "tester", "5", e, e, e}));
        QCOMPARE(boxes.texts(),
                 (QStringList{kv::statusChangeQuestion(parcel), QStringLiteral("상태가 변경되었습니다.\r\n")}));
    }
};

QTEST_MAIN(TestBoardMenus)
#include "tst_boardmenus.moc"
