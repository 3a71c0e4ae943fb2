/*
 * Plays two uses of the classic dispatch board in a row: two ticked orders of one rider are handed
 * to another through the sub-menu, then the remark of one of them is changed on the modify page.
 * The second use needs the first, since it looks for the order under its new rider. The riders and
 * orders are set up on the server beforehand, and the results are compared across the request
 * journal, the server's own orders, the message boxes and the screen. On its way out the road
 * chooses the earlier board kind again.
 */
#include "road_classicdispatch.h"

namespace kv::road {

// The test server's word on an assignment it made.
inline const QString kServerDispatched = QStringLiteral("배차 처리되었습니다.");

// Copies the rider, status and memo out inside the callback, so the caller keeps no pointer into
// the generator's data. An order the generator does not find leaves the result as it was built.
ServerOrder serverOrder(kv::test::ServerFixture &fx, const QString &ordNo)
{
    ServerOrder s;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            s = {o->rider.code, o->status, o->memo};
    });
    return s;
}

// The rider's orders on the classic board's order grid that a hand-over and a modify can take: on the way,
// of the user's own delivery type (the menu offers its order items only for those) and delivery orders.
QStringList handableOrders(const kv::dispatch::ClassicBoard &c, const QString &rider)
{
    QStringList out;
    const auto &g = c.riderOrderRows;
    for (int r = 0; r < g.rowCount(); ++r) {
        const QString st = g.text(r, QStringLiteral("CTV_WK_ORD_STATUS_CD"));
        // Text that is no number becomes 0 and so falls outside 1001 to 1003, like an order
        // without a type.
        const int type = g.text(r, QStringLiteral("CTV_WK_ORD_TYPE_CD")).toInt();
        if ((st == QLatin1String("3001") || st == QLatin1String("3003")) && type >= 1001 && type <= 1003 &&
            g.text(r, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE")) == rider &&
            g.text(r, QStringLiteral("CTV_WK_ORD_DRVY_TYPE_CD")) == USER_INFO.MNG_DVRY_TYPE_CD.str())
            out << g.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO"));
    }
    return out;
}

// Clicks the rider's row in the rider grid, at work, and waits until his order grid shows at least `wanted`
// orders that handableOrders takes; his code, with the orders in `orders`; empty when it does not.
QString riderWithOrders(const WaitingBoard &b, kv::dispatch::ClassicBoard &c, int wanted, QStringList &orders,
                        const QString &rider)
{
    // Each way out but the successful one leaves `orders` empty, so the caller can go by the list
    // as well as by the returned code. A rider who is unknown, not at work or without a row is not
    // clicked at all.
    const TMyWorker *x = kv::dispatch::riderByCode(rider);
    const int r = riderViewRow(b, rider);
    orders.clear();
    if (!x || x->WkAttendCD != QLatin1String("0001") || r < 0)
        return QString();
    clickRiderRow(b, r);
    // The selection has to be his before the order grid is read, or the wait below would start on
    // another rider's rows.
    if (!QTest::qWaitFor([&] { return c.selectedRider() == rider; }, 1500))
        return QString();
    if (roadrun::waitPolls(
            [&] {
                // Filled afresh on each try, so the caller gets the rows of the try that
                // succeeded.
                orders = handableOrders(c, rider);
                return orders.size() >= wanted;
            },
            3))
        return rider;
    // The last try may have found some orders but too few, such as one of two wanted.
    orders.clear();
    return QString();
}

int classicDispatchRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    // Read before the board of kind "2" is opened, since both ways out of the road choose this
    // kind again in the settings.
    const QString kindBefore = USER_SET.ViewWorkControlType.str();
    const QString title = QStringLiteral(
        "\"배송원관제\", \"체크주문 지정배차\": the rider's two ticked orders go to the rider chosen in the "
        "sub-menu, each by one confirmed assignment, as the server holds them");
    const QString modifyTitle = QStringLiteral(
        "\"배송원관제\", \"주문수정\": the rider's order opens on the modify page, and the remark typed there "
        "is saved with \"수정\", as the server holds it");
    const WaitingBoard b = openWaitingBoard(QStringLiteral("2"), boxes);
    TFRM_WORK_CONTROL *w = FRM_WORK_CONTROL;
    if (!b.window || !w) {
        // Both checks are reported as failed, so the report shows that the modify step was not
        // made either.
        add(title, false, QStringLiteral("the classic board did not open"));
        add(modifyTitle, false, QStringLiteral("the classic board did not open"));
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    kv::dispatch::ClassicBoard &c = w->board();
    // A rider at work with two orders on the way and another at work with a position (the sub-menu offers
    // such riders), made on the server and kept so until the road ends: the day's traffic brings the two
    // orders on one rider only now and then, and moves them on.
    KeptDesk kept(fx);
    const auto withPosition = [](const TMyWorker &x) { return !x.WkLanX.str().isEmpty(); };
    const QString keptFrom = riderToKeep(deskRiders());
    // The first rider is excluded, so that the hand-over has two different riders, and a position
    // is required for the sub-menu to offer this one.
    const QString to = riderToKeep(deskRiders(), {keptFrom}, withPosition);
    const QStringList made = ordersToDispatch(fx, 2);
    const bool shown = made.size() == 2 && kept.keepDispatched(made, keptFrom) && kept.keepAtWork(to) &&
                       shownDispatched(made, keptFrom) &&
                       roadrun::waitPolls(
                           [&] {
                               // The rider entry is dereferenced only after shownAtWork has said
                               // yes; keep that order in the condition.
                               return shownAtWork(to) && withPosition(*kv::dispatch::riderByCode(to)) &&
                                      riderViewRow(b, keptFrom) >= 0;
                           },
                           3);
    // His row clicked; the two orders in his order grid.
    QStringList orders;
    const QString from = shown ? riderWithOrders(b, c, 2, orders, keptFrom) : QString();
    // The rider may have other orders on his grid; only those made above are handed over, in the
    // order the grid shows them.
    QStringList handed;
    for (const QString &no : std::as_const(orders))
        if (made.contains(no))
            handed << no;
    // Exactly the two orders ticked: a box ticked before is cleared as the user clears it.
    const int chk = c.riderOrderRows.columnOf(QStringLiteral("CTV_WK_ORD_CHK"));
    const auto isTicked = [&c](int r) {
        return c.riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_CHK")) == QLatin1String("Y");
    };
    for (int r = 0; r < c.riderOrderRows.rowCount() && !handed.isEmpty(); ++r) {
        // A click toggles the box, so only rows whose state differs from the wanted one are
        // clicked.
        const bool want = handed.contains(c.riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO")));
        if (isTicked(r) != want)
            (void)roadui::clickCheckBox(w->CTV_WK_ORD, w->CTV_WK_ORD->model()->index(r, chk));
    }
    // Adds 1 for a wanted order and 100 for a stray one, so that 2 means exactly the pair: both
    // orders and one stray tick give 102, two stray ticks alone give 200.
    int ticked = 0;
    QStringList tickedRows;
    for (int r = 0; r < c.riderOrderRows.rowCount(); ++r)
        if (isTicked(r)) {
            tickedRows << c.riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO"));
            ticked += handed.contains(tickedRows.constLast()) ? 1 : 100;
        }
    // The confirmation setting decides which of two procedures carries the assignment; the check
    // below also wants the other one unsent.
    const bool confirm = USER_SET.bOrdConfirmMsg;
    const QString proc = confirm ? QStringLiteral("CS01_66_V01") : QStringLiteral("CS01_18_V03");
    const qsizetype mark = fx.journal().size();
    const int boxesBefore = boxes.shownCount();
    // The item is looked up by its prefix followed by the rider's code: for a rider R7 that is
    // NChkChgDvryR7. It may be null, which the condition below tests before asking whether it is
    // visible.
    QAction *item = menuItem(w->NEtcChkChgDvry, QStringLiteral("NChkChgDvry") + to);
    bool offered = false;
    // The conditions run from left to right as the user's steps: the menu on the first order's
    // row, then the sub-menu, and only then does the item's visibility tell whether the rider is
    // offered.
    if (ticked == 2 && !to.isEmpty() && riderOrderMenu(w, handed.value(0)) &&
        openSubMenu(w->PPM_LIST, w->NEtcChkChgDvry) && item && item->isVisible()) {
        offered = true;
        boxes.ok().ok(); // for each order one box: "배차되었습니다." and the server's word
        (void)clickMenuItem(w->NEtcChkChgDvry, item);
    }
    w->PPM_LIST->hide();
    const QList<QStringList> sent = roadjournal::allSentSince(fx, mark, proc);
    // The grid is walked from its last row to its first.
    QList<QStringList> wanted;
    // Rows ticked from the top as A, B give the list B, A, so comparing it with `sent` checks the
    // order of the requests as well as their values. An assignment has five values with the
    // confirmation and six without; the empty QString among the six compares equal to an empty
    // value sent.
    for (const QString &no : std::as_const(tickedRows))
        wanted.prepend(confirm ? QStringList{no, USER_INFO.ID, to, QStringLiteral("2"), USER_INFO.MC.str()}
                               : QStringList{no, USER_INFO.ID, QString(kv::userKind(USER_INFO.USER_TYPE_CD)), to,
                                             QString(), QStringLiteral("2")});
    QStringList held;
    // Starts from the count, because the loop over an empty list would otherwise leave it true.
    bool allHeld = handed.size() == 2;
    for (const QString &no : handed) {
        const ServerOrder s = serverOrder(fx, no);
        held << QStringLiteral("%1 %2 with \"%3\"").arg(no, s.status, s.rider);
        allHeld = allHeld && s.rider == to && s.status == QLatin1String("3001");
    }
    // Asked once, without waiting: the rows have to be gone from the old rider's grid by now.
    const bool offGrid = riderOrderRow(c, handed.value(0)) < 0 && riderOrderRow(c, handed.value(1)) < 0;
    // The poll cycles are spent only when the server already holds both orders under the new
    // rider.
    const bool followed = allHeld && roadrun::waitPolls(
                                         [&] {
                                             return roadrun::liveCell(handed.value(0), "CTV_MAIN_CTH_WK_CODE") == to &&
                                                    roadrun::liveCell(handed.value(1), "CTV_MAIN_CTH_WK_CODE") == to;
                                         },
                                         3);
    const QStringList texts = boxes.texts().mid(boxesBefore);
    QStringList sentText;
    for (const QStringList &v : sent)
        sentText << v.join(QLatin1Char('|'));
    // The box texts are compared as a whole list, so a third box fails the check as surely as a
    // missing one.
    add(title,
        offered && sent == wanted &&
            roadjournal::sentSince(fx, mark, confirm ? QStringLiteral("CS01_18_V03") : QStringLiteral("CS01_66_V01"))
                    .count == 0 &&
            allHeld && offGrid && followed &&
            texts == QStringList{LAN_DISPATCHED + QStringLiteral("\r\n") + kServerDispatched,
                                 LAN_DISPATCHED + QStringLiteral("\r\n") + kServerDispatched},
        QStringLiteral(
            "from rider \"%1\" to \"%2\", orders [%3], ticked [%4], the rider offered %5; %6 sent %7 [%8]; the "
            "server holds [%9]; off his grid %10, the live rows show the new rider %11; boxes [%12]")
            .arg(from.isEmpty() ? QStringLiteral("(none: [%1] made on \"%2\", shown %3)")
                                      .arg(made.join(QLatin1Char(',')), keptFrom, yesNo(shown))
                                : from,
                 to, handed.join(QLatin1Char(',')), tickedRows.join(QLatin1Char(',')))
            .arg(yesNo(offered), proc)
            .arg(sent.size())
            .arg(sentText.join(QStringLiteral("] [")), held.join(QStringLiteral(", ")), yesNo(offGrid), yesNo(followed),
                 texts.join(QStringLiteral("] [")).simplified()));

    // "주문수정" on the new rider's order: his row clicked, the order's menu opened on it.
    QStringList hisOrders;
    const QString modified = handed.value(0);
    // Asks for one order only, and that may be another of his; the wait that follows is for the
    // row of this very order.
    const QString rider = allHeld ? riderWithOrders(b, c, 1, hisOrders, to) : QString();
    (void)roadrun::waitPolls([&] { return riderOrderRow(c, modified) >= 0; }, 3);
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    bool opened = false;
    if (!rider.isEmpty() && page && riderOrderMenu(w, modified) && w->NEtcOrderModify->isVisible()) {
        (void)clickMenuItem(w->PPM_LIST, w->NEtcOrderModify);
        // The page being visible is not enough, as it could show another order; its number field
        // has to hold this one.
        opened = QTest::qWaitFor([&] { return page->isVisible() && page->CTE_ORD_NO->text() == modified; }, 5000);
    }
    w->PPM_LIST->hide();
    const QString memo = QStringLiteral("도로 수정: 문 앞에 두고 벨 눌러 주세요");
    // Fresh marks, so that the requests and boxes of the hand-over are not counted for the modify.
    const qsizetype modMark = fx.journal().size();
    const int modBoxes = boxes.shownCount();
    QString group;
    bool closed = false;
    if (opened) {
        roadui::typeInto(page->findChild<QLineEdit *>(QStringLiteral("CM_ETC")), memo);
        // The page names the status group it shows, and the button to click is taken from that
        // group's box. Without a box or a button nothing is clicked, the page stays open and the
        // check fails.
        group = page->statusActions()->shownStatusGroup();
        auto *box = page->findChild<QGroupBox *>(group);
        QPushButton *edit = box ? box->findChild<QPushButton *>() : nullptr;
        if (edit) {
            if (!edit->isVisible()) // the status groups are on "상세이력"
                (void)roadui::clickTab(page->cxPageControl1, box->parentWidget());
            boxes.ok(); // "수정했습니다."
            roadui::click(edit);
        }
        // The save counts as finished when the page closes itself; the journal and the server are
        // read after that.
        closed = QTest::qWaitFor([&] { return !page->isVisible(); }, 2000);
    }
    const roadjournal::Sent save = roadjournal::sentSince(fx, modMark, QStringLiteral("CS01_22_V14"));
    const ServerOrder after = serverOrder(fx, modified);
    const QStringList modTexts = boxes.texts().mid(modBoxes);
    // Follows the remark all the way: the text typed, the eleventh value (index 10) of the single
    // request, and the memo the server holds. value() gives an empty string past the end, so a
    // request that was not sent fails the check without an index error.
    add(modifyTitle,
        opened && closed && save.count == 1 && save.values.size() == 69 && save.values.value(0) == modified &&
            save.values.value(10) == memo && after.memo == memo && modTexts == QStringList{kv::intake::kModifiedText},
        QStringLiteral("rider \"%1\", order \"%2\": page %3, group %4, closed %5; sent %6 of %7 values, order \"%8\", "
                       "remark \"%9\"; the server's remark \"%10\"; boxes [%11]")
            .arg(rider, modified, yesNo(opened), group, yesNo(closed))
            .arg(save.count)
            .arg(save.values.size())
            .arg(save.values.value(0), save.values.value(10), after.memo,
                 modTexts.join(QStringLiteral("] [")).simplified()));
    // A page still open after a failed step is closed the way a user would, so that it does not
    // stay in front of the next road.
    if (page && page->isVisible())
        (void)roadui::closePageAsUser(page, boxes);
    w->hide();
    (void)chooseBoardInSettings(kindBefore, boxes);
    return boxes.shownCount() - before;
}

} // namespace kv::road
