#include "orders/sameday/samedayapplier.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/keptrows.h"
#include "foundation/records/pointerhold.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/params.h"
#include "orders/delivery/orderlists.h"
#include "orders/delivery/orderrecords.h"

#include <QDateTime>
#include <QSet>

namespace kv::orders {

namespace {

bool isFinished(const QString &status)
{
    return status == QLatin1String("4001") || status == QLatin1String("4002");
}

// Ends the grids' bulk changes and re-enables the panel also when the batch fails half-way. Only a grid
// that shows no rows is filled in one go; a grid that shows rows is written row by row (keptrows.h), so
// that its views keep the rows the user selected.
struct BulkGuard
{
    QList<SameDayOrderModel *> models;
    std::function<void()> done;
    explicit BulkGuard(QList<SameDayOrderModel *> m, std::function<void()> d) : done(std::move(d))
    {
        for (SameDayOrderModel *x : m) {
            if (x->rowCount() > 0)
                continue;
            x->beginBulk();
            models.append(x);
        }
    }
    ~BulkGuard()
    {
        for (SameDayOrderModel *x : models)
            x->endBulk();
        if (done)
            done();
    }
    BulkGuard(const BulkGuard &) = delete;
    BulkGuard &operator=(const BulkGuard &) = delete;
};

// A whole list written over a same-day grid: each of its items through write (the row of the order, -1
// for a new one; write adds and writes the row). A row the list keeps without an item of its own (a list
// cut short keeps the rows it does not list) goes through keep.
class ListRows : public kv::RefreshedRows
{
public:
    using Write = std::function<void(int row, const QStringList &values)>;
    using Keep = std::function<void(int row)>;
    ListRows(SameDayOrderModel *model, const QList<QStringList> &items, Write write, Keep keep)
        : m_model(model), m_items(items), m_write(std::move(write)), m_keep(std::move(keep))
    {
    }
    int count() const override { return m_model->rowCount(); }
    QString keyAt(int row) const override { return m_model->orderAt(row) ? m_model->orderAt(row)->ORD_NO : QString(); }
    void removeAt(int row) override { m_model->removeOrderAt(row); }
    void append(int item) override { m_write(-1, m_items.at(item)); }
    void writeAt(int row, int item) override
    {
        if (item < m_items.size())
            m_write(row, m_items.at(item));
        else
            m_keep(row);
    }

    // The keys of the list's items; for a list that is not whole, followed by the keys of the rows it does
    // not list, so that those rows stay as they are.
    static QStringList keys(const SameDayBatch &batch, const SameDayOrderModel *model)
    {
        QStringList k;
        k.reserve(batch.rows.size());
        for (const QStringList &values : batch.rows)
            k.append(values.value(0));
        if (!batch.whole) {
            const QSet<QString> listed(k.cbegin(), k.cend());
            for (int row = 0; row < model->rowCount(); ++row)
                if (const PA3Order o = model->orderAt(row); o && !listed.contains(o->ORD_NO))
                    k.append(o->ORD_NO);
        }
        return k;
    }

private:
    SameDayOrderModel *m_model;
    const QList<QStringList> &m_items;
    Write m_write;
    Keep m_keep;
};

} // namespace

SameDayBatchBuild buildA3Batch(const QString &proc, bool completed, const QString &stamp, const QStringList &pages)
{
    SameDayBatchBuild out;
    SameDayBatch batch;
    batch.completed = completed;
    batch.stamp = stamp;
    for (int p = 0; p < pages.size(); ++p) {
        const ServerReply reply = ServerReply::parse(pages.at(p), true);
        if (!reply.isValid()) {
            out.error = proc + QStringLiteral(" page ") + QString::number(p + 1) + QStringLiteral(" is not JSON");
            proc_WriteLog(out.error);
            return out;
        }
        if (!reply.isSuccess()) {
            proc_WriteLog(proc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            batch.whole = false;
        }
        for (int r = 0; r < reply.rowCount(1); ++r) {
            QStringList values =
                reply.rowIsObject(1, r) ? reply.rowColumns(1, r) : reply.rowText(1, r).split(kParamSep);
            const QString fault = a3RowFault(values);
            if (!fault.isEmpty()) {
                ++out.droppedRows;
                proc_WriteLog(proc + QStringLiteral(" row left out: ") + fault + QStringLiteral(" - ") +
                              values.value(0));
                continue;
            }
            batch.rows.append(std::move(values));
        }
    }
    out.batch = std::move(batch);
    return out;
}

void SameDayApplier::setPointerHold(kv::PointerHold *hold)
{
    if (!hold) {
        m_queue.mayApply = nullptr;
        return;
    }
    m_queue.mayApply = [hold](const SameDayBatch &batch) {
        const bool movesNothing = !batch.completed && !batch.stamp.isEmpty() && batch.rows.isEmpty();
        return movesNothing || hold->mayMove();
    };
    connect(hold, &kv::PointerHold::released, this, [this] { m_queue.wake(); });
}

SameDayApplier::SameDayApplier(SameDayOrderModel *live, SameDayOrderModel *comp, QObject *parent)
    : QObject(parent), m_live(live), m_comp(comp), m_now(&nowStamp),
      m_queue(this, QStringLiteral("A3Batch"), [this](const SameDayBatch &b) { A3Batch(b); })
{
    m_queue.pausePoll = [this] { kv::callService(pausePoll, "board.sameDayPausePoll"); };
    m_queue.resumePoll = [this] { kv::callService(resumePoll, "board.sameDayResumePoll"); };
    m_queue.applied = [this](const SameDayBatch &b, bool ok, const QString &error) {
        if (ok)
            emit batchApplied(b.completed);
        else
            emit batchFailed(error);
    };
}

void SameDayApplier::countUp(const TA3FIELDS &o)
{
    if (!o.GetMyOrder())
        return;
    ++iA3SameDayCount[0];
    const int b = sameDayBucket(o.ORD_STATUS_CD);
    if (b > 0)
        ++iA3SameDayCount[size_t(b)];
}

void SameDayApplier::countDown(const TA3FIELDS &o)
{
    if (!o.GetMyOrder())
        return;
    --iA3SameDayCount[0];
    const int b = sameDayBucket(o.ORD_STATUS_CD);
    if (b > 0)
        --iA3SameDayCount[size_t(b)];
}

void SameDayApplier::recount()
{
    iA3SameDayCount.fill(0);
    for (const PA3Order &o : m_live->orders().items())
        countUp(*o);
    for (const PA3Order &o : m_comp->orders().items())
        countUp(*o);
}

void SameDayApplier::toBoards(const TA3ORDER &o, bool live)
{
    const PA1Order a1 = proc_A3ToA1Order(o);
    proc_WkAddA1Order(a1);
    if (live)
        proc_SetA1ReadyOrder(a1, m_boards, m_now());
}

void SameDayApplier::afterRows()
{
    kv::callService(proc_SameDayCountView, "board.sameDayCountView");
    kv::callService(proc_A3Filter, "board.sameDayFilter");
}

void SameDayApplier::A3Batch(const SameDayBatch &batch)
{
    if (onApply)
        onApply(batch);
    bA3Modify = false;
    if (batch.completed) {
        A3CompAdd(batch);
        return;
    }
    if (batch.stamp.isEmpty())
        A3ProcAdd(batch);
    else
        A3ProcOrder(batch);
    if (!m_boards)
        return;
    // The map-less boards follow the same-day orders; the order-driven board does not.
    for (DispatchBoards::Kind k : {DispatchBoards::Classic, DispatchBoards::Map}) {
        if (!m_boards->isOpen(k))
            continue;
        if (!gb_WkFirstReadyData) {
            gb_WkFirstReadyData = true;
            TA1Orders none;
            SetWorkControlFirstReadyData(m_boards, none);
        }
        if (bA3Modify) {
            proc_WriteLog(QStringLiteral("A3Order : 2"));
            m_boards->writeChangedRiders(k);
            proc_WriteLog(QStringLiteral("A3Order : 3"));
        }
        break;
    }
}

void SameDayApplier::A3CompAdd(const SameDayBatch &batch)
{
    BulkGuard guard({m_comp, m_live}, [this] { afterRows(); });
    // Take out exactly what the completed rows counted before they are written again, so a reload never
    // counts a completed order twice.
    for (const PA3Order &o : m_comp->orders().items())
        countDown(*o);
    // The rows are written one by one; a repeated row is written once and counts once.
    const auto write = [this](int row, const QStringList &values) {
        auto order = std::make_shared<TA3ORDER>();
        proc_ParseA3Row(*order, values);
        order->ORD_TYPE = QStringLiteral("1");
        const int i = m_live->rowOf(order->ORD_NO);
        if (i >= 0) {
            countDown(*m_live->orderAt(i));
            m_live->removeOrderAt(i);
        }
        if (row < 0)
            row = m_comp->appendOrder(order);
        toBoards(*order, false);
        m_comp->setOrder(row, order);
        countUp(*order);
    };
    // A row kept by a list cut short counts again what it counted before.
    ListRows rows(m_comp, batch.rows, write, [this](int row) { countUp(*m_comp->orderAt(row)); });
    m_comp->refresh(rows, ListRows::keys(batch, m_comp));
}

void SameDayApplier::A3ProcAdd(const SameDayBatch &batch)
{
    BulkGuard guard({m_live}, [this] { afterRows(); });
    SAMEDAY_INFO.clear();
    // The whole list counts the live rows from nothing; the completed grid keeps its rows and so its counts.
    iA3SameDayCount.fill(0);
    for (const PA3Order &o : m_comp->orders().items())
        countUp(*o);
    bA3Modify = !batch.rows.isEmpty();
    // The rows are written one by one; a repeated row in a full list is written once and counts once.
    const auto write = [this](int row, const QStringList &values) {
        auto order = std::make_shared<TA3ORDER>();
        proc_ParseA3Row(*order, values);
        order->ORD_TYPE = QStringLiteral("1");
        if (row < 0)
            row = m_live->appendOrder(order);
        toBoards(*order, true);
        m_live->setOrder(row, order);
        countUp(*order);
    };
    // A row kept by a list cut short counts again, as the whole list counts from nothing.
    ListRows rows(m_live, batch.rows, write, [this](int row) { countUp(*m_live->orderAt(row)); });
    m_live->refresh(rows, ListRows::keys(batch, m_live));
}

void SameDayApplier::A3ProcOrder(const SameDayBatch &batch)
{
    BulkGuard guard({m_live, m_comp}, [this] { afterRows(); });
    for (const QStringList &values : batch.rows) {
        bA3Modify = true;
        int i = m_live->rowOf(values.at(0));
        PA3Order order;
        if (i < 0) {
            order = std::make_shared<TA3ORDER>();
            order->ORD_TYPE = QStringLiteral("1");
            order->OLD_ORDER.ORD_STATUS_CD = QStringLiteral("1001");
            order->OLD_ORDER.MOD_DATE =
                QDateTime::fromMSecsSinceEpoch(m_now()).addDays(-1).toString(QStringLiteral("yyyyMMddhhmmsszzz"));
        } else {
            order = m_live->orderAt(i);
            proc_SnapA3Order(order->OLD_ORDER, *order);
            if (!(values.at(68) > order->OLD_ORDER.MOD_DATE))
                continue; // not newer than what the row shows
        }
        proc_ParseA3Row(*order, values);
        toBoards(*order, true);

        if (!isFinished(order->ORD_STATUS_CD)) {
            if (i < 0) {
                // An order that comes back from the completed grid leaves it, with its count.
                const int j = m_comp->rowOf(order->ORD_NO);
                if (j >= 0) {
                    countDown(*m_comp->orderAt(j));
                    m_comp->removeOrderAt(j);
                }
                i = m_live->appendOrder(order);
                countUp(*order);
            } else if (order->GetChgStatus() != order->OLD_ORDER.GetChgStatus() ||
                       order->GetMyOrder() != order->OLD_ORDER.GetMyOrder()) {
                countDown(order->OLD_ORDER);
                countUp(*order);
            }
            m_live->setOrder(i, order);
            continue;
        }
        if (i >= 0) {
            countDown(order->OLD_ORDER);
            m_live->removeOrderAt(i);
        }
        int j = m_comp->rowOf(order->ORD_NO);
        if (j < 0) {
            j = m_comp->appendOrder(order);
            countUp(*order);
        } else {
            const PA3Order held = m_comp->orderAt(j);
            if (held != order) {
                proc_SnapA3Order(order->OLD_ORDER, *held);
                // What the completed row counted goes; the order counts with its new state.
                countDown(*held);
                countUp(*order);
            }
        }
        m_comp->setOrder(j, order);
    }
}

} // namespace kv::orders
