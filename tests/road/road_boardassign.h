#pragma once
// The roads of rider assignments on the boards, as the demo branch user: a same-day parcel and a delivery
// order ticked together on the map board and on the classic board, with the confirmation switch on, and
// sent to the selected rider in one press; the order-driven board's card with the switch on. Each step
// checks the requests the server received (their value counts), what the grids show afterwards and the
// assignments the server holds.

#include "road_assign.h"

#include <QStyleOptionViewItem>

namespace kv::road {

// The parts of a board with a waiting grid and a rider grid that the dispatch road clicks.
struct WaitingBoard
{
    QString name;
    QWidget *window = nullptr;
    QTableView *waitingView = nullptr;
    kv::dispatch::MapGridProxy *waitingProxy = nullptr;
    kv::dispatch::MapGridModel *waiting = nullptr;
    QTableView *riderView = nullptr;
    kv::dispatch::MapGridProxy *riderProxy = nullptr;
    kv::dispatch::MapGridModel *riders = nullptr;
    std::function<QString()> selectedRider;
    QAbstractButton *dispatch = nullptr;
};

// "설정"'s dispatch board of that kind chosen (roadrun::chooseBoardKind); true when it is the board now.
bool chooseBoardInSettings(const QString &kind, kv::test::MsgBoxAnswerer &boxes);

// The board of that kind chosen in "설정", then "관제": "3" the map board, "2" the classic board.
WaitingBoard openWaitingBoard(const QString &kind, kv::test::MsgBoxAnswerer &boxes);

// The view row of a waiting order; -1 when the grid does not show it.
int waitingViewRow(const WaitingBoard &b, const QString &ordNo);

// A click on the box of the waiting order's check cell; true once the row is ticked.
bool tickWaiting(const WaitingBoard &b, const QString &ordNo);

// A click on row r of the board's rider grid, on its first shown column.
void clickRiderRow(const WaitingBoard &b, int r);

// The view row of a rider in the board's rider grid; -1 when it does not show him.
int riderViewRow(const WaitingBoard &b, const QString &code);

// A rider at work selected by a click on his row; his code, or empty.
QString selectRiderAtWork(const WaitingBoard &b);

// With the confirmation switch on, on the map board and then on the classic board: a same-day parcel put
// back to requested and a requested delivery order are ticked in the waiting grid, a rider at work is
// selected by a click and the dispatch button sends the parcel's same-day assignment (six values) and the
// order's assignment asking for the confirmation (order, user, rider, "1", machine: five values), no plain
// one; both leave the waiting grid, the live and same-day grids show them with the rider, and the server
// holds both assignments.
int boardAssignRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road
