#include "orders/delivery/ordermodel.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "orders/delivery/orderrecords.h"

#include <QVarLengthArray>

#include <algorithm>

namespace kv::orders {

namespace {

struct RawColumn
{
    ColId id;
    const char *name;
    const char *caption;
    bool system;
};

// The live grid's columns in design order.
const RawColumn kLive[] = {
    {ColId::TODAY_ALL_NO, "CTV_MAIN_TODAY_ALL_NO", "당일접수번호", false},
    {ColId::CHK, "CTV_MAIN_CHK", "", false},
    {ColId::TODAY_NO, "CTV_MAIN_TODAY_NO", "매장별순번", true},
    {ColId::ST_DVRY_TYPE_CD, "CTV_MAIN_ST_DVRY_TYPE_CD", "소속배송그룹", false},
    {ColId::ORD_BR_NAME, "CTV_MAIN_ORD_BR_NAME", "발주총판명", false},
    {ColId::ORD_ST_NAME, "CTV_MAIN_ORD_ST_NAME", "발주가맹점", false},
    {ColId::ORD_PATH_CD, "CTV_MAIN_ORD_PATH_CD", "발주경로", false},
    {ColId::STATUS_CD, "CTV_MAIN_STATUS_CD", "상태", false},
    {ColId::READY_TIME, "CTV_MAIN_READY_TIME", "조리시간", false},
    {ColId::ADD_TIME, "CTV_MAIN_ADD_TIME", "경과시간", false},
    {ColId::ADD_TIME_ALL, "CTV_MAIN_ADD_TIME_ALL", "전체경과시간", false},
    {ColId::ORD_DATE, "CTV_MAIN_ORD_DATE", "접수시간", false},
    {ColId::CTH_DATE, "CTV_MAIN_CTH_DATE", "배차시간", false},
    {ColId::CTH_WK_ARR_TIME, "CTV_MAIN_CTH_WK_ARR_TIME", "배송원도착시간", false},
    {ColId::PICKUP_DATE, "CTV_MAIN_PICKUP_DATE", "출발시간", false},
    {ColId::END_DATE, "CTV_MAIN_END_DATE", "완료시간", false},
    {ColId::CU_TEL, "CTV_MAIN_CU_TEL", "고객전화번호", false},
    {ColId::CU_050_NUM, "CTV_MAIN_CU_050_NUM", "050 안심번호", false},
    {ColId::END_CNT, "CTV_MAIN_END_CNT", "완료횟수", false},
    {ColId::ADDR4, "CTV_MAIN_ADDR4", "도착지", false},
    {ColId::DISTANCE, "CTV_MAIN_DISTANCE", "거리", false},
    {ColId::DVRY_AMT, "CTV_MAIN_DVRY_AMT", "배달료", false},
    {ColId::EX_CHARGE, "CTV_MAIN_EX_CHARGE", "할증요금", false},
    {ColId::GOODS_NAME, "CTV_MAIN_GOODS_NAME", "상품명", false},
    {ColId::ORD_AMT, "CTV_MAIN_ORD_AMT", "상품금액", false},
    {ColId::DISCOUNT_AMT, "CTV_MAIN_DISCOUNT_AMT", "할인료", false},
    {ColId::SRV_AMT, "CTV_MAIN_SRV_AMT", "봉사료", false},
    {ColId::PAY_MILEAGE, "CTV_MAIN_PAY_MILEAGE", "머니", false},
    {ColId::PAY_AMT, "CTV_MAIN_PAY_AMT", "결제총액", false},
    {ColId::MAINPAY_TYPE_CD, "CTV_MAINPAY_TYPE_CD", "결제종류", false},
    {ColId::TRAN_TYPE, "CTV_MAIN_TRAN_TYPE", "카드승인", false},
    {ColId::MNG_FEE, "CTV_MAIN_MNG_FEE", "배달수수료", false},
    {ColId::CTH_DVRY_TYPE_CD, "CTV_MAIN_CTH_DVRY_TYPE_CD", "수주배송그룹", false},
    {ColId::CTH_ST_NAME, "CTV_MAIN_CTH_ST_NAME", "배송원소속가맹점", false},
    {ColId::CTH_ST_TEL, "CTV_MAIN_CTH_ST_TEL", "수주가맹점연락처", false},
    {ColId::WK_NAME, "CTV_MAIN_WK_NAME", "배송원명", false},
    {ColId::WK_TEL, "CTV_MAIN_WK_TEL", "배송원연락처", false},
    {ColId::ORD_MEMO, "CTV_MAIN_ORD_MEMO", "특이사항", false},
    {ColId::CU_NAME, "CTV_MAIN_CU_NAME", "고객명", false},
    {ColId::DRVY_CNT, "CTV_MAIN_DRVY_CNT", "대행건수", false},
    {ColId::TAKEOUT_YN, "CTV_MAIN_TAKEOUT_YN", "서비스", true},
    {ColId::ORD_NO, "CTV_MAIN_ORD_NO", "주문번호", false},
    {ColId::ORG_PAY_TYPE, "CTV_MAIN_ORG_PAY_TYPE", "최초지불코드", false},
    {ColId::CASH_CNT, "CTV_MAIN_CASH_CNT", "송금횟수", false},
    {ColId::CASH_AMT, "CTV_MAIN_CASH_AMT", "송금합계", false},
    {ColId::PUT_ID, "CTV_MAIN_PUT_ID", "입력자ID", false},
    {ColId::MULTI_END_CNT, "CTV_MAIN_MULTI_END_CNT", "멀티완료횟수", false},
    {ColId::MNG_TYPE, "CTV_MAIN_MNG_TYPE", "건당관리비구분", false},
    {ColId::VAN_TYPE_CD, "CTV_MAIN_VAN_TYPE_CD", "VAN구분", false},
    {ColId::CARD_APPR_NUM, "CTV_MAIN_CARD_APPR_NUM", "카드승인번호", false},
    {ColId::POS_ORD_CODE, "CTV_MAIN_POS_ORD_CODE", "POS주문코드", false},
    {ColId::TAKEOUT_DATE, "CTV_MAIN_TAKEOUT_DATE", "픽업예정시간", false},
    {ColId::WK_INOUT, "CTV_MAIN_WK_INOUT", "구분", true},
    {ColId::DRVY_TYPE_CD, "CTV_MAIN_DRVY_TYPE_CD", "발주배송그룹", false},
    {ColId::ORD_TODAY_ADD_NO, "CTV_MAIN_ORD_TODAY_ADD_NO", "당일부가번호", true},
    {ColId::ORD_DATE2, "CTV_MAIN_ORD_DATE2", "접수시간2", true},
    {ColId::PICKUP_DATE2, "CTV_MAIN_PICKUP_DATE2", "출발시간2", true},
    {ColId::TAKEOUT_DATE2, "CTV_MAIN_TAKEOUT_DATE2", "픽업시간2", true},
    {ColId::END_DATE2, "CTV_MAIN_END_DATE2", "완료시간2", true},
    {ColId::ORD_ST_CODE, "CTV_MAIN_ORD_ST_CODE", "가맹점코드", false},
    {ColId::XY_ACC_TYPE, "CTV_MAIN_XY_ACC_TYPE", "좌표정확도구분", true},
    {ColId::EA_ADDR5, "CTV_MAIN_EA_ADDR5", "도착입력주소", true},
    {ColId::TYPE_CD, "CTV_MAIN_TYPE_CD", "서비스종류", false},
    {ColId::ORD_NO2, "CTV_MAIN_ORD_NO2", "주문번호2", true},
    {ColId::READY_TIME2, "CTV_MAIN_READY_TIME2", "준비시간2", true},
    {ColId::CU_TEL2, "CTV_MAIN_CU_TEL2", "수령고객전화번호", false},
    {ColId::BR_CODE, "CTV_MAIN_BR_CODE", "총판코드", true},
    {ColId::WK_TEL2, "CTV_MAIN_WK_TEL2", "배송원연락처2", true},
    {ColId::CTH_BR_CODE, "CTV_MAIN_CTH_BR_CODE", "배차총판코드", true},
    {ColId::CTH_ST_CODE, "CTV_MAIN_CTH_ST_CODE", "배차 가맹점 코드", true},
    {ColId::CTH_DATE2, "CTV_MAIN_CTH_DATE2", "배차시간2", true},
    {ColId::CTH_WK_ARR_TIME2, "CTV_MAIN_CTH_WK_ARR_TIME2", "배송원 도착시간2", true},
    {ColId::MOD_DATE, "CTV_MAIN_MOD_DATE", "수정시간", true},
    {ColId::MOD_USER_ID, "CTV_MAIN_MOD_USER_ID", "최종수정자ID", true},
    {ColId::MASTER_ST_CODE, "CTV_MAIN_MASTER_ST_CODE", "마스터가맹점코드", false},
    {ColId::CTH_MNG_BR_CODE, "CTV_MAIN_CTH_MNG_BR_CODE", "배차관리총판코드", true},
    {ColId::CTH_MNG_HD_CODE, "CTV_MAIN_CTH_MNG_HD_CODE", "배차관리본사코드", true},
    {ColId::ORD_HD_CODE, "CTV_MAIN_ORD_HD_CODE", "발주제휴본사코드", true},
    {ColId::EA_ADDR_MOD_CNT, "CTV_MAIN_EA_ADDR_MOD_CNT", "도착주소변경횟수", true},
    {ColId::CTH_WK_ARR_DATE, "CTV_MAIN_CTH_WK_ARR_DATE", "배송원도착일시", true},
    {ColId::READY_CTH_YN, "CTV_MAIN_READY_CTH_YN", "준비시간배차후변경여부", true},
    {ColId::EA_ADDR_10, "CTV_MAIN_EA_ADDR_10", "도착주소10", true},
    {ColId::CTH_WK_CODE, "CTV_MAIN_CTH_WK_CODE", "배송원코드", true},
    {ColId::ACQUIRER_NAME, "CTV_MAIN_ACQUIRER_NAME", "카드사명", false},
    {ColId::EA_LAT_Y, "CTV_MAIN_EA_LAT_Y", "도착지Y", true},
    {ColId::EA_LNG_X, "CTV_MAIN_EA_LNG_X", "도착지X", true},
    {ColId::READY_CHANGE_DATE2, "CTV_MAIN_READY_CHANGE_DATE2", "준비로변경된시간2", true},
    {ColId::ORD_ST_LAT_Y, "CTV_MAIN_ORD_ST_LAT_Y", "주문가맹점Y좌표", true},
    {ColId::ORD_ST_LNG_X, "CTV_MAIN_ORD_ST_LNG_X", "주문가맹점X좌표", true},
    {ColId::ORD_ST_DISTANCE, "CTV_MAIN_ORD_ST_DISTANCE", "직영가맹점과의거리", true},
    {ColId::SA_LAT_Y, "CTV_MAIN_SA_LAT_Y", "출발지좌표Y", true},
    {ColId::SA_LNG_X, "CTV_MAIN_SA_LNG_X", "출발지좌표X", true},
    {ColId::SHARE_CALL, "CTV_MAIN_SHARE_CALL", "공유", false},
    {ColId::SHARE_OVER, "CTV_MAIN_SHARE_OVER", "공유로인해보이는시간", true},
    {ColId::DVRY_TAX_YN, "CTV_MAIN_DVRY_TAX_YN", "배달대행료과세여부", true},
    {ColId::DVRY_NLT_TYPE, "CTV_MAIN_DVRY_NLT_TYPE", "배송그룹무제한그룹", true},
    {ColId::ST_DVRY_HD_CODE, "CTV_MAIN_ST_DVRY_HD_CODE", "가맹점배달대행제휴본사코드", true},
    {ColId::ST_DVRY_BR_CODE, "CTV_MAIN_ST_DVRY_BR_CODE", "가맹점배달대행총판코드", true},
    {ColId::CHARGE_HISTORY, "CTV_MAIN_CHARGE_HISTORY", "결제변경이력", false},
    {ColId::DVRY_GRP_TYPE, "CTV_MAIN_DVRY_GRP_TYPE", "배달대행그룹구분", true},
    {ColId::READY_CHANGE_DATE, "CTV_MAIN_READY_CHANGE_DATE", "요청변경시간", false},
    {ColId::ORD_ST_TEL, "CTV_MAIN_ORD_ST_TEL", "발주가맹점연락처", false},
    {ColId::ROW_DEL, "CTV_MAIN_ROW_DEL", "삭제플래그", true},
    {ColId::ARR_TIME, "CTV_MAIN_ARR_TIME", "도착_예정시간", true},
    {ColId::SA_ADDR, "CTV_MAIN_SA_ADDR", "출발지", false},
    {ColId::COOK_AFT, "CTV_MAIN_COOK_AFT", "조리후배차", false},
    {ColId::SearchAddr4, "CTV_MAIN_SearchAddr4", "도착지초성검색용", true},
    {ColId::SearchWKNAME, "CTV_MAIN_SearchWKNAME", "배송원명초성검색용", true},
    {ColId::SearchSTNAME, "CTV_MAIN_SearchSTNAME", "가맹점초성검색용", true},
    {ColId::BR_ADD_PRICE, "CTV_MAIN_BR_ADD_PRICE", "총판지원금", false},
    {ColId::ST_ADD_PRICE, "CTV_MAIN_ST_ADD_PRICE", "가맹점지원금", false},
    {ColId::CASHCANCLE, "CTV_MAIN_CASHCANCLE", "정산취소완료여부(안보여야함)", true},
    {ColId::CANCEL_AJ_ABLE, "CTV_MAIN_CANCEL_AJ_ABLE", "", true},
    {ColId::ORG_ORD_NO, "CTV_MAIN_ORG_ORD_NO", "", true},
    {ColId::PENALTY_AMT, "CTV_MAIN_PENALTY_AMT", "배차취소패널티", false},
    {ColId::CANCEL_DATE, "CTV_MAIN_CANCEL_DATE", "취소시간", true},
    {ColId::DVRY_RESV_DATE, "CTV_MAIN_DVRY_RESV_DATE", "예약배송시간", false},
    {ColId::PICKUP_READY_TYPE, "CTV_MAIN_PICKUP_READY_TYPE", "포장완료", false},
    {ColId::DVRY_SERVICE_TYPE, "CTV_MAIN_DVRY_SERVICE_TYPE", "", true},
    {ColId::BM_ADDR, "CTV_MAIN_BM_ADDR", "", true},
    {ColId::SHARE_GROUP, "CTV_MAIN_SHARE_GROUP", "내그룹여부(0:내꺼, 1: 공유)", true},
    {ColId::ORD_GRP_NO, "CTV_MAIN_ORD_GRP_NO", "묶음그룹번호", false},
    {ColId::ORD_GRP_CNT, "CTV_MAIN_ORD_GRP_CNT", "", true},
    {ColId::PRE_CTH_YN, "CTV_MAIN_PRE_CTH_YN", "", true},
    {ColId::BTOB_YN, "CTV_MAIN_BTOB_YN", "", true},
    {ColId::AUTO_GRP_YN, "CTV_MAIN_AUTO_GRP_YN", "", true},
    {ColId::EXCEL_ADDR, "CTV_MAIN_EXCEL_ADDR", "도착지", true},
    {ColId::EXCEL_CU_TEL, "CTV_MAIN_EXCEL_CU_TEL", "고객전화번호", true},
    {ColId::EXCEL_CU_NAME, "CTV_MAIN_EXCEL_CU_NAME", "고객이름", true},
    {ColId::EXT_ORD_NO, "CTV_MAIN_EXT_ORD_NO", "외부주문번호", false},
    {ColId::MANUAL_GRP_YN, "CTV_MAIN_MANUAL_GRP_YN", "", true},
    {ColId::CU_ST_CODE, "CTV_MAIN_CU_ST_CODE", "주문고객가맹점코드", false},
    {ColId::DVRY_LOCK_TIME, "CTV_MAIN_DVRY_LOCK_TIME", "", true},
    {ColId::POS_TYPE_CD, "CTV_MAIN_POS_TYPE_CD", "포스경로", false},
};

QList<ColumnDef> buildLive()
{
    QList<ColumnDef> out;
    for (const RawColumn &c : kLive)
        out.append({c.id, QString::fromUtf8(c.name), QString::fromUtf8(c.caption), c.system});
    return out;
}

// The completed grid: the live columns under the prefix CTV_MAIN_COMP_, its check column first, without
// the pre-dispatch, business and automatic-bundle columns, with its own captions where they differ.
QList<ColumnDef> buildComp()
{
    QList<ColumnDef> out;
    const QString live = QStringLiteral("CTV_MAIN_"), comp = QStringLiteral("CTV_MAIN_COMP_");
    for (ColumnDef c : buildLive()) {
        if (c.id == ColId::PRE_CTH_YN || c.id == ColId::BTOB_YN || c.id == ColId::AUTO_GRP_YN)
            continue;
        if (c.id == ColId::MAINPAY_TYPE_CD)
            c.name = QStringLiteral("CTV_MAIN_COMP_PAY_TYPE_CD");
        else if (c.id == ColId::DRVY_CNT)
            c.name = QStringLiteral("CTV_MAIN_COMP_DVRY_CNT");
        else if (c.id == ColId::DRVY_TYPE_CD)
            c.name = QStringLiteral("CTV_MAIN_COMP_DVRY_TYPE_CD");
        else
            c.name = comp + c.name.mid(live.size());
        switch (c.id) {
        case ColId::CASHCANCLE:
            c.system = false;
            c.caption = QStringLiteral("정산취소여부");
            break;
        case ColId::PICKUP_READY_TYPE:
            c.system = true;
            c.caption = QStringLiteral("5");
            break;
        case ColId::DVRY_SERVICE_TYPE:
            c.caption = QStringLiteral("4");
            break;
        case ColId::BM_ADDR:
            c.caption = QStringLiteral("3");
            break;
        case ColId::SHARE_GROUP:
            c.caption = QStringLiteral("1");
            break;
        case ColId::ORD_GRP_CNT:
            c.caption = QStringLiteral("2");
            break;
        case ColId::PENALTY_AMT:
            c.caption = QStringLiteral("배차취소\n패널티");
            break;
        case ColId::EXCEL_CU_NAME:
            c.caption = QStringLiteral("고객명");
            break;
        default:
            break;
        }
        out.append(c);
    }
    // The check column comes first, the day number second.
    const auto chk = std::find_if(out.begin(), out.end(), [](const ColumnDef &c) { return c.id == ColId::CHK; });
    ColumnDef chkCol = *chk;
    out.erase(chk);
    out.prepend(chkCol);
    return out;
}

QString maskedPhone()
{
    return QStringLiteral("***-****-****");
}

QString shownPath(const TA1ORDER &o)
{
    if (o.DVRY_SERVICE_TYPE() == QLatin1String("2")) {
        if (o.ORD_PATH_CD() == QLatin1String("1039"))
            return QStringLiteral("5000");
        if (o.ORD_PATH_CD() == QLatin1String("1069"))
            return QStringLiteral("5001");
    }
    return o.ORD_PATH_CD();
}

int statusNumber(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 1001;
}

int mngFee(const TA1ORDER &o)
{
    if (!o.GetDvryOrder())
        return 0;
    const int st = statusNumber(o.ORD_STATUS_CD());
    return st == 3001 || st == 3003 || st == 4001 ? o.DVRY_MNG_FEE : 0;
}

// A head office sees another head office's customer (a branch another branch's) masked unless the
// order's store is one of the session's.
bool cuTelMasked(const TA1ORDER &o)
{
    const QChar k = kv::userKind(USER_INFO.USER_TYPE_CD);
    bool foreign = false;
    if (k == QLatin1Char('7'))
        foreign = o.ORD_HD_CODE().trimmed() != USER_INFO.HD.str();
    else if (k == QLatin1Char('5'))
        foreign = o.ORD_BR_CODE().trimmed() != USER_INFO.BR.str();
    return foreign && !gsl_StNo.contains(o.ORD_ST_CODE());
}

bool exportCopy(const TA1ORDER &o)
{
    return gsl_O3Flag2.contains(o.ORD_PATH_CD());
}

QVariant cell(const TA1ORDER &o, const DeliveryOrderModel::RowState &st, ColId id)
{
    const TA1DERIVED &d = o.DERIVED();
    switch (id) {
    case ColId::TODAY_ALL_NO:
        return o.ORD_TODAY_ALL_NO;
    case ColId::CHK:
        return QVariant(st.chk);
    case ColId::TODAY_NO:
        return QString::number(o.ORD_TODAY_NO);
    case ColId::ST_DVRY_TYPE_CD:
        return o.ST_DVRY_TYPE_CD();
    case ColId::ORD_BR_NAME:
        return o.BR_NAME();
    case ColId::ORD_ST_NAME:
        return o.ORD_ST_NAME();
    case ColId::ORD_PATH_CD:
        return shownPath(o);
    case ColId::STATUS_CD:
        return o.ORD_STATUS_CD();
    case ColId::READY_TIME:
        if (!st.comp)
            return readyTimeCell(st.times);
        return USER_SET.COOK_VIEW_TYPE == QLatin1String("3") ? QVariant(o.READY_TIME() + QStringLiteral("분"))
                                                             : QVariant();
    case ColId::ADD_TIME:
        return addTimeCell(st.times, st.comp);
    case ColId::ADD_TIME_ALL:
        return addTimeAllCell(st.times, st.comp);
    case ColId::ORD_DATE:
        return d.ordDate();
    case ColId::CTH_DATE:
        return stageCell(o, st.times, 1);
    case ColId::CTH_WK_ARR_TIME:
        return st.comp ? QVariant() : QVariant(arrivalCell(st.times));
    case ColId::PICKUP_DATE:
        return stageCell(o, st.times, 2);
    case ColId::END_DATE:
        return stageCell(o, st.times, 3);
    case ColId::CU_TEL:
        return st.mask ? maskedPhone() : (cuTelMasked(o) ? d.cuTelMasked() : d.cuTel());
    case ColId::CU_050_NUM:
        return d.cu050();
    case ColId::END_CNT:
        return QString::number(o.ORD_CU_END_CNT);
    case ColId::ADDR4:
        return st.mask == 1 ? d.bmAddr() : st.mask == 2 ? QString(30, QLatin1Char('*')) : d.addr();
    case ColId::DISTANCE:
        return d.distanceKm;
    case ColId::DVRY_AMT:
        return o.GetDvryOrder() ? QVariant(QString::number(o.DVRY_AMT)) : QVariant(0);
    case ColId::EX_CHARGE:
        return o.DVRY_EX_CHARGE;
    case ColId::GOODS_NAME:
        return o.GOODS_NAMES();
    case ColId::ORD_AMT:
        return o.ORD_AMT;
    case ColId::DISCOUNT_AMT:
        return QString::number(o.DISCOUNT_AMT);
    case ColId::SRV_AMT:
        return QString::number(o.SRV_AMT);
    case ColId::PAY_MILEAGE:
        return QString::number(o.PAY_MILEAGE);
    case ColId::PAY_AMT:
        return QString::number(o.PAY_AMT);
    case ColId::MAINPAY_TYPE_CD:
        return d.payType();
    case ColId::TRAN_TYPE:
        return o.TRAN_TYPE();
    case ColId::MNG_FEE:
        return mngFee(o);
    case ColId::CTH_DVRY_TYPE_CD:
        return o.CTH_DVRY_TYPE_CD();
    case ColId::CTH_ST_NAME:
        return o.CTH_ST_NAME();
    case ColId::CTH_ST_TEL:
        return d.ctsTel();
    case ColId::WK_NAME:
        return o.CTH_WK_NAME();
    case ColId::WK_TEL:
        return st.mask ? maskedPhone() : d.wkTel();
    case ColId::ORD_MEMO:
        return st.mask ? QString() : o.ORD_MEMO();
    case ColId::CU_NAME:
        return o.ORD_CU_NAME();
    case ColId::DRVY_CNT:
        return QString::number(o.DVRY_CNT);
    case ColId::TAKEOUT_YN:
        return o.TAKEOUT_YN();
    case ColId::ORD_NO:
        return o.ORD_NO();
    case ColId::ORG_PAY_TYPE:
        return d.orgPayType();
    case ColId::CASH_CNT:
        return o.CASH_MOVE_CNT;
    case ColId::CASH_AMT:
        return o.CASH_MOVE_AMT;
    case ColId::PUT_ID:
        return o.PUT_USER_ID();
    case ColId::MULTI_END_CNT:
        return o.ORD_CU_MULTI_END_CNT;
    case ColId::MNG_TYPE:
        return o.DVRY_MNG_TYPE();
    case ColId::VAN_TYPE_CD:
        return o.VAN_TYPE_CD();
    case ColId::CARD_APPR_NUM:
        return o.CARD_APPR_NUM();
    case ColId::POS_ORD_CODE:
        return o.POS_ORD_CODE();
    case ColId::TAKEOUT_DATE:
        return d.takeoutDate();
    case ColId::WK_INOUT:
        return USER_INFO.BR_DVRY_YN == QLatin1String("Y") ? o.DVRY_MNG_TYPE() : QString();
    case ColId::DRVY_TYPE_CD:
        return o.DVRY_TYPE_CD();
    case ColId::ORD_TODAY_ADD_NO:
        return QString::number(o.ORD_TODAY_ADD_NO);
    case ColId::ORD_DATE2:
        return o.ORD_DATE();
    case ColId::PICKUP_DATE2:
        return o.PICKUP_DATE();
    case ColId::TAKEOUT_DATE2:
        return o.TAKEOUT_DATE();
    case ColId::END_DATE2:
        return o.END_DATE();
    case ColId::ORD_ST_CODE:
        return o.ORD_ST_CODE();
    case ColId::XY_ACC_TYPE:
        return o.XY_ACC_TYPE();
    case ColId::EA_ADDR5:
        return o.EA_ADDR_5();
    case ColId::TYPE_CD:
        return o.ORD_TYPE_CD();
    case ColId::ORD_NO2:
        return o.ORD_NO();
    case ColId::READY_TIME2:
        return o.READY_TIME();
    case ColId::CU_TEL2:
        return st.mask ? maskedPhone() : d.cuTel2();
    case ColId::BR_CODE:
        return o.ORD_BR_CODE();
    case ColId::WK_TEL2:
        return st.mask ? maskedPhone() : o.CTH_WK_TEL();
    case ColId::CTH_BR_CODE:
        return o.CTH_BR_CODE();
    case ColId::CTH_ST_CODE:
        return o.CTH_ST_CODE();
    case ColId::CTH_DATE2:
        return o.CTH_DATE();
    case ColId::CTH_WK_ARR_TIME2:
        return o.CTH_WK_ARR_TIME();
    case ColId::MOD_DATE:
        return o.MOD_DATE_STAMP();
    case ColId::MOD_USER_ID:
        return o.MOD_USER_ID();
    case ColId::MASTER_ST_CODE:
        return o.ORD_MASTER_ST_CODE();
    case ColId::CTH_MNG_BR_CODE:
        return o.CTH_MNG_BR_CODE();
    case ColId::CTH_MNG_HD_CODE:
        return o.CTH_MNG_HD_CODE();
    case ColId::ORD_HD_CODE:
        return o.ORD_HD_CODE();
    case ColId::EA_ADDR_MOD_CNT:
        return {};
    case ColId::CTH_WK_ARR_DATE:
        return o.CTH_WK_ARR_DATE();
    case ColId::READY_CTH_YN:
        return o.READY_CTH_YN();
    case ColId::EA_ADDR_10:
        return o.EA_ADDR_10();
    case ColId::CTH_WK_CODE:
        return o.CTH_WK_CODE();
    case ColId::ACQUIRER_NAME:
        return o.ACQUIRER_NAME();
    case ColId::EA_LAT_Y:
        return o.EA_LAT_Y();
    case ColId::EA_LNG_X:
        return o.EA_LNG_X();
    case ColId::READY_CHANGE_DATE2:
        return o.READY_CHANGE_DATE();
    case ColId::ORD_ST_LAT_Y:
        return o.EA_LAT_Y();
    case ColId::ORD_ST_LNG_X:
        return o.EA_LNG_X();
    case ColId::ORD_ST_DISTANCE:
        return d.stDistanceKm;
    case ColId::SA_LAT_Y:
        return o.SA_LAT_Y();
    case ColId::SA_LNG_X:
        return o.SA_LNG_X();
    case ColId::SHARE_CALL:
        return {};
    case ColId::SHARE_OVER:
        return {};
    case ColId::DVRY_TAX_YN:
        return o.DVRY_TAX_YN();
    case ColId::DVRY_NLT_TYPE:
        return o.DVRY_NLT_TYPE();
    case ColId::ST_DVRY_HD_CODE:
        return o.ST_DVRY_HD_CODE();
    case ColId::ST_DVRY_BR_CODE:
        return o.ST_DVRY_BR_CODE();
    case ColId::CHARGE_HISTORY:
        return o.CHARGE_HISTORY();
    case ColId::DVRY_GRP_TYPE:
        return o.DVRY_GRP_TYPE();
    case ColId::READY_CHANGE_DATE:
        return stageCell(o, st.times, 0);
    case ColId::ORD_ST_TEL:
        return d.ordStTel();
    case ColId::ROW_DEL:
        return {};
    case ColId::ARR_TIME:
        return o.ARR_TIME();
    case ColId::SA_ADDR:
        return d.saAddr();
    case ColId::COOK_AFT:
        return st.comp ? QVariant() : QVariant(cookAftCell(st.times));
    case ColId::SearchAddr4:
        return d.addrInitials();
    case ColId::SearchWKNAME:
        return d.wkInitials();
    case ColId::SearchSTNAME:
        return d.stInitials();
    case ColId::BR_ADD_PRICE:
        return QString::number(o.DVRY_BR_ADD_PRICE);
    case ColId::ST_ADD_PRICE:
        return QString::number(o.DVRY_ST_ADD_PRICE);
    case ColId::CASHCANCLE:
        return {};
    case ColId::CANCEL_AJ_ABLE:
        return o.CANCEL_AJ_YN();
    case ColId::ORG_ORD_NO:
        return o.ORG_ORD_NO();
    case ColId::PENALTY_AMT:
        return QString::number(o.PENALTY_AMT);
    case ColId::CANCEL_DATE:
        return o.CANCEL_DATE();
    case ColId::DVRY_RESV_DATE:
        return d.resvDate();
    case ColId::PICKUP_READY_TYPE:
        return o.PICKUP_READY_TYPE();
    case ColId::DVRY_SERVICE_TYPE:
        return o.DVRY_SERVICE_TYPE();
    case ColId::BM_ADDR:
        return d.bmAddr();
    case ColId::SHARE_GROUP:
        return o.SHARE_GROUP();
    case ColId::ORD_GRP_NO:
        return o.ORD_GRP_NO();
    case ColId::ORD_GRP_CNT:
        return o.ORD_GRP_CNT();
    case ColId::PRE_CTH_YN:
        return o.PRE_CTH_YN();
    case ColId::BTOB_YN:
        return {};
    case ColId::AUTO_GRP_YN:
        return o.AUTO_GRP_YN();
    case ColId::EXCEL_ADDR:
        return exportCopy(o) ? cell(o, st, ColId::ADDR4) : QVariant();
    case ColId::EXCEL_CU_TEL:
        return exportCopy(o) ? cell(o, st, ColId::CU_TEL) : QVariant();
    case ColId::EXCEL_CU_NAME:
        return exportCopy(o) ? cell(o, st, ColId::CU_NAME) : QVariant();
    case ColId::EXT_ORD_NO:
        return o.EXT_ORD_NO();
    case ColId::MANUAL_GRP_YN:
        return o.MANUAL_GRP_YN();
    case ColId::CU_ST_CODE:
        return o.CU_ST_CODE();
    case ColId::DVRY_LOCK_TIME:
        return o.DVRY_LOCK_TIME;
    case ColId::POS_TYPE_CD:
        return o.POS_TYPE_CD();
    }
    return {};
}

int storeCounterStatus(const QString &status)
{
    // Compared where the status's characters lie (statuses are ASCII codes).
    if (kv::sameText(status, "1001"))
        return 1;
    if (kv::sameText(status, "2001") || kv::sameText(status, "2002"))
        return 2;
    if (kv::sameText(status, "3001"))
        return 3;
    if (kv::sameText(status, "3003"))
        return 4;
    if (kv::sameText(status, "4001"))
        return 5;
    return 0;
}

// Counts a row under its store by the store counter its status falls under (storeCounterStatus).
void addStoreKind(int store, int kind, int sign)
{
    if (store < 0 || store >= ST_LIST.size())
        return;
    TST_LIST &s = ST_LIST[store];
    switch (kind) {
    case 1:
        s.IST1 += sign;
        break;
    case 2:
        s.IST2 += sign;
        break;
    case 3:
        s.IST3 += sign;
        break;
    case 4:
        s.IST4 += sign;
        break;
    case 5:
        s.IST5 += sign;
        break;
    default:
        break;
    }
}

void addStore(int store, const QString &status, int sign)
{
    if (store >= 0)
        addStoreKind(store, storeCounterStatus(status), sign);
}

} // namespace

void BoardCounters::clear()
{
    byStatus.clear();
    FI_AMT_SUM.fill(0);
    FI_AMT_CNT.fill(0);
}

DeliveryOrderModel::DeliveryOrderModel(Grid grid, BoardCounters *counters, QObject *parent)
    : RowModel(parent), m_grid(grid), m_counters(counters), m_now(&nowStamp)
{
    installFixedCaptions();
}

const QList<ColumnDef> &DeliveryOrderModel::columns(Grid grid)
{
    static const QList<ColumnDef> live = buildLive();
    static const QList<ColumnDef> comp = buildComp();
    return grid == Grid::Live ? live : comp;
}

int DeliveryOrderModel::columnOf(ColId id) const
{
    const auto &cols = columns(m_grid);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols.at(i).id == id)
            return i;
    }
    return -1;
}

int DeliveryOrderModel::columnOf(const QString &name) const
{
    const auto &cols = columns(m_grid);
    for (int i = 0; i < cols.size(); ++i) {
        if (cols.at(i).name == name)
            return i;
    }
    return -1;
}

void DeliveryOrderModel::countRow(const RowState &st, int sign)
{
    if (!m_counters)
        return;
    // Each part takes back exactly what the row added: the status sums, its store's counters and its
    // payment, each decided by its own rule.
    if (st.counted)
        m_counters->byStatus[st.countedStatus] += sign;
    addStore(st.countedStore, st.countedStatus, sign);
    if (st.payKind >= 0) {
        m_counters->FI_AMT_SUM[size_t(st.payKind)] += sign * double(st.payAmt);
        m_counters->FI_AMT_CNT[size_t(st.payKind)] += sign;
    }
}

void DeliveryOrderModel::countRows(const QList<RowState> &rows, int sign)
{
    if (!m_counters)
        return;
    // A load holds a handful of statuses, mostly the very same shared texts: tallied first, each sum
    // then takes its rows at once.
    // The store counter a status falls under is told once per status as well.
    struct Tally
    {
        const QString *status;
        int rows;
        int storeKind;
    };
    QVarLengthArray<Tally, 16> tally;
    for (const RowState &st : rows) {
        if (st.counted) {
            const QString &status = st.countedStatus;
            auto it = std::find_if(tally.begin(), tally.end(), [&](const Tally &t) {
                return (t.status->constData() == status.constData() && t.status->size() == status.size()) ||
                       *t.status == status;
            });
            if (it == tally.end()) {
                tally.append({&status, 1, storeCounterStatus(status)});
                it = tally.end() - 1;
            } else {
                ++it->rows;
            }
            addStoreKind(st.countedStore, it->storeKind, sign);
        } else {
            addStore(st.countedStore, st.countedStatus, sign);
        }
        if (st.payKind >= 0) {
            m_counters->FI_AMT_SUM[size_t(st.payKind)] += sign * double(st.payAmt);
            m_counters->FI_AMT_CNT[size_t(st.payKind)] += sign;
        }
    }
    for (const Tally &t : tally)
        m_counters->byStatus[*t.status] += sign * t.rows;
}

void DeliveryOrderModel::decide(RowState &st, const TA1ORDER &o, qint64 now, int storeRow)
{
    st.chk = false;
    st.comp = m_grid == Grid::Completed;
    st.counted = false;
    const QByteArrayView brBytes = o.utf8(A1::ORD_BR_CODE);
    for (const QString &br : std::as_const(gsl_SelBrCode)) {
        if (kv::sameText(br, brBytes)) {
            st.counted = true;
            break;
        }
    }
    st.countedStatus = o.ORD_STATUS_CD();
    st.stamp.assign(o.utf8(A1::MOD_DATE_STAMP));
    if (!st.counted)
        st.countedStore = -1;
    else
        st.countedStore = storeRow != kFindStore
                              ? storeRow
                              : int(gsl_StNo.indexOf(kv::sharedShortText(o.utf8(A1::ORD_ST_CODE)))); // short codes
    st.mask = 0;
    st.payKind = -1;
    st.payAmt = 0;
    writeRowTimes(st.times, o, st.comp, now);
    if (!st.comp) {
        ageLiveRow(st.times, o, PassClock::at(now), true);
        return;
    }
    if (!exportCopy(o)) {
        // Old rows lose their personal data: three whole hours after completion (from the order time
        // for a cancelled order). A time that is no date-time counts as now.
        const qint64 threeHours = 3LL * 3600 * 1000;
        auto oldEnough = [&](qint64 t) { return now - (t == TA1ORDER::kNoTime ? now : t) >= threeHours; };
        if (o.ORD_STATUS_CD() == QLatin1String("4001") && oldEnough(o.tEndDate))
            st.mask = 1;
        else if (o.ORD_STATUS_CD() == QLatin1String("4002") && oldEnough(o.tOrdDate))
            st.mask = 2;
    }
    // The payment summary counts every completed order of the selection, whatever the status sums do.
    if (o.ORD_STATUS_CD() == QLatin1String("4001") && o.GetOrderViewYN()) {
        const bool cash = o.PAY_TYPE_CD() == QLatin1String("1001");
        st.payKind = cash ? (o.CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2") ? 3 : 0)
                     : o.PAY_TYPE_CD() == QLatin1String("1002") ? 1
                                                                : 2;
        st.payAmt = o.PAY_AMT;
    }
}

int DeliveryOrderModel::appendOrder(const PA1Order &order, int storeRow)
{
    const int row = rowCount();
    beginRowsInsert(row, row);
    m_orders.add(order);
    RowState st;
    if (order) {
        decide(st, *order, now(), storeRow);
        countRow(st, +1);
    }
    m_state.append(st);
    endRowsInsert();
    return row;
}

DeliveryOrderModel::DecidedRow DeliveryOrderModel::decideAhead(const PA1Order &order, int storeRow)
{
    DecidedRow d;
    if (!order)
        return d;
    d.order = order.get();
    d.now = now();
    decide(d.state, *order, d.now, storeRow);
    return d;
}

void DeliveryOrderModel::Append::add(const PA1Order &order, const DecidedRow *ahead)
{
    m_orders.add(order);
    RowState &st = m_state.emplace_back();
    if (!order)
        return;
    const qint64 now = m_model->now();
    if (ahead && ahead->order == order.get() && ahead->now == now)
        st = ahead->state;
    else
        m_model->decide(st, *order, now);
}

void DeliveryOrderModel::Append::commit()
{
    const int n = m_orders.count();
    if (n == 0)
        return;
    DeliveryOrderModel &m = *m_model;
    const int first = m.rowCount();
    m.beginRowsInsert(first, first + n - 1);
    const QList<PA1Order> &items = m_orders.items();
    for (int i = 0; i < n; ++i) {
        m.m_orders.add(items.at(i));
        if (items.at(i))
            m.countRow(m_state.at(i), +1);
        m.m_state.append(std::move(m_state[i]));
    }
    m_orders.clear();
    m_state.clear();
    m.endRowsInsert();
}

void DeliveryOrderModel::setOrder(int row, const PA1Order &order, int storeRow)
{
    if (!order) {
        proc_WriteLog(m_grid == Grid::Live ? QStringLiteral("proc_SetA1Order ERR")
                                           : QStringLiteral("proc_SetA1CompOrder ERR"));
        return;
    }
    if (row < 0 || row >= rowCount())
        return;
    RowState &st = m_state[row];
    // What the row counted: taken back only when the rewritten row counts something else (most changes
    // of an order leave its status, store and payment as they were).
    const bool counted = st.counted;
    const QString status = st.countedStatus;
    const int store = st.countedStore, payKind = st.payKind, payAmt = st.payAmt;
    m_orders.replace(row, order);
    decide(st, *order, now(), storeRow);
    if (st.counted != counted || st.countedStore != store || st.payKind != payKind || st.payAmt != payAmt ||
        st.countedStatus != status) {
        RowState was;
        was.counted = counted;
        was.countedStatus = status;
        was.countedStore = store;
        was.payKind = payKind;
        was.payAmt = payAmt;
        countRow(was, -1);
        countRow(st, +1);
    }
    cellsChanged(row, 0, columnCount() - 1);
}

void DeliveryOrderModel::removeOrderAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRowsRemove(row, row);
    countRow(m_state.at(row), -1);
    m_orders.removeAt(row);
    m_state.removeAt(row);
    endRowsRemove();
}

void DeliveryOrderModel::removeOrders(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows)
        removeOrderAt(r);
}

void DeliveryOrderModel::resetOrders(const QList<PA1Order> &orders)
{
    Reload load(this, orders.size());
    for (const PA1Order &o : orders)
        load.add(o);
    load.commit();
}

DeliveryOrderModel::Reload::Reload(DeliveryOrderModel *model, qsizetype expected)
    : m_model(model), m_now(model->now()), // one clock reading for the whole list
      m_expected(expected)
{
    // The index is made room for by the first add(): a load that indexes its numbers itself hands its own.
    m_orders.reserveUnindexed(expected);
    m_state.reserve(expected);
}

void DeliveryOrderModel::Reload::add(const PA1Order &order, int storeRow)
{
    if (m_orders.count() == 0)
        m_orders.reserve(m_expected);
    m_orders.add(order);
    RowState &st = m_state.emplace_back();
    if (order)
        m_model->decide(st, *order, m_now, storeRow);
}

void DeliveryOrderModel::Reload::addUnindexed(const PA1Order &order, int storeRow)
{
    m_orders.addUnindexed(order);
    RowState &st = m_state.emplace_back();
    if (order)
        m_model->decide(st, *order, m_now, storeRow);
}

void DeliveryOrderModel::Reload::commit(OrderNoIndex &&index)
{
    if (!m_done)
        m_orders.adoptIndex(std::move(index));
    commit();
}

void DeliveryOrderModel::Reload::commit()
{
    if (m_done)
        return;
    m_done = true;
    DeliveryOrderModel &m = *m_model;
    m.beginRowsReset();
    m.countRows(m.m_state, -1);
    m.m_orders = std::move(m_orders);
    m.m_state = std::move(m_state);
    m.countRows(m.m_state, +1);
    m.endRowsReset();
}

int DeliveryOrderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_orders.count();
}

int DeliveryOrderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns(m_grid).size());
}

QVariant DeliveryOrderModel::cellValue(int row, ColId id) const
{
    const PA1Order o = m_orders.at(row);
    if (!o)
        return {};
    return cell(*o, m_state.at(row), id);
}

QVariant DeliveryOrderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ColId id = columns(m_grid).at(index.column()).id;
    // Every cell of a row, the check cell too, shares the row's look.
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)
        return rowLookData(rowLook(index.row()), role);
    if (id == ColId::CHK) {
        if (role == Qt::CheckStateRole)
            return m_state.at(index.row()).chk ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // A memo is often longer than its cell: its hint is the whole text.
    if (role == Qt::ToolTipRole && id == ColId::ORD_MEMO)
        return shownCode(codeCaptions(), index.column(), cellValue(index.row(), id));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = cellValue(index.row(), id);
    return role == Qt::DisplayRole ? shownCode(codeCaptions(), index.column(), v) : v;
}

void DeliveryOrderModel::setCodeCaption(ColId id, CodeCaption caption)
{
    // A null caption is held as none: the code shows.
    setColumnCodeCaption(columnOf(id), std::move(caption));
}

QString DeliveryOrderModel::designStatusCaption(const QString &code)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("1001"), QStringLiteral("접수")},    {QStringLiteral("2001"), QStringLiteral("요청")},
        {QStringLiteral("3001"), QStringLiteral("배차")},    {QStringLiteral("3003"), QStringLiteral("출발")},
        {QStringLiteral("4001"), QStringLiteral("완료")},    {QStringLiteral("4002"), QStringLiteral("취소")},
        {QStringLiteral("4003"), QStringLiteral("문의")},    {QStringLiteral("1002"), QStringLiteral("대기")},
        {QStringLiteral("3005"), QStringLiteral("상품완료")}};
    return captions.value(code);
}

void DeliveryOrderModel::installFixedCaptions()
{
    using Items = QList<std::pair<const char *, const char *>>;
    const auto fixed = [this](ColId id, const Items &items) {
        QHash<QString, QString> map;
        for (const auto &[value, text] : items)
            map.insert(QString::fromUtf8(value), QString::fromUtf8(text));
        setCodeCaption(id, [map](const QString &code) { return map.value(code); });
    };
    fixed(ColId::TAKEOUT_YN, {{"N", "배달"}, {"Y", "테이크아웃"}});
    fixed(ColId::TRAN_TYPE, {{"11", "신용승인"}, {"12", "승인취소"}, {"21", "현금영수증"}, {"22", "영수증취소"}});
    fixed(ColId::MNG_TYPE, {{"1", "내그룹(미공유)"}, {"2", "타그룹(공유)"}, {"3", "타소속"}});
    fixed(ColId::XY_ACC_TYPE, {{"1", "높음"}, {"2", "중간"}, {"3", "낮음"}});
    fixed(ColId::PICKUP_READY_TYPE, {{"1", "포장완료"}});
    setCodeCaption(ColId::STATUS_CD, &DeliveryOrderModel::designStatusCaption);
    setCodeCaption(ColId::TYPE_CD, &DeliveryOrderModel::designTypeCaption);
}

QString DeliveryOrderModel::designTypeCaption(const QString &code)
{
    static const QHash<QString, QString> captions = {{QStringLiteral("1001"), QStringLiteral("주문+내그룹")},
                                                     {QStringLiteral("1002"), QStringLiteral("주문+타그룹")},
                                                     {QStringLiteral("1003"), QStringLiteral("타그룹")}};
    return captions.value(code);
}

QVariant DeliveryOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns(m_grid).at(section).caption;
    if (role == Qt::UserRole)
        return columns(m_grid).at(section).name;
    // System columns are never shown: the grid layouts keep them hidden.
    if (role == Qt::UserRole + 1)
        return columns(m_grid).at(section).system;
    return {};
}

Qt::ItemFlags DeliveryOrderModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columns(m_grid).at(index.column()).id == ColId::CHK)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool DeliveryOrderModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || columns(m_grid).at(index.column()).id != ColId::CHK)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    m_state[index.row()].chk = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkEdited(index.row(), checked);
    return true;
}

void DeliveryOrderModel::setChecked(int row, bool checked)
{
    const int col = columnOf(ColId::CHK);
    if (row < 0 || row >= m_state.size() || col < 0 || m_state.at(row).chk == checked)
        return;
    m_state[row].chk = checked;
    emit dataChanged(index(row, col), index(row, col), {Qt::CheckStateRole});
}

int DeliveryOrderModel::checkedCount() const
{
    return int(std::count_if(m_state.begin(), m_state.end(), [](const RowState &st) { return st.chk; }));
}

// ---- Counters, elapsed times and row colours ----

void DeliveryOrderModel::recountStatus(const std::function<bool(const TA1ORDER &)> &rule)
{
    for (int r = 0; r < m_state.size(); ++r) {
        RowState &st = m_state[r];
        const PA1Order o = m_orders.at(r);
        st.counted = o && rule(*o);
        if (o)
            st.countedStatus = o->ORD_STATUS_CD();
        if (st.counted && m_counters)
            m_counters->byStatus[st.countedStatus] += 1;
    }
}

void DeliveryOrderModel::recomputeElapsed(qint64 nowMs, bool countRefresh)
{
    if (m_grid != Grid::Live || m_state.isEmpty())
        return;
    const PassClock clock = PassClock::at(nowMs);
    bool changed = false;
    const QList<PA1Order> &items = m_orders.items();
    for (int r = 0; r < m_state.size(); ++r) {
        const TA1ORDER *o = items.at(r).get();
        if (o && ageLiveRow(m_state[r].times, *o, clock, countRefresh))
            changed = true;
    }
    if (!changed)
        return;
    // One signal for the pass: the grid repaints once, not per cell.
    const int first = std::min({columnOf(ColId::READY_TIME), columnOf(ColId::ADD_TIME), columnOf(ColId::COOK_AFT),
                                columnOf(ColId::CTH_WK_ARR_TIME), columnOf(ColId::READY_CHANGE_DATE)});
    const int last = std::max({columnOf(ColId::READY_TIME), columnOf(ColId::ADD_TIME), columnOf(ColId::COOK_AFT),
                               columnOf(ColId::CTH_WK_ARR_TIME), columnOf(ColId::READY_CHANGE_DATE)});
    emit dataChanged(index(0, first), index(rowCount() - 1, last), {Qt::DisplayRole, Qt::EditRole});
}

RowLook DeliveryOrderModel::rowLook(int row) const
{
    if (!m_palette || row < 0 || row >= rowCount())
        return {};
    const PA1Order o = m_orders.at(row);
    if (!o)
        return {};
    return m_grid == Grid::Live ? liveRowLook(*o, shownPath(*o), *m_palette, m_now()) : compRowLook(*o, *m_palette);
}

} // namespace kv::orders
