#pragma once
// The board's status counters, payment summary and footers, the elapsed-time tick and the row colours.
// The section owns the counter labels and the footers and binds the window-free rules of boardcounters,
// elapsedtimes and rowcolours to them, to the grids and to the board's elapsed-time timer.

#include "foundation/system/services.h"
#include "orders/board/boardcounters.h"
#include "orders/board/boardfooter.h"
#include "orders/board/sections/boardgrids.h"
#include "orders/grids/elapsedtimes.h"
#include "orders/grids/rowcolours.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

class QColor;
class QSortFilterProxyModel;
class QTimer;

namespace kv::orders {

class DeliveryApplier;
class DeliveryOrderModel;

// What the status counters read of the board, handed at their construction.
struct StatusCountsBoard
{
    QWidget *window = nullptr; // its show runs the colours; the legend labels are found among its children
    BoardGrids grids;
    BoardTabs tabs;
    DeliveryOrderModel *liveModel = nullptr;
    DeliveryOrderModel *compModel = nullptr;
    QSortFilterProxyModel *liveFilter = nullptr; // the rows the live grid shows
    QSortFilterProxyModel *compFilter = nullptr;
    DeliveryApplier *applier = nullptr;
    const BoardCounters *counters = nullptr;
    QTimer *passTimer = nullptr; // the elapsed-time timer TMR_PASS_TIME
    // Whether the completed orders were loaded (the labels count them then).
    std::function<bool()> completedLoaded;
};

class BoardStatusCounts : public QObject
{
    Q_OBJECT
public:
    // Builds the labels above the grids and the footers under them.
    explicit BoardStatusCounts(const StatusCountsBoard &board);

    // The counters' row (pnlStatusCount) shows on the delivery tabs and follows the board's enabled state.
    void setCountsShown(bool shown);
    void setCountsEnabled(bool enabled);
    // Store-order counters of the rows the store-order grid shows (kv::orders::procA2Check); the labels
    // show them on that tab.
    void setStoreOrderShownCount(const StoreOrderCounts &counts) { m_storeOrderShown = counts; }
    // The text of the counter of a status (1001, 2001, 3001, 3003, 4001, 1002, 4002, 4003; 0: the total),
    // and its legend colour (invalid for the total or a status without a counter).
    QString countText(int status) const;
    QColor legendColour(int status) const;
    // The main window's status-colour routine, run at every show of the board (installed by it).
    kv::Hook<void()> procApplyStatusColor{"board.procApplyStatusColor"};

    // Recomputes the time cells, plays the unanswered-order sound, writes the footers and the labels.
    void proc_Chk_Cnt();
    // Counts both grids' rows again by the current selection (pickers, full loads).
    void proc_RecountStatusCalls();
    // The elapsed-time timer's tick: every tenth recomputes the time cells of every live row.
    void TMR_PASS_TIMETimer();
    int passTimeTag() const { return m_passTicker.tag(); }
    // A legend label's colour (label name such as "CLB_ORD_CNT", or a "CB_" key): paints the label and
    // the rows of that status.
    void paintStatusLabel(const QString &label, const QColor &colour);
    // Stores a status colour under its "CB_" key in the settings file and paints it.
    bool setStatusColour(const QString &key, const QColor &colour);
    // Takes the personal row colours of USER_SET.
    void applyPersonalColours();
    const RowPalette &rowPalette() const { return m_palette; }
    // The clock of the counters, the time cells and the colours (milliseconds of the wall clock).
    void setBoardClock(std::function<qint64()> now);
    // Asks the user for a legend colour (starting from the current one); an invalid colour is a cancel.
    // Unset: a colour dialog. Tests install their own.
    std::function<QColor(const QColor &current, QWidget *parent)> pickStatusColour;
    // A double-click on a legend label: the picked colour is stored under the label's "CB_" key.
    bool editLegendColour(QLabel *label);
    // The legend labels (the counters here and the same-day panel's) take the double-click.
    void watchLegendLabels();
    // The same-day panel's counters, total first: painted with the legend and watched with it.
    void setSameDayCounters(const QList<QLabel *> &counters) { m_sameDayCounters = counters; }

signals:
    // The completed rows the completed grid shows were counted (the completed tab's count).
    void compShownCounted(int count);

private:
    bool eventFilter(QObject *watched, QEvent *event) override; // the board's show runs the colours
    QLabel *counterLabel(int slot) const;
    QLabel *counterOfStatus(int status) const;

    // The nine counter labels under the status buttons, total first; their colours are the status legend.
    QWidget *pnlStatusCount = nullptr;
    QLabel *CLB_TOTAL_CNT = nullptr, *CLB_ORD_CNT = nullptr, *CLB_READY_CNT = nullptr, *CLB_PICKUP_CNT = nullptr;
    QLabel *CLB_START_CNT = nullptr, *CLB_FINISH_CNT = nullptr, *CLB_WAIT_CNT = nullptr, *CLB_CANCEL_CNT = nullptr;
    QLabel *CLB_ETC_CNT = nullptr;
    BoardFooter *CTV_MAIN_FOOTER = nullptr;      // item 6: the payment summary
    BoardFooter *CTV_MAIN_COMP_FOOTER = nullptr; // item 10: the completed rows shown

    StatusCountsBoard m_board;
    StoreOrderCounts m_storeOrderShown{};
    QList<QLabel *> m_sameDayCounters;
    RowPalette m_palette;
    ElapsedTicker m_passTicker;
    std::function<qint64()> m_boardNow;
};

} // namespace kv::orders
