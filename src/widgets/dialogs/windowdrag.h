#pragma once
// Window habits of the borderless windows: following the mouse while it is held on a handle (title bar,
// header, picture), and placing a window in the middle of its screen or of another window.

#include <QObject>
#include <QPoint>

class QLabel;
class QString;
class QWidget;

namespace kv {

// Moves window with the mouse while the left button is held down on one of its handles.
class WindowDrag : public QObject
{
public:
    explicit WindowDrag(QWidget *window);
    void addHandle(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_offset;
    bool m_dragging = false;
};

// A popup's title strip: a bold bar holding text that moves the popup while it is dragged.
QLabel *addTitleStrip(QWidget *popup, const QString &text);

// Centres the window on the available area of its screen.
void centreOnScreen(QWidget *window);
// Centres the window on another window (on its screen when there is none).
void centreOnWindow(QWidget *window, const QWidget *over);

} // namespace kv
