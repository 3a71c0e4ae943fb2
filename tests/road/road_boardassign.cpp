/*
 * Drives the dispatch boards with real mouse clicks, then compares the requests in the server
 * fixture's journal with what the grids show and what the server holds. openWaitingBoard() puts
 * either board behind one WaitingBoard, so ticking, selecting a rider and pressing dispatch are
 * written once for both. boardAssignRoad() needs its order of steps: put the parcel on the server,
 * open the board, tick, select the rider, mark the journal, press, then compare.
 * RoadChecks::orderBoardWithConfirmation() wraps orderBoard() with the same switch and a journal
 * mark, and takes the order and rider to expect from m_clickedOrder and m_clickedRider. Both roads
 * leave the confirmation switch off at the end, whatever it was before.
 */
#include "road_boardassign.h"

namespace kv::road {

bool chooseBoardInSettings(const QString &kind, kv::test::MsgBoxAnswerer &boxes)
{
    (void)roadrun::chooseBoardKind(boxes, kind);
    // The answer comes from the setting now in force and not from chooseBoardKind()'s result, so a
    // kind that was already chosen counts as success too.
    return USER_SET.ViewWorkControlType.str() == kind;
}

// On failure the returned board has a null window, which callers must test before using any other
// part. The pointers and the selectedRider callback refer into the live form, so a WaitingBoard
// must not be used after that form is gone.
WaitingBoard openWaitingBoard(const QString &kind, kv::test::MsgBoxAnswerer &boxes)
{
    if (!chooseBoardInSettings(kind, boxes))
        return {};
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    QTest::mouseClick(FRM_MAIN->btnMainTopWorkControl, Qt::LeftButton);
    WaitingBoard b;
    if (kind == QLatin1String("3")) {
        // The form pointer is tested before isVisible() because the form may not exist when the
        // wait begins. actionControls() must be there as well, since the dispatch button is taken
        // from it below.
        if (!QTest::qWaitFor([] { return FRM_WORK_CONTROL2 && FRM_WORK_CONTROL2->isVisible(); }, 5000) ||
            !FRM_WORK_CONTROL2->actionControls())
            return b;
        TFRM_WORK_CONTROL2 *w = FRM_WORK_CONTROL2;
        kv::dispatch::MapBoardLogic &logic = w->panelLogic();
        // The values are matched to WaitingBoard's fields by position. The waiting and rider parts
        // have the same types, so swapping them would still compile and send the clicks to the
        // wrong grid.
        b = {QStringLiteral("the map board"),
             w,
             w->cxGridDvryMultiOrder,
             logic.waiting.proxy(),
             logic.waiting.model(),
             w->CTV_DVRY,
             logic.riders.proxy(),
             logic.riders.model(),
             [&logic] { return logic.selection.FLastWkCode; },
             w->actionControls()->btnWorkMultiBaecha};
    } else {
        if (!QTest::qWaitFor([] { return FRM_WORK_CONTROL && FRM_WORK_CONTROL->isVisible(); }, 5000))
            return b;
        TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
        kv::dispatch::ClassicBoard &c = w->board();
        // With the waiting orders at the left the search bar's "배차버튼" is the one shown.
        QPushButton *dispatch = w->btnWorkMultiBaecha2->isVisible() ? w->btnWorkMultiBaecha2 : w->btnWorkMultiBaecha;
        // Same field order as for the map board. The callback captures the board object itself,
        // not this function's local name for it, so it stays usable after the return.
        b = {QStringLiteral("the classic board"),
             w,
             w->cxGridDvryMultiOrder,
             &c.waitingProxy,
             &c.waitingRows,
             w->CTV_DVRY,
             &c.riderProxy,
             &c.riderRows,
             [&c] { return c.selectedRider(); },
             dispatch};
    }
    return b;
}

int waitingViewRow(const WaitingBoard &b, const QString &ordNo)
{
    // The proxy's rows are what the user sees, while text() wants a model row, hence
    // sourceRowAt(). The row found holds only until the grid is next sorted, filtered or reloaded,
    // so callers look it up again instead of keeping it.
    for (int r = 0; r < b.waitingProxy->rowCount(); ++r)
        if (b.waiting->text(b.waitingProxy->sourceRowAt(r), QStringLiteral("DMO_ORD_NO")) == ordNo)
            return r;
    return -1;
}

bool tickWaiting(const WaitingBoard &b, const QString &ordNo)
{
    const int r = waitingViewRow(b, ordNo);
    if (r < 0)
        return false;
    // The row counts in the view and the column comes from the source model, so this relies on the
    // proxy keeping the model's column numbers.
    const QModelIndex at = b.waitingView->model()->index(r, b.waiting->columnOf(QStringLiteral("DMO_ORD_CHK")));
    // Scrolling has to come before visualRect(): a cell outside the viewport has a rectangle there
    // too, and the click would miss it.
    b.waitingView->scrollTo(at);
    QStyleOptionViewItem opt;
    opt.initFrom(b.waitingView->viewport());
    opt.rect = b.waitingView->visualRect(at);
    // Without this feature the style reserves no room for a check box, and the rectangle asked for
    // next would not be the box's.
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        b.waitingView->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, b.waitingView);
    QTest::mouseClick(b.waitingView->viewport(), Qt::LeftButton, {}, box.center());
    // The row is looked up afresh because the grid may have changed during the click. An order
    // that has left the grid counts as not ticked.
    const int row = b.waitingProxy->sourceRowAt(waitingViewRow(b, ordNo));
    return row >= 0 && b.waiting->text(row, QStringLiteral("DMO_ORD_CHK")) == QLatin1String("Y");
}

void clickRiderRow(const WaitingBoard &b, int r)
{
    QAbstractItemModel *m = b.riderView->model();
    int col = 0;
    // A hidden column's cell has an empty rectangle and so no point to click; the first shown
    // column gives a real one.
    while (b.riderView->isColumnHidden(col))
        ++col;
    b.riderView->scrollTo(m->index(r, col));
    QTest::mouseClick(b.riderView->viewport(), Qt::LeftButton, {}, b.riderView->visualRect(m->index(r, col)).center());
}

// The codes of the riders the board's rider grid shows, in its order.
QStringList riderCodes(const WaitingBoard &b)
{
    QStringList out;
    for (int r = 0; r < b.riderView->model()->rowCount(); ++r)
        out << b.riders->text(b.riderProxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
    return out;
}

int riderViewRow(const WaitingBoard &b, const QString &code)
{
    // riderCodes() holds one code per view row in view order, so the position in the list is the
    // view row, and indexOf() gives -1 for a code that is missing.
    return int(riderCodes(b).indexOf(code));
}

QString selectRiderAtWork(const WaitingBoard &b)
{
    QAbstractItemModel *m = b.riderView->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString code = b.riders->text(b.riderProxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
        const TMyWorker *x = kv::dispatch::riderByCode(code);
        // A grid row whose code has no worker record is passed over as well, which also keeps the
        // null pointer from being read.
        if (!x || x->WkAttendCD != QLatin1String("0001"))
            continue;
        clickRiderRow(b, r);
        if (QTest::qWaitFor([&] { return b.selectedRider() == code; }, 1500))
            return code;
    }
    return QString();
}

// Adds one check per board kind, also when the board or the parcel could not be had, and returns
// how many message boxes came up during the whole road, those of the settings included.
int boardAssignRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    // Remembered because the loop changes the user's board kind; it is chosen again after the last
    // board.
    const QString kindBefore = USER_SET.ViewWorkControlType.str();
    for (const QString &kind : {QStringLiteral("3"), QStringLiteral("2")}) {
        const QString title =
            QStringLiteral("%1, the confirmation switch on: a same-day parcel and a delivery order "
                           "ticked go to the selected rider, each by its own assignment")
                .arg(kind == QLatin1String("3") ? QStringLiteral("\"지도관제\"") : QStringLiteral("\"배송원관제\""));
        const bool switched = roadrun::setConfirmMessage(true);
        // The parcel and a rider at work are made on the server and kept so until the board is done (the
        // day's traffic brings them only now and then, and moves the parcel on).
        KeptDesk kept(fx);
        const QString parcel = requestedParcel(kept, boxes, true);
        WaitingBoard b = openWaitingBoard(kind, boxes);
        // A missing board or parcel is reported as a failed check and the road goes on to the next
        // kind, hiding the window if it did open.
        if (!b.window || parcel.isEmpty()) {
            add(title, false,
                QStringLiteral("switch %1; parcel \"%2\"; board %3")
                    .arg(yesNo(switched), parcel, yesNo(b.window != nullptr)));
            if (b.window)
                b.window->hide();
            continue;
        }
        // Describes an order for the report. Model row and view row are given separately to tell
        // an order that is not loaded from one that is filtered out: model row 12 with view row -1
        // means the grid has it but does not show it, while -1 for both means it is not there, and
        // its cells are then empty.
        const auto where = [&](const QString &no) {
            int src = -1;
            for (int r = 0; r < b.waiting->rowCount() && src < 0; ++r)
                if (b.waiting->text(r, QStringLiteral("DMO_ORD_NO")) == no)
                    src = r;
            QStringList cells;
            for (const char *c :
                 {"DMO_ORD_TYPE", "DMO_ORD_STATUS", "DMO_ORD_VIEW", "DMO_ORD_BR_CODE", "DMO_DVRY_TYPE_CD"})
                cells << (src >= 0 ? b.waiting->text(src, QLatin1String(c)) : QString());
            return QStringLiteral("%1 listed %2, model row %3, view row %4 [%5]")
                .arg(no, yesNo(gsl_A1OrdNo.contains(no)))
                .arg(src)
                .arg(waitingViewRow(b, no))
                .arg(cells.join(QLatin1Char('|')));
        };
        QString ordNo;
        bool parcelTicked = false, orderTicked = false;
        (void)roadrun::waitPolls(
            [&] {
                // The flag keeps a parcel ticked in an earlier poll from being clicked again, as a
                // second click on a check box would clear it.
                if (!parcelTicked)
                    parcelTicked = tickWaiting(b, parcel);
                for (int r = 0; r < b.waiting->rowCount() && !orderTicked; ++r) {
                    const QString no = b.waiting->text(r, QStringLiteral("DMO_ORD_NO"));
                    // An order is taken only if the waiting grid and the live grid both give
                    // status 2001, it has no lock time, it is in gsl_A1OrdNo and the view shows
                    // it. Requiring both grids avoids a row that one of them still shows after the
                    // order has moved on. If the tick does not take, the loop tries the next
                    // order.
                    if (no == parcel || b.waiting->text(r, QStringLiteral("DMO_ORD_STATUS")) != QLatin1String("2001") ||
                        b.waiting->value(r, QStringLiteral("DMO_DVRY_LOCK_TIME")).toInt() != 0 ||
                        !gsl_A1OrdNo.contains(no) || roadrun::liveStatus(no) != QLatin1String("2001") ||
                        waitingViewRow(b, no) < 0)
                        continue;
                    orderTicked = tickWaiting(b, no);
                    if (orderTicked)
                        ordNo = no;
                }
                return parcelTicked && orderTicked;
            },
            3);
        // The rider at work, shown in the rider grid.
        const QString keptRider = riderToKeep(deskRiders());
        (void)(kept.keepAtWork(keptRider) &&
               roadrun::waitPolls([&] { return shownAtWork(keptRider) && riderViewRow(b, keptRider) >= 0; }, 3));
        // A tick puts the order on the map, which may end a selection: wait for it before choosing the rider.
        QTest::qWait(1000);
        // Stays empty unless both ticks took, and an empty rider keeps the dispatch button from
        // being pressed below.
        const QString rider = parcelTicked && orderTicked ? selectRiderAtWork(b) : QString();
        // Taken now because a successful press removes the row; the report sets it beside the
        // state afterwards.
        const QString beforePress = where(parcel);
        // Requests are counted from this point, so whatever was sent while opening, ticking and
        // selecting stays out of the counts.
        const qsizetype mark = fx.journal().size();
        // Polls have run since the rows were ticked, so both are read again just before the press.
        // An order gone from the view adds nothing; with one tick left n is 1 and the button is
        // not pressed.
        const bool stillTicked = [&] {
            int n = 0;
            for (const QString &no : {parcel, ordNo}) {
                const int r = waitingViewRow(b, no);
                n += r >= 0 && b.waiting->text(b.waitingProxy->sourceRowAt(r), QStringLiteral("DMO_ORD_CHK")) ==
                                   QLatin1String("Y");
            }
            return n == 2;
        }();
        if (!rider.isEmpty() && stillTicked) {
            // The answers are queued before the click because the boxes may open while it is still
            // being handled.
            boxes.ok().ok().ok(); // the server's word for each, then "성공했습니다."
            QTest::mouseClick(b.dispatch, Qt::LeftButton);
        }
        // The parcel is expected under CS01_46_V01 and the delivery order under CS01_66_V01.
        // CS01_18_V03 is the assignment without confirmation and must not appear while the switch
        // is on.
        const roadjournal::Sent sameDay = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_46_V01"));
        const roadjournal::Sent confirmed = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_66_V01"));
        const int plain = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_18_V03")).count;
        // Lists compare by length, order and content, so the empty fifth value has to be sent too:
        // leaving it out would give five values and fail.
        const QStringList wantSameDay = {parcel, USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                         rider,  QString(),    QStringLiteral("1")};
        const QStringList wantConfirmed = {ordNo, USER_INFO.ID, rider, QStringLiteral("1"), USER_INFO.MC.str()};
        // Read once without waiting, so the board must have dropped both rows by the time the
        // press is done. It is also true for an order number that was never found, so it proves
        // something only together with the request counts.
        const bool offGrid = waitingViewRow(b, parcel) < 0 && waitingViewRow(b, ordNo) < 0;
        // All the conditions must hold in the same look, within three polls: 3001 or 3003 is
        // accepted for either order, but the rider must be the selected one in both grids. With no
        // rider the wait is skipped.
        const bool followed =
            !rider.isEmpty() && roadrun::waitPolls(
                                    [&] {
                                        const QString st = roadrun::liveStatus(ordNo);
                                        return (st == QLatin1String("3001") || st == QLatin1String("3003")) &&
                                               roadrun::liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE") == rider &&
                                               (parcelCell(parcel, "ORD_STATUS_CD") == QLatin1String("3001") ||
                                                parcelCell(parcel, "ORD_STATUS_CD") == QLatin1String("3003")) &&
                                               parcelCell(parcel, "CTH_WK_CODE") == rider;
                                    },
                                    3);
        // Used in the report alone: it tells a day with nobody at work from a selection that did
        // not take.
        int atWork = 0;
        for (const TMyWorker &x : std::as_const(MY_WORKER.MyWorkerArray))
            atWork += x.WkAttendCD == QLatin1String("0001");
        // Asks the server's own record of each assignment, so the check does not rest on the grids
        // having been redrawn.
        const bool held = serverAssigned(fx, {QStringLiteral("CS01_46_V01"), parcel, rider, QStringLiteral("1")}) &&
                          serverAssigned(fx, {QStringLiteral("CS01_66_V01"), ordNo, rider, QStringLiteral("1")});
        // The ticks need no condition of their own here: without them the button is not pressed,
        // both counts stay 0 and the check fails. A count of exactly 1 also catches an assignment
        // sent twice.
        add(title,
            switched && sameDay.count == 1 && sameDay.values == wantSameDay && confirmed.count == 1 &&
                confirmed.values == wantConfirmed && plain == 0 && offGrid && followed && held,
            QStringLiteral("%1: parcel %2 ticked %3, order %4 ticked %5, rider \"%6\"; same-day sent %7 [%8], with "
                           "confirmation %9 [%10], plain %11; off the waiting grid %12; the live row shows %13 with "
                           "\"%14\", the parcel %15 with \"%16\"; the server holds both %17; boxes %18")
                    .arg(b.name, parcel, yesNo(parcelTicked), ordNo, yesNo(orderTicked), rider)
                    .arg(sameDay.count)
                    .arg(sameDay.values.join(QLatin1Char('|')))
                    .arg(confirmed.count)
                    .arg(confirmed.values.join(QLatin1Char('|')))
                    .arg(plain)
                    .arg(yesNo(offGrid), roadrun::liveStatus(ordNo), roadrun::liveCell(ordNo, "CTV_MAIN_CTH_WK_CODE"),
                         parcelCell(parcel, "ORD_STATUS_CD"), parcelCell(parcel, "CTH_WK_CODE"), yesNo(held),
                         boxes.report()) +
                QStringLiteral("; before the press: %1; %2; %3 riders listed, %4 at work")
                    .arg(beforePress, where(parcel))
                    .arg(b.riderView->model()->rowCount())
                    .arg(atWork));
        b.window->hide();
    }
    (void)chooseBoardInSettings(kindBefore, boxes);
    (void)roadrun::setConfirmMessage(false);
    // Counted after the former board kind has been chosen again, so boxes shown by that step are
    // included.
    return boxes.shownCount() - before;
}

} // namespace kv::road

namespace roadrun {

// With the confirmation switch on, the order-driven board's "배차" on a rider's card sends the assignment
// asking for the confirmation (order, user, the card's rider, "1", machine: five values) and no plain one;
// the order and the rider are the ones the road put in the strip and clicked, and the server holds that
// order with that rider.
void RoadChecks::orderBoardWithConfirmation(kv::test::MsgBoxAnswerer &boxes)
{
    const bool on = setConfirmMessage(true);
    // Marked after the switch is set and before the road runs, so the counts below cover
    // orderBoard() and nothing earlier.
    const qsizetype mark = m_fx.journal().size();
    orderBoard(boxes);
    const roadjournal::Sent sent = roadjournal::sentSince(m_fx, mark, QStringLiteral("CS01_66_V01"));
    const int plain = roadjournal::sentSince(m_fx, mark, QStringLiteral("CS01_18_V03")).count;
    // Switched off before the results are judged, so a failed check does not leave it on for the
    // roads that follow.
    const bool off = setConfirmMessage(false);
    // Must be read after orderBoard() has run, as they name the order and rider of the card it
    // clicked.
    const QString ordNo = m_clickedOrder, rider = m_clickedRider;
    const QStringList wanted = {ordNo, USER_INFO.ID, rider, QStringLiteral("1"), USER_INFO.MC.str()};
    const bool held =
        kv::road::serverAssigned(m_fx, {QStringLiteral("CS01_66_V01"), ordNo, rider, QStringLiteral("1")});
    // Stays empty if the generator does not know the order; since the check also requires a
    // non-empty rider, that case fails instead of matching empty with empty.
    QString heldRider;
    kvts::orders::withOrderGenerator(m_fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            heldRider = o->rider.code;
    });
    // The server is asked in two ways: for the recorded assignment, and for the rider on the order
    // itself. Both must name the clicked card's rider, so an assignment that was recorded but not
    // applied to the order fails.
    add(QStringLiteral("with \"지정배차 확인시 메세지 사용\" on, \"배차\" on the order-driven board's card sends the "
                       "assignment asking for the confirmation, for the clicked card's rider"),
        on && off && !ordNo.isEmpty() && !rider.isEmpty() && sent.count == 1 && sent.values == wanted && plain == 0 &&
            held && heldRider == rider,
        QStringLiteral("switch on %1, off again %2; order \"%3\" to the clicked card's rider \"%4\"; sent %5 [%6]; "
                       "plain %7; the server holds the assignment %8 and the order with rider \"%9\"")
            .arg(kv::road::yesNo(on), kv::road::yesNo(off), ordNo, rider)
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|')))
            .arg(plain)
            .arg(kv::road::yesNo(held), heldRider));
}

} // namespace roadrun
