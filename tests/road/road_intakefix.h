#pragma once
// The intake and courier pages as a user meets them at a 1600 x 1000 screen: a same-day pick-up request saved
// with its label printed and its customer listed as sent; the courier fee asked while the user goes on typing
// with nothing lost and no box over the form; the new order's column and the modify page's status buttons
// shown whole. Each step is reported through add(name, ok, seen); each function returns how many boxes it
// answered.

#include "foundation/system/deployment.h"
#include "foundation/system/inifile.h"
#include "foundation/system/programfolder.h"
#include "procs_intake_customer.h"
#include "procs_intake_save.h"
#include "road_intake.h"
#include "road_journal.h"
#include "road_sameday.h"
#include "widgets/inputs/typing.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace kv::road {

namespace intakefix {

// The main window at a 1600 x 1000 screen less a window title, for as long as the object lives.
class ScreenSized
{
public:
    ScreenSized() : m_top(FRM_MAIN->window()), m_old(m_top->size())
    {
        m_top->resize(1600, 960);
        QCoreApplication::processEvents();
    }
    ~ScreenSized()
    {
        m_top->resize(m_old);
        QCoreApplication::processEvents();
    }
    ScreenSized(const ScreenSized &) = delete;
    ScreenSized &operator=(const ScreenSized &) = delete;

private:
    QWidget *m_top;
    QSize m_old;
};

} // namespace intakefix

// The same-day store's "집화요청": the member's phone and Enter, a customer name, one goods line; the order goes
// out once as a pick-up request (6101) with the name typed, the server holds it so, its label is asked once and
// answered with that name, the label is printed into the label folder, no box comes up, and the same-day tab
// lists the order with the name sent.
int sameDayPickupRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// The courier window with a start and a destination: the destination's detail typed and the start's detail
// clicked asks the fee once; while the user types the start's detail and phone the breakdown stays away and
// every key lands where it was typed; "배달대행료/할증" then opens the breakdown at the window's right edge, over
// none of the boxes the user types into; the remarks box is wide enough to read.
int courierFeeWhileTypingRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

// At a 1600 x 1000 screen: a new order's intake page shows its left column whole (no scroll bar), and the modify
// page of a live order shows its status buttons, "취소" among them, whole in the right-hand panel, which needs no
// sideways scroll.
int intakeLayoutRoad(kv::test::ServerFixture &, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add);

} // namespace kv::road
