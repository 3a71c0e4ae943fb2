#pragma once
// What the main window answers to its clocks and its board: the store-status refresh of the housekeeping
// clock and the branches the group settings window offers. The window side is frm_main_desk.cpp.

#include "session/desk/housekeeping.h"

#include <QList>
#include <QPair>
#include <QString>

class TFRM_MAIN;
namespace kv {
class CheckComboBox;
} // namespace kv

namespace kv::desk {

// Fills the hooks of the housekeeping clock that the main window answers (the notice sound, the companion
// program's watchdog, and through its side strip the store-status refresh, its second and hold-back and
// the countdown label); hooks already set are kept. The main window fills housekeepingHooks() when it is
// made and empties them again when it goes (removeHousekeepingHooks).
void addHousekeepingHooks(TFRM_MAIN *main, HousekeepingTicker::Hooks &hooks);
void removeHousekeepingHooks(HousekeepingTicker::Hooks &hooks);

// The (name, code) pairs of the branches ticked on a branch picker whose parallel picker holds the codes
// at the same positions; the all item (code "0") is not a branch.
QList<QPair<QString, QString>> tickedBranches(const kv::CheckComboBox &names, const kv::CheckComboBox &codes);

} // namespace kv::desk
