// The message submenus of the order menu: preset messages about the menu's order to its store, the
// rider's store or the rider, and "직접입력", which opens the compose window on the same receivers.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "orders/actions/boardordermenu.h"
#include "session/messages/messages_send.h"

#include <QAction>
#include <QMenu>

namespace kv::orders {

using kv::orders::MenuItem;

// Run this once per menu: fillMessageMenu appends without clearing, so a second run would double
// the entries. An item with no submenu in m_messageMenus is skipped.
void BoardOrderMenu::createMessageMenus()
{
    for (MenuItem item : {MenuItem::NEtcStMsg, MenuItem::NEtcWkBrMsg, MenuItem::NEtcWkStMsg, MenuItem::NEtcDvryMsg})
        if (QMenu *menu = messageMenu(item))
            fillMessageMenu(menu, item, true);
}

QMenu *BoardOrderMenu::messageMenu(MenuItem item) const
{
    return m_messageMenus.value(int(item), nullptr);
}

void BoardOrderMenu::fillMessageMenu(QMenu *menu, MenuItem source, bool own)
{
    for (const kv::orders::PresetMessageItem &p : kv::orders::presetMessages(source)) {
        QAction *a = menu->addAction(p.text);
        a->setData(p.tag);
        connect(a, &QAction::triggered, this, [this, a] { NMsgTitleSendClick(a); });
    }
    if (source == MenuItem::NEtcDvryMsg) {
        // Only the rider's submenu has the two call-back items. PPM_LIST's own submenu takes the
        // existing actions, while another menu gets new ones with the same caption, name, tag and
        // hint. These are copied once, so a later change to the original, such as hiding it, does
        // not reach the copy.
        for (MenuItem callBack : {MenuItem::NEtcSubSenderTelMsg, MenuItem::NEtcSubOrdStTelMsg}) {
            QAction *orig = popupAction(callBack);
            if (!orig)
                continue;
            if (own) {
                menu->addAction(orig);
                continue;
            }
            QAction *a = menu->addAction(orig->text());
            a->setObjectName(orig->objectName());
            a->setData(orig->data());
            a->setToolTip(orig->toolTip());
            connect(a, &QAction::triggered, this, [this, a] { NMsgTitleSendClick(a); });
        }
    }
    // The separator is added only when something stands above it, so a source without presets
    // starts with the input item.
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    QAction *input = menu->addAction(QStringLiteral("직접입력"));
    input->setObjectName(QStringLiteral("NEtcSubInputMsg"));
    // The tag is all that NEtcSubInputMsgClick gets from the item to tell the receivers apart, so
    // it depends on the source.
    input->setData(kv::orders::directInputTag(source));
    connect(input, &QAction::triggered, this, [this, input] { NEtcSubInputMsgClick(input); });
}

void BoardOrderMenu::NMsgTitleSendClick(QAction *sender)
{
    // The caption itself is the message that goes out, so rewording an item changes what the
    // receiver reads.
    if (sender)
        proc_Send_Msg(sender->data().toInt(), sender->text());
}

void BoardOrderMenu::proc_Send_Msg(int iTag, const QString &sMsg)
{
    // The outcome's text is shown whether or not the sending worked; boxKind() picks the kind of
    // box.
    const kv::SendOutcome out = kv::sendMessage(kv::orders::presetMessageRecord(popupState.fields, iTag, sMsg));
    func_ShowMsg(out.text, out.boxKind());
}

void BoardOrderMenu::NEtcSubInputMsgClick(QAction *sender)
{
    if (!sender)
        return;
    const kv::orders::PopupFields &f = popupState.fields;
    const TMSG_LIST msg = kv::orders::directMessageRecord(f, sender->data().toInt());
    kv::callService(openComposeMessage, "board.openComposeMessage", msg, kv::receiptNumber(f.orderNo),
                    USER_INFO.GRP_NAME);
}

} // namespace kv::orders
