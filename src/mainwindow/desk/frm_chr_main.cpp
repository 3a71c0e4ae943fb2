#include "mainwindow/desk/frm_chr_main.h"

#include "foundation/system/log.h"
#include "foundation/system/weblink.h"
#include "session/login/session_pages.h"
#include "widgets/web/webpage.h"

#include <QVBoxLayout>
#include <QWebEngineView>

TFRM_CHR_MAIN *FRM_CHR_MAIN = nullptr;

TFRM_CHR_MAIN::TFRM_CHR_MAIN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_CHR_MAIN"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
}

void TFRM_CHR_MAIN::loadHome(const QUrl &url)
{
    const bool usable = url.isValid() && !url.isEmpty() && kv::allowWebLink(url, QStringLiteral("home page"));
    const QUrl target = usable ? url : QUrl(QStringLiteral("about:blank"));
    proc_WriteLog(QStringLiteral("home page ") + kv::session::urlForLog(target));
    // The browser engine starts with the first page, not with the program: a run that never shows the
    // home page does not pay for it.
    if (!CHR_MAIN) {
        CHR_MAIN = kv::newWebView(this);
        CHR_MAIN->setObjectName(QStringLiteral("CHR_MAIN"));
        layout()->addWidget(CHR_MAIN);
    }
    CHR_MAIN->load(target);
}
