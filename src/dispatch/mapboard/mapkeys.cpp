// The map board's keys, messages and window-opening items.

#include "dispatch/mapboard/mapkeys.h"

#include "foundation/system/services.h"

#include "foundation/records/globals.h"
#include "session/messages/messages_send.h"

namespace kv::dispatch {

namespace {
kv::ServiceRef<MapDeskServices> g_desk{"dispatch.mapDesk"};
}

void installMapDeskServices(MapDeskServices *services)
{
    g_desk = services;
}

MapDeskServices *installedMapDeskServices()
{
    return g_desk;
}

int functionKeyOf(QEvent::Type type, int qtKey)
{
    if (type != QEvent::KeyPress)
        return 0;
    if (qtKey < Qt::Key_F1 || qtKey > Qt::Key_F12)
        return 0;
    // Qt numbers F1 to F12 consecutively, so the distance from F1 plus one is the key's number: F1
    // gives 1, F5 gives 5.
    return qtKey - Qt::Key_F1 + 1;
}

SearchKeyStep searchKeyStep(const QString &text, const QString &hint)
{
    // The hint is compared first because it is itself non-blank text and would otherwise pass for
    // a search to reset. An empty or blank box ends at FocusPanel.
    if (text == hint)
        return SearchKeyStep::FocusBox;
    if (!text.trimmed().isEmpty())
        return SearchKeyStep::ResetAndFocus;
    return SearchKeyStep::FocusPanel;
}

// Title and body both come from the preset text, the body adding the receipt number and the
// sender's group. Tags 3, 4 and 5 address the order's rider; with another tag the receiver fields
// stay as newOutgoingMessage() left them. Tags 4 and 5 also replace the title and carry a phone
// number, USER_INFO.AUTH_TEL for 4 and storeTel for 5.
TMSG_LIST mapPresetRecord(int tag, const QString &text, const MapSelection &sel, const QString &storeTel)
{
    TMSG_LIST m =
        kv::newOutgoingMessage(text, text + QStringLiteral("\n") + QStringLiteral("접수번호 : [ ") +
                                         mapReceiptNo(sel.orderNo) + QStringLiteral(" ]") + QStringLiteral("\n") +
                                         QStringLiteral("관리자[") + USER_INFO.GRP_NAME + QStringLiteral("]"));
    // The record carries the order number as it is, while the body shows its mapReceiptNo() form.
    m.CON_SEQ_NO = sel.orderNo;
    if (tag == 3 || tag == 4 || tag == 5) {
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = sel.orderRider;
    }
    if (tag == 4) {
        m.MSG_TITLE = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
        m.ADD_VALUE_1 = USER_INFO.AUTH_TEL.str();
    } else if (tag == 5) {
        m.MSG_TITLE = QStringLiteral("[가맹점으로 전화주세요.]");
        m.ADD_VALUE_1 = storeTel;
    }
    return m;
}

TMSG_LIST mapOrderComposeRecord(const MapSelection &sel)
{
    // Title and body start empty for the user to write; only the order and its rider are filled in
    // beforehand.
    TMSG_LIST m = kv::newOutgoingMessage(QString(), QString());
    m.CON_SEQ_NO = sel.orderNo;
    m.RCV_GRP_TYPE = QStringLiteral("W");
    m.RCV_GRP_CODE = sel.orderRider;
    return m;
}

// The box number equals the function key's number, 1 to 3, which is why functionKey() passes its
// key straight on.
void MapBoardKeys::searchKey(int box)
{
    switch (searchKeyStep(m_target.searchText(box), m_target.searchHint(box))) {
    case SearchKeyStep::FocusBox:
        m_target.focusSearch(box, true);
        break;
    case SearchKeyStep::ResetAndFocus:
        m_target.resetSearch(box);
        m_target.focusSearch(box, true);
        break;
    case SearchKeyStep::FocusPanel:
        m_target.focusSearch(box, false);
        break;
    }
}

void MapBoardKeys::functionKey(int fkey)
{
    MapSelection &sel = m_actions.selection();
    // F5 to F8 act on the focused rider order and share this guard: without one the notice appears
    // and the action is skipped.
    const auto needRiderOrder = [&] {
        if (sel.riderOrderFocused)
            return true;
        m_actions.showNoOrder();
        return false;
    };
    switch (fkey) {
    case 1:
    case 2:
    case 3:
        searchKey(fkey);
        break;
    case 4:
        // F4 makes the selected rider the menu rider as well, so later rider presets go to him
        // until the menu rider changes again. Without a selected rider the key does nothing.
        if (!sel.riderCode.isEmpty()) {
            m_menuRider = sel.riderCode;
            composeToRider();
        }
        break;
    case 5:
        if (needRiderOrder())
            m_actions.cancelDispatch();
        break;
    case 6:
        if (needRiderOrder())
            m_actions.cancelStart();
        break;
    case 7:
        if (needRiderOrder())
            m_actions.cancelRiderOrder();
        break;
    case 8:
        if (needRiderOrder())
            m_actions.copyRiderOrder();
        break;
    case 9:
        // F9 and F10 go without the guard: openOrderModify() makes its own check, and the rider
        // choice works on ticked rows, not on the focused one.
        chooseRiderForChecked();
        break;
    case 10:
        openOrderModify();
        break;
    case 11:
        m_actions.dispatchChecked();
        break;
    case 12:
        // F12 is about the waiting grid, so it tests that grid's focus instead of using
        // needRiderOrder().
        if (sel.waitingFocused)
            m_actions.holdWaiting();
        else
            m_actions.showNoOrder();
        break;
    default:
        break;
    }
}

void MapBoardKeys::sendOrderPreset(int tag, const QString &text)
{
    const MapSelection &sel = m_actions.selection();
    QString tel;
    if (tag == 5) {
        // Only about a focused row whose store is known and has a phone; otherwise nothing at all.
        if (!sel.riderOrderFocused || !storeTel)
            return;
        bool found = false;
        tel = storeTel(focusedStoreCode, &found);
        if (!found || tel.trimmed().isEmpty())
            return;
    }
    m_desk.sendMessage(mapPresetRecord(tag, text, sel, tel));
}

void MapBoardKeys::sendRiderPreset(int tag, const QString &caption)
{
    m_desk.sendRiderText(tag, caption, m_menuRider);
}

void MapBoardKeys::composeToRider()
{
    m_desk.openCompose(kv::directRiderRecord(m_menuRider), QString(), USER_INFO.GRP_NAME, true);
}

void MapBoardKeys::composeAboutOrder()
{
    const MapSelection &sel = m_actions.selection();
    m_desk.openCompose(mapOrderComposeRecord(sel), mapReceiptNo(sel.orderNo), USER_INFO.GRP_NAME, false);
}

void MapBoardKeys::openOrderModify()
{
    const MapSelection &sel = m_actions.selection();
    if (sel.orderStatus.isEmpty() || sel.orderNo.isEmpty()) {
        m_actions.showNoOrder();
        return;
    }
    static const QStringList delivery{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
                                      QStringLiteral("1009")};
    static const QStringList courier{QStringLiteral("1004"), QStringLiteral("1005"), QStringLiteral("1006"),
                                     QStringLiteral("1007")};
    // The order type picks the page: 1001, 1002, 1003 and 1009 open the delivery one, 1004 to 1007
    // the courier one. Another type, 1008 for instance, opens nothing and gives no notice.
    if (delivery.contains(sel.orderType))
        m_desk.openModify(sel.orderNo, sel.orderStatus, QStringLiteral("1"), sel.orderTodayNo, QString(), QString());
    else if (courier.contains(sel.orderType))
        m_desk.openCourierModify(sel.orderNo, sel.orderStatus, QStringLiteral("1"), sel.orderTodayNo);
}

void MapBoardKeys::chooseRiderForChecked()
{
    // Hands over the function, not its result, so that the window can read the ticks again when it
    // assigns. An unset function is replaced by one returning an empty list, because calling an
    // empty std::function throws.
    m_desk.openRiderChoiceChecked(checkedRiderOrders ? checkedRiderOrders
                                                     : std::function<QList<orders::CheckedOrder>()>(
                                                           [] { return QList<orders::CheckedOrder>(); }));
}

} // namespace kv::dispatch
