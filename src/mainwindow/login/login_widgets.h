#pragma once
// Window habits the login windows share: borderless windows that follow the mouse while it is held on a
// handle (title bar, picture, guidance text), and placing a window in the middle of its screen.

#include <QObject>
#include <QPoint>

class QWidget;

namespace kv::login {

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

// Centres the window on the available area of its screen.
void centreOnScreen(QWidget *window);

} // namespace kv::login
