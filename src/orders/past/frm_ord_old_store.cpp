// The past-order window's store-order tab ("매장주문"): its grid, search and counters, and the stage
// times of the delivery tab's rows.

#include "orders/past/frm_ord_old.h"

#include "orders/grids/headergestures.h"

#include "foundation/text/datetime.h"
#include "orders/past/paststoreorders.h"
#include "session/lists/codetables.h"

#include <QHeaderView>

// Creates the search first because the model comes from it, then puts the proxy between model and
// grid. The search and counter methods below use all three, so this has to run before them.
void TFRM_ORD_OLD::setupStoreTab()
{
    using namespace kv::orders;
    m_storeSearch = std::make_unique<PastStoreOrderSearch>();
    m_lastStoreEnd = std::make_unique<PastSearchEnd>();
    m_takeoutModel = m_storeSearch->model();
    m_takeoutFilter = new GridFilterProxy(this);
    m_takeoutFilter->setObjectName(QStringLiteral("CTV_TAKEOUT_FILTER"));
    m_takeoutFilter->setSourceModel(m_takeoutModel);
    CTV_TAKEOUT->setModel(m_takeoutFilter);
    // Statuses show the captions of the main window's status list.
    m_takeoutModel->setCodeCaption(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"), [](const QString &code) {
        return kv::codeItemText(kv::codePickers().CCB_O2, code);
    });
    const QList<GridColumn> &cols = m_takeoutModel->columns();
    for (int c = 0; c < cols.size(); ++c)
        CTV_TAKEOUT->setColumnHidden(c, !cols.at(c).shown || cols.at(c).system);
    new kv::orders::HeaderGestureSaves(CTV_TAKEOUT, [this] { proc_Save_StoreGrid(); });
}

void TFRM_ORD_OLD::procA2OldOrder()
{
    using namespace kv::orders;
    // Checked before anything is disabled, so the early return has nothing to enable again. No
    // search is made and the old list stays.
    if (pastPeriodTooLong(CDE_FROM->date(), CDE_TO->date())) {
        showPastPeriodTooLong();
        const QDate yesterday = kv::wallNow().date().addDays(-1);
        CDE_FROM->setDate(yesterday);
        CDE_TO->setDate(yesterday);
        return;
    }
    // The whole box is locked during the search, not just pnlSearch, which lies inside it.
    QWidget *top = pnlSearch->parentWidget(); // the header group box
    top->setEnabled(false);
    const PastSearchEnd end = m_storeSearch->search(CDE_FROM->date(), CDE_TO->date());
    *m_lastStoreEnd = end;
    top->setEnabled(true);
    // Without a reply the old list stays, with its sorting and filter.
    if (end.kind != PastSearchEnd::NoReply) {
        // A new list shows in the order it came.
        m_takeoutFilter->sort(-1);
        CTV_TAKEOUT->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        proc_Filter();
    }
    tellPastSearchEnd(end);
}

// Counts the rows that pass the filter, not all rows loaded, so the labels are right only when
// this runs after the filter has been applied.
void TFRM_ORD_OLD::procA2Check()
{
    using namespace kv::orders;
    const int col = m_takeoutModel->columnOf(QStringLiteral("CTV_TAKEOUT_ORD_STATUS_CD"));
    QStringList statuses;
    // cell() takes model rows, so each proxy row is mapped back first: under a filter, proxy row 0
    // may be model row 7.
    for (int r = 0; r < m_takeoutFilter->rowCount(); ++r)
        statuses
            << m_takeoutModel->cell(m_takeoutFilter->mapToSource(m_takeoutFilter->index(r, 0)).row(), col).toString();
    // No counts means the labels keep their earlier numbers.
    const auto counts = pastStoreCounts(statuses);
    if (!counts)
        return;
    // Label i shows count i; this order has to follow that of pastStoreCounts().
    QLabel *const labels[] = {CLB_TOTAL_CNT,  CLB_ORD_CNT,  CLB_READY_CNT,  CLB_PICKUP_CNT, CLB_START_CNT,
                              CLB_FINISH_CNT, CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT};
    for (size_t i = 0; i < counts->size(); ++i)
        labels[i]->setText(QString::number((*counts)[i]));
}

// Works out the shown stage times of one row from its raw values. iRow is a model row, not a grid
// row. The columns read and the columns written are different ones, so no result becomes the input
// of a later call.
void TFRM_ORD_OLD::procCheckCompleteTime(int iRow)
{
    using namespace kv::orders;
    TextRowModel *m = m_mainModel;
    if (iRow < 0 || iRow >= m->rowCount())
        return;
    auto text = [&](const char *name) { return m->cell(iRow, QLatin1String(name)).toString(); };
    const PastStageTimes t =
        pastStageTimes(text("CTV_MAIN_STATUS_CD"), text("CTV_MAIN_ORD_DATE2"), text("CTV_MAIN_READY_CHANGE_DATE2"),
                       text("CTV_MAIN_PICKUP_DATE2"), text("CTV_MAIN_CTH_DATE2"), text("CTV_MAIN_END_DATE2"),
                       text("CTV_MAIN_CANCEL_DATE"));
    auto put = [&](const char *name, const QString &value) {
        // A column the model does not have is skipped.
        const int c = m->columnOf(QLatin1String(name));
        if (c >= 0)
            m->setCell(iRow, c, value);
    };
    // Without a value the cell keeps what it holds, while the five cells below are overwritten on
    // each call.
    if (t.addTime)
        put("CTV_MAIN_ADD_TIME", *t.addTime);
    put("CTV_MAIN_ADD_TIME_ALL", t.addTimeAll);
    put("CTV_MAIN_CTH_DATE", t.cth);
    put("CTV_MAIN_PICKUP_DATE", t.pickup);
    put("CTV_MAIN_END_DATE", t.end);
    put("CTV_MAIN_READY_CHANGE_DATE", t.readyChange);
}
