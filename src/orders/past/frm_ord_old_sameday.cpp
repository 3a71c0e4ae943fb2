// The past-order window's same-day tab ("당일배송"): its grid, search, counters and filter.

#include "orders/past/frm_ord_old.h"

#include "orders/grids/headergestures.h"

#include "foundation/text/datetime.h"
#include "orders/past/pastsameday.h"
#include "session/lists/codetables.h"

#include <QHeaderView>

// Builds the tab from the search outward: the model comes from the search object, the proxy wraps
// the model, and the grid shows the proxy. The tab's other methods work on these members, so this
// has to run before them.
void TFRM_ORD_OLD::setupSameDayTab()
{
    using namespace kv::orders;
    m_sameDaySearch = std::make_unique<PastSameDaySearch>();
    m_lastSameDayEnd = std::make_unique<PastSearchEnd>();
    m_sameDayModel = m_sameDaySearch->model();
    m_sameDayFilter = new GridFilterProxy(this);
    m_sameDayFilter->setObjectName(QStringLiteral("grdA3View_FILTER"));
    m_sameDayFilter->setSourceModel(m_sameDayModel);
    grdA3View->setModel(m_sameDayFilter);
    // Statuses show the captions of the main window's status list.
    m_sameDayModel->setCodeCaption(QStringLiteral("grdA3Col_ORD_STATUS_CD"), [](const QString &code) {
        return kv::codeItemText(kv::codePickers().CCB_O2, code);
    });
    const QList<GridColumn> &cols = m_sameDayModel->columns();
    for (int c = 0; c < cols.size(); ++c)
        grdA3View->setColumnHidden(c, !cols.at(c).shown || cols.at(c).system);
    new kv::orders::HeaderGestureSaves(grdA3View, [this] { procSameDaySaveGrid(); });
}

// The numbers come from the search's own counter and not from the rows the grid shows, so
// filtering does not change them.
void TFRM_ORD_OLD::procSameCounterView()
{
    const std::array<int, 5> &n = m_sameDaySearch->counter().counts();
    std::copy(n.begin(), n.end(), iSameDayCount.begin());
    // Label i shows count i, so this order has to match the order of counts().
    QLabel *const labels[] = {lbSameAll, lbSame4001, lbSame1002, lbSame4002, lbSame4003};
    for (size_t i = 0; i < n.size(); ++i)
        labels[i]->setText(QString::number(n[i]));
}

void TFRM_ORD_OLD::procSameDaySearch()
{
    using namespace kv::orders;
    // Each way out of this method has to enable the panel again, the early return included.
    pnlSearch->setEnabled(false);
    if (pastPeriodTooLong(CDE_FROM->date(), CDE_TO->date())) {
        showPastPeriodTooLong();
        // A period that is too long is not searched: both dates fall back to yesterday and the old
        // list stays.
        const QDate yesterday = kv::wallNow().date().addDays(-1);
        CDE_FROM->setDate(yesterday);
        CDE_TO->setDate(yesterday);
        pnlSearch->setEnabled(true);
        return;
    }
    const PastSearchEnd end = m_sameDaySearch->search(CDE_FROM->date(), CDE_TO->date(), chkFinishSearch->isChecked());
    *m_lastSameDayEnd = end;
    pnlSearch->setEnabled(true);
    // Without a reply the previous list, its counters and its filter stay as they were.
    if (end.kind != PastSearchEnd::NoReply) {
        // A new list shows in the order it came.
        m_sameDayFilter->sort(-1);
        // The arrow would otherwise still point at the column of the last sort; section -1 clears
        // it.
        grdA3View->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        procSameCounterView();
        procSameDayFilter();
    }
    tellPastSearchEnd(end);
}

void TFRM_ORD_OLD::procSameDayFilter()
{
    using namespace kv::orders;
    // With no rows the proxy keeps its earlier lists; a search that got a reply calls this method
    // again.
    if (m_sameDayModel->rowCount() == 0)
        return;
    PastSameDayFilterInputs in;
    in.branch = FSELECT_BR_CODE;
    in.statusAll = btnSameAll->isChecked();
    const std::pair<QPushButton *, const char *> buttons[] = {
        {btnSame4001, "4001"}, {btnSame1002, "1002"}, {btnSame4002, "4002"}, {btnSame4003, "4003"}};
    // Statuses are collected even while the all button is down; statusAll travels beside them.
    for (const auto &[button, status] : buttons)
        if (button->isChecked())
            in.statuses << QLatin1String(status);
    in.ordNo = boxText(CTE_ORD_NO);
    in.wkName = boxText(CTE_WK_NAME);
    // The visible store-name box feeds the ordering-store list, as it does on the other tabs.
    in.stName = boxText(CTE_CU_NAME);
    in.addr = boxText(CTE_CU_ADDR);
    for (const auto &[key, list] : pastSameDayFilterLists(in, SameDayScope::current()))
        m_sameDayFilter->setList(key, list);
    m_sameDayFilter->apply();
}
