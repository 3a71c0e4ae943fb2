#include "dispatch/classic/classiccolumns.h"

#include "dispatch/gridcolumns.h"
#include "dispatch/mapboard/boardcolumns.h"

namespace kv::dispatch {

using kv::GridColumn;

namespace {

QList<GridColumn> without(QList<GridColumn> columns, const QStringList &names)
{
    columns.removeIf([&](const GridColumn &c) { return names.contains(c.name); });
    return columns;
}

} // namespace

using columns::hidden;
using columns::shown;

QList<GridColumn> classicRiderColumns()
{
    QList<GridColumn> c = without(riderColumns(), {QStringLiteral("CTV_DVRY_CHK"), QStringLiteral("CTV_DVRY_DISTANCE"),
                                                   QStringLiteral("CTV_DVRY_VIEW"), QStringLiteral("CTV_DVRY_WK_TEL")});
    for (GridColumn &col : c) {
        if (col.name == QLatin1String("CTV_DVRY_ATTEND") || col.name == QLatin1String("CTV_DVRY_WK_STATUS"))
            col.caption.clear();
    }
    return c;
}

QList<GridColumn> classicWaitingColumns()
{
    return {
        shown("DMO_ORD_CHK", QString()),
        shown("DMO_ORD_TYPE", QStringLiteral("구분")),
        hidden("DMO_ORD_TODAY_ALL_NO", QStringLiteral("순번")),
        shown("DMO_ADD_TIME", QStringLiteral("경과시간"), true),
        shown("DMO_READY_TIME", QStringLiteral("조리시간"), true),
        shown("DMO_ST_NAME", QStringLiteral("가맹점명")),
        shown("DMO_CU_ADDR", QStringLiteral("고객주소")),
        shown("DMO_DVRY_AMT", QStringLiteral("배달대행료"), true),
        shown("DMO_READY_CHANGE_DATE_VIEW", QStringLiteral("요청변경시간")),
        shown("DMO_ORD_AMT", QStringLiteral("주문금액"), true),
        hidden("DMO_WK_ST_DIS", QStringLiteral("기사와 거리")),
        hidden("DMO_ST_CU_DIS", QStringLiteral("가맹점과 거리")),
        hidden("DMO_PAY_TYPE", QStringLiteral("결제구분")),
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
        hidden("DMO_ORD_MOD_DATE"),
        hidden("DMO_DVRY_LOCK_TIME", QStringLiteral("락타임")),
    };
}

QList<GridColumn> classicRiderOrderColumns()
{
    QList<GridColumn> c = without(riderOrderColumns(), {QStringLiteral("CTV_WK_ORD_TYPE")});
    c.append(hidden("CTV_WK_ORD_ETC"));
    return c;
}

} // namespace kv::dispatch
