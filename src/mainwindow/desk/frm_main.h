#pragma once
// The console's main window: owner of the session's run, host of the work screens (board panel
// pnlMainBoard) and the place where everything starts and stops in a fixed order.

#include "foundation/system/services.h"

#include <QMainWindow>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
struct HEADER;
namespace kv::cid {
class CidServerClient;
struct CallStore;
struct CallPage;
} // namespace kv::cid
namespace kv {
class HousekeepingTicker;
class AlertManager;
class MainCallerIdDevices;
} // namespace kv

namespace kv {
class CheckComboBox;
// The login of the show path. Returns true after an accepted login; false when the user left the login
// window, after which the main window shuts the console down. Empty: no login runs (the window stays up).
extern kv::Hook<bool()> loginHook;
} // namespace kv

class TFRM_MAIN : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRM_MAIN(QWidget *parent = nullptr);
    ~TFRM_MAIN() override;

    // 99 = the program is ending, 1 = the start-up already ran, anything else = not started yet.
    int Tag = 0;

    QStackedWidget *pnlMainBoard = nullptr;
    QTimer *TmrSocketConnRetry = nullptr;
    QTimer *tmr_Initialization = nullptr;
    QTimer *tmr_Close_Box = nullptr;
    QTimer *tmrIDTCID = nullptr; // the caller-ID client's poll timer
    kv::cid::CidServerClient *idtCID = nullptr;
    QTimer *TMR_KTPC = nullptr;
    QTimer *TMR_CHK_PROCESS = nullptr;
    QString GS_CHK_STNO;
    // Branch check pickers of the rider panel (property "Tag" 1 while refilled). They exist from the
    // start so that the loader fills them; hidden until the rider panel hosts them.
    kv::CheckComboBox *cccbBrName = nullptr;
    kv::CheckComboBox *cccbBrCode = nullptr;
    bool bNotice2 = false;

    // Puts a work screen into the board panel (the screens dock themselves in creation order).
    void addWorkScreen(QWidget *screen);
    // Brings a docked work screen to the front.
    void showWorkScreen(QWidget *screen);

    // True when the creation asked the program to end (an update was started).
    bool endRequested() const { return m_endRequested; }

    void FormShow();

    // ---- start-up after the login and the session timers (frm_main_startup.cpp) ----
    // Reads the settings, runs the login and builds what the logged-in console needs, then opens the
    // poll gate. An error is logged and shown; the gate then stays closed.
    void Proc_Initialization();
    // Opens caller-ID device n (1 or 2) as COM_CID_INFO[n-1] says; the serial port's open error, if any.
    QString proc_CallerIdDevice(int n);
    // The caller-ID boxes on the PC and the telephony login (child object, made with the window).
    kv::MainCallerIdDevices *cidDevices = nullptr;
    QStringList GSL_PRT; // installed platform printers; a name's position is its index
    class QSerialPort *CP_CID1 = nullptr;
    class QSerialPort *CP_CID2 = nullptr;
    QTimer *tmrSession = nullptr; // idle logout
    // Logs the idle seconds and ends the session when they reach the keep time.
    void tmrSessionTimer();
    // The housekeeping clock (TMR_CHK_PROCESS): notice sound, companion program, store-status countdown.
    void TMR_CHK_PROCESSTimer();
    // Asks for sound index (see devices/sounds.h).
    void proc_playsound(int iIdx);
    // Prints one order on the receipt printers: sOrdNo the order text (order number, or order number,
    // address, completed count and store name joined by 02), iGubun passed to the server, iPrt the
    // printer 0 to 3 or -1 for every enabled printer.
    void proc_Print(const QString &sOrdNo, int iGubun, int iPrt);
    // "인쇄": the focused order of the live order board on every enabled printer; nothing elsewhere.
    void printFocusedOrder();
    kv::HousekeepingTicker *m_housekeeping = nullptr; // owned; made at the first tick
    // Paints the boards' count labels in the status colours and publishes the map colours.
    void procApplyStatusColor();
    // ---- end of the start-up block ----

    // The reference-list loader (fires once) and its progress step.
    void tmr_InitializationTimer();
    void proc_InitDataReceiveAfter();
    // Re-synchronisation: part type 0 everything that changes during the day, 1 the store side only.
    void proc_ReInitialization(int iPartType);
    // The "동기화" button.
    void btnMainTopRefreshClick();
    // False, after an information box, while an intake or modify window is visible.
    bool func_CheckAccepWindow();
    // Whether an open intake or modify window holds typed work that closing would drop.
    bool func_HasUnsavedIntakeWork() const;
    // "배달&&TAKE": the order board for users of grade 4 or better, else the home page.
    void cxButton5Click();
    // Top-menu button states, the status bar, notices, stored messages, the rider panel's branch lists
    // and the caller-ID server; each is called where the start-up sequence needs it.
    void proc_TopMenuButtonDownFalse(bool bActiveButton);
    void proc_Set_Stat();
    void proc_Notice_Info();
    void proc_Load_Message();
    void procDvryBRSelectAddList();
    void procDvryBRSelectWkCount();
    bool fnc_cid_conf();

    // Server messages (frm_main_messages.cpp): the inbox and compose windows, the poll hook of the order
    // board and the effects of message types.
    void createMessageWindows();
    void proc_CHECK_Message(bool bFirst);
    void procWkMsgSend(int iTag, const QString &sMsg, const QString &sWkCode);
    // "직접입력" of the rider popup: the compose window on that rider, title and body empty.
    void N26Click(const QString &wkCode);
    class MessageSide;
    MessageSide *m_messageSide = nullptr; // child object; made by createMessageWindows

    // ---- Notices and the message to many targets (frm_main_notices.cpp) ----
    // One notice by its message type and sequence number (a notice link of the inbox).
    void procNoticeInfoSeq(const QString &sMsgTypeCd, const QString &sSeqNo, const QString &sViewTypeCd);
    // A ticker entry's click: the article window on that pinned notice.
    void showNoticeArticle(const QString &sSeqNo);
    // The hidden "검색" button of the message tab: the window that sends to many targets.
    void cbtnMessageTargetSearchClick();
    // The toast windows of server messages and the message tab (null before createMessageWindows).
    kv::AlertManager *messageAlerts() const;
    class TMessagePanel *messagePanel() const;
    // ---- end of notices ----

    // Intake services (see mainwindow/storelists.h): reload one store, load one store's goods, add a code.
    void proc_GetStInfo(const QString &stCode);
    void proc_Goods2(const QString &stCode, bool startAfresh);
    void proc_St_Favarity3(const QString &sStCode, bool bClear); // one store's frequent places
    void proc_Add_StNo(const QString &stCode);
    // Orderly shutdown; a non-empty message is logged and shown as an error box first. Ends this process.
    void proc_Close(const QString &message);
    void proc_CreateStruct();
    void proc_DestroyStruct();
    void proc_MakeLogFolders();
    void DeleteOldLogFile();
    void proc_SetUserGubunValue();

    // The persistent server connection and its events.
    void proc_SocketConnect();
    void IdTCPClientConnedted();
    void IdTCPClientDisConnedted();
    void TmrSocketConnRetryTimer();
    // Loads picture index of the window's image list into a picture label (1 caller ID, 2 connected,
    // 3 disconnected).
    void proc_Load_image(int index, class QLabel *target);

    // Process helpers. KillProcess ends other processes of that name (never this one) and returns 1 when
    // the last attempt succeeded, 0 when none matched.
    int KillProcess(const QString &procName);
    bool Func_Process(const QString &procName);
    // Moves the file to the trash; true on success.
    bool func_RecycleFile(const QString &path);
    QString func_FileTimeText(const QString &path);

    // --- Top menu, work screens, side panels and status bar (frm_main_menu.cpp, frm_main_panels.cpp) ---
    QWidget *cxGroupBox1 = nullptr; // the top menu's button box
    class QToolButton *cxButton3 = nullptr, *cxButton1 = nullptr, *btnMainTopPrint = nullptr, *cxButton5 = nullptr,
                      *cxButton14 = nullptr, *btnMainTopProduct = nullptr, *cxButton7 = nullptr,
                      *btnMainTopAdmin = nullptr, *btnMainTopCalculate = nullptr, *btnMainTopWorker = nullptr,
                      *btnMainTopMyInfo = nullptr, *btnMainTopStatistic = nullptr, *btnMainTopWorkControl = nullptr,
                      *btnMainTopRefresh = nullptr, *btnMainTopRemote = nullptr;
    class QStatusBar *DSB_STATUS = nullptr;
    QList<class QLabel *> DSB_STATUS_PANELS; // panels 0..7
    class TSidePanels *ATP_MAIN = nullptr;
    // Builds the top menu, the side panels and the status bar (from the constructor).
    void createDeskFrame();
    void createStatusBarAndPanels();
    // Sets the buttons' rights from the logged-in user (after each login).
    void applyMenuRights();
    // The start-up's rights, once the printers are read: the buttons again, and the side strip.
    void applyStartupRights(bool sidePanels);
    // Status-bar panel 5 (caller-ID state): text on a background (0 white, 1 yellow, 2 red).
    void setDeviceStatus(const QString &text, int colour);
    // Builds the home page's address from the logged-in user and hands it to the home page's browser.
    void loadHomePage();
    void cxButton3Click();
    void cxButton1Click();
    // The incoming-call routine's intake path: opens the first free intake page for the store of the call
    // (tel1 the calling number, tel2 the call's second number).
    void proc_New_Cid(const QString &tel1, const QString &tel2);
    // Every caller-ID source's entry: writes the day's history (a write error is logged and the call still
    // goes on), then a rider's number opens the rider-call popup and anything else the intake path above.
    void proc_New_Cid(const HEADER &call);
    // A call of the history routed again (a double-click on its row): it opens what the call opened, and
    // the history, which already holds it, gets no second line.
    void replayCidCall(const HEADER &call);
    // A call routed: a rider's number opens the rider-call popup, anything else the intake path.
    void routeCidCall(const HEADER &call);
    // Writes a call into the day's caller-ID history (the list on the side panel follows when it is
    // shown); true when the user's rights let calls in at all.
    bool keepCidCall(const HEADER &call);
    // Fills the rider-call popup from the server.
    void proc_GetWkCallInfo(const QString &wkCode);
    // A courier store's call: the first free courier window with the store and the caller's number.
    void openCourierCall(const kv::cid::CallStore &call, const kv::cid::CallPage &opens);
    void btnMainTopPrintClick();
    void cxButton14Click();
    void btnMainTopProductClick();
    void cxButton7Click();
    void btnMainTopAdminClick();
    void btnMainTopCalculateClick();
    void btnMainTopWorkerClick();
    void btnMainTopMyInfoClick();
    void btnMainTopStatisticClick();
    void btnMainTopWorkControlClick();
    void btnMainTopRemoteClick();
    void proc_Load_Main(int iType);
    void procOrderTabVisibleCheck();
    void proc_Ord_Modify(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun, const QString &sNum,
                         const QString &sOrderType, const QString &sShareGroup);
    void proc_Ord_Modify_Quick(const QString &sOrdNo, const QString &sStCd, const QString &sOrdGubun,
                               const QString &sNum);
    // The card slips of an order (gubun "1" live board, "2" past orders): the window does not exist in this
    // console yet, so a stand-in logs and tells.
    void procCardApprList(const QString &ordNo, const QString &gubun);
    // The rider dispatch restriction between a store and a rider, shown modally over the main window.
    void procOrdWorkLimit(const QString &stCode, const QString &wkCode);
    void proc_SubFormClose(int iType);
    // A kept work screen by its gs_CurForm name, created (and docked) on first use.
    QWidget *keptScreen(const QString &name);
    void procUpdateWorkerGrid(bool bClearFlag);
    void procDvryWkCountDisplay();
    void proc_Dvry_List_Init();
    void proc_Dvry_info();
    void proc_Dvry_List_MSG(const QString &sDvryCD, int iIdx);
    int m_processTimerTag = 0; // ticks of TMR_CHK_PROCESS (the store list's refresh second follows it)
    // --- end of the top-menu block ---

    // ---- desk wiring: board hooks, group settings, contracts, re-login (frm_main_desk.cpp) ----
    class DeskPollHooks;
    DeskPollHooks *m_deskPoll = nullptr; // child object; made by installBoardHooks
    // Hands the order board this window's poll hooks (the message poll once its windows exist, the
    // delivery-group information tick) and the click of its group-settings button.
    void installBoardHooks();
    // The contract pages a branch master must sign, after the start-up. False when the session ends.
    bool procCheckContracts();
    // Sends the saved login again and refreshes the user record (the administrator button runs it first).
    void proc_CheckChangeLoginInfo();
    // The order board's "배송그룹설정": the group settings window for the branches ticked on the board.
    void btnDvryGrpSetClick();
    // Loads today's caller-ID history into the side strip's "CID내역" panel.
    void proc_Load_CidLog();
    // ---- end of the desk wiring block ----

    // ---- Money panel reload (frm_main_cash.cpp) ----
    class QLabel *imgRefresh = nullptr; // refresh picture in status panel 2
    QTimer *tmrCash = nullptr;          // one reload after a click, then the panel's mark for a second
    void imgRefreshClick();
    void tmrCashTimer();
    bool cashPanelMarked() const;
    // Queues one load of the user's balance on the connection (never waits); its reply writes panel 3.
    void reloadBalance();
    // ---- end of the money panel block ----

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    // The list loaders (see mainwindow/reflists.h).
    void proc_syscode();
    void procO3List();
    void procPTList();
    void proc_HdList();
    void proc_BrList();
    void proc_Dvry_Out_List();
    void proc_StList();
    void proc_Goods_group();
    class LoaderSide;
    void createLoaderSide();
    void destroyLoaderSide();
    void askKeepTime();
    void createModifyWindows();
    void createIntakeWindows();
    void destroyStartupParts();
    LoaderSide *m_loaderSide = nullptr; // owned; made and freed in frm_main_loader.cpp
    class CashSide;
    CashSide *m_cashSide = nullptr; // child object
    void createCashRefresh();
    bool m_showQueued = false;
    bool m_endRequested = false;
    bool m_closing = false;
    bool m_reconnecting = false;
};

extern TFRM_MAIN *FRM_MAIN;
