#pragma once
// Order records of the live board and the order lists that share them. A record lives while any list
// holds it (shared pointers); every list keeps a hash index of its order numbers, so that finding an
// order never walks a list. The record's methods are defined by the order board's library (kv_orders).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

// The previous state of a delivery order: only the fields that the board compares between two rows of
// the same order (sounds, receipts, counters, riders' lists, map pins).
struct TA1OLDORDER
{
    QString ORD_NO, ORD_STATUS_CD, MOD_DATE_STAMP, CTH_WK_CODE, EA_LAT_Y, EA_LNG_X;
    QString ORD_BR_CODE, ORD_HD_CODE, CTH_BR_CODE, ORD_PATH_CD, POS_TYPE_CD, ORD_ST_CODE;
    int ORD_TODAY_ADD_NO = 0;

    bool GetMyOrder() const;
    bool GetMyStoreOrder() const { return GetMyOrder(); }
    bool GetOrderViewYN() const;
    QString GetShareCall() const { return {}; }
};

// Texts derived from a record once per change (never per paint): the shown address with its initial
// sounds, phones regrouped, payment captions, initial sounds of the names, distances.
struct TA1DERIVED
{
    QString addr, addrInitials, saAddr, bmAddr, payType, orgPayType;
    QString cuTel, cuTelMasked, cuTel2, cu050, wkTel, ctsTel, ordStTel;
    QString wkInitials, stInitials;
    QString ordDate, pickupDate, endDate, takeoutDate, resvDate; // shown forms of the times
    double distanceKm = 0, stDistanceKm = 0;
};

// One delivery order (a row of the delivery-order list reply).
struct TA1ORDER
{
    QString ORD_NO;
    int ORD_TODAY_NO = 0, ORD_TODAY_ADD_NO = 0, ORD_TODAY_ALL_NO = 0;
    QString ORD_TYPE_CD, ORD_STATUS_CD, ORD_DATE, MOD_DATE, PICKUP_DATE, TAKEOUT_DATE;
    QString END_DATE, ORD_CU_TEL;
    int ORD_CU_END_CNT = 0;
    QString EA_ADDR_4;
    double DVRY_DISTANCE = 0;
    int DVRY_AMT = 0, ORD_AMT = 0, DISCOUNT_AMT = 0, SRV_AMT = 0;
    QString CHARGE_TYPE, PAY_TYPE_CD;
    int PAY_AMT = 0, PAY_MILEAGE = 0;
    QString TRAN_TYPE, CTH_WK_NAME, CTH_WK_TEL, ORD_MEMO, CTH_ST_NAME;
    int DVRY_CNT = 0;
    QString ORD_PATH_CD, CTH_ST_TEL, ORD_CU_NAME, TAKEOUT_YN, ORD_ST_CODE, ORD_ST_NAME;
    QString DVRY_TYPE_CD, XY_ACC_TYPE, EA_ADDR_5, READY_TIME, GOODS_NAMES, ORG_PAY_TYPE;
    int CASH_MOVE_CNT = 0, CASH_MOVE_AMT = 0;
    QString ORD_BR_CODE, EA_ADDR_6, EA_ADDR_7, PUT_USER_ID, CTH_BR_CODE, CTH_ST_CODE;
    QString CTH_WK_ARR_TIME, CTH_DATE, READY_CHANGE_DATE, CTH_DVRY_TYPE_CD;
    int DVRY_LOCK_TIME = 0;
    QString ST_DVRY_TYPE_CD;
    int ORD_CU_MULTI_END_CNT = 0, DVRY_EX_CHARGE = 0;
    QString DVRY_MNG_TYPE;
    int DVRY_MNG_FEE = 0;
    QString VAN_TYPE_CD, CARD_APPR_NUM, MOD_USER_ID, ORD_MASTER_ST_CODE, CTH_MNG_BR_CODE, CTH_MNG_HD_CODE;
    QString ORD_HD_CODE;
    int EA_ADDR_MOD_CNT = 0;
    QString CTH_WK_ARR_DATE, READY_CTH_YN, POS_ORD_CODE, EA_ADDR_10, CTH_WK_CODE, ACQUIRER_NAME;
    QString EA_LAT_Y, EA_LNG_X, BR_NAME, SA_LAT_Y, SA_LNG_X, CU_050_NUM;
    QString ORD_DATA_YN, DVRY_TAX_YN, DVRY_NLT_TYPE, ST_DVRY_HD_CODE, ST_DVRY_BR_CODE, CHARGE_HISTORY;
    QString EA_ADDR_STR, DVRY_GRP_TYPE, MOD_DATE_STAMP, ORD_ST_TEL, ARR_TIME, CTH_WK_GOODS_PAY_TYPE;
    QString SA_ADDR1, SA_ADDR2, SA_ADDR3, SA_ADDR8, SA_ADDR9, SA_ADDR10;
    QString SA_ADDR11, SA_ADDR12, SA_ADDR5, CANCEL_AJ_YN;
    int DVRY_BR_ADD_PRICE = 0, DVRY_ST_ADD_PRICE = 0;
    QString ORG_ORD_NO;
    int PENALTY_AMT = 0;
    QString CANCEL_DATE, ORD_CU_TEL_2, DVRY_RESV_DATE, ORD_TYPE, PICKUP_READY_TYPE, DVRY_SERVICE_TYPE;
    QString EA_ADDR_1, EA_ADDR_2, EA_ADDR_3, EA_ADDR_8, ORD_GRP_NO, ORD_GRP_CNT;
    QString PRE_CTH_YN, SHARE_GROUP, BTOB_DVRY_TYPE_CD, AUTO_GRP_YN, EXT_ORD_NO, MANUAL_GRP_YN;
    QString CU_ST_CODE, MASTER_ST_NAME, POS_TYPE_CD;
    TA1OLDORDER OLD_ORDER; // previous state; lives and dies with the record
    TA1DERIVED DERIVED;

    // Parsed date-times, milliseconds since 1970 of the wall clock; kNoTime when the text is no date-time.
    static constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();
    qint64 tOrdDate = kNoTime, tEndDate = kNoTime, tPickupDate = kNoTime, tTakeoutDate = kNoTime;
    qint64 tCthDate = kNoTime, tReadyChangeDate = kNoTime;

    QString GetOrdDate() const;
    QString GetPickupDate() const;
    QString GetTakeoutDate() const;
    QString GetEndDate() const;
    QString GetAddr() const;
    QString GetSaAddr() const;
    QString GetPayType() const;
    QString GetOrgPayType() const;
    bool GetMyOrder() const;
    bool GetMyStoreOrder() const { return GetMyOrder(); }
    QString GetCuTel() const;
    bool GetOrderViewYN() const;
    bool GetCheckOrderAdd() const;
    bool GetDvryOrder() const { return TAKEOUT_YN == QLatin1String("N"); }
    QString GetPickupReadyType() const;
    QString GetAddTime() const { return {}; }
    QString GetAddTimeAll() const { return {}; }
    QString GetCthDate() const { return {}; }
    QString GetWkArrTime() const { return {}; }
    QString GetShareCall() const { return {}; }
    QString GetDvryResvDate() const { return {}; }
};

using PA1Order = std::shared_ptr<TA1ORDER>;

// A list of shared order records with the order numbers as its index: item i is the order numbered
// keys()[i]. Lookups by number go through a hash; removing items re-indexes lazily, so a pass that
// removes many rows stays linear.
class TA1Orders
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Appends the record under its own order number; returns its index.
    int add(PA1Order order);
    void clear();
    // The record at index, or null when index is out of range.
    PA1Order at(int index) const { return index >= 0 && index < count() ? m_items.at(index) : nullptr; }
    // Replaces the record at index (the key follows the new record); nothing when index is out of range.
    void replace(int index, PA1Order order);
    void removeAt(int index);
    // Position of the order number, -1 when absent.
    int indexOf(const QString &ordNo) const;
    bool contains(const QString &ordNo) const { return indexOf(ordNo) >= 0; }
    PA1Order find(const QString &ordNo) const { return at(indexOf(ordNo)); }
    const QStringList &keys() const { return m_keys; }
    const QList<PA1Order> &items() const { return m_items; }

private:
    void reindexFrom(int from) const;

    QList<PA1Order> m_items;
    QStringList m_keys;
    mutable QHash<QString, int> m_index;
    mutable int m_dirtyFrom = std::numeric_limits<int>::max(); // positions from here may be stale
};

// A compact view of an order; only its list exists in the session.
struct TViewOrder
{
    QString ORD_TYPE;
    QString ORD_NO;
    QString ORD_STATUS_CD;
    QString CHARGE_TYPE;
    QString PAY_TYPE_CD;
    QString PAY_AMT;
    QString EA_ADDR;
    QString ORD_PATH_CD;
    QString CTH_WK_CODE;
    QString ADD_TIME;
    QString EA_LAT_Y;
    QString EA_LNG_X;
    QString SA_LAT_Y;
    QString SA_LNG_X;
};

using PViewOrder = std::shared_ptr<TViewOrder>;
using TViewOrders = QList<PViewOrder>;
