/*
 * Loads past delivery orders into a grid model and supplies the period presets, the request text
 * and the column set that go with it. The loader parses the reply pages in order, checks the
 * length of each row and has pastDeliveryCells turn it into cells. Those cells are placed by
 * column positions resolved once from the column set, which itself is derived from the live grid's
 * columns, so a change there reaches this grid too. What a row needs from outside, such as the
 * current time, path lists, area names and pay captions, comes in through PastRowContext. Failures
 * end the loading early and are reported in the result, not thrown.
 */
#include "orders/pastorders.h"

#include "channel/reply.h"
#include "foundation/datetime.h"
#include "foundation/distance.h"
#include "foundation/globals.h"
#include "foundation/hangul.h"
#include "foundation/log.h"
#include "foundation/messages.h"
#include "foundation/phone.h"
#include "foundation/strutil.h"
#include "orders/ordermodel.h"

#include <QSet>

#include <cmath>

namespace kv::orders {

// ---- Period ----

const QList<PeriodPreset> &periodPresets()
{
    // The number of an entry is the tag presetPeriod understands: 1 to 10 are days back, 17, 115
    // and 130 are ranges. Tag 200 has no dates there, so the caller gets none for it.
    static const QList<PeriodPreset> presets = {
        {"N2", "어제", 1},        {"N21", "2일전", 2},     {"N31", "3일전", 3},     {"N41", "4일전", 4},
        {"N51", "5일전", 5},      {"N61", "6일전", 6},     {"N3", "7일전", 7},      {"N101", "10일전", 10},
        {"N4", "최근일주일", 17}, {"N5", "최근보름", 115}, {"N6", "최근한달", 130}, {"N8", "사용자조회", 200},
    };
    return presets;
}

// Tags 0 to 16 mean one single day, that many days back; the larger ones are codes for ranges that
// end yesterday. With now on 10 March, tag 3 gives 7 March for both ends and tag 17 gives 2 to 9
// March. An unknown or negative tag gives no period.
std::optional<PeriodDates> presetPeriod(int tag, const QDateTime &now)
{
    if (tag >= 0 && tag <= 16)
        return PeriodDates{now.addDays(-tag), now.addDays(-tag)};
    switch (tag) {
    case 17:
        return PeriodDates{now.addDays(-8), now.addDays(-1)};
    case 115:
        return PeriodDates{now.addDays(-16), now.addDays(-1)};
    case 130:
        return PeriodDates{now.addDays(-31), now.addDays(-1)};
    default:
        return std::nullopt;
    }
}

bool periodTooLong(const QDate &from, const QDate &to)
{
    // Compares the distance between the dates, not the number of days covered: 1 January to 1
    // February is 31 and passes, 2 February is 32 and does not. The absolute value lets swapped
    // dates be measured alike. An invalid date makes daysTo return 0, which passes.
    return std::abs(from.daysTo(to)) > 31;
}

QDate periodEndOnExit(const QDate &to, const QString &bizDateYmd, const QDateTime &now)
{
    // Comparing texts works because yyyyMMdd sorts like the dates themselves, so bizDateYmd must
    // have the same form. An end on or after the business date is pulled back to the day before
    // now, which is taken from the calendar and not from the business date: with both at 20240310
    // and now on 10 March, the result is 9 March.
    if (to.toString(QStringLiteral("yyyyMMdd")) >= bizDateYmd)
        return now.date().addDays(-1);
    return to;
}

// ---- Request ----

QString pastDeliveryParams(const PastDeliveryQuery &q)
{
    // A chosen branch replaces user type, HD and BR together, so the three always describe the
    // same scope; the ST value is sent unchanged in both cases.
    const bool branch = !q.selBr.isEmpty();
    const QStringList values = {
        q.userId,
        branch ? QStringLiteral("5") : q.userType,
        branch ? q.selHd : q.hd,
        branch ? q.selBr : q.br,
        q.st,
        q.from.toString(QStringLiteral("yyyyMMdd")),
        q.to.toString(QStringLiteral("yyyyMMdd")),
        q.finishDate ? QStringLiteral("1") : QStringLiteral("0"),
    };
    QString out;
    // Every value is closed by the separator, the last one too, and empty values keep their place,
    // so the text always has eight fields in this order.
    for (const QString &v : values)
        out += v + gs_Sep;
    return out;
}

// ---- Columns ----

namespace {

// Columns the past grid keeps for its own code, never shown.
const char *const kInternal[] = {
    "CTV_MAIN_CHK",
    "CTV_MAIN_TODAY_NO",
    "CTV_MAIN_ORD_TODAY_ADD_NO",
    "CTV_MAIN_ORD_DATE2",
    "CTV_MAIN_PICKUP_DATE2",
    "CTV_MAIN_TAKEOUT_DATE2",
    "CTV_MAIN_END_DATE2",
    "CTV_MAIN_XY_ACC_TYPE",
    "CTV_MAIN_EA_ADDR5",
    "CTV_MAIN_TAKEOUT_YN",
    "CTV_MAIN_ORD_NO2",
    "CTV_MAIN_READY_TIME2",
    "CTV_MAIN_CU_TEL2",
    "CTV_MAIN_BR_CODE",
    "CTV_MAIN_WK_TEL2",
    "CTV_MAIN_CTH_BR_CODE",
    "CTV_MAIN_CTH_ST_CODE",
    "CTV_MAIN_CTH_DATE2",
    "CTV_MAIN_CTH_WK_ARR_TIME2",
    "CTV_MAIN_MOD_DATE",
    "CTV_MAIN_MOD_USER_ID",
    "CTV_MAIN_CTH_MNG_BR_CODE",
    "CTV_MAIN_CTH_MNG_HD_CODE",
    "CTV_MAIN_ORD_HD_CODE",
    "CTV_MAIN_EA_ADDR_MOD_CNT",
    "CTV_MAIN_CTH_WK_ARR_DATE",
    "CTV_MAIN_READY_CTH_YN",
    "CTV_MAIN_EA_ADDR_10",
    "CTV_MAIN_CTH_WK_CODE",
    "CTV_MAIN_WK_INOUT",
    "CTV_MAIN_EA_LAT_Y",
    "CTV_MAIN_EA_LNG_X",
    "CTV_MAIN_READY_CHANGE_DATE2",
    "CTV_MAIN_ORD_ST_LAT_Y",
    "CTV_MAIN_ORD_ST_LNG_X",
    "CTV_MAIN_ORD_ST_DISTANCE",
    "CTV_MAIN_SA_LAT_Y",
    "CTV_MAIN_SA_LNG_X",
    "CTV_MAIN_ST_DVRY_TYPE_CD",
    "CTV_MAIN_SHARE_OVER",
    "CTV_MAIN_DVRY_TAX_YN",
    "CTV_MAIN_DVRY_NLT_TYPE",
    "CTV_MAIN_ST_DVRY_HD_CODE",
    "CTV_MAIN_ST_DVRY_BR_CODE",
    "CTV_MAIN_DVRY_GRP_TYPE",
    "CTV_MAIN_ROW_DEL",
    "CTV_MAIN_ARR_TIME",
    "CTV_MAIN_SearchAddr4",
    "CTV_MAIN_SearchWKNAME",
    "CTV_MAIN_SearchSTNAME",
};

// Columns that get the number flag. The names are only looked up while walking the live grid's
// columns, so one that does not occur there has no effect.
const char *const kNumber[] = {
    "CTV_MAIN_TODAY_ALL_NO", "CTV_MAIN_DISTANCE", "CTV_MAIN_DVRY_AMT",     "CTV_MAIN_ORD_AMT",
    "CTV_MAIN_DISCOUNT_AMT", "CTV_MAIN_SRV_AMT",  "CTV_MAIN_PAY_MILEAGE",  "CTV_MAIN_PAY_AMT",
    "CTV_MAIN_EX_CHARGE",    "CTV_MAIN_MNG_FEE",  "CTV_MAIN_BR_ADD_PRICE", "CTV_MAIN_ST_ADD_PRICE",
    "CTV_MAIN_PENALTY_AMT",  "CTV_MAIN_CASH_CNT", "CTV_MAIN_CASH_AMT",     "CTV_MAIN_MULTI_END_CNT",
};

} // namespace

const QList<GridColumn> &pastDeliveryColumns()
{
    static const QList<GridColumn> cols = [] {
        QSet<QString> internal, number;
        for (const char *n : kInternal)
            internal.insert(QLatin1String(n));
        for (const char *n : kNumber)
            number.insert(QLatin1String(n));
        QList<GridColumn> out;
        // Walking the live grid's columns keeps their names, captions and order; the two lists
        // above only decide the flags.
        for (const ColumnDef &c : DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live)) {
            const bool sys = internal.contains(c.name);
            // The store codes stay visible columns here.
            const bool keep =
                c.name == QLatin1String("CTV_MAIN_ORD_ST_CODE") || c.name == QLatin1String("CTV_MAIN_MASTER_ST_CODE");
            // A kept store code is visible whatever the lists or the live grid's own system flag
            // say. Other columns are visible only if neither marks them. The system flag set here
            // comes from kInternal alone, so a column that is system only in the live grid is
            // hidden here without that flag.
            out.append({c.name, c.caption, keep || (!sys && !c.system), sys, number.contains(c.name)});
        }
        return out;
    }();
    return cols;
}

namespace {

// Column positions of the past grid, resolved once.
struct Cols
{
    // Apart from MAINPAY_TYPE_CD, a member bears its column's name without the CTV_MAIN_ prefix,
    // because KV_COL builds the name from it. A new member needs its own line in cols(): without
    // one it stays 0 from the zero initialisation, and its value would overwrite the first column.
    int ORD_NO, ORD_NO2, TODAY_NO, ORD_TODAY_ADD_NO, TODAY_ALL_NO, TYPE_CD, STATUS_CD, ORD_DATE2, ORD_DATE,
        PICKUP_DATE2, TAKEOUT_DATE2, TAKEOUT_DATE, END_DATE2, CU_TEL, CU_TEL2, END_CNT, DISTANCE, DVRY_AMT, ORD_AMT,
        DISCOUNT_AMT, SRV_AMT, MAINPAY_TYPE_CD, PAY_AMT, PAY_MILEAGE, TRAN_TYPE, WK_NAME, SearchWKNAME, WK_TEL, WK_TEL2,
        ORD_MEMO, CTH_ST_NAME, DRVY_CNT, ORD_PATH_CD, CTH_ST_TEL, CU_NAME, TAKEOUT_YN, ORD_ST_CODE, ORD_ST_NAME,
        SearchSTNAME, DRVY_TYPE_CD, XY_ACC_TYPE, EA_ADDR5, READY_TIME2, GOODS_NAME, ORG_PAY_TYPE, CASH_CNT, CASH_AMT,
        BR_CODE, PUT_ID, CTH_BR_CODE, CTH_ST_CODE, CTH_WK_ARR_TIME2, CTH_WK_ARR_TIME, CTH_WK_ARR_DATE, CTH_DATE2,
        READY_CHANGE_DATE2, READY_TIME, CTH_DVRY_TYPE_CD, ST_DVRY_TYPE_CD, MULTI_END_CNT, EX_CHARGE, MNG_TYPE, WK_INOUT,
        MNG_FEE, VAN_TYPE_CD, CARD_APPR_NUM, MOD_USER_ID, MASTER_ST_CODE, CTH_MNG_BR_CODE, CTH_MNG_HD_CODE, ORD_HD_CODE,
        READY_CTH_YN, POS_ORD_CODE, EA_ADDR_10, CTH_WK_CODE, ACQUIRER_NAME, EA_LAT_Y, EA_LNG_X, ORD_BR_NAME, SA_LAT_Y,
        ORD_ST_LAT_Y, SA_LNG_X, ORD_ST_LNG_X, CU_050_NUM, DVRY_TAX_YN, DVRY_NLT_TYPE, ST_DVRY_HD_CODE, ST_DVRY_BR_CODE,
        DVRY_GRP_TYPE, MOD_DATE, ORD_ST_TEL, ARR_TIME, SA_ADDR, CASHCANCLE, BR_ADD_PRICE, ST_ADD_PRICE, PENALTY_AMT,
        CANCEL_DATE, DVRY_RESV_DATE, PICKUP_READY_TYPE, DVRY_SERVICE_TYPE, BM_ADDR, ORD_GRP_NO, EXT_ORD_NO, CU_ST_CODE,
        ORD_ST_DISTANCE, ADDR4, SearchAddr4, EXCEL_ADDR, EXCEL_CU_TEL, EXCEL_CU_NAME;
    // Number of columns, and so the length of the cell list made for a row.
    int count;
};

const Cols &cols()
{
    static const Cols c = [] {
        QHash<QString, int> by;
        const QList<GridColumn> &list = pastDeliveryColumns();
        for (int i = 0; i < list.size(); ++i)
            by.insert(list.at(i).name, i);
        const auto at = [&](const char *name) {
            // A column renamed or dropped in the live grid is noticed here: the lookup gives -1
            // and the assertion stops a build that has assertions enabled.
            const int i = by.value(QLatin1String(name), -1);
            Q_ASSERT(i >= 0);
            return i;
        };
        Cols x{};
// Pastes the member name into both sides: KV_COL(ORD_NO) becomes x.ORD_NO = at("CTV_MAIN_ORD_NO").
#define KV_COL(n) x.n = at("CTV_MAIN_" #n)
        KV_COL(ORD_NO);
        KV_COL(ORD_NO2);
        KV_COL(TODAY_NO);
        KV_COL(ORD_TODAY_ADD_NO);
        KV_COL(TODAY_ALL_NO);
        KV_COL(TYPE_CD);
        KV_COL(STATUS_CD);
        KV_COL(ORD_DATE2);
        KV_COL(ORD_DATE);
        KV_COL(PICKUP_DATE2);
        KV_COL(TAKEOUT_DATE2);
        KV_COL(TAKEOUT_DATE);
        KV_COL(END_DATE2);
        KV_COL(CU_TEL);
        KV_COL(CU_TEL2);
        KV_COL(END_CNT);
        KV_COL(DISTANCE);
        KV_COL(DVRY_AMT);
        KV_COL(ORD_AMT);
        KV_COL(DISCOUNT_AMT);
        KV_COL(SRV_AMT);
        // Written out because this column has no underscore after MAIN; the macro would look for
        // CTV_MAIN_MAINPAY_TYPE_CD.
        x.MAINPAY_TYPE_CD = at("CTV_MAINPAY_TYPE_CD");
        KV_COL(PAY_AMT);
        KV_COL(PAY_MILEAGE);
        KV_COL(TRAN_TYPE);
        KV_COL(WK_NAME);
        KV_COL(SearchWKNAME);
        KV_COL(WK_TEL);
        KV_COL(WK_TEL2);
        KV_COL(ORD_MEMO);
        KV_COL(CTH_ST_NAME);
        KV_COL(DRVY_CNT);
        KV_COL(ORD_PATH_CD);
        KV_COL(CTH_ST_TEL);
        KV_COL(CU_NAME);
        KV_COL(TAKEOUT_YN);
        KV_COL(ORD_ST_CODE);
        KV_COL(ORD_ST_NAME);
        KV_COL(SearchSTNAME);
        KV_COL(DRVY_TYPE_CD);
        KV_COL(XY_ACC_TYPE);
        KV_COL(EA_ADDR5);
        KV_COL(READY_TIME2);
        KV_COL(GOODS_NAME);
        KV_COL(ORG_PAY_TYPE);
        KV_COL(CASH_CNT);
        KV_COL(CASH_AMT);
        KV_COL(BR_CODE);
        KV_COL(PUT_ID);
        KV_COL(CTH_BR_CODE);
        KV_COL(CTH_ST_CODE);
        KV_COL(CTH_WK_ARR_TIME2);
        KV_COL(CTH_WK_ARR_TIME);
        KV_COL(CTH_WK_ARR_DATE);
        KV_COL(CTH_DATE2);
        KV_COL(READY_CHANGE_DATE2);
        KV_COL(READY_TIME);
        KV_COL(CTH_DVRY_TYPE_CD);
        KV_COL(ST_DVRY_TYPE_CD);
        KV_COL(MULTI_END_CNT);
        KV_COL(EX_CHARGE);
        KV_COL(MNG_TYPE);
        KV_COL(WK_INOUT);
        KV_COL(MNG_FEE);
        KV_COL(VAN_TYPE_CD);
        KV_COL(CARD_APPR_NUM);
        KV_COL(MOD_USER_ID);
        KV_COL(MASTER_ST_CODE);
        KV_COL(CTH_MNG_BR_CODE);
        KV_COL(CTH_MNG_HD_CODE);
        KV_COL(ORD_HD_CODE);
        KV_COL(READY_CTH_YN);
        KV_COL(POS_ORD_CODE);
        KV_COL(EA_ADDR_10);
        KV_COL(CTH_WK_CODE);
        KV_COL(ACQUIRER_NAME);
        KV_COL(EA_LAT_Y);
        KV_COL(EA_LNG_X);
        KV_COL(ORD_BR_NAME);
        KV_COL(SA_LAT_Y);
        KV_COL(ORD_ST_LAT_Y);
        KV_COL(SA_LNG_X);
        KV_COL(ORD_ST_LNG_X);
        KV_COL(CU_050_NUM);
        KV_COL(DVRY_TAX_YN);
        KV_COL(DVRY_NLT_TYPE);
        KV_COL(ST_DVRY_HD_CODE);
        KV_COL(ST_DVRY_BR_CODE);
        KV_COL(DVRY_GRP_TYPE);
        KV_COL(MOD_DATE);
        KV_COL(ORD_ST_TEL);
        KV_COL(ARR_TIME);
        KV_COL(SA_ADDR);
        KV_COL(CASHCANCLE);
        KV_COL(BR_ADD_PRICE);
        KV_COL(ST_ADD_PRICE);
        KV_COL(PENALTY_AMT);
        KV_COL(CANCEL_DATE);
        KV_COL(DVRY_RESV_DATE);
        KV_COL(PICKUP_READY_TYPE);
        KV_COL(DVRY_SERVICE_TYPE);
        KV_COL(BM_ADDR);
        KV_COL(ORD_GRP_NO);
        KV_COL(EXT_ORD_NO);
        KV_COL(CU_ST_CODE);
        KV_COL(ORD_ST_DISTANCE);
        KV_COL(ADDR4);
        KV_COL(SearchAddr4);
        KV_COL(EXCEL_ADDR);
        KV_COL(EXCEL_CU_TEL);
        KV_COL(EXCEL_CU_NAME);
#undef KV_COL
        x.count = int(list.size());
        return x;
    }();
    return c;
}

int intOr(const QString &text, int fallback)
{
    // Empty text, a decimal such as "12.5" and a value beyond the int range all fail the
    // conversion and give the fallback; surrounding blanks do not matter.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString zeroWhenEmpty(const QString &text)
{
    // Only a truly empty text is replaced; one made of blanks passes unchanged. The result remains
    // text, unlike the cells filled through intOr.
    return text.isEmpty() ? QStringLiteral("0") : text;
}

const QString kMaskedPhone = QStringLiteral("***-****-****");

} // namespace

QString func_TrimAreaPrefix(const QString &text, const QStringList &areaNames)
{
    // Drops the leading area words if the first one is a known area name. With "A" in areaNames,
    // "A B" stays as it is, "A B C" becomes "B C" and "A B C D" becomes "C D". Three words lose
    // only the first, so that two remain.
    const QStringList words = func_SplitText(QStringLiteral(" "), text);
    if (words.size() <= 2 || !areaNames.contains(words.at(0)))
        return text;
    if (words.size() == 3)
        return words.at(1) + QLatin1Char(' ') + words.at(2);
    return words.mid(2).join(QLatin1Char(' '));
}

QString pastPayText(const QString &k, const QString &c, const QString &p, const QString &path,
                    const PastRowContext &ctx)
{
    // An unset payCaption gives an empty caption; calling an empty std::function would throw.
    const auto caption = [&](const QString &code) { return ctx.payCaption ? ctx.payCaption(code) : QString(); };
    // Code 1001 together with p "2" has a fixed text and does not ask payCaption. This counts only
    // for k "1" and "3".
    const bool cashP = c == QLatin1String("1001") && p == QLatin1String("2");
    if (k == QLatin1String("1"))
        return cashP ? QStringLiteral("현금(P)") : caption(c);
    if (k.trimmed() == QLatin1String("3"))
        return cashP ? QStringLiteral("출발지-현금(P)") : QStringLiteral("출발지-") + caption(c);
    // Every other k, an empty one included, is shown as prepaid. The caption is added in brackets
    // only for paths in o3Flag1, and an empty caption falls back to the plain word instead of
    // leaving empty brackets.
    const QString cap = caption(c);
    if (ctx.o3Flag1.contains(path) && !cap.isEmpty())
        return QStringLiteral("선결제(") + cap + QLatin1Char(')');
    return QStringLiteral("선결제");
}

bool pastRowMasked(const QString &path, const QString &ordDate, const QDateTime &now, const QStringList &o3Flag2)
{
    // Masking is the default: a row stays readable only if its path is listed, its order date can
    // be parsed and it is less than seven days from now.
    if (!o3Flag2.contains(path))
        return true;
    const std::optional<QDateTime> t = kv::parseDateTime(ordDate.trimmed());
    if (!t)
        return true;
    // Whole days, without sign.
    const qint64 secs = std::llabs(t->secsTo(now));
    // The division drops the partial day: 6 days 23 hours gives 6 and stays readable, exactly
    // 604800 seconds gives 7 and is masked. An order date ahead of now is measured the same way.
    return secs / 86400 >= 7;
}

QList<QVariant> pastDeliveryCells(const QStringList &v, const PastRowContext &ctx)
{
    const Cols &k = cols();
    // Cells not assigned below stay invalid QVariants. Writing goes by column position and reading
    // by reply position, so the order of the assignments matters only where a cell is written
    // twice or read back.
    QList<QVariant> out(k.count);
    const qsizetype n = v.size();
    // Items beyond the end of a shorter row read as empty. The static text is needed because a
    // reference is returned, which could not point to a temporary.
    const auto at = [&](int i) -> const QString & {
        static const QString empty;
        return i < n ? v.at(i) : empty;
    };
    const QString &status = at(5);
    // An unreadable status counts as 1001, which yields no management fee below; the status cell
    // itself still shows the received text.
    const int statusNum = intOr(status, 1001);
    const bool delivery = at(32) == QLatin1String("N");
    const QString &path = at(29);
    const QString &p = at(90);

    out[k.ORD_NO] = at(0);
    out[k.ORD_NO2] = at(0);
    out[k.TODAY_NO] = at(1);
    out[k.ORD_TODAY_ADD_NO] = at(2);
    out[k.TODAY_ALL_NO] = intOr(at(3), 1);
    out[k.TYPE_CD] = at(4);
    out[k.STATUS_CD] = status;
    out[k.ORD_DATE2] = at(6);
    out[k.ORD_DATE] = DateTimeToStr(at(6), 1);
    out[k.PICKUP_DATE2] = at(8);
    out[k.TAKEOUT_DATE2] = at(9);
    out[k.TAKEOUT_DATE] = DateTimeToStr(at(9), 0);
    out[k.END_DATE2] = at(10);
    const QString cuTel = func_FormatTelNo(at(11), 1);
    out[k.CU_TEL] = cuTel;
    out[k.CU_TEL2] = cuTel;
    out[k.END_CNT] = at(12);
    {
        bool ok = false;
        const double metres = at(14).trimmed().toDouble(&ok);
        // Metres are cut to whole ones and turned into kilometres: "1234.9" gives 1.234. Zero,
        // negative or unreadable text gives 0.0.
        out[k.DISTANCE] = ok && metres > 0 ? std::trunc(metres) / 1000.0 : 0.0;
    }
    // A takeout row gets a zero here whatever amount was received.
    out[k.DVRY_AMT] = delivery ? QVariant(at(15)) : QVariant(0);
    {
        bool ok = false;
        const double amt = at(16).trimmed().toDouble(&ok);
        out[k.ORD_AMT] = ok ? amt : 0.0;
    }
    out[k.DISCOUNT_AMT] = at(17);
    out[k.SRV_AMT] = at(18);
    out[k.MAINPAY_TYPE_CD] = pastPayText(at(19), at(20), p, path, ctx);
    out[k.PAY_AMT] = at(21);
    out[k.PAY_MILEAGE] = at(22);
    out[k.TRAN_TYPE] = at(23);
    out[k.WK_NAME] = at(24);
    out[k.SearchWKNAME] = DivHan2(at(24));
    out[k.WK_TEL] = func_FormatTelNo(at(25), 1);
    out[k.WK_TEL2] = at(25);
    out[k.ORD_MEMO] = at(26);
    out[k.CTH_ST_NAME] = at(27);
    out[k.DRVY_CNT] = at(28).trimmed();
    out[k.CTH_ST_TEL] = func_FormatTelNo(at(30), 1);
    const QString cuName = func_MaskName(at(31), 1);
    out[k.CU_NAME] = cuName;
    out[k.TAKEOUT_YN] = at(32);
    out[k.ORD_ST_CODE] = at(33);
    out[k.ORD_ST_NAME] = at(34);
    out[k.SearchSTNAME] = DivHan2(at(34));
    out[k.DRVY_TYPE_CD] = at(35);
    out[k.XY_ACC_TYPE] = at(36);
    out[k.READY_TIME2] = at(38);
    out[k.GOODS_NAME] = at(39);
    {
        // When item 40 is blank, pastPayText is called with an empty k, which matches neither "1"
        // nor "3" and so leads to the prepaid text.
        const QString o = at(40).trimmed();
        if (!o.isEmpty())
            out[k.ORG_PAY_TYPE] = o == QLatin1String("1001") && p == QLatin1String("2")
                                      ? QStringLiteral("현금(P)")
                                      : (ctx.payCaption ? ctx.payCaption(o) : QString());
        else
            out[k.ORG_PAY_TYPE] = pastPayText(QString(), QString(), p, path, ctx);
    }
    out[k.CASH_CNT] = intOr(at(41), 0);
    out[k.CASH_AMT] = intOr(at(42), 0);
    out[k.BR_CODE] = at(43);
    out[k.PUT_ID] = at(46);
    out[k.CTH_BR_CODE] = at(47);
    out[k.CTH_ST_CODE] = at(48);
    {
        const QString arr = at(49).trimmed();
        out[k.CTH_WK_ARR_TIME2] = arr;
        if (arr.isEmpty()) {
            out[k.CTH_WK_ARR_TIME] = QString();
        } else {
            // Padding restores lost leading zeros before the colon goes in: "930" becomes "0930"
            // and then "09:30", "5" becomes "00:05". The unpadded text stays in CTH_WK_ARR_TIME2.
            const QString padded = arr.rightJustified(4, QLatin1Char('0'));
            out[k.CTH_WK_ARR_TIME] = padded.left(2) + QLatin1Char(':') + padded.mid(2, 2);
        }
        out[k.CTH_WK_ARR_DATE] = QString();
    }
    out[k.CTH_DATE2] = at(50);
    out[k.READY_CHANGE_DATE2] = at(51);
    {
        // A blank or unparsable time leaves the shown text empty, while READY_CHANGE_DATE2 keeps
        // what was received.
        const QString rc = at(51).trimmed();
        QString shown;
        if (!rc.isEmpty())
            if (const std::optional<QDateTime> t = kv::parseDateTime(rc))
                shown = kv::formatDateTime(*t, QStringLiteral("hh:nn"));
        out[k.READY_TIME] = shown;
    }
    out[k.CTH_DVRY_TYPE_CD] = at(52);
    out[k.ST_DVRY_TYPE_CD] = at(54);
    out[k.MULTI_END_CNT] = intOr(at(55), 0);
    out[k.EX_CHARGE] = intOr(at(56), 0);
    out[k.MNG_TYPE] = at(57);
    out[k.WK_INOUT] = ctx.brDvryYn ? at(57) : QString();
    // The fee appears only for delivery rows in status 3001, 3003 or 4001. A cancelled row (4002)
    // shows 0 even if item 58 holds an amount.
    out[k.MNG_FEE] = delivery && (statusNum == 3001 || statusNum == 3003 || statusNum == 4001) ? intOr(at(58), 0) : 0;
    out[k.VAN_TYPE_CD] = at(59);
    out[k.CARD_APPR_NUM] = at(60);
    out[k.MOD_USER_ID] = at(61);
    out[k.MASTER_ST_CODE] = at(62);
    out[k.CTH_MNG_BR_CODE] = at(63);
    out[k.CTH_MNG_HD_CODE] = at(64);
    out[k.ORD_HD_CODE] = at(65);
    out[k.READY_CTH_YN] = at(68);
    out[k.POS_ORD_CODE] = at(69);
    out[k.EA_ADDR_10] = at(70);
    out[k.CTH_WK_CODE] = at(71);
    out[k.ACQUIRER_NAME] = at(72);
    out[k.EA_LAT_Y] = at(73);
    out[k.EA_LNG_X] = at(74);
    out[k.ORD_BR_NAME] = at(75);
    out[k.SA_LAT_Y] = at(76);
    out[k.ORD_ST_LAT_Y] = at(76);
    out[k.SA_LNG_X] = at(77);
    out[k.ORD_ST_LNG_X] = at(77);
    out[k.CU_050_NUM] = at(78);
    out[k.DVRY_TAX_YN] = at(80);
    out[k.DVRY_NLT_TYPE] = at(81);
    out[k.ST_DVRY_HD_CODE] = at(82);
    out[k.ST_DVRY_BR_CODE] = at(83);
    out[k.DVRY_GRP_TYPE] = at(86);
    out[k.MOD_DATE] = at(87);
    out[k.ORD_ST_TEL] = func_FormatTelNo(at(88), 1);
    out[k.ARR_TIME] = at(89);
    // The brackets are fixed text, so they appear even when their parts are empty: a row without
    // any of these items gives " [ ()]".
    out[k.SA_ADDR] = at(93) + QLatin1Char(' ') + at(97) + QLatin1Char('[') + at(95) + QLatin1Char(' ') + at(98) +
                     QLatin1Char('(') + at(96) + QStringLiteral(")]") + at(99);
    out[k.CASHCANCLE] = at(100) == QLatin1String("Y") ? QStringLiteral("정산취소") : QString();
    out[k.BR_ADD_PRICE] = zeroWhenEmpty(at(101));
    out[k.ST_ADD_PRICE] = zeroWhenEmpty(at(102));
    out[k.PENALTY_AMT] = zeroWhenEmpty(at(104));
    // The three items are taken together or not at all. In a shorter row the two date cells stay
    // unset and CU_TEL2 keeps the number from item 11 written above.
    if (n > 107) {
        out[k.CANCEL_DATE] = at(105);
        out[k.CU_TEL2] = func_FormatTelNo(at(106), 1);
        out[k.DVRY_RESV_DATE] = DateTimeToStr(at(107), 1);
    }
    out[k.PICKUP_READY_TYPE] = at(108);
    const QString serviceType = n > 109 ? at(109) : QString();
    out[k.DVRY_SERVICE_TYPE] = serviceType;
    // Item 113 is preferred and 112 only stands in when it is empty. The text is kept in a
    // variable because it also replaces the address of masked delivery rows below.
    const QString bmAddr =
        at(110) + QLatin1Char(' ') + at(111) + QLatin1Char(' ') + (at(113).isEmpty() ? at(112) : at(113));
    out[k.BM_ADDR] = bmAddr;
    out[k.ORD_GRP_NO] = at(114);
    out[k.EXT_ORD_NO] = at(119);
    if (n > 121)
        out[k.CU_ST_CODE] = at(121);
    // Both points are passed with X before Y, first the store (items 77, 76), then the destination
    // (74, 73); the metres become kilometres.
    out[k.ORD_ST_DISTANCE] = func_DistanceMeters(at(77), at(76), at(74), at(73)) / 1000.0;

    // The destination address.
    const QString A = func_TrimAreaPrefix(at(13).trimmed(), ctx.areaNames);
    const QString B = func_TrimAreaPrefix(at(37).trimmed(), ctx.areaNames);
    QString C = func_TrimAreaPrefix(at(44).trimmed(), ctx.areaNames);
    const QString D = func_TrimAreaPrefix(at(45).trimmed(), ctx.areaNames);
    // The brackets are added only around a real text, so an empty C leaves no "[]" in the address.
    if (!C.isEmpty())
        C = QLatin1Char('[') + C + QLatin1Char(']');
    const QString E = at(70).trimmed();
    const int m = intOr(at(66), 0);
    // D is used when item 66 is zero or unreadable and D is not empty; otherwise A and B are. With
    // A "x", B "y", C "[z]" and D "w", item 66 at 0 gives "w[z]" and at 1 gives "x y [z]".
    QString addr = m != 0 || D.isEmpty() ? A + QLatin1Char(' ') + B + QLatin1Char(' ') + C : D + C;
    if (!E.isEmpty() && func_PosNoSpace(E, addr) == 0)
        addr += E;
    // Must come before the address cells are written, so that a takeout row has neither a shown
    // nor a searchable address. EA_ADDR5 still gets B.
    if (!delivery)
        addr.clear();
    out[k.ADDR4] = addr;
    out[k.SearchAddr4] = DivHan2(addr);
    out[k.EA_ADDR5] = B;

    // The shown order path; the rules below read the path as received.
    if (serviceType == QLatin1String("2") && path == QLatin1String("1039"))
        out[k.ORD_PATH_CD] = QStringLiteral("5000");
    else if (serviceType == QLatin1String("2") && path == QLatin1String("1069"))
        out[k.ORD_PATH_CD] = QStringLiteral("5001");
    else
        out[k.ORD_PATH_CD] = path;

    // These copies have to be taken before the masking below overwrites the shown cells;
    // afterwards they would hold asterisks. For paths outside o3Flag2 the three cells stay unset.
    if (ctx.o3Flag2.contains(path)) {
        out[k.EXCEL_ADDR] = out[k.ADDR4];
        out[k.EXCEL_CU_TEL] = out[k.CU_TEL];
        out[k.EXCEL_CU_NAME] = cuName;
    }
    // The path as received decides, not the shown one: a 1039 row displayed as 5000 is still
    // looked up as 1039. The customer's name needs no step here, since func_MaskName was applied
    // to it above.
    if (pastRowMasked(path, at(6), ctx.now, ctx.o3Flag2)) {
        out[k.CU_TEL] = kMaskedPhone;
        out[k.CU_TEL2] = kMaskedPhone;
        out[k.WK_TEL] = kMaskedPhone;
        out[k.WK_TEL2] = kMaskedPhone;
        // A takeout row has no address to hide.
        if (delivery)
            out[k.ADDR4] = status == QLatin1String("4002") ? QString(30, QLatin1Char('*')) : bmAddr;
        // Stands outside the delivery test, so the memo is emptied on masked takeout rows as well.
        out[k.ORD_MEMO] = QString();
    }
    return out;
}

QString PastSearchResult::userMessage() const
{
    // Only a refusal combines two texts: the server's message, or LAN_FAIL when that is blank,
    // plus the incomplete notice if rows were loaded before it. For NoReply, rows counts what the
    // grid already held and is not consulted. A complete load gives a null text.
    switch (outcome) {
    case PastSearchOutcome::NoReply:
        return LAN_NET_FAIL;
    case PastSearchOutcome::Refused: {
        QString msg = serverMsg.trimmed().isEmpty() ? LAN_FAIL : serverMsg;
        if (rows > 0)
            msg += QStringLiteral("\r\n") + kPastIncompleteMsg;
        return msg;
    }
    case PastSearchOutcome::Incomplete:
        return kPastIncompleteMsg;
    default:
        return {};
    }
}

PastSearchResult loadPastDeliveryPages(const QList<QByteArray> &pages, TextRowModel &model, const PastRowContext &ctx,
                                       const std::function<void(const QString &)> &registerStore,
                                       const std::function<void(int)> &afterRow)
{
    PastSearchResult res;
    // Returns before the bulk starts, so the previous rows stay, and rows reports their number.
    if (pages.isEmpty()) {
        res.outcome = PastSearchOutcome::NoReply;
        res.logLine = kPastDeliveryProc + QStringLiteral(" ERR[NO RESULT]");
        res.rows = model.rowCount();
        proc_WriteLog(res.logLine);
        return res;
    }
    // Success is assumed and overwritten by the first failure. That failure also ends the loop
    // over the pages, while the rows appended before it remain in the model.
    res.outcome = PastSearchOutcome::Loaded;
    model.beginBulk();
    model.clearRows();
    for (qsizetype pi = 0; pi < pages.size(); ++pi) {
        const ServerReply reply = ServerReply::parse(pages.at(pi), true);
        if (!reply.isValid()) {
            res.outcome = PastSearchOutcome::Incomplete;
            // Pages are counted from 1 in the log, so a fault in the first one reads "page 1".
            res.logLine = kPastDeliveryProc + QStringLiteral(" Exception Err page ") + QString::number(pi + 1) +
                          QStringLiteral(" is not JSON");
            break;
        }
        if (!reply.isSuccess()) {
            res.outcome = PastSearchOutcome::Refused;
            res.code = reply.code();
            res.serverMsg = reply.msg();
            res.logLine = kPastDeliveryProc + QStringLiteral(" is Fail ") + res.code + QLatin1Char(':') + res.serverMsg;
            break;
        }
        const int rows = reply.rowCount(1);
        bool stop = false;
        for (int r = 0; r < rows; ++r) {
            const QStringList values = reply.rowColumns(1, r);
            // Has to precede values.at(33) below, which unlike the lookup in pastDeliveryCells has
            // no fallback for a missing item.
            if (values.size() < kPastRowMinValues) {
                res.outcome = PastSearchOutcome::Incomplete;
                // The row number runs across pages: with 40 rows already loaded, a short one is
                // logged as row 41.
                res.logLine = kPastDeliveryProc + QStringLiteral(" Exception Err row ") +
                              QString::number(model.rowCount() + 1) + QStringLiteral(" has ") +
                              QString::number(values.size()) + QStringLiteral(" values");
                stop = true;
                break;
            }
            // The store code is handed over before the row's cells are built, and afterRow gets
            // the index once the row is in the model. Both callbacks may be unset, and both run
            // while the bulk change is still open.
            if (registerStore)
                registerStore(values.at(33));
            const int row = model.appendRow(pastDeliveryCells(values, ctx));
            if (afterRow)
                afterRow(row);
        }
        // The break in the row loop leaves only that loop; the flag carries the stop on to the
        // pages.
        if (stop)
            break;
    }
    // The failures above use break and not return, so that this call always closes the bulk begun
    // before the loop. A new early exit must do the same.
    model.endBulk();
    res.rows = model.rowCount();
    // logLine is set only on failure, so a complete load writes nothing to the log here.
    if (!res.logLine.isEmpty())
        proc_WriteLog(res.logLine);
    return res;
}

} // namespace kv::orders
