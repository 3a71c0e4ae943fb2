// The status actions of the courier modify window: every status group gets the buttons of the intake's
// shared table (for the courier desk), and each button runs the intake's PageStatusActions with the
// courier's order; an accepted action closes the window, "배차" opens the rider page, whose "즉시배차"
// dispatches to that rider. The cancel buttons open the cancel reasons the main window fills.
#include "courier/courierstatus.h"
#include "courier/frm_accept_quick.h"

#include "foundation/records/globals.h"
#include "foundation/records/ridergrid.h"
#include "foundation/system/services.h"
#include "intake/page/intakecalls.h"

#include <QBoxLayout>
#include <QCursor>

using kv::intake::AfterAction;
using kv::intake::StatusAction;

namespace {

// The rider-dispatch page of cxPageControl1 ("배송원배차").
constexpr int kRiderPage = 6;

} // namespace

void TFRM_ACCEPT_QUICK::addStatusButtons(QGroupBox *box, const QString &group)
{
    auto *l = qobject_cast<QBoxLayout *>(box->layout());
    for (const kv::intake::StatusButton &b : kv::intake::buttonsOfGroup(group, kv::intake::StatusDesk::Courier)) {
        QPushButton *button = nullptr;
        if (b.name == QLatin1String("CBT_10009") && CBT_10009) {
            button = CBT_10009; // the received group's "수정" is the window's own, connected where it is made
            button->setParent(box);
        } else {
            button = new QPushButton(b.caption, box);
            button->setObjectName(b.name);
            const int action = int(b.action);
            connect(button, &QPushButton::clicked, this,
                    [this, button, action] { statusButtonClicked(button, action); });
        }
        if (b.tag != 0)
            button->setProperty("Tag", b.tag);
        if (l)
            l->addWidget(button);
        if (b.name == QLatin1String("cxButton86"))
            cxButton86 = button;
        else if (b.name == QLatin1String("cxButton28"))
            cxButton28 = button;
        else if (b.name == QLatin1String("cxButton32"))
            cxButton32 = button;
    }
}

void TFRM_ACCEPT_QUICK::runStatusAction(const std::function<int(kv::intake::PageStatusActions &)> &action)
{
    kv::intake::IntakeCalls *calls = kv::intake::intakeCalls();
    if (!calls) {
        kv::reportMissingService(QStringLiteral("intake.calls"));
        return;
    }
    kv::courier::CourierStatusServices services(*calls);
    kv::intake::PageStatusActions actions(
        services,
        kv::courier::courierStatusOrder(CTE_ORD_NO->text(), {USER_INFO.ID, USER_INFO.USER_TYPE_CD.str()}, GS_ST_CD));
    const AfterAction after = AfterAction(action(actions));
    if (actions.retakeUnknown())
        if (auto *b = findChild<QPushButton *>(kv::intake::kRetakeButton))
            b->setEnabled(false);
    switch (kv::intake::statusFollowUp(after, actions)) {
    case kv::intake::StatusFollowUp::Close:
        proc_Close_Page();
        break;
    case kv::intake::StatusFollowUp::DispatchTab:
        cxPageControl1->setTabVisible(kRiderPage, true);
        cxPageControl1->setCurrentIndex(kRiderPage);
        proc_Rider_Search(); // the riders to choose from, as the page's "검색" lists them
        break;
    case kv::intake::StatusFollowUp::Reread:
        rereadOrderHistory();
        break;
    case kv::intake::StatusFollowUp::Stay:
        break;
    }
}

void TFRM_ACCEPT_QUICK::statusButtonClicked(QPushButton *button, int action)
{
    using A = kv::intake::PageStatusActions;
    switch (StatusAction(action)) {
    case StatusAction::Save:
        CBT_10009Click();
        break;
    case StatusAction::Close:
        closeAsked(); // typed work is not dropped without the question
        break;
    case StatusAction::Status: {
        const int tag = button->property("Tag").toInt(); // the load may have changed it (1001 / 1006)
        runStatusAction([tag](A &a) { return int(a.statusButton(tag)); });
        break;
    }
    case StatusAction::DeliveryRequest:
        cxButton86Click();
        break;
    case StatusAction::Cancel:
    case StatusAction::CancelWithSettlement:
        FICANCEL_TYPE = StatusAction(action) == StatusAction::Cancel ? 1 : 2;
        PPM_CANCEL->popup(QCursor::pos());
        break;
    case StatusAction::DispatchCancel:
        runStatusAction([](A &a) { return int(a.dispatchCancel()); });
        break;
    case StatusAction::Recalc:
        runStatusAction([this](A &a) { return int(a.recalcSettlement([this] { return proc_Order_Update(); })); });
        break;
    case StatusAction::SettlementCancel:
        runStatusAction([](A &a) { return int(a.cancelSettlement()); });
        break;
    case StatusAction::DispatchTab:
        runStatusAction([](A &) { return int(AfterAction::DispatchTab); });
        break;
    case StatusAction::None:
        break;
    }
}

void TFRM_ACCEPT_QUICK::cxButton86Click()
{
    // The changes are saved first; the delivery is requested only when the server took them.
    runStatusAction([this](kv::intake::PageStatusActions &a) {
        return int(a.deliveryRequest([this] { return proc_Order_Update(); }));
    });
}

void TFRM_ACCEPT_QUICK::proc_ppm_Click(QAction *sender)
{
    if (!sender)
        return;
    m_lastCancelReason = sender->data().toInt();
    const int type = FICANCEL_TYPE;
    if (type != 1 && type != 2)
        return;
    const QString reason = QString::number(m_lastCancelReason);
    runStatusAction([type, reason](kv::intake::PageStatusActions &a) { return int(a.cancelWithReason(type, reason)); });
}

void TFRM_ACCEPT_QUICK::riderCellClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != kv::WkColEmpty)
        return;
    const QString wkCode = index.sibling(index.row(), kv::WkColCode).data().toString();
    if (wkCode.isEmpty())
        return;
    runStatusAction([wkCode](kv::intake::PageStatusActions &a) { return int(a.riderChosen(wkCode)); });
}

void TFRM_ACCEPT_QUICK::proc_Set_Status_Buttons(bool bEnable)
{
    for (const QString &name : kv::courier::statusActionButtonNames())
        for (QPushButton *b : findChildren<QPushButton *>(name))
            b->setEnabled(bEnable);
}

QPushButton *TFRM_ACCEPT_QUICK::shownGroupButton(const QString &caption) const
{
    const QString group = shownStatusGroup();
    auto *box = group.isEmpty() ? nullptr : findChild<QGroupBox *>(group);
    if (!box)
        return nullptr;
    for (QPushButton *b : box->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TFRM_ACCEPT_QUICK::showSharedOrder()
{
    // Another store's order is not edited here: only the shared-order group's dispatch actions are offered.
    pnlInput->setEnabled(false);
    for (QGroupBox *box : findChildren<QGroupBox *>())
        if (box->objectName().startsWith(QLatin1String("CGB_ST")))
            box->setVisible(false);
    if (auto *shared = findChild<QGroupBox *>(QStringLiteral("cxGroupBox10")))
        shared->setVisible(true);
    CBT_MOD_CLOSE->setVisible(false);
    cxButton28->setEnabled(GS_ST_CD == QLatin1String("2001"));
    cxButton32->setEnabled(GS_ST_CD == QLatin1String("3001"));
    edtCuTel->setVisible(true);
    cxPageControl1->setTabVisible(5, false);
    cxPageControl1->setTabVisible(kRiderPage, true);
    cxPageControl1->setCurrentIndex(kRiderPage);
}
