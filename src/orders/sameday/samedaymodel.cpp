/*
 * Lays out and fills the live and completed same-day grids from one column table. makeLayout turns
 * kA3Cols into a column list, a parallel list of getters and a name lookup, and layout keeps the
 * result for both grids. A row is added in two steps: appendOrder makes room for the order, then
 * setOrder runs the getters and stores the results in m_cells. Cells are read from m_cells and not
 * from the record, so a change to a record shows after the next setOrder. m_orders and m_cells
 * must stay equally long and in the same order.
 */
#include "orders/sameday/samedaymodel.h"

#include "foundation/system/log.h"

#include <algorithm>

namespace kv::orders {

namespace {

// One entry of the table both grids are built from. The getters are captureless lambdas, which
// convert to plain function pointers, so a layout can hold them in a simple list and use null for
// a column without a value.
struct A3ColSpec
{
    // Joined to the grid's prefix to make the component name: ORD_NO becomes grdA3Col_ORD_NO in
    // the live grid and grdEndCol_ORD_NO in the completed one. noLocalLeg and makeLayout test some
    // suffixes by their text, so a renamed suffix must be changed there too.
    const char *suffix;
    const char16_t *caption;
    bool shown, system, number;
    QVariant (*value)(const TA3ORDER &);
};

// The live grid's columns in design order with the record field each one shows.
const A3ColSpec kA3Cols[] = {
    {"ORD_NO", u"주문 일련번호", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_NO); }},
    {"ExtSubCode", u"송장번호", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EXT_SUB_CODE); }},
    {"ORD_TODAY_NO", u"주문_오늘_번호 (가맹점별)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_TODAY_NO); }},
    {"ORD_TODAY_ADD_NO", u"주문_오늘_부가_번호 (가맹점별)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_TODAY_ADD_NO); }},
    {"ORD_TODAY_ALL_NO", u"당일접수번호", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_TODAY_ALL_NO); }},
    {"ORD_TYPE_CD", u"주문_구분_코드 (SY_CODE = 'O1')", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_TYPE_CD); }},
    {"ORD_STATUS_CD", u"주문 상태", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_STATUS_CD); }},
    {"ORD_DATE", u"주문일시", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_DATE); }},
    {"PICKUP_DATE", u"출발일시", true, false, false, [](const TA3ORDER &o) { return QVariant(o.PICKUP_DATE); }},
    {"END_DATE", u"완료일시", true, false, false, [](const TA3ORDER &o) { return QVariant(o.END_DATE); }},
    {"ORD_CU_NAME", u"고객명", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_CU_NAME); }},
    {"ORD_CU_TEL", u"고객 전화번호", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_CU_TEL); }},
    {"ORD_CU_END_CNT", u" 완료 횟수", true, false, true, [](const TA3ORDER &o) { return QVariant(o.ORD_CU_END_CNT); }},
    {"EA_ADDR_4", u"전체주소 (구주소)", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_4); }},
    {"DVRY_DISTANCE", u"배달 거리", true, false, false, [](const TA3ORDER &o) { return QVariant(o.DVRY_DISTANCE); }},
    {"DVRY_AMT", u"대행료", true, false, true, [](const TA3ORDER &o) { return QVariant(o.DVRY_AMT); }},
    {"ORD_AMT", u"주문금액", true, false, true, [](const TA3ORDER &o) { return QVariant(o.ORD_AMT); }},
    {"DISCOUNT_AMT", u"할인금액", true, false, true, [](const TA3ORDER &o) { return QVariant(o.DISCOUNT_AMT); }},
    {"SRV_AMT", u"봉사료금액", true, false, true, [](const TA3ORDER &o) { return QVariant(o.SRV_AMT); }},
    {"CHARGE_TYPE", u"결제_구분", false, false, false, [](const TA3ORDER &o) { return QVariant(o.CHARGE_TYPE); }},
    {"PAY_TYPE_CD", u"지불_구분_코드 (SY_CODE = 'O7')", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.PAY_TYPE_CD); }},
    {"PAY_AMT", u"지불_금액 (총액)", false, false, true, [](const TA3ORDER &o) { return QVariant(o.PAY_AMT); }},
    {"CTH_WK_NAME", u"배차배송원이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_WK_NAME); }},
    {"CTH_WK_TEL", u"배차배송원전화번호", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_WK_TEL); }},
    {"ORD_MEMO", u"주문_메모", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_MEMO); }},
    {"CTH_ST_NAME", u"배차가맹점이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_ST_NAME); }},
    {"DVRY_CNT", u"배달대행건수", true, false, true, [](const TA3ORDER &o) { return QVariant(o.DVRY_CNT); }},
    {"ORD_PATH_CD", u"주문경로코드", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_PATH_CD); }},
    {"CTH_ST_TEL", u"배차가맹점연락처", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_ST_TEL); }},
    {"ORD_ST_CODE", u"주문가맹점코드", false, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_ST_CODE); }},
    {"ORD_ST_NAME", u"주문가맹점이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_ST_NAME); }},
    {"DVRY_TYPE_CD", u"배달대행구분", true, false, false, [](const TA3ORDER &o) { return QVariant(o.DVRY_TYPE_CD); }},
    {"XY_ACC_TYPE", u"좌표_정확도_구분 (1: 높음, 2: 중간, 3: 낮음)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.XY_ACC_TYPE); }},
    {"EA_ADDR_5", u"도착입력주소", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_5); }},
    {"GOODS_NAMES", u"상품이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.GOODS_NAMES); }},
    {"ORG_PAY_TYPE", u"최초_지불_구분코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORG_PAY_TYPE); }},
    {"CASH_MOVE_CNT", u"캐쉬_송금_회수 (캐쉬송금이 이루어진 회수)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CASH_MOVE_CNT); }},
    {"CASH_MOVE_AMT", u"캐쉬_송금_합계 (캐쉬송금이 이루어진 합계금액)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CASH_MOVE_AMT); }},
    {"ORD_BR_CODE", u"주문_총판_코드 (주문가맹점소속총판)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_BR_CODE); }},
    {"EA_ADDR_6", u"전체주소 (신주소)", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_6); }},
    {"EA_ADDR_7", u"전체주소 (외부앱으로받은주소)", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_7); }},
    {"PUT_USER_ID", u"입력_사용자_ID", false, false, false, [](const TA3ORDER &o) { return QVariant(o.PUT_USER_ID); }},
    {"CTH_BR_CODE", u"배차_총판_코드", false, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_BR_CODE); }},
    {"CTH_ST_CODE", u"배차_가맹점_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_ST_CODE); }},
    {"CTH_DATE", u"배차일시", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CTH_DATE); }},
    {"READY_CHANGE_DATE", u"준비변경일시", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.READY_CHANGE_DATE); }},
    {"CTH_DVRY_TYPE_CD", u"배차배달대행구분", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_DVRY_TYPE_CD); }},
    {"DVRY_LOCK_TIME", u"배달대행_락_타임 (내그룹 배송원에게 보이는 시간설정. 단위: 초)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_LOCK_TIME); }},
    {"ST_DVRY_TYPE_CD", u"가맹점배달대행구분코드", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ST_DVRY_TYPE_CD); }},
    {"DVRY_EX_CHARGE", u"배달대행할증요금", true, false, true,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_EX_CHARGE); }},
    {"DVRY_MNG_TYPE", u"배달대행관리구분", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_MNG_TYPE); }},
    {"DVRY_MNG_FEE", u"배달대행관리가격", true, false, true,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_MNG_FEE); }},
    {"MOD_USER_ID", u"수정사용자", true, false, false, [](const TA3ORDER &o) { return QVariant(o.MOD_USER_ID); }},
    {"ORD_MASTER_ST_CODE", u"주문_마스터_가맹점_코드 (멀티가맹점)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_MASTER_ST_CODE); }},
    {"CTH_MNG_BR_CODE", u"배차_관리_총판_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_MNG_BR_CODE); }},
    {"CTH_MNG_HD_CODE", u"배차_관리_제휴본사_코드 (관리총판소속)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_MNG_HD_CODE); }},
    {"ORD_HD_CODE", u"주문_제휴본사_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_HD_CODE); }},
    {"EA_ADDR_10", u"건물명", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_10); }},
    {"CTH_WK_CODE", u"배차_배송원_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_WK_CODE); }},
    {"EA_LAT_Y", u"도착_위도_좌표 (Y좌표, LATITUDE)", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.EA_LAT_Y); }},
    {"EA_LNG_X", u"도착_경도_좌표 (X좌표, LONGITUDE)", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.EA_LNG_X); }},
    {"ORD_BR_NAME", u"주문_총판_이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_BR_NAME); }},
    {"SA_LAT_Y", u"출발_위도_좌표 (Y좌표, LATITUDE)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.SA_LAT_Y); }},
    {"SA_LNG_X", u"출발_경도_좌표 (X좌표, LONGITUDE)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.SA_LNG_X); }},
    {"CU_050_NUM", u"안심번호", true, false, false, [](const TA3ORDER &o) { return QVariant(o.CU_050_NUM); }},
    {"DVRY_TAX_YN", u"배달대행료_과세_여부 (N: 안함, Y: 현금영수증, T: 세금계산서, 발주_가맹점)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_TAX_YN); }},
    {"DVRY_NLT_TYPE", u"배송그룹_무제한_구분 (0: 무관, 1: 지정, 2: 전체)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_NLT_TYPE); }},
    {"CHARGE_HISTORY", u"결제방식변경내역", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CHARGE_HISTORY); }},
    {"EA_ADDR_STR", u"도착주소문자열 ", true, false, false, [](const TA3ORDER &o) { return QVariant(o.EA_ADDR_STR); }},
    {"DVRY_GRP_TYPE", u"배달대행_그룹_구분 (1: 일반, 2: 발주공유)", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.DVRY_GRP_TYPE); }},
    {"MOD_DATE", u"수정일시", true, false, false, [](const TA3ORDER &o) { return QVariant(o.MOD_DATE); }},
    {"ORD_ST_TEL", u"발주가맹점_연락처", false, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_ST_TEL); }},
    {"CTH_WK_GOODS_PAY_TYPE", u"상품대금지불방식", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_WK_GOODS_PAY_TYPE); }},
    {"SOL_HUB_CODE", u"집화_허브_코드 solicition", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.SOL_HUB_CODE); }},
    {"SOL_HUB_NAME", u"집화허브이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.SOL_HUB_NAME); }},
    {"CTH_SOL_WK_CODE", u"배차_집화_배송원_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_SOL_WK_CODE); }},
    {"CTH_SOL_WK_NAME", u"배차집화배송원이름", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_SOL_WK_NAME); }},
    {"CTH_SOL_WK_TEL", u"배차집화배송원전화번호", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_SOL_WK_TEL); }},
    {"LOGI_CENTER_CODE", u"물류_센터_코드 Logistitics", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOGI_CENTER_CODE); }},
    {"LOGI_CENTER_NAME", u"물류센터이름", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOGI_CENTER_NAME); }},
    {"CTH_LOGI_WK_CODE", u"배차_물류_배송원_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOGI_WK_CODE); }},
    {"CTH_LOGI_WK_NAME", u"배차물류배송원이름", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOGI_WK_NAME); }},
    {"CTH_LOGI_WK_TEL", u"배차물류배송원전화번호", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOGI_WK_TEL); }},
    {"LOC_HD_CODE", u"지선_허브_본사코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOC_HD_CODE); }},
    {"LOC_HD_NAME", u"지선허브본사이름", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOC_HD_NAME); }},
    {"LOC_BR_CODE", u"지선허브총판코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOC_BR_CODE); }},
    {"LOC_BR_NAME", u"지선허브총판이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.LOC_BR_NAME); }},
    {"LOC_HUB_CODE", u"지선_허브 코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.LOC_HUB_CODE); }},
    {"LOC_HUB_NAME", u"지선허브이름", true, false, false, [](const TA3ORDER &o) { return QVariant(o.LOC_HUB_NAME); }},
    {"CTH_LOC_WK_CODE", u"배차_지선_배송원_코드", false, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOC_WK_CODE); }},
    {"CTH_LOC_WK_NAME", u"지선배송원이름", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOC_WK_NAME); }},
    {"CTH_LOC_WK_TEL", u"지선배송원전화번호", true, false, false,
     [](const TA3ORDER &o) { return QVariant(o.CTH_LOC_WK_TEL); }},
    {"StaGroup", u"", false, false, false, [](const TA3ORDER &o) { return QVariant(o.GetChgStatus()); }},
    {"error", u"", false, false, false, [](const TA3ORDER &o) { return QVariant(o.error); }},
    {"EXT_URL", u"URL", false, false, false, [](const TA3ORDER &o) { return QVariant(o.EXT_URL); }},
    {"ORD_GRP_NO", u"묶음그룹번호", false, true, false, [](const TA3ORDER &o) { return QVariant(o.ORD_GRP_NO); }},
    {"ORD_GRP_ADD_NO", u"묶음그룹총갯수", false, true, false,
     [](const TA3ORDER &o) { return QVariant(o.ORD_GRP_ADD_NO); }},
    {"ORD_GRP_NAME", u"묶음그룹명", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_GRP_NAME); }},
    {"ORD_GRP_AREA", u"묶음그룹지역", true, false, false, [](const TA3ORDER &o) { return QVariant(o.ORD_GRP_AREA); }},
};

// The finished layout of one grid. Index c means the same column in cols and values, and byName
// maps the full component name to that c, so a column must be entered in the three together.
struct Layout
{
    QList<GridColumn> cols;
    QList<QVariant (*)(const TA3ORDER &)> values; // null: the column stays empty
    QHash<QString, int> byName;
};

// Tells which columns the completed grid keeps empty. The whole suffix must match: LOC_HUB_NAME is
// hit, while LOC_HD_NAME and LOC_BR_NAME keep their values.
bool noLocalLeg(const char *suffix)
{
    // qstrcmp compares the characters; == on two const char pointers would compare addresses.
    for (const char *s : {"LOC_HUB_CODE", "LOC_HUB_NAME", "CTH_LOC_WK_CODE", "CTH_LOC_WK_NAME", "CTH_LOC_WK_TEL"})
        if (qstrcmp(s, suffix) == 0)
            return true;
    return false;
}

// Walks kA3Cols once in design order and hands the specs to add, which applies the completed
// grid's exceptions. The live grid takes the table as it stands.
Layout makeLayout(SameDayOrderModel::Grid grid)
{
    Layout l;
    const bool comp = grid == SameDayOrderModel::Grid::Completed;
    const QString prefix = comp ? QStringLiteral("grdEndCol_") : QStringLiteral("grdA3Col_");
    // Points into kA3Cols, which lives as long as the program, so it can still be used after the
    // loop. It stays null for the live grid.
    const A3ColSpec *extSub = nullptr;
    auto add = [&](const A3ColSpec &c) {
        bool shown = c.shown;
        bool system = c.system;
        if (comp) {
            // The completed grid has no system columns, hides the destination's coordinates and never
            // shows the local leg (hub and rider) of a finished order.
            system = false;
            // Hiding changes the shown flag and nothing else: the two columns keep their place and
            // their getters, so cellValue still gives the coordinates.
            if (qstrcmp(c.suffix, "EA_LAT_Y") == 0 || qstrcmp(c.suffix, "EA_LNG_X") == 0)
                shown = false;
        }
        // The index is taken before the append, so it is the position the column is about to get:
        // ORD_NO finds the list empty and gets 0. After the append it would be one too high.
        l.byName.insert(prefix + QLatin1String(c.suffix), int(l.cols.size()));
        l.cols.append({prefix + QLatin1String(c.suffix), QString::fromUtf16(c.caption), shown, system, c.number});
        // A null getter makes setOrder write an empty text, so the column keeps its heading and
        // its position while the value is withheld.
        l.values.append(comp && noLocalLeg(c.suffix) ? nullptr : c.value);
    };
    for (const A3ColSpec &c : kA3Cols) {
        // Taking this column out moves those behind it: ORD_TODAY_NO is column 2 in the live grid
        // and column 1 in the completed one. A column number therefore cannot be carried from one
        // grid to the other; look it up by name.
        if (comp && qstrcmp(c.suffix, "ExtSubCode") == 0) {
            extSub = &c; // the completed grid shows the invoice number last
            continue;
        }
        add(c);
    }
    if (extSub)
        add(*extSub);
    return l;
}

// The local statics are built on the first call and live until the program ends, so the references
// that columns gives out stay valid. That first call builds both layouts, whichever grid is asked
// for.
const Layout &layout(SameDayOrderModel::Grid grid)
{
    static const Layout live = makeLayout(SameDayOrderModel::Grid::Live);
    static const Layout comp = makeLayout(SameDayOrderModel::Grid::Completed);
    return grid == SameDayOrderModel::Grid::Live ? live : comp;
}

} // namespace

SameDayOrderModel::SameDayOrderModel(Grid grid, QObject *parent) : RowModel(parent), m_grid(grid)
{
}

// Needs no model object. A position in this list is also the column number in a model of the same
// grid.
const QList<GridColumn> &SameDayOrderModel::columns(Grid grid)
{
    return layout(grid).cols;
}

// The name must carry the prefix of this model's own grid: grdA3Col_ORD_NO gives 0 in a live model
// and -1 in a completed one. Test for -1 before using the result as an index.
int SameDayOrderModel::columnOf(const QString &name) const
{
    return layout(m_grid).byName.value(name, -1);
}

// The new row's cells are invalid QVariants until setOrder is called with the returned row. The
// order number is not compared with the rows already there, so adding an order twice gives two
// rows.
int SameDayOrderModel::appendOrder(const PA3Order &order)
{
    const int row = m_orders.count();
    // Qt wants this call before the data changes, with the row numbers the new rows will have. One
    // row goes in at the end, so first and last are both the old count.
    beginRowsInsert(row, row);
    m_orders.add(order);
    // The parentheses ask for columnCount() empty cells; braces would make a list holding that
    // number as its one value. The row needs its full width here because setOrder assigns by index
    // and does not extend it.
    m_cells.append(QList<QVariant>(columnCount()));
    endRowsInsert();
    return row;
}

// Rewrites the whole row from the record. A null order is logged under the name of the grid's own
// procedure, and a row out of range is ignored without a message.
void SameDayOrderModel::setOrder(int row, const PA3Order &order)
{
    if (!order) {
        proc_WriteLog(m_grid == Grid::Live ? QStringLiteral("proc_SetA3Order ERR")
                                           : QStringLiteral("proc_SetA3CompOrder ERR"));
        return;
    }
    if (row < 0 || row >= m_orders.count())
        return;
    // Must come before the loop below, because the error column's getter reads this field. It
    // changes the caller's record, not a private copy.
    order->error.clear(); // a rewritten row is whole again
    // This compares pointers, not contents. A record updated in place is already in the list; a
    // different one is swapped in, and replace decides whether the list's index is stale. A record
    // updated in place must keep its ORD_NO, since nothing here tells the index about a new
    // number.
    if (m_orders.at(row) != order)
        m_orders.replace(row, order);
    const Layout &l = layout(m_grid);
    QList<QVariant> &cells = m_cells[row];
    // A column without a getter gets an empty text rather than an invalid QVariant, so a written
    // row can be told from one that was just appended.
    for (int c = 0; c < l.cols.size(); ++c)
        cells[c] = l.values.at(c) ? l.values.at(c)(*order) : QVariant(QString());
    // The old values are not compared, so the whole row is announced even when a single cell
    // differs.
    cellsChanged(row, 0, columnCount() - 1);
}

// The rows below move up by one. A caller removing several rows by number must start with the
// highest: removing 2 and then 5 would take the row that used to be 6.
void SameDayOrderModel::removeOrderAt(int row)
{
    if (row < 0 || row >= m_orders.count())
        return;
    beginRowsRemove(row, row);
    // Both lists must lose the same index between the begin and end calls; if one were missed, the
    // rows below would show another order's cells.
    m_orders.removeAt(row);
    m_cells.removeAt(row);
    endRowsRemove();
}

// A model reset makes Qt views drop their selection and current cell, so this suits a full rebuild
// and not the update of a few rows.
void SameDayOrderModel::clearOrders()
{
    beginRowsReset();
    m_orders.clear();
    m_cells.clear();
    endRowsReset();
}

// A valid parent asks for the children of a cell, and a flat table has none. The count comes from
// m_orders while data reads m_cells, which is why the two lists must match in length.
int SameDayOrderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_orders.count();
}

// The width comes from the layout, so it is right even before the first row exists; appendOrder
// relies on that.
int SameDayOrderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(layout(m_grid).cols.size());
}

// The bounds are checked first because at() requires a valid index. The stored value goes to the
// base class as a callable, next to the role; it captures index by reference, so it must not be
// kept beyond this call.
QVariant SameDayOrderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    return cellData(index, role, [this, &index] { return m_cells.at(index.row()).at(index.column()); });
}

// The name is resolved by columnOf, so it needs this grid's prefix; a name the grid lacks is
// passed on as column -1. m_cells is not touched and keeps the codes.
void SameDayOrderModel::setCodeCaption(const QString &name, CodeCaption caption)
{
    setColumnCodeCaption(columnOf(name), std::move(caption));
}

// Answers for the horizontal header alone, and checks the section before at() is reached. The name
// given for UserRole is the one columnOf accepts, so a column can be turned into its name and
// back.
QVariant SameDayOrderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return layout(m_grid).cols.at(section).caption;
    if (role == Qt::UserRole)
        return layout(m_grid).cols.at(section).name;
    return {};
}

// Reads m_cells directly, so a code column gives its code and not its caption. An invalid QVariant
// comes back for an unknown name, a row out of range, or a row appended but not yet written.
QVariant SameDayOrderModel::cellValue(int row, const QString &name) const
{
    const int c = columnOf(name);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return m_cells.at(row).at(c);
}

} // namespace kv::orders
