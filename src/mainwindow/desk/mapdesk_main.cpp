/*
 * Hands the map board's requests on to the main window, the message sender, the compose window and
 * the rider-choice window. The calls that go through FRM_MAIN's own routines test it first and do
 * nothing while it is null. The compose window is created on first use, kept in the global
 * FRM_SEND_MSG and filled anew by startTo for each request.
 */
#include "mainwindow/desk/mapdesk_main.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "orders/actions/frm_ord_work.h"
#include "session/messages/messages_send.h"

#include <QPlainTextEdit>

namespace kv {

void MapDeskMainServices::openModify(const QString &ordNo, const QString &status, const QString &origin,
                                     const QString &num, const QString &orderType, const QString &shareGroup)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify(ordNo, status, origin, num, orderType, shareGroup);
}

void MapDeskMainServices::openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                                            const QString &num)
{
    if (FRM_MAIN)
        FRM_MAIN->proc_Ord_Modify_Quick(ordNo, status, origin, num);
}

void MapDeskMainServices::sendRiderText(int tag, const QString &text, const QString &wkCode)
{
    if (FRM_MAIN)
        FRM_MAIN->procWkMsgSend(tag, text, wkCode);
}

void MapDeskMainServices::sendMessage(const TMSG_LIST &msg)
{
    // The kv:: qualifier is needed: a plain sendMessage would find this member and call itself
    // again.
    const SendOutcome out = kv::sendMessage(msg);
    func_ShowMsg(out.text, out.boxKind());
}

void MapDeskMainServices::openCompose(const TMSG_LIST &msg, const QString &receiptNo, const QString &grpName,
                                      bool focusBody)
{
    if (!FRM_SEND_MSG) {
        auto *w = new TFRM_SEND_MSG(FRM_MAIN);
        FRM_SEND_MSG = w;
        QObject::connect(w, &QObject::destroyed, w, [w] {
            // Only its own pointer is cleared, so a window that has since taken the global's place
            // stays registered.
            if (FRM_SEND_MSG == w)
                FRM_SEND_MSG = nullptr;
        });
    }
    FRM_SEND_MSG->startTo(msg, receiptNo, grpName);
    if (focusBody)
        FRM_SEND_MSG->CMM_BODY->setFocus();
}

void MapDeskMainServices::openRiderChoiceChecked(const std::function<QList<orders::CheckedOrder>()> &checked)
{
    // The callback is handed on uncalled; the checked orders are not read here.
    orders::openRiderChoiceChecked(FRM_MAIN, checked);
}

MapDeskMainServices &mapDeskMainServices()
{
    static MapDeskMainServices services;
    return services;
}

} // namespace kv
