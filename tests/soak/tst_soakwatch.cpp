// The soak's paint watch: a window held without painting for over a second is a gap (what a blocking request
// that keeps no event rounds does to it), while a window whose thread only waited for a CPU that other threads
// kept busy is not: that is the machine's load, not the program's fault.
// The loop watch: a pause of the event loop more than 5 s beyond the program's blocking waits (each counted up
// to its own time-out) is over the limit, a wait past its own time-out and 5 s is noted for itself, and the
// soak's own work, done with the watch paused, is no pause of the program.

#include "soak_record.h"

#include <QTest>
#include <QWidget>

#include <atomic>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace {

qint64 threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Pins the calling thread to one CPU for its lifetime, and back to what it had after.
class PinnedToOneCpu
{
public:
    explicit PinnedToOneCpu(int cpu)
    {
        m_ok = pthread_getaffinity_np(pthread_self(), sizeof(m_before), &m_before) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        m_ok = m_ok && pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0;
    }
    ~PinnedToOneCpu() { pthread_setaffinity_np(pthread_self(), sizeof(m_before), &m_before); }
    PinnedToOneCpu(const PinnedToOneCpu &) = delete;
    PinnedToOneCpu &operator=(const PinnedToOneCpu &) = delete;
    bool ok() const { return m_ok; }

private:
    cpu_set_t m_before{};
    bool m_ok = false;
};

} // namespace

class TestSoakWatch : public QObject
{
    Q_OBJECT

private slots:
    void paintGapsLessTheWaitForACpu_data()
    {
        QTest::addColumn<bool>("sharesItsCpu");
        QTest::addColumn<int>("gaps");
        // The GUI thread blocks (sleeps, as a request read without event rounds does): a gap.
        QTest::newRow("held by a wait") << false << 1;
        // The GUI thread computes 300 ms on a CPU that four other threads keep busy: well over a second on the
        // clock, most of it waiting for the CPU.
        QTest::newRow("slowed by the machine's load") << true << 0;
    }
    void paintGapsLessTheWaitForACpu()
    {
        QFETCH(bool, sharesItsCpu);
        QFETCH(int, gaps);
        if (soak::runQueueWaitMs() < 0)
            QSKIP("the kernel keeps no run-queue delay here");
        QWidget window;
        window.resize(80, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        soak::PaintWatch watch([] { return QStringLiteral("nothing"); });
        QTest::qWait(300); // the watch's own asks paint the window
        const qint64 paintsBefore = watch.paints();
        QVERIFY(paintsBefore > 0);
        QElapsedTimer wall;
        wall.start();
        if (!sharesItsCpu) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        } else {
            const int cpu = sched_getcpu();
            const PinnedToOneCpu pin(cpu);
            QVERIFY(pin.ok());
            std::atomic<bool> stop{false};
            std::vector<std::thread> spinners;
            for (int i = 0; i < 4; ++i)
                spinners.emplace_back([&stop, cpu] {
                    const PinnedToOneCpu spinnerPin(cpu);
                    while (!stop.load(std::memory_order_relaxed)) {
                    }
                });
            const qint64 cpuFrom = threadCpuMs();
            while (threadCpuMs() - cpuFrom < 300) {
            }
            stop = true;
            for (std::thread &t : spinners)
                t.join();
            // Without the load the case would prove nothing.
            if (wall.elapsed() <= 1100)
                QSKIP("the computation did not take over a second on the clock");
        }
        QTest::qWait(400);
        QVERIFY(watch.paints() > paintsBefore);
        QVERIFY2(watch.gapsOverOneSecond() == gaps, qPrintable(QStringLiteral("%1 gaps after %2 ms: %3")
                                                                   .arg(watch.gapsOverOneSecond())
                                                                   .arg(wall.elapsed())
                                                                   .arg(watch.longest())));
    }

    void loopPausesOverTheTimeoutInFlight_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("over");
        // The limit is the time-out and 5 s; a time-out of -4.9 s leaves a limit of 100 ms.
        QTest::newRow("within the limit") << 1000 << 1200 << false << false;
        QTest::newRow("past the limit") << -4900 << 1200 << false << true;
        QTest::newRow("past the limit, the soak's own work") << -4900 << 1200 << true << false;
    }
    void loopPausesOverTheTimeoutInFlight()
    {
        QFETCH(int, timeoutMs);
        QFETCH(int, holdMs);
        QFETCH(bool, paused);
        QFETCH(bool, over);
        soak::LoopWatch watch([timeoutMs] { return timeoutMs; }, [] { return QStringLiteral("the hold"); });
        QTest::qWait(200);
        if (paused)
            watch.pause(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        if (paused)
            watch.pause(false);
        QTest::qWait(200);
        QVERIFY2(watch.overLimit().isEmpty() != over, qPrintable(watch.overLimit().join(QStringLiteral("; "))));
        // Any pause over a second that counted is the longest, named with what was in flight.
        QCOMPARE(watch.longest().contains(QStringLiteral("during the hold")), !paused);
    }

    // The waits are played to the watch as the program's wait layer plays them (begin, end), the loop held
    // meanwhile; the slack is 300 ms here instead of 5 s.
    void loopPausesBeyondTheWaits_data()
    {
        QTest::addColumn<QList<int>>("plan"); // time-out, then held in the wait, for each wait; a last odd value:
                                              // held outside any wait
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("overlong");
        QTest::newRow("a chain of waits, each within its time-out") << QList<int>{800, 700, 800, 700} << false << false;
        QTest::newRow("the loop held outside the waits") << QList<int>{800, 700, 900} << true << false;
        QTest::newRow("a wait counts only up to its time-out") << QList<int>{200, 1300} << true << true;
    }
    void loopPausesBeyondTheWaits()
    {
        QFETCH(QList<int>, plan);
        QFETCH(bool, over);
        QFETCH(bool, overlong);
        constexpr qint64 slackMs = 300;
        soak::WaitTimeouts waits(slackMs);
        soak::LoopWatch watch([&waits] { return std::max<qint64>(0, waits.takeWaited()); },
                              [] { return QStringLiteral("the plan"); }, slackMs);
        QTest::qWait(200);
        for (qsizetype i = 0; i + 1 < plan.size(); i += 2) {
            waits.begin(QStringLiteral("the reply"), plan[i]);
            std::this_thread::sleep_for(std::chrono::milliseconds(plan[i + 1]));
            waits.end();
        }
        if (plan.size() % 2 == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(plan.constLast()));
        QTest::qWait(200);
        QVERIFY2(watch.longest().contains(QStringLiteral("during the plan")), qPrintable(watch.longest()));
        QVERIFY2(watch.overLimit().isEmpty() != over, qPrintable(watch.overLimit().join(QStringLiteral("; "))));
        QVERIFY2(waits.overlong().isEmpty() != overlong, qPrintable(waits.overlong().join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestSoakWatch)
#include "tst_soakwatch.moc"
