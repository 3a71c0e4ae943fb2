#pragma once
// The main window's contract operations and their pages in the browser page window (widgets/frm_req_pay.h).
// The page is loaded by POST with the user's ID and password in its body; neither the body nor an address
// carrying it is ever logged. The page ends the dialog with its JavaScript dialog "종료 처리".

#include "foundation/records/records.h"
#include "widgets/dialogs/frm_req_pay.h"

#include <functional>

namespace kv::contracts {

// Signed-state queries (see the test server's CS08_2x procedures); false on an empty reply or failure.
bool funcGetPlaformContract();
bool funcGetDCFPlaformContract();
bool funcGetStContract();
// Shows the contract page modally, then asks the server; true when the contract is still unsigned and the
// session must end (the main window then sets its Tag 99 and closes).
bool procCheckPlaformContract();
bool procCheckDCFContract();
// The distributor check returns at once.
inline void procCheckContract()
{
}
// The terms acceptance "GR01_04_V01", read as its outcome: true when done; a refusal is told with the
// server's text ("인증에러:"), an unknown outcome in the box that waits (nothing is sent again).
bool func_Term();

// The steps of the start-up's contract checks; the main window passes its own, a test its recorders.
struct StartupSteps
{
    std::function<void()> waitForLists;     // lets the loader finish the reference lists
    std::function<bool()> paybackPage;      // the payback page, then its query: true when still unsigned
    std::function<void()> distributorCheck; // the distributor contract's check
};
// The contract checks of the start-up, for a branch master ("5000") only: with the payback contract unsigned,
// first the reference lists (the page's address is part of the server's configuration, which the loader reads
// after the start-up set it off; a page opened before had no address, could never be signed, and the session
// ended), then the page; then, with the distributor contract unsigned, its check. False when the payback
// contract is still unsigned after its page: the session ends.
bool runStartupChecks(const TUSER_INFO &user, const StartupSteps &steps);
// Processes events until the loader has read the reference lists (the user's DATA_STATUS "1") or timeoutMs passed.
void waitForReferenceLists(int timeoutMs);

} // namespace kv::contracts
