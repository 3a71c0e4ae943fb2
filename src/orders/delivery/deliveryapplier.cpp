#include "orders/delivery/deliveryapplier.h"

#include "foundation/records/pointerhold.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/replies/pagerows.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/orderlists.h"
#include "orders/delivery/orderrecords.h"

#include <QDateTime>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace kv::orders {

namespace {

// The store rows of the codes a batch meets, by the code's bytes: a load meets the same stores thousands
// of times, and while a batch is applied the store list only grows, so a code keeps its row. Short ASCII
// codes (at most 7 bytes) are remembered in a table of 2^Bits slots, each code in the first free slot from
// its hash's (a code once remembered stays, so codes whose hashes meet do not push each other out); any
// other code, or one met when the slots near its place are taken, is looked up every time.
template <int Bits> class StoreRows
{
public:
    int rowOf(QByteArrayView code)
    {
        const quint64 key = kv::shortAsciiKey(code, 7);
        if (!key)
            return storeIndex(kv::sharedShortText(code));
        const size_t home = size_t((key * 0x9E3779B97F4A7C15ULL) >> (64 - kBits));
        for (size_t probe = 0; probe < kProbes; ++probe) {
            Slot &slot = m_slots[(home + probe) & (m_slots.size() - 1)];
            if (slot.key == key)
                return slot.row;
            if (slot.key == 0) {
                slot.key = key;
                slot.row = storeIndex(kv::sharedShortText(code));
                return slot.row;
            }
        }
        return storeIndex(kv::sharedShortText(code));
    }

private:
    struct Slot
    {
        quint64 key = 0; // 0 is no key (see shortAsciiKey)
        int row = -1;
    };
    static constexpr int kBits = Bits;
    static constexpr size_t kProbes = 16;
    std::array<Slot, 1 << kBits> m_slots{};
};

const QChar kEntrySep(0x02);

// Whether the text is the ASCII text, compared where both lie.
bool isAscii(const QString &s, const char *ascii)
{
    const auto *const u = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    for (qsizetype k = 0; k < n; ++k) {
        if (!ascii[k] || u[k] != char16_t(static_cast<unsigned char>(ascii[k])))
            return false;
    }
    return !ascii[n];
}

bool in(const QString &s, std::initializer_list<const char *> items)
{
    for (const char *i : items) {
        if (isAscii(s, i))
            return true;
    }
    return false;
}

QChar userKind()
{
    return kv::userKind(USER_INFO.USER_TYPE_CD);
}

// Sounds other than a status change back to "received" are only for orders of the checked paths when
// the user is a call-centre agent.
bool pathRule(const TA1ORDER &o)
{
    return userKind() != QLatin1Char('1') || gsl_SelPathCd.contains(o.ORD_PATH_CD());
}

enum class PrintRule
{
    St1001,
    St2001,
    St1002
};

} // namespace

// The applier's clock read once for a pass over the rows, when a row first needs it (every reading checks
// the time-zone file; a batch without rows reads none).
class DeliveryApplier::BatchClock
{
public:
    explicit BatchClock(const std::function<qint64()> &now) : m_now(now) {}
    qint64 operator()()
    {
        if (!m_at)
            m_at = m_now();
        return *m_at;
    }

private:
    const std::function<qint64()> &m_now;
    std::optional<qint64> m_at;
};

struct DeliveryApplier::Collect
{
    QStringList print, accept, baecha, start, finish;
    void addPrints(const TA1ORDER &o, PrintRule rule, bool onlyWhenAddNoChanged = false);
};

void DeliveryApplier::Collect::addPrints(const TA1ORDER &o, PrintRule rule, bool onlyWhenAddNoChanged)
{
    const bool dvry = o.GetDvryOrder();
    const bool addNoChanged = o.ORD_TODAY_ADD_NO != o.OLD_ORDER.ORD_TODAY_ADD_NO;
    for (int k = 0; k < int(PRINT_SET.size()); ++k) {
        const TPRINT_SET &p = PRINT_SET[size_t(k)];
        if (!p.Use_yn || p.PRT_TYPE != QLatin1String("0"))
            continue;
        QString setting;
        switch (rule) {
        case PrintRule::St1001:
            setting = dvry ? p.PRT_ST_1001.str() : p.TPRT_ST_1001.str();
            break;
        case PrintRule::St2001:
            setting = dvry ? p.PRT_ST_2001.str() : p.TPRT_ST_2001.str();
            break;
        case PrintRule::St1002:
            setting = dvry ? p.PRT_ST_1002.str() : p.TPRT_ST_1002.str();
            break;
        }
        if (setting != QLatin1String("1"))
            continue;
        if (rule == PrintRule::St1002) {
            // A modification prints always ("1") or only when the goods changed ("2").
            const QString when = dvry ? p.PRT_ST_1002_1.str() : p.TPRT_ST_1002_1.str();
            if (!(when == QLatin1String("1") || (when == QLatin1String("2") && addNoChanged)))
                continue;
        } else if (onlyWhenAddNoChanged && !addNoChanged) {
            continue;
        }
        print.append(QString::number(k) + kEntrySep + o.ORD_NO() + kEntrySep + o.DERIVED().addr() + kEntrySep +
                     QString::number(o.ORD_CU_END_CNT) + kEntrySep + o.ORD_ST_NAME());
    }
}

namespace {

// Asks for a row's lines ahead of its turn, so that reading its values finds them in the cache.
void prefetchRow(const kv::PackedRow &row)
{
    const QByteArray &b = row.buffer();
    const char *const end = b.constData() + b.size();
    for (const char *line = b.constData(); line < end; line += 64)
        __builtin_prefetch(line);
}

// Asks for a record's lines ahead of its turn.
void prefetchRecord(const TA1ORDER *rec)
{
    if (!rec)
        return;
    const char *const r = reinterpret_cast<const char *>(rec);
    for (size_t line = 0; line < sizeof(TA1ORDER); line += 64)
        __builtin_prefetch(r + line);
}

// The record of the batch's row `at`: the one made as its page was read, when the batch alone holds it
// (proc_ReadA1Row done; the delivery group is set now), else a fresh one read from the row here.
PA1Order recordOfRow(const OrderBatch &batch, qsizetype at)
{
    // (A copy of the batch shares its list of records, not each record.)
    if (batch.records.size() == batch.rows.size() && batch.records.isDetached()) {
        const PA1Order &made = batch.records.at(at);
        if (made && made.use_count() == 1) {
            proc_SetA1ShareGroup(*made);
            return made;
        }
    }
    auto rec = std::make_shared<TA1ORDER>();
    proc_ParseA1Row(*rec, batch.rows.at(at));
    return rec;
}

} // namespace

DeliveryApplier::DeliveryApplier(DeliveryOrderModel *live, DeliveryOrderModel *comp, QObject *parent)
    : QObject(parent), m_live(live), m_comp(comp), m_now(&nowStamp),
      m_queue(this, QStringLiteral("A1Batch"), [this](const OrderBatch &batch) {
          m_collect = std::make_shared<Collect>();
          if (onApply)
              onApply(batch);
          A1Batch(batch, *m_collect);
      })
{
    m_queue.pausePoll = [this] { kv::callService(pausePoll, "board.pausePoll"); };
    m_queue.resumePoll = [this] { kv::callService(resumePoll, "board.resumePoll"); };
    // Sounds and receipts run after the batch and after the poll resumed, never inside an apply.
    m_queue.applied = [this](const OrderBatch &batch, bool ok, const QString &error) {
        const std::shared_ptr<Collect> c = std::move(m_collect);
        if (c)
            runEffects(*c);
        if (m_bundle)
            m_bundle->afterBatch();
        if (ok)
            emit batchApplied(batch.completed);
        else
            emit batchFailed(error);
    };
}

void DeliveryApplier::enqueue(OrderBatch batch)
{
    m_queue.enqueue(std::move(batch));
}

void DeliveryApplier::setPointerHold(kv::PointerHold *hold)
{
    if (!hold) {
        m_queue.mayApply = nullptr;
        return;
    }
    m_queue.mayApply = [hold](const OrderBatch &batch) {
        const bool movesNothing = !batch.completed && !batch.stamp.isEmpty() && batch.rows.isEmpty();
        return movesNothing || hold->mayMove();
    };
    connect(hold, &kv::PointerHold::released, this, [this] { m_queue.wake(); });
}

void DeliveryApplier::hold()
{
    if (!m_holdTimer) {
        m_holdTimer = new QTimer(this);
        m_holdTimer->setSingleShot(true);
        connect(m_holdTimer, &QTimer::timeout, this, [this] {
            proc_WriteLog(QStringLiteral("A1Batch hold ended after ") + QString::number(maxHoldMs) +
                          QStringLiteral(" ms"));
            release();
        });
    }
    m_queue.setHeld(true);
    m_holdTimer->start(maxHoldMs);
    kv::callService(holdChanged, "board.holdChanged", true);
}

void DeliveryApplier::release()
{
    if (m_holdTimer)
        m_holdTimer->stop();
    if (!m_queue.isHeld())
        return;
    m_queue.setHeld(false);
    kv::callService(holdChanged, "board.holdChanged", false);
}

bool DeliveryApplier::applyNext()
{
    return m_queue.applyNext();
}

void DeliveryApplier::A1Batch(const OrderBatch &batch, Collect &c)
{
    // One clock reading per model for the whole batch, released however the batch ends.
    struct ClockHold
    {
        DeliveryOrderModel *live, *comp;
        ClockHold(DeliveryOrderModel *l, DeliveryOrderModel *c) : live(l), comp(c)
        {
            live->holdClock();
            comp->holdClock();
        }
        ~ClockHold()
        {
            live->releaseClock();
            comp->releaseClock();
        }
        ClockHold(const ClockHold &) = delete;
        ClockHold &operator=(const ClockHold &) = delete;
    } hold(m_live, m_comp);
    if (batch.completed) {
        A1CompAdd(batch);
        return;
    }
    // Compared before this batch's own rows change the board.
    const bool sameBoard = gi_SelBrCount != 1 && readyPassInputs() == m_lastPass;
    m_touched.clear();
    if (batch.stamp.isEmpty()) {
        A1ProcAdd(batch);
        BatchClock readyNow(m_now);
        A1ReadyOrder(false, c, readyNow, false, &m_readyAhead);
        m_readyAhead.clear();
    } else {
        // A batch of changed rows decides its rows and its staged requests at one clock reading.
        BatchClock now(m_now);
        A1ProcOrder(batch, c, now);
        A1ReadyOrder(true, c, now, sameBoard);
    }
    if (batch.stamp.isEmpty()) {
        if (BundleUpkeep *b = openBundle())
            b->upkeepKeepOnly(m_live->orders());
    }
    m_touched.clear();
    m_lastPass = readyPassInputs();

    using K = DispatchBoards::Kind;
    // The order-driven board re-checks the strip orders this batch touched.
    if (m_boards && m_boards->isOpen(K::OrderDriven))
        m_boards->redrawChangedStripOrders();
    if (m_boards) {
        for (K k : {K::Classic, K::Map, K::OrderDriven}) {
            if (!m_boards->isOpen(k))
                continue;
            // The order-driven board is served for branch-delivery users and users of kind 7 only.
            if (k == K::OrderDriven && USER_INFO.BR_DVRY_YN.str() != QLatin1String("Y") &&
                !USER_INFO.USER_TYPE_CD.str().startsWith(QLatin1Char('7')))
                break;
            // A board opened since the last batch first gets the whole set of waiting orders.
            bool &first = k == K::OrderDriven ? gb_WkFirstReadyDataO : gb_WkFirstReadyData;
            if (!first) {
                first = true;
                SetWorkControlFirstReadyData(m_boards, m_live->orders());
            }
            if (k == K::Map) {
                // The map board follows every changed order and every rider brought: both steps, in this
                // order, or neither.
                if (!batch.rows.isEmpty() || !gsl_WkRefresh.isEmpty()) {
                    m_boards->writeChangedRiders(k);
                    m_boards->writeBroughtRiders(k);
                }
                break;
            }
            if (!gsl_WkRefresh.isEmpty())
                m_boards->writeBroughtRiders(k);
            // The order-driven board follows every changed order, the classic board the changed riders.
            if (k == K::OrderDriven ? !batch.rows.isEmpty() : !gsl_WkOrdChanged.isEmpty())
                m_boards->writeChangedRiders(k);
            if (k == K::OrderDriven && !gsl_WkPosChange.isEmpty())
                m_boards->redrawMovedRiders();
            break;
        }
    }
    kv::callService(proc_Filter, "board.filter");
}

void DeliveryApplier::runEffects(Collect &c)
{
    if (!c.print.isEmpty()) {
        if (USER_INFO.DATA_STATUS == QLatin1String("1")) {
            for (int i = 0; i < c.print.size(); ++i) {
                const QString &e = c.print.at(i);
                proc_WriteLog(QStringLiteral("PRT[") + QString::number(i) + QStringLiteral("]:") + e.mid(2));
                bool isDigit = false;
                const int prt = e.left(1).toInt(&isDigit);
                if (m_effects)
                    m_effects->printReceipt(e.mid(2), 1, isDigit ? prt : 0);
            }
        } else {
            proc_WriteLog(QStringLiteral("STATUS :[") + USER_INFO.DATA_STATUS.str() +
                          QStringLiteral("] CASH MINUS NOT PRTING[0]:"));
        }
    }
    if (!m_effects)
        return;
    if (!c.accept.isEmpty() && USER_SET.Alam_1001 == QLatin1String("1"))
        m_effects->playSound(3);
    if (!c.baecha.isEmpty() && USER_SET.Alam_3001 == QLatin1String("1"))
        m_effects->playSound(7);
    if (!c.start.isEmpty() && USER_SET.Alam_3003 == QLatin1String("1"))
        m_effects->playSound(5);
    if (!c.finish.isEmpty() && USER_SET.Alam_4001 == QLatin1String("1"))
        m_effects->playSound(4);
}

void DeliveryApplier::A1CompAdd(const OrderBatch &batch)
{
    QList<PA1Order> comp;
    QSet<QString> seen;
    QList<int> leaveLive;
    const qint64 now = m_now();
    for (qsizetype at = 0; at < batch.rows.size(); ++at) {
        const PA1Order rec = recordOfRow(batch, at);
        rec->set(A1::ORD_TYPE, QStringLiteral("0"));
        if (isVisible(*rec, now) && !seen.contains(rec->ORD_NO())) {
            seen.insert(rec->ORD_NO());
            storeIndex(rec->ORD_ST_CODE());
            refreshDerived(*rec);
            comp.append(rec);
        } else {
            const int r = m_live->rowOf(rec->ORD_NO());
            if (r >= 0) {
                proc_WriteLog(QStringLiteral("DEL : ") + rec->ORD_NO() + QStringLiteral(", iRow : ") +
                              QString::number(r));
                leaveLive.append(r);
                if (BundleUpkeep *b = openBundle())
                    b->upkeepRemove(rec->ORD_NO(), false, false);
            }
        }
    }
    m_live->removeOrders(leaveLive);
    m_comp->resetOrders(comp);
}

void DeliveryApplier::A1ProcAdd(const OrderBatch &batch)
{
    // A full rebuild of the delivery orders: the ready-order list keeps the same-day entries that the
    // same-day applier put there.
    m_ready.clear();
    m_readyAhead.clear();
    for (int i = go_A1Orders.count() - 1; i >= 0; --i) {
        const PA1Order o = go_A1Orders.at(i);
        if (!o || o->ORD_TYPE() != QLatin1String("1")) {
            go_A1Orders.removeAt(i);
            gsl_A1OrdNo.removeAt(i);
        }
    }
    // Without same-day entries the list holds only what this load puts there, each number once: a
    // number met for the first time is not listed.
    const bool sameDayListed = !go_A1Orders.isEmpty();
    clearBoardWaiting();
    m_comp->resetOrders({});
    // Each row is taken all the way (record, lists, grid row) while its record is fresh in the cache.
    DeliveryOrderModel::Reload live(m_live, batch.rows.size());
    // Every number taken, to its grid row (-1: a staged request). Its grid part becomes the grid's index,
    // so that a number is hashed once for both.
    kv::KeyIndex seen;
    const qint64 now = m_now();
    seen.reserve(batch.rows.size());
    StoreRows<10> stores;
    // The rows two ahead are fetched whole; the next row's number, fetched with it, is keyed a row ahead
    // and its slot in the index fetched, so that taking it finds both at hand.
    const qsizetype rows = batch.rows.size();
    const auto keyAt = [&](qsizetype at) {
        const kv::KeyIndex::Key k = kv::KeyIndex::keyOf(batch.rows.at(at).value(0));
        if (k.fits())
            seen.prefetch(k);
        return k;
    };
    // Records made as the pages were read are fetched with their rows.
    const bool made = batch.records.size() == rows;
    for (qsizetype at = 0; at < std::min<qsizetype>(rows, 2); ++at) {
        prefetchRow(batch.rows.at(at));
        if (made)
            prefetchRecord(batch.records.at(at).get());
    }
    kv::KeyIndex::Key next = rows ? keyAt(0) : kv::KeyIndex::Key();
    for (qsizetype at = 0; at < rows; ++at) {
        if (at + 2 < rows) {
            prefetchRow(batch.rows.at(at + 2));
            if (made)
                prefetchRecord(batch.records.at(at + 2).get());
        }
        kv::KeyIndex::Key key = next;
        if (at + 1 < rows)
            next = keyAt(at + 1);
        const PA1Order rec = recordOfRow(batch, at);
        if (!isVisible(*rec, now))
            continue;
        // The number as the record holds it (the row's first value): decoded once, shared by the set. The
        // first visible row of a number wins. Bytes that are not ASCII are keyed by their text.
        const bool request = in(rec->ORD_STATUS_CD(), {"2001", "2002"});
        if (!key.fits())
            key = kv::KeyIndex::keyOf(rec->ORD_NO());
        if (!seen.insertNew(key, rec->ORD_NO(), request ? -1 : live.count()))
            continue;
        const int store = stores.rowOf(rec->utf8(A1::ORD_ST_CODE));
        rec->set(A1::ORD_TYPE, QStringLiteral("0"));
        refreshDerived(*rec);
        proc_WkAddA1Order(rec);
        proc_SetA1ReadyOrder(rec, m_boards, now, !sameDayListed);
        if (request) {
            m_ready.add(rec);
            m_readyAhead.append(m_live->decideAhead(rec, store));
        } else {
            if (orderBoardKept(m_boards)) {
                if (in(rec->ORD_STATUS_CD(), {"3001", "3003"}))
                    m_boards->drawRiderOrder(rec, 1);
                else
                    m_boards->eraseRiderOrder(rec->ORD_ST_CODE(), QString::number(rec->ORD_TODAY_ALL_NO));
            }
            live.addUnindexed(rec, store);
        }
    }
    // The staged requests were all taken in this loop (the list was emptied first): their numbers leave.
    for (const QString &ordNo : m_ready.keys())
        seen.remove(ordNo);
    live.commit(std::move(seen));
}

// A batch's orders were read a while ago and are out of the cache: taking the rows one by one would pay
// each row's misses one after the other (the index slot, the list entry, the record, its texts). While a
// row is taken, the rows after it are fetched a stage each: the index slots of the fourth row ahead, the
// list entry and grid row of the third, the record of the second, the previous state and the whole row
// of the next, so that every line has a whole row's time to arrive and only a few dozen are asked for at
// once. Nothing is changed: positions are taken as the index holds them, which may be out of date
// after removals (then only the wrong lines are fetched).
void DeliveryApplier::BatchPrefetch::start(const kv::KeyIndex::Key *keys, qsizetype count)
{
    m_keys = keys;
    m_at.resize(count);
    std::fill(m_at.begin(), m_at.end(), kNone);
    for (qsizetype i = -kAhead; i < 0; ++i)
        next(i);
}

const TA1ORDER *DeliveryApplier::BatchPrefetch::recordOf(qsizetype i) const
{
    // The lists change while the batch is taken: the position is read again from the list as it is now.
    const int at = m_at[i];
    const TA1Orders &list = at >= 0 ? m_live->orders() : m_ready;
    const int pos = at >= 0 ? at : kNone - at - 1;
    return at != kNone && pos < list.count() ? list.items().at(pos).get() : nullptr;
}

void DeliveryApplier::BatchPrefetch::next(qsizetype row)
{
    const qsizetype n = m_at.size();
    if (const qsizetype i = row + 4; i >= 0 && i < n) {
        m_live->orders().prefetch(m_keys[i]);
        m_ready.prefetch(m_keys[i]);
        go_A1Orders.prefetch(m_keys[i]);
    }
    if (const qsizetype i = row + 3; i >= 0 && i < n) {
        const TA1Orders &live = m_live->orders();
        if (const int r = live.hintOf(m_keys[i]); r >= 0) {
            m_live->prefetchRow(r);
            m_at[i] = r;
        } else if (const int s = m_ready.hintOf(m_keys[i]); s >= 0) {
            __builtin_prefetch(m_ready.items().constData() + s);
            m_at[i] = kNone - 1 - s;
        }
    }
    if (const qsizetype i = row + 2; i >= 0 && i < n) {
        if (const char *const b = reinterpret_cast<const char *>(recordOf(i))) {
            for (size_t k = 0; k < sizeof(TA1ORDER); k += 64)
                __builtin_prefetch(b + k);
            __builtin_prefetch(b + sizeof(TA1ORDER) - 1);
        }
    }
    if (const qsizetype i = row + 1; i >= 0 && i < n) {
        if (const TA1ORDER *o = recordOf(i))
            o->prefetchTexts();
    }
}

void DeliveryApplier::A1ProcOrder(const OrderBatch &batch, Collect &c, BatchClock &now)
{
    QStringList slDel;
    std::optional<QString> dayBefore; // the previous state's stamp of a new order, made once per batch
    // Each row's number keyed once for every look-up of it.
    QVarLengthArray<kv::KeyIndex::Key, 256> keys(batch.rows.size());
    for (qsizetype i = 0; i < batch.rows.size(); ++i)
        keys[i] = kv::KeyIndex::keyOf(batch.rows.at(i).value(0));
    BatchPrefetch ahead{m_live, m_ready};
    ahead.start(keys.constData(), keys.size());
    StoreRows<6> stores; // a batch of changes meets a few stores
    // The rows written in this pass tell the views together after it, however the pass ends.
    struct NoticeHold
    {
        DeliveryOrderModel *live, *comp;
        NoticeHold(DeliveryOrderModel *l, DeliveryOrderModel *c) : live(l), comp(c)
        {
            live->holdRowNotices();
            comp->holdRowNotices();
        }
        ~NoticeHold()
        {
            live->releaseRowNotices();
            comp->releaseRowNotices();
        }
        NoticeHold(const NoticeHold &) = delete;
        NoticeHold &operator=(const NoticeHold &) = delete;
    };
    std::optional<NoticeHold> notices(std::in_place, m_live, m_comp);
    for (qsizetype row = 0; row < batch.rows.size(); ++row) {
        ahead.next(row);
        const kv::PackedRow &v = batch.rows.at(row);
        const kv::KeyIndex::Key &key = keys[row];
        const QByteArrayView number = v.value(0);
        int r = m_live->rowOf(key, number);
        // The number as the grid's record holds it (the same text, under which the list keeps it) when the
        // order is on the grid: not decoded again. The record's lines are fetched ahead (BatchPrefetch), the
        // list's numbers are not.
        const TA1ORDER *const held = r >= 0 && !number.isEmpty() ? m_live->orders().items().at(r).get() : nullptr;
        const QString ordNo = held                          ? held->ORD_NO()
                              : r >= 0 && !number.isEmpty() ? m_live->orders().keys().at(r)
                                                            : v.text(0);
        if (!slDel.isEmpty() && slDel.contains(ordNo)) {
            // A second row of an order already leaving the live grid in this batch: take the row off
            // now, so that its record (which the completed grid may share) is not overwritten in place.
            slDel.removeAll(ordNo);
            proc_WriteLog(QStringLiteral("DEL : ") + ordNo + QStringLiteral(", iRow : ") + QString::number(r));
            m_live->removeOrderAt(r);
            r = m_live->rowOf(key, number);
        }
        const bool onGrid = r >= 0;
        // An order already held (on the live grid, or staged as a request) is updated in place, so its
        // previous state is real and every newer row replaces the staged record.
        // The staging list does not change before this row's branch below: one look-up serves both.
        const int staged = m_ready.isEmpty() ? -1 : m_ready.indexOf(key, number);
        PA1Order rec = onGrid ? m_live->orderAt(r) : m_ready.at(staged);
        if (rec) {
            proc_SnapA1Order(rec->OLD_ORDER, *rec);
            if (!(v.value(int(A1::MOD_DATE_STAMP)) > rec->utf8(A1::MOD_DATE_STAMP))) {
                m_touched.append(ordNo); // it may be staged
                continue;
            }
        } else {
            rec = std::make_shared<TA1ORDER>();
            rec->OLD_ORDER.set(A1Old::ORD_STATUS_CD, QStringLiteral("0"));
            if (!dayBefore)
                dayBefore = kv::formatDateTime(kv::wallNow().addDays(-1), QStringLiteral("yyyymmddhhnnsszzz"));
            rec->OLD_ORDER.set(A1Old::MOD_DATE_STAMP, *dayBefore);
        }
        proc_ParseA1Row(*rec, v);
        const bool vis = isVisible(*rec, now());
        const int store = stores.rowOf(rec->utf8(A1::ORD_ST_CODE));
        if (rec->OLD_ORDER.isEmpty(A1Old::EA_LAT_Y))
            rec->OLD_ORDER.setUtf8(A1Old::EA_LAT_Y, rec->utf8(A1::EA_LAT_Y));
        if (rec->OLD_ORDER.isEmpty(A1Old::EA_LNG_X))
            rec->OLD_ORDER.setUtf8(A1Old::EA_LNG_X, rec->utf8(A1::EA_LNG_X));
        rec->set(A1::ORD_TYPE, QStringLiteral("0"));
        refreshDerived(*rec);
        proc_WkAddA1Order(rec);
        // The row's number is the record's (the row was just read into it), keyed above.
        proc_SetA1ReadyOrder(rec, m_boards, now(), key, number);
        const QString status = rec->ORD_STATUS_CD();
        const bool statusChanged = !kv::sameText(status, rec->OLD_ORDER.utf8(A1Old::ORD_STATUS_CD));

        if (!in(status, {"2001", "2002", "4001", "4002"})) {
            if (!in(status, {"3001", "3003"}))
                takeOffOrderBoard(m_boards, *rec);
            if (staged >= 0)
                m_ready.removeAt(staged);
            if (vis) {
                if (orderBoardKept(m_boards)) {
                    if (in(status, {"3001", "3003"}))
                        m_boards->drawRiderOrder(rec, onGrid ? 2 : 1);
                    else
                        m_boards->eraseRiderOrder(rec->ORD_ST_CODE(), QString::number(rec->ORD_TODAY_ALL_NO));
                    // A dispatched order leaves the waiting grid; its pin stays as a dispatched one.
                    takeOffOrderBoard(m_boards, *rec, false);
                }
                if (!onGrid) {
                    m_live->appendOrder(rec, store);
                    if (in(status, {"1001", "1002", "1007"})) {
                        if (rec->ORD_DATA_YN() != QLatin1String("Y"))
                            c.addPrints(*rec, PrintRule::St1001);
                        if (pathRule(*rec))
                            c.accept << ordNo;
                    } else if (status == QLatin1String("3001") && pathRule(*rec)) {
                        c.baecha << ordNo;
                    } else if (status == QLatin1String("3003") && pathRule(*rec)) {
                        c.start << ordNo;
                    }
                } else {
                    if (statusChanged) {
                        if (status == QLatin1String("1001")) {
                            if (rec->ORD_DATA_YN() != QLatin1String("Y"))
                                c.addPrints(*rec, PrintRule::St1001, true);
                            c.accept << ordNo;
                        } else if (status == QLatin1String("3001") && pathRule(*rec)) {
                            c.baecha << ordNo;
                        } else if (status == QLatin1String("3003") && pathRule(*rec)) {
                            c.start << ordNo;
                        }
                    } else if (!rec->MOD_DATE_STAMP().contains(rec->ORD_DATE()) && rec->GetMyOrder() &&
                               rec->ORD_DATA_YN() != QLatin1String("Y")) {
                        c.addPrints(*rec, PrintRule::St1002);
                    }
                    // The grid row's own record, rewritten in place (found by its number).
                    if (m_live->orders().items().at(r) == rec)
                        m_live->rewriteOrder(r, store);
                    else
                        m_live->setOrder(r, rec, store);
                }
                if (BundleUpkeep *b = openBundle())
                    b->upkeepUpdate(rec);
            } else if (onGrid) {
                slDel << ordNo;
            }
        } else if (in(status, {"2001", "2002"})) {
            m_touched.append(ordNo); // the one way to the staging list
            bool stays = vis;
            if (stays && userKind() == QLatin1Char('7') && USER_INFO.BTOB_YN == QLatin1String("Y") &&
                rec->BTOB_DVRY_TYPE_CD().isEmpty())
                stays = gsl_SelBrCode.contains(rec->ORD_BR_CODE());
            if (onGrid && !stays)
                slDel << ordNo;
            // The staged record always follows the newest row of its order, visible or not.
            if (staged >= 0)
                m_ready.replace(staged, rec);
            else if (stays)
                m_ready.add(rec);
        } else {
            if (onGrid) {
                slDel << ordNo;
                if (status == QLatin1String("4001") && statusChanged && pathRule(*rec))
                    c.finish << ordNo;
            }
            // A finished order is no longer a request waiting to be placed.
            if (staged >= 0)
                m_ready.removeAt(staged);
            takeOffOrderBoard(m_boards, *rec);
            if (BundleUpkeep *b = openBundle())
                b->upkeepRemove(ordNo, true, false);
            const int cr = m_comp->rowOf(ordNo);
            if (cr >= 0) {
                if (vis)
                    m_comp->setOrder(cr, rec);
                else
                    m_comp->removeOrderAt(cr);
            } else if (vis) {
                m_comp->appendOrder(rec);
            }
        }
    }

    notices.reset();
    if (!slDel.isEmpty()) {
        QList<int> rows;
        for (const QString &ordNo : std::as_const(slDel)) {
            const int r = m_live->rowOf(ordNo);
            proc_WriteLog(QStringLiteral("DEL : ") + ordNo + QStringLiteral(", iRow : ") + QString::number(r));
            if (r >= 0) {
                rows << r;
                if (BundleUpkeep *b = openBundle())
                    b->upkeepRemove(ordNo, true, true);
            }
            const int s = m_ready.indexOf(ordNo);
            if (s >= 0)
                m_ready.removeAt(s);
        }
        m_live->removeOrders(rows);
    }
}

DeliveryApplier::ReadyPassInputs DeliveryApplier::readyPassInputs() const
{
    using K = DispatchBoards::Kind;
    ReadyPassInputs in;
    in.liveRows = m_live->rowCount();
    in.readyList = go_A1Orders.count();
    in.selBrCount = gi_SelBrCount;
    in.boardOpen =
        m_boards && (m_boards->isOpen(K::Classic) || m_boards->isOpen(K::Map) || m_boards->isOpen(K::OrderDriven));
    in.selBr = gsl_SelBrCode;
    in.selDvryType = gsl_SelDvryTypeCd;
    in.selSt = gsl_SelStCode;
    in.selBrSt = gsl_SelBrStCode;
    in.userType = USER_INFO.USER_TYPE_CD.str();
    in.btob = USER_INFO.BTOB_YN.str();
    return in;
}

void DeliveryApplier::A1ReadyOrder(bool incremental, Collect &c, BatchClock &now, bool onlyTouched,
                                   const QList<DeliveryOrderModel::DecidedRow> *ahead)
{
    QList<PA1Order> staged;
    if (onlyTouched && !m_lastPass.boardOpen) {
        // The others stand as the last pass left them: same record, same visibility, same grid row. An
        // order with several rows in the batch is revisited once.
        QList<int> at;
        if (!m_ready.isEmpty()) {
            for (const QString &ordNo : std::as_const(m_touched)) {
                const int i = m_ready.indexOf(ordNo);
                if (i >= 0)
                    at << i;
            }
        }
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (const int i : std::as_const(at))
            staged << m_ready.at(i);
    } else {
        staged = m_ready.items();
    }
    // The requests placed on the grid join it as one block of rows; a number met again finds its row.
    DeliveryOrderModel::Append placed(m_live);
    if (!incremental)
        placed.reserve(staged.size()); // a full load places nearly all it staged
    // The staged records were made a while ago: each is asked for ahead of its turn, its number's
    // characters once the record itself has come.
    constexpr qsizetype kRecordAhead = 8, kNumberAhead = 4;
    const auto prefetchStaged = [&staged](qsizetype k) {
        if (k < staged.size())
            prefetchRecord(staged.at(k).get());
    };
    for (qsizetype k = 0; k < kRecordAhead; ++k)
        prefetchStaged(k);
    for (qsizetype k = 0; k < staged.size(); ++k) {
        const PA1Order &rec = staged.at(k);
        prefetchStaged(k + kRecordAhead);
        if (k + kNumberAhead < staged.size() && staged.at(k + kNumberAhead))
            __builtin_prefetch(staged.at(k + kNumberAhead)->ORD_NO().constData());
        try {
            if (placed.holds(rec->ORD_NO()))
                placed.commit();
            const int r = m_live->rowOf(rec->ORD_NO());
            const bool vis = isVisible(*rec, now());
            proc_SetA1ReadyOrder(rec, m_boards, now());
            const QString prev = rec->OLD_ORDER.ORD_STATUS_CD();
            if (vis) {
                if (orderBoardKept(m_boards) && !rec->OLD_ORDER.ORD_NO().isEmpty() &&
                    m_boards->waitingRow(DispatchBoards::OrderDriven, rec->ORD_NO()) >= 0 &&
                    (rec->EA_LNG_X() != rec->OLD_ORDER.EA_LNG_X() || rec->EA_LAT_Y() != rec->OLD_ORDER.EA_LAT_Y()))
                    m_boards->drawWaitingOrder(DispatchBoards::OrderDriven, rec, 2);
                if (r < 0) {
                    placed.add(rec, ahead && k < ahead->size() ? &ahead->at(k) : nullptr);
                    if (incremental && rec->GetMyOrder()) {
                        if (!in(prev, {"2002", "3001", "3003"}) && !prev.startsWith(QLatin1Char('3')))
                            c.addPrints(*rec, PrintRule::St2001);
                        if (!in(prev, {"2001", "2002"}) && pathRule(*rec))
                            c.accept << rec->ORD_NO();
                    }
                    if (BundleUpkeep *b = openBundle())
                        b->upkeepUpdate(rec);
                } else {
                    QString written = m_live->writtenStamp(r);
                    if (written.isEmpty())
                        written = QStringLiteral("0");
                    if (rec->MOD_DATE_STAMP() > written) {
                        m_live->setOrder(r, rec);
                        if (incremental && rec->GetMyOrder() && !in(prev, {"2002", "3001", "3003"}))
                            c.addPrints(*rec, PrintRule::St1002);
                        if (BundleUpkeep *b = openBundle())
                            b->upkeepUpdate(rec);
                    }
                }
            } else {
                takeOffOrderBoard(m_boards, *rec);
            }
            if (!vis && r >= 0) {
                proc_WriteLog(QStringLiteral("DEL2 : ") + rec->ORD_NO() + QStringLiteral(", iRow : ") +
                              QString::number(r));
                m_live->removeOrderAt(r);
            }
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("A1ReadyOrder2 ") + QString::fromUtf8(e.what()));
        }
    }
    placed.commit();
}

void DeliveryApplier::clearBoardWaiting()
{
    if (!m_boards)
        return;
    using K = DispatchBoards::Kind;
    for (K k : {K::Classic, K::Map, K::OrderDriven}) {
        if (!m_boards->isOpen(k))
            continue;
        m_boards->clearWaiting(k, k != K::OrderDriven);
        if (k == K::OrderDriven)
            return;
        // The same-day entries kept in the ready-order list keep their rows on the waiting grid.
        for (const PA1Order &o : go_A1Orders.items()) {
            if (!o)
                continue;
            int row = m_boards->waitingRow(k, o->ORD_NO());
            if (row < 0)
                row = m_boards->appendWaiting(k, o->ORD_NO());
            m_boards->writeWaiting(k, row, o);
        }
        return;
    }
}

} // namespace kv::orders
