// The main window's side of server messages: the inbox and compose windows, the order board's message
// tick and what each message type does to the windows.
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_msglist.h"
#include "mainwindow/frm_send_msg.h"
#include "mainwindow/messages_poll.h"
#include "mainwindow/messages_send.h"
#include "orders/frm_ord.h"
#include "orders/polltick.h"

#include <QObject>

class TFRM_MAIN::MessageSide : public QObject, public kv::MessageEffects, public kv::orders::PollHooks
{
public:
    explicit MessageSide(TFRM_MAIN *main) : QObject(main), m(main) {}
    ~MessageSide() override
    {
        if (&kv::messageEffects() == this)
            kv::setMessageEffects(nullptr);
        // The board and both message windows are children of the main window too and go with it; the
        // board's ticker is not touched here because the board may already be gone.
        FRM_MSGLIST = nullptr;
        FRM_SEND_MSG = nullptr;
    }

    // PollHooks
    void checkMessage(bool replay) override { kv::proc_CHECK_Message(replay); }
    void dvryInfo() override {} // the delivery-group information load has its own owner

    // MessageEffects (sounds and alert windows keep their logging defaults until they are bound)
    void closeProgram(const QString &text) override { m->proc_Close(text); }
    void addToInbox(const TMSG_LIST &msg, bool viewFlag) override
    {
        if (!FRM_MSGLIST) {
            kv::MessageEffects::addToInbox(msg, viewFlag);
            return;
        }
        FRM_MSGLIST->proc_Add_Msg(msg, viewFlag);
        m->Tag = 1; // showing the main window must not run the start-up again
        if (!m->isVisible())
            m->show();
        m->update();
    }
    bool inboxHasRecords() override { return FRM_MSGLIST && FRM_MSGLIST->recordCount() > 0; }
    void showInbox() override
    {
        if (FRM_MSGLIST && !FRM_MSGLIST->isVisible()) {
            FRM_MSGLIST->show();
            FRM_MSGLIST->raise();
        }
    }

private:
    TFRM_MAIN *m;
};

void TFRM_MAIN::createMessageWindows()
{
    if (!FRM_MSGLIST)
        FRM_MSGLIST = new TFRM_MSGLIST(this);
    if (!FRM_SEND_MSG)
        FRM_SEND_MSG = new TFRM_SEND_MSG(this);
    if (!m_messageSide)
        m_messageSide = new MessageSide(this);
    kv::setMessageEffects(m_messageSide);
    // The board keeps its own poll hooks (its tab loads); the message poll goes in as the outer hook.
    installBoardHooks();
}

void TFRM_MAIN::proc_Load_Message()
{
    if (!m_messageSide)
        createMessageWindows();
    kv::proc_Load_Message();
}

void TFRM_MAIN::proc_CHECK_Message(bool bFirst)
{
    kv::proc_CHECK_Message(bFirst);
}

void TFRM_MAIN::procWkMsgSend(int iTag, const QString &sMsg, const QString &sWkCode)
{
    const kv::SendOutcome out = kv::proc_Send_Message(kv::cannedRiderRecord(iTag, sMsg, sWkCode));
    func_ShowMsg(out.text, out.error ? QStringLiteral("E") : QStringLiteral("I"));
}
