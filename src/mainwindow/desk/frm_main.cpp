#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/deskwiring.h"
#include "mainwindow/devices/maincid.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "devices/channels.h"
#include "devices/cidserver.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/syshelpers.h"
#include "orders/board/frm_ord.h"
#include "platform/fonts.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "session/login/mainlife.h"
#include "session/login/updatecheck.h"
#include "session/settings/settings.h"
#include "widgets/snapshot.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QTcpSocket>
#include <QThread>

#include <exception>

TFRM_MAIN *FRM_MAIN = nullptr;

namespace kv {
kv::Hook<bool()> loginHook{"desk.login"};
} // namespace kv

namespace {

QTimer *makeTimer(QObject *parent, const char *name, int interval)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(interval);
    return t;
}

// Closes and frees the receipt printers' channels (serial, network socket, system printer, parallel port).
void closePrinterChannels()
{
    for (TPRINT_SET &p : PRINT_SET)
        kv::devices::closePrinterChannel(p);
}

QString programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// The shared order containers, rider lists and filter selections of a run (made empty at creation and
// at shutdown).
void emptyOrderContainers()
{
    go_A1Orders.clear();
    gsl_A1OrdNo.clear();
    go_ViewOrders.clear();
    gsl_WkOrdChanged.clear();
    gsl_WkRefresh.clear();
    gsl_WkPosChange.clear();
    gsl_OrdChangeMulti.clear();
    gsl_SelBrCode.clear();
    gsl_SelDvryTypeCd.clear();
    gsl_SelStCode.clear();
    gsl_SelBrStCode.clear();
    gsl_SelPathCd.clear();
    gsl_SelPosTypeCd.clear();
    gsl_BrStCode.clear();
    gsl_BrStShortName.clear();
    gsl_BrStName.clear();
    MY_WORKER = TMyWorkerArray{};
}

// The reference code lists that the login and the reference loads fill.
void emptyCodeLists()
{
    gsl_HdNo.clear();
    gsl_StNo.clear();
    gsl_BrCode.clear();
    gsl_BrCode2.clear();
    gsl_O3Flag1.clear();
    gsl_O3Flag2.clear();
    gsl_O3Flag3.clear();
    gsl_StTelNo.clear();
    gsl_WkTelNo.clear();
}

// The two order-batch queues the poll hands to the order threads.
void emptyOrderBatchQueues()
{
    {
        QMutexLocker a1(&gmx_A1Queue);
        gsl_A1Queue.clear();
    }
    {
        QMutexLocker a3(&gmx_A3Queue);
        gsl_A3Queue.clear();
    }
}

} // namespace

TFRM_MAIN::TFRM_MAIN(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FRM_MAIN"));
    pnlMainBoard = new QStackedWidget(this);
    pnlMainBoard->setObjectName(QStringLiteral("pnlMainBoard"));
    setCentralWidget(pnlMainBoard);
    resize(1280, 800);

    TmrSocketConnRetry = makeTimer(this, "TmrSocketConnRetry", 2000);
    connect(TmrSocketConnRetry, &QTimer::timeout, this, &TFRM_MAIN::TmrSocketConnRetryTimer);
    tmr_Initialization = makeTimer(this, "tmr_Initialization", 200);
    tmr_Initialization->setSingleShot(true);
    connect(tmr_Initialization, &QTimer::timeout, this, &TFRM_MAIN::tmr_InitializationTimer);
    tmr_Close_Box = makeTimer(this, "tmr_Close_Box", 1500);
    idtCID = new kv::cid::CidServerClient(this);
    tmrIDTCID = idtCID->timer();
    TMR_KTPC = makeTimer(this, "TMR_KTPC", 1000);
    cidDevices = new kv::MainCallerIdDevices(this);
    TMR_CHK_PROCESS = makeTimer(this, "TMR_CHK_PROCESS", 1000);
    tmrSession = makeTimer(this, "tmrSession", 1000);
    connect(tmrSession, &QTimer::timeout, this, &TFRM_MAIN::tmrSessionTimer);
    connect(TMR_CHK_PROCESS, &QTimer::timeout, this, &TFRM_MAIN::TMR_CHK_PROCESSTimer);
    kv::desk::addHousekeepingHooks(this, kv::housekeepingHooks());
    kv::setCloseBoxTimer(tmr_Close_Box);
    // The server's forced end arrives in the middle of a request: close once that request has unwound,
    // never from inside it, because closing frees the connection the request is still using.
    kv::closeMainWindowHook = [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); };
    createLoaderSide();
    createDeskFrame();

    FormCreate();
}

TFRM_MAIN::~TFRM_MAIN()
{
    destroyLoaderSide();
    destroyStartupParts();
    kv::desk::removeHousekeepingHooks(kv::housekeepingHooks());
    kv::closeMainWindowHook = nullptr;
    kv::setCloseBoxTimer(nullptr);
    kv::settings::closeSettingsFile();
}

void TFRM_MAIN::addWorkScreen(QWidget *screen)
{
    pnlMainBoard->addWidget(screen);
}

void TFRM_MAIN::showWorkScreen(QWidget *screen)
{
    pnlMainBoard->setCurrentWidget(screen);
}

void TFRM_MAIN::FormCreate()
{
    try {
        // Fonts: registered with this application from the program folder, every start.
        kv::platform::fonts().install(kv::consoleFontFiles());

        kv::applyEditionStrings();
        gs_Version = QStringLiteral("1.3.01");
        USER_INFO.GUBUN_MODE = USER_INFO.GUBUN.str();
        gs_EnvIniName = gs_ProductId + QStringLiteral("_env.ini");
        gs_BuildStamp = kv::fileTimeText(QCoreApplication::applicationFilePath());
        gs_Sep = QStringLiteral("\u2502");
        go_FmtSet = kv::FormatSettings{};
        gb_Connected = false;
        gi_IdleSendCount = 0;
        gs_LangCode = QStringLiteral("0001");
        proc_SetLanguage();

        gb_PollGate = false;
        setWindowTitle(kv::currentEdition().windowCaption);
        QCoreApplication::setApplicationName(gs_ProductId);
        QCoreApplication::processEvents();
        QThread::msleep(10);

        // Installed, the user's own program folder is made at the first start and gets the shipped
        // defaults it lacks; run from a build there is nothing to copy.
        const kv::ProgramLayout layout = kv::programLayout();
        const kv::FolderPreparation folder = kv::prepareProgramFolder(layout);
        const QDate today = kv::platform::clock().now().date();
        kv::setProgramPaths(today);
        QDir().mkpath(gs_GoodsPath);
        QDir().mkpath(gs_ImgPath);
        // The log folders too, so that the first start's lines below are not lost.
        proc_MakeLogFolders();

        proc_WriteLog(QStringLiteral("---------- START PROGRAM ") + gs_ProductId + QStringLiteral(" ----------"));
        proc_WriteLog(QStringLiteral("Program Main FormCreate"));
        proc_WriteLog(QStringLiteral("Program Version Info : ") + gs_Version);

        // The update check comes after the first log lines, so that a slow or silent update host shows
        // in the log; it is bounded, so it never holds the start for long.
        if (func_CheckUpdate() && kv::handOverUpdate(layout)) {
            QThread::msleep(100);
            m_endRequested = true;
            // Only this copy ends; another operator's running copy stays.
            kv::platform::processes().endThisProcess(0);
            return;
        }
        kv::logProgramFolder(layout, folder);

        kv::settings::openSettingsFile();
        GS_CHK_STNO.clear();

        proc_MakeLogFolders();
        DeleteOldLogFile();

        proc_CreateStruct();
        gi_MessageTicks = 5;
        gi_DvryInfoTicks = 10;

        emptyCodeLists();
        emptyOrderBatchQueues();
        gi_MsgPollTick = -1;
        gi_DvryInfoTick = -1;
        gb_WorkControl = false;
        gb_WorkControl2 = false;
        gb_WorkControlO = false;
        gb_HasDeliveryStore = false;
        gb_HasCourierStore = false;
    } catch (const std::exception &e) {
        func_ShowMsg(QStringLiteral("frmMain[FormCreate]:") + QString::fromLocal8Bit(e.what()), QStringLiteral("I"));
    }

    kv::applyBrowserEmulation(programFileName());
    kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
    proc_WriteLog(QStringLiteral("NEW LOG : Form Create END"));
}

void TFRM_MAIN::proc_CreateStruct()
{
    emptyOrderContainers();
    gsl_AreaName = kv::regionWords();
}

void TFRM_MAIN::proc_DestroyStruct()
{
    emptyOrderContainers();
    gsl_AreaName.clear();
}

void TFRM_MAIN::proc_MakeLogFolders()
{
    QDir().mkpath(gs_LogPath);
    QDir().mkpath(gs_CidPath);
}

void TFRM_MAIN::DeleteOldLogFile()
{
    try {
        kv::pruneLogFolder(gs_LogPath, kv::platform::clock().now().date());
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("procedure DeleteOldLogFile Exception Err ") + QString::fromLocal8Bit(e.what()));
    }
}

void TFRM_MAIN::proc_SetUserGubunValue()
{
    kv::applyServerModeDefaults();
}

void TFRM_MAIN::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up runs modal windows; let the show itself finish first.
    if (!m_showQueued && !event->spontaneous()) {
        m_showQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_showQueued = false;
            FormShow();
        });
    }
}

void TFRM_MAIN::FormShow()
{
    if (Tag == 99) {
        close();
        return;
    }
    if (Tag == 1)
        return;
    Tag = 0;
    Proc_Initialization();
}

void TFRM_MAIN::closeEvent(QCloseEvent *event)
{
    // Closing the console over typed work of an intake page asks first; "아니오" keeps it running.
    if (!m_closing && func_HasUnsavedIntakeWork() && !kv::confirmDiscardChanges()) {
        event->ignore();
        return;
    }
    proc_WriteLog(QStringLiteral("FormClose"));
    Tag = 99;
    proc_Close(QString());
    event->accept();
}

void TFRM_MAIN::proc_Close(const QString &message)
{
    if (m_closing)
        return;
    m_closing = true;
    try {
        proc_FreeTcpClient(go_TcpClient);
        idtCID->disconnectFromServer();

        if (FRM_ORD) {
            FRM_ORD->TMR_PASS_TIME->stop();
            FRM_ORD->TMR_SEARCH->stop();
        }
        for (QTimer *t :
             {TmrSocketConnRetry, tmr_Initialization, tmr_Close_Box, tmrIDTCID, TMR_KTPC, TMR_CHK_PROCESS, tmrSession})
            t->stop();

        ST_LIST.clear();
        emptyCodeLists();

        if (FRM_ORD) {
            FRM_ORD->AWP_CID_STAT->setVisible(false);
            FRM_ORD->AWP_WS_STAT->setVisible(false);
        }

        closePrinterChannels();

        emptyOrderBatchQueues();
        proc_DestroyStruct();

        KillProcess(QStringLiteral("WK_VIEW.exe"));

        if (!message.isEmpty()) {
            proc_WriteLog(QStringLiteral("Proc Close KillProcess Message:") + message + QStringLiteral("\r\n"));
            func_ShowMsg(message, QStringLiteral("E"));
        }
        proc_WriteLog(QStringLiteral("Proc Close KillProcess Before\r\n"));
        kv::settings::closeSettingsFile();
    } catch (const std::exception &) {
        proc_WriteLog(QStringLiteral("TFRM_MAIN Except"));
    }
    // Only this process ends: a second copy of the console is allowed and stays.
    kv::platform::processes().endThisProcess(0);
}

int TFRM_MAIN::KillProcess(const QString &procName)
{
    return kv::platform::processes().terminateByName(procName) ? 1 : 0;
}

bool TFRM_MAIN::Func_Process(const QString &procName)
{
    return kv::platform::processes().isRunning(procName);
}

bool TFRM_MAIN::func_RecycleFile(const QString &path)
{
    return QFile::moveToTrash(path);
}

QString TFRM_MAIN::func_FileTimeText(const QString &path)
{
    return kv::fileTimeText(path);
}
