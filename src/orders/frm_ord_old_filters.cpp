// The past-order window's filters and grid layouts.

#include "orders/frm_ord_old.h"

void TFRM_ORD_OLD::setupFilters()
{
}

void TFRM_ORD_OLD::proc_init()
{
}

void TFRM_ORD_OLD::proc_Load_Grid()
{
}

void TFRM_ORD_OLD::proc_Filter()
{
    // The filter is applied before proc_Chk_Cnt runs, whatever apply() does; m_mainFilter must
    // already be set by then.
    m_mainFilter->apply();
    proc_Chk_Cnt();
}

void TFRM_ORD_OLD::proc_Save_Grid()
{
}

void TFRM_ORD_OLD::proc_Save_StoreGrid()
{
}

void TFRM_ORD_OLD::procSameDaySaveGrid()
{
}
