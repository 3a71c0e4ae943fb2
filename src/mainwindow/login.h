#pragma once
// The login of the session: func_Login shows the login window modally and says whether the program goes
// on; proc_Login runs one attempt with the ID and password the window put into USER_INFO.
//
// An attempt is complete only when the server accepted it, the user kind may log in and every
// verification the reply asks for (phone, then this PC) passed; only then are the main window's Tag
// cleared and the persistent connection opened. A refused or unverified attempt leaves no connection and
// keeps the login window open.

#include "mainwindow/login_logic.h"

#include <QString>

#include <functional>

class QWidget;

// Shows the login window modally. False when the user left it without a completed login (the caller
// ends the program); true when a login completed and USER_INFO.ID is not empty.
bool func_Login();

// One attempt. ASaveAdmin saves the remember-me choices first. True when the attempt completed; the
// login window is then closed.
bool proc_Login(bool ASaveAdmin);

namespace kv::login {

// The steps of an attempt that belong to other windows. Each has a default; tests replace single ones.
struct Hooks
{
    // Writes the endpoint and web-address defaults of USER_INFO.GUBUN.
    std::function<void()> setUserGubunValue;
    // Opens the persistent connection after a completed attempt.
    std::function<void()> socketConnect;
    // Shows the password-change window modally for the refusal code.
    std::function<void(const QString &code)> openPasswordChange;
    // Show the phone-verification / PC-registration window modally; true when it closed with OK.
    std::function<bool()> verifyPhone;
    std::function<bool()> registerDevice;
    // The order board's buttons and columns that follow the user's grade.
    std::function<void()> applyBoardRights;
    // Plays the login sound when the settings ask for it.
    std::function<void()> playLoginSound;
};
Hooks &hooks();
// Puts every default back.
void resetHooks();

// The request text of the last accepted attempt (the administrator re-login reuses it).
QString savedLoginSend();

// A procedure call of the login windows: on the persistent connection when one exists, otherwise on a
// connection of its own that lives for this call only (no persistent connection before a completed
// login). Returns the reply payload, empty when none came.
QString serverCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs = 30000);

// A request of the login windows with its reply code checked.
struct CheckedReply
{
    enum Status
    {
        NoReply,
        Failed,
        Ok
    };
    Status status = NoReply;
    LoginReply reply;
    bool ok() const { return status == Ok; }
};
// Sends the request through serverCall and checks OUT_CODE. No reply: the log line "<proc> ERR[NO RESULT]"
// and, with showNoReply, LAN_NET_FAIL as an information box. A code other than "1" (or an unreadable
// reply): LAN_FAIL, CR LF and the server's message as an information box and the log line
// "<proc> is Fail <code>:<message>".
CheckedReply callChecked(const QString &proc, const QString &callType, const QString &params, bool showNoReply);

// Looks the application server up with the primary finder address.
void findEndpoint();

// The account-search page on the production or the test web host.
QString accountSearchUrl(bool production);

// Starts the remote-support client, or its installer from the program folder, or says it is missing.
void launchRemoteSupport();

// Sets kv::loginHook of the main window to func_Login.
void installLoginHook();

// The program's build as "yyyyMMddHHmm" (gs_BuildStamp, else the program file's time; empty when neither).
QString buildStamp();

} // namespace kv::login
