/*
 * Connects the intake pages to the main window through the IntakeDesk interface, so they can
 * switch screens and open orders. Calls are forwarded to FRM_MAIN, and without a main window they
 * do nothing. Only openMadeOrder() reports back, by checking the modify window afterwards.
 */
#include "mainwindow/desk/intakedesk_main.h"

#include "mainwindow/desk/frm_main.h"

#include "courier/frm_accept_quick.h"
#include "intake/page/frm_accept.h"
#include "intake/save/madeorder.h"

namespace kv {

namespace {

class MainIntakeDesk final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &screen) override
    {
        if (!FRM_MAIN)
            return;
        // The board buttons set the current-screen name and bring their screen to the front.
        if (screen == QLatin1String("FRM_ORD_OLD"))
            FRM_MAIN->cxButton14Click();
        else
            FRM_MAIN->cxButton5Click();
    }
    void openOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                            const QString &shortNum) override
    {
        if (FRM_MAIN)
            FRM_MAIN->proc_Ord_Modify(ordNo, status, origin, shortNum, QString(), QString());
    }
    void openCourierOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                                   const QString &shortNum) override
    {
        if (FRM_MAIN)
            FRM_MAIN->proc_Ord_Modify_Quick(ordNo, status, origin, shortNum);
    }
    // Opens an order just made and returns true only when the modify window really shows it: the
    // window exists, its details did not fail to load, and its number field equals the order
    // number.
    bool openMadeOrder(const kv::intake::MadeOrder &order, const QList<kv::intake::BasketLine> &unsavedGoods) override
    {
        if (!FRM_MAIN)
            return false;
        const QString origin = QStringLiteral("1");
        if (order.courier()) {
            FRM_MAIN->proc_Ord_Modify_Quick(order.ordNo, order.status, origin, order.shortNum());
            const TFRM_ACCEPT_QUICK *w = FRM_MOD_QUICK[1];
            return w && !w->orderDetailFailed && w->CTE_ORD_NO->text() == order.ordNo;
        }
        // The order type is passed on only for a same-day order; any other type goes as an empty
        // string.
        const QString sameDay = order.orderType == kv::intake::kSameDayOrderType ? order.orderType : QString();
        FRM_MAIN->proc_Ord_Modify(order.ordNo, order.status, origin, order.shortNum(), sameDay, QString());
        // The page keeps its own order when the user chose to keep the work it held.
        TFRM_ACCEPT *w = FRM_MOD_LIST[0];
        if (!w || w->orderDetailFailed || w->CTE_ORD_NO->text() != order.ordNo)
            return false;
        // Handed over only after the check above, so the goods cannot land in a different order
        // that the page kept.
        if (!unsavedGoods.isEmpty())
            w->takeUnsavedGoods(unsavedGoods);
        return true;
    }
};

} // namespace

kv::intake::IntakeDesk &mainIntakeDesk()
{
    // Created on the first call and shared by all callers, who get a reference and must not delete
    // it.
    static MainIntakeDesk desk;
    return desk;
}

} // namespace kv
