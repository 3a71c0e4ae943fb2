/*
 * Reads the rights afresh from the session's globals at each call, so a result kept across a login
 * goes stale.
 */
#include "orders/board/boardrights.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"

namespace kv::orders {

BoardRights boardRights()
{
    BoardRights r;
    r.orderIn = gi_SelBrCount == 1;
    r.excelSave = func_HasAuthGrade(2);
    r.completedTab = func_HasAuthGrade(3);
    r.hideCheckColumn = USER_SET.ViewWorkControlType == "2";
    return r;
}

} // namespace kv::orders
