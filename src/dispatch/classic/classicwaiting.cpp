// The classic board's waiting orders: the grid the order board's appliers keep, its times and filter.

#include "dispatch/classic/classicboard.h"

#include "dispatch/mapboard/mapwaiting.h"
#include "foundation/records/globals.h"
#include "foundation/text/datetime.h"

#include <exception>

namespace kv::dispatch {

namespace {

using kv::orders::FilterList;
using kv::orders::FilterOp;

} // namespace

int ClassicBoard::appendWaiting(const QString &ordNo)
{
    const int row = appendWaitingRow(waitingRows, m_state.waitingOrders, ordNo);
    waitingRows.setValue(row, QStringLiteral("DMO_ORD_NO"), ordNo);
    return row;
}

QString ClassicBoard::waitingStamp(int row) const
{
    return waitingRows.text(row, QStringLiteral("DMO_ORD_MOD_DATE"));
}

void ClassicBoard::removeWaiting(int row)
{
    removeWaitingRow(waitingRows, m_state.waitingOrders, row);
}

void ClassicBoard::clearWaiting()
{
    clearWaitingRows(waitingRows, m_state.waitingOrders);
}

void ClassicBoard::writeWaiting(int row, const PA1Order &order)
{
    // An empty order, or a row outside the grid such as the -1 of a lookup that found nothing,
    // writes nothing.
    if (!order || row < 0 || row >= waitingRows.rowCount())
        return;
    try {
        const TA1ORDER &o = *order;
        writeWaitingOrder(waitingRows, row, o);
        // The type as it stands: no waiting type, radius, payment text or bundle here.
        waitingRows.setValue(row, QStringLiteral("DMO_ORD_TYPE"), o.ORD_TYPE());
        waitingRows.setValue(row, QStringLiteral("DMO_ORD_MOD_DATE"), o.MOD_DATE_STAMP());
        writeWaitingTimes(waitingRows, row, o, false);
        waitingRows.setValue(row, QStringLiteral("DMO_DVRY_LOCK_TIME"), o.DVRY_LOCK_TIME);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_GetWorkAttendCode Error : ") + QString::fromUtf8(e.what()));
    }
}

void ClassicBoard::updateWaitingTimes()
{
    // Each row's times go through the writer that writeWaiting uses, with the same false, so a
    // refreshed row reads like a newly written one.
    refreshWaitingTimes(
        waitingRows, [this](int row, const TA1ORDER &o) { writeWaitingTimes(waitingRows, row, o, false); },
        [this](const QString &line) { services.log(line); });
}

void ClassicBoard::filterWaitingOrders()
{
    try {
        const QString type = USER_INFO.USER_TYPE_CD.str();
        const bool branchUser = type.startsWith(QLatin1Char('5'));
        const FilterList l1 = waitingShareFilter(branchUser, shareCall);
        const FilterList l3 = waitingTextFilter(eaText, kEaHint, stText, kStHint);
        // Stays empty for users whose type code starts with 5. Others get one Equal condition for
        // each branch in gsl_SelBrCode.
        FilterList l2;
        if (!branchUser) {
            for (const QString &br : std::as_const(gsl_SelBrCode))
                l2.add(QStringLiteral("DMO_ORD_BR_CODE"), FilterOp::Equal, br);
        }
        waitingProxy.setList(QStringLiteral("1"), l1);
        waitingProxy.setList(QStringLiteral("2"), l2);
        waitingProxy.setList(QStringLiteral("3"), l3);
    } catch (const std::exception &e) {
        services.log(QStringLiteral("proc_Readycall_filter Error : ") + QString::fromUtf8(e.what()));
    }
    // Stands after the catch, so the proxy is applied even when building the lists failed, with
    // the lists it holds by then.
    waitingProxy.apply();
    // The rider page draws waiting orders too, so with a rider selected it is loaded again. With
    // none, page 1 comes to the front, and its new document is posted only while buildAllRiders is
    // set.
    if (!m_state.selectedRider.isEmpty())
        loadRiderPage();
    else
        drawing.showPage(1, drawing.pageDocument(QString()), m_state.buildAllRiders);
}

void ClassicBoard::resetWaitingSearch()
{
    // The board keeps its own copies of the search texts, so they are emptied before the filter
    // reads them.
    eaText.clear();
    stText.clear();
    filterWaitingOrders();
}

void ClassicBoard::waitingTicked(int row)
{
    if (row < 0 || row >= waitingRows.rowCount())
        return;
    const QString no = waitingRows.text(row, QStringLiteral("DMO_ORD_NO"));
    // A tick changes the map only while waiting orders are drawn there and the number is still
    // listed. The order is then looked up and may be gone as well, which ends the call without
    // drawing.
    if (!gsl_A1OrdNo.contains(no) || !drawing.map.FB_READY_DRAW)
        return;
    const PA1Order o = go_A1Orders.find(no);
    if (o)
        drawing.drawRiderOrder(o, waitingRows.text(row, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y"));
}

void ClassicBoard::untickWaiting(int row)
{
    // The mark is stored first because waitingTicked reads it back from the row; called before
    // that, it would still find "Y" and draw the order as checked.
    waitingRows.setValue(row, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
    waitingTicked(row);
}

QList<WaitingRow> ClassicBoard::waitingRowList() const
{
    QList<WaitingRow> out;
    out.reserve(waitingRows.rowCount());
    for (int r = 0; r < waitingRows.rowCount(); ++r)
        out.append(waitingRowAt(waitingRows, r));
    return out;
}

int ClassicBoard::waitingRowOfTodayNo(int todayAllNo) const
{
    for (int r = 0; r < waitingRows.rowCount(); ++r) {
        // An empty cell is ruled out before the comparison: toInt() would turn it into 0, and a
        // search for 0 would then hit a row without a day number.
        if (!waitingRows.value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).isNull() &&
            waitingRows.value(r, QStringLiteral("DMO_ORD_TODAY_ALL_NO")).toInt() == todayAllNo)
            return r;
    }
    return -1;
}

} // namespace kv::dispatch
