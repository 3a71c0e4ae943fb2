// The main window's side of the persistent server connection: creating it once, following its connect
// and disconnect events on the order board, and the retry timer.

#include "mainwindow/desk/frm_main.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/tcpclient.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "orders/board/frm_ord.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// The window's image list: 1 caller ID, 2 server connected, 3 server disconnected.
QPixmap imageListPicture(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = index == 2   ? QColor(0x2e, 0xa0, 0x43)
                          : index == 3 ? QColor(0xd0, 0x30, 0x30)
                                       : QColor(0x30, 0x70, 0xd0);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 12, 12);
    return pm;
}

} // namespace

void TFRM_MAIN::proc_Load_image(int index, QLabel *target)
{
    if (!target)
        return;
    target->setPixmap(imageListPicture(index));
    target->setProperty("imageIndex", index);
}

void TFRM_MAIN::proc_SocketConnect()
{
    if (go_TcpClient)
        return;
    proc_CreateTcpClient(go_TcpClient);
    connect(go_TcpClient, &kv::TcpClient::connected, this, &TFRM_MAIN::IdTCPClientConnedted);
    connect(go_TcpClient, &kv::TcpClient::disconnected, this, &TFRM_MAIN::IdTCPClientDisConnedted);
    const bool ok = func_ConnectServer(go_TcpClient, gs_ServerHost, gi_ServerPort, 10000);
    if (ok) {
        TmrSocketConnRetry->stop();
        return;
    }
    // A connect that never reached the server fires no disconnect event, and gb_Connected may still
    // describe an earlier connection (the login's own): enter the disconnected state here so that the
    // retry timer brings the connection back. An open socket whose keys failed stays with the poll,
    // which rebuilds it.
    if (go_TcpClient->isConnected()) {
        gb_Connected = false;
        TmrSocketConnRetry->start();
    } else {
        IdTCPClientDisConnedted();
    }
}

void TFRM_MAIN::IdTCPClientConnedted()
{
    gb_Connected = true;
    TmrSocketConnRetry->stop();
    if (FRM_ORD) {
        FRM_ORD->TMR_SEARCH->start();
        FRM_ORD->AWP_WS_STAT->setVisible(true);
    }
    proc_WriteLog(QStringLiteral("IdTCPClient Socket Connedted"));
    if (FRM_ORD)
        proc_Load_image(2, FRM_ORD->CIG_SERVER);
}

void TFRM_MAIN::IdTCPClientDisConnedted()
{
    gb_Connected = false;
    if (Tag != 99)
        TmrSocketConnRetry->start();
    if (FRM_ORD) {
        FRM_ORD->TMR_SEARCH->stop();
        FRM_ORD->AWP_WS_STAT->setVisible(false);
    }
    proc_WriteLog(QStringLiteral("IdTCPClient Socket Disconnected"));
    if (FRM_ORD)
        proc_Load_image(3, FRM_ORD->CIG_SERVER);
}

void TFRM_MAIN::TmrSocketConnRetryTimer()
{
    TmrSocketConnRetry->stop();
    // A connection the server closed is noticed here at once, and with the poll stopped nothing else
    // would bring it back before the operator's next request: reconnect (lookup, connect, keys).
    if (!go_TcpClient || gb_Connected || Tag == 99 || m_reconnecting)
        return;
    m_reconnecting = true;
    proc_ReconnectServer(go_TcpClient, QStringLiteral("TmrSocketConnRetry"));
    m_reconnecting = false;
    if (!gb_Connected && Tag != 99)
        TmrSocketConnRetry->start();
}
