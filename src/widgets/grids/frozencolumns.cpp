/*
 * Lays a second table view over one edge of a grid and keeps the two in step. freezeColumns builds
 * the overlay, shares the grid's model, selection and delegate with it, and wires the signals. A
 * keeper object then copies column state in sync and geometry in place whenever the grid changes.
 * Column widths and vertical scrolling flow both ways, and the loops end because setting an
 * unchanged value emits nothing. Each edge has its own overlay and keeper, found again through a
 * property on the grid.
 */
#include "widgets/grids/frozencolumns.h"

#include "widgets/grids/bandedheader.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

namespace kv::grid {

namespace {

// One property name for each edge, so a left and a right overlay can exist on the same grid.
const char *overlayProperty(Qt::Edge edge)
{
    return edge == Qt::RightEdge ? "kvFrozenColumnsRight" : "kvFrozenColumns";
}

// Keeps the overlay in step with its grid; lives as long as the overlay.
class FrozenColumns : public QObject
{
public:
    FrozenColumns(QTableView &grid, QTableView &overlay, int count, Qt::Edge edge)
        : QObject(&overlay), m_grid(&grid), m_overlay(&overlay), m_count(count), m_right(edge == Qt::RightEdge)
    {
    }

    // Whether the column is one of the frozen ones (hidden or not).
    bool frozen(int column) const
    {
        const int columns = m_overlay->model() ? m_overlay->model()->columnCount() : 0;
        // On the right the range is counted from the model's present column count: with 10 columns
        // and a count of 2 these are columns 8 and 9.
        return m_right ? column >= columns - m_count && column < columns : column >= 0 && column < m_count;
    }

    // Columns, widths, font, row height and header of the grid, then the overlay's place.
    void sync()
    {
        if (!m_grid || !m_overlay->model())
            return;
        m_overlay->setFont(m_grid->font());
        QHeaderView *top = m_grid->horizontalHeader(), *ownTop = m_overlay->horizontalHeader();
        ownTop->setVisible(top->isVisible());
        ownTop->setSortIndicatorShown(top->isSortIndicatorShown());
        ownTop->setSortIndicator(top->sortIndicatorSection(), top->sortIndicatorOrder());
        m_overlay->verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
        const int columns = m_overlay->model()->columnCount();
        for (int c = 0; c < columns; ++c) {
            // The overlay has every column of the model and shows just the frozen ones. A width of
            // 0 counts as hidden because the hidden mark can come later than the resize.
            const bool hidden = !frozen(c) || m_grid->isColumnHidden(c) || m_grid->columnWidth(c) == 0;
            m_overlay->setColumnHidden(c, hidden);
            if (!hidden)
                m_overlay->setColumnWidth(c, m_grid->columnWidth(c));
        }
        // The place comes last, after the columns and header have taken the grid's state.
        place();
    }

    // Over the grid's edge: as wide as the frozen columns, as high as the header and the rows.
    void place()
    {
        if (!m_grid)
            return;
        int width = 0;
        const int columns = m_overlay->model() ? m_overlay->model()->columnCount() : 0;
        for (int c = 0; c < columns; ++c) {
            // Widths are taken from the grid, so the result doesn't depend on whether the overlay
            // has been updated yet.
            if (frozen(c) && !m_grid->isColumnHidden(c))
                width += m_grid->columnWidth(c);
        }
        const QHeaderView *top = m_grid->horizontalHeader();
        const int headerHeight = top->isVisible() ? top->height() : 0;
        m_overlay->horizontalHeader()->setFixedHeight(headerHeight);
        const QRect rows = m_grid->viewport()->geometry();
        // The overlay never grows past the grid's viewport, even when the frozen columns together
        // are wider.
        width = std::min(width, rows.width());
        // QRect::right() is the last pixel inside, hence the 1: a viewport from 0 to 399 and a
        // width of 150 put the overlay at 250.
        const int left = m_right ? rows.right() + 1 - width : rows.left();
        // The viewport starts below the header, so the overlay starts one header height higher to
        // cover both.
        m_overlay->setGeometry(left, rows.top() - headerHeight, width, headerHeight + rows.height());
        // With every frozen column hidden the width is 0 and the overlay disappears.
        m_overlay->setVisible(width > 0 && m_grid->isVisible());
        // Set after the geometry, because the range that limits the scroll value depends on the
        // overlay's height.
        m_overlay->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
    }

    // A scrolling column that becomes the current one (a click on its visible part, the arrow keys) is
    // scrolled out from under the bands so it shows whole, where it fits between them.
    void reveal(const QModelIndex &current)
    {
        if (!m_grid || !current.isValid() || frozen(current.column()) || m_grid->isColumnHidden(current.column()))
            return;
        // Both edges are asked, since this keeper knows just its own overlay. A missing or hidden
        // one takes no room.
        const auto bandWidth = [this](Qt::Edge edge) {
            const QTableView *band = frozenView(*m_grid, edge);
            return band && !band->isHidden() ? band->width() : 0;
        };
        const int from = bandWidth(Qt::LeftEdge);
        const int to = m_grid->viewport()->width() - bandWidth(Qt::RightEdge);
        const int x = m_grid->columnViewportPosition(current.column());
        const int width = m_grid->columnWidth(current.column());
        // A column wider than the gap can't be shown whole, so the grid's own scrolling stands.
        if (width > to - from)
            return;
        QScrollBar *bar = m_grid->horizontalScrollBar();
        // With a viewport of 500 and bands of 100 and 80, the free range is 100 to 420. A column
        // at 60 scrolls back by 40; one at 380 that is 90 wide ends at 470 and scrolls on by 50.
        // This needs the bar to count pixels.
        if (x < from)
            bar->setValue(bar->value() - (from - x));
        else if (x + width > to)
            bar->setValue(bar->value() + (x + width - to));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            place();
            break;
        case QEvent::FontChange:
            sync();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The overlay is a child of the grid, so this pointer can turn null while the grid is being
    // destroyed. The methods that use it test it first.
    QPointer<QTableView> m_grid;
    QTableView *m_overlay;
    int m_count;
    bool m_right;
};

} // namespace

QTableView *freezeColumns(QTableView &grid, int count, Qt::Edge edge)
{
    // As a child of the grid the overlay uses the grid's coordinates and is deleted with it.
    auto *overlay = new QTableView(&grid);
    overlay->setObjectName(grid.objectName() +
                           (edge == Qt::RightEdge ? QStringLiteral("FrozenRight") : QStringLiteral("Frozen")));
    auto *banded = qobject_cast<BandedHeader *>(grid.horizontalHeader());
    // The header is replaced before any column state is set, as that state lives in the header.
    if (banded)
        overlay->setHorizontalHeader(new BandedHeader(overlay));
    overlay->setModel(grid.model());
    // Must follow setModel, which gives the view a fresh selection model of its own. The grid's
    // model is read here once, so one set on the grid later doesn't reach the overlay.
    overlay->setSelectionModel(grid.selectionModel());
    overlay->setItemDelegate(grid.itemDelegate());
    overlay->setSelectionBehavior(grid.selectionBehavior());
    overlay->setSelectionMode(grid.selectionMode());
    overlay->setEditTriggers(grid.editTriggers());
    // Keyboard focus stays with the grid when a frozen cell is clicked.
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->verticalHeader()->hide();
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The vertical bars exchange raw values, so both views must count in the same unit, rows or
    // pixels.
    overlay->setVerticalScrollMode(grid.verticalScrollMode());
    overlay->horizontalHeader()->setDefaultAlignment(grid.horizontalHeader()->defaultAlignment());
    overlay->horizontalHeader()->setSectionsClickable(grid.horizontalHeader()->sectionsClickable());
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The viewport and the overlay are siblings, and the overlay must be the upper one to be seen
    // and clicked.
    grid.viewport()->stackUnder(overlay);
    // Stored as QObject * because frozenView asks the variant for exactly that type.
    grid.setProperty(overlayProperty(edge), QVariant::fromValue(static_cast<QObject *>(overlay)));

    auto *keeper = new FrozenColumns(grid, *overlay, count, edge);
    grid.installEventFilter(keeper);
    // The viewport needs its own watch: it is laid out while the grid handles its resize, which is
    // after the filter has seen that event.
    grid.viewport()->installEventFilter(keeper);
    grid.horizontalHeader()->installEventFilter(keeper);
    QHeaderView *top = grid.horizontalHeader();
    // A column is hidden by resizing it to nothing before the header marks it hidden.
    QObject::connect(top, &QHeaderView::sectionResized, keeper, [keeper, overlay](int c, int, int size) {
        if (keeper->frozen(c)) {
            overlay->setColumnHidden(c, size == 0);
            if (size > 0)
                overlay->setColumnWidth(c, size);
        }
        // Runs for scrolling columns too, as any width change may alter the viewport.
        keeper->place();
    });
    // A width dragged on the overlay's header is the grid's width.
    QTableView *gridPtr = &grid;
    QObject::connect(overlay->horizontalHeader(), &QHeaderView::sectionResized, keeper,
                     [gridPtr, keeper](int c, int, int size) {
                         // A size of 0 comes from hiding a column on the overlay and must not
                         // shrink the grid's column.
                         if (keeper->frozen(c) && size > 0 && !gridPtr->isColumnHidden(c))
                             gridPtr->setColumnWidth(c, size);
                     });
    // Columns that appear later start out visible in the overlay until sync hides those that
    // aren't frozen.
    QObject::connect(top, &QHeaderView::sectionCountChanged, keeper, [keeper] { keeper->sync(); });
    QObject::connect(top, &QHeaderView::geometriesChanged, keeper, [keeper] { keeper->sync(); });
    QObject::connect(top, &QHeaderView::sortIndicatorChanged, overlay->horizontalHeader(),
                     &QHeaderView::setSortIndicator);
    QObject::connect(grid.verticalHeader(), &QHeaderView::sectionResized, overlay,
                     [overlay](int r, int, int size) { overlay->setRowHeight(r, size); });
    QObject::connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, overlay->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(overlay->verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(),
                     &QScrollBar::setValue);
    if (QAbstractItemModel *model = grid.model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, keeper, [keeper] { keeper->sync(); });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, keeper, [keeper] { keeper->sync(); });
    }
    // The grid scrolls its current cell into sight first; the band then moves it out from under itself.
    if (QItemSelectionModel *selection = grid.selectionModel())
        QObject::connect(selection, &QItemSelectionModel::currentChanged, keeper,
                         [keeper](const QModelIndex &current) { keeper->reveal(current); });
    // Clicks on the frozen columns are the grid's clicks.
    QObject::connect(overlay, &QAbstractItemView::clicked, &grid, &QAbstractItemView::clicked);
    QObject::connect(overlay, &QAbstractItemView::doubleClicked, &grid, &QAbstractItemView::doubleClicked);
    QObject::connect(overlay, &QAbstractItemView::activated, &grid, &QAbstractItemView::activated);
    if (banded) {
        // The level of the press is known to the overlay's header alone. Forwarding sectionClicked
        // instead would make the grid's header report the level of its own last press.
        QObject::connect(static_cast<BandedHeader *>(overlay->horizontalHeader()), &BandedHeader::bandClicked, banded,
                         &BandedHeader::bandClicked);
    } else {
        QObject::connect(overlay->horizontalHeader(), &QHeaderView::sectionClicked, top, &QHeaderView::sectionClicked);
    }
    // The signals report changes from now on, so the present state is copied once here.
    keeper->sync();
    return overlay;
}

QTableView *frozenView(const QTableView &grid, Qt::Edge edge)
{
    // Without the property the variant yields a null pointer, and the cast returns nullptr.
    return qobject_cast<QTableView *>(grid.property(overlayProperty(edge)).value<QObject *>());
}

} // namespace kv::grid
