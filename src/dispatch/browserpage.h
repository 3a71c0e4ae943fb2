#pragma once
// The map board's browser as a page sink: statements run in the main frame, the page document is posted
// as a form, alerts are taken (never shown) and handed on as replies, and key presses typed into the page
// reach the board as if pressed on the board itself (each press once, with its real key).

#include "dispatch/mappage.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWebEngineView;
class QWidget;

namespace kv::dispatch {

class BrowserPage : public QObject, public PageSink
{
    Q_OBJECT
public:
    // keyTarget: the widget that receives the page's key presses.
    BrowserPage(QWebEngineView *view, QWidget *keyTarget);

    void runScript(const QString &statement) override;
    void postPage(const QUrl &url, const QByteArray &body) override;
    void stopLoad() override;

signals:
    void alertText(const QString &text);
    void loadStarted();
    void loadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchFocusProxy();

    QWebEngineView *m_view;
    QPointer<QWidget> m_keyTarget;
    QPointer<QObject> m_watched;
};

} // namespace kv::dispatch
