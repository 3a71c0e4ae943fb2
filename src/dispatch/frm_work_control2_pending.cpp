// Procedures of the map board whose panels are not built yet: each logs one line, so the gap shows in the
// log, and keeps the grids consistent where the order board relies on them.

#include "dispatch/frm_work_control2.h"

#include "foundation/globals.h"
#include "foundation/log.h"
#include "orders/samedaymodel.h"

namespace {

void notBuilt(const char *name)
{
    proc_WriteLog(QString::fromLatin1(name) + QStringLiteral(" : not available on this board yet"));
}

} // namespace

void TFRM_WORK_CONTROL2::proc_AllWorkFirstRead()
{
    notBuilt("proc_AllWorkFirstRead");
}

void TFRM_WORK_CONTROL2::proc_WorkReadInfo()
{
    notBuilt("proc_WorkReadInfo");
    gsl_WkRefresh.clear();
}

void TFRM_WORK_CONTROL2::proc_WorkChangeCount()
{
    notBuilt("proc_WorkChangeCount");
    gsl_WkOrdChanged.clear();
}

void TFRM_WORK_CONTROL2::proc_GetWorkOrder()
{
    notBuilt("proc_GetWorkOrder");
}

void TFRM_WORK_CONTROL2::proc_ChangeAddTime()
{
    notBuilt("proc_ChangeAddTime");
}

void TFRM_WORK_CONTROL2::proc_WorkOrder(const QString &, bool)
{
    notBuilt("proc_WorkOrder");
}

void TFRM_WORK_CONTROL2::proc_wk_filter()
{
    notBuilt("proc_wk_filter");
}

void TFRM_WORK_CONTROL2::proc_Readycall_filter()
{
    notBuilt("proc_Readycall_filter");
}

bool TFRM_WORK_CONTROL2::fn_View_Work(const QString &, int)
{
    return true;
}

void TFRM_WORK_CONTROL2::SetReadyCallUpdate(int ARow, const PA1Order &A1Ord)
{
    if (!A1Ord || ARow < 0 || ARow >= readyRows->rowCount())
        return;
    auto set = [&](const char *name, const QVariant &v) {
        readyRows->setCell(ARow, readyRows->columnOf(QString::fromLatin1(name)), v);
    };
    set("DMO_ORD_CHK", QStringLiteral("N"));
    set("DMO_ORD_NO", A1Ord->ORD_NO());
    set("DMO_ST_NAME", A1Ord->ORD_ST_NAME());
    set("DMO_CU_ADDR", A1Ord->GetAddr());
    set("DMO_ORD_STATUS", A1Ord->ORD_STATUS_CD());
    set("DMO_ORD_MOD_DATE", A1Ord->MOD_DATE_STAMP());
}

void TFRM_WORK_CONTROL2::proc_Send_Msg(int, const QString &)
{
    notBuilt("proc_Send_Msg");
}

void TFRM_WORK_CONTROL2::CTV_DVRYCellClick(Qt::MouseButton)
{
    notBuilt("CTV_DVRYCellClick");
}

void TFRM_WORK_CONTROL2::cxButton1Click()
{
    notBuilt("cxButton1Click");
}

void TFRM_WORK_CONTROL2::cxButton2Click()
{
    notBuilt("cxButton2Click");
}

void TFRM_WORK_CONTROL2::proc_Ord_Distance()
{
    notBuilt("proc_Ord_Distance");
}
