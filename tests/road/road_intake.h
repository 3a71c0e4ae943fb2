#pragma once
// The intake pages' checks: the delivery intake (customer, goods, save, modify, hold, address lists, menu
// board, money transfer) and the courier intake.

#include "road_checks.h"

namespace roadrun {

// What the test server holds of an order the intake pages saved or changed (found false: no such order).
struct ServerIntakeOrder
{
    bool found = false;
    QString store, detail, status;
    int amount = 0;

    QString text() const
    {
        return found ? QStringLiteral("%1 | %2 | %3 (status %4)").arg(store, detail).arg(amount).arg(status)
                     : QStringLiteral("no such order");
    }
};

inline ServerIntakeOrder serverIntakeOrder(kv::test::ServerFixture &fx, const QString &ordNo)
{
    ServerIntakeOrder s;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = ordNo.isEmpty() ? nullptr : gen.order(ordNo))
            s = {true, o->store.name, o->addrDetail, o->status, o->amount};
    });
    return s;
}

} // namespace roadrun
