// The board's tab switches and the rider recount its branch picker asks for.

#include "foundation/log.h"
#include "orders/frm_ord.h"

#include <QSortFilterProxyModel>

#include <exception>

void TFRM_ORD::cxPageControl1Change(int index)
{
    QWidget *tab = cxPageControl1->widget(index);
    if (tab != tbOrdNow && tab != tbOrdComp)
        return;
    pnlShareFilter->setVisible(true);
    if (tab != tbOrdComp)
        return;
    // The completed orders are loaded once, and only after the live load has answered.
    if (!gsSyncDate.isEmpty() && !bA1FinOrd && procLoadA1OrderFinish)
        procLoadA1OrderFinish();
    try {
        m_compFooterCount = m_compFilter->rowCount();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt_2 ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ORD::tbOrdCompClick()
{
    if (procLoadA1OrderFinish)
        procLoadA1OrderFinish();
}

void TFRM_ORD::proc_Chk_WkCnt()
{
    kv::orders::proc_Chk_WkCnt();
}
