// The intake page's links: what each section that does not hold the page reads and changes elsewhere, made
// from the page's state and the other sections' controls.
#include "intake/apporders/apporderpanel.h"
#include "intake/customer/addresspanel.h"
#include "intake/customer/customerpanel.h"
#include "intake/goods/goodspanel.h"
#include "intake/goods/menuboardpanel.h"
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/moneypanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/loadedorderpanel.h"
#include "intake/page/remarkspanel.h"
#include "intake/status/statusactionspanel.h"

#include "foundation/records/globals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>

#include <type_traits>

// Builds the bundles of callbacks and pointers through which the page's sections reach the page
// and each other without holding the page itself. Control runs from a section into a lambda, which
// reads or changes a page control or calls another section's method. The lambdas capture the page
// and look everything up when called, so they show the current state and must not be called after
// the page is gone. Plain values such as the order status or the store row are shared by address
// instead, so a change made by the page is seen at once by each section holding that pointer.
kv::intake::LoadedOrderLinks TFRM_ACCEPT::loadedOrderLinks()
{
    kv::intake::LoadedOrderLinks l;
    l.page = this;
    l.orderType = [this] { return sOrderType; };
    l.orderNo = [this] { return CTE_ORD_NO->text(); };
    // The list kind has no field of its own: it travels as the tooltip of the order number box, so
    // a help text set there would be read as a kind.
    l.listKind = [this] { return CTE_ORD_NO->toolTip(); };
    l.shareGroup = [this] { return edtShareGroup->text(); };
    // The set of controls is gathered anew on each call. A lookup by name gives null when no child
    // has that object name and type, so a renamed control still compiles and only shows up here as
    // a null entry.
    l.views = [this] {
        kv::intake::LoadedOrderViews v;
        v.discountAmount = goods()->amountBoxes().discount;
        v.discountCaption = findChild<QLabel *>(QStringLiteral("cxLabel12"));
        v.goodsList = goods()->goodsList();
        v.menuBoardTab = menuBoard()->menuTab();
        // The delivery conditions' controls, by their names.
        const auto conditionsControl = [this](auto *&slot, const char *name) {
            // The slot's own pointer type picks the class searched for. A control with the right
            // name but another class leaves the slot null.
            slot = findChild<std::remove_reference_t<decltype(slot)>>(QLatin1String(name));
        };
        conditionsControl(v.makeTime, "lbMakeTime");
        conditionsControl(v.penalty, "lbPenalty");
        conditionsControl(v.feeCaption, "cxLabel4");
        conditionsControl(v.waitTime, "CCB_WAIT_TIME");
        conditionsControl(v.takeoutTime, "CCB_TAKEOUT_TIME");
        conditionsControl(v.readTime, "CCB_READ_TIME");
        conditionsControl(v.groupCombo, "CCB_O8");
        conditionsControl(v.addPrice, "edAddPrice");
        conditionsControl(v.groupGrid, "CTV_DVRY_TYPE");
        conditionsControl(v.groupName, "CTE_DVRY_TYPE_NAME");
        conditionsControl(v.delivery, "CRB_ORD");
        v.orderPath = CCB_O3;
        const kv::intake::PayKindButtons payKinds = money()->payKindButtons();
        v.cardPaid = payKinds.card;
        v.cashPaid = payKinds.cash;
        v.prepaid = payKinds.prepaid;
        // The status actions' same-day panel, by its controls' names.
        v.sameDayPanel = findChild<QGroupBox *>(QStringLiteral("pnlSameDayEdit"));
        const auto sameDay = [this](const char *name) { return findChild<QPushButton *>(QLatin1String(name)); };
        v.sameDayEdit = sameDay("btnSameDayEdit");
        v.sameDayReq = sameDay("btnSameDayReq");
        v.sameDayCancel = sameDay("btnSameDayCancel");
        v.sameDayChange = sameDay("btnSameDayChg");
        return v;
    };
    l.statusButton = [this](const QString &name) { return findChild<QAbstractButton *>(name); };
    l.statusButtonsOff = [this] { statusActions()->proc_Set_Btn_Enable(false); };
    // Hiding keeps the tab in place, so the fixed tab numbers used across the page (0, 1, 5, 6, 7)
    // stay valid; removing it would shift any tab behind it.
    l.hideDispatchTab = [this] { cxPageControl1->setTabVisible(7, false); };
    return l;
}

kv::intake::AppOrderLinks TFRM_ACCEPT::appOrderLinks()
{
    kv::intake::AppOrderLinks l;
    l.orderNo = [this] { return CTE_ORD_NO->text(); };
    l.listKind = [this] { return CTE_ORD_NO->toolTip(); };
    // These three are the page's own variables, not copies: when commonReset clears the status and
    // the goods flag for the next order, the section sees it through the same pointers.
    l.orderStatus = &GS_ST_CD;
    l.orderDate = &GS_ORD_DT;
    l.goodsTouched = &GB_GOODS;
    l.savedOrder = [this] { return savedOrder(); };
    l.button = [this](const QString &name) { return findChild<QPushButton *>(name); };
    l.group = [this](const QString &name) { return findChild<QGroupBox *>(name); };
    l.resetStatusPanel = [this] { statusActions()->resetStatusPanel(); };
    l.hidePageTab = [this](int tab) { cxPageControl1->setTabVisible(tab, false); };
    l.hideCustomerArea = [this] { customer()->area()->hide(); };
    l.clearGoods = [this] { goods()->clearGoods(); };
    l.showGoods = [this](const QList<kv::intake::BasketLine> &lines) { goods()->showGoods(lines); };
    l.goodsLines = [this] { return goods()->basket().lines(); };
    l.showAmounts = [this](const kv::intake::AppOrderAmounts &a) {
        using kv::intake::GoodsAmount;
        goods()->setAmount(GoodsAmount::Goods, a.goods);
        // The record's "amount" is the amount to collect, not the goods total. The reading
        // callback below uses the same pairing, so change both together.
        goods()->setAmount(GoodsAmount::ToCollect, a.amount);
        goods()->setAmount(GoodsAmount::Discount, a.discount);
    };
    l.amounts = [this] {
        using kv::intake::GoodsAmount;
        kv::intake::AppOrderAmounts a;
        a.goods = goods()->amount(GoodsAmount::Goods);
        a.discount = goods()->amount(GoodsAmount::Discount);
        a.amount = goods()->amount(GoodsAmount::ToCollect);
        return a;
    };
    // The number goes into the box first because applyStore finds its store from that box. An
    // empty code loads nothing and leaves the lists as they were.
    l.takeStore = [this](const QString &code) {
        CTE_ST_NO->setText(code);
        loadStoreLists(code);
    };
    // Order matters. The store view selects the store's own order path and writes or clears the
    // store name, so the order's path and name must come after it. Refilling the combo also drops
    // its entries, so the path is searched for only afterwards.
    l.applyStore = [this](const QString &path, const QString &name) {
        proc_Set_Store_View();
        proc_Set_Ord_Path(path);
        const int at = CCB_O3->findData(path);
        // A path that is not among the entries gives -1 and leaves the selection alone; the
        // tooltip set below still keeps the order's code.
        if (at >= 0)
            CCB_O3->setCurrentIndex(at);
        takeMainDeliveryGroups();
        CTE_ST_NAME->setText(name);
        CCB_O3->setToolTip(path);
    };
    l.takeCustomer = [this](const QString &no, const QString &phone, const QString &hint) {
        customer()->setCustomerNo(no);
        customer()->setPhone(phone);
        customer()->setPhoneHint(hint);
        customer()->proc_Load_Customer();
    };
    l.showPhone = [this](const QString &phone) { customer()->setPhone(phone); };
    l.showRemark = [this](const QString &text) { remarks()->setRemark(text); };
    l.takeOut = [this] { conditions()->setDelivery(false); };
    l.paidBefore = [this](const QString &kindCode, const QString &caption) {
        money()->markPaidBefore(kindCode, caption);
    };
    l.paidCash = [this] { money()->setPayKind(kv::intake::PayKind::Cash); };
    l.paidCard = [this] { money()->setPayKind(kv::intake::PayKind::Card); };
    l.prepaid = [this] { return money()->isPrepaid(); };
    l.prepaidKind = [this] { return money()->prepaidKindCode(); };
    l.cash = [this] { return money()->payKind() == kv::intake::PayKind::Cash; };
    return l;
}

kv::intake::StatusActionsLinks TFRM_ACCEPT::statusActionsLinks()
{
    kv::intake::StatusActionsLinks l;
    l.page = this;
    l.orderNo = [this] { return CTE_ORD_NO->text(); };
    l.orderStatus = &GS_ST_CD;
    l.groupNo = &GS_GRP_NO;
    l.orderType = &sOrderType;
    // Searches for any kind of button, while the app order's lookup accepts push buttons only; a
    // radio button is found here but not there.
    l.button = [this](const QString &name) { return findChild<QAbstractButton *>(name); };
    l.group = [this](const QString &name) { return findChild<QGroupBox *>(name); };
    // Gives null when the index is outside the tabs.
    l.pageTab = [this](int index) { return cxPageControl1->widget(index); };
    l.showPageTab = [this](int index) { cxPageControl1->setCurrentIndex(index); };
    l.appOrderShown = [this] {
        const auto *a2 = findChild<QWidget *>(QStringLiteral("pnlA2"));
        // Visibility is judged relative to the page, so a shown panel still counts while the page
        // itself is hidden. A missing panel counts as not shown.
        return a2 && a2->isVisibleTo(this);
    };
    l.rereadHistory = [this] {
        if (appOrder()->isAppOrderView())
            loadedOrder()->proc_Load_A2_Hist();
        else
            loadedOrder()->proc_Load_Ord_Hist();
        // The tab is chosen by its widget, so this does not depend on its number.
        cxPageControl1->setCurrentWidget(loadedOrder()->historyTab());
    };
    l.saveOrder = [this] { CBT_10009Click(); };
    l.updateOrder = [this] { return proc_Order_Update(); };
    // Goes through the unsaved-work check, which is handed the closing as a callback; closePage
    // below closes without asking.
    l.askClose = [this] { closeAsked(); };
    l.closePage = [this] { proc_Close_Page(); };
    // Turns the page to same-day entry. commonReset lifts the covers and puts the cooking time
    // back, and choosing a store of type 1 to 3 also restores card payment and the save button, so
    // a new cover here needs its counterpart in both.
    l.sameDayFields = [this] {
        conditions()->showSameDayView();
        lbHideLockTime->setCovering(true);
        lbHideReadyCTH->setCovering(true);
        // The name takes the cooking time's place.
        customer()->showSameDayName(true);
        money()->setPayKind(kv::intake::PayKind::Cash);
        lbHidePayed->setCovering(true); // the pay kind of a same-day order stays cash
        btnOrdSaveReady->setText(QStringLiteral("집화요청"));
        // Caption and Tag change as a pair: a store of type 1 to 3 sets 2001 with its own caption,
        // same-day entry sets 6101.
        btnOrdSaveReady->setProperty("Tag", 6101);
        if (auto *photos = findChild<QWidget *>(QStringLiteral("pnlOrdPictureShow")))
            photos->setVisible(false);
    };
    return l;
}

kv::intake::AddressLinks TFRM_ACCEPT::addressLinks()
{
    kv::intake::AddressLinks l;
    l.page = this;
    // Holds the store's position in ST_LIST, written by proc_Set_Store_View: the third store gives
    // 2.
    l.storeRow = &CTV_ADDR_GRPTag;
    l.lastSearch = &GS_ADDR_SEARCH;
    l.wheelTag = &ApplicationEvents1Tag;
    // Is 1 just while proc_Set_Store_View sets the dong kind itself and 0 afterwards, which tells
    // that change from a user's click.
    l.settingDongKind = &cxGroupBox36Tag;
    l.pagesTag = &cxPageControl1Tag;
    l.loaded = &GB_LOAD;
    l.gubun = &GI_GUBUN;
    l.hostTab = &Tag;
    l.pages = [this] { return cxPageControl1; };
    l.customerArea = [this] { return customer()->area(); };
    l.customerPhone = [this] { return customer()->phoneBox(); };
    l.requestFee = [this] { conditions()->proc_Delivery_Charge(false); };
    l.storePosition = [this] { return conditions()->storePosition(); };
    l.clearDistance = [this] { conditions()->clearDistance(); };
    return l;
}

kv::intake::MenuBoardLinks TFRM_ACCEPT::menuBoardLinks()
{
    kv::intake::MenuBoardLinks l;
    l.page = this;
    // The same variable as the address section's wheel tag, so a value set by one is seen by the
    // other; closing the page sets it to 0.
    l.wheelTag = &ApplicationEvents1Tag;
    l.storeRow = &cxGroupBox17Tag;
    l.store = [this] { return currentStore(); };
    l.delivery = [this] { return conditions()->isDelivery(); };
    // Hands out the address of the goods section's live basket, so lines added later are visible
    // through it.
    l.basket = [this] { return &goods()->basket(); };
    l.addGoods = [this](const kv::intake::GoodsAddRequest &r) {
        goods()->proc_Add_Order_Goods(r.mode, r.goodsNo, r.options[0], r.options[1], r.options[2], r.options[3],
                                      r.addOnNo);
    };
    // Filled by position: the order must match the members of the receiving struct, since two
    // entries of the same type could be swapped without a compile error. proc_Init sets the first
    // to true, and proc_ReInitialization empties the second.
    l.built = {&FSELECT_ST_CLOSE,        &FSELECT_ST_GOODS,     &FSELECT_ST_GOODS_ITEM_NM,
               &FSELECT_ST_GOODS_CHARGE, &FSELECT_ST_GOODS_GRP, &FSELECT_ST_GOODS_SEARCHIDX};
    return l;
}
