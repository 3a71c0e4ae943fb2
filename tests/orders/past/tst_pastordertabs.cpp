// The past-order window's store-order and same-day tabs against the local test server, offscreen: the
// search button fills the tab's grid and counters, the filter buttons and boxes narrow it, a period that
// is too long is refused without a request, a search without reply keeps the rows and says so, and the
// slider and the column layouts go through the settings file.

#include "../../channel/channel_testbed.h"
#include "foundation/system/inifile.h"
#include "foundation/text/datetime.h"
#include "msgboxanswerer.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgridlayouts.h"
#include "orders/grids/gridcolumns_view.h"
#include "orders/past/frm_ord_old.h"
#include "orders/past/pastsameday.h"
#include "orders/past/paststoreorders.h"
#include "testenv.h"

#include <QHeaderView>
#include <QtTest>

#include <memory>

using namespace kv::orders;
using namespace kv::test;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

QStringList shown(QTableView *view, const QString &name)
{
    QAbstractItemModel *proxy = view->model();
    int col = -1;
    for (int c = 0; c < proxy->columnCount(); ++c)
        if (proxy->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
            col = c;
    QStringList out;
    for (int r = 0; r < proxy->rowCount(); ++r)
        out << proxy->data(proxy->index(r, col), Qt::EditRole).toString();
    return out;
}

} // namespace

class TestPastOrderTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChannelTestbed> m_bed;
    std::unique_ptr<kv::IniFile> m_ini;
    std::unique_ptr<TFRM_ORD_OLD> m_w;

    void openWindow()
    {
        m_w = std::make_unique<TFRM_ORD_OLD>();
        m_w->proc_init();
        m_w->CDE_FROM->setDate(QDate(2026, 3, 4));
        m_w->CDE_TO->setDate(QDate(2026, 3, 10));
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_bed = std::make_unique<ChannelTestbed>();
        m_ini = std::make_unique<kv::IniFile>(m_bed->folder.filePath(s("KELVORATORV_env.ini")));
        go_IniFile = m_ini.get();
        USER_INFO.ID = s("tester");
        USER_INFO.USER_TYPE_CD = s("1001"); // a call-centre agent sees the store-order tab
        m_bed->server.data().setValue(s("PAST_TODAY"), s("20260310"));
        QVERIFY(m_bed->connectGlobal());
        openWindow();
    }
    void cleanup()
    {
        m_w.reset();
        go_IniFile = nullptr;
        m_ini.reset();
        m_bed.reset();
        kv::resetGlobals();
    }

    // The delivery grid holds every column the filters and the stage times read and write.
    void deliveryColumnsKnown()
    {
        QStringList missing;
        for (const char *n : {"CTV_MAIN_STATUS_CD",
                              "CTV_MAIN_ORD_DATE2",
                              "CTV_MAIN_READY_CHANGE_DATE2",
                              "CTV_MAIN_PICKUP_DATE2",
                              "CTV_MAIN_CTH_DATE2",
                              "CTV_MAIN_END_DATE2",
                              "CTV_MAIN_CANCEL_DATE",
                              "CTV_MAIN_ADD_TIME",
                              "CTV_MAIN_ADD_TIME_ALL",
                              "CTV_MAIN_CTH_DATE",
                              "CTV_MAIN_PICKUP_DATE",
                              "CTV_MAIN_END_DATE",
                              "CTV_MAIN_READY_CHANGE_DATE",
                              "CTV_MAIN_ORD_ST_DISTANCE",
                              "CTV_MAIN_SearchSTNAME",
                              "CTV_MAIN_SearchAddr4",
                              "CTV_MAIN_SearchWKNAME",
                              "CTV_MAIN_CU_TEL2",
                              "CTV_MAIN_WK_TEL2",
                              "CTV_MAIN_TODAY_ALL_NO",
                              "CTV_MAIN_EXT_ORD_NO",
                              "CTV_MAIN_ADDR4",
                              "CTV_MAIN_WK_NAME",
                              "CTV_MAIN_ORD_ST_NAME",
                              "CTV_MAIN_BR_CODE",
                              "CTV_MAIN_CTH_BR_CODE",
                              "CTV_MAIN_ST_DVRY_TYPE_CD",
                              "CTV_MAINPAY_TYPE_CD",
                              "CTV_MAIN_DRVY_TYPE_CD",
                              "CTV_MAIN_ORD_PATH_CD",
                              "CTV_MAIN_TYPE_CD",
                              "CTV_MAIN_VAN_TYPE_CD"})
            if (m_w->mainModel()->columnOf(QLatin1String(n)) < 0)
                missing << QLatin1String(n);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // The first opening prepares the window: every "all" button and its members down, yesterday's
    // business day as the period.
    void preparation()
    {
        for (QPushButton *b : m_w->statusButtons())
            QVERIFY(b->isChecked());
        QVERIFY(m_w->CBT_ST_ALL->isChecked() && m_w->CBT_PAY_ALL->isChecked() && m_w->CBT_PAY_PRE->isChecked());
        QVERIFY(m_w->btnSameAll->isChecked() && m_w->btnSame4003->isChecked());
        m_w->proc_init();
        const QDate business = kv::wallNow().addDays(-1).addSecs(-5 * 3600).date();
        QCOMPARE(m_w->CDE_FROM->date(), business);
        QCOMPARE(m_w->CDE_TO->date(), business);
        QCOMPARE(m_w->CLB_DAYTERM->text(), s("어제"));
        QCOMPARE(m_w->CCB_O3->itemText(0), s("전체"));
        QCOMPARE(m_w->CCB_O3->itemValue(0), QString());
    }

    // The slider limits the delivery grid by the store distance; the counters follow the shown rows.
    void deliveryDistance()
    {
        m_w->pgOrder->setCurrentWidget(m_w->pgOrderNormal);
        m_w->CBT_SEARCHClick();
        TextRowModel *rows = m_w->mainModel();
        QVERIFY(rows->rowCount() > 0);
        const int dist = rows->columnOf(s("CTV_MAIN_ORD_ST_DISTANCE"));
        // Stores at 0.5, 1, 2.5 and 12 km in turn.
        const double kms[] = {0.5, 1.0, 2.5, 12.0};
        int near = 0;
        for (int r = 0; r < rows->rowCount(); ++r) {
            rows->setCell(r, dist, kms[r % 4]);
            near += kms[r % 4] <= 1.0 ? 1 : 0;
        }
        QVERIFY(near > 0 && near < rows->rowCount());
        m_w->TrackBar1->setValue(10);
        QCOMPARE(m_w->CTV_MAIN->model()->rowCount(), rows->rowCount());
        m_w->TrackBar1->setValue(0);
        QCOMPARE(m_w->CTV_MAIN->model()->rowCount(), near);
        QCOMPARE(m_w->CLB_TOTAL_CNT->text(), QString::number(near));
        for (const QString &d : shown(m_w->CTV_MAIN, s("CTV_MAIN_ORD_ST_DISTANCE")))
            QVERIFY2(d.toDouble() <= 1.0, qPrintable(d));
    }

    // The search fills the store-order grid; the shared labels show the store-order counts; the status
    // buttons narrow the grid and the counters follow it.
    void storeTab()
    {
        m_w->pgOrder->setCurrentWidget(m_w->pgA2Ord);
        m_w->CBT_SEARCHClick();
        const int rows = m_w->storeSearch().model()->rowCount();
        QVERIFY(rows > 10);
        QCOMPARE(m_bed->server.requests(s("CS01_51_V01")).size(), 1);
        QCOMPARE(m_w->CLB_TOTAL_CNT->text(), QString::number(rows));
        QCOMPARE(m_w->CLB_READY_CNT->text(), s("0"));
        const int done = int(shown(m_w->CTV_TAKEOUT, s("CTV_TAKEOUT_ORD_STATUS_CD")).count(s("4001")));
        QCOMPARE(m_w->CLB_FINISH_CNT->text(), QString::number(done));
        m_w->CBT_ST_ALL->setChecked(false);
        m_w->groupButtonClick(m_w->CBT_ST_ALL);
        m_w->CBT_ST_END->setChecked(true);
        m_w->memberButtonClick(m_w->CBT_ST_END);
        QCOMPARE(shown(m_w->CTV_TAKEOUT, s("CTV_TAKEOUT_ORD_STATUS_CD")), QStringList(done, s("4001")));
        QCOMPARE(m_w->CLB_TOTAL_CNT->text(), QString::number(done));
        // The order-number box: a number of no order leaves nothing.
        m_w->CTE_ORD_NO->setText(s("987654"));
        m_w->textBoxExit(m_w->CTE_ORD_NO);
        QCOMPARE(m_w->CTV_TAKEOUT->model()->rowCount(), 0);
    }

    void periodTooLongIsRefused_data()
    {
        QTest::addColumn<bool>("sameDay");
        QTest::newRow("store orders") << false;
        QTest::newRow("same-day") << true;
    }
    void periodTooLongIsRefused()
    {
        QFETCH(bool, sameDay);
        m_w->pgOrder->setCurrentWidget(sameDay ? m_w->pgOrderSameDay : m_w->pgA2Ord);
        m_w->CDE_FROM->setDate(QDate(2026, 1, 1));
        m_w->CDE_TO->setDate(QDate(2026, 2, 2));
        MsgBoxAnswerer boxes;
        boxes.ok();
        m_w->CBT_SEARCHClick();
        QCOMPARE(boxes.texts(), QStringList{s("조회 기간은 최대가 한달(31일) 입니다.\r\n조회 기간을 수정하세요")});
        QCOMPARE(m_bed->server.requests(sameDay ? s("CS01_49_V02") : s("CS01_51_V01")).size(), 0);
        const QDate yesterday = kv::wallNow().date().addDays(-1);
        QCOMPARE(m_w->CDE_FROM->date(), yesterday);
        QCOMPARE(m_w->CDE_TO->date(), yesterday);
        QVERIFY(m_w->pnlSearch->isEnabled());
    }

    // The same-day search fills the grid and the five counters; the tab's buttons and the boxes filter.
    void sameDayTab()
    {
        m_w->pgOrder->setCurrentWidget(m_w->pgOrderSameDay);
        m_w->chkFinishSearch->setChecked(true);
        m_w->CBT_SEARCHClick();
        QCOMPARE(m_bed->server.lastRequest(s("CS01_49_V02")).values.value(7), s("1"));
        m_w->chkFinishSearch->setChecked(false);
        m_w->CBT_SEARCHClick();
        QCOMPARE(m_bed->server.lastRequest(s("CS01_49_V02")).values.value(7), s("0"));
        const int rows = m_w->sameDaySearch().model()->rowCount();
        QVERIFY(rows > 10);
        QCOMPARE(m_w->lbSameAll->text(), QString::number(rows));
        QCOMPARE(m_w->iSameDayCount[0], rows);
        QCOMPARE(m_w->grdA3View->model()->rowCount(), rows);
        m_w->btnSameAll->setChecked(false);
        m_w->groupButtonClick(m_w->btnSameAll);
        m_w->btnSame4002->setChecked(true);
        m_w->memberButtonClick(m_w->btnSame4002);
        const QStringList cancelled = shown(m_w->grdA3View, s("grdA3Col_ORD_STATUS_CD"));
        QCOMPARE(QString::number(cancelled.size()), m_w->lbSame4002->text());
        QCOMPARE(cancelled, QStringList(cancelled.size(), s("4002")));
        // Counters describe the loaded rows, not the filtered ones.
        QCOMPARE(m_w->lbSameAll->text(), QString::number(rows));
        m_w->btnSameAll->setChecked(true);
        m_w->groupButtonClick(m_w->btnSameAll);
        const QString first = m_w->sameDaySearch().model()->cell(0, s("grdA3Col_ORD_NO")).toString();
        m_w->CTE_ORD_NO->setText(first);
        m_w->textBoxExit(m_w->CTE_ORD_NO);
        QCOMPARE(shown(m_w->grdA3View, s("grdA3Col_ORD_NO")), QStringList{first});
    }

    // No reply: the rows and counters stay and the user is told; a refusal empties the list and says so.
    void sameDayWithoutReply()
    {
        m_w->pgOrder->setCurrentWidget(m_w->pgOrderSameDay);
        m_w->CBT_SEARCHClick();
        const int rows = m_w->sameDaySearch().model()->rowCount();
        const int noCol = m_w->sameDaySearch().model()->columnOf(s("grdA3Col_ORD_NO"));
        m_w->grdA3View->sortByColumn(noCol, Qt::DescendingOrder);
        m_bed->server.scriptFault(s("CS01_49_V02"), kvts::Fault{kvts::Fault::DropBeforeReply, 0, 0});
        {
            MsgBoxAnswerer boxes;
            boxes.ok();
            m_w->CBT_SEARCHClick();
            QCOMPARE(boxes.texts(), QStringList{LAN_NET_FAIL});
        }
        QCOMPARE(m_w->lastSameDayEnd().kind, PastSearchEnd::NoReply);
        QCOMPARE(m_w->sameDaySearch().model()->rowCount(), rows);
        QCOMPARE(m_w->lbSameAll->text(), QString::number(rows));
        QCOMPARE(m_w->m_sameDayFilter->sortColumn(), noCol); // the user's sorting stays with the rows
        QVERIFY(m_w->pnlSearch->isEnabled());
        QVERIFY(m_bed->connectGlobal());
        m_bed->server.scriptReply(s("CS01_49_V02"), kvts::Reply::result(s("0"), s("조회 권한이 없습니다.")));
        MsgBoxAnswerer boxes;
        boxes.ok();
        m_w->CBT_SEARCHClick();
        QCOMPARE(boxes.texts(), QStringList{LAN_FAIL + s("\n조회 권한이 없습니다.")});
        QCOMPARE(m_w->sameDaySearch().model()->rowCount(), 0);
        QCOMPARE(m_w->lbSameAll->text(), s("0"));
        QCOMPARE(m_w->m_sameDayFilter->sortColumn(), -1);
    }

    // The slider sets the distance, its label and the saved position.
    void slider()
    {
        m_w->TrackBar1->setValue(2);
        QCOMPARE(gd_OldDistanceKm, 3.0);
        QCOMPARE(m_w->lbDvryDistance->text(), s("3km"));
        QCOMPARE(m_ini->ReadString(s("ORD_OLD"), s("DISPOS"), {}), s("2"));
        m_w->TrackBar1->setValue(10);
        QCOMPARE(gd_OldDistanceKm, 9999.0);
        QCOMPARE(m_w->lbDvryDistance->text(), LAN_UNLIMITED);
        // A new window starts at the saved position.
        openWindow();
        QCOMPARE(m_w->TrackBar1->value(), 10);
    }

    // A column moved on the store-order grid is saved in its section and comes back on the next window.
    void storeLayoutRoundTrip()
    {
        QHeaderView *h = m_w->CTV_TAKEOUT->horizontalHeader();
        const int memo = m_w->storeSearch().model()->columnOf(s("CTV_TAKEOUT_ORD_MEMO"));
        // Moves by code are not the user's: nothing is written.
        h->moveSection(h->visualIndex(memo), 3);
        QCoreApplication::processEvents();
        QVERIFY(!m_ini->SectionExists(s("CTV_TAKEOUTOLD")));
        // The user's gesture on the header is saved when the button comes up.
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        h->moveSection(h->visualIndex(memo), 0);
        h->resizeSection(memo, 222);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_ini->ReadString(s("CTV_TAKEOUTOLD"), s("Name_0"), {}), s("CTV_TAKEOUT_ORD_MEMO"));
        QVERIFY(!m_ini->SectionExists(s("MAIN_GIRD")));
        openWindow();
        m_w->proc_Load_Grid();
        ViewColumns cols(m_w->CTV_TAKEOUT);
        QCOMPARE(cols.nameAt(0), s("CTV_TAKEOUT_ORD_MEMO"));
        QCOMPARE(cols.widthAt(0), 222);
    }

    // The past same-day grid shares its section with the live board's same-day grid: a column the user
    // moves here stands at the same place there the next time the board restores its layouts.
    void sameDayLayoutSharedWithLiveBoard()
    {
        QHeaderView *h = m_w->grdA3View->horizontalHeader();
        const int name = m_w->sameDaySearch().model()->columnOf(s("grdA3Col_ORD_CU_NAME"));
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        h->moveSection(h->visualIndex(name), 0);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_ini->ReadString(s("grdA3View"), s("Name_0"), {}), s("grdA3Col_ORD_CU_NAME"));
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        ViewColumns live(board.grdA3View);
        QCOMPARE(live.nameAt(0), s("grdA3Col_ORD_CU_NAME"));
    }

    // The past delivery grid writes the live board's section "MAIN_GIRD": a column the user moves here
    // stands at the same place on the live grid the next time it restores its layout.
    void deliveryLayoutSharedWithLiveBoard()
    {
        QHeaderView *h = m_w->CTV_MAIN->horizontalHeader();
        const int addr = m_w->mainModel()->columnOf(s("CTV_MAIN_ADDR4"));
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        h->moveSection(h->visualIndex(addr), 2);
        h->resizeSection(addr, 199);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(m_ini->ReadString(s("MAIN_GIRD"), s("Name_2"), {}), s("CTV_MAIN_ADDR4"));
        TFRM_ORD board;
        board.gridLayouts()->proc_Load_Grid();
        ViewColumns live(board.CTV_MAIN);
        QCOMPARE(live.nameAt(2), s("CTV_MAIN_ADDR4"));
        QCOMPARE(live.widthAt(2), 199);
        // And back: the past grid restores what it saved.
        openWindow();
        m_w->proc_Load_Grid();
        ViewColumns past(m_w->CTV_MAIN);
        QCOMPARE(past.nameAt(2), s("CTV_MAIN_ADDR4"));
    }
};

QTEST_MAIN(TestPastOrderTabs)
#include "tst_pastordertabs.moc"
