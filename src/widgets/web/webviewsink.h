#pragma once
// A browser view as a page sink: statements run in the main frame, pages load by GET or form POST, and
// every JavaScript dialog of the page (alert, confirm, prompt) is taken before anything is shown: its
// text is handed on as dialogText, a confirm or prompt is answered "no", and no native dialog appears.

#include "widgets/web/pagescript.h"

#include <QObject>

class QWebEngineView;

namespace kv {

class WebViewSink : public QObject, public PageSink
{
    Q_OBJECT
public:
    // Installs a dialog-taking page into view.
    explicit WebViewSink(QWebEngineView *view, QObject *parent = nullptr);

    void runScript(const QString &statement) override;
    void postPage(const QUrl &url, const QByteArray &body) override;
    void loadPage(const QUrl &url) override;
    void stopLoad() override;

    QWebEngineView *view() const { return m_view; }

signals:
    // Emitted after the page's own script has returned, so the handler may call into the page.
    void dialogText(const QString &text);
    void loadStarted();
    void loadFinished(bool ok);

private:
    QWebEngineView *m_view;
};

} // namespace kv
