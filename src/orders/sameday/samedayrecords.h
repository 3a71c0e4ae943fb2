#pragma once
// Same-day parcel orders: the record filled from a same-day reply row, its previous state, the list that
// pairs records with their order numbers, and the delivery-order record built from a same-day order for
// the riders' lists and the dispatch boards.

#include "foundation/records/records_order.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

// The fields a same-day row carries, in row order: X(name, kind, value position). Kinds: T text,
// I 32-bit integer, D double. Value 91 of a row is not read.
// clang-format off
#define KV_A3_ROW_FIELDS(X)                                                                                     \
    X(ORD_NO, T, 0) X(ORD_TODAY_NO, I, 1) X(ORD_TODAY_ADD_NO, I, 2) X(ORD_TODAY_ALL_NO, I, 3)                   \
    X(ORD_TYPE_CD, T, 4) X(ORD_STATUS_CD, T, 5) X(ORD_DATE, T, 6) X(PICKUP_DATE, T, 7)                          \
    X(END_DATE, T, 8) X(ORD_CU_TEL, T, 9) X(ORD_CU_END_CNT, I, 10) X(EA_ADDR_4, T, 11)                          \
    X(DVRY_DISTANCE, D, 12) X(DVRY_AMT, I, 13) X(ORD_AMT, I, 14) X(DISCOUNT_AMT, I, 15)                         \
    X(SRV_AMT, I, 16) X(CHARGE_TYPE, T, 17) X(PAY_TYPE_CD, T, 18) X(PAY_AMT, I, 19)                             \
    X(CTH_WK_NAME, T, 20) X(CTH_WK_TEL, T, 21) X(ORD_MEMO, T, 22) X(CTH_ST_NAME, T, 23)                         \
    X(DVRY_CNT, I, 24) X(ORD_PATH_CD, T, 25) X(CTH_ST_TEL, T, 26) X(ORD_ST_CODE, T, 27)                         \
    X(ORD_ST_NAME, T, 28) X(DVRY_TYPE_CD, T, 29) X(XY_ACC_TYPE, T, 30) X(EA_ADDR_5, T, 31)                      \
    X(GOODS_NAMES, T, 32) X(ORG_PAY_TYPE, T, 33) X(CASH_MOVE_CNT, I, 34) X(CASH_MOVE_AMT, I, 35)                \
    X(ORD_BR_CODE, T, 36) X(EA_ADDR_6, T, 37) X(EA_ADDR_7, T, 38) X(PUT_USER_ID, T, 39)                         \
    X(CTH_BR_CODE, T, 40) X(CTH_ST_CODE, T, 41) X(CTH_DATE, T, 42) X(READY_CHANGE_DATE, T, 43)                  \
    X(CTH_DVRY_TYPE_CD, T, 44) X(DVRY_LOCK_TIME, I, 45) X(ST_DVRY_TYPE_CD, T, 46) X(DVRY_EX_CHARGE, I, 47)      \
    X(DVRY_MNG_TYPE, T, 48) X(DVRY_MNG_FEE, I, 49) X(MOD_USER_ID, T, 50) X(ORD_MASTER_ST_CODE, T, 51)           \
    X(CTH_MNG_BR_CODE, T, 52) X(CTH_MNG_HD_CODE, T, 53) X(ORD_HD_CODE, T, 54) X(EA_ADDR_10, T, 55)              \
    X(CTH_WK_CODE, T, 56) X(EA_LAT_Y, T, 57) X(EA_LNG_X, T, 58) X(ORD_BR_NAME, T, 59)                           \
    X(SA_LAT_Y, T, 60) X(SA_LNG_X, T, 61) X(CU_050_NUM, T, 62) X(DVRY_TAX_YN, T, 63)                            \
    X(DVRY_NLT_TYPE, T, 64) X(CHARGE_HISTORY, T, 65) X(EA_ADDR_STR, T, 66) X(DVRY_GRP_TYPE, T, 67)              \
    X(MOD_DATE, T, 68) X(ORD_ST_TEL, T, 69) X(CTH_WK_GOODS_PAY_TYPE, T, 70) X(SOL_HUB_CODE, T, 71)              \
    X(SOL_HUB_NAME, T, 72) X(CTH_SOL_WK_CODE, T, 73) X(CTH_SOL_WK_NAME, T, 74) X(CTH_SOL_WK_TEL, T, 75)         \
    X(LOGI_CENTER_CODE, T, 76) X(LOGI_CENTER_NAME, T, 77) X(CTH_LOGI_WK_CODE, T, 78) X(CTH_LOGI_WK_NAME, T, 79) \
    X(CTH_LOGI_WK_TEL, T, 80) X(LOC_HD_CODE, T, 81) X(LOC_HD_NAME, T, 82) X(LOC_BR_CODE, T, 83)                 \
    X(LOC_BR_NAME, T, 84) X(ORD_CU_NAME, T, 85) X(LOC_HUB_CODE, T, 86) X(LOC_HUB_NAME, T, 87)                   \
    X(CTH_LOC_WK_CODE, T, 88) X(CTH_LOC_WK_NAME, T, 89) X(CTH_LOC_WK_TEL, T, 90) X(EXT_URL, T, 92)              \
    X(ORD_GRP_NO, T, 93) X(ORD_GRP_ADD_NO, T, 94) X(ORD_GRP_NAME, T, 95) X(ORD_GRP_AREA, T, 96)                 \
    X(EXT_SUB_CODE, T, 97)
// clang-format on

namespace kv::orders::a3detail {
using T = QString;
using I = int;
using D = double;
} // namespace kv::orders::a3detail

// Every field a same-day order and its previous state share.
struct TA3FIELDS
{
#define KV_A3_MEMBER(name, kind, pos) kv::orders::a3detail::kind name{};
    KV_A3_ROW_FIELDS(KV_A3_MEMBER)
#undef KV_A3_MEMBER
    int PENALTY_AMT = 0; // never sent in a row
    QString StaGroup;    // emptied when a row is parsed
    QString error;       // emptied when a row is parsed
    QString EA_END_IMG;  // value 98, sent only by newer servers

    // Counter bucket of the status: "1" to "12", "-1" for a status outside the groups (a status that is
    // not a number included).
    QString GetChgStatus() const;
    // The destination as the board's texts show it: the road address with its detail when there is one,
    // else the lot address; the extra text appended when the address does not already hold it.
    QString GetAddr() const;
    // The order concerns this user (own head office or branch, or a managed delivery type).
    bool GetMyOrder() const;
};

struct TA3OLDORDER : TA3FIELDS
{
};

struct TA3ORDER : TA3FIELDS
{
    TA3OLDORDER OLD_ORDER; // previous state; lives and dies with the record
    QString ORD_TYPE;      // "1" for every same-day record
};

using PA3Order = std::shared_ptr<TA3ORDER>;

namespace kv::orders {

// Values a same-day row must carry (value 98 is optional).
inline constexpr int kA3RowValues = 98;

// Bucket of a same-day status code (as GetChgStatus); -1 outside the groups.
int sameDayBucket(const QString &status);

// Why a row cannot be applied ("" when it can): too few values, or a number field that is no number.
QString a3RowFault(const QStringList &values);

// Fills the record from a checked row (a3RowFault empty). StaGroup and error are emptied, PENALTY_AMT
// and the previous state are left alone; EA_END_IMG only when the row carries it.
void proc_ParseA3Row(TA3ORDER &order, const QStringList &values);

// Copies the record into its previous state (PENALTY_AMT kept, StaGroup and error emptied).
void proc_SnapA3Order(TA3OLDORDER &old, const TA3ORDER &order);

// A delivery-order record for the riders' lists and the dispatch boards, built from a same-day order and
// its previous state.
PA1Order proc_A3ToA1Order(const TA3ORDER &order);

// A list of shared same-day records indexed by order number (item i = grid row i).
class TA3Orders
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    int add(PA3Order order);
    void insert(int index, PA3Order order);
    void clear();
    PA3Order at(int index) const { return index >= 0 && index < count() ? m_items.at(index) : nullptr; }
    void replace(int index, PA3Order order);
    void removeAt(int index);
    int indexOf(const QString &ordNo) const;
    bool contains(const QString &ordNo) const { return indexOf(ordNo) >= 0; }
    const QList<PA3Order> &items() const { return m_items; }

private:
    void reindexFrom(int from) const;

    QList<PA3Order> m_items;
    mutable QHash<QString, int> m_index;
    mutable int m_dirtyFrom = std::numeric_limits<int>::max();
};

} // namespace kv::orders
