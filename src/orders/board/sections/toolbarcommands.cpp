// The board's toolbar commands: the Excel download of the tab in front, the reset search that reloads
// every delivery order from empty stamps, "선택인쇄" on the same-day panel and the caller-ID picture's
// double-click. The rules live in boardtoolbar; the section binds them to its buttons and the board's
// grids.

#include "orders/board/sections/toolbarcommands.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "foundation/text/datetime.h"
#include "orders/board/boardrights.h"
#include "orders/board/boardtoolbar.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/dialogs/filedialogs.h"
#include "widgets/grids/gridexport.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace kv::orders {

ToolbarCommands::ToolbarCommands(QWidget *board, QBoxLayout *toolRow)
    : QObject(board), m_window(board), m_toolRow(toolRow)
{
    setObjectName(QStringLiteral("toolbarCommands"));
    btnOrdExcelSave = new QPushButton(QStringLiteral("엑셀다운"), board);
    btnOrdExcelSave->setObjectName(QStringLiteral("btnOrdExcelSave"));
    toolRow->addWidget(btnOrdExcelSave);
}

void ToolbarCommands::setExcelEnabled(bool enabled)
{
    btnOrdExcelSave->setEnabled(enabled);
}

void ToolbarCommands::placeBeforeExcel(QWidget *control)
{
    m_toolRow->insertWidget(m_toolRow->indexOf(btnOrdExcelSave), control);
}

void ToolbarCommands::createCommands(const ToolbarCommandsBoard &board)
{
    m_board = board;
    btnLoadOrderAll = new QPushButton(QStringLiteral("초기화 검색"), m_window);
    btnLoadOrderAll->setObjectName(QStringLiteral("btnLoadOrderAll"));
    m_toolRow->insertWidget(m_toolRow->indexOf(btnOrdExcelSave) + 1, btnLoadOrderAll);
    connect(btnLoadOrderAll, &QPushButton::clicked, this, &ToolbarCommands::btnLoadOrderAllClick);
    lbSearchActive = new kv::ElidedLabel(m_window);
    lbSearchActive->setObjectName(QStringLiteral("lbSearchActive"));
    lbSearchActive->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    // Its place is kept while it is hidden, so that showing it moves none of the buttons after it.
    QSizePolicy place = lbSearchActive->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    lbSearchActive->setSizePolicy(place);
    lbSearchActive->hide();
    m_toolRow->insertWidget(m_toolRow->indexOf(btnLoadOrderAll) + 1, lbSearchActive, 1);

    btnSameDayPrint = new QPushButton(QStringLiteral("선택인쇄"), m_board.sameDayPanel);
    btnSameDayPrint->setObjectName(QStringLiteral("btnSameDayPrint"));
    // With the search boxes, the panel's last row, before its stretch.
    auto *rows = qobject_cast<QBoxLayout *>(m_board.sameDayPanel->layout());
    auto *searchRow =
        rows && rows->count() > 0 ? qobject_cast<QBoxLayout *>(rows->itemAt(rows->count() - 1)->layout()) : nullptr;
    if (searchRow)
        searchRow->insertWidget(searchRow->count() - 1, btnSameDayPrint);
    else if (rows)
        rows->addWidget(btnSameDayPrint);
    connect(btnSameDayPrint, &QPushButton::clicked, this, &ToolbarCommands::btnSameDayPrintClick);
    connect(btnOrdExcelSave, &QPushButton::clicked, this, &ToolbarCommands::btnOrdExcelSaveClick);

    // The reset search's full load has answered (or failed): the poll goes on from the new stamp.
    connect(m_board.loads, &DeliveryLoads::liveLoaded, this, [this](bool) {
        if (!m_resetRunning || m_board.loads->liveInFlight())
            return;
        m_resetRunning = false;
        if (m_resetRestartsPoll)
            m_board.pollTimer->start();
        btnLoadOrderAll->setEnabled(true);
        m_board.searchButton->setEnabled(true);
        m_board.tabs.cxPageControl1->setCurrentWidget(m_board.tabs.tbOrdNow);
        if (std::exchange(m_resetReloadsCompleted, false) && !m_board.completedLoaded())
            m_board.loadCompleted();
    });

    // The double-click on the caller-ID lamp (its picture or its activity indicator, which is disabled
    // while the caller-ID server is not connected).
    m_board.callerIdPicture->installEventFilter(this);
    m_board.callerIdLamp->installEventFilter(this);
    connect(m_board.tabs.cxPageControl1, &QTabWidget::currentChanged, this, [this] { toolbarTabChange(); });
    toolbarTabChange();
}

void ToolbarCommands::toolbarTabChange()
{
    QWidget *tab = m_board.tabs.cxPageControl1->currentWidget();
    // The reset search reloads the delivery orders: it is offered on their tabs and the store tab only.
    const bool sameDay =
        tab == m_board.tabs.tbA3SameDay || tab == m_board.tabs.tbEndSameDay || tab == m_board.tabs.tbHUBSameDay;
    btnLoadOrderAll->setEnabled(!sameDay && !m_resetRunning);
    btnSameDayPrint->setVisible(tab == m_board.tabs.tbA3SameDay);
}

void ToolbarCommands::btnOrdExcelSaveClick()
{
    using kv::orders::ExcelGrid;
    using kv::orders::ExcelTab;
    QWidget *tab = m_board.tabs.cxPageControl1->currentWidget();
    const ExcelTab kind = tab == m_board.tabs.tbA3SameDay    ? ExcelTab::SameDay
                          : tab == m_board.tabs.tbEndSameDay ? ExcelTab::EndSameDay
                          : tab == m_board.tabs.tbHUBSameDay ? ExcelTab::Hub
                          : tab == m_board.tabs.tbA2Ord      ? ExcelTab::Store
                                                             : ExcelTab::Delivery;
    const ExcelPlan plan = excelPlan(kind, excelClock ? excelClock() : kv::wallNow());
    if (!plan.message.isEmpty()) {
        func_ShowMsg(plan.message, QStringLiteral("I"));
        return;
    }
    // Both delivery grids show their export columns until both are written, whatever happens meanwhile.
    std::optional<ExportColumnSwap> liveSwap, compSwap;
    if (plan.swapColumns) {
        liveSwap.emplace(
            m_board.grids.CTV_MAIN, [this](const QString &n) { return m_board.liveColumn(n); }, false);
        compSwap.emplace(
            m_board.grids.CTV_MAIN_COMP, [this](const QString &n) { return m_board.compColumn(n); }, true);
    }
    for (const ExcelExport &e : plan.exports) {
        QTableView *view = e.grid == ExcelGrid::Live        ? m_board.grids.CTV_MAIN
                           : e.grid == ExcelGrid::Completed ? m_board.grids.CTV_MAIN_COMP
                           : e.grid == ExcelGrid::Store     ? m_board.grids.CTV_TAKEOUT
                           : e.grid == ExcelGrid::SameDay   ? m_board.grids.grdA3View
                                                            : m_board.grids.grdHUBView;
        // A dated name goes into the folder the user chose last, so the second dialog of a download
        // opens where the first file went.
        QString proposed = e.proposedName.isEmpty() ? m_excelLastName : e.proposedName;
        if (!e.proposedName.isEmpty() && QFileInfo(m_excelLastName).isAbsolute())
            proposed = QFileInfo(m_excelLastName).dir().filePath(e.proposedName);
        QString file = chooseExcelFile ? chooseExcelFile(m_window, proposed)
                                       : kv::chooseSaveFile(m_window, proposed, QStringLiteral("xlsx (*.xlsx)|*.xlsx"));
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

void ToolbarCommands::btnLoadOrderAllClick()
{
    proc_WriteLog(QStringLiteral("All Clear Search"));
    btnLoadOrderAll->setEnabled(false);
    m_board.searchButton->setEnabled(false);
    // A reset search shows every order again: no search box keeps a criterion, typed or written by a call.
    m_board.clearSearchBoxes();
    // Every incremental stamp of the board is forgotten: the next replies are the whole lists. The full
    // load empties the completed grid (and its payment summary) too.
    m_resetReloadsCompleted = m_resetReloadsCompleted || m_board.completedLoaded();
    m_board.forgetBoardStamps();
    // No incremental poll may run with the emptied stamps before the full load has answered.
    if (!m_resetRunning)
        m_resetRestartsPoll = m_board.pollTimer->isActive();
    m_board.pollTimer->stop();
    m_resetRunning = true;
    m_board.loads->proc_Load_Order();
}

void ToolbarCommands::btnSameDayPrintClick()
{
    if (m_board.tabs.cxPageControl1->currentWidget() != m_board.tabs.tbA3SameDay)
        return;
    // The selection is read through the filter to the rows of the list, so rows a filter hides do not
    // matter and the filter itself is left alone.
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(m_board.grids.grdA3View->model());
    const int col = m_board.sameDay->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    QStringList numbers;
    if (proxy && col >= 0 && m_board.grids.grdA3View->selectionModel()) {
        for (const QModelIndex &i : m_board.grids.grdA3View->selectionModel()->selectedRows()) {
            const QModelIndex src = proxy->mapToSource(i);
            if (src.isValid())
                numbers << m_board.sameDay->live.index(src.row(), col).data().toString();
        }
    }
    numbers = labelPrintOrder(numbers);
    if (numbers.isEmpty())
        return;
    if (sameDayLabelPrinter)
        sameDayLabelPrinter->printLabels(numbers, QStringLiteral("1"));
    else
        kv::reportMissingService(QStringLiteral("board.sameDayLabelPrinter"));
}

void ToolbarCommands::showSearchCriteria(const QString &criteria)
{
    if (!lbSearchActive)
        return;
    lbSearchActive->setText(criteria.isEmpty() ? QString() : QStringLiteral("검색조건: ") + criteria);
    lbSearchActive->setVisible(!criteria.isEmpty());
}

void ToolbarCommands::CIG_CIDDblClick()
{
    kv::callService(CIG_CIDDblClickHook, "board.callerIdReconnect");
}

bool ToolbarCommands::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_board.callerIdPicture || watched == m_board.callerIdLamp) &&
        event->type() == QEvent::MouseButtonDblClick) {
        CIG_CIDDblClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv::orders
