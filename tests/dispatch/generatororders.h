#pragma once
// The boards' tests against the test server: where the server's order generator has an order now.

#include "orders_seed.h"
#include "procs_orders.h"
#include "testserver.h"

#include <QString>

namespace kv::test {

// The order's status ("" for an order the generator does not have); riderCode receives its rider.
inline QString generatorStatus(kvts::TestServer &server, const QString &ordNo, QString *riderCode = nullptr)
{
    QString s;
    kvts::orders::withOrderGenerator(server.data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo)) {
            s = o->status;
            if (riderCode)
                *riderCode = o->rider.code;
        }
    });
    return s;
}

} // namespace kv::test
