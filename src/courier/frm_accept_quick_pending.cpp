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

void TFRM_ACCEPT_QUICK::proc_Load_Customer()
{
    notYet("proc_Load_Customer");
}

void TFRM_ACCEPT_QUICK::proc_Clear_Start_Addr()
{
    for (QLineEdit *e : {edtStAddr1, edtStAddrName, edtStAddrNameOld, edtStAddrNameNew, edtStArea1, edtStArea2,
                         edtStAddr7, edtStAddr8, edtStAddr9, edtStAddr10, edtStAddr11, edtStAddr12, edtStAddrDetail,
                         edtStCuTel, edtStMemo, edtEdCuTel, edtEdMemo}) {
        e->clear();
        e->setToolTip(QString());
    }
}

void TFRM_ACCEPT_QUICK::proc_Set_Addr_Data(const TMSG_ADDR &addr)
{
    CTE_AREA1->setText(addr.ADDR_1);
    CTE_AREA2->setText(addr.ADDR_2);
    CTE_ADDR1->setToolTip(addr.ADDR_3);
    CTE_ADDR_NAME_OLD->setText(addr.ADDR_4);
    CTE_ADDR_NAME_NEW->setText(addr.ADDR_6);
    CTE_ADDR1->setText(addr.ADDR_6.isEmpty() ? addr.ADDR_4 : addr.ADDR_6);
    CTE_CU_ADDR_8->setText(addr.ADDR_8);
    CTE_CU_ADDR_9->setText(addr.ADDR_9);
    CTE_CU_ADDR_10->setText(addr.ADDR_10);
    CTE_CU_ADDR_11->setText(addr.ADDR_11);
    CTE_CU_ADDR_12->setText(addr.ADDR_12);
    CTE_CU_MAP_X->setText(addr.ADDR_LAT_X.str());
    CTE_CU_MAP_Y->setText(addr.ADDR_LAT_Y.str());
    CTE_ADDR_NAME->setText(addr.WORD_ADDR);
    proc_Delivery_Charge();
}

void TFRM_ACCEPT_QUICK::proc_Open_Addr_Pop()
{
    notYet("proc_Open_Addr_Pop");
}

void TFRM_ACCEPT_QUICK::proc_Load_Dong_List()
{
    notYet("proc_Load_Dong_List");
}

void TFRM_ACCEPT_QUICK::proc_Load_Addr_Word()
{
    notYet("proc_Load_Addr_Word");
}

void TFRM_ACCEPT_QUICK::proc_Load_Ord_Hist()
{
    notYet("proc_Load_Ord_Hist");
}

void TFRM_ACCEPT_QUICK::proc_Delivery_Charge()
{
    if (GB_CAL_CHARGE)
        notYet("proc_Delivery_Charge");
}

void TFRM_ACCEPT_QUICK::proc_Load_Dvry_Grp()
{
    notYet("proc_Load_Dvry_Grp");
}

void TFRM_ACCEPT_QUICK::proc_Refresh_Dvry_Grp()
{
    notYet("proc_Refresh_Dvry_Grp");
}

void TFRM_ACCEPT_QUICK::proc_Load_Order_Detail()
{
    notYet("proc_Load_Order_Detail");
}

int TFRM_ACCEPT_QUICK::func_DvryGrpDelayMin()
{
    return 0;
}
