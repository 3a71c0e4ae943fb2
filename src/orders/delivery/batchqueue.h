#pragma once
// The board's batch queue: loads queue whole batches; the queue applies one batch per turn of the event
// loop, in the order queued, and never drops one. A batch whose application throws is logged and the
// next one is still applied; an apply asked for while one runs (window messages processed inside a
// batch) is postponed, not dropped. The poll timer is paused around every batch and always resumed.

#include "foundation/system/log.h"

#include <QObject>
#include <QQueue>
#include <QTimer>

#include <exception>
#include <functional>

namespace kv::orders {

template <typename Batch> class BatchQueue
{
public:
    // context: the object whose event loop applies batches (and whose deletion cancels pending turns);
    // name: the log name of a failing apply.
    BatchQueue(QObject *context, QString name, std::function<void(const Batch &)> apply)
        : m_context(context), m_name(std::move(name)), m_apply(std::move(apply))
    {
    }

    std::function<void()> pausePoll, resumePoll;
    // After each batch: ok false when it threw (error holds the message).
    std::function<void(const Batch &, bool ok, const QString &error)> applied;
    // Asked before the oldest batch is applied: false lets it wait, in order and never dropped, until
    // wake() (the rows under the user's pointer are held, pointerhold.h). Unset: every batch may apply.
    std::function<bool(const Batch &)> mayApply;

    void enqueue(Batch batch)
    {
        m_queue.enqueue(std::move(batch));
        schedule();
    }
    int pending() const { return int(m_queue.size()); }
    bool isApplying() const { return m_applying; }
    bool isEmpty() const { return m_queue.isEmpty(); }

    // While held, batches wait in order (never dropped); lifting the hold applies them again.
    void setHeld(bool held)
    {
        m_held = held;
        if (!held && !m_queue.isEmpty())
            schedule();
    }
    bool isHeld() const { return m_held; }
    // Looks again at a batch that mayApply let wait.
    void wake()
    {
        if (!m_queue.isEmpty())
            schedule();
    }

    // Applies the oldest batch now; false when there is none or an apply is running (then one more
    // apply is scheduled).
    bool applyNext()
    {
        if (m_applying) {
            schedule();
            return false;
        }
        if (m_held || m_queue.isEmpty() || (mayApply && !mayApply(m_queue.head())))
            return false;
        const Batch batch = m_queue.dequeue();
        m_applying = true;
        if (pausePoll)
            pausePoll();
        bool ok = true;
        QString error;
        try {
            m_apply(batch);
        } catch (const std::exception &e) {
            ok = false;
            error = QString::fromUtf8(e.what());
        } catch (...) {
            ok = false;
            error = QStringLiteral("unknown error");
        }
        if (!ok)
            proc_WriteLog(m_name + QStringLiteral(" Exception Err ") + error);
        m_applying = false;
        if (resumePoll)
            resumePoll();
        if (applied)
            applied(batch, ok, error);
        if (!m_queue.isEmpty())
            schedule();
        return true;
    }

private:
    void schedule()
    {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, m_context, [this] {
            m_scheduled = false;
            applyNext();
        });
    }

    QObject *m_context;
    QString m_name;
    std::function<void(const Batch &)> m_apply;
    QQueue<Batch> m_queue;
    bool m_applying = false;
    bool m_scheduled = false;
    bool m_held = false;
};

} // namespace kv::orders
