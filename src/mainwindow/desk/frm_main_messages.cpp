// The main window's side of server messages: the inbox and compose windows, the order board's message
// tick and what each message type does to the windows.
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/boardloads_binding.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/messages/alertwindows.h"
#include "mainwindow/messages/frm_msglist.h"
#include "mainwindow/messages/frm_notice_view.h"
#include "mainwindow/messages/frm_send_msg.h"
#include "mainwindow/messages/messagepanel.h"
#include "orders/board/frm_ord.h"
#include "orders/board/polltick.h"
#include "orders/sameday/samedayboard.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"
#include "session/messages/msglinks.h"
#include "session/messages/notices.h"

#include <QObject>
#include <QPointer>
#include <QVBoxLayout>

// Carries the effects of server messages over to the main window and its message windows, and
// sends messages out. MessageSide registers as the kv::MessageEffects receiver: it passes calls on
// to the main window, raises alerts through DAW_MNG and feeds the inbox and the side panel.
// createMessageWindows makes the windows first, then this object, then registers it and installs
// the poll hooks, so a polled message finds its windows in place. In the other direction,
// procWkMsgSend sends a canned text at once, while N26Click opens the compose window. The link
// hooks lead from a message back to its notice or order.
class TFRM_MAIN::MessageSide : public QObject, public kv::MessageEffects
{
public:
    explicit MessageSide(TFRM_MAIN *main) : QObject(main), m(main), DAW_MNG(new kv::AlertManager(this))
    {
        // Both link hooks are globals that hold a bare pointer to the main window, so they must
        // not outlive it; the destructor empties them.
        kv::msglinks::openNotice = [main](const QString &type, const QString &seq) {
            main->procNoticeInfoSeq(type, seq, QString());
        };
        kv::msglinks::openOrder = [main](const QString &ordNo, const QString &stCd, const QString &num,
                                         bool completed) { return openOrderLink(main, ordNo, stCd, num, completed); };
    }
    // As a child of the main window this object normally goes in the base class destructor, when
    // the TFRM_MAIN part is already gone. Cleanup here therefore works on globals and never goes
    // through m.
    ~MessageSide() override
    {
        // A receiver registered by someone else in the meantime stays in place.
        if (&kv::messageEffects() == this)
            kv::setMessageEffects(nullptr);
        kv::msglinks::openNotice = nullptr;
        kv::msglinks::openOrder = nullptr;
        kv::notices::setPopupHook(nullptr);
        kv::notices::closeNoticePopups();
        // Both message windows are children of the main window too and go with it.
        FRM_MSGLIST = nullptr;
        FRM_SEND_MSG = nullptr;
    }

    // MessageEffects
    void closeProgram(const QString &text) override { m->proc_Close(text); }
    void reloadCash() override { m->reloadBalance(); }
    void reloadDvryGroup(const QString &dvryTypeCode, int row) override { m->proc_Dvry_List_MSG(dvryTypeCode, row); }
    void showAlert(const QString &caption, const QString &text, const QString &hint) override
    {
        kv::AlertWindow *w = DAW_MNG->Show(caption, text);
        if (!w) {
            // Enough windows are open: this message waits in the message list.
            proc_WriteLog(QStringLiteral("Message alert not shown, %1 open [").arg(DAW_MNG->maxOpen) + hint +
                          QLatin1Char(']'));
            return;
        }
        w->setProperty("hint", hint); // the message number, not shown
    }
    void playMessageSound() override { m->proc_playsound(0); }
    void messagesChanged() override
    {
        // The panel belongs to its host widget; the QPointer reads null once the host has deleted
        // it.
        if (m_panel)
            m_panel->refresh();
    }

    // The message tab of the side panels, filled once.
    void attachPanel()
    {
        // Without the side strip nothing is made and m_panel stays null, so a later call can still
        // attach the panel. Once it exists, further calls return here and the signals are not
        // connected twice.
        if (m_panel || !m->ATP_MAIN || !m->ATP_MAIN->AdvToolPanel2)
            return;
        QWidget *host = m->ATP_MAIN->AdvToolPanel2;
        // A widget can have only one layout, so an existing one is reused.
        auto *layout = host->layout() ? host->layout() : new QVBoxLayout(host);
        m_panel = new TMessagePanel(host);
        layout->addWidget(m_panel);
        connect(m_panel, &TMessagePanel::inboxWanted, this, [this]() {
            if (inboxHasRecords())
                showInbox();
        });
        connect(m_panel, &TMessagePanel::targetSearchClicked, this, [this]() { m->cbtnMessageTargetSearchClick(); });
        m_panel->refresh();
    }
    TMessagePanel *panel() const { return m_panel; }
    void addToInbox(const TMSG_LIST &msg, bool viewFlag) override
    {
        // Until the inbox window exists the base class takes the message; the main window is then
        // neither shown nor repainted.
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
    // Also false while there is no inbox window, so callers need no null check of their own.
    bool inboxHasRecords() override { return FRM_MSGLIST && FRM_MSGLIST->recordCount() > 0; }
    void showInbox() override
    {
        // An inbox already on screen is left as it is.
        if (FRM_MSGLIST && !FRM_MSGLIST->isVisible()) {
            FRM_MSGLIST->show();
            FRM_MSGLIST->raise();
        }
    }

    kv::AlertManager *alerts() const { return DAW_MNG; }

private:
    static bool openOrderLink(TFRM_MAIN *main, const QString &ordNo, const QString &stCd, const QString &num,
                              bool completed);

    TFRM_MAIN *m;
    kv::AlertManager *DAW_MNG;
    QPointer<TMessagePanel> m_panel;
};

// Looks the order up by number in the board's completed or live model, as the link says, and opens
// the form for its type. False means there was no board, no model or no such row; true means the
// order was found, whatever its type.
bool TFRM_MAIN::MessageSide::openOrderLink(TFRM_MAIN *main, const QString &ordNo, const QString &stCd,
                                           const QString &num, bool completed)
{
    if (!FRM_ORD)
        return false;
    kv::orders::DeliveryOrderModel *model = completed ? FRM_ORD->compModel() : FRM_ORD->liveModel();
    const int row = model ? model->rowOf(ordNo) : -1;
    if (row < 0)
        return false;
    const PA1Order order = model->orderAt(row);
    // A null order gives an empty type, which matches neither branch below, so no form opens.
    const QString type = order ? order->ORD_TYPE_CD() : QString();
    if (type == QLatin1String("1001") || type == QLatin1String("1002") || type == QLatin1String("1003"))
        main->proc_Ord_Modify(ordNo, stCd, QStringLiteral("1"), num, QString(), QString());
    else if (type >= QLatin1String("1004") && type <= QLatin1String("1007"))
        main->proc_Ord_Modify_Quick(ordNo, stCd, QStringLiteral("1"), num);
    return true;
}

// May be called again: existing windows are kept, while the registration, hooks and bindings are
// set anew.
void TFRM_MAIN::createMessageWindows()
{
    if (!FRM_MSGLIST)
        FRM_MSGLIST = new TFRM_MSGLIST(this);
    if (!FRM_SEND_MSG)
        FRM_SEND_MSG = new TFRM_SEND_MSG(this);
    if (!m_messageSide)
        m_messageSide = new MessageSide(this);
    kv::setMessageEffects(m_messageSide);
    // The board keeps its own poll hooks (its order, rider and balance loads); the desk's hooks go in as
    // the outer ones and run the message poll once these windows exist.
    installBoardHooks();
    m_messageSide->attachPanel();
    kv::bindBoardLoads(this);
}

void TFRM_MAIN::proc_Load_Message()
{
    // The windows must exist before the load, because the messages it brings are delivered to
    // them.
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
    // The outcome supplies both the text and the kind of box, so success and failure are reported
    // in the same way.
    const kv::SendOutcome out = kv::sendMessage(kv::cannedRiderRecord(iTag, sMsg, sWkCode));
    func_ShowMsg(out.text, out.boxKind());
}

void TFRM_MAIN::N26Click(const QString &wkCode)
{
    // The loader makes the compose window; a popup before that makes it here.
    if (!FRM_SEND_MSG) {
        auto *w = new TFRM_SEND_MSG(this);
        FRM_SEND_MSG = w;
        // The global is cleared only if it still points to this window, so a newer one is not
        // lost. By the time the signal comes w is partly destroyed and serves only as an address
        // to compare.
        connect(w, &QObject::destroyed, w, [w] {
            if (FRM_SEND_MSG == w)
                FRM_SEND_MSG = nullptr;
        });
    }
    FRM_SEND_MSG->startTo(kv::directRiderRecord(wkCode), QString(), USER_INFO.GRP_NAME);
}

// Null until createMessageWindows has run, so callers must check.
kv::AlertManager *TFRM_MAIN::messageAlerts() const
{
    return m_messageSide ? m_messageSide->alerts() : nullptr;
}

// Can be null even after the windows are made, if the side strip was not there to hold the panel.
TMessagePanel *TFRM_MAIN::messagePanel() const
{
    return m_messageSide ? m_messageSide->panel() : nullptr;
}
