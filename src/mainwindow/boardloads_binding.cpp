/*
 * Fills the callback slots of the same-day board's rider, balance and list loads with lambdas that
 * reach into the main window. It needs the order form and its board to exist already; otherwise it
 * returns without binding anything.
 */
#include "mainwindow/boardloads_binding.h"

#include "foundation/edition.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/sidepanels.h"
#include "orders/frm_ord.h"
#include "orders/samedayboard.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kv {

void bindBoardLoads(TFRM_MAIN *main)
{
    if (!main || !FRM_ORD || !FRM_ORD->sameDayBoard())
        return;
    kv::orders::SameDayBoard *b = FRM_ORD->sameDayBoard();
    // The lambdas stay on the board after this function returns, so they hold a guarded pointer
    // that turns null once the window is destroyed.
    QPointer<TFRM_MAIN> m(main);
    b->riders.procUpdateWorkerGrid = [m](bool clear) {
        if (m)
            m->procUpdateWorkerGrid(clear);
    };
    b->riders.mainBranchList = [m] { return m && m->ATP_MAIN ? m->ATP_MAIN->slDvryBrSelectList : QStringList(); };
    b->balances.moneyWord = currentEdition().moneyWord;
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
    // Copied before the slot is overwritten, so the board's earlier handler still runs first, then
    // the reconnect.
    const auto sameDayNoReply = b->loads.noReply;
    b->loads.noReply = [reconnect, sameDayNoReply] {
        if (sameDayNoReply)
            sameDayNoReply();
        reconnect();
    };
}

} // namespace kv
