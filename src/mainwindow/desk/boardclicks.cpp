/*
 * Passes the order board's grid clicks on to the program's global window pointers and holds no
 * state of its own. Each method tests its window first, so while that window does not exist an
 * action does nothing and a query answers false.
 */
#include "mainwindow/desk/boardclicks.h"

#include "dispatch/frm_work_control.h"
#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/settings/frm_config.h"
#include "orders/board/frm_ord.h"

namespace kv {

void BoardGridClickServices::openModify(const QString &ordNo, const QString &status, const QString &origin,
                                        const QString &num, const QString &orderType, const QString &shareGroup)
{
    // Logged ahead of the window test, so a click leaves a trace even when no page can open.
    proc_WriteLog(QStringLiteral("openModify ") + ordNo + QLatin1Char(' ') + status + QLatin1Char(' ') + origin +
                  QLatin1Char(' ') + num + QLatin1Char(' ') + orderType + QLatin1Char(' ') + shareGroup);
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify(ordNo, status, origin, num, orderType, shareGroup);
}

void BoardGridClickServices::openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                               const QString &num)
{
    proc_WriteLog(QStringLiteral("openCourierModify ") + ordNo + QLatin1Char(' ') + status + QLatin1Char(' ') + origin +
                  QLatin1Char(' ') + num);
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify_Quick(ordNo, status, origin, num);
}

void BoardGridClickServices::addStore(const QString &stCode)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Add_StNo(stCode);
}

void BoardGridClickServices::loadStoreInfo(const QString &stCode)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_GetStInfo(stCode);
}

bool BoardGridClickServices::orderBoardExists() const
{
    return FRM_WORK_CONTROL_O != nullptr;
}

bool BoardGridClickServices::orderBoardShowing() const
{
    // Stricter than orderBoardExists(): a dispatch board that was created but is now hidden
    // exists, yet does not count as showing.
    return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->isVisible();
}

void BoardGridClickServices::showDispatchBoard()
{
    if (FRM_MAIN)
        FRM_MAIN->btnMainTopWorkControlClick();
}

bool BoardGridClickServices::orderBoardListed(const QString &ordNo) const
{
    // Visibility plays no part here, so a hidden board can still report an order as listed.
    return FRM_WORK_CONTROL_O && FRM_WORK_CONTROL_O->stripOrders().contains(ordNo);
}

void BoardGridClickServices::toggleOnOrderBoard(const QString &ordNo, int type)
{
    if (FRM_WORK_CONTROL_O)
        FRM_WORK_CONTROL_O->proc_OrderAddDelInMap(ordNo, type);
}

void BoardGridClickServices::reloadGridColumns()
{
    // The list follows the captions in the order the live grid now shows them.
    if (!FRM_CONFIG)
        return;
    // Captions are handed over before the reload. Without an order form the reload still runs,
    // with the captions left as they were.
    if (FRM_ORD)
        FRM_CONFIG->setOrderColumnCaptions(FRM_ORD->orderColumnCaptions());
    FRM_CONFIG->proc_Ord_Grid_Load();
}

BoardGridClickServices &boardGridClickServices()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static BoardGridClickServices services;
    return services;
}

} // namespace kv
