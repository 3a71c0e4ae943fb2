/*
 * Runs three dispatch writes on the live and map boards with the server applying the write and
 * dropping the reply. Each road first looks for a suitable order over several board polls, then
 * scripts the fault, takes a journal mark and works the window. Afterwards it compares the box
 * text, the requests since the mark and the later reading of the board; the two assignment roads
 * also compare the server's assignments and the rider in the live row. Those assignments are
 * counted as a difference from before the click, so earlier ones for the same order do not disturb
 * the result. The map road changes the board setting and puts it back on each way out.
 */
#include "road_lost_dispatch.h"

#include "channel/rereadhold.h"
#include "orders/actions/orderactions.h"
#include "orders/delivery/deliveryloads.h"

namespace kv::road {

namespace lostdispatch {

// The assignment procedure of a plain delivery order by the confirmation switch.
QString assignProc()
{
    // The fault, the journal count and the server check must all use this same name; with another
    // one the fault would not meet the request that is sent.
    return USER_SET.bOrdConfirmMsg ? QStringLiteral("CS01_66_V01") : QStringLiteral("CS01_18_V03");
}

// How many assignments of the order the server holds.
int assignmentsOf(kv::test::ServerFixture &fx, const QString &ordNo)
{
    // Adds the result of each comparison as 0 or 1, so two assignments of one order give 2.
    int n = 0;
    for (const QStringList &row : fx->data().rows(kvts::resend::tAssignments))
        n += row.value(1) == ordNo;
    return n;
}

QString liveRider(const QString &ordNo)
{
    return roadrun::liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE");
}

// Status and rider must both fit: an order at 3001 with another rider, or one still at 2001, gives
// false.
bool dispatchedTo(const QString &ordNo, const QString &rider)
{
    const QString st = roadrun::liveStatus(ordNo);
    return (st == QLatin1String("3001") || st == QLatin1String("3003")) && liveRider(ordNo) == rider;
}

} // namespace lostdispatch

// Values needed after the click, such as rider, status and the earlier assignment count, are read
// first, because the click is expected to close the window.
int lostAssignmentRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::MenuItem;
    using namespace lostdispatch;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral(
        "the rider choice's \"지정배차\" whose reply is lost after the server assigned the order: one request, "
        "the unknown text, the window closed, the board read again, one assignment on the server");
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QString ordNo;
    // The order is looked up afresh on each try, since the board's rows can change between polls;
    // status 2001 keeps out orders that are already assigned.
    const bool offered = roadrun::waitPolls(
        [&] {
            ordNo = roadrun::liveOrderOffering(MenuItem::NEtcDvry, [](const roadrun::Grid &g, int r) {
                return g.cell(r, roadrun::liveCol("CTV_MAIN_STATUS_CD")) == QLatin1String("2001");
            });
            return !ordNo.isEmpty();
        },
        3);
    // The window lists the riders at work: one is kept at work on the server until the step ends.
    KeptDesk kept(fx);
    const QString keptRider = riderToKeep(deskRiders());
    (void)kept.keepAtWork(keptRider);
    // With no order found the menu is not touched, and w below stays null.
    const bool opened = offered && roadrun::chooseFromOrderMenu(ordNo, MenuItem::NEtcDvry) &&
                        QTest::qWaitFor([] { return FRM_ORD_WORK && FRM_ORD_WORK->isVisible(); }, 3000);
    TFRM_ORD_WORK *w = opened ? FRM_ORD_WORK : nullptr;
    // Waits for a rider to be listed by pressing the search button up to 12 times, half a poll
    // cycle apart, so six cycles at most. It ends early when a row appears or the window closes.
    for (int i = 0; w && w->isVisible() && w->CTV_DVRY_VIEW->model()->rowCount() == 0 && i < 12; ++i) {
        QTest::qWait(roadrun::kPollCycleMs / 2);
        QTest::mouseClick(w->btnDvrySearch, Qt::LeftButton);
    }
    if (!w || w->CTV_DVRY_VIEW->model()->rowCount() == 0) {
        add(title, false,
            QStringLiteral("order \"%1\" offered %2, window %3").arg(ordNo, yesNo(offered), yesNo(opened)));
        if (w)
            w->hide();
        return boxes.shownCount() - before;
    }
    const QString rider = w->riderCodeAt(0);
    const QString status = w->choice().FORDER_STATUS_CD;
    const QString proc = assignProc();
    // The baseline for the server count: with 1 assignment held before and 2 after, the result is
    // 1.
    const int heldBefore = assignmentsOf(fx, ordNo);
    fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
    const qsizetype mark = fx.journal().size();
    // The order was picked at 2001, but the window may hold a newer status. The answer for the
    // change question is queued for an assigned order alone, and ahead of the "ok", since the
    // question comes before the request.
    if (status == QLatin1String("3001") || status == QLatin1String("3003"))
        boxes.yes(); // "배차되어 있는 상태입니다. 배송원을 변경하시겠습니까?"
    boxes.ok();      // the outcome is unknown
    QTableView *view = w->CTV_DVRY_VIEW;
    const QModelIndex at = view->model()->index(0, TFRM_ORD_WORK::CDV_SELECT_BAECHA);
    // The cell must be inside the viewport before its rectangle is used, or the click would land
    // outside the visible grid.
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    const int sent = roadjournal::sentSince(fx, mark, proc).count;
    const QString told = boxes.last().text;
    const bool closed = !w->isVisible();
    // The reading is awaited before the row is judged, as the grid can show the new rider from the
    // server once its orders have been loaded again.
    const bool reread = QTest::qWaitFor([&] { return roadjournal::liveLoadsSince(fx, mark) > 0; }, 2000);
    const bool shown = roadrun::waitPolls([&] { return dispatchedTo(ordNo, rider); }, 2);
    const int held = assignmentsOf(fx, ordNo) - heldBefore;
    // The title's claims are checked together, so the detail text carries each value to show which
    // one failed.
    add(title,
        sent == 1 && told == kv::unknownOutcomeText() && closed && reread && shown && held == 1 &&
            serverAssigned(fx, {proc, ordNo, rider, QStringLiteral("1")}),
        QStringLiteral("order %1 (%2) to %3: %4 sent %5; told \"%6\"; window closed %7; live load after %8; the "
                       "row shows %9 with \"%10\"; assignments on the server %11; boxes %12")
            .arg(ordNo, status, rider, proc)
            .arg(sent)
            .arg(told, yesNo(closed), yesNo(reread), roadrun::liveStatus(ordNo), liveRider(ordNo))
            .arg(held)
            .arg(boxes.report()));
    // A window that stayed open fails the check above and is hidden here so that it does not stand
    // in the way of what follows.
    if (w->isVisible())
        w->hide();
    return boxes.shownCount() - before;
}

// Two orders are sent by one press and the fault takes the first reply. The order of the requests
// in the journal, not the order of ticking, decides which order counts as lost and which as
// answered.
int lostMultiDispatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using namespace lostdispatch;
    const int before = boxes.shownCount();
    // Remembered before the map board is chosen, so that the user's own setting can be put back at
    // the end and on both early exits.
    const QString kindBefore = USER_SET.ViewWorkControlType.str();
    const QString title = QStringLiteral(
        "\"지도관제\" \"배차\" of two ticked orders, the first reply lost after the server assigned it: the "
        "summary lists it apart as unknown, not among the failures; the board read again; each assignment "
        "once on the server");
    KeptDesk kept(fx);
    WaitingBoard b = openWaitingBoard(QStringLiteral("3"), boxes);
    if (!b.window) {
        add(title, false, QStringLiteral("the map board did not open"));
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    // Kept outside the polling step, so an order ticked in one poll still counts in the next.
    // Numbers already in the list are skipped, which keeps a second click from taking the tick
    // away.
    QStringList ticked;
    (void)roadrun::waitPolls(
        [&] {
            // An order qualifies when the waiting list and the live board both have it at 2001,
            // its type is not "1", it has no group number and no lock time, and it has a row in
            // the view. One with a lock time of 5, for example, is passed over.
            for (int r = 0; r < b.waiting->rowCount() && ticked.size() < 2; ++r) {
                const QString no = b.waiting->text(r, QStringLiteral("DMO_ORD_NO"));
                if (ticked.contains(no) ||
                    b.waiting->text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") ||
                    b.waiting->text(r, QStringLiteral("DMO_ORD_TYPE")) == QLatin1String("1") ||
                    !b.waiting->text(r, QStringLiteral("DMO_ORD_GRP_NO2")).isEmpty() ||
                    b.waiting->value(r, QStringLiteral("DMO_DVRY_LOCK_TIME")).toInt() != 0 ||
                    !gsl_A1OrdNo.contains(no) || roadrun::liveStatus(no) != QLatin1String("2001") ||
                    waitingViewRow(b, no) < 0)
                    continue;
                // A failed tick is not recorded, so the same order can be tried again in the next
                // poll.
                if (tickWaiting(b, no))
                    ticked << no;
            }
            return ticked.size() == 2;
        },
        3);
    // The rider has to be shown at work and also have a row in the rider view, since the next step
    // selects from that view.
    const QString keptRider = riderToKeep(deskRiders());
    (void)(kept.keepAtWork(keptRider) &&
           roadrun::waitPolls([&] { return shownAtWork(keptRider) && riderViewRow(b, keptRider) >= 0; }, 3));
    // A tick puts the order on the map, which may end a selection: wait for it before choosing the rider.
    QTest::qWait(1000);
    // Stays empty unless two orders were ticked, which leads to the failure exit below.
    const QString rider = ticked.size() == 2 ? selectRiderAtWork(b) : QString();
    QHash<QString, QString> todayNo;
    QHash<QString, int> heldBefore;
    // The running numbers are taken while the orders are still in the waiting list, because the
    // expected summary needs them after the dispatch. The view row is mapped to its source row
    // before the cell is read.
    for (const QString &no : std::as_const(ticked)) {
        const int r = waitingViewRow(b, no);
        todayNo.insert(no,
                       r < 0 ? QString()
                             : b.waiting->text(b.waitingProxy->sourceRowAt(r), QStringLiteral("DMO_ORD_TODAY_ALL_NO")));
        heldBefore.insert(no, assignmentsOf(fx, no));
    }
    if (rider.isEmpty()) {
        add(title, false, QStringLiteral("ticked [%1]; no rider at work selected").arg(ticked.join(QLatin1Char(','))));
        b.window->hide();
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    const QString proc = assignProc();
    fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
    const qsizetype mark = fx.journal().size();
    boxes.ok().ok(); // the server's word on the order whose reply came, then the summary
    QTest::mouseClick(b.dispatch, Qt::LeftButton);
    const QList<QStringList> sent = roadjournal::allSentSince(fx, mark, proc);
    // A request that was not sent gives an empty number here, which fails the check instead of
    // reading past the list.
    const QString lost = sent.value(0).value(0), answered = sent.value(1).value(0);
    const QString summary = boxes.last().text;
    // The whole summary is compared with this text, so an additional failure section would break
    // the match. For running number 12 it is the heading, then "순번:12", an empty line and the
    // unknown text.
    const QString unknownPart = kv::dispatch::kDispatchUnknownHeading + QStringLiteral("\r\n순번:") +
                                todayNo.value(lost) + QStringLiteral("\r\n\r\n") + kv::unknownOutcomeText();
    const bool reread = QTest::qWaitFor([&] { return roadjournal::liveLoadsSince(fx, mark) > 0; }, 2000);
    const bool shown =
        roadrun::waitPolls([&] { return dispatchedTo(lost, rider) && dispatchedTo(answered, rider); }, 2);
    const int heldLost = assignmentsOf(fx, lost) - heldBefore.value(lost);
    const int heldAnswered = assignmentsOf(fx, answered) - heldBefore.value(answered);
    // The two numbers must differ and both be among the ticked ones; two requests for one order
    // would otherwise satisfy the count of 2.
    add(title,
        sent.size() == 2 && ticked.contains(lost) && ticked.contains(answered) && lost != answered &&
            summary == unknownPart && reread && shown && heldLost == 1 && heldAnswered == 1,
        QStringLiteral("ticked [%1] to %2; %3 sent %4 times, for [%5, %6]; summary \"%7\"; live load after %8; "
                       "the live rows show %9 \"%10\" and %11 \"%12\"; assignments on the server %13 and %14; "
                       "boxes %15")
            .arg(ticked.join(QLatin1Char(',')), rider, proc)
            .arg(sent.size())
            .arg(lost, answered, summary, yesNo(reread))
            .arg(roadrun::liveStatus(lost), liveRider(lost), roadrun::liveStatus(answered), liveRider(answered))
            .arg(heldLost)
            .arg(heldAnswered)
            .arg(boxes.report()));
    b.window->hide();
    (void)chooseBoardInSettings(kindBefore, boxes);
    return boxes.shownCount() - before;
}

// The second choice has to come while the order is still held, so the board's readings are slowed
// down for 4000 ms. One mark covers both choices, and a single request shows that the second sent
// nothing.
int lostCopyRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::MenuItem;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral(
        "the order menu's \"주문복사(접수)\" whose reply is lost after the server made the copy: one request, the "
        "unknown text; the same item again while the board is read again sends nothing and says the reading "
        "is pending");
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QString ordNo;
    const bool offered = roadrun::waitPolls(
        [&] {
            ordNo = roadrun::liveOrderOffering(MenuItem::NOrderCopy1001);
            return !ordNo.isEmpty();
        },
        3);
    if (!offered) {
        add(title, false, QStringLiteral("no live order offers the copy"));
        return boxes.shownCount() - before;
    }
    const QString proc = kv::orders::kCopyProc;
    const QString liveProc = kv::orders::DeliveryLoads::kProc;
    const qsizetype mark = fx.journal().size();
    fx->scriptFault(proc, kvts::Fault::appliedThenDrop());
    // The readings of the board after the lost copy take their time: the order stays held meanwhile.
    fx->scriptFault(liveProc, kvts::Fault::delay(4000));
    boxes.yes().ok(); // the question, then the unknown outcome
    const bool first = roadrun::chooseFromOrderMenu(ordNo, MenuItem::NOrderCopy1001);
    // Read between the two choices, since the second one brings a box of its own.
    const QString toldFirst = boxes.last().text;
    boxes.ok(); // the reading is pending
    const bool second = roadrun::chooseFromOrderMenu(ordNo, MenuItem::NOrderCopy1001);
    const QString toldSecond = boxes.last().text;
    const int sent = roadjournal::sentSince(fx, mark, proc).count;
    const bool reread = QTest::qWaitFor([&] { return roadjournal::liveLoadsSince(fx, mark) > 0; }, 3000);
    add(title,
        first && second && sent == 1 && toldFirst == kv::unknownOutcomeText() &&
            toldSecond == kv::rereadPendingText() && reread,
        QStringLiteral("order %1: menu chosen %2 and %3; %4 sent %5; told \"%6\" then \"%7\"; live load after %8; "
                       "boxes %9")
            .arg(ordNo, yesNo(first), yesNo(second), proc)
            .arg(sent)
            .arg(toldFirst, toldSecond, yesNo(reread), boxes.report()));
    // The scripts are cleared first so that later readings are not slowed down; the wait of 4500
    // ms then outlasts the 4000 ms delay by half a second.
    fx->clearScripts();
    QTest::qWait(4500); // the slow reading comes back before the next road
    return boxes.shownCount() - before;
}

} // namespace kv::road
