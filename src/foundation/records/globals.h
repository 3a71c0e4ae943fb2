#pragma once
// The session's global state, shared by every window on the GUI thread. The connection's own
// flags live with the channel, the settings-file object with the settings and the message texts
// with the message sets.

#include "foundation/records/records.h"

#include <QChar>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace kv {

// Fixed date and time formats, whatever the machine's locale.
struct FormatSettings
{
    QChar dateSeparator = QLatin1Char('-');
    QChar timeSeparator = QLatin1Char(':');
    QChar decimalSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("yyyy-mm-dd");
    QString longDateFormat = QStringLiteral("yyyy-mm-dd");
    QString shortTimeFormat = QStringLiteral("hh:nn:ss.zzz");
    QString longTimeFormat = QStringLiteral("hh:nn:ss.zzz");
};

// Puts every global of this unit back to its initial value (program start). Objects referenced from
// records (printer channels) are not freed: their owners free them.
void resetGlobals();

} // namespace kv

class TFRM_PROGRESS;

// Edition, program and paths.
extern int gi_EditionIndex;  // row of the edition table (32)
extern int gi_FirstInstance; // 1 when this process is the first instance
extern QString gs_ProductId, gs_AdminTitle, gs_EditionCode, gs_UpdaterName;
extern QString gs_Version;    // "1.3.01"
extern QString gs_BuildStamp; // program file time "YYYYMMDDHHNN"
extern QString gs_AppPath;    // program folder with a trailing separator
extern QString gs_ImgPath, gs_LogPath, gs_CidPath, gs_GoodsPath;
extern QString gs_LogFile, gs_CidLogFile;
extern QString gs_EnvIniName, gs_IniFile;
extern QString gs_DayChangeHour; // "05": hour at which the business day changes
extern kv::FormatSettings go_FmtSet;
extern QString gs_LangCode; // "0001"
extern QString gs_Sep;      // "│": after every request parameter and between reply values

// Server connection and poll.
extern QString gs_ServerHost;
extern int gi_ServerPort;
extern bool gb_PollGate;     // the order board's poll does nothing while closed
extern int gi_DvryInfoTicks; // delivery-group information every this many ticks (10)
extern int gi_MessageTicks;  // message poll every this many ticks (5)
extern int gi_DvryInfoTick;  // ticks toward the next delivery-group information load (-1)
extern int gi_MsgPollTick;   // ticks since the last message poll (-1)
extern QString gs_DvryInfoStamp;

// Web addresses and daily time windows ("HHNN").
extern QString gs_UrlSpeedLogin, gs_UrlStoreAroundMap, gs_UrlWorkControlMap, gs_UrlWorkControl2Map, gs_UrlGeocode,
    gs_UrlMainHome, gs_UrlAddr, gs_UrlPolygonView, gs_UrlPolygonDraw, gs_UrlWordAddrAdd, gs_UrlImageDelete,
    gs_UrlImageUpload, gs_UrlImageDown, gs_UrlPaySend, gs_UrlAddrMap, gs_UrlAddrWkView, gs_UrlWorkAttend;
extern QString gs_StatsLimitFrom, gs_StatsLimitTo, gs_CashLimitFrom, gs_CashLimitTo;
extern QString gs_BrContractDate;
// Admin pages the server configuration list may name; no built-in address.
extern QString gs_UrlAdminPage2, gs_UrlAdminPageA, gs_UrlAdminPageB, gs_UrlAdminPageC;

// Session records.
extern TUSER_INFO USER_INFO;
extern TUSER_SET USER_SET;
extern std::array<TPRINT_SET, 4> PRINT_SET;
extern TCID_INFO CID_INFO;
extern TCID_KT_INFO CID_KT_INFO;
extern std::array<TCOM_CID_INFO, 2> COM_CID_INFO;
extern std::array<TCOM_CID_INFO, 3> COM_CID_INFO2;
extern TDELIVERY_SET DELIVERY_SET_REC;
extern TSOLBI_INFO SOLBI_INFO_REC;

// Reference lists; a code list beside an array gives the row of each code.
extern QVector<TST_LIST> ST_LIST;
extern kv::CodeList gsl_StNo;
extern QVector<THD_LIST> HD_LIST;
extern kv::CodeList gsl_HdNo;
extern kv::CodeList gsl_BrCode, gsl_BrCode2;
extern QVector<TCOM_CODE_LIST> COM_CODE_LIST;
extern QVector<TCONFIG_CODE_LIST> CONFIG_CODE_LIST;
extern QStringList gsl_O3Flag1, gsl_O3Flag2, gsl_O3Flag3;
extern QVector<TDVRY_LIST> DVRY_OUT_ARR;
extern QVector<TDVRY_GRP_INFO> DVRY_GRP_INFO; // row 0: the user's managed delivery type
extern QVector<TSHARE_GROUP> SHARE_GROUP_LIST;
extern QStringList gsl_ShareGroup; // the order board's sharing delivery types (DVRY_SHARE_TYPE "1"), reply order
extern QVector<TGrpPrint> GRP_PRINT;
extern QVector<TADDR_1> ADDR_LIST;
extern QStringList gsl_AreaName;          // the region words, filled at start (kv::regionWords)
extern std::array<QString, 18> gs_AreaYN; // province switches 1..17 ("Y"/"N"); index 0 unused
extern kv::CodeList gsl_BrStCode;
extern QStringList gsl_BrStShortName, gsl_BrStName;
extern QVector<TST_TEL_LIST> ST_TEL_LIST;
extern kv::CodeList gsl_StTelNo; // parallel to ST_TEL_LIST
extern QVector<TWK_TEL_LIST> WK_TEL_LIST;
extern kv::CodeList gsl_WkTelNo; // parallel to WK_TEL_LIST
extern TMyWorkerArray MY_WORKER;
extern QVector<TNotice> NOTICE_LIST, NOTICE_TOP_LIST;
extern QVector<TMSG_LIST> RCV_MSG_LIST;
extern QVector<TSAMEDAYINFO> SAMEDAY_INFO;
extern bool gb_HasDeliveryStore, gb_HasCourierStore; // once set they stay set

// Order containers and board state.
extern TA1Orders go_A1Orders;   // the orders the dispatch boards draw
extern QStringList gsl_A1OrdNo; // item i = order of item i of go_A1Orders
extern TViewOrders go_ViewOrders;
// Reply batches handed from the poll to the order threads; lock the mutex around every access.
extern QStringList gsl_A1Queue, gsl_A3Queue;
extern QMutex gmx_A1Queue, gmx_A3Queue;
extern QStringList gsl_SelBrCode, gsl_SelDvryTypeCd, gsl_SelStCode, gsl_SelBrStCode, gsl_SelPathCd, gsl_SelPosTypeCd;
extern int gi_SelBrCount;
extern QStringList gsl_WkOrdChanged, gsl_WkRefresh, gsl_WkPosChange, gsl_OrdChangeMulti;
extern bool gb_WorkControl, gb_WorkControl2, gb_WorkControlO; // a dispatch board of that kind exists
// The open dispatch board has had the full set of ready orders (classic or map board / order-driven board);
// opening a board clears them, so that the next live batch hands it the set.
extern bool gb_WkFirstReadyData, gb_WkFirstReadyDataO;
extern int gi_WkWorkOutCnt, gi_WkRestCnt, gi_WkWorkCnt, gi_WkWaitCnt, gi_Work3001Cnt, gi_Work3003Cnt, gi_Work4001Cnt;
extern int gi_BrWkWorkOutCnt, gi_BrWkRestCnt, gi_BrWkWorkCnt, gi_BrWkWaitCnt, gi_BrWork3001Cnt, gi_BrWork3003Cnt,
    gi_BrWork4001Cnt;
extern QString gs_DvryListStamp; // sync stamp of the rider list

// Screen and status texts.
extern QString gs_CurForm;                                                 // the work screen on top, such as "FRM_ORD"
extern QString gs_StName1002, gs_StName2001, gs_StName3001, gs_StName3003; // "#rrggbb" of the count labels
extern QString gs_StColor1002, gs_StColor2001, gs_StColor3001, gs_StColor3003; // fixed map colours
extern TFRM_PROGRESS *FRM_PROGRESS;

// Further session variables.
extern QString gs_SessionKeepTime; // login keep time in seconds
extern QString gs_ServerLoginTime;
extern QString gs_MsgFilePath; // the day's local message file
extern QString gs_MsgLastNo;   // message poll stamp
extern QStringList gsl_MsgNo;  // parallel to RCV_MSG_LIST
extern bool gb_MsgReplayDone;
extern QString gs_LogUploadTarget;
extern QString gs_NoticeStamp, gs_NoticeTicker1, gs_NoticeTicker2, gs_NoticeTicker3;
extern QString gs_Old_Data;
