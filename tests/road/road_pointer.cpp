/*
 * Two checks that an action reaches the record the user pointed at, although the server's data
 * moves underneath. Both stop the demo traffic by setting ORDERS_STEPS to "0", let the grid catch
 * up, and set it to "1" again on each way out, so the roads after them find the traffic running.
 * The first lets a reload happen under an open menu and judges by the journal of requests. The
 * second has the server change a neighbouring order while the pointer rests, and judges by the
 * grid's pending batch and the server's own orders.
 */
#include "road_pointer.h"
#include "foundation/records/pointerhold.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/board/sections/boardgridclicks.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_journal.h"
#include "road_status.h"
#include <QSignalSpy>
#include <QTabBar>

namespace kv::road {

// The parcel and its status are copied as text before the reload, and the box and the request are
// compared with these copies. There is no early return: a missing row or item falls through the
// guards, fails the one check, and the traffic is still set going again.
int pointerRowsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"당일 배송 현황\": the menu of a parcel below the top row, opened before a "
                                         "reload of the tab, changes that parcel on the server");
    // The day's traffic stands still meanwhile, so that the status a menu offers to change is the server's.
    kvts::Dataset &data = fx->data();
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    QTableView *view = sameDayTabInFront();
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    // The wrapper reads the view's model at each call, so the same grid gives the old row before
    // the reload and the new one after it.
    const Grid grid{view->model()};
    (void)roadrun::waitPolls([&grid] { return grid.rows() > 1; }, 4);
    QTest::qWait(roadrun::kPollCycleMs); // the tab catches up with the parcels held still
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    // A parcel dispatched to a rider at work, made on the server and kept so until the step ends, so that the
    // grid shows one whose menu offers a status change ("배차취소->배달요청 변경"); the rows below the top are
    // right-clicked until one offers a status item.
    KeptDesk kept(fx);
    const QString made = parcelToDispatch(false);
    const QString rider = riderToKeep(deskRiders());
    // The screen is looked at only if the server kept the parcel dispatched. The result is
    // reported but not required, as another parcel may offer a status item as well.
    const bool dispatched = kept.keepParcelDispatched(made, rider) && shownParcelDispatched(made, rider);
    const QList<SameDayItem> items = {SameDayItem::mnDayChg2001, SameDayItem::mnDayChg1003, SameDayItem::mnDayChg3004,
                                      SameDayItem::mnDayChg3003};
    QModelIndex at;
    // Row 0 is left out because a menu that wrongly acted on the top row could not be told from a
    // correct one there.
    QAction *item = roadui::rightClickUntilOffered(
        view, FRM_ORD->sameDayMenu()->popupMenu(), noCol,
        [&]() -> QAction * {
            for (SameDayItem i : items) {
                // An action can exist and count as visible without belonging to the menu just
                // opened, so it must also be among the popup's own actions. The order of the items
                // list decides which one is taken when several are offered.
                QAction *a = FRM_ORD->sameDayMenu()->sameDayAction(i);
                if (a && a->isVisible() && FRM_ORD->sameDayMenu()->popupMenu()->actions().contains(a))
                    return a;
            }
            return nullptr;
        },
        &at, [](int r) { return r >= 1; });
    // A plain number is kept, since the reload may invalidate the model index. -1 means that no
    // row offered an item, and the reads below are guarded against it.
    const int row = at.isValid() ? at.row() : -1;
    const QString parcel = row >= 0 ? grid.cell(row, noCol) : QString();
    const QString status = row >= 0 ? grid.cell(row, stCol) : QString();
    const QString topBefore = grid.rows() > 0 ? grid.cell(0, noCol) : QString();
    const bool offered = item && FRM_ORD->sameDayMenu()->popupMenu()->isVisible();
    // The tab reloads while the menu is open (the board's poll goes on under a menu).
    QSignalSpy applied(&FRM_ORD->sameDayBoard()->applier, &kv::orders::SameDayApplier::batchApplied);
    // One applied batch is not enough: nothing may be pending either, so the grid has settled
    // before the item is clicked. Without an offered item there is no wait.
    const bool reloaded =
        offered &&
        roadrun::waitPolls([&] { return applied.count() > 0 && FRM_ORD->sameDayBoard()->applier.pending() == 0; }, 3);
    // What the row shows after the reload, for the report only. The grid may have become shorter,
    // so the row is checked against the new count.
    const QString underPointer = row >= 0 && row < grid.rows() ? grid.cell(row, noCol) : QString();
    // The journal's length before the click separates the requests this click causes from earlier
    // ones.
    const qsizetype mark = fx.journal().size();
    bool clicked = false;
    if (offered) {
        boxes.yes().ok();
        clicked = clickMenuItem(FRM_ORD->sameDayMenu()->popupMenu(), item);
    }
    // A menu left open would catch the clicks that follow, so it is closed when the item could not
    // be chosen.
    if (!clicked)
        FRM_ORD->sameDayMenu()->popupMenu()->hide();
    // The last two boxes are the question and its outcome: with five texts so far, mid(3) gives
    // the fourth and fifth. With fewer than two the start is held at 0, and value() below gives an
    // empty string for a missing one.
    const QStringList texts = clicked ? boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2)) : QStringList();
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS01_34_V01"));
    // The whole request is compared, in order. The status is the one the row showed before the
    // reload, and the new status is the number stored in the menu item's data.
    const QStringList wanted = {parcel,
                                USER_INFO.ID,
                                QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                status,
                                item ? QString::number(item->data().toInt()) : QString(),
                                QString(),
                                QString(),
                                QString()};
    add(title,
        offered && reloaded && clicked && texts.value(0).contains(parcel) &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && sent.count == 1 && sent.values == wanted,
        QStringLiteral("parcel %1 at row %2 (%3, top row %4; a parcel made dispatched %5), \"%6\" %7; %8 reloads, "
                       "then row %2 shows %9; boxes \"%10\"; %11 requests, the last [%12]")
            .arg(parcel.isEmpty() ? QStringLiteral("(none below the top row)") : parcel)
            .arg(row)
            .arg(status, topBefore, dispatched ? QStringLiteral("yes") : QStringLiteral("no"),
                 item ? item->text() : QString(), offered ? QStringLiteral("offered") : QStringLiteral("not offered"))
            .arg(applied.count())
            .arg(underPointer, texts.join(QStringLiteral("\", \"")))
            .arg(sent.count)
            .arg(sent.values.join(QLatin1Char('|'))));
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

// The steps build on each other: the pointer must rest before the server changes the order above,
// and must stay there until the menu has been used, because leaving the grid releases the waiting
// batch.
int restingPointerRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::MenuItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    kvts::Dataset &data = fx->data();
    // The day's traffic stands still meanwhile, so that only the server's one change reaches the board.
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    roadui::clickTab(pages, FRM_ORD->tbOrdNow);
    QTableView *view = FRM_ORD->CTV_MAIN;
    const int noCol = roadrun::liveCol("CTV_MAIN_ORD_NO");
    QTest::qWait(roadrun::kPollCycleMs); // the board catches up with the orders held still
    // An order below the top row whose menu offers "대기변경", and the order shown above it.
    const QString aimed = roadrun::liveOrderOffering(MenuItem::NStatusWait, [](const Grid &, int r) { return r >= 1; });
    // The row is looked up from the order number, so the order and its neighbour are read from the
    // grid as it now stands. An order at row 3 has row 2 as the one above.
    const int row = roadrun::liveRowOf(aimed);
    const Grid grid = roadrun::liveGrid();
    const QString above = row >= 1 ? grid.cell(row - 1, noCol) : QString();
    add(QStringLiteral("the live grid shows an order below the top row whose menu offers \"대기변경\""),
        !aimed.isEmpty() && !above.isEmpty(),
        QStringLiteral("order %1 at row %2, above it %3; %4 rows").arg(aimed).arg(row).arg(above).arg(grid.rows()));
    // Without both orders the rest has nothing to act on. The traffic has to be restarted here
    // too, or it would stay stopped for the roads that follow.
    if (aimed.isEmpty() || above.isEmpty()) {
        data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
        return boxes.shownCount() - before;
    }
    // The pointer comes to rest on the aimed order's row.
    view->scrollTo(view->model()->index(row, noCol));
    // Taken after the scroll, because a row outside the visible part has its rectangle outside the
    // viewport and the pointer would miss it. The same point is used again below to ask which row
    // lies there.
    const QPoint pos = view->visualRect(view->model()->index(row, noCol)).center();
    QTest::mouseMove(view->viewport(), pos);
    const bool resting = QTest::qWaitFor([] { return FRM_ORD->clicks()->pointerHold()->holding(); }, 2000);
    // The server completes the order above; its live list carries that, and the board's batch waits.
    bool completed = false;
    kvts::orders::withOrderGenerator(
        data, [&](kvts::orders::OrderGenerator &gen) { completed = gen.changeStatus(above, QStringLiteral("4001")); });
    // A pending count above 0 means the change has reached the board but is not applied yet. If
    // the server refused the change, the wait is skipped and the check fails.
    const bool arrived = completed && roadrun::waitPolls([] { return FRM_ORD->deliveryApplier()->pending() > 0; }, 2);
    // A second later (well within the hold's bound) the batch still waits: nothing moved under the pointer.
    QTest::qWait(1000);
    // Counted again after the second, since the earlier reading proves only that the batch
    // arrived, not that it was held back.
    const bool waiting = arrived && FRM_ORD->deliveryApplier()->pending() > 0;
    // The grid is asked by position, not by row number. Had the order above been removed, the
    // aimed order would have moved from row 3 to row 2, and this point would show the order that
    // used to be at row 4.
    const QModelIndex under = view->indexAt(pos);
    const QString underOrder =
        under.isValid() ? under.sibling(under.row(), noCol).data(Qt::EditRole).toString() : QString();
    add(QStringLiteral("while the pointer rests on a row, the server's removal of the order above waits and the row "
                       "under the pointer still names its order"),
        resting && waiting && underOrder == aimed && roadrun::liveRowOf(above) >= 0,
        QStringLiteral("pointer resting %1; order %2 completed on the server %3, a batch waiting %4; under the pointer "
                       "%5 (aimed %6), order above %7 still listed %8")
            .arg(resting ? QStringLiteral("yes") : QStringLiteral("no"), above,
                 completed ? QStringLiteral("yes") : QStringLiteral("no"),
                 waiting ? QStringLiteral("yes") : QStringLiteral("no"), underOrder, aimed)
            .arg(above, roadrun::liveRowOf(above) >= 0 ? QStringLiteral("yes") : QStringLiteral("no")));
    // The user acts on the row under the pointer: right-click, "대기변경", "예".
    QString menuOrder;
    bool clicked = false;
    if (under.isValid()) {
        roadui::rightClickRow(view, under.row(), noCol);
        // Records which order the menu took for itself, so a wrong target shows even before the
        // item is clicked.
        menuOrder = FRM_ORD->orderMenu()->menuOrder().orderNo;
        boxes.yes().ok();
        clicked = roadui::clickMenuItem(FRM_ORD->orderMenu()->popupMenu(),
                                        FRM_ORD->orderMenu()->popupAction(MenuItem::NStatusWait));
        if (!clicked)
            FRM_ORD->orderMenu()->popupMenu()->hide();
    }
    // Both are read from the server's orders and not from the grid. An order it does not know
    // leaves its text empty, which fails the comparison.
    QString aimedOnServer, aboveOnServer;
    kvts::orders::withOrderGenerator(data, [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(aimed))
            aimedOnServer = o->status;
        if (const kvts::orders::DemoOrder *o = gen.order(above))
            aboveOnServer = o->status;
    });
    // Checking the order above as well catches a "대기변경" that went to the neighbour: its "4001"
    // would have been replaced.
    add(QStringLiteral("\"대기변경\" on the row under the resting pointer holds that order on the server"),
        clicked && menuOrder == aimed && aimedOnServer == QLatin1String("1002") &&
            aboveOnServer == QLatin1String("4001"),
        QStringLiteral("menu of %1 (aimed %2) %3; on the server %2 is %4, %5 is %6; boxes %7")
            .arg(menuOrder, aimed, clicked ? QStringLiteral("chosen") : QStringLiteral("not offered"), aimedOnServer,
                 above, aboveOnServer, boxes.report()));
    // The pointer leaves the grid: the batch applies and the completed order leaves the grid.
    QTest::mouseMove(pages->tabBar(), pages->tabBar()->tabRect(0).center());
    // Both conditions must hold in the same poll: the held removal has been applied, and the
    // user's own change shows on the aimed order.
    const bool followed = roadrun::waitPolls(
        [&] { return roadrun::liveRowOf(above) < 0 && roadrun::liveStatus(aimed) == QLatin1String("1002"); }, 2);
    add(QStringLiteral("once the pointer leaves the grid, the completed order leaves it within two poll cycles"),
        followed,
        QStringLiteral("order %1 listed %2, order %3 shows \"%4\"; pointer resting %5")
            .arg(above, roadrun::liveRowOf(above) >= 0 ? QStringLiteral("yes") : QStringLiteral("no"), aimed,
                 roadrun::liveStatus(aimed),
                 FRM_ORD->clicks()->pointerHold()->holding() ? QStringLiteral("yes") : QStringLiteral("no")));
    data.setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    return boxes.shownCount() - before;
}

} // namespace kv::road
