// The order board's one-second poll: connection upkeep (keep-alive and reconnect) and the tick counters
// of the message poll and the delivery-group information load. The order loads come with the board.

#include "orders/frm_ord.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "foundation/globals.h"
#include "foundation/log.h"

#include <exception>

void TFRM_ORD::TMR_SEARCHTimer()
{
    if (!gb_PollGate || m_inTick)
        return;
    // Reconnecting and some requests process window messages; a tick must not start inside one.
    m_inTick = true;
    try {
        if (gb_Connected) {
            m_searchTag = 0;
            ++gi_IdleSendCount;
            if (gi_IdleSendCount > 60) {
                proc_WriteLog(QStringLiteral("Dummy Send"));
                proc_Heartbeat();
            }
            ++gi_MsgPollTick;
            if (gi_MsgPollTick >= gi_MessageTicks) {
                gi_MsgPollTick = 0;
                try {
                    if (kv::orders::checkMessage)
                        kv::orders::checkMessage(false);
                } catch (const std::exception &e) {
                    proc_WriteLog(QStringLiteral("TMR_SEARCHTimer FRM_MAIN.proc_CHECK_Message Err:") +
                                  QString::fromLocal8Bit(e.what()));
                }
            }
            ++gi_DvryInfoTick;
            if (gi_DvryInfoTick >= gi_DvryInfoTicks) {
                gi_DvryInfoTick = 0;
                if (kv::orders::dvryInfo)
                    kv::orders::dvryInfo();
            }
        } else if (go_TcpClient) {
            ++m_searchTag;
            if (m_searchTag >= 5) {
                m_searchTag = 0;
                // A connection that is open but without keys never recovers by connecting again: drop it,
                // look the endpoint up, connect and exchange keys.
                proc_ReconnectServer(go_TcpClient, QStringLiteral("TMR_SEARCH"));
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TMR_SEARCHTimer Err:") + QString::fromLocal8Bit(e.what()));
    }
    m_inTick = false;
}
