#pragma once
// Everything behind the board's same-day, hub and store-order tabs, without widgets: the grids' models,
// the same-day applier, the store-order and hub lists and their loads; and the poll's other board loads:
// the rider list, the money balances and the store states. The board window creates one and binds its
// grids and poll to it.

#include "orders/board/balances.h"
#include "orders/board/polltick.h"
#include "orders/delivery/riderlist.h"
#include "orders/sameday/hubloads.h"
#include "orders/sameday/samedayapplier.h"
#include "orders/sameday/samedayloads.h"
#include "orders/sameday/storeorders.h"

#include <QObject>

namespace kv::orders {

class SameDayBoard : public QObject
{
    Q_OBJECT
public:
    explicit SameDayBoard(QObject *parent = nullptr)
        : QObject(parent), live(SameDayOrderModel::Grid::Live), comp(SameDayOrderModel::Grid::Completed),
          applier(&live, &comp), loads(&applier, &store, &hub)
    {
        applier.setObjectName(QStringLiteral("A3OrderThread"));
    }

    SameDayOrderModel live; // grdA3View
    SameDayOrderModel comp; // grdEndView
    StoreOrderList store;   // CTV_TAKEOUT
    HubLegList hub;         // grdHUBView
    SameDayApplier applier;
    SameDayLoads loads;
    RiderListLoad riders;  // "CSDVRY"; the main window binds its delivery branches and rider grid
    BalanceLoads balances; // money balances and store states; the main window binds the status bar

    // The poll's load of one of these tabs (OrdNow is not one of them: nothing happens).
    void loadTab(PollHooks::Tab tab)
    {
        switch (tab) {
        case PollHooks::A2Ord:
            loads.proc_Load_A2_Order_new();
            break;
        case PollHooks::A3SameDay:
            loads.proc_Load_A3_SameDay(SameDayLoads::searchType());
            break;
        case PollHooks::HubSameDay:
            loads.proc_Load_HUB_SameDay();
            break;
        case PollHooks::OrdNow:
            break;
        }
    }
};

} // namespace kv::orders
