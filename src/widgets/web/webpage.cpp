/*
 * Decides where an embedded page may go and keeps foreign URL schemes from the desktop. The
 * constructors and secureWebProfile set one scheme policy, on a page's own settings and on a
 * profile's. Navigation requests from the engine arrive in acceptNavigationRequest, which lets
 * mayNavigate decide and logs a refusal.
 */
#include "widgets/web/webpage.h"

#include "foundation/system/log.h"
#include "foundation/system/weblink.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace kv {

namespace {

void refuseUnknownSchemes(QWebEngineSettings *settings)
{
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

} // namespace

WebPage::WebPage(QObject *parent) : QWebEnginePage(parent)
{
    refuseUnknownSchemes(settings());
}

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    refuseUnknownSchemes(settings());
}

bool WebPage::mayNavigate(const QUrl &url, NavigationType type)
{
    // The console's own loads, and going back to or reloading what was shown, were checked when they
    // were first loaded.
    if (type == NavigationTypeTyped || type == NavigationTypeReload || type == NavigationTypeBackForward)
        return true;
    if (isWebAddress(url))
        return true;
    // "about:blank" has scheme "about" and path "blank" and passes; "about:version" matches
    // neither path and is refused.
    return url.scheme() == QLatin1String("about") &&
           (url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc"));
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (mayNavigate(url, type))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // For a page made by newWebView the parent is its view, so the log names that view; without a
    // parent the name is empty.
    const QString holder = parent() ? parent()->objectName() : QString();
    proc_WriteLog(QStringLiteral("page ") + holder + QStringLiteral(" navigation refused: ") +
                  addressForLog(url).left(200));
    return false;
}

QWebEngineView *newWebView(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    view->setPage(new WebPage(view));
    return view;
}

void secureWebProfile(QWebEngineProfile *profile)
{
    if (profile)
        refuseUnknownSchemes(profile->settings());
}

} // namespace kv
