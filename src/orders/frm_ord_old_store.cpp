// The store-order tab of the past-order window: its grid, search and counters.

#include "orders/frm_ord_old.h"

#include "foundation/log.h"
#include "foundation/msgbox.h"

void TFRM_ORD_OLD::setupStoreTab()
{
}

void TFRM_ORD_OLD::procA2OldOrder()
{
    proc_WriteLog(QStringLiteral("procA2OldOrder: the past store-order search is not available yet"));
    func_ShowMsg(QStringLiteral("매장주문 조회는 아직 지원되지 않습니다."), QStringLiteral("I"));
}

void TFRM_ORD_OLD::procA2Check()
{
}

void TFRM_ORD_OLD::procCheckCompleteTime(int iRow)
{
    Q_UNUSED(iRow);
}
