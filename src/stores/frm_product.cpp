/*
 * Builds the goods screen as one tab widget whose working pages share a single calls object,
 * either the caller's or one made here. The constructor creates the pages, adds them as tabs and
 * then has proc_init() start their loading. After that the pages work on their own, and no signals
 * are connected between them here.
 */
#include "stores/frm_product.h"

#include "stores/goods/goodspage.h"
#include "stores/goods/grouptab.h"
#include "stores/goods/linkpage.h"
#include "stores/storecalls.h"
#include "widgets/widgethelpers.h"

#include <QTabWidget>
#include <QVBoxLayout>

TFRM_PRODUCT *FRM_PRODUCT = nullptr;

TFRM_PRODUCT::TFRM_PRODUCT(QWidget *parent, kv::stores::StoreCalls *calls) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_PRODUCT"));
    setWindowTitle(QStringLiteral("상품"));
    // A calls object passed in stays the caller's and must outlive the pages; only the one made
    // here is owned.
    if (!calls) {
        m_ownCalls = std::make_unique<kv::stores::ChannelStoreCalls>();
        calls = m_ownCalls.get();
    }
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; width: 130px; }"));
    tabGoods = new kv::stores::GoodsPage(*calls, cxPageControl1);
    tabGoodsGroup = new kv::stores::GroupTab(*calls, cxPageControl1);
    tabReceipt = new QWidget(cxPageControl1);
    tabReceipt->setObjectName(QStringLiteral("tabReceipt"));
    tabGoodsLink = new kv::stores::LinkPage(*calls, cxPageControl1);
    cxPageControl1->addTab(tabGoods, QStringLiteral("상품관리"));
    cxPageControl1->addTab(tabGoodsGroup, QStringLiteral("상품그룹 및 순서"));
    cxPageControl1->addTab(tabReceipt, QStringLiteral("영수증관리"));
    cxPageControl1->addTab(tabGoodsLink, QStringLiteral("주문어플상품매칭"));
    // Looked up by widget, so the right tab is hidden even if the tab order changes.
    cxPageControl1->setTabVisible(cxPageControl1->indexOf(tabReceipt), false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxPageControl1);
    cxPageControl1->setCurrentWidget(tabGoods);
    kv::sizeTabsToCurrentPage(cxPageControl1); // the wide group and matching pages do not widen the goods page
    proc_init();
}

// Defined here because the header only forward-declares StoreCalls, and unique_ptr needs the
// complete type to delete it.
TFRM_PRODUCT::~TFRM_PRODUCT() = default;

void TFRM_PRODUCT::proc_init()
{
    tabGoods->proc_init();
    tabGoodsGroup->proc_init();
    tabGoodsLink->proc_init();
}
