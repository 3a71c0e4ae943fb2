/*
 * Holds the storage for the session's global state and gives it its starting values. Constructing
 * the globals leaves them empty or zero, then a static object at the end of the unit calls the
 * reset, which assigns the real starting values group by group. The same reset can be called again
 * later, so it assigns even what is already empty at program start. The two reply queues are
 * shared with other threads and are cleared under their own mutexes, while the rest is assigned
 * without a lock.
 */
#include "foundation/records/globals.h"

// Every global is defined empty here and given its initial value by kv::resetGlobals(), which
// runs once when this unit is initialised: one place holds the initial values.

int gi_EditionIndex;
int gi_FirstInstance;
QString gs_ProductId, gs_AdminTitle, gs_EditionCode, gs_UpdaterName;
QString gs_Version;
QString gs_BuildStamp;
QString gs_AppPath;
QString gs_ImgPath, gs_LogPath, gs_CidPath, gs_GoodsPath;
QString gs_LogFile, gs_CidLogFile;
QString gs_EnvIniName, gs_IniFile;
QString gs_DayChangeHour;
kv::FormatSettings go_FmtSet;
QString gs_LangCode;
QString gs_Sep;

QString gs_ServerHost;
int gi_ServerPort;
bool gb_PollGate;
int gi_DvryInfoTicks;
int gi_MessageTicks;
int gi_DvryInfoTick;
int gi_MsgPollTick;
QString gs_DvryInfoStamp;

QString gs_UrlSpeedLogin, gs_UrlStoreAroundMap, gs_UrlWorkControlMap, gs_UrlWorkControl2Map, gs_UrlGeocode,
    gs_UrlMainHome, gs_UrlAddr, gs_UrlPolygonView, gs_UrlPolygonDraw, gs_UrlWordAddrAdd, gs_UrlImageDelete,
    gs_UrlImageUpload, gs_UrlImageDown, gs_UrlPaySend, gs_UrlAddrMap, gs_UrlAddrWkView, gs_UrlWorkAttend;
QString gs_StatsLimitFrom, gs_StatsLimitTo, gs_CashLimitFrom, gs_CashLimitTo;
QString gs_BrContractDate;
QString gs_UrlAdminPage2, gs_UrlAdminPageA, gs_UrlAdminPageB, gs_UrlAdminPageC;

TUSER_INFO USER_INFO;
TUSER_SET USER_SET;
std::array<TPRINT_SET, 4> PRINT_SET;
TCID_INFO CID_INFO;
TCID_KT_INFO CID_KT_INFO;
std::array<TCOM_CID_INFO, 2> COM_CID_INFO;
std::array<TCOM_CID_INFO, 3> COM_CID_INFO2;
TDELIVERY_SET DELIVERY_SET_REC;
TSOLBI_INFO SOLBI_INFO_REC;

QVector<TST_LIST> ST_LIST;
kv::CodeList gsl_StNo;
QVector<THD_LIST> HD_LIST;
kv::CodeList gsl_HdNo;
kv::CodeList gsl_BrCode, gsl_BrCode2;
QVector<TCOM_CODE_LIST> COM_CODE_LIST;
QVector<TCONFIG_CODE_LIST> CONFIG_CODE_LIST;
QStringList gsl_O3Flag1, gsl_O3Flag2, gsl_O3Flag3;
QVector<TDVRY_LIST> DVRY_OUT_ARR;
QVector<TDVRY_GRP_INFO> DVRY_GRP_INFO;
QVector<TSHARE_GROUP> SHARE_GROUP_LIST;
QStringList gsl_ShareGroup;
QVector<TGrpPrint> GRP_PRINT;
QVector<TADDR_1> ADDR_LIST;
QStringList gsl_AreaName;
std::array<QString, 18> gs_AreaYN;
kv::CodeList gsl_BrStCode;
QStringList gsl_BrStShortName, gsl_BrStName;
QVector<TST_TEL_LIST> ST_TEL_LIST;
kv::CodeList gsl_StTelNo;
QVector<TWK_TEL_LIST> WK_TEL_LIST;
kv::CodeList gsl_WkTelNo;
TMyWorkerArray MY_WORKER;
QVector<TNotice> NOTICE_LIST, NOTICE_TOP_LIST;
QVector<TMSG_LIST> RCV_MSG_LIST;
QVector<TSAMEDAYINFO> SAMEDAY_INFO;
bool gb_HasDeliveryStore, gb_HasCourierStore;

TA1Orders go_A1Orders;
QStringList gsl_A1OrdNo;
TViewOrders go_ViewOrders;
QStringList gsl_A1Queue, gsl_A3Queue;
// A QMutex cannot be copied or assigned, so these two stay out of clearAll. They have to be
// constructed before the reset at the end of the unit locks them.
QMutex gmx_A1Queue, gmx_A3Queue;
QStringList gsl_SelBrCode, gsl_SelDvryTypeCd, gsl_SelStCode, gsl_SelBrStCode, gsl_SelPathCd, gsl_SelPosTypeCd;
int gi_SelBrCount;
QStringList gsl_WkOrdChanged, gsl_WkRefresh, gsl_WkPosChange, gsl_OrdChangeMulti;
bool gb_WorkControl, gb_WorkControl2, gb_WorkControlO;
bool gb_WkFirstReadyData, gb_WkFirstReadyDataO;
int gi_WkWorkOutCnt, gi_WkRestCnt, gi_WkWorkCnt, gi_WkWaitCnt, gi_Work3001Cnt, gi_Work3003Cnt, gi_Work4001Cnt;
int gi_BrWkWorkOutCnt, gi_BrWkRestCnt, gi_BrWkWorkCnt, gi_BrWkWaitCnt, gi_BrWork3001Cnt, gi_BrWork3003Cnt,
    gi_BrWork4001Cnt;
QString gs_DvryListStamp;

QString gs_CurForm;
QString gs_StName1002, gs_StName2001, gs_StName3001, gs_StName3003;
QString gs_StColor1002, gs_StColor2001, gs_StColor3001, gs_StColor3003;
TFRM_PROGRESS *FRM_PROGRESS;

QString gs_SessionKeepTime;
QString gs_ServerLoginTime;
QString gs_MsgFilePath;
QString gs_MsgLastNo;
QStringList gsl_MsgNo;
bool gb_MsgReplayDone;
QString gs_LogUploadTarget;
QString gs_NoticeStamp, gs_NoticeTicker1, gs_NoticeTicker2, gs_NoticeTicker3;
QString gs_Old_Data;

namespace {

// Assigns a value-initialised T{} to each argument from left to right, with T deduced separately
// for each. For gs_ServerHost, gi_ServerPort and gb_PollGate that gives an empty string, 0 and
// false. A std::array is replaced as a whole, so its elements are all reset too.
template <typename... T> void clearAll(T &...values)
{
    ((values = T{}), ...);
}

} // namespace

// A new global needs a line here as well as its definition, otherwise a later reset leaves its old
// value standing.
void kv::resetGlobals()
{
    // Starting values other than T{} are assigned one by one, as clearAll cannot produce them.
    gi_EditionIndex = 32;
    gi_FirstInstance = 0;
    clearAll(gs_ProductId, gs_AdminTitle, gs_EditionCode, gs_UpdaterName, gs_BuildStamp, gs_AppPath, gs_ImgPath,
             gs_LogPath, gs_CidPath, gs_GoodsPath, gs_LogFile, gs_CidLogFile, gs_EnvIniName, gs_IniFile);
    gs_Version = QStringLiteral("1.3.01");
    gs_DayChangeHour = QStringLiteral("05");
    // The default member initialisers of FormatSettings supply the separators and formats, so a
    // change to them there takes effect here too.
    go_FmtSet = FormatSettings{};
    gs_LangCode = QStringLiteral("0001");
    // One character long: the goods pages are read in one pass only when gs_Sep.size() is 1,
    // otherwise the whole document is parsed.
    gs_Sep = QStringLiteral("\u2502");

    clearAll(gs_ServerHost, gi_ServerPort, gb_PollGate, gs_DvryInfoStamp);
    gi_DvryInfoTicks = 10;
    gi_MessageTicks = 5;
    // Both tick counters start at -1 rather than 0, which keeps them out of clearAll.
    gi_DvryInfoTick = -1;
    gi_MsgPollTick = -1;

    clearAll(gs_UrlSpeedLogin, gs_UrlStoreAroundMap, gs_UrlWorkControlMap, gs_UrlWorkControl2Map, gs_UrlGeocode,
             gs_UrlMainHome, gs_UrlAddr, gs_UrlPolygonView, gs_UrlPolygonDraw, gs_UrlWordAddrAdd, gs_UrlImageDelete,
             gs_UrlImageUpload, gs_UrlImageDown, gs_UrlPaySend, gs_UrlAddrMap, gs_UrlAddrWkView, gs_UrlWorkAttend,
             gs_StatsLimitFrom, gs_StatsLimitTo, gs_CashLimitFrom, gs_CashLimitTo, gs_BrContractDate);

    clearAll(USER_INFO, USER_SET, PRINT_SET, CID_INFO, CID_KT_INFO, COM_CID_INFO, COM_CID_INFO2, DELIVERY_SET_REC,
             SOLBI_INFO_REC);

    // Arrays and their code lists are emptied together because a code's position is used as a row
    // number. The goods load, for one, takes the position in gsl_StNo as the row in ST_LIST, so a
    // filled index beside an empty array would name rows that do not exist.
    clearAll(ST_LIST, gsl_StNo, HD_LIST, gsl_HdNo, gsl_BrCode, gsl_BrCode2, COM_CODE_LIST, CONFIG_CODE_LIST,
             gsl_O3Flag1, gsl_O3Flag2, gsl_O3Flag3, DVRY_OUT_ARR, DVRY_GRP_INFO, SHARE_GROUP_LIST, GRP_PRINT, ADDR_LIST,
             gsl_AreaName, gs_AreaYN, gsl_BrStCode, gsl_BrStShortName, gsl_BrStName, ST_TEL_LIST, gsl_StTelNo,
             WK_TEL_LIST, gsl_WkTelNo, MY_WORKER, NOTICE_LIST, NOTICE_TOP_LIST, RCV_MSG_LIST, SAMEDAY_INFO,
             gb_HasDeliveryStore, gb_HasCourierStore);

    // The two queues are left out of this list because they may be touched only under their
    // mutexes.
    clearAll(go_A1Orders, gsl_A1OrdNo, go_ViewOrders, gsl_SelBrCode, gsl_SelDvryTypeCd, gsl_SelStCode, gsl_SelBrStCode,
             gsl_SelPathCd, gsl_SelPosTypeCd, gi_SelBrCount, gsl_WkOrdChanged, gsl_WkRefresh, gsl_WkPosChange,
             gsl_OrdChangeMulti, gb_WorkControl, gb_WorkControl2, gb_WorkControlO, gi_WkWorkOutCnt, gi_WkRestCnt,
             gi_WkWorkCnt, gi_WkWaitCnt, gi_Work3001Cnt, gi_Work3003Cnt, gi_Work4001Cnt, gi_BrWkWorkOutCnt,
             gi_BrWkRestCnt, gi_BrWkWorkCnt, gi_BrWkWaitCnt, gi_BrWork3001Cnt, gi_BrWork3003Cnt, gi_BrWork4001Cnt,
             gs_DvryListStamp);
    {
        // The inner block releases this mutex before the next one is taken, so the reset never
        // holds both and imposes no locking order on other threads.
        QMutexLocker lock(&gmx_A1Queue);
        gsl_A1Queue.clear();
    }
    {
        QMutexLocker lock(&gmx_A3Queue);
        gsl_A3Queue.clear();
    }

    clearAll(gs_CurForm, gs_StName1002, gs_StName2001, gs_StName3001, gs_StName3003);
    gs_StColor1002 = QStringLiteral("#333333");
    gs_StColor2001 = QStringLiteral("#0000FF");
    gs_StColor3001 = QStringLiteral("#FF00FF");
    gs_StColor3003 = QStringLiteral("#FF2B00");
    // Only the pointer is dropped; the window it pointed to is not deleted here.
    FRM_PROGRESS = nullptr;

    // gsl_MsgNo runs parallel to RCV_MSG_LIST, which was emptied further up, so the two match
    // again only from here on.
    clearAll(gs_SessionKeepTime, gs_ServerLoginTime, gs_MsgFilePath, gs_MsgLastNo, gsl_MsgNo, gb_MsgReplayDone,
             gs_LogUploadTarget, gs_NoticeStamp, gs_NoticeTicker1, gs_NoticeTicker2, gs_NoticeTicker3, gs_Old_Data);
    gi_MsgPollTick = -1;

    clearAll(gs_UrlAdminPage2, gs_UrlAdminPageA, gs_UrlAdminPageB, gs_UrlAdminPageC, gsl_ShareGroup);
    clearAll(gb_WkFirstReadyData, gb_WkFirstReadyDataO);
}

namespace {
// Defined after every global of this unit, so it runs after they are constructed.
const struct InitialValues
{
    // Moved above the globals, this would assign to strings not yet constructed. The order between
    // units is not fixed, so a static initialiser elsewhere must not rely on these values, and
    // anything it stores here may be overwritten.
    InitialValues() { kv::resetGlobals(); }
} s_initialValues;
} // namespace
