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
    return qtKey - Qt::Key_F1 + 1;
}

SearchKeyStep searchKeyStep(const QString &text, const QString &hint)
{
    if (text == hint)
        return SearchKeyStep::FocusBox;
    if (!text.trimmed().isEmpty())
        return SearchKeyStep::ResetAndFocus;
    return SearchKeyStep::FocusPanel;
}

TMSG_LIST mapPresetRecord(int iTag, const QString &sMsg, const MapSelection &sel, const QString &storeTel)
{
    TMSG_LIST m =
        kv::newOutgoingMessage(sMsg, sMsg + QStringLiteral("\n") + QStringLiteral("접수번호 : [ ") +
                                         mapReceiptNo(sel.FORDER_NO) + QStringLiteral(" ]") + QStringLiteral("\n") +
                                         QStringLiteral("관리자[") + USER_INFO.GRP_NAME + QStringLiteral("]"));
    m.CON_SEQ_NO = sel.FORDER_NO;
    if (iTag == 3 || iTag == 4 || iTag == 5) {
        m.RCV_GRP_TYPE = QStringLiteral("W");
        m.RCV_GRP_CODE = sel.FWORK_CODE;
    }
    if (iTag == 4) {
        m.MSG_TITLE = QStringLiteral("[제휴본사/총판으로 전화주세요.]");
        m.ADD_VALUE_1 = USER_INFO.AUTH_TEL.str();
    } else if (iTag == 5) {
        m.MSG_TITLE = QStringLiteral("[가맹점으로 전화주세요.]");
        m.ADD_VALUE_1 = storeTel;
    }
    return m;
}

TMSG_LIST mapOrderComposeRecord(const MapSelection &sel)
{
    TMSG_LIST m = kv::newOutgoingMessage(QString(), QString());
    m.CON_SEQ_NO = sel.FORDER_NO;
    m.RCV_GRP_TYPE = QStringLiteral("W");
    m.RCV_GRP_CODE = sel.FWORK_CODE;
    return m;
}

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

void MapBoardKeys::FormKeyDown(int fkey)
{
    MapSelection &sel = m_actions.sel;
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
        if (!sel.FLastWkCode.isEmpty()) {
            FSELECT_WK_CODE = sel.FLastWkCode;
            N26Click();
        }
        break;
    case 5:
        if (needRiderOrder())
            m_actions.NEtcDvryCancelClick();
        break;
    case 6:
        if (needRiderOrder())
            m_actions.NEtcStartCancelClick();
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
        NEtcChkChgDvryClick();
        break;
    case 10:
        NEtcOrderModifyClick();
        break;
    case 11:
        m_actions.btnWorkMultiBaechaClick();
        break;
    case 12:
        if (sel.waitingFocused)
            m_actions.mnMultiOrderWaitClick();
        else
            m_actions.showNoOrder();
        break;
    default:
        break;
    }
}

void MapBoardKeys::proc_Send_Msg(int iTag, const QString &sMsg)
{
    const MapSelection &sel = m_actions.sel;
    QString tel;
    if (iTag == 5) {
        // Only about a focused row whose store is known and has a phone; otherwise nothing at all.
        if (!sel.riderOrderFocused || !storeTel)
            return;
        bool found = false;
        tel = storeTel(focusedStoreCode, &found);
        if (!found || tel.trimmed().isEmpty())
            return;
    }
    m_desk.proc_Send_Message(mapPresetRecord(iTag, sMsg, sel, tel));
}

void MapBoardKeys::NEtcSubSenderTelMsgClick(int iTag, const QString &caption)
{
    m_desk.procWkMsgSend(iTag, caption, FSELECT_WK_CODE);
}

void MapBoardKeys::N26Click()
{
    m_desk.openCompose(kv::directRiderRecord(FSELECT_WK_CODE), QString(), USER_INFO.GRP_NAME, true);
}

void MapBoardKeys::NEtcDvryMsgClick()
{
    const MapSelection &sel = m_actions.sel;
    m_desk.openCompose(mapOrderComposeRecord(sel), mapReceiptNo(sel.FORDER_NO), USER_INFO.GRP_NAME, false);
}

void MapBoardKeys::NEtcOrderModifyClick()
{
    const MapSelection &sel = m_actions.sel;
    if (sel.FSTATUS_CD.isEmpty() || sel.FORDER_NO.isEmpty()) {
        m_actions.showNoOrder();
        return;
    }
    static const QStringList delivery{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003"),
                                      QStringLiteral("1009")};
    static const QStringList courier{QStringLiteral("1004"), QStringLiteral("1005"), QStringLiteral("1006"),
                                     QStringLiteral("1007")};
    if (delivery.contains(sel.FORD_TYPE_CD))
        m_desk.proc_Ord_Modify(sel.FORDER_NO, sel.FSTATUS_CD, QStringLiteral("1"), sel.FTODAY_ALL_NO, QString(),
                               QString());
    else if (courier.contains(sel.FORD_TYPE_CD))
        m_desk.proc_Ord_Modify_Quick(sel.FORDER_NO, sel.FSTATUS_CD, QStringLiteral("1"), sel.FTODAY_ALL_NO);
}

void MapBoardKeys::NEtcChkChgDvryClick()
{
    m_desk.openRiderChoiceChecked(checkedRiderOrders ? checkedRiderOrders
                                                     : std::function<QList<orders::CheckedOrder>()>(
                                                           [] { return QList<orders::CheckedOrder>(); }));
}

} // namespace kv::dispatch
