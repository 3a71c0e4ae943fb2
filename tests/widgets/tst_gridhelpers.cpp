// The grid helpers over a filtered view: the next-match search (blank text, filtered-out matches, the
// end of the list), the check columns, moving the focused record and scrolling a panel's grid.

#include "foundation/records/rowmodel.h"
#include "msgboxanswerer.h"
#include "testenv.h"
#include "widgets/grids/gridfooter.h"
#include "widgets/grids/gridhelpers.h"

#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace kv::grid;

namespace {

// Five stores, column 0 the name, column 1 a check mark, column 2 the branch; the view shows branch A.
struct Grid
{
    // Members are destroyed in reverse order, so the view goes before the filter and the filter
    // before the model; neither outlives what it reads from.
    QStandardItemModel model{0, 3};
    QSortFilterProxyModel filter;
    QTableView view;

    Grid()
    {
        // Branch A holds source rows 0, 2 and 3, which the view shows as rows 0, 1 and 2. Many
        // expectations below depend on this difference in numbering.
        const QList<QStringList> rows{{"가나 치킨", "0", "A"},
                                      {"다라 피자", "0", "B"},
                                      {"마바 치킨", "0", "A"},
                                      {"사아 족발", "0", "A"},
                                      {"자차 치킨", "0", "B"}};
        for (const QStringList &r : rows) {
            QList<QStandardItem *> items;
            for (const QString &v : r)
                items << new QStandardItem(v);
            model.appendRow(items);
        }
        filter.setSourceModel(&model);
        // Without this the proxy would match against column 0, the store's name.
        filter.setFilterKeyColumn(2);
        filter.setFilterFixedString(QStringLiteral("A"));
        view.setModel(&filter);
    }
    // Reads the source model, so hidden records are listed too and their place in the order can be
    // checked.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.item(r, 0)->text();
        return out;
    }
    // Gives an empty string while no row is current, since an invalid index has no data.
    QString focusedName() const { return view.currentIndex().siblingAtColumn(0).data().toString(); }
    // The row counts in the filtered view: focusRow(1) lands on source row 2, "마바 치킨".
    void focusRow(int row) { view.setCurrentIndex(filter.index(row, 0)); }
};

} // namespace

// Each test that uses Grid creates a fresh one, so marks, order and focus never carry over from
// one test to the next.
class TstGridHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void findNextSkipsHiddenRecordsAndWrapsAfterTheLast()
    {
        Grid g;
        kv::test::MsgBoxAnswerer boxes;
        // Blank text: the start comes back and nothing is said.
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("  "), 0, 3), 3);
        // The start is the source row to look at first, and the result is one past the match: a
        // hit in row 0 returns 1, which can be passed straight in as the next start.
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("치킨"), 0, 0), 1);
        QCOMPARE(g.focusedName(), QStringLiteral("가나 치킨"));
        // Starting at row 1, the hidden "다라 피자" does not match and source row 2 does, hence 3.
        // Counted in view rows the answer would have been 2.
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("치킨"), 0, 1), 3);
        QCOMPARE(g.focusedName(), QStringLiteral("마바 치킨"));
        // Record 4 matches but is filtered out: the end of the list is told, and the next search starts over.
        boxes.ok();
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("치킨"), 0, 3), 0);
        // The list holds this single message, which also proves that the blank search and the two
        // hits before it raised no box.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("찾는 검색어가 더이상 없습니다.")});
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("치킨"), 0, 0), 1);
        // A start beyond the last record finds nothing either.
        boxes.ok();
        // Row 9 lies past the five records, so the result is 0 as at an ordinary end of the list,
        // and a box again needs an answer.
        QCOMPARE(func_GridFindNext(g.view, QStringLiteral("치킨"), 0, 9), 0);
    }

    void checkColumnsAllOrShown()
    {
        Grid g;
        proc_SetGridColumnFiltered(g.view, QStringLiteral("1"), 1);
        QStringList marks;
        for (int r = 0; r < g.model.rowCount(); ++r)
            marks << g.model.item(r, 1)->text();
        // Source rows 1 and 4 belong to branch B and are not shown, so their marks stay 0.
        QCOMPARE(marks.join(u','), QStringLiteral("1,0,1,1,0"));
        proc_SetGridColumnAll(g.view, QStringLiteral("0"), 1);
        marks.clear();
        for (int r = 0; r < g.model.rowCount(); ++r)
            marks << g.model.item(r, 1)->text();
        QCOMPARE(marks.join(u','), QStringLiteral("0,0,0,0,0"));
    }

    void moveFocusedRecord_data()
    {
        // The focus row counts in the view, while the expected order lists the source records. The
        // moves used are 1 to the top, 2 up, 3 down and 4 to the bottom.
        QTest::addColumn<int>("focusRow");
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("order");
        const QString unchanged = QStringLiteral("가나 치킨,다라 피자,마바 치킨,사아 족발,자차 치킨");
        QTest::newRow("first row up") << 0 << 2 << false << unchanged;
        QTest::newRow("first row to the top") << 0 << 1 << false << unchanged;
        // View row 2 is the last one shown. A hidden record still follows it in the source, but
        // there is no shown neighbour to move to.
        QTest::newRow("last row down") << 2 << 3 << false << unchanged;
        QTest::newRow("last row to the bottom") << 2 << 4 << false << unchanged;
        // A number outside 1 to 4 must return false and leave the order alone, even from a middle
        // row that could move either way.
        QTest::newRow("unknown move") << 1 << 7 << false << unchanged;
        // Up and down go to the neighbouring row of the view, past records it hides.
        QTest::newRow("up one row") << 1 << 2 << true
                                    << QStringLiteral("마바 치킨,가나 치킨,다라 피자,사아 족발,자차 치킨");
        // View row 1 is "마바 치킨", and the next shown record is "사아 족발", so the two change places.
        QTest::newRow("down one row") << 1 << 3 << true
                                      << QStringLiteral("가나 치킨,다라 피자,사아 족발,마바 치킨,자차 치킨");
        QTest::newRow("to the top") << 2 << 1 << true
                                    << QStringLiteral("사아 족발,가나 치킨,다라 피자,마바 치킨,자차 치킨");
        // The bottom is the end of the source, not of the view: the record lands behind the hidden
        // "자차 치킨".
        QTest::newRow("to the bottom") << 0 << 4 << true
                                       << QStringLiteral("다라 피자,마바 치킨,사아 족발,자차 치킨,가나 치킨");
    }
    void moveFocusedRecord()
    {
        QFETCH(int, focusRow);
        QFETCH(int, move);
        QFETCH(bool, moved);
        QFETCH(QString, order);
        Grid g;
        g.model.item(0, 1)->setText(QStringLiteral("1")); // the check mark travels with its record
        g.focusRow(focusRow);
        // Taken before the move, because afterwards the current index may point elsewhere or be
        // invalid.
        const QString name = g.focusedName();
        QCOMPARE(func_MoveGridRecord(g.view, move), moved);
        QCOMPARE(g.names().join(u','), order);
        // A move must neither lose a record nor leave a copy of it behind.
        QCOMPARE(g.model.rowCount(), 5);
        // Looks the marked record up by name, since the move may have changed its row.
        const int first = int(g.names().indexOf(QStringLiteral("가나 치킨")));
        QCOMPARE(g.model.item(first, 1)->text(), QStringLiteral("1"));
        // The focus may be gone after a move, but if there is one it must be on the moved record.
        if (moved && g.view.currentIndex().isValid())
            QCOMPARE(g.focusedName(), name);
    }

    void noFocusNoMove()
    {
        // A new Grid has no current row, so a move that is otherwise valid has nothing to act on.
        Grid g;
        QVERIFY(!func_MoveGridRecord(g.view, 3));
    }

    // The wheel routers' step: one shown row down or up, clamped at both ends; from no row the first.
    void stepCurrentRow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("to");
        // Without a current row the direction does not matter: both ways lead to row 0.
        QTest::newRow("no row, down") << -1 << true << 0;
        QTest::newRow("no row, up") << -1 << false << 0;
        QTest::newRow("middle, down") << 1 << true << 2;
        QTest::newRow("middle, up") << 1 << false << 0;
        // Row 2 is the last of the three shown rows, although the source has five.
        QTest::newRow("last, down stays") << 2 << true << 2;
        QTest::newRow("first, up stays") << 0 << false << 0;
    }
    void stepCurrentRow()
    {
        QFETCH(int, from);
        QFETCH(bool, down);
        QFETCH(int, to);
        Grid g;
        if (from >= 0)
            g.focusRow(from);
        // The full qualification is needed: inside this class the plain name would find the test
        // slot, which hides the function.
        kv::grid::stepCurrentRow(&g.view, down);
        QCOMPARE(g.view.currentIndex().row(), to);
        // With no rows at all there is no first row to fall back on, so the current index must
        // stay invalid.
        QStandardItemModel empty;
        QTableView none;
        none.setModel(&empty);
        kv::grid::stepCurrentRow(&none, down);
        QVERIFY(!none.currentIndex().isValid());
        // A null view must simply be tolerated; getting past this call is the whole check.
        kv::grid::stepCurrentRow(nullptr, down);
    }

    // Rows sort by one column: numbers by value when both cells are whole numbers, otherwise as text;
    // equal keys keep their order; the other cells travel with their row.
    void sortRows_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("order"); // the rows' original positions after the sort
        // Compared as text, "100" would come before "9"; by value the order is -3, 9, 10, 100,
        // which are the rows 2, 1, 0, 3.
        QTest::newRow("numbers by value") << QStringList{"10", "9", "-3", "100"} << false << "2,1,0,3";
        QTest::newRow("numbers descending") << QStringList{"10", "9", "-3", "100"} << true << "3,0,1,2";
        QTest::newRow("text") << QStringList{"나", "가", "다"} << false << "1,0,2";
        QTest::newRow("equal keys stay in order") << QStringList{"2", "1", "2", "1"} << false << "1,3,0,2";
        // Descending is not the ascending result reversed: that would give 2,0,3,1, with equal
        // keys swapped. Both 2s keep their order, then both 1s.
        QTest::newRow("equal keys descending") << QStringList{"2", "1", "2", "1"} << true << "0,2,1,3";
        QTest::newRow("empty model") << QStringList{} << false << "";
    }

    void sortRows()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, descending);
        QFETCH(QString, order);
        kv::TextRowModel model{QList<kv::GridColumn>(2)};
        // The second cell records the row's original position, so the order can be read off after
        // the sort even where keys are equal.
        for (int r = 0; r < keys.size(); ++r)
            model.appendRow({keys[r], QString::number(r)});
        model.sortRows(0, descending);
        QStringList got;
        for (int r = 0; r < model.rowCount(); ++r) {
            got << model.cell(r, 1).toString();
            // Each key must still sit beside the number it was appended with, which proves that
            // whole rows moved and not just the sorted column.
            QCOMPARE(model.cell(r, 0).toString(), keys[model.cell(r, 1).toInt()]);
        }
        QCOMPARE(got.join(QLatin1Char(',')), order);
    }

    // A footer row follows its grid's hidden columns and widths, and takes no selection or focus.
    void footerFollowsItsGrid()
    {
        kv::TextRowModel model{QList<kv::GridColumn>(3)};
        kv::TextRowModel footerModel{QList<kv::GridColumn>(3)};
        // The panel is declared before the grid so that the grid, a child on the stack, is
        // destroyed first; the other way round the panel would delete it. The models come earlier
        // still and outlive both views.
        QWidget panel;
        QTableView grid(&panel);
        grid.setObjectName(QStringLiteral("grdSample"));
        grid.setModel(&model);
        // Hidden before the footer is attached, so the footer has to take over the state it finds.
        // The width set further down tests changes made afterwards.
        grid.setColumnHidden(1, true);
        QTableView *footer = attachFooter(grid, &footerModel);
        QCOMPARE(footer->objectName(), QStringLiteral("grdSampleFooter"));
        QCOMPARE(footer->parentWidget(), &panel);
        QVERIFY(footer->isColumnHidden(1));
        QCOMPARE(footer->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(footer->focusPolicy(), Qt::NoFocus);
        grid.setColumnWidth(2, 173);
        QCOMPARE(footer->columnWidth(2), 173);
        footerModel.appendRow({QStringLiteral("3 건"), QString(), QStringLiteral("1,000")});
        QCOMPARE(footer->model()->index(0, 2).data().toString(), QStringLiteral("1,000"));
        QCOMPARE(grid.columnWidth(2), 173); // wide enough already

        // A total wider than its column widens the column (and the footer with it): never cut.
        grid.setColumnWidth(0, 12);
        // Column 0 was just narrowed to 12 pixels, so this long total cannot fit and the new row
        // content has to trigger the widening.
        footerModel.setRow(0, {QStringLiteral("17,280,000,000 건"), QString(), QStringLiteral("1,000")});
        // Measured in the footer's own font, as that is what draws the total. The column must be
        // strictly wider than the bare text.
        const int need = QFontMetrics(footer->font()).horizontalAdvance(QStringLiteral("17,280,000,000 건"));
        QVERIFY2(grid.columnWidth(0) > need, qPrintable(QString::number(grid.columnWidth(0))));
        QCOMPARE(footer->columnWidth(0), grid.columnWidth(0));
    }

    // A view whose selection is kept by the key: when the model removes the current row, no other row
    // becomes current or selected, in single selection too (where the view itself would make a neighbour
    // current and selected); the other selected rows stay, and a removal elsewhere moves nothing.
    void keptSelectionTakesNoNeighbour_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("selected"); // the last is current
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("selectedAfter");
        QTest::addColumn<QString>("currentAfter");
        QTest::newRow("single, the current row") << true << QStringList{"B"} << "B" << QStringList{} << "";
        QTest::newRow("single, the last row") << true << QStringList{"E"} << "E" << QStringList{} << "";
        // For this case the model is built with "C" alone, so after the removal no row is left at
        // all.
        QTest::newRow("single, the only row left") << true << QStringList{"C"} << "C" << QStringList{} << "";
        QTest::newRow("single, a row above") << true << QStringList{"B"} << "A" << QStringList{"B"} << "B";
        QTest::newRow("single, a row below") << true << QStringList{"B"} << "D" << QStringList{"B"} << "B";
        // Losing the current row clears only the current index; A and D remain selected and
        // neither of them takes its place.
        QTest::newRow("several, the current row")
            << false << QStringList{"A", "D", "B"} << "B" << QStringList{"A", "D"} << "";
        QTest::newRow("several, another selected row")
            << false << QStringList{"A", "D", "B"} << "D" << QStringList{"A", "B"} << "B";
    }
    void keptSelectionTakesNoNeighbour()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, selected);
        QFETCH(QString, removed);
        QFETCH(QStringList, selectedAfter);
        QFETCH(QString, currentAfter);
        QStandardItemModel model(0, 2);
        // The key name goes into the header's user role, and keepSelection below is given that
        // same name. The proxy passes source headers through.
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("KEY"), Qt::UserRole);
        const QStringList keys = removed == QLatin1String("C") && selected == QStringList{"C"}
                                     ? QStringList{"C"}
                                     : QStringList{"A", "B", "C", "D", "E"};
        for (const QString &k : keys)
            model.appendRow({new QStandardItem(k), new QStandardItem(k.toLower())});
        // No condition is set, so every row passes, but the view still works on proxy indexes
        // while rows are removed from the source.
        QSortFilterProxyModel filter;
        filter.setSourceModel(&model);
        QTableView view;
        view.setModel(&filter);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        QVERIFY(keepSelection(&view, QStringLiteral("KEY")));
        // Finds a key's row in the proxy, since the selection model expects proxy indexes, and
        // returns -1 for a key that is not there.
        const auto rowOf = [&filter](const QString &key) {
            for (int r = 0; r < filter.rowCount(); ++r)
                if (filter.index(r, 0).data().toString() == key)
                    return r;
            return -1;
        };
        // The index lies in column 1, not in the key column, so the key has to be found from the
        // row. Select adds to what is selected, which builds up several rows and leaves the last
        // one current.
        for (const QString &k : selected)
            view.selectionModel()->setCurrentIndex(
                filter.index(rowOf(k), 1), single ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Removing from the source reaches the view through the proxy, the way a model that drops
        // a record would.
        model.removeRow(model.findItems(removed).constFirst()->row());
        QStringList after;
        // selectedRows returns the indexes of column 0, so each one reads as the key.
        for (const QModelIndex &i : view.selectionModel()->selectedRows())
            after << i.data().toString();
        // The selection gives no promise about order, so the keys are sorted before comparing.
        after.sort();
        QCOMPARE(after, selectedAfter);
        const QModelIndex current = view.currentIndex();
        QCOMPARE(current.isValid() ? current.siblingAtColumn(0).data().toString() : QString(), currentAfter);
    }

    void scrollsTheFirstGridOfAPanel()
    {
        QWidget panel;
        // 200 rows cannot fit into a grid 200 pixels high, so there is room to scroll.
        QStandardItemModel model(200, 1);
        // Created before the other grid, which makes it the first in the panel's child list.
        auto *grid = new QTableView(&panel);
        grid->setModel(&model);
        auto *other = new QTableView(&panel);
        other->setModel(&model);
        panel.resize(200, 200);
        grid->resize(200, 200);
        other->resize(200, 200);
        panel.show();
        // The scroll range is known only after the grids are laid out, so the panel has to be on
        // screen before scrolling.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        proc_ScrollFirstGrid(&panel, true);
        QCOMPARE(grid->verticalScrollBar()->value(), 1);
        // The second grid has the same model and size and could scroll just as well, so a value of
        // 0 shows that only one was touched.
        QCOMPARE(other->verticalScrollBar()->value(), 0);
        proc_ScrollFirstGrid(&panel, false);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        proc_ScrollFirstGrid(nullptr, true); // no panel: nothing
    }
};

// The widget tests need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TstGridHelpers)
#include "tst_gridhelpers.moc"
