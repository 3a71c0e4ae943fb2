/*
 * Turns the text rows of same-day parcels into records, sorts their statuses into buckets, and
 * keeps the records in a list searchable by order number. A row should pass a3RowFault before
 * proc_ParseA3Row reads it, because the reader turns a bad number into 0 without complaint.
 * proc_SnapA3Order copies a record's fields into a previous-state record, and proc_A3ToA1Order
 * rebuilds a parcel as a delivery order. TA3Orders notes in m_dirtyFrom the first row whose index
 * entry may be stale and leaves the rebuilding to a later lookup.
 */
#include "orders/sameday/samedayrecords.h"

#include "foundation/records/globals.h"
#include "foundation/records/lookups.h"
#include "foundation/records/records_logic.h"
#include "orders/board/boardcounters.h"
#include "orders/delivery/orderrecords.h"

#include <algorithm>

namespace kv::orders {

namespace {

// Fails on empty text, on a fraction such as 12.5 and on a value beyond the int range, such as
// 2147483648.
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

// The three readers are picked by the kind letter in KV_A3_ROW_FIELDS, pasted onto "read", so
// their names must keep that form. Text is taken as it comes, untrimmed.
void readT(QString &f, const QString &v)
{
    f = v;
}
// Empty or unreadable text gives 0.
void readI(int &f, const QString &v)
{
    f = v.trimmed().toInt();
}
void readD(double &f, const QString &v)
{
    f = v.trimmed().toDouble();
}

} // namespace

// Gives -1 for text that is not a number and for a status without a same-day bucket. For example,
// 6203 gives 9 and 8441 gives 12.
int sameDayBucket(const QString &status)
{
    bool ok = false;
    const int s = status.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    switch (s) {
    case 2002: // a board bucket that same-day orders do not have
        return -1;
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
        break;
    }
    // The board's buckets 1 to 7; its catch-all 8 is no same-day bucket.
    const int board = func_GetStatusTypeIndex(s);
    // 4003 has returned its own 8 above, so an 8 arriving here can be dropped as the catch-all.
    return board < 8 ? board : -1;
}

// Returns an empty text for a good row, otherwise the first fault found. The length is tested
// first because the checks below use at(), which needs a valid position.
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

void proc_ParseA3Row(TA3ORDER &order, const QStringList &values)
{
// value() gives an empty text for a position beyond the row, so a missing number reads as 0
// instead of failing.
#define KV_A3_READ(name, kind, pos) read##kind(order.name, values.value(pos));
    KV_A3_ROW_FIELDS(KV_A3_READ)
#undef KV_A3_READ
    if (values.size() > kA3RowValues)
        order.EA_END_IMG = values.at(kA3RowValues);
    order.StaGroup.clear();
    order.error.clear();
}

void proc_SnapA3Order(TA3OLDORDER &old, const TA3ORDER &order)
{
    // The assignment below overwrites the whole shared part, so the snapshot's own penalty is
    // saved first and put back afterwards.
    const int penalty = old.PENALTY_AMT;
    static_cast<TA3FIELDS &>(old) = static_cast<const TA3FIELDS &>(order);
    old.PENALTY_AMT = penalty;
    old.StaGroup.clear();
    old.error.clear();
}

// Texts are gathered by A1 position and packed together, then the numbers are set on the record
// itself. Positions not assigned stay empty.
PA1Order proc_A3ToA1Order(const TA3ORDER &s)
{
    auto p = std::make_shared<TA1ORDER>();
    TA1ORDER &o = *p;
    QStringList v(TA1ORDER::kRowTexts);
    const auto at = [&v](A1 f) -> QString & { return v[int(f)]; };
    at(A1::ORD_NO) = s.ORD_NO;
    at(A1::ORD_TYPE_CD) = s.ORD_TYPE_CD;
    at(A1::ORD_STATUS_CD) = s.ORD_STATUS_CD;
    at(A1::ORD_DATE) = s.ORD_DATE;
    at(A1::END_DATE) = s.END_DATE;
    at(A1::ORD_CU_TEL) = s.ORD_CU_TEL;
    at(A1::EA_ADDR_4) = s.EA_ADDR_4;
    at(A1::CHARGE_TYPE) = s.CHARGE_TYPE;
    at(A1::PAY_TYPE_CD) = s.PAY_TYPE_CD;
    at(A1::CTH_WK_NAME) = s.CTH_WK_NAME;
    at(A1::CTH_WK_TEL) = s.CTH_WK_TEL;
    at(A1::ORD_MEMO) = s.ORD_MEMO;
    at(A1::CTH_ST_NAME) = s.CTH_ST_NAME;
    at(A1::ORD_PATH_CD) = s.ORD_PATH_CD;
    at(A1::CTH_ST_TEL) = s.CTH_ST_TEL;
    at(A1::ORD_CU_NAME) = s.ORD_CU_NAME;
    at(A1::DVRY_TYPE_CD) = s.DVRY_TYPE_CD;
    at(A1::XY_ACC_TYPE) = s.XY_ACC_TYPE;
    at(A1::EA_ADDR_5) = s.EA_ADDR_5;
    at(A1::GOODS_NAMES) = s.GOODS_NAMES;
    at(A1::ORG_PAY_TYPE) = s.ORG_PAY_TYPE;
    at(A1::ORD_BR_CODE) = s.ORD_BR_CODE;
    at(A1::EA_ADDR_6) = s.EA_ADDR_6;
    at(A1::EA_ADDR_7) = s.EA_ADDR_7;
    at(A1::PUT_USER_ID) = s.PUT_USER_ID;
    at(A1::CTH_BR_CODE) = s.CTH_BR_CODE;
    at(A1::CTH_ST_CODE) = s.CTH_ST_CODE;
    at(A1::CTH_DATE) = s.CTH_DATE;
    at(A1::READY_CHANGE_DATE) = s.READY_CHANGE_DATE;
    at(A1::CTH_DVRY_TYPE_CD) = s.CTH_DVRY_TYPE_CD;
    at(A1::ST_DVRY_TYPE_CD) = s.ST_DVRY_TYPE_CD;
    at(A1::DVRY_MNG_TYPE) = s.DVRY_MNG_TYPE;
    at(A1::MOD_USER_ID) = s.MOD_USER_ID;
    at(A1::ORD_MASTER_ST_CODE) = s.ORD_MASTER_ST_CODE;
    at(A1::CTH_MNG_BR_CODE) = s.CTH_MNG_BR_CODE;
    at(A1::CTH_MNG_HD_CODE) = s.CTH_MNG_HD_CODE;
    at(A1::ORD_HD_CODE) = s.ORD_HD_CODE;
    at(A1::EA_ADDR_10) = s.EA_ADDR_10;
    at(A1::CTH_WK_CODE) = s.CTH_WK_CODE;
    at(A1::EA_LAT_Y) = s.EA_LAT_Y;
    at(A1::EA_LNG_X) = s.EA_LNG_X;
    at(A1::SA_LAT_Y) = s.SA_LAT_Y;
    at(A1::SA_LNG_X) = s.SA_LNG_X;
    at(A1::CU_050_NUM) = s.CU_050_NUM;
    at(A1::DVRY_TAX_YN) = s.DVRY_TAX_YN;
    at(A1::DVRY_NLT_TYPE) = s.DVRY_NLT_TYPE;
    at(A1::CHARGE_HISTORY) = s.CHARGE_HISTORY;
    at(A1::EA_ADDR_STR) = s.EA_ADDR_STR;
    at(A1::DVRY_GRP_TYPE) = s.DVRY_GRP_TYPE;
    at(A1::ORD_ST_TEL) = s.ORD_ST_TEL;
    at(A1::CTH_WK_GOODS_PAY_TYPE) = s.CTH_WK_GOODS_PAY_TYPE;
    at(A1::MOD_DATE) = s.MOD_DATE;
    at(A1::PICKUP_DATE) = at(A1::TAKEOUT_DATE) = s.PICKUP_DATE;
    at(A1::BR_NAME) = s.ORD_BR_NAME;
    // The first of local hub, logistics centre and collection hub that has a code stands in as the
    // order's store. With none set, both store fields stay empty.
    if (!s.LOC_HUB_CODE.isEmpty()) {
        at(A1::ORD_ST_CODE) = s.LOC_HUB_CODE;
        at(A1::ORD_ST_NAME) = s.LOC_HUB_NAME;
    } else if (!s.LOGI_CENTER_CODE.isEmpty()) {
        at(A1::ORD_ST_CODE) = s.LOGI_CENTER_CODE;
        at(A1::ORD_ST_NAME) = s.LOGI_CENTER_NAME;
    } else if (!s.SOL_HUB_CODE.isEmpty()) {
        at(A1::ORD_ST_CODE) = s.SOL_HUB_CODE;
        at(A1::ORD_ST_NAME) = s.SOL_HUB_NAME;
    }
    at(A1::TAKEOUT_YN) = QStringLiteral("N");
    at(A1::CTH_WK_ARR_TIME) = QStringLiteral("0");
    at(A1::ORD_DATA_YN) = QStringLiteral("Y"); // never printed
    bool ok = false;
    int st = s.ORD_STATUS_CD.toInt(&ok);
    if (!ok)
        st = 1001;
    // Must run before takeRow packs the texts. 3001 to 4001 inclusive keep the assigned store;
    // 2001, 4002 and 6301 lose it, as does an unreadable status, which counts as 1001.
    if (st < 3001 || st > 4001) {
        at(A1::CTH_ST_CODE).clear();
        at(A1::CTH_DVRY_TYPE_CD).clear();
    }
    o.takeRow(kv::PackedRow::fromTexts(v));
    o.ORD_TODAY_NO = s.ORD_TODAY_NO;
    o.ORD_TODAY_ADD_NO = s.ORD_TODAY_ADD_NO;
    o.ORD_TODAY_ALL_NO = s.ORD_TODAY_ALL_NO;
    o.ORD_CU_END_CNT = s.ORD_CU_END_CNT;
    o.DVRY_DISTANCE = s.DVRY_DISTANCE;
    o.DVRY_AMT = s.DVRY_AMT;
    o.ORD_AMT = s.ORD_AMT;
    o.DISCOUNT_AMT = s.DISCOUNT_AMT;
    o.SRV_AMT = s.SRV_AMT;
    o.PAY_AMT = s.PAY_AMT;
    o.DVRY_CNT = s.DVRY_CNT;
    o.CASH_MOVE_CNT = s.CASH_MOVE_CNT;
    o.CASH_MOVE_AMT = s.CASH_MOVE_AMT;
    o.DVRY_LOCK_TIME = s.DVRY_LOCK_TIME;
    o.DVRY_EX_CHARGE = s.DVRY_EX_CHARGE;
    o.DVRY_MNG_FEE = s.DVRY_MNG_FEE;
    o.PENALTY_AMT = s.PENALTY_AMT;
    o.set(A1::ORD_TYPE, s.ORD_TYPE);
    // The previous state: the rider is left empty, so the riders' lists treat it as newly assigned.
    const TA3OLDORDER &old = s.OLD_ORDER;
    TA1OLDORDER &po = o.OLD_ORDER;
    po.set(A1Old::ORD_STATUS_CD, old.ORD_STATUS_CD);
    po.set(A1Old::EA_LAT_Y, old.EA_LAT_Y);
    po.set(A1Old::EA_LNG_X, old.EA_LNG_X);
    // Comes last, once the order's values and its previous state are in place.
    refreshDerived(o);
    return p;
}

// The key is read before the order is moved away. The index is extended only while the rows before
// this one are current, and a number already indexed keeps its earlier row.
int TA3Orders::add(PA3Order order)
{
    const QString key = order ? order->ORD_NO : QString();
    const int pos = count();
    m_items.append(std::move(order));
    if (pos < m_dirtyFrom && !m_index.contains(key))
        m_index.insert(key, pos);
    return pos;
}

// An index out of range is moved to the nearest end. The rows from there on shift, so their index
// entries become stale.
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
    m_dirtyFrom = std::numeric_limits<int>::max();
}

void TA3Orders::replace(int index, PA3Order order)
{
    if (index < 0 || index >= count())
        return;
    // Worked out before the move below. With an unchanged number the index still holds, which
    // spares a rebuild; a null on either side counts as a change.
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

// Const for callers, yet it may rebuild the index first. Gives -1 when the number is not indexed.
int TA3Orders::indexOf(const QString &ordNo) const
{
    if (m_dirtyFrom < count())
        reindexFrom(m_dirtyFrom);
    auto it = m_index.constFind(ordNo);
    return it != m_index.constEnd() ? it.value() : -1;
}

// Entries below from are kept. With from 3 and five rows, entries of 3 and above are erased and
// rows 3 and 4 entered again, unless an earlier row holds the same number.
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

// The bucket as text, worked out on each call: 6301 gives "9", a status without a bucket "-1".
QString TA3FIELDS::GetChgStatus() const
{
    return QString::number(kv::orders::sameDayBucket(ORD_STATUS_CD));
}

// Depends on the logged-in user in USER_INFO. Kind 7 needs one matching head-office code; kinds
// other than 7 and 5 get true.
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
        // Reached when no branch code matches. The result is false only if the delivery type
        // differs, SAMEDAY_NORMAL_TYPE is 1 and the group type is "2", all at once.
        return DVRY_TYPE_CD == USER_INFO.ST_DVRY_TYPE_CD.str() || USER_INFO.SAMEDAY_NORMAL_TYPE != 1 ||
               DVRY_GRP_TYPE != QLatin1String("2");
    }
    return true;
}
