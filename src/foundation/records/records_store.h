#pragma once
// Store records: a store with its frequent places, goods and delivery types.

#include "foundation/records/codelist.h"
#include "foundation/records/fixedtext.h"
#include "foundation/records/records_goods.h"
#include "foundation/records/records_org.h"
#include "foundation/records/sharedrun.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A frequent place of a store.
struct TMSG_ADDR
{
    kv::FixedText<10> ADDR_NO;
    QString WORD_ADDR; // the place name
    kv::FixedText<2> WORD_ADDR_NAME;
    kv::FixedText<2> WORD_ADDR_NAME2;
    QString ADDR_1, ADDR_2, ADDR_3, ADDR_4, ADDR_6, ADDR_7, ADDR_8, ADDR_9, ADDR_10, ADDR_11, ADDR_12, ADDR_13;
    kv::FixedText<20> ADDR_LAT_X;
    kv::FixedText<20> ADDR_LAT_Y;
    kv::FixedText<10> VIEW_ORDER;
    kv::FixedText<10> GRP_NO;
    QString GRP_TEXT;
};

// A group of frequent places.
struct TST_MSG_GRP
{
    kv::FixedText<10> GRP_NO;
    QString GRP_TEXT;
    kv::FixedText<3> VIEW_ORDER;
    kv::FixedText<1> DATA_STATUS;
    QVector<TMSG_ADDR> MSG_LIST;
};

// An address name of a store.
struct TST_MSG_LIST
{
    kv::FixedText<7> ST_CODE;
    kv::FixedText<7> ST_WORD_NO;
    QString WORD_ADDR;
    kv::FixedText<2> WORD_ADDR_NAME;
    QString ADDR_1, ADDR_2, ADDR_3, ADDR_4, ADDR_6, ADDR_8, ADDR_9, ADDR_10, ADDR_11, ADDR_12;
    kv::FixedText<20> ADDR_LAT_X;
    kv::FixedText<20> ADDR_LAT_Y;
};

// A store of the session (rows of ST_LIST, indexed through gsl_StNo).
struct TST_LIST
{
    kv::FixedText<7> ST_CODE;
    QString ST_NAME;
    kv::FixedText<15> ST_TEL;
    kv::FixedText<10> CASH_ST;
    kv::FixedText<15> CASH_DEPOSIT;
    kv::FixedText<1> MULTI_TYPE;
    kv::FixedText<7> MASTER_ST_CODE;
    kv::FixedText<1> DATA_STAUS; // "0" deleted
    kv::FixedText<20> ST_LAT_Y;
    kv::FixedText<20> ST_LNG_X;
    kv::FixedText<3> READY_TIME; // preparation minutes
    kv::FixedText<4> DVRY_TYPE_CD;
    kv::FixedText<10> DVRY_MIN_PRICE_1;
    kv::FixedText<10> DVRY_MIN_SRV_1;
    kv::FixedText<10> DVRY_MIN_PRICE_2;
    kv::FixedText<10> DVRY_MIN_SRV_2;
    QString ST_APP_NAME;
    kv::YNFlag BR_MASTER_YN;
    kv::FixedText<4> VBank_Code;
    kv::FixedText<20> VBank_Name;
    kv::FixedText<20> VBank;
    kv::FixedText<4> TEL_TYPE_CD;
    int DVRY_LOCK_TIME = 0; // dispatch lock minutes
    kv::FixedText<10> SOL_STORE_ID;
    kv::FixedText<5> BM_NO, YG_NO, BT_NO;
    QString BM_NAME, YG_NAME, BT_NAME;
    kv::YNFlag CHARGE_POS_YN;
    kv::FixedText<10> CHARGE_DAY_POS; // "yyyy-mm-dd"
    kv::FixedText<8> CHARGE_S_DAY_POS;
    kv::FixedText<8> CHARGE_POS_ST;
    QStringList SL_GRP_ADDR_NAME;
    QStringList SL_GRP_KEYNO;
    QVector<TST_MSG_GRP> ST_MSG_ADDR; // frequent-place groups; entry 0 is the built-in "기타"
    QVector<TMSG_ADDR> ST_MSG_ADDR2;  // every frequent place of every group, in arrival order
    QStringList SL_MSG_DONG;          // kept sorted
    QStringList SL_MSG_DONG8;
    int CRB_DONG = 0;
    int KEYWORD_ADDR_NO = 0;
    int KEYWORD_GRP_NO = 0;
    QVector<TST_GOODS_GROUP_LIST> GOODS_GRP_LST; // row 0 is group "0"
    QVector<TGOODS_LIST> GOODS_LIST;
    kv::CodeList SL_GOODS_NO; // parallel to GOODS_LIST
    kv::CodeList SL_GROUP_NO; // group at position i is row i + 1 of GOODS_GRP_LST
    kv::FixedText<14> GOODS_SYNC_DT;
    kv::SharedRun<TDVRY_LIST> DVRY_OUT_LIST; // the store's rows of DVRY_OUT_ARR, shared with it
    int IST1 = 0, IST2 = 0, IST3 = 0, IST4 = 0, IST5 = 0, ISTNUM = 0;
    kv::FixedText<10> ORD_WORK_TIME;
    kv::FixedText<10> ORD_WORK_DAY;
    kv::FixedText<25> BARCODE;
    kv::FixedText<7> BR_CODE;
    kv::FixedText<5> HD_CODE;
    kv::YNFlag AUTO_READY_YN;
    kv::FixedText<20> ADDR1;
    kv::FixedText<50> ADDR2;
    kv::FixedText<50> ADDR3;
    kv::FixedText<20> DVRY_BR_TEL;
    kv::FixedText<20> LAST_WORD_ADDR1;
    kv::FixedText<50> LAST_WORD_ADDR2;
    kv::FixedText<50> LAST_WORD_ADDR3;
    kv::FixedText<2> LAST_DISTANCE;
    kv::FixedText<15> CASH_OSTD;
    kv::YNFlag ADD_EX_YN;
    kv::FixedText<15> ADD_EX_CHARGE;
    kv::YNFlag ST_CONN_YN;
    kv::FixedText<10> ST_CONN_TIME;
    kv::YNFlag ST_SHAREYN;      // the store belongs to another branch
    kv::FixedText<1> SHOP_TYPE; // "1".."3" delivery stores, "4".."6" courier customers
    kv::FixedText<1> WK_GOODS_PAY_TYPE;
};

// As the goods records: Qt containers and plain values only, so the store array moves by bytes.
Q_DECLARE_TYPEINFO(TMSG_ADDR, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TST_LIST, Q_RELOCATABLE_TYPE);
