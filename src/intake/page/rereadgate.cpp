/*
 * Keeps one flag between writes: afterWrite() raises it on an unknown outcome, and a successful
 * reading clears it.
 */
#include "intake/page/rereadgate.h"

namespace kv::intake {

void RereadGate::afterWrite(bool outcomeUnknown, const Reread &reread)
{
    if (!outcomeUnknown)
        return;
    // Raised before the reading, so it stays due even if the reading throws.
    m_due = true;
    if (reread && reread())
        m_due = false;
}

bool RereadGate::mayWrite(const Reread &reread)
{
    if (!m_due)
        return true;
    if (reread && reread())
        m_due = false;
    return false;
}

} // namespace kv::intake
