#include "road_settlecancel.h"
#include "namedcontrol.h"
#include "orders/actions/boardordermenu.h"
#include "orders_seed.h"
#include "road_courier.h"
#include "road_status.h"

namespace kv::road {

// The completed tab shown and its list asked for again, as a click on the live tab and back does; the
// grid then holds what the server sends.
void reloadCompletedTab(kv::test::ServerFixture &fx)
{
    QTabWidget *pages = FRM_ORD->cxPageControl1;
    const auto click = [pages](QWidget *tab) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(pages->indexOf(tab)).center());
    };
    click(FRM_ORD->tbOrdNow);
    const int asked = int(roadrun::orderListRequests(fx, true).size());
    click(FRM_ORD->tbOrdComp);
    (void)roadrun::waitPolls(
        [&] {
            const QList<kvts::Request> comp = roadrun::orderListRequests(fx, true);
            return comp.size() > asked && roadrun::orderListReplies(fx).contains(comp.constLast().sequence);
        },
        2);
    QTest::qWait(300); // the answer written into the grid
}

// A cell of the completed grid's row of an order ("(no row)" when it shows none).
QString compCell(const QString &ordNo, const char *column)
{
    const roadrun::Grid g = roadrun::compGrid();
    const int no = roadrun::compCol("CTV_MAIN_COMP_ORD_NO");
    for (int r = 0; r < g.rows(); ++r)
        if (g.cell(r, no) == ordNo)
            return g.cell(r, roadrun::compCol(column));
    return QStringLiteral("(no row)");
}

// The server's status of an order and whether its settlement stands: "4001 settled" ...
QString serverSettlement(kv::test::ServerFixture &fx, const QString &ordNo)
{
    QString out = QStringLiteral("(unknown)");
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
            out = o->status + (o->settled() ? QStringLiteral(" settled") : QStringLiteral(" unsettled"));
    });
    return out;
}

QStringList sentSince(kv::test::ServerFixture &fx, const QString &proc, int from)
{
    QStringList out;
    for (const kvts::Request &r : fx->requests(proc).mid(from))
        out << r.values.join(QLatin1Char('|'));
    return out;
}

// The user's part of every status request: user ID and kind.
QString userPart()
{
    return USER_INFO.ID + QLatin1Char('|') + QString(kv::userKind(USER_INFO.USER_TYPE_CD));
}

// The completed grid's first order of the kinds (type codes from..to) whose status is `status` and whose
// row says its settlement may be cancelled ("A"); "" when none.
QString settledCompletedOrder(const QString &status, int fromType, int toType)
{
    const roadrun::Grid g = roadrun::compGrid();
    for (int r = 0; r < g.rows(); ++r) {
        const int type = g.cell(r, roadrun::compCol("CTV_MAIN_COMP_TYPE_CD")).toInt();
        if (g.cell(r, roadrun::compCol("CTV_MAIN_COMP_STATUS_CD")) == status &&
            g.cell(r, roadrun::compCol("CTV_MAIN_COMP_CANCEL_AJ_ABLE")) == QLatin1String("A") && type >= fromType &&
            type <= toType)
            return g.cell(r, roadrun::compCol("CTV_MAIN_COMP_ORD_NO"));
    }
    return {};
}

// Double-clicks an order of the completed grid; true when `shown` then holds.
bool openCompleted(const QString &ordNo, const std::function<bool()> &shown)
{
    QTableView *grid = FRM_ORD->CTV_MAIN_COMP;
    const roadrun::Grid g{grid->model()};
    const int no = roadrun::compCol("CTV_MAIN_COMP_ORD_NO");
    for (int r = 0; r < g.rows(); ++r) {
        if (g.cell(r, no) != ordNo)
            continue;
        const QModelIndex at = grid->model()->index(r, no);
        grid->scrollTo(at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        return QTest::qWaitFor(shown, 5000);
    }
    return false;
}

// A button of a window by its object name, when the user can click it.
QPushButton *usableButton(QWidget *w, const char *name)
{
    auto *b = w ? w->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

// The completed tab, a right-click on a completed order whose settlement may be cancelled, "취소+정산취소"
// and a reason, "예" and "성공했습니다.": the status change (eight values, the reason's code sixth) and the
// settlement cancel (order, user, kind, "4002") go out; the server holds the order cancelled without its
// settlement, and the reloaded tab shows it so, its menu no longer offering the settlement cancel.
int settlementCancelFromBoardRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    using kv::orders::MenuItem;
    const int before = boxes.shownCount();
    const QString title = QStringLiteral("the completed tab's menu, \"취소+정산취소\" and a reason: the server holds "
                                         "the order cancelled and its settlement cancelled");
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    reloadCompletedTab(fx);
    QTableView *grid = FRM_ORD->CTV_MAIN_COMP;
    const roadrun::Grid g{grid->model()};
    const int noCol = roadrun::compCol("CTV_MAIN_COMP_ORD_NO");
    QString ordNo;
    QAction *reason = nullptr;
    for (int r = 0; r < g.rows() && !reason; ++r) {
        if (g.cell(r, roadrun::compCol("CTV_MAIN_COMP_STATUS_CD")) != QLatin1String("4001"))
            continue;
        rightClickRow(grid, r, noCol);
        QAction *item = FRM_ORD->orderMenu()->popupAction(MenuItem::NStatusCancelNAcc);
        if (FRM_ORD->orderMenu()->popupMenu()->isVisible() && item && item->isVisible() &&
            !kv::test::namedControl<QMenu>(FRM_ORD, "NStatusCancelNAcc")->actions().isEmpty()) {
            reason = kv::test::namedControl<QMenu>(FRM_ORD, "NStatusCancelNAcc")->actions().constFirst();
            ordNo = g.cell(r, noCol);
        } else {
            FRM_ORD->orderMenu()->popupMenu()->hide();
        }
    }
    if (!reason) {
        add(title, false,
            QStringLiteral("no completed order of %1 rows offers \"취소+정산취소\"; settlement marks %2")
                .arg(g.rows())
                .arg(g.column(roadrun::compCol("CTV_MAIN_COMP_CANCEL_AJ_ABLE")).join(QLatin1Char(','))));
        return boxes.shownCount() - before;
    }
    const int changes = int(fx->requests(kvts::orders::kStatusProc).size());
    const int cancels = int(fx->requests(QStringLiteral("CS01_27_V01")).size());
    boxes.yes().ok(); // "상태를 변경하시겠습니까?", then "성공했습니다."
    // The submenu opened by pointing at "취소+정산취소", its first reason clicked: the order's menu closes with it.
    if (!roadui::openSubmenu(FRM_ORD->orderMenu()->popupMenu(),
                             FRM_ORD->orderMenu()->popupAction(MenuItem::NStatusCancelNAcc)) ||
        !roadui::clickMenuItem(kv::test::namedControl<QMenu>(FRM_ORD, "NStatusCancelNAcc"), reason)) {
        FRM_ORD->orderMenu()->popupMenu()->hide();
        (void)boxes.dropPending();
        add(title, false, QStringLiteral("the reasons' submenu of order %1 did not open to click").arg(ordNo));
        return boxes.shownCount() - before;
    }
    const QStringList changed = sentSince(fx, kvts::orders::kStatusProc, changes);
    const QStringList cancelled = sentSince(fx, QStringLiteral("CS01_27_V01"), cancels);
    const QString held = serverSettlement(fx, ordNo);
    reloadCompletedTab(fx);
    const bool shown =
        QTest::qWaitFor([&] { return compCell(ordNo, "CTV_MAIN_COMP_STATUS_CD") == QLatin1String("4002"); }, 3000);
    int row = -1;
    for (int r = 0; r < g.rows(); ++r)
        if (g.cell(r, noCol) == ordNo)
            row = r;
    bool offeredAgain = true;
    if (row >= 0) {
        rightClickRow(grid, row, noCol);
        offeredAgain = FRM_ORD->orderMenu()->popupMenu()->isVisible() &&
                       FRM_ORD->orderMenu()->popupAction(MenuItem::NStatusCancelNAcc)->isVisible();
        FRM_ORD->orderMenu()->popupMenu()->hide();
    }
    const QString wantChange = ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4001|4002|") +
                               reason->toolTip() + QStringLiteral("||");
    const QString wantCancel = ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4002");
    add(title,
        changed == QStringList{wantChange} && cancelled == QStringList{wantCancel} &&
            held == QStringLiteral("4002 unsettled") && shown && !offeredAgain &&
            boxes.last().text == QStringLiteral("성공했습니다."),
        QStringLiteral("order %1, reason \"%2\"; sent [%3] and [%4]; the server holds %5; the grid shows %6 (mark "
                       "\"%7\"), offered again: %8; boxes %9")
            .arg(ordNo, reason->text(), changed.join(QStringLiteral("] [")), cancelled.join(QStringLiteral("] [")),
                 held, compCell(ordNo, "CTV_MAIN_COMP_STATUS_CD"), compCell(ordNo, "CTV_MAIN_COMP_CANCEL_AJ_ABLE"),
                 offeredAgain ? QStringLiteral("yes") : QStringLiteral("no"), boxes.report()));
    return boxes.shownCount() - before;
}

// The completed tab, a double-click on a completed delivery order whose settlement stands: the page shows
// the completed order's buttons; "+" on its first goods line and "수정정산" save the change (the modify
// save) and settle the order again (order, user, kind, "4001"); "수정 후 다시 정산하였습니다." shows, the page
// closes, and the server holds the new amount with the settlement. Then a cancelled order whose settlement
// stands: "정산취소", "예" and "정산취소되었습니다." send the settlement cancel (order, user, kind, "4002"), the
// page closes and the server holds the order without its settlement.
int settlementOnIntakePageRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    TFRM_ACCEPT *page = FRM_MOD_LIST[0];
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    reloadCompletedTab(fx);
    {
        const QString title = QStringLiteral("a completed order's page, \"+\" and \"수정정산\": the server holds the "
                                             "change and settles the order again");
        const QString ordNo = settledCompletedOrder(QStringLiteral("4001"), 1001, 1003);
        const bool opened = !ordNo.isEmpty() && page && openCompleted(ordNo, [&] {
            return page->isVisible() && page->CTE_ORD_NO->text() == ordNo;
        });
        QPushButton *recalc = opened ? usableButton(page, "CBT_AJ_RECALC") : nullptr;
        const int modifies = int(fx->requests(QStringLiteral("CS01_22_V14")).size());
        const int recalcs = int(fx->requests(QStringLiteral("CS01_28_V01")).size());
        int amount = -1;
        if (recalc) {
            QTreeView *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
            const QModelIndex plus = tree->model()->index(0, kv::intake::PosPlus);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(plus).center());
            amount = int(page->goods()->basket().goodsTotal());
            boxes.ok(); // "수정 후 다시 정산하였습니다."
            QTest::mouseClick(recalc, Qt::LeftButton);
        }
        const QList<kvts::Request> modified = fx->requests(QStringLiteral("CS01_22_V14")).mid(modifies);
        const QStringList settled = sentSince(fx, QStringLiteral("CS01_28_V01"), recalcs);
        int heldAmount = -2;
        kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            if (const kvts::orders::DemoOrder *o = gen.order(ordNo))
                heldAmount = o->amount;
        });
        add(title,
            recalc && !page->isVisible() && modified.size() == 1 && modified.constFirst().values.size() == 69 &&
                settled == QStringList{ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4001")} &&
                heldAmount == amount && serverSettlement(fx, ordNo) == QStringLiteral("4001 settled") &&
                boxes.last().text == QStringLiteral("수정 후 다시 정산하였습니다."),
            QStringLiteral("order \"%1\": page %2, group %3, \"수정정산\" %4; %5 modify saves; sent [%6]; goods %7, "
                           "the server holds %8 (%9); boxes %10")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                     opened ? page->statusActions()->shownStatusGroup() : QString(),
                     recalc ? QStringLiteral("clicked") : QStringLiteral("not usable"))
                .arg(modified.size())
                .arg(settled.join(QStringLiteral("] [")))
                .arg(amount)
                .arg(heldAmount)
                .arg(serverSettlement(fx, ordNo), boxes.report()));
        if (page && page->isVisible())
            QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    }
    {
        const QString title = QStringLiteral("a cancelled order's page, \"정산취소\" and \"예\": the server holds the "
                                             "order without its settlement");
        const QString ordNo = settledCompletedOrder(QStringLiteral("4002"), 1001, 1003);
        const bool opened = !ordNo.isEmpty() && page && openCompleted(ordNo, [&] {
            return page->isVisible() && page->CTE_ORD_NO->text() == ordNo;
        });
        QPushButton *cancel = opened ? usableButton(page, "CBT_AJ_CANCEL") : nullptr;
        const int cancels = int(fx->requests(QStringLiteral("CS01_27_V01")).size());
        if (cancel) {
            boxes.yes().ok(); // "해당 주문의 정산을 취소하시겠습니까?", "정산취소되었습니다."
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        const QStringList sent = sentSince(fx, QStringLiteral("CS01_27_V01"), cancels);
        add(title,
            cancel && !page->isVisible() &&
                sent == QStringList{ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4002")} &&
                serverSettlement(fx, ordNo) == QStringLiteral("4002 unsettled") &&
                boxes.last().text == QStringLiteral("정산취소되었습니다."),
            QStringLiteral("order \"%1\": page %2, group %3, \"정산취소\" %4; sent [%5]; the server holds %6; boxes %7")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                     opened ? page->statusActions()->shownStatusGroup() : QString(),
                     cancel ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                     sent.join(QStringLiteral("] [")), serverSettlement(fx, ordNo), boxes.report()));
        if (page && page->isVisible())
            QTest::mouseClick(page->CBT_CLOSE, Qt::LeftButton);
    }
    return boxes.shownCount() - before;
}

// The courier window: the courier order on the board, taken to completion with "출발" and "완료" when it is
// still on its way, opened from the completed tab: "수정정산" saves it and settles it again (order, user,
// kind, "4001"); opened again, "취소+정산취소" and a reason cancel it (eight values, the reason's code sixth)
// and its settlement (order, user, kind, "4002"); the window closes each time and the server holds the
// order cancelled without its settlement.
int settlementInCourierWindowRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    // A courier order on its way, completed through the window's buttons.
    const roadrun::Grid live = roadrun::liveGrid();
    QString onWay, steps;
    for (int r = 0; r < live.rows() && onWay.isEmpty(); ++r) {
        const int type = live.cell(r, roadrun::liveCol("CTV_MAIN_TYPE_CD")).toInt();
        const QString status = live.cell(r, roadrun::liveCol("CTV_MAIN_STATUS_CD"));
        if (type >= 1004 && type <= 1007 && (status == QLatin1String("3001") || status == QLatin1String("3003")))
            onWay = live.cell(r, roadrun::liveCol("CTV_MAIN_ORD_NO"));
    }
    // With no courier order on its way (the courier dispatch road leaves one), a received or requested one is
    // made dispatched to a rider at work on the server, and the board shows it so.
    KeptDesk kept(fx);
    if (onWay.isEmpty()) {
        QString received;
        for (int r = 0; r < live.rows() && received.isEmpty(); ++r) {
            const int type = live.cell(r, roadrun::liveCol("CTV_MAIN_TYPE_CD")).toInt();
            const QString status = live.cell(r, roadrun::liveCol("CTV_MAIN_STATUS_CD"));
            if (type >= 1004 && type <= 1007 && (status == QLatin1String("1001") || status == QLatin1String("2001")))
                received = live.cell(r, roadrun::liveCol("CTV_MAIN_ORD_NO"));
        }
        const QString rider = riderToKeep(deskRiders());
        if (kept.keepDispatched({received}, rider) && shownDispatched({received}, rider))
            onWay = received;
    }
    for (const QString &caption : {QStringLiteral("출발"), QStringLiteral("완료")}) {
        if (onWay.isEmpty() || !::road::openCourierOrder(w, onWay))
            break;
        if (QPushButton *b = w->shownGroupButton(caption)) {
            boxes.ok(); // "상태가 변경되었습니다."
            QTest::mouseClick(b, Qt::LeftButton);
            steps += caption;
        }
        roadui::closePageAsUser(w, boxes);
        const QString want = caption == QStringLiteral("출발") ? QStringLiteral("3003") : QString();
        (void)roadrun::waitPolls(
            [&] {
                const QString now = ::road::courierCell(onWay, "CTV_MAIN_STATUS_CD");
                return want.isEmpty() ? now.isEmpty() : now == want;
            },
            2);
    }
    reloadCompletedTab(fx);
    const QString ordNo = settledCompletedOrder(QStringLiteral("4001"), 1004, 1007);
    const auto loaded = [&] { return w && w->isVisible() && w->CTE_ORD_NO->text() == ordNo && w->GB_ORDER_LOADED; };
    {
        const bool opened = !ordNo.isEmpty() && openCompleted(ordNo, loaded);
        QPushButton *recalc = opened ? usableButton(w, "CBT_AJ_RECALC") : nullptr;
        const int modifies = int(fx->requests(QStringLiteral("CS01_22_V14")).size());
        const int recalcs = int(fx->requests(QStringLiteral("CS01_28_V01")).size());
        if (recalc) {
            boxes.ok(); // "수정 후 다시 정산하였습니다."
            QTest::mouseClick(recalc, Qt::LeftButton);
        }
        const int modified = int(fx->requests(QStringLiteral("CS01_22_V14")).size()) - modifies;
        const QStringList settled = sentSince(fx, QStringLiteral("CS01_28_V01"), recalcs);
        add(QStringLiteral("the courier window of a completed order, \"수정정산\": the order saved and settled again"),
            recalc && !w->isVisible() && modified == 1 &&
                settled == QStringList{ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4001")} &&
                serverSettlement(fx, ordNo) == QStringLiteral("4001 settled") &&
                boxes.last().text == QStringLiteral("수정 후 다시 정산하였습니다."),
            QStringLiteral(
                "order on its way \"%1\" (%2); completed order \"%3\": window %4, group %5, \"수정정산\" %6; "
                "%7 modify saves; sent [%8]; the server holds %9; boxes %10")
                .arg(onWay, steps, ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                     opened ? w->shownStatusGroup() : QString(),
                     recalc ? QStringLiteral("clicked") : QStringLiteral("not usable"))
                .arg(modified)
                .arg(settled.join(QStringLiteral("] [")), serverSettlement(fx, ordNo), boxes.report()));
        roadui::closePageAsUser(w, boxes);
    }
    {
        reloadCompletedTab(fx);
        const bool opened = !ordNo.isEmpty() && openCompleted(ordNo, loaded);
        QPushButton *cancel = opened ? usableButton(w, "CBT_540021") : nullptr;
        const int changes = int(fx->requests(kvts::orders::kStatusProc).size());
        const int cancels = int(fx->requests(QStringLiteral("CS01_27_V01")).size());
        QAction *reason = nullptr;
        if (cancel) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            reason = w->PPM_CANCEL->actions().value(0);
            boxes.ok(); // "상태가 변경되었습니다."
            if (!clickMenuItem(w->PPM_CANCEL, reason))
                reason = nullptr;
        }
        const QStringList changed = sentSince(fx, kvts::orders::kStatusProc, changes);
        const QStringList cancelled = sentSince(fx, QStringLiteral("CS01_27_V01"), cancels);
        const QString code = reason ? reason->data().toString() : QString();
        add(QStringLiteral("the courier window of a completed order, \"취소+정산취소\" and a reason: the server holds "
                           "the order cancelled and its settlement cancelled"),
            reason && !w->isVisible() &&
                changed == QStringList{ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4001|4002|") + code +
                                       QStringLiteral("||")} &&
                cancelled == QStringList{ordNo + QLatin1Char('|') + userPart() + QStringLiteral("|4002")} &&
                serverSettlement(fx, ordNo) == QStringLiteral("4002 unsettled"),
            QStringLiteral(
                "order \"%1\": window %2, \"취소+정산취소\" %3, reason \"%4\"; sent [%5] and [%6]; the server "
                "holds %7; boxes %8")
                .arg(ordNo, opened ? QStringLiteral("opened") : QStringLiteral("not opened"),
                     cancel ? QStringLiteral("clicked") : QStringLiteral("not usable"),
                     reason ? reason->text() : QString(), changed.join(QStringLiteral("] [")),
                     cancelled.join(QStringLiteral("] [")), serverSettlement(fx, ordNo), boxes.report()));
        roadui::closePageAsUser(w, boxes);
    }
    return boxes.shownCount() - before;
}

int settlementRoads(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    int answered = settlementCancelFromBoardRoad(fx, boxes, add);
    answered += settlementOnIntakePageRoad(fx, boxes, add);
    if (gb_HasCourierStore)
        answered += settlementInCourierWindowRoad(fx, boxes, add);
    else
        add(QStringLiteral("the courier window's settlement: the branch user has a courier store"), false,
            QStringLiteral("the user's store list holds no courier store"));
    fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    QTest::mouseClick(
        FRM_ORD->cxPageControl1->tabBar(), Qt::LeftButton, {},
        FRM_ORD->cxPageControl1->tabBar()->tabRect(FRM_ORD->cxPageControl1->indexOf(FRM_ORD->tbOrdNow)).center());
    return answered;
}

} // namespace kv::road
