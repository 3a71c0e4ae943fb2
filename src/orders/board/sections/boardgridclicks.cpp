// The mouse and key handlers of the board's grids: the section reads the focused row and hands it to the
// window-free click logic (gridclicks.h), then opens the order menu or the bundle window it asks for.

#include "orders/board/sections/boardgridclicks.h"
#include "foundation/records/pointerhold.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "orders/delivery/ordermodel.h"
#include "orders/grids/criteriafilter.h"
#include "widgets/grids/gridhelpers.h"
#include "widgets/grids/pointerholdfilter.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStyleHints>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kv::orders {

using kv::orders::ClickGrid;
using kv::orders::ClickOutcome;
using kv::orders::ClickRow;

namespace {

// A cell of a row by the column's component name (the models name their columns in the header's UserRole).
QString cellOf(const QModelIndex &src, const QString &name)
{
    const QAbstractItemModel *m = src.model();
    for (int c = 0; m && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == name)
            return m->index(src.row(), c).data(Qt::EditRole).toString();
    return {};
}

} // namespace

QString BoardGridClicks::keyColumnOf(QTableView *grid) const
{
    if (grid == m_grids.CTV_MAIN)
        return QStringLiteral("CTV_MAIN_ORD_NO");
    if (grid == m_grids.CTV_MAIN_COMP)
        return QStringLiteral("CTV_MAIN_COMP_ORD_NO");
    if (grid == m_grids.CTV_TAKEOUT)
        return QStringLiteral("CTV_TAKEOUT_ORD_NO");
    if (grid == m_grids.grdA3View)
        return QStringLiteral("grdA3Col_ORD_NO");
    if (grid == m_grids.grdEndView)
        return QStringLiteral("grdEndCol_ORD_NO");
    if (grid == m_grids.grdHUBView)
        return QStringLiteral("grdHUBCol_Key");
    return {};
}

BoardGridClicks::BoardGridClicks(QObject *parent, const BoardGrids &grids, DeliveryOrderModel *liveModel)
    : QObject(parent), m_grids(grids), m_liveModel(liveModel)
{
    setObjectName(QStringLiteral("boardGridClicks"));
    m_hold = new kv::PointerHold(this);
    auto *holdFilter = new kv::PointerHoldFilter(m_hold, this);
    for (QTableView *grid : {m_grids.CTV_MAIN, m_grids.CTV_MAIN_COMP, m_grids.CTV_TAKEOUT, m_grids.grdA3View,
                             m_grids.grdEndView, m_grids.grdHUBView}) {
        if (!grid)
            continue;
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        holdFilter->watch(grid->viewport());
        // A sorted grid keeps its rows in place while the pointer rests on them and sorts again when the
        // hold ends, so the row under a press is the row its double-click or menu acts on.
        if (auto *proxy = qobject_cast<GridFilterProxy *>(grid->model()))
            proxy->setHold(m_hold);
    }
    // The check box of a live row, as the user sets it.
    connect(m_liveModel, &kv::orders::DeliveryOrderModel::checkEdited, this, &BoardGridClicks::liveCheckEdited);
}

void BoardGridClicks::forgetSelectedOrders()
{
    m_gridClicks.FSELECT_ORD_NO.clear();
    m_gridClicks.FSELECT_ORD_NO_COMP.clear();
}

std::optional<ClickRow> BoardGridClicks::focusedClickRow(QTableView *grid) const
{
    if (!grid)
        return std::nullopt;
    const QModelIndex src = kv::grid::baseIndex(grid->currentIndex());
    if (!src.isValid())
        return std::nullopt;
    QString prefix;
    ClickRow r;
    if (grid == m_grids.CTV_MAIN || grid == m_grids.CTV_MAIN_COMP) {
        prefix = grid == m_grids.CTV_MAIN ? QStringLiteral("CTV_MAIN_") : QStringLiteral("CTV_MAIN_COMP_");
        r.ordNo = cellOf(src, prefix + QStringLiteral("ORD_NO"));
        r.status = cellOf(src, prefix + QStringLiteral("STATUS_CD"));
        r.ordType = cellOf(src, prefix + QStringLiteral("TYPE_CD"));
        r.todayAllNo = cellOf(src, prefix + QStringLiteral("TODAY_ALL_NO"));
        r.stCode = cellOf(src, prefix + QStringLiteral("ORD_ST_CODE"));
        if (grid == m_grids.CTV_MAIN) {
            r.shareGroup = cellOf(src, QStringLiteral("CTV_MAIN_SHARE_GROUP"));
            r.grpNo = cellOf(src, QStringLiteral("CTV_MAIN_ORD_GRP_NO"));
        }
        return r;
    }
    if (grid == m_grids.CTV_TAKEOUT)
        prefix = QStringLiteral("CTV_TAKEOUT_");
    else if (grid == m_grids.grdA3View)
        prefix = QStringLiteral("grdA3Col_");
    else if (grid == m_grids.grdEndView)
        prefix = QStringLiteral("grdEndCol_");
    else if (grid == m_grids.grdHUBView)
        prefix = QStringLiteral("grdHUBCol_");
    else
        return std::nullopt;
    r.ordNo = cellOf(src, prefix + QStringLiteral("ORD_NO"));
    r.status = cellOf(src, prefix + QStringLiteral("ORD_STATUS_CD"));
    r.ordType = cellOf(
        src, prefix + (grid == m_grids.CTV_TAKEOUT ? QStringLiteral("ORD_TYPE") : QStringLiteral("ORD_TYPE_CD")));
    r.todayAllNo = cellOf(src, prefix + QStringLiteral("ORD_TODAY_ALL_NO"));
    r.stCode = cellOf(src, prefix + QStringLiteral("ORD_ST_CODE"));
    return r;
}

void BoardGridClicks::gridCellClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                    const QPoint &globalPos)
{
    const std::optional<ClickRow> row = focusedClickRow(grid);
    const ClickRow *r = row ? &*row : nullptr;
    ClickOutcome outcome = ClickOutcome::None;
    if (grid == m_grids.CTV_MAIN) {
        const QModelIndex src = kv::grid::baseIndex(m_grids.CTV_MAIN->currentIndex());
        outcome = m_gridClicks.CTV_MAINCellClick(button, shift, r, [this, src](bool checked) {
            if (src.isValid())
                m_liveModel->setChecked(src.row(), checked);
        });
    } else if (grid == m_grids.CTV_MAIN_COMP) {
        outcome = m_gridClicks.CTV_MAIN_COMPCellClick(button, r);
    } else if (grid == m_grids.CTV_TAKEOUT) {
        outcome = m_gridClicks.CTV_TAKEOUTCellClick(button, r);
    }
    if (outcome == ClickOutcome::Menu) {
        emit orderMenuRequested(grid, globalPos);
    } else if (outcome == ClickOutcome::Bundle && r) {
        emit bundleRequested(r->ordNo, r->grpNo);
    }
}

void BoardGridClicks::gridCellDblClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    ClickGrid kind = ClickGrid::Live;
    if (grid == m_grids.CTV_MAIN_COMP)
        kind = ClickGrid::Completed;
    else if (grid == m_grids.CTV_TAKEOUT)
        kind = ClickGrid::Store;
    else if (grid == m_grids.grdA3View || grid == m_grids.grdEndView)
        kind = ClickGrid::SameDay;
    else if (grid == m_grids.grdHUBView)
        kind = ClickGrid::Hub;
    else if (grid != m_grids.CTV_MAIN)
        return;
    const std::optional<ClickRow> row = focusedClickRow(grid);
    m_gridClicks.openModifyPage(kind, button, shift, row ? &*row : nullptr);
}

void BoardGridClicks::tellPressedOrderGone() const
{
    func_ShowMsg(kv::goneFromListText(QStringLiteral("주문 ") + m_press.key()), QStringLiteral("I"));
}

void BoardGridClicks::focusRowAt(QTableView *grid, const QModelIndex &at)
{
    if (grid->currentIndex() == at)
        return;
    QItemSelectionModel *sel = grid->selectionModel();
    const auto how = sel->isRowSelected(at.row(), at.parent())
                         ? QItemSelectionModel::NoUpdate
                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    sel->setCurrentIndex(at, how);
}

void BoardGridClicks::liveCheckEdited(int, bool checked)
{
    // The handler works on the focused row, which the click on its box has just focused.
    const std::optional<ClickRow> row = focusedClickRow(m_grids.CTV_MAIN);
    m_gridClicks.CTV_MAIN_CHKPropertiesEditValueChanged(row ? &*row : nullptr, checked);
}

bool BoardGridClicks::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *grid = nullptr;
    bool onViewport = false;
    for (QTableView *g : {m_grids.CTV_MAIN, m_grids.CTV_MAIN_COMP, m_grids.CTV_TAKEOUT, m_grids.grdA3View,
                          m_grids.grdEndView, m_grids.grdHUBView}) {
        if (!g)
            continue;
        if (watched == g->viewport()) {
            grid = g;
            onViewport = true;
            break;
        }
        if (watched == g) {
            grid = g;
            break;
        }
    }
    if (!grid)
        return false;

    if (!onViewport) {
        if (event->type() == QEvent::KeyRelease && (grid == m_grids.CTV_MAIN || grid == m_grids.CTV_MAIN_COMP)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const std::optional<ClickRow> row = focusedClickRow(grid);
            if (grid == m_grids.CTV_MAIN)
                m_gridClicks.CTV_MAINKeyUp(key->key(), row ? &*row : nullptr);
            else
                m_gridClicks.CTV_MAIN_COMPKeyUp(key->key(), row ? &*row : nullptr);
        }
        return false;
    }

    const bool menuGrid = grid == m_grids.CTV_MAIN || grid == m_grids.CTV_MAIN_COMP || grid == m_grids.CTV_TAKEOUT;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex at = grid->indexAt(me->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            m_press.press(at, keyColumnOf(grid), me->button());
            m_pressPos = me->position().toPoint();
            m_pressTime = me->timestamp();
        }
        if (me->button() == Qt::RightButton && menuGrid) {
            // The cell click of the right button: the order under the mouse is focused at the press, and a
            // release without a drag opens the menu of that order (or its bundle window), also when a
            // refresh has moved its row under the pointer meanwhile.
            if (event->type() == QEvent::MouseButtonPress) {
                m_rightDown = at.isValid();
                m_rightMenuEventSeen = false;
                m_rightClicked = false;
                if (at.isValid())
                    focusRowAt(grid, at);
                return false;
            }
            const bool heldPress = m_rightDown && m_press.pressedOn(grid->model(), Qt::RightButton);
            const QModelIndex pressed = heldPress ? m_press.now() : QModelIndex();
            const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
            const bool click = at.isValid() && pressed.isValid() &&
                               std::abs(me->position().toPoint().y() - m_pressPos.y()) < rowHeight;
            m_rightDown = false;
            m_rightClicked = !m_rightMenuEventSeen;
            if (heldPress && !pressed.isValid()) {
                // The order pressed left the grid before the release: no menu (it would name another).
                tellPressedOrderGone();
                m_press.clear();
                return false;
            }
            if (click) {
                focusRowAt(grid, pressed);
                gridCellClick(grid, Qt::RightButton, me->modifiers(), me->globalPosition().toPoint());
            }
            return false;
        }
        if (me->button() != Qt::LeftButton || (grid != m_grids.CTV_MAIN && grid != m_grids.CTV_MAIN_COMP) ||
            !at.isValid())
            return false;
        const bool onBox = grid == m_grids.CTV_MAIN &&
                           grid->model()->headerData(at.column(), Qt::Horizontal, Qt::UserRole).toString() ==
                               QLatin1String("CTV_MAIN_CHK");
        // A Ctrl + left click on the check box is the map gesture alone: the box does not toggle as well.
        const bool ctrlOnBox = onBox && (me->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        if (event->type() == QEvent::MouseButtonPress) {
            // A click on a box focuses its row before the box changes (the view leaves the focus where it
            // was when the press lands on the box itself), so that the change works on that order.
            if (onBox && !ctrlOnBox && grid->currentIndex() != at)
                grid->setCurrentIndex(at);
            return ctrlOnBox;
        }
        if (ctrlOnBox)
            grid->setCurrentIndex(at);
        else if (grid->currentIndex().row() != at.row())
            return false; // a drag that ended on another row is no click
        gridCellClick(grid, Qt::LeftButton, me->modifiers(), me->globalPosition().toPoint());
        return ctrlOnBox;
    }
    case QEvent::ContextMenu: {
        if (!menuGrid)
            return false;
        const auto *ce = static_cast<QContextMenuEvent *>(event);
        QPoint globalPos = ce->globalPos();
        if (ce->reason() == QContextMenuEvent::Mouse) {
            // The right click itself opens the menu: its event, before the release or after it, is done here.
            if (m_rightDown) {
                m_rightMenuEventSeen = true;
                return true;
            }
            if (std::exchange(m_rightClicked, false))
                return true;
            // A menu event without a click (a long touch): the order under it.
            const QModelIndex at = grid->indexAt(ce->pos());
            if (!at.isValid())
                return true;
            focusRowAt(grid, at);
        } else {
            // The keyboard's menu key: the focused order's menu beside its row.
            const QModelIndex current = grid->currentIndex();
            if (!current.isValid())
                return true;
            globalPos = grid->viewport()->mapToGlobal(grid->visualRect(current).center());
        }
        gridCellClick(grid, Qt::RightButton, ce->modifiers(), globalPos);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<QMouseEvent *>(event);
        QModelIndex at = grid->indexAt(me->position().toPoint());
        // The first press of this double-click: the same button on this grid, near the same place and
        // within the double-click time (an older press belongs to another gesture).
        const bool firstPress =
            m_press.pressedOn(grid->model(), me->button()) && me->timestamp() >= m_pressTime &&
            me->timestamp() - m_pressTime <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
            (me->position().toPoint() - m_pressPos).manhattanLength() <= QApplication::startDragDistance();
        if (firstPress) {
            // The double-click opens the order its first press landed on: a row that a refresh added or
            // removed above has moved another order under the pointer since.
            at = m_press.now();
            if (!at.isValid()) {
                tellPressedOrderGone(); // the order left the grid meanwhile: nothing opens
                return true;
            }
        }
        if (!at.isValid())
            return false;
        if (grid->currentIndex() != at)
            grid->setCurrentIndex(at);
        gridCellDblClick(grid, me->button(), me->modifiers());
        return false;
    }
    default:
        break;
    }
    return false;
}

} // namespace kv::orders
