// The order menu's copy, bundle-cancel, "배송원관제" and card-slip items.

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/services.h"
#include "orders/board/frm_ord.h"

#include <QAction>
#include <QTableView>

// Gives the three action objects the user id and kind held in USER_INFO. The copy and bundle
// handlers below call it before they act, so the actions work with the user as of the click.
void TFRM_ORD::setActionUser()
{
    const QString kind = QString(kv::userKind(USER_INFO.USER_TYPE_CD));
    m_statusActions->setUser(USER_INFO.ID, kind);
    m_orderActions->setUser(USER_INFO.ID, kind);
    m_sameDayActs->setUser(USER_INFO.ID, kind);
}

void TFRM_ORD::NOrderCopy2001Click(QAction *sender)
{
    setActionUser();
    // The number passed on is the menu action's data; without an action it is 1.
    m_orderActions->copyOrder(popupState.fields, sender ? sender->data().toInt() : 1);
}

void TFRM_ORD::NOrdBundleAllCancelClick(QAction *sender)
{
    // There is no default here as there is for the copy: without an action nothing is cancelled.
    if (!sender)
        return;
    setActionUser();
    m_orderActions->bundleCancel(popupState.fields, sender->data().toInt());
}

void TFRM_ORD::NOrdBundleOneCancelWaitClick(QAction *sender)
{
    setActionUser();
    // Painting stays off while orders are cancelled, held and re-evaluated through the callback,
    // so the grid does not redraw the steps in between.
    CTV_MAIN->setUpdatesEnabled(false);
    m_orderActions->bundleCancelThenHold(popupState.fields, sender ? sender->property("GroupIndex").toInt() : 0,
                                         *m_statusActions,
                                         [this](const QString &ordNo) { return reevaluateLiveOrder(ordNo); });
    CTV_MAIN->setUpdatesEnabled(true);
}

void TFRM_ORD::NEtcDvryShowClick()
{
    func_ShowMsg(QStringLiteral("준비중입니다"), QStringLiteral("I"));
}

void TFRM_ORD::NCardApprClick()
{
    kv::callService(procCardApprList, "board.procCardApprList", popupState.fields.orderNo, QStringLiteral("1"));
}
