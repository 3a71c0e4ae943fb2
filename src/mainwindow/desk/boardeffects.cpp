/*
 * Forwards the order board's status sounds and receipts to the main window, and writes a log line
 * in their place while FRM_MAIN is null.
 */
#include "mainwindow/desk/boardeffects.h"

#include "foundation/system/log.h"
#include "mainwindow/desk/frm_main.h"

namespace kv {

void BoardOrderEffects::playSound(int idx)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_playsound(idx);
    else
        proc_WriteLog(QStringLiteral("SOUND : ") + QString::number(idx) + QStringLiteral(" (no main window)"));
}

void BoardOrderEffects::printReceipt(const QString &entry, int kind, int printer)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Print(entry, kind, printer);
    else // only the order number: the rest of the entry is the customer's address
        proc_WriteLog(QStringLiteral("PRINT : no main window [") + QString::number(printer) + QStringLiteral("] ") +
                      entry.section(QChar(0x02), 0, 0));
}

BoardOrderEffects &boardOrderEffects()
{
    // Made on the first call and kept until the program exits, so a reference taken at start-up
    // stays valid.
    static BoardOrderEffects effects;
    return effects;
}

} // namespace kv
