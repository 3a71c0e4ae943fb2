// Frozen columns: the first columns of a banded grid stay at its left edge wherever it scrolls sideways,
// keep the grid's widths, hidden columns and vertical scroll in both directions, share its selection and
// pass their clicks on as the grid's; a frozen footer keeps scrolling with its grid.

#include "foundation/records/rowmodel.h"
#include "testenv.h"
#include "widgets/grids/bandedheader.h"
#include "widgets/grids/frozencolumns.h"
#include "widgets/grids/gridfooter.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace kv::grid;

namespace {

constexpr int kColumns = 14;
constexpr int kRows = 120;

// A date, then thirteen amounts under one band; shown in a window too narrow for them.
struct Grid
{
    kv::TextRowModel model{columns()};
    kv::TextRowModel footerModel{columns()};
    QWidget window;
    QTableView view{&window};
    QTableView *footer = nullptr;

    static QList<kv::GridColumn> columns()
    {
        QList<kv::GridColumn> cols;
        for (int c = 0; c < kColumns; ++c)
            cols.append({QStringLiteral("c%1").arg(c), QStringLiteral("열%1").arg(c), true, false, c > 0});
        return cols;
    }

    Grid()
    {
        QStringList bands(kColumns, QStringLiteral("금액"));
        bands[0] = QStringLiteral("날짜");
        bands[1] = QStringLiteral("구분");
        bands[2] = QStringLiteral("구분");
        model.setBands(bands);
        for (int r = 0; r < kRows; ++r) {
            QList<QVariant> cells{QStringLiteral("2026-03-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0'))};
            for (int c = 1; c < kColumns; ++c)
                cells << QString::number(r * 100 + c);
            model.appendRow(cells);
        }
        footerModel.appendRow(QList<QVariant>(kColumns, QStringLiteral("9")));
        view.setObjectName(QStringLiteral("grid"));
        view.setHorizontalHeader(new kv::BandedHeader(&view));
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.verticalHeader()->hide();
        footer = attachFooter(view, &footerModel);
        for (int c = 0; c < kColumns; ++c)
            view.setColumnWidth(c, 90);
        view.setGeometry(0, 0, 420, 300);
        footer->setGeometry(0, 300, 420, footer->height());
        window.resize(420, 340);
    }

    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    int frozenWidth(int count) const
    {
        int w = 0;
        for (int c = 0; c < count; ++c)
            w += view.isColumnHidden(c) ? 0 : view.columnWidth(c);
        return w;
    }
};

// The model column the overlay shows at the point of the grid's viewport (-1: none).
int columnAt(QTableView &overlay, QTableView &grid, QPoint inGridViewport)
{
    const QPoint p = overlay.viewport()->mapFromGlobal(grid.viewport()->mapToGlobal(inGridViewport));
    if (!overlay.isVisible() || !overlay.viewport()->rect().contains(p))
        return -1;
    return overlay.indexAt(p).column();
}

} // namespace

class TstFrozenColumns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Wherever the grid scrolls, the frozen columns sit at its left edge, side by side, and nothing else
    // shows in the overlay; a hidden frozen column takes no room.
    void staysAtTheLeftEdge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("hiddenColumn");
        QTest::addColumn<int>("scroll"); // 0 start, 1 middle, 2 end
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("one, not scrolled") << 1 << -1 << 0 << QList<int>{0};
        QTest::newRow("one, half way") << 1 << -1 << 1 << QList<int>{0};
        QTest::newRow("one, at the far right") << 1 << -1 << 2 << QList<int>{0};
        QTest::newRow("three, at the far right") << 3 << -1 << 2 << QList<int>{0, 1, 2};
        QTest::newRow("first of two hidden") << 2 << 0 << 2 << QList<int>{1};
        QTest::newRow("a later column hidden") << 2 << 5 << 2 << QList<int>{0, 1};
    }
    void staysAtTheLeftEdge()
    {
        QFETCH(int, count);
        QFETCH(int, hiddenColumn);
        QFETCH(int, scroll);
        QFETCH(QList<int>, shown);
        Grid g;
        if (hiddenColumn >= 0)
            g.view.setColumnHidden(hiddenColumn, true);
        QTableView *overlay = freezeColumns(g.view, count);
        QCOMPARE(frozenView(g.view), overlay);
        QCOMPARE(overlay->objectName(), QStringLiteral("gridFrozen"));
        g.show();
        QScrollBar *bar = g.view.horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(scroll == 0 ? 0 : scroll == 1 ? bar->maximum() / 2 : bar->maximum());
        QCoreApplication::processEvents();

        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->width(), g.frozenWidth(count));
        QCOMPARE(overlay->mapTo(&g.view, QPoint(0, 0)).x(), g.view.viewport()->mapTo(&g.view, QPoint(0, 0)).x());
        QCOMPARE(overlay->horizontalHeader()->height(), g.view.horizontalHeader()->height());
        const int y = g.view.rowViewportPosition(0) + 2;
        int x = 1;
        for (int column : shown) {
            QCOMPARE(columnAt(*overlay, g.view, QPoint(x, y)), column);
            x += g.view.columnWidth(column);
        }
        QCOMPARE(overlay->indexAt(overlay->viewport()->mapFromGlobal(g.view.viewport()->mapToGlobal(QPoint(1, y))))
                     .data()
                     .toString(),
                 g.model.cell(0, shown.first()).toString());
        for (int c = 0; c < kColumns; ++c)
            QCOMPARE(overlay->isColumnHidden(c), !shown.contains(c));
        // The last column can still be brought into sight beside the frozen ones.
        bar->setValue(bar->maximum());
        const int last = kColumns - 1;
        QVERIFY(g.view.columnViewportPosition(last) >= overlay->width());
        QVERIFY(g.view.columnViewportPosition(last) + g.view.columnWidth(last) <= g.view.viewport()->width());
    }

    // The last columns frozen at the right edge stay there wherever the grid scrolls, beside the left
    // ones, and every column between them can still be brought into sight.
    void staysAtTheRightEdge_data()
    {
        QTest::addColumn<int>("scroll"); // 0 start, 1 middle, 2 end
        QTest::newRow("not scrolled") << 0;
        QTest::newRow("half way") << 1;
        QTest::newRow("at the far right") << 2;
    }
    void staysAtTheRightEdge()
    {
        QFETCH(int, scroll);
        Grid g;
        g.view.setColumnHidden(kColumns - 1, true); // a hidden last column takes no room
        QTableView *left = freezeColumns(g.view, 1);
        QTableView *right = freezeColumns(g.view, 3, Qt::RightEdge);
        QCOMPARE(frozenView(g.view, Qt::RightEdge), right);
        QCOMPARE(frozenView(g.view), left);
        QCOMPARE(right->objectName(), QStringLiteral("gridFrozenRight"));
        g.show();
        QScrollBar *bar = g.view.horizontalScrollBar();
        bar->setValue(scroll == 0 ? 0 : scroll == 1 ? bar->maximum() / 2 : bar->maximum());
        QCoreApplication::processEvents();
        QVERIFY(right->isVisible());
        QCOMPARE(right->width(), g.view.columnWidth(kColumns - 3) + g.view.columnWidth(kColumns - 2));
        QCOMPARE(right->geometry().right(), g.view.viewport()->geometry().right());
        const int y = g.view.rowViewportPosition(0) + 2;
        const QPoint inRight(g.view.viewport()->width() - 2, y);
        QCOMPARE(columnAt(*right, g.view, inRight), kColumns - 2);
        for (int c = 0; c < kColumns; ++c)
            QCOMPARE(right->isColumnHidden(c), c < kColumns - 3 || c == kColumns - 1);
        // At the far right the last scrolling column ends where the right band begins.
        bar->setValue(bar->maximum());
        const int lastMiddle = kColumns - 4;
        QVERIFY(g.view.columnViewportPosition(lastMiddle) + g.view.columnWidth(lastMiddle) <=
                right->geometry().left() - g.view.viewport()->geometry().left());
    }

    // A scrolling column that becomes the current one (the keys, a click on the part of it still in sight)
    // comes out whole between the left and right bands.
    void currentColumnShowsWhole_data()
    {
        QTest::addColumn<int>("scroll"); // 0 start, 2 end
        QTest::addColumn<int>("column"); // -1: the column the right band cuts, clicked where it shows
        QTest::newRow("last scrolling column, not scrolled") << 0 << kColumns - 4;
        QTest::newRow("column cut by the right band, clicked") << 0 << -1;
        QTest::newRow("first scrolling column, at the far right") << 2 << 1;
        QTest::newRow("column already in sight") << 0 << 2;
    }
    void currentColumnShowsWhole()
    {
        QFETCH(int, scroll);
        QFETCH(int, column);
        Grid g;
        QTableView *left = freezeColumns(g.view, 1);
        QTableView *right = freezeColumns(g.view, 3, Qt::RightEdge);
        g.window.resize(720, 340);
        g.view.setGeometry(0, 0, 720, 300); // room for three scrolling columns between the bands
        g.show();
        QScrollBar *bar = g.view.horizontalScrollBar();
        bar->setValue(scroll == 0 ? 0 : bar->maximum());
        QCoreApplication::processEvents();
        const int limit = g.view.viewport()->width() - right->width();
        const int before = bar->value();
        if (column < 0) {
            for (int c = 1; c < kColumns - 3 && column < 0; ++c) {
                const int x = g.view.columnViewportPosition(c);
                if (x < limit && x + g.view.columnWidth(c) > limit)
                    column = c;
            }
            QVERIFY(column > 0);
            const QPoint shown(g.view.columnViewportPosition(column) + 3, g.view.rowViewportPosition(2) + 3);
            QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, shown);
            QCOMPARE(g.view.currentIndex().column(), column);
        } else {
            g.view.setCurrentIndex(g.model.index(2, column));
        }
        QCoreApplication::processEvents();
        const int x = g.view.columnViewportPosition(column);
        QVERIFY2(x >= left->width(), qPrintable(QString::number(x)));
        QVERIFY2(x + g.view.columnWidth(column) <= limit, qPrintable(QString::number(x)));
        if (column == 2)
            QCOMPARE(bar->value(), before);
    }

    // The overlay keeps step with the grid, and a change made on the overlay reaches the grid.
    void followsTheGrid_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("grid column widened") << 0;
        QTest::newRow("overlay column widened") << 1;
        QTest::newRow("grid scrolled down") << 2;
        QTest::newRow("overlay scrolled down") << 3;
        QTest::newRow("frozen column hidden later") << 4;
        QTest::newRow("rows reloaded") << 5;
    }
    void followsTheGrid()
    {
        QFETCH(int, change);
        Grid g;
        QTableView *overlay = freezeColumns(g.view, 2);
        g.show();
        switch (change) {
        case 0:
            g.view.setColumnWidth(1, 150);
            QCOMPARE(overlay->columnWidth(1), 150);
            break;
        case 1:
            overlay->horizontalHeader()->resizeSection(0, 140);
            QCOMPARE(g.view.columnWidth(0), 140);
            break;
        case 2:
            g.view.verticalScrollBar()->setValue(g.view.verticalScrollBar()->maximum());
            QVERIFY(overlay->verticalScrollBar()->value() > 0);
            QCOMPARE(overlay->verticalScrollBar()->value(), g.view.verticalScrollBar()->value());
            break;
        case 3:
            overlay->verticalScrollBar()->setValue(40);
            QCOMPARE(g.view.verticalScrollBar()->value(), 40);
            break;
        case 4:
            g.view.setColumnHidden(1, true);
            QVERIFY(overlay->isColumnHidden(1));
            break;
        case 5: {
            g.model.beginBulk();
            g.model.clearRows();
            g.model.appendRow({QStringLiteral("2026-04-01")});
            g.model.endBulk();
            QCOMPARE(overlay->model()->rowCount(), 1);
            QCOMPARE(overlay->isColumnHidden(2), true);
            break;
        }
        }
        QCoreApplication::processEvents();
        QCOMPARE(overlay->width(), g.frozenWidth(2));
        QCOMPARE(overlay->height(), g.view.horizontalHeader()->height() + g.view.viewport()->height());
    }

    // A press on a frozen cell selects the grid's row and is the grid's click; a double-click and a press
    // on the overlay's band are the grid's too.
    // A band's cell spans its shown columns: hidden columns at its ends take no part, so the cell never
    // starts or ends outside the band.
    void bandSpansItsShownColumns()
    {
        Grid g;
        auto *header = static_cast<kv::BandedHeader *>(g.view.horizontalHeader());
        QCOMPARE(header->bandRun(5), qMakePair(3, kColumns - 1));
        g.view.setColumnHidden(3, true);
        g.view.setColumnHidden(kColumns - 1, true);
        g.view.setColumnHidden(6, true);
        QCOMPARE(header->bandRun(5), qMakePair(4, kColumns - 2));
        QCOMPARE(header->bandRun(1), qMakePair(1, 2));
    }

    void clicksAreTheGrids()
    {
        Grid g;
        QTableView *overlay = freezeColumns(g.view, 1);
        g.show();
        QSignalSpy clicked(&g.view, &QAbstractItemView::clicked);
        QSignalSpy doubleClicked(&g.view, &QAbstractItemView::doubleClicked);
        auto *header = static_cast<kv::BandedHeader *>(g.view.horizontalHeader());
        QSignalSpy bands(header, &kv::BandedHeader::bandClicked);
        const QPoint cell = overlay->visualRect(g.model.index(3, 0)).center();
        QTest::mouseClick(overlay->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).value<QModelIndex>().row(), 3);
        QVERIFY(g.view.selectionModel()->isRowSelected(3, {}));
        QTest::mouseDClick(overlay->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.at(0).at(0).value<QModelIndex>().row(), 3);
        QTest::mouseClick(overlay->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 3));
        QCOMPARE(bands.size(), 1);
        QCOMPARE(bands.at(0).at(0).toInt(), 0);
        // No focus moves to the overlay: the keys stay the grid's.
        QCOMPARE(overlay->focusPolicy(), Qt::NoFocus);
    }

    // The footer frozen alike scrolls with its grid and keeps its first cell at the left.
    void footerScrollsWithItsGrid()
    {
        Grid g;
        freezeColumns(g.view, 1);
        QTableView *footerOverlay = freezeColumns(*g.footer, 1);
        g.show();
        g.view.horizontalScrollBar()->setValue(g.view.horizontalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
        QVERIFY(g.footer->horizontalScrollBar()->value() > 0);
        QCOMPARE(g.footer->horizontalScrollBar()->value(), g.view.horizontalScrollBar()->value());
        QCOMPARE(g.footer->columnViewportPosition(kColumns - 1), g.view.columnViewportPosition(kColumns - 1));
        QVERIFY(footerOverlay->isVisible());
        QVERIFY(footerOverlay->horizontalHeader()->isHidden());
        QCOMPARE(footerOverlay->width(), g.view.columnWidth(0));
        QCOMPARE(footerOverlay->mapTo(g.footer, QPoint(0, 0)).x(),
                 g.footer->viewport()->mapTo(g.footer, QPoint(0, 0)).x());
    }
};

QTEST_MAIN(TstFrozenColumns)
#include "tst_frozencolumns.moc"
