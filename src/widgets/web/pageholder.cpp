/*
 * Loads a page into a holder's embedded browser, making the browser on first use. The holder and
 * the link are checked first, so a refusal leaves the holder as it was.
 */
#include "widgets/web/pageholder.h"

#include "foundation/system/log.h"
#include "foundation/system/weblink.h"
#include "widgets/web/webpage.h"

#include <QLayout>
#include <QWebEngineView>

namespace kv {

bool showPageInHolder(QWidget *holder, const QUrl &url)
{
    if (!holder || !holder->layout()) {
        const QString name = holder ? holder->objectName() : QStringLiteral("(none)");
        proc_WriteLog(QStringLiteral("showPageInHolder: refused, the holder ") + name +
                      QStringLiteral(" has no layout for the browser"));
        return false;
    }
    if (!kv::allowWebLink(url, QStringLiteral("page ") + holder->objectName()))
        return false;
    // The browser is looked up among the holder's children, so no pointer to it is kept elsewhere.
    auto *view = holder->findChild<QWebEngineView *>();
    if (!view) {
        view = kv::newWebView(holder);
        holder->layout()->addWidget(view);
    }
    view->load(url);
    return true;
}

} // namespace kv
