#pragma once
// Reference records loaded after login: code tables, the address tree, the phone lists for caller ID,
// messages, notices, goods print groups and same-day sync entries.

#include "foundation/records/codelist.h"
#include "foundation/records/fixedtext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// A common code.
struct TCOM_CODE_LIST
{
    kv::FixedText<20> SY_CODE; // code group
    QString SY_NAME;
    kv::FixedText<100> DT_CODE; // code within the group
    QString DT_NAME;            // caption
    kv::FixedText<14> MOD_DATE;
    kv::FixedText<7> VIEW_ORDER;
    kv::FixedText<2> PARENT_SY_CODE;
    kv::FixedText<4> PARENT_DT_CODE;
    QString DT_VALUE;
    QString DT_VALUE2;
    QString DT_VALUE3;
    kv::FixedText<1> DATA_STATUS;
};
// Texts only: the code list grows by moving bytes.
Q_DECLARE_TYPEINFO(TCOM_CODE_LIST, Q_RELOCATABLE_TYPE);

// A row of the server configuration list.
struct TCONFIG_CODE_LIST
{
    kv::FixedText<20> CFG_TYPE; // "CAURL", "ATIM", "CALOG", "BRCONTRACT", "MAPGUBUN", ...
    QString CFG_NAME;           // key
    kv::FixedText<100> CFG_VALUE;
    kv::FixedText<20> REF_CODE;
    kv::FixedText<14> MOD_DATE;
    kv::FixedText<1> DATA_STATUS;
};

// One address name of the address tree.
struct TADDR_INFO
{
    int ADDR_NO = 0;
    int KEY_NO = 0;
    int EXCEL_NO = 0;
    int KEYWORD_NO = 0;
    QString KEYWORD_TEXT;
    QString WORD_ADDR;
    QString ADDR_3, ADDR_4, ADDR_5, ADDR_6, ADDR_7, ADDR_8, ADDR_9, ADDR_10, ADDR_11, ADDR_12, ADDR_13;
    double lat_y = 0.0;
    double lng_x = 0.0;
};

// Second level of the address tree: a district.
struct TADDR_2
{
    QString ADDR2;
    QStringList SL_ADDR3;   // sorted, no duplicates
    QStringList SL_ADDR8;   // sorted, no duplicates
    QStringList SL_ADDR_NO; // load order, parallel to ADDR_INFO
    QVector<TADDR_INFO> ADDR_INFO;
};

// First level of the address tree: a province or city.
struct TADDR_1
{
    QString ADDR1;
    QStringList SL_ADDR2; // sorted, duplicates ignored
    QVector<TADDR_2> ADDR2;
    QHash<QString, int> districtIndex; // district name -> row of ADDR2 (ADDR2 is in first-met order)
};

// A store phone for caller ID.
struct TST_TEL_LIST
{
    kv::FixedText<7> ST_CODE;
    kv::FixedText<20> ST_TEL;
    kv::FixedText<1> ACT_TYPE;
    int ST_Idx = 0; // row of the store in ST_LIST, -1 when unknown
};

// A rider phone for caller ID.
struct TWK_TEL_LIST
{
    kv::FixedText<6> WK_CODE;
    kv::FixedText<20> WK_TEL;
    kv::FixedText<5> HD_CODE;
    kv::FixedText<7> BR_CODE; // a branch code has seven characters (USER_INFO.BR); five would cut it
};

// A received message.
struct TMSG_LIST
{
    kv::FixedText<20> MSG_NO;
    kv::FixedText<20> PUT_DATE;
    kv::FixedText<1> CHNL_TYPE;
    kv::FixedText<1> VIEW_TYPE;
    kv::FixedText<4> MSG_TYPE_CD;
    QString MSG_TITLE;
    QString MSG_CONTENT;
    kv::FixedText<1> BTN_1_TYPE, BTN_2_TYPE, BTN_3_TYPE;
    QString BTN_1_TEXT, BTN_2_TEXT, BTN_3_TEXT;
    kv::FixedText<1> CON_TYPE;
    kv::FixedText<20> CON_SEQ_NO;
    QString ADD_VALUE_1, ADD_VALUE_2, ADD_VALUE_3;
    kv::FixedText<1> SND_GRP_TYPE;
    kv::FixedText<7> SND_GRP_CODE;
    kv::FixedText<20> SND_GRP_ID;
    kv::FixedText<40> SND_DEVICE_ID;
    kv::FixedText<1> SND_DEVICE_TYPE;
    kv::FixedText<50> MSG_SOUND;
    kv::FixedText<14> MOD_DATE;
    kv::YNFlag CONF_YN;
    kv::FixedText<1> RCV_GRP_TYPE;
    kv::FixedText<7> RCV_GRP_CODE;
    kv::FixedText<20> RCV_GRP_ID;
    kv::FixedText<40> RCV_DEVICE_ID;
    kv::FixedText<1> RCV_DEVICE_TYPE;
};

// A notice.
struct TNotice
{
    QString ARTICLE_TYPE;
    QString ARTICLE_TITLE;
    QString ARTICLE_BODY;
    kv::FixedText<1> PUT_GRP_TYPE;
    kv::FixedText<7> PUT_GRP_CODE;
    QString PUT_GRP_NAME;
    kv::FixedText<20> PUT_DATE;
    kv::FixedText<15> SEQ_NO;
    bool bRead = false;
    bool bDel = false;
};

// A goods print group.
struct TGrpPrint
{
    kv::FixedText<15> sCode; // group number
    kv::FixedText<100> sName;
    kv::CodeList slGoods; // goods numbers of the group (duplicates allowed)
};
// Qt containers only: the list of print groups grows by moving bytes.
Q_DECLARE_TYPEINFO(TGrpPrint, Q_RELOCATABLE_TYPE);

// A same-day order sync entry.
struct TSAMEDAYINFO
{
    QString sOrderNo;
    QString sPutDate;
    QString sModDate;
};
