#pragma once
// The board's default order effects until sounds and receipt printing exist: each effect is written to
// the log, so that what a batch would have played or printed stays traceable.

#include "orders/delivery/orderservices.h"

namespace kv::orders {

class LoggingOrderEffects : public OrderEffects
{
public:
    void playSound(int idx) override;
    void printReceipt(const QString &entry, int kind, int printer) override;
};

// Recounts the rider counters (gi_WkWorkOutCnt ... gi_Work4001Cnt) over the riders of the checked
// branches: every such rider adds its order counts; only riders in normal standing ("1") add to the
// attendance counts, a rider at work without dispatched or started orders counting as waiting
// (kv::riderCountState, the rule the rider merge keeps these counters by).
void proc_Chk_WkCnt();

} // namespace kv::orders
