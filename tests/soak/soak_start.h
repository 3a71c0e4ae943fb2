#pragma once
// Whether a soak action can start, decided before its click from what the test server holds: an action that
// finds nothing to act on could not start only when the server held nothing it needs; one the server gave
// something to act on and that sent no write failed, however its steps ended.

#include "foundation/records/globals.h"
#include "orders_seed.h"
#include "serverfixture.h"

#include <QString>

namespace soakrun {

// The delivery orders of the server's day an action may take, by status.
inline bool serverHoldsOrder(kv::test::ServerFixture &fx, const QStringList &statuses, bool toDispatch)
{
    bool found = false;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder &o : gen.orders()) {
            if (found || !statuses.contains(o.status) || o.ordType != QLatin1String("1001") || o.awaitsListing)
                continue;
            if (toDispatch) {
                // As the dispatch roads pick theirs: of the user's delivery type, without a lock, in no bundle,
                // not waiting for a platform's confirmation and not kept by another step.
                const QStringList v = kvts::orders::orderRowValues(o);
                if (o.awaitsConfirmation() || gen.isKept(o.ordNo) || !o.grpNo.isEmpty() ||
                    v.value(35) != USER_INFO.MNG_DVRY_TYPE_CD.str() || v.value(53) != QLatin1String("0"))
                    continue;
            }
            found = true;
        }
    });
    return found;
}

// Why an action of the kind (kKinds) cannot start on what the server holds; empty when it can.
inline QString cannotStart(kv::test::ServerFixture &fx, const QString &kind)
{
    static const QStringList dispatchKinds = {
        QStringLiteral("dispatch"),           QStringLiteral("dispatch with confirmation"),
        QStringLiteral("map board dispatch"), QStringLiteral("classic board dispatch"),
        QStringLiteral("order-driven board"), QStringLiteral("classic board status change and messages")};
    if (kind == QLatin1String("order modified") &&
        !serverHoldsOrder(fx, {QStringLiteral("1001"), QStringLiteral("2001")}, false))
        return QStringLiteral("the server held no received or requested delivery order to modify");
    // The live grid's menu offers the hold on a waiting order and the two-step hold on a dispatched one.
    if (kind == QLatin1String("status change") &&
        !serverHoldsOrder(fx, {QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001")}, false))
        return QStringLiteral("the server held no waiting or dispatched delivery order to hold");
    if (dispatchKinds.contains(kind) &&
        !serverHoldsOrder(
            fx, {QStringLiteral("1001"), QStringLiteral("2001"), QStringLiteral("3001"), QStringLiteral("3003")}, true))
        return QStringLiteral("the server held no delivery order a dispatch may take");
    if (kind == QLatin1String("receipt printed") &&
        !serverHoldsOrder(fx,
                          {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("2001"),
                           QStringLiteral("3001"), QStringLiteral("3003")},
                          false))
        return QStringLiteral("the server held no live order to print");
    return {};
}

// Whether an action of the kind sends a write whenever it starts (a print or a call only reads).
inline bool writesWhenStarted(const QString &kind)
{
    return kind != QLatin1String("receipt printed") && kind != QLatin1String("call received");
}

} // namespace soakrun
