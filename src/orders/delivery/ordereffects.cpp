#include "orders/delivery/ordereffects.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"

namespace kv::orders {

void LoggingOrderEffects::playSound(int idx)
{
    proc_WriteLog(QStringLiteral("SOUND : ") + QString::number(idx));
}

void LoggingOrderEffects::printReceipt(const QString &entry, int kind, int printer)
{
    // Only the order number: the rest of the entry is the customer's address.
    proc_WriteLog(QStringLiteral("PRINT : [") + QString::number(printer) + QStringLiteral("] ") +
                  QString::number(kind) + QLatin1Char(' ') + entry.section(QChar(0x02), 0, 0));
}

void proc_Chk_WkCnt()
{
    gi_WkWorkOutCnt = gi_WkRestCnt = gi_WkWorkCnt = gi_WkWaitCnt = 0;
    gi_Work3001Cnt = gi_Work3003Cnt = gi_Work4001Cnt = 0;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray)) {
        if (!gsl_SelBrCode.contains(w.BrCode))
            continue;
        gi_Work3001Cnt += w.Wk3001Cnt;
        gi_Work3003Cnt += w.Wk3003Cnt;
        gi_Work4001Cnt += w.Wk4001Cnt;
        // The rule the rider merge moves these counters by, so that its answers carry on from this count.
        switch (kv::riderCountState(w.DataStatus, w.WkAttendCD, w.Wk3001Cnt, w.Wk3003Cnt)) {
        case kv::RiderCountState::Driving:
            ++gi_WkWorkCnt;
            break;
        case kv::RiderCountState::Waiting:
            ++gi_WkWaitCnt;
            break;
        case kv::RiderCountState::OffWork:
            ++gi_WkWorkOutCnt;
            break;
        case kv::RiderCountState::Resting:
            ++gi_WkRestCnt;
            break;
        case kv::RiderCountState::None:
            break;
        }
    }
}

} // namespace kv::orders
