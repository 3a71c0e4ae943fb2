// The same-day tab of the past-order window: its grid, search, filter and counters.

#include "orders/frm_ord_old.h"

#include "foundation/log.h"
#include "foundation/msgbox.h"

void TFRM_ORD_OLD::setupSameDayTab()
{
}

void TFRM_ORD_OLD::procSameDaySearch()
{
    proc_WriteLog(QStringLiteral("procSameDaySearch: the past same-day search is not available yet"));
    func_ShowMsg(QStringLiteral("당일배송 조회는 아직 지원되지 않습니다."), QStringLiteral("I"));
}

void TFRM_ORD_OLD::procSameDayFilter()
{
}
