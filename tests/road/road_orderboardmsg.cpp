#include "road_orderboardmsg.h"

namespace kv::road {

// The order-driven board's card row of a rider; -1 when no card shows him.
int riderCardRow(TFRM_WORK_CONTROL_O *w, const QString &code)
{
    const kv::dispatch::OrderBoard &b = w->board();
    for (int r = 0; r < w->CTV_DVRY_CARD->model()->rowCount(); ++r)
        if (b.riderCodes().value(b.cardProxy.sourceRowAt(r)) == code)
            return r;
    return -1;
}

// A click with the button on the name line of the rider's card; for the right button the context menu the
// click asks for. False when no card shows him.
bool clickRiderCard(TFRM_WORK_CONTROL_O *w, const QString &code, Qt::MouseButton button)
{
    kv::dispatch::RiderCardView *cards = w->CTV_DVRY_CARD;
    const int r = riderCardRow(w, code);
    if (r < 0)
        return false;
    const QModelIndex at = cards->model()->index(r, 0);
    cards->scrollTo(at);
    const QPoint pos = cards->visualRect(at).topLeft() + cards->cardLayout().nameRect().center();
    QTest::mouseClick(cards->viewport(), button, {}, pos);
    if (button == Qt::RightButton) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, pos, cards->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(cards->viewport(), &click);
    }
    return true;
}

int orderBoardMessagesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add)
{
    const int before = boxes.shownCount();
    const QString kindBefore = USER_SET.ViewWorkControlType.str();
    const QString orderTitle =
        QStringLiteral("\"배송원관제(주문관제)\", a rider's order menu: each \"배송원에 메세지 전송\" preset and "
                       "\"직접입력\" send one message about the order to its rider, as the server holds it");
    const QString riderTitle =
        QStringLiteral("\"배송원관제(주문관제)\", the rider card's menu: each preset and \"직접입력\" send one "
                       "message to the right-clicked rider, as the server holds it");
    int answered = 0; // counted through boxes
    TFRM_WORK_CONTROL_O *w = roadrun::openOrderBoard(boxes, answered);
    if (!w) {
        add(orderTitle, false, QStringLiteral("the order-driven board did not open"));
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    kv::dispatch::OrderBoard &b = w->board();
    // A rider at work with an order of a store with a phone number ("발주가맹점으로 전화주세요." gives the rider
    // that number), made on the server and kept so until the road ends (the day's traffic brings one only
    // now and then); his card click lists the order.
    const auto storeHasPhone = [](const QString &, const QString &store) {
        const TST_LIST *st = kv::dispatch::storeByCode(store);
        return st && !st->ST_TEL.str().trimmed().isEmpty();
    };
    KeptDesk kept(fx);
    const QString keptRider = riderToKeep(deskRiders());
    const QStringList made = ordersToDispatch(fx, 1, storeHasPhone);
    const bool shown = kept.keepDispatched(made, keptRider) && shownDispatched(made, keptRider) &&
                       roadrun::waitPolls([&] { return riderCardRow(w, keptRider) >= 0; }, 3);
    QString rider, order;
    int orderRow = -1;
    if (shown && clickRiderCard(w, keptRider, Qt::LeftButton)) {
        rider = keptRider;
        (void)roadrun::waitPolls(
            [&] {
                for (int o = 0; b.selectedRider() == rider && o < b.riderOrderRows.rowCount() && orderRow < 0; ++o)
                    if (made.contains(b.riderOrderRows.text(o, QStringLiteral("CTV_WK_ORD_ORD_NO"))) &&
                        b.riderOrderRows.text(o, QStringLiteral("CTV_WK_ORD_CTH_WK_CODE")) == rider &&
                        storeHasPhone({}, b.riderOrderRows.text(o, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"))))
                        orderRow = o;
                return orderRow >= 0;
            },
            3);
    }
    if (orderRow < 0) {
        add(orderTitle, false,
            QStringLiteral("rider \"%1\" with the order [%2] of a store with a phone made on the server: shown %3; "
                           "his card click lists it: no")
                .arg(keptRider, made.join(QLatin1Char(',')), yesNo(shown)));
        w->hide();
        (void)chooseBoardInSettings(kindBefore, boxes);
        return boxes.shownCount() - before;
    }
    order = b.riderOrderRows.text(orderRow, QStringLiteral("CTV_WK_ORD_ORD_NO"));

    // The order menu, opened by a right-click on the order's row; its messages under "배송원에 메세지 전송".
    QMenu *sub = w->PopupMenu1->actions().value(0) ? w->PopupMenu1->actions().value(0)->menu() : nullptr;
    const auto openOrderMenu = [&]() -> QMenu * {
        const int row = b.riderOrderRows.findRow(QStringLiteral("CTV_WK_ORD_ORD_NO"), order);
        if (row < 0 || !sub || !w->CTV_WK_ORD->isVisible())
            return nullptr;
        int col = 0;
        while (w->CTV_WK_ORD->isColumnHidden(col))
            ++col;
        rightClickRow(w->CTV_WK_ORD, row, col);
        return openSubMenu(w->PopupMenu1, sub) ? sub : nullptr;
    };
    int boxesBefore = boxes.shownCount();
    MessageTally orderTally;
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderBoardOrderPresets) {
        sendMessageItem(fx, boxes, openOrderMenu, QString::fromLatin1(p.name), rider, presetMessage(p, order),
                        orderTally);
        w->PopupMenu1->hide();
    }
    composeMessage(fx, boxes, openOrderMenu, QStringLiteral("N26"), rider,
                   {QString(), QStringLiteral("주문관제 도로 메세지입니다."), order, QString()}, orderTally);
    w->PopupMenu1->hide();
    addMessageCheck(add, orderTitle, orderTally, int(std::size(kv::dispatch::kOrderBoardOrderPresets)), true,
                    boxes.texts().mid(boxesBefore), QStringLiteral("rider %1, order %2").arg(rider, order));

    // The rider menu, opened by a right-click on his card.
    const auto openRiderMenu = [&]() -> QMenu * {
        return clickRiderCard(w, rider, Qt::RightButton) && w->PopupMenu2->isVisible() ? w->PopupMenu2 : nullptr;
    };
    boxesBefore = boxes.shownCount();
    MessageTally riderTally;
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderBoardRiderPresets) {
        sendMessageItem(fx, boxes, openRiderMenu, QString::fromLatin1(p.name), rider, presetMessage(p, QString()),
                        riderTally);
        w->PopupMenu2->hide();
    }
    composeMessage(fx, boxes, openRiderMenu, QStringLiteral("MenuItem10"), rider,
                   {QString(), QStringLiteral("주문관제 배송원 메세지입니다."), QString(), QString()}, riderTally);
    w->PopupMenu2->hide();
    addMessageCheck(add, riderTitle, riderTally, int(std::size(kv::dispatch::kOrderBoardRiderPresets)), true,
                    boxes.texts().mid(boxesBefore), QStringLiteral("rider %1").arg(rider));
    w->hide();
    (void)chooseBoardInSettings(kindBefore, boxes);
    return boxes.shownCount() - before;
}

} // namespace kv::road
