#pragma once
// The board's grids and tabs as the sections see them: handed to a section at its construction (the
// window makes them first), so that a section reaches the grids it works on without the window.

class QTableView;
class QTabWidget;
class QWidget;

namespace kv::orders {

// The six grids of the board.
struct BoardGrids
{
    QTableView *CTV_MAIN = nullptr;      // live delivery orders
    QTableView *CTV_MAIN_COMP = nullptr; // completed and cancelled delivery orders
    QTableView *CTV_TAKEOUT = nullptr;   // store orders
    QTableView *grdA3View = nullptr;     // same-day parcels
    QTableView *grdEndView = nullptr;    // completed same-day parcels
    QTableView *grdHUBView = nullptr;    // hub legs
};

// The page control and its tabs.
struct BoardTabs
{
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *tbOrdNow = nullptr;
    QWidget *tbOrdComp = nullptr;
    QWidget *tbA2Ord = nullptr;
    QWidget *tbA3SameDay = nullptr;
    QWidget *tbEndSameDay = nullptr;
    QWidget *tbHUBSameDay = nullptr;
};

} // namespace kv::orders
