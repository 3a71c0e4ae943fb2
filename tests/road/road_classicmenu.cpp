/*
 * Drives the rider-order menu of the classic board against the test server and reports each
 * outcome through the add callback. Two orders are made and kept dispatched to one rider, who is
 * then clicked so that his order grid fills. The first order found serves the message items and
 * then the dispatch cancel, the second the order cancel, and the rider's own menu comes last. The
 * sequence matters, since a cancel takes its order out of the dispatched state that the steps
 * before it work on. A cancel passes only when the journalled request, the live row and the box
 * texts all agree.
 */
#include "road_classicmenu.h"

namespace kv::road {

// Returns how many message boxes came up during the road, as the difference from shownCount() at
// entry. Each way out first puts the board kind read at entry back through the settings and only
// then counts, so boxes shown by that step are included. A new early return has to do the same.
int classicOrderMenuRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString kindBefore = USER_SET.ViewWorkControlType.str();
    const QString title =
        QStringLiteral("\"배송원관제\", a rider's order menu: \"배차취소\" and \"예\" put his dispatched order back "
                       "to requested, as the server holds it");
    const WaitingBoard b = openWaitingBoard(QStringLiteral("2"), boxes);
    TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
    if (!b.window || !w) {
        add(title, false, QStringLiteral("the classic board did not open"));
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    kv::dispatch::ClassicBoard &c = w->board();
    // A rider at work with two dispatched delivery orders, made on the server (the day's traffic brings one
    // only now and then) and kept so until the road ends; the program shows them on the live board.
    KeptDesk kept(fx);
    const QString keptRider = riderToKeep(deskRiders());
    // Orders of stores the session holds with a phone: the menu's "발주가맹점으로 전화주세요." goes to the
    // store's phone, and sends nothing about a store the user's lists do not hold.
    const QStringList made = ordersToDispatch(fx, 2, [](const QString &, const QString &store) {
        // gsl_StNo and ST_LIST are read as parallel lists: the position of the store's number in
        // one is the position of its record in the other. A store that is not listed gives -1 and
        // is refused before ST_LIST is touched.
        const qsizetype at = gsl_StNo.indexOf(store);
        return at >= 0 && at < ST_LIST.size() && !ST_LIST.at(at).ST_TEL.str().trimmed().isEmpty();
    });
    // Chained so that a step runs only when the one before it held: nothing is kept unless exactly
    // two orders were made. Any failure leaves shown false, the loop below is skipped, and the
    // road ends with one failed check.
    const bool shown = made.size() == 2 && kept.keepDispatched(made, keptRider) && shownDispatched(made, keptRider) &&
                       roadrun::waitPolls([&] { return riderViewRow(b, keptRider) >= 0; }, 3);
    // The rider clicked in the rider grid; his dispatched orders in his order grid.
    QString rider;
    QStringList orders;
    QAbstractItemModel *m = b.riderView->model();
    for (int r = 0; shown && r < m->rowCount() && orders.isEmpty(); ++r) {
        // The click takes the view's row, but b.riders is indexed by source row, hence the way
        // through the proxy for the text.
        const QString code = b.riders->text(b.riderProxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE"));
        if (code != keptRider)
            continue;
        clickRiderRow(b, r);
        if (!QTest::qWaitFor([&] { return c.selectedRider() == code; }, 1500))
            continue;
        orders.clear();
        (void)roadrun::waitPolls(
            [&] {
                // Emptied on each poll because the lambda starts over: if one poll found one order
                // and the next found both, the list would hold three and never match the two made.
                orders.clear();
                for (int o = 0; o < c.riderOrderRows.rowCount(); ++o) {
                    const QString no = c.riderOrderRows.text(o, QStringLiteral("CTV_WK_ORD_ORD_NO"));
                    // An order counts only when both grids agree: the rider's grid and the live
                    // board show 3001, and the live row names this rider.
                    if (made.contains(no) &&
                        c.riderOrderRows.text(o, QStringLiteral("CTV_WK_ORD_STATUS_CD")) == QLatin1String("3001") &&
                        roadrun::liveStatus(no) == QLatin1String("3001") &&
                        roadrun::liveCell(no, "CTV_MAIN_CTH_WK_CODE") == code)
                        orders << no;
                }
                return orders.size() == made.size();
            },
            3);
        rider = code;
    }
    // One order is enough to go on. The dispatch cancel is then still checked, while
    // orders.value(1) further down is empty and the order cancel fails without opening a menu.
    if (orders.isEmpty()) {
        add(title, false,
            QStringLiteral("rider \"%1\" with the dispatched orders [%2] made on the server: shown %3; his order grid "
                           "shows none of them; last rider clicked \"%4\"")
                .arg(keptRider, made.join(QLatin1Char(',')), yesNo(shown), rider));
        w->hide();
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    const QString cancelled = orders.at(0);
    classicOrderMessages(fx, boxes, add, w, rider, cancelled);
    // Taken after the message items, so that their boxes stay out of the two texts compared below.
    const int boxesBefore = boxes.shownCount();
    // "배차취소" of the order.
    const qsizetype mark2 = fx.journal().size();
    bool cancelShown = false;
    if (riderOrderMenu(w, cancelled)) {
        cancelShown = w->NEtcDvryCancel->isVisible();
        boxes.yes().ok(); // "상태를 변경하시겠습니까?" and "성공했습니다."
        (void)clickMenuItem(w->PPM_LIST, w->NEtcDvryCancel);
    }
    const roadjournal::Sent status = roadjournal::sentSince(fx, mark2, QStringLiteral("CS01_11_V03"));
    const bool requested =
        cancelShown && roadrun::waitPolls([&] { return roadrun::liveStatus(cancelled) == QLatin1String("2001"); }, 3);
    const QString kind(kv::userKind(USER_INFO.USER_TYPE_CD));
    const QStringList texts = boxes.texts().mid(boxesBefore);
    // The request asks for the change from 3001 to 3002, yet the live row is expected to read
    // 2001: the status sent and the status the order ends up with are different codes.
    add(title,
        requested && status.count == 1 &&
            status.values == QStringList{cancelled, USER_INFO.ID, kind, QStringLiteral("3001"), QStringLiteral("3002"),
                                         QString(), QString(), QString()} &&
            texts.size() == 2 && texts.value(0).contains(cancelled) &&
            texts.value(0).endsWith(QStringLiteral("상태를 변경하시겠습니까?")) && texts.value(1) == LAN_SUCCESS,
        QStringLiteral("rider %1, order %2; \"배차취소\" shown %3: sent %4 [%5], the live row shows %6; boxes [%7]")
            .arg(rider, cancelled, yesNo(cancelShown))
            .arg(status.count)
            .arg(status.values.join(QLatin1Char('|')), roadrun::liveStatus(cancelled),
                 texts.join(QStringLiteral("] [")).simplified()));
    // "주문취소" of his next dispatched order, with the first reason of its sub-menu opened from the menu.
    const QString dropped = orders.value(1);
    const QString dropTitle =
        QStringLiteral("\"배송원관제\", a rider's order menu: \"주문취소\" with a reason and \"예\" cancel his "
                       "dispatched order with that reason, as the server holds it");
    const int dropBoxes = boxes.shownCount();
    // A fresh mark, because the dispatch cancel above sent the same CS01_11_V03; counted from the
    // older mark, this step would find two requests instead of one.
    const qsizetype mark3 = fx.journal().size();
    QString reason;
    if (!dropped.isEmpty() && riderOrderMenu(w, dropped) && w->NEtcOrderCancel->menuAction()->isVisible()) {
        // The sub-menu is opened by keyboard: its entry is made the active one, then the Right key
        // unfolds it.
        w->PPM_LIST->setActiveAction(w->NEtcOrderCancel->menuAction());
        QTest::keyClick(w->PPM_LIST, Qt::Key_Right);
        QAction *first = w->NEtcOrderCancel->actions().value(0);
        if (first && QTest::qWaitFor([&] { return w->NEtcOrderCancel->isVisible(); }, 1000)) {
            // The item's tool tip holds the reason code that must come back as the sixth value
            // sent. It stays empty when an earlier step failed, and gone is then false without any
            // polling.
            reason = first->toolTip();
            boxes.yes().ok(); // "주문 ...을(를) 취소하시겠습니까?" and "성공했습니다."
            (void)clickMenuItem(w->NEtcOrderCancel, first);
            w->PPM_LIST->hide();
        }
    }
    const roadjournal::Sent drop = roadjournal::sentSince(fx, mark3, QStringLiteral("CS01_11_V03"));
    // Any status other than 3001 passes here, and so does a row that has left the live board, for
    // which liveStatus gives an empty text. The 4002 itself is checked in the request.
    const bool gone = !reason.isEmpty() &&
                      roadrun::waitPolls([&] { return roadrun::liveStatus(dropped) != QLatin1String("3001"); }, 3);
    const QStringList dropTexts = boxes.texts().mid(dropBoxes);
    add(dropTitle,
        gone && drop.count == 1 &&
            drop.values == QStringList{dropped, USER_INFO.ID, kind, QStringLiteral("3001"), QStringLiteral("4002"),
                                       reason, QString(), QString()} &&
            dropTexts.size() == 2 && dropTexts.value(0).contains(dropped) &&
            dropTexts.value(0).endsWith(QStringLiteral("취소하시겠습니까?")) && dropTexts.value(1) == LAN_SUCCESS,
        QStringLiteral("rider %1, order \"%2\", reason \"%3\": sent %4 [%5], the live row shows \"%6\"; boxes [%7]")
            .arg(rider, dropped, reason)
            .arg(drop.count)
            .arg(drop.values.join(QLatin1Char('|')), roadrun::liveStatus(dropped),
                 dropTexts.join(QStringLiteral("] [")).simplified()));
    // Needs only the rider's row in the rider grid, so it can run after both of his orders have
    // been cancelled.
    classicRiderMessages(fx, boxes, add, w, b, rider);
    w->hide();
    (void)chooseBoardInSettings(kindBefore, boxes);
    return boxes.shownCount() - before;
}

} // namespace kv::road
