// The map board's action controls on a window: function keys act on their press only and by their real
// key (typing "z" never dispatches, Shift+F5 is F5), the dispatch button and the menus reach their actions,
// and the menus show the items the order's state allows.

#include "checkedfakes.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "mapboardfixtures.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

const QString S = QStringLiteral("\u2502");

// Answers the actions in place of the server and the message boxes. Calls and texts are written
// down and each request succeeds, so a test sees what would have been sent or shown.
struct Services : MapActionServices
{
    QStringList calls, boxes;
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}");
    }
    kv::CheckedOutcome callChecked(const QString &proc, const QString &, const QString &, const QString &,
                                   const QString &params) override
    {
        calls << proc + QLatin1Char(' ') + params;
        return kv::test::checkedOf(QStringLiteral("1"));
    }
    // A box is kept as its kind, a colon and its text, and is answered with 1 at once, so no
    // dialog blocks the test.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &) override {}
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(10, 30)); }
    void reloadOrders() override {}
};

struct Desk : MapDeskServices
{
    QStringList events;
    void openModify(const QString &no, const QString &, const QString &, const QString &, const QString &,
                    const QString &) override
    {
        events << QStringLiteral("modify ") + no;
    }
    void openCourierModify(const QString &, const QString &, const QString &, const QString &) override {}
    void sendRiderText(int tag, const QString &msg, const QString &wk) override
    {
        // The tag goes in first and the two texts in one arg() call, so a percent sign followed by
        // a digit inside the message is not taken for a placeholder.
        events << QStringLiteral("wkmsg %1 %2 %3").arg(tag).arg(msg, wk);
    }
    void sendMessage(const TMSG_LIST &m) override { events << QStringLiteral("send ") + m.MSG_TITLE; }
    void openCompose(const TMSG_LIST &m, const QString &, const QString &, bool) override
    {
        events << QStringLiteral("compose ") + m.RCV_GRP_CODE.str();
    }
    void openRiderChoiceChecked(const std::function<QList<kv::orders::CheckedOrder>()> &) override
    {
        events << QStringLiteral("riderChoice");
    }
};

} // namespace

class TestMapActionControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLogFolders> m_folder;
    std::unique_ptr<RecordingPanelMap> m_drawing;
    std::unique_ptr<MapBoardLogic> m_logic;
    std::unique_ptr<QWidget> m_window;
    MapPanelViews m_views;
    // The panels and the controls are built anew in init() on m_window's widgets; neither pointer
    // may be used once cleanup() has destroyed the window.
    MapPanels *m_panels = nullptr;
    MapActionControls *m_controls = nullptr;
    Services m_services;
    Desk m_desk;

    // Makes an empty panel with a layout of its own, so that further widgets can be put inside it.
    // The parent must already have a layout, since the panel is added to that.
    static QWidget *box(QWidget *parent, const char *name)
    {
        auto *w = new QWidget(parent);
        w->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(w);
        parent->layout()->addWidget(w);
        return w;
    }
    static QTableView *grid(QWidget *parent, const char *name)
    {
        auto *v = new QTableView(parent);
        v->setObjectName(QString::fromLatin1(name));
        parent->layout()->addWidget(v);
        return v;
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Clears the globals before the lines below fill them with the branch, the user and one
        // rider; done later, it would wipe them.
        kv::resetGlobals();
        m_folder = std::make_unique<TempLogFolders>();
        gsl_SelBrCode = QStringList{QStringLiteral("B1")};
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
        addRider(rider(QStringLiteral("W1"), QStringLiteral("김철수")));
        m_drawing = std::make_unique<RecordingPanelMap>();
        m_logic = std::make_unique<MapBoardLogic>(*m_drawing);
        m_logic->ready = true;
        m_services = Services();
        m_desk = Desk();

        m_window = std::make_unique<QWidget>();
        new QVBoxLayout(m_window.get());
        m_views.riderTools = box(m_window.get(), "pnlRiderTools");
        m_views.riders = grid(m_window.get(), "CTV_DVRY");
        m_views.readyTools = box(m_window.get(), "pnlReadyTools");
        m_views.waiting = grid(m_window.get(), "cxGridDvryMultiOrder");
        m_views.mapTools = box(m_window.get(), "pnlMapTools");
        m_views.cxlb_Wk_Info = new QLabel(m_views.mapTools);
        m_views.pnlWorkBaecha = box(m_window.get(), "pnlWorkBaecha");
        m_views.riderOrders = grid(m_views.pnlWorkBaecha, "CTV_WK_ORD");
        m_views.mapPanel = box(m_window.get(), "Panel1");
        m_views.mapPanel->setFocusPolicy(Qt::StrongFocus);
        m_panels = new MapPanels(*m_logic, m_views, m_window.get());
        m_controls = new MapActionControls(*m_logic, *m_panels, m_views, m_services, m_desk, m_window.get());
        // One reason, as caption and code. menuItems() counts on a single entry and on "R01" being
        // sent for it.
        m_controls->buildCancelReasons({{QStringLiteral("고객취소"), QStringLiteral("R01")}});
        m_window->resize(900, 900);
        m_window->show();
        m_window->activateWindow();
        // hasFocus() is true only in the active window, so the focus checks need this wait. If it
        // fails, init() returns early and QtTest does not run the test function.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_logic->riders.proc_AllWorkFirstRead();
    }
    void cleanup()
    {
        // The window goes first: the panels and controls were built with references to the logic,
        // which must still exist while the window is torn down.
        m_window.reset();
        m_logic.reset();
        kv::resetGlobals();
    }

    // Keys typed into a search box: characters stay text, F11 dispatches (here: no rider selected).
    void keysActByTheirRealKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The message the key must bring up; empty means none. A message shows that the key
        // reached its action, which then stops for lack of a selected rider or order.
        QTest::addColumn<QString>("box");
        QTest::newRow("z") << int(Qt::Key_Z) << int(Qt::NoModifier) << "";
        QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << "I:선택된 기사가 없습니다.";
        QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "I:선택된 주문이 없습니다.";
        QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << "I:선택된 주문이 없습니다.";
    }
    void keysActByTheirRealKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, box);
        QLineEdit *edit = m_panels->edtWorkControlEaAddr;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An empty text has to become an empty list; QStringList{box} would hold one empty string
        // and not match.
        QCOMPARE(m_services.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QVERIFY(m_services.calls.isEmpty());
    }

    // A press handed on by the map page acts once; its release and a "z" do nothing.
    void pagePressesActOnce()
    {
        // keyClick() would send press and release together, so the events are built by hand to
        // tell them apart. They can live on the stack: sendEvent() delivers at once and does not
        // take ownership.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
        QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QCoreApplication::sendEvent(m_window.get(), &press);
        QCoreApplication::sendEvent(m_window.get(), &release);
        QCoreApplication::sendEvent(m_window.get(), &z);
        QCOMPARE(m_services.boxes, QStringList{QStringLiteral("I:선택된 기사가 없습니다.")});
    }

    // F1 puts the cursor in the rider-name box; after typing, the second F1 clears the search and keeps it.
    void f1TwiceClearsTheSearch()
    {
        // Sent to the window, not to the box, so the focus found next comes from F1 itself.
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        QVERIFY(m_panels->edtWorkControlWkName->hasFocus());
        QTest::keyClicks(m_panels->edtWorkControlWkName, QStringLiteral("kim"));
        QTest::keyClick(m_panels->edtWorkControlWkName, Qt::Key_F1);
        QVERIFY(m_panels->edtWorkControlWkName->text().isEmpty());
        QVERIFY(m_panels->edtWorkControlWkName->hasFocus());
    }

    // The dispatch button sends the checked waiting order to the selected rider.
    void dispatchButton()
    {
        const PA1Order o = mapOrder(QStringLiteral("D1"), QStringLiteral("2001"));
        // The order has to stand in the global lists and as a grid row: it is listed, then a row
        // is appended, filled from the order and ticked in DMO_ORD_CHK, the column that marks it
        // as checked.
        addWaiting(o);
        const int row = m_logic->waiting.appendWaiting(QStringLiteral("D1"));
        m_logic->waiting.SetReadyCallUpdate(row, o);
        m_logic->waiting.model()->setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        m_logic->selection.FLastWkCode = QStringLiteral("W1");
        m_controls->btnWorkMultiBaecha->click();
        // The fields are order number, user, "5", rider, an empty one and "1", with a closing
        // separator.
        QCOMPARE(m_services.calls, QStringList{"CS01_18_V03 D1" + S + "tester" + S + "5" + S + "W1" + S + S + "1" + S});
        // The fake's success reply makes the order leave both the global list and the grid, where
        // -1 says that there is no such row.
        QVERIFY(!gsl_A1OrdNo.contains(QStringLiteral("D1")));
        QCOMPARE(m_logic->waiting.waitingRow(QStringLiteral("D1")), -1);
    }

    // The menus: the cancel reasons send their code, the presets their captions.
    void menuItems()
    {
        // Set by hand as a chosen rider's order; the cancel item below sends the order number and
        // the current state 3001 from here.
        m_logic->selection.FORDER_NO = QStringLiteral("260302000123");
        m_logic->selection.FSTATUS_CD = QStringLiteral("3001");
        m_logic->selection.FWORK_CODE = QStringLiteral("W1");
        m_logic->selection.FSELECT_WK_CODE = QStringLiteral("W1");
        const QList<QAction *> reasons = m_controls->NEtcOrderCancel->actions();
        QCOMPARE(reasons.size(), 1);
        reasons.constFirst()->trigger();
        QCOMPARE(m_services.calls, QStringList{"CS01_11_V03 260302000123" + S + "tester" + S + "5" + S + "3001" + S +
                                               "4002" + S + "R01" + S + S});
        m_window->findChild<QAction *>(QStringLiteral("N3"))->trigger();
        m_controls->PopupMenu1->findChild<QAction *>(QStringLiteral("N22"))->trigger();
        m_controls->PopupMenu1->findChild<QAction *>(QStringLiteral("N26"))->trigger();
        // Of the two blanks before W1, one ends the message itself and one comes from Desk's
        // format. The outer parentheses keep the list's commas from splitting the macro's
        // arguments.
        QCOMPARE(m_desk.events,
                 (QStringList{"send 안전운행해주세요.", "wkmsg 3 대기자 콜수행해주세요.  W1", "compose W1"}));
    }

    // The waiting-order menu offers the change that fits; a stale "대기해제" is refused.
    void waitingMenu()
    {
        m_logic->waiting.FO_ORD_NO = QStringLiteral("D1");
        m_logic->waiting.FO_ORD_STATUS_CD = QStringLiteral("2001");
        // Triggered directly, without opening the menu, so the action itself has to check the
        // state when it runs: 2001 is refused with a box and nothing is sent.
        m_controls->mnMultiOrderWaitCancel->trigger();
        QCOMPARE(m_services.boxes, QStringList{QStringLiteral("I:대기인 주문만 대기해제 할 수 있습니다.")});
        QVERIFY(m_services.calls.isEmpty());
    }
};

// The tests show real widgets and rely on focus, so they need a GUI application and not a guiless
// main.
QTEST_MAIN(TestMapActionControls)
#include "tst_mapactioncontrols.moc"
