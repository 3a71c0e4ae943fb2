/*
 * Carries the store screen's requests to the main window, the session's list loaders and the file
 * dialogs. It keeps no state of its own and works through the global FRM_MAIN and FRM_PROGRESS
 * pointers, testing them for null before it calls a method on them. A synchronisation starts with
 * showSyncProgress(), which makes the progress window if needed, goes on with stepProgress() and
 * ends with closeProgress().
 */
#include "mainwindow/screens/storescreen_main.h"

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "session/lists/favplaces.h"
#include "session/lists/reflists.h"
#include "widgets/dialogs/filedialogs.h"

namespace kv {

bool StoreScreenMainServices::intakeClosed()
{
    // Without a main window the intake counts as closed.
    return !FRM_MAIN || FRM_MAIN->func_CheckAccepWindow();
}

void StoreScreenMainServices::reloadSystemAddresses()
{
    kv::loadSystemAddresses();
}

bool StoreScreenMainServices::loadStorePlaces(const QString &stCode, bool reload)
{
    return kv::proc_St_Favarity3(stCode, reload);
}

QString StoreScreenMainServices::chooseSaveFile(const QString &proposedName)
{
    return kv::chooseWorkbookSaveFile(FRM_MAIN, proposedName);
}

QString StoreScreenMainServices::chooseOpenFile()
{
    return kv::chooseOpenFile(FRM_MAIN, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
}

void StoreScreenMainServices::reloadReferenceLists(int partType)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_ReInitialization(partType);
}

void StoreScreenMainServices::showSyncProgress()
{
    if (!FRM_PROGRESS)
        FRM_PROGRESS = new TFRM_PROGRESS(FRM_MAIN);
    FRM_PROGRESS->CGB_NAME->setTitle(LAN_SYNC);
    FRM_PROGRESS->centre();
    FRM_PROGRESS->show();
    FRM_PROGRESS->raise();
    // The window may have served an earlier run, so the bar goes back to 0 before the first step.
    FRM_PROGRESS->ADV_PROGRESS->setPosition(0);
    stepProgress();
}

void StoreScreenMainServices::stepProgress()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_InitDataReceiveAfter();
}

void StoreScreenMainServices::closeProgress()
{
    if (FRM_PROGRESS)
        FRM_PROGRESS->close();
}

StoreScreenMainServices &storeScreenMainServices()
{
    static StoreScreenMainServices services;
    return services;
}

} // namespace kv
