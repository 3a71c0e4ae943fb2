/*
 * Fetches the past same-day orders of a period, turns each reply row into a grid row and counts it
 * by status. A search builds the request from the user's global data, and the pages that come back
 * go through the shared page reader, which hands over one split row at a time. One column table
 * drives the model's columns, their design order and the cells of a row, so these stay in step as
 * long as the table is the only place changed. The filter lists are built separately from the
 * window's inputs and refer to the same prefixed column names.
 */
#include "orders/past/pastsameday.h"

#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/text/phone.h"

namespace kv::orders {

namespace {

// Ties one reply value to the grid column it fills. The item is the index in the split row, not
// the entry's place in the table: the two agree from 0 to 90, but "EXT_URL" has item 92 at place
// 91. The column name is held without the grid prefix.
struct PastSameDayColumn
{
    int item;
    const char *col;
    const char16_t *caption;
    char kind; // 'u' shown, 'h' kept for the window's code, never shown
    char conv; // 't' text, 'p' phone (masked), 'm' name (masked)
};

// In reply order; item 91 is not shown.
const PastSameDayColumn kSameDayColumns[] = {
    {0, "ORD_NO", u"주문 일련번호", 'u', 't'},
    {1, "ORD_TODAY_NO", u"주문_오늘_번호 (가맹점별)", 'h', 't'},
    {2, "ORD_TODAY_ADD_NO", u"주문_오늘_부가_번호 (가맹점별)", 'h', 't'},
    {3, "ORD_TODAY_ALL_NO", u"당일접수번호", 'h', 't'},
    {4, "ORD_TYPE_CD", u"주문_구분_코드 (SY_CODE = 'O1')", 'h', 't'},
    {5, "ORD_STATUS_CD", u"주문 상태", 'u', 't'},
    {6, "ORD_DATE", u"주문일시", 'u', 't'},
    {7, "PICKUP_DATE", u"출발일시", 'u', 't'},
    {8, "END_DATE", u"완료일시", 'u', 't'},
    {9, "ORD_CU_TEL", u"고객 전화번호", 'u', 'p'},
    {10, "ORD_CU_END_CNT", u"완료 횟수", 'u', 't'},
    {11, "EA_ADDR_4", u"전체주소 (구주소)", 'u', 't'},
    {12, "DVRY_DISTANCE", u"배달 거리", 'u', 't'},
    {13, "DVRY_AMT", u"대행료", 'u', 't'},
    {14, "ORD_AMT", u"주문금액", 'u', 't'},
    {15, "DISCOUNT_AMT", u"할인금액", 'u', 't'},
    {16, "SRV_AMT", u"봉사료금액", 'u', 't'},
    {17, "CHARGE_TYPE", u"결제_구분", 'h', 't'},
    {18, "PAY_TYPE_CD", u"지불_구분_코드 (SY_CODE = 'O7')", 'h', 't'},
    {19, "PAY_AMT", u"지불_금액 (총액)", 'h', 't'},
    {20, "CTH_WK_NAME", u"배차배송원이름", 'u', 't'},
    {21, "CTH_WK_TEL", u"배차배송원전화번호", 'u', 'p'},
    {22, "ORD_MEMO", u"주문_메모", 'u', 't'},
    {23, "CTH_ST_NAME", u"배차가맹점이름", 'u', 't'},
    {24, "DVRY_CNT", u"배달대행건수", 'u', 't'},
    {25, "ORD_PATH_CD", u"주문경로코드", 'u', 't'},
    {26, "CTH_ST_TEL", u"배차가맹점연락처", 'u', 'p'},
    {27, "ORD_ST_CODE", u"주문가맹점코드", 'h', 't'},
    {28, "ORD_ST_NAME", u"주문가맹점이름", 'u', 't'},
    {29, "DVRY_TYPE_CD", u"배달대행구분", 'u', 't'},
    {30, "XY_ACC_TYPE", u"좌표_정확도_구분 (1: 높음, 2: 중간, 3: 낮음)", 'h', 't'},
    {31, "EA_ADDR_5", u"도착입력주소", 'u', 't'},
    {32, "GOODS_NAMES", u"상품이름", 'u', 't'},
    {33, "ORG_PAY_TYPE", u"최초_지불_구분코드", 'h', 't'},
    {34, "CASH_MOVE_CNT", u"캐쉬_송금_회수 (캐쉬송금이 이루어진 회수)", 'h', 't'},
    {35, "CASH_MOVE_AMT", u"캐쉬_송금_합계 (캐쉬송금이 이루어진 합계금액)", 'h', 't'},
    {36, "ORD_BR_CODE", u"주문_총판_코드 (주문가맹점소속총판)", 'h', 't'},
    {37, "EA_ADDR_6", u"전체주소 (신주소)", 'u', 't'},
    {38, "EA_ADDR_7", u"전체주소 (외부앱으로받은주소)", 'u', 't'},
    {39, "PUT_USER_ID", u"입력_사용자_ID", 'h', 't'},
    {40, "CTH_BR_CODE", u"배차_총판_코드", 'h', 't'},
    {41, "CTH_ST_CODE", u"배차_가맹점_코드", 'h', 't'},
    {42, "CTH_DATE", u"배차일시", 'u', 't'},
    {43, "READY_CHANGE_DATE", u"준비변경일시", 'u', 't'},
    {44, "CTH_DVRY_TYPE_CD", u"배차배달대행구분", 'u', 't'},
    {45, "DVRY_LOCK_TIME", u"배달대행_락_타임 (내그룹 배송원에게 보이는 시간설정. 단위: 초)", 'h', 't'},
    {46, "ST_DVRY_TYPE_CD", u"가맹점배달대행구분코드", 'u', 't'},
    {47, "DVRY_EX_CHARGE", u"배달대행할증요금", 'u', 't'},
    {48, "DVRY_MNG_TYPE", u"배달대행관리구분", 'u', 't'},
    {49, "DVRY_MNG_FEE", u"배달대행관리가격", 'u', 't'},
    {50, "MOD_USER_ID", u"수정사용자", 'u', 't'},
    {51, "ORD_MASTER_ST_CODE", u"주문_마스터_가맹점_코드 (멀티가맹점)", 'h', 't'},
    {52, "CTH_MNG_BR_CODE", u"배차_관리_총판_코드", 'h', 't'},
    {53, "CTH_MNG_HD_CODE", u"배차_관리_제휴본사_코드 (관리총판소속)", 'h', 't'},
    {54, "ORD_HD_CODE", u"주문_제휴본사_코드", 'h', 't'},
    {55, "EA_ADDR_10", u"건물명", 'u', 't'},
    {56, "CTH_WK_CODE", u"배차_배송원_코드", 'h', 't'},
    {57, "EA_LAT_Y", u"도착_위도_좌표 (Y좌표, LATITUDE)", 'h', 't'},
    {58, "EA_LNG_X", u"도착_경도_좌표 (X좌표, LONGITUDE)", 'h', 't'},
    {59, "ORD_BR_NAME", u"주문_총판_이름", 'h', 't'},
    {60, "SA_LAT_Y", u"출발_위도_좌표 (Y좌표, LATITUDE)", 'h', 't'},
    {61, "SA_LNG_X", u"출발_경도_좌표 (X좌표, LONGITUDE)", 'h', 't'},
    {62, "CU_050_NUM", u"안심번호", 'u', 't'},
    {63, "DVRY_TAX_YN", u"배달대행료_과세_여부 (N: 안함, Y: 현금영수증, T: 세금계산서, 발주_가맹점)", 'h', 't'},
    {64, "DVRY_NLT_TYPE", u"배송그룹_무제한_구분 (0: 무관, 1: 지정, 2: 전체)", 'h', 't'},
    {65, "CHARGE_HISTORY", u"결제방식변경내역", 'u', 't'},
    {66, "EA_ADDR_STR", u"도착주소문자열", 'u', 't'},
    {67, "DVRY_GRP_TYPE", u"배달대행_그룹_구분 (1: 일반, 2: 발주공유)", 'h', 't'},
    {68, "MOD_DATE", u"수정일시", 'u', 't'},
    {69, "ORD_ST_TEL", u"발주가맹점_연락처", 'h', 'p'},
    {70, "CTH_WK_GOODS_PAY_TYPE", u"상품대금지불방식", 'u', 't'},
    {71, "SOL_HUB_CODE", u"집화_허브_코드 solicition", 'h', 't'},
    {72, "SOL_HUB_NAME", u"집화허브이름", 'u', 't'},
    {73, "CTH_SOL_WK_CODE", u"배차_집화_배송원_코드", 'h', 't'},
    {74, "CTH_SOL_WK_NAME", u"배차집화배송원이름", 'h', 't'},
    {75, "CTH_SOL_WK_TEL", u"배차집화배송원전화번호", 'u', 'p'},
    {76, "LOGI_CENTER_CODE", u"물류_센터_코드 Logistitics", 'h', 't'},
    {77, "LOGI_CENTER_NAME", u"물류센터이름", 'u', 't'},
    {78, "CTH_LOGI_WK_CODE", u"배차_물류_배송원_코드", 'h', 't'},
    {79, "CTH_LOGI_WK_NAME", u"배차물류배송원이름", 'u', 't'},
    {80, "CTH_LOGI_WK_TEL", u"배차물류배송원전화번호", 'u', 'p'},
    {81, "LOC_HD_CODE", u"지선_허브_본사코드", 'h', 't'},
    {82, "LOC_HD_NAME", u"지선허브본사이름", 'h', 't'},
    {83, "LOC_BR_CODE", u"지선허브총판코드", 'u', 't'},
    {84, "LOC_BR_NAME", u"지선허브총판이름", 'h', 't'},
    {85, "ORD_CU_NAME", u"고객명", 'u', 'm'},
    {86, "LOC_HUB_CODE", u"지선_허브 코드", 'h', 't'},
    {87, "LOC_HUB_NAME", u"지선허브이름", 'u', 't'},
    {88, "CTH_LOC_WK_CODE", u"배차_지선_배송원_코드", 'h', 't'},
    {89, "CTH_LOC_WK_NAME", u"지선배송원이름", 'u', 't'},
    {90, "CTH_LOC_WK_TEL", u"지선배송원전화번호", 'u', 'p'},
    {92, "EXT_URL", u"", 'h', 't'},
    {93, "ORD_GRP_NO", u"그룹번호", 'h', 't'},
    {94, "ORD_GRP_ADD_NO", u"그룹일련번호", 'h', 't'},
    {95, "ORD_GRP_NAME", u"그룹명", 'u', 't'},
    {96, "ORD_GRP_AREA", u"그룹영역", 'u', 't'},
    {97, "EXT_SUB_CODE", u"송장번호", 'u', 't'},
};

// Shared by the model's columns and the filter conditions; both must build names from it, or a
// condition would name a column the model does not have.
const QString kPrefix = QStringLiteral("grdA3Col_");

// Gives one column for each table entry, in table order, and the error column last. rowCells fills
// its list in exactly this order, so an entry added or moved in the table changes both together,
// while a column added only here would leave the rows one cell short.
QList<GridColumn> pastSameDayColumns()
{
    QList<GridColumn> cols;
    for (const PastSameDayColumn &c : kSameDayColumns)
        cols.append(GridColumn{kPrefix + QLatin1String(c.col), QString::fromUtf16(c.caption), c.kind == 'u',
                               c.kind != 'u', false});
    // Set empty with every row: the window's error marker.
    cols.append(GridColumn{QStringLiteral("grdA3Col_error"), QString(), false, true, false});
    return cols;
}

// Builds one "contains" condition for each named column, all with the same text. An empty text
// gives a list without conditions, so an unused search box adds none.
FilterList pastLikeAny(const QStringList &suffixes, const QString &text)
{
    FilterList l = orList();
    if (text.isEmpty())
        return l;
    for (const QString &s : suffixes)
        l.add(kPrefix + s, FilterOp::Contains, text);
    return l;
}

} // namespace

// A status outside the named ones counts in the total only, so the other four need not add up to
// it: 4001, 1007 and 3001 give all 3, completed 1, waiting 1. A negative iIncDec takes an order
// out again. With status "0" the total is changed first and then cleared with the rest, so the
// increment has no effect.
void PastSameDayCounter::add(int iIncDec, const QString &sStatusCode)
{
    m_counts[All] += iIncDec;
    if (sStatusCode == QLatin1String("4001"))
        m_counts[Completed] += iIncDec;
    else if (sStatusCode == QLatin1String("1002") || sStatusCode == QLatin1String("1007"))
        m_counts[Waiting] += iIncDec;
    else if (sStatusCode == QLatin1String("4002"))
        m_counts[Cancelled] += iIncDec;
    else if (sStatusCode == QLatin1String("4003"))
        m_counts[Enquiry] += iIncDec;
    else if (sStatusCode == QLatin1String("0"))
        m_counts.fill(0);
}

// The array is indexed by the enum, so the texts come in enum order; a caller that fills labels by
// position depends on that order.
QStringList PastSameDayCounter::texts() const
{
    QStringList out;
    for (int n : m_counts)
        out << QString::number(n);
    return out;
}

PastSameDaySearch::PastSameDaySearch() : m_model(pastSameDayColumns())
{
}

// Holds the names of the hidden columns and of the error column too, as it is taken from the same
// list the model is built with.
QStringList PastSameDaySearch::designOrder()
{
    QStringList out;
    for (const GridColumn &c : pastSameDayColumns())
        out << c.name;
    return out;
}

// The order of the tests matters: kind '7' is settled before the flags are looked at, and both
// flags together must be tested before either one, or a user with both would get "1" instead of
// "3".
QString PastSameDaySearch::scopeValue(QChar userKind, bool normal, bool jisun)
{
    if (userKind == QLatin1Char('7'))
        return QStringLiteral("1");
    if (normal && jisun)
        return QStringLiteral("3");
    if (normal)
        return QStringLiteral("1");
    if (jisun)
        return QStringLiteral("2");
    return QString();
}

// Sends eight values by position: user id, user kind, head office, branch, scope, first day, last
// day and the date choice, each followed by the separator, the last one as well. With "|" as
// separator, March 2024 by completion day ends in "20240301|20240331|1|". An invalid date gives an
// empty value but keeps its place.
QString PastSameDaySearch::requestParams(const QDate &from, const QDate &to, bool finishDate)
{
    const QString sep = gs_Sep;
    // A null kind is sent as an empty value; turned into a string directly it would put a NUL
    // character into the request.
    const QChar kind = kv::userKind(USER_INFO.USER_TYPE_CD.str());
    return USER_INFO.ID + sep + (kind.isNull() ? QString() : QString(kind)) + sep + USER_INFO.HD.str() + sep +
           USER_INFO.BR.str() + sep +
           scopeValue(kind, USER_INFO.SAMEDAY_NORMAL_TYPE == 1, USER_INFO.SAMEDAY_JISUN_TYPE == 1) + sep +
           yyyymmdd(from) + sep + yyyymmdd(to) + sep + (finishDate ? QStringLiteral("1") : QStringLiteral("0")) + sep;
}

// Makes the cells of one row in table order. Phone numbers and the customer name are converted
// here, so the row holds only the converted text.
QList<QVariant> PastSameDaySearch::rowCells(const QStringList &items)
{
    QList<QVariant> cells;
    cells.reserve(int(std::size(kSameDayColumns)) + 1);
    // The split row ends with the empty rest after the last separator: an optional value is there only
    // when the row has an item beyond it; the group values come together.
    const bool group = items.size() > 96;
    for (const PastSameDayColumn &c : kSameDayColumns) {
        // value() gives an empty text for an index beyond the row, so a short row needs no range
        // check here.
        QString v = items.value(c.item);
        // The group part can drop a text that did arrive: a row split into 95 items has something
        // at 93 and 94, yet all four group cells stay empty because the group is incomplete.
        if ((c.item == 92 && items.size() <= 92) || (c.item >= 93 && c.item <= 96 && !group) ||
            (c.item == 97 && items.size() <= 97))
            v.clear();
        else if (c.conv == 'p')
            v = func_FormatTelNo(v, 1);
        else if (c.conv == 'm')
            v = func_MaskName(v, 1);
        cells.append(v);
    }
    // The cell of the error column; without it the row would have one cell fewer than the model
    // has columns.
    cells.append(QString());
    return cells;
}

PastSearchEnd PastSameDaySearch::apply(const QList<QByteArray> &pages)
{
    // This has to come before the reset: the page reader reports an empty reply as well, but by
    // then the old rows would be gone.
    if (pages.isEmpty()) {
        PastSearchEnd end;
        end.kind = PastSearchEnd::NoReply;
        return end;
    }
    // The status "0" clears all five counters.
    m_counter.add(0, QStringLiteral("0"));
    m_model.beginBulk();
    m_model.clearRows();
    // Each row goes to the end, which keeps arrival order. Item 5 is the order status, and
    // kMinValues guarantees that it is present before this is called.
    const PastSearchEnd end = readPastPages(kProc, pages, kMinValues, [this](const QStringList &items) {
        const int row = m_model.insertRowAt(m_model.rowCount());
        m_model.setRow(row, rowCells(items));
        m_counter.add(1, items.value(5));
    });
    // The reader reports a refusal or broken row by its return value, so this line is reached then
    // too and closes the bulk change opened above.
    m_model.endBulk();
    return end;
}

// Shows no message itself: the caller gets the end and has to tell the user. A call that brings no
// page ends as NoReply with the old list untouched.
PastSearchEnd PastSameDaySearch::search(const QDate &from, const QDate &to, bool finishDate)
{
    return apply(kv::serverCallPages(go_TcpClient, kProc, kCallType, requestParams(from, to, finishDate),
                                     QStringLiteral("3000"), 30000));
}

// Returns all six lists each time, those without conditions included, so applying the result also
// replaces conditions left from earlier inputs under the same names.
FilterLists pastSameDayFilterLists(const PastSameDayFilterInputs &in, const SameDayScope &scope)
{
    FilterList area = orList();
    // The chosen branch is looked for both as the ordering and as the dispatched branch. A user of
    // kind '7' without the same-day search gets no area condition, as the next case asks for kind
    // '5'.
    if (scope.userKind == QLatin1Char('7') && scope.searchSameDay) {
        if (!in.branch.isEmpty()) {
            area.add(kPrefix + QStringLiteral("ORD_BR_CODE"), FilterOp::Equal, in.branch);
            area.add(kPrefix + QStringLiteral("CTH_BR_CODE"), FilterOp::Equal, in.branch);
        }
    } else if (scope.userKind == QLatin1Char('5') && (scope.jisun || scope.normal)) {
        for (const char *s : {"LOC_BR_CODE", "ORD_BR_CODE", "CTH_BR_CODE", "CTH_MNG_BR_CODE"})
            area.add(kPrefix + QLatin1String(s), FilterOp::Equal, scope.br);
        area.add(kPrefix + QStringLiteral("DVRY_TYPE_CD"), FilterOp::Equal, scope.stDvryTypeCd);
        if (scope.normal)
            area.add(kPrefix + QStringLiteral("DVRY_GRP_TYPE"), FilterOp::NotEqual, QStringLiteral("2"));
    }
    FilterList status = orList();
    // No status button down leaves the list as empty as "전체" does.
    if (!in.statusAll)
        for (const QString &s : in.statuses)
            status.add(kPrefix + QStringLiteral("ORD_STATUS_CD"), FilterOp::Equal, s);
    return {
        {QStringLiteral("fA3filter1"), area},
        {QStringLiteral("fA3filter2"), status},
        {QStringLiteral("fA3filter3"),
         pastLikeAny({QStringLiteral("ORD_NO"), QStringLiteral("EXT_SUB_CODE")}, in.ordNo)},
        {QStringLiteral("fA3filter4"),
         pastLikeAny({QStringLiteral("CTH_WK_NAME"), QStringLiteral("CTH_WK_TEL"), QStringLiteral("CTH_SOL_WK_NAME"),
                      QStringLiteral("CTH_SOL_WK_TEL"), QStringLiteral("CTH_LOGI_WK_NAME"),
                      QStringLiteral("CTH_LOGI_WK_TEL"), QStringLiteral("CTH_LOC_WK_NAME"),
                      QStringLiteral("CTH_LOC_WK_TEL"), QStringLiteral("ORD_CU_NAME")},
                     in.wkName)},
        {QStringLiteral("fA3filter5"), pastLikeAny({QStringLiteral("ORD_ST_NAME")}, in.stName)},
        {QStringLiteral("fA3filter6"), pastLikeAny({QStringLiteral("EA_ADDR_4"), QStringLiteral("EA_ADDR_5"),
                                                    QStringLiteral("EA_ADDR_6"), QStringLiteral("EA_ADDR_7")},
                                                   in.addr)},
    };
}

} // namespace kv::orders
