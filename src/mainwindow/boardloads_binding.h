#pragma once
// Binds the order board's rider, balance and list loads to the main window: its rider grid and delivery
// branches, its status bar's balance panel and its reconnect timer.

class TFRM_MAIN;

namespace kv {

void bindBoardLoads(TFRM_MAIN *main);

} // namespace kv
