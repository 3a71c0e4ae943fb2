#pragma once
// The guard of a page's write whose outcome is unknown (its reply was lost: the server may have carried it
// out). The page reads again what the write would have changed (the customer's orders, the balances) at
// once; until such a reading came, the write is not sent again. A press while the reading is still due
// makes the reading and sends nothing, so a user never writes twice on a screen that shows an old state.
// The customer save guards itself with it; the new-order save has its own watch (intake/save/madeorder.h).

#include <functional>

namespace kv::intake {

class RereadGate
{
public:
    // Reads the page's state from the server again; true when it came.
    using Reread = std::function<bool()>;

    // After a write: an unknown outcome reads again now; a reading that does not come stays due.
    void afterWrite(bool outcomeUnknown, const Reread &reread);
    // Before a write: true when it may go. A due reading is made instead, and this press sends nothing.
    bool mayWrite(const Reread &reread);
    bool rereadDue() const { return m_due; }

private:
    bool m_due = false;
};

} // namespace kv::intake
