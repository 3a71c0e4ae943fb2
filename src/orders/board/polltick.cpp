#include "orders/board/polltick.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"

#include <QScopeGuard>

#include <exception>

namespace kv::orders {

void PollTicker::tick()
{
    if (!gb_PollGate || m_inTick)
        return;
    m_inTick = true;
    const auto done = qScopeGuard([this] { m_inTick = false; });
    try {
        if (gb_Connected)
            connectedTick();
        else if (go_TcpClient)
            disconnectedTick();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TMR_SEARCHTimer Err:") + QString::fromLocal8Bit(e.what()));
    }
}

void PollTicker::connectedTick()
{
    m_searchTag = 0;
    if (++m_cashTag >= ticksPerCash) {
        m_cashTag = 0;
        if (m_hooks)
            m_hooks->loadCash();
    }
    if (++m_loadTag >= ticksPerLoad) {
        m_loadTag = 0;
        proc_WriteLog(QStringLiteral("3 Sec"));
        if (m_hooks)
            loadTick();
    }
    ++gi_IdleSendCount;
    if (gi_IdleSendCount > kv::channelTimings().keepAliveIdleTicks) {
        proc_WriteLog(QStringLiteral("Dummy Send"));
        queueHeartbeat();
    }
    ++gi_MsgPollTick;
    if (gi_MsgPollTick >= gi_MessageTicks) {
        gi_MsgPollTick = 0;
        // A failed message poll is logged; the poll goes on with the group tick.
        try {
            if (m_hooks)
                m_hooks->checkMessage(false);
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_CHECK_Message Err:") +
                          QString::fromLocal8Bit(e.what()));
        }
    }
    ++gi_DvryInfoTick;
    if (gi_DvryInfoTick >= gi_DvryInfoTicks) {
        // A failed group load is logged and tried again on the next tick.
        try {
            if (m_hooks)
                m_hooks->dvryInfo();
            gi_DvryInfoTick = 0;
        } catch (const std::exception &e) {
            proc_WriteLog(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_Dvry_info Err:") +
                          QString::fromLocal8Bit(e.what()));
        }
    }
}

void PollTicker::loadTick()
{
    m_hooks->dvryList();
    for (PollHooks::Tab tab : {PollHooks::OrdNow, PollHooks::A2Ord, PollHooks::A3SameDay, PollHooks::HubSameDay}) {
        // A dropped-down branch picker is being edited: the lists would be filtered by a half-made choice.
        if (m_hooks->branchPickerDropped())
            break;
        if (m_hooks->tabVisible(tab))
            m_hooks->loadTab(tab);
    }
    m_hooks->loadStStatus();
}

void PollTicker::disconnectedTick()
{
    ++m_searchTag;
    if (m_searchTag < ticksPerReconnect)
        return;
    m_searchTag = 0;
    // A connection that is open but without keys never recovers by connecting again: drop it, look the
    // endpoint up, connect and exchange keys.
    proc_ReconnectServer(go_TcpClient, QStringLiteral("TMR_SEARCH"));
}

} // namespace kv::orders
