// The road test: the whole program against the local test server, as a user meets it. The composition root
// starts the program (kv::startProgram) and installs everything; the test installs no hook and no service
// of its own. The user logs in through the login window with the keyboard and the mouse and answers the
// keep-time window of a first login; then, while the event loop runs, the checks wait for what the user
// would see: live orders on the board that follow the server's changes, the stamp chain of the live
// requests, the completed tab, the rider panel and its counters, or for a call-centre agent the store-order tab.
//
// One program run per user kind. Every check of a run is made and reported, so a failing check does not
// hide the state of the ones after it; the run fails with the outcome of each check, the requests the
// server received and the rows of the grids concerned.

#include "callerid_server.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "courier/frm_accept_quick.h"
#include "demoaddresses.h"
#include "devices/cidbox.h"
#include "devices/cidserver.h"
#include "devices/receiptlayout.h"
#include "devices/receiptprint.h"
#include "devices/sounds.h"
#include "dispatch/classic/classicboard.h"
#include "dispatch/frm_work_control.h"
#include "dispatch/grouping/frm_work_control_group.h"
#include "dispatch/mapboard/frm_work_control2.h"
#include "dispatch/mapboard/mapactioncontrols.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapwaiting.h"
#include "dispatch/mappage.h"
#include "dispatch/orderboard/orderboard.h"
#include "dispatch/orderboard/ridercardview.h"
#include "dispatch/orderpins.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/messages.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/services.h"
#include "foundation/system/standins.h"
#include "foundation/text/datetime.h"
#include "foundation/text/phone.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "intake/goods/frm_acp_menu_pop.h"
#include "intake/goods/frm_goods.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakerules.h"
#include "mainwindow/desk/frm_chr_main.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/login.h"
#include "mainwindow/program.h"
#include "mainwindow/settings/frm_config.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "msgboxanswerer.h"
#include "netprinter.h"
#include "orders/actions/frm_ord_bundle.h"
#include "orders/actions/frm_ord_work.h"
#include "orders/alarm/frm_alam_order.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/riderlist.h"
#include "orders/past/frm_ord_old.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastsameday.h"
#include "orders/past/pastsearch.h"
#include "orders/sameday/samedayboard.h"
#include "orders/sameday/storeorders.h"
#include "orders_seed.h"
#include "pdfimages.h"
#include "platform_fakes.h"
#include "procs_intake_customer.h"
#include "procs_orders.h"
#include "procs_pastorders.h"
#include "procs_print.h"
#include "procs_quick_customer.h"
#include "road_accounts.h"
#include "road_courier.h"
#include "road_editor.h"
#include "road_goods.h"
#include "road_intake.h"
#include "road_people.h"
#include "road_settlement.h"
#include "road_stores.h"
#include "serverfixture.h"
#include "session/desk/callstore.h"
#include "session/desk/panellogic.h"
#include "session/desk/workermodel.h"
#include "session/login/startup.h"
#include "session/settings/settings.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QPainter>

#include <ZXing/ReadBarcode.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace {

// The board polls every second and loads its lists every third tick.
constexpr int kPollCycleMs = 3000;

// The start-up from the login window to the loaded reference lists: seconds on a quiet machine, much more
// on a loaded one.
constexpr int kStartupTimeoutMs = 120000;

// The top-level windows as a reader of a failure needs them: class, name, title, whether shown and modal,
// and the texts of their labels, buttons and plain fields (never a password field's).
QString topLevelReport()
{
    QStringList out;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (!w->isVisible())
            continue;
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().trimmed().isEmpty())
                texts << QStringLiteral("label \"%1\"").arg(l->text().simplified().left(120));
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().trimmed().isEmpty())
                texts << QStringLiteral("button \"%1\"%2")
                             .arg(b->text().simplified(), b->isEnabled() ? QString() : QStringLiteral(" (off)"));
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (e->isVisible() && e->echoMode() == QLineEdit::Normal && !e->text().isEmpty())
                texts << QStringLiteral("field %1 \"%2\"").arg(e->objectName(), e->text().left(60));
        if (texts.size() > 40) {
            const qsizetype more = texts.size() - 40;
            texts.resize(40);
            texts << QStringLiteral("... %1 more").arg(more);
        }
        out << QStringLiteral("  %1 \"%2\" title \"%3\"%4%5%6")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle(),
                        w->isModal() ? QStringLiteral(" modal") : QString(),
                        w == QApplication::activeModalWidget() ? QStringLiteral(" (active modal)") : QString(),
                        texts.isEmpty() ? QString() : QStringLiteral(": ") + texts.join(QStringLiteral(", ")));
    }
    return out.isEmpty() ? QStringLiteral("  (no window shown)") : out.join(QLatin1Char('\n'));
}

// Writes the top-level windows to the test log shortly before the test function's time-out ends the
// process, so a run that hangs on a window says which one.
class HangReporter
{
public:
    HangReporter()
    {
        bool ok = false;
        int limitMs = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
        if (!ok || limitMs <= 0)
            limitMs = 300000;
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            qWarning("%s", qPrintable(QStringLiteral("the test function is about to time out; windows shown:\n") +
                                      topLevelReport()));
        });
        m_timer.start(std::max(1000, limitMs - 15000));
    }

private:
    QTimer m_timer;
};

// Drives the start-up's modal windows as the user does: once the login window is shown with its button
// enabled, types the id and the password and presses the button (again, if the window stays after an
// attempt); takes the offered keep time of a first login. The start-up shows these windows modally, so the
// driver runs from inside their loops. The reference lists may load inside the keep-time window's loop, with
// the main window and so this child window disabled: a press then is lost, so the driver presses only a
// button that takes input, and presses again while the window stays. It counts real time, not its own ticks: a loaded
// machine ticks late and slowly. Any other modal window, or a start-up still running after the time-out, is a failure:
// the windows shown are reported and the modal ones closed, so the run ends with the report instead of
// waiting on a window nobody answers.
class StartupDriver
{
public:
    StartupDriver(QString id, QString password, int timeoutMs)
        : m_id(std::move(id)), m_password(std::move(password)), m_timeoutMs(timeoutMs)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
    }

    void stop() { m_timer.stop(); }
    bool failed() const { return !m_problems.isEmpty(); }
    bool keepTimeAsked() const { return m_keepTimeAsked; }
    QString report() const
    {
        QStringList lines = m_events;
        lines += m_problems;
        return lines.join(QLatin1Char('\n'));
    }

private:
    static constexpr int kRetryGapMs = 2000;     // between login attempts while the window stays
    static constexpr int kMaxAttempts = 3;       // presses of the login button
    static constexpr int kUnknownGraceMs = 3000; // an unexpected modal window may be closing itself

    void note(const QString &what)
    {
        m_events << QStringLiteral("  %1 ms, tick %2: %3").arg(m_clock.elapsed()).arg(m_ticks).arg(what);
    }

    void fail(const QString &why)
    {
        m_problems << why + QStringLiteral("\nwindows shown:\n") + topLevelReport();
        qWarning("%s", qPrintable(m_problems.constLast()));
        m_timer.stop();
        // Unwind the modal loops so the run ends with this report.
        for (int i = 0; i < 10; ++i) {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog)
                break;
            dialog->reject();
            if (dialog->isVisible())
                dialog->hide();
        }
    }

    void tick()
    {
        ++m_ticks;
        // Each change of what the user meets is kept: which window is modal, and whether the login and
        // keep-time windows are shown and take input.
        const auto shownState = [](QWidget *w) {
            return !w || !w->isVisible() ? QStringLiteral("hidden")
                   : w->isEnabled()      ? QStringLiteral("shown")
                                         : QStringLiteral("shown disabled");
        };
        QWidget *activeModal = QApplication::activeModalWidget();
        const QString state =
            QStringLiteral("login %1, keep time %2, modal \"%3\", main window %4, lists %5")
                .arg(shownState(frmLogin), shownState(frmSessionTimeSet),
                     activeModal ? activeModal->objectName() : QString(),
                     FRM_MAIN && FRM_MAIN->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     USER_INFO.DATA_STATUS.str() == QLatin1String("1") ? QStringLiteral("loaded")
                                                                       : QStringLiteral("not loaded"));
        if (state != m_lastState) {
            m_lastState = state;
            note(state);
        }
        if (m_clock.elapsed() > m_timeoutMs) {
            fail(QStringLiteral("the start-up has not ended within %1 ms").arg(m_timeoutMs));
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (TfrmLogin *w = frmLogin; w && w->isVisible() && (!modal || modal == w)) {
            // An attempt runs the login request's own loops, which tick here too: it is left to finish.
            if (!m_inAttempt)
                login(w);
            m_unknownSinceMs = -1;
            return;
        }
        if (TfrmSessionTimeSet *w = frmSessionTimeSet; w && w->isVisible() && (!modal || modal == w)) {
            m_unknownSinceMs = -1;
            // The reference lists may be loading with the main window, and so this child of it, disabled:
            // a press now would be lost.
            if (!w->btnSave->isEnabled()) {
                if (!m_keepTimeDisabledNoted)
                    note(QStringLiteral("the keep-time window is shown but disabled; waiting"));
                m_keepTimeDisabledNoted = true;
                return;
            }
            note(QStringLiteral("the keep-time window is shown; taking the offered time"));
            m_keepTimeAsked = true;
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
            return;
        }
        if (!modal) {
            m_unknownSinceMs = -1;
            return;
        }
        if (m_unknownSinceMs < 0) {
            m_unknownSinceMs = m_clock.elapsed();
            note(QStringLiteral("an unexpected modal window \"%1\" is shown").arg(modal->objectName()));
        } else if (m_clock.elapsed() - m_unknownSinceMs > kUnknownGraceMs) {
            fail(QStringLiteral("the start-up shows a modal window the user is not expected to meet"));
        }
    }

    void login(TfrmLogin *w)
    {
        if (!w->AdvGlassButton2->isEnabled() || !w->isEnabled()) {
            if (!m_loginDisabledNoted)
                note(QStringLiteral("the login window is shown but disabled; waiting"));
            m_loginDisabledNoted = true;
            return;
        }
        if (m_attempts > 0 && m_clock.elapsed() - m_lastAttemptMs < kRetryGapMs)
            return;
        if (m_attempts >= kMaxAttempts) {
            fail(QStringLiteral("the login window stays after %1 login attempts").arg(m_attempts));
            return;
        }
        w->CTE_ID->clear();
        QTest::keyClicks(w->CTE_ID, m_id);
        w->CTE_PW->clear();
        QTest::keyClicks(w->CTE_PW, m_password);
        if (w->CTE_ID->text() != m_id || w->CTE_PW->text() != m_password) {
            note(QStringLiteral("the login fields did not take the typed text; typing again"));
            return;
        }
        ++m_attempts;
        note(QStringLiteral("the login window is shown; login attempt %1").arg(m_attempts));
        m_inAttempt = true;
        QTest::mouseClick(w->AdvGlassButton2, Qt::LeftButton);
        m_inAttempt = false;
        m_lastAttemptMs = m_clock.elapsed();
        note(QStringLiteral("login attempt %1 returned").arg(m_attempts));
    }

    QString m_id, m_password;
    int m_timeoutMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QStringList m_events, m_problems;
    bool m_inAttempt = false;
    bool m_keepTimeAsked = false;
    bool m_keepTimeDisabledNoted = false;
    bool m_loginDisabledNoted = false;
    QString m_lastState;
    int m_attempts = 0;
    int m_ticks = 0;
    qint64 m_lastAttemptMs = 0;
    qint64 m_unknownSinceMs = -1;
};

QString statusAfter(const QString &status)
{
    if (status == QLatin1String("1001"))
        return QStringLiteral("2001");
    if (status == QLatin1String("2001"))
        return QStringLiteral("3001");
    if (status == QLatin1String("3001"))
        return QStringLiteral("3003");
    return {};
}

// A grid as the user sees it: the rows its view shows, read from the view's model.
struct Grid
{
    const QAbstractItemModel *model = nullptr;

    int rows() const { return model ? model->rowCount() : -1; }
    QString cell(int row, int column) const
    {
        return model && column >= 0 ? model->index(row, column).data(Qt::EditRole).toString() : QString();
    }
    QStringList column(int column) const
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, column);
        return out;
    }
    // The first columns of the first rows, for a report.
    QString text(const QList<int> &columns, int maxRows = 40) const
    {
        if (!model)
            return QStringLiteral("  (no grid)");
        QStringList out;
        for (int r = 0; r < rows() && r < maxRows; ++r) {
            QStringList cells;
            for (int c : columns)
                cells << cell(r, c);
            out << QStringLiteral("  ") + cells.join(QStringLiteral(" | "));
        }
        if (rows() > maxRows)
            out << QStringLiteral("  ... %1 rows").arg(rows());
        return out.isEmpty() ? QStringLiteral("  (no rows)") : out.join(QLatin1Char('\n'));
    }
};

Grid liveGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN->model() : nullptr};
}
Grid compGrid()
{
    return {FRM_ORD ? FRM_ORD->CTV_MAIN_COMP->model() : nullptr};
}
int liveCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->liveColumn(QLatin1String(name)) : -1;
}
int compCol(const char *name)
{
    return FRM_ORD ? FRM_ORD->compColumn(QLatin1String(name)) : -1;
}

// The status the live grid shows for an order ("" when it shows no such row).
QString liveStatus(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (g.cell(r, no) == ordNo)
            return g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
    return {};
}

// Puts the program back where a fresh process has it: globals, hooks and platform services.
void resetProgramState()
{
    kv::resetGlobals();
    kv::applyMessageSet(kv::MessageSet::First);
    kv::applyEditionStrings();
    kv::login::resetHooks();
    kv::startup::hooks() = {};
    kv::loginHook = nullptr;
}

// One run of the program on the test server, from the start to the teardown.
class ProgramRun
{
public:
    ProgramRun()
    {
        resetProgramState();
        // The real instance marker keeps a lock file in the user's runtime folder and the real process
        // service ends processes by name (the close ends the companion viewer) and ends this process on a
        // close: both would reach outside the test folder, so these two are the recording fakes. Every other
        // platform service is the real one; on Linux they read the machine only (clock, idle time, volume
        // serial, desktop folder), and setting the clock only logs.
        kv::platform::setInstanceMarker(&m_marker);
        kv::platform::setProcesses(&m_processes);
    }
    ~ProgramRun()
    {
        kv::destroyProgramWindows();
        if (go_TcpClient)
            proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        gb_PollGate = false;
        kv::platform::setInstanceMarker(nullptr);
        kv::platform::setProcesses(nullptr);
        resetProgramState();
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // Starts the program as its main body does, shows the main window and logs in as the user would.
    // True once the reference lists were loaded after the login; otherwise startupReport() says why.
    bool startAndLogIn(const QString &id, const QString &password)
    {
        if (!kv::startProgram()) {
            m_startupReport = QStringLiteral("the program did not start");
            return false;
        }
        StartupDriver driver(id, password, kStartupTimeoutMs);
        FRM_MAIN->show();
        const bool loaded =
            QTest::qWaitFor([&driver] { return driver.failed() || USER_INFO.DATA_STATUS.str() == QLatin1String("1"); },
                            kStartupTimeoutMs + 5000);
        driver.stop();
        m_keepTimeAsked = driver.keepTimeAsked();
        m_startupReport = driver.report();
        qInfo("%s", qPrintable(QStringLiteral("start-up of %1:\n").arg(id) + m_startupReport));
        return loaded && !driver.failed() && USER_INFO.DATA_STATUS.str() == QLatin1String("1");
    }

    QString startupReport() const { return m_startupReport; }

    bool keepTimeAsked() const { return m_keepTimeAsked; }

private:
    kv::platform::FakeInstanceMarker m_marker;
    kv::platform::FakeProcesses m_processes;
    bool m_keepTimeAsked = false;
    QString m_startupReport;
};

// Requests of the delivery-order lists ("CS01_01_V07", "ADM10"): live (value 5 "0") or completed ("1").
QList<kvts::Request> orderListRequests(kv::test::ServerFixture &fx, bool completed)
{
    QList<kvts::Request> out;
    for (const kvts::Request &r : fx->requests(kvts::orders::kOrderProc))
        if (r.callType == QLatin1String("ADM10") && r.value(5) == (completed ? QLatin1String("1") : QLatin1String("0")))
            out << r;
    return out;
}

// The server's answers to those lists by request sequence, from its journal: {stamp, order numbers}.
QHash<int, QPair<QString, QStringList>> orderListReplies(kv::test::ServerFixture &fx)
{
    QHash<int, QPair<QString, QStringList>> out;
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (!e.isReply() || e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
            continue;
        QString stamp;
        QStringList numbers;
        for (const QString &payload : e.payloads) {
            const QJsonObject page = QJsonDocument::fromJson(payload.toUtf8()).object();
            if (stamp.isEmpty())
                stamp = page.value(QStringLiteral("OUT_VAL")).toString();
            for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                numbers << row.toString().section(QChar(0x2502), 0, 0);
        }
        out.insert(e.sequence, {stamp, numbers});
    }
    return out;
}

// Every order number the server sent in a live list.
QSet<QString> ordersSentLive(kv::test::ServerFixture &fx)
{
    QSet<QString> out;
    const auto replies = orderListReplies(fx);
    for (const kvts::Request &r : orderListRequests(fx, false))
        for (const QString &n : replies.value(r.sequence).second)
            out.insert(n);
    return out;
}

// A sound player that only records the indexes asked for, so a run stays silent.
struct SoundRecorder : kv::devices::SoundPlayer
{
    QList<int> played;
    void play(int index) override { played << index; }
};

// The live grid's row of an order (-1 when it shows no such row, or no order is named).
int liveRowOf(const QString &ordNo)
{
    const Grid g = liveGrid();
    const int no = liveCol("CTV_MAIN_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (!ordNo.isEmpty() && g.cell(r, no) == ordNo)
            return r;
    return -1;
}

// A cell of an order's row in the live grid ("" when it shows no such row).
QString liveCell(const QString &ordNo, const char *column)
{
    const int row = liveRowOf(ordNo);
    return row >= 0 ? liveGrid().cell(row, liveCol(column)) : QString();
}

// The order of the first live row whose menu offers the item, among the rows accept takes (every row
// without accept); "" when none. The row is left current and the menu closed.
QString liveOrderOffering(kv::orders::MenuItem item, const std::function<bool(const Grid &, int)> &accept = {})
{
    QTableView *grid = FRM_ORD->CTV_MAIN;
    const Grid g{grid->model()};
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (accept && !accept(g, r))
            continue;
        const QModelIndex at = grid->model()->index(r, liveCol("CTV_MAIN_ORD_NO"));
        grid->setCurrentIndex(at);
        const bool offered =
            FRM_ORD->openOrderPopup(grid, grid->viewport()->mapToGlobal(grid->visualRect(at).center())) &&
            FRM_ORD->popupAction(item)->isVisible();
        FRM_ORD->PPM_LIST->hide();
        if (offered)
            return at.data(Qt::EditRole).toString();
    }
    return {};
}

// Opens an intake page from the top bar's "접수", by a click or by its handler, answering "배달" when the
// user serves both store kinds; the number of boxes answered.
int openIntakeFromTopBar(kv::test::MsgBoxAnswerer &boxes, bool click)
{
    const int before = boxes.shownCount();
    if (gb_HasDeliveryStore && gb_HasCourierStore)
        boxes.delivery();
    if (click)
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
    else
        FRM_MAIN->cxButton1Click();
    return boxes.shownCount() - before;
}

// The first intake page shown, or null.
TFRM_ACCEPT *firstShownIntakePage()
{
    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
        if (p && p->isVisible())
            return p;
    return nullptr;
}

// The checks of one run, each waiting (with the event loop running) for what the user would see. Every
// check is made and its outcome kept, so a failing one does not hide the state of the ones after it.
class RoadChecks
{
public:
    explicit RoadChecks(kv::test::ServerFixture &fx) : m_fx(fx) {}

    // Within 10 s of the login the live grid shows orders of the server's live lists.
    void liveOrders()
    {
        const bool shown = QTest::qWaitFor(
            [this] {
                const QSet<QString> sent = ordersSentLive(m_fx);
                const QStringList rows = liveGrid().column(liveCol("CTV_MAIN_ORD_NO"));
                return std::any_of(rows.begin(), rows.end(), [&sent](const QString &n) { return sent.contains(n); });
            },
            10000);
        add(QStringLiteral("within 10 s the live grid shows orders the server sent"), shown,
            QStringLiteral("%1 rows; %2 live list requests, %3 rider list requests")
                .arg(liveGrid().rows())
                .arg(orderListRequests(m_fx, false).size())
                .arg(m_fx->requests(kv::orders::RiderList::kProc).size()));
    }

    // The day is under way at the login: within one poll cycle the live grid shows at least twenty orders.
    void busyDesk()
    {
        const bool busy = QTest::qWaitFor([] { return liveGrid().rows() >= 20; }, kPollCycleMs);
        add(QStringLiteral("within one poll cycle of the login the live grid shows at least 20 orders"), busy,
            QStringLiteral("%1 rows; statuses %2")
                .arg(liveGrid().rows())
                .arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
    }

    // The server moves a live order one status on (ORDERS_MOVE): its row shows the new status within two
    // poll cycles.
    void movedOrder()
    {
        QString ordNo, before;
        const Grid g = liveGrid();
        for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r) {
            const QString status = g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
            if (!statusAfter(status).isEmpty()) {
                ordNo = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
                before = status;
            }
        }
        bool followed = false;
        if (!ordNo.isEmpty()) {
            m_fx->data().setValue(kvts::orders::kMoveValue, ordNo);
            followed = QTest::qWaitFor([&] { return liveStatus(ordNo) == statusAfter(before); }, 2 * kPollCycleMs);
        }
        add(QStringLiteral("a live order the server moves on changes its row within two poll cycles"), followed,
            ordNo.isEmpty() ? QStringLiteral("no live row to move")
                            : QStringLiteral("%1 %2 -> %3 wanted, the grid shows \"%4\"")
                                  .arg(ordNo, before, statusAfter(before), liveStatus(ordNo)));
    }

    // Every live row the grid shows for an order the server sent carries the status of the server's latest
    // row for it: the reply pages are read value by value, whole, in the running program.
    void sentRowsRead()
    {
        int compared = 0;
        QString wrong;
        const bool same = QTest::qWaitFor(
            [&] {
                QHash<QString, QString> latest; // order number -> status, from the replies in the order sent
                for (const kvts::JournalEntry &e : m_fx.journal()) {
                    if (!e.isReply() || e.procedure != kvts::orders::kOrderProc || e.callType != QLatin1String("ADM10"))
                        continue;
                    for (const QString &payload : e.payloads) {
                        const QJsonObject page = QJsonDocument::fromJson(payload.toUtf8()).object();
                        for (const QJsonValue &row : page.value(QStringLiteral("OUT_ROW1")).toArray())
                            latest.insert(row.toString().section(QChar(0x2502), 0, 0),
                                          row.toString().section(QChar(0x2502), 5, 5));
                    }
                }
                const Grid g = liveGrid();
                const int no = liveCol("CTV_MAIN_ORD_NO"), status = liveCol("CTV_MAIN_STATUS_CD");
                compared = 0;
                wrong.clear();
                for (int r = 0; r < g.rows(); ++r) {
                    const auto it = latest.constFind(g.cell(r, no));
                    if (it == latest.constEnd())
                        continue;
                    ++compared;
                    if (g.cell(r, status) != *it && wrong.isEmpty())
                        wrong = QStringLiteral("%1 shows \"%2\", the server sent \"%3\"")
                                    .arg(g.cell(r, no), g.cell(r, status), *it);
                }
                return compared > 0 && wrong.isEmpty();
            },
            2 * kPollCycleMs);
        add(QStringLiteral("every live row the server sent shows the status it sent"), same,
            wrong.isEmpty() ? QStringLiteral("%1 rows compared").arg(compared) : wrong);
    }

    // Each live request carries as value 6 the stamp of the previous live reply; the first one none.
    void stampChain()
    {
        const QList<kvts::Request> live = orderListRequests(m_fx, false);
        const auto replies = orderListReplies(m_fx);
        QStringList broken;
        for (qsizetype i = 0; i < live.size(); ++i) {
            const QString wanted = i == 0 ? QString() : replies.value(live.at(i - 1).sequence).first;
            if (live.at(i).value(6) != wanted)
                broken << QStringLiteral("#%1 carries \"%2\", the previous reply's stamp is \"%3\"")
                              .arg(live.at(i).sequence)
                              .arg(live.at(i).value(6), wanted);
        }
        add(QStringLiteral("each live request carries the previous live reply's stamp (two or more)"),
            live.size() >= 2 && broken.isEmpty(),
            QStringLiteral("%1 live requests").arg(live.size()) +
                (broken.isEmpty() ? QString() : QStringLiteral("; ") + broken.join(QStringLiteral("; "))));
    }

    // A click on the completed tab, as the user makes it, shows the tab, asks for the completed list and
    // its grid fills.
    void completedTab()
    {
        QTabWidget *pages = FRM_ORD->cxPageControl1;
        const int index = pages->indexOf(FRM_ORD->tbOrdComp);
        if (!pages->isTabVisible(index)) {
            add(QStringLiteral("the completed tab is offered"), false, QStringLiteral("hidden"));
            return;
        }
        const int sentBefore = m_fx->requests().isEmpty() ? 0 : m_fx->requests().constLast().sequence;
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        const bool shown = pages->currentWidget() == FRM_ORD->tbOrdComp;
        const bool asked = QTest::qWaitFor(
            [&] {
                const QList<kvts::Request> comp = orderListRequests(m_fx, true);
                return !comp.isEmpty() && comp.constLast().sequence > sentBefore;
            },
            2 * kPollCycleMs);
        add(QStringLiteral("a click on the completed tab shows it and asks for the completed list"), shown && asked,
            QStringLiteral("tab shown: %1; %2 completed list requests")
                .arg(shown ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(orderListRequests(m_fx, true).size()));
        const bool filled = QTest::qWaitFor([] { return compGrid().rows() > 0; }, 2 * kPollCycleMs);
        const QList<kvts::Request> comp = orderListRequests(m_fx, true);
        const QString sent =
            comp.isEmpty() ? QStringLiteral("none")
                           : QString::number(orderListReplies(m_fx).value(comp.constLast().sequence).second.size());
        add(QStringLiteral("the completed grid shows rows"), filled,
            QStringLiteral("%1 rows; orders in the server's last completed list: %2").arg(compGrid().rows()).arg(sent));
    }

    // The rider panel lists the server's riders in service (the others never show) of the user's branches.
    void riders()
    {
        QStringList inService;
        for (const kvts::Dataset::Row &r : m_fx->data().rows(QStringLiteral("ref_riders")))
            if (r.value(7) == QLatin1String("1"))
                inService << r.value(5);
        auto shown = [] {
            QStringList codes = riderGrid().column(RiderListModel::ColCode);
            codes.sort();
            return codes;
        };
        const bool listed = QTest::qWaitFor([&] { return shown() == inService; }, 10000);
        add(QStringLiteral("the rider panel lists the demo riders in service"), listed,
            QStringLiteral("wanted %1, shown %2")
                .arg(inService.join(QLatin1Char(',')), shown().join(QLatin1Char(','))));
        // The counters above the grid, while the rider answers keep coming: the panel's own recount of the
        // rider table for its branches (the answers move them by difference).
        const TSidePanels *panel = FRM_MAIN->ATP_MAIN;
        const auto counters = [panel] {
            QStringList texts;
            for (const QLabel *l : {panel->edtWkWorkCnt, panel->edtWkWaitCnt, panel->edtWkWorkOutCnt,
                                    panel->edtWkRestCnt, panel->edtWkCnt})
                texts << l->text();
            return texts.join(QLatin1Char(' '));
        };
        const auto recount = [panel] {
            const kv::panels::RiderCounts c =
                kv::panels::countRiders(MY_WORKER.MyWorkerArray, panel->slDvryBrSelectList);
            return QStringList{QString::number(c.driving), QString::number(c.waiting), QString::number(c.offWork),
                               QString::number(c.resting), QString::number(c.riders())}
                .join(QLatin1Char(' '));
        };
        const qsizetype answersBefore = m_fx->requests(kv::orders::RiderList::kProc).size();
        const bool drifted = QTest::qWaitFor([&] { return counters() != recount(); }, 4 * kPollCycleMs);
        add(QStringLiteral("the rider counters equal a recount of the rider table over four poll cycles"), !drifted,
            QStringLiteral("shown %1, recount %2 (driving, waiting, off work, resting, riders); %3 rider list requests")
                .arg(counters(), recount())
                .arg(m_fx->requests(kv::orders::RiderList::kProc).size() - answersBefore));
        m_sideGrids = QStringLiteral("rider grid:\n") + riderGrid().text(riderColumns()) +
                      QStringLiteral("\nthe rider panel's rows behind its filter:\n") +
                      Grid{FRM_MAIN->ATP_MAIN ? FRM_MAIN->ATP_MAIN->riderModel : nullptr}.text(riderColumns());
    }

    // The dispatch button opens the map board: its rider grid lists the riders on duty of the checked
    // branches, its waiting grid the waiting orders with their elapsed minutes, and a click on a rider
    // selects him.
    void mapBoardPanels()
    {
        FRM_MAIN->btnMainTopWorkControl->click();
        TFRM_WORK_CONTROL2 *board = gb_WorkControl2 ? FRM_WORK_CONTROL2 : nullptr;
        add(QStringLiteral("the dispatch button opens the map board"), board && board->isVisible(),
            QStringLiteral("setting %1").arg(USER_SET.ViewWorkControlType.str()));
        if (!board)
            return;
        const auto columnOf = [](const QAbstractItemModel *m, const QString &name) {
            for (int c = 0; m && c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
                    return c;
            return -1;
        };
        const Grid riders{board->CTV_DVRY->model()};
        const auto onDuty = [] {
            QStringList codes;
            for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
                if (w.DataStatus == QLatin1String("1") && w.WkAttendCD == QLatin1String("0001") &&
                    (w.WkAttendWorkWait == 1 || w.WkAttendWorkWait == 2) && gsl_SelBrCode.contains(w.BrCode))
                    codes << w.WkCode;
            codes.sort();
            return codes;
        };
        const auto listed = [&] {
            QStringList codes = riders.column(columnOf(riders.model, QStringLiteral("CTV_DVRY_WK_CODE")));
            codes.sort();
            return codes;
        };
        const bool ridersShown = QTest::qWaitFor([&] { return !onDuty().isEmpty() && listed() == onDuty(); }, 10000);
        add(QStringLiteral("the map board lists the riders on duty of the checked branches"), ridersShown,
            QStringLiteral("on duty %1, listed %2")
                .arg(onDuty().join(QLatin1Char(',')), listed().join(QLatin1Char(','))));

        const Grid waiting{board->cxGridDvryMultiOrder->model()};
        const int noCol = columnOf(waiting.model, QStringLiteral("DMO_ORD_NO"));
        const int timeCol = columnOf(waiting.model, QStringLiteral("DMO_ADD_TIME"));
        const bool ordersShown = QTest::qWaitFor([&] { return waiting.rows() > 0; }, 10000);
        QStringList wrong;
        for (int r = 0; r < waiting.rows(); ++r) {
            const PA1Order o = go_A1Orders.find(waiting.cell(r, noCol));
            if (!o) {
                wrong << waiting.cell(r, noCol) + QStringLiteral(" not waiting");
                continue;
            }
            const int want = kv::dispatch::orderElapsedMinutes(*o);
            if (qAbs(waiting.cell(r, timeCol).toInt() - want) > 1)
                wrong
                    << QStringLiteral("%1: %2 minutes, wanted %3").arg(o->ORD_NO(), waiting.cell(r, timeCol)).arg(want);
        }
        add(QStringLiteral("the map board's waiting grid shows waiting orders with their elapsed minutes"),
            ordersShown && wrong.isEmpty(),
            QStringLiteral("%1 rows of %2 waiting; %3")
                .arg(waiting.rows())
                .arg(go_A1Orders.count())
                .arg(wrong.join(QStringLiteral("; "))));

        if (riders.rows() > 0) {
            QTableView *v = board->CTV_DVRY;
            const int nameCol = columnOf(riders.model, QStringLiteral("CTV_DVRY_WK_NAME"));
            const QString name = riders.cell(0, nameCol);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, nameCol)).center());
            const bool selected =
                QTest::qWaitFor([&] { return board->cxlb_Wk_Info->text().startsWith(name + QLatin1Char(' ')); }, 3000);
            add(QStringLiteral("a click on a rider of the map board selects him"), selected,
                QStringLiteral("label '%1', rider '%2'").arg(board->cxlb_Wk_Info->text(), name));
            // Clicked again: nobody is selected, the board is left as it was.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, nameCol)).center());
        }
        board->hide();
    }

    // A call-centre agent's board: the store-order tab is shown, its list asked for and its grid fills;
    // no rider list is loaded.
    void storeOrders()
    {
        QTabWidget *pages = FRM_ORD->cxPageControl1;
        const int index = pages->indexOf(FRM_ORD->tbA2Ord);
        add(QStringLiteral("the store-order tab is shown to the agent"), index >= 0 && pages->isTabVisible(index), {});
        const bool asked = QTest::qWaitFor(
            [this] { return !m_fx->requests(kv::orders::StoreOrderList::kProc).isEmpty(); }, 2 * kPollCycleMs);
        add(QStringLiteral("the store-order list is asked for"), asked, {});
        const Grid store{FRM_ORD->CTV_TAKEOUT->model()};
        const bool filled = QTest::qWaitFor([&store] { return store.rows() > 0; }, 2 * kPollCycleMs);
        add(QStringLiteral("the store-order grid fills"), filled, QStringLiteral("%1 rows").arg(store.rows()));
        const qsizetype riderRequests = m_fx->requests(kv::orders::RiderList::kProc).size();
        add(QStringLiteral("an agent loads no riders"), riderRequests == 0,
            QStringLiteral("%1 rider list requests").arg(riderRequests));
        m_sideGrids = QStringLiteral("store-order grid:\n") + store.text({0, 1, 2, 3, 4, 5});
    }

    // The settings file names a receipt printer in use: "인쇄" is enabled after the login.
    void printButton()
    {
        const QToolButton *print = FRM_MAIN->btnMainTopPrint;
        add(QStringLiteral("\"인쇄\" is enabled with a printer in use"), print->isEnabled() && print->isVisible(), {});
    }

    // The caller-ID server reports a demo customer calling a store's number: an intake page opens for that
    // store, filled with the customer; the board's lamp is on while the console polls.
    void callerIdCall(kvts::CallerIdServer &cid)
    {
        const TST_LIST *store = nullptr;
        for (const TST_LIST &s : ST_LIST)
            if (!store && s.DATA_STAUS == "1" && kv::cid::opensIntakePage(s.SHOP_TYPE.str()) &&
                !s.ST_TEL.str().isEmpty())
                store = &s;
        const bool polling = QTest::qWaitFor([] { return FRM_MAIN->idtCID->isPolling(); }, 5000);
        const bool lamp = FRM_MAIN->idtCID->lampActive();
        TFRM_ACCEPT *page = nullptr;
        const auto filled = [&page] {
            for (TFRM_ACCEPT *p : FRM_ACP_LIST)
                if (p && p->isVisible() && p->CTE_CU_NAME->text() == QStringLiteral("김민수"))
                    page = p;
            return page != nullptr;
        };
        if (store) {
            cid.reportCall(QStringLiteral("1"), QString(store->ST_TEL.str()).remove(QLatin1Char('-')),
                           kvts::intake::demoMemberPhone, QStringLiteral("10:20:30"));
            [[maybe_unused]] const bool opened = QTest::qWaitFor(filled, 10000);
        }
        add(QStringLiteral("the caller-ID server reports a customer calling a store: an intake page opens, "
                           "filled with the customer"),
            polling && lamp && page && page->CTE_ST_NO->text() == store->ST_CODE.str() &&
                page->CTE_CU_TEL->text() == QStringLiteral("010-1234-5678"),
            QStringLiteral("polling %1, lamp %2, store %3, page %4 (store \"%5\", phone \"%6\"); %7 requests")
                .arg(polling)
                .arg(lamp)
                .arg(store ? store->ST_CODE.str() : QStringLiteral("none"),
                     page ? page->objectName() : QStringLiteral("none"), page ? page->CTE_ST_NO->text() : QString(),
                     page ? page->CTE_CU_TEL->text() : QString())
                .arg(cid.requests().size()));
        if (page)
            page->proc_Close_Page();
        // The call filtered the board to the store: clear it again.
        FRM_ORD->CTE_CU_NAME->clear();
        FRM_ORD->proc_Filter();
        callFromSecondNumber(cid);
    }

    // A store calling from a second number of the store-phone table: the page opens for that store, as a
    // store's call, without a customer number.
    void callFromSecondNumber(kvts::CallerIdServer &cid)
    {
        const TST_TEL_LIST *second = nullptr;
        for (const TST_TEL_LIST &t : ST_TEL_LIST) {
            const TST_LIST *st = t.ST_Idx >= 0 && t.ST_Idx < ST_LIST.size() ? &ST_LIST[t.ST_Idx] : nullptr;
            if (!second && st && st->DATA_STAUS == "1" && kv::cid::opensIntakePage(st->SHOP_TYPE.str()) &&
                func_DigitsOnly(st->ST_TEL.str()) != func_DigitsOnly(t.ST_TEL.str()))
                second = &t;
        }
        TFRM_ACCEPT *page = nullptr;
        if (second) {
            cid.reportCall(QStringLiteral("1"), QStringLiteral("0299990000"), second->ST_TEL.str(),
                           QStringLiteral("10:21:00"));
            // The page of this call carries the calling number as its tab's caption.
            const QString number = second->ST_TEL.str();
            [[maybe_unused]] const bool opened = QTest::qWaitFor(
                [&page, &number] {
                    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
                        if (p && p->isVisible() && FRM_ACP->cxPageControl1->tabText(p->Tag) == number)
                            page = p;
                    return page != nullptr;
                },
                10000);
        }
        add(QStringLiteral("a store calling from its second number: its page opens without a customer number"),
            page && page->CTE_ST_NO->text() == second->ST_CODE.str() && page->CTE_CU_TEL->text().isEmpty(),
            QStringLiteral("number %1 of %2; page %3 (store \"%4\", phone \"%5\")")
                .arg(second ? second->ST_TEL.str() : QStringLiteral("none"),
                     second ? second->ST_CODE.str() : QStringLiteral("none"),
                     page ? page->objectName() : QStringLiteral("none"), page ? page->CTE_ST_NO->text() : QString(),
                     page ? page->CTE_CU_TEL->text() : QString()));
        if (page)
            page->proc_Close_Page();
        FRM_ORD->CTE_CU_NAME->clear();
        FRM_ORD->proc_Filter();
    }

    // "인쇄" on a focused live order: the test's network printer receives that order's receipt, byte for
    // byte what the server's print data gives for printer 1.
    // The bytes printer 1 gets for an order of the live board, from the server's print data of that order.
    QByteArray expectedReceipt(const kv::receipt::OrderText &order, kv::receipt::ReadOutcome *outcome = nullptr)
    {
        QString pageText;
        kvts::orders::withOrderGenerator(m_fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(order.ordNo))
                pageText = QString::fromUtf8(QJsonDocument(kvts::print::printPage(*o)).toJson(QJsonDocument::Compact));
        });
        const kv::receipt::ReadResult read =
            kv::receipt::readPrintData({pageText}, order, kv::receipt::sessionReceiptServices().codeNames());
        if (outcome)
            *outcome = read.outcome;
        const TPRINT_SET &p = PRINT_SET[0];
        kv::receipt::ComposeInput in{&read.data, &p, kv::receipt::storeAddressLine(-1, PRINT_SET),
                                     USER_INFO.MULTI_TYPE.str() == QLatin1String("M"),
                                     kv::receipt::GoodsFilter::forPrinter(p)};
        return kv::receipt::escposBytes(
            kv::receipt::escposLines(in, kv::receipt::composeBodies(in), p.IGubun != 0 ? 48 : 42));
    }

    void printFromBoard(kvts::NetworkPrinter &printer)
    {
        printer.clear();
        QTableView *grid = FRM_ORD->CTV_MAIN;
        const Grid live = liveGrid();
        add(QStringLiteral("the live board is on top for \"인쇄\""),
            gs_CurForm == QLatin1String("FRM_ORD") && live.rows() > 0, gs_CurForm);
        if (live.rows() == 0)
            return;
        grid->setCurrentIndex(grid->model()->index(0, 0));
        auto cell = [&](const char *name) {
            return grid->model()->index(0, liveCol(name)).data(Qt::EditRole).toString();
        };
        kv::receipt::OrderText order;
        order.ordNo = cell("CTV_MAIN_ORD_NO");
        order.address = cell("CTV_MAIN_ADDR4");
        order.endCount = cell("CTV_MAIN_END_CNT");
        order.storeName = cell("CTV_MAIN_ORD_ST_NAME");
        FRM_MAIN->btnMainTopPrint->click();
        kv::receipt::ReadOutcome outcome = kv::receipt::ReadOutcome::NoReply;
        const QByteArray expected = expectedReceipt(order, &outcome);
        const bool arrived = QTest::qWaitFor([&] { return printer.received().size() >= expected.size(); }, 5000);
        const QStringList asked = m_fx->requests(QStringLiteral("CS01_25_V02")).isEmpty()
                                      ? QStringList()
                                      : m_fx->requests(QStringLiteral("CS01_25_V02")).constLast().values;
        add(QStringLiteral("\"인쇄\" prints the focused order on the network printer"),
            arrived && !expected.isEmpty() && printer.received() == expected && asked.value(0) == order.ordNo &&
                outcome == kv::receipt::ReadOutcome::Ok,
            QStringLiteral("order %1, %2 bytes expected, %3 received, asked for [%4]")
                .arg(order.ordNo)
                .arg(expected.size())
                .arg(printer.received().size())
                .arg(asked.join(QLatin1Char('|'))));
    }

    // Status panel 5 shows the last caller-ID box opened: red for a port this machine does not have,
    // yellow for the scripted box.
    void devicePanel(const QString &port, const QString &colour)
    {
        const QLabel *panel = FRM_MAIN->DSB_STATUS_PANELS.value(5);
        const QString text = panel ? panel->text() : QString();
        const QString style = panel ? panel->styleSheet() : QString();
        add(QStringLiteral("status panel 5 shows the caller-ID box in ") + colour,
            text == QStringLiteral("CID:") + port && style.contains(colour), QStringLiteral("\"%1\" %2").arg(text, style));
    }

    // "선택인쇄" on a same-day row: one label page is printed (into the deployment's label folder) whose QR
    // code reads back as that order's number.
    void sameDayLabel(const QString &folder)
    {
        USER_SET.SEARCHSAMEDAY = QStringLiteral("Y");
        FRM_MAIN->procOrderTabVisibleCheck();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbA3SameDay);
        kv::orders::SameDayOrderModel &rows = FRM_ORD->sameDayBoard()->live;
        QTableView *grid = FRM_ORD->grdA3View;
        const bool came = QTest::qWaitFor([grid] { return grid->model()->rowCount() > 0; }, 2 * kPollCycleMs);
        const int noColumn = rows.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
        QString ordNo;
        if (came) {
            grid->selectionModel()->clearSelection();
            grid->selectRow(0);
            ordNo = grid->model()->index(0, noColumn).data().toString();
            FRM_ORD->btnSameDayPrint->click();
        }
        const QDir dir(folder);
        const bool printed = QTest::qWaitFor(
            [&dir] { return !dir.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty(); }, 10000);
        QStringList decoded;
        int pages = 0;
        const QStringList files = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (printed && files.size() == 1) {
            QFile f(dir.filePath(files.first()));
            const kv::test::PdfContents pdf =
                kv::test::readPdf(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
            pages = int(pdf.pageSizes.size());
            for (const QImage &img : pdf.images) {
                QImage framed(img.width() + 40, img.height() + 40, QImage::Format_Grayscale8);
                framed.fill(Qt::white);
                QPainter(&framed).drawImage(20, 20, img);
                ZXing::DecodeHints hints;
                hints.setFormats(ZXing::BarcodeFormat::QRCode);
                const ZXing::Result r = ZXing::ReadBarcode(
                    ZXing::ImageView(framed.constBits(), framed.width(), framed.height(), ZXing::ImageFormat::Lum,
                                     int(framed.bytesPerLine())),
                    hints);
                if (r.isValid())
                    decoded << QString::fromStdWString(r.text());
            }
        }
        add(QStringLiteral("\"선택인쇄\" prints one label page whose QR code reads back as the order"),
            came && printed && files.size() == 1 && pages == 1 && decoded == QStringList{ordNo},
            QStringLiteral("order %1; files [%2]; %3 pages; decoded [%4]; label requests %5")
                .arg(ordNo, files.join(QLatin1Char(',')))
                .arg(pages)
                .arg(decoded.join(QLatin1Char(',')))
                .arg(m_fx->requests(QStringLiteral("CS01_37_V01")).size()));
    }

    // The scripted caller-ID box on the second slot reports a call on a store's channel: an intake page
    // opens for that store with the caller's number.
    void callerIdBoxCall(kvts::FakeCallerIdBox &box)
    {
        const TST_LIST *store = nullptr;
        for (const TST_LIST &s : ST_LIST)
            if (!store && s.DATA_STAUS == "1" && kv::cid::opensIntakePage(s.SHOP_TYPE.str()) &&
                !s.ST_TEL.str().isEmpty())
                store = &s;
        if (store) // the store saved on channel 1, as the device frame's save does
            COM_CID_INFO[1].CH[0] = store->ST_CODE.str();
        const auto opened = [store] {
            for (TFRM_ACCEPT *p : FRM_ACP_LIST)
                if (p && p->isVisible() && store && p->CTE_ST_NO->text() == store->ST_CODE.str() &&
                    p->CTE_CU_TEL->text() == QStringLiteral("010-7777-8888"))
                    return p;
            return static_cast<TFRM_ACCEPT *>(nullptr);
        };
        box.ring(1, 1, QStringLiteral("01077778888"), 2);
        const bool came = store && QTest::qWaitFor([&] { return opened() != nullptr; }, 10000);
        add(QStringLiteral("the caller-ID box reports a call on a store's channel: an intake page opens for that "
                           "store with the caller's number"),
            came, QStringLiteral("store %1, box %2").arg(store ? store->ST_CODE.str() : QStringLiteral("none"),
                                                          box.portName()));
        if (TFRM_ACCEPT *p = opened())
            p->proc_Close_Page();
        FRM_ORD->CTE_CU_NAME->clear();
        FRM_ORD->proc_Filter();
    }

    // The home page's browser was handed the server's home page with the user's codes.
    void homePage(const QString &id)
    {
        const auto url = [] { return FRM_CHR_MAIN && FRM_CHR_MAIN->CHR_MAIN ? FRM_CHR_MAIN->CHR_MAIN->url() : QUrl(); };
        const QUrl base(m_fx.server().httpUrl());
        const bool loaded = QTest::qWaitFor(
            [&] {
                const QUrl u = url();
                const QUrlQuery q(u);
                return u.host() == base.host() && u.port() == base.port() &&
                       q.queryItemValue(QStringLiteral("USER_ID")) == id &&
                       q.queryItemValue(QStringLiteral("USER_TYPE_CD")) == USER_INFO.USER_TYPE_CD.str();
            },
            10000);
        add(QStringLiteral("the home page loads the server's page for the user"), loaded, url().toString());
    }

    // A rider's name typed into the name box and Enter: the rider grid shows that rider only.
    void riderSearch()
    {
        TSidePanels *strip = FRM_MAIN->ATP_MAIN;
        const Grid grid = riderGrid();
        const QString name = grid.rows() > 0 ? grid.cell(0, RiderListModel::ColName) : QString();
        const int before = grid.rows();
        QLineEdit *box = strip->CTE_DVRY_NAME;
        strip->setCurrentWidget(strip->AdvToolPanel1);
        FRM_MAIN->activateWindow();
        QApplication::setActiveWindow(FRM_MAIN);
        box->setFocus(Qt::MouseFocusReason);
        const bool focused = QTest::qWaitFor([box] { return box->hasFocus(); }, 2000);
        // Hangul arrives through the input method: the composed name is committed into the box.
        QInputMethodEvent typed;
        typed.setCommitString(name);
        QApplication::sendEvent(box, &typed);
        QTest::keyClick(box, Qt::Key_Return);
        const QStringList shown = grid.column(RiderListModel::ColName);
        const bool filtered = !name.isEmpty() && !shown.isEmpty() &&
                              std::all_of(shown.begin(), shown.end(), [&](const QString &n) { return n == name; });
        add(QStringLiteral("Enter in the rider name box filters the rider grid"), focused && filtered,
            QStringLiteral("\"%1\": %2 rows before, shown %3; box focused: %4")
                .arg(name)
                .arg(before)
                .arg(shown.join(QLatin1Char(',')))
                .arg(focused ? QStringLiteral("yes") : QStringLiteral("no")));
    }

    // The user opens the settings with "설정": its column list offers the live grid's columns.
    void settingsColumns()
    {
        if (FRM_MAIN->cxButton7->isEnabled() && FRM_MAIN->cxButton7->isVisible())
            QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
        else
            FRM_MAIN->cxButton7Click();
        QStringList listed;
        for (int i = 0; FRM_CONFIG && i < FRM_CONFIG->CHK_ORD_GRID->count(); ++i)
            listed << FRM_CONFIG->CHK_ORD_GRID->item(i)->text();
        const QStringList wanted = FRM_ORD->orderColumnCaptions();
        add(QStringLiteral("the settings window lists the live grid's columns"),
            FRM_CONFIG && FRM_CONFIG->isVisible() && !listed.isEmpty() && listed == wanted &&
                listed.contains(QStringLiteral("발주배송그룹")),
            QStringLiteral("%1 listed, %2 columns on the grid").arg(listed.size()).arg(wanted.size()));
        FRM_MAIN->cxButton5Click(); // back to the board
    }

    // The board's order effects are the program's: a new order's sound goes through the main window to the
    // sound player (a recording one here, so the run stays silent).
    void orderSound()
    {
        SoundRecorder player;
        kv::devices::setSoundPlayer(&player);
        const QString mute = USER_SET.MuteSound.str();
        USER_SET.MuteSound = QStringLiteral("0");
        kv::orders::OrderEffects *effects = FRM_ORD->deliveryApplier()->effects();
        if (effects)
            effects->proc_playsound(3);
        const bool played = QTest::qWaitFor([&player] { return player.played.contains(3); }, 2000);
        USER_SET.MuteSound = mute;
        kv::devices::setSoundPlayer(nullptr);
        add(QStringLiteral("a new order's sound reaches the main window's sound player"),
            FRM_ORD->orderEffectsInstalled() && played,
            QStringLiteral("effects installed: %1; sounds played: %2")
                .arg(FRM_ORD->orderEffectsInstalled() ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(player.played.size()));
    }

    // The login's sound is the program's: the notice sound (index 0) reaches the sound player.
    void loginSound()
    {
        SoundRecorder player;
        kv::devices::setSoundPlayer(&player);
        const QString mute = USER_SET.MuteSound.str();
        USER_SET.MuteSound = QStringLiteral("0");
        const bool ran = kv::callService(kv::login::hooks().playLoginSound, "login.playLoginSound");
        const bool played = QTest::qWaitFor([&player] { return player.played == QList<int>{0}; }, 2000);
        USER_SET.MuteSound = mute;
        kv::devices::setSoundPlayer(nullptr);
        add(QStringLiteral("the login sound reaches the sound player"), ran && played,
            QStringLiteral("installed: %1; sounds played: %2")
                .arg(ran ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(player.played.size()));
    }

    // With the same-day search switched on, the same-day tab shows its own filter panel, whose order box
    // filters the grid.
    void sameDayPanel()
    {
        USER_SET.SEARCHSAMEDAY = QStringLiteral("Y");
        FRM_MAIN->procOrderTabVisibleCheck();
        QTabWidget *pages = FRM_ORD->cxPageControl1;
        const int index = pages->indexOf(FRM_ORD->tbA3SameDay);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        const bool swapped = pages->currentWidget() == FRM_ORD->tbA3SameDay && FRM_ORD->pnlSameDayFiltr->isVisible() &&
                             !FRM_ORD->pnlFilter->isVisible();
        add(QStringLiteral("the same-day tab shows the same-day filter panel"), swapped, {});
        kv::orders::SameDayOrderModel &rows = FRM_ORD->sameDayBoard()->live;
        const Grid grid{FRM_ORD->grdA3View->model()};
        const int noColumn = rows.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
        const bool came = QTest::qWaitFor([&grid] { return grid.rows() > 0; }, 2 * kPollCycleMs);
        const QStringList before = grid.column(noColumn);
        auto search = [&grid, noColumn](const QString &text) {
            FRM_ORD->edSameDayOrder->setText(text);
            QTest::keyClick(FRM_ORD->edSameDayOrder, Qt::Key_Return);
            return grid.column(noColumn);
        };
        // One shown order's number keeps that order; a number no order has empties the grid.
        const QString wanted = came ? before.value(0) : QString();
        const QStringList found = wanted.isEmpty() ? QStringList() : search(wanted);
        const QStringList none = search(QStringLiteral("no-such-order"));
        const bool filtered =
            (wanted.isEmpty() || (found.contains(wanted) && found.size() <= before.size())) && none.isEmpty();
        add(QStringLiteral("the same-day order box filters the grid"), filtered,
            QStringLiteral("%1 rows loaded, %2 shown; \"%3\" shows %4, a number of no order %5")
                .arg(rows.rowCount())
                .arg(before.size())
                .arg(wanted)
                .arg(found.size())
                .arg(none.size()));
        FRM_ORD->edSameDayOrder->clear();
        QTest::keyClick(FRM_ORD->edSameDayOrder, Qt::Key_Return);
    }

    // "초기화 검색" asks the server for the whole live list again (an empty stamp), brings the live tab to
    // the front, and once that list has come the poll goes on from its stamp.
    void resetSearch()
    {
        // Pressed from the completed tab: the live tab comes to the front again.
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdComp);
        const int sentBefore = m_fx->requests().isEmpty() ? 0 : m_fx->requests().constLast().sequence;
        QPushButton *button = FRM_ORD->btnLoadOrderAll;
        const bool enabled = button->isEnabled() && button->isVisibleTo(FRM_ORD);
        QTest::mouseClick(button, Qt::LeftButton);
        int fullAt = 0;
        const bool asked = QTest::qWaitFor(
            [&] {
                for (const kvts::Request &r : orderListRequests(m_fx, false))
                    if (r.sequence > sentBefore && r.value(6).isEmpty())
                        fullAt = r.sequence;
                return fullAt > 0;
            },
            2 * kPollCycleMs);
        const bool done = QTest::qWaitFor([] { return !FRM_ORD->resetSearchRunning(); }, 2 * kPollCycleMs);
        const bool front = FRM_ORD->cxPageControl1->currentWidget() == FRM_ORD->tbOrdNow;
        const bool pollsOn = QTest::qWaitFor(
            [&] {
                const QList<kvts::Request> live = orderListRequests(m_fx, false);
                return !live.isEmpty() && live.constLast().sequence > fullAt && !live.constLast().value(6).isEmpty();
            },
            3 * kPollCycleMs);
        const int rows = FRM_ORD->CTV_MAIN->model()->rowCount();
        add(QStringLiteral("\"초기화 검색\" reloads the whole live list and the poll goes on from it"),
            enabled && asked && done && front && pollsOn && rows > 0 && button->isEnabled(),
            QStringLiteral("button enabled: %1; full request: %2; finished: %3; live tab in front: %4; "
                           "incremental poll after it: %5; %6 rows")
                .arg(enabled ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(asked ? QString::number(fullAt) : QStringLiteral("none"))
                .arg(done ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(front ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(pollsOn ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(rows));
    }

    // The past-order window's same-day tab: "검색" asks the server for the period's parcels (yesterday's
    // business day at first) and the tab shows what came with its count.
    void pastSameDay()
    {
        USER_SET.SEARCHSAMEDAY = QStringLiteral("Y");
        QToolButton *open = FRM_MAIN->cxButton14;
        if (open->isEnabled())
            QTest::mouseClick(open, Qt::LeftButton);
        else
            FRM_MAIN->cxButton14Click(); // the user's rights keep it disabled; the window is what counts
        TFRM_ORD_OLD *w = FRM_ORD_OLD;
        if (!w || !w->isVisible()) {
            add(QStringLiteral("the past-order window opens"), false, QStringLiteral("not shown"));
            return;
        }
        QTabWidget *pages = w->pgOrder;
        const int index = pages->indexOf(w->pgOrderSameDay);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        const bool onTab = pages->currentWidget() == w->pgOrderSameDay && w->pnlSameDay->isVisible();
        const int before = int(m_fx->requests(QStringLiteral("CS01_49_V02")).size());
        QTest::mouseClick(w->CBT_SEARCH, Qt::LeftButton);
        const int asked = int(m_fx->requests(QStringLiteral("CS01_49_V02")).size()) - before;
        const int loaded = w->sameDaySearch().model()->rowCount();
        const bool complete = w->lastSameDayEnd().kind == kv::orders::PastSearchEnd::Complete;
        const bool counted = w->lbSameAll->text() == QString::number(loaded);
        add(QStringLiteral("the past same-day tab searches and shows the period's parcels with their count"),
            onTab && asked == 1 && complete && loaded > 0 && counted,
            QStringLiteral("tab shown: %1; %2 requests; %3 rows loaded, %4 shown; count label %5")
                .arg(onTab ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(asked)
                .arg(loaded)
                .arg(w->grdA3View->model()->rowCount())
                .arg(w->lbSameAll->text()));
        // Back to the live board.
        FRM_MAIN->cxButton5Click();
    }

    // The Excel button asks where to write the grid in front (the run cancels: nothing is written).
    void excelButton()
    {
        int asked = 0;
        FRM_ORD->chooseExcelFile = [&asked](QWidget *, const QString &) {
            ++asked;
            return QString();
        };
        QPushButton *button = FRM_ORD->btnOrdExcelSave;
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            emit button->clicked(false); // the user's rights keep it disabled; its connection is what counts
        FRM_ORD->chooseExcelFile = nullptr;
        // One save dialog per grid the tab exports (two on the delivery tabs).
        add(QStringLiteral("the Excel button is connected to the export"), asked >= 1,
            QStringLiteral("enabled: %1").arg(button->isEnabled() ? QStringLiteral("yes") : QStringLiteral("no")));
    }

    // "과거배송" in the top menu brings up the past-order window; "최근일주일" of its period menu searches the
    // last seven days and the delivery grid shows the server's past orders. The live board comes back.
    void pastOrders()
    {
        QAbstractButton *menu = FRM_MAIN->cxButton14;
        const bool reachable = menu && menu->isVisible() && menu->isEnabled();
        if (reachable)
            QTest::mouseClick(menu, Qt::LeftButton);
        const bool shown =
            FRM_ORD_OLD && FRM_ORD_OLD->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD_OLD;
        add(QStringLiteral("\"과거배송\" in the top menu shows the past-order window"), reachable && shown,
            QStringLiteral("button %1, window %2")
                .arg(reachable ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                     shown ? QStringLiteral("in front") : QStringLiteral("not shown")));
        if (!shown)
            return;
        const int before = m_fx->requests(kvts::pastorders::kPastProc).size();
        QAction *week = FRM_ORD_OLD->PPM_DATE->findChild<QAction *>(QStringLiteral("N4"));
        if (week)
            week->trigger();
        const QList<kvts::Request> sent = m_fx->requests(kvts::pastorders::kPastProc);
        const Grid g{FRM_ORD_OLD->CTV_MAIN->model()};
        const QDate yesterday = kv::wallNow().date().addDays(-1);
        const bool searched =
            sent.size() == before + 1 &&
            sent.constLast().values.value(5) == yesterday.addDays(-7).toString(QStringLiteral("yyyyMMdd")) &&
            sent.constLast().values.value(6) == yesterday.toString(QStringLiteral("yyyyMMdd"));
        const int ordCol = FRM_ORD_OLD->mainModel()->columnOf(QStringLiteral("CTV_MAIN_ORD_NO"));
        const bool rows = g.rows() > 0 && g.cell(0, ordCol).startsWith(QLatin1Char('P'));
        add(QStringLiteral("the past-order window searches the last seven days and shows the rows"),
            searched && rows && FRM_ORD_OLD->pgOrder->currentWidget() == FRM_ORD_OLD->pgOrderNormal,
            QStringLiteral("%1 requests [%2]; %3 rows, labels total %4")
                .arg(sent.size() - before)
                .arg(sent.isEmpty() ? QString() : sent.constLast().values.join(QLatin1Char('|')))
                .arg(g.rows())
                .arg(FRM_ORD_OLD->CLB_TOTAL_CNT->text()));
        road::pastCardSlipRoad(m_fx.server(),
                               [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
        // Back to the live board for the checks that follow.
        FRM_MAIN->cxButton5Click();
    }

    // A right-click on a waiting or dispatched order of the live grid offers "대기변경" (resp. the two-step
    // "배차취소 -> 대기상태로 변경"); choosing it and answering the question and the success box puts the
    // order on hold, and its row shows 1002 within two poll cycles.
    void holdFromMenu(kv::test::MsgBoxAnswerer &boxes)
    {
        using kv::orders::MenuItem;
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        QTableView *grid = FRM_ORD->CTV_MAIN;
        QString ordNo;
        QAction *chosen = nullptr;
        const auto findOrder = [&] {
            for (int r = 0; r < grid->model()->rowCount() && !chosen; ++r) {
                const QModelIndex at = grid->model()->index(r, liveCol("CTV_MAIN_ORD_NO"));
                grid->setCurrentIndex(at);
                if (!FRM_ORD->openOrderPopup(grid, grid->viewport()->mapToGlobal(grid->visualRect(at).center())))
                    continue;
                for (MenuItem item : {MenuItem::NStatusWait, MenuItem::NStatusCancelWait})
                    if (!chosen && FRM_ORD->popupAction(item)->isVisible())
                        chosen = FRM_ORD->popupAction(item);
                if (chosen)
                    ordNo = at.data(Qt::EditRole).toString();
                else
                    FRM_ORD->PPM_LIST->hide();
            }
            return chosen != nullptr;
        };
        const bool found = QTest::qWaitFor(findOrder, 3 * kPollCycleMs); // new orders arrive with the polls
        bool held = false;
        if (found) {
            const int before = boxes.shownCount();
            boxes.yes().ok(); // the question, then "성공했습니다." once (the two-step action too)
            chosen->trigger();
            FRM_ORD->PPM_LIST->hide();
            m_answeredBoxes += boxes.shownCount() - before;
            held = QTest::qWaitFor([&] { return liveStatus(ordNo) == QLatin1String("1002"); }, 2 * kPollCycleMs);
        }
        add(QStringLiteral("holding an order from the live grid's menu changes its row within two poll cycles"), held,
            QStringLiteral("order %1 by %2, now %3; statuses %4; status requests %5")
                .arg(ordNo, chosen ? chosen->objectName() : QStringLiteral("no offer"), liveStatus(ordNo),
                     liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(',')))
                .arg(m_fx->requests(QStringLiteral("CS01_11_V03")).size()));
    }
    // "접수" opens an intake page; a demo customer's phone and Enter bring the customer's name, the last
    // order's address and a delivery fee the test server computed for it.
    void intakeCustomer(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += openIntakeFromTopBar(boxes, false);
        TFRM_ACCEPT *page = firstShownIntakePage();
        QString name, addr;
        int fee = 0;
        bool feeAsked = false;
        if (page) {
            const int feeRequests = int(m_fx->requests(QStringLiteral("CS01_09_V04")).size());
            page->CTE_CU_TEL->setText(kvts::intake::demoMemberPhone);
            QTest::keyClick(page->CTE_CU_TEL, Qt::Key_Return);
            name = page->CTE_CU_NAME->text();
            addr = page->CTE_ADDR_NAME->text();
            fee = page->CSE_DEL_FEE->value();
            const QList<kvts::Request> asked = m_fx->requests(QStringLiteral("CS01_09_V04"));
            feeAsked = asked.size() > feeRequests && asked.constLast().value(4) == QLatin1String("37.4995");
        }
        add(QStringLiteral("\"접수\", a customer's phone and Enter show the name, the last address and the fee"),
            page && name == QStringLiteral("김민수") && addr == QStringLiteral("서울특별시 강남구 테헤란로 142") &&
                feeAsked && fee >= 3000,
            QStringLiteral("page %1; name \"%2\", address \"%3\", fee %4 (%5 request for the address); store \"%6\"")
                    .arg(page ? page->objectName() : QStringLiteral("none"), name, addr)
                    .arg(fee)
                    .arg(feeAsked ? QStringLiteral("fee") : QStringLiteral("no fee"))
                    .arg(page ? page->CTE_ST_NO->text() : QString()) +
                QStringLiteral("; grade %1, delivery stores %2, courier stores %3")
                    .arg(USER_INFO.UserAuthGrade)
                    .arg(gb_HasDeliveryStore)
                    .arg(gb_HasCourierStore));
        if (page)
            page->proc_Close_Page();
    }

    // "접수" opens the courier window; the courier demo customer's phone and Enter show the customer's card,
    // and the first of the customer's recent places becomes the destination.
    void courierCustomer(kv::test::MsgBoxAnswerer &boxes)
    {
        const int before = boxes.shownCount();
        if (gb_HasDeliveryStore && gb_HasCourierStore)
            boxes.answer(7); // "퀵/화물/콜밴"
        FRM_MAIN->cxButton1Click();
        m_answeredBoxes += boxes.shownCount() - before;
        TFRM_ACCEPT_QUICK *w = nullptr;
        for (TFRM_ACCEPT_QUICK *q : FRM_ACP_QUICK)
            if (q && q->isVisible() && !w)
                w = q;
        QString name, code, place;
        const int historyRequests = int(m_fx->requests(QStringLiteral("CS01_29_V02")).size());
        if (w) {
            w->CTE_CU_TEL->setText(kvts::quick::demoQuickPhone);
            QTest::keyClick(w->CTE_CU_TEL, Qt::Key_Return);
            name = w->CTE_CU_NAME->text();
            code = w->CTE_CU_NO->text();
            place = w->CTE_ADDR_NAME->text();
        }
        const bool asked = m_fx->requests(QStringLiteral("CS01_29_V02")).size() > historyRequests;
        add(QStringLiteral("the courier window's phone lookup shows the card and takes a recent place as destination"),
            w && name == QStringLiteral("박퀵송") && code == kvts::quick::demoQuickCustomerNo &&
                place == QStringLiteral("강남파이낸스센터") && asked,
            QStringLiteral("window %1; name \"%2\", code \"%3\", destination \"%4\", history %5; store \"%6\"")
                .arg(w ? w->objectName() : QStringLiteral("none"), name, code, place,
                     asked ? QStringLiteral("asked") : QStringLiteral("not asked"),
                     w ? w->CTE_ST_NO->text() : QString()));
        // The customer's recent places open in their panel over the destination, at its detail-address label.
        const QPoint panelAt = w ? w->pnl_Cu_Old_Addr->pos() : QPoint();
        const QPoint labelAt = w ? w->cxLabel10->mapTo(w, QPoint(0, 0)) : QPoint();
        add(QStringLiteral("the courier customer's recent places open over the destination's detail address"),
            w && w->pnl_Cu_Old_Addr->isVisible() && panelAt == labelAt && labelAt.y() > 0,
            QStringLiteral("panel %1 at (%2,%3), label at (%4,%5)")
                .arg(w && w->pnl_Cu_Old_Addr->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
                .arg(panelAt.x())
                .arg(panelAt.y())
                .arg(labelAt.x())
                .arg(labelAt.y()));
        if (w)
            w->proc_Close_Page();
    }

    // On an intake page, the member's goods history: a click on a goods name puts the goods into the basket
    // and the amount to collect is the test server's price; "+" in the basket doubles it.
    void intakeGoods(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += openIntakeFromTopBar(boxes, false);
        TFRM_ACCEPT *page = firstShownIntakePage();
        QString goodsNo, one, two;
        qint64 price = -1;
        if (page) {
            page->CTE_CU_TEL->setText(kvts::intake::demoMemberPhone);
            QTest::keyClick(page->CTE_CU_TEL, Qt::Key_Return);
            QTableView *history = page->CTV_CUST_GOODS;
            page->cxPageControl1->setCurrentIndex(2);
            const QModelIndex name = history->model()->index(0, 3);
            goodsNo = history->model()->index(0, 0).data().toString();
            for (const kvts::Dataset::Row &r :
                 m_fx->data().findRows(QStringLiteral("ref_goods"), 0, page->CTE_ST_NO->text()))
                if (r.value(1) == goodsNo)
                    price = r.value(10).toLongLong();
            if (name.isValid()) {
                QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
                one = page->CCR_AMOUNT->text();
                QTreeView *tree = page->CTL_GOODS;
                const QModelIndex plus = page->basketModel->index(0, kv::intake::PosPlus);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
                two = page->CCR_AMOUNT->text();
            }
        }
        add(QStringLiteral("a goods name of the customer's history goes into the basket at the server's price"),
            page && price > 0 && one == kv::intake::wonText(price) && two == kv::intake::wonText(2 * price) &&
                page->basket->count() == 1,
            QStringLiteral("page %1; goods %2 at %3; amount to collect %4, after \"+\" %5; %6 basket lines")
                .arg(page ? page->objectName() : QStringLiteral("none"), goodsNo)
                .arg(price)
                .arg(one, two)
                .arg(page ? page->basket->count() : 0));
        if (page)
            page->proc_Close_Page();
    }

    // The main road of an order: "접수", a demo customer's phone and Enter (name, last address, fee), a goods
    // line of the customer's history taken twice, then "접수" on the page: the page closes, and within two
    // poll cycles the new order is on the live board with its store, address and goods amount.
    // With printer 1 set to print delivery orders at "접수", the saved order (which the board first sees as
    // received) prints its receipt on the network printer, byte for byte what the server's print data of
    // that order gives, and nothing else prints meanwhile.
    void intakeSave(kv::test::MsgBoxAnswerer &boxes, kvts::NetworkPrinter &printer)
    {
        const QString printNew = PRINT_SET[0].PRT_ST_1001.str();
        PRINT_SET[0].PRT_ST_1001 = QStringLiteral("1");
        const auto restorePrint = qScopeGuard([printNew] { PRINT_SET[0].PRT_ST_1001 = printNew; });
        printer.clear();
        kv::receipt::OrderText printed;
        m_answeredBoxes += openIntakeFromTopBar(boxes, false);
        TFRM_ACCEPT *page = firstShownIntakePage();
        QString ordNo, stName, detail, goods;
        bool closed = false, shown = false;
        QString row;
        if (page) {
            page->CTE_CU_TEL->setText(kvts::intake::demoMemberPhone);
            QTest::keyClick(page->CTE_CU_TEL, Qt::Key_Return);
            page->cxPageControl1->setCurrentIndex(2);
            QTableView *history = page->CTV_CUST_GOODS;
            const QModelIndex name = history->model()->index(0, 3);
            if (name.isValid()) {
                QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(name).center());
                QTreeView *tree = page->CTL_GOODS;
                const QModelIndex plus = page->basketModel->index(0, kv::intake::PosPlus);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
            }
            stName = page->CTE_ST_NAME->text();
            detail = page->CM_ADDR_DETAIL->text();
            goods = QString::number(kv::intake::wonFromBox(page->CCR_GOODS_AMT->text()).value_or(-1));
            // The save asks whether to go on while the chosen delivery group is not operating.
            const QString type = page->CCB_O8->currentData().toString();
            const TDVRY_GRP_INFO *grp = DVRY_GRP_INFO.isEmpty() ? nullptr : &DVRY_GRP_INFO.first();
            for (const TDVRY_GRP_INFO &g : DVRY_GRP_INFO)
                if (g.DVRY_TYPE_CD.str() == type) {
                    grp = &g;
                    break;
                }
            const int asked = boxes.shownCount();
            if (grp && page->CCB_LOCK_TIME->currentData().toString() != QLatin1String("-1") &&
                (grp->STATUS_TYPE.str() == QLatin1String("0") || !grp->MNG_YN))
                boxes.yes();
            QTest::mouseClick(page->CBT_ACCEPT, Qt::LeftButton);
            m_answeredBoxes += boxes.shownCount() - asked;
            ordNo = page->CTE_ORD_NO->text();
            m_savedOrdNo = ordNo;
            closed = !page->isVisible();
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
            const auto onBoard = [&] {
                const Grid g = liveGrid();
                for (int r = 0; r < g.rows(); ++r)
                    if (!ordNo.isEmpty() && g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo) {
                        printed.ordNo = ordNo;
                        printed.address = g.cell(r, liveCol("CTV_MAIN_ADDR4"));
                        printed.endCount = g.cell(r, liveCol("CTV_MAIN_END_CNT"));
                        printed.storeName = g.cell(r, liveCol("CTV_MAIN_ORD_ST_NAME"));
                        row = QStringList{g.cell(r, liveCol("CTV_MAIN_ORD_ST_NAME")),
                                          g.cell(r, liveCol("CTV_MAIN_ADDR4")), g.cell(r, liveCol("CTV_MAIN_ORD_AMT"))}
                                  .join(QStringLiteral(" | "));
                        return g.cell(r, liveCol("CTV_MAIN_ORD_ST_NAME")) == stName &&
                               g.cell(r, liveCol("CTV_MAIN_ADDR4")).contains(detail) &&
                               QString::number(g.cell(r, liveCol("CTV_MAIN_ORD_AMT")).toDouble(), 'f', 0) == goods;
                    }
                return false;
            };
            shown = closed && QTest::qWaitFor(onBoard, 2 * kPollCycleMs + 1000);
        }
        add(QStringLiteral("\"접수\" on the page saves the order: it is on the live board within two poll cycles"),
            page && closed && shown && !detail.isEmpty(),
            QStringLiteral("page %1; order \"%2\", page %3; expected %4 | ...%5 | %6; board row: %7; requests: "
                           "save %8, goods %9, confirm %10; boxes %11")
                .arg(page ? page->objectName() : QStringLiteral("none"), ordNo,
                     closed ? QStringLiteral("closed") : QStringLiteral("open"), stName, detail, goods, row)
                .arg(m_fx->requests(QStringLiteral("CS01_05_V12")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_06_V05")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_19_V01")).size())
                .arg(boxes.report()));
        if (page && page->isVisible())
            page->proc_Close_Page();
        kv::receipt::ReadOutcome outcome = kv::receipt::ReadOutcome::NoReply;
        const QByteArray expected = shown ? expectedReceipt(printed, &outcome) : QByteArray();
        const bool arrived =
            shown && QTest::qWaitFor([&] { return printer.received().size() >= expected.size(); }, 5000);
        QString status;
        kvts::orders::withOrderGenerator(m_fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                status = o->status;
        });
        add(QStringLiteral("the saved order's receipt reaches the network printer"),
            arrived && !expected.isEmpty() && outcome == kv::receipt::ReadOutcome::Ok && printer.received() == expected,
            QStringLiteral("order \"%1\" (now %2): %3 bytes expected, %4 received")
                .arg(ordNo, status)
                .arg(expected.size())
                .arg(printer.received().size()));
    }

    // The modify road: a double-click on the order the main road saved (else the first received or
    // requested delivery order) opens the modify page with its goods from the server; one more unit of the
    // first line and "수정" close the page, and within two poll cycles the live board shows the new amount.
    void intakeModify(kv::test::MsgBoxAnswerer &boxes)
    {
        FRM_MAIN->cxButton5Click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        const int ordCol = liveCol("CTV_MAIN_ORD_NO"), amtCol = liveCol("CTV_MAIN_ORD_AMT");
        QString ordNo, boardAmount, goodsBefore, goodsAfter, newAmount, group;
        int lines = 0, histRows = 0;
        QString histFirst;
        bool opened = false, closed = false, shown = false, histShown = false;
        QTableView *grid = FRM_ORD->CTV_MAIN;
        (void)QTest::qWaitFor([&] { return !m_savedOrdNo.isEmpty() && liveRowOf(m_savedOrdNo) >= 0; },
                              2 * kPollCycleMs);
        ordNo = liveRowOf(m_savedOrdNo) >= 0 ? m_savedOrdNo : QString();
        if (ordNo.isEmpty()) {
            const Grid g = liveGrid();
            const int st = liveCol("CTV_MAIN_STATUS_CD"), type = liveCol("CTV_MAIN_TYPE_CD");
            for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
                if ((g.cell(r, st) == QLatin1String("1001") || g.cell(r, st) == QLatin1String("2001")) &&
                    g.cell(r, type).toInt() >= 1001 && g.cell(r, type).toInt() <= 1003)
                    ordNo = g.cell(r, ordCol);
        }
        TFRM_ACCEPT *page = FRM_MOD_LIST[0];
        const int r = liveRowOf(ordNo);
        if (r >= 0 && page) {
            boardAmount = liveGrid().cell(r, amtCol);
            const QModelIndex at = grid->model()->index(r, ordCol);
            grid->scrollTo(at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
        }
        if (opened) {
            lines = page->basket->count();
            // The tab "상세이력" shows the order's history, its first entry the intake.
            const QAbstractItemModel *hist = page->CTV_ORD_HIST->model();
            histRows = hist->rowCount();
            histFirst = histRows > 0 ? hist->index(0, 4).data().toString() : QString();
            histShown = page->CTV_ORD_HIST->isVisible() && histRows > 0 && histFirst == QStringLiteral("주문접수");
            goodsBefore = QString::number(page->basket->goodsTotal());
            QTreeView *tree = page->CTL_GOODS;
            const QModelIndex plus = page->basketModel->index(0, kv::intake::PosPlus);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
            goodsAfter = QString::number(page->basket->goodsTotal());
            group = page->shownStatusGroup();
            auto *box = page->findChild<QGroupBox *>(group);
            QPushButton *edit = box ? box->findChild<QPushButton *>() : nullptr;
            if (edit) {
                const int asked = boxes.shownCount();
                boxes.ok(); // "수정했습니다."
                QTest::mouseClick(edit, Qt::LeftButton);
                m_answeredBoxes += boxes.shownCount() - asked;
            }
            closed = !page->isVisible();
            FRM_MAIN->cxButton5Click();
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
            shown = closed && QTest::qWaitFor(
                                  [&] {
                                      const int row = liveRowOf(ordNo);
                                      newAmount = row >= 0 ? liveGrid().cell(row, amtCol) : QString();
                                      return QString::number(newAmount.toDouble(), 'f', 0) == goodsAfter;
                                  },
                                  2 * kPollCycleMs + 1000);
        }
        add(QStringLiteral("a double-click opens the order with its goods and its history; \"수정\" saves it and "
                           "the board shows the new amount"),
            opened && lines > 0 && histShown && QString::number(boardAmount.toDouble(), 'f', 0) == goodsBefore &&
                goodsAfter != goodsBefore && closed && shown,
            QStringLiteral("order \"%1\" (board amount %2): page %3, %4 lines of %5, after \"+\" %6, group %7, "
                           "page %8, board now %9; requests: detail %10, modify %11, goods %12; boxes %13; "
                           "history %14 rows, first \"%15\"")
                .arg(ordNo, boardAmount, opened ? QStringLiteral("opened") : QStringLiteral("not opened"))
                .arg(lines)
                .arg(goodsBefore, goodsAfter, group, closed ? QStringLiteral("closed") : QStringLiteral("open"),
                     newAmount)
                .arg(m_fx->requests(QStringLiteral("CS01_13_V01")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_22_V14")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_06_V05")).size())
                .arg(boxes.report())
                .arg(histRows)
                .arg(histFirst));
        if (page && page->isVisible())
            page->proc_Close_Page();
    }

    // A store's app or table order: a double-click on the store-order grid opens it on the modify page
    // with its own panel and goods; the changed remark goes out with "수정" through the order's own save,
    // and the grid shows it after the next poll.
    void appOrderModify(kv::test::MsgBoxAnswerer &boxes)
    {
        FRM_MAIN->cxButton5Click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbA2Ord);
        QTableView *grid = FRM_ORD->CTV_TAKEOUT;
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(grid->model());
        auto *rows = proxy ? qobject_cast<kv::TextRowModel *>(proxy->sourceModel()) : nullptr;
        const int noCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_NO")) : -1;
        const int memoCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_MEMO")) : -1;
        const int stCol = rows ? rows->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD")) : -1;
        const Grid g{grid->model()};
        const auto rowOf = [&](const QString &no) {
            for (int r = 0; r < g.rows(); ++r)
                if (g.cell(r, noCol) == no)
                    return r;
            return -1;
        };
        (void)QTest::qWaitFor([&] { return g.rows() > 0; }, 2 * kPollCycleMs);
        QString ordNo;
        for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
            if (g.cell(r, stCol) == QLatin1String("1001") || g.cell(r, stCol) == QLatin1String("1002"))
                ordNo = g.cell(r, noCol);
        if (ordNo.isEmpty() && g.rows() > 0)
            ordNo = g.cell(0, noCol);
        TFRM_ACCEPT *page = FRM_MOD_LIST[0];
        const QString memo = QStringLiteral("도착하면 전화 주세요");
        bool opened = false, panel = false, closed = false, shown = false;
        int lines = 0;
        QString sentMemo, group, boardMemo;
        if (const int r = rowOf(ordNo); r >= 0 && page) {
            const QModelIndex at = grid->model()->index(r, noCol);
            grid->scrollTo(at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
        }
        if (opened) {
            panel = page->isAppOrderView() && page->pnlCustArea->isHidden();
            lines = page->basket->count();
            page->edtMemo->setText(memo);
            group = page->shownStatusGroup();
            auto *box = page->findChild<QGroupBox *>(group);
            QPushButton *edit = nullptr;
            for (QPushButton *b : box ? box->findChildren<QPushButton *>() : QList<QPushButton *>{})
                if (!edit && b->text() == QStringLiteral("수정"))
                    edit = b;
            if (edit) {
                const int asked = boxes.shownCount();
                boxes.ok(); // "수정했습니다."
                QTest::mouseClick(edit, Qt::LeftButton);
                m_answeredBoxes += boxes.shownCount() - asked;
            }
            closed = !page->isVisible();
            sentMemo = m_fx->lastRequest(QStringLiteral("CS01_62_V01")).values.value(15);
            FRM_MAIN->cxButton5Click();
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbA2Ord);
            shown = closed && QTest::qWaitFor(
                                  [&] {
                                      const int row = rowOf(ordNo);
                                      boardMemo = row >= 0 ? g.cell(row, memoCol) : QString();
                                      return boardMemo == memo;
                                  },
                                  2 * kPollCycleMs + 1000);
        }
        add(QStringLiteral("a double-click on a store order opens its panel with its goods; the changed remark "
                           "goes out with \"수정\" and the store-order grid shows it"),
            opened && panel && lines > 0 && closed && sentMemo == memo && shown,
            QStringLiteral("order \"%1\": page %2, panel %3, %4 lines, group %5, page %6, remark sent \"%7\", "
                           "board \"%8\"; requests: load %9, save %10, confirmation %11; boxes %12")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                     panel ? QStringLiteral("shown") : QStringLiteral("missing"))
                .arg(lines)
                .arg(group, closed ? QStringLiteral("closed") : QStringLiteral("open"), sentMemo, boardMemo)
                .arg(m_fx->requests(QStringLiteral("CS01_56_V01")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_62_V01")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_60_V01")).size())
                .arg(boxes.report()));
        if (page && page->isVisible())
            page->proc_Close_Page();
    }

    // A live order opened on its page: "대기" holds it, the page closes, and the board's row shows the held
    // status at its next poll.
    void intakeHold(kv::test::MsgBoxAnswerer &boxes)
    {
        FRM_MAIN->cxButton5Click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        const int ordCol = liveCol("CTV_MAIN_ORD_NO"), stCol = liveCol("CTV_MAIN_STATUS_CD"),
                  typeCol = liveCol("CTV_MAIN_TYPE_CD");
        QTableView *grid = FRM_ORD->CTV_MAIN;
        QString ordNo, group, statusNow;
        bool opened = false, pressed = false, closed = false, held = false;
        {
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r)
                if ((g.cell(r, stCol) == QLatin1String("1001") || g.cell(r, stCol) == QLatin1String("2001")) &&
                    (g.cell(r, typeCol) == QLatin1String("1001") || g.cell(r, typeCol) == QLatin1String("1003")))
                    ordNo = g.cell(r, ordCol);
        }
        TFRM_ACCEPT *page = FRM_MOD_LIST[0];
        const int r = liveRowOf(ordNo);
        if (r >= 0 && page) {
            const QModelIndex at = grid->model()->index(r, ordCol);
            grid->scrollTo(at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == ordNo; }, 5000);
        }
        if (opened) {
            group = page->shownStatusGroup();
            QPushButton *hold = nullptr;
            if (auto *box = page->findChild<QGroupBox *>(group))
                for (QPushButton *b : box->findChildren<QPushButton *>())
                    if (b->text() == QStringLiteral("대기") && b->isVisibleTo(page) && b->isEnabled())
                        hold = b;
            if (hold) {
                const int asked = boxes.shownCount();
                boxes.ok(); // "상태가 변경되었습니다."
                QTest::mouseClick(hold, Qt::LeftButton);
                pressed = true;
                m_answeredBoxes += boxes.shownCount() - asked;
            }
            closed = !page->isVisible();
            FRM_MAIN->cxButton5Click();
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
            held = closed && QTest::qWaitFor(
                                 [&] {
                                     const int row = liveRowOf(ordNo);
                                     statusNow = row >= 0 ? liveGrid().cell(row, stCol) : QString();
                                     return statusNow == QLatin1String("1002");
                                 },
                                 2 * kPollCycleMs + 1000);
        }
        const QList<kvts::Request> sent = m_fx->requests(QStringLiteral("CS01_11_V03"));
        const bool asked =
            !sent.isEmpty() && sent.last().value(0) == ordNo && sent.last().value(4) == QLatin1String("1002");
        add(QStringLiteral("a live order opened on its page: \"대기\" holds it and the board shows it held"),
            opened && pressed && closed && asked && held,
            QStringLiteral("order \"%1\": page %2, group %3, %4, page %5, request %6, board status %7; boxes %8")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"), group,
                     pressed ? QStringLiteral("\"대기\" pressed") : QStringLiteral("no \"대기\""),
                     closed ? QStringLiteral("closed") : QStringLiteral("open"),
                     sent.isEmpty() ? QStringLiteral("none") : sent.last().rawVal, statusNow, boxes.report()));
        if (page && page->isVisible())
            page->proc_Close_Page();
    }

    // "접수" in the top menu opens the first intake page on host tab "접수1", in new-order mode with an
    // ordering store of the user's list; "닫기" returns to the screen it came from.
    void intakePage(kv::test::MsgBoxAnswerer &boxes)
    {
        QAbstractButton *menu = FRM_MAIN->cxButton1;
        const bool reachable = menu && menu->isVisible() && menu->isEnabled();
        QWidget *origin = FRM_MAIN->pnlMainBoard->currentWidget();
        const int before = boxes.shownCount();
        if (gb_HasDeliveryStore && gb_HasCourierStore)
            boxes.delivery(); // "접수창을 선택하세요."
        if (reachable)
            QTest::mouseClick(menu, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - before;
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        const bool shown = page && page->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP &&
                           FRM_ACP->cxPageControl1->isTabVisible(0) &&
                           FRM_ACP->cxPageControl1->tabText(0) == QStringLiteral("접수1") &&
                           FRM_ACP->cxPageControl1->currentIndex() == 0;
        // The user's own stores are listed (an agent has no store list of its own, so nothing is listed).
        const qsizetype listed = kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).size();
        const bool store =
            shown && page->GI_GUBUN == 0 && page->stListModel->rowCount() == listed &&
            (listed == 0 || (gsl_StNo.contains(page->CTE_ST_NO->text()) && !page->CTE_ST_NAME->text().isEmpty())) &&
            page->GB_LOAD && page->GB_CAL_CHARGE;
        add(QStringLiteral("\"접수\" opens the first intake page on \"접수1\" with the user's store"),
            reachable && shown && store,
            QStringLiteral("button %1; page %2; tab \"%3\"; store %4 %5 of %6 listed")
                .arg(reachable ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                     shown ? QStringLiteral("shown") : QStringLiteral("not shown"),
                     FRM_ACP ? FRM_ACP->cxPageControl1->tabText(0) : QString(),
                     page ? page->CTE_ST_NO->text() : QString(), page ? page->CTE_ST_NAME->text() : QString())
                .arg(page ? page->stListModel->rowCount() : 0));
        if (!shown)
            return;
        QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
        const bool back =
            !page->isVisible() && !FRM_ACP->cxPageControl1->isTabVisible(0) &&
            (origin == FRM_ORD || origin == FRM_ORD_OLD ? FRM_MAIN->pnlMainBoard->currentWidget() == origin
                                                        : FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ORD);
        add(QStringLiteral("\"닫기\" hides the intake page and returns to the screen it came from"), back,
            QStringLiteral("from %1, now %2")
                .arg(origin ? origin->objectName() : QString(),
                     FRM_MAIN->pnlMainBoard->currentWidget() ? FRM_MAIN->pnlMainBoard->currentWidget()->objectName()
                                                             : QString()));
    }
    // On the courier window's address tab: the text searched with Enter, then the "출발지" (side 1) or
    // "도착지" (side 2) button of the first result row that names the place. Returns what happened.
    static QString courierPick(TFRM_ACCEPT_QUICK *w, const QString &text, int side)
    {
        w->CTE_ADDR_WORD_S2->setText(text);
        QTest::keyClick(w->CTE_ADDR_WORD_S2, Qt::Key_Return);
        QCoreApplication::processEvents();
        QTableView *grid = w->cxGridADDRGrpAll;
        QAbstractItemModel *m = grid->model();
        int row = -1;
        for (int r = 0; r < m->rowCount() && row < 0; ++r)
            if (m->index(r, 0).data().toString().startsWith(text))
                row = r;
        if (row < 0 || !grid->isVisible())
            return QStringLiteral("(\"%1\": %2 rows, list %3)")
                .arg(text)
                .arg(m->rowCount())
                .arg(grid->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        const int column = side == 1 ? 15 : 16;
        const QString kind = m->index(row, 13).data().toString();
        grid->scrollTo(m->index(row, column));
        const QRect cell = grid->visualRect(m->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        return QStringLiteral("(\"%1\": row %2 of %3, kind %4, button \"%5\")")
            .arg(text)
            .arg(row)
            .arg(m->rowCount())
            .arg(kind, m->headerData(column, Qt::Horizontal).toString());
    }
    // "접수" with courier chosen opens a courier window with a courier store; the order taken there, with a
    // start and a destination, appears on the live board with both.
    void courierOrder(kv::test::MsgBoxAnswerer &boxes)
    {
        QAbstractButton *menu = FRM_MAIN->cxButton1;
        const int before = boxes.shownCount();
        if (gb_HasDeliveryStore && gb_HasCourierStore)
            boxes.courier(); // "접수창을 선택하세요."
        if (menu && menu->isVisible() && menu->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - before;
        TFRM_ACCEPT_QUICK *w = FRM_ACP_QUICK[5];
        const bool shown = w && w->isVisible() && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP &&
                           FRM_ACP->cxPageControl1->isTabVisible(6) && FRM_ACP->cxPageControl1->currentIndex() == 6;
        const bool store = shown && w->CTE_ST_NO->text().size() == 7 && !w->CTE_ST_NAME->text().isEmpty() && w->GB_LOAD;
        add(QStringLiteral("\"접수\" with courier chosen opens the first courier window with a courier store"),
            shown && store,
            QStringLiteral("window %1; store %2 %3")
                .arg(shown ? QStringLiteral("shown") : QStringLiteral("not shown"),
                     w ? w->CTE_ST_NO->text() : QString(), w ? w->CTE_ST_NAME->text() : QString()));
        if (!shown)
            return;
        // Start and destination as the operator fills them: the address tab, a search, and the result row's
        // own "출발지" / "도착지" button. The start is a service keyword (resolved on the pick), the
        // destination one of the store's frequent places.
        QTest::mouseClick(w->cxPageControl1->tabBar(), Qt::LeftButton, {},
                          w->cxPageControl1->tabBar()->tabRect(3).center());
        QCoreApplication::processEvents();
        const QString startPick = courierPick(w, QStringLiteral("데모컨벤션센터"), 1);
        const QString destPick = courierPick(w, QStringLiteral("데모파이낸스타워"), 2);
        const bool picked =
            w->edtStAddr1->text().contains(QStringLiteral("삼성동 159")) && !w->CTE_ST_MAX_X->text().isEmpty() &&
            w->CTE_ADDR1->text().contains(QStringLiteral("역삼동 737")) && !w->CTE_CU_MAP_X->text().isEmpty();
        add(QStringLiteral("the courier address search's row buttons fill the start and the destination"), picked,
            QStringLiteral("start %1 \"%2\" at %3; destination %4 \"%5\" at %6")
                .arg(startPick, w->edtStAddr1->text(), w->CTE_ST_MAX_X->text(), destPick, w->CTE_ADDR1->text(),
                     w->CTE_CU_MAP_X->text()));
        // "지도" with the destination filled: the route map shows in the address tab's browser and the program
        // goes on.
        QTest::mouseClick(w->CBT_MAP, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto *routeMap = w->CRM_MAP->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        add(QStringLiteral("\"지도\" in the courier window shows the route map and the program lives"),
            routeMap && routeMap->isVisible() && routeMap->inherits("QWebEngineView") && w->isVisible(),
            QStringLiteral("map %1; address %2")
                .arg(routeMap ? QString::fromLatin1(routeMap->metaObject()->className()) : QStringLiteral("none"),
                     w->lastRouteMapUrl));
        w->CTE_CU_TEL->setText(QStringLiteral("010-7777-8888"));
        // What the modify window is to show again (courierModify).
        m_courierStart = w->edtStAddr10->text();
        m_courierDest = w->CTE_ADDR_NAME_OLD->text().trimmed().isEmpty() ? w->CTE_ADDR_NAME_NEW->text().trimmed()
                                                                         : w->CTE_ADDR_NAME_OLD->text().trimmed();
        const int boxesBefore = boxes.shownCount();
        QTest::mouseClick(w->CBT_ACCEPT, Qt::LeftButton);
        const QString ordNo = w->CTE_ORD_NO->text();
        const bool saved = !ordNo.isEmpty() && !w->isVisible() && boxes.shownCount() == boxesBefore &&
                           m_fx->requests(QStringLiteral("CS01_05_V12")).size() == 1 &&
                           m_fx->lastRequest(QStringLiteral("CS01_05_V12")).values.value(4) == QLatin1String("1031");
        QString start, dest;
        const bool onBoard = saved && QTest::qWaitFor(
                                          [&] {
                                              const Grid g = liveGrid();
                                              const int no = liveCol("CTV_MAIN_ORD_NO");
                                              for (int r = 0; r < g.rows(); ++r)
                                                  if (g.cell(r, no) == ordNo) {
                                                      start = g.cell(r, liveCol("CTV_MAIN_SA_ADDR"));
                                                      dest = g.cell(r, liveCol("CTV_MAIN_ADDR4"));
                                                  }
                                              return start.contains(QStringLiteral("데모컨벤션센터")) &&
                                                     dest.contains(QStringLiteral("역삼동 737"));
                                          },
                                          15000);
        if (onBoard)
            m_courierOrdNo = ordNo;
        add(QStringLiteral("a courier order taken in its window appears on the live board with its start and "
                           "destination"),
            onBoard,
            QStringLiteral("order %1 %2; start \"%3\"; destination \"%4\"")
                .arg(ordNo, saved ? QStringLiteral("saved") : QStringLiteral("not saved"), start, dest));
    }
    // The courier order saved by courierOrder, double-clicked on the live board: the courier modify window
    // opens filled with the order; a changed remark and fee saved with "수정" reach the board.
    void courierModify(kv::test::MsgBoxAnswerer &boxes)
    {
        FRM_MAIN->cxButton5Click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        const QString ordNo = m_courierOrdNo;
        const int ordCol = liveCol("CTV_MAIN_ORD_NO"), memoCol = liveCol("CTV_MAIN_ORD_MEMO"),
                  feeCol = liveCol("CTV_MAIN_DVRY_AMT");
        TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
        QTableView *grid = FRM_ORD->CTV_MAIN;
        bool opened = false, filled = false, closed = false, shown = false;
        QString start, dest, group, memo, fee, phone;
        const QString remark = QStringLiteral("퀵 수정 확인");
        const int r = liveRowOf(ordNo);
        if (r >= 0 && w) {
            const QModelIndex at = grid->model()->index(r, ordCol);
            grid->scrollTo(at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            opened = QTest::qWaitFor(
                [&] { return w->isVisible() && w->CTE_ORD_NO->text() == ordNo && w->GB_ORDER_LOADED; }, 5000);
        }
        if (opened) {
            start = w->edtStAddr10->text();
            dest = w->CTE_ADDR_NAME_OLD->text();
            group = w->shownStatusGroup();
            phone = w->CTE_CU_TEL->text();
            filled = !start.isEmpty() && start == m_courierStart && !dest.isEmpty() && dest == m_courierDest &&
                     phone == QLatin1String("010-7777-8888") && !group.isEmpty();
            w->CM_ETC->setText(remark);
            w->CSE_DEL_FEE->setValue(8500);
            const int asked = boxes.shownCount();
            boxes.ok(); // "수정했습니다."
            if (QPushButton *modify = w->shownGroupButton(QStringLiteral("수정")))
                QTest::mouseClick(modify, Qt::LeftButton);
            m_answeredBoxes += boxes.shownCount() - asked;
            closed = !w->isVisible();
            FRM_MAIN->cxButton5Click();
            FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
            shown = closed && QTest::qWaitFor(
                                  [&] {
                                      const int row = liveRowOf(ordNo);
                                      memo = row >= 0 ? liveGrid().cell(row, memoCol) : QString();
                                      fee = row >= 0 ? liveGrid().cell(row, feeCol) : QString();
                                      return memo.contains(remark);
                                  },
                                  2 * kPollCycleMs + 1000);
        }
        add(QStringLiteral("a courier order double-clicked on the live board opens filled; \"수정\" saves the "
                           "change and the board shows it"),
            opened && filled && closed && shown,
            QStringLiteral("order \"%1\": window %2, start \"%3\", destination \"%4\", phone %5, group %6, %7; "
                           "board memo \"%8\", fee %9; requests: detail %10, modify %11, confirm %12; boxes %13")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"), start, dest, phone, group,
                     closed ? QStringLiteral("closed") : QStringLiteral("open"), memo, fee)
                .arg(m_fx->requests(QStringLiteral("CS01_13_V02")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_22_V14")).size())
                .arg(m_fx->requests(QStringLiteral("CS01_19_V01")).size())
                .arg(boxes.report()));
    }
    int answeredBoxes() const { return m_answeredBoxes; }
    // On an intake page opened from "접수", a place name typed into the address search and Enter: the
    // store's frequent places and the address service are searched and the first row becomes the address.
    void intakeAddressSearch(kv::test::MsgBoxAnswerer &boxes)
    {
        if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty())
            return; // no store of the user's own: nothing to search around
        m_answeredBoxes += openIntakeFromTopBar(boxes, true);
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        if (!page || !page->isVisible()) {
            add(QStringLiteral("the address search fills the intake page's address"), false,
                QStringLiteral("no intake page"));
            return;
        }
        const QString path = QUrl(gs_UrlGeocode).path();
        const qsizetype sent = m_fx->httpRequests(path).size();
        page->cxPageControl1->setCurrentIndex(3);
        page->CTE_ADDR_WORD_S2->setText(QStringLiteral("데모파이낸스타워"));
        QTest::keyClick(page->CTE_ADDR_WORD_S2, Qt::Key_Return);
        const bool filled =
            QTest::qWaitFor([&] { return page->CTE_ADDR1->text().contains(QStringLiteral("역삼동 737")); }, 5000);
        const bool places = !m_fx->requests(QStringLiteral("CS00_07_V05")).isEmpty();
        add(QStringLiteral("the address search fills the intake page's address"),
            filled && places && m_fx->httpRequests(path).size() >= sent + 2 && !page->CTE_CU_MAP_X->text().isEmpty(),
            QStringLiteral("address \"%1\" at %2,%3; %4 result rows; %5 service requests; places %6")
                .arg(page->CTE_ADDR1->text(), page->CTE_CU_MAP_X->text(), page->CTE_CU_MAP_Y->text())
                .arg(page->addrResultModel->rowCount())
                .arg(m_fx->httpRequests(path).size() - sent)
                .arg(places ? QStringLiteral("loaded") : QStringLiteral("not asked")));
        m_answeredBoxes += road::closeIntakePageAsUser(page, boxes);
    }

    // The wanted sizes of the widgets that want more than a 1600 x 1000 screen gives, the largest first.
    static QString wantedSizes(QWidget *top)
    {
        QList<std::pair<int, QString>> big;
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (w->isWindow())
                continue;
            const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
            if (m.width() > 1200 || m.height() > 800)
                big.append(
                    {m.width() * m.height(), QStringLiteral("%1(%2) %3x%4")
                                                 .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                                                 .arg(m.width())
                                                 .arg(m.height())});
        }
        std::sort(big.begin(), big.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList out;
        for (int i = 0; i < big.size() && i < 25; ++i)
            out << big.at(i).second;
        return out.join(QStringLiteral(", "));
    }

    // With an intake page on screen the main window still fits a 1600 x 1000 screen. On the page's address
    // tab a click on a dong lists the store's frequent places of that dong, a click on a place makes it the
    // address, and "지도" opens the customer's map with both positions.
    void intakeAddressLists(kv::test::MsgBoxAnswerer &boxes)
    {
        if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty())
            return; // no store of the user's own: no frequent places
        m_answeredBoxes += openIntakeFromTopBar(boxes, true);
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        if (!page || !page->isVisible()) {
            add(QStringLiteral("the address lists narrow the frequent places and fill the address"), false,
                QStringLiteral("no intake page"));
            return;
        }
        QCoreApplication::processEvents();
        // The main window's own frame (menu, side panels, status bar) around its work screens, plus what the
        // intake host wants, must fit the screen. (The other work screens are measured by their own checks.)
        const auto wants = [](const QWidget *w) { return w->minimumSizeHint().expandedTo(w->minimumSize()); };
        const QSize frame = wants(FRM_MAIN) - wants(FRM_MAIN->pnlMainBoard);
        const QSize intake = wants(FRM_ACP);
        QStringList screens;
        for (int i = 0; i < FRM_MAIN->pnlMainBoard->count(); ++i) {
            const QWidget *w = FRM_MAIN->pnlMainBoard->widget(i);
            screens << QStringLiteral("%1 %2x%3").arg(w->objectName()).arg(wants(w).width()).arg(wants(w).height());
        }
        add(QStringLiteral("the main window with an intake page fits a 1600 x 1000 screen"),
            frame.width() + intake.width() <= 1600 && frame.height() + intake.height() <= 1000,
            QStringLiteral("frame %1 x %2, intake host %3 x %4; work screens %5; the largest wanted: %6")
                .arg(frame.width())
                .arg(frame.height())
                .arg(intake.width())
                .arg(intake.height())
                .arg(screens.join(QStringLiteral(", ")), wantedSizes(FRM_MAIN)));

        QTest::mouseClick(page->cxPageControl1->tabBar(), Qt::LeftButton, {},
                          page->cxPageControl1->tabBar()->tabRect(3).center());
        QCoreApplication::processEvents();
        QTableView *dongs = page->CTV_ADDR_DONG;
        int row = -1;
        for (int r = 0; r < dongs->model()->rowCount(); ++r)
            if (dongs->model()->index(r, 0).data().toString() == QStringLiteral("역삼동"))
                row = r;
        QStringList names;
        if (row >= 0) {
            dongs->scrollTo(dongs->model()->index(row, 0));
            QTest::mouseClick(dongs->viewport(), Qt::LeftButton, {},
                              dongs->visualRect(dongs->model()->index(row, 0)).center());
            for (int r = 0; r < page->addrWordModel->rowCount(); ++r)
                names << page->addrWordModel->index(r, 0).data().toString().section(QStringLiteral("\r\n"), 0, 0);
        }
        QString address;
        if (names.size() == 2) {
            QTableView *words = page->CTV_ADDR_WORD;
            QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                              words->visualRect(page->addrWordModel->index(1, 0)).center());
            address = page->CTE_ADDR_NAME_OLD->text();
        }
        add(QStringLiteral("the address lists narrow the frequent places and fill the address"),
            names == QStringList{QStringLiteral("데모파이낸스타워"), QStringLiteral("역삼데모빌딩 데모빌딩")} &&
                address == QStringLiteral("서울 강남구 역삼동 648") &&
                page->CTE_ADDR_WORD_S2->text() == QStringLiteral("역삼동 "),
            QStringLiteral("dong row %1 of \"%2\"; search \"%3\"; names %4; address \"%5\"")
                .arg(row)
                .arg(page->cxPageControl1->tabText(page->cxPageControl1->currentIndex()),
                     page->CTE_ADDR_WORD_S2->text(), names.join(QLatin1Char('/')), address));
        QTest::mouseClick(page->CBT_MAP, Qt::LeftButton);
        const QUrlQuery map(QUrl(page->lastMapUrl));
        add(QStringLiteral("\"지도\" opens the customer's map at the address"),
            page->cxPageControl2->currentIndex() == 0 &&
                map.queryItemValue(QStringLiteral("MOVE_LAT_Y")) == QStringLiteral("37.503400") &&
                map.queryItemValue(QStringLiteral("STOP_LNG_X")) == page->CTE_ST_MAX_X->text(),
            QStringLiteral("map \"%1\"").arg(page->lastMapUrl));

        // With the popup chosen in the user's settings, "주소찾기" opens it over the main window; a click on
        // a place hands it to the page, and "닫기" gives the page its address of before.
        const QString keptSetting = USER_SET.AddrPopup.str();
        USER_SET.AddrPopup = "Y";
        QTest::mouseClick(page->CBT_ADDR, Qt::LeftButton);
        TFRM_ACP_ADDR_POP *pop = FRM_ACP_ADDR_POP;
        const bool popShown = pop && pop->isVisible() && page->PNL_ADDR_OVER->isVisible();
        QString picked, back;
        if (popShown && pop->wordModel->rowCount() > 0) {
            QTest::mouseClick(pop->CTV_ADDR_WORD->viewport(), Qt::LeftButton, {},
                              pop->CTV_ADDR_WORD->visualRect(pop->wordModel->index(0, 0)).center());
            picked = page->CTE_ADDR_NAME_OLD->text();
            QTest::mouseClick(pop->cxButton3, Qt::LeftButton);
            back = page->CTE_ADDR_NAME_OLD->text();
        }
        USER_SET.AddrPopup = keptSetting;
        add(QStringLiteral("the address popup picks a place for the page and \"닫기\" gives the old one back"),
            popShown && picked == QStringLiteral("서울 강남구 역삼동 737") && back == address && !pop->isVisible(),
            QStringLiteral("popup %1; picked \"%2\", after closing \"%3\"")
                .arg(popShown ? QStringLiteral("shown") : QStringLiteral("not shown"), picked, back));
        m_answeredBoxes += road::closeIntakePageAsUser(page, boxes);
    }

    // On an intake page opened from "접수", the "메뉴판" tab shows the store's goods as tiles. A click on a
    // plain goods tile puts its line into the basket; a goods item with options opens the options panel,
    // whose "+" adds the line with the chosen options and whose add-on "+" adds an add-on line under it.
    // The goods amount is the test server's prices: 8,500 + (9,500 + 5,000) + 3,000.
    void intakeMenuBoard(kv::test::MsgBoxAnswerer &boxes)
    {
        if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty())
            return; // no store of the user's own: no goods to offer
        m_answeredBoxes += openIntakeFromTopBar(boxes, true);
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        if (!page || !page->isVisible()) {
            add(QStringLiteral("the menu board puts goods into the basket"), false, QStringLiteral("no intake page"));
            return;
        }
        page->cxPageControl1->setCurrentIndex(4);
        const auto tileNamed = [page](const QString &name) -> TFRM_GOODS * {
            for (TFRM_GOODS *t : page->GSL_GOODS)
                if (t->isVisible() && t->SB_NAME->text() == name)
                    return t;
            return nullptr;
        };
        const bool shown = QTest::qWaitFor([&] { return tileNamed(QStringLiteral("짜장면")) != nullptr; }, 5000);
        int shownTiles = 0;
        for (TFRM_GOODS *t : page->GSL_GOODS)
            shownTiles += t->isVisible() ? 1 : 0;
        if (TFRM_GOODS *plain = tileNamed(QStringLiteral("짜장면")))
            QTest::mouseClick(plain->SB_NAME, Qt::LeftButton);
        const int plainLines = page->basket->count();
        bool panel = false;
        if (TFRM_GOODS *withOptions = tileNamed(QStringLiteral("탕수육"))) {
            QTest::mouseClick(withOptions->SB_NAME, Qt::LeftButton);
            panel = page->PNL_OPTION->isVisible();
            const auto clickRow = [](QTreeWidget *grid, int row, int column) {
                QTreeWidgetItem *item = grid->topLevelItem(row);
                if (!item)
                    return;
                grid->scrollToItem(item);
                const QPoint at(grid->header()->sectionViewportPosition(column) +
                                    grid->header()->sectionSize(column) / 2,
                                grid->visualItemRect(item).center().y());
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            };
            clickRow(page->CTV_OP[0], 1, 0); // 대:5000원
            clickRow(page->CTV_OP[2], 0, 0); // 찍먹:0원
            QTest::mouseClick(page->cxButton21, Qt::LeftButton);
            clickRow(page->CTV_ADD_GOODS, 0, 4); // 군만두:3000원, "+"
            QTest::mouseClick(page->cxButton18, Qt::LeftButton);
        }
        const QList<kv::intake::BasketLine> &lines = page->basket->lines();
        const bool basketRight = lines.size() == 2 && lines.at(0).key == QStringLiteral("00001,,,,") &&
                                 lines.at(1).key == QStringLiteral("00003,12,,31,") && lines.at(1).addOns.size() == 1;
        const QString goodsAmount = page->CCR_GOODS_AMT->text();
        add(QStringLiteral("\"메뉴판\" shows the store's goods; a tile and the options panel put two lines, one with "
                           "an option and an add-on, into the basket at the server's prices"),
            shown && plainLines == 1 && panel && basketRight && goodsAmount == QStringLiteral("26,000") &&
                page->CTL_GOODS->model()->rowCount() == 2,
            QStringLiteral("%1 tiles; lines after the plain tile %2; panel %3; keys %4; goods amount \"%5\"")
                .arg(shownTiles)
                .arg(plainLines)
                .arg(panel ? QStringLiteral("shown") : QStringLiteral("not shown"))
                .arg(
                    [&] {
                        QStringList k;
                        for (const kv::intake::BasketLine &l : lines)
                            k << l.key + QStringLiteral("+%1").arg(l.addOns.size());
                        return k.join(QLatin1Char(' '));
                    }(),
                    goodsAmount));
        m_answeredBoxes += road::closeIntakePageAsUser(page, boxes);
    }

    // With the popup menu board switched on, the menu tab of an intake page opens the menu popup; goods
    // taken there reach the page's basket and amounts on "닫기".
    // "현금" on a new intake page is what its save sends; a live delivery order opened on the modify page lists
    // its money receivers, shows the user's balances on the money tab, and a transfer there is sent once,
    // leaves neither amount nor PIN behind and refreshes the balances; the PIN is in no log file.
    void intakeMoneyTransfer(kv::test::MsgBoxAnswerer &boxes)
    {
        int before = boxes.shownCount();
        if (gb_HasDeliveryStore && gb_HasCourierStore)
            boxes.delivery();
        QTest::mouseClick(FRM_MAIN->cxButton1, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - before;
        TFRM_ACCEPT *fresh = FRM_ACP_LIST[0];
        QString payType;
        if (fresh && fresh->isVisible()) {
            QTest::mouseClick(fresh->btnCashPayed, Qt::LeftButton);
            QTest::mouseClick(fresh->btnCashPayed, Qt::LeftButton); // stays down
            payType = fresh->paymentValues().chargeType + QLatin1Char('/') + fresh->paymentValues().payType;
            fresh->proc_Close_Page();
        }
        add(QStringLiteral("\"현금\" on an intake page is the pay kind its save reads"),
            payType == QStringLiteral("1/1001"), QStringLiteral("charge/pay type \"%1\"").arg(payType));

        const Grid g = liveGrid();
        QString ordNo, status;
        for (int r = 0; r < g.rows() && ordNo.isEmpty(); ++r) {
            const int type = g.cell(r, liveCol("CTV_MAIN_TYPE_CD")).toInt();
            if (type >= 1001 && type <= 1003) {
                ordNo = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
                status = g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
            }
        }
        const QString title = QStringLiteral(
            "the modify page lists the money receivers; on an own store's order \"송금하기\" sends one transfer");
        TFRM_ACCEPT *page = FRM_MOD_LIST[0];
        if (ordNo.isEmpty() || !page) {
            add(title, false, QStringLiteral("no delivery order on the live board"));
            return;
        }
        const QString pin = QStringLiteral("739205");
        m_fx->data().setValue(QStringLiteral("MONEY_PIN"), pin);
        FRM_MAIN->proc_Ord_Modify(ordNo, status, QStringLiteral("1"), QString(), QString(), QString());
        const bool listed = page->isVisible() && page->sendCash->sendCashModel->rowCount() > 0 &&
                            m_fx->lastRequest(QStringLiteral("CS01_20_V02")).value(0) == ordNo;
        const int tab = page->cxPageControl1->indexOf(page->cxTabSheet9);
        const bool ownStore = page->cxPageControl1->isTabVisible(tab);
        QString balance, after;
        bool sent = false, cleared = false;
        const qsizetype transfers = m_fx->requests(QStringLiteral("CS01_21_V03")).size();
        if (listed && ownStore) {
            page->cxPageControl1->setCurrentIndex(tab);
            balance = page->cxCurrencyEdit3->text();
            page->sendCash->CTV_SEND_CASH->setCurrentIndex(page->sendCash->sendCashModel->index(0, 2));
            page->sendCash->proc_Select_Send_Cash();
            page->sendCash->cxCurrencyEdit1->setValue(1000);
            page->sendCash->cxTextEdit3->setText(pin);
            if (page->sendCash->cxButton29->isEnabled()) {
                before = boxes.shownCount();
                boxes.ok(); // "송금했습니다."
                QTest::mouseClick(page->sendCash->cxButton29, Qt::LeftButton);
                m_answeredBoxes += boxes.shownCount() - before;
                sent = m_fx->requests(QStringLiteral("CS01_21_V03")).size() == transfers + 1 &&
                       boxes.last().text == QStringLiteral("송금했습니다.");
                cleared =
                    page->sendCash->cxCurrencyEdit1->value() == 0 && page->sendCash->cxTextEdit3->text().isEmpty();
                after = page->cxCurrencyEdit3->text();
            }
        }
        bool pinLogged = false;
        QDirIterator it(gs_LogPath, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(pin.toUtf8()))
                pinLogged = true;
        }
        // A user without the right of grade 1 gets the list but no "송금하기".
        const bool transferOk = !ownStore || (page->sendCash->cxButton29->isEnabled()
                                                  ? sent && cleared &&
                                                        kv::intake::wonFromBox(after).value_or(-1) ==
                                                            kv::intake::wonFromBox(balance).value_or(0) - 1000
                                                  : m_fx->requests(QStringLiteral("CS01_21_V03")).size() == transfers);
        add(title, listed && transferOk && !pinLogged,
            QStringLiteral("order %1: %2 receivers, own store %3; transferable %4, after %5; sent %6, amount and PIN "
                           "cleared %7; PIN in a log %8; grade %9")
                .arg(ordNo)
                .arg(page->sendCash->sendCashModel->rowCount())
                .arg(ownStore)
                .arg(balance, after)
                .arg(sent)
                .arg(cleared)
                .arg(pinLogged)
                .arg(USER_INFO.UserAuthGrade));
        page->proc_Close_Page();
    }
    void intakeMenuPopup(kv::test::MsgBoxAnswerer &boxes)
    {
        if (kv::intake::buildStoreRows(ST_LIST, USER_INFO.MULTI_TYPE.str()).isEmpty())
            return; // no store of the user's own: no goods to offer
        m_answeredBoxes += openIntakeFromTopBar(boxes, true);
        TFRM_ACCEPT *page = FRM_ACP_LIST[0];
        const QString title = QStringLiteral("the menu tab opens the menu popup and \"닫기\" fills the page's basket");
        if (!page || !page->isVisible()) {
            add(title, false, QStringLiteral("no intake page"));
            return;
        }
        const QString stCode = page->CTE_ST_NO->text();
        const bool loaded = QTest::qWaitFor(
            [&] {
                const qsizetype row = gsl_StNo.indexOf(stCode);
                return row >= 0 && !ST_LIST.at(row).GOODS_LIST.isEmpty();
            },
            5000);
        const QString setting = USER_SET.MenuPopup.str();
        USER_SET.MenuPopup = QStringLiteral("Y");
        page->cxPageControl1->setCurrentIndex(4);
        TFRM_ACP_MENU_POP *pop = FRM_ACP_MENU_POP;
        const bool shown = pop && pop->isVisible() && page->isBasketLocked();
        QStringList taken;
        qint64 popupSum = 0;
        if (shown) {
            // Two goods without options, on sale and not for adults: the first once, the second twice.
            for (TFRM_GOODS_POP *tile : pop->GSL_GOODS) {
                if (taken.size() == 2)
                    break;
                if (tile->SB_PLUS->isHidden() || tile->SB_PLUS->toolTip().isEmpty() ||
                    tile->CLB_ADULT->isVisibleTo(tile) ||
                    (tile->CBT_USE->isVisibleTo(tile) && tile->CBT_USE->text() != QStringLiteral("판매")))
                    continue;
                for (int i = 0; i <= int(taken.size()); ++i)
                    QTest::mouseClick(tile->SB_NAME, Qt::LeftButton);
                taken << tile->SB_PLUS->toolTip();
            }
            popupSum = pop->cart.goodsSum();
            QTest::mouseClick(pop->btnMenuClose, Qt::LeftButton);
        }
        USER_SET.MenuPopup = setting;
        const auto won = [](const QLineEdit *e) { return e->text().remove(QLatin1Char(',')).toLongLong(); };
        QStringList lines;
        for (const kv::intake::BasketLine &l : page->basket->lines())
            lines << l.code + QLatin1Char('x') + QString::number(l.quantity);
        const bool written = shown && taken.size() == 2 && !pop->isVisible() && !page->isBasketLocked() &&
                             page->basket->count() == 2 && page->CTL_GOODS->model()->rowCount() == 2 &&
                             page->basket->lines().at(1).quantity == 2 && popupSum > 0 &&
                             won(page->CCR_GOODS_AMT) == popupSum &&
                             won(page->CCR_AMOUNT) ==
                                 popupSum - won(page->CCR_DOWN_AMT) + won(page->CCR_SRV_AMT) - won(page->CCR_PRE_AMT);
        add(title, loaded && written,
            QStringLiteral("store %1 goods %2; popup %3; taken %4; page lines %5, goods %6, to collect %7 (popup %8)")
                .arg(stCode, loaded ? QStringLiteral("loaded") : QStringLiteral("missing"),
                     shown ? QStringLiteral("shown") : QStringLiteral("not shown"), taken.join(QLatin1Char(',')),
                     lines.join(QLatin1Char(',')), page->CCR_GOODS_AMT->text(), page->CCR_AMOUNT->text())
                .arg(popupSum));
        page->proc_Close_Page();
    }

    // A live order's menu offers "주문복사(접수)" to a user who manages its delivery type; choosing it and
    // answering the question, the success and the server's word makes a new order that the live grid
    // shows within two poll cycles.
    void copyFromMenu(kv::test::MsgBoxAnswerer &boxes)
    {
        using kv::orders::MenuItem;
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        QString ordNo;
        const auto findOrder = [&] {
            ordNo = liveOrderOffering(MenuItem::NOrderCopy1001);
            return !ordNo.isEmpty();
        };
        const bool offered = QTest::qWaitFor(findOrder, 3 * kPollCycleMs);
        add(QStringLiteral("a live order's menu offers \"주문복사(접수)\""), offered,
            QStringLiteral("%1 live rows").arg(liveGrid().rows()));
        if (!offered)
            return;
        const int before = boxes.shownCount();
        boxes.yes().ok().ok(); // the question, "성공했습니다." and the server's word with the new number
        FRM_ORD->popupAction(MenuItem::NOrderCopy1001)->trigger();
        m_answeredBoxes += boxes.shownCount() - before;
        const QString copy = boxes.last().text.section(QStringLiteral(" : "), 1).trimmed();
        const bool shown = !copy.isEmpty() && copy != ordNo &&
                           QTest::qWaitFor([&] { return !liveStatus(copy).isEmpty(); }, 2 * kPollCycleMs);
        add(QStringLiteral("the copy of an order appears on the live grid within two poll cycles"), shown,
            QStringLiteral("order %1 copied as \"%2\"; copy requests %3; boxes %4")
                .arg(ordNo, copy)
                .arg(m_fx->requests(QStringLiteral("CS01_30_V01")).size())
                .arg(boxes.report()));
    }

    // A requested order of the live grid, its menu's "지정배차/추천배차": the rider-choice window lists
    // riders; "지정배차" on one of them and the boxes answered dispatch the order to that rider: within two
    // poll cycles its row shows 3001 (or 3003, the server may move it on) with the rider's code, and the
    // order is in that rider's order list.
    void riderChoice(kv::test::MsgBoxAnswerer &boxes)
    {
        using kv::orders::MenuItem;
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        QString ordNo;
        const auto findOrder = [&] {
            ordNo = liveOrderOffering(MenuItem::NEtcDvry, [](const Grid &g, int r) {
                return g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001");
            });
            return !ordNo.isEmpty();
        };
        const bool offered = QTest::qWaitFor(findOrder, 3 * kPollCycleMs);
        add(QStringLiteral("a requested order's menu offers \"지정배차/추천배차\""), offered,
            QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
        if (!offered)
            return;
        FRM_ORD->popupAction(MenuItem::NEtcDvry)->trigger();
        TFRM_ORD_WORK *window = FRM_ORD_WORK;
        const Grid riders{window ? window->CTV_DVRY_VIEW->model() : nullptr};
        const bool listed = window && window->isVisible() && riders.rows() > 0;
        add(QStringLiteral("the rider-choice window opens with riders"), listed,
            QStringLiteral("order %1, %2 riders shown").arg(ordNo).arg(riders.rows()));
        if (!listed)
            return;
        const QString rider = window->riderCodeAt(0);
        QTableView *view = window->CTV_DVRY_VIEW;
        const QRect button = view->visualRect(view->model()->index(0, TFRM_ORD_WORK::CDV_SELECT_BAECHA));
        const int before = boxes.shownCount();
        boxes.ok().ok(); // the server's message, then "성공했습니다."
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center());
        m_answeredBoxes += boxes.shownCount() - before;
        const auto riderOf = [&] {
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows(); ++r)
                if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo)
                    return g.cell(r, liveCol("CTV_MAIN_CTH_WK_CODE"));
            return QString();
        };
        const auto inRiderList = [&] {
            const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(rider);
            return i >= 0 && i < MY_WORKER.MyWorkerArray.size() &&
                   MY_WORKER.MyWorkerArray.at(i).WkOrderNo.contains(ordNo);
        };
        const bool dispatched = QTest::qWaitFor(
            [&] {
                const QString st = liveStatus(ordNo);
                return (st == QLatin1String("3001") || st == QLatin1String("3003")) && riderOf() == rider &&
                       inRiderList();
            },
            2 * kPollCycleMs);
        add(QStringLiteral("\"지정배차\" dispatches the order to the rider within two poll cycles"), dispatched,
            QStringLiteral("order %1 to %2: the row shows %3 with rider \"%4\", in the rider's list: %5; window "
                           "open: %6; assignment requests %7; boxes %8")
                .arg(ordNo, rider, liveStatus(ordNo), riderOf(),
                     inRiderList() ? QStringLiteral("yes") : QStringLiteral("no"),
                     window->isVisible() ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size())
                .arg(boxes.report()));
        window->hide();
    }

    // A received order of an ordering platform waiting for confirmation: its menu's "접수확인" opens the
    // new-order alarm filled with the order and its goods; "45분" and "주문확인" confirm it, the window
    // closes, and within two poll cycles the row shows the order confirmed (its arrival time; the menu no
    // longer offers "접수확인").
    void alarmConfirm(kv::test::MsgBoxAnswerer &boxes)
    {
        using kv::orders::MenuItem;
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        QString ordNo;
        const auto findOrder = [&] {
            ordNo = liveOrderOffering(MenuItem::NStatusOrderCheck);
            return !ordNo.isEmpty();
        };
        const bool offered = QTest::qWaitFor(findOrder, 3 * kPollCycleMs);
        add(QStringLiteral("a received platform order's menu offers \"접수확인\""), offered,
            QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
        if (!offered)
            return;
        FRM_ORD->popupAction(MenuItem::NStatusOrderCheck)->trigger();
        TFRM_ALAM_ORDER *window = FRM_ALAM_ORDER;
        const bool filled = window && window->isVisible() && window->CTE_ORD_NO->text() == ordNo &&
                            !window->CTE_AMT->text().isEmpty() && window->CTL_GOODS->topLevelItemCount() > 0;
        add(QStringLiteral("\"접수확인\" shows the new-order alarm filled with the order"), filled,
            QStringLiteral("order %1; window %2, order \"%3\", amount \"%4\", %5 goods")
                .arg(ordNo, window && window->isVisible() ? QStringLiteral("shown") : QStringLiteral("not shown"),
                     window ? window->CTE_ORD_NO->text() : QString(), window ? window->CTE_AMT->text() : QString())
                .arg(window ? window->CTL_GOODS->topLevelItemCount() : 0));
        if (!filled)
            return;
        const int before = boxes.shownCount();
        boxes.ok(); // "성공했습니다."
        QTest::mouseClick(window->CBT_45, Qt::LeftButton);
        QTest::mouseClick(window->cxButton1, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - before;
        const auto arrival = [&] {
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows(); ++r)
                if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == ordNo)
                    return g.cell(r, liveCol("CTV_MAIN_ARR_TIME"));
            return QString();
        };
        const bool confirmed = QTest::qWaitFor([&] { return !arrival().isEmpty(); }, 2 * kPollCycleMs);
        const QStringList sent = m_fx->requests(QStringLiteral("CS01_12_V02")).isEmpty()
                                     ? QStringList()
                                     : m_fx->lastRequest(QStringLiteral("CS01_12_V02")).values;
        add(QStringLiteral("\"주문확인\" confirms the order: its row shows the arrival time within two poll cycles"),
            confirmed && !window->isVisible() && sent.value(3) == QLatin1String("1001") &&
                sent.value(4) == QLatin1String("45"),
            QStringLiteral("order %1: status %2, arrival \"%3\"; window %4; sent [%5]; boxes %6")
                .arg(ordNo, liveStatus(ordNo), arrival(),
                     window->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                     sent.join(QLatin1Char('|')), boxes.report()));
        window->hide();
    }

    // The live grid as the user clicks it, every gesture through the window as the platform delivers it:
    // a right click on a row focuses that row and opens its order menu; with the order-driven dispatch board
    // chosen, the check column's box (mouse) and the space key check two orders, which the board counts as
    // checked, and a Ctrl + click opens that board and then puts a requested order on its map; a
    // double-click on a delivery or courier order opens its modify page.
    void gridClicks()
    {
        FRM_MAIN->cxButton5Click(); // the board in front
        QTabWidget *pages = FRM_ORD->cxPageControl1;
        pages->setCurrentWidget(FRM_ORD->tbOrdNow);
        QTableView *grid = FRM_ORD->CTV_MAIN;
        const int ordNoCol = liveCol("CTV_MAIN_ORD_NO"), statusCol = liveCol("CTV_MAIN_STATUS_CD");
        const int typeCol = liveCol("CTV_MAIN_TYPE_CD"), chkCol = liveCol("CTV_MAIN_CHK");
        // The column in the middle of what the grid shows, asked at every use: earlier checks and the polls
        // scroll the grid sideways.
        const auto middle = [grid] { return grid->columnAt(grid->viewport()->width() / 2); };
        QWindow *window = grid->window()->windowHandle();
        const auto at = [&](int row, int column) {
            return grid->viewport()->mapTo(grid->window(),
                                           grid->visualRect(grid->model()->index(row, column)).center());
        };
        const auto cell = [&](int row, int column) {
            return grid->model()->index(row, column).data(Qt::EditRole).toString();
        };
        const auto rowOf = [&](const QString &ordNo) {
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                if (cell(r, ordNoCol) == ordNo)
                    return r;
            return -1;
        };
        const auto visible = [&](int row) {
            return row >= 0 && grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, middle())));
        };

        // The right click: the first shown row whose order the menu rules open.
        QString menuOrder, focused;
        const bool menuShown = QTest::qWaitFor(
            [&] {
                for (int r = 0; r < grid->model()->rowCount() && menuOrder.isEmpty(); ++r) {
                    if (!visible(r))
                        continue;
                    const QString ordNo = cell(r, ordNoCol);
                    QTest::mouseClick(window, Qt::RightButton, {}, at(r, middle()));
                    if (FRM_ORD->PPM_LIST->isVisible()) {
                        menuOrder = ordNo;
                        focused = cell(grid->currentIndex().row(), ordNoCol);
                    }
                    FRM_ORD->PPM_LIST->hide();
                }
                return !menuOrder.isEmpty();
            },
            2 * kPollCycleMs);
        add(QStringLiteral("a right click on a live row focuses it and opens that order's menu"),
            menuShown && focused == menuOrder && FRM_ORD->popupState.fields.orderNo == menuOrder &&
                FRM_ORD->gridClicks.FSELECT_ORD_NO == menuOrder,
            QStringLiteral("menu for \"%1\", focused \"%2\", menu's order \"%3\", selected \"%4\"; %5 rows")
                .arg(menuOrder, focused, FRM_ORD->popupState.fields.orderNo, FRM_ORD->gridClicks.FSELECT_ORD_NO)
                .arg(grid->model()->rowCount()));

        if (!grid->isColumnHidden(chkCol)) {
            // Two orders checked, one by its box and one by the space key; checked again until the poll leaves
            // both rows alone for the moment it takes (a rewritten row loses its mark).
            QStringList checked;
            const bool two = QTest::qWaitFor(
                [&] {
                    checked.clear();
                    for (int r = 0; r < grid->model()->rowCount() && checked.size() < 2; ++r) {
                        if (!visible(r) || grid->model()->index(r, chkCol).data(Qt::CheckStateRole) == Qt::Checked)
                            continue;
                        const QString ordNo = cell(r, ordNoCol);
                        if (checked.isEmpty()) {
                            QStyleOptionViewItem opt;
                            opt.initFrom(grid->viewport());
                            opt.rect = grid->visualRect(grid->model()->index(r, chkCol));
                            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
                            const QRect box =
                                grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid);
                            QTest::mouseClick(window, Qt::LeftButton, {},
                                              grid->viewport()->mapTo(grid->window(), box.center()));
                        } else {
                            grid->setFocus();
                            grid->setCurrentIndex(grid->model()->index(r, chkCol));
                            QTest::keyClick(grid, Qt::Key_Space);
                        }
                        checked << ordNo;
                    }
                    int marked = 0;
                    for (const QString &n : std::as_const(checked)) {
                        const int r = rowOf(n);
                        marked += r >= 0 && grid->model()->index(r, chkCol).data(Qt::CheckStateRole) == Qt::Checked;
                    }
                    return checked.size() == 2 && marked == 2 && FRM_ORD->liveModel()->checkedCount() >= 2;
                },
                2 * kPollCycleMs);
            add(QStringLiteral("the check column's box and the space key check two orders"), two,
                QStringLiteral("checked %1; %2 rows counted as checked")
                    .arg(checked.join(QLatin1Char(',')))
                    .arg(FRM_ORD->liveModel()->checkedCount()));

            // Ctrl + click on a requested order: the first opens the order-driven board, the second puts the
            // order on its map.
            QString requested;
            bool opened = false, mapped = false;
            const bool onMap = QTest::qWaitFor(
                [&] {
                    for (int r = 0; r < grid->model()->rowCount() && requested.isEmpty(); ++r)
                        if (!grid->isRowHidden(r) && cell(r, statusCol) == QLatin1String("2001"))
                            requested = cell(r, ordNoCol);
                    const int r = rowOf(requested);
                    if (r < 0 || cell(r, statusCol) != QLatin1String("2001")) {
                        requested.clear();
                        return false;
                    }
                    // The board shows what fits the screen: a requested order further down is scrolled to.
                    if (!visible(r))
                        grid->scrollTo(grid->model()->index(r, middle()));
                    if (!FRM_WORK_CONTROL_O || !FRM_WORK_CONTROL_O->isVisible()) {
                        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at(r, middle()));
                        opened = FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible();
                        return false;
                    }
                    if (!FRM_WORK_CONTROL_O->stripOrders().contains(requested))
                        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at(r, middle()));
                    mapped = FRM_WORK_CONTROL_O->stripOrders().contains(requested);
                    return opened && mapped;
                },
                3 * kPollCycleMs);
            add(QStringLiteral("Ctrl + click opens the order-driven board, then puts a requested order on its map"),
                onMap,
                QStringLiteral("order \"%1\"; board opened: %2; on its map: %3")
                    .arg(requested, opened ? QStringLiteral("yes") : QStringLiteral("no"),
                         FRM_WORK_CONTROL_O ? FRM_WORK_CONTROL_O->stripOrders().join(QLatin1Char(','))
                                            : QStringLiteral("(no board)")));
            if (FRM_WORK_CONTROL_O)
                FRM_WORK_CONTROL_O->hide();
            FRM_MAIN->cxButton5Click();
            pages->setCurrentWidget(FRM_ORD->tbOrdNow);
        }

        // The double-click: a delivery order opens the modify page, a courier order the quick one.
        QString opened, kind;
        QList<bool> rowsSeen;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            rowsSeen << visible(r);
        const bool page = QTest::qWaitFor(
            [&] {
                for (int r = 0; r < grid->model()->rowCount() && opened.isEmpty(); ++r) {
                    bool ok = false;
                    const int type = cell(r, typeCol).toInt(&ok);
                    if (!visible(r) || !ok || type < 1001 || type > 1007)
                        continue;
                    const QString ordNo = cell(r, ordNoCol);
                    QTest::mouseDClick(window, Qt::LeftButton, {}, at(r, middle()));
                    kind = type <= 1003 ? QStringLiteral("modify") : QStringLiteral("quick");
                    QLineEdit *number = type <= 1003 ? FRM_MOD_LIST[0]->CTE_ORD_NO : FRM_MOD_QUICK[1]->CTE_ORD_NO;
                    if (number->text() == ordNo && FRM_MAIN->pnlMainBoard->currentWidget() == FRM_ACP)
                        opened = ordNo;
                }
                return !opened.isEmpty();
            },
            2 * kPollCycleMs);
        add(QStringLiteral("a double-click on a live order opens its modify page"), page,
            QStringLiteral("%1 page of \"%2\"; the screen in front: %3; order types %4; %5 rows in view")
                .arg(kind, opened,
                     FRM_MAIN->pnlMainBoard->currentWidget() ? FRM_MAIN->pnlMainBoard->currentWidget()->objectName()
                                                             : QString(),
                     liveGrid().column(typeCol).join(QLatin1Char(',')))
                .arg(std::count_if(rowsSeen.begin(), rowsSeen.end(), [](bool b) { return b; })));
        FRM_MAIN->cxButton5Click(); // back to the board
    }

    // A requested order's menu "묶음배송" opens the bundle window with the order above and candidates
    // below; "추가" on a candidate bundles the two, and within two poll cycles both rows of the live grid
    // carry the bundle's group number. (The server holds its orders still meanwhile, so that none moves on
    // under the window.)
    void bundle()
    {
        using kv::orders::MenuItem;
        kvts::Dataset &data = m_fx->data();
        data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
        // Two requested orders outside a bundle: orders of the board are put back to requested when needed.
        const auto requested = [&] {
            QStringList out;
            const Grid g = liveGrid();
            for (int r = 0; r < g.rows(); ++r)
                if (g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001") &&
                    g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty())
                    out << g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
            return out;
        };
        QTest::qWait(kPollCycleMs); // the board catches up with the held orders
        {
            const Grid g = liveGrid();
            int missing = 2 - int(requested().size());
            for (int r = 0; r < g.rows() && missing > 0; ++r) {
                const QString status = g.cell(r, liveCol("CTV_MAIN_STATUS_CD"));
                const QString no = g.cell(r, liveCol("CTV_MAIN_ORD_NO"));
                if (status == QLatin1String("2001") || !g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty())
                    continue;
                const QString target =
                    status.startsWith(QLatin1Char('3')) ? QStringLiteral("3002") : QStringLiteral("2001");
                bool changed = false;
                kvts::orders::withOrderGenerator(
                    data, [&](kvts::orders::OrderGenerator &gen) { changed = gen.changeStatus(no, target); });
                if (changed)
                    --missing;
            }
            const bool ready = QTest::qWaitFor([&] { return requested().size() >= 2; }, 2 * kPollCycleMs);
            add(QStringLiteral("two requested orders outside a bundle are on the board"), ready,
                requested().join(QLatin1Char(',')));
        }
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        const QString ordNo = liveOrderOffering(MenuItem::nOrdBundle, [](const Grid &g, int r) {
            return g.cell(r, liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001") &&
                   g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO")).isEmpty();
        });
        add(QStringLiteral("a requested order's menu offers \"묶음배송\""), !ordNo.isEmpty(),
            QStringLiteral("statuses %1").arg(liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(','))));
        if (ordNo.isEmpty()) {
            data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
            return;
        }
        FRM_ORD->popupAction(MenuItem::nOrdBundle)->trigger();
        TfrmOrdBundle *window = frmOrdBundle;
        const Grid candidates{window ? window->CTV_MAIN2->model() : nullptr};
        const bool opened = window && window->isVisible() && gb_OrdBundle &&
                            window->bundle().FGrpOrdNo() == QStringList{ordNo} && candidates.rows() > 0;
        add(QStringLiteral("the bundle window opens with the order and candidates"), opened,
            QStringLiteral("order %1, members %2, %3 candidates shown")
                .arg(ordNo, window ? window->bundle().FGrpOrdNo().join(QLatin1Char(',')) : QStringLiteral("-"))
                .arg(candidates.rows()));
        bool bundled = false;
        QString other, grp;
        if (opened) {
            other = candidates.cell(0, kv::orders::BundleModel::ORD_NO);
            window->bundle().CTV_MAIN2CellClick(window->bundle().candidates()->indexOf(other));
            QTest::mouseClick(window->btnOrdBundleAdd, Qt::LeftButton);
            grp = window->bundle().edtGrpNo;
            const auto groupOf = [&](const QString &no) {
                const Grid g = liveGrid();
                for (int r = 0; r < g.rows(); ++r)
                    if (g.cell(r, liveCol("CTV_MAIN_ORD_NO")) == no)
                        return g.cell(r, liveCol("CTV_MAIN_ORD_GRP_NO"));
                return QString();
            };
            bundled = !grp.isEmpty() &&
                      QTest::qWaitFor([&] { return groupOf(ordNo) == grp && groupOf(other) == grp; }, 2 * kPollCycleMs);
        }
        add(QStringLiteral("\"추가\" bundles the two orders on the live grid within two poll cycles"), bundled,
            QStringLiteral("orders %1 and %2, group \"%3\"; bundle requests %4")
                .arg(ordNo, other, grp)
                .arg(m_fx->requests(kv::orders::kBundleProc).size()));
        if (frmOrdBundle)
            frmOrdBundle->close();
        data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    }

    // The dispatch road on the map board: the "관제" button opens it, a waiting order is ticked, a click on a
    // rider's row selects him and "배차[F11]" sends the order to him; the order leaves the waiting grid at once and
    // within two poll cycles the live board shows it dispatched to that rider.
    void dispatchOnMap(kv::test::MsgBoxAnswerer &boxes)
    {
        const QString before = USER_SET.ViewWorkControlType.str();
        USER_SET.ViewWorkControlType = QStringLiteral("3");
        QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
        TFRM_WORK_CONTROL2 *board = FRM_WORK_CONTROL2;
        const bool opened = QTest::qWaitFor([&] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000);
        board = FRM_WORK_CONTROL2;
        add(QStringLiteral("\"관제\" opens the map board"), opened && board && board->actionControls(),
            QStringLiteral("ViewWorkControlType 3"));
        if (!opened || !board || !board->actionControls()) {
            USER_SET.ViewWorkControlType = before;
            return;
        }
        kv::dispatch::MapBoardLogic &logic = board->panelLogic();

        // A requested order of the waiting grid, ticked.
        QString ordNo;
        const auto tickOrder = [&] {
            kv::dispatch::MapGridModel *m = logic.waiting.model();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString no = m->text(r, QStringLiteral("DMO_ORD_NO"));
                if (m->text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") ||
                    !gsl_A1OrdNo.contains(no) || liveStatus(no) != QLatin1String("2001"))
                    continue;
                m->setData(m->index(r, m->columnOf(QStringLiteral("DMO_ORD_CHK"))), Qt::Checked, Qt::CheckStateRole);
                if (m->text(r, QStringLiteral("DMO_ORD_CHK")) != QLatin1String("Y"))
                    m->setValue(r, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
                ordNo = no;
                return true;
            }
            return false;
        };
        const bool ticked = QTest::qWaitFor(tickOrder, 3 * kPollCycleMs);
        // The tick puts the order on the map, which narrows the riders and ends a selection: wait for it.
        QTest::qWait(1000);
        add(QStringLiteral("the map board's waiting grid holds a requested order to tick"), ticked,
            QStringLiteral("%1 waiting rows").arg(logic.waiting.model()->rowCount()));
        // A rider on duty, selected by a click on his row.
        QString rider;
        const auto selectRider = [&] {
            QTableView *v = board->CTV_DVRY;
            QAbstractItemModel *m = v->model();
            kv::dispatch::MapGridProxy *proxy = logic.riders.proxy();
            for (int r = 0; r < m->rowCount() && m == proxy; ++r) {
                const QString code =
                    logic.riders.model()->text(proxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
                const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(code);
                if (i < 0 || MY_WORKER.MyWorkerArray.at(i).WkAttendCD != QLatin1String("0001"))
                    continue;
                int col = 0;
                while (v->isColumnHidden(col))
                    ++col;
                v->scrollTo(m->index(r, col));
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(r, col)).center());
                if (QTest::qWaitFor([&] { return logic.selection.FLastWkCode == code; }, 1500)) {
                    rider = code;
                    return true;
                }
            }
            return false;
        };
        const bool selected = ticked && QTest::qWaitFor(selectRider, 3 * kPollCycleMs);
        add(QStringLiteral("a click on a rider's row selects him on the map board"), selected,
            QStringLiteral("%1 riders listed").arg(board->CTV_DVRY->model()->rowCount()));

        if (!selected || !ticked) {
            board->hide();
            USER_SET.ViewWorkControlType = before;
            return;
        }
        const int shown = boxes.shownCount();
        boxes.ok().ok(); // the server's word, then "성공했습니다."
        QTest::mouseClick(board->actionControls()->btnWorkMultiBaecha, Qt::LeftButton);
        m_answeredBoxes += boxes.shownCount() - shown;
        const bool leftGrid = logic.waiting.waitingRow(ordNo) < 0 && !gsl_A1OrdNo.contains(ordNo);
        const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
        const bool dispatched = QTest::qWaitFor(
            [&] {
                const QString st = liveStatus(ordNo);
                return (st == QLatin1String("3001") || st == QLatin1String("3003")) && liveRider() == rider;
            },
            2 * kPollCycleMs);
        add(QStringLiteral("\"배차[F11]\" takes the order off the waiting grid and the live board shows it dispatched"),
            leftGrid && dispatched && logic.waiting.waitingRow(ordNo) < 0,
            QStringLiteral("order %1 to %2: off the waiting grid %3, live %4 with rider \"%5\"; requests %6; boxes %7")
                .arg(ordNo, rider, leftGrid ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo),
                     liveRider())
                .arg(m_fx->requests(QStringLiteral("CS01_18_V03")).size())
                .arg(boxes.report()));
        board->hide();
        USER_SET.ViewWorkControlType = before;
    }

    // The classic board: "관제" with ViewWorkControlType "2" opens "배송원관제", whose all-riders page shows
    // the riders; a click on a rider at work loads his page; a ticked waiting order goes to him with
    // "배차버튼" and comes back dispatched on the live board.
    void classicBoard(kv::test::MsgBoxAnswerer &boxes)
    {
        const QString before = USER_SET.ViewWorkControlType.str();
        USER_SET.ViewWorkControlType = QStringLiteral("2");
        QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
        const bool opened = QTest::qWaitFor([] { return FRM_WORK_CONTROL && FRM_WORK_CONTROL->isVisible(); }, 5000);
        TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
        add(QStringLiteral("with ViewWorkControlType 2 \"관제\" opens \"배송원관제\""),
            opened && w && w->windowTitle() == QStringLiteral("배송원관제"), opened ? w->windowTitle() : QString());
        if (!opened || !w) {
            USER_SET.ViewWorkControlType = before;
            return;
        }
        kv::dispatch::ClassicBoard &b = w->board();
        auto markers = [](QWebEngineView *view, const QString &filter) {
            int n = -1;
            bool done = false;
            view->page()->runJavaScript(QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).filter("
                                                       "function (k) { return %1; }).length : -1")
                                            .arg(filter),
                                        [&](const QVariant &v) {
                                            n = v.toInt();
                                            done = true;
                                        });
            (void)QTest::qWaitFor([&] { return done; }, 5000);
            return n;
        };
        const QString riderPins = QStringLiteral("k.charAt(0) == 'W' && kvMarkers[k].shown");
        const bool riders = QTest::qWaitFor([&] { return markers(w->Chromium1, riderPins) > 0; }, 20000);
        add(QStringLiteral("the classic board's all-riders page shows rider markers"), riders,
            QStringLiteral("%1 rider markers").arg(markers(w->Chromium1, riderPins)));
        // A rider at work with his pin, clicked in the rider grid.
        QString rider;
        QAbstractItemModel *m = w->CTV_DVRY->model();
        for (int r = 0; r < m->rowCount() && rider.isEmpty(); ++r) {
            const QString code = b.riderRows.text(b.riderProxy.sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
            const TMyWorker *x = kv::dispatch::riderByCode(code);
            if (!x || x->WkAttendCD != QLatin1String("0001") || x->WkLanX.str().isEmpty() ||
                kv::dispatch::classicRiderImage(*x).isEmpty())
                continue;
            int col = 0;
            while (w->CTV_DVRY->isColumnHidden(col))
                ++col;
            w->CTV_DVRY->scrollTo(m->index(r, col));
            QTest::mouseClick(w->CTV_DVRY->viewport(), Qt::LeftButton, {},
                              w->CTV_DVRY->visualRect(m->index(r, col)).center());
            if (QTest::qWaitFor([&] { return b.FLastWkCode == code; }, 1500))
                rider = code;
        }
        const QString riderPin = QStringLiteral("k == '%1'").arg(rider);
        const bool page =
            !rider.isEmpty() && QTest::qWaitFor([&] { return markers(w->Chromium2, riderPin) == 1; }, 20000);
        add(QStringLiteral("a click on a rider at work loads his page"),
            page && w->pnlMaps->currentWidget() == w->Chromium2, QStringLiteral("rider \"%1\"").arg(rider));
        if (!page) {
            w->hide();
            USER_SET.ViewWorkControlType = before;
            return;
        }
        // A requested order without a lock, ticked, then "배차버튼".
        QString ordNo;
        const auto tick = [&] {
            kv::dispatch::MapGridModel &g = b.waitingRows;
            for (int r = 0; r < g.rowCount(); ++r) {
                const QString no = g.text(r, QStringLiteral("DMO_ORD_NO"));
                if (g.text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") ||
                    g.value(r, QStringLiteral("DMO_DVRY_LOCK_TIME")).toInt() != 0 ||
                    liveStatus(no) != QLatin1String("2001"))
                    continue;
                g.setData(g.index(r, g.columnOf(QStringLiteral("DMO_ORD_CHK"))), Qt::Checked, Qt::CheckStateRole);
                ordNo = no;
                return true;
            }
            return false;
        };
        const bool ticked = QTest::qWaitFor(tick, 3 * kPollCycleMs);
        const int shown = boxes.shownCount();
        boxes.ok().ok(); // the server's word, then the success
        w->btnWorkMultiBaecha->click();
        m_answeredBoxes += boxes.shownCount() - shown;
        const bool leftGrid = ticked && b.waitingRow(ordNo) < 0;
        const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
        const bool dispatched =
            leftGrid && QTest::qWaitFor(
                            [&] {
                                const QString st = liveStatus(ordNo);
                                return (st == QLatin1String("3001") || st == QLatin1String("3003")) &&
                                       liveRider() == rider;
                            },
                            2 * kPollCycleMs);
        add(QStringLiteral("\"배차버튼\" of the classic board dispatches the ticked order to the rider"), dispatched,
            QStringLiteral("order %1 to %2: off the waiting grid %3, live %4 with \"%5\"; boxes %6")
                .arg(ordNo, rider, leftGrid ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo),
                     liveRider(), boxes.report()));
        w->hide();
        USER_SET.ViewWorkControlType = before;
    }

    // The order-driven board: "관제" with ViewWorkControlType "1" opens "배송원관제(주문관제)" and the order
    // board's hint; a Ctrl + click on a requested order puts it in the board's strip; "배차" on the card of a
    // rider at work sends it to him, empties the strip, and the live board shows the order dispatched to him.
    void orderBoard(kv::test::MsgBoxAnswerer &boxes)
    {
        const QString before = USER_SET.ViewWorkControlType.str();
        USER_SET.ViewWorkControlType = QStringLiteral("1");
        FRM_MAIN->cxButton5Click();
        FRM_ORD->cxPageControl1->setCurrentWidget(FRM_ORD->tbOrdNow);
        QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
        const bool opened =
            QTest::qWaitFor([] { return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible(); }, 5000);
        TFRM_WORK_CONTROL_O *w = FRM_WORK_CONTROL_O;
        add(QStringLiteral("with ViewWorkControlType 1 \"관제\" opens \"배송원관제(주문관제)\" and the hint"),
            opened && w && w->windowTitle() == QStringLiteral("배송원관제(주문관제)") &&
                FRM_ORD->lbWkControlInfo->isVisible(),
            opened ? w->windowTitle() : QString());
        if (!opened || !w) {
            USER_SET.ViewWorkControlType = before;
            return;
        }
        kv::dispatch::OrderBoard &b = w->board();
        QTableView *grid = FRM_ORD->CTV_MAIN;
        const int ordNoCol = liveCol("CTV_MAIN_ORD_NO");
        QString ordNo;
        const bool inStrip = QTest::qWaitFor(
            [&] {
                for (int r = 0; r < grid->model()->rowCount() && ordNo.isEmpty(); ++r) {
                    const QString no = grid->model()->index(r, ordNoCol).data(Qt::EditRole).toString();
                    const int i = int(gsl_A1OrdNo.indexOf(no));
                    const PA1Order o = i >= 0 ? go_A1Orders.at(i) : PA1Order();
                    if (!o || o->ORD_STATUS_CD() != QLatin1String("2001") || o->DVRY_LOCK_TIME != 0 ||
                        b.FWORK_CONTROL_ORD_NO.contains(no))
                        continue;
                    const int col = grid->columnAt(grid->viewport()->width() / 2);
                    grid->scrollTo(grid->model()->index(r, col));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                      grid->visualRect(grid->model()->index(r, col)).center());
                    if (b.FWORK_CONTROL_ORD_NO.contains(no))
                        ordNo = no;
                }
                return !ordNo.isEmpty();
            },
            3 * kPollCycleMs);
        add(QStringLiteral("Ctrl + click on a requested order puts it in the order-driven board's strip"), inStrip,
            QStringLiteral("order \"%1\"; strip %2").arg(ordNo, b.FWORK_CONTROL_ORD_NO.join(QLatin1Char(','))));
        // "배차" on the card of a rider at work.
        QString rider;
        QAbstractItemModel *m = w->CTV_DVRY_CARD->model();
        for (int r = 0; r < m->rowCount() && rider.isEmpty() && inStrip; ++r) {
            const QString code = b.FS_WK_LIST.value(b.cardProxy.sourceRowAt(r));
            const TMyWorker *x = kv::dispatch::riderByCode(code);
            if (!x || x->WkAttendCD != QLatin1String("0001"))
                continue;
            rider = code;
            w->CTV_DVRY_CARD->scrollTo(m->index(r, 0));
            const int shown = boxes.shownCount();
            boxes.ok().ok().ok(); // the dispatch, the server's word, the summary
            QTest::mouseClick(w->CTV_DVRY_CARD->viewport(), Qt::LeftButton, {},
                              w->CTV_DVRY_CARD->visualRect(m->index(r, 0)).topLeft() +
                                  w->CTV_DVRY_CARD->cardLayout().buttonRect().center());
            m_answeredBoxes += boxes.shownCount() - shown;
        }
        const bool emptied = inStrip && !rider.isEmpty() && b.FWORK_CONTROL_ORD_NO.isEmpty();
        const auto liveRider = [&] { return liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"); };
        const bool dispatched = emptied && QTest::qWaitFor(
                                               [&] {
                                                   const QString st = liveStatus(ordNo);
                                                   return (st == QLatin1String("3001") ||
                                                           st == QLatin1String("3003")) &&
                                                          liveRider() == rider;
                                               },
                                               2 * kPollCycleMs);
        add(QStringLiteral("\"배차\" on a rider's card empties the strip and the order goes to that rider"),
            dispatched,
            QStringLiteral("order %1 to %2: strip emptied %3, live %4 with \"%5\"; boxes %6")
                .arg(ordNo, rider, emptied ? QStringLiteral("yes") : QStringLiteral("no"), liveStatus(ordNo),
                     liveRider(), boxes.report()));
        w->hide();
        USER_SET.ViewWorkControlType = before;
    }

    // The grouping window: on the same-day tab "묶음배송" opens "묶음배송" with the orders on its page; a
    // group chosen, an ungrouped order's marker clicked and "묶음설정" saved, the same-day grid shows the
    // order in that group.
    void groupingWindow(kv::test::MsgBoxAnswerer &boxes)
    {
        USER_SET.SEARCHSAMEDAY = QStringLiteral("Y");
        FRM_MAIN->procOrderTabVisibleCheck();
        FRM_MAIN->cxButton5Click();
        QTabWidget *pages = FRM_ORD->cxPageControl1;
        pages->setCurrentWidget(FRM_ORD->tbA3SameDay);
        const Grid grid{FRM_ORD->grdA3View->model()};
        (void)QTest::qWaitFor([&grid] { return grid.rows() > 0; }, 2 * kPollCycleMs);
        const bool button = FRM_ORD->btnA3Group->isVisible();
        QTest::mouseClick(FRM_ORD->btnA3Group, Qt::LeftButton);
        TFRM_WORK_CONTROL_GROUP *w = FRM_WORK_CONTROL_GROUP;
        const auto js = [&](const QString &script) {
            QVariant out;
            bool done = false;
            w->Chromium1->page()->runJavaScript(script, [&](const QVariant &v) {
                out = v;
                done = true;
            });
            (void)QTest::qWaitFor([&] { return done; }, 5000);
            return out;
        };
        const auto markers = [&] {
            return js(QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).length : -1")).toInt();
        };
        const bool shown = w && w->isVisible() && QTest::qWaitFor([&] { return markers() > 0; }, 20000);
        add(QStringLiteral("\"묶음배송\" of the same-day tab opens the grouping window with the orders on its page"),
            button && shown, QStringLiteral("button shown %1; %2 markers").arg(button).arg(w ? markers() : -1));
        if (!shown)
            return;
        kv::dispatch::BundleGrouping &g = w->grouping();
        const int item = w->ccbGroup->findData(QStringLiteral("101"));
        if (item >= 0) {
            w->ccbGroup->setCurrentIndex(item);
            emit w->ccbGroup->activated(item);
        }
        const QString ordNo =
            js(QStringLiteral("(function () { var k = Object.keys(kvMarkers).filter(function (k) { return "
                              "!kvMarkers[k].data.grp_no; }); if (!k.length) return ''; kvMarkers[k[0]].el.click(); "
                              "return k[0]; })()"))
                .toString();
        const bool picked = !ordNo.isEmpty() && QTest::qWaitFor(
                                                    [&] {
                                                        return std::any_of(g.members.begin(), g.members.end(),
                                                                           [&](const kv::dispatch::GroupMember &m) {
                                                                               return m.ordNo == ordNo;
                                                                           });
                                                    },
                                                    5000);
        const int before = boxes.shownCount();
        boxes.yes();
        w->btnSave->click();
        m_answeredBoxes += boxes.shownCount() - before;
        const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
        const int grpCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_GRP_NO"));
        const auto groupOf = [&] {
            const Grid all{FRM_ORD->grdA3View->model()};
            for (int r = 0; r < all.rows(); ++r)
                if (all.cell(r, noCol) == ordNo)
                    return all.cell(r, grpCol);
            return QString();
        };
        const bool grouped = picked && QTest::qWaitFor([&] { return groupOf() == QLatin1String("101"); },
                                                       2 * kPollCycleMs);
        add(QStringLiteral("a group chosen, an order's marker clicked and \"묶음설정\": the same-day grid shows it "
                           "in that group"),
            grouped,
            QStringLiteral("group item %1; order \"%2\" picked %3; its group now \"%4\"; boxes %5")
                .arg(item)
                .arg(ordNo, picked ? QStringLiteral("yes") : QStringLiteral("no"), groupOf(), boxes.report()));
        w->close();
        pages->setCurrentWidget(FRM_ORD->tbOrdNow);
    }

    // The dispatch button opens the map board (the user's default board); its map page comes from the
    // server's configured address and shows the riders' markers.
    void mapBoard()
    {
        QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
        const bool opened = QTest::qWaitFor([] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000);
        add(QStringLiteral("the dispatch button opens the map board \"지도관제\""),
            opened && FRM_WORK_CONTROL2->windowTitle() == QStringLiteral("지도관제"),
            opened ? FRM_WORK_CONTROL2->windowTitle() : QStringLiteral("no board shown"));
        if (!opened)
            return;
        QWebEngineView *view = FRM_WORK_CONTROL2->Chromium1;
        auto riderMarkers = [view] {
            int n = -1;
            bool done = false;
            view->page()->runJavaScript(
                QStringLiteral("typeof kvMarkers == 'object' ? Object.keys(kvMarkers).filter(function (k) { return "
                               "k.charAt(0) == 'W' && kvMarkers[k].shown; }).length : -1"),
                [&](const QVariant &v) {
                    n = v.toInt();
                    done = true;
                });
            (void)QTest::qWaitFor([&] { return done; }, 5000);
            return n;
        };
        const bool shown = QTest::qWaitFor([&] { return riderMarkers() > 0; }, 20000);
        const QList<kvts::HttpRequest> posts =
            m_fx->httpRequests(QStringLiteral("/naver/windows/naverMultiMap_V01.html"));
        add(QStringLiteral("the map board's page shows the riders' markers"), shown,
            QStringLiteral("%1 rider markers on the page; %2 page requests, riders on the board's page record: %3")
                .arg(riderMarkers())
                .arg(posts.size())
                .arg(FRM_WORK_CONTROL2->mapPage()->FSMARKER_ALL_WK_LIST.join(QLatin1Char(','))));
        FRM_WORK_CONTROL2->close();
    }

    // The people screen's road (road_people.h).
    void people(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes +=
            kv::road::peopleRoad(boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // The person editor's road (road_editor.h).
    void personEditor(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += kv::road::personEditorRoad(
            m_fx, boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // Operator accounts and deduction groups (road_accounts.h).
    void accounts(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += kv::road::accountsRoad(
            boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // Typed work on the intake pages, the double-click on "접수", a blank courier page, the desk after
    // "동기화" (road_intake.h).
    void intakeWork(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += road::intakeWorkRoad(
            m_fx.server(), boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }
    void blankCourier(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += road::blankCourierRoad(
            m_fx.server(), boxes, [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }
    void deskAfterSync()
    {
        road::deskAfterSyncRoad([this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    // The courier order's dispatch and the card slip (road_courier.h).
    void courierDispatch(kv::test::MsgBoxAnswerer &boxes)
    {
        m_answeredBoxes += road::courierDispatchRoad(m_fx.server(), boxes, m_courierOrdNo, kPollCycleMs,
                                                     [this](const QString &n, bool ok, const QString &seen) {
                                                         add(n, ok, seen);
                                                     });
    }
    void cardSlip(const QString &folder)
    {
        road::cardSlipRoad(m_fx.server(), folder, kPollCycleMs,
                           [this](const QString &n, bool ok, const QString &seen) { add(n, ok, seen); });
    }

    void goodsScreen(kv::test::MsgBoxAnswerer &boxes)
    {
        road::goodsScreenRoad(m_fx, boxes, m_answeredBoxes,
                              [this](const QString &name, bool ok, const QString &seen) { add(name, ok, seen); });
    }

    void storeScreen(kv::test::MsgBoxAnswerer &boxes)
    {
        road::storeScreenRoad(m_fx, boxes, m_answeredBoxes,
                              [this](const QString &name, bool ok, const QString &seen) { add(name, ok, seen); });
    }

    // "정산": the week's ledger, a transfer and a withdrawal; "통계": the time tab.
    void settlement(kv::test::MsgBoxAnswerer &boxes)
    {
        roadsettle::Seen seen = roadsettle::ledgerWeek(m_fx);
        add(QStringLiteral("\"정산\" shows the last week's ledger as the server holds it"), seen.ok, seen.what);
        seen = roadsettle::transfer(m_fx, boxes);
        m_answeredBoxes += seen.answered;
        add(QStringLiteral("\"머니송금\" of 1,000 sends one transfer, closes the popup and raises the receiver"), seen.ok,
            seen.what);
        seen = roadsettle::withdrawal(m_fx, boxes);
        m_answeredBoxes += seen.answered;
        add(QStringLiteral("\"출금\" of 1,000 sends one withdrawal and hides the panel"), seen.ok, seen.what);
    }
    void statistics()
    {
        const roadsettle::Seen seen = roadsettle::timeTab();
        add(QStringLiteral("\"통계\", \"시간대별 통계\": the rows and the % footers show"), seen.ok, seen.what);
        const roadsettle::Seen detail = roadsettle::riderDetail();
        add(QStringLiteral("\"배송원별 통계\": a double-click opens the rider's detailed performance"), detail.ok,
            detail.what);
    }

    void add(const QString &name, bool ok, const QString &seen)
    {
        m_lines << (ok ? QStringLiteral("PASS ") : QStringLiteral("FAIL ")) + name +
                       (seen.isEmpty() ? QString() : QStringLiteral(": ") + seen);
        m_failed = m_failed || !ok;
        qInfo().noquote() << m_lines.constLast();
    }
    bool allPassed() const { return !m_failed; }

    // The whole report: each check, every request the server received (the delivery-order lists with
    // their call type and values; no other values, the login's hold the password) and the grids. Printed
    // line by line, since a test failure's message is cut at a thousand characters.
    void print() const
    {
        QStringList out = {QStringLiteral("checks:")};
        for (const QString &line : m_lines)
            out << QStringLiteral("  ") + line;
        out << QStringLiteral("requests the server received:");
        for (const kvts::Request &r : m_fx->requests())
            out << QStringLiteral("  #%1 %2").arg(r.sequence).arg(r.procedure) +
                       (r.procedure == kvts::orders::kOrderProc ? QLatin1Char('/') + r.callType + QStringLiteral(" [") +
                                                                      r.values.join(QLatin1Char('|')) + QLatin1Char(']')
                                                                : QString());
        const QList<int> live = {liveCol("CTV_MAIN_ORD_NO"), liveCol("CTV_MAIN_STATUS_CD")};
        const QList<int> comp = {compCol("CTV_MAIN_COMP_ORD_NO"), compCol("CTV_MAIN_COMP_STATUS_CD")};
        out << QStringLiteral("live grid:") << liveGrid().text(live)
            << QStringLiteral("the live grid's rows behind its filter:")
            << Grid{FRM_ORD ? FRM_ORD->liveModel() : nullptr}.text(live) << QStringLiteral("completed grid:")
            << compGrid().text(comp) << QStringLiteral("the completed grid's rows behind its filter:")
            << Grid{FRM_ORD ? FRM_ORD->compModel() : nullptr}.text(comp) << m_sideGrids;
        for (const QString &line : out.join(QLatin1Char('\n')).split(QLatin1Char('\n')))
            qInfo().noquote() << line;
    }
    // The failed checks, for the failure itself.
    QString failed() const
    {
        QStringList out;
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("FAIL")))
                out << line;
        return QStringLiteral("\n  ") + out.join(QStringLiteral("\n  ")) +
               QStringLiteral("\n  (the requests and the grids are printed above)");
    }

private:
    int m_answeredBoxes = 0;
    QString m_savedOrdNo;                  // the order the main road saved
    QString m_courierOrdNo;                // the courier order courierOrder saved
    QString m_courierStart, m_courierDest; // its start place name and destination address as typed
    static Grid riderGrid() { return {FRM_MAIN->ATP_MAIN ? FRM_MAIN->ATP_MAIN->grdDataWorker->model() : nullptr}; }
    static QList<int> riderColumns()
    {
        return {RiderListModel::ColCode, RiderListModel::ColName, RiderListModel::ColBrCode, RiderListModel::ColAttend,
                RiderListModel::ColDataStatus};
    }

    kv::test::ServerFixture &m_fx;
    QStringList m_lines;
    QString m_sideGrids;
    bool m_failed = false;
};

} // namespace

class TestRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Logs in once per user kind and checks the board and the rider panel as the user sees them.
    void boardFollowsTheServer_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("branch") << QStringLiteral("demo");
        QTest::newRow("head office") << QStringLiteral("demohq");
        QTest::newRow("call-centre agent") << QStringLiteral("demoagent");
    }

    void boardFollowsTheServer()
    {
        QFETCH(QString, id);
        const HangReporter hangReporter;
        kv::resetReportedMissingServices();
        kv::test::TempProgramFolder folder;
        QVERIFY(folder.isValid());
        // The installed program folder: the demo's address files, and the deployment on the test server.
        kvts::demoaddr::writeProgramFolder(folder.path());
        // The server's journal of the run stays beside the test program for a look after a failure.
        kvts::TestServer::Options options;
        options.journalPath =
            QCoreApplication::applicationDirPath() + QStringLiteral("/road-journal-") + id + QStringLiteral(".jsonl");
        options.journalFull = true;
        kv::test::ServerFixture fx(options);
        QVERIFY2(fx->journalError().isEmpty(), qPrintable(fx->journalError()));
        // The user logs in to a day under way, as in the demo (on the tests' fixed day).
        fx->data().setValue(kvts::orders::kEarlierStepsValue, QString::number(kvts::orders::kEarlierDaySteps));
        QVERIFY(fx.pointDeploymentHere());
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("update"), QStringLiteral("host"), fx.server().httpUrl());
        // Same-day labels are printed into a PDF file of the program folder.
        const QString labelFolder = folder.filePath(QStringLiteral("labels"));
        kv::IniFile(kv::programPath(QStringLiteral("deployment.ini")))
            .WriteString(QStringLiteral("devices"), QStringLiteral("label_pdf_folder"), labelFolder);
        kv::reloadDeployment();
        kv::test::MsgBoxAnswerer boxes; // nothing queued: a message box fails the run
        ProgramRun run;
        // The user's settings file: receipt printer 1 on the test's network printer (printing only when
        // asked: no order status prints by itself), and a serial caller-ID box on a port this machine does
        // not have (opening it fails and is logged).
        kvts::NetworkPrinter netPrinter;
        QVERIFY(netPrinter.start());
        gi_EditionIndex = kv::defaultEditionIndex;
        kv::applyEditionStrings();
        const QString cidPort = QStringLiteral("ttyKVROAD2");
        {
            kv::IniFile settings(kv::settings::filePath());
            settings.WriteString(QStringLiteral("Print1"), QStringLiteral("USE"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("Print1"), QStringLiteral("TYPE"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("Print1"), QStringLiteral("NAME"), QStringLiteral("127.0.0.1"));
            settings.WriteString(QStringLiteral("Print1"), QStringLiteral("RAGE"), QString::number(netPrinter.port()));
            settings.WriteString(QStringLiteral("Print1"), QStringLiteral("GUBUN"), QStringLiteral("1"));
            for (const char *key : {"PRT_ST_1001", "TPRT_ST_2001"})
                settings.WriteString(QStringLiteral("Print1"), QLatin1String(key), QStringLiteral("0"));
            settings.WriteString(QStringLiteral("COMCID1"), QStringLiteral("USE"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("COMCID1"), QStringLiteral("iType"), QStringLiteral("0"));
            settings.WriteString(QStringLiteral("COMCID1"), QStringLiteral("COMNAME"), cidPort);
            // The agent works with the order-driven dispatch board: the live grid shows its check column.
            if (id == QLatin1String("demoagent"))
                settings.WriteString(QStringLiteral("User"), QStringLiteral("VIEW_WORK_CONTROL"), QStringLiteral("1"));
        }
        // The branch user's console polls a caller-ID server of our own.
        kvts::CallerIdServer cid;
        QVERIFY(cid.listen());
        if (id == QLatin1String("demo")) {
            kv::IniFile settings(kv::settings::filePath());
            settings.WriteString(QStringLiteral("CID"), QStringLiteral("USE"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("CID"), QStringLiteral("SERVER_IP"), QStringLiteral("127.0.0.1"));
            settings.WriteString(QStringLiteral("CID"), QStringLiteral("Port"), QString::number(cid.port()));
            settings.WriteString(QStringLiteral("CID"), QStringLiteral("NaeSun"), QStringLiteral("1001"));
        }
        // ... and reads a scripted caller-ID box on its second slot.
        kvts::FakeCallerIdBox cidBox;
        QVERIFY2(cidBox.isOpen(), qPrintable(cidBox.error()));
        if (id == QLatin1String("demo")) {
            kv::IniFile settings(kv::settings::filePath());
            settings.WriteString(QStringLiteral("COMCID2"), QStringLiteral("USE"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("COMCID2"), QStringLiteral("iType"), QStringLiteral("1"));
            settings.WriteString(QStringLiteral("COMCID2"), QStringLiteral("COMNAME"), cidBox.portName());
            settings.WriteString(QStringLiteral("COMCID2"), QStringLiteral("RATE"), QStringLiteral("9600"));
        }
        RoadChecks checks(fx);

        const bool loggedIn = run.startAndLogIn(id, QStringLiteral("demo1234!"));
        if (!loggedIn || !FRM_ORD)
            checks.print();
        QVERIFY2(loggedIn && FRM_ORD, qPrintable(QStringLiteral("no login; boxes: ") + boxes.report() +
                                                 QStringLiteral("\nstart-up:\n") + run.startupReport()));
        checks.add(QStringLiteral("the first login asks the keep time, and the user answers"), run.keepTimeAsked(), {});
        checks.busyDesk();
        checks.liveOrders();
        checks.movedOrder();
        checks.sentRowsRead();
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1'))
            checks.alarmConfirm(boxes);
        checks.holdFromMenu(boxes);
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1')) {
            checks.riderChoice(boxes);
            checks.copyFromMenu(boxes);
        }
        if (id == QLatin1String("demo"))
            checks.bundle();
        checks.stampChain();
        checks.completedTab();
        if (kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1'))
            checks.storeOrders();
        else {
            checks.riders();
            checks.riderSearch();
            if (USER_SET.ViewWorkControlType == QLatin1String("3"))
                checks.mapBoardPanels();
        }
        checks.printButton();
        checks.printFromBoard(netPrinter);
        if (id == QLatin1String("demo"))
            checks.devicePanel(cidBox.portName(), QStringLiteral("yellow"));
        else
            checks.devicePanel(cidPort, QStringLiteral("red"));
        checks.homePage(id);
        checks.settingsColumns();
        checks.orderSound();
        checks.loginSound();
        checks.resetSearch();
        checks.deskAfterSync();
        checks.excelButton();
        checks.pastOrders();
        checks.intakePage(boxes);
        if (id == QLatin1String("demo") && gb_HasCourierStore) {
            checks.courierOrder(boxes);
            checks.courierModify(boxes);
            checks.courierDispatch(boxes);
            checks.cardSlip(folder.path());
        }
        checks.intakeAddressSearch(boxes);
        checks.intakeAddressLists(boxes);
        checks.intakeMenuBoard(boxes);
        if (kv::userKind(USER_INFO.USER_TYPE_CD) != QLatin1Char('1'))
            checks.sameDayPanel();
        checks.gridClicks();
        if (id == QLatin1String("demo"))
            checks.mapBoard();
        checks.pastSameDay();
        if (gb_HasDeliveryStore) // the agent's stores are all courier customers: "접수" opens the courier window
        {
            checks.intakeCustomer(boxes);
            checks.intakeGoods(boxes);
            checks.intakeSave(boxes, netPrinter);
            checks.intakeWork(boxes);
            checks.intakeModify(boxes);
            checks.intakeHold(boxes);
            checks.intakeMenuPopup(boxes);
            checks.intakeMoneyTransfer(boxes);
        }
        if (gb_HasCourierStore) {
            checks.courierCustomer(boxes);
            checks.blankCourier(boxes);
        }
        if (id == QLatin1String("demo"))
            checks.dispatchOnMap(boxes);
        if (id == QLatin1String("demo"))
            checks.classicBoard(boxes);
        if (id == QLatin1String("demo"))
            checks.orderBoard(boxes);
        if (id == QLatin1String("demo"))
            checks.groupingWindow(boxes);
        if (id == QLatin1String("demo")) {
            checks.callerIdCall(cid);
            checks.callerIdBoxCall(cidBox);
            checks.sameDayLabel(labelFolder);
        }
        if (id == QLatin1String("demo"))
            checks.people(boxes);
        if (id == QLatin1String("demo"))
            checks.personEditor(boxes);
        if (id == QLatin1String("demo"))
            checks.accounts(boxes);
        if (id == QLatin1String("demo"))
            checks.storeScreen(boxes);
        if (id == QLatin1String("demo"))
            checks.goodsScreen(boxes);
        // Last of the agent's roads: opening a store's order adds that store to the user's store list.
        if (kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1'))
            checks.appOrderModify(boxes);
        if (id == QLatin1String("demo"))
            checks.settlement(boxes);
        if (id == QLatin1String("demohq"))
            checks.statistics();
        checks.add(QStringLiteral("no message box but the answered ones"), boxes.shownCount() == checks.answeredBoxes(),
                   boxes.report());
        // The stand-ins still installed for functions to come; each tells the user it is not available.
        qInfo().noquote() << QStringLiteral("stand-ins (%1): %2")
                                 .arg(kv::standIns().size())
                                 .arg(kv::standIns().join(QStringLiteral(", ")));
        // The program installed every service it needs itself, and none was asked for while missing.
        const QStringList missing = kv::missingServices();
        checks.add(QStringLiteral("every service of the program is installed"), missing.isEmpty(),
                   missing.isEmpty() ? QStringLiteral("none missing") : missing.join(QStringLiteral(", ")));

        if (!checks.allPassed())
            checks.print();
        QVERIFY2(checks.allPassed(), qPrintable(checks.failed()));
    }
};

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
