#pragma once
// Which store an incoming call is for, and how its intake page opens: the calling number and then the
// call's second number are looked up in the store-phone table loaded for caller ID (every number of a
// store, its second numbers too); a number found nowhere falls back on the first store of the list.

#include "foundation/records/records_reference.h"
#include "foundation/records/records_store.h"

#include <QString>
#include <QVector>

namespace kv::cid {

struct CallStore
{
    int stIndex = -1;          // row of ST_LIST (-1: the list is empty)
    bool foundByPhone = false; // a number is a store phone whose store is in the list
    bool storePhone = false;   // a number is in the store-phone table, its store listed or not: not a rider
    QString caption;           // the host tab's caption
    QString customerTel;       // the caller's number as the page shows it (empty when the caller is a store)
};

// The store of a call with the calling number tel1 and the second number tel2. Numbers compare by their
// digits; a table row whose store the list does not hold finds no store.
CallStore findCallStore(const QVector<TST_LIST> &stores, const QVector<TST_TEL_LIST> &phones, const QString &tel1,
                        const QString &tel2);

// How the page of a call opens for its store.
struct CallPage
{
    enum Family
    {
        None,    // a store kind that takes no calls, or no store at all
        Intake,  // the order-intake windows (store kinds "1" to "3")
        Courier, // the courier-intake windows ("4" to "6")
    };
    Family family = None;
    QString statusError;      // the error box shown first; empty: none
    bool storeChoice = false; // the page opens on its store choice (the store does not take orders)
};

CallPage callPage(const CallStore &call, const QVector<TST_LIST> &stores);

// The error shown for a store found by its phone whose status keeps it from taking orders ("0" deleted,
// "2" suspended, "9" short of cash); empty for other statuses.
QString callStoreStatusError(const QString &dataStatus);

// The store kinds an incoming call opens an intake page for ("1" to "3").
bool opensIntakePage(const QString &shopType);
// The courier store kinds ("4" to "6"): their calls open a courier intake page.
bool opensCourierPage(const QString &shopType);

} // namespace kv::cid
