// The grid click handlers without a window: which click selects an order, opens the menu or the bundle
// window, toggles an order on the order-driven dispatch board's map, and which double-click opens which
// modify page with which values.

#include "../gridclickfakes.h"
#include "orders/grids/gridclicks.h"
#include "testenv.h"

#include <QTest>

using kv::orders::ClickGrid;
using kv::orders::ClickOutcome;
using kv::orders::ClickRow;
using kv::orders::GridClicks;
using kv::test::RecordingGridServices;

// Both types travel through the data tables as QVariants, which addColumn and QFETCH can only do
// once the type is declared here. The macro specialises a template, so it stands outside any
// namespace.
Q_DECLARE_METATYPE(ClickOutcome)
Q_DECLARE_METATYPE(ClickGrid)

namespace {

// The three states the board can be in when a click arrives. The tables carry them as int, so this
// enum needs no metatype declaration.
enum class Board
{
    Closed,
    // The board exists but is not on screen. The live grid's Ctrl+click treats this differently
    // from Closed: it opens the board and goes on to toggle the order in the same click.
    Hidden,
    Showing
};

// Builds a row in which only the order number, status and type vary. The type defaults to 1001,
// which opens a page in the live grid but not in the same-day grid; some tests below rely on that.
ClickRow order(const QString &ordNo, const QString &status, const QString &type = QStringLiteral("1001"))
{
    ClickRow r;
    r.ordNo = ordNo;
    r.status = status;
    r.ordType = type;
    // The leading zeros are deliberate: the expected page calls carry 42, so the handler has to
    // pass the number and not the text.
    r.todayAllNo = QStringLiteral("0042");
    r.stCode = QStringLiteral("S1");
    r.shareGroup = QStringLiteral("1");
    // Differs from shareGroup on purpose. No expected call contains G7, so a handler that passed
    // this field in place of the other would fail the comparison.
    r.grpNo = QStringLiteral("G7");
    return r;
}

// Translates the state into the fake's two flags: Closed gives false/false, Hidden true/false,
// Showing true/true. Call it before the click, since the handler decides by these flags.
void setBoard(RecordingGridServices &s, Board b)
{
    s.boardExists = b != Board::Closed;
    s.boardShowing = b == Board::Showing;
}

// A known store with its name loaded, so that a double-click asks nothing of the store list.
void knownStore(const QString &code)
{
    // gsl_StNo and ST_LIST are parallel lists: the code and its row must sit at the same index, so
    // both are appended together.
    gsl_StNo.append(code);
    TST_LIST st;
    st.ST_CODE = code;
    // The name must not be empty. A row without one counts as not loaded, and the double-click
    // would then record a GetStInfo call.
    st.ST_NAME = QStringLiteral("가게");
    ST_LIST.append(st);
}

} // namespace

// Each test builds a GridClicks on a RecordingGridServices, calls one or more handlers with a
// plain ClickRow, then compares three things: the returned outcome, the selection fields and the
// strings the fake recorded in calls. QtTest pairs a slot with the slot of the same name ending in
// _data and runs it once per table row. The stores live in globals, so init and cleanup keep the
// runs apart.
class TestGridClicks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // init runs before each test function and each data row. The reset comes first so that S1
        // is the only known store; the store counts of 2 and 3 further down depend on that.
        kv::resetGlobals();
        knownStore(QStringLiteral("S1"));
    }
    // Runs after a failed test too, so stores a test appended to the globals do not leak into the
    // next one.
    void cleanup() { kv::resetGlobals(); }

    // mark: the check mark the click leaves on the row (-1: the click does not touch it); onMap: the board
    // lists the order before the click.
    void liveCellClick_data()
    {
        // Button, keys and board state are held as int and cast back in the test, so ClickOutcome
        // is the only column type here that needs declaring above.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("board");
        QTest::addColumn<bool>("onMap");
        QTest::addColumn<QString>("status");
        QTest::addColumn<ClickOutcome>("outcome");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QStringList>("calls");

        // Typed as int on purpose: QtTest checks the type of each value against its column, and a
        // bare Qt enum would not match addColumn<int>. The values written inline below are wrapped
        // in int() for the same reason.
        const int L = Qt::LeftButton, R = Qt::RightButton;
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier, altCtrl = Qt::AltModifier | Qt::ControlModifier;
        const int showing = int(Board::Showing), closed = int(Board::Closed);
        const QString req = QStringLiteral("2001");
        QTest::newRow("left selects only")
            << L << none << showing << false << req << ClickOutcome::None << -1 << QStringList();
        // With no board there is nothing to toggle on yet, so the click stops after OpenBoard and
        // leaves the check mark alone. A second click does the toggling.
        QTest::newRow("ctrl+left, board closed: only opens it")
            << L << ctrl << closed << false << req << ClickOutcome::None << -1 << QStringList{"OpenBoard"};
        // The order of the two calls is part of the expectation: the board is opened first and
        // hears of the order second.
        QTest::newRow("ctrl+left, board hidden: opens it, toggles, marks")
            << L << ctrl << int(Board::Hidden) << false << req << ClickOutcome::None << 1
            << QStringList{"OpenBoard", "Map D1 1"};
        QTest::newRow("ctrl+left, board showing: toggles on and marks")
            << L << ctrl << showing << false << req << ClickOutcome::None << 1 << QStringList{"Map D1 1"};
        // The recorded call is the same as for adding, because the map call is a toggle. Only the
        // mark tells the direction: 0 means the callback received false.
        QTest::newRow("ctrl+left on a listed order: toggles off and unmarks")
            << L << ctrl << showing << true << req << ClickOutcome::None << 0 << QStringList{"Map D1 1"};
        // The gesture does not look at the status. The check box does: checking a 3001 order there
        // leaves the map unchanged.
        QTest::newRow("ctrl+left on a dispatched order toggles all the same")
            << L << ctrl << showing << false << QStringLiteral("3001") << ClickOutcome::None << 1
            << QStringList{"Map D1 1"};
        // Ctrl has to be the only real modifier. With Shift added the click just selects.
        QTest::newRow("ctrl+shift+left is no map gesture")
            << L << ctrlShift << showing << false << req << ClickOutcome::None << -1 << QStringList();
        // Qt reports the keypad as a modifier bit, so a plain comparison with ControlModifier
        // would fail here. The bit has to be ignored before the keys are compared.
        QTest::newRow("keypad flag does not count as a key")
            << L << int(Qt::ControlModifier | Qt::KeypadModifier) << showing << false << req << ClickOutcome::None << 1
            << QStringList{"Map D1 1"};
        QTest::newRow("right opens the menu")
            << R << none << closed << false << req << ClickOutcome::Menu << -1 << QStringList();
        QTest::newRow("ctrl+right opens the menu")
            << R << ctrl << closed << false << req << ClickOutcome::Menu << -1 << QStringList();
        // Alt+right is the one right-click gesture that depends on the status: 2001 gives Bundle,
        // while 3001 in the next case gives None and does not fall back to the menu.
        QTest::newRow("alt+right on a request: bundle")
            << R << alt << closed << false << req << ClickOutcome::Bundle << -1 << QStringList();
        QTest::newRow("alt+right on another status: nothing")
            << R << alt << closed << false << QStringLiteral("3001") << ClickOutcome::None << -1 << QStringList();
        // Status 3001 makes the case telling: read as Alt+right it would give None, so Menu shows
        // that the extra Ctrl cancels the Alt gesture.
        QTest::newRow("alt+ctrl+right is a plain menu click")
            << R << altCtrl << closed << false << QStringLiteral("3001") << ClickOutcome::Menu << -1 << QStringList();
        QTest::newRow("middle does nothing")
            << int(Qt::MiddleButton) << none << showing << false << req << ClickOutcome::None << -1 << QStringList();
    }
    void liveCellClick()
    {
        QFETCH(int, button);
        QFETCH(int, keys);
        QFETCH(int, board);
        QFETCH(bool, onMap);
        QFETCH(QString, status);
        QFETCH(ClickOutcome, outcome);
        QFETCH(int, mark);
        QFETCH(QStringList, calls);

        RecordingGridServices services;
        setBoard(services, Board(board));
        // Puts the order on the map directly in the fake, so that calls stays empty until the
        // click.
        if (onMap)
            services.listed << QStringLiteral("D1");
        GridClicks clicks(&services);
        // A stale value, so that the last check shows the click replaced the selection and did not
        // merely find it right.
        clicks.FSELECT_ORD_NO = QStringLiteral("OLD");
        const ClickRow row = order(QStringLiteral("D1"), status);
        // Collects every call of the callback instead of the last value, so a mark set twice, or
        // set when it should not be touched, fails as well.
        QList<bool> marks;
        QStringList before;
        const ClickOutcome got =
            clicks.CTV_MAINCellClick(Qt::MouseButton(button), Qt::KeyboardModifiers(keys), &row, [&](bool on) {
                marks << on;
                // Takes a snapshot of the recorded calls at the moment the mark is set.
                before = services.calls; // the mark follows the map: set after the board heard of the order
            });
        QCOMPARE(got, outcome);
        // Turns the column into the expected callback calls: -1 gives an empty list, 1 gives
        // {true}, 0 gives {false}.
        QCOMPARE(marks, mark < 0 ? QList<bool>() : QList<bool>{mark == 1});
        // The snapshot must already equal the full list of calls, which proves that nothing was
        // sent to the services after the mark. In the hidden board case it holds both OpenBoard
        // and the map call.
        if (mark >= 0)
            QCOMPARE(before, calls);
        QCOMPARE(services.calls, calls);
        QCOMPARE(clicks.FSELECT_ORD_NO, QStringLiteral("D1")); // every click selects the focused order
    }

    // The edge case of the three gestures in a row: open, check and put on the map, uncheck and take off.
    void ctrlClicksInARowOpenThenToggle()
    {
        // setBoard is not called: the fake starts with the board closed, which the first click's
        // OpenBoard confirms. The fake carries the board state and the listed orders from one
        // click to the next.
        RecordingGridServices services;
        GridClicks clicks(&services);
        const ClickRow row = order(QStringLiteral("D9"), QStringLiteral("2001"));
        bool checked = false;
        // Stands in for the grid's check box: the callback stores the mark the way a row would
        // keep it.
        const auto click = [&] {
            clicks.CTV_MAINCellClick(Qt::LeftButton, Qt::ControlModifier, &row, [&](bool on) { checked = on; });
        };
        click();
        QCOMPARE(services.calls, QStringList{"OpenBoard"});
        QVERIFY(!checked);
        QVERIFY(services.listed.isEmpty());
        click();
        QVERIFY(checked);
        // The second click now finds the board open and goes through to the map, where the fake
        // lists D9. The third sends the same toggle and takes it off again.
        QCOMPARE(services.listed, QStringList{"D9"});
        click();
        QVERIFY(!checked);
        QVERIFY(services.listed.isEmpty());
    }

    // Covers the two things a handler may lack, first the services and then the focused row.
    // Neither may crash, open anything or set a mark.
    void clicksWithoutARowOrServices()
    {
        GridClicks clicks; // no services installed: logged, nothing opens
        clicks.FSELECT_ORD_NO = QStringLiteral("OLD");
        const ClickRow row = order(QStringLiteral("D1"), QStringLiteral("2001"));
        bool marked = false;
        QCOMPARE(clicks.CTV_MAINCellClick(Qt::LeftButton, Qt::ControlModifier, &row, [&](bool) { marked = true; }),
                 ClickOutcome::None);
        QVERIFY(!marked);
        // The row alone would qualify, as a live 1001 with the left button, so the false comes
        // from the missing services.
        QVERIFY(!clicks.openModifyPage(ClickGrid::Live, Qt::LeftButton, {}, &row));

        RecordingGridServices services;
        clicks.setServices(&services);
        // Set afresh, so that the check below does not depend on what the earlier click, which had
        // a row, left behind.
        clicks.FSELECT_ORD_NO = QStringLiteral("OLD");
        // No focused row: the selection stays, no gesture reaches the board, a right click still asks the
        // menu rules (which refuse without a row).
        QCOMPARE(clicks.CTV_MAINCellClick(Qt::LeftButton, Qt::ControlModifier, nullptr, {}), ClickOutcome::None);
        // Alt+right yields Bundle for a row with status 2001. With no row there is no status to
        // qualify, so the result is None.
        QCOMPARE(clicks.CTV_MAINCellClick(Qt::RightButton, Qt::AltModifier, nullptr, {}), ClickOutcome::None);
        QCOMPARE(clicks.FSELECT_ORD_NO, QStringLiteral("OLD"));
        QVERIFY(services.calls.isEmpty());
        QVERIFY(!clicks.openModifyPage(ClickGrid::Live, Qt::LeftButton, {}, nullptr));
    }

    // The completed grid keeps its selection in FSELECT_ORD_NO_COMP, while the store grid shares
    // FSELECT_ORD_NO with the live grid. The checks in between make sure that neither grid writes
    // the other's field.
    void completedAndStoreClicks()
    {
        RecordingGridServices services;
        GridClicks clicks(&services);
        const ClickRow done = order(QStringLiteral("C1"), QStringLiteral("4001"));
        const ClickRow store = order(QStringLiteral("T1"), QStringLiteral("1001"));

        QCOMPARE(clicks.CTV_MAIN_COMPCellClick(Qt::LeftButton, &done), ClickOutcome::None);
        QCOMPARE(clicks.FSELECT_ORD_NO_COMP, QStringLiteral("C1"));
        QCOMPARE(clicks.CTV_MAIN_COMPCellClick(Qt::RightButton, &done), ClickOutcome::Menu);
        QVERIFY(clicks.FSELECT_ORD_NO.isEmpty());

        // A plain left click on a store order selects nothing; a right click selects it and opens the menu.
        QCOMPARE(clicks.CTV_TAKEOUTCellClick(Qt::LeftButton, &store), ClickOutcome::None);
        QVERIFY(clicks.FSELECT_ORD_NO.isEmpty());
        QCOMPARE(clicks.CTV_TAKEOUTCellClick(Qt::RightButton, &store), ClickOutcome::Menu);
        QCOMPARE(clicks.FSELECT_ORD_NO, QStringLiteral("T1"));
        // The store clicks must leave the completed grid's selection as it was.
        QCOMPARE(clicks.FSELECT_ORD_NO_COMP, QStringLiteral("C1"));
        QVERIFY(services.calls.isEmpty());
    }

    // Only Up and Down select, in both grids. The other keys listed here leave the selection field
    // empty.
    void arrowKeysSelect_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selects");
        QTest::newRow("live up") << false << int(Qt::Key_Up) << true;
        QTest::newRow("live down") << false << int(Qt::Key_Down) << true;
        QTest::newRow("live page down") << false << int(Qt::Key_PageDown) << false;
        QTest::newRow("live left") << false << int(Qt::Key_Left) << false;
        QTest::newRow("completed down") << true << int(Qt::Key_Down) << true;
        QTest::newRow("completed home") << true << int(Qt::Key_Home) << false;
    }
    void arrowKeysSelect()
    {
        QFETCH(bool, completed);
        QFETCH(int, key);
        QFETCH(bool, selects);
        // No services are installed: the key handlers only write the selection and ask nothing of
        // the board.
        GridClicks clicks;
        const ClickRow row = order(QStringLiteral("K1"), QStringLiteral("2001"));
        if (completed)
            clicks.CTV_MAIN_COMPKeyUp(key, &row);
        else
            clicks.CTV_MAINKeyUp(key, &row);
        QCOMPARE(completed ? clicks.FSELECT_ORD_NO_COMP : clicks.FSELECT_ORD_NO,
                 selects ? QStringLiteral("K1") : QString());
        // The grid that did not get the key must keep an empty selection.
        QVERIFY((completed ? clicks.FSELECT_ORD_NO : clicks.FSELECT_ORD_NO_COMP).isEmpty());
        // No focused row: nothing to select.
        clicks.CTV_MAINKeyUp(Qt::Key_Down, nullptr);
        // A null row keeps the old selection and does not clear it: the field is still K1 after a
        // live Up or Down and still empty in the other cases.
        QCOMPARE(clicks.FSELECT_ORD_NO, !completed && selects ? QStringLiteral("K1") : QString());
    }

    // listed says whether the map has the order before the change, mapped whether a map call is
    // expected. Checking adds an order only if its status is 2001 or 2002 and it is not listed;
    // unchecking removes a listed order whatever its status.
    void checkBox_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("now");
        QTest::addColumn<int>("board");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("mapped");
        const int showing = int(Board::Showing);
        QTest::newRow("checked request, not on the map: added") << "2001" << true << showing << false << true;
        QTest::newRow("checked 2002, not on the map: added") << "2002" << true << showing << false << true;
        // The map call toggles, so sending it for an order already listed would take the order
        // off. The handler has to compare the wanted state with the map first.
        QTest::newRow("checked request already on the map") << "2001" << true << showing << true << false;
        QTest::newRow("checked dispatched order: map unchanged") << "3001" << true << showing << false << false;
        QTest::newRow("checked waiting order: map unchanged") << "1002" << true << showing << false << false;
        // Uses 3001 to show that the status limit holds for adding only: an order dispatched in
        // the meantime can still be taken off.
        QTest::newRow("unchecked and on the map: removed") << "3001" << false << showing << true << true;
        QTest::newRow("unchecked, not on the map") << "2001" << false << showing << false << false;
        // Unlike Ctrl+click, the check box neither opens a hidden board nor sends it anything.
        QTest::newRow("board hidden") << "2001" << true << int(Board::Hidden) << false << false;
        QTest::newRow("board closed") << "2001" << true << int(Board::Closed) << false << false;
    }
    void checkBox()
    {
        QFETCH(QString, status);
        QFETCH(bool, now);
        QFETCH(int, board);
        QFETCH(bool, listed);
        QFETCH(bool, mapped);
        RecordingGridServices services;
        setBoard(services, Board(board));
        if (listed)
            services.listed << QStringLiteral("D1");
        GridClicks clicks(&services);
        const ClickRow row = order(QStringLiteral("D1"), status);
        clicks.CTV_MAIN_CHKPropertiesEditValueChanged(&row, now);
        QCOMPARE(services.calls, mapped ? QStringList{"Map D1 1"} : QStringList());
        // The row is selected even when the map stays untouched or the board is closed.
        QCOMPARE(clicks.FSELECT_ORD_NO, QStringLiteral("D1"));
        // The board is never opened by the check box.
        QCOMPARE(services.boardExists, board != int(Board::Closed));
    }

    void modifyPage_data()
    {
        QTest::addColumn<ClickGrid>("grid");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("type");
        // The one call expected, or an empty text when nothing may open. The fields start with the
        // order number and status; the fourth is todayAllNo as a number. The fifth is empty for
        // the live and completed grids, 2 for the store grid and 1009 for same-day and hub. The
        // last is filled for the live grid only. Quick calls end after the fourth.
        QTest::addColumn<QString>("call");

        const int L = Qt::LeftButton, R = Qt::RightButton, none = Qt::NoModifier;
        QTest::newRow("live 1001") << ClickGrid::Live << L << none << "1001"
                                   << "Modify D1|2001|1|42||1";
        QTest::newRow("live 1003") << ClickGrid::Live << L << none << "1003"
                                   << "Modify D1|2001|1|42||1";
        QTest::newRow("live 1004 quick") << ClickGrid::Live << L << none << "1004"
                                         << "Quick D1|2001|1|42";
        QTest::newRow("live 1007 quick") << ClickGrid::Live << L << none << "1007"
                                         << "Quick D1|2001|1|42";
        // Types 1000 and 1008 lie just outside the range of types that open a page here, so these
        // two cases guard both ends of it.
        QTest::newRow("live 1008 opens nothing") << ClickGrid::Live << L << none << "1008"
                                                 << "";
        QTest::newRow("live 1000 opens nothing") << ClickGrid::Live << L << none << "1000"
                                                 << "";
        // An empty type does not convert to a number and must open nothing. The store grid, which
        // ignores the type, opens with the same empty text.
        QTest::newRow("live type not a number") << ClickGrid::Live << L << none << ""
                                                << "";
        // The live grid accepts a double-click with either button, whereas the store and same-day
        // grids refuse the right one.
        QTest::newRow("live right button opens") << ClickGrid::Live << R << none << "1002"
                                                 << "Modify D1|2001|1|42||1";
        QTest::newRow("live ctrl: nothing") << ClickGrid::Live << L << int(Qt::ControlModifier) << "1001"
                                            << "";
        // Shift alone does not block the page. Ctrl does, also together with Shift, as the
        // completed grid's case shows.
        QTest::newRow("live shift opens") << ClickGrid::Live << L << int(Qt::ShiftModifier) << "1001"
                                          << "Modify D1|2001|1|42||1";
        QTest::newRow("completed passes no group") << ClickGrid::Completed << L << none << "1002"
                                                   << "Modify D1|2001|1|42||";
        QTest::newRow("completed quick") << ClickGrid::Completed << L << none << "1005"
                                         << "Quick D1|2001|1|42";
        QTest::newRow("completed ctrl+shift: nothing")
            << ClickGrid::Completed << L << int(Qt::ControlModifier | Qt::ShiftModifier) << "1001"
            << "";
        QTest::newRow("store any type") << ClickGrid::Store << L << none << ""
                                        << "Modify D1|2001|1|42|2|";
        QTest::newRow("store right button: nothing") << ClickGrid::Store << R << none << ""
                                                     << "";
        QTest::newRow("same-day 1009") << ClickGrid::SameDay << L << none << "1009"
                                       << "Modify D1|2001|1|42|1009|";
        QTest::newRow("same-day 1001 opens nothing") << ClickGrid::SameDay << L << none << "1001"
                                                     << "";
        QTest::newRow("same-day right button: nothing") << ClickGrid::SameDay << R << none << "1009"
                                                        << "";
        // The row still has 0042 and type 7101, yet the call has an empty number and 1009: the hub
        // grid replaces both and does not take them from the row.
        QTest::newRow("hub opens as 1009 without number") << ClickGrid::Hub << L << none << "7101"
                                                          << "Modify D1|2001|1||1009|";
        QTest::newRow("hub ctrl: nothing") << ClickGrid::Hub << L << int(Qt::ControlModifier) << "7101"
                                           << "";
    }
    void modifyPage()
    {
        QFETCH(ClickGrid, grid);
        QFETCH(int, button);
        QFETCH(int, keys);
        QFETCH(QString, type);
        QFETCH(QString, call);
        RecordingGridServices services;
        GridClicks clicks(&services);
        const ClickRow row = order(QStringLiteral("D1"), QStringLiteral("2001"), type);
        const bool opened = clicks.openModifyPage(grid, Qt::MouseButton(button), Qt::KeyboardModifiers(keys), &row);
        // The return value has to agree with what was recorded: true exactly when a page was
        // called for.
        QCOMPARE(opened, !call.isEmpty());
        // An exact match is possible because S1 is known with its name, so no store calls precede
        // the page call.
        QCOMPARE(services.calls, call.isEmpty() ? QStringList() : QStringList{call});
    }

    // Before a page opens, the order's store is made known: added when the session has no such store,
    // loaded when its row has no name yet. Hub legs skip the check.
    void modifyPageMakesTheStoreKnown_data()
    {
        QTest::addColumn<ClickGrid>("grid");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("calls");
        const QString page = QStringLiteral("Modify D1|2001|1|42||1");
        QTest::newRow("known with its name") << ClickGrid::Live << "S1" << QStringList{page};
        QTest::newRow("unknown: added and loaded")
            << ClickGrid::Live << "S7" << QStringList{"AddStNo S7", "GetStInfo S7", page};
        QTest::newRow("known without a name: loaded") << ClickGrid::Live << "S2" << QStringList{"GetStInfo S2", page};
        QTest::newRow("no store code: the page opens all the same") << ClickGrid::Live << "" << QStringList{page};
        // The row has the default type 1001, which the same-day grid refuses. The store calls are
        // recorded all the same, so the store check runs before the type is judged.
        QTest::newRow("a type that opens nothing still makes the store known")
            << ClickGrid::SameDay << "S7" << QStringList{"AddStNo S7", "GetStInfo S7"};
        QTest::newRow("hub: no store check") << ClickGrid::Hub << "S7" << QStringList{"Modify D1|2001|1||1009|"};
    }
    void modifyPageMakesTheStoreKnown()
    {
        QFETCH(ClickGrid, grid);
        QFETCH(QString, store);
        QFETCH(QStringList, calls);
        // Adds S2 at index 1 of both lists, with its name left empty, as the store that is known
        // but not loaded.
        gsl_StNo.append(QStringLiteral("S2"));
        TST_LIST nameless;
        nameless.ST_CODE = QStringLiteral("S2");
        ST_LIST.append(nameless);
        RecordingGridServices services;
        GridClicks clicks(&services);
        ClickRow row = order(QStringLiteral("D1"), QStringLiteral("2001"));
        row.stCode = store;
        // The result is ignored because it differs between the cases: the same-day one opens
        // nothing.
        clicks.openModifyPage(grid, Qt::LeftButton, {}, &row);
        QCOMPARE(services.calls, calls);
        // S1 from init and S2 from above make 2; adding the unknown S7 makes 3.
        QCOMPARE(gsl_StNo.count(), calls.contains(QStringLiteral("AddStNo S7")) ? 3 : 2);
    }

    // A store list out of step with its rows (more codes than rows) is logged, not read past its end.
    void storeListOutOfStepIsNotReadPastItsEnd()
    {
        // gsl_StNo now holds S1 and S5 but ST_LIST only S1's row, so S5 is found at index 1 of a
        // list with one entry.
        gsl_StNo.append(QStringLiteral("S5")); // a code without its row
        RecordingGridServices services;
        GridClicks clicks(&services);
        ClickRow row = order(QStringLiteral("D1"), QStringLiteral("2001"));
        row.stCode = QStringLiteral("S5");
        QVERIFY(clicks.openModifyPage(ClickGrid::Live, Qt::LeftButton, {}, &row));
        // The code was found, so no AddStNo, and there is no row whose name could be checked, so
        // no GetStInfo. The page opens regardless.
        QCOMPARE(services.calls, QStringList{"Modify D1|2001|1|42||1"});
    }

    void columnMoveRefillsTheSettingsList()
    {
        RecordingGridServices services;
        GridClicks clicks(&services);
        // Moving a column concerns the grid and not an order: the handler takes no row and makes a
        // single call.
        clicks.CTV_MAINColumnPosChanged();
        QCOMPARE(services.calls, QStringList{"GridLoad"});
    }
};

// Supplies main with an application object and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGridClicks)
#include "tst_gridclicks.moc"
