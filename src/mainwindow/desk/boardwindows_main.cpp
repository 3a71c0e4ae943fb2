/*
 * Ties each kind of dispatch board to a global window pointer, which is null while that window
 * does not exist, and creates, shows and frees the window through it. firstRead uses the pointer
 * without a test, so create has to come before it. release clears the board's gb_ flag, but create
 * does not set it; refreshOpenBoardForBranches needs both flag and pointer before it touches a
 * board. The other methods act on the order board or the order dispatch window and do nothing
 * while it is missing.
 */
#include "mainwindow/desk/boardwindows_main.h"

#include "dispatch/frm_work_control.h"
#include "dispatch/mapboard/mappanels.h"
#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_main.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>

#include <utility>

namespace kv {

namespace {

QWidget *window(kv::menu::Board board)
{
    switch (board) {
    case kv::menu::Board::Rider:
        return FRM_WORK_CONTROL;
    case kv::menu::Board::Map:
        return FRM_WORK_CONTROL2;
    case kv::menu::Board::Order:
        return FRM_WORK_CONTROL_O;
    }
    // Reached only by a value that no case names; exists then answers false and show does nothing.
    return nullptr;
}

} // namespace

bool MainBoardWindows::exists(Board board) const
{
    return window(board) != nullptr;
}

// Call it only while exists is false: the pointer is overwritten, and an earlier window could no
// longer be reached through it.
void MainBoardWindows::create(Board board)
{
    switch (board) {
    case Board::Rider:
        FRM_WORK_CONTROL = new TFRM_WORK_CONTROL(m_owner);
        break;
    case Board::Map:
        FRM_WORK_CONTROL2 = new TFRM_WORK_CONTROL2(m_owner);
        break;
    case Board::Order:
        FRM_WORK_CONTROL_O = new TFRM_WORK_CONTROL_O(m_owner);
        break;
    }
    // The flag makes the board a top-level window even when it has a parent widget. Changing
    // window flags hides a widget, so this belongs before show.
    if (QWidget *w = window(board))
        w->setWindowFlag(Qt::Window, true);
}

void MainBoardWindows::firstRead(Board board)
{
    switch (board) {
    case Board::Rider:
        FRM_WORK_CONTROL->proc_AllWorkFirstRead();
        break;
    case Board::Map:
        FRM_WORK_CONTROL2->proc_AllWorkFirstRead();
        break;
    case Board::Order:
        FRM_WORK_CONTROL_O->proc_AllWorkFirstRead();
        break;
    }
}

void MainBoardWindows::show(Board board)
{
    if (QWidget *w = window(board)) {
        w->show();
        // show changes nothing for a board that is already open behind others; raising and
        // activating bring it to the front.
        w->raise();
        w->activateWindow();
    }
}

void MainBoardWindows::release(Board board)
{
    switch (board) {
    case Board::Rider:
        // The flag falls first, and std::exchange empties the global before delete runs, so code
        // reached from the destructor finds no board rather than a half-destroyed one. Releasing a
        // missing board does nothing, because deleting null has no effect.
        gb_WorkControl = false;
        delete std::exchange(FRM_WORK_CONTROL, nullptr);
        break;
    case Board::Map:
        gb_WorkControl2 = false;
        delete std::exchange(FRM_WORK_CONTROL2, nullptr);
        break;
    case Board::Order:
        gb_WorkControlO = false;
        delete std::exchange(FRM_WORK_CONTROL_O, nullptr);
        break;
    }
}

void MainBoardWindows::handOver()
{
    if (FRM_ORD)
        FRM_ORD->SetWorkControlFirstReadyData();
}

void MainBoardWindows::setCheckColumnShown(bool shown)
{
    if (!FRM_ORD || !FRM_ORD->CTV_MAIN || !FRM_ORD->CTV_MAIN->model())
        return;
    // A request to show the column gives way to the order board's own choice to hide it; a request
    // to hide always goes through.
    if (shown && FRM_ORD->checkColumnHidden())
        return;
    const QAbstractItemModel *m = FRM_ORD->CTV_MAIN->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        // The column is recognised by the name kept in its header's user data, not by a fixed
        // position, so inserting columns before it does not matter.
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QLatin1String("CTV_MAIN_CHK"))
            FRM_ORD->CTV_MAIN->setColumnHidden(c, !shown);
    }
}

void MainBoardWindows::setWorkControlHintShown(bool shown)
{
    if (FRM_ORD)
        FRM_ORD->filters()->setWorkControlHintShown(shown);
}

void MainBoardWindows::selectFirstPage()
{
    if (FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->cxPageControl4)
        FRM_WORK_CONTROL_O->cxPageControl4->setCurrentIndex(0);
}

void MainBoardWindows::branchCloseUp()
{
    if (FRM_ORD)
        FRM_ORD->filters()->applyBranchSelection();
}

void refreshOpenBoardForBranches()
{
    // A window whose flag is down is skipped, and so is a raised flag without a window. The three
    // tests are independent, so one call can refresh several boards.
    if (TFRM_WORK_CONTROL_O *o = gb_WorkControlO ? FRM_WORK_CONTROL_O : nullptr) {
        o->GetReloadAllWokerMap();
        o->proc_wk_filter();
        o->proc_Readycall_filter();
        o->proc_WorkReadInfo();
        o->proc_WorkAddMenuList();
        o->copyOrderBoardBranches();
    }
    if (TFRM_WORK_CONTROL *c = gb_WorkControl ? FRM_WORK_CONTROL : nullptr) {
        // The all-riders page first, then the filters and the rider sub-menus.
        c->GetReloadAllWokerMap();
        c->proc_wk_filter();
        c->proc_Readycall_filter();
        c->proc_WorkAddMenuList();
        c->copyOrderBoardBranches();
    }
    if (TFRM_WORK_CONTROL2 *b = gb_WorkControl2 ? FRM_WORK_CONTROL2 : nullptr) {
        b->proc_wk_filter();
        b->proc_Readycall_filter();
        b->proc_WorkReadInfo();
        b->proc_WorkAddMenuList();
        // Last, the order board's branch states go into the board's own picker.
        if (b->panels())
            b->panels()->copyOrderBoardBranches();
    }
}

} // namespace kv
