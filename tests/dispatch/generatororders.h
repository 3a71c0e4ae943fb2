#pragma once
// The boards' tests against the test server: a session whose generated orders stand still, one of them as
// the console's waiting order, and where the server's order generator has an order now.

#include "../orders/sessiontestbed.h"
#include "orders_seed.h"
#include "procs_orders.h"
#include "testserver.h"

#include <QString>

#include <memory>

namespace kv::test {

// Connected, the generator's orders standing still, the rider table empty; nothing when the connection
// failed.
inline std::unique_ptr<SessionTestbed> stillOrdersSession()
{
    auto bed = std::make_unique<SessionTestbed>();
    bed->server().data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    if (!bed->connect())
        return nullptr;
    MY_WORKER.MyWorkerArray.clear();
    MY_WORKER.MyWorkerWkArray.clear();
    return bed;
}

// The order as the console's only waiting order, a request ("2001").
inline PA1Order onlyWaitingOrder(const QString &ordNo)
{
    go_A1Orders.clear();
    gsl_A1OrdNo.clear();
    auto o = std::make_shared<TA1ORDER>();
    o->set(A1::ORD_NO, ordNo);
    o->set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
    go_A1Orders.add(o);
    gsl_A1OrdNo << ordNo;
    return o;
}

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
