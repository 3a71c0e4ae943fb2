// The housekeeping clock with injected ticks (notice sound, companion watchdog, store-status countdown)
// and the alert windows.

#include "mainwindow/messages/alertwindows.h"
#include "session/desk/housekeeping.h"
#include "testenv.h"

#include <QLabel>
#include <QTest>

#include <stdexcept>

// Drives the housekeeping ticker by direct calls instead of a running timer, so each periodic
// action can be pinned to an exact tick number. A Recorder supplies the ticker's hooks and stamps
// what they report with the tick its test loop has reached; the tests then compare those stamps
// with the expected cadence. The companion decision is checked separately as a table of plain
// inputs. The alert windows do run on real time and real mouse events, so their checks wait on the
// event loop.
class TstHousekeeping : public QObject
{
    Q_OBJECT

    struct Recorder
    {
        // Read by the hook at the moment it is asked, so a test can change the answer between two
        // ticks.
        bool unread = true;
        QList<int> soundTicks;
        QList<int> watchdogTicks;
        QList<int> refreshTicks;
        QStringList countdown;
        // The test loops use this as their counter, which keeps the stamps equal to the number of
        // the tick being run.
        int tick = 0;
        // The hooks capture this object's address, so the recorder must stay in place and alive
        // while the ticker can still call them. The tests declare it before the ticker for that
        // reason.
        kv::HousekeepingTicker::Hooks hooks()
        {
            kv::HousekeepingTicker::Hooks h;
            h.hasUnreadNotices = [this] { return unread; };
            h.playSound = [this](int i) {
                // On a mismatch QCOMPARE returns from this lambda only, so the tick is not
                // recorded and the test body runs on.
                QCOMPARE(i, 0);
                soundTicks << tick;
            };
            h.companionWatchdog = [this] {
                watchdogTicks << tick;
                throw std::runtime_error("companion would not start"); // must not stop the clock
            };
            h.refreshStoreStatus = [this] { refreshTicks << tick; };
            h.showCountdown = [this](const QString &t) { countdown << t; };
            return h;
        }
    };

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void noticeSoundEveryThirdTickWhileUnread()
    {
        Recorder r;
        kv::HousekeepingTicker t(r.hooks());
        for (r.tick = 1; r.tick <= 9; ++r.tick)
            t.tick(0, false);
        r.unread = false; // the last notice was read
        // Continues at tick 10, where the first loop stopped. Ticks 12 and 15 would sound if the
        // unread state were not asked afresh.
        for (; r.tick <= 15; ++r.tick)
            t.tick(0, false);
        QCOMPARE(r.soundTicks, (QList<int>{3, 6, 9}));
        // Ticks 10 and 15 can only appear if the exception thrown at tick 5 was contained.
        QCOMPARE(r.watchdogTicks, (QList<int>{5, 10, 15}));
    }

    // The tag starts over after 60, so 65 ticks leave it at 5. As 60 divides by 3, 5 and 10, the
    // restart leaves no short or long gap: the sound follows 60 at 63 and the watchdog at 65.
    void cyclesContinueEvenlyAfterSixty()
    {
        Recorder r;
        kv::HousekeepingTicker t(r.hooks());
        for (r.tick = 1; r.tick <= 65; ++r.tick)
            t.tick(0, false);
        QCOMPARE(t.tag(), 5);
        QCOMPARE(r.soundTicks.size(), 21); // 3..63 every third
        QCOMPARE(r.watchdogTicks.size(), 13);
        QCOMPARE(r.refreshTicks, (QList<int>{10, 20, 30, 40, 50, 60}));
    }

    void storeStatusCountdown()
    {
        Recorder r;
        r.unread = false;
        kv::HousekeepingTicker t(r.hooks());
        // The refresh second is 7: after tick 7 the label counts 9 .. 1 and the list refreshes at 17.
        for (r.tick = 1; r.tick <= 17; ++r.tick)
            t.tick(7, false);
        QCOMPARE(r.refreshTicks, (QList<int>{7, 17}));
        // Skips the six captions recorded before the first refresh and takes the nine between the
        // refreshes at 7 and 17.
        QCOMPARE(r.countdown.mid(6, 9),
                 (QStringList{QStringLiteral("9초"), QStringLiteral("8초"), QStringLiteral("7초"),
                              QStringLiteral("6초"), QStringLiteral("5초"), QStringLiteral("4초"),
                              QStringLiteral("3초"), QStringLiteral("2초"), QStringLiteral("1초")}));
    }

    void heldBackRefreshWaitsTenSeconds()
    {
        Recorder r;
        r.unread = false;
        kv::HousekeepingTicker t(r.hooks());
        for (r.tick = 1; r.tick <= 20; ++r.tick)
            t.tick(3, r.tick < 10); // the branch picker is open until tick 10
        // The refresh due at tick 3 is dropped, not made up when the hold ends at tick 10. It
        // comes at the next regular turn, 3 + 10 = 13; the one after that, 23, lies beyond the
        // loop.
        QCOMPARE(r.refreshTicks, (QList<int>{13}));
    }

    void companionOnlyForBranchUsersWithTheLink_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("start");
        // The one row that starts the companion. Each row below changes a single input of it, so a
        // wrong result points to the condition that was missed.
        QTest::newRow("branch with the link") << "1"
                                              << "5001" << false << true << true;
        QTest::newRow("head office never") << "1"
                                           << "7001" << false << true << false;
        QTest::newRow("link off") << "0"
                                  << "5001" << false << true << false;
        QTest::newRow("already running") << "1"
                                         << "5001" << true << true << false;
        QTest::newRow("program missing") << "1"
                                         << "5001" << false << false << false;
    }
    void companionOnlyForBranchUsersWithTheLink()
    {
        QFETCH(QString, use);
        QFETCH(QString, type);
        QFETCH(bool, running);
        QFETCH(bool, file);
        QFETCH(bool, start);
        QCOMPARE(kv::companionWanted(use, type, running, file), start);
    }

    void alertWindowsCloseByClickOrTime()
    {
        kv::AlertManager mng;
        // Long enough that neither goes by itself while the clicks are checked, however busy the machine.
        mng.displayTimeMs = 600000;
        kv::AlertWindow *a = mng.Show(QStringLiteral("쪽지"), QStringLiteral("새 쪽지가 도착했습니다"));
        kv::AlertWindow *b = mng.Show(QStringLiteral("공지"), QStringLiteral("점검 안내"));
        QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(a->textLabel->text(), QStringLiteral("새 쪽지가 도착했습니다"));
        QCOMPARE(mng.openWindows().size(), 2);
        QTest::mouseClick(b, Qt::RightButton); // a right click leaves it open
        QCOMPARE(mng.openWindows().size(), 2);
        QTest::mouseClick(b, Qt::LeftButton);
        QTRY_COMPARE(mng.openWindows().size(), 1);
        // Checks which window is left, since the count alone would also pass if the click had
        // closed the other one.
        QCOMPARE(mng.openWindows().first(), a);
        QTest::mouseClick(a, Qt::LeftButton);
        QTRY_COMPARE(mng.openWindows().size(), 0);
        // Left alone, a window goes after the display time.
        mng.displayTimeMs = 200;
        mng.Show(QStringLiteral("쪽지"), QStringLiteral("또 하나"));
        QCOMPARE(mng.openWindows().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(mng.openWindows().size(), 0, 5000);
    }
};

// The alert windows are widgets and need the application object this macro creates. The include
// after it brings in the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TstHousekeeping)
#include "tst_housekeeping.moc"
