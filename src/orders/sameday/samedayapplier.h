#pragma once
// Applies same-day batches (live full, live incremental, completed) to the board's two same-day grids,
// the same-day counters, the riders' order lists and the dispatch boards' waiting orders. Batches go
// through the board's batch queue: whole, one at a time, in order, never dropped, a failing one logged
// and the next still applied. Rows that cannot be read are left out when the batch is built, so one bad
// row never stops the rest of its batch.

#include "foundation/system/services.h"
#include "orders/delivery/batchqueue.h"
#include "orders/delivery/orderservices.h"
#include "orders/sameday/samedaymodel.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

namespace kv {
class PointerHold;
}

namespace kv::orders {

struct SameDayBatch
{
    bool completed = false; // the completed list ("1"), else the live list ("0")
    QString stamp;          // the live stamp sent; empty: the whole live list
    QList<QStringList> rows;
    // Every page was answered with code "1". A whole list cut short by a refused page does not know the
    // orders of the pages that failed: the rows it does not list stay.
    bool whole = true;
};

struct SameDayBatchBuild
{
    std::optional<SameDayBatch> batch; // none when a page was not a JSON object
    QString error;
    int droppedRows = 0;
};

// Builds a batch from the reply pages ("│"-joined rows). A page whose code is not "1" is logged as
// proc + " is Fail " + code + ":" + message; its rows still count, and the batch is not whole. Unreadable
// rows are logged and left out.
SameDayBatchBuild buildA3Batch(const QString &proc, bool completed, const QString &stamp, const QStringList &pages);

class SameDayApplier : public QObject
{
    Q_OBJECT
public:
    SameDayApplier(SameDayOrderModel *live, SameDayOrderModel *comp, QObject *parent = nullptr);

    void setBoards(DispatchBoards *boards) { m_boards = boards; }
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    // Around every batch: the board stops its poll timer before and restarts it after.
    kv::Hook<void()> pausePoll{"board.sameDayPausePoll"}, resumePoll{"board.sameDayResumePoll"};
    // After every batch: the counter labels and the same-day filter.
    kv::Hook<void()> proc_SameDayCountView{"board.sameDayCountView"}, proc_A3Filter{"board.sameDayFilter"};
    // Test seam: runs at the start of every batch (may throw). The program has nothing to do there, so it
    // stays unset and is no service.
    std::function<void(const SameDayBatch &)> onApply;

    void enqueue(SameDayBatch batch) { m_queue.enqueue(std::move(batch)); }
    int pending() const { return m_queue.pending(); }
    // Held with the delivery batches while the board's search box is edited.
    void setHeld(bool held) { m_queue.setHeld(held); }
    bool isHeld() const { return m_queue.isHeld(); }
    // Waits, as the delivery batches do, while the rows under the user's pointer are held (see
    // DeliveryApplier::setPointerHold). Null: never.
    void setPointerHold(kv::PointerHold *hold);
    bool applyNext() { return m_queue.applyNext(); }

    // Item 0 the total, items 1 to 12 the status groups; counted for the user's own orders.
    std::array<int, 21> iA3SameDayCount{};
    // Recounts the counters from the rows of both grids.
    void recount();

    SameDayOrderModel *liveModel() const { return m_live; }
    SameDayOrderModel *compModel() const { return m_comp; }

signals:
    void batchApplied(bool completed);
    void batchFailed(const QString &error);

private:
    void A3Batch(const SameDayBatch &batch);
    void A3CompAdd(const SameDayBatch &batch);
    void A3ProcAdd(const SameDayBatch &batch);
    void A3ProcOrder(const SameDayBatch &batch);
    void countUp(const TA3FIELDS &o);
    void countDown(const TA3FIELDS &o);
    void toBoards(const TA3ORDER &o, bool live);
    void afterRows();

    SameDayOrderModel *m_live;
    SameDayOrderModel *m_comp;
    DispatchBoards *m_boards = nullptr;
    std::function<qint64()> m_now;
    bool bA3Modify = false;
    BatchQueue<SameDayBatch> m_queue;
};

} // namespace kv::orders
