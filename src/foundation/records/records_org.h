#pragma once
// Organisation records: head offices with their branches, the delivery types offered to stores, the
// delivery groups with their dispatch rules and the sharing rules between delivery types.

#include "foundation/records/codelist.h"
#include "foundation/records/fixedtext.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A sharing rule between two delivery types.
struct TSHARE_GROUP
{
    kv::FixedText<1> SHARE_TYPE;
    kv::FixedText<4> DVRY_TYPE_CD;
    kv::FixedText<4> SH_DVRY_TYPE_CD; // the type shared with
    int SHARE_TIME = 0;               // seconds a waiting order waits before it is shared
    kv::FixedText<1> DVRY_SHARE_TYPE;
};
// Plain values and Qt's implicitly shared texts and containers, none pointing into the record: the arrays of
// these rows grow by moving bytes.
Q_DECLARE_TYPEINFO(TSHARE_GROUP, Q_RELOCATABLE_TYPE);

// A delivery type offered to a store.
struct TDVRY_LIST
{
    kv::FixedText<7> ST_CODE;
    kv::FixedText<4> DVRY_TYPE_CD;
    QString DT_NAME;
    kv::FixedText<7> MNG_BR_CODE;
    int MNG_1_FEE = 0;
    int MNG_2_FEE = 0;
    kv::YNFlag EX_YN; // extra charge in a time window
    int EX_CHARGE = 0;
    kv::FixedText<4> EX_S_TIME; // "HHNN"
    kv::FixedText<4> EX_E_TIME;
    QStringList SL_SH_M_LIST; // delivery types this one shares with, as main
    QStringList SL_SH_S_LIST; // ... and as secondary
    kv::FixedText<20> BR_TEL;
    QVector<TSHARE_GROUP> SH_LIST;
};
Q_DECLARE_TYPEINFO(TDVRY_LIST, Q_RELOCATABLE_TYPE); // as TSHARE_GROUP

// A delivery group; row 0 of DVRY_GRP_INFO is the user's managed delivery type.
struct TDVRY_GRP_INFO
{
    kv::FixedText<4> DVRY_TYPE_CD;
    kv::YNFlag EX_YN;
    kv::FixedText<10> EX_CHARGE;
    kv::FixedText<4> EX_S_TIME;
    kv::FixedText<4> EX_E_TIME;
    kv::FixedText<1> STATUS_TYPE;
    kv::FixedText<100> STATUS_TEXT;
    int ST_2001 = 0;    // requested orders
    int WK_3001 = 0;    // assigned orders
    int WK_3003 = 0;    // departed orders
    int WK_ATT_CNT = 0; // riders at work
    int SH_ST_2001 = 0; // the same counts over the shared groups
    int SH_WK_3001 = 0;
    int SH_WK_3003 = 0;
    QString ST_TEXT;
    int DELAY_TIME = 0; // minutes
    kv::FixedText<1> BMNG_TIME;
    kv::FixedText<4> MNG_STIME;
    kv::FixedText<4> MNG_ETIME;
    kv::FixedText<10> VIEW_DATA;
    bool MNG_YN = false;
    kv::YNFlag EX_WEEKDAY_YN;
    kv::FixedText<10> EX_WEEKDAY_FEE;
    kv::FixedText<7> EX_WEEKDAY_DAY;
    kv::YNFlag EX_ADD_YN;
    kv::FixedText<10> EX_ADD_FEE;
    kv::FixedText<1> EX_ADD_TYPE;
    kv::YNFlag WK_CTH_TIME_YN;
    kv::FixedText<10> WK_CTH_TIME;
    kv::YNFlag WK_CTH_PICKUP_YN;
    kv::FixedText<10> WK_CTH_PICKUP_TIME;
    kv::FixedText<10> WK_CTH_PICKUP_CNT;
    kv::YNFlag ADD_DELAY_TIME_YN;
    kv::YNFlag ONCE_CTH_CNT_YN;
    kv::FixedText<10> ONCE_CTH_CNT;
    kv::FixedText<1> DVRY_GRP_TYPE;
    kv::FixedText<1> WK_ALARM_CONFIG;
    kv::FixedText<1> WK_RANGE_CONFIG;
    kv::FixedText<5> VIEW_DATA_WK;
    kv::YNFlag ST_READY_FIX_YN;
    kv::YNFlag WK_CTH_CANCEL_YN;
    kv::FixedText<5> WK_LIST_ORDER_CFG;
    kv::YNFlag WK_PRE_CTH_YN;
    kv::YNFlag ST_DVRY_PAY_YN;
    QString EX_TIME_STR;
    kv::YNFlag DVRY_LOCKTIME_CTH_YN;
};

// A branch of a head office.
struct TBR_LIST
{
    kv::FixedText<5> HD_CODE;
    kv::FixedText<7> BR_CODE;
    QString BR_Name;
    kv::FixedText<15> BR_TEL;
    kv::FixedText<15> CASH_BR;
    kv::FixedText<15> CASH_DEPOSIT;
    kv::FixedText<1> DATA_STATUS;
    kv::FixedText<4> DVRY_TYPE_CD;
    kv::FixedText<4> CYBANK_TYPE_CD;
    kv::FixedText<24> CYBANK_ACCOUNT;
    QString CYBANK_TYPE_NAME;
    kv::YNFlag MNG_YN;
    kv::FixedText<15> CASH_OSTD;
};

// A head office with its branches (BR_LIST indexed through SL_BRLIST).
struct THD_LIST
{
    kv::FixedText<5> HD_CODE;
    QString HD_Name;
    kv::FixedText<15> HD_Tel;
    kv::FixedText<15> CASH_HD;
    kv::FixedText<15> CASH_DEPOSIT;
    kv::FixedText<1> DATA_STATUS;
    kv::FixedText<4> CYBANK_TYPE_CD;
    kv::FixedText<24> CYBANK_ACCOUNT;
    QString CYBANK_TYPE_NAME;
    QVector<TBR_LIST> BR_LIST;
    kv::CodeList SL_BRLIST;
    kv::FixedText<15> CASH_OSTD;
    kv::YNFlag BR_MNG_ADD_PRICE_YN;
};
