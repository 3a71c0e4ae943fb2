#pragma once
// "상품", the goods work screen: one store's goods ("상품관리"), its goods groups and their order
// ("상품그룹 및 순서") and the order-app goods matching ("주문어플상품매칭"), each tab with its own branch and store.
// The main window creates it on first use and keeps it; every tab loads its first branch's first store at creation.

#include <QWidget>

#include <memory>

class QTabWidget;

namespace kv::stores {
class GoodsPage;
class GroupTab;
class LinkPage;
class StoreCalls;
} // namespace kv::stores

class TFRM_PRODUCT : public QWidget
{
    Q_OBJECT
public:
    // calls: the connection as the tabs see it (the channel when none is given).
    explicit TFRM_PRODUCT(QWidget *parent = nullptr, kv::stores::StoreCalls *calls = nullptr);
    ~TFRM_PRODUCT() override;

    QTabWidget *cxPageControl1;
    kv::stores::GoodsPage *tabGoods;
    kv::stores::GroupTab *tabGoodsGroup;
    QWidget *tabReceipt; // "영수증관리": hidden, without content
    kv::stores::LinkPage *tabGoodsLink;

    // Fills every tab's branch picker again, so each tab loads its first store.
    void proc_init();

private:
    std::unique_ptr<kv::stores::StoreCalls> m_ownCalls;
};

extern TFRM_PRODUCT *FRM_PRODUCT;
