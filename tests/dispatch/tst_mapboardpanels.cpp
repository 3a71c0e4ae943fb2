// The map board window with its rider panel, waiting orders and selected rider: what the order board's
// appliers hand it shows in its grids, a rider click lists his orders once, and finished orders leave.

#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/openboards.h"
#include "mapboardfixtures.h"
#include "msgboxanswerer.h"
#include "orders/delivery/orderlists.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;
using K = kv::orders::DispatchBoards::Kind;

class TestMapBoardPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    OpenBoards m_boards;

    TFRM_WORK_CONTROL2 *board() { return FRM_WORK_CONTROL2; }
    static QStringList column(QTableView *v, const QString &name)
    {
        QStringList out;
        QAbstractItemModel *m = v->model();
        int c = -1;
        for (int i = 0; i < m->columnCount(); ++i) {
            if (m->headerData(i, Qt::Horizontal, Qt::UserRole).toString() == name)
                c = i;
        }
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data(Qt::EditRole).toString();
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        gs_AppPath = m_folder->path() + QLatin1Char('/');
        USER_INFO.MAP_GUBUN = QStringLiteral("1");
        gs_UrlWorkControl2Map = QStringLiteral("about:blank");
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        TMyWorker rest = rider(QStringLiteral("W2"), QStringLiteral("이영희"));
        rest.WkAttendCD = QStringLiteral("0003");
        addRider(rest);
        FRM_WORK_CONTROL2 = new TFRM_WORK_CONTROL2;
        board()->show();
        board()->proc_AllWorkFirstRead();
    }
    void cleanup()
    {
        delete FRM_WORK_CONTROL2;
        FRM_WORK_CONTROL2 = nullptr;
        kv::resetGlobals();
    }

    void startsWithWaitingAndDrivingRiders()
    {
        QCOMPARE(column(board()->CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE")), QStringList{QStringLiteral("W1")});
        QCOMPARE(board()->FS_WK_LIST, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
        QVERIFY(board()->fn_View_Work(QStringLiteral("W1"), 0));
        QVERIFY(!board()->fn_View_Work(QStringLiteral("W2"), 0));
    }

    void waitingOrdersFollowTheContract()
    {
        const PA1Order o = mapOrder(QStringLiteral("1"), QStringLiteral("1002"));
        addWaiting(o);
        QVERIFY(m_boards.isOpen(K::Map));
        const int row = m_boards.appendWaiting(K::Map, o->ORD_NO());
        m_boards.writeWaiting(K::Map, row, o);
        QCOMPARE(m_boards.waitingRow(K::Map, QStringLiteral("1")), 0);
        QCOMPARE(m_boards.waitingStamp(K::Map, 0), QStringLiteral("100"));
        QCOMPARE(column(board()->cxGridDvryMultiOrder, QStringLiteral("DMO_ORD_TYPE")),
                 QStringList{QStringLiteral("2")});
        m_boards.removeWaiting(K::Map, 0);
        QCOMPARE(board()->cxGridDvryMultiOrder->model()->rowCount(), 0);
        QVERIFY(board()->FWORK_CONTROL_ORD_NO.isEmpty());
    }

    // A waiting order the user ticked that the order lists take off the grid before "배차[F11]" (another desk
    // dispatched it, or a full read of the lists no longer holds it): the press sends nothing and the box that
    // waits names it, once; the press after says nothing. An order back on the grid after a full read, or ticks
    // reset by "초기화", leave nothing to tell: the press is as silent as with nothing ever ticked.
    void pressTellsATickedOrderTheListsTookOff_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("stillTicked");
        QTest::addColumn<bool>("inPanel"); // ticked in the near-order panel, not on the grid
        QTest::newRow("dispatched by another desk") << "poll" << true << false << false;
        QTest::newRow("gone from a full read") << "full read" << true << false << false;
        // The user's pick outlives the lists: the order still waits, and the press sends it.
        QTest::newRow("back after a full read") << "full read, back" << false << true << false;
        QTest::newRow("changed by a poll, still waiting") << "poll, changed" << false << true << false;
        QTest::newRow("ticks reset before the press") << "poll, reset" << false << false << false;
        // The panel's row leaves with the order: its tick is told at the press as the grid's is.
        QTest::newRow("ticked in the near-order panel, dispatched by another desk") << "poll" << true << false << true;
        QTest::newRow("ticked in the near-order panel, gone from a full read") << "full read" << true << false << true;
        // Back on the grid, the order keeps its tick in the panel, not on the grid, and goes once.
        QTest::newRow("ticked in the near-order panel, back after a full read")
            << "full read, back" << false << true << true;
        QTest::newRow("ticked in the near-order panel, reset before the press")
            << "poll, reset" << false << false << true;
    }
    void pressTellsATickedOrderTheListsTookOff()
    {
        QFETCH(QString, how);
        QFETCH(bool, told);
        QFETCH(bool, stillTicked);
        QFETCH(bool, inPanel);
        const PA1Order o = mapOrder(QStringLiteral("A7"), QStringLiteral("2001"));
        o->ORD_TODAY_ALL_NO = 7;
        addWaiting(o);
        m_boards.writeWaiting(K::Map, m_boards.appendWaiting(K::Map, o->ORD_NO()), o);
        kv::dispatch::MapWaitingOrders &waiting = board()->panelLogic().waiting;
        if (inPanel) {
            // The panel near another selected order lists A7, ticked there.
            MapGridModel *near = waiting.filteredModel();
            const int r = near->appendRow({});
            near->setValue(r, QStringLiteral("cxGrid_ORD_NO"), o->ORD_NO());
            near->setValue(r, QStringLiteral("cxGrid_ORD_CHK"), QStringLiteral("Y"));
            waiting.FWORK_CONTROL_ORD_NO2.append(o->ORD_NO());
            waiting.orderViewShown = true;
        } else {
            waiting.model()->setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        }

        if (how.startsWith(QLatin1String("poll"))) {
            const bool stays = how.endsWith(QLatin1String("changed"));
            const PA1Order taken = mapOrder(
                QStringLiteral("A7"), stays ? QStringLiteral("2001") : QStringLiteral("3001"), QStringLiteral("200"));
            taken->ORD_TODAY_ALL_NO = 7;
            kv::orders::proc_SetA1ReadyOrder(taken, &m_boards, 0);
        } else {
            if (!how.endsWith(QLatin1String("back"))) {
                go_A1Orders.removeAt(go_A1Orders.indexOf(QStringLiteral("A7")));
                gsl_A1OrdNo.removeAll(QStringLiteral("A7"));
            }
            kv::orders::SetWorkControlFirstReadyData(&m_boards, TA1Orders());
        }
        const int row = waiting.waitingRow(QStringLiteral("A7"));
        QCOMPARE(row >= 0, stillTicked);
        if (how.endsWith(QLatin1String("reset")))
            board()->cxButton1Click();
        if (stillTicked) {
            QCOMPARE(waiting.model()->text(row, QStringLiteral("DMO_ORD_CHK")),
                     inPanel ? QStringLiteral("N") : QStringLiteral("Y"));
            QCOMPARE(waiting.filteredTicked(QStringLiteral("A7")), inPanel);
            QVERIFY(waiting.leftTicks.isEmpty()); // nothing to tell at the press
            return;
        }

        QPushButton *press = board()->actionControls()->btnWorkMultiBaecha;
        for (int i = 0; i < 2; ++i) {
            MsgBoxAnswerer boxes;
            if (told && i == 0)
                boxes.ok();
            board()->panelLogic().selection.FLastWkCode = QStringLiteral("W1");
            QTest::mouseClick(press, Qt::LeftButton);
            QCOMPARE(boxes.shownCount(), told && i == 0 ? 1 : 0);
            if (told && i == 0) {
                QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
                QCOMPARE(boxes.last().text, QStringLiteral("순번:7 대기 중인 주문이 아니어서 배차하지 않았습니다."));
            }
            // Nothing went, and the rider was let go as after a press with nothing to send.
            QVERIFY(board()->FLastWkCode.isEmpty());
        }
    }

    void riderClickListsHisOrdersOnceAndFinishedOnesLeave()
    {
        const PA1Order a = mapOrder(QStringLiteral("101"), QStringLiteral("3001"));
        const PA1Order b = mapOrder(QStringLiteral("102"), QStringLiteral("3003"));
        giveOrder(QStringLiteral("W1"), a);
        giveOrder(QStringLiteral("W1"), b);
        board()->CTV_DVRY->setCurrentIndex(board()->CTV_DVRY->model()->index(0, 0));
        board()->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(board()->FLastWkCode, QStringLiteral("W1"));
        QCOMPARE(board()->cxlb_Wk_Info->text(), QStringLiteral("김철수 0/0"));
        QStringList rows = column(board()->CTV_WK_ORD, QStringLiteral("CTV_WK_ORD_ORD_NO"));
        rows.sort();
        QCOMPARE(rows, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(board()->pnlWorkBaecha->height(), 110);

        a->set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        gsl_WkOrdChanged = QStringList{QStringLiteral("W1")};
        m_boards.writeChangedRiders(K::Map);
        QCOMPARE(column(board()->CTV_WK_ORD, QStringLiteral("CTV_WK_ORD_ORD_NO")), QStringList{QStringLiteral("102")});
        QCOMPARE(riderOf(QStringLiteral("W1")).WkOrderNo, QStringList{QStringLiteral("102")});

        // Clicked again: deselected, the panel collapses.
        board()->CTV_DVRY->setCurrentIndex(board()->CTV_DVRY->model()->index(0, 0));
        board()->CTV_DVRYCellClick(Qt::LeftButton);
        QVERIFY(board()->FLastWkCode.isEmpty());
        QVERIFY(board()->cxlb_Wk_Info->text().isEmpty());
        QCOMPARE(board()->pnlWorkBaecha->height(), 1);
    }

    // A rider clicked on the map is the one selected, whether or not the rider grid lists him: a rider
    // short of cash is on the map while the grid shows working riders only, and the grid's current row
    // (the rider clicked before) is not what was clicked.
    void mapClickSelectsTheRiderClicked_data()
    {
        QTest::addColumn<QString>("dataStatus");
        QTest::addColumn<bool>("listed");
        QTest::newRow("listed in the grid") << "1" << true;
        QTest::newRow("on the map only") << "9" << false;
    }
    void mapClickSelectsTheRiderClicked()
    {
        QFETCH(QString, dataStatus);
        QFETCH(bool, listed);
        TMyWorker w3 = rider(QStringLiteral("W3"), QStringLiteral("박민수"));
        w3.DataStatus = dataStatus;
        addRider(w3);
        gsl_WkRefresh = QStringList{QStringLiteral("W3")};
        m_boards.writeBroughtRiders(K::Map);
        QVERIFY(board()->fn_View_Work(QStringLiteral("W3"), 0));
        QCOMPARE(column(board()->CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE")).contains(QStringLiteral("W3")), listed);
        // W1 clicked in the grid, then let go: his row stays current.
        const int w1 = int(column(board()->CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE")).indexOf(QStringLiteral("W1")));
        board()->CTV_DVRY->setCurrentIndex(board()->CTV_DVRY->model()->index(w1, 0));
        board()->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(board()->FLastWkCode, QStringLiteral("W1"));
        board()->panelLogic().selection.clearSelection(false);
        QVERIFY(board()->FLastWkCode.isEmpty());
        board()->proc_MapReply(QStringLiteral("L|W3"));
        QCOMPARE(board()->FLastWkCode, QStringLiteral("W3"));
    }

    void reReadAppendsANewRiderVisibly()
    {
        addRider(rider(QStringLiteral("W3"), QStringLiteral("박민수")));
        gsl_WkRefresh = QStringList{QStringLiteral("W3")};
        m_boards.writeBroughtRiders(K::Map);
        QStringList shown = column(board()->CTV_DVRY, QStringLiteral("CTV_DVRY_WK_CODE"));
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("W1"), QStringLiteral("W3")}));
    }
};

QTEST_MAIN(TestMapBoardPanels)
#include "tst_mapboardpanels.moc"
