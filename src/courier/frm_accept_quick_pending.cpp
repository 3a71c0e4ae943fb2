// The courier window's customer, address, address-search and fee routines until their own files take over:
// each logs that it is not available yet, so the gap shows in the log.
#include "courier/frm_accept_quick.h"

#include "foundation/log.h"

namespace {

void notYet(const char *name)
{
    proc_WriteLog(QStringLiteral("TFRM_ACCEPT_QUICK.") + QString::fromLatin1(name) +
                  QStringLiteral(" is not available"));
}

} // namespace

void TFRM_ACCEPT_QUICK::proc_Clear_Start_Addr()
{
    for (QLineEdit *e : {edtStAddr1, edtStAddrName, edtStAddrNameOld, edtStAddrNameNew, edtStArea1, edtStArea2,
                         edtStAddr7, edtStAddr8, edtStAddr9, edtStAddr10, edtStAddr11, edtStAddr12, edtStAddrDetail,
                         edtStCuTel, edtStMemo, edtEdCuTel, edtEdMemo}) {
        e->clear();
        e->setToolTip(QString());
    }
}

void TFRM_ACCEPT_QUICK::proc_Load_Order_Detail()
{
    notYet("proc_Load_Order_Detail");
}
