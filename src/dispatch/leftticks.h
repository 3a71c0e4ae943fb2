#pragma once
// The ticked waiting orders that the order lists took off a board's waiting grid (another desk dispatched,
// held or cancelled them, or the day moved them on) while the user had them ticked. A grid keeps no row for
// such an order, so a "배차" press would find nothing ticked and send nothing in silence: the board keeps
// them until the next press, which tells the user each of them was not dispatched. The same on every board
// that keeps a waiting grid (the map board, the classic board and the order-driven board's strip).

#include <QList>
#include <QString>
#include <QStringList>

namespace kv::dispatch {

class MapGridModel;

class LeftTicks
{
public:
    // The grid's row is about to leave it: kept when it is ticked (DMO_ORD_CHK "Y"), or when the board's other
    // list of the order (the map board's near-order panel) has it ticked, which leaves with it.
    void noteLeaving(const MapGridModel &grid, int row, bool tickedElsewhere = false);
    // Every ticked row, before the grid is emptied to be written again from the lists.
    void noteAll(const MapGridModel &grid);
    // The lists write a row for the order again (a full read wrote the grid anew): whether the order was kept,
    // and then it is no longer kept; its new row gets its tick back, so the user's pick outlives the read.
    bool takeBack(const QString &ordNo);
    // The day numbers (DMO_ORD_TODAY_ALL_NO) of the kept orders that are not on the grid now, in the order they
    // left, and nothing kept after.
    QStringList take(const QStringList &onGrid);
    // The board reset its ticks: nothing is kept.
    void forget() { m_left.clear(); }
    bool isEmpty() const { return m_left.isEmpty(); }

private:
    struct Left
    {
        QString ordNo, todayAllNo;
    };
    QList<Left> m_left;
};

// The lines that tell the ticked orders (by their day numbers) that were not dispatched because they had left
// the waiting list; empty for none.
QString notWaitingText(const QStringList &todayNos);

} // namespace kv::dispatch
