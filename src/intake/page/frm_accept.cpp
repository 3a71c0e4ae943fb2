/*
 * Assembles the order page from its sections and wires them to each other. The constructor creates
 * the section objects with their links, buildLayout lets each one place its controls, and the bind
 * calls then attach handlers to controls that exist by that time. Sections reach one another
 * through the link functions, whose lambdas look up the page's state and the other sections when
 * called, not when created. Shared state such as the store row, the order number and the quiet
 * flag of the tabs lives in the page. The tab positions are a contract between buildLayout,
 * pageTabChanged and the links.
 */
#include "intake/page/frm_accept.h"
#include "foundation/records/globals.h"
#include "intake/apporders/apporderpanel.h"
#include "intake/customer/addresspanel.h"
#include "intake/customer/customerpanel.h"
#include "intake/goods/frm_acp_menu_pop.h"
#include "intake/goods/goodspanel.h"
#include "intake/goods/menuboardpanel.h"
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/moneypanel.h"
#include "intake/page/loadedorderpanel.h"
#include "intake/page/remarkspanel.h"
#include "intake/page/storelistpanel.h"
#include "intake/page/wheelroute.h"
#include "intake/status/statusactionspanel.h"
#include "widgets/events/eventaction.h"
#include "widgets/inputs/typing.h"
#include "widgets/widgethelpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// Both lists start with null pointers, so a slot must be filled before it is used.
std::array<TFRM_ACCEPT *, 5> FRM_ACP_LIST{};
std::array<TFRM_ACCEPT *, 1> FRM_MOD_LIST{};

namespace {

// The object name is more than a label: the constructor finds the left scroll area through a name
// derived from one set here.
template <class W> W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = named<QLineEdit>(parent, name);
    e->setReadOnly(readOnly);
    return e;
}

// Keeps a widget over the foot of its parent, the parent's width less a margin, height fixed: placed
// whenever the parent is resized and whenever the widget shows.
class BottomOverlay : public QObject
{
public:
    // The overlay must already have its final parent, because the filter goes on the parent it has
    // now; a later setParent would leave the filter on the old one. The overlay owns this object,
    // so nobody else has to delete it.
    BottomOverlay(QWidget *overlay, int height) : QObject(overlay), m_overlay(overlay), m_height(height)
    {
        overlay->parentWidget()->installEventFilter(this);
        overlay->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The same filter sits on both widgets, so watched tells them apart: the overlay counts
        // when it shows, its parent when it is resized.
        if ((watched == m_overlay && event->type() == QEvent::Show) ||
            (watched != m_overlay && event->type() == QEvent::Resize)) {
            const QWidget *host = m_overlay->parentWidget();
            // At most half the parent is covered. With a height of 96, a parent 400 wide and 300
            // high gives a box 392 wide and 96 high at y = 200; a parent only 120 high gives 60 at
            // y = 56.
            const int h = qMin(m_height, host->height() / 2);
            m_overlay->setGeometry(4, host->height() - h - 4, qMax(0, host->width() - 8), h);
            // Siblings created or raised later would otherwise lie on top of the overlay.
            m_overlay->raise();
        }
        // The events are only observed; returning true would keep them from the widgets
        // themselves.
        return false;
    }

private:
    QWidget *m_overlay;
    int m_height;
};

// The wanted height, reached once the goods box is at least 192 high; below that the overlay takes
// half of the box.
constexpr int kFeeBreakdownHeight = 96;

// A frameless scroll area that shows content at its wanted size and scrolls when it has less room.
QScrollArea *scrolling(QWidget *parent, QWidget *content)
{
    auto *area = new QScrollArea(parent);
    // The content needs its object name before this point: "pnlLeftColumn" gives
    // "pnlLeftColumnScroll", the name the constructor searches for.
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The content grows with the area and scroll bars appear only below its minimum size; without
    // this it would keep its own size in a larger window.
    area->setWidgetResizable(true);
    // The area takes ownership of the content, whatever parent it was created with.
    area->setWidget(content);
    return area;
}

// Appends a page, so the order of the calls decides each tab's index. The layout is installed on
// the page here, ready for the section that fills it.
QWidget *tabPage(QTabWidget *tabs, const QString &caption)
{
    auto *p = new QWidget(tabs);
    new QVBoxLayout(p);
    tabs->addTab(p, caption);
    return p;
}

// The destination with the eight address fields of an address form or of a past order, whose members carry the
// page's own names.
template <class Fields> kv::intake::Destination withAddress(kv::intake::Destination d, const Fields &f)
{
    // d is a copy of the caller's destination, so fields outside these eight, such as area7 and
    // addr8, keep the values they had.
    d.name = f.CTE_ADDR_NAME;
    d.lotAddress = f.CTE_ADDR_NAME_OLD;
    d.roadAddress = f.CTE_ADDR_NAME_NEW;
    d.mapX = f.CTE_CU_MAP_X;
    d.mapY = f.CTE_CU_MAP_Y;
    d.detail = f.CM_ADDR_DETAIL;
    d.address = f.CTE_ADDR1;
    d.fullAddress = f.CTE_ADDR1_hint;
    return d;
}

} // namespace

TFRM_ACCEPT::TFRM_ACCEPT(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRM_ACCEPT"));
    FLoading = false;
    // The sections exist before the layout places their controls; each binds its handlers once the
    // controls it reaches are built, in this order.
    kv::intake::RemarksLinks remarksLinks;
    remarksLinks.page = this;
    // Evaluated at each call, so a page built as a new order answers correctly once it is opened
    // to modify one.
    remarksLinks.modifying = [this] { return GI_GUBUN != 0; };
    remarksLinks.fromPastOrders = [this] { return GI_ORD == 2; };
    m_remarks = new kv::intake::RemarksPanel(this, remarksLinks);
    m_stores = new kv::intake::StoreListPanel(this, storeListLinks());
    // The links made here refer to sections that do not exist yet, such as the addresses. That
    // works because their lambdas fetch the section only when they run; a section must not call
    // them from its constructor if they lead to a later one.
    m_conditions = new kv::intake::DeliveryConditionsPanel(this, conditionsLinks());
    m_addresses = new kv::intake::AddressPanel(this, addressLinks());
    m_loadedOrder = new kv::intake::LoadedOrderPanel(this, loadedOrderLinks());
    m_appOrder = new kv::intake::AppOrderPanel(this, appOrderLinks());
    m_menuBoard = new kv::intake::MenuBoardPanel(this, menuBoardLinks());
    m_statusActions = new kv::intake::StatusActionsPanel(this, statusActionsLinks());
    m_money = new kv::intake::MoneyPanel(this, moneyLinks());
    m_goods = new kv::intake::GoodsPanel(this, goodsLinks());
    m_customer = new kv::intake::CustomerPanel(this, customerLinks());
    // Needs all sections created, since it calls into each of them except the app order, whose
    // panel is built right after it inside cxGroupBox23.
    buildLayout();
    appOrder()->buildAppOrderPanel(cxGroupBox23);
    customer()->bindCustomerArea();
    conditions()->bindDeliveryConditions();
    remarks()->bind({customer()->area(), conditions()->feeBreakdown(), cxPageControl1});
    addresses()->bindAddressSearch();
    addresses()->bindAddressLists();
    kv::intake::installPageWheelRouter(this); // the wheel moves the page's long lists (wheelroute.h)
    conditions()->showFeeWord();
    bindSaveButtons();
    customer()->bindPastAddressPanel();
    goods()->bindBasket();
    // The amount boxes belong to the goods section and are passed to the money section here, so
    // this has to follow buildLayout, which builds the goods box.
    money()->bindPayment(goods()->amountBoxes());
    goods()->bindMenuPop();
    statusActions()->buildStatusActions();
    // The left column is never narrower than its controls (none is cut or hidden behind a sideways scroll
    // bar); it scrolls only up and down, and the page's tabs take the rest of the width.
    if (auto *leftScroll = findChild<QScrollArea *>(QStringLiteral("pnlLeftColumnScroll")))
        kv::keepWholeWidth(leftScroll);
}

void TFRM_ACCEPT::buildLayout()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    // Both columns scroll when the window is smaller than they want, so the page never makes the main
    // window bigger than the screen.
    auto *leftPanel = named<QWidget>(this, "pnlLeftColumn");
    auto *left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    root->addWidget(scrolling(this, leftPanel), 2);

    // The goods box is the only item of this column with a stretch, so it takes the spare height.
    left->addWidget(goods()->buildGoodsBox(this), 1);

    // Order conditions.
    cxGroupBox23 = named<QGroupBox>(this, "cxGroupBox23");
    auto *cond = new QFormLayout(cxGroupBox23);
    cxGroupBox17 = named<QGroupBox>(cxGroupBox23, "cxGroupBox17");
    auto *storeRow = new QHBoxLayout(cxGroupBox17);
    CTE_ST_NO = edit(cxGroupBox17, "CTE_ST_NO", true);
    // Hidden from the user, yet its text is the store number that the fee inputs and the customer
    // section read.
    CTE_ST_NO->hide();
    CTE_ST_NAME = edit(cxGroupBox17, "CTE_ST_NAME", true);
    CCB_O3 = named<QComboBox>(cxGroupBox17, "CCB_O3");
    storeRow->addWidget(CTE_ST_NO);
    storeRow->addWidget(CTE_ST_NAME, 2);
    storeRow->addWidget(CCB_O3, 1);
    cond->addRow(QStringLiteral("발주가맹점"), cxGroupBox17);

    auto *kindRow = new QWidget(cxGroupBox23);
    auto *kindLayout = new QHBoxLayout(kindRow);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->buildServiceKinds(kindRow, kindLayout);
    cond->addRow(QStringLiteral("서비스"), kindRow);

    auto *feeRow = new QWidget(cxGroupBox23);
    auto *feeLayout = new QHBoxLayout(feeRow);
    feeLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->buildFeeRow(feeRow, feeLayout);
    cond->addRow(feeRow);

    auto *timeRow = new QWidget(cxGroupBox23);
    auto *timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    // The same-day view names its customer here, in the cooking time's place (proc_SameDayViewSet).
    conditions()->buildTimeRow(timeRow, timeLayout, customer()->buildSameDayName(timeRow));
    cond->addRow(timeRow);

    auto *disRow = new QWidget(cxGroupBox23);
    auto *disLayout = new QHBoxLayout(disRow);
    disLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->buildDistanceRow(disRow, disLayout);
    disLayout->addStretch();
    cond->addRow(QStringLiteral("거리"), disRow);
    left->addWidget(cxGroupBox23);
    // The store's box inside the conditions' rows takes no margins of its own (nor do the section's): the
    // column shows 특이사항 at the size the console opens with.
    cxGroupBox17->layout()->setContentsMargins(4, 1, 4, 1);
    cond->setVerticalSpacing(2);
    cond->setContentsMargins(6, 4, 6, 4);

    QWidget *breakdown = conditions()->buildFeeBreakdown(this);
    // The fee's breakdown opens over the foot of the goods list, outside the column's layout: opening it as
    // the fee comes in never moves the amounts and the customer's fields under the user's typing.
    breakdown->setParent(goods()->goodsBox());
    // setParent alone hides the widget only until its new parent is shown; the explicit hide keeps
    // it closed until something opens it.
    breakdown->hide();
    // Comes after setParent, because the overlay watches the parent found at construction. The
    // object belongs to breakdown, so the pointer need not be kept.
    new BottomOverlay(breakdown, kFeeBreakdownHeight);

    // Amounts and the new-order buttons.
    cxGroupBox24 = named<QGroupBox>(this, "cxGroupBox24");
    auto *amounts = new QHBoxLayout(cxGroupBox24);
    amounts->setContentsMargins(6, 3, 6, 3);
    money()->buildPayKinds(cxGroupBox24, amounts);
    left->addWidget(cxGroupBox24);
    lbHideLockTime = new kv::CoverLabel(conditions()->lockTimeControls(), QStringLiteral("lbHideLockTime"));
    lbHideReadyCTH = new kv::CoverLabel(conditions()->readyAfterDispatchControls(), QStringLiteral("lbHideReadyCTH"));
    // Asked for only after buildPayKinds has run, since the cover is laid over these very buttons.
    const kv::intake::PayKindButtons payKinds = money()->payKindButtons();
    lbHidePayed = new kv::CoverLabel({payKinds.card, payKinds.cash, payKinds.prepaid}, QStringLiteral("lbHidePayed"));

    CGB_ACC = named<QGroupBox>(this, "CGB_ACC");
    auto *acc = new QHBoxLayout(CGB_ACC);
    acc->setContentsMargins(6, 3, 6, 3);
    btnOrdSaveReady = named<QPushButton>(CGB_ACC, "btnOrdSaveReady");
    btnOrdSaveReady->setText(QStringLiteral("배달요청"));
    CBT_CLOSE = named<QPushButton>(CGB_ACC, "CBT_CLOSE");
    CBT_CLOSE->setText(QStringLiteral("닫기"));
    acc->addWidget(btnOrdSaveReady);
    acc->addWidget(CBT_CLOSE);
    left->addWidget(CGB_ACC);
    // Closing goes through closeAsked rather than straight to proc_Close_Page, so unsaved input is
    // not dropped without a question.
    connect(CBT_CLOSE, &QPushButton::clicked, this, [this] { closeAsked(); });

    // Customer area.
    QFormLayout *cust = customer()->buildCustomerArea(this);
    QWidget *custArea = customer()->area();
    addresses()->buildAddressRows(custArea, cust);
    remarks()->buildRemarksBox(custArea, cust);
    // Hidden address parts and coordinates.
    auto *hidden = new QWidget(custArea);
    // Hiding the container hides every field in it, while the fields still hold text that other
    // code reads and writes.
    hidden->hide();
    auto *hl = new QHBoxLayout(hidden);
    addresses()->buildHiddenFields(hidden, hl);
    // Each entry pairs the address of a page member with its object name, and the loop stores the
    // new field through that address. Another hidden field needs only another entry.
    for (auto [slot, name] : std::initializer_list<std::pair<QLineEdit **, const char *>>{
             {&CTE_ORD_NO, "CTE_ORD_NO"},
             {&edtShareGroup, "edtShareGroup"},
         }) {
        *slot = edit(hidden, name);
        hl->addWidget(*slot);
    }
    customer()->buildHiddenFields(hidden, hl);
    cust->setVerticalSpacing(2);
    cust->setContentsMargins(6, 4, 6, 4);
    left->addWidget(custArea);

    // The page's own tabs, on the right.
    cxPageControl1 = named<QTabWidget>(this, "cxPageControl1");
    cxPageControl1->setTabPosition(QTabWidget::West);
    root->addWidget(scrolling(this, cxPageControl1), 3);

    // The tab order from here on is fixed: 0 stores, 1 delivery groups, 2 customer, 3 address
    // names, 4 menu board, 5 history, 6 money, 7 assigned dispatch, 8 all remarks. pageTabChanged
    // and the links use some of these numbers, so a page inserted in between shifts their meaning.
    stores()->buildStoreTab(tabPage(cxPageControl1, QStringLiteral("  발주가맹점  ")));

    QWidget *t1 = tabPage(cxPageControl1, QStringLiteral("발주배송그룹"));
    conditions()->buildGroupTab(t1);

    QWidget *t2 = tabPage(cxPageControl1, QStringLiteral("  고객정보  "));
    // The delivery conditions create these two captions on the customer tab and the customer
    // section then places them, so this call must come first.
    const auto [appMember, appVerified] = conditions()->buildAppCaptions(t2);
    customer()->buildRecordTab(t2, appMember, appVerified);

    addresses()->buildAddressTab(tabPage(cxPageControl1, QStringLiteral("  주소명칭  ")));

    menuBoard()->buildMenuBoard(tabPage(cxPageControl1, QStringLiteral("메뉴판")));
    QWidget *t5 = tabPage(cxPageControl1, QStringLiteral("상세이력"));
    statusActions()->buildStatusPanel(t5);
    loadedOrder()->buildHistoryPanel(t5);
    money()->buildMoneyTab(tabPage(cxPageControl1, QStringLiteral("머니송금")));
    tabPage(cxPageControl1, QStringLiteral("지정배차"));
    QWidget *t8 = tabPage(cxPageControl1, QStringLiteral("특이사항 모두 보기"));
    remarks()->buildMemos(t8, custArea, cust);
    // The wide pages (address names, history) scroll when in front instead of narrowing the others.
    kv::sizeTabsToCurrentPage(cxPageControl1);

    // Every change and click of the page's tabs runs the tab handler.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int i) { pageTabChanged(i); });
    // currentChanged is silent when the tab in front is clicked again, so that case is caught
    // here. tabBarClicked comes before the switch: with tab 3 in front, a click on 3 runs the
    // handler here, while a click on 4 fails the test and runs it once through currentChanged.
    connect(cxPageControl1, &QTabWidget::tabBarClicked, this, [this](int i) {
        if (i == cxPageControl1->currentIndex())
            pageTabChanged(i);
    });
}

void TFRM_ACCEPT::pageTabChanged(int index)
{
    // Code that switches tabs without wanting the loads and popups below sets this flag to 1
    // around the switch.
    if (cxPageControl1Tag == 1)
        return;
    // The address and menu tabs close the past-address panel before their own action runs. The
    // delivery group, address and menu tabs are matched by index, the money tab by its widget, so
    // that one may move without a change here.
    if (index == 3 || index == 4)
        customer()->hidePastAddresses();
    // The delivery-group tab shows the groups' current delay and surcharge; the address tab offers the
    // address search.
    if (index == 1)
        conditions()->proc_Filter_Dvry_Grp();
    else if (index == 3)
        addresses()->proc_Open_Addr_Pop();
    else if (index == 4)
        menuBoard()->showMenuTab();
    else if (cxPageControl1->widget(index) == money()->moneyTab())
        money()->procCheckDeposit();
}

void TFRM_ACCEPT::showBalances(qint64 cashLessOutstanding, qint64 free)
{
    money()->showBalances(cashLessOutstanding, free);
}

void rebuildCancelMenu(QMenu *menu, const QList<QPair<QString, QString>> &reasons, QObject *context,
                       const std::function<void(QAction *)> &onClick)
{
    // A missing menu is accepted and nothing happens.
    if (!menu)
        return;
    // Deletes the actions the menu owns together with their connections, so repeated rebuilds do
    // not pile up handlers.
    menu->clear();
    for (const auto &[caption, code] : reasons) {
        bool ok = false;
        const int tag = code.toInt(&ok);
        QAction *a = menu->addAction(caption);
        // The tag is what the click handler reads back from the action: code "12" gives 12, while
        // "" or "A1" is no number and gives 1001.
        a->setData(ok ? tag : 1001);
        // The lambda holds its own copy of onClick, so the caller's function object may be gone by
        // the time of the click. When context is destroyed the connection ends with it.
        QObject::connect(a, &QAction::triggered, context, [a, onClick] { onClick(a); });
    }
}

// Connects the fee and delivery conditions with the address, the customer and the page's order
// state.
kv::intake::ConditionsLinks TFRM_ACCEPT::conditionsLinks()
{
    kv::intake::ConditionsLinks l;
    l.page = this;
    // Fills only the part of the fee inputs that lies outside the conditions section: the store,
    // the destination and the customer's order count. It is read afresh on each call, so a changed
    // address counts in the next request.
    l.destination = [this](kv::intake::FeeInputs &in) {
        const kv::intake::Destination d = addresses()->destination();
        in.stNo = CTE_ST_NO->text();
        in.cuMapY = d.mapY;
        in.cuMapX = d.mapX;
        in.addrOld = d.lotAddress;
        in.detail = d.detail;
        in.addrNew = d.roadAddress;
        in.area7 = d.area7;
        in.addr8 = d.addr8;
        in.ordCount = customer()->orderCount();
    };
    l.orderStatus = [this] { return GS_ST_CD; };
    l.workCode = [this] { return GS_WK_CODE; };
    // -1 stands for no chosen store.
    l.storeRow = [this] { return cxGroupBox17Tag; };
    l.modifying = [this] { return GI_GUBUN != 0; };
    // The counterpart of withAddress: what is copied out here can be put back through showAddress.
    // A field added to one has to be added to the other, or it is lost on the way.
    l.shownAddress = [this] {
        const kv::intake::Destination d = addresses()->destination();
        kv::intake::AddressFields f;
        f.CTE_ADDR_NAME = d.name;
        f.CTE_ADDR_NAME_OLD = d.lotAddress;
        f.CTE_ADDR_NAME_NEW = d.roadAddress;
        f.CTE_CU_MAP_X = d.mapX;
        f.CTE_CU_MAP_Y = d.mapY;
        f.CM_ADDR_DETAIL = d.detail;
        f.CTE_ADDR1 = d.address;
        f.CTE_ADDR1_hint = d.fullAddress;
        return f;
    };
    l.showAddress = [this](const kv::intake::AddressFields &f) {
        // Starts from the current destination, so whatever AddressFields does not carry survives
        // the change.
        addresses()->setDestination(withAddress(addresses()->destination(), f));
    };
    l.hidePastAddresses = [this] { customer()->hidePastAddresses(); };
    l.showPastAddresses = [this] { customer()->showPastAddresses(); };
    // These two are pointers to the page's own members, so the section and the page share one
    // value instead of holding copies.
    l.feeRequestsAllowed = &GB_CAL_CHARGE;
    l.lastFeeRequest = &GS_DELIVERY_CHARGE;
    return l;
}

kv::intake::MoneyLinks TFRM_ACCEPT::moneyLinks()
{
    kv::intake::MoneyLinks l;
    l.orderNo = [this] { return CTE_ORD_NO->text(); };
    // GI_GUBUN is 0 or 1, so this test and the != 0 used in other links give the same answer.
    l.modifying = [this] { return GI_GUBUN == 1; };
    l.recharge = [this] { goods()->proc_Charge(); };
    l.showMenuPop = [this] { goods()->proc_Show_Menu_Pop(); };
    l.customerMoney = [this] { return customer()->moneyBalance(); };
    // Index 2 is the customer tab. The switch also runs pageTabChanged, unless the tabs are quiet.
    l.showPrepaidTab = [this] { cxPageControl1->setCurrentIndex(2); };
    return l;
}

kv::intake::CustomerLinks TFRM_ACCEPT::customerLinks()
{
    kv::intake::CustomerLinks l;
    l.page = this;
    l.storeNo = [this] { return CTE_ST_NO->text(); };
    l.storesListed = [this] { return !stores()->storeRows().isEmpty(); };
    l.modifying = [this] { return GI_GUBUN != 0; };
    // The destination must be set before the fee is worked out, because the fee inputs read it
    // back from the address section; the other way round the fee would be that of the previous
    // address.
    l.takeAddress = [this](const kv::intake::PastAddress &a) {
        addresses()->setDestination(withAddress(addresses()->destination(), a));
        conditions()->proc_Delivery_Charge(false);
    };
    l.clearAddress = [this] {
        // Works on a copy and sets it once, so the address section receives one finished change.
        // The eight fields are those withAddress fills; area7 and addr8 are not touched.
        kv::intake::Destination d = addresses()->destination();
        for (QString *f :
             {&d.name, &d.address, &d.fullAddress, &d.lotAddress, &d.roadAddress, &d.mapX, &d.mapY, &d.detail})
            f->clear();
        addresses()->setDestination(d);
    };
    // Drops what is remembered of the previous address as well as its fee: the parked address, the
    // detail text kept by the page, and the fee itself.
    l.forgetFee = [this] {
        conditions()->forgetParkedAddress();
        strDetailAddr.clear();
        conditions()->forgetDeliveryFee();
    };
    l.showAddressLists = [this] { addresses()->showListsTab(); };
    l.openAddressPopup = [this] { addresses()->proc_Open_Addr_Pop(); };
    l.showPageTab = [this](int index) { cxPageControl1->setCurrentIndex(index); };
    // Selects by widget, for callers that hold the page itself and need not know its index.
    l.showPageTabOf = [this](QWidget *tab) { cxPageControl1->setCurrentWidget(tab); };
    l.focusAddressDetail = [this] { addresses()->takeDetailCaret(true); };
    return l;
}

kv::intake::GoodsLinks TFRM_ACCEPT::goodsLinks()
{
    kv::intake::GoodsLinks l;
    l.page = this;
    l.storeRow = [this] { return cxGroupBox17Tag; };
    l.delivery = [this] { return conditions()->isDelivery(); };
    // Blanks do not count as a verification: "  " gives false, any other text gives true.
    l.adultVerified = [this] { return !customer()->adultVerifiedOn().trimmed().isEmpty(); };
    l.modifying = [this] { return GI_GUBUN == 1; };
    // Goods changes on a modified order are remembered in the page, outside the goods section.
    l.goodsTouched = [this] { GB_GOODS = true; };
    l.prepaidDown = [this] { return money()->isPrepaid(); };
    l.goodsHistory = [this] { return customer()->goodsHistory(); };
    // A function and not a plain pointer, because these links are made before buildLayout creates
    // the tab widget; a pointer taken now would stay null.
    l.pageTabs = [this] { return cxPageControl1; };
    l.tabsQuiet = [this] { return cxPageControl1Tag == 1; };
    l.hideMenuBoardNotice = [this] { menuBoard()->hideGoodsGroups(); };
    l.openMenuPop = [this] {
        // The popup is created at its first opening and then reused through one global pointer, by
        // other pages too. That is why openFor is told which page is asking.
        if (!FRM_ACP_MENU_POP)
            FRM_ACP_MENU_POP = new TFRM_ACP_MENU_POP;
        return FRM_ACP_MENU_POP->openFor(this);
    };
    return l;
}

// Valid rows run from 0 to size - 1: with three stores, 2 gives a record, while 3 and -1 give
// null, which callers must check. The pointer leads into ST_LIST itself, so fetch it again after
// the list has changed instead of keeping it.
const TST_LIST *TFRM_ACCEPT::currentStore() const
{
    return cxGroupBox17Tag >= 0 && cxGroupBox17Tag < ST_LIST.size() ? &ST_LIST.at(cxGroupBox17Tag) : nullptr;
}
