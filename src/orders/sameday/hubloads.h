#pragma once
// The hub legs of same-day orders in the grid grdHUBView, written straight from the hub reply: one row
// per order and leg (key "order_leg"), a row not newer than the one shown skipped, a reply marked full
// ("A") writing every row it lists and removing the others. Rows change one by one (no model reset), so
// the grid keeps the user's selected row and scroll position across the polls; a removed row takes its
// selection with it.

#include "orders/sameday/samedaymodel.h"

#include "foundation/records/codelist.h"

namespace kv::orders {

class HubLegList
{
public:
    HubLegList();

    inline static const QString kProc = QStringLiteral("CS01_43_V02");
    inline static const QString kCallType = QStringLiteral("ADM13");

    TextRowModel *model() { return &m_model; }

    // The stamp of the list (sHUBDaySyncDate) that the next request carries; empty: the next reply is the
    // whole list.
    const QString &syncStamp() const { return m_syncStamp; }
    // The key of every row, item i = row i.
    const kv::CodeList &rowKeys() const { return m_rowKeys; }

    QString requestParams() const;
    // Applies the reply pages; false when no page came. A page that is not JSON or whose code is not "1"
    // ends the reading (logged).
    bool apply(const QStringList &pages);

private:
    TextRowModel m_model;
    QString m_syncStamp;
    kv::CodeList m_rowKeys;
};

} // namespace kv::orders
