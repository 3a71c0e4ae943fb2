/*
 * Runs the login from the modal window to the opened connection. func_Login shows a TfrmLogin
 * prepared by bindLoginWindow, whose login button calls proc_Login for each attempt. proc_Login
 * sends the contents of USER_INFO, checks the reply step by step, fills the session globals, asks
 * for the verifications and only then opens the connection. Steps that belong to other windows go
 * through the replaceable Hooks, which live in one static object. The main window's Tag is 99
 * while no login is complete and becomes 0 on success.
 */
#include "mainwindow/login/login.h"

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/endpoint_finder.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/services.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/twoletter.h"
#include "mainwindow/desk/frm_main.h"
#include "mainwindow/login/frm_ad.h"
#include "mainwindow/login/frm_login.h"
#include "mainwindow/login/frm_pwchange.h"
#include "mainwindow/login/frm_verify.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/systemtime.h"
#include "session/login/login_logic.h"
#include "session/login/mainlife.h"
#include "session/messages/messages_poll.h"

#include <QDialog>

namespace kv::login {

namespace {

QString g_savedLoginSend;

void defaultSetUserGubunValue()
{
    kv::applyServerModeDefaults();
}

void defaultSocketConnect()
{
    // An existing client is kept, so calling this again neither replaces the client nor connects a
    // second time.
    if (go_TcpClient)
        return;
    proc_CreateTcpClient(go_TcpClient);
    func_ConnectServer(go_TcpClient, gs_ServerHost, gi_ServerPort, 10000);
}

void defaultOpenPasswordChange(const QString &code)
{
    if (!frmPasswordChage)
        frmPasswordChage = new TfrmPasswordChage(nullptr);
    // exec() runs an event loop, so the window to delete is remembered here instead of being read
    // from the global afterwards.
    TfrmPasswordChage *w = frmPasswordChage;
    w->setTypeCode(code);
    w->exec();
    delete w;
}

// The verification windows open over the login window, which stays on top: they are its transient
// windows so that no window manager can put them behind it.
bool defaultVerifyPhone()
{
    if (!FRM_AUTH_PHONE)
        FRM_AUTH_PHONE = new TFRM_AUTH_PHONE(frmLogin);
    TFRM_AUTH_PHONE *w = FRM_AUTH_PHONE;
    // Only Accepted counts as verified; closing or cancelling the window returns false and thereby
    // fails the attempt in proc_Login.
    const bool ok = w->exec() == QDialog::Accepted;
    delete w;
    return ok;
}

bool defaultRegisterDevice()
{
    if (!FRM_REG_DEVICE)
        FRM_REG_DEVICE = new TFRM_REG_DEVICE(frmLogin);
    TFRM_REG_DEVICE *w = FRM_REG_DEVICE;
    const bool ok = w->exec() == QDialog::Accepted;
    delete w;
    return ok;
}

Hooks defaultHooks()
{
    Hooks h;
    h.setUserGubunValue = defaultSetUserGubunValue;
    h.socketConnect = defaultSocketConnect;
    h.openPasswordChange = defaultOpenPasswordChange;
    h.verifyPhone = defaultVerifyPhone;
    h.registerDevice = defaultRegisterDevice;
    // applyBoardRights and playLoginSound reach the main window: the program installs them.
    return h;
}

Hooks &hooksStorage()
{
    // Built on the first call, so it does not depend on the order in which globals are
    // initialised. resetHooks assigns into this same object, so references handed out by hooks()
    // stay valid.
    static Hooks h = defaultHooks();
    return h;
}

// Updates USER_SET even when there is no settings file, so the choices still hold for this run. ID
// and PW are written in both cases; the second argument of textToLetterPairs, 0 when the box is
// ticked and 1 when not, tells the two apart.
void saveRememberChoices(const RememberChoices &remember)
{
    const bool saveId = remember.saveId;
    const bool savePw = remember.savePw;
    USER_SET.SaveId = saveId ? QStringLiteral("Y") : QStringLiteral("N");
    USER_SET.SavePw = savePw ? QStringLiteral("Y") : QStringLiteral("N");
    if (!go_IniFile)
        return;
    const QString user = QStringLiteral("USER");
    go_IniFile->WriteString(user, QStringLiteral("SAVEID"), USER_SET.SaveId);
    go_IniFile->WriteString(user, QStringLiteral("ID"), kv::textToLetterPairs(USER_INFO.ID, saveId ? 0 : 1));
    go_IniFile->WriteString(user, QStringLiteral("SAVEPW"), USER_SET.SavePw);
    go_IniFile->WriteString(user, QStringLiteral("PW"), kv::textToLetterPairs(USER_INFO.PW, savePw ? 0 : 1));
}

// Reads gs_ServerLoginTime, so proc_Login must have stored the reply's time first. An unreadable
// time is logged, while an empty result without the invalid flag means there is nothing to set. A
// refusal by the system is logged too and does not stop the login.
void setClockFromServer()
{
    bool invalid = false;
    const auto wanted = wantedUtcClock(gs_ServerLoginTime, kv::platform::clock().now(), &invalid);
    if (invalid) {
        proc_WriteLog(QStringLiteral("LN02_01_V02 server time unreadable: ") + gs_ServerLoginTime);
        return;
    }
    if (!wanted)
        return;
    if (!kv::platform::systemTime().setUtc(*wanted))
        proc_WriteLog(QStringLiteral("System clock not set (wanted UTC ") +
                      wanted->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(")"));
}

// Takes a snapshot of the globals, so the ID and password must already be in USER_INFO when an
// attempt starts.
LoginRequest currentRequest()
{
    LoginRequest r;
    r.id = USER_INFO.ID;
    r.password = USER_INFO.PW;
    r.machineId = USER_INFO.MC;
    r.osMajor = func_GetOsMajorVersion();
    r.gubunMode = USER_INFO.GUBUN_MODE;
    r.version = gs_Version;
    r.buildStamp = buildStamp();
    r.editionCode = gs_EditionCode;
    return r;
}

} // namespace

Hooks &hooks()
{
    return hooksStorage();
}

void resetHooks()
{
    hooksStorage() = defaultHooks();
}

QString savedLoginSend()
{
    return g_savedLoginSend;
}

void installLoginHook()
{
    kv::loginHook = [] { return func_Login(); };
}

void bindLoginWindow(TfrmLogin &window)
{
    LoginWindowStart start;
    // The ID is trimmed, but the password is passed on unchanged, because spaces may belong to it.
    start.id = USER_INFO.ID.trimmed();
    start.pw = USER_INFO.PW;
    start.remember.saveId = USER_SET.SaveId == "Y";
    start.remember.savePw = USER_SET.SavePw == "Y";
    start.testServer = USER_INFO.GUBUN == "T";
    window.load(start);
    // Captures nothing: the choices come in as an argument and everything else is read from
    // globals at the moment of the click, so a server mode changed in the window takes effect. The
    // returned result tells the window whether the attempt completed.
    window.setAttempt([](const RememberChoices &remember) {
        kv::callService(hooks().setUserGubunValue, "login.setUserGubunValue");
        if (go_IniFile)
            go_IniFile->WriteString(QStringLiteral("USER"), QStringLiteral("GUBUN"), USER_INFO.GUBUN);
        return proc_Login(true, remember);
    });
}

} // namespace kv::login

using namespace kv::login;

// The attempts run inside exec(), so the session globals are already filled when it returns. An
// exception is logged and leaves completed false, which the caller sees as a login that was given
// up.
bool func_Login()
{
    if (FRM_MAIN)
        FRM_MAIN->Tag = 99;
    bool completed = false;
    try {
        auto *w = new TfrmLogin(FRM_MAIN);
        frmLogin = w;
        bindLoginWindow(*w);
        w->exec();
        if (frmAd)
            frmAd->close();
        // Must be read before the window is deleted. A filled USER_INFO.ID is no proof of a login,
        // since proc_Login also fills USER_INFO in attempts whose verification fails later.
        completed = w->loginCompleted();
        delete w;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("func_Login:") + QString::fromLocal8Bit(e.what()));
    }
    if (!completed) {
        if (FRM_MAIN)
            FRM_MAIN->Tag = 99;
        return false;
    }
    return !USER_INFO.ID.isEmpty();
}

bool proc_Login(bool ASaveAdmin, const RememberChoices &remember)
{
    const QString proc = QString::fromLatin1(procLogin);
    kv::callService(hooks().setUserGubunValue, "login.setUserGubunValue");
    findEndpoint();
    if (ASaveAdmin)
        saveRememberChoices(remember);

    const LoginRequest req = currentRequest();
    const QString params = loginParams(req, gs_Sep);
    // req holds the password, so the log line comes from loginParamsForLog and params itself is
    // not printed.
    proc_WriteLog(proc + QStringLiteral(" ") + loginParamsForLog(req, gs_Sep));

    QString payload;
    proc_ServerCallOnce(proc, QString::fromLatin1(callTypeLogin), params, 0, payload);
    if (payload.isEmpty()) {
        func_ShowMsg(LAN_NET_FAIL + LAN_LOGIN_FAIL, QStringLiteral("I"));
        return false;
    }
    const LoginReply reply = parseLoginReply(payload, gs_Sep);
    // A reply without a code would show an empty ":" box: it is a failed attempt, with its reason.
    if (const kv::ReplyFault fault = kv::replyFault(kv::ServerReply::parse(payload)); fault != kv::ReplyFault::None) {
        proc_WriteLog(proc + QStringLiteral(" reply unreadable: ") + kv::replyFaultLogText(fault));
        func_ShowMsg(LAN_NET_FAIL + LAN_LOGIN_FAIL + QStringLiteral("\r\n") + kv::replyFaultUserText(fault),
                     QStringLiteral("I"));
        return false;
    }
    const ReplyVerdict verdict = verdictFor(reply.code);
    if (verdict != ReplyVerdict::Accepted) {
        func_ShowMsg(reply.code + QStringLiteral(":") + reply.message, QStringLiteral("E"));
        // Even after the password window has closed the attempt ends with false, so the user has
        // to log in again.
        if (verdict == ReplyVerdict::PasswordChange && hooks().openPasswordChange)
            hooks().openPasswordChange(reply.code);
        return false;
    }
    // An accepted reply without its user row cannot fill the session: refuse rather than log in half-way.
    if (!reply.row || !reply.missing.isEmpty()) {
        // Names the missing columns, or OUT_ROW1 when the whole row is absent.
        proc_WriteLog(proc + QStringLiteral(" reply row incomplete, missing ") +
                      (reply.row ? reply.missing.join(QLatin1Char(',')) : QStringLiteral("OUT_ROW1")));
        func_ShowMsg(LAN_LOGIN_FAIL, QStringLiteral("E"));
        return false;
    }
    const LoginRow &row = *reply.row;

    USER_INFO.USER_TYPE_CD = row.c[2];
    // This test comes before applyLoginRow, so a refused system user does not get the rest of the
    // row into the session.
    if (userKind(row.c[2]) == QLatin1Char('9')) {
        func_ShowMsg(QStringLiteral("시스템 사용자는 로그인 할 수 없습니다."), QStringLiteral("I"));
        return false;
    }
    applyLoginRow(row, USER_INFO);
    gs_ServerLoginTime = row.c[10];

    kv::callService(hooks().applyBoardRights, "login.applyBoardRights");
    if (USER_SET.Alam_Login == "1")
        kv::callService(hooks().playLoginSound, "login.playLoginSound");

    // Needs the gs_ServerLoginTime stored above, and runs before the business day below is worked
    // out from the clock.
    setClockFromServer();

    bool ok = false;
    int dayChange = gs_DayChangeHour.toInt(&ok);
    // A setting that is not a number falls back to 5: "6" gives 6, while an empty text or "abc"
    // gives 5.
    if (!ok)
        dayChange = 5;
    const QString day = businessDate(kv::platform::clock().now(), dayChange);
    USER_INFO.ST_MSG_SYNC_DT.clear();
    gs_MsgFilePath = kv::messageDayFilePath(gs_CidPath, day, USER_INFO.ID);

    // The verifications come before the session is accepted: a cancelled or failed one leaves no
    // connection behind and keeps the user in the login window.
    if (row.c[16] == QLatin1String("Y") && !(hooks().verifyPhone && hooks().verifyPhone()))
        return false;
    // As with the phone above, a hook that is not set counts as a failed verification, so the
    // attempt is refused rather than the step skipped. The PC is asked for only after the phone
    // has passed.
    if (row.c[17] == QLatin1String("Y") && !(hooks().registerDevice && hooks().registerDevice()))
        return false;

    // Reached only when every check has passed, so a failed attempt leaves the text of the last
    // accepted one in place.
    g_savedLoginSend = params;
    if (FRM_MAIN)
        FRM_MAIN->Tag = 0;
    kv::callService(hooks().socketConnect, "login.socketConnect");
    proc_WriteLog(QStringLiteral("Program Main LoginAfter"));
    return true;
}
