/*
 * Keeps a dispatch board's branch picker and the order board's picker in step, row by row. Filling
 * and copying bring the order board's checks in, and closing the picker takes them back. In
 * between, boardBranchClicked() must run before boardBranchChanged(), because the tag it leaves
 * chooses the rule for the change.
 */
#include "dispatch/boardbranches.h"

#include "dispatch/mapboard/mapriders.h"
#include "foundation/records/globals.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "widgets/inputs/checkcombobox.h"
#include "widgets/inputs/pickers.h"

namespace kv::dispatch {

void fillBoardBranches(kv::CheckComboBox *picker)
{
    if (!picker)
        return;
    picker->setTag(2);
    proc_FillMyBranchCheckCombo(picker, QString(USER_INFO.USER_TYPE_CD).startsWith(QLatin1Char('7')));
    picker->setTag(0);
    copyOrderBoardBranches(picker);
}

void copyOrderBoardBranches(kv::CheckComboBox *picker)
{
    if (!picker || !FRM_ORD)
        return;
    const QList<bool> boardChecks = FRM_ORD->filters()->branchChecks();
    picker->setTag(2);
    // Rows are matched by position and the shorter list ends the loop: with five board checks and
    // three items, rows 0 to 2 are set.
    for (int i = 0; i < boardChecks.size() && i < picker->itemCount(); ++i)
        picker->setItemChecked(i, boardChecks.at(i));
    picker->setTag(0);
}

void boardBranchClicked(kv::CheckComboBox *picker, int row)
{
    if (picker)
        picker->setTag(row == 0 ? 1 : 0);
}

void boardBranchChanged(kv::CheckComboBox *picker)
{
    if (!picker)
        return;
    const int tag = picker->tag();
    if (tag == 2)
        return;
    // The rule works on a copy of all the states, so the picker is written only once the result is
    // complete.
    QList<bool> states;
    for (int i = 0; i < picker->itemCount(); ++i)
        states << picker->isItemChecked(i);
    if (tag == 1)
        branchItemZeroClicked(states);
    else
        branchOtherItemClicked(states);
    // Written with the picker marked as busy, so these writes come back as nothing to do.
    picker->setTag(2);
    for (int i = 0; i < states.size(); ++i)
        picker->setItemChecked(i, states.at(i));
    // Puts back the click's own tag, so a further change before the next click follows the same
    // rule.
    picker->setTag(tag);
}

void boardBranchCloseUp(kv::CheckComboBox *picker)
{
    if (!picker)
        return;
    picker->setTag(0);
    if (!FRM_ORD)
        return;
    // Checked one by one, so that the board's own change rules see each change.
    kv::CheckComboBox *board = FRM_ORD->filters()->picker(kv::orders::BoardFilterPanel::Picker::BranchNames);
    for (int i = 0; i < picker->itemCount() && i < board->itemCount(); ++i)
        board->setItemChecked(i, picker->isItemChecked(i));
    FRM_ORD->filters()->applyBranchSelection();
}

} // namespace kv::dispatch
