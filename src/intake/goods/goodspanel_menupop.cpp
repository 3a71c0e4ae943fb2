// The page's side of the menu popup: opening it on the page's basket (from the menu tab when the user
// picks goods in the popup, and from the basket when the on-screen keyboard is on as well), the notice
// that the popup is in use, the page's basket locked while the popup shows, and the write-back.

#include "foundation/records/globals.h"
#include "intake/goods/goodspanel.h"
#include "intake/goods/menupopbasket.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <QLabel>
#include <QVBoxLayout>

namespace kv::intake {

void GoodsPanel::bindMenuPop()
{
    QWidget *menuTab = m_links.pageTabs()->widget(4);
    pnlAlarmPopup = new QLabel(QStringLiteral("팝업메뉴를 사용중입니다."), menuTab);
    pnlAlarmPopup->setObjectName(QStringLiteral("pnlAlarmPopup"));
    pnlAlarmPopup->setAlignment(Qt::AlignCenter);
    pnlAlarmPopup->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    if (auto *l = qobject_cast<QVBoxLayout *>(menuTab->layout()))
        l->insertWidget(0, pnlAlarmPopup, 1);
    pnlAlarmPopup->hide();
    // The menu tab offers the popup instead of the board when the user picks goods in the popup.
    auto onTab = [this](int index) {
        if (m_links.tabsQuiet() || index != 4)
            return;
        if (USER_SET.MenuPopup == QStringLiteral("Y")) {
            m_links.hideMenuBoardNotice(); // the notice stands over the whole tab instead of the board
            openMenuPopup();
        } else {
            pnlAlarmPopup->hide();
        }
    };
    connect(m_links.pageTabs(), &QTabWidget::currentChanged, this, onTab);
    connect(CTL_GOODS, &QAbstractItemView::clicked, this, [this] { proc_Show_Menu_Pop(); });
    connect(m_links.pageTabs(), &QTabWidget::tabBarClicked, this, [this, onTab](int i) {
        if (i == m_links.pageTabs()->currentIndex())
            onTab(i);
    });
}

void GoodsPanel::proc_Show_Menu_Pop()
{
    if (USER_SET.MenuPopup != QStringLiteral("Y") || USER_SET.VKeyboard != QStringLiteral("Y"))
        return;
    openMenuPopup();
}

bool GoodsPanel::openMenuPopup()
{
    pnlAlarmPopup->show();
    return m_links.openMenuPop();
}

void GoodsPanel::takeMenuPopBasket(const MenuPopBasket &cart)
{
    cart.writeBackTo(*m_basket);
    // With no line left, the goods amount of the lines just removed must not stand as a typed amount.
    if (m_basket->isEmpty())
        CCR_GOODS_AMT->setText(QStringLiteral("0"));
    CCR_DOWN_AMT->setText(wonText(cart.discount));
    CCR_SRV_AMT->setText(wonText(cart.service));
    proc_Charge();
}

void GoodsPanel::setBasketLocked(bool locked)
{
    // Lines added on the page while the popup shows would be overwritten by its write-back, so the page's
    // basket, its amounts and the goods history take no input meanwhile.
    for (QWidget *w : {static_cast<QWidget *>(cxGroupBox1), static_cast<QWidget *>(m_links.goodsHistory())}) {
        if (w)
            w->setEnabled(!locked);
    }
}

bool GoodsPanel::isBasketLocked() const
{
    return cxGroupBox1 && !cxGroupBox1->isEnabled();
}

} // namespace kv::intake
