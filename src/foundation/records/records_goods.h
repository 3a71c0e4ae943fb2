#pragma once
// Goods records of a store: goods items with their options and add-ons, and goods groups.

#include "foundation/records/codelist.h"
#include "foundation/records/fixedtext.h"

#include <QString>
#include <QStringList>
#include <QVector>

// An option (kinds "1" to "4") or add-on goods ("5") of a goods item.
struct TGOOD_OP
{
    kv::FixedText<7> ST_CODE; // cleared when the option is deleted
    kv::FixedText<15> ST_GOODS_NO;
    kv::FixedText<15> ST_GOODS_OP_NO;
    kv::FixedText<1> DATA_STATUS; // "0" deleted
    kv::FixedText<1> OPTION_TYPE;
    QString OPTION_NAME;
    kv::FixedText<10> OPTION_PRICE;
    kv::FixedText<5> VIEW_ORDER;
    kv::FixedText<20> FR_GOODS_CODE;
    kv::FixedText<20> POS_GOODS_CODE;
};

// A goods item of a store.
struct TGOODS_LIST
{
    kv::FixedText<7> ST_CODE; // cleared when the item is deleted
    kv::FixedText<15> GRP_NO;
    kv::FixedText<15> ST_GOODS_NO;
    QString GOODS_NAME;
    kv::FixedText<2> GOODS_NAM; // Hangul initial of the name's first syllable
    kv::FixedText<1> DATA_STATUS;
    QString IMG_MAIN_FILE;
    kv::FixedText<4> GOODS_TYPE_CD;
    kv::FixedText<4> GOODS_DETAIL_CD;
    QString GOODS_TYPE_NAME;
    QString GOODS_DETAIL_NAME;
    kv::FixedText<5> GRP_CNT;
    kv::FixedText<10> ORD_PRICE;
    kv::FixedText<10> ORD_DN_PRICE;
    kv::FixedText<1> ORD_STATUS;
    kv::FixedText<16> ORD_DN_PERIOD;
    kv::FixedText<8> ORD_DN_TIME;
    kv::FixedText<10> SELL_PRICE;
    kv::FixedText<10> SELL_DN_PRICE;
    kv::FixedText<1> SELL_STATUS;
    kv::FixedText<16> SELL_DN_PERIOD;
    kv::FixedText<8> SELL_DN_TIME;
    kv::FixedText<5> ORD_LIMIT_DAY;
    kv::FixedText<5> ORD_LIMIT_ONCE;
    kv::FixedText<5> SELL_LIMIT_DAY;
    kv::FixedText<5> SELL_LIMIT_ONCE;
    kv::YNFlag TAX_YN;
    kv::FixedText<5> OPTION_1_CNT;
    kv::FixedText<5> OPTION_2_CNT;
    kv::FixedText<5> OPTION_3_CNT;
    kv::FixedText<5> OPTION_4_CNT;
    kv::FixedText<5> ADD_GOODS_CNT;
    QVector<TGOOD_OP> OP1;
    QVector<TGOOD_OP> OP2;
    QVector<TGOOD_OP> OP3;
    QVector<TGOOD_OP> OP4;
    QVector<TGOOD_OP> ADD;
    kv::FixedText<10> SOL_STORE_ID;
    kv::FixedText<10> SOL_CODE;
    QString SOL_NAME;
    int SOL_PRICE = 0;
    kv::FixedText<1> SOL_KIND;
    kv::FixedText<10> BAROGO_CODE;
    kv::FixedText<10> BAEMIN_CODE;
    kv::FixedText<5> BAEMIN_SEQ;
    kv::FixedText<5> YOGIYO_SEQ;
    kv::FixedText<5> BAEDALTONG_SEQ;
    QString BAEMIN_NAME;
    QString YOGIYO_NAME;
    QString BAEDALTONG_NAME;
    kv::FixedText<20> FR_GOODS_CODE;
    kv::FixedText<20> POS_GOODS_CODE;
    kv::FixedText<30> IMG_MAIN_MOD_DATE;
    QString GOODS_MEMO;
    kv::YNFlag STOCK_YN;
    kv::FixedText<7> STOCK_CNT;
    kv::FixedText<25> BARCODE;
    kv::YNFlag ADULT_YN;
    QString CUP_DEPOSIT_PRICE;
    kv::CodeList SL_OP1; // indexes of OP1 .. OP4 and ADD: goods number, blank, option number
    kv::CodeList SL_OP2;
    kv::CodeList SL_OP3;
    kv::CodeList SL_OP4;
    kv::CodeList SL_ADD;
};

// The option lists of a goods item by kind: kinds 1 to 4 are OP1 to OP4, kind 5 the add-ons; each with its
// index list.
struct TGOODS_OPTION_KIND
{
    QVector<TGOOD_OP> TGOODS_LIST::*ops;
    kv::CodeList TGOODS_LIST::*index;
};
inline constexpr TGOODS_OPTION_KIND kGoodsOptionKinds[] = {{&TGOODS_LIST::OP1, &TGOODS_LIST::SL_OP1},
                                                           {&TGOODS_LIST::OP2, &TGOODS_LIST::SL_OP2},
                                                           {&TGOODS_LIST::OP3, &TGOODS_LIST::SL_OP3},
                                                           {&TGOODS_LIST::OP4, &TGOODS_LIST::SL_OP4},
                                                           {&TGOODS_LIST::ADD, &TGOODS_LIST::SL_ADD}};

// A goods group of a store; row 0 of a store's groups is always group "0".
struct TST_GOODS_GROUP_LIST
{
    kv::FixedText<7> ST_CODE;
    kv::FixedText<15> GRP_NO;
    QString GRP_NAME;
    kv::FixedText<1> DATA_STATUS;
    kv::FixedText<1> GRP_USE_TYPE; // captions: kv::goodsGroupUseKindCaption
    QVector<TGOODS_LIST> GOODS;
    kv::CodeList SL_GOODS; // index of GOODS: group number, blank, goods number
};

// Every member is one of Qt's implicitly shared containers or a plain value, none pointing into the record
// itself: the goods arrays of thousands of rows grow by moving bytes instead of member by member.
Q_DECLARE_TYPEINFO(TGOOD_OP, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TGOODS_LIST, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TST_GOODS_GROUP_LIST, Q_RELOCATABLE_TYPE);
