#include "orders/delivery/orderrecords.h"

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records_logic.h"
#include "foundation/text/datetime.h"
#include "foundation/text/distance.h"
#include "foundation/text/hangul.h"
#include "foundation/text/phone.h"
#include "orders/delivery/digitwords.h"
#include "platform/platform.h"

#include <QDateTime>
#include <cmath>

namespace kv::orders {

namespace {

QString lookupPayCaption(const QString &code)
{
    for (const TCOM_CODE_LIST &c : COM_CODE_LIST) {
        if (c.SY_CODE == QLatin1String("O7") && c.DT_CODE == code)
            return c.DT_NAME;
    }
    return {};
}

QChar kind()
{
    return kv::userKind(USER_INFO.USER_TYPE_CD);
}

// Trims region words and joins address pieces as the board shows a destination.
QString trimAddrRegion(const QString &addr)
{
    const QStringList w = addr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
    QString r = (plain || t4.isEmpty()) ? QString(t1 + QLatin1Char(' ') + t2 + QLatin1Char(' ') + t3) : t4 + t3;
    if (!extra.isEmpty()) {
        QString e = extra, rr = r;
        e.remove(QLatin1Char(' '));
        rr.remove(QLatin1Char(' '));
        if (!rr.contains(e))
            r += extra;
    }
    return r;
}

// The shown "hh:nn" (kind 0) or "mm-dd hh:nn" (kind 1) of a date-time text. A text in the server's own
// layout is shown from the value already parsed into the record (no second parse per change); any other
// goes through the general routine, which also logs what it cannot read.
QString shownTime(const QString &text, qint64 t, int kind)
{
    const qsizetype n = text.size();
    // The general routine reads with the session's separators: only the usual ones match the layout.
    const bool usualSeparators = go_FmtSet.dateSeparator == QLatin1Char('-') &&
                                 go_FmtSet.timeSeparator == QLatin1Char(':') &&
                                 go_FmtSet.decimalSeparator == QLatin1Char('.');
    const bool plain = t != TA1ORDER::kNoTime && usualSeparators && (n == 16 || n == 19 || n == 23) &&
                       text.at(10) == QLatin1Char(' ') && (n < 19 || text.at(16) == QLatin1Char(':')) &&
                       (n < 23 || text.at(19) == QLatin1Char('.'));
    if (!plain)
        return DateTimeToStr(text, kind);
    constexpr qint64 msPerDay = 86400000;
    const qint64 day = t >= 0 ? t / msPerDay : (t - (msPerDay - 1)) / msPerDay;
    const int msOfDay = int(t - day * msPerDay);
    const QDate d = QDate::fromJulianDay(2440588 + day); // day 0 is 1970-01-01
    QString out;
    out.reserve(11);
    const auto two = [&out](int v) {
        out += QChar(char16_t(u'0' + v / 10));
        out += QChar(char16_t(u'0' + v % 10));
    };
    if (kind == 1) {
        two(d.month());
        out += QLatin1Char('-');
        two(d.day());
        out += QLatin1Char(' ');
    }
    two(msOfDay / 3600000);
    out += QLatin1Char(':');
    two(msOfDay / 60000 % 60);
    return out;
}

} // namespace

std::function<QString(const QString &)> payTypeCaption = lookupPayCaption;

void proc_ParseA1Row(TA1ORDER &o, const QStringList &values)
{
    proc_ParseA1Row(o, kv::PackedRow::fromTexts(values));
}

namespace {

using namespace digitwords;

// A number of the record's row (see rowInt). A row text that is not empty lies in the record's packed
// buffer after at least the buffer's header (more than eight bytes), so the eight bytes that end where the
// text ends are read at once and those before it masked off: one to eight plain digits are read without a
// branch on their count; anything else is read the general way.
Q_ALWAYS_INLINE int recordInt(const TA1ORDER &o, A1 field)
{
    const QByteArrayView s = o.utf8(field);
    const qsizetype n = s.size();
    if (quint64(n - 1) < 8) {
        const unsigned pad = unsigned(8 - n) * 8;
        const quint64 x = load64(s.data() + n - 8) & (~quint64(0) << pad);
        const quint64 t = x ^ ((0x30 * kEachByte) << pad);
        if (allDigitValues(t))
            return int(eightDigitsValue(t));
    }
    return rowInt(s);
}

} // namespace

void proc_ParseA1Row(TA1ORDER &o, const kv::PackedRow &row)
{
    proc_ReadA1Row(o, row);
    proc_SetA1ShareGroup(o);
}

void proc_SetA1ShareGroup(TA1ORDER &o)
{
    // Which delivery group the order belongs to: the user's own managed type, else shared when the
    // type is not one of the session's branch types.
    // The code's bytes are compared where they lie; a text is made for it only to look it up in a long list.
    const QByteArrayView dvryType = o.utf8(A1::DVRY_TYPE_CD);
    bool own = kv::sameText(USER_INFO.MNG_DVRY_TYPE_CD.str(), dvryType);
    if (!own && gsl_BrCode2.size() > kv::CodeList::kWalked) {
        own = gsl_BrCode2.contains(kv::sharedShortText(dvryType));
    } else {
        for (qsizetype i = 0; !own && i < gsl_BrCode2.size(); ++i)
            own = kv::sameText(gsl_BrCode2.at(i), dvryType);
    }
    o.set(A1::SHARE_GROUP, own ? QStringLiteral("0") : QStringLiteral("1"));
}

void proc_ReadA1Row(TA1ORDER &o, const kv::PackedRow &row)
{
    o.takeRow(row);
    // The row's bytes may have left the cache since the row was read: the lines holding its numbers and
    // date-times are fetched together before they are read one by one.
    const char *const numbersEnd = o.utf8(A1::PENALTY_AMT).end();
    for (const char *line = o.utf8(A1::ORD_TODAY_NO).data(); line < numbersEnd; line += 64)
        __builtin_prefetch(line);
    o.ORD_TODAY_NO = recordInt(o, A1::ORD_TODAY_NO);
    o.ORD_TODAY_ADD_NO = recordInt(o, A1::ORD_TODAY_ADD_NO);
    o.ORD_TODAY_ALL_NO = recordInt(o, A1::ORD_TODAY_ALL_NO);
    o.ORD_CU_END_CNT = recordInt(o, A1::ORD_CU_END_CNT);
    o.DVRY_DISTANCE = rowDouble(o.utf8(A1::DVRY_DISTANCE));
    o.DVRY_AMT = recordInt(o, A1::DVRY_AMT);
    o.ORD_AMT = recordInt(o, A1::ORD_AMT);
    o.DISCOUNT_AMT = recordInt(o, A1::DISCOUNT_AMT);
    o.SRV_AMT = recordInt(o, A1::SRV_AMT);
    o.PAY_AMT = recordInt(o, A1::PAY_AMT);
    o.PAY_MILEAGE = recordInt(o, A1::PAY_MILEAGE);
    o.DVRY_CNT = recordInt(o, A1::DVRY_CNT);
    o.CASH_MOVE_CNT = recordInt(o, A1::CASH_MOVE_CNT);
    o.CASH_MOVE_AMT = recordInt(o, A1::CASH_MOVE_AMT);
    o.DVRY_LOCK_TIME = recordInt(o, A1::DVRY_LOCK_TIME);
    o.ORD_CU_MULTI_END_CNT = recordInt(o, A1::ORD_CU_MULTI_END_CNT);
    o.DVRY_EX_CHARGE = recordInt(o, A1::DVRY_EX_CHARGE);
    o.DVRY_MNG_FEE = recordInt(o, A1::DVRY_MNG_FEE);
    o.EA_ADDR_MOD_CNT = recordInt(o, A1::EA_ADDR_MOD_CNT);
    o.DVRY_BR_ADD_PRICE = recordInt(o, A1::DVRY_BR_ADD_PRICE);
    o.DVRY_ST_ADD_PRICE = recordInt(o, A1::DVRY_ST_ADD_PRICE);
    o.PENALTY_AMT = recordInt(o, A1::PENALTY_AMT);
    int status = 0;
    if (!readPlainInt(o.utf8(A1::ORD_STATUS_CD), status)) {
        bool ok = false;
        status = o.ORD_STATUS_CD().toInt(&ok);
        if (!ok)
            status = 1001;
    }
    if (status < 3001 || status > 4001) {
        // Only a dispatched, started or completed order keeps its taking store and delivery type.
        o.clearRowTexts({A1::CTH_ST_CODE, A1::CTH_DVRY_TYPE_CD});
    }
    o.tOrdDate = parseStamp(o.utf8(A1::ORD_DATE));
    o.tEndDate = parseStamp(o.utf8(A1::END_DATE));
    o.tPickupDate = parseStamp(o.utf8(A1::PICKUP_DATE));
    o.tTakeoutDate = parseStamp(o.utf8(A1::TAKEOUT_DATE));
    o.tCthDate = parseStamp(o.utf8(A1::CTH_DATE));
    o.tReadyChangeDate = parseStamp(o.utf8(A1::READY_CHANGE_DATE));
}

void proc_SnapA1Order(TA1OLDORDER &old, const TA1ORDER &o)
{
    old.prefetch(); // fetched while the row's texts are found
    o.prefetchRow();
    const QByteArrayView texts[TA1OLDORDER::kCount] = {
        o.utf8(A1::ORD_NO),      o.utf8(A1::ORD_STATUS_CD), o.utf8(A1::MOD_DATE_STAMP), o.utf8(A1::CTH_WK_CODE),
        o.utf8(A1::EA_LAT_Y),    o.utf8(A1::EA_LNG_X),      o.utf8(A1::ORD_BR_CODE),    o.utf8(A1::ORD_HD_CODE),
        o.utf8(A1::CTH_BR_CODE), o.utf8(A1::ORD_PATH_CD),   o.utf8(A1::POS_TYPE_CD),    o.utf8(A1::ORD_ST_CODE)};
    // The record's row was read a while ago: its texts are fetched together rather than one copy after
    // another.
    for (const QByteArrayView &t : texts)
        __builtin_prefetch(t.data());
    old.assignUtf8(texts);
    old.ORD_TODAY_ADD_NO = o.ORD_TODAY_ADD_NO;
}

void refreshDerived(TA1ORDER &o)
{
    o.markDerivedStale();
}

namespace {

// Makes the derived texts of a record from its current fields into d, which holds the texts made last.
void makeDerived(const TA1ORDER &o, TA1DERIVED &d)
{
    using D = A1Derived;
    QString t[TA1DERIVED::kCount];
    const auto at = [&t](D f) -> QString & { return t[int(f)]; };
    const QString addr = o.GetAddr();
    at(D::addr) = addr;
    // The initial sounds of the address only when the address changed.
    const QString before = d.addr();
    at(D::addrInitials) =
        (addr != before || d.isEmpty(D::addrInitials) != addr.isEmpty()) ? DivHan2(addr) : d.addrInitials();
    at(D::saAddr) = o.GetSaAddr();
    const QString ea8 = o.EA_ADDR_8();
    at(D::bmAddr) =
        o.EA_ADDR_1() + QLatin1Char(' ') + o.EA_ADDR_2() + QLatin1Char(' ') + (ea8.isEmpty() ? o.EA_ADDR_3() : ea8);
    at(D::payType) = o.GetPayType();
    at(D::orgPayType) = o.GetOrgPayType();
    const QString cuTel = o.ORD_CU_TEL();
    at(D::cuTel) = func_FormatTelNo(cuTel, 0);
    at(D::cuTelMasked) = func_FormatTelNo(cuTel, 1);
    at(D::cuTel2) = func_FormatTelNo(o.ORD_CU_TEL_2(), 0);
    at(D::cu050) = func_FormatTelNo(o.CU_050_NUM(), 0);
    at(D::wkTel) = func_FormatTelNo(o.CTH_WK_TEL(), 0);
    at(D::ctsTel) = func_FormatTelNo(o.CTH_ST_TEL(), 0);
    at(D::ordStTel) = func_FormatTelNo(o.ORD_ST_TEL(), 0);
    at(D::ordDate) = shownTime(o.ORD_DATE(), o.tOrdDate, 1);
    at(D::pickupDate) = shownTime(o.PICKUP_DATE(), o.tPickupDate, 0);
    at(D::endDate) = shownTime(o.END_DATE(), o.tEndDate, 0);
    at(D::takeoutDate) = shownTime(o.TAKEOUT_DATE(), o.tTakeoutDate, 0);
    at(D::resvDate) = DateTimeToStr(o.DVRY_RESV_DATE(), 1);
    at(D::wkInitials) = DivHan2(o.CTH_WK_NAME());
    at(D::stInitials) = DivHan2(o.ORD_ST_NAME());
    d.assign(t);
    // Whole metres cut as a double: a distance beyond 64 bits would wrap through an integer, and "inf" has none.
    d.distanceKm = std::isfinite(o.DVRY_DISTANCE) && o.DVRY_DISTANCE > 0 ? std::trunc(o.DVRY_DISTANCE) / 1000.0 : 0.0;
    d.stDistanceKm =
        func_DistanceMeters(o.utf8(A1::SA_LNG_X), o.utf8(A1::SA_LAT_Y), o.utf8(A1::EA_LNG_X), o.utf8(A1::EA_LAT_Y)) /
        1000.0;
}

} // namespace

bool func_IsShareOrder(const TA1ORDER &o, qint64 nowMs)
{
    // The session's sharing rules, at the caller's clock.
    return ::func_IsShareOrder(o.ORD_BR_CODE(), o.DVRY_TYPE_CD(), o.ST_DVRY_TYPE_CD(), o.CTH_ST_CODE(),
                               o.CTH_DVRY_TYPE_CD(), o.ORD_STATUS_CD(), o.READY_CHANGE_DATE(), o.ST_DVRY_BR_CODE(),
                               o.DVRY_LOCK_TIME, o.GetDvryOrder(), QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC));
}

bool func_IsBrShareOrder(const TA1ORDER &o)
{
    return ::func_IsBrShareOrder(o.ORD_BR_CODE(), o.DVRY_TYPE_CD(), o.ST_DVRY_TYPE_CD(), o.CTH_ST_CODE(),
                                 o.CTH_DVRY_TYPE_CD(), o.ORD_STATUS_CD(), o.ST_DVRY_BR_CODE(), o.BTOB_DVRY_TYPE_CD());
}

bool isVisible(const TA1ORDER &o, qint64 nowMs)
{
    bool visible = true;
    if (gi_SelBrCount == 1)
        visible = func_IsShareOrder(o, nowMs);
    if (kind() == QLatin1Char('7') && USER_INFO.BTOB_YN == QLatin1String("Y"))
        visible = func_IsBrShareOrder(o);
    return visible;
}

} // namespace kv::orders

// --- Methods of the delivery-order record --------------------------------------------------------------

using kv::orders::kind;
using kv::orders::makeAddrText;

const TA1DERIVED &TA1ORDER::DERIVED() const
{
    if (m_derivedStale) {
        m_derivedStale = false;
        kv::orders::makeDerived(*this, m_derived);
    }
    return m_derived;
}

TA1DERIVED &TA1ORDER::DERIVED()
{
    std::as_const(*this).DERIVED();
    return m_derived;
}

namespace {

int viewKind(int entry)
{
    const QString v = USER_SET.ORDER_TIME_VIEW;
    bool ok = false;
    const int k = v.mid(entry, 1).toInt(&ok);
    return ok ? k : 0;
}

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
    return k == QLatin1Char('5') && cthBrCode.isEmpty() && status < QLatin1String("3001");
}

QString cashPText()
{
    return QStringLiteral("현금(P)");
}

} // namespace

QString TA1ORDER::GetOrdDate() const
{
    return DateTimeToStr(ORD_DATE(), 1);
}
QString TA1ORDER::GetPickupDate() const
{
    return DateTimeToStr(PICKUP_DATE(), viewKind(2));
}
QString TA1ORDER::GetTakeoutDate() const
{
    return DateTimeToStr(TAKEOUT_DATE(), 0);
}
QString TA1ORDER::GetEndDate() const
{
    return DateTimeToStr(END_DATE(), viewKind(3));
}

QString TA1ORDER::GetAddr() const
{
    if (!is(A1::TAKEOUT_YN, QLatin1StringView("N")))
        return {};
    // A destination that was modified is shown from its plain pieces.
    return makeAddrText(EA_ADDR_4().trimmed(), EA_ADDR_5().trimmed(), EA_ADDR_6().trimmed(), EA_ADDR_7().trimmed(),
                        EA_ADDR_10().trimmed(), EA_ADDR_MOD_CNT != 0);
}

QString TA1ORDER::GetSaAddr() const
{
    // An order without a start address (every delivery order) shows none, not the bare brackets.
    if (SA_ADDR3().isEmpty() && SA_ADDR11().isEmpty() && SA_ADDR9().isEmpty() && SA_ADDR12().isEmpty() &&
        SA_ADDR10().isEmpty() && SA_ADDR5().isEmpty())
        return {};
    return SA_ADDR3() + QLatin1Char(' ') + SA_ADDR11() + QLatin1Char('[') + SA_ADDR9() + QLatin1Char(' ') +
           SA_ADDR12() + QLatin1Char('(') + SA_ADDR10() + QStringLiteral(")]") + SA_ADDR5();
}

QString TA1ORDER::GetPayType() const
{
    const bool cashP = PAY_TYPE_CD() == QLatin1String("1001") && CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2");
    if (CHARGE_TYPE() == QLatin1String("1"))
        return cashP ? cashPText() : kv::orders::payTypeCaption(PAY_TYPE_CD());
    if (CHARGE_TYPE() == QLatin1String("3"))
        return QStringLiteral("출발지-") + (cashP ? cashPText() : kv::orders::payTypeCaption(PAY_TYPE_CD()));
    const QString caption = kv::orders::payTypeCaption(PAY_TYPE_CD());
    if (gsl_O3Flag1.contains(ORD_PATH_CD()) && !caption.isEmpty())
        return QStringLiteral("선결제(") + caption + QLatin1Char(')');
    return QStringLiteral("선결제");
}

QString TA1ORDER::GetOrgPayType() const
{
    if (ORG_PAY_TYPE().isEmpty())
        return {};
    if (ORG_PAY_TYPE() == QLatin1String("1001") && CTH_WK_GOODS_PAY_TYPE() == QLatin1String("2"))
        return cashPText();
    return kv::orders::payTypeCaption(ORG_PAY_TYPE());
}

bool TA1ORDER::GetMyOrder() const
{
    return myOrder(ORD_BR_CODE(), ORD_HD_CODE());
}
bool TA1OLDORDER::GetMyOrder() const
{
    return myOrder(ORD_BR_CODE(), ORD_HD_CODE());
}

QString TA1ORDER::GetCuTel() const
{
    const QChar k = kind();
    bool foreign = false;
    if (k == QLatin1Char('7'))
        foreign = ORD_HD_CODE().trimmed() != USER_INFO.HD.str();
    else if (k == QLatin1Char('5'))
        foreign = ORD_BR_CODE().trimmed() != USER_INFO.BR.str();
    const bool mask = foreign && !gsl_StNo.contains(ORD_ST_CODE());
    return func_FormatTelNo(ORD_CU_TEL(), mask ? 1 : 0);
}

bool TA1ORDER::GetOrderViewYN() const
{
    return orderViewYN(ORD_PATH_CD(), POS_TYPE_CD(), ORD_BR_CODE(), CTH_BR_CODE(), ORD_STATUS_CD());
}

bool TA1OLDORDER::GetOrderViewYN() const
{
    return orderViewYN(ORD_PATH_CD(), POS_TYPE_CD(), ORD_BR_CODE(), CTH_BR_CODE(), ORD_STATUS_CD());
}

bool TA1ORDER::GetCheckOrderAdd() const
{
    return kv::orders::func_IsShareOrder(*this, kv::orders::nowStamp());
}

QString TA1ORDER::GetPickupReadyType() const
{
    return PICKUP_READY_TYPE() == QLatin1String("1") ? QStringLiteral("포장완료") : QString();
}
