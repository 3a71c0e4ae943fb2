/*
 * Turns an order record into the cells of the live and completed delivery grids, driven by one
 * constexpr table. liveColumns() and completedColumns() walk that table in design order to build
 * the column definitions; orderCell() goes by id instead, through an array of cell functions
 * filled from the same table on first use. A cell function gets the record, its derived texts and
 * the row's state and returns a QVariant. Besides these, some cells read the session globals
 * (USER_INFO, USER_SET, gsl_StNo, gsl_O3Flag2), so the same record can give other values under
 * another login or setting. The export columns call back into orderCell() to repeat the value of a
 * visible column.
 */
#include "orders/delivery/deliverycolumntable.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"

#include <array>
#include <functional>

namespace kv::orders {

// Named so that the grid files built together with this one keep their own helpers apart.
namespace cells {
namespace {

// What a cell function reads: the record, its derived texts and the row's state.
struct Cell
{
    // All three members are references, so a Cell is good only during the call it is built for; a
    // cell function must return a value and keep no pointer into it.
    const TA1ORDER &o;
    const TA1DERIVED &d;
    const DeliveryOrderModel::RowState &st;
};

using CellFn = QVariant (*)(const Cell &);

// A field of the record as it is (a text accessor or a value member).
template <auto F> QVariant field(const Cell &c)
{
    // std::invoke takes a pointer to a member function as well as one to a data member, so one
    // template serves both text accessors and plain values. The QVariant keeps the member's own
    // type: a numeric member stays a number here, while number<> turns it into text.
    QVariant v = std::invoke(F, c.o);
    return v;
}

// A number of the record as its decimal text.
template <auto F> QVariant number(const Cell &c)
{
    // The cell holds a string, so an amount of 12000 arrives as "12000" and compares as text, not
    // by size, unless the reader converts it first.
    return QString::number(std::invoke(F, c.o));
}

// A text the record derives once (addresses, telephone numbers, dates as shown).
template <auto F> QVariant derived(const Cell &c)
{
    // Reads from the derived texts that orderCell() took from the record, not from the record
    // itself, so F must point to a member of TA1DERIVED.
    QVariant v = std::invoke(F, c.d);
    return v;
}

// A column the board keeps empty.
QVariant empty(const Cell &)
{
    // An invalid QVariant, not an empty string. Such a column still needs its table entry, because
    // its id has to be present for the ids to run without a gap.
    return {};
}

// How the completed grid shows a live column. By default: under the prefix CTV_MAIN_COMP_, with the live
// caption and system flag.
enum class CompSystem : quint8
{
    // Same copies the live column's flag, Shown forces the flag to false and Hidden forces it to
    // true, whatever the live column has.
    Same,
    Shown,
    Hidden,
};

// The defaults describe a column that differs in nothing, so a table entry that names no form gets
// the prefixed name, the live caption and the live flag. Null pointers mean "not overridden"; the
// texts are string literals, so nobody owns or frees them.
struct CompletedForm
{
    bool shown = true;                    // false: the completed grid has no such column
    bool first = false;                   // the completed grid's first column
    const char *name = nullptr;           // its own component name instead of the prefixed one
    const char *caption = nullptr;        // its own caption
    CompSystem system = CompSystem::Same; // its own system flag
};

// For columns that exist on the live grid only; completedColumns() skips them before it looks at
// any other member of the form.
constexpr CompletedForm kNotCompleted{.shown = false};
// Meant for a single entry: completedColumns() puts a marked column in front of what it has so
// far, so of two marked entries the later one would end up first.
constexpr CompletedForm kCompletedFirst{.first = true};
// Needed where the prefix rule would give the wrong name. CTV_MAINPAY_TYPE_CD does not begin with
// CTV_MAIN_, so cutting nine characters would leave AY_TYPE_CD and give CTV_MAIN_COMP_AY_TYPE_CD.
constexpr CompletedForm compName(const char *name)
{
    return {.name = name};
}
// Changes the header text alone: the system flag stays Same, so a column hidden on the live grid
// is hidden on the completed one too.
constexpr CompletedForm compCaption(const char *caption)
{
    return {.caption = caption};
}
// Turns a live system column into an ordinary one on the completed grid, as CASHCANCLE does: its
// live flag is true and its completed flag becomes false.
constexpr CompletedForm compShown(const char *caption)
{
    return {.caption = caption, .system = CompSystem::Shown};
}
// The opposite of compShown(): PICKUP_READY_TYPE is an ordinary column on the live grid and a
// system column on the completed one.
constexpr CompletedForm compHidden(const char *caption)
{
    return {.caption = caption, .system = CompSystem::Hidden};
}

// One row of the table. The order of the entries is the design order of the grid, while the id
// alone decides which cell function orderCell() finds, so entries may be moved without changing
// the value of a column.
struct OrderColumn
{
    ColId id;
    const char *name;
    const char *caption;
    bool system;
    // A plain function pointer, so that the table can be constexpr; a lambda used here must
    // capture nothing and take what it needs from the Cell or the globals.
    CellFn cell;
    // May be left out of an entry; the default form then applies.
    CompletedForm comp = {};
};

// A fixed text, so a masked cell tells nothing about the number, not even its length or whether
// there is one.
QString maskedPhone()
{
    return QStringLiteral("***-****-****");
}

// A status that is empty or not a number counts as 1001. The ok flag is needed because toInt()
// also returns 0 on failure, which could not be told from a real 0.
int statusNumber(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 1001;
}

// The management fee is shown only for a delivery order in status 3001, 3003 or 4001; anything
// else gives 0. With DVRY_MNG_FEE at 300, status "3001" gives 300 and "2001" gives 0. An
// unreadable status becomes 1001 and so gives 0 as well.
int mngFee(const TA1ORDER &o)
{
    if (!o.GetDvryOrder())
        return 0;
    // Read as a number so that the comparisons below do not depend on how the code is written as
    // text.
    const int st = statusNumber(o.ORD_STATUS_CD());
    return st == 3001 || st == 3003 || st == 4001 ? o.DVRY_MNG_FEE : 0;
}

// A head office sees another head office's customer (a branch another branch's) masked unless the
// order's store is one of the session's.
bool cuTelMasked(const TA1ORDER &o)
{
    // Only kinds '7' and '5' compare codes, the first by head office and the second by branch. For
    // any other kind foreign stays false and this rule masks nothing; the row's own mask is a
    // separate test made in the cell.
    const QChar k = kv::userKind(USER_INFO.USER_TYPE_CD);
    bool foreign = false;
    if (k == QLatin1Char('7'))
        foreign = o.ORD_HD_CODE().trimmed() != USER_INFO.HD.str();
    else if (k == QLatin1Char('5'))
        foreign = o.ORD_BR_CODE().trimmed() != USER_INFO.BR.str();
    // Both conditions must hold: an order of another office stays readable when its store code is
    // in gsl_StNo. The list is searched only for foreign orders, so own orders cost no lookup.
    return foreign && !gsl_StNo.contains(o.ORD_ST_CODE());
}

// The live grid's columns in design order, each with its cell.
constexpr OrderColumn kOrderColumns[] = {
    {ColId::TODAY_ALL_NO, "CTV_MAIN_TODAY_ALL_NO", "당일접수번호", false, field<&TA1ORDER::ORD_TODAY_ALL_NO>},
    {ColId::CHK, "CTV_MAIN_CHK", "", false, [](const Cell &c) -> QVariant { return QVariant(c.st.chk); },
     kCompletedFirst},
    {ColId::TODAY_NO, "CTV_MAIN_TODAY_NO", "매장별순번", true, number<&TA1ORDER::ORD_TODAY_NO>},
    {ColId::ST_DVRY_TYPE_CD, "CTV_MAIN_ST_DVRY_TYPE_CD", "소속배송그룹", false, field<&TA1ORDER::ST_DVRY_TYPE_CD>},
    {ColId::ORD_BR_NAME, "CTV_MAIN_ORD_BR_NAME", "발주총판명", false, field<&TA1ORDER::BR_NAME>},
    {ColId::ORD_ST_NAME, "CTV_MAIN_ORD_ST_NAME", "발주가맹점", false, field<&TA1ORDER::ORD_ST_NAME>},
    {ColId::ORD_PATH_CD, "CTV_MAIN_ORD_PATH_CD", "발주경로", false,
     [](const Cell &c) -> QVariant { return shownPath(c.o); }},
    {ColId::STATUS_CD, "CTV_MAIN_STATUS_CD", "상태", false, field<&TA1ORDER::ORD_STATUS_CD>},
    {ColId::READY_TIME, "CTV_MAIN_READY_TIME", "조리시간", false,
     [](const Cell &c) -> QVariant {
         // A live row takes its cooking time from the row's time state. A completed row shows the
         // stored READY_TIME with the minutes suffix, and only under cook view type "3"; under
         // other types its cell is empty.
         if (!c.st.comp)
             return readyTimeCell(c.st.times);
         // Both branches are wrapped in QVariant because the conditional operator needs one common
         // type, and the second has to be an invalid value, not an empty text.
         return USER_SET.COOK_VIEW_TYPE == QLatin1String("3") ? QVariant(c.o.READY_TIME() + QStringLiteral("분"))
                                                              : QVariant();
     }},
    {ColId::ADD_TIME, "CTV_MAIN_ADD_TIME", "경과시간", false,
     [](const Cell &c) -> QVariant { return addTimeCell(c.st.times, c.st.comp); }},
    {ColId::ADD_TIME_ALL, "CTV_MAIN_ADD_TIME_ALL", "전체경과시간", false,
     [](const Cell &c) -> QVariant { return addTimeAllCell(c.st.times, c.st.comp); }},
    {ColId::ORD_DATE, "CTV_MAIN_ORD_DATE", "접수시간", false, derived<&TA1DERIVED::ordDate>},
    {ColId::CTH_DATE, "CTV_MAIN_CTH_DATE", "배차시간", false,
     [](const Cell &c) -> QVariant { return stageCell(c.o, c.st.times, 1); }},
    {ColId::CTH_WK_ARR_TIME, "CTV_MAIN_CTH_WK_ARR_TIME", "배송원도착시간", false,
     [](const Cell &c) -> QVariant { return c.st.comp ? QVariant() : QVariant(arrivalCell(c.st.times)); }},
    {ColId::PICKUP_DATE, "CTV_MAIN_PICKUP_DATE", "출발시간", false,
     [](const Cell &c) -> QVariant { return stageCell(c.o, c.st.times, 2); }},
    {ColId::END_DATE, "CTV_MAIN_END_DATE", "완료시간", false,
     [](const Cell &c) -> QVariant { return stageCell(c.o, c.st.times, 3); }},
    {ColId::CU_TEL, "CTV_MAIN_CU_TEL", "고객전화번호", false,
     [](const Cell &c) -> QVariant {
         // The order of the tests matters. A row mask hides the number completely and wins over
         // the session rule; without one, cuTelMasked() picks the derived masked form, and only
         // then is the full number shown.
         return c.st.mask ? maskedPhone() : (cuTelMasked(c.o) ? c.d.cuTelMasked() : c.d.cuTel());
     }},
    {ColId::CU_050_NUM, "CTV_MAIN_CU_050_NUM", "050 안심번호", false, derived<&TA1DERIVED::cu050>},
    {ColId::END_CNT, "CTV_MAIN_END_CNT", "완료횟수", false, number<&TA1ORDER::ORD_CU_END_CNT>},
    {ColId::ADDR4, "CTV_MAIN_ADDR4", "도착지", false,
     [](const Cell &c) -> QVariant {
         // Here the mask is a level: 1 shows bmAddr() in place of the address, 2 shows thirty
         // stars whatever the address's length, and 0 shows the address. The telephone and memo
         // cells only ask whether it is nonzero.
         return c.st.mask == 1 ? c.d.bmAddr() : c.st.mask == 2 ? QString(30, QLatin1Char('*')) : c.d.addr();
     }},
    {ColId::DISTANCE, "CTV_MAIN_DISTANCE", "거리", false, derived<&TA1DERIVED::distanceKm>},
    {ColId::DVRY_AMT, "CTV_MAIN_DVRY_AMT", "배달료", false,
     [](const Cell &c) -> QVariant {
         // A delivery order gives its fee as text, any other order the number 0, so a reader of
         // this cell meets both types. The QVariant wrappers are needed because a QString and an
         // int have no common type.
         return c.o.GetDvryOrder() ? QVariant(QString::number(c.o.DVRY_AMT)) : QVariant(0);
     }},
    {ColId::EX_CHARGE, "CTV_MAIN_EX_CHARGE", "할증요금", false, field<&TA1ORDER::DVRY_EX_CHARGE>},
    {ColId::GOODS_NAME, "CTV_MAIN_GOODS_NAME", "상품명", false, field<&TA1ORDER::GOODS_NAMES>},
    {ColId::ORD_AMT, "CTV_MAIN_ORD_AMT", "상품금액", false, field<&TA1ORDER::ORD_AMT>},
    {ColId::DISCOUNT_AMT, "CTV_MAIN_DISCOUNT_AMT", "할인료", false, number<&TA1ORDER::DISCOUNT_AMT>},
    {ColId::SRV_AMT, "CTV_MAIN_SRV_AMT", "봉사료", false, number<&TA1ORDER::SRV_AMT>},
    {ColId::PAY_MILEAGE, "CTV_MAIN_PAY_MILEAGE", "머니", false, number<&TA1ORDER::PAY_MILEAGE>},
    {ColId::PAY_AMT, "CTV_MAIN_PAY_AMT", "결제총액", false, number<&TA1ORDER::PAY_AMT>},
    {ColId::MAINPAY_TYPE_CD, "CTV_MAINPAY_TYPE_CD", "결제종류", false, derived<&TA1DERIVED::payType>,
     compName("CTV_MAIN_COMP_PAY_TYPE_CD")},
    {ColId::TRAN_TYPE, "CTV_MAIN_TRAN_TYPE", "카드승인", false, field<&TA1ORDER::TRAN_TYPE>},
    {ColId::MNG_FEE, "CTV_MAIN_MNG_FEE", "배달수수료", false, [](const Cell &c) -> QVariant { return mngFee(c.o); }},
    {ColId::CTH_DVRY_TYPE_CD, "CTV_MAIN_CTH_DVRY_TYPE_CD", "수주배송그룹", false, field<&TA1ORDER::CTH_DVRY_TYPE_CD>},
    {ColId::CTH_ST_NAME, "CTV_MAIN_CTH_ST_NAME", "배송원소속가맹점", false, field<&TA1ORDER::CTH_ST_NAME>},
    {ColId::CTH_ST_TEL, "CTV_MAIN_CTH_ST_TEL", "수주가맹점연락처", false, derived<&TA1DERIVED::ctsTel>},
    {ColId::WK_NAME, "CTV_MAIN_WK_NAME", "배송원명", false, field<&TA1ORDER::CTH_WK_NAME>},
    {ColId::WK_TEL, "CTV_MAIN_WK_TEL", "배송원연락처", false,
     [](const Cell &c) -> QVariant { return c.st.mask ? maskedPhone() : c.d.wkTel(); }},
    {ColId::ORD_MEMO, "CTV_MAIN_ORD_MEMO", "특이사항", false,
     [](const Cell &c) -> QVariant { return c.st.mask ? QString() : c.o.ORD_MEMO(); }},
    {ColId::CU_NAME, "CTV_MAIN_CU_NAME", "고객명", false, field<&TA1ORDER::ORD_CU_NAME>},
    {ColId::DRVY_CNT, "CTV_MAIN_DRVY_CNT", "대행건수", false, number<&TA1ORDER::DVRY_CNT>,
     compName("CTV_MAIN_COMP_DVRY_CNT")},
    {ColId::TAKEOUT_YN, "CTV_MAIN_TAKEOUT_YN", "서비스", true, field<&TA1ORDER::TAKEOUT_YN>},
    {ColId::ORD_NO, "CTV_MAIN_ORD_NO", "주문번호", false, field<&TA1ORDER::ORD_NO>},
    {ColId::ORG_PAY_TYPE, "CTV_MAIN_ORG_PAY_TYPE", "최초지불코드", false, derived<&TA1DERIVED::orgPayType>},
    {ColId::CASH_CNT, "CTV_MAIN_CASH_CNT", "송금횟수", false, field<&TA1ORDER::CASH_MOVE_CNT>},
    {ColId::CASH_AMT, "CTV_MAIN_CASH_AMT", "송금합계", false, field<&TA1ORDER::CASH_MOVE_AMT>},
    {ColId::PUT_ID, "CTV_MAIN_PUT_ID", "입력자ID", false, field<&TA1ORDER::PUT_USER_ID>},
    {ColId::MULTI_END_CNT, "CTV_MAIN_MULTI_END_CNT", "멀티완료횟수", false, field<&TA1ORDER::ORD_CU_MULTI_END_CNT>},
    {ColId::MNG_TYPE, "CTV_MAIN_MNG_TYPE", "건당관리비구분", false, field<&TA1ORDER::DVRY_MNG_TYPE>},
    {ColId::VAN_TYPE_CD, "CTV_MAIN_VAN_TYPE_CD", "VAN구분", false, field<&TA1ORDER::VAN_TYPE_CD>},
    {ColId::CARD_APPR_NUM, "CTV_MAIN_CARD_APPR_NUM", "카드승인번호", false, field<&TA1ORDER::CARD_APPR_NUM>},
    {ColId::POS_ORD_CODE, "CTV_MAIN_POS_ORD_CODE", "POS주문코드", false, field<&TA1ORDER::POS_ORD_CODE>},
    {ColId::TAKEOUT_DATE, "CTV_MAIN_TAKEOUT_DATE", "픽업예정시간", false, derived<&TA1DERIVED::takeoutDate>},
    {ColId::WK_INOUT, "CTV_MAIN_WK_INOUT", "구분", true,
     [](const Cell &c) -> QVariant {
         // Filled only when the session's BR_DVRY_YN is "Y"; otherwise the text is empty, though
         // the record may hold a DVRY_MNG_TYPE.
         return USER_INFO.BR_DVRY_YN == QLatin1String("Y") ? c.o.DVRY_MNG_TYPE() : QString();
     }},
    {ColId::DRVY_TYPE_CD, "CTV_MAIN_DRVY_TYPE_CD", "발주배송그룹", false, field<&TA1ORDER::DVRY_TYPE_CD>,
     compName("CTV_MAIN_COMP_DVRY_TYPE_CD")},
    {ColId::ORD_TODAY_ADD_NO, "CTV_MAIN_ORD_TODAY_ADD_NO", "당일부가번호", true, number<&TA1ORDER::ORD_TODAY_ADD_NO>},
    {ColId::ORD_DATE2, "CTV_MAIN_ORD_DATE2", "접수시간2", true, field<&TA1ORDER::ORD_DATE>},
    {ColId::PICKUP_DATE2, "CTV_MAIN_PICKUP_DATE2", "출발시간2", true, field<&TA1ORDER::PICKUP_DATE>},
    {ColId::TAKEOUT_DATE2, "CTV_MAIN_TAKEOUT_DATE2", "픽업시간2", true, field<&TA1ORDER::TAKEOUT_DATE>},
    {ColId::END_DATE2, "CTV_MAIN_END_DATE2", "완료시간2", true, field<&TA1ORDER::END_DATE>},
    {ColId::ORD_ST_CODE, "CTV_MAIN_ORD_ST_CODE", "가맹점코드", false, field<&TA1ORDER::ORD_ST_CODE>},
    {ColId::XY_ACC_TYPE, "CTV_MAIN_XY_ACC_TYPE", "좌표정확도구분", true, field<&TA1ORDER::XY_ACC_TYPE>},
    {ColId::EA_ADDR5, "CTV_MAIN_EA_ADDR5", "도착입력주소", true, field<&TA1ORDER::EA_ADDR_5>},
    {ColId::TYPE_CD, "CTV_MAIN_TYPE_CD", "서비스종류", false, field<&TA1ORDER::ORD_TYPE_CD>},
    {ColId::ORD_NO2, "CTV_MAIN_ORD_NO2", "주문번호2", true, field<&TA1ORDER::ORD_NO>},
    {ColId::READY_TIME2, "CTV_MAIN_READY_TIME2", "준비시간2", true, field<&TA1ORDER::READY_TIME>},
    {ColId::CU_TEL2, "CTV_MAIN_CU_TEL2", "수령고객전화번호", false,
     [](const Cell &c) -> QVariant { return c.st.mask ? maskedPhone() : c.d.cuTel2(); }},
    {ColId::BR_CODE, "CTV_MAIN_BR_CODE", "총판코드", true, field<&TA1ORDER::ORD_BR_CODE>},
    {ColId::WK_TEL2, "CTV_MAIN_WK_TEL2", "배송원연락처2", true,
     [](const Cell &c) -> QVariant { return c.st.mask ? maskedPhone() : c.o.CTH_WK_TEL(); }},
    {ColId::CTH_BR_CODE, "CTV_MAIN_CTH_BR_CODE", "배차총판코드", true, field<&TA1ORDER::CTH_BR_CODE>},
    {ColId::CTH_ST_CODE, "CTV_MAIN_CTH_ST_CODE", "배차 가맹점 코드", true, field<&TA1ORDER::CTH_ST_CODE>},
    {ColId::CTH_DATE2, "CTV_MAIN_CTH_DATE2", "배차시간2", true, field<&TA1ORDER::CTH_DATE>},
    {ColId::CTH_WK_ARR_TIME2, "CTV_MAIN_CTH_WK_ARR_TIME2", "배송원 도착시간2", true, field<&TA1ORDER::CTH_WK_ARR_TIME>},
    {ColId::MOD_DATE, "CTV_MAIN_MOD_DATE", "수정시간", true, field<&TA1ORDER::MOD_DATE_STAMP>},
    {ColId::MOD_USER_ID, "CTV_MAIN_MOD_USER_ID", "최종수정자ID", true, field<&TA1ORDER::MOD_USER_ID>},
    {ColId::MASTER_ST_CODE, "CTV_MAIN_MASTER_ST_CODE", "마스터가맹점코드", false, field<&TA1ORDER::ORD_MASTER_ST_CODE>},
    {ColId::CTH_MNG_BR_CODE, "CTV_MAIN_CTH_MNG_BR_CODE", "배차관리총판코드", true, field<&TA1ORDER::CTH_MNG_BR_CODE>},
    {ColId::CTH_MNG_HD_CODE, "CTV_MAIN_CTH_MNG_HD_CODE", "배차관리본사코드", true, field<&TA1ORDER::CTH_MNG_HD_CODE>},
    {ColId::ORD_HD_CODE, "CTV_MAIN_ORD_HD_CODE", "발주제휴본사코드", true, field<&TA1ORDER::ORD_HD_CODE>},
    {ColId::EA_ADDR_MOD_CNT, "CTV_MAIN_EA_ADDR_MOD_CNT", "도착주소변경횟수", true, empty},
    {ColId::CTH_WK_ARR_DATE, "CTV_MAIN_CTH_WK_ARR_DATE", "배송원도착일시", true, field<&TA1ORDER::CTH_WK_ARR_DATE>},
    {ColId::READY_CTH_YN, "CTV_MAIN_READY_CTH_YN", "준비시간배차후변경여부", true, field<&TA1ORDER::READY_CTH_YN>},
    {ColId::EA_ADDR_10, "CTV_MAIN_EA_ADDR_10", "도착주소10", true, field<&TA1ORDER::EA_ADDR_10>},
    {ColId::CTH_WK_CODE, "CTV_MAIN_CTH_WK_CODE", "배송원코드", true, field<&TA1ORDER::CTH_WK_CODE>},
    {ColId::ACQUIRER_NAME, "CTV_MAIN_ACQUIRER_NAME", "카드사명", false, field<&TA1ORDER::ACQUIRER_NAME>},
    {ColId::EA_LAT_Y, "CTV_MAIN_EA_LAT_Y", "도착지Y", true, field<&TA1ORDER::EA_LAT_Y>},
    {ColId::EA_LNG_X, "CTV_MAIN_EA_LNG_X", "도착지X", true, field<&TA1ORDER::EA_LNG_X>},
    {ColId::READY_CHANGE_DATE2, "CTV_MAIN_READY_CHANGE_DATE2", "준비로변경된시간2", true,
     field<&TA1ORDER::READY_CHANGE_DATE>},
    {ColId::ORD_ST_LAT_Y, "CTV_MAIN_ORD_ST_LAT_Y", "주문가맹점Y좌표", true, field<&TA1ORDER::EA_LAT_Y>},
    {ColId::ORD_ST_LNG_X, "CTV_MAIN_ORD_ST_LNG_X", "주문가맹점X좌표", true, field<&TA1ORDER::EA_LNG_X>},
    {ColId::ORD_ST_DISTANCE, "CTV_MAIN_ORD_ST_DISTANCE", "직영가맹점과의거리", true,
     derived<&TA1DERIVED::stDistanceKm>},
    {ColId::SA_LAT_Y, "CTV_MAIN_SA_LAT_Y", "출발지좌표Y", true, field<&TA1ORDER::SA_LAT_Y>},
    {ColId::SA_LNG_X, "CTV_MAIN_SA_LNG_X", "출발지좌표X", true, field<&TA1ORDER::SA_LNG_X>},
    {ColId::SHARE_CALL, "CTV_MAIN_SHARE_CALL", "공유", false, empty},
    {ColId::SHARE_OVER, "CTV_MAIN_SHARE_OVER", "공유로인해보이는시간", true, empty},
    {ColId::DVRY_TAX_YN, "CTV_MAIN_DVRY_TAX_YN", "배달대행료과세여부", true, field<&TA1ORDER::DVRY_TAX_YN>},
    {ColId::DVRY_NLT_TYPE, "CTV_MAIN_DVRY_NLT_TYPE", "배송그룹무제한그룹", true, field<&TA1ORDER::DVRY_NLT_TYPE>},
    {ColId::ST_DVRY_HD_CODE, "CTV_MAIN_ST_DVRY_HD_CODE", "가맹점배달대행제휴본사코드", true,
     field<&TA1ORDER::ST_DVRY_HD_CODE>},
    {ColId::ST_DVRY_BR_CODE, "CTV_MAIN_ST_DVRY_BR_CODE", "가맹점배달대행총판코드", true,
     field<&TA1ORDER::ST_DVRY_BR_CODE>},
    {ColId::CHARGE_HISTORY, "CTV_MAIN_CHARGE_HISTORY", "결제변경이력", false, field<&TA1ORDER::CHARGE_HISTORY>},
    {ColId::DVRY_GRP_TYPE, "CTV_MAIN_DVRY_GRP_TYPE", "배달대행그룹구분", true, field<&TA1ORDER::DVRY_GRP_TYPE>},
    {ColId::READY_CHANGE_DATE, "CTV_MAIN_READY_CHANGE_DATE", "요청변경시간", false,
     [](const Cell &c) -> QVariant { return stageCell(c.o, c.st.times, 0); }},
    {ColId::ORD_ST_TEL, "CTV_MAIN_ORD_ST_TEL", "발주가맹점연락처", false, derived<&TA1DERIVED::ordStTel>},
    {ColId::ROW_DEL, "CTV_MAIN_ROW_DEL", "삭제플래그", true, empty},
    {ColId::ARR_TIME, "CTV_MAIN_ARR_TIME", "도착_예정시간", true, field<&TA1ORDER::ARR_TIME>},
    {ColId::SA_ADDR, "CTV_MAIN_SA_ADDR", "출발지", false, derived<&TA1DERIVED::saAddr>},
    {ColId::COOK_AFT, "CTV_MAIN_COOK_AFT", "조리후배차", false,
     [](const Cell &c) -> QVariant { return c.st.comp ? QVariant() : QVariant(cookAftCell(c.st.times)); }},
    {ColId::SearchAddr4, "CTV_MAIN_SearchAddr4", "도착지초성검색용", true, derived<&TA1DERIVED::addrInitials>},
    {ColId::SearchWKNAME, "CTV_MAIN_SearchWKNAME", "배송원명초성검색용", true, derived<&TA1DERIVED::wkInitials>},
    {ColId::SearchSTNAME, "CTV_MAIN_SearchSTNAME", "가맹점초성검색용", true, derived<&TA1DERIVED::stInitials>},
    {ColId::BR_ADD_PRICE, "CTV_MAIN_BR_ADD_PRICE", "총판지원금", false, number<&TA1ORDER::DVRY_BR_ADD_PRICE>},
    {ColId::ST_ADD_PRICE, "CTV_MAIN_ST_ADD_PRICE", "가맹점지원금", false, number<&TA1ORDER::DVRY_ST_ADD_PRICE>},
    {ColId::CASHCANCLE, "CTV_MAIN_CASHCANCLE", "정산취소완료여부(안보여야함)", true, empty, compShown("정산취소여부")},
    {ColId::CANCEL_AJ_ABLE, "CTV_MAIN_CANCEL_AJ_ABLE", "", true, field<&TA1ORDER::CANCEL_AJ_YN>},
    {ColId::ORG_ORD_NO, "CTV_MAIN_ORG_ORD_NO", "", true, field<&TA1ORDER::ORG_ORD_NO>},
    {ColId::PENALTY_AMT, "CTV_MAIN_PENALTY_AMT", "배차취소패널티", false, number<&TA1ORDER::PENALTY_AMT>,
     compCaption("배차취소\n패널티")},
    {ColId::CANCEL_DATE, "CTV_MAIN_CANCEL_DATE", "취소시간", true, field<&TA1ORDER::CANCEL_DATE>},
    {ColId::DVRY_RESV_DATE, "CTV_MAIN_DVRY_RESV_DATE", "예약배송시간", false, derived<&TA1DERIVED::resvDate>},
    {ColId::PICKUP_READY_TYPE, "CTV_MAIN_PICKUP_READY_TYPE", "포장완료", false, field<&TA1ORDER::PICKUP_READY_TYPE>,
     compHidden("5")},
    {ColId::DVRY_SERVICE_TYPE, "CTV_MAIN_DVRY_SERVICE_TYPE", "", true, field<&TA1ORDER::DVRY_SERVICE_TYPE>,
     compCaption("4")},
    {ColId::BM_ADDR, "CTV_MAIN_BM_ADDR", "", true, derived<&TA1DERIVED::bmAddr>, compCaption("3")},
    {ColId::SHARE_GROUP, "CTV_MAIN_SHARE_GROUP", "내그룹여부(0:내꺼, 1: 공유)", true, field<&TA1ORDER::SHARE_GROUP>,
     compCaption("1")},
    {ColId::ORD_GRP_NO, "CTV_MAIN_ORD_GRP_NO", "묶음그룹번호", false, field<&TA1ORDER::ORD_GRP_NO>},
    {ColId::ORD_GRP_CNT, "CTV_MAIN_ORD_GRP_CNT", "", true, field<&TA1ORDER::ORD_GRP_CNT>, compCaption("2")},
    {ColId::PRE_CTH_YN, "CTV_MAIN_PRE_CTH_YN", "", true, field<&TA1ORDER::PRE_CTH_YN>, kNotCompleted},
    {ColId::BTOB_YN, "CTV_MAIN_BTOB_YN", "", true, empty, kNotCompleted},
    {ColId::AUTO_GRP_YN, "CTV_MAIN_AUTO_GRP_YN", "", true, field<&TA1ORDER::AUTO_GRP_YN>, kNotCompleted},
    {ColId::EXCEL_ADDR, "CTV_MAIN_EXCEL_ADDR", "도착지", true,
     [](const Cell &c) -> QVariant { return exportCopy(c.o) ? orderCell(c.o, c.st, ColId::ADDR4) : QVariant(); }},
    {ColId::EXCEL_CU_TEL, "CTV_MAIN_EXCEL_CU_TEL", "고객전화번호", true,
     [](const Cell &c) -> QVariant { return exportCopy(c.o) ? orderCell(c.o, c.st, ColId::CU_TEL) : QVariant(); }},
    {ColId::EXCEL_CU_NAME, "CTV_MAIN_EXCEL_CU_NAME", "고객이름", true,
     [](const Cell &c) -> QVariant { return exportCopy(c.o) ? orderCell(c.o, c.st, ColId::CU_NAME) : QVariant(); },
     compCaption("고객명")},
    {ColId::EXT_ORD_NO, "CTV_MAIN_EXT_ORD_NO", "외부주문번호", false, field<&TA1ORDER::EXT_ORD_NO>},
    {ColId::MANUAL_GRP_YN, "CTV_MAIN_MANUAL_GRP_YN", "", true, field<&TA1ORDER::MANUAL_GRP_YN>},
    {ColId::CU_ST_CODE, "CTV_MAIN_CU_ST_CODE", "주문고객가맹점코드", false, field<&TA1ORDER::CU_ST_CODE>},
    {ColId::DVRY_LOCK_TIME, "CTV_MAIN_DVRY_LOCK_TIME", "", true, field<&TA1ORDER::DVRY_LOCK_TIME>},
    {ColId::POS_TYPE_CD, "CTV_MAIN_POS_TYPE_CD", "포스경로", false, field<&TA1ORDER::POS_TYPE_CD>},
};

// Taken from the table itself, so a new entry also resizes the id check and the lookup array.
constexpr size_t kColumnCount = std::size(kOrderColumns);

// Each id has its one entry: the ids of the entries are 0 .. kColumnCount - 1, none twice.
constexpr bool everyIdOnce()
{
    // N entries whose ids are all below N and all different must cover 0 to N - 1, so no second
    // pass for gaps is needed. With three entries, ids 0, 1, 3 fail because 3 is out of range, and
    // 0, 1, 1 fail at the repeat.
    std::array<bool, kColumnCount> seen{};
    for (const OrderColumn &c : kOrderColumns) {
        // The cast to an unsigned type also turns a negative id into a huge number, which the
        // range test then rejects.
        const size_t at = size_t(c.id);
        // The range test must come first: it keeps seen[at] inside the array.
        if (at >= kColumnCount || seen[at])
            return false;
        seen[at] = true;
    }
    return true;
}
// cellsById() relies on this: it writes by id without a range check, so a repeated id would
// replace another column's function and one out of range would write past the array. Either stops
// the build here.
static_assert(everyIdOnce(), "every ColId has exactly one entry");

// The cell function of each id.
const std::array<CellFn, kColumnCount> &cellsById()
{
    // Built on the first call and kept for the rest of the program, so later calls only index; C++
    // makes this first initialization safe between threads. The functions are stored and not
    // called here, so a cell that calls orderCell() again finds the array complete.
    static const std::array<CellFn, kColumnCount> cells = [] {
        std::array<CellFn, kColumnCount> a{};
        // Reorders from design order to id order: the function of the entry with id 7 lands at
        // index 7, wherever that entry stands in the table.
        for (const OrderColumn &c : kOrderColumns)
            a[size_t(c.id)] = c.cell;
        return a;
    }();
    // The reference stays valid because the array is static.
    return cells;
}

} // namespace
} // namespace cells

// Makes a new list on every call, so a caller that needs it often should keep it. The position in
// the list is the design position, not the ColId.
QList<ColumnDef> liveColumns()
{
    QList<ColumnDef> out;
    // The table's texts are narrow literals with Korean captions, so they are decoded as UTF-8; a
    // Latin-1 conversion would garble the headers.
    for (const cells::OrderColumn &c : cells::kOrderColumns)
        out.append({c.id, QString::fromUtf8(c.name), QString::fromUtf8(c.caption), c.system});
    return out;
}

// Follows the live design order apart from the column moved to the front, so moving a table entry
// moves the column on both grids.
QList<ColumnDef> completedColumns()
{
    QList<ColumnDef> out;
    // The live prefix is used only for its length, nine characters; nothing checks that a name
    // really begins with it, which is why an irregular name needs compName().
    const QString live = QStringLiteral("CTV_MAIN_"), comp = QStringLiteral("CTV_MAIN_COMP_");
    for (const cells::OrderColumn &c : cells::kOrderColumns) {
        const cells::CompletedForm &f = c.comp;
        // The column is left out altogether, not hidden, so its ColId does not occur in the
        // completed list.
        if (!f.shown)
            continue;
        const QString name = QString::fromUtf8(c.name);
        // An own name replaces the whole name; otherwise the prefix is exchanged, so CTV_MAIN_CHK
        // becomes CTV_MAIN_COMP_CHK. The caption is tested for null, not for emptiness, so an own
        // caption of "" would count as one and blank the header.
        ColumnDef def{c.id, f.name ? QString::fromUtf8(f.name) : comp + name.mid(live.size()),
                      QString::fromUtf8(f.caption ? f.caption : c.caption),
                      f.system == cells::CompSystem::Same ? c.system : f.system == cells::CompSystem::Hidden};
        // CHK comes second in the table, after TODAY_ALL_NO; putting it in front makes it the
        // first completed column while the others keep their order.
        if (f.first)
            out.prepend(def);
        else
            out.append(def);
    }
    return out;
}

// Serves both grids: the columns share their ids, and where the values differ the cell functions
// look at st.comp. It is also entered a second time from the export columns, which pass the same
// record and row state on with the id of the visible column.
QVariant orderCell(const TA1ORDER &o, const DeliveryOrderModel::RowState &st, ColId id)
{
    const auto &byId = cells::cellsById();
    const size_t at = size_t(id);
    // An id outside the table, or one with no function, gives an empty value instead of a read
    // past the array or a call through a null pointer. The range test has to stand first.
    if (at >= byId.size() || !byId[at])
        return {};
    // The Cell is a temporary that lives until the cell function has returned. The derived texts
    // are fetched here for every column, including those that read only the record.
    return byId[at](cells::Cell{o, o.DERIVED(), st});
}

// Two codes are replaced, and only when the service type is "2": 1039 reads as 5000 and 1069 as
// 5001. With another service type 1039 stays 1039. The record itself is not changed, so code that
// needs the stored path must read ORD_PATH_CD().
QString shownPath(const TA1ORDER &o)
{
    if (o.DVRY_SERVICE_TYPE() == QLatin1String("2")) {
        if (o.ORD_PATH_CD() == QLatin1String("1039"))
            return QStringLiteral("5000");
        if (o.ORD_PATH_CD() == QLatin1String("1069"))
            return QStringLiteral("5001");
    }
    // Also reached by service type "2" with any other path, which is shown as stored.
    return o.ORD_PATH_CD();
}

bool exportCopy(const TA1ORDER &o)
{
    // Looks up the stored path, not the one from shownPath(), so the list has to hold stored
    // codes: an order shown as 5000 is looked up as 1039.
    return gsl_O3Flag2.contains(o.ORD_PATH_CD());
}

} // namespace kv::orders
