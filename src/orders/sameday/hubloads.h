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

    QString sHUBDaySyncDate;    // stamp; empty: the next reply is the whole list
    kv::CodeList gsl_HubRowKey; // key of every row, item i = row i

    QString requestParams() const;
    // Applies the reply pages; false when no page came. A page that is not JSON or whose code is not "1"
    // ends the reading (logged).
    bool apply(const QStringList &pages);

private:
    TextRowModel m_model;
};

} // namespace kv::orders
