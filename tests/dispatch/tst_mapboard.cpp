// The map board against the test server's map page in the embedded browser: the first page shows the
// riders with their texts exactly as sent, statements reach the page intact, the page's answers act on
// the board, key presses reach the board once with their real key, and the order board's contract
// keeps the waiting grid and its order-number list in step.

#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapdrawing.h"
#include "dispatch/mappage.h"
#include "dispatch/openboards.h"
#include "foundation/records/globals.h"
#include "msgboxanswerer.h"
#include "orders/sameday/samedaymodel.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// Drives one live board window whose embedded browser loads the map page from a local test server.
// The tests act from both ends, calling the board's members and running scripts in the page, then
// compare the board's lists and message boxes with the pins and calls the page recorded. The
// window, the server and the global rider table are built once and shared, and Qt Test runs the
// slots in declared order, so what one slot leaves behind is what the next one meets.
extern TFRM_WORK_CONTROL2 *FRM_WORK_CONTROL2;

namespace {

// Holds a double quote, a backslash, a line break and a closing script tag, each of which would
// end or alter a script string if it were passed on unescaped.
const QString kTricky = QStringLiteral("김\"기사\"\\ 1\n2 </script>");

// Runs a script in the page and waits for its value.
QVariant js(QWebEngineView *view, const QString &script)
{
    QVariant out;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        out = v;
        done = true;
    });
    QElapsedTimer t;
    t.start();
    // The page answers asynchronously through the event loop, so the wait has to keep processing
    // events. After 20 seconds an invalid QVariant is returned, which reads as an empty string or
    // 0.
    while (!done && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return out;
}

// Waits until the script gives true in the page.
bool waitFor(QWebEngineView *view, const QString &script, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    // The limit is checked only between rounds, and a round may wait 5 seconds for its reply, so a
    // call can outlast timeoutMs: a round begun at 29.9 s may end near 35 s.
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
        // An undefined result counts as false, so a script may name a pin that does not exist yet
        // and is simply asked again.
        if (v.toBool())
            return true;
        QTest::qWait(100);
    }
    return false;
}

// Notes the key of each press that arrives at the watched object and returns false, so the event
// goes on to its receiver unchanged.
class KeyCounter : public QObject
{
public:
    QList<int> keys;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(e)->key();
        return false;
    }
};

// Riders made here share the latitude 37.5 and differ in longitude, which is how the moveMap
// checks tell whose position was used. The "0/0" set here comes back at the end of the pin's text.
TMyWorker rider(const QString &code, const QString &name, const QString &lng, int wait)
{
    TMyWorker w;
    w.WkCode = code;
    w.Wkname = name;
    w.WkCntMsg = QStringLiteral("0/0");
    w.BrCode = QStringLiteral("B1");
    w.DataStatus = QStringLiteral("1");
    w.WkAttendCD = QStringLiteral("0001");
    w.WkAttendWorkWait = wait;
    w.WkMapMark = QStringLiteral("S");
    w.WkLanX = lng;
    w.WkLatY = QStringLiteral("37.5");
    return w;
}

} // namespace

class TestMapBoard : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folder;
    std::unique_ptr<kv::test::ServerFixture> m_fx;
    TFRM_WORK_CONTROL2 *m_board = nullptr;

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        // Has to be set before the first web view starts the browser engine, which reads it once.
        // Flags already given by the environment are kept.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                    "--disable-gpu --disable-background-networking --disable-component-update");
        kv::resetGlobals();
        m_folder = std::make_unique<kv::test::TempLogFolders>();
        gs_LogPath = m_folder->logPath();
        m_fx = std::make_unique<kv::test::ServerFixture>();
        USER_INFO.MAP_GUBUN = QStringLiteral("1");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        // The start longitude 127.05 lies between the two riders, so a map centred on 127.04 shows
        // that the first rider was used and not this position.
        USER_INFO.ST_LNG_X = QStringLiteral("127.05");
        USER_INFO.ST_LAT_Y = QStringLiteral("37.5");
        // The address comes from the running fixture, so the server must be up before this line,
        // and the line must come before the board is created and loads its page.
        gs_UrlWorkControl2Map = m_fx->server().httpUrl(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        MY_WORKER = {};
        for (const TMyWorker &w :
             {rider(QStringLiteral("W1"), kTricky, QStringLiteral("127.04"), 1),
              rider(QStringLiteral("W2"), QStringLiteral("박기사"), QStringLiteral("127.06"), 2)}) {
            // Both lists are filled in the same order, so an index found in the code list also
            // fits the rider list. W1 goes first because the first page is expected to centre on
            // him.
            MY_WORKER.MyWorkerArray << w;
            MY_WORKER.MyWorkerWkArray << w.WkCode;
        }
        m_board = new TFRM_WORK_CONTROL2;
        FRM_WORK_CONTROL2 = m_board;
        m_board->show();
        // Later slots rely on a loaded page with both riders' pins. If this fails, Qt Test skips
        // them and goes straight to the cleanup.
        QVERIFY(waitFor(m_board->Chromium1,
                        QStringLiteral("typeof kvMarkers == 'object' && Object.keys(kvMarkers).length == 2")));
    }
    void cleanupTestCase()
    {
        // The global is cleared before the window is deleted, so a lookup through it during the
        // delete finds null. The server goes after the board, whose page was loaded from it.
        FRM_WORK_CONTROL2 = nullptr;
        delete m_board;
        m_fx.reset();
        m_folder.reset();
    }

    void firstPageCarriesTheRiders()
    {
        QVERIFY(gb_WorkControl2);
        QCOMPARE(m_board->windowTitle(), QStringLiteral("지도관제"));
        const QList<kvts::HttpRequest> posts =
            m_fx->server().httpRequests(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
        // Exactly one request so far; rebuildLoadsANewPage later counts on this and expects the
        // second.
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.at(0).method, QStringLiteral("POST"));
        QCOMPARE(posts.at(0).headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // Form-encoded, %7B is an opening brace and %22 a double quote, so the body begins with
        // JsonData={"locations".
        QVERIFY(posts.at(0).body.startsWith("JsonData=%7B%22locations%22"));
        // The texts come back exactly as the rider table holds them.
        QCOMPARE(js(m_board->Chromium1, QStringLiteral("kvMarkers['W1'].info")).toString(),
                 kTricky + QStringLiteral(" 0/0"));
        QCOMPARE(js(m_board->Chromium1, QStringLiteral("kvMarkers['W2'].img")).toString(), QStringLiteral("WK_12.png"));
        QCOMPARE(js(m_board->Chromium1, QStringLiteral("kvView.level")).toInt(), 6);
        QCOMPARE(m_board->mapPage()->FSMARKER_ALL_WK_LIST, QStringList({QStringLiteral("W1"), QStringLiteral("W2")}));
        // Once loaded, the map is centred on the first rider at level 6.
        QVERIFY(
            waitFor(m_board->Chromium1, QStringLiteral("kvCalls.some(function (c) { return c[0] == 'moveMap'; })")));
        // Comparing the JSON text also checks the types: the coordinates and the level must arrive
        // as strings, hence the quotes around 6.
        QCOMPARE(js(m_board->Chromium1,
                    QStringLiteral("JSON.stringify(kvCalls.filter(function (c) { return c[0] == 'moveMap'; })[0])"))
                     .toString(),
                 QStringLiteral("[\"moveMap\",\"127.04\",\"37.5\",\"6\"]"));
    }

    void statementsReachThePageIntact_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes and backslash") << QStringLiteral("a\"b\\c'd");
        QTest::newRow("line break") << QStringLiteral("first\nsecond\r\n");
        QTest::newRow("hangul") << QStringLiteral("서울시 강남구 \"역삼동\" 12-3");
        // If the text ended its string early, the rest would run as a statement of its own and
        // raise an alert, the very channel by which the page answers the board.
        QTest::newRow("script") << QStringLiteral("\"); alert('I|1'); (\"</script>");
    }
    void statementsReachThePageIntact()
    {
        QFETCH(QString, text);
        kv::dispatch::MapPage *page = m_board->mapPage();
        page->addmapMarkers_V02(QStringLiteral("127.05"), QStringLiteral("37.51"), QStringLiteral("READY/05.png"), text,
                                QStringLiteral("O77"), QStringLiteral("Y"));
        // The second statement changes the picture and doubles the text, so the image name tells
        // when it has run and the doubled text shows that it replaced the first. The pin O77 stays
        // on the page for the later slots.
        page->changeImgMarkers_v02(QStringLiteral("O77"), QStringLiteral("WAIT/06.png"), text + text);
        QVERIFY(
            waitFor(m_board->Chromium1, QStringLiteral("kvMarkers['O77'] && kvMarkers['O77'].img == 'WAIT/06.png'")));
        QCOMPARE(js(m_board->Chromium1, QStringLiteral("kvMarkers['O77'].info")).toString(), text + text);
        // A recorded call is the function's name followed by its arguments, here 1 + 3 = 4. Text
        // that split into further arguments would change the count.
        QCOMPARE(js(m_board->Chromium1, QStringLiteral("kvCalls[kvCalls.length - 1].length")).toInt(), 4);
    }

    void answersOfThePage()
    {
        // Rows of the rider grid: W1 at work, W3 off duty.
        auto *rows = m_board->riderRows;
        for (const auto &[code, attend] : {std::pair{QStringLiteral("W1"), QStringLiteral("0001")},
                                           std::pair{QStringLiteral("W3"), QStringLiteral("0002")}}) {
            const int r = rows->appendRow({});
            rows->setCell(r, rows->columnOf(QStringLiteral("CTV_DVRY_WK_CODE")), code);
            rows->setCell(r, rows->columnOf(QStringLiteral("CTV_DVRY_ATTEND")), attend);
            // The code list grows with the grid, one entry for each row, as the board expects the
            // two to match.
            m_board->FS_WK_LIST << code;
        }
        {
            kv::test::MsgBoxAnswerer boxes;
            // The answer is queued before the script runs, because the box may open while js() is
            // still processing events.
            boxes.ok();
            js(m_board->Chromium1, QStringLiteral("alert('L|W3'); 1"));
            QTRY_COMPARE_WITH_TIMEOUT(boxes.shownCount(), 1, 10000);
            QCOMPARE(boxes.last().text, QStringLiteral("출근된 기사가 아닙니다."));
        }
        // The zoom answer moves the map to the selected rider.
        m_board->FLastWkCode = QStringLiteral("W2");
        m_board->mapPage()->getInfo(QStringLiteral("1"));
        // The last recorded call must carry W2's longitude, 127.06; the move made at loading had
        // 127.04 and cannot satisfy this.
        QVERIFY(
            waitFor(m_board->Chromium1,
                    QStringLiteral(
                        "JSON.stringify(kvCalls[kvCalls.length - 1]) == '[\"moveMap\",\"127.06\",\"37.5\",\"6\"]'")));
        QCOMPARE(m_board->iZoomLevel, QStringLiteral("6"));
        // A right click on the map asks for both resets; an unknown kind is ignored.
        js(m_board->Chromium1, QStringLiteral("alert('X|W1'); alert('R'); 1"));
        // The next slot presses F11 and expects the message for no selected rider, so the
        // selection must not outlive this one.
        m_board->FLastWkCode.clear();
    }

    void keysReachTheBoardOnce()
    {
        KeyCounter counter;
        m_board->installEventFilter(&counter);
        m_board->activateWindow();
        m_board->Chromium1->setFocus();
        // A web view passes its focus to an inner widget, which is where real key events arrive,
        // so the presses are sent there and not to the view.
        QWidget *proxy = m_board->Chromium1->focusProxy();
        QVERIFY(proxy);
        // F11 is the dispatch key: with no rider selected it says so, once; "z" does nothing.
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        for (const auto &[key, text] :
             {std::pair{int(Qt::Key_Z), QStringLiteral("z")}, std::pair{int(Qt::Key_F11), QString()}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(proxy, &press);
            QCoreApplication::sendEvent(proxy, &release);
        }
        m_board->removeEventFilter(&counter);
        // The function key is the board's shortcut: it acts before any control sees the press, and only once.
        QCOMPARE(counter.keys, QList<int>({Qt::Key_Z}));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("선택된 기사가 없습니다.")});
    }

    void contractKeepsTheWaitingGrid()
    {
        using K = kv::orders::DispatchBoards::Kind;
        // It is given no window, yet the checks below find its changes in m_board: it reaches the
        // board through the global set in initTestCase.
        kv::dispatch::OpenBoards boards;
        QVERIFY(boards.isOpen(K::Map));
        QVERIFY(!boards.isOpen(K::Classic) && !boards.isOpen(K::OrderDriven));
        auto order = [](const QString &no, const QString &stamp) {
            auto o = std::make_shared<TA1ORDER>();
            o->set(A1::ORD_NO, no);
            o->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
            o->set(A1::MOD_DATE_STAMP, stamp);
            return o;
        };
        const int a = boards.appendWaiting(K::Map, QStringLiteral("1001"));
        const int b = boards.appendWaiting(K::Map, QStringLiteral("1002"));
        boards.writeWaiting(K::Map, a, order(QStringLiteral("1001"), QStringLiteral("201")));
        boards.writeWaiting(K::Map, b, order(QStringLiteral("1002"), QStringLiteral("202")));
        QCOMPARE(boards.waitingRow(K::Map, QStringLiteral("1002")), 1);
        QCOMPARE(boards.waitingStamp(K::Map, 1), QStringLiteral("202"));
        // Row 0 held 1001 with stamp 201 and row 1 held 1002 with stamp 202. After the removal
        // 1002 moves up to row 0, and its stamp must move with it.
        boards.removeWaiting(K::Map, 0);
        QCOMPARE(m_board->FWORK_CONTROL_ORD_NO, QStringList{QStringLiteral("1002")});
        QCOMPARE(m_board->readyRows->rowCount(), 1);
        QCOMPARE(boards.waitingStamp(K::Map, 0), QStringLiteral("202"));
        // Put in by hand so that the empty list after clearWaiting shows that the selection was
        // cleared as well as the rows.
        m_board->FSLSelectOrdNo << QStringLiteral("1002");
        boards.clearWaiting(K::Map, true);
        QCOMPARE(m_board->readyRows->rowCount(), 0);
        QVERIFY(m_board->FWORK_CONTROL_ORD_NO.isEmpty() && m_board->FSLSelectOrdNo.isEmpty());

        // The near-order panel loses the order and hides when it empties.
        m_board->FWORK_CONTROL_ORD_NO2 << QStringLiteral("1005");
        m_board->nearOrderRows->appendRow({});
        m_board->pnl_Order_View->show();
        // A number the panel does not list must change nothing; only taking out 1005, its last
        // order, removes the row and hides the panel.
        boards.removeSecondOrder(QStringLiteral("1009"));
        QVERIFY(m_board->pnl_Order_View->isVisible());
        boards.removeSecondOrder(QStringLiteral("1005"));
        QVERIFY(!m_board->pnl_Order_View->isVisible());
        QCOMPARE(m_board->nearOrderRows->rowCount(), 0);
    }

    // "지도 초기화" loads the whole page again; the records of the old page's pins go with it.
    void rebuildLoadsANewPage()
    {
        auto *reload = m_board->findChild<QPushButton *>(QStringLiteral("cxButton6"));
        QVERIFY(reload);
        QTest::mouseClick(reload, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_fx->server().httpRequests(QStringLiteral("/naver/windows/naverMultiMap_V01.html")).size(), 2, 20000);
        // The typeof test covers the time when the new page has not yet defined its pins. The
        // riders' two pins are built again, while O77, added by an earlier slot, must be gone.
        QVERIFY(waitFor(
            m_board->Chromium1,
            QStringLiteral("typeof kvMarkers == 'object' && Object.keys(kvMarkers).length == 2 && !kvMarkers['O77']")));
        QVERIFY(m_board->mapPage()->FSMARKER_LIST.isEmpty());
    }
};

QTEST_MAIN(TestMapBoard)
#include "tst_mapboard.moc"
