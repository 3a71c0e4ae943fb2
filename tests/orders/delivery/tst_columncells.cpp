// Every column of the delivery grids, for a few orders: the text the grid shows (what it sorts by) and the
// value behind it, as the board has shown them since its columns became one table. A column whose cell
// function, code caption, position or completed form changes shows here.

#include "orderrows_testkit.h"

#include "orders/delivery/deliverycolumntable.h"

using namespace orderrowstest;

namespace {

// The orders: a dispatched delivery order and a requested takeout copy for an export path on the live grid
// (at 09:20 of its day), a finished order on the completed grid.
enum class Sample
{
    // The values exactly as sampleValues() sets them before its switch: status 3001, TAKEOUT_YN
    // "N", path 1039, no END_DATE. The other two samples are this order with a few fields
    // overridden, so a change to the common values reaches all three expected tables.
    Dispatched,
    // Status 2001 with TAKEOUT_YN "Y" and path "P2", the one path init() puts into gsl_O3Flag2. It
    // is the sample whose three CTV_MAIN_EXCEL_ cells are expected to hold something other than
    // "<null>".
    ExportTakeout,
    // Status 4001 with an END_DATE of 09:40. sampleModel() tests for this value to choose both the
    // Completed grid and the later clock.
    Finished,
};

// Builds the order as a row of texts indexed by A1, in three layers: a distinct number in every
// field, then the values all samples share, then the overrides of the one sample. A later layer
// wins, so ORD_STATUS_CD is "3001" until a case below replaces it. Fields left at their number are
// what make most expected cells traceable to one field.
QStringList sampleValues(Sample s)
{
    // Every value its own number, then the values the cells read as codes, stamps, phones and texts.
    QStringList v;
    // Field i gets the text 100 + i, so an expected "156" names its source: CTV_MAIN_EX_CHARGE
    // reads field 56. Two columns whose fields were swapped would show each other's number and
    // fail. The loop also has to run first because it creates the entries that set() then
    // overwrites.
    for (int i = 0; i < kA1RowValues; ++i)
        v << QString::number(100 + i);
    // Writes into an entry that must already exist, since indexing a QStringList does not grow it;
    // an A1 value of kA1RowValues or more would be out of range. The list is captured by
    // reference, so each call changes the v that is returned.
    const auto set = [&v](A1 at, const QString &text) { v[int(at)] = text; };
    set(A1::ORD_NO, QStringLiteral("A260102000123"));
    set(A1::ORD_TYPE_CD, QStringLiteral("1001"));
    set(A1::ORD_DATE, QStringLiteral("2026-01-02 09:00:00"));
    set(A1::MOD_DATE, QStringLiteral("2026-01-02 09:01:00"));
    set(A1::READY_CHANGE_DATE, QStringLiteral("2026-01-02 09:02:00"));
    set(A1::CTH_DATE, QStringLiteral("2026-01-02 09:05:00"));
    set(A1::CTH_WK_ARR_TIME, QStringLiteral("2026-01-02 09:12:00"));
    set(A1::CTH_WK_ARR_DATE, QStringLiteral("2026-01-02 09:12:30"));
    set(A1::PICKUP_DATE, QStringLiteral("2026-01-02 09:15:00"));
    set(A1::TAKEOUT_DATE, QStringLiteral("2026-01-02 09:30:00"));
    set(A1::END_DATE, QString());
    set(A1::CANCEL_DATE, QString());
    set(A1::DVRY_RESV_DATE, QString());
    set(A1::MOD_DATE_STAMP, QStringLiteral("20260102090100123"));
    set(A1::READY_TIME, QStringLiteral("15"));
    set(A1::ORD_CU_TEL, QStringLiteral("01012345678"));
    set(A1::ORD_CU_TEL_2, QStringLiteral("01098765432"));
    set(A1::CTH_WK_TEL, QStringLiteral("01055556666"));
    set(A1::CTH_ST_TEL, QStringLiteral("0212345678"));
    set(A1::ORD_ST_TEL, QStringLiteral("0298765432"));
    set(A1::CU_050_NUM, QStringLiteral("05012345678"));
    set(A1::EA_ADDR_1, QStringLiteral("서울"));
    set(A1::EA_ADDR_2, QStringLiteral("강남구"));
    set(A1::EA_ADDR_3, QStringLiteral("테헤란로"));
    set(A1::EA_ADDR_4, QStringLiteral("역삼동"));
    set(A1::EA_ADDR_5, QStringLiteral("역삼동 737"));
    set(A1::EA_ADDR_6, QStringLiteral("737"));
    set(A1::EA_ADDR_7, QStringLiteral("2층"));
    set(A1::EA_ADDR_8, QStringLiteral("152"));
    set(A1::EA_ADDR_10, QStringLiteral("역삼1동"));
    set(A1::EA_ADDR_STR, QStringLiteral("테헤란로 152"));
    set(A1::SA_ADDR1, QStringLiteral("역삼동"));
    set(A1::SA_ADDR5, QStringLiteral(" 1층"));
    set(A1::EA_LAT_Y, QStringLiteral("37.5"));
    set(A1::EA_LNG_X, QStringLiteral("127.03"));
    set(A1::SA_LAT_Y, QStringLiteral("37.49"));
    set(A1::SA_LNG_X, QStringLiteral("127.02"));
    set(A1::DVRY_DISTANCE, QStringLiteral("1234.5"));
    set(A1::ORD_ST_CODE, QStringLiteral("S1"));
    set(A1::ORD_ST_NAME, QStringLiteral("가게"));
    set(A1::ORD_BR_CODE, QStringLiteral("B1"));
    set(A1::ORD_HD_CODE, QStringLiteral("H1"));
    set(A1::BR_NAME, QStringLiteral("역삼총판"));
    set(A1::CTH_WK_NAME, QStringLiteral("김기사"));
    set(A1::CTH_ST_NAME, QStringLiteral("수주가게"));
    set(A1::ORD_CU_NAME, QStringLiteral("홍길동"));
    set(A1::ORD_MEMO, QStringLiteral("문 앞에 두세요"));
    set(A1::GOODS_NAMES, QStringLiteral("치킨"));
    set(A1::PAY_TYPE_CD, QStringLiteral("1"));
    set(A1::ORG_PAY_TYPE, QStringLiteral("2"));
    set(A1::TRAN_TYPE, QStringLiteral("11"));
    set(A1::DVRY_MNG_TYPE, QStringLiteral("2"));
    set(A1::XY_ACC_TYPE, QStringLiteral("1"));
    set(A1::PICKUP_READY_TYPE, QStringLiteral("1"));
    set(A1::DVRY_SERVICE_TYPE, QStringLiteral("1"));
    set(A1::ORD_PATH_CD, QStringLiteral("1039"));
    set(A1::TAKEOUT_YN, QStringLiteral("N"));
    set(A1::ORD_STATUS_CD, QStringLiteral("3001"));
    // Runs after the common values, so the same set() replaces them for one sample only. There is
    // no default case, which lets the compiler warn when a new Sample has none.
    switch (s) {
    // Nothing to override: status 3001 and the 09:05, 09:12 and 09:15 stamps above already
    // describe this order.
    case Sample::Dispatched:
        break;
    // CTH_DATE and PICKUP_DATE are emptied, so their cells are expected empty too. Other cells
    // change although their fields stay as they were: the row still holds 115, 158, 152 and 148,
    // yet kExportTakeout expects "0" for DVRY_AMT and MNG_FEE and an empty text for
    // CTH_DVRY_TYPE_CD and CTH_ST_CODE. Those expectations therefore test the model's own
    // blanking, not the input.
    case Sample::ExportTakeout:
        set(A1::ORD_STATUS_CD, QStringLiteral("2001"));
        set(A1::TAKEOUT_YN, QStringLiteral("Y"));
        set(A1::ORD_PATH_CD, QStringLiteral("P2"));
        set(A1::DVRY_SERVICE_TYPE, QStringLiteral("2"));
        set(A1::ORD_TYPE_CD, QStringLiteral("1002"));
        set(A1::CTH_DATE, QString());
        set(A1::PICKUP_DATE, QString());
        break;
    // The end time drives several cells of kFinished: 09:40 less the pickup at 09:15 gives
    // "09:40(25분00초)", less READY_CHANGE_DATE 09:02 gives "38분", and less ORD_DATE 09:00 gives
    // "40분". Moving any of these stamps means recomputing the texts.
    case Sample::Finished:
        set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        set(A1::END_DATE, QStringLiteral("2026-01-02 09:40:00"));
        break;
    }
    // Still exactly kA1RowValues entries long, because the overrides replace entries and never add
    // or remove one.
    return v;
}

// The model of the sample's grid holding the sample alone, its times taken at 09:20 (the finished order's
// privacy at 10:00).
std::unique_ptr<DeliveryOrderModel> sampleModel(Sample s, BoardCounters &counters)
{
    // One flag decides the grid and the clock together, so a finished order cannot end up in the
    // live grid or be read at 09:20, before its own end at 09:40.
    const bool finished = s == Sample::Finished;
    // The counters go in by pointer and belong to the caller. Both tests that call this declare
    // them before the model, so they are destroyed after it; keep that order in any new caller.
    auto model = std::make_unique<DeliveryOrderModel>(
        finished ? DeliveryOrderModel::Grid::Completed : DeliveryOrderModel::Grid::Live, &counters);
    // The server's stamps are read as UTC, whatever the machine's zone.
    const QDateTime at(QDate(2026, 1, 2), finished ? QTime(10, 0) : QTime(9, 20), Qt::UTC);
    // The lambda copies the QDateTime because it is stored in the model and outlives this
    // function; a reference to the local would dangle. It is set before the order is appended, so
    // whatever the append reads from the clock is already the fixed time and no cell depends on
    // when the test runs.
    model->setClock([at] { return at.toMSecsSinceEpoch(); });
    // The only order in the model, so it is row 0, which the cell tests read.
    model->appendOrder(record(sampleValues(s)));
    // Uses the same instant as the clock. At 09:20 the live samples expect an ADD_TIME of 18 (from
    // 09:02) and an ADD_TIME_ALL of 20 (from 09:00). The finished sample is computed at 10:00 but
    // expects 38 and 40 minutes, so its figures must stop at the end time and not run on to the
    // clock.
    model->recomputeElapsed(at.toMSecsSinceEpoch(), false);
    // Ownership passes to the caller, and the order lives as long as the returned model.
    return model;
}

// Turns a cell's data into the notation of the expected tables. toString() alone gives an empty
// text both for a cell without a value and for one holding an empty text, so a cell changing from
// one to the other would go unnoticed.
QString shown(const QVariant &v)
{
    // For the dispatched order, CTV_MAIN_CHK must come out as "<null>" while CTV_MAIN_END_DATE
    // must come out as "".
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// One column of a sample, in the grid's order: its component name, the text shown and the value behind it
// ("<null>": no value at all).
struct Expected
{
    // Plain pointers to string literals, which last for the whole run. The tests decode them with
    // fromUtf8, so the Korean texts must reach the program as UTF-8. The texts "shown" and "value"
    // differ where a code has a caption, as in "배차" over 3001; elsewhere they are normally written
    // twice, so that a change to either role is caught.
    const char *name, *shown, *value;
};

// clang-format off
const Expected kDispatched[] = {
    {"CTV_MAIN_TODAY_ALL_NO", "103", "103"},
    {"CTV_MAIN_CHK", "<null>", "<null>"},
    {"CTV_MAIN_TODAY_NO", "101", "101"},
    {"CTV_MAIN_ST_DVRY_TYPE_CD", "154", "154"},
    {"CTV_MAIN_ORD_BR_NAME", "역삼총판", "역삼총판"},
    {"CTV_MAIN_ORD_ST_NAME", "가게", "가게"},
    {"CTV_MAIN_ORD_PATH_CD", "1039", "1039"},
    {"CTV_MAIN_STATUS_CD", "배차", "3001"},
    {"CTV_MAIN_READY_TIME", "5", "5"},
    {"CTV_MAIN_ADD_TIME", "18", "18"},
    {"CTV_MAIN_ADD_TIME_ALL", "20", "20"},
    {"CTV_MAIN_ORD_DATE", "01-02 09:00", "01-02 09:00"},
    {"CTV_MAIN_CTH_DATE", "09:05(3분00초)", "09:05(3분00초)"},
    {"CTV_MAIN_CTH_WK_ARR_TIME", "", ""},
    {"CTV_MAIN_PICKUP_DATE", "09:15(10분00초)", "09:15(10분00초)"},
    {"CTV_MAIN_END_DATE", "", ""},
    {"CTV_MAIN_CU_TEL", "010-1234-5678", "010-1234-5678"},
    {"CTV_MAIN_CU_050_NUM", "050-1234-5678", "050-1234-5678"},
    {"CTV_MAIN_END_CNT", "112", "112"},
    {"CTV_MAIN_ADDR4", "역삼동 역삼동 737 [737]역삼1동", "역삼동 역삼동 737 [737]역삼1동"},
    {"CTV_MAIN_DISTANCE", "1.234", "1.234"},
    {"CTV_MAIN_DVRY_AMT", "115", "115"},
    {"CTV_MAIN_EX_CHARGE", "156", "156"},
    {"CTV_MAIN_GOODS_NAME", "치킨", "치킨"},
    {"CTV_MAIN_ORD_AMT", "116", "116"},
    {"CTV_MAIN_DISCOUNT_AMT", "117", "117"},
    {"CTV_MAIN_SRV_AMT", "118", "118"},
    {"CTV_MAIN_PAY_MILEAGE", "122", "122"},
    {"CTV_MAIN_PAY_AMT", "121", "121"},
    {"CTV_MAINPAY_TYPE_CD", "선결제", "선결제"},
    {"CTV_MAIN_TRAN_TYPE", "신용승인", "11"},
    {"CTV_MAIN_MNG_FEE", "158", "158"},
    {"CTV_MAIN_CTH_DVRY_TYPE_CD", "152", "152"},
    {"CTV_MAIN_CTH_ST_NAME", "수주가게", "수주가게"},
    {"CTV_MAIN_CTH_ST_TEL", "02-1234-5678", "02-1234-5678"},
    {"CTV_MAIN_WK_NAME", "김기사", "김기사"},
    {"CTV_MAIN_WK_TEL", "010-5555-6666", "010-5555-6666"},
    {"CTV_MAIN_ORD_MEMO", "문 앞에 두세요", "문 앞에 두세요"},
    {"CTV_MAIN_CU_NAME", "홍길동", "홍길동"},
    {"CTV_MAIN_DRVY_CNT", "128", "128"},
    {"CTV_MAIN_TAKEOUT_YN", "배달", "N"},
    {"CTV_MAIN_ORD_NO", "A260102000123", "A260102000123"},
    {"CTV_MAIN_ORG_PAY_TYPE", "", ""},
    {"CTV_MAIN_CASH_CNT", "141", "141"},
    {"CTV_MAIN_CASH_AMT", "142", "142"},
    {"CTV_MAIN_PUT_ID", "146", "146"},
    {"CTV_MAIN_MULTI_END_CNT", "155", "155"},
    {"CTV_MAIN_MNG_TYPE", "타그룹(공유)", "2"},
    {"CTV_MAIN_VAN_TYPE_CD", "159", "159"},
    {"CTV_MAIN_CARD_APPR_NUM", "160", "160"},
    {"CTV_MAIN_POS_ORD_CODE", "169", "169"},
    {"CTV_MAIN_TAKEOUT_DATE", "09:30", "09:30"},
    {"CTV_MAIN_WK_INOUT", "", ""},
    {"CTV_MAIN_DRVY_TYPE_CD", "135", "135"},
    {"CTV_MAIN_ORD_TODAY_ADD_NO", "102", "102"},
    {"CTV_MAIN_ORD_DATE2", "2026-01-02 09:00:00", "2026-01-02 09:00:00"},
    {"CTV_MAIN_PICKUP_DATE2", "2026-01-02 09:15:00", "2026-01-02 09:15:00"},
    {"CTV_MAIN_TAKEOUT_DATE2", "2026-01-02 09:30:00", "2026-01-02 09:30:00"},
    {"CTV_MAIN_END_DATE2", "", ""},
    {"CTV_MAIN_ORD_ST_CODE", "S1", "S1"},
    {"CTV_MAIN_XY_ACC_TYPE", "높음", "1"},
    {"CTV_MAIN_EA_ADDR5", "역삼동 737", "역삼동 737"},
    {"CTV_MAIN_TYPE_CD", "주문+내그룹", "1001"},
    {"CTV_MAIN_ORD_NO2", "A260102000123", "A260102000123"},
    {"CTV_MAIN_READY_TIME2", "15", "15"},
    {"CTV_MAIN_CU_TEL2", "010-9876-5432", "010-9876-5432"},
    {"CTV_MAIN_BR_CODE", "B1", "B1"},
    {"CTV_MAIN_WK_TEL2", "01055556666", "01055556666"},
    {"CTV_MAIN_CTH_BR_CODE", "147", "147"},
    {"CTV_MAIN_CTH_ST_CODE", "148", "148"},
    {"CTV_MAIN_CTH_DATE2", "2026-01-02 09:05:00", "2026-01-02 09:05:00"},
    {"CTV_MAIN_CTH_WK_ARR_TIME2", "2026-01-02 09:12:00", "2026-01-02 09:12:00"},
    {"CTV_MAIN_MOD_DATE", "20260102090100123", "20260102090100123"},
    {"CTV_MAIN_MOD_USER_ID", "161", "161"},
    {"CTV_MAIN_MASTER_ST_CODE", "162", "162"},
    {"CTV_MAIN_CTH_MNG_BR_CODE", "163", "163"},
    {"CTV_MAIN_CTH_MNG_HD_CODE", "164", "164"},
    {"CTV_MAIN_ORD_HD_CODE", "H1", "H1"},
    {"CTV_MAIN_EA_ADDR_MOD_CNT", "<null>", "<null>"},
    {"CTV_MAIN_CTH_WK_ARR_DATE", "2026-01-02 09:12:30", "2026-01-02 09:12:30"},
    {"CTV_MAIN_READY_CTH_YN", "168", "168"},
    {"CTV_MAIN_EA_ADDR_10", "역삼1동", "역삼1동"},
    {"CTV_MAIN_CTH_WK_CODE", "171", "171"},
    {"CTV_MAIN_ACQUIRER_NAME", "172", "172"},
    {"CTV_MAIN_EA_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_EA_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_READY_CHANGE_DATE2", "2026-01-02 09:02:00", "2026-01-02 09:02:00"},
    {"CTV_MAIN_ORD_ST_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_ORD_ST_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_ORD_ST_DISTANCE", "1.419", "1.419"},
    {"CTV_MAIN_SA_LAT_Y", "37.49", "37.49"},
    {"CTV_MAIN_SA_LNG_X", "127.02", "127.02"},
    {"CTV_MAIN_SHARE_CALL", "<null>", "<null>"},
    {"CTV_MAIN_SHARE_OVER", "<null>", "<null>"},
    {"CTV_MAIN_DVRY_TAX_YN", "180", "180"},
    {"CTV_MAIN_DVRY_NLT_TYPE", "181", "181"},
    {"CTV_MAIN_ST_DVRY_HD_CODE", "182", "182"},
    {"CTV_MAIN_ST_DVRY_BR_CODE", "183", "183"},
    {"CTV_MAIN_CHARGE_HISTORY", "184", "184"},
    {"CTV_MAIN_DVRY_GRP_TYPE", "186", "186"},
    {"CTV_MAIN_READY_CHANGE_DATE", "09:02(2분00초)", "09:02(2분00초)"},
    {"CTV_MAIN_ORD_ST_TEL", "02-9876-5432", "02-9876-5432"},
    {"CTV_MAIN_ROW_DEL", "<null>", "<null>"},
    {"CTV_MAIN_ARR_TIME", "189", "189"},
    {"CTV_MAIN_SA_ADDR", "193 197[195 198(196)] 1층", "193 197[195 198(196)] 1층"},
    {"CTV_MAIN_COOK_AFT", "배차후", "배차후"},
    {"CTV_MAIN_SearchAddr4", "ㅇㅅㄷ ㅇㅅㄷ 737 [737]ㅇㅅ1ㄷ", "ㅇㅅㄷ ㅇㅅㄷ 737 [737]ㅇㅅ1ㄷ"},
    {"CTV_MAIN_SearchWKNAME", "ㄱㄱㅅ", "ㄱㄱㅅ"},
    {"CTV_MAIN_SearchSTNAME", "ㄱㄱ", "ㄱㄱ"},
    {"CTV_MAIN_BR_ADD_PRICE", "201", "201"},
    {"CTV_MAIN_ST_ADD_PRICE", "202", "202"},
    {"CTV_MAIN_CASHCANCLE", "<null>", "<null>"},
    {"CTV_MAIN_CANCEL_AJ_ABLE", "200", "200"},
    {"CTV_MAIN_ORG_ORD_NO", "203", "203"},
    {"CTV_MAIN_PENALTY_AMT", "204", "204"},
    {"CTV_MAIN_CANCEL_DATE", "", ""},
    {"CTV_MAIN_DVRY_RESV_DATE", "", ""},
    {"CTV_MAIN_PICKUP_READY_TYPE", "포장완료", "1"},
    {"CTV_MAIN_DVRY_SERVICE_TYPE", "1", "1"},
    {"CTV_MAIN_BM_ADDR", "서울 강남구 152", "서울 강남구 152"},
    {"CTV_MAIN_SHARE_GROUP", "1", "1"},
    {"CTV_MAIN_ORD_GRP_NO", "214", "214"},
    {"CTV_MAIN_ORD_GRP_CNT", "215", "215"},
    {"CTV_MAIN_PRE_CTH_YN", "216", "216"},
    {"CTV_MAIN_BTOB_YN", "<null>", "<null>"},
    {"CTV_MAIN_AUTO_GRP_YN", "218", "218"},
    {"CTV_MAIN_EXCEL_ADDR", "<null>", "<null>"},
    {"CTV_MAIN_EXCEL_CU_TEL", "<null>", "<null>"},
    {"CTV_MAIN_EXCEL_CU_NAME", "<null>", "<null>"},
    {"CTV_MAIN_EXT_ORD_NO", "219", "219"},
    {"CTV_MAIN_MANUAL_GRP_YN", "220", "220"},
    {"CTV_MAIN_CU_ST_CODE", "221", "221"},
    {"CTV_MAIN_DVRY_LOCK_TIME", "153", "153"},
    {"CTV_MAIN_POS_TYPE_CD", "222", "222"},
};

// Checked against the same Live grid as kDispatched, so a column added to that grid needs an entry
// in both arrays, at the same place. The address cell is expected empty although the address
// fields are filled, and CTV_MAIN_SearchAddr4, which holds the initial consonants of that address
// in kDispatched, is empty with it. CTV_MAIN_EXCEL_ADDR is empty rather than "<null>", unlike the
// same cell of the dispatched order.
const Expected kExportTakeout[] = {
    {"CTV_MAIN_TODAY_ALL_NO", "103", "103"},
    {"CTV_MAIN_CHK", "<null>", "<null>"},
    {"CTV_MAIN_TODAY_NO", "101", "101"},
    {"CTV_MAIN_ST_DVRY_TYPE_CD", "154", "154"},
    {"CTV_MAIN_ORD_BR_NAME", "역삼총판", "역삼총판"},
    {"CTV_MAIN_ORD_ST_NAME", "가게", "가게"},
    {"CTV_MAIN_ORD_PATH_CD", "P2", "P2"},
    {"CTV_MAIN_STATUS_CD", "요청", "2001"},
    {"CTV_MAIN_READY_TIME", "5", "5"},
    {"CTV_MAIN_ADD_TIME", "18", "18"},
    {"CTV_MAIN_ADD_TIME_ALL", "20", "20"},
    {"CTV_MAIN_ORD_DATE", "01-02 09:00", "01-02 09:00"},
    {"CTV_MAIN_CTH_DATE", "", ""},
    {"CTV_MAIN_CTH_WK_ARR_TIME", "", ""},
    {"CTV_MAIN_PICKUP_DATE", "", ""},
    {"CTV_MAIN_END_DATE", "", ""},
    {"CTV_MAIN_CU_TEL", "010-1234-5678", "010-1234-5678"},
    {"CTV_MAIN_CU_050_NUM", "050-1234-5678", "050-1234-5678"},
    {"CTV_MAIN_END_CNT", "112", "112"},
    {"CTV_MAIN_ADDR4", "", ""},
    {"CTV_MAIN_DISTANCE", "1.234", "1.234"},
    {"CTV_MAIN_DVRY_AMT", "0", "0"},
    {"CTV_MAIN_EX_CHARGE", "156", "156"},
    {"CTV_MAIN_GOODS_NAME", "치킨", "치킨"},
    {"CTV_MAIN_ORD_AMT", "116", "116"},
    {"CTV_MAIN_DISCOUNT_AMT", "117", "117"},
    {"CTV_MAIN_SRV_AMT", "118", "118"},
    {"CTV_MAIN_PAY_MILEAGE", "122", "122"},
    {"CTV_MAIN_PAY_AMT", "121", "121"},
    {"CTV_MAINPAY_TYPE_CD", "선결제", "선결제"},
    {"CTV_MAIN_TRAN_TYPE", "신용승인", "11"},
    {"CTV_MAIN_MNG_FEE", "0", "0"},
    {"CTV_MAIN_CTH_DVRY_TYPE_CD", "", ""},
    {"CTV_MAIN_CTH_ST_NAME", "수주가게", "수주가게"},
    {"CTV_MAIN_CTH_ST_TEL", "02-1234-5678", "02-1234-5678"},
    {"CTV_MAIN_WK_NAME", "김기사", "김기사"},
    {"CTV_MAIN_WK_TEL", "010-5555-6666", "010-5555-6666"},
    {"CTV_MAIN_ORD_MEMO", "문 앞에 두세요", "문 앞에 두세요"},
    {"CTV_MAIN_CU_NAME", "홍길동", "홍길동"},
    {"CTV_MAIN_DRVY_CNT", "128", "128"},
    {"CTV_MAIN_TAKEOUT_YN", "테이크아웃", "Y"},
    {"CTV_MAIN_ORD_NO", "A260102000123", "A260102000123"},
    {"CTV_MAIN_ORG_PAY_TYPE", "", ""},
    {"CTV_MAIN_CASH_CNT", "141", "141"},
    {"CTV_MAIN_CASH_AMT", "142", "142"},
    {"CTV_MAIN_PUT_ID", "146", "146"},
    {"CTV_MAIN_MULTI_END_CNT", "155", "155"},
    {"CTV_MAIN_MNG_TYPE", "타그룹(공유)", "2"},
    {"CTV_MAIN_VAN_TYPE_CD", "159", "159"},
    {"CTV_MAIN_CARD_APPR_NUM", "160", "160"},
    {"CTV_MAIN_POS_ORD_CODE", "169", "169"},
    {"CTV_MAIN_TAKEOUT_DATE", "09:30", "09:30"},
    {"CTV_MAIN_WK_INOUT", "", ""},
    {"CTV_MAIN_DRVY_TYPE_CD", "135", "135"},
    {"CTV_MAIN_ORD_TODAY_ADD_NO", "102", "102"},
    {"CTV_MAIN_ORD_DATE2", "2026-01-02 09:00:00", "2026-01-02 09:00:00"},
    {"CTV_MAIN_PICKUP_DATE2", "", ""},
    {"CTV_MAIN_TAKEOUT_DATE2", "2026-01-02 09:30:00", "2026-01-02 09:30:00"},
    {"CTV_MAIN_END_DATE2", "", ""},
    {"CTV_MAIN_ORD_ST_CODE", "S1", "S1"},
    {"CTV_MAIN_XY_ACC_TYPE", "높음", "1"},
    {"CTV_MAIN_EA_ADDR5", "역삼동 737", "역삼동 737"},
    {"CTV_MAIN_TYPE_CD", "주문+타그룹", "1002"},
    {"CTV_MAIN_ORD_NO2", "A260102000123", "A260102000123"},
    {"CTV_MAIN_READY_TIME2", "15", "15"},
    {"CTV_MAIN_CU_TEL2", "010-9876-5432", "010-9876-5432"},
    {"CTV_MAIN_BR_CODE", "B1", "B1"},
    {"CTV_MAIN_WK_TEL2", "01055556666", "01055556666"},
    {"CTV_MAIN_CTH_BR_CODE", "147", "147"},
    {"CTV_MAIN_CTH_ST_CODE", "", ""},
    {"CTV_MAIN_CTH_DATE2", "", ""},
    {"CTV_MAIN_CTH_WK_ARR_TIME2", "2026-01-02 09:12:00", "2026-01-02 09:12:00"},
    {"CTV_MAIN_MOD_DATE", "20260102090100123", "20260102090100123"},
    {"CTV_MAIN_MOD_USER_ID", "161", "161"},
    {"CTV_MAIN_MASTER_ST_CODE", "162", "162"},
    {"CTV_MAIN_CTH_MNG_BR_CODE", "163", "163"},
    {"CTV_MAIN_CTH_MNG_HD_CODE", "164", "164"},
    {"CTV_MAIN_ORD_HD_CODE", "H1", "H1"},
    {"CTV_MAIN_EA_ADDR_MOD_CNT", "<null>", "<null>"},
    {"CTV_MAIN_CTH_WK_ARR_DATE", "2026-01-02 09:12:30", "2026-01-02 09:12:30"},
    {"CTV_MAIN_READY_CTH_YN", "168", "168"},
    {"CTV_MAIN_EA_ADDR_10", "역삼1동", "역삼1동"},
    {"CTV_MAIN_CTH_WK_CODE", "171", "171"},
    {"CTV_MAIN_ACQUIRER_NAME", "172", "172"},
    {"CTV_MAIN_EA_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_EA_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_READY_CHANGE_DATE2", "2026-01-02 09:02:00", "2026-01-02 09:02:00"},
    {"CTV_MAIN_ORD_ST_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_ORD_ST_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_ORD_ST_DISTANCE", "1.419", "1.419"},
    {"CTV_MAIN_SA_LAT_Y", "37.49", "37.49"},
    {"CTV_MAIN_SA_LNG_X", "127.02", "127.02"},
    {"CTV_MAIN_SHARE_CALL", "<null>", "<null>"},
    {"CTV_MAIN_SHARE_OVER", "<null>", "<null>"},
    {"CTV_MAIN_DVRY_TAX_YN", "180", "180"},
    {"CTV_MAIN_DVRY_NLT_TYPE", "181", "181"},
    {"CTV_MAIN_ST_DVRY_HD_CODE", "182", "182"},
    {"CTV_MAIN_ST_DVRY_BR_CODE", "183", "183"},
    {"CTV_MAIN_CHARGE_HISTORY", "184", "184"},
    {"CTV_MAIN_DVRY_GRP_TYPE", "186", "186"},
    {"CTV_MAIN_READY_CHANGE_DATE", "09:02(2분00초)", "09:02(2분00초)"},
    {"CTV_MAIN_ORD_ST_TEL", "02-9876-5432", "02-9876-5432"},
    {"CTV_MAIN_ROW_DEL", "<null>", "<null>"},
    {"CTV_MAIN_ARR_TIME", "189", "189"},
    {"CTV_MAIN_SA_ADDR", "193 197[195 198(196)] 1층", "193 197[195 198(196)] 1층"},
    {"CTV_MAIN_COOK_AFT", "배차후", "배차후"},
    {"CTV_MAIN_SearchAddr4", "", ""},
    {"CTV_MAIN_SearchWKNAME", "ㄱㄱㅅ", "ㄱㄱㅅ"},
    {"CTV_MAIN_SearchSTNAME", "ㄱㄱ", "ㄱㄱ"},
    {"CTV_MAIN_BR_ADD_PRICE", "201", "201"},
    {"CTV_MAIN_ST_ADD_PRICE", "202", "202"},
    {"CTV_MAIN_CASHCANCLE", "<null>", "<null>"},
    {"CTV_MAIN_CANCEL_AJ_ABLE", "200", "200"},
    {"CTV_MAIN_ORG_ORD_NO", "203", "203"},
    {"CTV_MAIN_PENALTY_AMT", "204", "204"},
    {"CTV_MAIN_CANCEL_DATE", "", ""},
    {"CTV_MAIN_DVRY_RESV_DATE", "", ""},
    {"CTV_MAIN_PICKUP_READY_TYPE", "포장완료", "1"},
    {"CTV_MAIN_DVRY_SERVICE_TYPE", "2", "2"},
    {"CTV_MAIN_BM_ADDR", "서울 강남구 152", "서울 강남구 152"},
    {"CTV_MAIN_SHARE_GROUP", "1", "1"},
    {"CTV_MAIN_ORD_GRP_NO", "214", "214"},
    {"CTV_MAIN_ORD_GRP_CNT", "215", "215"},
    {"CTV_MAIN_PRE_CTH_YN", "216", "216"},
    {"CTV_MAIN_BTOB_YN", "<null>", "<null>"},
    {"CTV_MAIN_AUTO_GRP_YN", "218", "218"},
    {"CTV_MAIN_EXCEL_ADDR", "", ""},
    {"CTV_MAIN_EXCEL_CU_TEL", "010-1234-5678", "010-1234-5678"},
    {"CTV_MAIN_EXCEL_CU_NAME", "홍길동", "홍길동"},
    {"CTV_MAIN_EXT_ORD_NO", "219", "219"},
    {"CTV_MAIN_MANUAL_GRP_YN", "220", "220"},
    {"CTV_MAIN_CU_ST_CODE", "221", "221"},
    {"CTV_MAIN_DVRY_LOCK_TIME", "153", "153"},
    {"CTV_MAIN_POS_TYPE_CD", "222", "222"},
};

// The completed grid has its own names, with the prefix CTV_MAIN_COMP_, and its own order: the
// check column comes before TODAY_ALL_NO. It has no PRE_CTH_YN, BTOB_YN or AUTO_GRP_YN column. Its
// READY_TIME, CTH_WK_ARR_TIME and COOK_AFT cells hold no value at all, and its two ADD_TIME cells
// carry the unit "분", which the live ones do not.
const Expected kFinished[] = {
    {"CTV_MAIN_COMP_CHK", "<null>", "<null>"},
    {"CTV_MAIN_COMP_TODAY_ALL_NO", "103", "103"},
    {"CTV_MAIN_COMP_TODAY_NO", "101", "101"},
    {"CTV_MAIN_COMP_ST_DVRY_TYPE_CD", "154", "154"},
    {"CTV_MAIN_COMP_ORD_BR_NAME", "역삼총판", "역삼총판"},
    {"CTV_MAIN_COMP_ORD_ST_NAME", "가게", "가게"},
    {"CTV_MAIN_COMP_ORD_PATH_CD", "1039", "1039"},
    {"CTV_MAIN_COMP_STATUS_CD", "완료", "4001"},
    {"CTV_MAIN_COMP_READY_TIME", "<null>", "<null>"},
    {"CTV_MAIN_COMP_ADD_TIME", "38분", "38분"},
    {"CTV_MAIN_COMP_ADD_TIME_ALL", "40분", "40분"},
    {"CTV_MAIN_COMP_ORD_DATE", "01-02 09:00", "01-02 09:00"},
    {"CTV_MAIN_COMP_CTH_DATE", "09:05(3분00초)", "09:05(3분00초)"},
    {"CTV_MAIN_COMP_CTH_WK_ARR_TIME", "<null>", "<null>"},
    {"CTV_MAIN_COMP_PICKUP_DATE", "09:15(10분00초)", "09:15(10분00초)"},
    {"CTV_MAIN_COMP_END_DATE", "09:40(25분00초)", "09:40(25분00초)"},
    {"CTV_MAIN_COMP_CU_TEL", "010-1234-5678", "010-1234-5678"},
    {"CTV_MAIN_COMP_CU_050_NUM", "050-1234-5678", "050-1234-5678"},
    {"CTV_MAIN_COMP_END_CNT", "112", "112"},
    {"CTV_MAIN_COMP_ADDR4", "역삼동 역삼동 737 [737]역삼1동", "역삼동 역삼동 737 [737]역삼1동"},
    {"CTV_MAIN_COMP_DISTANCE", "1.234", "1.234"},
    {"CTV_MAIN_COMP_DVRY_AMT", "115", "115"},
    {"CTV_MAIN_COMP_EX_CHARGE", "156", "156"},
    {"CTV_MAIN_COMP_GOODS_NAME", "치킨", "치킨"},
    {"CTV_MAIN_COMP_ORD_AMT", "116", "116"},
    {"CTV_MAIN_COMP_DISCOUNT_AMT", "117", "117"},
    {"CTV_MAIN_COMP_SRV_AMT", "118", "118"},
    {"CTV_MAIN_COMP_PAY_MILEAGE", "122", "122"},
    {"CTV_MAIN_COMP_PAY_AMT", "121", "121"},
    {"CTV_MAIN_COMP_PAY_TYPE_CD", "선결제", "선결제"},
    {"CTV_MAIN_COMP_TRAN_TYPE", "신용승인", "11"},
    {"CTV_MAIN_COMP_MNG_FEE", "158", "158"},
    {"CTV_MAIN_COMP_CTH_DVRY_TYPE_CD", "152", "152"},
    {"CTV_MAIN_COMP_CTH_ST_NAME", "수주가게", "수주가게"},
    {"CTV_MAIN_COMP_CTH_ST_TEL", "02-1234-5678", "02-1234-5678"},
    {"CTV_MAIN_COMP_WK_NAME", "김기사", "김기사"},
    {"CTV_MAIN_COMP_WK_TEL", "010-5555-6666", "010-5555-6666"},
    {"CTV_MAIN_COMP_ORD_MEMO", "문 앞에 두세요", "문 앞에 두세요"},
    {"CTV_MAIN_COMP_CU_NAME", "홍길동", "홍길동"},
    {"CTV_MAIN_COMP_DVRY_CNT", "128", "128"},
    {"CTV_MAIN_COMP_TAKEOUT_YN", "배달", "N"},
    {"CTV_MAIN_COMP_ORD_NO", "A260102000123", "A260102000123"},
    {"CTV_MAIN_COMP_ORG_PAY_TYPE", "", ""},
    {"CTV_MAIN_COMP_CASH_CNT", "141", "141"},
    {"CTV_MAIN_COMP_CASH_AMT", "142", "142"},
    {"CTV_MAIN_COMP_PUT_ID", "146", "146"},
    {"CTV_MAIN_COMP_MULTI_END_CNT", "155", "155"},
    {"CTV_MAIN_COMP_MNG_TYPE", "타그룹(공유)", "2"},
    {"CTV_MAIN_COMP_VAN_TYPE_CD", "159", "159"},
    {"CTV_MAIN_COMP_CARD_APPR_NUM", "160", "160"},
    {"CTV_MAIN_COMP_POS_ORD_CODE", "169", "169"},
    {"CTV_MAIN_COMP_TAKEOUT_DATE", "09:30", "09:30"},
    {"CTV_MAIN_COMP_WK_INOUT", "", ""},
    {"CTV_MAIN_COMP_DVRY_TYPE_CD", "135", "135"},
    {"CTV_MAIN_COMP_ORD_TODAY_ADD_NO", "102", "102"},
    {"CTV_MAIN_COMP_ORD_DATE2", "2026-01-02 09:00:00", "2026-01-02 09:00:00"},
    {"CTV_MAIN_COMP_PICKUP_DATE2", "2026-01-02 09:15:00", "2026-01-02 09:15:00"},
    {"CTV_MAIN_COMP_TAKEOUT_DATE2", "2026-01-02 09:30:00", "2026-01-02 09:30:00"},
    {"CTV_MAIN_COMP_END_DATE2", "2026-01-02 09:40:00", "2026-01-02 09:40:00"},
    {"CTV_MAIN_COMP_ORD_ST_CODE", "S1", "S1"},
    {"CTV_MAIN_COMP_XY_ACC_TYPE", "높음", "1"},
    {"CTV_MAIN_COMP_EA_ADDR5", "역삼동 737", "역삼동 737"},
    {"CTV_MAIN_COMP_TYPE_CD", "주문+내그룹", "1001"},
    {"CTV_MAIN_COMP_ORD_NO2", "A260102000123", "A260102000123"},
    {"CTV_MAIN_COMP_READY_TIME2", "15", "15"},
    {"CTV_MAIN_COMP_CU_TEL2", "010-9876-5432", "010-9876-5432"},
    {"CTV_MAIN_COMP_BR_CODE", "B1", "B1"},
    {"CTV_MAIN_COMP_WK_TEL2", "01055556666", "01055556666"},
    {"CTV_MAIN_COMP_CTH_BR_CODE", "147", "147"},
    {"CTV_MAIN_COMP_CTH_ST_CODE", "148", "148"},
    {"CTV_MAIN_COMP_CTH_DATE2", "2026-01-02 09:05:00", "2026-01-02 09:05:00"},
    {"CTV_MAIN_COMP_CTH_WK_ARR_TIME2", "2026-01-02 09:12:00", "2026-01-02 09:12:00"},
    {"CTV_MAIN_COMP_MOD_DATE", "20260102090100123", "20260102090100123"},
    {"CTV_MAIN_COMP_MOD_USER_ID", "161", "161"},
    {"CTV_MAIN_COMP_MASTER_ST_CODE", "162", "162"},
    {"CTV_MAIN_COMP_CTH_MNG_BR_CODE", "163", "163"},
    {"CTV_MAIN_COMP_CTH_MNG_HD_CODE", "164", "164"},
    {"CTV_MAIN_COMP_ORD_HD_CODE", "H1", "H1"},
    {"CTV_MAIN_COMP_EA_ADDR_MOD_CNT", "<null>", "<null>"},
    {"CTV_MAIN_COMP_CTH_WK_ARR_DATE", "2026-01-02 09:12:30", "2026-01-02 09:12:30"},
    {"CTV_MAIN_COMP_READY_CTH_YN", "168", "168"},
    {"CTV_MAIN_COMP_EA_ADDR_10", "역삼1동", "역삼1동"},
    {"CTV_MAIN_COMP_CTH_WK_CODE", "171", "171"},
    {"CTV_MAIN_COMP_ACQUIRER_NAME", "172", "172"},
    {"CTV_MAIN_COMP_EA_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_COMP_EA_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_COMP_READY_CHANGE_DATE2", "2026-01-02 09:02:00", "2026-01-02 09:02:00"},
    {"CTV_MAIN_COMP_ORD_ST_LAT_Y", "37.5", "37.5"},
    {"CTV_MAIN_COMP_ORD_ST_LNG_X", "127.03", "127.03"},
    {"CTV_MAIN_COMP_ORD_ST_DISTANCE", "1.419", "1.419"},
    {"CTV_MAIN_COMP_SA_LAT_Y", "37.49", "37.49"},
    {"CTV_MAIN_COMP_SA_LNG_X", "127.02", "127.02"},
    {"CTV_MAIN_COMP_SHARE_CALL", "<null>", "<null>"},
    {"CTV_MAIN_COMP_SHARE_OVER", "<null>", "<null>"},
    {"CTV_MAIN_COMP_DVRY_TAX_YN", "180", "180"},
    {"CTV_MAIN_COMP_DVRY_NLT_TYPE", "181", "181"},
    {"CTV_MAIN_COMP_ST_DVRY_HD_CODE", "182", "182"},
    {"CTV_MAIN_COMP_ST_DVRY_BR_CODE", "183", "183"},
    {"CTV_MAIN_COMP_CHARGE_HISTORY", "184", "184"},
    {"CTV_MAIN_COMP_DVRY_GRP_TYPE", "186", "186"},
    {"CTV_MAIN_COMP_READY_CHANGE_DATE", "09:02(2분00초)", "09:02(2분00초)"},
    {"CTV_MAIN_COMP_ORD_ST_TEL", "02-9876-5432", "02-9876-5432"},
    {"CTV_MAIN_COMP_ROW_DEL", "<null>", "<null>"},
    {"CTV_MAIN_COMP_ARR_TIME", "189", "189"},
    {"CTV_MAIN_COMP_SA_ADDR", "193 197[195 198(196)] 1층", "193 197[195 198(196)] 1층"},
    {"CTV_MAIN_COMP_COOK_AFT", "<null>", "<null>"},
    {"CTV_MAIN_COMP_SearchAddr4", "ㅇㅅㄷ ㅇㅅㄷ 737 [737]ㅇㅅ1ㄷ", "ㅇㅅㄷ ㅇㅅㄷ 737 [737]ㅇㅅ1ㄷ"},
    {"CTV_MAIN_COMP_SearchWKNAME", "ㄱㄱㅅ", "ㄱㄱㅅ"},
    {"CTV_MAIN_COMP_SearchSTNAME", "ㄱㄱ", "ㄱㄱ"},
    {"CTV_MAIN_COMP_BR_ADD_PRICE", "201", "201"},
    {"CTV_MAIN_COMP_ST_ADD_PRICE", "202", "202"},
    {"CTV_MAIN_COMP_CASHCANCLE", "<null>", "<null>"},
    {"CTV_MAIN_COMP_CANCEL_AJ_ABLE", "200", "200"},
    {"CTV_MAIN_COMP_ORG_ORD_NO", "203", "203"},
    {"CTV_MAIN_COMP_PENALTY_AMT", "204", "204"},
    {"CTV_MAIN_COMP_CANCEL_DATE", "", ""},
    {"CTV_MAIN_COMP_DVRY_RESV_DATE", "", ""},
    {"CTV_MAIN_COMP_PICKUP_READY_TYPE", "포장완료", "1"},
    {"CTV_MAIN_COMP_DVRY_SERVICE_TYPE", "1", "1"},
    {"CTV_MAIN_COMP_BM_ADDR", "서울 강남구 152", "서울 강남구 152"},
    {"CTV_MAIN_COMP_SHARE_GROUP", "1", "1"},
    {"CTV_MAIN_COMP_ORD_GRP_NO", "214", "214"},
    {"CTV_MAIN_COMP_ORD_GRP_CNT", "215", "215"},
    {"CTV_MAIN_COMP_EXCEL_ADDR", "<null>", "<null>"},
    {"CTV_MAIN_COMP_EXCEL_CU_TEL", "<null>", "<null>"},
    {"CTV_MAIN_COMP_EXCEL_CU_NAME", "<null>", "<null>"},
    {"CTV_MAIN_COMP_EXT_ORD_NO", "219", "219"},
    {"CTV_MAIN_COMP_MANUAL_GRP_YN", "220", "220"},
    {"CTV_MAIN_COMP_CU_ST_CODE", "221", "221"},
    {"CTV_MAIN_COMP_DVRY_LOCK_TIME", "153", "153"},
    {"CTV_MAIN_COMP_POS_TYPE_CD", "222", "222"},
};
// clang-format on

struct SampleTable
{
    // Names the test rows: alone in columnsInOrder, and in front of the column name in everyCell.
    // It has to stay unique for a failure to point at one sample.
    const char *tag;
    // Handed to sampleModel(), which derives the row's values, the grid and the clock from it; it
    // must be the sample the expected columns were written for.
    Sample sample;
    // Points at the first entry of one of the arrays above. The array's length is lost in the
    // pointer, which is why count is kept beside it.
    const Expected *columns;
    // The bound of each loop over columns. One too large would read past the array, and one too
    // small would leave the last columns out of everyCell; columnsInOrder would notice the latter,
    // as its list would be shorter than the grid's.
    int count;
};

// The data functions pass an index into this array and the tests look the entry up again, so
// entries may be reordered or added without touching the tests. In each line the pointer and
// std::size must name the same array; the size then follows by itself when a column is added.
const SampleTable kSamples[] = {
    {"dispatched", Sample::Dispatched, kDispatched, int(std::size(kDispatched))},
    {"export takeout", Sample::ExportTakeout, kExportTakeout, int(std::size(kExportTakeout))},
    {"finished", Sample::Finished, kFinished, int(std::size(kFinished))},
};

} // namespace

Q_DECLARE_METATYPE(Sample)

class TestColumnCells : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempLogFolders> m_folder;

private slots:
    // Qt Test calls this once, before the first init().
    void initTestCase() { initTestEnvironment(); }
    // Qt Test calls this before every data row, not once per function, so each single cell of
    // everyCell starts from the same global state and a row can be run alone with the same result.
    void init()
    {
        // Goes first because the session and the path list set below are meant to survive into the
        // test; a reset after them could undo them.
        kv::resetGlobals();
        // The new folder object is made before the assignment destroys the one of the previous
        // row, so the two exist together for a moment. cleanup() does not release it, and the last
        // one lives until the test object goes.
        m_folder = std::make_unique<TempLogFolders>();
        branchSession();
        // Has to match the ORD_PATH_CD of Sample::ExportTakeout. The other two samples use path
        // 1039, which is not in the list, and their EXCEL cells are expected to stay "<null>".
        gsl_O3Flag2 = QStringList{QStringLiteral("P2")};
    }
    // Runs after every data row, also after a failed one, so the path list does not leak into
    // whatever follows.
    void cleanup() { kv::resetGlobals(); }

    // Each grid has exactly the columns of its table, in its order.
    void columnsInOrder_data()
    {
        // The row carries an index into kSamples and not the entry itself, so a plain int is
        // enough. The column name must equal the variable named in QFETCH, which looks it up by
        // that text.
        QTest::addColumn<int>("table");
        // One row per sample, so the completed grid is checked separately from the live one, and
        // the live grid twice, once against each of its two arrays.
        for (int t = 0; t < int(std::size(kSamples)); ++t)
            QTest::newRow(kSamples[t].tag) << t;
    }
    // Collects the names from both sides and compares them as whole lists, so a missing, extra,
    // renamed or moved column fails. everyCell cannot see a moved or an additional column, since
    // it looks up by name just the columns it knows.
    void columnsInOrder()
    {
        QFETCH(int, table);
        const SampleTable &t = kSamples[table];
        // Declared before the model that is given its address, so it is destroyed after it.
        BoardCounters counters;
        const auto model = sampleModel(t.sample, counters);
        QStringList names, want;
        // The component name of a column is read from its header under Qt::UserRole. The loop runs
        // over the model's own column count and not the table's, so a column the table does not
        // list still gets into the comparison.
        for (int c = 0; c < model->columnCount(); ++c)
            names << model->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
        // Bounded by the table's count, independently of the model, so that a difference in length
        // shows up as well.
        for (int c = 0; c < t.count; ++c)
            want << QString::fromUtf8(t.columns[c].name);
        // On a mismatch Qt Test reports either the differing list sizes or the first index that
        // differs, which is the place to look at in the expected array.
        QCOMPARE(names, want);
    }

    // Every cell of every sample: the text shown (and sorted by) and the value behind it.
    void everyCell_data()
    {
        // The two indexes together pick one Expected entry: the first selects the sample, the
        // second the line in its array.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        // Makes one row for each cell, with a name such as "dispatched: CTV_MAIN_STATUS_CD". A
        // wrong cell then fails under its own name and the remaining cells are still checked,
        // which a loop inside the test would not do, as QCOMPARE leaves the function at the first
        // failure.
        for (int t = 0; t < int(std::size(kSamples)); ++t)
            for (int c = 0; c < kSamples[t].count; ++c)
                QTest::addRow("%s: %s", kSamples[t].tag, kSamples[t].columns[c].name) << t << c;
    }
    // Builds a fresh model for its single cell, so no cell can be influenced by another having
    // been read before. The price is one model per column and sample.
    void everyCell()
    {
        QFETCH(int, table);
        QFETCH(int, column);
        const SampleTable &t = kSamples[table];
        // A reference into the static array; nothing is copied, and the column index is valid
        // because the data function took it from the same count.
        const Expected &e = t.columns[column];
        BoardCounters counters;
        const auto model = sampleModel(t.sample, counters);
        // Found by name and not by the position in the table, so a moved column fails in
        // columnsInOrder alone instead of making every cell after it fail here.
        const int c = model->columnOf(QString::fromUtf8(e.name));
        // Needed before the comparison: a negative column would give an invalid index, whose data
        // is an invalid QVariant. shown() turns that into "<null>", and a column that no longer
        // exists would pass wherever the table expects no value.
        QVERIFY(c >= 0);
        const QModelIndex i = model->index(0, c);
        // The text on the grid, compared first. If it differs the function returns here, so a
        // failure at this point says nothing about the value behind it.
        QCOMPARE(shown(i.data(Qt::DisplayRole)), QString::fromUtf8(e.shown));
        // The value that other readers take, such as the code 3001 where the grid shows "배차".
        QCOMPARE(shown(i.data(Qt::EditRole)), QString::fromUtf8(e.value));
    }

    // The distance the server gives in metres is the cell's kilometres of whole metres, as large as it is; no
    // number, an infinite one or none at all is 0.
    void distanceCell_data()
    {
        // Text and not a number, because the order row holds texts, and "inf", "nan" or "1e20"
        // have to reach the cell just as they would in a row.
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("km");
        // The half metre is cut off, not rounded: 1234.5 becomes 1234 metres and then 1.234.
        // Rounding up to 1235 would show 1.235.
        QTest::newRow("metres and a fraction") << "1234.5"
                                               << "1.234";
        // Cut to 0 whole metres, so the text is a bare "0", not "0.0009" and not "0.001".
        QTest::newRow("under a metre") << "0.9"
                                       << "0";
        // 1e20 metres is more than a signed 64-bit integer holds (about 9.2e18), so the cell must
        // not pass through one. Divided by 1000 it is 1e17, which is written as "1e+17".
        QTest::newRow("beyond 64 bits") << "1e20"
                                        << "1e+17";
        // The text may well parse as a floating-point infinity, so a check that it parses at all
        // is not enough to get "0" here.
        QTest::newRow("infinite") << "inf"
                                  << "0";
        // A NaN compares false with everything, so a simple test for values below zero would let
        // it through; this row keeps it out of the grid.
        QTest::newRow("not a number") << "nan"
                                      << "0";
        // A negative distance becomes 0 and is not shown as -0.005.
        QTest::newRow("below zero") << "-5"
                                    << "0";
    }
    // Builds its own model because sampleModel() takes a Sample and offers no way to alter a
    // field. No clock is set, as the one cell read here comes from the distance field and not from
    // a time.
    void distanceCell()
    {
        QFETCH(QString, metres);
        QFETCH(QString, km);
        QStringList v = sampleValues(Sample::Dispatched);
        // Replaces the 1234.5 of the sample before the record is made from the list; the rest of
        // the row stays a complete, ordinary order.
        v[int(A1::DVRY_DISTANCE)] = metres;
        BoardCounters counters;
        DeliveryOrderModel model(DeliveryOrderModel::Grid::Live, &counters);
        model.appendOrder(record(v));
        const int c = model.columnOf(QStringLiteral("CTV_MAIN_DISTANCE"));
        // Guards the comparison below: with a negative column the cell would read as "<null>" and
        // the failure would look like a wrong distance, not like a missing column.
        QVERIFY(c >= 0);
        // Compares the displayed text alone; the value under Qt::EditRole is covered for this
        // column by everyCell.
        QCOMPARE(shown(model.index(0, c).data(Qt::DisplayRole)), km);
    }
};

QTEST_MAIN(TestColumnCells)
#include "tst_columncells.moc"
