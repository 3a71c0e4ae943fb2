#include "mainwindow/desk/boardloads_binding.h"

#include "courier/frm_accept_quick.h"
#include "foundation/system/edition.h"
#include "intake/page/frm_accept.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/sidepanels.h"
#include "orders/board/frm_ord.h"
#include "orders/delivery/deliveryloads.h"
#include "orders/sameday/samedayboard.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kv {

void showIntakeBalances(qint64 cashLessOutstanding, qint64 free)
{
    // Only windows on screen: a hidden intake window fills its balances when it is opened again.
    const auto show = [&](auto *w) {
        if (w && w->isVisible())
            w->showBalances(cashLessOutstanding, free);
    };
    for (TFRM_ACCEPT *w : FRM_ACP_LIST)
        show(w);
    for (TFRM_ACCEPT *w : FRM_MOD_LIST)
        show(w);
    for (TFRM_ACCEPT_QUICK *w : FRM_ACP_QUICK)
        show(w);
    for (TFRM_ACCEPT_QUICK *w : FRM_MOD_QUICK)
        show(w);
}

void bindBoardLoads(TFRM_MAIN *main)
{
    if (!main || !FRM_ORD || !FRM_ORD->sameDayBoard())
        return;
    kv::orders::SameDayBoard *b = FRM_ORD->sameDayBoard();
    // The edition's word for money is read again at every call (the login may follow another edition).
    b->balances.moneyWord = currentEdition().moneyWord;
    // Bound once per board and main window: the no-reply reactions below wrap the board's own ones.
    static const char *const boundTo = "kvBoardLoadsBoundTo";
    if (b->property(boundTo).value<QObject *>() == main)
        return;
    b->setProperty(boundTo, QVariant::fromValue<QObject *>(main));
    QPointer<TFRM_MAIN> m(main);
    b->riders.procUpdateWorkerGrid = [m](bool clear) {
        if (m)
            m->procUpdateWorkerGrid(clear);
    };
    b->riders.mainBranchList = [m] { return m && m->ATP_MAIN ? m->ATP_MAIN->slDvryBrSelectList : QStringList(); };
    b->balances.showBalance = [m](const QString &text) {
        if (m && m->DSB_STATUS_PANELS.size() > 3)
            m->DSB_STATUS_PANELS.at(3)->setText(text);
    };
    // A board load without a reply: the main window's reconnect timer rebuilds the connection.
    auto reconnect = [m] {
        if (m && m->TmrSocketConnRetry)
            m->TmrSocketConnRetry->start();
    };
    b->balances.noReply = reconnect;
    b->balances.showIntakeBalances() = [](qint64 cashLessOutstanding, qint64 free) {
        showIntakeBalances(cashLessOutstanding, free);
    };
    // The live delivery-order load likewise (after the board's own reaction).
    if (kv::orders::DeliveryLoads *live = FRM_ORD->deliveryLoads()) {
        const auto liveNoReply = live->liveNoReply;
        live->liveNoReply = [reconnect, liveNoReply] {
            if (liveNoReply)
                liveNoReply();
            reconnect();
        };
    }
    const auto sameDayNoReply = b->loads.noReply;
    b->loads.noReply = [reconnect, sameDayNoReply] {
        if (sameDayNoReply)
            sameDayNoReply();
        reconnect();
    };
}

} // namespace kv
