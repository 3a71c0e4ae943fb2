#pragma once
// The user's view of a wait for the server (channel/serverwait.h): the busy cursor while it lasts and,
// once its notice is due, a small borderless window on top that names the wait, its time-out and the
// seconds gone. The notice takes no input and no focus; it sits centred over the window that was active
// when it appeared (the screen's centre without one).

#include "channel/serverwait.h"

#include <QPointer>
#include <QString>

class QLabel;

namespace kv {

class WidgetWaitPresenter : public WaitPresenter
{
public:
    WidgetWaitPresenter() = default;
    ~WidgetWaitPresenter() override;
    WidgetWaitPresenter(const WidgetWaitPresenter &) = delete;
    WidgetWaitPresenter &operator=(const WidgetWaitPresenter &) = delete;

    void begin(const QString &what, int timeoutMs) override;
    void showNotice(const QString &text) override;
    void end() override;

    // The notice window (null before the first notice); tests read its text and visibility.
    QLabel *notice() const { return m_notice; }
    bool busy() const { return m_busy; }

private:
    QPointer<QLabel> m_notice;
    bool m_busy = false;
};

} // namespace kv
