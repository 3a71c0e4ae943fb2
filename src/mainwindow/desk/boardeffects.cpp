#include "mainwindow/desk/boardeffects.h"

#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"

namespace kv {

void BoardOrderEffects::proc_playsound(int idx)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_playsound(idx);
    else
        proc_WriteLog(QStringLiteral("SOUND : ") + QString::number(idx) + QStringLiteral(" (no main window)"));
}

void BoardOrderEffects::proc_Print(const QString &entry, int iGubun, int iPrt)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Print(entry, iGubun, iPrt);
    else // only the order number: the rest of the entry is the customer's address
        proc_WriteLog(QStringLiteral("PRINT : no main window [") + QString::number(iPrt) + QStringLiteral("] ") +
                      entry.section(QChar(0x02), 0, 0));
}

BoardOrderEffects &boardOrderEffects()
{
    static BoardOrderEffects effects;
    return effects;
}

} // namespace kv
