#pragma once
// The board's same-day filter panel, shown on the same-day and hub tabs in place of the delivery filters:
// the status-group buttons with their counters, the four search boxes, the in/out check boxes of the hub
// tab and the order-type buttons. The panel owns those controls and their handlers; it collects the inputs
// and kv::orders::SameDayFilter turns them into the grids' criteria.

#include "orders/board/sections/boardgrids.h"
#include "orders/sameday/samedayfilter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace kv::orders {

class DeliveryApplier;
class SameDayBoard;

// What the same-day filter panel reads of the board, handed at its construction.
struct SameDayPanelBoard
{
    QWidget *window = nullptr; // parent of the panel
    BoardGrids grids;
    BoardTabs tabs;
    SameDayBoard *sameDay = nullptr;    // lists, applier and loads of the same-day tabs
    DeliveryApplier *applier = nullptr; // its batches wait while a search box is edited
    // The codes of the branches checked in the board's branch pickers, from item `first` on.
    std::function<QStringList(int first)> checkedBranchCodes;
};

class SameDayFilterPanel : public QObject
{
    Q_OBJECT
public:
    // Builds the panel (hidden; the window places it) and attaches the filter to the same-day grids.
    explicit SameDayFilterPanel(const SameDayPanelBoard &board);

    // The panel (pnlSameDayFiltr), for the board to place; it shows on the same-day and hub tabs only and
    // takes no input while a load works on the grids.
    QWidget *panelWidget() const { return pnlSameDayFiltr; }
    void setPanelShown(bool shown);
    void setPanelEnabled(bool enabled);
    // The order-type buttons (btnA3OneDay, btnA3TB) show on the same-day tabs only.
    void setOrderTypesShown(bool shown);
    // The twelve group buttons (Tag = group) and their counters, total first.
    const QList<QPushButton *> &sameDayGroupButtons() const { return m_sameDayGroupButtons; }
    const QList<QLabel *> &sameDayCounters() const { return m_sameDayCounters; }
    SameDayFilterInputs sameDayFilterInputs() const;
    HubFilterInputs hubFilterInputs() const;
    SameDayFilter &sameDayFilter() { return m_sameDayFilter; }
    void proc_A3Filter();
    void proc_HUBFilter();
    void proc_SameDayCountView();
    void btnSameDayTotalClick();
    void btnSameDayRegClick();
    void chkSameDayInClick();
    void edSameDayTotalDblClick();
    // A same-day or hub tab came to the front: the hub's boxes show or hide, the completed list loads once.
    void tabChange(QWidget *tab);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void runSameDayFilters(bool withHub);

    QWidget *pnlSameDayFiltr = nullptr;
    QPushButton *btnA3OneDay = nullptr, *btnA3TB = nullptr; // order types, both down at the start
    QPushButton *btnSameDayTotal = nullptr, *btnSameDayAll = nullptr;
    QLabel *edSameDayTotal = nullptr; // double-click: the next same-day load fetches the whole list
    QLineEdit *edSameDayOrder = nullptr, *edSameDayStore = nullptr, *edSameDayWorker = nullptr,
              *edSameDayCust = nullptr;
    QCheckBox *chkSameDayIn = nullptr, *chkSameDayOut = nullptr;

    SameDayPanelBoard m_board;
    SameDayFilter m_sameDayFilter;
    QList<QPushButton *> m_sameDayGroupButtons;
    QList<QLabel *> m_sameDayCounters;
};

} // namespace kv::orders
