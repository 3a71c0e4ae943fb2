#pragma once
// The intake page's mouse-wheel routing: once the mouse has entered one of the page's long lists (the
// frequent names, the address results, the menu board), the wheel scrolls that list one row per notch
// wherever the mouse is on the page, until a click or mouse-enter elsewhere clears the page's flag.

#include <QObject>
#include <QString>

#include <functional>

class TFRM_ACCEPT;
class QWidget;

namespace kv::intake {

enum class WheelTarget
{
    None,
    AddrWords,
    AddrResults,
    Options,
    Menu
};

// Which list a wheel notch scrolls: nothing while the flag is clear; on the address tab (3) with its
// list page showing, the frequent names or the results, whichever is shown; on the menu tab (4) the
// options list while the options panel is open, else the menu board.
WheelTarget wheelTarget(int flag, int pageTab, int addrSubPage, int addrListPage, bool optionsVisible);

// Installed on the application for one window (an intake page, a courier window): while the window is
// visible, a wheel notch aimed at it or at a widget inside it is offered to the window's route (down: turned
// towards the user), which returns whether it took the notch; a taken notch does not scroll what is under the
// mouse. A failure of the route is logged under the window's name and the notch goes on as usual.
class WheelRouter : public QObject
{
public:
    WheelRouter(QWidget *window, const QString &name, std::function<bool(bool down)> route);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QString m_name;
    std::function<bool(bool down)> m_route;
};

// The intake page's router: the list wheelTarget names moves one row (the menu board one step).
WheelRouter *installPageWheelRouter(TFRM_ACCEPT *page);

} // namespace kv::intake
