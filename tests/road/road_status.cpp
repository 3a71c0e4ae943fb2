/*
 * Plays two order-desk flows through real clicks and checks them against the test server's
 * requests and replies. sameDayStatusRoad first has a parcel dispatched on the server, then picks
 * a status change from that parcel's menu and follows the new status into the grid.
 * pastStoreOrdersRoad opens the past orders window, searches the store orders and compares the
 * loaded rows with the reply. Both count the earlier requests of a procedure before clicking, so
 * that just the new ones are judged. Both report through add and return how many boxes appeared
 * meanwhile.
 */
#include "road_status.h"
#include "orders/actions/boardsamedaymenu.h"
#include "orders/past/paststoreorders.h"
#include "orders/sameday/samedaymenu.h"
#include "road_deskstate.h"
#include "road_sameday.h"
#include <QContextMenuEvent>

namespace kv::road {

int sameDayStatusRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::SameDayItem;
    using roadrun::Grid;
    const int before = boxes.shownCount();
    const QString title =
        QStringLiteral("\"당일 배송 현황\": a parcel's status changed from its menu, as the server holds it");
    QTableView *view = sameDayTabInFront();
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const Grid grid{view->model()};
    (void)roadrun::waitPolls([&grid] { return grid.rows() > 0; }, 2);
    const int noCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int stCol = FRM_ORD->sameDayBoard()->live.columnOf(QStringLiteral("grdA3Col_ORD_STATUS_CD"));
    // The server's status after each change ("CS01_34_V01"): a dispatch or start cancel puts the parcel back
    // to requested, a hold release back to received.
    const QList<std::pair<SameDayItem, QString>> candidates = {{SameDayItem::mnDayChg2001, QStringLiteral("2001")},
                                                               {SameDayItem::mnDayChg1003, QStringLiteral("1001")},
                                                               {SameDayItem::mnDayChg3004, QStringLiteral("2001")},
                                                               {SameDayItem::mnDayChg3003, QStringLiteral("3003")}};
    // A parcel dispatched to a rider at work, made on the server (the day's parcels reach a rider only now and
    // then) and kept so until the step ends; its row is right-clicked.
    KeptDesk kept(fx);
    const QString made = parcelToDispatch(false);
    const QString rider = riderToKeep(deskRiders());
    // The grid is looked at only if the server took the dispatch. A false result does not stop the
    // step here; it goes into the message when no menu item is found.
    const bool shown = kept.keepParcelDispatched(made, rider) && shownParcelDispatched(made, rider);
    QString ordNo, status, expected, caption;
    QAction *item = nullptr;
    int menus = 0;
    for (int r = 0; r < grid.rows() && !item; ++r) {
        if (grid.cell(r, noCol) != made)
            continue;
        rightClickRow(view, r, noCol);
        menus += FRM_ORD->sameDayMenu()->popupMenu()->isVisible() ? 1 : 0;
        // The first candidate that is visible and really part of the open menu wins, so the order
        // of the list decides when several are offered. The pair also fixes the status the grid
        // must show afterwards.
        for (const auto &[which, after] : candidates) {
            QAction *a = FRM_ORD->sameDayMenu()->sameDayAction(which);
            if (a && a->isVisible() && FRM_ORD->sameDayMenu()->popupMenu()->isVisible() &&
                FRM_ORD->sameDayMenu()->popupMenu()->actions().contains(a)) {
                // Order number and status are copied before the item is clicked, because the
                // request must carry the old status while the grid cell moves on to the new one.
                item = a;
                expected = after;
                caption = a->text();
                ordNo = grid.cell(r, noCol);
                status = grid.cell(r, stCol);
                break;
            }
        }
        if (!item)
            FRM_ORD->sameDayMenu()->popupMenu()->hide();
    }
    if (!item) {
        add(title, false,
            QStringLiteral("parcel \"%1\" made dispatched to \"%2\" on the server, shown %3; no parcel of %4 rows "
                           "offers a status change; the menu opened %5 times; statuses %6")
                .arg(made, rider, shown ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(grid.rows())
                .arg(menus)
                .arg(grid.column(stCol).join(QLatin1Char(','))));
        return boxes.shownCount() - before;
    }
    const int sent = int(fx->requests(QStringLiteral("CS01_34_V01")).size());
    // Set up before the click, since the boxes come up while the click is being handled: first "예"
    // to the question, then the confirmation of the result.
    boxes.yes().ok();
    const bool clicked = clickMenuItem(FRM_ORD->sameDayMenu()->popupMenu(), item);
    // Keeps the last two box texts, the question and the result. With five texts it starts at
    // index 3; the max keeps the start at 0 when fewer than two exist.
    const QStringList texts = boxes.texts().mid(std::max(0, int(boxes.texts().size()) - 2));
    const QList<kvts::Request> asked = fx->requests(QStringLiteral("CS01_34_V01"));
    // Anything but exactly one new request leaves the list empty, which cannot equal the eight
    // wanted values, so a double send fails too.
    const QStringList values = asked.size() == sent + 1 ? asked.constLast().values : QStringList();
    // The fifth value is the number the menu item carries, not expected: the status asked for and
    // the one the server settles on can differ, as with mnDayChg1003, after which the grid must
    // show 1001.
    const QStringList wanted = {ordNo,
                                USER_INFO.ID,
                                QString(kv::userKind(USER_INFO.USER_TYPE_CD)),
                                status,
                                QString::number(item->data().toInt()),
                                QString(),
                                QString(),
                                QString()};
    // Looks the row up by order number on each call, since its place in the grid may change. "(no
    // row)" equals no status, so a vanished parcel fails the check.
    const auto shownStatus = [&] {
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.cell(r, noCol) == ordNo)
                return grid.cell(r, stCol);
        return QStringLiteral("(no row)");
    };
    const bool followed = roadrun::waitPolls([&] { return shownStatus() == expected; }, 3);
    add(title,
        clicked && texts.value(0).contains(ordNo) &&
            texts.value(0).endsWith(caption + QStringLiteral(" 하시겠습니까?")) &&
            texts.value(1).startsWith(kv::orders::kStatusChangedText) && values == wanted && followed,
        QStringLiteral("parcel %1 at %2, \"%3\"; boxes \"%4\"; sent [%5]; the grid now shows %6 (wanted %7)")
            .arg(ordNo, status, caption, texts.join(QStringLiteral("\", \"")), values.join(QLatin1Char('|')),
                 shownStatus(), expected));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(FRM_ORD->tbOrdNow)).center());
    return boxes.shownCount() - before;
}

int pastStoreOrdersRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("\"과거배송\", \"매장주문\" and \"검색\": the grid shows the store orders the "
                                         "server sent for the period");
    QToolButton *open = FRM_MAIN->cxButton14;
    // The button is clicked only when a user could click it; otherwise the step fails with a
    // message that says so.
    const bool usable = open->isVisible() && open->isEnabled();
    if (usable)
        QTest::mouseClick(open, Qt::LeftButton);
    TFRM_ORD_OLD *w = FRM_ORD_OLD;
    if (!usable || !w || !w->isVisible()) {
        add(title, false,
            QStringLiteral("button %1, window not shown")
                .arg(usable ? QStringLiteral("clicked") : QStringLiteral("not usable")));
        return boxes.shownCount() - before;
    }
    QTabWidget *pages = w->pgOrder;
    const int index = pages->indexOf(w->pgA2Ord);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    const bool onTab = pages->currentWidget() == w->pgA2Ord;
    const int sent = int(fx->requests(QStringLiteral("CS01_51_V01")).size());
    QTest::mouseClick(w->CBT_SEARCH, Qt::LeftButton);
    const QList<kvts::Request> asked = fx->requests(QStringLiteral("CS01_51_V01")).mid(sent);
    // As above, the values count only if the search sent exactly one request. The wanted dates are
    // read from the window's own date fields, so the check holds for whatever period is set.
    const QStringList values = asked.size() == 1 ? asked.constFirst().values : QStringList();
    const QStringList wanted = {USER_INFO.ID,
                                USER_INFO.USER_TYPE_CD.str(),
                                USER_INFO.HD.str(),
                                USER_INFO.BR.str(),
                                USER_INFO.ST.str(),
                                w->CDE_FROM->date().toString(QStringLiteral("yyyyMMdd")),
                                w->CDE_TO->date().toString(QStringLiteral("yyyyMMdd"))};
    // The rows of the server's reply to that request, from its journal.
    int served = -1;
    // Finds the reply by the request's sequence number and adds up the OUT_ROW1 rows of its
    // payloads, so a reply in two parts of 100 and 20 rows counts 120. served stays -1 without a
    // reply and becomes 0 for one without rows. The size test comes first because constFirst()
    // needs a non-empty list.
    for (const kvts::JournalEntry &e : fx.journal()) {
        if (asked.size() != 1 || !e.isReply() || e.sequence != asked.constFirst().sequence)
            continue;
        served = 0;
        for (const QString &payload : e.payloads)
            served += int(
                QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray().size());
    }
    // Counts the rows the search has loaded, which is what must equal the reply. The row count of
    // the visible grid's model goes into the message only.
    const int loaded = w->storeSearch().model()->rowCount();
    add(title,
        onTab && values == wanted && served > 0 && loaded == served &&
            w->lastStoreEnd().kind == kv::orders::PastSearchEnd::Complete && w->CTV_TAKEOUT->isVisible(),
        QStringLiteral("tab %1; sent [%2]; the server sent %3 rows, the grid holds %4 (%5 shown)")
            .arg(onTab ? QStringLiteral("shown") : QStringLiteral("not shown"), values.join(QLatin1Char('|')))
            .arg(served)
            .arg(loaded)
            .arg(w->CTV_TAKEOUT->model()->rowCount()));
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - before;
}

} // namespace kv::road
