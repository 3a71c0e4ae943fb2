#pragma once
// Which store an incoming call is for, and what the intake page opened for it shows: the calling number
// and then the call's second number are looked up among the store phones; a number found nowhere falls
// back on the first store of the list.

#include "foundation/records/records_store.h"

#include <QString>
#include <QVector>

namespace kv::cid {

struct CallStore
{
    int stIndex = -1;          // row of ST_LIST (-1: the list is empty)
    bool foundByPhone = false; // one of the numbers is a store phone
    QString caption;           // the host tab's caption
    QString customerTel;       // the caller's number as the page shows it (empty when the caller is a store)
};

CallStore findCallStore(const QVector<TST_LIST> &stores, const QString &tel1, const QString &tel2);

// The error shown for a store found by its phone whose status keeps it from taking orders ("0" deleted,
// "2" suspended, "9" short of cash); empty for other statuses.
QString callStoreStatusError(const QString &dataStatus);

// The store kinds an incoming call opens an intake page for ("1" to "3").
bool opensIntakePage(const QString &shopType);
// The courier store kinds ("4" to "6"): their calls open a courier intake page.
bool opensCourierPage(const QString &shopType);

} // namespace kv::cid
