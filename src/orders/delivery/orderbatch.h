#pragma once
// Delivery-order batches built from the reply pages of one request: every page read (a large reply's pages
// at the same time), its rows checked against the layout and, for a whole list, read into fresh records,
// ready for the applier (orders/delivery/deliveryapplier.h) to take in one step.

#include "foundation/records/packedtexts.h"
#include "foundation/records/records_order.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::orders {

// One delivery-order reply, ready to apply: the list it belongs to, the stamp sent with its request and
// its rows as packed values (each row has at least kA1RowValues values).
struct OrderBatch
{
    OrderBatch() = default;
    OrderBatch(const OrderBatch &) = default;
    OrderBatch(OrderBatch &&) noexcept = default;
    OrderBatch &operator=(const OrderBatch &) = default;
    OrderBatch &operator=(OrderBatch &&) noexcept = default;
    ~OrderBatch();

    bool completed = false; // the completed list ("1"), else the live list ("0")
    QString stamp;          // empty: the whole list
    QList<kv::PackedRow> rows;
    // A whole list's rows read into fresh records as their pages were read (proc_ReadA1Row): the record of
    // rows[i], or none. Empty, or as long as rows. A record is taken as it is only while the batch alone
    // holds it (and no copy of the batch its list); otherwise the row is read again.
    QList<PA1Order> records;
};

struct BatchBuild
{
    std::optional<OrderBatch> batch; // none when a page was not a JSON object
    QString error;
    int droppedRows = 0; // rows too short for the layout, logged and left out
};

// Builds a batch from the pages of one request ("│"-joined text rows or C_n object rows). A page whose
// code is not "1" is logged as proc + " is Fail " + code + ":" + message; its rows still count.
BatchBuild buildA1Batch(const QString &proc, bool completed, const QString &stamp, const QStringList &pages);
// The same from the pages as received (UTF-8), without turning megabytes of text into UTF-16 and back.
BatchBuild buildA1BatchUtf8(const QString &proc, bool completed, const QString &stamp, const QList<QByteArray> &pages);

// Registers an unknown store code as a blank store row (no server call) and returns the code's row.
int storeIndex(const QString &stCode);

} // namespace kv::orders
