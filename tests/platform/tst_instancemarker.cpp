// The single-instance marker on Linux: whether a starting copy is the first one while other copies run,
// start and end. Every marker here is a separate open of the lock file, which the kernel treats like a
// separate process; the lock files live in a temporary runtime folder.

#include "platform/linux/instancemarker.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

using namespace kv::platform;

class TstInstanceMarker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;

    QString markerName() const { return QStringLiteral("KELVORATORV-test-%1").arg(QCoreApplication::applicationPid()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void cleanupTestCase()
    {
        if (m_previousRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
    }

    // Steps: "+n" copy n starts (and the expected first-instance flag follows), "-n" copy n ends.
    void firstInstanceFlag_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("firstFlags"); // one per start, in order
        QTest::newRow("alone") << QStringList{"+0"} << QList<bool>{true};
        QTest::newRow("second copy while the first runs") << QStringList{"+0", "+1"} << QList<bool>{true, false};
        QTest::newRow("next copy after the only one ended") << QStringList{"+0", "-0", "+1"} << QList<bool>{true, true};
        // The second copy keeps the marker alive after the first has gone, as an open named mutex does.
        QTest::newRow("third copy while the second still runs")
            << QStringList{"+0", "+1", "-0", "+2"} << QList<bool>{true, false, false};
        QTest::newRow("all ended, a new copy is first again")
            << QStringList{"+0", "+1", "-0", "-1", "+2"} << QList<bool>{true, false, true};
    }
    void firstInstanceFlag()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, firstFlags);
        std::array<std::unique_ptr<LinuxInstanceMarker>, 3> copies;
        QList<bool> flags;
        for (const QString &step : steps) {
            const int n = step.mid(1).toInt();
            if (step.startsWith(QLatin1Char('+'))) {
                copies.at(n) = std::make_unique<LinuxInstanceMarker>();
                flags << copies.at(n)->acquire(markerName());
            } else {
                copies.at(n).reset();
            }
        }
        QCOMPARE(flags, firstFlags);
        QVERIFY(QFile::exists(m_runtime.filePath(markerName() + QStringLiteral(".lock"))));
    }

    // Opening the marker again from the same copy starts over: the old hold is let go first.
    void reacquireLetsGoOfTheOldHold()
    {
        LinuxInstanceMarker first;
        QVERIFY(first.acquire(markerName()));
        QVERIFY(first.acquire(markerName()));
        first.release();
        LinuxInstanceMarker next;
        QVERIFY(next.acquire(markerName()));
    }
};

QTEST_GUILESS_MAIN(TstInstanceMarker)
#include "tst_instancemarker.moc"
