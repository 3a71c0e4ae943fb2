// The board's tab switches and the rider recount its branch picker asks for.

#include "foundation/log.h"
#include "orders/frm_ord.h"

#include <QSortFilterProxyModel>
#include <QTabBar>

#include <exception>
#include <utility>

void TFRM_ORD::connectTabClicks()
{
    connect(cxPageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0 || cxPageControl1->widget(index) != tbOrdComp)
            return;
        // The tab bar reports the click before it switches to the tab; when it does switch, the switch's
        // own load must not ask a second time for what the click just asked for.
        m_compAskedByClick = cxPageControl1->currentIndex() != index;
        tbOrdCompClick();
    });
}

void TFRM_ORD::cxPageControl1Change(int index)
{
    const bool askedByClick = std::exchange(m_compAskedByClick, false);
    QWidget *tab = cxPageControl1->widget(index);
    if (tab != tbOrdNow && tab != tbOrdComp)
        return;
    pnlShareFilter->setVisible(true);
    if (tab != tbOrdComp)
        return;
    // Switched to otherwise than by a click: the completed orders are loaded once, and only after the live
    // load has answered.
    if (!askedByClick && !gsSyncDate.isEmpty() && !bA1FinOrd && procLoadA1OrderFinish)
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
