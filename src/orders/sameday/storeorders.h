#pragma once
// The store orders of the board (orders a store takes itself: tables, takeout) in the grid CTV_TAKEOUT,
// written straight from the store-order reply: new orders at the top of an incremental reply, a reply
// marked full ("A") rebuilt and sorted newest first, the status counters kept by difference.

#include "foundation/system/services.h"
#include "orders/sameday/samedaymodel.h"

#include "foundation/records/codelist.h"

#include <array>
#include <functional>

namespace kv::orders {

// The pay text of a store-order row from its charge type (item 31), pay-type code (33) and order path
// (11): "현금", "카드", or prepaid: "선결제", with the pay type's name in brackets for the flagged paths.
QString storeOrderPayText(const QStringList &items);

// How a store-order list shows the items that differ between the lists: the phone items and their form
// (func_FormatTelNo's mode), the masked names, and the optional items, which a row carries only when it
// has an item beyond them (a row ends with the empty rest after its last separator).
struct StoreOrderLooks
{
    int phoneMode = 0;
    QList<int> phones;
    QList<int> maskedNames;
    QList<int> optional;
};

// The cell of one item of a store-order row: counts as numbers (1 or 0 when unreadable), times as the
// console shows them (the order time falls back on item 22), the pay text under item 33, the rest as
// the list's looks say or as it came.
QVariant storeOrderCell(const QStringList &items, int item, const StoreOrderLooks &looks);

class StoreOrderList
{
public:
    StoreOrderList();

    inline static const QString kProc = QStringLiteral("CS01_48_V01");
    inline static const QString kCallType = QStringLiteral("ADM9");
    // Row values up to the customer's second phone; the store phone follows only in longer rows.
    static constexpr int kStTelItems = 41;

    TextRowModel *model() { return &m_model; }
    // Component names of the grid's columns in the order the grid shows them before a saved layout.
    static QStringList designOrder();

    // The stamp of the list (the board's gsA2SyncDate) that the next request carries; empty: the next reply
    // is the whole list.
    const QString &syncStamp() const { return m_syncStamp; }
    void setSyncStamp(const QString &stamp) { m_syncStamp = stamp; }
    void forgetSyncStamp() { m_syncStamp.clear(); }
    // The order numbers of the grid's rows (the board's gsl_A2OrdNo), item i = row i.
    const kv::CodeList &rowOrderNos() const { return m_rowOrderNos; }
    // Kept by difference over every row of the list, whatever the panel's filter hides: element 0 rows,
    // 1 received/waiting/requested (1001, 1002, 2001), 5 finished, 7 cancelled (0 for any other element).
    // The board's labels count the rows the grid shows instead (TFRM_ORD::iA2OrdShownCount).
    int allRowCount(int element) const
    {
        return element >= 0 && size_t(element) < m_allRowCounts.size() ? m_allRowCounts[size_t(element)] : 0;
    }
    // The unconfirmed new orders waiting for the alarm, oldest first.
    const QStringList &newOrders() const { return m_newOrders; }
    void setNewOrders(const QStringList &ordNos) { m_newOrders = ordNos; }
    void dropNewOrder(const QString &ordNo) { m_newOrders.removeAll(ordNo); }

    // Plays a sound (3: new store order); unset: nothing.
    kv::Hook<void(int)> playSound{"board.storeOrderSound"};

    // The request's parameter text.
    QString requestParams() const;
    // Applies the reply pages; false when no page came (nothing changes). A page that is not JSON or
    // whose code is not "1" ends the reading (logged).
    bool apply(const QStringList &pages);

    // Counter element of a status: 1, 5, 7, or -1 when it counts nowhere.
    static int element(const QString &status);
    // Whether a row is never shown (order types 1016, 1017; statuses 1004, 1009, 4005).
    static bool excluded(const QStringList &items);

private:
    void writeRow(int row, const QStringList &items);
    void clearAll();

    TextRowModel m_model;
    QString m_syncStamp;
    std::array<int, 9> m_allRowCounts{};
    QStringList m_newOrders;
    kv::CodeList m_rowOrderNos;
};

} // namespace kv::orders
