#pragma once
// The board's same-day menu mnSameDay of the live same-day, hub and completed same-day grids. The section
// owns the menu, its actions and their handlers; the rules and the requests live in samedaymenu.h. The
// items act on the parcel the menu was opened on, even when a reload moved or removed its row meanwhile.

#include "orders/board/sections/boardgrids.h"
#include "orders/sameday/samedaymenu.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>

#include <memory>

class QPoint;
class QTableView;
class QWidget;

namespace kv::orders {

class BoardOrderMenu;
class SameDayBoard;

class BoardSameDayMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menu on `board` and binds the same-day grids' right clicks. The order menu's cancel
    // reasons, message items, status services and menu fields are shared; `sameDay` holds the hub's legs.
    BoardSameDayMenu(QWidget *board, const BoardGrids &grids, const BoardTabs &tabs, BoardOrderMenu &orderMenu,
                     SameDayBoard &sameDay);
    ~BoardSameDayMenu() override;

    // mnSameDay, the menu a right click on a same-day grid opens.
    QMenu *popupMenu() const { return mnSameDay; }
    // Pins the parcel the menu's items act on, with the grid and the status it showed (done when it opens).
    void pinParcel(QTableView *grid, const QString &ordNo, const QString &status);
    QAction *sameDayAction(SameDayItem item) const;
    // mnSameDayPopup for the tab in front; a right-click on a same-day grid opens mnSameDay after it.
    void mnSameDayPopup();
    void openSameDayPopup(QTableView *grid, const QPoint &globalPos);
    void proc_SameDayOrderChangeStatus(QAction *sender);
    void proc_SameDayOrderCancel(QAction *sender);
    void mnDayChgArriveClick();
    // True when the same-day menu was opened on a parcel of the grid in front.
    bool pinnedSameDayGridInFront() const;
    // Whether the hub leg the menu was opened on is still listed and open for "하차 변경".
    bool pinnedLegOpen() const;
    void mnDayChgMineClick();
    void mnA3TBNowLIstClick();
    // The same-day status requests (their user is set with the order menu's).
    SameDayActions &sameDayActions() { return *m_sameDayActs; }

private:
    SameDayTab sameDayTabInFront() const;

    QMenu *mnSameDay = nullptr;
    SameDayMenuState sameDayMenuState;
    // The parcel the same-day menu was opened on, with the grid and the status it showed then.
    struct SameDayMenuPin
    {
        QTableView *grid = nullptr;
        QString ordNo, status;
    } sameDayMenuPin;
    // On the hub grid: the row key ("order_leg") of the leg the menu was opened on.
    QString sameDayMenuLeg;

    QWidget *m_board;
    BoardGrids m_grids;
    BoardTabs m_tabs;
    BoardOrderMenu &m_orderMenu;
    SameDayBoard &m_sameDay;
    QList<QAction *> m_sameDayActions;
    std::unique_ptr<SameDayActions> m_sameDayActs;
};

} // namespace kv::orders
