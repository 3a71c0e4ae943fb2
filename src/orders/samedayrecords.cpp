/*
 * Turns a same-day row, a list of texts, into a TA3ORDER, sorts status codes into numbered buckets
 * and copies orders into other record shapes. a3RowFault has to vet a row before proc_ParseA3Row
 * fills the record, because the parser reads a bad number as 0 without reporting it.
 * proc_SnapA3Order keeps a previous state, and proc_A3ToA1Order derives an A1 record from the same
 * fields. TA3Orders keeps orders by position beside an index from ORD_NO to position; changes note
 * the first doubtful position, and indexOf rebuilds from there when it lies inside the list.
 */
#include "orders/samedayrecords.h"

#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/records_logic.h"
#include "orders/orderrecords.h"

#include <algorithm>

namespace kv::orders {

namespace {

// False for empty text and for values outside the int range, such as 3000000000, so a3RowFault
// tests for emptiness before it asks.
bool isInt(const QString &v)
{
    bool ok = false;
    v.trimmed().toInt(&ok);
    return ok;
}

bool isReal(const QString &v)
{
    bool ok = false;
    v.trimmed().toDouble(&ok);
    return ok;
}

// KV_A3_READ picks a reader by pasting the field's kind after "read", so a new kind in
// KV_A3_ROW_FIELDS needs a function of that name here. Text is kept untrimmed, unlike the numbers.
void readT(QString &f, const QString &v)
{
    f = v;
}
void readI(int &f, const QString &v)
{
    f = v.trimmed().toInt();
}
void readD(double &f, const QString &v)
{
    f = v.trimmed().toDouble();
}

} // namespace

// Maps a status code to a bucket from 1 to 12, or to -1 when the text is no number or the code is
// not listed. The text is trimmed first, so " 3003 " gives 4. Buckets do not follow the numeric
// order of the codes: 4001 gives 5, while 1002 gives 6.
int sameDayBucket(const QString &status)
{
    bool ok = false;
    const int s = status.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    switch (s) {
    case 1001:
        return 1;
    case 2001:
        return 2;
    case 3001:
        return 3;
    case 3003:
        return 4;
    case 4001:
        return 5;
    case 1002:
    case 1007:
        return 6;
    case 4002:
        return 7;
    case 4003:
        return 8;
    case 6101:
    case 6201:
    case 6203:
    case 6301:
        return 9;
    case 7101:
    case 7201:
    case 7203:
    case 7301:
        return 10;
    case 8101:
    case 8201:
    case 8203:
    case 8301:
        return 11;
    case 8421:
    case 8431:
    case 8433:
    case 8441:
        return 12;
    default:
        return -1;
    }
}

// Returns an empty string for a usable row, else the first fault met. The length test must come
// first: the checks read with values.at(), which needs a valid index, so the positions in
// KV_A3_ROW_FIELDS must stay below kA3RowValues. Longer rows pass.
QString a3RowFault(const QStringList &values)
{
    if (values.size() < kA3RowValues)
        return QStringLiteral("short row (") + QString::number(values.size()) + QStringLiteral(" values)");
        // Empty numbers are read as 0; anything else must be a number, or the row would be half applied.
#define KV_A3_CHECK(name, kind, pos)                                                                                   \
    if (QLatin1StringView(#kind) == QLatin1String("I") && !values.at(pos).trimmed().isEmpty() &&                       \
        !isInt(values.at(pos)))                                                                                        \
        return QStringLiteral(#name " is not a number");                                                               \
    if (QLatin1StringView(#kind) == QLatin1String("D") && !values.at(pos).trimmed().isEmpty() &&                       \
        !isReal(values.at(pos)))                                                                                       \
        return QStringLiteral(#name " is not a number");
    KV_A3_ROW_FIELDS(KV_A3_CHECK)
#undef KV_A3_CHECK
    return {};
}

// Overwrites the listed fields in place without checking them. values.value() gives empty text
// past the end, so a missing number would become 0. One value beyond kA3RowValues is optional and
// goes to EA_END_IMG; without it that step leaves the field alone.
void proc_ParseA3Row(TA3ORDER &order, const QStringList &values)
{
#define KV_A3_READ(name, kind, pos) read##kind(order.name, values.value(pos));
    KV_A3_ROW_FIELDS(KV_A3_READ)
#undef KV_A3_READ
    if (values.size() > kA3RowValues)
        order.EA_END_IMG = values.at(kA3RowValues);
    order.StaGroup.clear();
    order.error.clear();
}

// The casts limit the assignment to the shared TA3FIELDS base, so members declared beyond it stay
// behind. It copies what the order holds at the call, so it has to run before new values are
// parsed into that order.
void proc_SnapA3Order(TA3OLDORDER &old, const TA3ORDER &order)
{
    // Set aside because the base assignment overwrites it: with 500 in old and 700 in order, old
    // still holds 500 afterwards.
    const int penalty = old.PENALTY_AMT;
    static_cast<TA3FIELDS &>(old) = static_cast<const TA3FIELDS &>(order);
    old.PENALTY_AMT = penalty;
    old.StaGroup.clear();
    old.error.clear();
}

// Builds a separate record, so later changes to s do not reach it and the order must be converted
// again. A field listed under KV_SAME must exist under the same name in both types.
PA1Order proc_A3ToA1Order(const TA3ORDER &s)
{
    auto p = std::make_shared<TA1ORDER>();
    TA1ORDER &o = *p;
#define KV_SAME(f) o.f = s.f;
    KV_SAME(ORD_NO)
    KV_SAME(ORD_TODAY_NO) KV_SAME(ORD_TODAY_ADD_NO) KV_SAME(ORD_TODAY_ALL_NO) KV_SAME(ORD_TYPE_CD)
        KV_SAME(ORD_STATUS_CD) KV_SAME(ORD_DATE) KV_SAME(END_DATE) KV_SAME(ORD_CU_TEL) KV_SAME(ORD_CU_END_CNT)
            KV_SAME(EA_ADDR_4) KV_SAME(DVRY_DISTANCE) KV_SAME(DVRY_AMT) KV_SAME(ORD_AMT) KV_SAME(DISCOUNT_AMT)
                KV_SAME(SRV_AMT) KV_SAME(CHARGE_TYPE) KV_SAME(PAY_TYPE_CD) KV_SAME(PAY_AMT) KV_SAME(CTH_WK_NAME)
                    KV_SAME(CTH_WK_TEL) KV_SAME(ORD_MEMO) KV_SAME(CTH_ST_NAME) KV_SAME(DVRY_CNT) KV_SAME(ORD_PATH_CD)
                        KV_SAME(CTH_ST_TEL) KV_SAME(ORD_CU_NAME) KV_SAME(DVRY_TYPE_CD) KV_SAME(XY_ACC_TYPE)
                            KV_SAME(EA_ADDR_5) KV_SAME(GOODS_NAMES) KV_SAME(ORG_PAY_TYPE) KV_SAME(CASH_MOVE_CNT)
                                KV_SAME(CASH_MOVE_AMT) KV_SAME(ORD_BR_CODE) KV_SAME(EA_ADDR_6) KV_SAME(EA_ADDR_7)
                                    KV_SAME(PUT_USER_ID) KV_SAME(CTH_BR_CODE) KV_SAME(CTH_ST_CODE) KV_SAME(CTH_DATE)
                                        KV_SAME(READY_CHANGE_DATE) KV_SAME(CTH_DVRY_TYPE_CD) KV_SAME(DVRY_LOCK_TIME)
                                            KV_SAME(ST_DVRY_TYPE_CD) KV_SAME(DVRY_EX_CHARGE) KV_SAME(DVRY_MNG_TYPE)
                                                KV_SAME(DVRY_MNG_FEE) KV_SAME(MOD_USER_ID) KV_SAME(ORD_MASTER_ST_CODE)
                                                    KV_SAME(CTH_MNG_BR_CODE) KV_SAME(CTH_MNG_HD_CODE)
                                                        KV_SAME(ORD_HD_CODE) KV_SAME(EA_ADDR_10) KV_SAME(CTH_WK_CODE)
                                                            KV_SAME(EA_LAT_Y) KV_SAME(EA_LNG_X) KV_SAME(SA_LAT_Y)
                                                                KV_SAME(SA_LNG_X) KV_SAME(CU_050_NUM)
                                                                    KV_SAME(DVRY_TAX_YN) KV_SAME(DVRY_NLT_TYPE)
                                                                        KV_SAME(CHARGE_HISTORY) KV_SAME(EA_ADDR_STR)
                                                                            KV_SAME(DVRY_GRP_TYPE) KV_SAME(ORD_ST_TEL)
                                                                                KV_SAME(CTH_WK_GOODS_PAY_TYPE)
                                                                                    KV_SAME(PENALTY_AMT)
                                                                                        KV_SAME(MOD_DATE)
#undef KV_SAME
                                                                                            o.ORD_TYPE = s.ORD_TYPE;
    o.PICKUP_DATE = o.TAKEOUT_DATE = s.PICKUP_DATE;
    o.BR_NAME = s.ORD_BR_NAME;
    // The first non-empty code wins, and its name comes from the same pair. With LOC_HUB_CODE
    // empty and both others set, LOGI_CENTER_CODE is used; with all three empty, the new record
    // keeps its defaults.
    if (!s.LOC_HUB_CODE.isEmpty()) {
        o.ORD_ST_CODE = s.LOC_HUB_CODE;
        o.ORD_ST_NAME = s.LOC_HUB_NAME;
    } else if (!s.LOGI_CENTER_CODE.isEmpty()) {
        o.ORD_ST_CODE = s.LOGI_CENTER_CODE;
        o.ORD_ST_NAME = s.LOGI_CENTER_NAME;
    } else if (!s.SOL_HUB_CODE.isEmpty()) {
        o.ORD_ST_CODE = s.SOL_HUB_CODE;
        o.ORD_ST_NAME = s.SOL_HUB_NAME;
    }
    o.TAKEOUT_YN = QStringLiteral("N");
    o.CTH_WK_ARR_TIME = QStringLiteral("0");
    o.ORD_DATA_YN = QStringLiteral("Y"); // never printed
    // The previous state: the rider is left empty, so the riders' lists treat it as newly assigned.
    const TA3OLDORDER &old = s.OLD_ORDER;
    TA1OLDORDER &po = o.OLD_ORDER;
    po.ORD_STATUS_CD = old.ORD_STATUS_CD;
    po.EA_LAT_Y = old.EA_LAT_Y;
    po.EA_LNG_X = old.EA_LNG_X;
    bool ok = false;
    int st = o.ORD_STATUS_CD.toInt(&ok);
    // An unreadable status counts as 1001, which lies below the range tested next, so both fields
    // there are cleared.
    if (!ok)
        st = 1001;
    // The bounds are inclusive: 3001, 3003 and 4001 keep both values, while 2001 and 4002 lose
    // them.
    if (st < 3001 || st > 4001) {
        o.CTH_ST_CODE.clear();
        o.CTH_DVRY_TYPE_CD.clear();
    }
    // Comes last so that it works on the record after the codes above were chosen or cleared.
    refreshDerived(o);
    return p;
}

// The key is taken before the order is moved away; a null order gets the empty key. The index is
// extended at once if it is valid up to this position, otherwise a later rebuild picks the order
// up. An ORD_NO already indexed keeps its earlier position.
int TA3Orders::add(PA3Order order)
{
    const QString key = order ? order->ORD_NO : QString();
    const int pos = count();
    m_items.append(std::move(order));
    if (pos < m_dirtyFrom && !m_index.contains(key))
        m_index.insert(key, pos);
    return pos;
}

// Later orders shift by one, so the index is marked doubtful from here instead of being renumbered
// now. An index out of range is clamped: in a list of 5, -1 inserts at the front and 99 appends.
void TA3Orders::insert(int index, PA3Order order)
{
    index = std::clamp(index, 0, count());
    m_items.insert(index, std::move(order));
    m_dirtyFrom = std::min(m_dirtyFrom, index);
}

void TA3Orders::clear()
{
    m_items.clear();
    m_index.clear();
    // The largest int means that nothing is doubtful, since real positions are smaller.
    m_dirtyFrom = std::numeric_limits<int>::max();
}

// An order with the same ORD_NO leaves the index valid, so refreshing one in place costs no
// rebuild; another number, or null on either side, marks it from here. Changing ORD_NO inside a
// stored order bypasses this, and the index would keep the old number.
void TA3Orders::replace(int index, PA3Order order)
{
    if (index < 0 || index >= count())
        return;
    const bool sameKey = m_items.at(index) && order && m_items.at(index)->ORD_NO == order->ORD_NO;
    m_items[index] = std::move(order);
    if (!sameKey)
        m_dirtyFrom = std::min(m_dirtyFrom, index);
}

void TA3Orders::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_items.removeAt(index);
    m_dirtyFrom = std::min(m_dirtyFrom, index);
}

int TA3Orders::indexOf(const QString &ordNo) const
{
    if (m_dirtyFrom < count())
        reindexFrom(m_dirtyFrom);
    auto it = m_index.constFind(ordNo);
    return it != m_index.constEnd() ? it.value() : -1;
}

// Drops the entries at or past from and adds the orders from there on, leaving earlier entries
// alone. A number met twice keeps its lowest position: at 1 and 4 it is found at 1. The index and
// the mark change inside a const method, so even a look-up can write to this object.
void TA3Orders::reindexFrom(int from) const
{
    for (auto it = m_index.begin(); it != m_index.end();) {
        if (it.value() >= from)
            it = m_index.erase(it);
        else
            ++it;
    }
    for (int i = from; i < m_items.size(); ++i) {
        const QString key = m_items.at(i) ? m_items.at(i)->ORD_NO : QString();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
    m_dirtyFrom = std::numeric_limits<int>::max();
}

} // namespace kv::orders

QString TA3FIELDS::GetAddr() const
{
    // A parcel's destination is never shown from its plain pieces: no modification count is kept for it.
    return func_MakeAddrText(EA_ADDR_4.trimmed(), EA_ADDR_5.trimmed(), EA_ADDR_6.trimmed(), EA_ADDR_7.trimmed(),
                             EA_ADDR_10.trimmed(), false);
}

// A status without a bucket gives the text "-1", not an empty one.
QString TA3FIELDS::GetChgStatus() const
{
    return QString::number(kv::orders::sameDayBucket(ORD_STATUS_CD));
}

// Kind '7' needs one of three HD codes to match, kind '5' is tested in two steps, and other kinds
// get true for any order.
bool TA3FIELDS::GetMyOrder() const
{
    const QChar kind = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (kind == QLatin1Char('7')) {
        const QString hd = USER_INFO.HD.str();
        return LOC_HD_CODE == hd || ORD_HD_CODE == hd || CTH_MNG_HD_CODE == hd;
    }
    if (kind == QLatin1Char('5')) {
        const QString br = USER_INFO.BR.str();
        if (LOC_BR_CODE == br || ORD_BR_CODE == br || CTH_BR_CODE == br || CTH_MNG_BR_CODE == br)
            return true;
        // Without a branch match the order is refused just when three things hold together:
        // DVRY_TYPE_CD differs from the user's, SAMEDAY_NORMAL_TYPE is 1 and DVRY_GRP_TYPE is "2".
        // With SAMEDAY_NORMAL_TYPE at 0 it passes whatever its group type.
        return DVRY_TYPE_CD == USER_INFO.ST_DVRY_TYPE_CD.str() || USER_INFO.SAMEDAY_NORMAL_TYPE != 1 ||
               DVRY_GRP_TYPE != QLatin1String("2");
    }
    return true;
}
