#pragma once
// The console faults a soak run can plant, at the place outcomes are made, to see that the run finds them.

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "procs_orders.h"
#include "testserver.h"
#include "writeprocs.h"

#include <QString>
#include <QStringList>

namespace soakrun {

// The console faults a run can plant, each at the place outcomes are made (channel/outcomeplant.h), acting
// once on the first outcome it fits from its action on:
//   unknown-as-done  an unknown outcome is told as done
//   unknown-silent   an unknown outcome is told nothing (its box is not shown)
//   refused-silent   a refusal is told nothing (its box is not shown)
//   write-twice      a write whose reply came is sent once more, with the same values
//   click-nothing    a user's status change is kept from being sent and its box from being shown: the click
//                    does nothing and says nothing (through the send plant beside the outcome plant)
// For the first three the server plays the fault the plant needs on a status change's write: its reply lost
// after the change was made, or a refusal.
inline const QStringList kPlants = {QStringLiteral("unknown-as-done"), QStringLiteral("unknown-silent"),
                                    QStringLiteral("refused-silent"), QStringLiteral("write-twice"),
                                    QStringLiteral("click-nothing")};

// The armed plant: what it acted on, and the box text a silent plant keeps from the user.
struct ConsolePlant
{
    QString name;
    bool armed = false;
    bool acted = false;
    QString silenced; // the box a silent plant kept from the user
    QString actedOn;
    int silentFrom = -1; // from this box of the run on (kv::MsgBoxSeam::shown()), the action's boxes are kept back
};
inline ConsolePlant g_plant;
inline kvts::TestServer *g_plantServer = nullptr;

inline void plantOutcome(kv::Outcome &o)
{
    if (!g_plant.armed || g_plant.acted)
        return;
    const QString &name = g_plant.name;
    if (name == QLatin1String("unknown-as-done") && o.unknown()) {
        g_plant.acted = true;
        g_plant.actedOn = QStringLiteral("an unknown outcome (%1) told as done").arg(o.why);
        o.kind = kv::OutcomeKind::Done;
        o.code = QStringLiteral("1");
        o.msg.clear();
    } else if (name == QLatin1String("unknown-silent") && o.unknown()) {
        g_plant.acted = true;
        g_plant.actedOn = QStringLiteral("an unknown outcome (%1) told nothing").arg(o.why);
        g_plant.silenced = kv::unknownOutcomeText();
    } else if (name == QLatin1String("refused-silent") && o.refused() && o.sent && !o.msg.trimmed().isEmpty()) {
        g_plant.acted = true;
        g_plant.actedOn = QStringLiteral("a refusal (%1) told nothing").arg(o.msg);
        g_plant.silenced = o.msg;
    } else if (name == QLatin1String("write-twice") && o.done() && g_plantServer) {
        const kvts::Request last = g_plantServer->lastRequest();
        if (!kvts::isWriteProcedure(last.procedure))
            return;
        g_plant.acted = true;
        g_plant.actedOn = QStringLiteral("#%1 %2 sent once more").arg(last.sequence).arg(last.procedure);
        QString params;
        for (const QString &v : last.values)
            params += v + gs_Sep;
        (void)kv::callForOutcome(go_TcpClient, last.procedure, last.callType, params, 30000);
    }
}

// The send plant: "click-nothing" keeps the first status change it sees from leaving the console, and every
// box the action shows from then on (what the console tells of a call that did not go) from the user.
inline bool plantSend(const QString &procedure)
{
    if (!g_plant.armed || g_plant.acted || g_plant.name != QLatin1String("click-nothing") ||
        procedure != kvts::orders::kStatusProc)
        return false;
    g_plant.acted = true;
    g_plant.actedOn = QStringLiteral("%1 kept from being sent, nothing told").arg(procedure);
    g_plant.silentFrom = int(kv::MsgBoxSeam::shown().size());
    return true;
}

} // namespace soakrun
