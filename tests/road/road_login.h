#pragma once
// The login as the user meets it: the start-up's modal windows driven with the keyboard and the mouse, one run
// of the program from its start to its teardown, and the home page the login opens.

#include "road_checks.h"

namespace roadrun {

// The start-up from the login window to the loaded reference lists: seconds on a quiet machine, much more
// on a loaded one.
constexpr int kStartupTimeoutMs = 120000;

// The top-level windows as a reader of a failure needs them: class, name, title, whether shown and modal,
// and the texts of their labels, buttons and plain fields (never a password field's).
QString topLevelReport();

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
// enabled, types the id and the password and presses the button once per password the road gives (a road
// whose login is refused first gives a password for each press; the window shown again after the last
// press fails the start-up with what it shows); takes the offered keep time of a first login; a road answers other
// modal windows it expects (a password change, a verification, a contract page). The start-up shows these windows
// modally, so the driver runs from inside their loops. The reference lists may load inside the keep-time window's loop,
// with the main window and so this child window disabled: a press then is lost, so the driver presses only a button
// that takes input, and presses the keep-time window's again while that window stays. It counts real time, not its own
// ticks: a loaded machine ticks late and slowly. Any other modal window, or a start-up still running after the
// time-out, is a failure: the windows shown are reported and the modal ones closed, so the run ends with the report
// instead of waiting on a window nobody answers.
class StartupDriver
{
public:
    // Answers a modal window of the start-up the driver does not know, from inside its loop; true when it was the
    // road's window.
    using OtherWindow = std::function<bool(QWidget *modal)>;

    // passwords: the one typed on each press, one press each.
    StartupDriver(QString id, QStringList passwords, int timeoutMs, OtherWindow other = {})
        : m_id(std::move(id)), m_passwords(std::move(passwords)), m_timeoutMs(timeoutMs), m_other(std::move(other))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
        // A window the road answers may open inside a login attempt, while the tick that pressed the button is
        // still running (a timer does not fire again inside its own slot): the road's answer has a timer of its own.
        QObject::connect(&m_otherTimer, &QTimer::timeout, [this] { answerOther(); });
        if (m_other)
            m_otherTimer.start(20);
    }

    void stop()
    {
        m_timer.stop();
        m_otherTimer.stop();
    }
    bool failed() const { return !m_problems.isEmpty(); }
    bool keepTimeAsked() const { return m_keepTimeAsked; }
    int attempts() const { return m_attempts; }
    QString report() const
    {
        QStringList lines = m_events;
        lines += m_problems;
        return lines.join(QLatin1Char('\n'));
    }

private:
    static constexpr int kRetryGapMs = 2000;     // after a press, for the login window to close
    static constexpr int kUnknownGraceMs = 3000; // an unexpected modal window may be closing itself

    void note(const QString &what)
    {
        m_events << QStringLiteral("  %1 ms, tick %2: %3").arg(m_clock.elapsed()).arg(m_ticks).arg(what);
    }

    void fail(const QString &why)
    {
        m_problems << why + QStringLiteral("\nwindows shown:\n") + topLevelReport();
        qWarning("%s", qPrintable(m_problems.constLast()));
        stop();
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
        // A window the road answers (or is answering) is no stranger.
        if (m_inOther || (m_answered && modal == m_answered)) {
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

    void answerOther()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_inOther || !modal || modal == frmLogin || modal == frmSessionTimeSet)
            return;
        m_inOther = true;
        if (m_other(modal))
            m_answered = modal;
        m_inOther = false;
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
        // Each password is one press the road means; the window shown again after the last of them is a
        // failure, never a press repeated in the hope that it works this time.
        if (m_attempts >= m_passwords.size()) {
            fail(QStringLiteral("the login window is shown again after press %1 of the %2 the road makes; no "
                                "press is repeated")
                     .arg(m_attempts)
                     .arg(m_passwords.size()));
            return;
        }
        const QString password = m_passwords.value(m_attempts);
        w->CTE_ID->clear();
        QTest::keyClicks(w->CTE_ID, m_id);
        w->CTE_PW->clear();
        QTest::keyClicks(w->CTE_PW, password);
        if (w->CTE_ID->text() != m_id || w->CTE_PW->text() != password) {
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

    QString m_id;
    QStringList m_passwords;
    int m_timeoutMs;
    OtherWindow m_other;
    QTimer m_otherTimer;
    bool m_inOther = false;
    QPointer<QWidget> m_answered;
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

// Puts the program back where a fresh process has it: globals, hooks and platform services.
void resetProgramState();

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
    bool startAndLogIn(const QString &id, const QString &password) { return startAndLogIn(id, {password}, {}); }
    // The same with a password for each attempt and the road's answer to other windows; ended says when the
    // start-up is over without the lists (the session ended).
    bool startAndLogIn(const QString &id, const QStringList &passwords, const StartupDriver::OtherWindow &other,
                       const std::function<bool()> &ended = {})
    {
        if (!kv::startProgram()) {
            m_startupReport = QStringLiteral("the program did not start");
            return false;
        }
        StartupDriver driver(id, passwords, kStartupTimeoutMs, other);
        FRM_MAIN->show();
        const bool loaded = QTest::qWaitFor(
            [&] { return driver.failed() || USER_INFO.DATA_STATUS.str() == QLatin1String("1") || (ended && ended()); },
            kStartupTimeoutMs + 5000);
        driver.stop();
        m_keepTimeAsked = driver.keepTimeAsked();
        m_attempts = driver.attempts();
        m_startupReport = driver.report();
        qInfo("%s", qPrintable(QStringLiteral("start-up of %1:\n").arg(id) + m_startupReport));
        return loaded && !driver.failed() && USER_INFO.DATA_STATUS.str() == QLatin1String("1");
    }

    QString startupReport() const { return m_startupReport; }

    bool keepTimeAsked() const { return m_keepTimeAsked; }
    int loginAttempts() const { return m_attempts; }

private:
    kv::platform::FakeInstanceMarker m_marker;
    kv::platform::FakeProcesses m_processes;
    bool m_keepTimeAsked = false;
    int m_attempts = 0;
    QString m_startupReport;
};

} // namespace roadrun
