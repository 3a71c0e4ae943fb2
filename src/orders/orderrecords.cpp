/*
 * Turns a row of text cells into a delivery order, builds the texts the board shows for it, and
 * decides whether the current user sees it. proc_ParseA1Row fills the raw fields and the
 * millisecond stamps; refreshDerived then computes addresses, phone numbers, dates and distances
 * from them, so it has to run again after a field changes. The visibility rules and several Get
 * methods read session globals such as USER_INFO and the gsl_ lists on every call, so the same
 * order can give another answer once those change.
 */
#include "orders/orderrecords.h"

#include "foundation/datetime.h"
#include "foundation/distance.h"
#include "foundation/globals.h"
#include "foundation/hangul.h"
#include "foundation/phone.h"
#include "foundation/records_logic.h"

#include <QDateTime>

namespace kv::orders {

namespace {

QString lookupPayCaption(const QString &code)
{
    // The first entry of group "O7" with this code wins; an unknown code gives an empty caption,
    // which GetPayType tests for.
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST) {
        if (c.SY_CODE == QLatin1String("O7") && c.DT_CODE == code)
            return c.DT_NAME;
    }
    return {};
}

// An empty or unreadable cell becomes 0, so it can't be told from a real zero afterwards.
int toInt(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

double toDouble(const QString &s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0.0;
}

// Reads n decimal digits starting at from; "07" gives 0, then 0 * 10 + 7 = 7. The flag is only
// ever cleared here, so several calls can share one and a single test at the end covers them all.
// The caller makes sure the text is long enough.
int digits(const QString &s, int from, int n, bool &ok)
{
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - u'0');
    }
    return v;
}

QChar kind()
{
    return kv::userKind(USER_INFO.USER_TYPE_CD);
}

// Trims region words and joins address pieces as the board shows a destination.
QString trimAddrRegion(const QString &addr)
{
    const QStringList w = addr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only an address of three or more words that starts with a known area name is cut. Three
    // words lose the first, so "A B C" becomes "B C"; longer ones lose two, so "A B C D" becomes
    // "C D".
    if (w.size() > 2 && gsl_AreaName.contains(w.first()))
        return w.size() == 3 ? w.mid(1).join(QLatin1Char(' ')) : w.mid(2).join(QLatin1Char(' '));
    return addr;
}

QString makeAddrText(const QString &a1, const QString &a2, const QString &a3, const QString &a4, const QString &extra,
                     bool plain)
{
    const QString t1 = trimAddrRegion(a1), t2 = trimAddrRegion(a2), t4 = trimAddrRegion(a4);
    QString t3 = trimAddrRegion(a3);
    if (!t3.isEmpty())
        t3 = QLatin1Char('[') + t3 + QLatin1Char(']');
    // The fourth piece, when present, replaces the first two unless plain is set. With "A", "B"
    // and "C" the result is "A B [C]"; with a fourth piece "R 5" it is "R 5[C]".
    QString r = (plain || t4.isEmpty()) ? t1 + QLatin1Char(' ') + t2 + QLatin1Char(' ') + t3 : t4 + t3;
    // The extra text is added only when the address doesn't hold it yet. Spaces are ignored in
    // that test, so "101 호" counts as present in an address with "101호", but the texts themselves
    // keep their spaces.
    if (!extra.isEmpty()) {
        QString e = extra, rr = r;
        e.remove(QLatin1Char(' '));
        rr.remove(QLatin1Char(' '));
        if (!rr.contains(e))
            r += extra;
    }
    return r;
}

} // namespace

// GetPayType and GetOrgPayType call through this variable, so assigning another function changes
// the captions of both.
std::function<QString(const QString &)> payTypeCaption = lookupPayCaption;

qint64 parseStamp(const QString &text)
{
    // Fast path for the server's fixed layout; anything else goes through the general parser.
    if (text.size() >= 16 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
        text.at(13) == QLatin1Char(':')) {
        // The length test above covers every index read here, and the later ones have their own:
        // seconds need 19 characters, milliseconds 23. A text that stops at the minutes gets 0 for
        // both.
        bool ok = true;
        const int y = digits(text, 0, 4, ok), mo = digits(text, 5, 2, ok), d = digits(text, 8, 2, ok);
        const int h = digits(text, 11, 2, ok), mi = digits(text, 14, 2, ok);
        int sec = 0, ms = 0;
        if (text.size() >= 19 && text.at(16) == QLatin1Char(':'))
            sec = digits(text, 17, 2, ok);
        if (text.size() >= 23 && text.at(19) == QLatin1Char('.'))
            ms = digits(text, 20, 3, ok);
        const QDate date(y, mo, d);
        const QTime time(h, mi, sec, ms);
        // A month 13 or a letter among the digits fails here and the text goes on to the general
        // parser. The parts are taken as UTC, so no time zone or daylight saving shift enters the
        // result.
        if (ok && date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    }
    if (text.isEmpty())
        return TA1ORDER::kNoTime;
    const auto t = kv::parseDateTime(text);
    // A text that neither parser can read gives kNoTime, the same as an empty one, so callers need
    // to test for one value only.
    return t ? t->toMSecsSinceEpoch() : TA1ORDER::kNoTime;
}

qint64 nowStamp()
{
    return kv::wallNow().toMSecsSinceEpoch();
}

// The row must have at least 123 cells, since indexes 0 to 122 are read without a length test. The
// index is the only link between a cell and its field, so a cell inserted in the middle of the row
// shifts each one after it.
void proc_ParseA1Row(TA1ORDER &o, const QStringList &v)
{
    o.ORD_NO = v[0];
    o.ORD_TODAY_NO = toInt(v[1]);
    o.ORD_TODAY_ADD_NO = toInt(v[2]);
    o.ORD_TODAY_ALL_NO = toInt(v[3]);
    o.ORD_TYPE_CD = v[4];
    o.ORD_STATUS_CD = v[5];
    o.ORD_DATE = v[6];
    o.MOD_DATE = v[7];
    o.PICKUP_DATE = v[8];
    o.TAKEOUT_DATE = v[9];
    o.END_DATE = v[10];
    o.ORD_CU_TEL = v[11];
    o.ORD_CU_END_CNT = toInt(v[12]);
    o.EA_ADDR_4 = v[13];
    o.DVRY_DISTANCE = toDouble(v[14]);
    o.DVRY_AMT = toInt(v[15]);
    o.ORD_AMT = toInt(v[16]);
    o.DISCOUNT_AMT = toInt(v[17]);
    o.SRV_AMT = toInt(v[18]);
    o.CHARGE_TYPE = v[19];
    o.PAY_TYPE_CD = v[20];
    o.PAY_AMT = toInt(v[21]);
    o.PAY_MILEAGE = toInt(v[22]);
    o.TRAN_TYPE = v[23];
    o.CTH_WK_NAME = v[24];
    o.CTH_WK_TEL = v[25];
    o.ORD_MEMO = v[26];
    o.CTH_ST_NAME = v[27];
    o.DVRY_CNT = toInt(v[28]);
    o.ORD_PATH_CD = v[29];
    o.CTH_ST_TEL = v[30];
    o.ORD_CU_NAME = v[31];
    o.TAKEOUT_YN = v[32];
    o.ORD_ST_CODE = v[33];
    o.ORD_ST_NAME = v[34];
    o.DVRY_TYPE_CD = v[35];
    o.XY_ACC_TYPE = v[36];
    o.EA_ADDR_5 = v[37];
    o.READY_TIME = v[38];
    o.GOODS_NAMES = v[39];
    o.ORG_PAY_TYPE = v[40];
    o.CASH_MOVE_CNT = toInt(v[41]);
    o.CASH_MOVE_AMT = toInt(v[42]);
    o.ORD_BR_CODE = v[43];
    o.EA_ADDR_6 = v[44];
    o.EA_ADDR_7 = v[45];
    o.PUT_USER_ID = v[46];
    o.CTH_BR_CODE = v[47];
    o.CTH_ST_CODE = v[48];
    o.CTH_WK_ARR_TIME = v[49];
    o.CTH_DATE = v[50];
    o.READY_CHANGE_DATE = v[51];
    o.CTH_DVRY_TYPE_CD = v[52];
    o.DVRY_LOCK_TIME = toInt(v[53]);
    o.ST_DVRY_TYPE_CD = v[54];
    o.ORD_CU_MULTI_END_CNT = toInt(v[55]);
    o.DVRY_EX_CHARGE = toInt(v[56]);
    o.DVRY_MNG_TYPE = v[57];
    o.DVRY_MNG_FEE = toInt(v[58]);
    o.VAN_TYPE_CD = v[59];
    o.CARD_APPR_NUM = v[60];
    o.MOD_USER_ID = v[61];
    o.ORD_MASTER_ST_CODE = v[62];
    o.CTH_MNG_BR_CODE = v[63];
    o.CTH_MNG_HD_CODE = v[64];
    o.ORD_HD_CODE = v[65];
    o.EA_ADDR_MOD_CNT = toInt(v[66]);
    o.CTH_WK_ARR_DATE = v[67];
    o.READY_CTH_YN = v[68];
    o.POS_ORD_CODE = v[69];
    o.EA_ADDR_10 = v[70];
    o.CTH_WK_CODE = v[71];
    o.ACQUIRER_NAME = v[72];
    o.EA_LAT_Y = v[73];
    o.EA_LNG_X = v[74];
    o.BR_NAME = v[75];
    o.SA_LAT_Y = v[76];
    o.SA_LNG_X = v[77];
    o.CU_050_NUM = v[78];
    o.ORD_DATA_YN = v[79];
    o.DVRY_TAX_YN = v[80];
    o.DVRY_NLT_TYPE = v[81];
    o.ST_DVRY_HD_CODE = v[82];
    o.ST_DVRY_BR_CODE = v[83];
    o.CHARGE_HISTORY = v[84];
    o.EA_ADDR_STR = v[85];
    o.DVRY_GRP_TYPE = v[86];
    o.MOD_DATE_STAMP = v[87];
    o.ORD_ST_TEL = v[88];
    o.ARR_TIME = v[89];
    o.CTH_WK_GOODS_PAY_TYPE = v[90];
    o.SA_ADDR1 = v[91];
    o.SA_ADDR2 = v[92];
    o.SA_ADDR3 = v[93];
    o.SA_ADDR8 = v[94];
    o.SA_ADDR9 = v[95];
    o.SA_ADDR10 = v[96];
    o.SA_ADDR11 = v[97];
    o.SA_ADDR12 = v[98];
    o.SA_ADDR5 = v[99];
    o.CANCEL_AJ_YN = v[100];
    o.DVRY_BR_ADD_PRICE = toInt(v[101]);
    o.DVRY_ST_ADD_PRICE = toInt(v[102]);
    o.ORG_ORD_NO = v[103];
    o.PENALTY_AMT = toInt(v[104]);
    o.CANCEL_DATE = v[105];
    o.ORD_CU_TEL_2 = v[106];
    o.DVRY_RESV_DATE = v[107];
    o.PICKUP_READY_TYPE = v[108];
    o.DVRY_SERVICE_TYPE = v[109];
    o.EA_ADDR_1 = v[110];
    o.EA_ADDR_2 = v[111];
    o.EA_ADDR_3 = v[112];
    o.EA_ADDR_8 = v[113];
    o.ORD_GRP_NO = v[114];
    o.ORD_GRP_CNT = v[115];
    o.PRE_CTH_YN = v[116];
    o.BTOB_DVRY_TYPE_CD = v[117];
    o.AUTO_GRP_YN = v[118];
    o.EXT_ORD_NO = v[119];
    o.MANUAL_GRP_YN = v[120];
    o.CU_ST_CODE = v[121];
    o.POS_TYPE_CD = v[122];
    // Which delivery group the order belongs to: the user's own managed type, else shared when the
    // type is not one of the session's branch types.
    if (o.DVRY_TYPE_CD == USER_INFO.MNG_DVRY_TYPE_CD.str())
        o.SHARE_GROUP = QStringLiteral("0");
    else
        o.SHARE_GROUP = gsl_BrCode2.contains(o.DVRY_TYPE_CD) ? QStringLiteral("0") : QStringLiteral("1");
    // A status that is no number counts as 1001, which lies below 3001, so the two fields are
    // cleared for it as well.
    bool ok = false;
    int status = o.ORD_STATUS_CD.toInt(&ok);
    if (!ok)
        status = 1001;
    // Both ends are kept: 3001, 3003 and 4001 keep the fields, while 2002 and 4002 lose them. The
    // rules in func_IsShareOrder that compare these two fields therefore can't match an order
    // outside this range.
    if (status < 3001 || status > 4001) {
        // Only a dispatched, started or completed order keeps its taking store and delivery type.
        o.CTH_ST_CODE.clear();
        o.CTH_DVRY_TYPE_CD.clear();
    }
    // The stamps are computed once here so that time rules compare numbers instead of parsing text
    // again; code that later changes one of these texts has to renew its stamp too.
    o.tOrdDate = parseStamp(o.ORD_DATE);
    o.tEndDate = parseStamp(o.END_DATE);
    o.tPickupDate = parseStamp(o.PICKUP_DATE);
    o.tTakeoutDate = parseStamp(o.TAKEOUT_DATE);
    o.tCthDate = parseStamp(o.CTH_DATE);
    o.tReadyChangeDate = parseStamp(o.READY_CHANGE_DATE);
}

// Keeps the fields needed to compare an order with its earlier state. GetMyOrder and
// GetOrderViewYN of the old record read the branch, head, path, POS type and status copied here,
// so leaving one out would change their answers.
void proc_SnapA1Order(TA1OLDORDER &old, const TA1ORDER &o)
{
    old.ORD_NO = o.ORD_NO;
    old.ORD_STATUS_CD = o.ORD_STATUS_CD;
    old.MOD_DATE_STAMP = o.MOD_DATE_STAMP;
    old.CTH_WK_CODE = o.CTH_WK_CODE;
    old.EA_LAT_Y = o.EA_LAT_Y;
    old.EA_LNG_X = o.EA_LNG_X;
    old.ORD_BR_CODE = o.ORD_BR_CODE;
    old.ORD_HD_CODE = o.ORD_HD_CODE;
    old.CTH_BR_CODE = o.CTH_BR_CODE;
    old.ORD_PATH_CD = o.ORD_PATH_CD;
    old.POS_TYPE_CD = o.POS_TYPE_CD;
    old.ORD_ST_CODE = o.ORD_ST_CODE;
    old.ORD_TODAY_ADD_NO = o.ORD_TODAY_ADD_NO;
}

void refreshDerived(TA1ORDER &o)
{
    TA1DERIVED &d = o.DERIVED;
    const QString addr = o.GetAddr();
    // The initials are rebuilt only when the address changed or when one of the two is empty and
    // the other is not, which spares the DivHan2 call on most refreshes of an unchanged order.
    if (addr != d.addr || d.addrInitials.isEmpty() != addr.isEmpty()) {
        d.addr = addr;
        d.addrInitials = DivHan2(addr);
    }
    d.saAddr = o.GetSaAddr();
    // The eighth piece takes the place of the third when it is filled.
    d.bmAddr = o.EA_ADDR_1 + QLatin1Char(' ') + o.EA_ADDR_2 + QLatin1Char(' ') +
               (o.EA_ADDR_8.isEmpty() ? o.EA_ADDR_3 : o.EA_ADDR_8);
    d.payType = o.GetPayType();
    d.orgPayType = o.GetOrgPayType();
    d.cuTel = func_FormatTelNo(o.ORD_CU_TEL, 0);
    d.cuTelMasked = func_FormatTelNo(o.ORD_CU_TEL, 1);
    d.cuTel2 = func_FormatTelNo(o.ORD_CU_TEL_2, 0);
    d.cu050 = func_FormatTelNo(o.CU_050_NUM, 0);
    d.wkTel = func_FormatTelNo(o.CTH_WK_TEL, 0);
    d.ctsTel = func_FormatTelNo(o.CTH_ST_TEL, 0);
    d.ordStTel = func_FormatTelNo(o.ORD_ST_TEL, 0);
    d.ordDate = DateTimeToStr(o.ORD_DATE, 1);
    // The format is fixed here, whereas GetPickupDate and GetEndDate take theirs from the user's
    // time view setting, so the texts can differ.
    d.pickupDate = DateTimeToStr(o.PICKUP_DATE, 0);
    d.endDate = DateTimeToStr(o.END_DATE, 0);
    d.takeoutDate = DateTimeToStr(o.TAKEOUT_DATE, 0);
    d.resvDate = DateTimeToStr(o.DVRY_RESV_DATE, 1);
    d.wkInitials = DivHan2(o.CTH_WK_NAME);
    d.stInitials = DivHan2(o.ORD_ST_NAME);
    // The fraction of a metre is cut off before dividing: 1234.9 gives 1.234. Zero and negative
    // distances give 0.
    d.distanceKm = o.DVRY_DISTANCE > 0 ? double(qint64(o.DVRY_DISTANCE)) / 1000.0 : 0.0;
    // Longitude comes before latitude in both pairs of arguments.
    d.stDistanceKm = func_DistanceMeters(o.SA_LNG_X, o.SA_LAT_Y, o.EA_LNG_X, o.EA_LAT_Y) / 1000.0;
}

// Applies the sharing rules by user kind: '1' sees everything, '5' goes by its own branch and
// delivery type, '7' by the current selection, and other kinds see nothing. The tests run from the
// widest right to the narrowest, and the time-based sharing comes last.
bool func_IsShareOrder(const TA1ORDER &o, qint64 nowMs)
{
    const QChar k = kind();
    if (k == QLatin1Char('1'))
        return true;
    const bool delivery = o.GetDvryOrder();
    if (k == QLatin1Char('5')) {
        const QString br = USER_INFO.BR, mng = USER_INFO.MNG_DVRY_TYPE_CD, brSt = USER_INFO.BR_ST_CODE,
                      stType = USER_INFO.ST_DVRY_TYPE_CD;
        // The ordering branch and the store's delivery branch see the order even when it is no
        // delivery, so this test stands before the one on delivery.
        if (br == o.ORD_BR_CODE || br == o.ST_DVRY_BR_CODE)
            return true;
        if (!delivery)
            return false;
        // Both codes must be filled, because two empty texts would compare equal and match an
        // order without a taking store.
        if (!mng.isEmpty() && !brSt.isEmpty() && brSt == o.CTH_ST_CODE)
            return true;
        if (!mng.isEmpty() && !stType.isEmpty() && stType == o.CTH_DVRY_TYPE_CD)
            return true;
        if (!mng.isEmpty() && (mng == o.ST_DVRY_TYPE_CD || mng == o.DVRY_TYPE_CD))
            return true;
        // From here on the order belongs to others, and only status 2001 or 2002 can still be
        // shared, provided the user manages a delivery type.
        if ((o.ORD_STATUS_CD != QLatin1String("2001") && o.ORD_STATUS_CD != QLatin1String("2002")) || mng.isEmpty())
            return false;
        // The lock is in seconds and -1 stands for 10,000,000 of them, about 115 days. In
        // milliseconds that is 10,000,000,000, too large for an int, hence the 64-bit arithmetic.
        const qint64 lock = (o.DVRY_LOCK_TIME == -1 ? 10000000LL : qint64(o.DVRY_LOCK_TIME)) * 1000;
        // A ready time that is no date-time counts as now: the order is still locked.
        const qint64 ready = o.tReadyChangeDate == TA1ORDER::kNoTime ? nowMs : o.tReadyChangeDate;
        if (nowMs < ready + lock)
            return false;
        // Each group waits its own share time on top of the lock. With a lock of 60 and a share
        // time of 30 seconds, the order appears 90 seconds after the ready time. The first
        // matching group whose time has passed is enough.
        for (const TSHARE_GROUP &g : SHARE_GROUP_LIST) {
            if (g.SH_DVRY_TYPE_CD == mng && g.DVRY_TYPE_CD == o.DVRY_TYPE_CD &&
                nowMs >= ready + qint64(g.SHARE_TIME) * 1000 + lock)
                return true;
        }
        return false;
    }
    if (k == QLatin1Char('7')) {
        // No branch selected means no restriction here, the reverse of func_IsBrShareOrder.
        if (gsl_SelBrCode.isEmpty())
            return true;
        if (gsl_SelBrCode.contains(o.ORD_BR_CODE) || gsl_SelBrCode.contains(o.ST_DVRY_BR_CODE))
            return true;
        if (!delivery)
            return false;
        if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelStCode.isEmpty() && gsl_SelStCode.contains(o.CTH_ST_CODE))
            return true;
        if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelBrStCode.isEmpty() && gsl_SelBrStCode.contains(o.CTH_DVRY_TYPE_CD))
            return true;
        // An empty selection of delivery types contains nothing, so the result is then false.
        return gsl_SelDvryTypeCd.contains(o.ST_DVRY_TYPE_CD) || gsl_SelDvryTypeCd.contains(o.DVRY_TYPE_CD);
    }
    return false;
}

// Differs from the rules for kind '7' in func_IsShareOrder: an empty branch selection hides the
// order, orders that are no deliveries go through the same tests, and the taking side's delivery
// type is compared with the selected types too.
bool func_IsBrShareOrder(const TA1ORDER &o)
{
    if (gsl_SelBrCode.isEmpty())
        return false;
    if (gsl_SelBrCode.contains(o.ORD_BR_CODE) || gsl_SelBrCode.contains(o.ST_DVRY_BR_CODE))
        return true;
    if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelStCode.isEmpty() && gsl_SelStCode.contains(o.CTH_ST_CODE))
        return true;
    if (!gsl_SelDvryTypeCd.isEmpty() && !gsl_SelBrStCode.isEmpty() && gsl_SelBrStCode.contains(o.CTH_DVRY_TYPE_CD))
        return true;
    if (gsl_SelDvryTypeCd.contains(o.ST_DVRY_TYPE_CD) || gsl_SelDvryTypeCd.contains(o.CTH_DVRY_TYPE_CD) ||
        gsl_SelDvryTypeCd.contains(o.DVRY_TYPE_CD))
        return true;
    // An order that matched no selection still shows in status 2001 or 2002 when it carries a BTOB
    // delivery type.
    return (o.ORD_STATUS_CD == QLatin1String("2001") || o.ORD_STATUS_CD == QLatin1String("2002")) &&
           !o.BTOB_DVRY_TYPE_CD.isEmpty();
}

bool isVisible(const TA1ORDER &o, qint64 nowMs)
{
    bool visible = true;
    // With any other branch count the sharing rules are skipped and the order stays visible.
    if (gi_SelBrCount == 1)
        visible = func_IsShareOrder(o, nowMs);
    // For these users the answer replaces the one above instead of being combined with it, so an
    // order refused there can still show.
    if (kind() == QLatin1Char('7') && USER_INFO.BTOB_YN == QLatin1String("Y"))
        visible = func_IsBrShareOrder(o);
    return visible;
}

} // namespace kv::orders

// --- Methods of the delivery-order record --------------------------------------------------------------

using kv::orders::kind;
using kv::orders::makeAddrText;

namespace {

// Takes one character of the setting, counted from 0: in "0021" entry 2 gives 2 and entry 3 gives
// 1. A setting that is too short, or a character that is no digit, gives 0.
int viewKind(int entry)
{
    const QString v = USER_SET.ORDER_TIME_VIEW;
    bool ok = false;
    const int k = v.mid(entry, 1).toInt(&ok);
    return ok ? k : 0;
}

// Kind '5' compares the branch and kind '7' the head code; for other kinds no order is their own.
bool myOrder(const QString &brCode, const QString &hdCode)
{
    const QChar k = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (k == QLatin1Char('5'))
        return brCode == USER_INFO.BR.str();
    if (k == QLatin1Char('7'))
        return hdCode == USER_INFO.HD.str();
    return false;
}

bool orderViewYN(const QString &path, const QString &posType, const QString &brCode, const QString &cthBrCode,
                 const QString &status)
{
    const QChar k = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (k == QLatin1Char('1')) {
        // A selected path is enough by itself. Otherwise the POS type decides, but an order
        // without a path is refused before that test.
        if (!path.isEmpty() && gsl_SelPathCd.contains(path))
            return true;
        if (path.isEmpty())
            return false;
        return gsl_SelPosTypeCd.contains(posType);
    }
    if (!brCode.isEmpty() && gsl_SelBrCode.contains(brCode))
        return true;
    if (!cthBrCode.isEmpty() && gsl_SelBrCode.contains(cthBrCode))
        return true;
    // A branch user also sees orders no branch has taken yet. The status is compared as text,
    // which gives the numeric order as long as the codes have four digits; an empty status counts
    // as earlier than "3001".
    return k == QLatin1Char('5') && cthBrCode.isEmpty() && status < QLatin1String("3001");
}

QString cashPText()
{
    return QStringLiteral("현금(P)");
}

} // namespace

QString TA1ORDER::GetOrdDate() const
{
    return DateTimeToStr(ORD_DATE, 1);
}
QString TA1ORDER::GetPickupDate() const
{
    return DateTimeToStr(PICKUP_DATE, viewKind(2));
}
QString TA1ORDER::GetTakeoutDate() const
{
    return DateTimeToStr(TAKEOUT_DATE, 0);
}
QString TA1ORDER::GetEndDate() const
{
    return DateTimeToStr(END_DATE, viewKind(3));
}

QString TA1ORDER::GetAddr() const
{
    // Only an order marked "N" has a destination; any other value gives an empty address, and
    // refreshDerived then clears its initials.
    if (TAKEOUT_YN != QLatin1String("N"))
        return {};
    // A destination that was modified is shown from its plain pieces.
    return makeAddrText(EA_ADDR_4.trimmed(), EA_ADDR_5.trimmed(), EA_ADDR_6.trimmed(), EA_ADDR_7.trimmed(),
                        EA_ADDR_10.trimmed(), EA_ADDR_MOD_CNT != 0);
}

QString TA1ORDER::GetSaAddr() const
{
    // The brackets and spaces are put in even when pieces are empty, so an order without a start
    // address gives a text of punctuation only.
    return SA_ADDR3 + QLatin1Char(' ') + SA_ADDR11 + QLatin1Char('[') + SA_ADDR9 + QLatin1Char(' ') + SA_ADDR12 +
           QLatin1Char('(') + SA_ADDR10 + QStringLiteral(")]") + SA_ADDR5;
}

QString TA1ORDER::GetPayType() const
{
    // Payment code 1001 with goods payment type "2" has a fixed text of its own in place of the
    // caption. It applies to charge types "1" and "3" only: type "3" then gives "출발지-현금(P)".
    const bool cashP = PAY_TYPE_CD == QLatin1String("1001") && CTH_WK_GOODS_PAY_TYPE == QLatin1String("2");
    if (CHARGE_TYPE == QLatin1String("1"))
        return cashP ? cashPText() : kv::orders::payTypeCaption(PAY_TYPE_CD);
    if (CHARGE_TYPE == QLatin1String("3"))
        return QStringLiteral("출발지-") + (cashP ? cashPText() : kv::orders::payTypeCaption(PAY_TYPE_CD));
    const QString caption = kv::orders::payTypeCaption(PAY_TYPE_CD);
    // Any other charge type is prepaid. The caption is added in brackets only for paths in
    // gsl_O3Flag1 and only when one was found, so an unknown code doesn't leave empty brackets.
    if (gsl_O3Flag1.contains(ORD_PATH_CD) && !caption.isEmpty())
        return QStringLiteral("선결제(") + caption + QLatin1Char(')');
    return QStringLiteral("선결제");
}

QString TA1ORDER::GetOrgPayType() const
{
    if (ORG_PAY_TYPE.isEmpty())
        return {};
    if (ORG_PAY_TYPE == QLatin1String("1001") && CTH_WK_GOODS_PAY_TYPE == QLatin1String("2"))
        return cashPText();
    return kv::orders::payTypeCaption(ORG_PAY_TYPE);
}

bool TA1ORDER::GetMyOrder() const
{
    return myOrder(ORD_BR_CODE, ORD_HD_CODE);
}
bool TA1OLDORDER::GetMyOrder() const
{
    return myOrder(ORD_BR_CODE, ORD_HD_CODE);
}

QString TA1ORDER::GetCuTel() const
{
    const QChar k = kind();
    bool foreign = false;
    if (k == QLatin1Char('7'))
        foreign = ORD_HD_CODE.trimmed() != USER_INFO.HD.str();
    else if (k == QLatin1Char('5'))
        foreign = ORD_BR_CODE.trimmed() != USER_INFO.BR.str();
    // The number is masked when the order belongs to another branch or head, unless its store is
    // in gsl_StNo. For kinds other than '5' and '7' the order never counts as foreign, so the
    // number is shown in full.
    const bool mask = foreign && !gsl_StNo.contains(ORD_ST_CODE);
    return func_FormatTelNo(ORD_CU_TEL, mask ? 1 : 0);
}

bool TA1ORDER::GetOrderViewYN() const
{
    return orderViewYN(ORD_PATH_CD, POS_TYPE_CD, ORD_BR_CODE, CTH_BR_CODE, ORD_STATUS_CD);
}

bool TA1OLDORDER::GetOrderViewYN() const
{
    return orderViewYN(ORD_PATH_CD, POS_TYPE_CD, ORD_BR_CODE, CTH_BR_CODE, ORD_STATUS_CD);
}

bool TA1ORDER::GetCheckOrderAdd() const
{
    // Uses the current time, so the answer can turn true as a lock or share time runs out, without
    // any change to the order.
    return kv::orders::func_IsShareOrder(*this, kv::orders::nowStamp());
}

QString TA1ORDER::GetPickupReadyType() const
{
    return PICKUP_READY_TYPE == QLatin1String("1") ? QStringLiteral("포장완료") : QString();
}
