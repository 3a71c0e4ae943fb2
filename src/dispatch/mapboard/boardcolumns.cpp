/*
 * Builds the column sets behind the map board's four grids. Each function returns a fresh list
 * whose entries join a cell name, a caption and whether the grid shows the column. The position in
 * a list is the column number in the model, and grid() in the board window hides columns by that
 * same number. Code elsewhere finds cells by name at run time, so a renamed column still compiles
 * and its lookup then fails to find it.
 */
#include "dispatch/mapboard/boardcolumns.h"

#include "dispatch/gridcolumns.h"

namespace kv::dispatch {

using kv::GridColumn;

using columns::hidden;
using columns::shown;

// The hidden columns here are working data. proc_MapReply compares CTV_DVRY_WK_CODE row by row to
// find the rider clicked on the map and then reads CTV_DVRY_ATTEND from that row, and the drawing
// host writes kilometres into CTV_DVRY_DISTANCE. Hiding a column is harmless to such code,
// removing it is not.
QList<GridColumn> riderColumns()
{
    // Counting starts at 0: CTV_DVRY_WK_NAME is column 0, and CTV_DVRY_BIZ_NUM, the fourth entry,
    // is column 3 and the first one the grid hides. An entry inserted above it shifts every later
    // number, which matters only to code that uses numbers instead of names.
    return {
        shown("CTV_DVRY_WK_NAME", QStringLiteral("배송원명")),
        shown("CTV_DVRY_BR_NAME", QStringLiteral("총판명")),
        shown("CTV_DVRY_CHK", QStringLiteral("체크")),
        hidden("CTV_DVRY_BIZ_NUM", QStringLiteral("사번")),
        shown("CTV_DVRY_CONN", QStringLiteral("접속")),
        shown("CTV_DVRY_GPS", QStringLiteral("GPS")),
        shown("CTV_DVRY_ATTEND_VIEW", QStringLiteral("근무")),
        shown("CTV_DVRY_DISTANCE", QStringLiteral("배달거리"), true),
        shown("CTV_DVRY_STATUS_3001", QStringLiteral("배차"), true),
        shown("CTV_DVRY_STATUS_3003", QStringLiteral("출발"), true),
        shown("CTV_DVRY_STATUS_4001", QStringLiteral("완료"), true),
        hidden("CTV_DVRY_WK_CODE", QStringLiteral("기사코드")),
        hidden("CTV_DVRY_ATTEND", QStringLiteral("출퇴근")),
        hidden("CTV_DVRY_BR_CODE", QStringLiteral("총판코드")),
        hidden("CTV_DVRY_WK_STATUS", QStringLiteral("상태")),
        hidden("CTV_DVRY_VIEW", QStringLiteral("필터링")),
        shown("CTV_DVRY_WK_TEL", QStringLiteral("배송원전화번호")),
    };
}

// The hidden part holds codes, the order number and the coordinates of both ends of the delivery,
// so that a row carries its own data and not just the text on screen.
QList<GridColumn> readyOrderColumns()
{
    // A hidden column may go without a caption, since its header is not seen; the shown columns
    // here all have one.
    return {
        shown("DMO_ORD_CHK", QStringLiteral("체크")),
        shown("DMO_ORD_GRP_NO", QStringLiteral("그룹번호")),
        shown("DMO_ORD_TYPE", QStringLiteral("구분")),
        shown("DMO_READY_TIME", QStringLiteral("조리시간"), true),
        hidden("DMO_ORD_CHK_VIEW", QStringLiteral("보기")),
        hidden("DMO_ORD_TODAY_ALL_NO", QStringLiteral("순번")),
        shown("DMO_ADD_TIME", QStringLiteral("경과시간"), true),
        shown("DMO_PICKUP_READY_TYPE", QStringLiteral("포장")),
        shown("DMO_ORD_BR_NAME", QStringLiteral("발주총판명")),
        shown("DMO_ST_NAME", QStringLiteral("가맹점명")),
        shown("DMO_CU_ADDR", QStringLiteral("고객주소")),
        shown("DMO_DVRY_AMT", QStringLiteral("배달대행료"), true),
        hidden("DMO_READY_CHANGE_DATE_VIEW", QStringLiteral("요청변경시간")),
        hidden("DMO_ORD_AMT", QStringLiteral("주문금액")),
        hidden("DMO_WK_ST_DIS", QStringLiteral("기사와 거리")),
        shown("DMO_ST_CU_DIS", QStringLiteral("거리"), true),
        shown("DMO_PAY_TYPE", QStringLiteral("결제구분")),
        hidden("DMO_ST_CODE", QStringLiteral("가맹점코드")),
        hidden("DMO_ST_LNG_X", QStringLiteral("가맹점X좌표")),
        hidden("DMO_ST_LAT_Y", QStringLiteral("가맹점Y좌표")),
        hidden("DMO_CU_LNG_X", QStringLiteral("고객X좌표")),
        hidden("DMO_CU_LAT_Y", QStringLiteral("고객Y좌표")),
        hidden("DMO_ORD_STATUS", QStringLiteral("주문상태")),
        hidden("DMO_ORD_NO", QStringLiteral("주문번호")),
        hidden("DMO_ORD_DATE"),
        hidden("DMO_CLICK_SORT"),
        hidden("DMO_READY_CHANGE_DATE"),
        hidden("DMO_DVRY_TYPE_CD"),
        hidden("DMO_ORD_BR_CODE"),
        hidden("DMO_ORD_MOD_DATE", QStringLiteral("수정시간")),
        hidden("DMO_ORD_VIEW", QStringLiteral("주문보기")),
        hidden("DMO_ORD_TYPE_CD", QStringLiteral("주문구분")),
        hidden("DMO_ORD_GRP_NO2"),
        hidden("DMO_DVRY_LOCK_TIME", QStringLiteral("락타임")),
    };
}

// The model of this grid is also handed to the map drawing in buildMap, so a change to these names
// can reach beyond the table on screen.
QList<GridColumn> riderOrderColumns()
{
    return {
        shown("CTV_WK_ORD_CHK", QStringLiteral("서비스")),
        shown("CTV_WK_ORD_TIME", QStringLiteral("시간"), true),
        shown("CTV_WK_ORD_READY_TIME", QStringLiteral("준비시간")),
        shown("CTV_WK_ORD_STATUS_CD", QStringLiteral("상태")),
        shown("CTV_WK_ORD_ORD_ST_NAME", QStringLiteral("발주가맹점")),
        shown("CTV_WK_ORD_ADDR4", QStringLiteral("도착지")),
        shown("CTV_WK_ORD_DISTANCE", QStringLiteral("거리"), true),
        shown("CTV_WK_ORD_DVRY_AMT", QStringLiteral("배달료"), true),
        shown("CTV_WK_ORD_EX_CHARGE", QStringLiteral("할증요금"), true),
        hidden("CTV_WK_ORD_ORD_NO"),
        hidden("CTV_WK_ORD_ORD_NO2"),
        hidden("CTV_WK_ORD_TODAY_ALL_NO"),
        hidden("CTV_WK_ORD_EA_LNG_X"),
        hidden("CTV_WK_ORD_EA_LAT_Y"),
        hidden("CTV_WK_ORD_SA_LNG_X"),
        hidden("CTV_WK_ORD_SA_LAT_Y"),
        hidden("CTV_WK_ORD_DRVY_TYPE_CD"),
        hidden("CTV_WK_ORD_CTH_WK_CODE"),
        hidden("CTV_WK_ORD_ORD_ST_CODE"),
        hidden("CTV_WK_ORD_READY_TIME2"),
        hidden("CTV_WK_ORD_CTH_DATE2"),
        hidden("CTV_WK_ORD_PICKUP_DATE"),
        hidden("CTV_WK_ORD_READY_CHANGE_DATE"),
        hidden("CTV_WK_ORD_TYPE_CD"),
        hidden("CTV_WK_ORD_MOD_DATE"),
        hidden("CTV_WK_ORD_TYPE"),
    };
}

// Rows here describe orders also found by number: cxGrid_ORD_NO is hidden but keeps the order
// number in the row.
QList<GridColumn> nearOrderColumns()
{
    // The check column is visible with an empty caption on purpose of layout: its header stays
    // blank.
    return {
        shown("cxGrid_ORD_CHK", QString()),
        shown("cxGrid_ORD_TYPE", QStringLiteral("구분")),
        shown("cxGrid_ORD_ADD_TIME", QStringLiteral("경과시간"), true),
        shown("cxGrid_ORD_READY_TIME", QStringLiteral("조리시간"), true),
        shown("cxGrid_PICKUP_READY_TYPE", QStringLiteral("포장")),
        shown("cxGrid_ORD_ST_NAME", QStringLiteral("가맹점명")),
        shown("cxGrid_ORD_CU_ADDR", QStringLiteral("고객주소")),
        hidden("cxGrid_ORD_NO"),
    };
}

} // namespace kv::dispatch
