// The start-up after the login: settings, login, devices, printer channels, intake windows, menu rights,
// the poll gate, the keep time and the delivery groups, in that order.

#include "courier/frm_accept_quick.h"
#include "devices/callerid.h"
#include "devices/channels.h"
#include "devices/devicerules.h"
#include "devices/sounds.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/services.h"
#include "foundation/system/syshelpers.h"
#include "intake/page/frm_accept.h"
#include "mainwindow/desk/deskwiring.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/desk/frm_progress.h"
#include "mainwindow/desk/sidepanels.h"
#include "mainwindow/devices/maincid.h"
#include "mainwindow/settings/frm_session_time_set.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "platform/idle.h"
#include "platform/processes.h"
#include "session/desk/housekeeping.h"
#include "session/lists/statuscolours.h"
#include "session/login/sessionidle.h"
#include "session/login/startup.h"
#include "session/settings/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPort>

#include <exception>
#include <stdexcept>

namespace {

// Colours passed to setDeviceStatus: yellow for a device that is in use or opened, red for one
// that failed, white with an empty text when no extension is in use.
enum StatusColour
{
    White = 0,
    Yellow = 1,
    Red = 2
};

} // namespace

// Runs once per start-up, and each step may rely on those above it. It ends early when the login
// is left or a contract check fails. An exception in any step goes to the catch below, which skips
// the rest but undoes nothing: if a printer channel throws, for example, the windows made so far
// stay, while the poll gate is not opened here.
void TFRM_MAIN::Proc_Initialization()
{
    proc_WriteLog(QStringLiteral("NEW LOG : Initialize Start"));
    try {
        kv::startup::remoteSupportLink(kv::startup::remoteSupportClient(func_Is64BitOS()));
        kv::IniFile &ini = kv::settings::settingsFile();
        GSL_PRT = kv::devices::installedPrinterNames();
        kv::settings::WindowSettings window;
        kv::settings::readBeforeLogin(ini, window);
        // The board reads its own distance slider with its grid layout (loadGrid below).
        if (ATP_MAIN)
            ATP_MAIN->setStoreColumns(window.mainStatusTel, window.mainStatusAccount, window.mainStatusWkDay);
        // The login request carries the machine id, so it is formed before the login.
        USER_INFO.MC = kv::startup::machineId();

        proc_WriteLog(QStringLiteral("NEW LOG : Try Login Start"));
        if (!kv::loginHook)
            kv::reportMissingService(QStringLiteral("desk.login"));
        else if (!kv::loginHook()) {
            proc_WriteLog(QStringLiteral("NEW LOG : Try Main Form Terminate"));
            // Leaving the login window without a login ends this copy of the console only.
            Tag = 99;
            proc_Close(QString());
            return;
        }
        Tag = 1;
        proc_WriteLog(QStringLiteral("NEW LOG : Try Login End"));
        proc_WriteLog(QStringLiteral("NEW LOG : Bring and Setting Config Data"));

        gsl_SelBrCode = kv::settings::readCheckedBranches(ini, USER_INFO.HD.str(), USER_INFO.BR.str());
        if (CID_INFO.Use_yn.str() == QLatin1String("1"))
            setDeviceStatus(QStringLiteral("내선:") + CID_INFO.NaeSun.str(), Yellow);
        else
            setDeviceStatus(QString(), White);

        QCoreApplication::processEvents();
        // A progress window that already exists is reused. One made here gets this window as its
        // parent, and the later close calls test that parent, so a window belonging to someone
        // else is left open.
        if (!FRM_PROGRESS)
            FRM_PROGRESS = new TFRM_PROGRESS(this);
        FRM_PROGRESS->centre();
        FRM_PROGRESS->show();
        FRM_PROGRESS->raise();
        FRM_PROGRESS->ADV_PROGRESS->setPosition(0);
        // The work below blocks the event loop, so pending events are handled now; otherwise the
        // progress window might not be painted before the work begins.
        QCoreApplication::processEvents();

        gs_Old_Data.clear();
        if (FRM_ORD)
            proc_Load_image(1, FRM_ORD->CIG_CID);
        if (CID_KT_INFO.Use_yn.str() == QLatin1String("1"))
            cidDevices->telephony().func_Kt_Login();

        createModifyWindows();
        proc_InitDataReceiveAfter();
        proc_WriteLog(QStringLiteral("NEW LOG : Initialize Timer On"));
        tmr_Initialization->start();

        kv::callService(kv::startup::hooks().loadGrid, "startup.loadGrid");
        proc_WriteLog(QStringLiteral("NEW LOG : Load Grid Setting End"));

        // The settings of line n must be read before the line is opened, because
        // proc_CallerIdDevice takes type, port name and speed from the record. Lines count from 1,
        // records from 0: n = 2 uses COM_CID_INFO[1].
        for (int n = 1; n <= 2; ++n) {
            kv::settings::readCallerIdDevice(ini, n);
            proc_CallerIdDevice(n);
        }
        proc_WriteLog(QStringLiteral("NEW LOG : CID Setting End"));
        proc_InitDataReceiveAfter();

        // Four printers, with sections Print1 to Print4 and records PRINT_SET[0] to PRINT_SET[3].
        // GSL_PRT was filled at the top of the method, so the list of installed printers is ready
        // here.
        for (int n = 1; n <= 4; ++n) {
            kv::settings::readPrinter(ini, n);
            // Passes on whether the RAGE key exists at all, which its value alone could not tell:
            // a missing key and an empty one may read the same.
            const bool portKey = ini.ValueExists(QStringLiteral("Print%1").arg(n), QStringLiteral("RAGE"));
            kv::devices::openPrinterChannel(n, PRINT_SET[static_cast<std::size_t>(n - 1)], GSL_PRT, portKey);
        }
        proc_InitDataReceiveAfter();
        proc_WriteLog(QStringLiteral("NEW LOG : Print Setting End"));

        createIntakeWindows();

        // Comes after the printer loop because func_AnyPrintSetUsed() is one of its inputs, and
        // the printer settings have been read by then.
        const kv::startup::MenuRights rights = kv::startup::menuRights(USER_INFO, func_AnyPrintSetUsed());
        kv::callService(kv::startup::hooks().applyMenuRights, "startup.applyMenuRights", rights);
        if (FRM_ORD)
            FRM_ORD->groupButtons()->setGroupSettingsShown(rights.groupSettings);
        proc_InitDataReceiveAfter();
        // An installed hook replaces the built-in filling completely; the two are not run
        // together.
        if (kv::startup::hooks().prepareSidePanels)
            kv::startup::hooks().prepareSidePanels();
        else if (ATP_MAIN) {
            ATP_MAIN->fillStoreStatusBranches(USER_INFO.USER_TYPE_CD.str(), USER_INFO.HD.str());
            ATP_MAIN->prepareRiderPanel(USER_INFO.USER_TYPE_CD.str());
        }
        proc_InitDataReceiveAfter();
        installBoardHooks();

        // From here on the order board's one-second timer polls.
        gb_PollGate = true;
        // While tmr_Initialization is still active the progress window stays open, even though the
        // gate is already set.
        if (FRM_PROGRESS && FRM_PROGRESS->parent() == this && !tmr_Initialization->isActive())
            FRM_PROGRESS->close();
        proc_WriteLog(QStringLiteral("NEW LOG : Bring and Setting Config Data End"));

        // With a hook installed, only user type "5000" is checked and start-up goes on whatever
        // the hook does. Without one, procCheckContracts() is asked for every user type, and false
        // ends start-up here, before the session timer is started.
        if (kv::startup::hooks().checkContracts) {
            if (USER_INFO.USER_TYPE_CD.str() == QLatin1String("5000"))
                kv::startup::hooks().checkContracts();
        } else if (!procCheckContracts()) {
            return; // an unsigned contract ended the session
        }

        // The keep time is stored per user ID. An empty value means none has been chosen, so the
        // user is asked. The timer starts only afterwards, because each of its ticks compares the
        // idle time with gs_SessionKeepTime.
        gs_SessionKeepTime = kv::settings::readSessionKeepTime(ini, USER_INFO.ID);
        if (gs_SessionKeepTime.isEmpty())
            askKeepTime();
        tmrSession->start();

        const QString type = USER_INFO.USER_TYPE_CD.str();
        // Only the first character of the type counts, so "5000" loads the delivery groups, as
        // does any type starting with 7; other users skip the step.
        if (type.startsWith(QLatin1Char('5')) || type.startsWith(QLatin1Char('7'))) {
            if (kv::startup::hooks().loadDeliveryGroups)
                kv::startup::hooks().loadDeliveryGroups();
            else
                proc_Dvry_List_Init();
        }
        proc_WriteLog(QStringLiteral("NEW LOG : Initialize end"));
    } catch (...) {
        // Without this box the console would look logged in while its board never polls.
        const QString text = QStringLiteral("frmMain[Proc_Initialization]:") + kv::currentExceptionText();
        proc_WriteLogFile(text, gs_LogFile);
        proc_WriteLog(text);
        if (FRM_PROGRESS && FRM_PROGRESS->parent() == this)
            FRM_PROGRESS->close();
        func_ShowMsg(text, QStringLiteral("E"));
    }
}

// Lets the user choose the keep time, through the hook when there is one and otherwise through the
// modal dialog.
void TFRM_MAIN::askKeepTime()
{
    if (kv::startup::hooks().askKeepTime) {
        kv::startup::hooks().askKeepTime();
        return;
    }
    TfrmSessionTimeSet *w = frmSessionTimeSet;
    // Ownership is settled before the dialog is created: one that already existed is borrowed and
    // left alive, and only one made here is deleted after exec().
    const bool own = !w;
    if (own)
        w = new TfrmSessionTimeSet(this);
    w->exec();
    if (own)
        delete w;
}

// Fills one ordinary slot (0) and one courier slot (1) for changing existing orders. A filled slot
// is left as it is, marks included. The intake desk looks for the opened order in exactly these
// two slots, so the indexes must stay in step with it. The windows have no parent;
// destroyStartupParts() frees them.
void TFRM_MAIN::createModifyWindows()
{
    if (!FRM_MOD_LIST[0]) {
        FRM_MOD_LIST[0] = new TFRM_ACCEPT;
        FRM_MOD_LIST[0]->GI_GUBUN = 1;
        FRM_MOD_LIST[0]->Tag = 0;
    }
    if (!FRM_MOD_QUICK[1]) {
        FRM_MOD_QUICK[1] = new TFRM_ACCEPT_QUICK;
        FRM_MOD_QUICK[1]->GI_GUBUN = 1;
        FRM_MOD_QUICK[1]->Tag = 0;
    }
}

// Makes the ten windows for new orders, five ordinary and five courier. Unlike in
// createModifyWindows(), a reused window also gets its GI_GUBUN and Tag set again.
void TFRM_MAIN::createIntakeWindows()
{
    for (int i = 0; i < 5; ++i) {
        // A reference to the array element, so the new window is stored in the list and not in a
        // local copy.
        auto &slot = FRM_ACP_LIST[static_cast<std::size_t>(i)];
        if (!slot)
            slot = new TFRM_ACCEPT;
        slot->GI_GUBUN = 0;
        slot->Tag = i;
    }
    proc_InitDataReceiveAfter();
    proc_WriteLog(QStringLiteral("NEW LOG : Order Accept create End"));
    // The courier windows take slots 5 to 9 (pages 6 to 10 of the intake host).
    for (int i = 5; i < 10; ++i) {
        auto &slot = FRM_ACP_QUICK[static_cast<std::size_t>(i)];
        if (!slot)
            slot = new TFRM_ACCEPT_QUICK;
        slot->GI_GUBUN = 0;
        // Courier tags are one above the slot, ordinary tags equal it: slots 0 to 4 carry 0 to 4,
        // slots 5 to 9 carry 6 to 10, and no window carries 5.
        slot->Tag = i + 1;
    }
    proc_InitDataReceiveAfter();
    proc_WriteLog(QStringLiteral("NEW LOG : Quick Accept create End"));
}

// Opens caller-ID line n, which must be 1 or 2, from its record. The text returned is the error of
// a serial port that did not open. Every other outcome returns an empty string, including a failed
// library or a missing control, so an empty result does not prove that the line works; the device
// status shows that.
QString TFRM_MAIN::proc_CallerIdDevice(int n)
{
    TCOM_CID_INFO &r = COM_CID_INFO[static_cast<std::size_t>(n - 1)];
    // What the slot held of a call before it was reopened (perhaps of another kind, or at another speed)
    // is no start of the next call: read on with the new device's bytes it would make a number up.
    r.GSRead.clear();
    if (r.Use_yn.str() != QLatin1String("1"))
        return QString();
    // A reference to the member pointer: the port made below is kept in CP_CID1 or CP_CID2 and
    // used again on the next call. Its parent is this window, which deletes it.
    QSerialPort *&port = n == 1 ? CP_CID1 : CP_CID2;
    const QString comName = r.COMNAME.str();
    if (r.iType == 0 || r.iType == 1) {
        if (!port) {
            port = new QSerialPort(this);
            port->setObjectName(n == 1 ? QStringLiteral("CP_CID1") : QStringLiteral("CP_CID2"));
        }
        QString error;
        if (kv::devices::openSerialPort(*port, comName, r.Rate.str(), &error)) {
            setDeviceStatus(QStringLiteral("CID:") + comName, Yellow);
            cidDevices->attachSerial(n, port);
        } else {
            // A serial failure leaves Use_yn at "1", so a later call tries the port again. The
            // port object is closed but kept.
            proc_WriteLog(QStringLiteral("CID_CONN[%1][").arg(n) + comName + QStringLiteral("]:") + error);
            setDeviceStatus(QStringLiteral("CID:") + comName, Red);
            port->close();
            return error;
        }
    } else if (r.iType == 2 || r.iType == 3) {
        // Turns the line off in the record and in the settings file, for n = 2 under COMCID2 /
        // USE. Later calls then stop at the Use_yn test above until the line is switched on again.
        auto switchOff = [&] {
            r.Use_yn = QStringLiteral("0");
            kv::settings::settingsFile().WriteString(QStringLiteral("COMCID%1").arg(n), QStringLiteral("USE"),
                                                     QStringLiteral("0"));
            setDeviceStatus(QStringLiteral("CID:실패"), Red);
        };
        kv::devices::CallerIdLibrary &lib = kv::devices::callerIdLibrary();
        // The library must be loaded before a device can be opened through it; a failure at either
        // stage switches the line off.
        if (!lib.LoadSetDll(this)) {
            proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID]:DLL초기화에 실패하였습니다."));
            switchOff();
            return QString();
        }
        proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID]:성공적으로 DLL을 초기화 하였습니다"));
        if (lib.SeeID4Open(kv::devices::callerIdDeviceNumber(comName))) {
            proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID][") + comName + QStringLiteral("]):오픈 성공"));
            setDeviceStatus(QStringLiteral("CID:") + comName, Yellow);
        } else {
            proc_WriteLog(QStringLiteral("CID_CONN[SEE-ID][") + comName + QStringLiteral("]):오픈 실패"));
            switchOff();
        }
    } else if (r.iType == 4 && !kv::devices::multiLineControl().available()) {
        // The multi-line control is a component of the maker's Windows driver: without it no call arrives.
        proc_WriteLog(QStringLiteral("CID_CONN[SUNPO]: the multi-line control is not available on this PC"));
        setDeviceStatus(QStringLiteral("CID:실패"), Red);
    }
    return QString();
}

// Deletes the housekeeping ticker and the parentless intake and modify windows. The loops go by
// reference to the pointer, so the array slots themselves become null: a second run finds nothing
// to delete, and the create methods would fill the slots anew.
void TFRM_MAIN::destroyStartupParts()
{
    delete m_housekeeping;
    m_housekeeping = nullptr;
    for (TFRM_ACCEPT *&w : FRM_ACP_LIST) {
        delete w;
        w = nullptr;
    }
    for (TFRM_ACCEPT *&w : FRM_MOD_LIST) {
        delete w;
        w = nullptr;
    }
    for (TFRM_ACCEPT_QUICK *&w : FRM_ACP_QUICK) {
        delete w;
        w = nullptr;
    }
    for (TFRM_ACCEPT_QUICK *&w : FRM_MOD_QUICK) {
        delete w;
        w = nullptr;
    }
}

// Each tick logs the idle seconds and logs the user out once they exceed what the keep time
// allows.
void TFRM_MAIN::tmrSessionTimer()
{
    const quint32 idle = kv::platform::idleTime().idleSeconds();
    proc_WriteLog(QString::number(idle));
    if (kv::session::idleExpired(idle, gs_SessionKeepTime)) {
        // Stopped before closing, so no further tick can start a second logout while proc_Close is
        // still at work.
        tmrSession->stop();
        proc_Close(QStringLiteral("로그인 유지시간이 만료되어 로그아웃 되었습니다."));
    }
}

void TFRM_MAIN::proc_playsound(int iIdx)
{
    // Handles waiting events, such as repaints, before the sound starts. Other handlers may
    // therefore run inside this call.
    QCoreApplication::processEvents();
    kv::devices::proc_playsound(iIdx);
}

void TFRM_MAIN::TMR_CHK_PROCESSTimer()
{
    // Stopped while it works, so a slow tick never overlaps the next.
    TMR_CHK_PROCESS->stop();
    // The hooks were installed when the window was made (frm_main.cpp).
    if (!m_housekeeping)
        m_housekeeping = new kv::HousekeepingTicker(kv::housekeepingHooks());
    m_housekeeping->tick();
    // Copies the ticker's tag after each tick, so this member always shows the state the last tick
    // left.
    m_processTimerTag = m_housekeeping->tag();
    TMR_CHK_PROCESS->start();
}

void TFRM_MAIN::procApplyStatusColor()
{
    kv::applyStatusColours(gs_IniFile);
}
