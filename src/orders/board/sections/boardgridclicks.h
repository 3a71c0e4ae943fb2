#pragma once
// The mouse and key handlers of the board's six grids. The section watches the grids, reads the focused
// row and hands it to the window-free click logic (gridclicks.h), then opens the order menu or the bundle
// window it asks for. A press holds the order it landed on: its release, the double-click that follows
// and the menu it opens act on that order wherever a refresh has moved its row meanwhile. The section also
// holds the rows under the pointer (pointerhold.h): while the pointer rests on one of the grids, and a
// moment after a press there, the grids neither re-sort nor refilter and the board's batches wait. An
// action whose order left the grid since its press says so and opens nothing.

#include "foundation/records/keptrows.h"
#include "orders/board/sections/boardgrids.h"
#include "orders/grids/gridclicks.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QModelIndex;
class QTableView;

namespace kv {
class PointerHold;
}

namespace kv::orders {

class DeliveryOrderModel;

class BoardGridClicks : public QObject
{
    Q_OBJECT
public:
    // Watches the board's grids; `liveModel` is the live grid's model, whose check boxes the clicks set.
    BoardGridClicks(QObject *parent, const BoardGrids &grids, DeliveryOrderModel *liveModel);

    // The handlers' logic with FSELECT_ORD_NO and FSELECT_ORD_NO_COMP; its services are the main window's
    // (installed by the composition root).
    void setGridClickServices(GridClickServices *services) { m_gridClicks.setServices(services); }
    bool gridClickServicesInstalled() const { return m_gridClicks.services() != nullptr; }
    // The order last selected on the live or store-order grid, and on the completed grid (FSELECT_ORD_NO,
    // FSELECT_ORD_NO_COMP); the reset search forgets both.
    QString selectedOrder() const { return m_gridClicks.FSELECT_ORD_NO; }
    QString selectedCompletedOrder() const { return m_gridClicks.FSELECT_ORD_NO_COMP; }
    void forgetSelectedOrders();
    // The user moved a column of the live grid (after its layout was saved).
    void liveColumnMoved() { m_gridClicks.CTV_MAINColumnPosChanged(); }
    // The handlers' logic itself, for tests that set up a selection.
    GridClicks &clickLogic() { return m_gridClicks; }
    // The cells of a grid's focused row the click handlers read (none without a focused row).
    std::optional<ClickRow> focusedClickRow(QTableView *grid) const;
    // A click on a cell of one of the three order grids (the focused row is the clicked one); a right
    // click opens the order menu or the bundle window at globalPos.
    void gridCellClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &globalPos);
    // A double-click on a row of any of the board's six grids.
    void gridCellDblClick(QTableView *grid, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // The hold of the rows under the pointer, fed by the six grids; the board's batches wait for it.
    kv::PointerHold *pointerHold() const { return m_hold; }

signals:
    // A click asks for the order menu on a grid at a global position, or for the bundle window of an order
    // (its number and group number).
    void orderMenuRequested(QTableView *grid, const QPoint &globalPos);
    void bundleRequested(const QString &ordNo, const QString &grpNo);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void liveCheckEdited(int row, bool checked);
    // Focuses the row under a right click (selecting it unless it is selected already).
    static void focusRowAt(QTableView *grid, const QModelIndex &at);
    // The column naming a grid's orders (its key), by which a press holds the order it landed on.
    QString keyColumnOf(QTableView *grid) const;

    // Tells that the order pressed left the grid meanwhile (nothing is opened nor sent).
    void tellPressedOrderGone() const;

    GridClicks m_gridClicks;
    BoardGrids m_grids;
    DeliveryOrderModel *m_liveModel;
    kv::PointerHold *m_hold = nullptr;
    PressedRecord m_press;
    QPoint m_pressPos;
    quint64 m_pressTime = 0; // the press event's time stamp (ms)
    // A right click is a press and a release on the same order without a drag; the platform's menu event
    // that comes with it (at the press or after the release) is then left alone.
    bool m_rightDown = false;
    bool m_rightMenuEventSeen = false; // the platform sent it with the press (X11)
    bool m_rightClicked = false;       // the click was handled before its menu event came (Windows)
};

} // namespace kv::orders
