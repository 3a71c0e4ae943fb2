#pragma once
// Applies delivery-order batches to the board on the GUI thread. A load builds a whole batch from its
// reply pages, validates it and queues it in one step; the applier takes one batch per apply, in the
// order queued, and never drops one. A batch that fails is logged and the next is still applied.
// Sounds and receipts raised while a batch is applied run after it (never inside an apply), and an
// apply asked for during one is postponed, not dropped.

#include "foundation/system/services.h"
#include "orders/delivery/batchqueue.h"
#include "orders/delivery/orderbatch.h"
#include "orders/delivery/ordermodel.h"
#include "orders/delivery/orderservices.h"

#include <QObject>
#include <QQueue>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVarLengthArray>

#include <functional>
#include <optional>

namespace kv {
class PointerHold;
}

namespace kv::orders {

class DeliveryApplier : public QObject
{
    Q_OBJECT
public:
    DeliveryApplier(DeliveryOrderModel *live, DeliveryOrderModel *comp, QObject *parent = nullptr);

    void setEffects(OrderEffects *effects) { m_effects = effects; }
    OrderEffects *effects() const { return m_effects; } // the board's count refresh plays through it
    void setBoards(DispatchBoards *boards) { m_boards = boards; }
    // The open bundle window (null: none); it unregisters itself when it goes away.
    void setBundle(BundleUpkeep *bundle) { m_bundle = bundle; }
    BundleUpkeep *bundle() const { return m_bundle; }
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }
    // Called around every batch: the board stops its poll timer before and restarts it after (always).
    kv::Hook<void()> pausePoll{"board.pausePoll"}, resumePoll{"board.resumePoll"};
    // Called after a live batch to re-apply the board's filters.
    kv::Hook<void()> proc_Filter{"board.filter"};
    // Test seam: runs at the start of every batch's application (may throw). The program has nothing to do
    // there, so it stays unset and is no service.
    std::function<void(const OrderBatch &)> onApply;

    // Queues a whole batch and wakes the applier.
    void enqueue(OrderBatch batch);
    int pending() const { return m_queue.pending(); }
    bool isApplying() const { return m_queue.isApplying(); }

    // Applies the oldest queued batch now; false when there is none or an apply is running (then one
    // more apply is scheduled). The deferred effects run before this returns, after the apply.
    bool applyNext();

    // The requested orders waiting to be placed on the live grid (staging list).
    const TA1Orders &readyOrders() const { return m_ready; }
    DeliveryOrderModel *liveModel() const { return m_live; }
    DeliveryOrderModel *compModel() const { return m_comp; }

    // ---- Hold while the board's search box is edited ----
    // While held, queued batches wait in order (never dropped) and the rest of the poll goes on; release()
    // applies them. A hold ends by itself after maxHoldMs, so a caret left in a box never stops the orders.
    void hold();
    void release();
    bool isHeld() const { return m_queue.isHeld(); }
    int maxHoldMs = 30000;
    // Told when a hold starts or ends, so the board's other order batches wait alike.
    kv::Hook<void(bool held)> holdChanged{"board.holdChanged"};
    // ---- end of hold ----

    // The rows under the user's pointer (pointerhold.h): a batch that may move rows waits while the hold
    // holds and applies on its release. Which rows a batch removes, re-sorts or places above others is
    // known only as it is applied, so a batch waits whole (its changed cells too); a live batch of
    // changes that brings no rows moves nothing and goes on. Null: batches never wait for the pointer.
    void setPointerHold(kv::PointerHold *hold);

signals:
    void batchApplied(bool completed);
    void batchFailed(const QString &error);

private:
    struct Collect;
    class BatchClock;
    void A1Batch(const OrderBatch &batch, Collect &c);
    void A1CompAdd(const OrderBatch &batch);
    void A1ProcAdd(const OrderBatch &batch);
    void A1ProcOrder(const OrderBatch &batch, Collect &c, BatchClock &now);
    // Asks for what the rows of a batch of changed rows will touch, a few rows ahead of their turn.
    class BatchPrefetch
    {
    public:
        BatchPrefetch(const DeliveryOrderModel *live, const TA1Orders &ready) : m_live(live), m_ready(ready) {}
        // keys: the rows' numbers, count of them (kept, not copied).
        void start(const kv::KeyIndex::Key *keys, qsizetype count);
        // Row `row` is about to be taken.
        void next(qsizetype row);

    private:
        static constexpr qsizetype kAhead = 4;
        static constexpr int kNone = -1;
        // The record row i's position names, or null.
        const TA1ORDER *recordOf(qsizetype i) const;
        const DeliveryOrderModel *m_live;
        const TA1Orders &m_ready;
        const kv::KeyIndex::Key *m_keys = nullptr;
        // Each row's position once looked up: a live row (at least 0), kNone, or staged entry s as
        // kNone - 1 - s.
        QVarLengthArray<int, 256> m_at;
    };
    void A1ReadyOrder(bool incremental, Collect &c, BatchClock &now, bool onlyTouched = false,
                      const QList<DeliveryOrderModel::DecidedRow> *ahead = nullptr);
    void clearBoardWaiting();
    void runEffects(Collect &c);

    DeliveryOrderModel *m_live;
    DeliveryOrderModel *m_comp;
    OrderEffects *m_effects = nullptr;
    DispatchBoards *m_boards = nullptr;
    BundleUpkeep *m_bundle = nullptr;
    BundleUpkeep *openBundle() const { return m_bundle && m_bundle->isOpen() ? m_bundle : nullptr; }
    std::function<qint64()> m_now;
    TA1Orders m_ready;
    std::shared_ptr<Collect> m_collect; // sounds and receipts of the batch being applied
    BatchQueue<OrderBatch> m_queue;     // the board's batch queue, shared with the same-day applier
    QTimer *m_holdTimer = nullptr;      // ends a hold by itself

    // Ready pass of an incremental batch. What decides a staged request's place between two passes:
    // while none of it changed and no visibility test depends on the clock, the pass revisits only the
    // requests the batch's rows touched, so that a batch costs the same on any size of board.
    struct ReadyPassInputs
    {
        int liveRows = -1, readyList = -1, selBrCount = 0;
        bool boardOpen = false;
        QStringList selBr, selDvryType, selSt, selBrSt;
        QString userType, btob;
        bool operator==(const ReadyPassInputs &) const = default;
    };
    ReadyPassInputs readyPassInputs() const;
    ReadyPassInputs m_lastPass;
    // Order numbers of the batch's rows that may have left their order staged (repeats kept); a row that
    // takes its order off the staging list or never puts it there is not listed.
    QStringList m_touched;
    // The full load's staged requests decided as grid rows while their records were at hand, in the order
    // staged; the ready pass that follows places them without deciding again (see DecidedRow).
    QList<DeliveryOrderModel::DecidedRow> m_readyAhead;
};

} // namespace kv::orders
