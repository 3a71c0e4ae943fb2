// The live grid's order menu: holding an order, copying one.

#include "orders/actions/boardordermenu.h"
#include "road_board.h"
#include "road_checks.h"
#include "road_classicdispatch.h"

namespace roadrun {

// A right-click on a waiting or dispatched order of the live grid offers "대기변경" (resp. the two-step
// "배차취소 -> 대기상태로 변경"); choosing it and answering the question and the success box puts the
// order on hold: the server holds it so (1002), and its row shows it within two poll cycles. With
// `loseFirst` the first try's request dies before the server has it, and the same order is held once the
// board's reload has come back.
void RoadChecks::holdFromMenu(kv::test::MsgBoxAnswerer &boxes, bool loseFirst)
{
    using kv::orders::MenuItem;
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
    QTableView *grid = FRM_ORD->CTV_MAIN;
    QString ordNo;
    QAction *chosen = nullptr;
    // Right-clicks the rows (those accept takes; every row without it) until the menu offers the hold:
    // chosen becomes that item and ordNo the row's order.
    const auto offerHold = [&](const std::function<bool(int)> &accept = {}) {
        QModelIndex at;
        chosen = roadui::rightClickUntilOffered(
            grid, FRM_ORD->orderMenu()->popupMenu(), liveCol("CTV_MAIN_ORD_NO"),
            [] {
                for (MenuItem item : {MenuItem::NStatusWait, MenuItem::NStatusCancelWait})
                    if (FRM_ORD->orderMenu()->popupAction(item)->isVisible())
                        return FRM_ORD->orderMenu()->popupAction(item);
                return static_cast<QAction *>(nullptr);
            },
            &at, accept);
        if (chosen)
            ordNo = at.data(Qt::EditRole).toString();
        return chosen != nullptr;
    };
    const bool found = roadrun::waitPolls([&] { return offerHold(); }, 3); // new orders arrive with the polls
    // From here the day's traffic stands still: on a slow machine more polls pass between the tries, and the
    // order the step holds would move on (delivered, taken) under the generator, not under the user.
    const QString stepsBefore = m_fx->data().value(QStringLiteral("ORDERS_STEPS"), QStringLiteral("1"));
    m_fx->data().setValue(QStringLiteral("ORDERS_STEPS"), QStringLiteral("0"));
    const auto restoreSteps =
        qScopeGuard([this, stepsBefore] { m_fx->data().setValue(QStringLiteral("ORDERS_STEPS"), stepsBefore); });
    bool held = false;
    QString onServer;
    bool offeredAgain = found;
    if (found && loseFirst) {
        // A first try whose request dies before the server had it: told unknown in the box that waits, and
        // the order keeps its status. Once the board's reload has come back the same item on the same order
        // sends again (the hold below).
        const qsizetype lostMark = m_fx->requests(QStringLiteral("CS01_11_V03")).size();
        m_fx->scriptFault(QStringLiteral("CS01_11_V03"), kvts::Fault::dropBeforeReply());
        const int beforeLost = boxes.shownCount();
        boxes.yes().ok(); // the question, the unknown outcome
        roadui::clickMenuItem(FRM_ORD->orderMenu()->popupMenu(), chosen);
        m_answeredBoxes += boxes.shownCount() - beforeLost;
        const bool lostTold = boxes.last().text == kv::unknownOutcomeText() &&
                              boxes.last().kind == kv::notDoneBoxKind() && boxes.allAnswersConsumed();
        const qsizetype lostSent = m_fx->requests(QStringLiteral("CS01_11_V03")).size() - lostMark;
        const QString afterLost = kv::road::serverOrder(m_fx, ordNo).status;
        const QString lostOrder = ordNo;
        const auto sameOrder = [&](int r) {
            return grid->model()->index(r, liveCol("CTV_MAIN_ORD_NO")).data(Qt::EditRole).toString() == lostOrder;
        };
        chosen = nullptr;
        // The reload the lost reply started comes back with the next poll at the latest.
        (void)roadrun::waitPolls([] { return false; }, 1);
        offeredAgain = roadrun::waitPolls([&] { return offerHold(sameOrder); }, 2);
        add(QStringLiteral("a hold from the menu whose request dies is told unknown, once, and the order stays "
                           "as it was on the server and offered"),
            lostTold && lostSent == 1 && afterLost != QLatin1String("1002") && offeredAgain,
            QStringLiteral("order %1: %2 sent, the server holds %3, offered again %4; last box %5 \"%6\"")
                .arg(lostOrder)
                .arg(lostSent)
                .arg(afterLost)
                .arg(offeredAgain)
                .arg(boxes.last().kind, boxes.last().text.left(30)));
    }
    if (offeredAgain) {
        const int before = boxes.shownCount();
        boxes.yes().ok(); // the question, then "성공했습니다." once (the two-step action too)
        roadui::clickMenuItem(FRM_ORD->orderMenu()->popupMenu(), chosen);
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
    roadrun::clickBoardTab(FRM_ORD->tbOrdNow);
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
