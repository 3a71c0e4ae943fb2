// The hold of the rows under the user's pointer: while the pointer rests on a view, and a moment after a
// press, a move waits; it is released when the pointer has left and the moment is over, or when it has
// waited the bound. Driven by a clock the test moves and by hand ticks.

#include "foundation/records/pointerhold.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kAfterPressMs = 1500;
constexpr int kBoundMs = 5000;

} // namespace

class TestPointerHold : public QObject
{
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void holdingChangedOnceEachWay();
    void releasedMoveGoesThroughUntilTheNextTick();
};

// steps: "in" and "out" (the pointer enters and leaves a view), "press", "+N" (the clock moves N ms and
// the hold ticks), "move" (a change that moves rows asks; its answer is noted "y" or "n").
void TestPointerHold::script_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("moves");   // the answers of the moves, in order
    QTest::addColumn<int>("releases");    // released() emitted
    QTest::addColumn<bool>("holdingEnd"); // holding() at the end

    const auto s = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    QTest::newRow("pointer away: a move applies at once") << s("move +100 move") << "yy" << 0 << false;
    QTest::newRow("pointer in: a move waits") << s("in move +1000 move") << "nn" << 0 << true;
    QTest::newRow("pointer leaves: what waited is released once") << s("in move move out move") << "nny" << 1 << false;
    QTest::newRow("bound: released after waiting 5 s though the pointer stays")
        << s("in move +4999") << "n" << 0 << true;
    QTest::newRow("bound reached") << s("in move +2000 move +3000") << "nn" << 1 << true;
    QTest::newRow("bound counts from the first move that waited, then moves wait again")
        << s("in +4000 move +4999 move +1 +1 move") << "nnn" << 1 << true;
    QTest::newRow("press: the moment after it holds though the pointer left (a menu took it)")
        << s("in press out move +1499 move") << "nn" << 0 << true;
    QTest::newRow("press: released when the moment is over") << s("in press out move +1500 move") << "ny" << 1 << false;
    QTest::newRow("press without the pointer resting") << s("press move +1500") << "n" << 1 << false;
    QTest::newRow("pointer back within the moment: still holding")
        << s("press out +1000 in move +1000") << "n" << 0 << true;
    QTest::newRow("two views: holding while the pointer is on either") << s("in in out move +100") << "n" << 0 << true;
    QTest::newRow("two views: both left") << s("in in out move out") << "n" << 1 << false;
    QTest::newRow("a leave without an enter counts nothing") << s("out out in move") << "n" << 0 << true;
    QTest::newRow("leaving with nothing waiting releases nothing") << s("in +100 out move") << "y" << 0 << false;
}

void TestPointerHold::script()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, moves);
    QFETCH(int, releases);
    QFETCH(bool, holdingEnd);

    qint64 now = 1000000;
    kv::PointerHold hold({kAfterPressMs, kBoundMs, 0}, [&now] { return now; });
    QSignalSpy released(&hold, &kv::PointerHold::released);
    QString answers;
    for (const QString &step : steps) {
        if (step == QLatin1String("in"))
            hold.pointerEntered();
        else if (step == QLatin1String("out"))
            hold.pointerLeft();
        else if (step == QLatin1String("press"))
            hold.pressed();
        else if (step == QLatin1String("move"))
            answers += hold.mayMove() ? QLatin1Char('y') : QLatin1Char('n');
        else if (step.startsWith(QLatin1Char('+'))) {
            now += step.mid(1).toInt();
            hold.tick();
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    QCOMPARE(answers, moves);
    QCOMPARE(int(released.count()), releases);
    QCOMPARE(hold.holding(), holdingEnd);
}

void TestPointerHold::holdingChangedOnceEachWay()
{
    qint64 now = 0;
    kv::PointerHold hold({kAfterPressMs, kBoundMs, 0}, [&now] { return now; });
    QSignalSpy changed(&hold, &kv::PointerHold::holdingChanged);
    hold.pointerEntered();
    hold.pressed();
    hold.pointerLeft(); // the press still holds
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    now += kAfterPressMs;
    hold.tick();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    hold.tick();
    QCOMPARE(changed.count(), 2);
}

// The bound released what waited while the pointer stays: the board applies it in a later turn of the
// event loop, so it goes through until the next tick; after that the next move waits again.
void TestPointerHold::releasedMoveGoesThroughUntilTheNextTick()
{
    qint64 now = 0;
    kv::PointerHold hold({kAfterPressMs, kBoundMs, 0}, [&now] { return now; });
    hold.pointerEntered();
    QVERIFY(!hold.mayMove());
    QVERIFY(hold.waiting());
    now += kBoundMs;
    hold.tick();
    QVERIFY(!hold.waiting());
    QVERIFY(hold.mayMove());
    QVERIFY(hold.mayMove());
    hold.tick();
    QVERIFY(!hold.mayMove());
}

QTEST_GUILESS_MAIN(TestPointerHold)
#include "tst_pointerhold.moc"
