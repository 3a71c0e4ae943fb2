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

std::array<TFRM_ACCEPT *, 5> FRM_ACP_LIST{};
std::array<TFRM_ACCEPT *, 1> FRM_MOD_LIST{};

namespace {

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

QTableView *grid(QWidget *parent, const char *name)
{
    auto *g = named<QTableView>(parent, name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// Keeps a widget over the foot of its parent, the parent's width less a margin, height fixed: placed
// whenever the parent is resized and whenever the widget shows.
class BottomOverlay : public QObject
{
public:
    BottomOverlay(QWidget *overlay, int height) : QObject(overlay), m_overlay(overlay), m_height(height)
    {
        overlay->parentWidget()->installEventFilter(this);
        overlay->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched == m_overlay && event->type() == QEvent::Show) ||
            (watched != m_overlay && event->type() == QEvent::Resize)) {
            const QWidget *host = m_overlay->parentWidget();
            const int h = qMin(m_height, host->height() / 2);
            m_overlay->setGeometry(4, host->height() - h - 4, qMax(0, host->width() - 8), h);
            m_overlay->raise();
        }
        return false;
    }

private:
    QWidget *m_overlay;
    int m_height;
};

constexpr int kFeeBreakdownHeight = 96;

// A frameless scroll area that shows content at its wanted size and scrolls when it has less room.
QScrollArea *scrolling(QWidget *parent, QWidget *content)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QWidget *tabPage(QTabWidget *tabs, const QString &caption)
{
    auto *p = new QWidget(tabs);
    new QVBoxLayout(p);
    tabs->addTab(p, caption);
    return p;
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
    remarksLinks.modifying = [this] { return GI_GUBUN != 0; };
    remarksLinks.fromPastOrders = [this] { return GI_ORD == 2; };
    m_remarks = new kv::intake::RemarksPanel(this, remarksLinks);
    m_stores = new kv::intake::StoreListPanel(this, storeListLinks());
    m_conditions = new kv::intake::DeliveryConditionsPanel(this, conditionsLinks());
    m_addresses = new kv::intake::AddressPanel(this, addressLinks());
    m_loadedOrder = new kv::intake::LoadedOrderPanel(this, loadedOrderLinks());
    m_appOrder = new kv::intake::AppOrderPanel(this, appOrderLinks());
    m_menuBoard = new kv::intake::MenuBoardPanel(this, menuBoardLinks());
    m_statusActions = new kv::intake::StatusActionsPanel(this, statusActionsLinks());
    m_money = new kv::intake::MoneyPanel(this, moneyLinks());
    m_goods = new kv::intake::GoodsPanel(this, goodsLinks());
    m_customer = new kv::intake::CustomerPanel(this, customerLinks());
    buildLayout();
    appOrder()->buildAppOrderPanel(cxGroupBox23);
    customer()->bindCustomerArea();
    conditions()->bindDeliveryConditions();
    connect(addresses()->CM_ADDR_DETAIL, &QLineEdit::editingFinished, conditions(),
            [this] { conditions()->proc_Delivery_Charge(false); });
    remarks()->bind({customer()->area(), conditions()->CGB_DVRY_CHARGE, cxPageControl1});
    addresses()->bindAddressSearch();
    addresses()->bindAddressLists();
    kv::intake::installPageWheelRouter(this); // the wheel moves the page's long lists (wheelroute.h)
    conditions()->showFeeWord();
    bindSaveButtons();
    customer()->bindPastAddressPanel();
    kv::onLeftRelease(conditions()->CLB_DIS, [this] { customer()->showPastAddresses(); });
    goods()->bindBasket();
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

    left->addWidget(goods()->buildGoodsBox(this), 1);

    // Order conditions.
    cxGroupBox23 = named<QGroupBox>(this, "cxGroupBox23");
    auto *cond = new QFormLayout(cxGroupBox23);
    cxGroupBox17 = named<QGroupBox>(cxGroupBox23, "cxGroupBox17");
    auto *storeRow = new QHBoxLayout(cxGroupBox17);
    CTE_ST_NO = edit(cxGroupBox17, "CTE_ST_NO", true);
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
    conditions()->cxGroupBox2 = named<QGroupBox>(kindRow, "cxGroupBox2");
    auto *k2 = new QHBoxLayout(conditions()->cxGroupBox2);
    conditions()->CRB_ORD = named<QRadioButton>(conditions()->cxGroupBox2, "CRB_ORD");
    conditions()->CRB_ORD->setText(QStringLiteral("배달"));
    conditions()->CRG_TAKEOUT = named<QRadioButton>(conditions()->cxGroupBox2, "CRG_TAKEOUT");
    conditions()->CRG_TAKEOUT->setText(QStringLiteral("테이크아웃"));
    k2->addWidget(conditions()->CRB_ORD);
    k2->addWidget(conditions()->CRG_TAKEOUT);
    conditions()->cxGroupBox13 = named<QGroupBox>(kindRow, "cxGroupBox13");
    auto *k13 = new QHBoxLayout(conditions()->cxGroupBox13);
    conditions()->rdoErrand = named<QRadioButton>(conditions()->cxGroupBox13, "rdoErrand");
    conditions()->rdoErrand->setText(QStringLiteral("편의점심부름"));
    k13->addWidget(conditions()->rdoErrand);
    conditions()->cxGroupBox13->hide();
    conditions()->pnlSameDay = named<QWidget>(kindRow, "pnlSameDay");
    conditions()->pnlSameDay->hide();
    kindLayout->addWidget(conditions()->cxGroupBox2);
    kindLayout->addWidget(conditions()->cxGroupBox13);
    kindLayout->addWidget(conditions()->pnlSameDay);
    cond->addRow(QStringLiteral("서비스"), kindRow);

    auto *feeRow = new QWidget(cxGroupBox23);
    auto *feeLayout = new QHBoxLayout(feeRow);
    conditions()->m_feeRow = feeRow;
    feeLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->cxLabel4 = named<QLabel>(feeRow, "cxLabel4");
    conditions()->cxLabel4->setText(QStringLiteral("배달료"));
    conditions()->CSE_DEL_FEE = named<QSpinBox>(feeRow, "CSE_DEL_FEE");
    conditions()->CSE_DEL_FEE->setRange(-9999999, 9999999);
    conditions()->CSE_DEL_FEE->setGroupSeparatorShown(true);
    conditions()->edAddPrice = named<QSpinBox>(feeRow, "edAddPrice");
    conditions()->edAddPrice->setRange(-9999999, 9999999);
    conditions()->edAddPrice->hide();
    conditions()->lbPenalty = named<QLabel>(feeRow, "lbPenalty");
    conditions()->lbPenalty->hide();
    conditions()->CCB_DEL_CNT = named<QComboBox>(feeRow, "CCB_DEL_CNT");
    for (int i = 1; i <= 10; ++i)
        conditions()->CCB_DEL_CNT->addItem(QString::number(i), QString::number(i));
    conditions()->CCB_O8 = named<QComboBox>(feeRow, "CCB_O8");
    conditions()->CCB_O8->hide();
    conditions()->cxLabel5 = named<QLabel>(feeRow, "cxLabel5");
    conditions()->cxLabel5->setText(QStringLiteral("건당\r\n관리비"));
    conditions()->CCE_BASE_FEE = edit(feeRow, "CCE_BASE_FEE", true);
    conditions()->lbServiceAddPrice = named<QLabel>(feeRow, "lbServiceAddPrice");
    conditions()->lbServiceAddPrice->setText(QStringLiteral("서비스구분"));
    conditions()->edSTAddPrice = edit(feeRow, "edSTAddPrice", true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             conditions()->cxLabel4, conditions()->CSE_DEL_FEE, conditions()->edAddPrice, conditions()->lbPenalty,
             conditions()->CCB_DEL_CNT, conditions()->CCB_O8, conditions()->cxLabel5, conditions()->CCE_BASE_FEE,
             conditions()->lbServiceAddPrice, conditions()->edSTAddPrice})
        feeLayout->addWidget(w);
    cond->addRow(feeRow);

    auto *timeRow = new QWidget(cxGroupBox23);
    auto *timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->lbMakeTime = named<QLabel>(timeRow, "lbMakeTime");
    conditions()->lbMakeTime->setText(QStringLiteral("조리시간"));
    conditions()->CCB_WAIT_TIME = named<QComboBox>(timeRow, "CCB_WAIT_TIME");
    conditions()->CCB_TAKEOUT_TIME = named<QComboBox>(timeRow, "CCB_TAKEOUT_TIME");
    conditions()->CCB_TAKEOUT_TIME->hide();
    conditions()->CCB_READ_TIME = named<QComboBox>(timeRow, "CCB_READ_TIME");
    conditions()->CCB_READ_TIME->hide();
    conditions()->CCB_ORG_COOKING_TIME = named<QComboBox>(timeRow, "CCB_ORG_COOKING_TIME");
    conditions()->CCB_ORG_COOKING_TIME->hide();
    // The same-day view names its customer here, in the cooking time's place (proc_SameDayViewSet).
    QLineEdit *sameDayName = customer()->buildSameDayName(timeRow);
    for (QComboBox *c : {conditions()->CCB_WAIT_TIME, conditions()->CCB_ORG_COOKING_TIME}) {
        for (int m : {0, 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120})
            c->addItem(m == 0 ? QStringLiteral("즉시") : QStringLiteral("%1분").arg(m), QString::number(m));
    }
    conditions()->CCB_WAIT_TIME->setCurrentIndex(conditions()->CCB_WAIT_TIME->findData(QStringLiteral("15")));
    conditions()->CCB_ORG_COOKING_TIME->setCurrentIndex(
        conditions()->CCB_ORG_COOKING_TIME->findData(QStringLiteral("10")));
    conditions()->lblDelay = named<QLabel>(timeRow, "lblDelay");
    conditions()->CLB_READY_CTH = named<QLabel>(timeRow, "CLB_READY_CTH");
    conditions()->CGB_READH_CTH = named<QGroupBox>(timeRow, "CGB_READH_CTH");
    auto *cth = new QHBoxLayout(conditions()->CGB_READH_CTH);
    conditions()->CBR_READY_CTH_N = named<QRadioButton>(conditions()->CGB_READH_CTH, "CBR_READY_CTH_N");
    conditions()->CBR_READY_CTH_N->setText(QStringLiteral("미사용"));
    conditions()->CBR_READY_CTH_Y = named<QRadioButton>(conditions()->CGB_READH_CTH, "CBR_READY_CTH_Y");
    conditions()->CBR_READY_CTH_Y->setText(QStringLiteral("사용"));
    cth->addWidget(conditions()->CBR_READY_CTH_N);
    cth->addWidget(conditions()->CBR_READY_CTH_Y);
    conditions()->lbLockTime = named<QLabel>(timeRow, "lbLockTime");
    conditions()->lbLockTime->setText(QStringLiteral("배달대행\r\nLOCK TIME"));
    conditions()->CCB_LOCK_TIME = named<QComboBox>(timeRow, "CCB_LOCK_TIME");
    for (QWidget *w : std::initializer_list<QWidget *>{
             conditions()->lbMakeTime, sameDayName, conditions()->CCB_WAIT_TIME, conditions()->CCB_TAKEOUT_TIME,
             conditions()->CCB_READ_TIME, conditions()->CCB_ORG_COOKING_TIME, conditions()->lblDelay,
             conditions()->CLB_READY_CTH, conditions()->CGB_READH_CTH, conditions()->lbLockTime,
             conditions()->CCB_LOCK_TIME})
        timeLayout->addWidget(w);
    cond->addRow(timeRow);

    auto *disRow = new QWidget(cxGroupBox23);
    auto *disLayout = new QHBoxLayout(disRow);
    disLayout->setContentsMargins(0, 0, 0, 0);
    conditions()->CLB_DIS = named<QLabel>(disRow, "CLB_DIS");
    conditions()->CLB_DIS->setText(QStringLiteral("0.000km"));
    conditions()->CTE_DIS = edit(disRow, "CTE_DIS", true);
    conditions()->CTE_DIS->hide();
    conditions()->CTE_ST_MAX_X = edit(disRow, "CTE_ST_MAX_X", true);
    conditions()->CTE_ST_MAX_X->hide();
    conditions()->CTE_ST_MAX_Y = edit(disRow, "CTE_ST_MAX_Y", true);
    conditions()->CTE_ST_MAX_Y->hide();
    disLayout->addWidget(conditions()->CLB_DIS);
    disLayout->addWidget(conditions()->CTE_DIS);
    disLayout->addWidget(conditions()->CTE_ST_MAX_X);
    disLayout->addWidget(conditions()->CTE_ST_MAX_Y);
    disLayout->addStretch();
    cond->addRow(QStringLiteral("거리"), disRow);
    left->addWidget(cxGroupBox23);
    // The boxes inside the conditions' rows take no margins of their own: the column shows 특이사항 at
    // the size the console opens with.
    for (QGroupBox *inner :
         {cxGroupBox17, conditions()->cxGroupBox2, conditions()->cxGroupBox13, conditions()->CGB_READH_CTH})
        inner->layout()->setContentsMargins(4, 1, 4, 1);
    cond->setVerticalSpacing(2);
    cond->setContentsMargins(6, 4, 6, 4);

    conditions()->CGB_DVRY_CHARGE = named<QGroupBox>(this, "CGB_DVRY_CHARGE");
    auto *breakdown = new QVBoxLayout(conditions()->CGB_DVRY_CHARGE);
    conditions()->CMM_DVRY_CHARGE = named<QPlainTextEdit>(conditions()->CGB_DVRY_CHARGE, "CMM_DVRY_CHARGE");
    conditions()->CMM_DVRY_CHARGE->setReadOnly(true);
    breakdown->addWidget(conditions()->CMM_DVRY_CHARGE);
    // The fee's breakdown opens over the foot of the goods list, outside the column's layout: opening it as
    // the fee comes in never moves the amounts and the customer's fields under the user's typing.
    conditions()->CGB_DVRY_CHARGE->setParent(goods()->goodsBox());
    conditions()->CGB_DVRY_CHARGE->hide();
    new BottomOverlay(conditions()->CGB_DVRY_CHARGE, kFeeBreakdownHeight);

    // Amounts and the new-order buttons.
    cxGroupBox24 = named<QGroupBox>(this, "cxGroupBox24");
    auto *amounts = new QHBoxLayout(cxGroupBox24);
    amounts->setContentsMargins(6, 3, 6, 3);
    money()->buildPayKinds(cxGroupBox24, amounts);
    left->addWidget(cxGroupBox24);
    lbHideLockTime =
        new kv::CoverLabel({conditions()->lbLockTime, conditions()->CCB_LOCK_TIME}, QStringLiteral("lbHideLockTime"));
    lbHideReadyCTH = new kv::CoverLabel({conditions()->CLB_READY_CTH, conditions()->CGB_READH_CTH},
                                        QStringLiteral("lbHideReadyCTH"));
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
    connect(CBT_CLOSE, &QPushButton::clicked, this, [this] { closeAsked(); });

    // Customer area.
    QFormLayout *cust = customer()->buildCustomerArea(this);
    QWidget *custArea = customer()->area();
    addresses()->cxLabel8 = named<QLabel>(custArea, "cxLabel8");
    addresses()->cxLabel8->setText(QStringLiteral("건물명칭"));
    addresses()->CTE_ADDR_NAME = edit(custArea, "CTE_ADDR_NAME");
    cust->addRow(addresses()->cxLabel8, addresses()->CTE_ADDR_NAME);
    addresses()->CTE_ADDR1 = edit(custArea, "CTE_ADDR1", true);
    cust->addRow(QStringLiteral("주소"), addresses()->CTE_ADDR1);
    addresses()->CTE_ADDR_NAME_OLD = edit(custArea, "CTE_ADDR_NAME_OLD", true);
    cust->addRow(QStringLiteral("지번"), addresses()->CTE_ADDR_NAME_OLD);
    addresses()->CTE_ADDR_NAME_NEW = edit(custArea, "CTE_ADDR_NAME_NEW", true);
    cust->addRow(QStringLiteral("도로명"), addresses()->CTE_ADDR_NAME_NEW);
    addresses()->CM_ADDR_DETAIL = edit(custArea, "CM_ADDR_DETAIL");
    cust->addRow(QStringLiteral("상세주소"), addresses()->CM_ADDR_DETAIL);
    remarks()->buildRemarksBox(custArea, cust);
    // Hidden address parts and coordinates.
    auto *hidden = new QWidget(custArea);
    hidden->hide();
    auto *hl = new QHBoxLayout(hidden);
    for (auto [slot, name] : std::initializer_list<std::pair<QLineEdit **, const char *>>{
             {&addresses()->CTE_AREA1, "CTE_AREA1"},
             {&addresses()->CTE_AREA2, "CTE_AREA2"},
             {&addresses()->CTE_AREA7, "CTE_AREA7"},
             {&addresses()->CTE_CU_ADDR_8, "CTE_CU_ADDR_8"},
             {&addresses()->CTE_CU_ADDR_9, "CTE_CU_ADDR_9"},
             {&addresses()->CTE_CU_ADDR_10, "CTE_CU_ADDR_10"},
             {&addresses()->CTE_CU_ADDR_11, "CTE_CU_ADDR_11"},
             {&addresses()->CTE_CU_ADDR_12, "CTE_CU_ADDR_12"},
             {&addresses()->CTE_CU_MAP_X, "CTE_CU_MAP_X"},
             {&addresses()->CTE_CU_MAP_Y, "CTE_CU_MAP_Y"},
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

    stores()->buildStoreTab(tabPage(cxPageControl1, QStringLiteral("  발주가맹점  ")));

    QWidget *t1 = tabPage(cxPageControl1, QStringLiteral("발주배송그룹"));
    conditions()->CTE_DVRY_NAME = edit(t1, "CTE_DVRY_NAME");
    conditions()->CTE_DVRY_TYPE_NAME = edit(t1, "CTE_DVRY_TYPE_NAME");
    conditions()->CTV_DVRY_TYPE = grid(t1, "CTV_DVRY_TYPE");
    t1->layout()->addWidget(conditions()->CTE_DVRY_NAME);
    t1->layout()->addWidget(conditions()->CTE_DVRY_TYPE_NAME);
    t1->layout()->addWidget(conditions()->CTV_DVRY_TYPE);

    QWidget *t2 = tabPage(cxPageControl1, QStringLiteral("  고객정보  "));
    conditions()->cxLabel23 = named<QLabel>(t2, "cxLabel23");
    conditions()->cxLabel23->setText(QStringLiteral("어플회원"));
    conditions()->cxLabel24 = named<QLabel>(t2, "cxLabel24");
    conditions()->cxLabel24->setText(QStringLiteral("어플인증일자"));
    customer()->buildRecordTab(t2, conditions()->cxLabel23, conditions()->cxLabel24);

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
    connect(cxPageControl1, &QTabWidget::tabBarClicked, this, [this](int i) {
        if (i == cxPageControl1->currentIndex())
            pageTabChanged(i);
    });
}

void TFRM_ACCEPT::pageTabChanged(int index)
{
    if (cxPageControl1Tag == 1)
        return;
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
    if (!menu)
        return;
    menu->clear();
    for (const auto &[caption, code] : reasons) {
        bool ok = false;
        const int tag = code.toInt(&ok);
        QAction *a = menu->addAction(caption);
        a->setData(ok ? tag : 1001);
        QObject::connect(a, &QAction::triggered, context, [a, onClick] { onClick(a); });
    }
}

kv::intake::ConditionsLinks TFRM_ACCEPT::conditionsLinks()
{
    kv::intake::ConditionsLinks l;
    l.destination = [this](kv::intake::FeeInputs &in) {
        const auto *a = addresses();
        in.stNo = CTE_ST_NO->text();
        in.cuMapY = a->CTE_CU_MAP_Y->text();
        in.cuMapX = a->CTE_CU_MAP_X->text();
        in.addrOld = a->CTE_ADDR_NAME_OLD->text();
        in.detail = a->CM_ADDR_DETAIL->text();
        in.addrNew = a->CTE_ADDR_NAME_NEW->text();
        in.area7 = a->CTE_AREA7->text();
        in.addr8 = a->CTE_CU_ADDR_8->text();
        in.ordCount = customer()->orderCount();
    };
    l.orderStatus = [this] { return GS_ST_CD; };
    l.workCode = [this] { return GS_WK_CODE; };
    l.storeRow = [this] { return cxGroupBox17Tag; };
    l.modifying = [this] { return GI_GUBUN != 0; };
    l.shownAddress = [this] {
        const auto *a = addresses();
        kv::intake::AddressFields f;
        f.CTE_ADDR_NAME = a->CTE_ADDR_NAME->text();
        f.CTE_ADDR_NAME_OLD = a->CTE_ADDR_NAME_OLD->text();
        f.CTE_ADDR_NAME_NEW = a->CTE_ADDR_NAME_NEW->text();
        f.CTE_CU_MAP_X = a->CTE_CU_MAP_X->text();
        f.CTE_CU_MAP_Y = a->CTE_CU_MAP_Y->text();
        f.CM_ADDR_DETAIL = a->CM_ADDR_DETAIL->text();
        f.CTE_ADDR1 = a->CTE_ADDR1->text();
        f.CTE_ADDR1_hint = a->CTE_ADDR1->toolTip();
        return f;
    };
    l.showAddress = [this](const kv::intake::AddressFields &f) {
        auto *a = addresses();
        a->CTE_ADDR_NAME->setText(f.CTE_ADDR_NAME);
        a->CTE_ADDR_NAME_OLD->setText(f.CTE_ADDR_NAME_OLD);
        a->CTE_ADDR_NAME_NEW->setText(f.CTE_ADDR_NAME_NEW);
        a->CTE_CU_MAP_X->setText(f.CTE_CU_MAP_X);
        a->CTE_CU_MAP_Y->setText(f.CTE_CU_MAP_Y);
        a->CM_ADDR_DETAIL->setText(f.CM_ADDR_DETAIL);
        a->CTE_ADDR1->setText(f.CTE_ADDR1);
        a->CTE_ADDR1->setToolTip(f.CTE_ADDR1_hint);
    };
    l.hidePastAddresses = [this] { customer()->hidePastAddresses(); };
    l.feeRequestsAllowed = &GB_CAL_CHARGE;
    l.lastFeeRequest = &GS_DELIVERY_CHARGE;
    return l;
}

kv::intake::MoneyLinks TFRM_ACCEPT::moneyLinks()
{
    kv::intake::MoneyLinks l;
    l.orderNo = [this] { return CTE_ORD_NO->text(); };
    l.modifying = [this] { return GI_GUBUN == 1; };
    l.recharge = [this] { goods()->proc_Charge(); };
    l.showMenuPop = [this] { goods()->proc_Show_Menu_Pop(); };
    l.customerMoney = [this] { return customer()->moneyBalance(); };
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
    l.takeAddress = [this](const kv::intake::PastAddress &a) {
        auto *d = addresses();
        d->CTE_ADDR_NAME->setText(a.CTE_ADDR_NAME);
        d->CTE_ADDR1->setText(a.CTE_ADDR1);
        d->CTE_ADDR1->setToolTip(a.CTE_ADDR1_hint);
        d->CM_ADDR_DETAIL->setText(a.CM_ADDR_DETAIL);
        d->CTE_CU_MAP_X->setText(a.CTE_CU_MAP_X);
        d->CTE_CU_MAP_Y->setText(a.CTE_CU_MAP_Y);
        d->CTE_ADDR_NAME_OLD->setText(a.CTE_ADDR_NAME_OLD);
        d->CTE_ADDR_NAME_NEW->setText(a.CTE_ADDR_NAME_NEW);
        conditions()->proc_Delivery_Charge(false);
    };
    l.clearAddress = [this] {
        auto *d = addresses();
        for (QLineEdit *e : {d->CTE_ADDR_NAME, d->CTE_ADDR1, d->CTE_ADDR_NAME_OLD, d->CTE_ADDR_NAME_NEW,
                             d->CTE_CU_MAP_X, d->CTE_CU_MAP_Y, d->CM_ADDR_DETAIL}) {
            e->clear();
            e->setToolTip(QString());
        }
    };
    l.forgetFee = [this] {
        conditions()->m_parkedAddress.clear();
        strDetailAddr.clear();
        conditions()->forgetDeliveryFee();
    };
    l.showAddressLists = [this] { addresses()->cxPageControl2->setCurrentIndex(2); };
    l.openAddressPopup = [this] { addresses()->proc_Open_Addr_Pop(); };
    l.showPageTab = [this](int index) { cxPageControl1->setCurrentIndex(index); };
    l.showPageTabOf = [this](QWidget *tab) { cxPageControl1->setCurrentWidget(tab); };
    l.focusAddressDetail = [this] {
        addresses()->CM_ADDR_DETAIL->setFocus();
        addresses()->CM_ADDR_DETAIL->end(false);
    };
    return l;
}

kv::intake::GoodsLinks TFRM_ACCEPT::goodsLinks()
{
    kv::intake::GoodsLinks l;
    l.page = this;
    l.storeRow = [this] { return cxGroupBox17Tag; };
    l.delivery = [this] { return conditions()->CRB_ORD->isChecked(); };
    l.adultVerified = [this] { return !customer()->adultVerifiedOn().trimmed().isEmpty(); };
    l.modifying = [this] { return GI_GUBUN == 1; };
    l.goodsTouched = [this] { GB_GOODS = true; };
    l.prepaidDown = [this] { return money()->isPrepaid(); };
    l.goodsHistory = [this] { return customer()->goodsHistory(); };
    l.pageTabs = [this] { return cxPageControl1; };
    l.tabsQuiet = [this] { return cxPageControl1Tag == 1; };
    l.hideMenuBoardNotice = [this] { menuBoard()->hideGoodsGroups(); };
    l.openMenuPop = [this] {
        if (!FRM_ACP_MENU_POP)
            FRM_ACP_MENU_POP = new TFRM_ACP_MENU_POP;
        return FRM_ACP_MENU_POP->openFor(this);
    };
    return l;
}

const TST_LIST *TFRM_ACCEPT::currentStore() const
{
    return cxGroupBox17Tag >= 0 && cxGroupBox17Tag < ST_LIST.size() ? &ST_LIST.at(cxGroupBox17Tag) : nullptr;
}
