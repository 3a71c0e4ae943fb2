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
    if (!picker || !FRM_ORD || !FRM_ORD->filters()->cccbBrName)
        return;
    picker->setTag(2);
    for (int i = 0; i < FRM_ORD->filters()->cccbBrName->itemCount() && i < picker->itemCount(); ++i)
        picker->setItemChecked(i, FRM_ORD->filters()->cccbBrName->isItemChecked(i));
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
    picker->setTag(tag);
}

void boardBranchCloseUp(kv::CheckComboBox *picker)
{
    if (!picker)
        return;
    picker->setTag(0);
    if (!FRM_ORD || !FRM_ORD->filters()->cccbBrName)
        return;
    for (int i = 0; i < picker->itemCount() && i < FRM_ORD->filters()->cccbBrName->itemCount(); ++i)
        FRM_ORD->filters()->cccbBrName->setItemChecked(i, picker->isItemChecked(i));
    FRM_ORD->filters()->cccbBrNamePropertiesCloseUp();
}

} // namespace kv::dispatch
