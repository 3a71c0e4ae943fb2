#pragma once
// The courier window's address search without the window: the store's frequent places whose addresses
// hold the search text, then the address-search service's address ("A") and keyword ("K") results; and the
// pick of a result for one side, which resolves a keyword row into a full address once. The frequent-place
// filters (dong, parcel number, consonant group, place group) are the intake's (intake/addrlists.h).

#include "intake/customer/addrfind.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/records_store.h"

#include <optional>

namespace kv::courier {

class QuickAddressSearch
{
public:
    // The last search key (text, "|999", the hidden distance), cleared when the window is prepared.
    QString GS_ADDR_SEARCH;

    // proc_Load_Addr_Daum. store may be null (no store chosen: no frequent places). takeOver is 0 when the
    // keyword search answered, there are rows and autoFocus ("SearchAutoDaum") is set. A place is listed
    // once: a later row with the same name and address as an earlier one is left out.
    intake::AddrSearchResult search(const QString &text, const QString &distanceText, const TST_LIST *store,
                                    bool autoFocus, intake::IntakeCalls &calls);

    // proc_Load_Addr_Detail without the side: a keyword row is resolved with one more request and written
    // back into rows as an "address" row. Returns the place to apply, or nothing when nothing is to be
    // applied (no row, no reply to the resolve, or a place without province and position); the side is
    // then left as it was.
    static std::optional<TMSG_ADDR> pick(QList<intake::AddrRow> &rows, int index, intake::IntakeCalls &calls);
};

} // namespace kv::courier
