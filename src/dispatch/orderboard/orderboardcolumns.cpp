#include "dispatch/orderboard/orderboardcolumns.h"

#include "dispatch/gridcolumns.h"

namespace kv::dispatch {

using kv::GridColumn;

using columns::hidden;
using columns::shown;

QString slotAddrColumn(int n)
{
    return QStringLiteral("CTV_DVRY_CARD_EADDR_0") + QString::number(n);
}

QString slotTimeColumn(int n)
{
    return slotAddrColumn(n) + QStringLiteral("_TIME");
}

QString slotStatusColumn(int n)
{
    return slotAddrColumn(n) + QStringLiteral("_STATUS");
}

QList<GridColumn> orderBoardRiderColumns()
{
    return {
        shown("CTV_DVRY_WK_NAME", QStringLiteral("배송원명")),
        hidden("CTV_DVRY_BIZ_NUM", QStringLiteral("사번")),
        shown("CTV_DVRY_ATTEND_VIEW", QStringLiteral("근무")),
        shown("CTV_DVRY_STATUS_3001", QStringLiteral("배차")),
        shown("CTV_DVRY_STATUS_3003", QStringLiteral("출발")),
        shown("CTV_DVRY_STATUS_4001", QStringLiteral("완료")),
        hidden("CTV_DVRY_WK_CODE", QStringLiteral("기사코드")),
        hidden("CTV_DVRY_ATTEND"),
        shown("CTV_DVRY_LAST_ADDR", QStringLiteral("최근주소")),
        shown("CTV_DVRY_WK_BAECHA"),
        hidden("CTV_DVRY_BR_CODE"),
        hidden("CTV_DVRY_ORD_NO"),
    };
}

QList<GridColumn> orderBoardCardColumns()
{
    QList<GridColumn> c{shown("CTV_DVRY_CARD_WK_NAME"), shown("CTV_DVRY_CARD_BAECHA_BTN")};
    for (int n = 1; n <= kCardSlots; ++n) {
        c << shown(slotTimeColumn(n)) << shown(slotAddrColumn(n)) << hidden(slotStatusColumn(n));
    }
    c << shown("CTV_DVRY_CARD_ATTEND_VIEW") << shown("CTV_DVRY_CARD_DVRY_CNT") << hidden("CTV_DVRY_CARD_WK_CODE")
      << hidden("CTV_DVRY_CARD_ATTEND") << hidden("CTV_DVRY_CARD_BR_CODE");
    return c;
}

QList<GridColumn> orderBoardStripColumns()
{
    return {
        shown("DMO_ORD_CHK"),
        shown("DMO_ORD_TODAY_ALL_NO", QStringLiteral("순번"), true),
        shown("DMO_ORD_STATUS", QStringLiteral("상태")),
        shown("DMO_ST_NAME", QStringLiteral("가맹점명")),
        shown("DMO_CU_ADDR", QStringLiteral("고객주소")),
        shown("DMO_DVRY_AMT", QStringLiteral("배달대행료"), true),
        shown("DMO_EX_CHARGE", QStringLiteral("할증요금"), true),
        hidden("DMO_ORD_AMT"),
        hidden("DMO_ST_CODE"),
        hidden("DMO_ST_LNG_X"),
        hidden("DMO_ST_LAT_Y"),
        hidden("DMO_CU_LNG_X"),
        hidden("DMO_CU_LAT_Y"),
        hidden("DMO_ORD_NO"),
        hidden("DMO_ORD_DATE"),
        hidden("DMO_CTH_WK_CODE"),
        hidden("DMO_ORD_BR_CODE"),
        hidden("DMO_DVRY_LOCK_TIME"),
        hidden("DMO_READY_CHANGE_DATE"),
        hidden("DMO_WK_ST_DIS"),
        hidden("DMO_ST_CU_DIS"),
        hidden("DMO_PAY_TYPE"),
        hidden("DMO_CLICK_SORT"),
    };
}

QList<GridColumn> orderBoardRiderOrderColumns()
{
    return {
        shown("CTV_WK_ORD_ADD_TIME"),
        shown("CTV_WK_ORD_STATUS_CD", QStringLiteral("상태")),
        shown("CTV_WK_ORD_ORD_ST_NAME", QStringLiteral("발주가맹점")),
        shown("CTV_WK_ORD_ADDR4", QStringLiteral("도착지")),
        hidden("CTV_WK_ORD_TODAY_ALL_NO"),
        hidden("CTV_WK_ORD_ORD_NO"),
        hidden("CTV_WK_ORD_EA_LNG_X"),
        hidden("CTV_WK_ORD_EA_LAT_Y"),
        hidden("CTV_WK_ORD_DRVY_TYPE_CD"),
        hidden("CTV_WK_ORD_CTH_WK_CODE"),
        hidden("CTV_WK_ORD_ORD_ST_CODE"),
        hidden("CTV_WK_ORD_SA_LNG_X"),
        hidden("CTV_WK_ORD_SA_LAT_Y"),
        hidden("CTV_WK_ORD_READY_TIME2"),
        hidden("CTV_WK_ORD_CTH_DATE2"),
        hidden("CTV_WK_ORD_PICKUP_DATE"),
        hidden("CTV_WK_ORD_READY_CHANGE_DATE"),
    };
}

} // namespace kv::dispatch
