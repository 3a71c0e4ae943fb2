#pragma once
// Binds the order board's rider, balance and list loads to the main window: its rider grid and delivery
// branches, its status bar's balance panel and its reconnect timer.

#include <QtGlobal>

class TFRM_MAIN;

namespace kv {

void bindBoardLoads(TFRM_MAIN *main);
// The user's balances in every intake and modify window on screen (cash − outstanding, cash − deposit −
// outstanding).
void showIntakeBalances(qint64 cashLessOutstanding, qint64 free);

} // namespace kv
