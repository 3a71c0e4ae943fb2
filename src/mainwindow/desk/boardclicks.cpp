#include "mainwindow/desk/boardclicks.h"

#include "dispatch/frm_work_control.h"
#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/settings/frm_config.h"
#include "orders/board/frm_ord.h"

namespace kv {

void BoardGridClickServices::proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                                             const QString &sNum, const QString &sOrderType, const QString &sShareGroup)
{
    proc_WriteLog(QStringLiteral("proc_Ord_Modify ") + sOrdNo + QLatin1Char(' ') + sStCd + QLatin1Char(' ') +
                  sOrdGubun + QLatin1Char(' ') + sNum + QLatin1Char(' ') + sOrderType + QLatin1Char(' ') + sShareGroup);
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify(sOrdNo, sStCd, sOrdGubun, sNum, sOrderType, sShareGroup);
}

void BoardGridClickServices::proc_Ord_Modify_Quick(const QString &sOrdNo, const QString &sStCd,
                                                   const QString &sOrdGubun, const QString &sNum)
{
    proc_WriteLog(QStringLiteral("proc_Ord_Modify_Quick ") + sOrdNo + QLatin1Char(' ') + sStCd + QLatin1Char(' ') +
                  sOrdGubun + QLatin1Char(' ') + sNum);
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify_Quick(sOrdNo, sStCd, sOrdGubun, sNum);
}

void BoardGridClickServices::proc_Add_StNo(const QString &sStCode)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Add_StNo(sStCode);
}

void BoardGridClickServices::proc_GetStInfo(const QString &sStCode)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_GetStInfo(sStCode);
}

bool BoardGridClickServices::orderBoardExists() const
{
    return FRM_WORK_CONTROL_O != nullptr;
}

bool BoardGridClickServices::orderBoardShowing() const
{
    return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible();
}

void BoardGridClickServices::btnMainTopWorkControlClick()
{
    if (FRM_MAIN)
        FRM_MAIN->btnMainTopWorkControlClick();
}

bool BoardGridClickServices::orderBoardListed(const QString &sOrderNo) const
{
    return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->stripOrders().contains(sOrderNo);
}

void BoardGridClickServices::proc_OrderAddDelInMap(const QString &sOrderNo, int iType)
{
    if (FRM_WORK_CONTROL_O)
        FRM_WORK_CONTROL_O->proc_OrderAddDelInMap(sOrderNo, iType);
}

void BoardGridClickServices::proc_Ord_Grid_Load()
{
    // The list follows the captions in the order the live grid now shows them.
    if (!FRM_CONFIG)
        return;
    if (FRM_ORD)
        FRM_CONFIG->setOrderColumnCaptions(FRM_ORD->orderColumnCaptions());
    FRM_CONFIG->proc_Ord_Grid_Load();
}

BoardGridClickServices &boardGridClickServices()
{
    static BoardGridClickServices services;
    return services;
}

} // namespace kv
