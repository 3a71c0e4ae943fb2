// The grids' row base: a refresh brings the rows to a fresh list by the records' keys, each change with its
// own notice (rows that stay written in place and told only when their cells changed, gone rows removed,
// new ones added at the bottom), so a view keeps its selection by the record; only the first fill of an
// empty grid, or a refresh inside a bulk, is one reset.

#include "foundation/records/keptrows.h"
#include "foundation/records/rowmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kKey = QStringLiteral("KEY");

kv::TextRowModel *newModel(QObject *parent)
{
    return new kv::TextRowModel({{kKey, QStringLiteral("번호"), true, false, false},
                                 {QStringLiteral("VAL"), QStringLiteral("값"), true, false, false}},
                                parent);
}

// "A1 B2": rows of key A with value 1 and key B with value 2.
QList<QList<QVariant>> rowsOf(const QString &text)
{
    QList<QList<QVariant>> rows;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        rows.append({word.left(1), word.mid(1)});
    return rows;
}

QString textOf(const kv::TextRowModel &model)
{
    QStringList words;
    for (int r = 0; r < model.rowCount(); ++r)
        words << model.cell(r, 0).toString() + model.cell(r, 1).toString();
    return words.join(u' ');
}

} // namespace

class TestRowModel : public QObject
{
    Q_OBJECT

private slots:
    void refreshKeepsRowsAndSelection_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<bool>("bulk");    // the refresh runs inside a bulk
        QTest::addColumn<QString>("rows"); // the rows after it
        QTest::addColumn<int>("resets");   // notices the views had
        QTest::addColumn<int>("removed");  // row removals
        QTest::addColumn<int>("inserted"); // row insertions
        QTest::addColumn<int>("changed");  // rows told of new cells
        QTest::addColumn<QString>("kept"); // the selected and current record after it (B before)

        QTest::newRow("the same list: nothing told") << "A1 B1 C1"
                                                     << "A1 B1 C1" << false << "A1 B1 C1" << 0 << 0 << 0 << 0 << "B";
        QTest::newRow("a record changed: its row only") << "A1 B1 C1"
                                                        << "A1 B2 C1" << false << "A1 B2 C1" << 0 << 0 << 0 << 1 << "B";
        QTest::newRow("a record came: at the bottom")
            << "A1 B1 C1"
            << "X1 A1 B1 C1" << false << "A1 B1 C1 X1" << 0 << 0 << 1 << 0 << "B";
        QTest::newRow("a record above went: the selection moves with its row")
            << "A1 B1 C1"
            << "B1 C1" << false << "B1 C1" << 0 << 1 << 0 << 0 << "B";
        QTest::newRow("the selected record went: nothing, not a neighbour")
            << "A1 B1 C1"
            << "A1 C1" << false << "A1 C1" << 0 << 1 << 0 << 0 << "";
        QTest::newRow("records moved: the rows stay where they are")
            << "A1 B1 C1"
            << "C1 A1 B1" << false << "A1 B1 C1" << 0 << 0 << 0 << 0 << "B";
        QTest::newRow("moved, changed, came and went at once")
            << "A1 B1 C1"
            << "C2 X1 B1" << false << "B1 C2 X1" << 0 << 1 << 1 << 1 << "B";
        QTest::newRow("a key listed twice: once, at its first place")
            << "A1 B1"
            << "A1 B1 X1 X2" << false << "A1 B1 X1" << 0 << 0 << 1 << 0 << "B";
        QTest::newRow("an empty list empties the grid row by row") << "A1 B1"
                                                                   << "" << false << "" << 0 << 2 << 0 << 0 << "";
        QTest::newRow("the first fill of an empty grid: one reset")
            << ""
            << "A1 B1 A2" << false << "A1 B1" << 1 << 0 << 0 << 0 << "";
        QTest::newRow("an empty list over an empty grid: nothing told") << ""
                                                                        << "" << false << "" << 0 << 0 << 0 << 0 << "";
        QTest::newRow("inside a bulk: one reset, the selection kept by its key")
            << "A1 B1 C1"
            << "X1 C1 B2" << true << "B2 C1 X1" << 1 << 0 << 0 << 0 << "B";
    }
    void refreshKeepsRowsAndSelection()
    {
        QFETCH(QString, shown);
        QFETCH(QString, fresh);
        QFETCH(bool, bulk);
        QFETCH(QString, rows);
        QFETCH(int, resets);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        QFETCH(int, changed);
        QFETCH(QString, kept);

        QObject owner;
        kv::TextRowModel *model = newModel(&owner);
        for (const QList<QVariant> &cells : rowsOf(shown))
            model->appendRow(cells);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        kv::SelectionKeeper keeper(model, kKey);
        QItemSelectionModel *selection = keeper.selectionModel();
        const int b = keeper.rowOf(QStringLiteral("B"));
        if (b >= 0)
            selection->setCurrentIndex(model->index(b, 1),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

        QSignalSpy resetSpy(model, &QAbstractItemModel::modelReset);
        QSignalSpy removeSpy(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertSpy(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changeSpy(model, &QAbstractItemModel::dataChanged);
        if (bulk)
            model->beginBulk();
        model->refreshRows(kKey, rowsOf(fresh));
        if (bulk)
            model->endBulk();

        QCOMPARE(textOf(*model), rows);
        QCOMPARE(resetSpy.size(), resets);
        QCOMPARE(removeSpy.size(), removed);
        QCOMPARE(insertSpy.size(), inserted);
        QCOMPARE(changeSpy.size(), changed);
        for (const QList<QVariant> &args : std::as_const(changeSpy)) {
            // A changed row is told as one row, all its columns.
            const QModelIndex from = args.at(0).toModelIndex(), to = args.at(1).toModelIndex();
            QCOMPARE(from.row(), to.row());
            QCOMPARE(from.column(), 0);
            QCOMPARE(to.column(), model->columnCount() - 1);
        }
        QStringList selected;
        for (const QModelIndex &i : selection->selectedRows())
            selected << keeper.keyOf(i.row());
        QCOMPARE(selected.join(u' '), kept);
        const QModelIndex current = selection->currentIndex();
        QCOMPARE(current.isValid() ? keeper.keyOf(current.row()) : QString(), kept);
    }

    // A refresh by a column the grid does not have changes nothing (it cannot tell its records apart).
    void refreshByAnUnknownColumnChangesNothing()
    {
        QObject owner;
        kv::TextRowModel *model = newModel(&owner);
        for (const QList<QVariant> &cells : rowsOf(QStringLiteral("A1 B1")))
            model->appendRow(cells);
        QSignalSpy resetSpy(model, &QAbstractItemModel::modelReset);
        model->refreshRows(QStringLiteral("NO_SUCH_COLUMN"), rowsOf(QStringLiteral("C1")));
        QCOMPARE(textOf(*model), QStringLiteral("A1 B1"));
        QCOMPARE(resetSpy.size(), 0);
    }

    // The base is shaped as a table: top-level rows, none of them with children.
    void rowsHaveNoChildren()
    {
        QObject owner;
        kv::TextRowModel *model = newModel(&owner);
        model->appendRow(rowsOf(QStringLiteral("A1")).constFirst());
        const QModelIndex a = model->index(0, 0);
        QVERIFY(a.isValid());
        QVERIFY(!model->parent(a).isValid());
        QVERIFY(model->hasChildren());
        QVERIFY(!model->hasChildren(a));
        QCOMPARE(model->rowCount(a), 0);
        QVERIFY(model->flags(a).testFlag(Qt::ItemNeverHasChildren));
        QVERIFY(!model->index(0, 0, a).isValid());
        QVERIFY(!model->index(1, 0).isValid());
        QVERIFY(!model->index(0, 2).isValid());
    }
};

QTEST_GUILESS_MAIN(TestRowModel)
#include "tst_rowmodel.moc"
