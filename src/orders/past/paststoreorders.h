#pragma once
// The store orders of past days (orders a store took itself: tables, takeout) for the past-order window's
// grid CTV_TAKEOUT: the request for a period, the reply rows written into the grid (the last row received
// on top), the status counters of the store-order tab, and the stage-time texts of a past delivery-order
// row. Without widgets: the window binds the model and calls the search.

#include "orders/past/pastsearch.h"
#include "orders/sameday/samedaymodel.h"

#include <QDate>

#include <array>
#include <optional>

namespace kv::orders {

class PastStoreOrderSearch
{
public:
    PastStoreOrderSearch();

    inline static const QString kProc = QStringLiteral("CS01_51_V01");
    inline static const QString kCallType = QStringLiteral("ADM3");
    // Values every row must hold (items 0 to 36 are always read).
    static constexpr int kMinValues = 37;

    TextRowModel *model() { return &m_model; }
    // Component names of the grid's columns in design order.
    static QStringList designOrder();

    // The request's parameter text for the period.
    static QString requestParams(const QDate &from, const QDate &to);
    // Sends the request (blocking, 30000 ms) and applies the reply. The caller checks the period first.
    PastSearchEnd search(const QDate &from, const QDate &to);
    // Applies reply pages: no page leaves the grid as it is (logged); otherwise the grid is emptied and
    // refilled with the rows read, each new row on top. Rows read before a refusal or a broken row stay.
    PastSearchEnd apply(const QList<QByteArray> &pages);

    // The cells of a row as the grid shows them.
    static QList<QVariant> rowCells(const QStringList &items);

private:
    TextRowModel m_model;
};

// The nine counters of the store-order tab over the statuses of the visible rows: total, received
// (1001, 1002, 2001), requested, dispatched, started (always 0), completed (4001), waiting (always 0),
// cancelled (4002), other. Nothing (logged) when a status is not a whole number.
std::optional<std::array<int, 9>> pastStoreCounts(const QStringList &statuses);

// The stage-time texts of a past delivery-order row.
struct PastStageTimes
{
    std::optional<QString> addTime; // minutes since the ready time + "분"; unset: leave the cell
    QString addTimeAll;             // minutes since the order + "분", empty when unknown
    QString readyChange, cth, pickup, end;
};
// From the raw columns; a cancelled order (4002) is measured to its cancel time.
PastStageTimes pastStageTimes(const QString &status, const QString &ordDate, const QString &readyChangeDate,
                              const QString &pickupDate, const QString &cthDate, const QString &endDate,
                              const QString &cancelDate);

} // namespace kv::orders
