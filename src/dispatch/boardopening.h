#pragma once
// Opening a dispatch board from the main window's "관제" button: the kind the settings name is created on
// first use (the classic and map boards then get the waiting orders once and their first read), shown,
// and every board of another kind is freed, so that the board the order appliers serve is always the one
// open. The windows are reached through BoardWindows; the hand-over flags are the session's.

#include "session/desk/topmenu.h"

namespace kv::dispatch {

class BoardWindows
{
public:
    using Board = kv::menu::Board;
    virtual ~BoardWindows() = default;
    virtual bool exists(Board board) const = 0;
    // Creates the window; its creation sets its open flag.
    virtual void create(Board board) = 0;
    virtual void firstRead(Board board) = 0; // proc_AllWorkFirstRead
    virtual void show(Board board) = 0;
    // Clears the open flag, forgets and frees the window.
    virtual void release(Board board) = 0;
    virtual void handOver() = 0;                      // the order board hands over its waiting orders
    virtual void setCheckColumnShown(bool shown) = 0; // the order board's CTV_MAIN_CHK
    // The order board's lbWkControlInfo (how orders reach the order-driven board): shown while that board
    // is the open kind, hidden when another kind opens.
    virtual void setWorkControlHintShown(bool shown) = 0;
    virtual void selectFirstPage() = 0; // the order-driven board's first page
    virtual void branchCloseUp() = 0;   // the order board pushes its branch choice
};

// Opens the board that viewWorkControlType names ("2" classic, "3" map, anything else order-driven).
void openBoard(const QString &viewWorkControlType, BoardWindows &windows);

} // namespace kv::dispatch
