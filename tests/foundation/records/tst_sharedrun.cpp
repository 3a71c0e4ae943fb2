// A run of a shared array reads its own rows only, is never changed by a change to the array or by a
// reload that replaces it, and a row added to it changes neither the array nor another run of it.

#include "foundation/records/sharedrun.h"

#include <QStringList>
#include <QTest>

namespace {

QVector<QString> letters(int n)
{
    QVector<QString> rows;
    for (int i = 0; i < n; ++i)
        rows.append(QString(QChar(u'a' + i)));
    return rows;
}

QStringList rowsOf(const kv::SharedRun<QString> &run)
{
    QStringList out;
    for (const QString &r : run)
        out << r;
    return out;
}

} // namespace

class TstSharedRun : public QObject
{
    Q_OBJECT

private slots:
    void readsItsOwnRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        const QStringList none;
        QTest::newRow("the first") << 0 << 1 << QStringList{QStringLiteral("a")};
        QTest::newRow("inside") << 2 << 3 << QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
        QTest::newRow("to the end") << 4 << 2 << QStringList{QStringLiteral("e"), QStringLiteral("f")};
        QTest::newRow("every row") << 0 << 6
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                  QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")};
        QTest::newRow("none") << 3 << 0 << none;
        // Out of the array: nothing, not a read past its end.
        QTest::newRow("past the end") << 4 << 3 << none;
        QTest::newRow("before the start") << -1 << 2 << none;
        QTest::newRow("a negative count") << 2 << -1 << none;
        QTest::newRow("no such first row") << 6 << 1 << none;
    }
    void readsItsOwnRows()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, rows);
        const QVector<QString> array = letters(6);
        kv::SharedRun<QString> run;
        run.assign(array, first, count);
        QCOMPARE(rowsOf(run), rows);
        QCOMPARE(run.size(), rows.size());
        QCOMPARE(run.isEmpty(), rows.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(run.at(i), rows.at(i));
        // A run of rows holds the array (nothing copied); an empty one holds nothing of it.
        QCOMPARE(array.isDetached(), rows.isEmpty());
    }

    // The array changed afterwards, or replaced by a reload, leaves the run as it was taken; the run changed
    // leaves the array and another run of it as they were.
    void neitherSideChangesTheOther()
    {
        QVector<QString> array = letters(6);
        kv::SharedRun<QString> run, other;
        run.assign(array, 1, 2);
        other.assign(array, 1, 3);

        array[1] = QStringLiteral("X");
        array.append(QStringLiteral("g"));
        QCOMPARE(rowsOf(run), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

        array = letters(2); // reloaded
        QCOMPARE(rowsOf(run), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

        run << QStringLiteral("z");
        run.append(QStringLiteral("y"));
        QCOMPARE(rowsOf(run),
                 (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("z"), QStringLiteral("y")}));
        QCOMPARE(rowsOf(other), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(array, letters(2));

        // A copy of a run is another run: adding to one leaves the other.
        kv::SharedRun<QString> copy = other;
        copy.append(QStringLiteral("w"));
        QCOMPARE(rowsOf(other), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(rowsOf(copy),
                 (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("w")}));
    }

    // Taken afresh, a run is the new rows alone; cleared, it lets the array go.
    void takenAfreshAndCleared()
    {
        const QVector<QString> array = letters(6);
        kv::SharedRun<QString> run{QStringLiteral("own")};
        QCOMPARE(rowsOf(run), QStringList{QStringLiteral("own")});
        run.assign(array, 3, 2);
        run.assign(array, 0, 1);
        QCOMPARE(rowsOf(run), QStringList{QStringLiteral("a")});
        QCOMPARE(run.first(), QStringLiteral("a"));
        QVERIFY(!array.isDetached());
        run.clear();
        QVERIFY(run.isEmpty());
        QVERIFY(array.isDetached());
        run.reserve(4);
        run << QStringLiteral("p") << QStringLiteral("q");
        QCOMPARE(rowsOf(run), (QStringList{QStringLiteral("p"), QStringLiteral("q")}));
        QCOMPARE(run.last(), QStringLiteral("q"));
    }
};

QTEST_APPLESS_MAIN(TstSharedRun)
#include "tst_sharedrun.moc"
