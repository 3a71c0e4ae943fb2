/*
 * Shows delivery orders as grid rows and keeps the board's totals in step with them. Each order
 * record is paired with a RowState at the same index: decide() derives the state from the record,
 * and countRow() adds or takes back its share in BoardCounters and in the global store list
 * ST_LIST. Rows arrive singly, as an Append block or through a Reload that replaces them all, and
 * are decided before they are counted. A record can be rewritten in place, so what a row counted
 * is read back from its RowState. Held change notices name rows by position, so they go out before
 * rows are inserted, removed or reset.
 */
#include "orders/delivery/ordermodel.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "orders/delivery/deliverycolumntable.h"
#include "orders/delivery/orderrecords.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace kv::orders {

namespace {

// Maps a status to the store counter that addStoreKind() changes: 1 to 5 stand for IST1 to IST5.
// Statuses 2001 and 2002 share counter 2, so a change from one to the other leaves the store's
// figures alone. Any other status, 4002 for example, gives 0 and counts under no store.
int storeCounterStatus(const QString &status)
{
    // Compared where the status's characters lie (statuses are ASCII codes).
    if (kv::sameText(status, "1001"))
        return 1;
    if (kv::sameText(status, "2001") || kv::sameText(status, "2002"))
        return 2;
    if (kv::sameText(status, "3001"))
        return 3;
    if (kv::sameText(status, "3003"))
        return 4;
    if (kv::sameText(status, "4001"))
        return 5;
    return 0;
}

// Counts a row under its store by the store counter its status falls under (storeCounterStatus).
void addStoreKind(int store, int kind, int sign)
{
    // Store row -1 means the row counts under no store. The upper bound also keeps a row number
    // beyond the present list from being used as an index.
    if (store < 0 || store >= ST_LIST.size())
        return;
    TST_LIST &s = ST_LIST[store];
    switch (kind) {
    case 1:
        s.IST1 += sign;
        break;
    case 2:
        s.IST2 += sign;
        break;
    case 3:
        s.IST3 += sign;
        break;
    case 4:
        s.IST4 += sign;
        break;
    case 5:
        s.IST5 += sign;
        break;
    default:
        break;
    }
}

// The store is tested first, so a row without one costs no status comparison.
void addStore(int store, const QString &status, int sign)
{
    if (store >= 0)
        addStoreKind(store, storeCounterStatus(status), sign);
}

} // namespace

// Resets the status sums and the payment summary only. The per-store counters live in ST_LIST and
// are not touched here.
void BoardCounters::clear()
{
    byStatus.clear();
    FI_AMT_SUM.fill(0);
    FI_AMT_CNT.fill(0);
}

// Without counters the model still shows its rows but counts nothing, neither here nor in ST_LIST.
// The clock is nowStamp until setClock() replaces it.
DeliveryOrderModel::DeliveryOrderModel(Grid grid, BoardCounters *counters, QObject *parent)
    : RowModel(parent), m_grid(grid), m_counters(counters), m_now(&nowStamp)
{
    installFixedCaptions();
}

// Both lists are built once, on first use, and shared by all models of the same grid, so the
// returned reference stays valid. A column's place in its list is its column number in the model.
const QList<ColumnDef> &DeliveryOrderModel::columns(Grid grid)
{
    static const QList<ColumnDef> live = liveColumns();
    static const QList<ColumnDef> comp = completedColumns();
    return grid == Grid::Live ? live : comp;
}

int DeliveryOrderModel::columnOf(ColId id) const
{
    const auto &cols = columns(m_grid);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols.at(i).id == id)
            return i;
    }
    return -1;
}

int DeliveryOrderModel::columnOf(const QString &name) const
{
    const auto &cols = columns(m_grid);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols.at(i).name == name)
            return i;
    }
    return -1;
}

// Sign is +1 when a row starts to count and -1 when it stops. The two calls must see the same
// counted fields, or the totals drift; callers therefore take a row back before its state is
// dropped, or from a copy of the old values.
void DeliveryOrderModel::countRow(const RowState &st, int sign)
{
    if (!m_counters)
        return;
    // Each part takes back exactly what the row added: the status sums, its store's counters and its
    // payment, each decided by its own rule.
    if (st.counted)
        m_counters->byStatus[st.countedStatus] += sign;
    addStore(st.countedStore, st.countedStatus, sign);
    if (st.payKind >= 0) {
        m_counters->FI_AMT_SUM[size_t(st.payKind)] += sign * double(st.payAmt);
        m_counters->FI_AMT_CNT[size_t(st.payKind)] += sign;
    }
}

// Gives the same totals as countRow() for each row, but touches the byStatus hash once per
// distinct status. With 300 rows in 2001 and 200 in 3001, it makes two hash updates, of 300 and
// 200 times sign.
void DeliveryOrderModel::countRows(const QList<RowState> &rows, int sign)
{
    if (!m_counters)
        return;
    // A load holds a handful of statuses, mostly the very same shared texts: tallied first, each sum
    // then takes its rows at once.
    // The store counter a status falls under is told once per status as well.
    struct Tally
    {
        const QString *status;
        int rows;
        int storeKind;
    };
    // The tally points at status texts inside rows, so the list must stay unchanged until the last
    // loop has used them.
    QVarLengthArray<Tally, 16> tally;
    for (const RowState &st : rows) {
        if (st.counted) {
            const QString &status = st.countedStatus;
            auto it = std::find_if(tally.begin(), tally.end(), [&](const Tally &t) {
                // Texts sharing the same characters are recognised by address and length; the full
                // comparison is needed only for equal texts held separately.
                return (t.status->constData() == status.constData() && t.status->size() == status.size()) ||
                       *t.status == status;
            });
            if (it == tally.end()) {
                tally.append({&status, 1, storeCounterStatus(status)});
                it = tally.end() - 1;
            } else {
                ++it->rows;
            }
            addStoreKind(st.countedStore, it->storeKind, sign);
        } else {
            // The store's part does not depend on the counted flag: recountStatus() can clear that
            // flag on a row that still holds a store.
            addStore(st.countedStore, st.countedStatus, sign);
        }
        if (st.payKind >= 0) {
            m_counters->FI_AMT_SUM[size_t(st.payKind)] += sign * double(st.payAmt);
            m_counters->FI_AMT_CNT[size_t(st.payKind)] += sign;
        }
    }
    for (const Tally &t : tally)
        m_counters->byStatus[*t.status] += sign * t.rows;
}

// Fills the whole state of a row from its record without touching any counter; the caller does the
// counting. It must therefore set every counted field, even when the row counts nothing, because a
// reused state still holds the values of the previous write.
void DeliveryOrderModel::decide(RowState &st, const TA1ORDER &o, qint64 now, int storeRow)
{
    // Writing a row drops its tick, even when the order itself is unchanged.
    st.chk = false;
    st.comp = m_grid == Grid::Completed;
    st.counted = false;
    // A row counts for the status sums only when its branch is among the selected ones; with no
    // branch selected, no row does.
    const QByteArrayView brBytes = o.utf8(A1::ORD_BR_CODE);
    for (const QString &br : std::as_const(gsl_SelBrCode)) {
        if (kv::sameText(br, brBytes)) {
            st.counted = true;
            break;
        }
    }
    st.countedStatus = o.ORD_STATUS_CD();
    st.stamp.assign(o.utf8(A1::MOD_DATE_STAMP));
    // A row outside the selected branches gets store -1 and so stays out of the store counters
    // too. A store row handed in by the caller is used as it is; otherwise the code is searched,
    // and an unknown store also ends as -1.
    if (!st.counted)
        st.countedStore = -1;
    else
        st.countedStore = storeRow != kFindStore
                              ? storeRow
                              : int(gsl_StNo.indexOf(kv::sharedShortText(o.utf8(A1::ORD_ST_CODE)))); // short codes
    st.mask = 0;
    st.payKind = -1;
    st.payAmt = 0;
    writeRowTimes(st.times, o, st.comp, now);
    if (!st.comp) {
        // Live rows stop here: their mask stays 0 and their payKind -1, so they never enter the
        // payment summary. The times are aged at once by the count-refresh rules, so a new row
        // need not wait for the next recomputeElapsed().
        ageLiveRow(st.times, o, PassClock::at(now), true);
        return;
    }
    if (!exportCopy(o)) {
        // Old rows lose their personal data: three whole hours after completion (from the order time
        // for a cancelled order). A time that is no date-time counts as now.
        const qint64 threeHours = 3LL * 3600 * 1000;
        // The limit is inclusive: an order completed at 12:00:00 is still unmasked at 14:59:59 and
        // masked when written at 15:00:00. A missing time gives a difference of 0 and so never
        // masks the row.
        auto oldEnough = [&](qint64 t) { return now - (t == TA1ORDER::kNoTime ? now : t) >= threeHours; };
        if (o.ORD_STATUS_CD() == QLatin1String("4001") && oldEnough(o.tEndDate))
            st.mask = 1;
        else if (o.ORD_STATUS_CD() == QLatin1String("4002") && oldEnough(o.tOrdDate))
            st.mask = 2;
    }
    // The payment summary counts every completed order of the selection, whatever the status sums do.
    if (o.ORD_STATUS_CD() == QLatin1String("4001") && o.GetOrderViewYN()) {
        const bool cash = o.PAY_TYPE_CD() == QLatin1String("1001");
        // Picks the index into FI_AMT_SUM and FI_AMT_CNT. A cash order (1001) of 15000 with goods
        // pay type 2 adds 15000 and one order to kind 3; with any other goods pay type it goes to
        // kind 0. Pay type 1002 gives kind 1 and everything else kind 2.
        st.payKind = cash ? (o.CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2") ? 3 : 0)
                     : o.PAY_TYPE_CD() == QLatin1String("1002") ? 1
                                                                : 2;
        st.payAmt = o.PAY_AMT;
    }
}

int DeliveryOrderModel::appendOrder(const PA1Order &order, int storeRow)
{
    // The notices go first because a view may react to them by changing the model; the row number
    // is read only afterwards.
    sendRowNotices();
    const int row = rowCount();
    beginRowsInsert(row, row);
    m_orders.add(order);
    // A null order still gets a default state, which counts nothing, so that the order list and
    // the state list keep the same length.
    RowState st;
    if (order) {
        decide(st, *order, now(), storeRow);
        countRow(st, +1);
    }
    m_state.append(st);
    endRowsInsert();
    return row;
}

// Counts nothing and adds no row; the result is only a candidate for Append::add(). For a null
// order it stays empty.
DeliveryOrderModel::DecidedRow DeliveryOrderModel::decideAhead(const PA1Order &order, int storeRow)
{
    DecidedRow d;
    if (!order)
        return d;
    d.order = order.get();
    d.now = now();
    decide(d.state, *order, d.now, storeRow);
    return d;
}

void DeliveryOrderModel::Append::add(const PA1Order &order, const DecidedRow *ahead)
{
    m_orders.add(order);
    RowState &st = m_state.emplace_back();
    if (!order)
        return;
    const qint64 now = m_model->now();
    // The state is reused only for the same record at the same clock reading, which in practice
    // means holdClock() is in force. The pointer identifies the record but not its contents, so
    // the record must not change between the two calls.
    if (ahead && ahead->order == order.get() && ahead->now == now)
        st = ahead->state;
    else
        m_model->decide(st, *order, now);
}

// Also run by the destructor; with nothing pending it returns without a signal, so committing
// twice is harmless.
void DeliveryOrderModel::Append::commit()
{
    const int n = m_orders.count();
    if (n == 0)
        return;
    DeliveryOrderModel &m = *m_model;
    m.sendRowNotices();
    const int first = m.rowCount();
    m.beginRowsInsert(first, first + n - 1);
    const QList<PA1Order> &items = m_orders.items();
    for (int i = 0; i < n; ++i) {
        m.m_orders.add(items.at(i));
        // The state is counted before the next step moves it away, since a moved-from state no
        // longer holds its status text.
        if (items.at(i))
            m.countRow(m_state.at(i), +1);
        m.m_state.append(std::move(m_state[i]));
    }
    m_orders.clear();
    m_state.clear();
    m.endRowsInsert();
}

// The new record replaces the old one before the row is decided, while the row's old share of the
// totals is still held in its RowState.
void DeliveryOrderModel::setOrder(int row, const PA1Order &order, int storeRow)
{
    if (!order) {
        proc_WriteLog(m_grid == Grid::Live ? QStringLiteral("proc_SetA1Order ERR")
                                           : QStringLiteral("proc_SetA1CompOrder ERR"));
        return;
    }
    if (row < 0 || row >= rowCount())
        return;
    m_orders.replace(row, order);
    writeRow(row, *order, storeRow);
}

// The record already holds its new values when this is called. The old status, store and payment
// are known only from the RowState, which writeRow() reads before deciding again.
void DeliveryOrderModel::rewriteOrder(int row, int storeRow)
{
    if (row < 0 || row >= rowCount())
        return;
    const TA1ORDER *const order = m_orders.items().at(row).get();
    if (!order) {
        proc_WriteLog(m_grid == Grid::Live ? QStringLiteral("proc_SetA1Order ERR")
                                           : QStringLiteral("proc_SetA1CompOrder ERR"));
        return;
    }
    writeRow(row, *order, storeRow);
}

void DeliveryOrderModel::writeRow(int row, const TA1ORDER &order, int storeRow)
{
    RowState &st = m_state[row];
    // What the row counted: taken back only when the rewritten row counts something else (most changes
    // of an order leave its status, store and payment as they were).
    const bool counted = st.counted;
    // These copies are taken before decide() overwrites the state in place.
    const QString status = st.countedStatus;
    const int store = st.countedStore, payKind = st.payKind, payAmt = st.payAmt;
    decide(st, order, now(), storeRow);
    if (st.counted != counted || st.countedStore != store || st.payKind != payKind || st.payAmt != payAmt ||
        st.countedStatus != status) {
        // Rebuilds just the fields countRow() reads. When an order at store row 4 goes from 3001
        // to 3003, the first call takes one from byStatus 3001 and from IST3, and the second adds
        // one to byStatus 3003 and to IST4.
        RowState was;
        was.counted = counted;
        was.countedStatus = status;
        was.countedStore = store;
        was.payKind = payKind;
        was.payAmt = payAmt;
        countRow(was, -1);
        countRow(st, +1);
    }
    // Only the notice waits under a hold; the state and the counters are already up to date.
    if (m_noticeHolds > 0)
        m_waitingNotices.append(row);
    else
        cellsChanged(row, 0, columnCount() - 1);
}

// With two holds open, the first release sends nothing and the second sends all waiting notices. A
// release without a hold is ignored.
void DeliveryOrderModel::releaseRowNotices()
{
    if (m_noticeHolds > 0 && --m_noticeHolds == 0)
        sendRowNotices();
}

void DeliveryOrderModel::sendRowNotices()
{
    // A view told of a row may write rows again: the notices taken are sent, then any written meanwhile.
    while (!m_waitingNotices.isEmpty()) {
        // The list is emptied before anything is sent, so rows written by a receiver collect in a
        // fresh list and are sent by the next round of the loop.
        const QList<int> rows = std::exchange(m_waitingNotices, {});
        const int last = columnCount() - 1;
        for (const int row : rows)
            cellsChanged(row, 0, last);
    }
}

void DeliveryOrderModel::removeOrderAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    sendRowNotices();
    beginRowsRemove(row, row);
    // The row's share must be taken back while its state still exists.
    countRow(m_state.at(row), -1);
    m_orders.removeAt(row);
    m_state.removeAt(row);
    endRowsRemove();
}

void DeliveryOrderModel::removeOrders(QList<int> rows)
{
    // Going from the highest row down keeps the remaining numbers valid, as each removal shifts
    // only the rows below it in the grid. Duplicates have to go: for 5, 5, 2 the second 5 would
    // remove the order that had just moved up into that place.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows)
        removeOrderAt(r);
}

void DeliveryOrderModel::resetOrders(const QList<PA1Order> &orders)
{
    Reload load(this, orders.size());
    for (const PA1Order &o : orders)
        load.add(o);
    load.commit();
}

DeliveryOrderModel::Reload::Reload(DeliveryOrderModel *model, qsizetype expected)
    : m_model(model), m_now(model->now()), // one clock reading for the whole list
      m_expected(expected)
{
    // The index is made room for by the first add(): a load that indexes its numbers itself hands its own.
    m_orders.reserveUnindexed(expected);
    m_state.reserve(expected);
}

void DeliveryOrderModel::Reload::add(const PA1Order &order, int storeRow)
{
    if (m_orders.count() == 0)
        m_orders.reserve(m_expected);
    m_orders.add(order);
    RowState &st = m_state.emplace_back();
    if (order)
        m_model->decide(st, *order, m_now, storeRow);
}

// Rows added this way need commit(index) at the end, because the order list gets no index entry
// for their numbers here.
void DeliveryOrderModel::Reload::addUnindexed(const PA1Order &order, int storeRow)
{
    m_orders.addUnindexed(order);
    RowState &st = m_state.emplace_back();
    if (order)
        m_model->decide(st, *order, m_now, storeRow);
}

void DeliveryOrderModel::Reload::commit(kv::KeyIndex &&index)
{
    // After a first commit the order list has been moved into the model, so a later index is not
    // adopted and the call does nothing.
    if (!m_done)
        m_orders.adoptIndex(std::move(index));
    commit();
}

void DeliveryOrderModel::Reload::commit()
{
    if (m_done)
        return;
    m_done = true;
    DeliveryOrderModel &m = *m_model;
    m.sendRowNotices();
    m.beginRowsReset();
    // The old rows are taken back before their states are replaced, and the new ones counted
    // after. Doing both inside the reset means that views reading again at its end find rows and
    // totals that agree.
    m.countRows(m.m_state, -1);
    m.m_orders = std::move(m_orders);
    m.m_state = std::move(m_state);
    m.countRows(m.m_state, +1);
    m.endRowsReset();
}

// The grid is a flat table, so a valid parent has no rows or columns beneath it.
int DeliveryOrderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_orders.count();
}

int DeliveryOrderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns(m_grid).size());
}

QVariant DeliveryOrderModel::cellValue(int row, ColId id) const
{
    const PA1Order o = m_orders.at(row);
    if (!o)
        return {};
    return orderCell(*o, m_state.at(row), id);
}

QVariant DeliveryOrderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColId id = columns(m_grid).at(index.column()).id;
    // Every cell of a row, the check cell too, shares the row's look.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)
        return rowLookData(rowLook(index.row()), role);
    // The check cell answers no role but its check state, so no text appears beside the box.
    if (id == ColId::CHK) {
        if (role == Qt::CheckStateRole)
            return m_state.at(index.row()).chk ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // A memo is often longer than its cell: its hint is the whole text.
    if (role == Qt::ToolTipRole && id == ColId::ORD_MEMO)
        return shownCode(codeCaptions(), index.column(), cellValue(index.row(), id));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = cellValue(index.row(), id);
    // Display gives the caption of a code, while the edit role returns the bare value that filters
    // work with.
    return role == Qt::DisplayRole ? shownCode(codeCaptions(), index.column(), v) : v;
}

void DeliveryOrderModel::setCodeCaption(ColId id, CodeCaption caption)
{
    // A null caption is held as none: the code shows.
    setColumnCodeCaption(columnOf(id), std::move(caption));
}

// A code missing from the list gives an empty text, for which the grid shows the code itself.
QString DeliveryOrderModel::designStatusCaption(const QString &code)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("1001"), QStringLiteral("접수")},    {QStringLiteral("2001"), QStringLiteral("요청")},
        {QStringLiteral("3001"), QStringLiteral("배차")},    {QStringLiteral("3003"), QStringLiteral("출발")},
        {QStringLiteral("4001"), QStringLiteral("완료")},    {QStringLiteral("4002"), QStringLiteral("취소")},
        {QStringLiteral("4003"), QStringLiteral("문의")},    {QStringLiteral("1002"), QStringLiteral("대기")},
        {QStringLiteral("3005"), QStringLiteral("상품완료")}};
    return captions.value(code);
}

void DeliveryOrderModel::installFixedCaptions()
{
    using Items = QList<std::pair<const char *, const char *>>;
    const auto fixed = [this](ColId id, const Items &items) {
        QHash<QString, QString> map;
        for (const auto &[value, text] : items)
            map.insert(QString::fromUtf8(value), QString::fromUtf8(text));
        // The map is captured by value because the caption function outlives this call.
        setCodeCaption(id, [map](const QString &code) { return map.value(code); });
    };
    fixed(ColId::TAKEOUT_YN, {{"N", "배달"}, {"Y", "테이크아웃"}});
    fixed(ColId::TRAN_TYPE, {{"11", "신용승인"}, {"12", "승인취소"}, {"21", "현금영수증"}, {"22", "영수증취소"}});
    fixed(ColId::MNG_TYPE, {{"1", "내그룹(미공유)"}, {"2", "타그룹(공유)"}, {"3", "타소속"}});
    fixed(ColId::XY_ACC_TYPE, {{"1", "높음"}, {"2", "중간"}, {"3", "낮음"}});
    fixed(ColId::PICKUP_READY_TYPE, {{"1", "포장완료"}});
    setCodeCaption(ColId::STATUS_CD, &DeliveryOrderModel::designStatusCaption);
    setCodeCaption(ColId::TYPE_CD, &DeliveryOrderModel::designTypeCaption);
}

QString DeliveryOrderModel::designTypeCaption(const QString &code)
{
    static const QHash<QString, QString> captions = {{QStringLiteral("1001"), QStringLiteral("주문+내그룹")},
                                                     {QStringLiteral("1002"), QStringLiteral("주문+타그룹")},
                                                     {QStringLiteral("1003"), QStringLiteral("타그룹")}};
    return captions.value(code);
}

QVariant DeliveryOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns(m_grid).at(section).caption;
    if (role == Qt::UserRole)
        return columns(m_grid).at(section).name;
    // System columns are never shown: the grid layouts keep them hidden.
    if (role == Qt::UserRole + 1)
        return columns(m_grid).at(section).system;
    return {};
}

Qt::ItemFlags DeliveryOrderModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columns(m_grid).at(index.column()).id == ColId::CHK)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// The check box is the only cell that can be edited; orders change through setOrder() and
// rewriteOrder(). The tick is stored before the signals go out, so receivers already read the new
// state. Any value other than Checked, a partial check included, clears it.
bool DeliveryOrderModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || columns(m_grid).at(index.column()).id != ColId::CHK)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    m_state[index.row()].chk = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkEdited(index.row(), checked);
    return true;
}

// Emits no checkEdited, so ticks set by code are not taken for the user's, and a tick that already
// has the wanted value emits nothing at all.
void DeliveryOrderModel::setChecked(int row, bool checked)
{
    const int col = columnOf(ColId::CHK);
    if (row < 0 || row >= m_state.size() || col < 0 || m_state.at(row).chk == checked)
        return;
    m_state[row].chk = checked;
    emit dataChanged(index(row, col), index(row, col), {Qt::CheckStateRole});
}

int DeliveryOrderModel::checkedCount() const
{
    return int(std::count_if(m_state.begin(), m_state.end(), [](const RowState &st) { return st.chk; }));
}

// ---- Counters, elapsed times and row colours ----

void DeliveryOrderModel::recountStatus(const std::function<bool(const TA1ORDER &)> &rule)
{
    for (int r = 0; r < m_state.size(); ++r) {
        RowState &st = m_state[r];
        const PA1Order o = m_orders.at(r);
        // The rule's answer is kept in the state so that a later write or removal takes back what
        // was added here. A row with a null order never counts.
        st.counted = o && rule(*o);
        if (o)
            st.countedStatus = o->ORD_STATUS_CD();
        // This only adds, so sums that were not cleared beforehand would hold each counted row
        // twice.
        if (st.counted && m_counters)
            m_counters->byStatus[st.countedStatus] += 1;
    }
}

void DeliveryOrderModel::recomputeElapsed(qint64 nowMs, bool countRefresh)
{
    if (m_grid != Grid::Live || m_state.isEmpty())
        return;
    const PassClock clock = PassClock::at(nowMs);
    bool changed = false;
    const QList<PA1Order> &items = m_orders.items();
    for (int r = 0; r < m_state.size(); ++r) {
        // Every row has to be visited even after a change is found, because ageLiveRow() is also
        // what updates the row's times.
        const TA1ORDER *o = items.at(r).get();
        if (o && ageLiveRow(m_state[r].times, *o, clock, countRefresh))
            changed = true;
    }
    if (!changed)
        return;
    // One signal for the pass: the grid repaints once, not per cell.
    const int first = std::min({columnOf(ColId::READY_TIME), columnOf(ColId::ADD_TIME), columnOf(ColId::COOK_AFT),
                                columnOf(ColId::CTH_WK_ARR_TIME), columnOf(ColId::READY_CHANGE_DATE)});
    const int last = std::max({columnOf(ColId::READY_TIME), columnOf(ColId::ADD_TIME), columnOf(ColId::COOK_AFT),
                               columnOf(ColId::CTH_WK_ARR_TIME), columnOf(ColId::READY_CHANGE_DATE)});
    emit dataChanged(index(0, first), index(rowCount() - 1, last), {Qt::DisplayRole, Qt::EditRole});
}

RowLook DeliveryOrderModel::rowLook(int row) const
{
    if (!m_palette || row < 0 || row >= rowCount())
        return {};
    const PA1Order o = m_orders.at(row);
    if (!o)
        return {};
    // The clock is read directly instead of through now(), so painting neither uses nor sets the
    // moment held for a batch. Only the live look depends on the time.
    return m_grid == Grid::Live ? liveRowLook(*o, shownPath(*o), *m_palette, m_now()) : compRowLook(*o, *m_palette);
}

} // namespace kv::orders
