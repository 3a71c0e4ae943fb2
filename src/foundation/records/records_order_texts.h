#pragma once
// The texts of a delivery-order record: the positions of a row's values, and the previous state and
// derived texts that a record keeps beside its row, each packed in one buffer.

#include "foundation/records/packedtexts.h"

#include <QString>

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
// clang-format off
enum class A1Old : int {
    ORD_NO, ORD_STATUS_CD, MOD_DATE_STAMP, CTH_WK_CODE, EA_LAT_Y, EA_LNG_X,
    ORD_BR_CODE, ORD_HD_CODE, CTH_BR_CODE, ORD_PATH_CD, POS_TYPE_CD, ORD_ST_CODE
};
// clang-format on

// The derived texts of a record.
// clang-format off
enum class A1Derived : int {
    addr, addrInitials, saAddr, bmAddr, payType, orgPayType,
    cuTel, cuTelMasked, cuTel2, cu050, wkTel, ctsTel,
    ordStTel, wkInitials, stInitials, ordDate, pickupDate, endDate,
    takeoutDate, resvDate
};
// clang-format on

// The previous state of a delivery order: only the fields that the board compares between two rows of
// the same order (sounds, receipts, counters, riders' lists, map pins). It is taken again for every row
// of a changed order, so its texts are written back to back into the buffer it already holds.
struct TA1OLDORDER
{
    int ORD_TODAY_ADD_NO = 0;

    const QString ORD_NO() const { return at(A1Old::ORD_NO); }
    const QString ORD_STATUS_CD() const { return at(A1Old::ORD_STATUS_CD); }
    const QString MOD_DATE_STAMP() const { return at(A1Old::MOD_DATE_STAMP); }
    const QString CTH_WK_CODE() const { return at(A1Old::CTH_WK_CODE); }
    const QString EA_LAT_Y() const { return at(A1Old::EA_LAT_Y); }
    const QString EA_LNG_X() const { return at(A1Old::EA_LNG_X); }
    const QString ORD_BR_CODE() const { return at(A1Old::ORD_BR_CODE); }
    const QString ORD_HD_CODE() const { return at(A1Old::ORD_HD_CODE); }
    const QString CTH_BR_CODE() const { return at(A1Old::CTH_BR_CODE); }
    const QString ORD_PATH_CD() const { return at(A1Old::ORD_PATH_CD); }
    const QString POS_TYPE_CD() const { return at(A1Old::POS_TYPE_CD); }
    const QString ORD_ST_CODE() const { return at(A1Old::ORD_ST_CODE); }
    // A text's bytes without decoding.
    QByteArrayView utf8(A1Old field) const
    {
        const int i = int(field);
        return {m_bytes.constData() + begin(i), qsizetype(m_end[i] - begin(i))};
    }
    void set(A1Old field, QStringView text) { setUtf8(field, text.toUtf8()); }
    void setUtf8(A1Old field, QByteArrayView text);
    bool isEmpty(A1Old field) const { return begin(int(field)) == m_end[int(field)]; }
    // All texts at once, in the order of A1Old.
    void assignUtf8(const QByteArrayView *texts);
    // Asks for the buffer ahead of assignUtf8: its header (read first, to see whether it can be written
    // over) just before its bytes.
    void prefetch() const
    {
        const auto bytes = reinterpret_cast<quintptr>(m_bytes.constData());
        __builtin_prefetch(reinterpret_cast<const void *>(bytes - 16));
        __builtin_prefetch(reinterpret_cast<const void *>(bytes));
    }
    static constexpr int kCount = 12;

    bool GetMyOrder() const;
    bool GetMyStoreOrder() const { return GetMyOrder(); }
    bool GetOrderViewYN() const;
    QString GetShareCall() const { return {}; }

private:
    QString at(A1Old field) const
    {
        const QByteArrayView v = utf8(field);
        return v.isEmpty() ? QString() : QString::fromUtf8(v);
    }
    quint32 begin(int i) const { return i ? m_end[i - 1] : 0; }

    QByteArray m_bytes;
    quint32 m_end[kCount] = {};
};

// Texts derived from a record once per change (never per paint): the shown address with its initial
// sounds, phones regrouped, payment captions, initial sounds of the names, distances.
struct TA1DERIVED
{
    double distanceKm = 0, stDistanceKm = 0;

    const QString addr() const { return at(A1Derived::addr); }
    const QString addrInitials() const { return at(A1Derived::addrInitials); }
    const QString saAddr() const { return at(A1Derived::saAddr); }
    const QString bmAddr() const { return at(A1Derived::bmAddr); }
    const QString payType() const { return at(A1Derived::payType); }
    const QString orgPayType() const { return at(A1Derived::orgPayType); }
    const QString cuTel() const { return at(A1Derived::cuTel); }
    const QString cuTelMasked() const { return at(A1Derived::cuTelMasked); }
    const QString cuTel2() const { return at(A1Derived::cuTel2); }
    const QString cu050() const { return at(A1Derived::cu050); }
    const QString wkTel() const { return at(A1Derived::wkTel); }
    const QString ctsTel() const { return at(A1Derived::ctsTel); }
    const QString ordStTel() const { return at(A1Derived::ordStTel); }
    const QString wkInitials() const { return at(A1Derived::wkInitials); }
    const QString stInitials() const { return at(A1Derived::stInitials); }
    const QString ordDate() const { return at(A1Derived::ordDate); }
    const QString pickupDate() const { return at(A1Derived::pickupDate); }
    const QString endDate() const { return at(A1Derived::endDate); }
    const QString takeoutDate() const { return at(A1Derived::takeoutDate); }
    const QString resvDate() const { return at(A1Derived::resvDate); }
    void set(A1Derived field, QStringView text) { m_texts.set(int(field), text); }
    // All texts at once, in the order of A1Derived.
    void assign(const QString *texts) { m_texts.assign(texts); }
    bool isEmpty(A1Derived field) const { return m_texts.isEmpty(int(field)); }
    static constexpr int kCount = 20;

private:
    QString at(A1Derived field) const { return m_texts.at(int(field)); }
    kv::PackedTexts<kCount> m_texts;
};

static_assert(int(A1Old::ORD_ST_CODE) + 1 == TA1OLDORDER::kCount);
static_assert(int(A1Derived::resvDate) + 1 == TA1DERIVED::kCount);
