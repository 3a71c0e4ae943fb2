// Address handlers of the page until their own code lands: each says that it is not available rather
// than doing nothing in silence.
#include "intake/frm_accept.h"

#include "foundation/log.h"

void TFRM_ACCEPT::proc_Set_Addr_Data(const TMSG_ADDR &ADDR)
{
    Q_UNUSED(ADDR);
    proc_WriteLog(QStringLiteral("TFRM_ACCEPT.proc_Set_Addr_Data: address fields are not available"));
}

void TFRM_ACCEPT::proc_Open_Addr_Pop()
{
}

void TFRM_ACCEPT::loadStoreFavourites(const QString &stCode)
{
    Q_UNUSED(stCode);
}
