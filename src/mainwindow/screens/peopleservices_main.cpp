// The people screen's services in the running console.

#include "mainwindow/screens/peopleservices_main.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "people/deduct/frm_ppl_wk_wkgrp.h"
#include "people/frm_people_new.h"
#include "widgets/dialogs/filedialogs.h"

#include <QPointer>

namespace kv {

QString PeopleMainServices::bulkCall(const QString &proc, const QString &params, int itemCount, int columnCount,
                                     int timeoutMs)
{
    QString result;
    // The reply comes back through the last argument, and both counts travel as text.
    proc_ServerCall(go_TcpClient, proc, QStringLiteral("CMM1"), params, QString::number(itemCount),
                    QString::number(columnCount), timeoutMs, result);
    return result;
}

kv::Outcome PeopleMainServices::bulkWrite(const QString &proc, const QString &params, int itemCount, int columnCount,
                                          int timeoutMs)
{
    return kv::channelWrite(proc, QStringLiteral("CMM1"), params, timeoutMs, QString::number(itemCount),
                            QString::number(columnCount));
}

QString PeopleMainServices::chooseSaveFile(const QString &proposedName)
{
    return kv::chooseWorkbookSaveFile(FRM_MAIN, proposedName);
}

void PeopleMainServices::openDeductionAssignment(const QString &stCode, const QStringList &wkCodes)
{
    // Created on first use and kept; a save reloads the riders list it came from.
    static QPointer<TFRM_PPL_WK_WKGRP> window;
    // The QPointer turns null when the window is destroyed, so a window deleted since the last
    // call is built and wired again here.
    if (!window) {
        window = new TFRM_PPL_WK_WKGRP;
        // The people screen is looked up when a save happens, not when the window is made, so a
        // null screen at that moment just skips the reload.
        window->saved = [] {
            if (FRM_PEOPLE_NEW)
                FRM_PEOPLE_NEW->CBT_SEARCH0Click();
        };
    }
    // The window is reused, so the store and the riders are set on each call; otherwise it would
    // still show those of the call before.
    window->FSWK_WKGRP_ST_CODE = stCode;
    window->proc_GetComboWkGrpInfo();
    window->FSLWK_CODE_LIST = wkCodes;
    window->show();
    window->raise();
    window->activateWindow();
}

PeopleMainServices &peopleMainServices()
{
    // Built on the first call and alive until the program ends, so the returned reference may be
    // kept.
    static PeopleMainServices services;
    return services;
}

} // namespace kv
