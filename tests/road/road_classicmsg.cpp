/*
 * Opens the two message menus of the classic board by right-click and sends their presets one
 * after another, gathering the results in one tally per menu that ends in a single check. The
 * sending helpers get an open callback instead of a menu, because the menu is hidden after each
 * item and must be opened again on the right row for the next.
 */
#include "road_classicmsg.h"

namespace kv::road {

int riderOrderRow(const kv::dispatch::ClassicBoard &c, const QString &ordNo)
{
    for (int r = 0; r < c.riderOrderRows.rowCount(); ++r)
        if (c.riderOrderRows.text(r, QStringLiteral("CTV_WK_ORD_ORD_NO")) == ordNo)
            return r;
    return -1;
}

bool riderOrderMenu(TFRM_WORK_CONTROL *w, const QString &ordNo)
{
    // Looked up again on each call, since the grid may have changed since the last one. An order
    // that is no longer listed opens no menu.
    const int r = riderOrderRow(w->board(), ordNo);
    if (r < 0)
        return false;
    // On the first shown column but the check box's, which a click would toggle.
    const int chk = w->board().riderOrderRows.columnOf(QStringLiteral("CTV_WK_ORD_CHK"));
    // With the check box in column 0 and column 1 hidden, col passes both and stops at 2. The grid
    // must show some column besides the check box.
    int col = 0;
    while (w->CTV_WK_ORD->isColumnHidden(col) || col == chk)
        ++col;
    rightClickRow(w->CTV_WK_ORD, r, col);
    return w->PPM_LIST->isVisible();
}

void classicOrderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                          TFRM_WORK_CONTROL *w, const QString &rider, const QString &order)
{
    const int boxesBefore = boxes.shownCount();
    MessageTally tally;
    // Null tells the sending helper that either the row's menu or its message sub-menu did not
    // open.
    const auto open = [&]() -> QMenu * {
        return riderOrderMenu(w, order) && openSubMenu(w->PPM_LIST, w->NEtcDvryMsg) ? w->NEtcDvryMsg : nullptr;
    };
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kOrderPresets) {
        sendMessageItem(fx, boxes, open, QString::fromLatin1(p.name), rider, presetMessage(p, order), tally);
        w->PPM_LIST->hide();
    }
    // "직접입력": the compose window on the rider and the order; its text goes out with "메세지전송".
    composeMessage(fx, boxes, open, QStringLiteral("N10"), rider,
                   {QString(), QStringLiteral("도로 배차 메세지입니다."), order, QString()}, tally);
    w->PPM_LIST->hide();
    // The box count at entry serves as the start index into boxes.texts(), so the check sees only
    // the boxes of this menu.
    addMessageCheck(
        add,
        QStringLiteral("\"배송원관제\", a rider's order menu: each \"배송원메세지\" preset and \"직접입력\" send "
                       "one message about the order to its rider, as the server holds it"),
        tally, int(std::size(kv::dispatch::kOrderPresets)), true, boxes.texts().mid(boxesBefore),
        QStringLiteral("rider %1, order %2").arg(rider, order));
}

void classicRiderMessages(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const RoadAdd &add,
                          TFRM_WORK_CONTROL *w, const WaitingBoard &b, const QString &rider)
{
    const int boxesBefore = boxes.shownCount();
    MessageTally tally;
    // The rider is searched by code each time, with view rows mapped to source rows for the text.
    // Null means he is not listed; unlike riderOrderMenu, this does not look at whether the menu
    // became visible.
    const auto open = [&]() -> QMenu * {
        QAbstractItemModel *m = b.riderView->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (b.riders->text(b.riderProxy->sourceRowAt(r), QStringLiteral("CTV_DVRY_WK_CODE")) == rider) {
                int col = 0;
                while (b.riderView->isColumnHidden(col))
                    ++col;
                rightClickRow(b.riderView, r, col);
                return w->PopupMenu1;
            }
        return nullptr;
    };
    // These presets go to the rider without reference to an order, so the message is built with an
    // empty order number.
    for (const kv::dispatch::BoardPreset &p : kv::dispatch::kRiderPresets) {
        sendMessageItem(fx, boxes, open, QString::fromLatin1(p.name), rider, presetMessage(p, QString()), tally);
        w->PopupMenu1->hide();
    }
    addMessageCheck(add,
                    QStringLiteral("\"배송원관제\", the rider menu: each preset sends one message to the right-clicked "
                                   "rider, as the server holds it"),
                    tally, int(std::size(kv::dispatch::kRiderPresets)), false, boxes.texts().mid(boxesBefore),
                    QStringLiteral("rider %1").arg(rider));
}

} // namespace kv::road
