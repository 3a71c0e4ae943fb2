#pragma once
// The main window's contract operations and their pages in the browser page window (widgets/frm_req_pay.h).
// The page is loaded by POST with the user's ID and password in its body; neither the body nor an address
// carrying it is ever logged. The page ends the dialog with its JavaScript dialog "종료 처리".

#include "widgets/frm_req_pay.h"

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
// The terms check "GR01_04_V01".
bool func_Term();

} // namespace kv::contracts
