// Customer lookup and delivery-fee handlers of the page until their own code lands: each says that it is
// not available rather than doing nothing in silence.
#include "intake/frm_accept.h"

#include "foundation/log.h"

void TFRM_ACCEPT::proc_Load_Customer()
{
    proc_WriteLog(QStringLiteral("TFRM_ACCEPT.proc_Load_Customer: customer lookup is not available"));
}

void TFRM_ACCEPT::proc_Delivery_Charge(bool bFirstFlag)
{
    Q_UNUSED(bFirstFlag);
    proc_WriteLog(QStringLiteral("TFRM_ACCEPT.proc_Delivery_Charge: the delivery fee is not available"));
}

void TFRM_ACCEPT::proc_Cooking_Time()
{
}

void TFRM_ACCEPT::proc_Set_Service_Kind()
{
}

void TFRM_ACCEPT::proc_Load_Dvry_Grp()
{
}
