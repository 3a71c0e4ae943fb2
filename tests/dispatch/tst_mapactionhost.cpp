// The map board's actions over its panels: the waiting grid read in its shown order, a dispatched order
// leaving the grid and the map, a declined one staying, the panels' selection handed over and taken back,
// the waiting change rewriting its row, and the lock flag of the first checked delivery type.

#include "checkedfakes.h"
#include "dispatch/mapboard/mapactionhost.h"
#include "mapboardfixtures.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;
using kv::platform::ScopedFakeClock;

namespace {

const QString S = QStringLiteral("\u2502");

// A server with a script: checked calls take their replies from results, and boxes take theirs
// from answers. An empty queue means success or 1, so a test sets up just the replies that matter
// to it.
struct Services : MapActionServices
{
    QStringList calls, boxes, results;
    QList<int> answers;
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}");
    }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &okMsg, const QString &failMsg,
                                   const QString &params) override
    {
        calls << proc + QLatin1Char(' ') + params;
        // Uses up one reply per call, front first. With nothing queued the reply is "1" and a
        // separator, which the actions take as accepted; "0", with or without a reason after it,
        // declines.
        kv::CheckedOutcome c =
            kv::test::checkedScript(results.isEmpty() ? QStringLiteral("1") + S : results.takeFirst());
        // The caller's own texts are carried into the outcome, so the success sentence found in
        // the boxes is the one the action supplied.
        c.okText = okMsg;
        c.failText = failMsg;
        return c;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &) override {}
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(10, 30)); }
    void reloadOrders() override {}
};

struct Desk : MapDeskServices
{
    QStringList events;
    void openModify(const QString &, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
    void sendRiderText(int, const QString &, const QString &) override {}
    // Keeps ADD_VALUE_1, where the store preset puts the phone number that
    // storePresetNamesTheClickedOrdersStore checks.
    void sendMessage(const TMSG_LIST &m) override { events << QStringLiteral("send ") + m.ADD_VALUE_1; }
    void openCompose(const TMSG_LIST &, const QString &, const QString &, bool) override {}
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &checked) override
    {
        for (const auto &c : checked())
            events << QStringLiteral("checked ") + c.ordNo;
    }
};

// Search boxes without a window: their texts are empty and focus requests go nowhere, so the
// function keys can be run with no widgets.
struct Target : MapKeyTarget
{
    QString searchText(int) const override { return {}; }
    QString searchHint(int) const override { return {}; }
    void focusSearch(int, bool) override {}
    void resetSearch(int) override {}
};

} // namespace

class TestMapActionHost : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<ScopedFakeClock> m_clock;
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_board;
    Services m_services;
    Desk m_desk;
    Target m_target;
    // Built on references to members above, so it is declared last and destroyed first.
    std::unique_ptr<MapActionHost> m_host;

    // Puts an order in the global lists first, then in the grid as a row filled from the order,
    // ticked unless chk says otherwise. The tick is set last, so that filling the row cannot
    // overwrite it.
    void show(const PA1Order &o, const QString &chk = QStringLiteral("Y"))
    {
        addWaiting(o);
        const int row = m_board->waiting.appendWaiting(o->ORD_NO());
        m_board->waiting.SetReadyCallUpdate(row, o);
        m_board->waiting.model()->setValue(row, QStringLiteral("DMO_ORD_CHK"), chk);
    }
    // Reads the order numbers through the host's view, in its row order. Rows hidden by the grid's
    // filter are not among them, as panelOrderGoesWhateverTheGridShows checks.
    QStringList gridOrders()
    {
        QStringList out;
        for (const WaitingRow &r : m_host->view.waitingRows())
            out << r.ordNo;
        return out;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        // The same moment as Services::now(), and the two should stay equal: the lock test counts
        // on 10:30, half an hour after the order's change.
        m_clock = std::make_unique<ScopedFakeClock>(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김배송")));
        addRider(rider(QStringLiteral("W2"), QStringLiteral("이배송")));
        m_drawing = std::make_unique<RecordingPanelMap>();
        m_board = std::make_unique<MapBoardLogic>(*m_drawing);
        m_board->ready = true;
        m_services = Services();
        m_desk = Desk();
        m_host = std::make_unique<MapActionHost>(*m_board, m_services, m_desk, m_target);
    }
    void cleanup()
    {
        // The host refers to the board, so it goes first; the clock is released after both, and
        // the globals are cleared last.
        m_host.reset();
        m_board.reset();
        m_clock.reset();
        kv::resetGlobals();
    }

    // F11 with the rider selected on the panels: the checked orders go from the grid's last row up; the
    // dispatched one leaves the lists, the map and the grid; the declined one stays.
    void dispatchFromThePanels()
    {
        show(mapOrder(QStringLiteral("D1"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("D2"), QStringLiteral("2001")));
        show(mapOrder(QStringLiteral("D3"), QStringLiteral("2001")), QStringLiteral("N"));
        const QStringList shown = gridOrders();
        QCOMPARE(shown.size(), 3);
        m_board->selection.FLastWkCode = QStringLiteral("W2");
        m_services.results = {QStringLiteral("0") + S, QStringLiteral("1") + S}; // the last checked row declines
        // Throws away what setting up the board drew, so the checks below see just the run's
        // drawing.
        m_drawing->take();
        // The key acts inside run(), which hands the panels' selection over before and takes it
        // back after, so the rider W2 chosen above is the one the action sees.
        m_host->run([&] { m_host->keys.functionKey(11); });

        // The expected order is worked out from the grid's own rows instead of being assumed. If
        // the grid shows D1, D2, D3, then D3 is passed over as unticked and the list is D2, D1: D2
        // gets the "0" and stays, D1 gets the "1" and goes.
        QStringList checkedBottomUp;
        for (qsizetype i = shown.size() - 1; i >= 0; --i)
            if (shown.at(i) != QLatin1String("D3"))
                checkedBottomUp << shown.at(i);
        QCOMPARE(m_services.calls.size(), 2);
        // The separator after the number makes the match exact; without it D1 would also match
        // D10.
        for (int i = 0; i < 2; ++i)
            QVERIFY(m_services.calls.at(i).startsWith(QStringLiteral("CS01_18_V03 ") + checkedBottomUp.at(i) + S));
        const QString declined = checkedBottomUp.at(0), dispatched = checkedBottomUp.at(1);
        QVERIFY(!gsl_A1OrdNo.contains(dispatched) && !go_A1Orders.contains(dispatched));
        QVERIFY(gsl_A1OrdNo.contains(declined));
        QVERIFY(!gridOrders().contains(dispatched));
        QVERIFY(gridOrders().contains(declined));
        const QStringList drawn = m_drawing->take();
        QVERIFY(drawn.contains(QStringLiteral("delete ") + dispatched));
        QVERIFY(!drawn.contains(QStringLiteral("delete ") + declined));
        // The rider who received the order has his marker drawn again; if not, the test prints the
        // whole drawing list.
        QVERIFY2(!drawn.filter(QStringLiteral("marker W2 WK_11.png")).isEmpty(), qPrintable(drawn.join(u'|')));
        QCOMPARE(m_board->selection.FLastWkCode, QStringLiteral("W2"));
        QCOMPARE(m_services.boxes, QStringList{QStringLiteral("I:성공했습니다.")});
    }

    // A ticked order the lists took off the grid (kept by the board's contract) is told after the run's own
    // words in the box that waits, and only once.
    void tickedOrderTakenOffIsToldBesideTheRun()
    {
        show(mapOrder(QStringLiteral("D1"), QStringLiteral("2001")));
        const PA1Order taken = mapOrder(QStringLiteral("D2"), QStringLiteral("2001"));
        // 12 is the number by which the box names this order, as "순번:12"; D2 itself is not in the
        // text.
        taken->ORD_TODAY_ALL_NO = 12;
        show(taken);
        const int row = m_board->waiting.waitingRow(QStringLiteral("D2"));
        // The tick is noted while the row still exists; after removeWaiting() the index would
        // point at another row or none.
        m_board->waiting.leftTicks.noteLeaving(*m_board->waiting.model(), row);
        m_board->waiting.removeWaiting(row);
        m_board->selection.FLastWkCode = QStringLiteral("W2");
        m_host->run([&] { m_host->keys.functionKey(11); });
        QCOMPARE(m_services.calls.size(), 1);
        QVERIFY(m_services.calls.first().startsWith(QStringLiteral("CS01_18_V03 D1") + S));
        // One box holds both sentences with a blank line between them, and its kind is "E"
        // although D1 was dispatched.
        QCOMPARE(m_services.boxes,
                 QStringList{
                     QStringLiteral("E:성공했습니다.\r\n\r\n순번:12 대기 중인 주문이 아니어서 배차하지 않았습니다.")});
        m_services.boxes.clear();
        // A rider is set again because F11 without one brings up its own message, and the check
        // for no boxes would then fail for another reason.
        m_board->selection.FLastWkCode = QStringLiteral("W2");
        m_host->run([&] { m_host->keys.functionKey(11); });
        QVERIFY(m_services.boxes.isEmpty());
    }

    // An order ticked in the filtered-order panel goes to the rider whether or not the waiting grid shows its
    // row (the panel lists the orders near the chosen one, the grid hides those outside its view radius), and
    // the grid's lock holds for it either way.
    void panelOrderGoesWhateverTheGridShows_data()
    {
        QTest::addColumn<bool>("shownInGrid");
        QTest::addColumn<bool>("locked");
        QTest::newRow("shown in the grid") << true << false;
        QTest::newRow("outside the grid's view radius") << false << false;
        QTest::newRow("outside the view radius, locked") << false << true;
    }
    void panelOrderGoesWhateverTheGridShows()
    {
        QFETCH(bool, shownInGrid);
        QFETCH(bool, locked);
        // The locked row is made of three things: the checked delivery type D1, a group of that
        // code with the flag "N", and a lock time on the order. D1 is a delivery type in these
        // lines, not an order number.
        if (locked) {
            gsl_SelDvryTypeCd = QStringList{QStringLiteral("D1")};
            DVRY_GRP_INFO.resize(1);
            DVRY_GRP_INFO[0].DVRY_TYPE_CD = QStringLiteral("D1");
            DVRY_GRP_INFO[0].DVRY_LOCKTIME_CTH_YN = QStringLiteral("N");
        }
        const PA1Order near = mapOrder(QStringLiteral("D7"), QStringLiteral("2001"));
        near->ORD_TODAY_ALL_NO = 7;
        // With 3600 the lock is still running half an hour after the change; 0 leaves the order
        // unlocked.
        near->DVRY_LOCK_TIME = locked ? 3600 : 0; // changed at 10:00, now 10:30
        // Unticked in the grid, so it is the tick in the panel below that sends it.
        show(near, QStringLiteral("N"));
        if (!shownInGrid) {
            const int row = m_board->waiting.waitingRow(QStringLiteral("D7"));
            // The flag is set before the filter runs, since the filter has to see it to hide the
            // row. The comparison that follows makes sure the grid really is in the state the data
            // row asks for.
            m_board->waiting.model()->setValue(row, QStringLiteral("DMO_ORD_VIEW"), QStringLiteral("0"));
            m_board->waiting.proc_Readycall_filter();
        }
        QCOMPARE(gridOrders().contains(QStringLiteral("D7")), shownInGrid);
        MapGridModel *panel = m_board->waiting.filteredModel();
        // The new row starts empty and is then filled by column name; the panel has its own names
        // for the order number and the tick, not the DMO_ ones of the waiting grid.
        const int p = panel->appendRow({});
        panel->setValue(p, QStringLiteral("cxGrid_ORD_NO"), QStringLiteral("D7"));
        panel->setValue(p, QStringLiteral("cxGrid_ORD_CHK"), QStringLiteral("Y"));
        m_board->waiting.orderViewShown = true;
        m_board->selection.FLastWkCode = QStringLiteral("W2");

        m_host->run([&] { m_host->keys.functionKey(11); });

        if (locked) {
            // Refused by the lock: nothing is sent, the order stays in the list and a single box
            // names the lock. The return keeps the checks for a sent order out of this row.
            QVERIFY(m_services.calls.isEmpty());
            QVERIFY(gsl_A1OrdNo.contains(QStringLiteral("D7")));
            QCOMPARE(m_services.boxes.size(), 1);
            QVERIFY(m_services.boxes.first().contains(QStringLiteral("락타임")));
            return;
        }
        QCOMPARE(m_services.calls, QStringList{"CS01_18_V03 D7" + S + "tester" + S + "5" + S + "W2" + S + S + "1" + S});
        QVERIFY(!gsl_A1OrdNo.contains(QStringLiteral("D7")));
        QCOMPARE(m_services.boxes, QStringList{QStringLiteral("I:성공했습니다.")});
    }

    // Nothing checked: the panels' rider is deselected and his marker reset.
    void nothingCheckedDeselects()
    {
        show(mapOrder(QStringLiteral("D1"), QStringLiteral("2001")), QStringLiteral("N"));
        // The rider and the label are given values first, so that their clearing shows in the
        // checks below.
        m_board->selection.FLastWkCode = QStringLiteral("W1");
        m_board->selection.label = QStringLiteral("김배송 0/0");
        m_host->run([&] { m_host->actions.dispatchChecked(); });
        QVERIFY(m_services.calls.isEmpty());
        QVERIFY(m_board->selection.FLastWkCode.isEmpty());
        QVERIFY(m_board->selection.label.isEmpty());
    }

    // "대기해제" through the panels' focused waiting order: the row shows it requested again.
    void releaseRewritesTheRow()
    {
        const PA1Order o = mapOrder(QStringLiteral("D5"), QStringLiteral("1002"));
        show(o);
        m_board->waiting.FO_ORD_NO = QStringLiteral("D5");
        m_board->waiting.FO_ORD_STATUS_CD = QStringLiteral("1002");
        m_board->waiting.FO_ORD_TYPE_CD = QStringLiteral("1001");
        // Answers the question whether the waiting grid has the focus, as there is no widget here
        // to hold it.
        m_host->waitingFocused = [] { return true; };
        m_host->run([&] { m_host->actions.releaseWaiting(); });
        // The request carries the old state 1002 and then 1003, while the row and the focused
        // order end at 2001; the code sent and the code shown differ.
        QCOMPARE(m_services.calls,
                 QStringList{"CS01_11_V03 D5" + S + "tester" + S + "5" + S + "1002" + S + "1003" + S + S + S});
        QCOMPARE(m_board->waiting.FO_ORD_STATUS_CD, QStringLiteral("2001"));
        const int row = m_board->waiting.waitingRow(QStringLiteral("D5"));
        QCOMPARE(m_board->waiting.model()->text(row, QStringLiteral("DMO_ORD_STATUS")), QStringLiteral("2001"));
    }

    // F4 takes the panels' selected rider as the rider of the rider menu.
    void f4TakesTheSelectedRider()
    {
        m_board->selection.FLastWkCode = QStringLiteral("W2");
        // Another rider beforehand, so that W2 in the check must have come from the selected one.
        m_board->selection.FSELECT_WK_CODE = QStringLiteral("W1");
        m_host->run([&] { m_host->keys.functionKey(4); });
        QCOMPARE(m_board->selection.FSELECT_WK_CODE, QStringLiteral("W2"));
    }

    // "강제\n퇴근" of the selected rider: once the server took him off duty, none of his orders stays on the
    // rider-order panel (nor focused there for the next action) and the all-riders page is built again; a
    // refused send-off leaves the panel as it was.
    void forcedClockOutEmptiesTheRiderOrders_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void forcedClockOutEmptiesTheRiderOrders()
    {
        QFETCH(bool, accepted);
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("D101"), QStringLiteral("3001")));
        giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("D102"), QStringLiteral("3003")));
        riderOf(QStringLiteral("W1")).ConnectYN = QStringLiteral("N"); // the button shows for him
        m_board->selection.FLastWkCode = QStringLiteral("W1");
        // Fills the rider-order panel from W1's two orders. The two checks after it make sure that
        // there is something to empty and that the button is shown.
        m_board->selection.proc_WorkOrder(QStringLiteral("W1"), false);
        QCOMPARE(m_board->selection.model()->rowCount(), 2);
        QVERIFY(m_board->selection.leaveVisible);
        m_board->selection.FORDER_NO = QStringLiteral("D101");
        m_board->selection.FSTATUS_CD = QStringLiteral("3001");
        int rebuilt = 0;
        // Counts the rebuilds asked for. The hook refers to a local variable, and init() makes a
        // new host for the next row, so it is not carried over.
        m_host->view.rebuildAllRidersHook = [&rebuilt] { ++rebuilt; };
        // Just the refusal has to be queued, since an empty queue already means acceptance.
        if (!accepted)
            m_services.results << QStringLiteral("0") + S + QStringLiteral("퇴근 처리할 수 없는 배송원입니다.");

        m_host->run([&] { m_host->actions.sendRiderOffDuty(); });

        QCOMPARE(m_services.calls.size(), 1);
        QVERIFY(m_services.calls.first().startsWith(QStringLiteral("CS07_39_V01 W1") + S + QStringLiteral("0002")));
        // One set of checks serves both rows. Accepted empties the panel, the focused order and
        // the rider, hides the button and rebuilds once; refused keeps both orders and the
        // selection and brings up a box.
        QCOMPARE(m_board->selection.model()->rowCount(), accepted ? 0 : 2);
        QCOMPARE(m_board->selection.FORDER_NO.isEmpty(), accepted);
        QCOMPARE(m_board->selection.FLastWkCode.isEmpty(), accepted);
        QCOMPARE(m_board->selection.leaveVisible, !accepted);
        QCOMPARE(rebuilt, accepted ? 1 : 0);
        QCOMPARE(m_services.boxes.isEmpty(), accepted);
    }

    // "발주가맹점으로 전화주세요." names the phone of the store of the order the row click chose, found by its
    // number in the rider-order grid, whichever row is current when the item runs; nothing goes for an order
    // the grid no longer lists.
    void storePresetNamesTheClickedOrdersStore_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("first row") << "O1" << QStringList{"send 0311110000"};
        QTest::newRow("second row") << "O2" << QStringList{"send 0322220000"};
        QTest::newRow("no longer listed") << "O3" << QStringList{};
    }
    void storePresetNamesTheClickedOrdersStore()
    {
        QFETCH(QString, clicked);
        QFETCH(QStringList, sent);
        // A store's record and its code are appended together, so they stand at the same position
        // in ST_LIST and gsl_StNo.
        for (const auto &[code, tel] : {std::pair{"S1", "0311110000"}, std::pair{"S2", "0322220000"}}) {
            TST_LIST st;
            st.ST_CODE = QString::fromLatin1(code);
            st.ST_TEL = QString::fromLatin1(tel);
            ST_LIST.append(st);
            gsl_StNo.append(QString::fromLatin1(code));
        }
        MapGridModel *orders = m_board->selection.model();
        for (const auto &[no, store] : {std::pair{"O1", "S1"}, std::pair{"O2", "S2"}}) {
            const int r = orders->appendRow({});
            orders->setValue(r, QStringLiteral("CTV_WK_ORD_ORD_NO"), QString::fromLatin1(no));
            orders->setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QString::fromLatin1(store));
        }
        // The clicked order is given by number alone; no current row is set. For O2 the way leads
        // from its row to store S2 and on to 0322220000; O3 has no row, so nothing is sent.
        m_board->selection.FORDER_NO = clicked;
        m_board->selection.FWORK_CODE = QStringLiteral("W1");
        m_host->riderOrderFocused = [] { return true; };
        m_host->run([&] { m_host->keys.sendOrderPreset(5, QStringLiteral("발주가맹점으로 전화주세요.")); });
        QCOMPARE(m_desk.events, sent);
    }

    void lockFlag_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("flag"); // "-" none
        // D2 comes first among the types, so its group's "N" counts, although the group of D1 says
        // "Y" and stands first in the groups: the order of the types decides.
        QTest::newRow("first type's group") << QStringList{"D2", "D1"} << "N";
        QTest::newRow("no group for the type") << QStringList{"D9"} << "-";
        QTest::newRow("no type checked") << QStringList{} << "-";
    }
    void lockFlag()
    {
        QFETCH(QStringList, types);
        QFETCH(QString, flag);
        QVector<TDVRY_GRP_INFO> groups(2);
        groups[0].DVRY_TYPE_CD = QStringLiteral("D1");
        groups[0].DVRY_LOCKTIME_CTH_YN = QStringLiteral("Y");
        groups[1].DVRY_TYPE_CD = QStringLiteral("D2");
        groups[1].DVRY_LOCKTIME_CTH_YN = QStringLiteral("N");
        // Without a matching group the result holds no value, which value_or() turns into the "-"
        // of the data rows, so that it cannot be mistaken for "Y" or "N".
        const auto got = lockCthOfCheckedType(types, groups);
        QCOMPARE(got.value_or(QStringLiteral("-")), flag);
    }
};

QTEST_MAIN(TestMapActionHost)
#include "tst_mapactionhost.moc"
