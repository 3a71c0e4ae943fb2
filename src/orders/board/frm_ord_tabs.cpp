// The board's tab switches and the rider recount its branch picker asks for.

#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/boardsharefilter.h"
#include "orders/board/sections/boardstatuscounts.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/sameday/samedayboard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTableView>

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
    if (!m_sameDayFilters)
        return; // still being built
    const bool sameDay = tab == tbA3SameDay || tab == tbEndSameDay || tab == tbHUBSameDay;
    // The same-day tabs have their own filter panel; the delivery filters and counters make way for it.
    m_sameDayFilters->setPanelShown(sameDay);
    m_filters->panelWidget()->setVisible(!sameDay);
    m_statusCounts->setCountsShown(!sameDay);
    m_shareFilter->setPanelShown(!sameDay);
    m_sameDayFilters->setOrderTypesShown(tab == tbA3SameDay || tab == tbEndSameDay);
    // The grouping button comes back with the same-day tabs (it was hidden for good after the first change).
    m_groupButtons->setGroupingShown(tab == tbA3SameDay || tab == tbEndSameDay);
    if (sameDay) {
        m_sameDayFilters->tabChange(tab);
        return;
    }
    if (tab != tbOrdComp)
        return;
    // Switched to otherwise than by a click: the completed orders are loaded once, and only after the live
    // load has answered.
    if (!askedByClick && !gsSyncDate.isEmpty() && !bA1FinOrd)
        kv::callService(procLoadA1OrderFinish, "board.loadCompletedOrders");
    try {
        m_compFooterCount = m_compFilter->rowCount();
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt_2 ") + QString::fromUtf8(e.what()));
    }
}

void TFRM_ORD::tbOrdCompClick()
{
    kv::callService(procLoadA1OrderFinish, "board.loadCompletedOrders");
}

void TFRM_ORD::proc_Chk_WkCnt()
{
    kv::orders::proc_Chk_WkCnt();
}
