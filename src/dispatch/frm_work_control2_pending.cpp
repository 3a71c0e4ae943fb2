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

void TFRM_WORK_CONTROL2::proc_Send_Msg(int, const QString &)
{
    notBuilt("proc_Send_Msg");
}
