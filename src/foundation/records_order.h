#pragma once
// Order records of the live board and the order lists that share them. A record lives while any list
// holds it (shared pointers); every list keeps a hash index of its order numbers, so that finding an
// order never walks a list. The record's methods are defined by the order board's library (kv_orders).
//
// A board holds tens of thousands of orders of over a hundred texts each, so a record keeps its row's
// texts packed in one UTF-8 buffer (the row as read, taken over whole) and hands them out through
// accessors named after the row's values: o.ORD_MEMO() decodes on each call, o.set(A1::ORD_MEMO, t)
// writes. Numbers and date-times are parsed once into members.

#include "foundation/packedtexts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

// Positions of the values in a delivery-order row; after them the record's own texts, which no row
// carries.
// clang-format off
enum class A1 : int {
    ORD_NO, ORD_TODAY_NO, ORD_TODAY_ADD_NO, ORD_TODAY_ALL_NO, ORD_TYPE_CD, ORD_STATUS_CD,
    ORD_DATE, MOD_DATE, PICKUP_DATE, TAKEOUT_DATE, END_DATE, ORD_CU_TEL,
    ORD_CU_END_CNT, EA_ADDR_4, DVRY_DISTANCE, DVRY_AMT, ORD_AMT, DISCOUNT_AMT,
    SRV_AMT, CHARGE_TYPE, PAY_TYPE_CD, PAY_AMT, PAY_MILEAGE, TRAN_TYPE,
    CTH_WK_NAME, CTH_WK_TEL, ORD_MEMO, CTH_ST_NAME, DVRY_CNT, ORD_PATH_CD,
    CTH_ST_TEL, ORD_CU_NAME, TAKEOUT_YN, ORD_ST_CODE, ORD_ST_NAME, DVRY_TYPE_CD,
    XY_ACC_TYPE, EA_ADDR_5, READY_TIME, GOODS_NAMES, ORG_PAY_TYPE, CASH_MOVE_CNT,
    CASH_MOVE_AMT, ORD_BR_CODE, EA_ADDR_6, EA_ADDR_7, PUT_USER_ID, CTH_BR_CODE,
    CTH_ST_CODE, CTH_WK_ARR_TIME, CTH_DATE, READY_CHANGE_DATE, CTH_DVRY_TYPE_CD, DVRY_LOCK_TIME,
    ST_DVRY_TYPE_CD, ORD_CU_MULTI_END_CNT, DVRY_EX_CHARGE, DVRY_MNG_TYPE, DVRY_MNG_FEE, VAN_TYPE_CD,
    CARD_APPR_NUM, MOD_USER_ID, ORD_MASTER_ST_CODE, CTH_MNG_BR_CODE, CTH_MNG_HD_CODE, ORD_HD_CODE,
    EA_ADDR_MOD_CNT, CTH_WK_ARR_DATE, READY_CTH_YN, POS_ORD_CODE, EA_ADDR_10, CTH_WK_CODE,
    ACQUIRER_NAME, EA_LAT_Y, EA_LNG_X, BR_NAME, SA_LAT_Y, SA_LNG_X,
    CU_050_NUM, ORD_DATA_YN, DVRY_TAX_YN, DVRY_NLT_TYPE, ST_DVRY_HD_CODE, ST_DVRY_BR_CODE,
    CHARGE_HISTORY, EA_ADDR_STR, DVRY_GRP_TYPE, MOD_DATE_STAMP, ORD_ST_TEL, ARR_TIME,
    CTH_WK_GOODS_PAY_TYPE, SA_ADDR1, SA_ADDR2, SA_ADDR3, SA_ADDR8, SA_ADDR9,
    SA_ADDR10, SA_ADDR11, SA_ADDR12, SA_ADDR5, CANCEL_AJ_YN, DVRY_BR_ADD_PRICE,
    DVRY_ST_ADD_PRICE, ORG_ORD_NO, PENALTY_AMT, CANCEL_DATE, ORD_CU_TEL_2, DVRY_RESV_DATE,
    PICKUP_READY_TYPE, DVRY_SERVICE_TYPE, EA_ADDR_1, EA_ADDR_2, EA_ADDR_3, EA_ADDR_8,
    ORD_GRP_NO, ORD_GRP_CNT, PRE_CTH_YN, BTOB_DVRY_TYPE_CD, AUTO_GRP_YN, EXT_ORD_NO,
    MANUAL_GRP_YN, CU_ST_CODE, POS_TYPE_CD,
    ORD_TYPE, SHARE_GROUP, MASTER_ST_NAME
};
// clang-format on

// The compared fields of a previous state.
enum class A1Old : int
{
    ORD_NO,
    ORD_STATUS_CD,
    MOD_DATE_STAMP,
    CTH_WK_CODE,
    EA_LAT_Y,
    EA_LNG_X,
    ORD_BR_CODE,
    ORD_HD_CODE,
    CTH_BR_CODE,
    ORD_PATH_CD,
    POS_TYPE_CD,
    ORD_ST_CODE
};

// The derived texts of a record.
enum class A1Derived : int
{
    addr,
    addrInitials,
    saAddr,
    bmAddr,
    payType,
    orgPayType,
    cuTel,
    cuTelMasked,
    cuTel2,
    cu050,
    wkTel,
    ctsTel,
    ordStTel,
    wkInitials,
    stInitials,
    ordDate,
    pickupDate,
    endDate,
    takeoutDate,
    resvDate
};

// The previous state of a delivery order: only the fields that the board compares between two rows of
// the same order (sounds, receipts, counters, riders' lists, map pins).
struct TA1OLDORDER
{
    int ORD_TODAY_ADD_NO = 0;

    const QString ORD_NO() const { return m_texts.at(0); }
    const QString ORD_STATUS_CD() const { return m_texts.at(1); }
    const QString MOD_DATE_STAMP() const { return m_texts.at(2); }
    const QString CTH_WK_CODE() const { return m_texts.at(3); }
    const QString EA_LAT_Y() const { return m_texts.at(4); }
    const QString EA_LNG_X() const { return m_texts.at(5); }
    const QString ORD_BR_CODE() const { return m_texts.at(6); }
    const QString ORD_HD_CODE() const { return m_texts.at(7); }
    const QString CTH_BR_CODE() const { return m_texts.at(8); }
    const QString ORD_PATH_CD() const { return m_texts.at(9); }
    const QString POS_TYPE_CD() const { return m_texts.at(10); }
    const QString ORD_ST_CODE() const { return m_texts.at(11); }
    void set(A1Old field, QStringView text) { m_texts.set(int(field), text); }
    void setUtf8(A1Old field, QByteArrayView text) { m_texts.setUtf8(int(field), text); }
    bool isEmpty(A1Old field) const { return m_texts.isEmpty(int(field)); }
    // All texts at once, in the order of A1Old.
    void assignUtf8(const QByteArrayView *texts) { m_texts.assignUtf8(texts); }
    static constexpr int kCount = 12;

    bool GetMyOrder() const;
    bool GetMyStoreOrder() const { return GetMyOrder(); }
    bool GetOrderViewYN() const;
    QString GetShareCall() const { return {}; }

private:
    kv::PackedTexts<kCount> m_texts;
};

// Texts derived from a record once per change (never per paint): the shown address with its initial
// sounds, phones regrouped, payment captions, initial sounds of the names, distances.
struct TA1DERIVED
{
    double distanceKm = 0, stDistanceKm = 0;

    const QString addr() const { return m_texts.at(0); }
    const QString addrInitials() const { return m_texts.at(1); }
    const QString saAddr() const { return m_texts.at(2); }
    const QString bmAddr() const { return m_texts.at(3); }
    const QString payType() const { return m_texts.at(4); }
    const QString orgPayType() const { return m_texts.at(5); }
    const QString cuTel() const { return m_texts.at(6); }
    const QString cuTelMasked() const { return m_texts.at(7); }
    const QString cuTel2() const { return m_texts.at(8); }
    const QString cu050() const { return m_texts.at(9); }
    const QString wkTel() const { return m_texts.at(10); }
    const QString ctsTel() const { return m_texts.at(11); }
    const QString ordStTel() const { return m_texts.at(12); }
    const QString wkInitials() const { return m_texts.at(13); }
    const QString stInitials() const { return m_texts.at(14); }
    const QString ordDate() const { return m_texts.at(15); }
    const QString pickupDate() const { return m_texts.at(16); }
    const QString endDate() const { return m_texts.at(17); }
    const QString takeoutDate() const { return m_texts.at(18); }
    const QString resvDate() const { return m_texts.at(19); }
    void set(A1Derived field, QStringView text) { m_texts.set(int(field), text); }
    // All texts at once, in the order of A1Derived.
    void assign(const QString *texts) { m_texts.assign(texts); }
    bool isEmpty(A1Derived field) const { return m_texts.isEmpty(int(field)); }
    static constexpr int kCount = 20;

private:
    kv::PackedTexts<kCount> m_texts;
};

// One delivery order (a row of the delivery-order list reply).
struct TA1ORDER
{
    static constexpr int kRowTexts = 123;

    int ORD_TODAY_NO = 0, ORD_TODAY_ADD_NO = 0, ORD_TODAY_ALL_NO = 0;
    int ORD_CU_END_CNT = 0;
    double DVRY_DISTANCE = 0;
    int DVRY_AMT = 0, ORD_AMT = 0, DISCOUNT_AMT = 0, SRV_AMT = 0;
    int PAY_AMT = 0, PAY_MILEAGE = 0;
    int DVRY_CNT = 0;
    int CASH_MOVE_CNT = 0, CASH_MOVE_AMT = 0;
    int DVRY_LOCK_TIME = 0;
    int ORD_CU_MULTI_END_CNT = 0, DVRY_EX_CHARGE = 0;
    int DVRY_MNG_FEE = 0;
    int EA_ADDR_MOD_CNT = 0;
    int DVRY_BR_ADD_PRICE = 0, DVRY_ST_ADD_PRICE = 0;
    int PENALTY_AMT = 0;
    TA1OLDORDER OLD_ORDER; // previous state; lives and dies with the record
    TA1DERIVED DERIVED;

    // Parsed date-times, milliseconds since 1970 of the wall clock; kNoTime when the text is no date-time.
    static constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();
    qint64 tOrdDate = kNoTime, tEndDate = kNoTime, tPickupDate = kNoTime, tTakeoutDate = kNoTime;
    qint64 tCthDate = kNoTime, tReadyChangeDate = kNoTime;

    // ---- Texts ----
    // The order number and status are read everywhere (keys, counters, rules): kept decoded.
    const QString &ORD_NO() const { return m_ordNo; }
    const QString &ORD_STATUS_CD() const { return m_status; }
    const QString &ORD_TYPE() const { return m_ordType; }
    const QString &SHARE_GROUP() const { return m_shareGroup; }
    const QString &MASTER_ST_NAME() const { return m_masterStName; }
    const QString ORD_TYPE_CD() const { return m_row.at(4); }
    const QString ORD_DATE() const { return m_row.at(6); }
    const QString MOD_DATE() const { return m_row.at(7); }
    const QString PICKUP_DATE() const { return m_row.at(8); }
    const QString TAKEOUT_DATE() const { return m_row.at(9); }
    const QString END_DATE() const { return m_row.at(10); }
    const QString ORD_CU_TEL() const { return m_row.at(11); }
    const QString EA_ADDR_4() const { return m_row.at(13); }
    const QString CHARGE_TYPE() const { return m_row.at(19); }
    const QString PAY_TYPE_CD() const { return m_row.at(20); }
    const QString TRAN_TYPE() const { return m_row.at(23); }
    const QString CTH_WK_NAME() const { return m_row.at(24); }
    const QString CTH_WK_TEL() const { return m_row.at(25); }
    const QString ORD_MEMO() const { return m_row.at(26); }
    const QString CTH_ST_NAME() const { return m_row.at(27); }
    const QString ORD_PATH_CD() const { return m_row.at(29); }
    const QString CTH_ST_TEL() const { return m_row.at(30); }
    const QString ORD_CU_NAME() const { return m_row.at(31); }
    const QString TAKEOUT_YN() const { return m_row.at(32); }
    const QString ORD_ST_CODE() const { return m_row.at(33); }
    const QString ORD_ST_NAME() const { return m_row.at(34); }
    const QString DVRY_TYPE_CD() const { return m_row.at(35); }
    const QString XY_ACC_TYPE() const { return m_row.at(36); }
    const QString EA_ADDR_5() const { return m_row.at(37); }
    const QString READY_TIME() const { return m_row.at(38); }
    const QString GOODS_NAMES() const { return m_row.at(39); }
    const QString ORG_PAY_TYPE() const { return m_row.at(40); }
    const QString ORD_BR_CODE() const { return m_row.at(43); }
    const QString EA_ADDR_6() const { return m_row.at(44); }
    const QString EA_ADDR_7() const { return m_row.at(45); }
    const QString PUT_USER_ID() const { return m_row.at(46); }
    const QString CTH_BR_CODE() const { return m_row.at(47); }
    const QString CTH_ST_CODE() const { return m_row.at(48); }
    const QString CTH_WK_ARR_TIME() const { return m_row.at(49); }
    const QString CTH_DATE() const { return m_row.at(50); }
    const QString READY_CHANGE_DATE() const { return m_row.at(51); }
    const QString CTH_DVRY_TYPE_CD() const { return m_row.at(52); }
    const QString ST_DVRY_TYPE_CD() const { return m_row.at(54); }
    const QString DVRY_MNG_TYPE() const { return m_row.at(57); }
    const QString VAN_TYPE_CD() const { return m_row.at(59); }
    const QString CARD_APPR_NUM() const { return m_row.at(60); }
    const QString MOD_USER_ID() const { return m_row.at(61); }
    const QString ORD_MASTER_ST_CODE() const { return m_row.at(62); }
    const QString CTH_MNG_BR_CODE() const { return m_row.at(63); }
    const QString CTH_MNG_HD_CODE() const { return m_row.at(64); }
    const QString ORD_HD_CODE() const { return m_row.at(65); }
    const QString CTH_WK_ARR_DATE() const { return m_row.at(67); }
    const QString READY_CTH_YN() const { return m_row.at(68); }
    const QString POS_ORD_CODE() const { return m_row.at(69); }
    const QString EA_ADDR_10() const { return m_row.at(70); }
    const QString CTH_WK_CODE() const { return m_row.at(71); }
    const QString ACQUIRER_NAME() const { return m_row.at(72); }
    const QString EA_LAT_Y() const { return m_row.at(73); }
    const QString EA_LNG_X() const { return m_row.at(74); }
    const QString BR_NAME() const { return m_row.at(75); }
    const QString SA_LAT_Y() const { return m_row.at(76); }
    const QString SA_LNG_X() const { return m_row.at(77); }
    const QString CU_050_NUM() const { return m_row.at(78); }
    const QString ORD_DATA_YN() const { return m_row.at(79); }
    const QString DVRY_TAX_YN() const { return m_row.at(80); }
    const QString DVRY_NLT_TYPE() const { return m_row.at(81); }
    const QString ST_DVRY_HD_CODE() const { return m_row.at(82); }
    const QString ST_DVRY_BR_CODE() const { return m_row.at(83); }
    const QString CHARGE_HISTORY() const { return m_row.at(84); }
    const QString EA_ADDR_STR() const { return m_row.at(85); }
    const QString DVRY_GRP_TYPE() const { return m_row.at(86); }
    const QString MOD_DATE_STAMP() const { return m_row.at(87); }
    const QString ORD_ST_TEL() const { return m_row.at(88); }
    const QString ARR_TIME() const { return m_row.at(89); }
    const QString CTH_WK_GOODS_PAY_TYPE() const { return m_row.at(90); }
    const QString SA_ADDR1() const { return m_row.at(91); }
    const QString SA_ADDR2() const { return m_row.at(92); }
    const QString SA_ADDR3() const { return m_row.at(93); }
    const QString SA_ADDR8() const { return m_row.at(94); }
    const QString SA_ADDR9() const { return m_row.at(95); }
    const QString SA_ADDR10() const { return m_row.at(96); }
    const QString SA_ADDR11() const { return m_row.at(97); }
    const QString SA_ADDR12() const { return m_row.at(98); }
    const QString SA_ADDR5() const { return m_row.at(99); }
    const QString CANCEL_AJ_YN() const { return m_row.at(100); }
    const QString ORG_ORD_NO() const { return m_row.at(103); }
    const QString CANCEL_DATE() const { return m_row.at(105); }
    const QString ORD_CU_TEL_2() const { return m_row.at(106); }
    const QString DVRY_RESV_DATE() const { return m_row.at(107); }
    const QString PICKUP_READY_TYPE() const { return m_row.at(108); }
    const QString DVRY_SERVICE_TYPE() const { return m_row.at(109); }
    const QString EA_ADDR_1() const { return m_row.at(110); }
    const QString EA_ADDR_2() const { return m_row.at(111); }
    const QString EA_ADDR_3() const { return m_row.at(112); }
    const QString EA_ADDR_8() const { return m_row.at(113); }
    const QString ORD_GRP_NO() const { return m_row.at(114); }
    const QString ORD_GRP_CNT() const { return m_row.at(115); }
    const QString PRE_CTH_YN() const { return m_row.at(116); }
    const QString BTOB_DVRY_TYPE_CD() const { return m_row.at(117); }
    const QString AUTO_GRP_YN() const { return m_row.at(118); }
    const QString EXT_ORD_NO() const { return m_row.at(119); }
    const QString MANUAL_GRP_YN() const { return m_row.at(120); }
    const QString CU_ST_CODE() const { return m_row.at(121); }
    const QString POS_TYPE_CD() const { return m_row.at(122); }

    // Any text by its position (a number's text as the row carried it).
    QString text(A1 field) const;
    // A row text's bytes without decoding; the record's own texts have none.
    QByteArrayView utf8(A1 field) const;
    bool isEmpty(A1 field) const;
    // Whether the text is the given ASCII text, without decoding it.
    bool is(A1 field, QLatin1StringView ascii) const;
    // Writes a text. A number's member is not touched: numbers are set through their members.
    void set(A1 field, const QString &text);
    // Takes over a row's texts (the first kRowTexts values; missing ones are empty). Numbers, date-times
    // and the record's own texts are left alone.
    void takeRow(const kv::PackedRow &row);
    const kv::PackedTexts<kRowTexts> &rowTexts() const { return m_row; }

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
    bool GetDvryOrder() const { return is(A1::TAKEOUT_YN, QLatin1StringView("N")); }
    QString GetPickupReadyType() const;
    QString GetAddTime() const { return {}; }
    QString GetAddTimeAll() const { return {}; }
    QString GetCthDate() const { return {}; }
    QString GetWkArrTime() const { return {}; }
    QString GetShareCall() const { return {}; }
    QString GetDvryResvDate() const { return {}; }

private:
    kv::PackedTexts<kRowTexts> m_row;
    QString m_ordNo, m_status, m_ordType, m_shareGroup, m_masterStName;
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
