// The chosen store on the intake page: what a picked store sets on every section (its view, cooking and lock
// times, frequent places, dong kind, goods groups, balances), the order-path combo, and the store list's links.
#include "intake/apporders/apporderpanel.h"
#include "intake/customer/addresspanel.h"
#include "intake/customer/customerpanel.h"
#include "intake/goods/goodspanel.h"
#include "intake/goods/menuboardpanel.h"
#include "intake/money/deliveryconditionspanel.h"
#include "intake/money/moneypanel.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"
#include "intake/page/intakerules.h"
#include "intake/status/statusactionspanel.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "session/settings/settings.h"

namespace {

// The edition's order-path exclusion value.
const QString kExcludedPathValue = QStringLiteral("3");

} // namespace

kv::intake::StoreListLinks TFRM_ACCEPT::storeListLinks()
{
    kv::intake::StoreListLinks l;
    l.storeNo = [this] { return CTE_ST_NO->text(); };
    l.preselect = [this](const QString &code, const QString &name) {
        CTE_ST_NAME->setText(name);
        CTE_ST_NO->setText(code);
    };
    l.goodsTaken = [this] { return !goods()->basket().isEmpty(); };
    l.pickStore = [this](const kv::intake::StoreRow &picked) {
        const kv::intake::StoreRow r = picked;
        // The destination stays: it is applied again for the new store.
        const TMSG_ADDR addr = addresses()->currentAddressRecord();
        const QString detail = addresses()->destination().detail;
        CTE_ST_NO->setText(r.code);
        const int path = CCB_O3->findData(r.orderPath);
        if (path >= 0)
            CCB_O3->setCurrentIndex(path);
        goods()->dropGoods(); // the goods of the other store are gone: so is their amount
        loadStoreLists(r.code);
        proc_Set_Store_View();
        customer()->proc_Load_Customer();
        addresses()->proc_Set_Addr_Data(addr);
        kv::intake::Destination d = addresses()->destination();
        d.detail = detail;
        addresses()->setDestination(d);
    };
    return l;
}

void TFRM_ACCEPT::proc_Set_Store_View()
{
    const qsizetype idx = gsl_StNo.indexOf(CTE_ST_NO->text());
    if (idx < 0 || idx >= ST_LIST.size()) {
        CTE_ST_NAME->clear();
        return;
    }
    const TST_LIST &st = ST_LIST[idx];
    CTE_ST_NAME->setText(st.ST_NAME);
    const int path = CCB_O3->findData(st.TEL_TYPE_CD.str());
    if (path >= 0)
        CCB_O3->setCurrentIndex(path);
    bool ok = false;
    int shop = st.SHOP_TYPE.str().toInt(&ok);
    if (!ok)
        shop = 1;
    if (shop == 1 || shop == 2 || shop == 3) {
        const bool delivery = shop == 1;
        conditions()->showStoreService(delivery);
        for (kv::CoverLabel *cover : {lbHideLockTime, lbHideReadyCTH, lbHidePayed})
            cover->setCovering(false);
        customer()->showSameDayName(false);
        money()->setPayKind(kv::intake::PayKind::Card);
        btnOrdSaveReady->setText(QStringLiteral("배달요청"));
        btnOrdSaveReady->setProperty("Tag", 2001);
    } else if (shop == 7) {
        statusActions()->proc_SameDayViewSet();
    }
    if (GI_GUBUN == 0 && CCB_O3->currentIndex() < 0 && CCB_O3->count() > 0)
        CCB_O3->setCurrentIndex(0);
    // Cooking time and lock time.
    CCB_LOCK_TIMETag = st.DVRY_LOCK_TIME;
    conditions()->showStoreTimes(st);
    if (shop >= 1 && shop <= 3) {
        cxLabel44Tag = conditions()->lockTimeIndex();
        conditions()->setStorePosition(st.ST_LNG_X.str(), st.ST_LAT_Y.str());
    }
    CTV_ADDR_GRPTag = int(idx);
    addresses()->fillFrequentPlaceGroups(st);
    // Dong kind of the store, set without running the radios' own handler.
    cxGroupBox36Tag = 1;
    addresses()->setDongKind(st.CRB_DONG != 0);
    cxGroupBox36Tag = 0;
    addresses()->proc_Fill_Dong_Grid();
    addresses()->proc_Load_Dong_List();
    if (shop >= 1 && shop <= 3) {
        const QString radius = kv::settings::settingsFile().ReadString(
            QStringLiteral("ST_") + st.ST_CODE.str(), QStringLiteral("LAST_DISTANCE"), QStringLiteral("5"));
        ST_LIST[idx].LAST_DISTANCE = radius;
        addresses()->setSearchRadius(ST_LIST[idx].LAST_DISTANCE.str());
    }
    cxGroupBox17Tag = int(idx);
    menuBoard()->fillGoodsGroups(appOrder()->isAppOrderView()); // an app or table order lists only the app-order groups
    conditions()->proc_Load_Dvry_Grp();
    conditions()->proc_Cooking_Time();
    // Balances are hidden from users below grade 2.
    money()->maskBalances(!func_HasAuthGrade(2));
    money()->transfer()->reset();
    money()->showCashAsPoints(st.WK_GOODS_PAY_TYPE.str() == QLatin1String("2"));
}

void TFRM_ACCEPT::proc_Set_Ord_Path(const QString &sOrdPathCd)
{
    CCB_O3->clear();
    const auto items = kv::intake::orderPathItems(COM_CODE_LIST, GI_GUBUN == 1, sOrdPathCd, kExcludedPathValue);
    for (const kv::intake::OrderPathItem &it : items) {
        CCB_O3->addItem(it.name, it.code);
        CCB_O3->setItemData(CCB_O3->count() - 1, it.tag, Qt::UserRole + 1);
    }
}
