#pragma once
// Small stay-on-top alert windows (toasts) in the corner of the screen, managed by the main window's
// DAW_MNG: each closes itself after the display time, with its close button, or with a left click
// anywhere on it; a right click leaves it open. At most maxOpen of them are open at once: a flood of
// messages opens no more windows (each message is in the message list all the same).

#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QToolButton;

namespace kv {

class AlertWindow : public QFrame
{
    Q_OBJECT
public:
    AlertWindow(const QString &caption, const QString &text, int displayMs);
    QLabel *captionLabel = nullptr;
    QLabel *textLabel = nullptr;
    QToolButton *closeButton = nullptr;

signals:
    void clicked(kv::AlertWindow *window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class AlertManager : public QObject
{
    Q_OBJECT
public:
    explicit AlertManager(QObject *parent = nullptr) : QObject(parent) {}
    ~AlertManager() override;

    int displayTimeMs = 20000;
    int Tag = 0;
    int maxOpen = 5;

    // Opens one alert window (not yet shown when show is false, for tests) and returns it; null when
    // maxOpen windows are open already.
    AlertWindow *Show(const QString &caption, const QString &text, bool show = true);
    // The alert windows still open, oldest first.
    QList<AlertWindow *> openWindows() const;
    // A click on an alert window closes it.
    void DAW_MNGClick(AlertWindow *window);

private:
    QList<QPointer<AlertWindow>> m_windows;
};

} // namespace kv
