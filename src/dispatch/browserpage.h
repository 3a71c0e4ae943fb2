#pragma once
// The map board's browser as a page sink: the shared web-view sink (statements, loads, dialogs taken and
// handed on as replies), and key presses typed into the page reach the board as if pressed on the board
// itself (each press once, with its real key).

#include "widgets/web/webviewsink.h"

#include <QPointer>

class QWidget;

namespace kv::dispatch {

class BrowserPage : public kv::WebViewSink
{
    Q_OBJECT
public:
    // keyTarget: the widget that receives the page's key presses.
    BrowserPage(QWebEngineView *view, QWidget *keyTarget);

signals:
    void alertText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchFocusProxy();

    QPointer<QWidget> m_keyTarget;
    QPointer<QObject> m_watched;
};

} // namespace kv::dispatch
