// The classic board's window against the test server's map page in the embedded browser: the all-riders
// page, a rider's page with the lines of its document, the page's gestures acting on the board, the order
// board's contract and the hand-over of the waiting orders.

#include "classicfixtures.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/openboards.h"
#include "orders/delivery/orderlists.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

// Waits until the script gives true in the page.
bool waitFor(QWebEngineView *view, const QString &script, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QVariant v;
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant &r) {
            v = r;
            done = true;
        });
        QElapsedTimer step;
        step.start();
        while (!done && step.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (v.toBool())
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class TestClassicWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<ServerFixture> m_fx;
    TFRM_WORK_CONTROL *m_window = nullptr;

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        m_fx = std::make_unique<ServerFixture>();
        resetSession();
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.UserAuthGrade = 3;
        USER_SET.WorkWkControlView = 1;
        gs_UrlWorkControlMap = m_fx->server().httpUrl(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김\"기사\"")));
        TMyWorker other = rider(QStringLiteral("W2"), QStringLiteral("박기사"));
        other.WkLanX = QStringLiteral("127.02");
        addRider(other);
        auto o = mapOrder(QStringLiteral("B12"), QStringLiteral("3001"));
        o->ORD_TODAY_ALL_NO = 12;
        giveOrder(QStringLiteral("W1"), o);
        m_window = new TFRM_WORK_CONTROL;
        FRM_WORK_CONTROL = m_window;
        m_window->proc_AllWorkFirstRead();
        m_window->show();
        QVERIFY(waitFor(m_window->Chromium1,
                        QStringLiteral("typeof kvMarkers == 'object' && Object.keys(kvMarkers).length == 2")));
    }
    void cleanupTestCase()
    {
        delete m_window;
        QVERIFY(!FRM_WORK_CONTROL && !gb_WorkControl);
        m_fx.reset();
        m_folder.reset();
    }

    void allRidersPage()
    {
        QVERIFY(gb_WorkControl);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("배송원관제"));
        QCOMPARE(m_window->pnlMaps->currentWidget(), m_window->Chromium1);
        QCOMPARE(m_window->CTV_DVRY->model()->rowCount(), 2);
        const QList<kvts::HttpRequest> posts =
            m_fx->server().httpRequests(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
        QVERIFY(!posts.isEmpty());
        QVERIFY(posts.last().body.startsWith("JsonData=%7B%22locations%22"));
        QVERIFY(waitFor(m_window->Chromium1, QStringLiteral("kvMarkers['W1'].info.indexOf('김\"기사\"') == 0")));
    }

    // A rider clicked in the grid: his page with his order and its line, the panels sized.
    void riderPage()
    {
        ClassicBoard &b = m_window->board();
        QAbstractItemModel *m = m_window->CTV_DVRY->model();
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (b.riderRows.text(b.riderProxy.sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE")) ==
                QLatin1String("W1"))
                row = r;
        QVERIFY(row >= 0);
        QTest::mouseClick(m_window->CTV_DVRY->viewport(), Qt::LeftButton, {},
                          m_window->CTV_DVRY->visualRect(m->index(row, 0)).center());
        QCOMPARE(b.selectedRider(), QStringLiteral("W1"));
        QCOMPARE(m_window->pnlMaps->currentWidget(), m_window->Chromium2);
        QVERIFY(waitFor(m_window->Chromium2, QStringLiteral("typeof kvLines == 'object' && !!kvLines['D12S'] && "
                                                            "!!kvMarkers['D12'] && !!kvMarkers['W1']")));
        QCOMPARE(b.riderOrderRows.rowCount(), 1);
        QVERIFY(m_window->pnlWorkBaecha->height() > 29);
        QVERIFY(m_window->btnWorkBaechaNow->isVisible());
    }

    // The order board's contract fills the waiting grid; a new order is drawn while the rider page shows;
    // a click on its pin ticks it.
    void contractAndPinClick()
    {
        using K = kv::orders::DispatchBoards::Kind;
        OpenBoards boards;
        QVERIFY(boards.isOpen(K::Classic) && !boards.isOpen(K::Map));
        QVERIFY(boards.mapVisible());
        auto o = mapOrder(QStringLiteral("A7"), QStringLiteral("2001"), QStringLiteral("201"));
        o->ORD_TODAY_ALL_NO = 7;
        addWaiting(o);
        const int row = boards.appendWaiting(K::Classic, QStringLiteral("A7"));
        boards.drawWaitingOrder(K::Classic, o, 1);
        boards.writeWaiting(K::Classic, row, o);
        QCOMPARE(boards.waitingRow(K::Classic, QStringLiteral("A7")), 0);
        QCOMPARE(boards.waitingStamp(K::Classic, 0), QStringLiteral("201"));
        QVERIFY(waitFor(m_window->Chromium2, QStringLiteral("!!kvMarkers['7'] && !!kvLines['7']")));
        QVERIFY(waitFor(m_window->Chromium2, QStringLiteral("kvMarkers['7'].el.click(), true")));
        QTRY_COMPARE(m_window->board().waitingRows.text(0, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("Y"));
        // The page control brings the all-riders page back.
        QVERIFY(waitFor(m_window->Chromium2, QStringLiteral("document.getElementById('kvAll').click(), true")));
        QTRY_COMPARE(m_window->pnlMaps->currentWidget(), m_window->Chromium1);
        boards.removeWaiting(K::Classic, 0);
        QCOMPARE(m_window->board().waitingRows.rowCount(), 0);
    }

    // The hand-over of the waiting orders to an open classic board (a board switch) fills its grid.
    void handOver()
    {
        OpenBoards boards;
        auto a = mapOrder(QStringLiteral("A8"), QStringLiteral("2002"));
        auto done = mapOrder(QStringLiteral("A9"), QStringLiteral("3001"));
        addWaiting(a);
        addWaiting(done);
        kv::orders::SetWorkControlFirstReadyData(&boards, go_A1Orders);
        const ClassicBoard &b = m_window->board();
        QStringList listed = b.waitingOrders();
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("A7"), QStringLiteral("A8")}));
        QCOMPARE(b.waitingRows.rowCount(), 2);
    }

    // A full read writes the waiting grid anew: an order the user ticked that still waits comes back ticked,
    // so the next "배차" sends it rather than nothing.
    void tickOutlivesAFullRead()
    {
        using K = kv::orders::DispatchBoards::Kind;
        OpenBoards boards;
        auto o = mapOrder(QStringLiteral("A10"), QStringLiteral("2001"));
        addWaiting(o);
        kv::orders::SetWorkControlFirstReadyData(&boards, go_A1Orders);
        ClassicBoard &b = m_window->board();
        int row = boards.waitingRow(K::Classic, QStringLiteral("A10"));
        QVERIFY(row >= 0);
        b.waitingRows.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        kv::orders::SetWorkControlFirstReadyData(&boards, go_A1Orders);
        row = boards.waitingRow(K::Classic, QStringLiteral("A10"));
        QVERIFY(row >= 0);
        QCOMPARE(b.waitingRows.text(row, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("Y"));
        QVERIFY(b.leftTicks().isEmpty()); // nothing told at the press: it is on the grid, ticked
    }
};

QTEST_MAIN(TestClassicWindow)
#include "tst_classicwindow.moc"
