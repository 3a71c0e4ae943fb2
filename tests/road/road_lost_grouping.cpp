/*
 * Plays a lost registration through the grouping window in three presses of the same save button,
 * each starting from the state the one before left. Faults scripted on the server fixture decide
 * which replies vanish, box answers are queued ahead of the clicks, and results are read from
 * three sides: requests received, writes applied and what the window shows. The request baselines
 * are taken once, before the first press, so the expected list reads climb by one a press while
 * registrations stay one above the start.
 */
#include "road_lost_grouping.h"

#include "channel/outcome.h"
#include "channel/rereadhold.h"
#include "dispatch/grouping/bundlegrouping.h"
#include "dispatch/grouping/frm_work_control_group.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "road_common.h"
#include "road_ui.h"
#include "serverfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>

namespace kv::road {

namespace {

// The registrations of a group name the server applied.
int heldRegistrations(kv::test::ServerFixture &fx, const QString &name)
{
    // Counts applied writes rather than requests, so a registration whose reply was dropped still
    // counts. The name is compared after trimming the stored value.
    int n = 0;
    for (const kvts::AppliedWrite &w : fx->appliedWrites(kv::dispatch::kGroupRegisterProc))
        n += w.values.value(0).trimmed() == name ? 1 : 0;
    return n;
}

// How often the window's group picker lists name.
int listedTimes(const QComboBox *combo, const QString &name)
{
    // A count, not a yes or no, so that a group listed twice after the rereading shows up as 2.
    int n = 0;
    for (int i = 0; i < combo->count(); ++i)
        n += combo->itemText(i) == name ? 1 : 0;
    return n;
}

} // namespace

int lostGroupRegisterRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes,
                          const std::function<void(const QString &, bool, const QString &)> &add)
{
    // Both returns subtract this, so the caller gets the boxes of this road alone.
    const int firstBox = boxes.shownCount();
    (void)roadrun::sameDayTabInFront();
    roadui::click(kv::test::namedControl<QPushButton>(FRM_ORD, "btnA3Group")); // "묶음배송"
    // Read after the click, since the click is what opens the window; a null pointer ends the road
    // with a failed check.
    TFRM_WORK_CONTROL_GROUP *w = FRM_WORK_CONTROL_GROUP;
    if (!w || !QTest::qWaitFor([w] { return w->isVisible(); }, 5000)) {
        add(QStringLiteral("grouping: \"묶음배송\" opens the grouping window for the lost registration"), false, {});
        return boxes.shownCount() - firstBox;
    }
    roadui::click(w->cxButton1); // "등록"
    // The time keeps the name apart from groups already held: at 14:05:09 it is "분실묶음 140509". The
    // checks for exactly one registration and one picker entry rest on that.
    const QString name = QStringLiteral("분실묶음 ") + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    roadui::typeInto(w->edtGrpName, name);
    const QString listProc = kv::dispatch::kGroupListProc;
    const QString registerProc = kv::dispatch::kGroupRegisterProc;
    // Asks the fixture anew at each call, so the checks compare its result with the baselines
    // below.
    const auto sent = [&fx](const QString &proc) { return int(fx->requests(proc).size()); };

    // The server makes the group and the reply is lost; the list read after it and the one of the next
    // press get no reply either.
    const int registers = sent(registerProc), lists = sent(listProc);
    // Both faults must be in place before the press, because the save and the list reading after
    // it happen within that one click.
    fx->scriptFault(registerProc, kvts::Fault::appliedThenDrop());
    // Two lost readings cover the first and second press; the third press gets its reply.
    fx->scriptFault(listProc, kvts::Fault::dropBeforeReply(), 2);
    boxes.yes().ok(); // "등록하시겠습니까??", the unknown outcome
    roadui::click(w->btnGroupSave);
    const kv::MsgBoxSeam::Shown told = boxes.last();
    const bool kept = w->pnlGroup->isVisible() && w->edtGrpName->text() == name;
    add(QStringLiteral("grouping: \"등록하기\" whose reply is lost while the group list cannot be read is told "
                       "unknown in the box that waits and keeps the panel with the name"),
        sent(registerProc) == registers + 1 && sent(listProc) == lists + 1 && told.text == kv::unknownOutcomeText() &&
            told.kind == kv::notDoneBoxKind() && kept && heldRegistrations(fx, name) == 1,
        QStringLiteral("%1 sent, %2 list reads; box %3 \"%4\"; panel kept %5; the server holds %6")
            .arg(sent(registerProc) - registers)
            .arg(sent(listProc) - lists)
            .arg(told.kind, told.text.left(30))
            .arg(kept)
            .arg(heldRegistrations(fx, name)));

    // Pressed again while the list still fails: the list is asked for, nothing is registered, one box.
    const QStringList waitTold = roadui::clickTold(boxes, w->btnGroupSave); // the wait text
    // Counted from the same baselines: registrations still +1, list reads now +2. Comparing the
    // whole list of texts also fails the check if a second box appears.
    add(QStringLiteral("grouping: \"등록하기\" pressed again while the group list fails reads the list, sends "
                       "nothing and tells the user to wait"),
        sent(registerProc) == registers + 1 && sent(listProc) == lists + 2 &&
            waitTold == QStringList{kv::rereadPendingText()} && boxes.last().kind == QLatin1String("I") &&
            w->pnlGroup->isVisible() && heldRegistrations(fx, name) == 1,
        QStringLiteral("%1 sent, %2 list reads; boxes [%3]; panel shown %4")
            .arg(sent(registerProc) - registers)
            .arg(sent(listProc) - lists)
            .arg(waitTold.join(QStringLiteral(" / ")))
            .arg(w->pnlGroup->isVisible()));

    // The list reads again: the next press finds the group and closes the panel, sending nothing.
    const int thirdBox = boxes.shownCount();
    // No answer is queued for this press, because no box may come; the check compares the box
    // count before and after it.
    roadui::click(w->btnGroupSave);
    // List reads stand at +3 and registrations still at +1, so the panel closed on what the list
    // showed. The emptied name box and the consumed answers show that nothing of the lost save is
    // left over.
    add(QStringLiteral("grouping: once the group list reads again, \"등록하기\" finds the group there, sends "
                       "nothing and closes the panel; the server holds the group once and the picker lists it "
                       "once"),
        sent(registerProc) == registers + 1 && sent(listProc) == lists + 3 && boxes.shownCount() == thirdBox &&
            !w->pnlGroup->isVisible() && w->edtGrpName->text().isEmpty() && heldRegistrations(fx, name) == 1 &&
            listedTimes(w->ccbGroup, name) == 1 && boxes.allAnswersConsumed(),
        QStringLiteral("%1 sent, %2 list reads; %3 boxes [%4]; panel shown %5; the server holds %6, listed %7")
            .arg(sent(registerProc) - registers)
            .arg(sent(listProc) - lists)
            .arg(boxes.shownCount() - thirdBox)
            .arg(boxes.texts().mid(thirdBox).join(QStringLiteral(" / ")))
            .arg(w->pnlGroup->isVisible())
            .arg(heldRegistrations(fx, name))
            .arg(listedTimes(w->ccbGroup, name)));
    roadui::click(w->btnClose);
    return boxes.shownCount() - firstBox;
}

} // namespace kv::road
