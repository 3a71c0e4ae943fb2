#pragma once
// The login window's other paths, one program run each, as the demo users meet them: a wrong password
// refused before the password change the server asks for, a change postponed by 90 days, the phone
// verification, this PC's registration and the registered-PC list, and the branch master's contract page
// signed or closed unsigned. Every window is typed into and clicked; each run checks the boxes the user
// reads, the values each request carried and what the test server holds afterwards, and ends on the live
// board (or, for a contract closed unsigned, with the session ended).

#include "orders/board/sections/boardgroupbuttons.h"
#include "road_login.h"
#include "road_newaccount.h"

#include "mainwindow/desk/contractpages.h"
#include "mainwindow/login/frm_pwchange.h"
#include "mainwindow/login/frm_reg_device_admin.h"
#include "mainwindow/login/frm_verify.h"
#include "procs_login.h"
#include "session/settings/config_logic.h"

#include <QRadioButton>
#include <QTableWidget>

#include <memory>

namespace roadrun {

// The test server of one road run, its journal beside the test program, and the installed program folder
// pointing at it (the demo's address files, the deployment and the update host).
kvts::TestServer::Options roadServerOptions(const QString &name);
bool prepareRoadSite(kv::test::TempProgramFolder &folder, kv::test::ServerFixture &fx);

// Shows a modal window with a click and answers it from inside its loop: act runs once the window of type W is
// the active modal one. A window act left open is closed, so the run goes on with the failure reported.
template <class W> bool answerModal(QWidget *button, const std::function<void(W *)> &act, int timeoutMs = 15000)
{
    bool seen = false;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *w = qobject_cast<W *>(QApplication::activeModalWidget());
        if (w && w->isVisible() && !seen) {
            seen = true;
            poll.stop();
            act(w);
            if (w->isVisible())
                w->reject();
        } else if (clock.elapsed() > timeoutMs) {
            poll.stop();
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
    poll.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    poll.stop();
    return seen;
}

// The live board in front with the day's orders: where every login path ends.
bool onLiveBoard();

// A first start of the program in which the user chooses the dispatch board in "설정": "주문관제" is clicked, the
// window says the choice takes effect at the next start, and the program ends. The next start works with it.
struct FirstStart
{
    bool chosen = false;
    bool keepTimeAsked = false;
    QString seen;
};
FirstStart chooseOrderBoardFirst(const QString &id, const QString &password);

void loginPathRows();

// One login path in a program run of its own.
void loginPathRoad(const QString &path);

} // namespace roadrun
