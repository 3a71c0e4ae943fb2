// "배송원배차제한" of the board's order menu: the dispatch restriction between the menu's ordering store
// and its assigned rider.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/msgbox.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work_limit.h"

namespace kv::orders {

void BoardOrderMenu::NEtcDvryRSTRClick()
{
    if (!func_HasAuthGrade(3)) {
        func_ShowMsg(kv::orders::kNoAuthority, QStringLiteral("I"));
        return;
    }
    // The fields were taken when the menu opened, so a refocus since then does not change the pair.
    const kv::orders::PopupFields &f = popupState.fields;
    if (f.cthWkCode.isEmpty()) {
        func_ShowMsg(kv::orders::kWorkLimitNoRider, QStringLiteral("I"));
        return;
    }
    kv::orders::openWorkLimit(m_board.window, f.ordStCode, f.cthWkCode);
}

} // namespace kv::orders
