#pragma once
// What the boards' message items send, as the roads check it: the expected message of a preset or of the
// compose window, the request the item sent (twenty values) and the message the server then holds, and the
// clicks shared by the boards' message menus (a sub-menu opened, an item found, the compose window sent).

#include "road_boardassign.h"

#include "dispatch/boardpresets.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "session/messages/messages_send.h"

namespace kv::road {

// What one message item must send: the title (any when null), the start of the body, the order it is about,
// the call-back number (any when null, some number when "*").
struct ExpectedMessage
{
    QString title, body, order, tel;
};

// A preset item's message about the order (empty: about none): its caption as title and start of the body;
// "call the office" (tag 4) with its own title and the office's number, "call the store" (tag 5) with its
// own title and the store's number.
ExpectedMessage presetMessage(const kv::dispatch::BoardPreset &p, const QString &order);

// Opens a sub-menu of the open menu as the keyboard does; true when it shows.
bool openSubMenu(QMenu *menu, QMenu *sub);

QAction *menuItem(QMenu *menu, const QString &name);

// The tally of a board's message items: how many were clicked, whether the compose window sent, what differed.
struct MessageTally
{
    int items = 0;
    bool composed = false;
    QStringList problems;
};

// One message item: the menu that open() shows (null when none shows) and its item of that name clicked, the
// success box answered; what went out and what the server holds are then compared with e.
void sendMessageItem(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const std::function<QMenu *()> &open,
                     const QString &name, const QString &rider, const ExpectedMessage &e, MessageTally &tally);

// "직접입력": its item in the menu that open() shows opens the compose window, the text is typed into its body
// and "메세지전송" sends it (the success box answered); then compared with the message expected.
void composeMessage(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const std::function<QMenu *()> &open,
                    const QString &name, const QString &rider, const ExpectedMessage &typed, MessageTally &tally);

// The check of a menu's message items: every preset and, when asked, "직접입력" sent as expected, each
// telling success in a box.
void addMessageCheck(const RoadAdd &add, const QString &title, const MessageTally &t, int presets, bool withCompose,
                     const QStringList &texts, const QString &what);

} // namespace kv::road
