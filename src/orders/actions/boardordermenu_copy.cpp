// The order menu's copy, bundle-cancel, "배송원관제" and card-slip items.

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "orders/actions/boardordermenu.h"
#include "orders/delivery/ordermodel.h"

#include <QAction>
#include <QTableView>

namespace kv::orders {

// Reads the id and kind from USER_INFO afresh on each call, so the copy and bundle handlers below
// call it before their request instead of relying on what an earlier call left in the actions.
void BoardOrderMenu::setActionUser()
{
    const QString kind = QString(kv::userKind(USER_INFO.USER_TYPE_CD));
    m_statusActions->setUser(USER_INFO.ID, kind);
    m_orderActions->setUser(USER_INFO.ID, kind);
    emit actionUserSet(USER_INFO.ID, kind);
}

void BoardOrderMenu::NOrderCopy2001Click(QAction *sender)
{
    setActionUser();
    // The order comes from the fields of the menu's last evaluation, not from the row focused now.
    // Without a sender the tag falls back to 1.
    m_orderActions->copyOrder(popupState.fields, sender ? sender->data().toInt() : 1);
}

void BoardOrderMenu::NOrdBundleAllCancelClick(QAction *sender)
{
    if (!sender)
        return;
    setActionUser();
    m_orderActions->bundleCancel(popupState.fields, sender->data().toInt());
}

void BoardOrderMenu::NOrdBundleOneCancelWaitClick(QAction *sender)
{
    setActionUser();
    // The live grid does not repaint while the cancel, the re-evaluation and the hold run. The two
    // calls are a pair: leaving between them would keep the grid frozen.
    m_board.grids.CTV_MAIN->setUpdatesEnabled(false);
    m_orderActions->bundleCancelThenHold(popupState.fields, sender ? sender->property("GroupIndex").toInt() : 0,
                                         *m_statusActions,
                                         [this](const QString &ordNo) { return reevaluateLiveOrder(ordNo); });
    m_board.grids.CTV_MAIN->setUpdatesEnabled(true);
}

void BoardOrderMenu::NEtcDvryShowClick()
{
    func_ShowMsg(QStringLiteral("준비중입니다"), QStringLiteral("I"));
}

void BoardOrderMenu::NCardApprClick()
{
    kv::callService(procCardApprList, "board.procCardApprList", popupState.fields.orderNo, QStringLiteral("1"));
}

} // namespace kv::orders
