/*
 * Builds the parameter text of a past-delivery request and turns the reply pages into grid rows.
 * The columns are derived from the live board's, and their positions are resolved once and used
 * for each row. loadPastDeliveryPages() drives the loading: it parses a page, splits each row into
 * values, checks their number, and has writeCells() place them by index in an old row or a new
 * one. PastRowContext carries the captions, path lists, clock and text memos that the rows share.
 * The values are used up while a row is written, so whatever needs them has to come first.
 */
#include "orders/past/pastorders.h"

#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/text/datetime.h"
#include "foundation/text/distance.h"
#include "foundation/text/hangul.h"
#include "foundation/text/phone.h"
#include "foundation/text/strutil.h"
#include "orders/delivery/ordermodel.h"
#include "orders/past/pastrowtexts.h"

#include <QSet>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace kv::orders {

// ---- Request ----

QString pastDeliveryParams(const PastDeliveryQuery &q)
{
    // A chosen branch makes the request go out as that branch: the user type becomes "5", and head
    // office and branch come from the choice. User id and store stay those of the query.
    const bool branch = !q.selBr.isEmpty();
    // The eight values are told apart only by position, so an empty one still has to take its
    // place.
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
    // The separator follows each value, the last one included, so the text ends with it.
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

// Columns that get the number flag in pastDeliveryColumns(). The names are only looked up while
// going through the live board's columns, so a name missing there has no effect.
const char *const kNumber[] = {
    "CTV_MAIN_TODAY_ALL_NO", "CTV_MAIN_DISTANCE", "CTV_MAIN_DVRY_AMT",     "CTV_MAIN_ORD_AMT",
    "CTV_MAIN_DISCOUNT_AMT", "CTV_MAIN_SRV_AMT",  "CTV_MAIN_PAY_MILEAGE",  "CTV_MAIN_PAY_AMT",
    "CTV_MAIN_EX_CHARGE",    "CTV_MAIN_MNG_FEE",  "CTV_MAIN_BR_ADD_PRICE", "CTV_MAIN_ST_ADD_PRICE",
    "CTV_MAIN_PENALTY_AMT",  "CTV_MAIN_CASH_CNT", "CTV_MAIN_CASH_AMT",     "CTV_MAIN_MULTI_END_CNT",
};

} // namespace

// The list is built on the first call and shared from then on. It keeps the live board's column
// order, and cols() takes its positions from it, so the list must not change at run time.
const QList<GridColumn> &pastDeliveryColumns()
{
    static const QList<GridColumn> cols = [] {
        QSet<QString> internal, number;
        for (const char *n : kInternal)
            internal.insert(QLatin1String(n));
        for (const char *n : kNumber)
            number.insert(QLatin1String(n));
        QList<GridColumn> out;
        for (const ColumnDef &c : DeliveryOrderModel::columns(DeliveryOrderModel::Grid::Live)) {
            // The system flag comes from kInternal alone. A column that is a system column only on
            // the live board is hidden here without being flagged.
            const bool sys = internal.contains(c.name);
            // The store codes stay visible columns here.
            const bool keep =
                c.name == QLatin1String("CTV_MAIN_ORD_ST_CODE") || c.name == QLatin1String("CTV_MAIN_MASTER_ST_CODE");
            // keep wins over both system flags for visibility, so the two store-code columns show
            // even if the live board hides them.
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
    // Each field is named like its column without the leading CTV_MAIN_, which lets KV_COL build
    // both from one word. A new field needs its own KV_COL line in cols(), or it stays 0 and
    // points at the first column.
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
    // The length of the whole column list, not the number of fields above. A row needs this many
    // cells before writeCells() may fill it.
    int count;
};

// Looks the names up in a hash once and then hands out the same struct, so writing a row costs no
// lookups by name.
const Cols &cols()
{
    static const Cols c = [] {
        QHash<QString, int> by;
        const QList<GridColumn> &list = pastDeliveryColumns();
        for (int i = 0; i < list.size(); ++i)
            by.insert(list.at(i).name, i);
        const auto at = [&](const char *name) {
            const int i = by.value(QLatin1String(name), -1);
            // A column renamed or dropped on the live board stops a debug build here, at the first
            // use of the positions.
            Q_ASSERT(i >= 0);
            return i;
        };
        Cols x{};
// KV_COL(ORD_NO) becomes x.ORD_NO = at("CTV_MAIN_ORD_NO").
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
        // Written out because this column's name has no underscore after CTV_MAIN, so the macro
        // cannot build it.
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

// Reads a whole number and gives the fallback for empty, non-numeric or overflowing text. "1002"
// takes the short way, " 42 " goes through the trimmed conversion and gives 42, and "12.5" gives
// the fallback.
int intOr(const QString &text, int fallback)
{
    // Plain digits (the usual value) are read directly; anything else the general way.
    const qsizetype n = text.size();
    // At most nine digits are read here: 999999999 still fits an int, while ten digits could
    // overflow it.
    if (n > 0 && n < 10) {
        int v = 0;
        bool digits = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                digits = false;
                break;
            }
            v = v * 10 + (u - u'0');
        }
        if (digits)
            return v;
    }
    bool ok = false;
    // Signs, surrounding blanks and longer numbers end up here; toInt() reports an overflow
    // through ok.
    const int v = QStringView(text).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString zeroWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

const QString kMaskedPhone = QStringLiteral("***-****-****");

// The texts every row carries, read the fast way (orders/past/pastrowtexts.h).
using pastrowtexts::canonicalDateTime;
using pastrowtexts::distanceMeters;
using pastrowtexts::hourMinute;
using pastrowtexts::isCanonical;
using pastrowtexts::joined;
using pastrowtexts::kBlank;
using pastrowtexts::monthDayTime;
using pastrowtexts::readDouble;

// f(text), remembered in memo for the rest of the search (up to a few thousand texts).
template <class F> QString remembered(QHash<QString, QString> &memo, const QString &text, F f)
{
    // The text alone is the key, so a memo may serve only one function. That is why phones and
    // initials have separate memos.
    const auto it = memo.constFind(text);
    if (it != memo.constEnd())
        return it.value();
    QString v = f(text);
    // A full memo still answers for the texts it holds; new ones are then worked out each time,
    // which keeps its memory bounded.
    if (memo.size() < 4096)
        memo.insert(text, v);
    return v;
}

// The memo grows although the context is const, so one context must not be used by two threads at
// once.
QString storePhone(const PastRowContext &ctx, const QString &text)
{
    return remembered(ctx.storePhones, text, [](const QString &t) { return func_FormatTelNo(t, 1); });
}

QString initialsOf(const PastRowContext &ctx, const QString &text)
{
    return remembered(ctx.initials, text, [](const QString &t) { return DivHan2(t); });
}

} // namespace

// Cuts a leading region name off an address, together with the word after it when at least two
// more follow. Text without a known region as its first word comes back unchanged. A leading blank
// would make the first word empty, so callers here trim first.
QString func_TrimAreaPrefix(const QString &text, const QStringList &areaNames)
{
    // The words are the pieces between single blanks: dropping the first one or two words is cutting
    // after the first or second blank.
    const qsizetype first = text.indexOf(QLatin1Char(' '));
    if (first < 0)
        return text;
    // An address of one or two words stays whole, even when it starts with a region name.
    const qsizetype second = text.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0)
        return text;
    const QStringView head = QStringView(text).left(first);
    bool region = false;
    // The whole first word has to match; a name that is only the beginning of the word does not
    // count. Comparing the sizes first avoids most text comparisons.
    for (const QString &w : areaNames)
        if (w.size() == head.size() && QStringView(w) == head) {
            region = true;
            break;
        }
    if (!region)
        return text;
    const qsizetype third = text.indexOf(QLatin1Char(' '), second + 1);
    // With A as a region name, "A B C D" becomes "C D", but "A B C" has no third blank and becomes
    // "B C".
    return third < 0 ? text.mid(first + 1) : text.mid(second + 1);
}

// Chooses the pay text by k: "1" gives the plain caption of c, "3" the same behind "출발지-", and
// other values count as prepaid. With k "3", c "1001" and p "2" the result is "출발지-현금(P)".
// payList() searches for parts of these texts, so a changed wording here has to be changed there
// too.
QString pastPayText(const QString &k, const QString &c, const QString &p, const QString &path,
                    const PastRowContext &ctx)
{
    // Without a caption function the caption is empty, and a prepaid text then goes without its
    // brackets.
    const auto caption = [&](const QString &code) { return ctx.payCaption ? ctx.payCaption(code) : QString(); };
    const bool cashP = c == QLatin1String("1001") && p == QLatin1String("2");
    if (k == QLatin1String("1"))
        return cashP ? QStringLiteral("현금(P)") : caption(c);
    if (k.trimmed() == QLatin1String("3"))
        return cashP ? QStringLiteral("출발지-현금(P)") : QStringLiteral("출발지-") + caption(c);
    const QString cap = caption(c);
    if (ctx.o3Flag1.contains(path) && !cap.isEmpty())
        return QStringLiteral("선결제(") + cap + QLatin1Char(')');
    return QStringLiteral("선결제");
}

namespace {

// The masking rule with the order time already read (nothing: unreadable).
bool maskedAt(bool listed, const std::optional<QDateTime> &ordTime, const QString &ordDate, const QDateTime &now)
{
    // A path that is not listed is masked whatever its age, so its time need not be read.
    if (!listed)
        return true;
    // The general parser is tried only when the quick reading gave nothing.
    std::optional<QDateTime> t = ordTime;
    if (!t)
        t = kv::parseDateTime(ordDate.trimmed());
    // An order whose time cannot be read is treated as old and masked.
    if (!t)
        return true;
    // Whole days, without sign.
    return std::llabs(t->secsTo(now)) / 86400 >= 7;
}

} // namespace

// Gives the decision writeCells() makes, for a caller that has only the raw texts. For a listed
// path, 604799 seconds divided by 86400 give 6 and the row stays readable; 604800 give 7 and mask
// it. A time after now is measured the same way.
bool pastRowMasked(const QString &path, const QString &ordDate, const QDateTime &now, const QStringList &o3Flag2)
{
    return maskedAt(o3Flag2.contains(path), canonicalDateTime(ordDate), ordDate, now);
}

namespace {
void writeCells(QStringList &v, const PastRowContext &ctx, QList<QVariant> &out);
} // namespace

// Takes the values by copy because writeCells() moves texts out of them. The fresh cells meet its
// demand for an empty row.
QList<QVariant> pastDeliveryCells(QStringList v, const PastRowContext &ctx)
{
    QList<QVariant> out(cols().count);
    writeCells(v, ctx, out);
    return out;
}

namespace {
// What the row held before is dropped; its memory serves the new values.
void overwriteCells(QStringList &v, const PastRowContext &ctx, QList<QVariant> &out)
{
    out.resize(cols().count);
    // Clearing is needed because writeCells() skips empty texts: without it, a value of the
    // earlier row would show through where the new row has none.
    for (QVariant &c : out)
        if (c.isValid())
            c = QVariant();
    writeCells(v, ctx, out);
}
} // namespace

void writePastDeliveryCells(QStringList v, const PastRowContext &ctx, QList<QVariant> &out)
{
    overwriteCells(v, ctx, out);
}

namespace {

// Writes the cells of one row into out, whose cells are all empty. The values are used up: those read
// once are moved into their cells.
void writeCells(QStringList &v, const PastRowContext &ctx, QList<QVariant> &out)
{
    const Cols &k = cols();
    const qsizetype n = v.size();
    // An index past the end reads as an empty text, so a row that lacks its last values needs no
    // check at each use.
    const auto at = [&](int i) -> const QString & {
        static const QString empty;
        return i < n ? v.at(i) : empty;
    };
    // A value read only once goes into its cell as it is, without a copy.
    const auto take = [&](int i) { return i < n ? std::move(v[i]) : QString(); };
    // An empty text leaves its cell empty (no value), as a cell never written.
    // Cells are made in place: a row has over a hundred of them and every search reads thousands of rows.
    QVariant *const cells = out.data();
    // set() stores even an empty text as a value and replaces an earlier one. The steps further
    // down that correct a cell rely on that.
    const auto set = [cells](int col, auto &&value) {
        // A cell not written yet holds no value: nothing to end before the new one is made there.
        if (cells[col].isValid())
            std::destroy_at(cells + col);
        std::construct_at(cells + col, std::forward<decltype(value)>(value));
    };
    // put() cannot clear a cell: with an empty text, whatever was there stays.
    const auto put = [&set](int col, QString text) {
        if (!text.isEmpty())
            set(col, std::move(text));
    };
    // status, path and p are references into v and are read until late in the method, so values 5,
    // 29 and 90 must not go through take().
    const QString &status = at(5);
    // An unreadable status counts as 1001, which is not among the three statuses that show a
    // management fee below.
    const int statusNum = intOr(status, 1001);
    // Only "N" makes a delivery; any other value, an empty one too, gives a row without delivery
    // amount, fee or destination address.
    const bool delivery = at(32) == QLatin1String("N");
    const QString &path = at(29);
    const QString &p = at(90);

    put(k.ORD_NO, at(0));
    put(k.ORD_NO2, at(0));
    // take() gives the value away, so it fits only an index that no later line reads. Before
    // reading an index a second time, change its take() to at().
    put(k.TODAY_NO, take(1));
    put(k.ORD_TODAY_ADD_NO, take(2));
    set(k.TODAY_ALL_NO, intOr(at(3), 1));
    put(k.TYPE_CD, take(4));
    set(k.STATUS_CD, status);
    put(k.ORD_DATE2, at(6));
    // Read once for two uses: the shown date, cut from characters 5 to 9 and 11 to 15 of the text,
    // and the age test for masking.
    const std::optional<QDateTime> ordTime = canonicalDateTime(at(6));
    set(k.ORD_DATE, ordTime ? joined({QStringView(at(6)).mid(5, 5), kBlank, QStringView(at(6)).mid(11, 5)})
                            : DateTimeToStr(at(6), 1));
    put(k.PICKUP_DATE2, take(8));
    put(k.TAKEOUT_DATE2, at(9));
    set(k.TAKEOUT_DATE, hourMinute(at(9)));
    put(k.END_DATE2, take(10));
    // A masked row shows none of its phones; the customer's is still formatted for the export copy of a
    // listed path.
    const bool listed = ctx.o3Flag2.contains(path);
    const bool masked = maskedAt(listed, ordTime, at(6), ctx.now);
    // A masked row of a listed path still gets the real number at this point, because the export
    // cell is copied from CU_TEL before the masking at the end.
    const QString cuTel = masked && !listed ? kMaskedPhone : func_FormatTelNo(at(11), 1);
    set(k.CU_TEL, cuTel);
    set(k.CU_TEL2, cuTel);
    put(k.END_CNT, take(12));
    {
        bool ok = false;
        // Fractions of a metre are dropped before the division: "1234.9" gives 1.234 km. Zero,
        // negative and unreadable values give 0.
        const double metres = readDouble(at(14), &ok);
        set(k.DISTANCE, ok && metres > 0 ? std::trunc(metres) / 1000.0 : 0.0);
    }
    set(k.DVRY_AMT, delivery ? QVariant(at(15)) : QVariant(0));
    {
        bool ok = false;
        const double amt = readDouble(at(16), &ok);
        set(k.ORD_AMT, ok ? amt : 0.0);
    }
    put(k.DISCOUNT_AMT, take(17));
    put(k.SRV_AMT, take(18));
    set(k.MAINPAY_TYPE_CD, pastPayText(at(19), at(20), p, path, ctx));
    put(k.PAY_AMT, take(21));
    put(k.PAY_MILEAGE, take(22));
    put(k.TRAN_TYPE, take(23));
    // Stays in v because the next line derives the initials from the same value.
    put(k.WK_NAME, at(24));
    set(k.SearchWKNAME, initialsOf(ctx, at(24)));
    set(k.WK_TEL, masked ? kMaskedPhone : func_FormatTelNo(at(25), 1));
    put(k.WK_TEL2, at(25));
    put(k.ORD_MEMO, take(26));
    put(k.CTH_ST_NAME, take(27));
    set(k.DRVY_CNT, at(28).trimmed());
    set(k.CTH_ST_TEL, storePhone(ctx, at(30)));
    const QString cuName = func_MaskName(at(31), 1);
    set(k.CU_NAME, cuName);
    put(k.TAKEOUT_YN, at(32));
    put(k.ORD_ST_CODE, take(33));
    put(k.ORD_ST_NAME, at(34));
    set(k.SearchSTNAME, initialsOf(ctx, at(34)));
    put(k.DRVY_TYPE_CD, take(35));
    put(k.XY_ACC_TYPE, take(36));
    put(k.READY_TIME2, take(38));
    put(k.GOODS_NAME, take(39));
    {
        // When value 40 is blank, pastPayText() gets an empty k and c, so the result is one of the
        // prepaid texts.
        const QString o = at(40).trimmed();
        if (!o.isEmpty())
            set(k.ORG_PAY_TYPE, o == QLatin1String("1001") && p == QLatin1String("2")
                                    ? QStringLiteral("현금(P)")
                                    : (ctx.payCaption ? ctx.payCaption(o) : QString()));
        else
            set(k.ORG_PAY_TYPE, pastPayText(QString(), QString(), p, path, ctx));
    }
    set(k.CASH_CNT, intOr(at(41), 0));
    set(k.CASH_AMT, intOr(at(42), 0));
    put(k.BR_CODE, take(43));
    put(k.PUT_ID, take(46));
    put(k.CTH_BR_CODE, take(47));
    put(k.CTH_ST_CODE, take(48));
    {
        const QString arr = at(49).trimmed();
        set(k.CTH_WK_ARR_TIME2, arr);
        if (arr.isEmpty()) {
            set(k.CTH_WK_ARR_TIME, QString());
        } else {
            // Zeros are added on the left up to four characters: "930" becomes "0930" and shows as
            // "09:30", and "5" shows as "00:05".
            const QString padded = arr.rightJustified(4, QLatin1Char('0'));
            set(k.CTH_WK_ARR_TIME, joined({QStringView(padded).left(2), u":", QStringView(padded).mid(2, 2)}));
        }
        set(k.CTH_WK_ARR_DATE, QString());
    }
    put(k.CTH_DATE2, take(50));
    put(k.READY_CHANGE_DATE2, at(51));
    {
        // A canonical text is simply cut; another form goes through the parser. If that fails too,
        // the cell gets an empty text.
        const QString rc = at(51).trimmed();
        QString shown;
        if (isCanonical(rc))
            shown = rc.mid(11, 5);
        else if (!rc.isEmpty())
            if (const std::optional<QDateTime> t = kv::parseDateTime(rc))
                shown = kv::formatDateTime(*t, QStringLiteral("hh:nn"));
        set(k.READY_TIME, shown);
    }
    put(k.CTH_DVRY_TYPE_CD, take(52));
    put(k.ST_DVRY_TYPE_CD, take(54));
    set(k.MULTI_END_CNT, intOr(at(55), 0));
    set(k.EX_CHARGE, intOr(at(56), 0));
    put(k.MNG_TYPE, at(57));
    set(k.WK_INOUT, ctx.brDvryYn ? at(57) : QString());
    set(k.MNG_FEE, delivery && (statusNum == 3001 || statusNum == 3003 || statusNum == 4001) ? intOr(at(58), 0) : 0);
    put(k.VAN_TYPE_CD, take(59));
    put(k.CARD_APPR_NUM, take(60));
    put(k.MOD_USER_ID, take(61));
    put(k.MASTER_ST_CODE, take(62));
    put(k.CTH_MNG_BR_CODE, take(63));
    put(k.CTH_MNG_HD_CODE, take(64));
    put(k.ORD_HD_CODE, take(65));
    put(k.READY_CTH_YN, take(68));
    put(k.POS_ORD_CODE, take(69));
    put(k.EA_ADDR_10, at(70));
    put(k.CTH_WK_CODE, take(71));
    put(k.ACQUIRER_NAME, take(72));
    // The coordinates at 73, 74, 76 and 77 are read again for the distance further down, so they
    // are not taken here.
    put(k.EA_LAT_Y, at(73));
    put(k.EA_LNG_X, at(74));
    put(k.ORD_BR_NAME, take(75));
    put(k.SA_LAT_Y, at(76));
    put(k.ORD_ST_LAT_Y, at(76));
    put(k.SA_LNG_X, at(77));
    put(k.ORD_ST_LNG_X, at(77));
    put(k.CU_050_NUM, take(78));
    put(k.DVRY_TAX_YN, take(80));
    put(k.DVRY_NLT_TYPE, take(81));
    put(k.ST_DVRY_HD_CODE, take(82));
    put(k.ST_DVRY_BR_CODE, take(83));
    put(k.DVRY_GRP_TYPE, take(86));
    put(k.MOD_DATE, take(87));
    set(k.ORD_ST_TEL, storePhone(ctx, at(88)));
    put(k.ARR_TIME, take(89));
    set(k.SA_ADDR, joined({at(93), kBlank, at(97), u"[", at(95), kBlank, at(98), u"(", at(96), u")]", at(99)}));
    set(k.CASHCANCLE, at(100) == QLatin1String("Y") ? QStringLiteral("정산취소") : QString());
    set(k.BR_ADD_PRICE, zeroWhenEmpty(at(101)));
    set(k.ST_ADD_PRICE, zeroWhenEmpty(at(102)));
    set(k.PENALTY_AMT, zeroWhenEmpty(at(104)));
    // Values 105 to 107 are used only when all three are there. CU_TEL2 then changes from the
    // phone in value 11 to the one in value 106; in a shorter row it keeps the first.
    if (n > 107) {
        put(k.CANCEL_DATE, take(105));
        set(k.CU_TEL2, masked ? kMaskedPhone : func_FormatTelNo(at(106), 1));
        set(k.DVRY_RESV_DATE, monthDayTime(at(107)));
    }
    put(k.PICKUP_READY_TYPE, take(108));
    const QString serviceType = n > 109 ? at(109) : QString();
    set(k.DVRY_SERVICE_TYPE, serviceType);
    // The last part is value 113, or value 112 when 113 is empty. A masked delivery may show this
    // text in place of its address.
    const QString bmAddr = joined({at(110), kBlank, at(111), kBlank, at(113).isEmpty() ? at(112) : at(113)});
    set(k.BM_ADDR, bmAddr);
    put(k.ORD_GRP_NO, take(114));
    put(k.EXT_ORD_NO, take(119));
    if (n > 121)
        put(k.CU_ST_CODE, take(121));
    set(k.ORD_ST_DISTANCE, distanceMeters(at(77), at(76), at(74), at(73)) / 1000.0);

    // The destination address.
    const QString A = func_TrimAreaPrefix(at(13).trimmed(), ctx.areaNames);
    const QString B = func_TrimAreaPrefix(at(37).trimmed(), ctx.areaNames);
    QString C = func_TrimAreaPrefix(at(44).trimmed(), ctx.areaNames);
    const QString D = func_TrimAreaPrefix(at(45).trimmed(), ctx.areaNames);
    // The brackets are added only around a text, so an empty C does not leave "[]" in the address.
    if (!C.isEmpty())
        C = joined({u"[", C, u"]"});
    const QString E = at(70).trimmed();
    const int m = intOr(at(66), 0);
    // With parts a, b, [c] and d, a 0 in value 66 gives d followed by [c], and any other number
    // gives a, b and [c]. An empty D always leads to the second form.
    QString addr = m != 0 || D.isEmpty() ? joined({A, kBlank, B, kBlank, C}) : joined({D, C});
    // E is added only when func_PosNoSpace() reports 0 for it in the address built so far.
    if (!E.isEmpty() && func_PosNoSpace(E, addr) == 0)
        addr += E;
    // Cleared only now, so that ADDR4 and its search initials both come out empty for a row that
    // is no delivery.
    if (!delivery)
        addr.clear();
    set(k.ADDR4, addr);
    set(k.SearchAddr4, DivHan2(addr));
    set(k.EA_ADDR5, B);

    // The shown order path; the rules below read the path as received.
    if (serviceType == QLatin1String("2") && path == QLatin1String("1039"))
        set(k.ORD_PATH_CD, QStringLiteral("5000"));
    else if (serviceType == QLatin1String("2") && path == QLatin1String("1069"))
        set(k.ORD_PATH_CD, QStringLiteral("5001"));
    else
        set(k.ORD_PATH_CD, path);

    // These copies have to be made before the masking below, which would otherwise replace the
    // address and phone they are taken from.
    if (listed) {
        set(k.EXCEL_ADDR, out[k.ADDR4]);
        set(k.EXCEL_CU_TEL, out[k.CU_TEL]);
        set(k.EXCEL_CU_NAME, cuName);
    }
    // Comes last because the later set() wins: a phone, address or memo written after this block
    // would show again in a masked row.
    if (masked) {
        set(k.CU_TEL, kMaskedPhone);
        set(k.CU_TEL2, kMaskedPhone);
        set(k.WK_TEL, kMaskedPhone);
        set(k.WK_TEL2, kMaskedPhone);
        // A takeout row has no address to hide.
        if (delivery)
            set(k.ADDR4, status == QLatin1String("4002") ? QString(30, QLatin1Char('*')) : bmAddr);
        set(k.ORD_MEMO, QString());
    }
}

} // namespace

namespace {

// A text row's values (what ServerReply::rowColumns gives) into parts, whose room serves row after row.
void rowValues(const ServerReply &reply, int row, QStringList &parts)
{
    parts.clear();
    // An object row is split by the reply itself; only text rows need the loop below.
    if (reply.rowIsObject(1, row)) {
        parts = reply.rowColumns(1, row);
        return;
    }
    const QString text = reply.rowText(1, row);
    const QChar sep(0x2502);
    parts.reserve(kPastRowMinValues + 4);
    qsizetype from = 0;
    // With three values a, b and an empty one, each followed by the separator, the loop yields
    // four pieces and the end of the method drops the fourth. Empty values in between are kept,
    // since the index gives a value its meaning.
    for (;;) {
        const qsizetype at = text.indexOf(sep, from);
        if (at < 0) {
            parts.append(text.mid(from));
            break;
        }
        parts.append(text.mid(from, at - from));
        from = at + 1;
    }
    // The separator follows every value: the piece after the last one is no value.
    if (parts.constLast().isEmpty())
        parts.removeLast();
}

} // namespace

// Gives the text to show after a search; a complete one gives an empty text, meaning there is
// nothing to tell.
QString PastSearchResult::userMessage() const
{
    switch (outcome) {
    case PastSearchOutcome::NoReply:
        return LAN_NET_FAIL;
    case PastSearchOutcome::Refused: {
        // A blank server message is replaced by the general failure text.
        QString msg = serverMsg.trimmed().isEmpty() ? LAN_FAIL : serverMsg;
        // Pages before the refused one may have filled the grid, so the user is also told that the
        // list is not complete.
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

// Loads the pages in order and stops at the first bad page or row. Rows written up to that point
// stay, and the outcome tells the caller that the list is partial. registerStore and afterRow may
// be empty functions.
PastSearchResult loadPastDeliveryPages(const QList<QByteArray> &pages, TextRowModel &model, const PastRowContext &ctx,
                                       const std::function<void(const QString &)> &registerStore,
                                       const std::function<void(int)> &afterRow)
{
    PastSearchResult res;
    // Without pages the model is left alone, so rows reports the size of the old list.
    if (pages.isEmpty()) {
        res.outcome = PastSearchOutcome::NoReply;
        res.logLine = kPastDeliveryProc + QStringLiteral(" ERR[NO RESULT]");
        res.rows = model.rowCount();
        proc_WriteLog(res.logLine);
        return res;
    }
    res.outcome = PastSearchOutcome::Loaded;
    // endBulk() has to follow on each path, which is why failures below leave the loops with break
    // and not with return.
    model.beginBulk();
    // The rows of the previous search are written over (their memory serves the new rows); what is left
    // of them afterwards goes.
    const int previous = model.rowCount();
    // Counts rows across all pages. It is also the index of the next row to write, and plus one it
    // is the row number in the log.
    int written = 0;
    QStringList values; // one list serves every row
    for (qsizetype pi = 0; pi < pages.size(); ++pi) {
        const ServerReply reply = ServerReply::parse(pages.at(pi), true);
        if (!reply.isValid()) {
            res.outcome = PastSearchOutcome::Incomplete;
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
            rowValues(reply, r, values);
            // Checked before the store is registered or a cell is written, so a row that is too
            // short leaves no trace.
            if (values.size() < kPastRowMinValues) {
                res.outcome = PastSearchOutcome::Incomplete;
                res.logLine = kPastDeliveryProc + QStringLiteral(" Exception Err row ") + QString::number(written + 1) +
                              QStringLiteral(" has ") + QString::number(values.size()) + QStringLiteral(" values");
                stop = true;
                break;
            }
            // Has to come before the cells are written: writeCells() takes value 33 out of the
            // list.
            if (registerStore)
                registerStore(values.at(33));
            int row = written++;
            // With 100 old and 300 new rows, the first 100 are written over and 200 are appended.
            // Once the old rows are used up, written equals the row count.
            if (row < previous)
                overwriteCells(values, ctx, model.rowCells(row));
            else {
                QList<QVariant> cells(cols().count);
                writeCells(values, ctx, cells);
                // afterRow gets the position the model reports for the new row.
                row = model.appendRow(std::move(cells));
            }
            // Called when the row's cells are complete, but still inside the bulk change and
            // before left-over old rows are gone.
            if (afterRow)
                afterRow(row);
        }
        if (stop)
            break;
    }
    // Runs after a failure as well, so rows of the previous search do not remain below the new
    // ones. With 500 old and 300 new rows, the last 200 go.
    model.truncateRows(written);
    model.endBulk();
    res.rows = model.rowCount();
    // A complete load has no log line and writes nothing here.
    if (!res.logLine.isEmpty())
        proc_WriteLog(res.logLine);
    return res;
}

} // namespace kv::orders
