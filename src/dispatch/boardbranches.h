#pragma once
// The branch picker of the dispatch boards (cccbBrName): filled with the user's branches, its check states
// copied from the order board's picker, the "전체" item rule while the user clicks, and the hand-over of
// its states to the order board when it closes. The picker's tag marks what a change comes from: 1 a
// click on item 0, 2 the board's own writes (ignored), 0 any other click.

namespace kv {
class CheckComboBox;
}

namespace kv::dispatch {

// The user's branches (the head-office variant for user kind "7"), then the order board's check states.
void fillBoardBranches(kv::CheckComboBox *picker);
// Copies the order board's check states in without acting on them.
void copyOrderBoardBranches(kv::CheckComboBox *picker);
// A click on an item (before the change comes).
void boardBranchClicked(kv::CheckComboBox *picker, int row);
// A change of the check states: item 0 and the others follow their rule.
void boardBranchChanged(kv::CheckComboBox *picker);
// The picker closed: the order board takes its states and acts on them.
void boardBranchCloseUp(kv::CheckComboBox *picker);

} // namespace kv::dispatch
