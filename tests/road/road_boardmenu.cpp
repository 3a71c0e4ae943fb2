// The live grid's order menu: holding an order, copying one.

#include "orders/actions/boardordermenu.h"
#include "road_board.h"
#include "road_checks.h"
#include "road_classicdispatch.h"

namespace roadrun {

// A right-click on a waiting or dispatched order of the live grid offers "대기변경" (resp. the two-step
// "배차취소 -> 대기상태로 변경"); choosing it and answering the question and the success box puts the
// order on hold: the server holds it so (1002), and its row shows it within two poll cycles.
void RoadChecks::holdFromMenu(kv::test::MsgBoxAnswerer &boxes)
{
    using kv::orders::MenuItem;
    roadui::clickTab(FRM_ORD->cxPageControl1, FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    QString ordNo;
    QAction *chosen = nullptr;
    const auto findOrder = [&] {
        QModelIndex at;
        chosen = roadui::rightClickUntilOffered(
            grid, FRM_ORD->orderMenu()->PPM_LIST, liveCol("CTV_MAIN_ORD_NO"),
            [] {
                for (MenuItem item : {MenuItem::NStatusWait, MenuItem::NStatusCancelWait})
                    if (FRM_ORD->orderMenu()->popupAction(item)->isVisible())
                        return FRM_ORD->orderMenu()->popupAction(item);
                return static_cast<QAction *>(nullptr);
            },
            &at);
        ordNo = at.data(Qt::EditRole).toString();
        return chosen != nullptr;
    };
    const bool found = roadrun::waitPolls(findOrder, 3); // new orders arrive with the polls
    bool held = false;
    QString onServer;
    if (found) {
        const int before = boxes.shownCount();
        boxes.yes().ok(); // the question, then "성공했습니다." once (the two-step action too)
        roadui::clickMenuItem(FRM_ORD->orderMenu()->PPM_LIST, chosen);
        m_answeredBoxes += boxes.shownCount() - before;
        onServer = kv::road::serverOrder(m_fx, ordNo).status;
        held = onServer == QLatin1String("1002") &&
               roadrun::waitPolls([&] { return liveStatus(ordNo) == QLatin1String("1002"); }, 2);
    }
    add(QStringLiteral("holding an order from the live grid's menu holds it on the server, and its row follows "
                       "within two poll cycles"),
        held,
        QStringLiteral("order %1 by %2, the server holds %6, the board %3; statuses %4; status requests %5")
            .arg(ordNo, chosen ? chosen->objectName() : QStringLiteral("no offer"), liveStatus(ordNo),
                 liveGrid().column(liveCol("CTV_MAIN_STATUS_CD")).join(QLatin1Char(',')))
            .arg(m_fx->requests(QStringLiteral("CS01_11_V03")).size())
            .arg(onServer));
}

// A live order's menu offers "주문복사(접수)" to a user who manages its delivery type; choosing it and
// answering the question, the success and the server's word makes a new order that the live grid
// shows within two poll cycles.
void RoadChecks::copyFromMenu(kv::test::MsgBoxAnswerer &boxes)
{
    using kv::orders::MenuItem;
    roadui::clickTab(FRM_ORD->cxPageControl1, FRM_ORD->tbOrdNow);
    QString ordNo;
    const auto findOrder = [&] {
        ordNo = liveOrderOffering(MenuItem::NOrderCopy1001);
        return !ordNo.isEmpty();
    };
    const bool offered = roadrun::waitPolls(findOrder, 3);
    add(QStringLiteral("a live order's menu offers \"주문복사(접수)\""), offered,
        QStringLiteral("%1 live rows").arg(liveGrid().rows()));
    if (!offered)
        return;
    const int before = boxes.shownCount();
    boxes.yes().ok().ok(); // the question, "성공했습니다." and the server's word with the new number
    chooseFromOrderMenu(ordNo, MenuItem::NOrderCopy1001);
    m_answeredBoxes += boxes.shownCount() - before;
    const QString copy = boxes.last().text.section(QStringLiteral(" : "), 1).trimmed();
    const bool shown =
        !copy.isEmpty() && copy != ordNo && roadrun::waitPolls([&] { return !liveStatus(copy).isEmpty(); }, 2);
    add(QStringLiteral("the copy of an order appears on the live grid within two poll cycles"), shown,
        QStringLiteral("order %1 copied as \"%2\"; copy requests %3; boxes %4")
            .arg(ordNo, copy)
            .arg(m_fx->requests(QStringLiteral("CS01_30_V01")).size())
            .arg(boxes.report()));
}

} // namespace roadrun
