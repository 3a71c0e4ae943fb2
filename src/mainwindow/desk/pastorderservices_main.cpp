/*
 * Passes the past-order window's requests to the main window's routines and, for the grid columns,
 * to the settings window. Six of them go through haveMain, which leaves a log line when there is
 * no main window; the recolouring and the column reload just end when their window is absent. A
 * request dropped this way is not kept for later.
 */
#include "mainwindow/desk/pastorderservices_main.h"

#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/settings/frm_config.h"

namespace kv {

namespace {

// The caller makes its call only on true; what is the name written to the log. FRM_MAIN is read
// afresh each time, so a main window created later is picked up.
bool haveMain(const char *what)
{
    if (FRM_MAIN)
        return true;
    proc_WriteLog(QLatin1String(what) + QStringLiteral(": no main window"));
    return false;
}

} // namespace

void PastOrderMainServices::openModify(const QString &ordNo, const QString &status, const QString &origin,
                                       const QString &num, const QString &orderType, const QString &shareGroup)
{
    if (haveMain("openModify"))
        FRM_MAIN->proc_Ord_Modify(ordNo, status, origin, num, orderType, shareGroup);
}

void PastOrderMainServices::openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                              const QString &num)
{
    if (haveMain("openCourierModify"))
        FRM_MAIN->proc_Ord_Modify_Quick(ordNo, status, origin, num);
}

void PastOrderMainServices::addStore(const QString &stCode)
{
    if (haveMain("addStore"))
        FRM_MAIN->proc_Add_StNo(stCode);
}

void PastOrderMainServices::loadStoreInfo(const QString &stCode)
{
    if (haveMain("loadStoreInfo"))
        FRM_MAIN->proc_GetStInfo(stCode);
}

void PastOrderMainServices::openCardSlips(const QString &ordNo, const QString &gubun)
{
    if (haveMain("openCardSlips"))
        FRM_MAIN->procCardApprList(ordNo, gubun);
}

void PastOrderMainServices::openWorkLimit(const QString &stCode, const QString &wkCode)
{
    if (haveMain("procOrdWorkLimit"))
        FRM_MAIN->procOrdWorkLimit(stCode, wkCode);
}

void PastOrderMainServices::applyStatusColours()
{
    if (FRM_MAIN)
        FRM_MAIN->procApplyStatusColor();
}

void PastOrderMainServices::reloadGridColumns()
{
    if (FRM_CONFIG)
        FRM_CONFIG->proc_Ord_Grid_Load();
}

PastOrderMainServices &pastOrderMainServices()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static PastOrderMainServices services;
    return services;
}

} // namespace kv
