#pragma once
// The intake page's mouse-wheel routing: once the mouse has entered one of the page's long lists (the
// frequent names, the address results, the menu board), the wheel scrolls that list one row per notch
// wherever the mouse is on the page, until a click or mouse-enter elsewhere clears the page's flag.

#include <QObject>

class TFRM_ACCEPT;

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

// Installed on the application by each page: routes wheel events aimed at the page while its flag is set.
class WheelRouter : public QObject
{
public:
    explicit WheelRouter(TFRM_ACCEPT *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFRM_ACCEPT *m_page;
};

} // namespace kv::intake
