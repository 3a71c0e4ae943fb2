#pragma once
// The console's embedded pages open only the web. Every browser view gets a WebPage (newWebView), and
// every page profile refuses URL schemes it does not know (secureWebProfile): left to itself the browser
// hands a clicked "foo://" link to whatever program the desktop registered for it.
//
// What the console loads itself (a page address from the server's configuration, an HTML text, the empty
// page) is checked where it is loaded (kv::allowWebLink). What a page starts on its own (a link, a form, a
// script, a redirect, a frame) may go to an http or https address only; anything else is refused and
// logged, and the page stays where it was.

#include <QWebEnginePage>

class QUrl;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace kv {

class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit WebPage(QObject *parent = nullptr);
    WebPage(QWebEngineProfile *profile, QObject *parent);

    // The rule above for one navigation. The empty page and a frame's inline document ("about:blank",
    // "about:srcdoc") hold nothing from elsewhere and may be opened by a page too.
    static bool mayNavigate(const QUrl &url, NavigationType type);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};

// A browser view whose page is a WebPage.
QWebEngineView *newWebView(QWidget *parent);

// Makes the profile's pages refuse URL schemes the browser does not know.
void secureWebProfile(QWebEngineProfile *profile);

} // namespace kv
