// The main window's side of notices and of the message to many targets: the popup per notice, the
// article window and the send window, created on first use.
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/messages/frm_article.h"
#include "mainwindow/messages/frm_notice_view.h"
#include "mainwindow/messages/frm_send_msg_many.h"
#include "session/messages/notices.h"

namespace {

// Loads notices and opens the article window and the window for many targets. Both loads install
// the popup hook first, so that it is in place when notices arrive, and afterwards copy the shared
// pinnedChanged state into bNotice2. The two windows are made on first use and kept in globals,
// which are set to null when a window is destroyed so that the next call makes a new one.
void installNoticePopups()
{
    kv::notices::setPopupHook([](const TNotice &n) { kv::notices::openNoticePopup(n); });
}

} // namespace

void TFRM_MAIN::proc_Notice_Info()
{
    installNoticePopups();
    kv::notices::loadNotices();
    bNotice2 = kv::notices::noticeState().pinnedChanged;
}

void TFRM_MAIN::procNoticeInfoSeq(const QString &sMsgTypeCd, const QString &sSeqNo, const QString &sViewTypeCd)
{
    // Message links arrive here too, through msglinks::openNotice, with an empty view type.
    installNoticePopups();
    kv::notices::loadNotice(sMsgTypeCd, sSeqNo, sViewTypeCd);
    bNotice2 = kv::notices::noticeState().pinnedChanged;
}

void TFRM_MAIN::showNoticeArticle(const QString &sSeqNo)
{
    if (!FRM_ARTICLE) {
        FRM_ARTICLE = new TFRM_ARTICLE(this);
        connect(FRM_ARTICLE, &QObject::destroyed, this, []() { FRM_ARTICLE = nullptr; });
    }
    FRM_ARTICLE->show();
    FRM_ARTICLE->raise();
    FRM_ARTICLE->proc_View_Notice(sSeqNo);
    FRM_ARTICLE->bArticle = true;
}

void TFRM_MAIN::cbtnMessageTargetSearchClick()
{
    if (!MessageSendMultiUserFrm) {
        MessageSendMultiUserFrm = new TMessageSendMultiUserFrm(this);
        connect(MessageSendMultiUserFrm, &QObject::destroyed, this, []() { MessageSendMultiUserFrm = nullptr; });
    }
    MessageSendMultiUserFrm->show();
    MessageSendMultiUserFrm->raise();
}
