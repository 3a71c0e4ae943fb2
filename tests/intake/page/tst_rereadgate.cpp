// The guard of a write whose outcome is unknown: the reading again runs at once after it, and while that
// reading has not come a press makes the reading and lets nothing go out.
#include "intake/page/rereadgate.h"

#include <QTest>

using kv::intake::RereadGate;

class TstRereadGate : public QObject
{
    Q_OBJECT
private slots:
    // Each press: whether the server answers the reading at that moment. The columns say how many
    // readings were made and whether the write may go on each press after a write of unknown outcome.
    void pressesAfterAnUnknownWrite_data()
    {
        QTest::addColumn<QList<bool>>("readings"); // the reading's answer: after the write, then per press
        QTest::addColumn<QList<bool>>("mayWrite"); // per press
        QTest::newRow("read at once: the next press may write") << QList<bool>{true} << QList<bool>{true};
        QTest::newRow("reading lost: the next press reads, sends nothing")
            << QList<bool>{false, true} << QList<bool>{false, true};
        QTest::newRow("reading lost twice") << QList<bool>{false, false, true} << QList<bool>{false, false, true};
    }
    void pressesAfterAnUnknownWrite()
    {
        QFETCH(QList<bool>, readings);
        QFETCH(QList<bool>, mayWrite);
        int reads = 0;
        const RereadGate::Reread reread = [&] { return readings.value(reads++, true); };
        RereadGate gate;
        gate.afterWrite(true, reread);
        QCOMPARE(reads, 1);
        for (int press = 0; press < mayWrite.size(); ++press) {
            const int before = reads;
            QCOMPARE(gate.mayWrite(reread), mayWrite.at(press));
            // A press reads only while the reading is due, and then never writes.
            QCOMPARE(reads - before, mayWrite.at(press) ? 0 : 1);
        }
        QVERIFY(!gate.rereadDue());
    }

    // A write that was done or refused reads nothing and keeps nothing due.
    void knownOutcomeReadsNothing()
    {
        int reads = 0;
        const RereadGate::Reread reread = [&] {
            ++reads;
            return true;
        };
        RereadGate gate;
        gate.afterWrite(false, reread);
        QVERIFY(gate.mayWrite(reread));
        QCOMPARE(reads, 0);
    }
};

QTEST_GUILESS_MAIN(TstRereadGate)
#include "tst_rereadgate.moc"
