#pragma once
// Calls of the desk frame into parts that other windows own: the status colours of the live board, the
// sounds, the home page's browser and the outside programs. The program installs them (program.cpp); the
// home page and the print button call theirs through callService, so a missing one is logged and counted.

#include <QString>

#include "foundation/system/services.h"

namespace kv::desk {

// Loads an address into the home page's browser (a plain GET).
extern kv::Hook<void(const QString &url)> loadHomePageHook;
// Opens an address in the default browser; false when no browser took it.
extern kv::Hook<bool(const QString &url)> openUrlHook;
// Prints the receipt of the focused order of the live or past board.
extern kv::Hook<void()> printFocusedOrderHook;
// The address last handed to the home page (kept for the window and for tests).
extern QString lastHomePageUrl;

} // namespace kv::desk
