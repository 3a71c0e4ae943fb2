// The board's toolbar commands: the Excel download of the tab in front, the reset search that reloads
// every delivery order from empty stamps, "선택인쇄" on the same-day panel and the caller-ID picture's
// double-click. The rules live in boardtoolbar; the window binds them to its buttons and grids.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "orders/board/boardrights.h"
#include "orders/board/boardtoolbar.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/filedialogs.h"
#include "widgets/gridexport.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// The double-click on the caller-ID lamp (its picture or its activity indicator, which is disabled while the
// caller-ID server is not connected), seen without taking the board's own event filter.
class ToolbarWatcher : public QObject
{
public:
    explicit ToolbarWatcher(TFRM_ORD *board) : QObject(board), m_board(board) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched == m_board->CIG_CID || watched == m_board->AWP_CID_STAT) &&
            event->type() == QEvent::MouseButtonDblClick) {
            m_board->CIG_CIDDblClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFRM_ORD *m_board;
};

} // namespace

void TFRM_ORD::createToolbarCommands()
{
    btnLoadOrderAll = new QPushButton(QStringLiteral("초기화 검색"), this);
    btnLoadOrderAll->setObjectName(QStringLiteral("btnLoadOrderAll"));
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        if (auto *tools = qobject_cast<QHBoxLayout *>(v->itemAt(0)->layout()))
            tools->insertWidget(tools->indexOf(btnOrdExcelSave) + 1, btnLoadOrderAll);
    connect(btnLoadOrderAll, &QPushButton::clicked, this, &TFRM_ORD::btnLoadOrderAllClick);
    lbSearchActive = new QLabel(this);
    lbSearchActive->setObjectName(QStringLiteral("lbSearchActive"));
    lbSearchActive->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    lbSearchActive->hide();
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        if (auto *tools = qobject_cast<QHBoxLayout *>(v->itemAt(0)->layout()))
            tools->insertWidget(tools->indexOf(btnLoadOrderAll) + 1, lbSearchActive);

    btnSameDayPrint = new QPushButton(QStringLiteral("선택인쇄"), pnlSameDayFiltr);
    btnSameDayPrint->setObjectName(QStringLiteral("btnSameDayPrint"));
    // With the search boxes, the panel's last row, before its stretch.
    auto *rows = qobject_cast<QBoxLayout *>(pnlSameDayFiltr->layout());
    auto *searchRow =
        rows && rows->count() > 0 ? qobject_cast<QBoxLayout *>(rows->itemAt(rows->count() - 1)->layout()) : nullptr;
    if (searchRow)
        searchRow->insertWidget(searchRow->count() - 1, btnSameDayPrint);
    else if (rows)
        rows->addWidget(btnSameDayPrint);
    connect(btnSameDayPrint, &QPushButton::clicked, this, &TFRM_ORD::btnSameDayPrintClick);

    // The reset search's full load has answered (or failed): the poll goes on from the new stamp.
    connect(m_loads, &kv::orders::DeliveryLoads::liveLoaded, this, [this](bool) {
        if (!m_resetRunning || m_loads->liveInFlight())
            return;
        m_resetRunning = false;
        if (m_resetRestartsPoll)
            TMR_SEARCH->start();
        btnLoadOrderAll->setEnabled(true);
        CBT_SEARCH->setEnabled(true);
        cxPageControl1->setCurrentWidget(tbOrdNow);
        if (std::exchange(m_resetReloadsCompleted, false) && !bA1FinOrd)
            kv::callService(procLoadA1OrderFinish, "board.loadCompletedOrders");
    });

    auto *lampWatcher = new ToolbarWatcher(this);
    CIG_CID->installEventFilter(lampWatcher);
    AWP_CID_STAT->installEventFilter(lampWatcher);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { toolbarTabChange(); });
    toolbarTabChange();
}

void TFRM_ORD::toolbarTabChange()
{
    QWidget *tab = cxPageControl1->currentWidget();
    // The reset search reloads the delivery orders: it is offered on their tabs and the store tab only.
    const bool sameDay = tab == tbA3SameDay || tab == tbEndSameDay || tab == tbHUBSameDay;
    btnLoadOrderAll->setEnabled(!sameDay && !m_resetRunning);
    btnSameDayPrint->setVisible(tab == tbA3SameDay);
}

void TFRM_ORD::btnOrdExcelSaveClick()
{
    using kv::orders::ExcelGrid;
    using kv::orders::ExcelTab;
    QWidget *tab = cxPageControl1->currentWidget();
    const ExcelTab kind = tab == tbA3SameDay    ? ExcelTab::SameDay
                          : tab == tbEndSameDay ? ExcelTab::EndSameDay
                          : tab == tbHUBSameDay ? ExcelTab::Hub
                          : tab == tbA2Ord      ? ExcelTab::Store
                                                : ExcelTab::Delivery;
    const kv::orders::ExcelPlan plan = kv::orders::excelPlan(kind, excelClock ? excelClock() : kv::wallNow());
    if (!plan.message.isEmpty()) {
        func_ShowMsg(plan.message, QStringLiteral("I"));
        return;
    }
    // Both delivery grids show their export columns until both are written, whatever happens meanwhile.
    std::optional<kv::orders::ExportColumnSwap> liveSwap, compSwap;
    if (plan.swapColumns) {
        liveSwap.emplace(
            CTV_MAIN, [this](const QString &n) { return liveColumn(n); }, false);
        compSwap.emplace(
            CTV_MAIN_COMP, [this](const QString &n) { return compColumn(n); }, true);
    }
    for (const kv::orders::ExcelExport &e : plan.exports) {
        QTableView *view = e.grid == ExcelGrid::Live        ? CTV_MAIN
                           : e.grid == ExcelGrid::Completed ? CTV_MAIN_COMP
                           : e.grid == ExcelGrid::Store     ? CTV_TAKEOUT
                           : e.grid == ExcelGrid::SameDay   ? grdA3View
                                                            : grdHUBView;
        // A dated name goes into the folder the user chose last, so the second dialog of a download
        // opens where the first file went.
        QString proposed = e.proposedName.isEmpty() ? m_excelLastName : e.proposedName;
        if (!e.proposedName.isEmpty() && QFileInfo(m_excelLastName).isAbsolute())
            proposed = QFileInfo(m_excelLastName).dir().filePath(e.proposedName);
        QString file = chooseExcelFile ? chooseExcelFile(this, proposed)
                                       : kv::chooseSaveFile(this, proposed, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
        if (file.isEmpty())
            continue; // cancelled: this grid is not written, the next still asks
        m_excelLastName = file;
        if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            file += QStringLiteral(".xlsx");
        proc_WriteLog(QStringLiteral("btnOrdExcelSave ") + view->objectName() + QLatin1Char(' ') + file);
        // Opened only when it was written.
        kv::grid::proc_ExportGridToExcel(*view, file);
    }
}

void TFRM_ORD::btnLoadOrderAllClick()
{
    proc_WriteLog(QStringLiteral("All Clear Search"));
    btnLoadOrderAll->setEnabled(false);
    CBT_SEARCH->setEnabled(false);
    // A reset search shows every order again: no search box keeps a criterion, typed or written by a call.
    for (QLineEdit *box : {CTE_CU_ADDR, CTE_WK_NAME, CTE_CU_NAME, CTE_CU_TEL, CTE_ORD_NO})
        box->clear();
    proc_Filter();
    // Every incremental stamp of the board is forgotten: the next replies are the whole lists.
    gsSyncDate.clear();
    m_loads->gsSyncDate.clear();
    m_sameDay->store.forgetSyncStamp();
    gsSyncCashDate.clear();
    // The full load empties the completed grid (and its payment summary) too.
    m_resetReloadsCompleted = m_resetReloadsCompleted || bA1FinOrd;
    bA1FinOrd = false;
    m_loads->bA1FinOrd = false;
    gridClicks.FSELECT_ORD_NO.clear();
    gridClicks.FSELECT_ORD_NO_COMP.clear();
    // No incremental poll may run with the emptied stamps before the full load has answered.
    if (!m_resetRunning)
        m_resetRestartsPoll = TMR_SEARCH->isActive();
    TMR_SEARCH->stop();
    m_resetRunning = true;
    m_loads->proc_Load_Order();
}

void TFRM_ORD::btnSameDayPrintClick()
{
    if (cxPageControl1->currentWidget() != tbA3SameDay)
        return;
    // The selection is read through the filter to the rows of the list, so rows a filter hides do not
    // matter and the filter itself is left alone.
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(grdA3View->model());
    const int col = m_sameDay->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    QStringList numbers;
    if (proxy && col >= 0 && grdA3View->selectionModel()) {
        for (const QModelIndex &i : grdA3View->selectionModel()->selectedRows()) {
            const QModelIndex src = proxy->mapToSource(i);
            if (src.isValid())
                numbers << m_sameDay->live.index(src.row(), col).data().toString();
        }
    }
    numbers = kv::orders::labelPrintOrder(numbers);
    if (numbers.isEmpty())
        return;
    if (sameDayLabelPrinter)
        sameDayLabelPrinter->printLabels(numbers, QStringLiteral("1"));
    else
        kv::reportMissingService(QStringLiteral("board.sameDayLabelPrinter"));
}

void TFRM_ORD::CIG_CIDDblClick()
{
    kv::callService(CIG_CIDDblClickHook, "board.callerIdReconnect");
}
