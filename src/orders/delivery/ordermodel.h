#pragma once
// The columns of the board's two delivery-order grids (live and completed) and the model that shows the
// order records as rows. Row i is item i of the model's order list; the caller passes the row to write
// (never searched). Writing a row emits dataChanged for that row only; only a full load resets.

#include "foundation/records/records_order.h"
#include "orders/delivery/ordercolumns.h"
#include "orders/grids/elapsedtimes.h" // counters, elapsed times and row colours
#include "orders/grids/rowcolours.h"   // counters, elapsed times and row colours

#include <array>
#include <cstring>
#include <functional>
#include <optional>

namespace kv::orders {

// Status counters of the rows on both grids, counted for orders of the checked branches, and the
// completed orders' payment summary by kind (0 cash, 1 card, 2 prepaid and other, 3 cash paid to the
// rider's goods account). They always follow the rows: a rewritten row takes back what it counted.
struct BoardCounters
{
    QHash<QString, int> byStatus;
    std::array<double, 4> FI_AMT_SUM{};
    std::array<int, 4> FI_AMT_CNT{};
    void clear();
    int count(const QString &status) const { return byStatus.value(status); }
};

// A text that is usually short ASCII (a change stamp has 17 digits), kept in place without an allocation;
// any other is kept decoded.
class InlineText
{
public:
    void assign(QByteArrayView utf8)
    {
        const qsizetype n = utf8.size();
        if (n <= kRoom && asciiBytes(utf8.data(), n)) {
            if (n)
                std::memcpy(m_bytes, utf8.data(), size_t(n));
            m_size = quint8(n);
            m_other.clear();
        } else {
            m_size = kOther;
            m_other = QString::fromUtf8(utf8);
        }
    }
    QString text() const
    {
        if (m_size == kOther)
            return m_other;
        return m_size ? QString::fromLatin1(m_bytes, m_size) : QString();
    }

private:
    // Whether the n bytes are all ASCII: their high bits gathered eight bytes at a time.
    static bool asciiBytes(const char *p, qsizetype n)
    {
        quint64 any = 0;
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 w;
            std::memcpy(&w, p + i, sizeof w);
            any |= w;
        }
        for (; i < n; ++i)
            any |= static_cast<unsigned char>(p[i]);
        return (any & 0x8080808080808080ULL) == 0;
    }
    static constexpr int kRoom = 22;
    static constexpr quint8 kOther = 0xFF;
    char m_bytes[kRoom];
    quint8 m_size = 0;
    QString m_other;
};

class DeliveryOrderModel : public RowModel
{
    Q_OBJECT
public:
    enum class Grid
    {
        Live,
        Completed
    };

    DeliveryOrderModel(Grid grid, BoardCounters *counters, QObject *parent = nullptr);

    static const QList<ColumnDef> &columns(Grid grid);
    int columnOf(ColId id) const; // -1 when the grid has no such column
    int columnOf(const QString &name) const;

    const TA1Orders &orders() const { return m_orders; }
    int rowOf(const QString &ordNo) const { return m_orders.indexOf(ordNo); }
    PA1Order orderAt(int row) const { return m_orders.at(row); }
    // The same by the number's UTF-8 bytes and their key (see TA1Orders::indexOf).
    int rowOf(const kv::KeyIndex::Key &key, QByteArrayView utf8) const { return m_orders.indexOf(key, utf8); }
    // Asks for what writing the row reads first: its entry in the order list and its state. Changes
    // nothing; a row out of range is ignored.
    void prefetchRow(int row) const
    {
        if (row < 0 || row >= m_state.size())
            return;
        __builtin_prefetch(m_orders.items().constData() + row);
        const char *const st = reinterpret_cast<const char *>(m_state.constData() + row);
        for (size_t k = 0; k < sizeof(RowState); k += 64)
            __builtin_prefetch(st + k);
        __builtin_prefetch(st + sizeof(RowState) - 1);
    }

    // Appends a row for the order and writes it; returns the row. storeRow: the row of the order's store in
    // the store list when the caller has just looked it up, else kFindStore.
    int appendOrder(const PA1Order &order, int storeRow = kFindStore);
    // Writes row from the order (proc_SetA1Order / proc_SetA1CompOrder): the check mark is cleared, a
    // completed row's privacy is decided now. A null order only logs. storeRow as for appendOrder.
    void setOrder(int row, const PA1Order &order, int storeRow = kFindStore);
    // The same for the record the row holds, rewritten in place from a row of its own order number: the
    // list keeps its record and number as they are (its numbers are not read).
    void rewriteOrder(int row, int storeRow = kFindStore);
    void removeOrderAt(int row);
    // Removes several rows (any order of rows); one removal signal per row, index rebuilt once.
    void removeOrders(QList<int> rows);
    // A full load: the model is reset to exactly these orders.
    void resetOrders(const QList<PA1Order> &orders);

    // The clock that decides a completed row's privacy (milliseconds of the wall clock).
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }
    // Reads the clock once for a run of changes (one batch) instead of once per row, since every reading
    // checks the time-zone file; until releaseClock() rows are decided at the moment the first of them
    // was. A run that decides no row reads no clock.
    void holdClock()
    {
        m_clockHeld = true;
        m_heldNow.reset();
    }
    void releaseClock()
    {
        m_clockHeld = false;
        m_heldNow.reset();
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The value of a cell by column id (what the grid shows before formatting).
    QVariant cellValue(int row, ColId id) const;

    struct RowState
    {
        bool chk = false;
        bool comp = false;
        quint8 mask = 0; // completed rows: 1 finished long ago, 2 cancelled long ago
        bool counted = false;
        QString countedStatus;
        int countedStore = -1;
        int payKind = -1;
        int payAmt = 0;
        InlineText stamp; // the change stamp of the record when the row was last written
        RowTimes times;   // counters, elapsed times and row colours: the row's time cells
    };

    // A run of row writes whose change notices go out together (a batch's pass over its rows): while held,
    // the notice of a row written by setOrder waits, and the waiting notices go out, one per write in the
    // order written, when the last hold ends or before the rows change (added, removed or reset), so that
    // each names the row it was written for. The views and filter models take them one after another
    // instead of between the writes. Holds nest.
    void holdRowNotices() { ++m_noticeHolds; }
    void releaseRowNotices();

    // The check mark of a row set by code (no checkEdited); the user's box goes through setData.
    void setChecked(int row, bool checked);
    bool isChecked(int row) const { return row >= 0 && row < m_state.size() && m_state.at(row).chk; }
    int checkedCount() const;

    // The change stamp written into a row ("" when the row does not exist).
    QString writtenStamp(int row) const
    {
        return row >= 0 && row < m_state.size() ? m_state.at(row).stamp.text() : QString();
    }

    // A full load built row by row while the caller has each record at hand: a row is decided when it is
    // added (its record still fresh in the cache), and commit() resets the model to exactly the added rows
    // in one step. Dropped without commit() (a load that fails half-way), it leaves the model as it was.
    class Reload
    {
    public:
        Reload(DeliveryOrderModel *model, qsizetype expected);
        Reload(const Reload &) = delete;
        Reload &operator=(const Reload &) = delete;
        // Adds the order's row. storeRow: the row of the order's store in the store list when the caller
        // has just looked it up, else kFindStore.
        void add(const PA1Order &order, int storeRow = kFindStore);
        // The same for a load that indexes the numbers itself: commit(index) then takes its index.
        void addUnindexed(const PA1Order &order, int storeRow);
        void commit();
        // Commits rows added by addUnindexed with their index: each of their numbers to its row, nothing
        // else.
        void commit(kv::KeyIndex &&index);
        int count() const { return m_orders.count(); }

    private:
        DeliveryOrderModel *m_model;
        qint64 m_now;
        qsizetype m_expected;
        TA1Orders m_orders;
        QList<RowState> m_state;
        bool m_done = false;
    };
    static constexpr int kFindStore = -2;

    // A row decided ahead of its turn, while its record is at hand (a full load meets its staged requests
    // long before they are placed): Append::add takes the state instead of deciding again when it was
    // decided for the same record at the same clock reading, within the same batch.
    struct DecidedRow
    {
        const TA1ORDER *order = nullptr;
        qint64 now = 0;
        RowState state;
    };
    // Decides the order's row as Append::add would now. storeRow as for Reload::add.
    DecidedRow decideAhead(const PA1Order &order, int storeRow = kFindStore);

    // Rows appended as one block: each row is decided when it is added, exactly as appendOrder() writes
    // it, and the rows join the model with one insertion when the block is committed (or goes away). Until
    // then rowOf() does not see them: a caller that may look up a number it added commits first (holds()).
    class Append
    {
    public:
        explicit Append(DeliveryOrderModel *model) : m_model(model) {}
        ~Append() { commit(); }
        Append(const Append &) = delete;
        Append &operator=(const Append &) = delete;
        // Adds the order's row after the model's rows and the rows added before it. ahead: the row as
        // decided before (see DecidedRow), taken when it still holds.
        void add(const PA1Order &order, const DecidedRow *ahead = nullptr);
        // Whether a row of this number waits in the block.
        bool holds(const QString &ordNo) const { return !m_orders.isEmpty() && m_orders.contains(ordNo); }
        int pending() const { return m_orders.count(); }
        // Makes room for n rows (a caller that knows how many it may add).
        void reserve(qsizetype n)
        {
            m_orders.reserve(n);
            m_state.reserve(n);
        }
        // The rows added so far join the model, in the order added; the block is empty again.
        void commit();

    private:
        DeliveryOrderModel *m_model;
        TA1Orders m_orders;
        QList<RowState> m_state;
    };

signals:
    // The user changed a row's check box (the view wrote it through setData).
    void checkEdited(int row, bool checked);

private:
    void countRow(const RowState &st, int sign);
    // countRow() for each of the rows (a row of a null order counts nothing), the status sums updated
    // once per status.
    void countRows(const QList<RowState> &rows, int sign);
    void decide(RowState &st, const TA1ORDER &o, qint64 now, int storeRow = kFindStore);
    // Decides the row again from its order and tells of its change; the counters follow.
    void writeRow(int row, const TA1ORDER &order, int storeRow);
    // Sends the waiting row notices (see holdRowNotices).
    void sendRowNotices();
    int m_noticeHolds = 0;
    QList<int> m_waitingNotices; // rows written under a hold, in the order written
    qint64 now() const
    {
        if (!m_clockHeld)
            return m_now();
        if (!m_heldNow)
            m_heldNow = m_now();
        return *m_heldNow;
    }

    Grid m_grid;
    BoardCounters *m_counters;
    TA1Orders m_orders;
    QList<RowState> m_state;
    std::function<qint64()> m_now;
    bool m_clockHeld = false;
    mutable std::optional<qint64> m_heldNow; // the held reading, once taken

    // ---- Counters, elapsed times and row colours (boardcounters.*, elapsedtimes.*, rowcolours.*) ----
public:
    BoardCounters *counters() const { return m_counters; }
    // Counts every row's status again by rule; the caller has cleared the status sums.
    void recountStatus(const std::function<bool(const TA1ORDER &)> &rule);
    // Ages the time cells of every live row (filtered or not) from the records' times by the rules of the
    // count refresh or of the timer's pass (elapsedtimes.h); one dataChanged over the time columns when
    // anything changed. Completed rows keep the times of their write.
    void recomputeElapsed(qint64 nowMs, bool countRefresh);
    // The palette the background, foreground and font roles answer from; null: the grid's own look.
    void setPalette(const RowPalette *palette) { m_palette = palette; }
    // The row's look as the colour roles give it (nothing set without a palette).
    RowLook rowLook(int row) const;

private:
    const RowPalette *m_palette = nullptr;

    // ---- Code columns shown by caption ----
public:
    // The grid shows the caption of a code column's code (the code itself when the caption is empty);
    // EditRole keeps the code for filters and every other reader. The fixed lists of the columns that
    // have one are installed at construction; the status and order-type lists are replaced by the main
    // window's. A null caption shows the code.
    void setCodeCaption(ColId id, CodeCaption caption);
    // The status captions the grid starts with.
    static QString designStatusCaption(const QString &code);
    // The service-type captions the grid starts with.
    static QString designTypeCaption(const QString &code);

private:
    void installFixedCaptions();
};

} // namespace kv::orders
