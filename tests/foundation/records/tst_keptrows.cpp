// A grid a poll rewrites: the rows written one by one (stayed rows in place, gone ones removed, new ones
// at the bottom, never a reset), the selection and the current row kept by the record's key across row
// changes and resets (a row that goes is no longer selected nor current), and a press held on its record
// while the rows move.

#include "foundation/records/keptrows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

namespace {

// Rows of keys: column 0 the key ("KEY"), column 1 a text written with each refresh.
class KeyModel : public QAbstractTableModel
{
public:
    // The member order matters: m_keys is declared before m_texts, so it is already filled when
    // its size is read here. Each key thus starts with an empty text, and a text found later
    // proves that the row was written.
    explicit KeyModel(QStringList keys) : m_keys(std::move(keys)), m_texts(m_keys.size()) {}
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_keys.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Both lists are read by the same row without a further check, so insertAt, removeAt and
        // resetTo have to keep them equally long.
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return i.column() == 0 ? m_keys.at(i.row()) : m_texts.at(i.row());
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // The column name is answered under Qt::UserRole only, so the "KEY" that the tests hand to
        // the keeper and to the press can be found through that role and not through the visible
        // header.
        if (o == Qt::Horizontal && role == Qt::UserRole)
            return s == 0 ? QStringLiteral("KEY") : QStringLiteral("TEXT");
        return {};
    }
    void insertAt(int row, const QString &key)
    {
        // Both lists change between the begin and end calls, so no listener sees a key without its
        // text. A row equal to the current count appends.
        beginInsertRows({}, row, row);
        m_keys.insert(row, key);
        m_texts.insert(row, QString());
        endInsertRows();
    }
    void removeAt(int row)
    {
        beginRemoveRows({}, row, row);
        m_keys.removeAt(row);
        m_texts.removeAt(row);
        endRemoveRows();
    }
    void resetTo(const QStringList &keys)
    {
        beginResetModel();
        m_keys = keys;
        // The texts start empty again at the new length, so nothing written before the reset
        // survives it.
        m_texts = QStringList(keys.size());
        endResetModel();
    }
    void write(int row, const QString &text)
    {
        m_texts[row] = text;
        // The signal spans both columns although only the text changed, as a refresh rewrites a
        // row as a whole.
        emit dataChanged(index(row, 0), index(row, 1));
    }
    QStringList m_keys, m_texts;
};

// The model as a refresh writes it; every item of the fresh list is written as "v<item>".
struct KeyRows : kv::RefreshedRows
{
    // Held by reference, so the model must outlive this object; the tests declare the model first.
    KeyModel &m;
    QStringList fresh;
    KeyRows(KeyModel &model, QStringList f) : m(model), fresh(std::move(f)) {}
    int count() const override { return m.rowCount(); }
    QString keyAt(int row) const override { return m.m_keys.at(row); }
    void removeAt(int row) override { m.removeAt(row); }
    // The item is a position in the fresh list, not a row. The insert has already raised the
    // count, so the new row is the last one: with A B C shown and X as item 0, X lands in row 3
    // and is written "v0".
    void append(int item) override
    {
        m.insertAt(m.rowCount(), fresh.at(item));
        m.write(m.rowCount() - 1, QStringLiteral("v%1").arg(item));
    }
    void writeAt(int row, int item) override { m.write(row, QStringLiteral("v%1").arg(item)); }
};

// Splitting an empty text would give a list with one empty string, which is one record with an
// empty key. The early return makes "" mean no rows, as the cases with an empty grid or list need.
QStringList split(const QString &s)
{
    return s.isEmpty() ? QStringList() : s.split(u' ');
}

} // namespace

class TestKeptRows : public QObject
{
    Q_OBJECT

private slots:
    // The rows after a refresh, what each row was written from, and that no reset ever happened.
    void refreshWritesRowByRow_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("written");
        // The last two columns count signals, not rows. They agree here because KeyModel inserts
        // and removes a single row per signal.
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        // Rows whose key did not change are still written, since their texts start empty and end
        // as v0 to v2.
        QTest::newRow("the same list") << "A B C"
                                       << "A B C"
                                       << "A B C"
                                       << "v0 v1 v2" << 0 << 0;
        // C moves up from row 2 to row 1 and is written from item 1 of the fresh list.
        QTest::newRow("one went") << "A B C"
                                  << "A C"
                                  << "A C"
                                  << "v0 v1" << 1 << 0;
        // The text shows which item a row came from: A, B and C are items 1 to 3 here, while X,
        // item 0, is added last.
        QTest::newRow("one came: at the bottom") << "A B C"
                                                 << "X A B C"
                                                 << "A B C X"
                                                 << "v1 v2 v3 v0" << 0 << 1;
        // The fresh order does not move rows: A stays in row 0 and takes its text from item 2.
        QTest::newRow("the rows stay where they are") << "A B C"
                                                      << "C B A"
                                                      << "A B C"
                                                      << "v2 v1 v0" << 0 << 0;
        // B is items 1 and 2 of the fresh list. The text v1 shows that the first one counts and
        // the second neither adds a row nor overwrites it.
        QTest::newRow("a key listed twice: once, at its first place") << "A"
                                                                      << "A B B"
                                                                      << "A B"
                                                                      << "v0 v1" << 0 << 1;
        // The second A goes although its key is in the fresh list, since a key may hold one row
        // only.
        QTest::newRow("a row shown twice: the second goes") << "A B A"
                                                            << "A B"
                                                            << "A B"
                                                            << "v0 v1" << 1 << 0;
        QTest::newRow("an empty list empties the grid") << "A B"
                                                        << ""
                                                        << ""
                                                        << "" << 2 << 0;
        QTest::newRow("an empty grid filled") << ""
                                              << "A B"
                                              << "A B"
                                              << "v0 v1" << 0 << 2;
    }
    void refreshWritesRowByRow()
    {
        QFETCH(QString, shown);
        QFETCH(QString, fresh);
        QFETCH(QString, rows);
        QFETCH(QString, written);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        KeyModel model(split(shown));
        // The tester follows the model's signals and fails the test when a change is announced
        // wrongly, for example with a row count that does not fit.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        // The target and the call get the same list, because the item numbers handed to append and
        // writeAt index the target's own copy.
        KeyRows target(model, split(fresh));
        kv::refreshRows(target, split(fresh));
        QCOMPARE(model.m_keys, split(rows));
        QCOMPARE(model.m_texts, split(written));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removes.size(), removed);
        QCOMPARE(inserts.size(), inserted);
    }

    // A view's selection through its filter, kept by the key: B selected and current, then the rows change.
    void selectionFollowsTheRecord_data()
    {
        // A change is a word and its arguments: insert takes key and row, remove takes a row,
        // reset and refresh take the keys of the new list.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("current");
        QTest::newRow("a row inserted above") << "insert X 0"
                                              << "B"
                                              << "B";
        QTest::newRow("a row removed above") << "remove 0"
                                             << "B"
                                             << "B";
        QTest::newRow("a row removed below") << "remove 2"
                                             << "B"
                                             << "B";
        // A plain QItemSelectionModel moves the current index to a neighbouring row when its row
        // is removed, so the empty result has to come from the keeper.
        QTest::newRow("the selected row removed: nothing, not a neighbour") << "remove 1"
                                                                            << ""
                                                                            << "";
        // A reset makes a selection model drop its selection and current index; B must be found
        // again by key, now in row 2.
        QTest::newRow("a reset that keeps B elsewhere") << "reset X C B"
                                                        << "B"
                                                        << "B";
        QTest::newRow("a reset without B") << "reset A C"
                                           << ""
                                           << "";
        // A goes and X is added at the bottom, giving B C X, so B moves from row 1 to row 0.
        QTest::newRow("a refresh that adds and removes") << "refresh C X B"
                                                         << "B"
                                                         << "B";
    }
    void selectionFollowsTheRecord()
    {
        QFETCH(QString, change);
        QFETCH(QString, selected);
        QFETCH(QString, current);
        KeyModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        // The keeper sits on the proxy, so the rows it takes and returns are proxy rows. No filter
        // or sorting is set, so they match the source rows.
        kv::SelectionKeeper keeper(&proxy, QStringLiteral("KEY"));
        QItemSelectionModel *sel = keeper.selectionModel();
        QCOMPARE(keeper.rowOf(QStringLiteral("B")), 1);
        // Column 1 is made current on purpose: a keeper that restored only the row would fall back
        // to another column and fail the last check.
        sel->setCurrentIndex(proxy.index(1, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const QStringList words = change.split(u' ');
        if (words.at(0) == QLatin1String("insert"))
            model.insertAt(words.at(2).toInt(), words.at(1));
        else if (words.at(0) == QLatin1String("remove"))
            model.removeAt(words.at(1).toInt());
        else if (words.at(0) == QLatin1String("reset"))
            model.resetTo(words.mid(1));
        else {
            // The refresh writes to the source model, and the change reaches the keeper through
            // the proxy.
            KeyRows target(model, words.mid(1));
            kv::refreshRows(target, words.mid(1));
        }
        QStringList keys;
        // selectedRows() lists only rows selected in all their columns, so a restored selection
        // must cover the whole row.
        for (const QModelIndex &i : sel->selectedRows())
            keys << keeper.keyOf(i.row());
        QCOMPARE(keys.join(u' '), selected);
        const QModelIndex now = sel->currentIndex();
        QCOMPARE(now.isValid() ? keeper.keyOf(now.row()) : QString(), current);
        if (now.isValid())
            QCOMPARE(now.column(), 1);
    }

    // A press holds its record: its row wherever rows came and went above, nothing once it went; a press
    // beside the rows or on a model without the key column holds nothing.
    void pressHoldsItsRecord()
    {
        KeyModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        kv::PressedRecord pressed;
        pressed.press(model.index(2, 1), QStringLiteral("KEY"), Qt::RightButton);
        // The press answers for its own button only; the left button gets no even over the same
        // record.
        QVERIFY(pressed.pressedOn(&model, Qt::RightButton));
        QVERIFY(!pressed.pressedOn(&model, Qt::LeftButton));
        QCOMPARE(pressed.key(), QStringLiteral("C"));
        model.removeAt(0);
        // With A gone, C moves from row 2 to row 1, and the pressed column 1 is kept.
        QCOMPARE(pressed.now(), model.index(1, 1));
        // A reset invalidates persistent indexes, so C can only be found in row 3 through its key.
        model.resetTo({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("B"), QStringLiteral("C")});
        QCOMPARE(pressed.now(), model.index(3, 1));
        model.removeAt(3);
        QVERIFY(!pressed.now().isValid());

        pressed.press(QModelIndex(), QStringLiteral("KEY"));
        QVERIFY(!pressed.holds());
        // The index is valid here, so it is the missing column name alone that leaves the press
        // empty.
        pressed.press(model.index(0, 0), QStringLiteral("NO_SUCH_COLUMN"));
        QVERIFY(!pressed.holds());
        QVERIFY(!pressed.now().isValid());
    }
};

// A core application is enough, as the selection and proxy models belong to Qt Core and no widget
// is created.
QTEST_GUILESS_MAIN(TestKeptRows)
#include "tst_keptrows.moc"
