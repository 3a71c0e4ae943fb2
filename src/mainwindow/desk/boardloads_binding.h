#pragma once
// Binds the order board's rider, balance and list loads to the main window: its rider grid and delivery
// branches, its status bar's balance panel and its reconnect timer.

#include <QtGlobal>

class TFRM_MAIN;

namespace kv {

// Once per board and main window; a second call for the same pair does nothing. The program binds them at
// start, before the login's first loads go out.
void bindBoardLoads(TFRM_MAIN *main);
// The user's balances in every intake and modify window on screen (cash − outstanding, cash − deposit −
// outstanding).
void showIntakeBalances(qint64 cashLessOutstanding, qint64 free);

} // namespace kv
