/*
 * Carries scripts and page loads to a browser view and brings its dialogs and load signals back.
 * The constructor installs a page that answers dialogs itself and passes their text to the sink,
 * which emits it later from the event loop. Loads by GET or POST must first pass allowWebLink; a
 * refused one never reaches the view.
 */
#include "widgets/web/webviewsink.h"

#include "foundation/system/weblink.h"
#include "widgets/web/webpage.h"
#include "widgets/web/webpost.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

namespace kv {

namespace {

// A page whose dialogs are read, never shown.
class DialogTakingPage : public WebPage
{
public:
    DialogTakingPage(QObject *parent, std::function<void(const QString &)> onDialog)
        : WebPage(parent), m_onDialog(std::move(onDialog))
    {
    }

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override { m_onDialog(msg); }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        m_onDialog(msg);
        return false;
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) override
    {
        m_onDialog(msg);
        return false;
    }

private:
    std::function<void(const QString &)> m_onDialog;
};

} // namespace

WebViewSink::WebViewSink(QWebEngineView *view, QObject *parent) : QObject(parent), m_view(view)
{
    // Queued because the page's script is still waiting inside the dialog call at this point. The
    // sink is the context object, so a call still queued when the sink is destroyed is dropped.
    auto *page = new DialogTakingPage(view, [this](const QString &text) {
        QMetaObject::invokeMethod(
            this, [this, text] { emit dialogText(text); }, Qt::QueuedConnection);
    });
    view->setPage(page);
    connect(page, &QWebEnginePage::loadStarted, this, &WebViewSink::loadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &WebViewSink::loadFinished);
}

void WebViewSink::runScript(const QString &statement)
{
    // Returns before the statement has run, and its result is discarded.
    m_view->page()->runJavaScript(statement);
}

void WebViewSink::postPage(const QUrl &url, const QByteArray &body)
{
    if (!allowWebLink(url, QStringLiteral("page ") + m_view->objectName()))
        return;
    m_view->load(kv::postRequest(url, body));
}

void WebViewSink::loadPage(const QUrl &url)
{
    if (!allowWebLink(url, QStringLiteral("page ") + m_view->objectName()))
        return;
    m_view->load(url);
}

void WebViewSink::stopLoad()
{
    m_view->stop();
}

} // namespace kv
