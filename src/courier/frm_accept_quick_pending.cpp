// The courier window's start-side reset.
#include "courier/frm_accept_quick.h"

// Also clears the destination's phone and memo. Tooltips must go too, because currentForm reads
// the legal dong from the one on edtStAddr1.
void TFRM_ACCEPT_QUICK::proc_Clear_Start_Addr()
{
    for (QLineEdit *e : {edtStAddr1, edtStAddrName, edtStAddrNameOld, edtStAddrNameNew, edtStArea1, edtStArea2,
                         edtStAddr7, edtStAddr8, edtStAddr9, edtStAddr10, edtStAddr11, edtStAddr12, edtStAddrDetail,
                         edtStCuTel, edtStMemo, edtEdCuTel, edtEdMemo}) {
        e->clear();
        e->setToolTip(QString());
    }
}
