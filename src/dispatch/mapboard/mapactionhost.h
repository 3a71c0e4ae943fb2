#pragma once
// The map board's actions, keys and message items over the board's panels: the waiting and filtered
// grids read in their shown order, the panels' selection handed to the actions before each action and
// taken back after it, and the board changes the actions make done on the panels and their map. No
// widgets: the window gives what only it knows (which grid rows have the focus, its panels' visibility)
// through the hooks below.

#include "dispatch/mapboard/mapactions.h"
#include "dispatch/mapboard/mapboardlogic.h"
#include "dispatch/mapboard/mapkeys.h"
#include "foundation/records/records_org.h"

#include <functional>

namespace kv::dispatch {

// MapBoardView over the panels' logic.
class MapLogicView : public MapBoardView
{
public:
    explicit MapLogicView(MapBoardLogic &logic) : m_logic(logic) {}

    // The window's parts.
    std::function<void()> hideFilteredPanelHook, hideLeaveButtonHook, rebuildAllRidersHook;
    // The order's pins are on the page (its waiting pin or line was drawn).
    std::function<bool(const QString &ordNo)> orderDrawn;

    QList<WaitingRow> waitingRows() const override;
    std::optional<WaitingRow> waitingRowOf(const QString &ordNo) const override;
    bool filteredPanelShown() const override;
    QList<FilteredRow> filteredRows() const override;
    void hideFilteredPanel() override;
    void deleteOrderPins(const QString &ordNo) override;
    void resetRiderPin(const QString &wkCode) override;
    void riderDeselected() override;
    void refreshChangedRiders() override;
    void filterWaiting() override;
    void reloadWaiting() override;
    void readyOrderChanged(const PA1Order &order) override;
    void hideLeaveButton() override;
    // Empties the rider-order panel, then the window builds the all-riders page again.
    void rebuildAllRiders() override;
    // CTV_MAIN_ORD_GRP_NO of the order on the order board's live grid.
    QString boardBundleNo(const QString &ordNo) const override;
    QStringList takeLeftTicks() override;

private:
    MapBoardLogic &m_logic;
};

// The delivery group's lock flag that decides the lock rule: DVRY_LOCKTIME_CTH_YN of the group of the first
// checked delivery type; nothing when no type is checked or it has no group.
std::optional<QString> lockCthOfCheckedType(const QStringList &selDvryTypeCd, const QVector<TDVRY_GRP_INFO> &groups);

class MapActionHost
{
public:
    MapActionHost(MapBoardLogic &logic, MapActionServices &services, MapDeskServices &desk, MapKeyTarget &target);

    MapLogicView view;
    MapBoardActions actions;
    MapBoardKeys keys;

    // A row of the rider-order grid, resp. of the waiting grid, has the focus.
    std::function<bool()> riderOrderFocused, waitingFocused;
    // After an action: the panels show what the logic holds now.
    std::function<void()> refresh;

    // Runs an action with the panels' selection and gives the selection back afterwards.
    void run(const std::function<void()> &action);

    // The checked rows of the rider-order grid.
    QList<orders::CheckedOrder> checkedRiderOrders() const;

private:
    void pull();
    void push();
    MapBoardLogic &m_logic;
};

} // namespace kv::dispatch
