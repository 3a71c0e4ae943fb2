// Opening (new order, incoming call, modify), the rights of a modified order and closing of the page.
#include "intake/page/frm_accept.h"
#include "intake/page/frm_acp.h"
#include "intake/page/intakerules.h"
#include "intake/page/intakeservices.h"
#include "intake/page/openingguard.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "session/lists/storelists.h"
#include "widgets/snapshot.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QTabBar>
#include <QThread>

namespace {

void settle(QWidget *w)
{
    w->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(10);
}

} // namespace

void TFRM_ACCEPT::commonReset(bool fromCall)
{
    settle(this);
    // Service kind and cooking time.
    conditions()->resetServiceKind();
    for (kv::CoverLabel *cover : {lbHideLockTime, lbHideReadyCTH, lbHidePayed})
        cover->setCovering(false);
    // Page state. A reading still due after an earlier lost save belongs to that save's caller and order: the
    // page opened again (by "접수" or by the next call) saves its own order.
    m_orderWatch = {};
    GS_ST_CD.clear();
    GS_WK_CODE.clear();
    GS_GOODS.clear();
    GS_DELIVERY_CHARGE.clear();
    GS_ADDR_SEARCH.clear();
    GS_ADDR_CLICK.clear();
    strDetailAddr.clear();
    GB_GOODS = false;
    loadedOrder()->resetLoadedView();
    // Store list and order paths.
    stores()->clearSearch();
    stores()->proc_InitStGrid();
    proc_Set_Ord_Path(QString());
    // Customer, address and search fields.
    addresses()->setDestination({});
    addresses()->clearSearch();
    remarks()->clearRemark();
    // The customer's record and lists; a call's number stays with the page it opened.
    customer()->clearCustomer(fromCall);
    if (!fromCall)
        remarks()->clearMemos();
    goods()->resetGoods();
    // The fee, distance and group names, and the captions; the cooking time back in its place (a same-day
    // page puts the customer's name there again).
    conditions()->resetFeeShown();
    customer()->showSameDayName(false);
    // Lists: past orders and address results; the lot-number keypad and the consonant list.
    addresses()->resetLists(fromCall);
    CGB_ACC->setVisible(false);
    statusActions()->hideStatusActionPanels();
    statusActions()->proc_Set_Btn_Enable(true);
}

void TFRM_ACCEPT::proc_Init()
{
    FSELECT_ST_CLOSE = true;
    orderDetailFailed = false;
    kv::intake::OpeningGuard guard(GB_LOAD, GB_CAL_CHARGE);
    commonReset(false);
    cxGroupBox23->setEnabled(true);
    appOrder()->leaveAppOrderView();
    customer()->area()->setVisible(true);
    addresses()->setDetailEnabled(true);
    remarks()->setRemarkEnabled(true);
    conditions()->resetFeeSupport();
    customer()->hidePastAddresses();
    customer()->showCallerPhone(false);
    money()->setPayKind(kv::intake::PayKind::Card);
    conditions()->setServiceKindEnabled(true);
    conditions()->proc_Set_Service_Kind();
    if (CCB_O3->currentIndex() < 0 && CCB_O3->count() > 0)
        CCB_O3->setCurrentIndex(0);
    // A store list of exactly one row selects it.
    if (stores()->storeRows().size() == 1) {
        const kv::intake::StoreRow &only = stores()->storeRows().first();
        CTE_ST_NAME->setText(only.name);
        CTE_ST_NO->setText(only.code);
        const int path = CCB_O3->findData(only.orderPath);
        if (path >= 0)
            CCB_O3->setCurrentIndex(path);
    }

    if (GI_GUBUN == 0) {
        CGB_ACC->setVisible(true);
        CTE_ORD_NO->clear();
        // Without a store of its own the page takes the first store of the list, never a code-only row the
        // board's orders added for a store the session did not load (no name, type or goods).
        if (CTE_ST_NO->text().size() != 7) {
            QString first;
            for (const TST_LIST &st : ST_LIST)
                if (!st.SHOP_TYPE.str().isEmpty()) {
                    first = st.ST_CODE.str();
                    break;
                }
            CTE_ST_NO->setText(first);
        }
        stores()->hintWhenNoneListed();
        loadStoreLists(CTE_ST_NO->text());
        proc_Set_Store_View();
        cxPageControl1->setTabVisible(0, true);
        for (int t : {5, 6, 7})
            cxPageControl1->setTabVisible(t, false);
        CCB_O3->setEnabled(true);
        GB_CAL_CHARGE = true;
        conditions()->proc_Delivery_Charge(false);
        if (USER_SET.ACC_START == 1)
            GB_LOAD = true;
        addresses()->proc_Open_Addr_Pop();
        cxPageControl1->setCurrentIndex(0);
    } else {
        // Modify mode: the page opens on the order's history.
        cxPageControl1->setTabVisible(0, false);
        for (int t : {5, 6, 7})
            cxPageControl1->setTabVisible(t, true);
        if (sOrderType != kv::intake::kAppOrderType) {
            if (!proc_Load_Order_Detail()) {
                // Nothing of the order to show or change: the opener closes the page again.
                orderDetailFailed = true;
                return;
            }
            loadedOrder()->proc_Load_Ord_Hist();
            money()->proc_Load_Send_Cash();
        } else {
            appOrder()->proc_Load_A2_Order();
            loadedOrder()->proc_Load_A2_Hist();
        }
        statusActions()->btnDvrySearchClick();
        cxPageControl1->setCurrentIndex(5);
        // An order of a store outside the user's list: conditions locked, phone read-only, no money transfer;
        // a delivery order opens on the designated dispatch.
        const bool own = gsl_StNo.contains(CTE_ST_NO->text());
        proc_SetEnable(own);
        if (!own) {
            statusActions()->applyForeignOrderButtons();
            customer()->showCallerPhone(true);
            cxPageControl1->setTabVisible(6, false);
            if (sOrderType == QLatin1String("1009")) {
                cxPageControl1->setCurrentIndex(5);
            } else if (conditions()->isDelivery()) {
                cxPageControl1->setTabVisible(7, true);
                cxPageControl1->setCurrentIndex(7);
            }
        }
        if (sOrderType == kv::intake::kSameDayOrderType)
            statusActions()->proc_SameDayViewSet();
        else if (sOrderType == kv::intake::kAppOrderType)
            appOrder()->proc_A2ORDERViewSet();
        if (GS_DELIVERY_CHARGE.isEmpty())
            conditions()->proc_Delivery_Charge(true);
        // Opened from the past orders: no status action.
        if (GI_ORD == 2)
            statusActions()->proc_Set_Btn_Enable(false);
    }
    settle(this);
    cxGroupBox24->hide();
    cxGroupBox24->show();
    addresses()->clearSearch();
    menuBoard()->resetMenuBoard();
    // "전체보기" stands out while any remark holds text.
    remarks()->markMemos();
    m_work.takeOpened();
}

void TFRM_ACCEPT::proc_Acc_init()
{
    {
        kv::intake::OpeningGuard guard(GB_LOAD, GB_CAL_CHARGE);
        commonReset(true);
        conditions()->showFeeControls();
        CGB_ACC->setVisible(true);
        CTE_ORD_NO->clear();
        loadStoreLists(CTE_ST_NO->text());
        proc_Set_Store_View();
        customer()->proc_Load_Customer();
        cxPageControl1->setTabVisible(0, true);
        for (int t : {5, 6, 7})
            cxPageControl1->setTabVisible(t, false);
        cxPageControl1->setCurrentIndex(1);
        CCB_O3->setEnabled(true);
        GB_CAL_CHARGE = true;
        conditions()->proc_Delivery_Charge(false);
        cxGroupBox24->hide();
        cxGroupBox24->show();
    }
    if (GS_DELIVERY_CHARGE.isEmpty())
        conditions()->proc_Delivery_Charge(true);
    m_work.takeOpened();
}

QStringList TFRM_ACCEPT::workSnapshot() const
{
    // The order's own fields: customer, address, remarks, memos and the typed amounts, and the goods lines.
    QStringList s = customer()->typedValues();
    s << addresses()->typedValues();
    s << remarks()->typedValues();
    s << goods()->typedValues();
    return s;
}

bool TFRM_ACCEPT::hasUnsavedWork() const
{
    return m_work.unsaved();
}

void TFRM_ACCEPT::closeAsked()
{
    m_work.closeAsked([this] { proc_Close_Page(); });
}

void TFRM_ACCEPT::proc_ReInitialization()
{
    proc_Init();
    FSELECT_ST_GOODS.clear();
}

void TFRM_ACCEPT::proc_SetEnable(bool enableFlag)
{
    cxGroupBox23->setEnabled(enableFlag);
    customer()->setPhoneEnabled(enableFlag);
    // The fee edit stays usable either way: without the rights it moves out of the locked conditions box
    // into the goods box.
    conditions()->placeFeeEdit(enableFlag, goods()->goodsBox());
    kv::intake::FeeSupportRights r;
    r.enableFlag = enableFlag;
    const QString kind = USER_INFO.USER_TYPE_CD.str();
    r.userKind = kind.isEmpty() ? QChar() : kind.front();
    for (const THD_LIST &hd : HD_LIST)
        if (hd.HD_CODE.str() == USER_INFO.USER_CODE.str()) {
            r.headOfficeFound = true;
            r.headOfficeAllows = hd.BR_MNG_ADD_PRICE_YN.str() == QLatin1String("Y");
            break;
        }
    r.grade1 = func_HasAuthGrade(1);
    r.firstDeliveryGroup = DVRY_GRP_INFO.isEmpty() ? QString() : DVRY_GRP_INFO.first().DVRY_TYPE_CD.str();
    r.status = GS_ST_CD;
    conditions()->allowFeeSupport(r);
}

void TFRM_ACCEPT::proc_Close_Page()
{
    ApplicationEvents1Tag = 0;
    CLB_TOTALTag = 0;
    kv::intake::closeHostedPage(this, Tag, GI_ORD, QStringLiteral("TFRM_ACCEPT"));
}

void TFRM_ACCEPT::loadStoreLists(const QString &stCode)
{
    if (stCode.isEmpty())
        return;
    addresses()->loadStoreFavourites(stCode);
    kv::proc_Goods2(stCode, false);
}
