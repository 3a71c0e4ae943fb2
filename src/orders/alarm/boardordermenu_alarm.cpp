// "접수확인" of the board's order menu: the new-order alarm for the focused received order, and its loader.

#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "orders/actions/boardordermenu.h"
#include "orders/alarm/frm_alam_order.h"
#include "orders/delivery/ordereffects.h"
#include "orders/delivery/ordermodel.h"
#include "orders/sameday/samedayboard.h"
#include "session/lists/codetables.h"
#include "widgets/grids/gridhelpers.h"

#include <QAbstractProxyModel>
#include <QTableView>

namespace kv::orders {

namespace {

const QString kAlreadyChecked = QStringLiteral("이미 주문을 확인하였거나 상태가 변경되었습니다.");

} // namespace

TFRM_ALAM_ORDER *BoardOrderMenu::alarmWindow()
{
    if (FRM_ALAM_ORDER)
        return FRM_ALAM_ORDER;
    if (!m_alarmServices) {
        // The beeps play through the sound service the board's orders use (the main window's).
        m_alarmServices = std::make_unique<kv::orders::ChannelAlarmServices>(
            [this](int index) {
                if (kv::orders::OrderEffects *effects = m_board.effects ? m_board.effects() : nullptr)
                    effects->playSound(index);
            },
            [this](const QString &ordNo) {
                if (m_board.sameDay)
                    m_board.sameDay->store.dropNewOrder(ordNo);
            });
    }
    FRM_ALAM_ORDER = new TFRM_ALAM_ORDER(m_board.window, *m_alarmServices);
    QList<QPair<QString, QString>> reasons;
    for (const kv::CodeItem &i : std::as_const(kv::codePickers().CCB_O4_1))
        reasons.append({i.description, i.value});
    FRM_ALAM_ORDER->buildCancelMenu(reasons);
    return FRM_ALAM_ORDER;
}

void BoardOrderMenu::NStatusOrderCheckClick()
{
    using kv::orders::ColId;
    // The menu's order, as the live list holds it now: a poll may have checked it since the menu opened, and
    // the grid's current row may be another order by then.
    const QString ordNo = popupState.fields.orderNo;
    const int row = ordNo.isEmpty() ? -1 : m_board.liveModel->rowOf(ordNo);
    if (row < 0)
        return;
    const auto cell = [&](ColId id) {
        const int col = m_board.liveModel->columnOf(id);
        return col < 0 ? QString()
                       : m_board.liveModel->data(m_board.liveModel->index(row, col), Qt::EditRole).toString();
    };
    if (cell(ColId::STATUS_CD) != QLatin1String("1001") || !cell(ColId::ARR_TIME).isEmpty()) {
        func_ShowMsg(kAlreadyChecked, QStringLiteral("I"));
        return;
    }
    alarmWindow();
    proc_Load_AlamOrder(ordNo);
}

void BoardOrderMenu::proc_Load_AlamOrder(const QString &ordNo)
{
    TFRM_ALAM_ORDER *w = alarmWindow();
    w->proc_init();
    const std::optional<kv::orders::AlarmDetail> detail = w->alarm().load(ordNo, USER_INFO.ID);
    // The window shows an order only while it holds one: the one it showed is emptied, and a load that
    // brought no order leaves it hidden, so that no answer goes out for an empty window.
    if (!detail || !detail->header)
        w->hide();
    if (!detail)
        return;
    if (detail->header) {
        w->setHeader(*detail->header);
        w->proc_Load_Goods();
        w->showAlarm();
    }
    w->setGoods(detail->goods);
}

} // namespace kv::orders
