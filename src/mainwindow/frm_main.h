#pragma once
// The console's main window: owner of the session's run, host of the work screens (board panel
// pnlMainBoard) and the place where everything starts and stops in a fixed order.

#include <QMainWindow>
#include <QStackedWidget>
#include <QTimer>

#include <functional>

namespace kv {
// The login of the show path. Returns true after an accepted login; false when the user left the login
// window, after which the main window shuts the console down. Empty: no login runs (the window stays up).
extern std::function<bool()> loginHook;
} // namespace kv

class TFRM_MAIN : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRM_MAIN(QWidget *parent = nullptr);
    ~TFRM_MAIN() override;

    // 99 = the program is ending, 1 = the start-up already ran, anything else = not started yet.
    int Tag = 0;

    QStackedWidget *pnlMainBoard = nullptr;

    // Puts a work screen into the board panel (the screens dock themselves in creation order).
    void addWorkScreen(QWidget *screen);
    // Brings a docked work screen to the front.
    void showWorkScreen(QWidget *screen);

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_showQueued = false;
};

extern TFRM_MAIN *FRM_MAIN;
