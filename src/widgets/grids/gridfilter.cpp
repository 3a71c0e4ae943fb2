/*
 * Narrows a grid by conditions kept in two maps keyed by column, one for contained text and one
 * for an exact value. Typing in a box or picking an entry of a header's menu changes a map,
 * invalidates the proxy's filter and emits userFilterChanged, after which rows are judged again by
 * filterAcceptsRow. The table view reserves a strip between its header and its viewport and places
 * the filter row there; the filter row in turn lines its boxes up with the header sections.
 */
#include "widgets/grids/gridfilter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSet>

namespace kv {

// ---- GridFilterModel ----

void GridFilterModel::setColumnText(int column, const QString &text)
{
    const QString t = text.trimmed();
    // A column without a condition reads as an empty string, so clearing an empty box or typing
    // only blanks ends here without a refilter.
    if (t == m_texts.value(column))
        return;
    if (t.isEmpty())
        m_texts.remove(column);
    else
        m_texts.insert(column, t);
    invalidateFilter();
    emit userFilterChanged();
}

void GridFilterModel::setColumnValue(int column, const QString &value)
{
    // An empty string is a valid condition (only rows with an empty cell pass), and value()
    // returns the same for a column that has none; contains tells the two apart.
    if (m_values.contains(column) && m_values.value(column) == value)
        return;
    m_values.insert(column, value);
    invalidateFilter();
    emit userFilterChanged();
}

void GridFilterModel::clearColumnValue(int column)
{
    if (m_values.remove(column) == 0)
        return;
    invalidateFilter();
    emit userFilterChanged();
}

void GridFilterModel::clearUserFilters()
{
    if (m_texts.isEmpty() && m_values.isEmpty())
        return;
    m_texts.clear();
    m_values.clear();
    invalidateFilter();
    emit userFilterChanged();
}

QString GridFilterModel::cellText(int sourceRow, int column, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *m = sourceModel();
    return m ? m->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString() : QString();
}

// Leaves out both conditions of skipColumn; -1 is no column, so every condition applies. The text
// test ignores case, the value test does not: a cell "Abc" passes the text "b" but fails the value
// "abc".
bool GridFilterModel::acceptsUser(int sourceRow, const QModelIndex &sourceParent, int skipColumn) const
{
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
        if (it.key() != skipColumn &&
            !cellText(sourceRow, it.key(), sourceParent).contains(it.value(), Qt::CaseInsensitive))
            return false;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        if (it.key() != skipColumn && cellText(sourceRow, it.key(), sourceParent) != it.value())
            return false;
    return true;
}

bool GridFilterModel::acceptsBaseRow(int, const QModelIndex &) const
{
    return true;
}

bool GridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return acceptsBaseRow(sourceRow, sourceParent) && acceptsUser(sourceRow, sourceParent, -1);
}

QStringList GridFilterModel::distinctValues(int column) const
{
    const QAbstractItemModel *m = sourceModel();
    if (!m || column < 0 || column >= m->columnCount())
        return {};
    QSet<QString> seen;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        // The column's own conditions are skipped so that its list still offers the alternatives:
        // with "A" picked here, "B" stays on offer as long as the other columns let a row with "B"
        // through. Rows come from the source model, because the proxy has already dropped them.
        if (!acceptsBaseRow(r, {}) || !acceptsUser(r, {}, column))
            continue;
        const QString t = cellText(r, column, {});
        if (!seen.contains(t)) {
            seen.insert(t);
            out << t;
        }
    }
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    return out;
}

// ---- GridFilterTableView ----

GridFilterTableView::GridFilterTableView(QWidget *parent) : QTableView(parent)
{
}

void GridFilterTableView::setFilterRow(GridFilterRow *row)
{
    m_row = row;
    updateGeometries();
}

void GridFilterTableView::updateGeometries()
{
    // The base lays out the header and keeps the viewport right under it; the filter row then takes a
    // strip between the two.
    QTableView::updateGeometries();
    if (!m_row)
        return;
    // Worked example: a header of 24 and a filter row of 22 need a top margin of 46. The header
    // then goes 46 above the viewport's top and the filter row 22 above it.
    const int rowHeight = m_row->sizeHint().height();
    QHeaderView *h = horizontalHeader();
    const int headerHeight = h->isHidden() ? 0 : qMax(h->minimumHeight(), h->sizeHint().height());
    const QMargins m = viewportMargins();
    if (m.top() != headerHeight + rowHeight)
        setViewportMargins(m.left(), headerHeight + rowHeight, m.right(), m.bottom());
    // Read after the margins are set, since they move the viewport that both strips are placed
    // against.
    const QRect vg = viewport()->geometry();
    if (!h->isHidden())
        h->setGeometry(vg.left(), vg.top() - rowHeight - headerHeight, vg.width(), headerHeight);
    m_row->setGeometry(vg.left(), vg.top() - rowHeight, vg.width(), rowHeight);
    m_row->relayout();
}

// ---- GridFilterRow ----

GridFilterRow::GridFilterRow(GridFilterTableView *view, GridFilterModel *filter)
    : QWidget(view), m_view(view), m_filter(filter)
{
    // Taken once, so the view needs its object name before the filter row is built.
    setObjectName(view->objectName() + QStringLiteral("_FILTER"));
    // This box is never shown; it only tells how high a framed line edit wants to be in the
    // current style.
    QLineEdit probe;
    probe.setFrame(true);
    m_rowHeight = probe.sizeHint().height();
    QHeaderView *h = view->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, &GridFilterRow::relayout);
    connect(h, &QHeaderView::geometriesChanged, this, &GridFilterRow::relayout);
    connect(h, &QHeaderView::sectionCountChanged, this, &GridFilterRow::rebuild);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFilterRow::relayout);
    connect(filter, &QAbstractItemModel::modelReset, this, &GridFilterRow::rebuild);
    connect(filter, &QAbstractItemModel::columnsInserted, this, &GridFilterRow::rebuild);
    connect(filter, &QAbstractItemModel::columnsRemoved, this, &GridFilterRow::rebuild);
    // A click on a header section opens its value list.
    h->setSectionsClickable(true);
    // The menu runs its own event loop, so a picked entry has already been applied when exec
    // returns and the menu can be released.
    connect(h, &QHeaderView::sectionClicked, this, [this, h](int column) {
        QMenu *menu = headerMenu(column, this);
        const QPoint at(h->sectionViewportPosition(column), h->height());
        menu->exec(h->mapToGlobal(at));
        menu->deleteLater();
    });
    // The boxes must exist before the view is told of the row, because setFilterRow lays the row
    // out at once.
    rebuild();
    view->setFilterRow(this);
    show();
}

// Keeps the boxes of columns that still exist, so typed text survives a model reset. Going from 5
// columns to 3 deletes boxes 3 and 4; going back creates them anew with the text the filter holds.
void GridFilterRow::rebuild()
{
    const int columns = m_filter->columnCount();
    for (auto it = m_edits.begin(); it != m_edits.end();) {
        if (it.key() >= columns) {
            delete it.value();
            it = m_edits.erase(it);
        } else {
            ++it;
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (m_edits.contains(c))
            continue;
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("filter%1").arg(c));
        e->setClearButtonEnabled(true);
        e->setFrame(true);
        // Filled before textChanged is connected, so that showing the stored text does not count
        // as typing.
        e->setText(m_filter->columnText(c));
        connect(e, &QLineEdit::textChanged, this, [this, c](const QString &t) { m_filter->setColumnText(c, t); });
        m_edits.insert(c, e);
    }
    relayout();
}

void GridFilterRow::relayout()
{
    const QHeaderView *h = m_view->horizontalHeader();
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
        const int c = it.key();
        QLineEdit *e = it.value();
        // The header can have fewer sections than the filter has columns, for instance while the
        // view has no model yet; such boxes stay hidden.
        if (h->isSectionHidden(c) || c >= h->count()) {
            e->hide();
            continue;
        }
        // The position already includes horizontal scrolling and may be negative: a section
        // starting at 30 in a view scrolled by 50 gives -20, and the row clips the box there.
        e->setGeometry(h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
        e->show();
    }
}

QSize GridFilterRow::sizeHint() const
{
    // Only the height counts; the view gives the row the width of its viewport.
    return {0, m_rowHeight};
}

QStringList GridFilterRow::headerChoices(int column) const
{
    return gridFilterChoices(m_filter, column);
}

void GridFilterRow::chooseHeaderValue(int column, const QString &choice)
{
    chooseGridFilterValue(m_filter, column, choice);
}

QMenu *GridFilterRow::headerMenu(int column, QWidget *parent)
{
    return gridFilterMenu(m_filter, column, parent);
}

// ---- value lists ----

QStringList gridFilterChoices(const GridFilterModel *filter, int column)
{
    return QStringList{kGridFilterAll} + filter->distinctValues(column);
}

void chooseGridFilterValue(GridFilterModel *filter, int column, const QString &choice)
{
    if (choice == kGridFilterAll)
        filter->clearColumnValue(column);
    else
        filter->setColumnValue(column, choice);
}

QMenu *gridFilterMenu(GridFilterModel *filter, int column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("headerFilterMenu"));
    for (const QString &choice : gridFilterChoices(filter, column)) {
        // An "&" of a value is shown, not taken as the entry's shortcut marker.
        QAction *a = menu->addAction(
            choice.isEmpty() ? QStringLiteral(" ") : QString(choice).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The check marks are worked out once, as the menu is built. If the column's value no
        // longer occurs among the choices, no entry is checked.
        a->setCheckable(true);
        a->setChecked(choice == kGridFilterAll
                          ? !filter->hasColumnValue(column)
                          : filter->hasColumnValue(column) && filter->columnValue(column) == choice);
        // The raw choice is captured, not the entry's label, so a doubled "&" or the blank
        // standing for an empty value never reaches the filter.
        QObject::connect(a, &QAction::triggered, filter,
                         [filter, column, choice] { chooseGridFilterValue(filter, column, choice); });
    }
    return menu;
}

} // namespace kv
