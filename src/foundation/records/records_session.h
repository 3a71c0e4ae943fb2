#pragma once
// The logged-in user and the user's desktop settings.

#include "foundation/records/fixedtext.h"
#include "foundation/records/records_org.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The logged-in user. Before login only the fields the start-up puts there are set.
struct TUSER_INFO
{
    QString ID; // login ID as entered
    kv::FixedText<50> NM;
    QString PW; // password as entered
    kv::FixedText<5> HD;
    kv::FixedText<7> BR;
    kv::FixedText<7> ST;
    kv::FixedText<1> DATA_STATUS;
    kv::FixedText<1> LV;
    kv::FixedText<40> MC; // device identifier of this PC
    kv::FixedText<15> IP;
    kv::FixedText<15> HS;
    kv::FixedText<15> USER_SEQ_NO;
    kv::FixedText<4> USER_TYPE_CD; // first character = user kind, characters 2..4 = authority grade
    kv::FixedText<10> DEV_SEQ_NO;
    QString GRP_NAME;
    kv::FixedText<10> GRP_CASH;
    kv::FixedText<10> CASH_DEPOSIT;
    QString IMG_TITLE_FILE;
    kv::FixedText<20> IMG_TITLE_MOD_DATE;
    kv::FixedText<15> AUTH_TEL;
    kv::YNFlag TERMS_YN;
    kv::FixedText<6> OWNER_BIRTH;
    kv::FixedText<20> ST_LAT_Y;
    kv::FixedText<20> ST_LNG_X;
    kv::FixedText<10> GRADE_CNT;
    kv::FixedText<10> GRADE_SUM;
    kv::FixedText<8> ORD_WORK_TIME;
    kv::FixedText<1> MULTI_TYPE;
    kv::FixedText<7> MASTER_ST_CODE;
    kv::YNFlag PIN_NUM_YN;
    kv::FixedText<4> MNG_DVRY_TYPE_CD;
    kv::YNFlag DVRY_MNG_YN;
    TDVRY_LIST MNG_DVRY_INFO;
    kv::YNFlag CHARGE_POS_YN;
    QStringList SL_GRP_KEYNO;
    kv::FixedText<7> BR_ST_CODE;
    kv::FixedText<4> ST_DVRY_TYPE_CD;
    kv::FixedText<10> CHARGE_DAY_POS;
    kv::FixedText<8> CHARGE_S_DAY_POS;
    kv::FixedText<8> CHARGE_POS_ST;
    TDVRY_LIST ST_DVRY_INFO;
    bool AllClose = false; // the whole console is closing
    kv::FixedText<2> LOGIN;
    kv::FixedText<20> VBank;
    QString VBank_Name;
    kv::FixedText<4> VBank_Code;
    kv::FixedText<5> Major, Minor, Release, Build;
    int Ord_Read = 0;
    kv::FixedText<1> GUBUN;      // server mode: 'R' production, 'T' test
    kv::FixedText<1> GUBUN_MODE; // the server mode when the main window was created
    kv::FixedText<7> USER_CODE;  // code of the user's own organisation
    kv::YNFlag BR_DVRY_YN;
    kv::FixedText<20> ST_MSG_SYNC_DT;
    kv::YNFlag TRS_APP_USE;
    int SAMEDAY_NORMAL_TYPE = 0;
    int SAMEDAY_GANSUN_TYPE = 0;
    int SAMEDAY_JISUN_TYPE = 0;
    kv::FixedText<15> CASH_OSTD;
    bool HDBR_MASTER_YN = false;
    kv::FixedText<1> MAP_GUBUN; // "1": the server's map pages
    kv::FixedText<1> GRP_STATUS;
    int UserAuthGrade = 0; // smaller = more rights
    QString USER_TYPE_NAME;
    kv::YNFlag BTOB_YN;
    kv::YNFlag EMP_SUPP_YN;
    kv::YNFlag CONTRACT_YN;
    kv::YNFlag PLATFORM_PAY_YN;
    kv::YNFlag DCF_CONTRACT_YN;
    kv::FixedText<2> DCF_BRAND_VALUE;
};

// The user's desktop settings, mirrored from the settings file.
struct TUSER_SET
{
    kv::FixedText<1> SaveId, SavePw;
    kv::FixedText<1> MuteSound; // "0" = sounds allowed
    kv::FixedText<1> Alam_Login;
    QString Alam_MSG;
    kv::FixedText<1> Alam_1001, Alam_3001, Alam_3003, Alam_4001; // "1" plays the status sound
    int GoodType = 0;
    kv::FixedText<3> StockUse;
    int ReqTime = 0;
    kv::FixedText<1> QookStatus;
    kv::FixedText<1> StoreCard;
    kv::FixedText<3> GoodsAdd;
    QString Msg1, Msg2, Msg3, Msg4, Msg5;
    int TimeView = 0;
    int WkHintView = 0;
    int PossTel = 0;
    kv::FixedText<15> PossIP;
    kv::FixedText<15> PossKeyNum;
    int MsgClose = 0; // information boxes close by themselves
    int MsgAlramYN = 0;
    int MsgTime = 1500; // auto-close delay of information boxes, ms
    int WkTrUse = 0;
    kv::FixedText<15> WkTrIp;
    int WkTrPort = 0;
    kv::FixedText<7> WkTrBrNo;
    int WkTrNo = 0;
    int HintType = 0;
    kv::FixedText<5> MainBrNo;
    kv::FixedText<20> MainKeyNum;
    kv::FixedText<4> DisTypeNum;
    int ChargeGubun = 0;
    kv::FixedText<15> ChargeIp;
    int ChargePort = 0;
    kv::FixedText<10> ChargeId;
    kv::FixedText<12> ChargePw;
    int ChargeTel = 0;
    kv::FixedText<11> ChargeViewData;
    int Widget = 0;
    int BT_USE = 0;
    kv::FixedText<20> BT_ID, BT_PW;
    kv::FixedText<1> StoreTreeExpand;
    kv::FixedText<1> MenuPopup;
    kv::FixedText<1> AddrPopup;
    kv::FixedText<1> NOTICE_ALAM;
    kv::FixedText<1> ORDER_FOCUS_VIEW;
    kv::FixedText<7> ORDER_TIME_VIEW;
    kv::FixedText<1> NOTICE_NEW_FORM;
    kv::FixedText<21> WORD_ADDR_NO;
    int FONT_SIZE = 0;
    int DATA_HEIGHT = 0;
    kv::FixedText<3> VKeyboard;
    int ACC_START = 0;
    kv::FixedText<1> SearchAutoAddr, SearchAutoDaum;
    kv::FixedText<1> ViewAddrDetail;
    kv::FixedText<1> ViewWorkControlType;
    kv::FixedText<3> Alarm_Message;
    QColor ColorNormalB, ColorNormalF, ColorOrdStNoChkB, ColorOrdStNoChkF, ColorOrdDvryNoAddrB, ColorOrdCardCancelF;
    kv::FixedText<3> COOK_VIEW_TYPE;
    int WorkWkControlView = 0;
    kv::FixedText<1> AddTimeViewType;
    kv::FixedText<1> SEARCHNORMAL, SEARCHSAMEDAY, SEARCHSAMEDAY_HUB;
    QString dtAdPopUp; // date until which the advertising popup stays hidden
    bool bOrdConfirmMsg = false;
};
