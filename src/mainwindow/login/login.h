#pragma once
// The login of the session: func_Login shows the login window modally and says whether the program goes
// on; proc_Login runs one attempt with the ID and password the window put into USER_INFO.
//
// An attempt is complete only when the server accepted it, the user kind may log in and every
// verification the reply asks for (phone, then this PC) passed; only then are the main window's Tag
// cleared and the persistent connection opened. A refused or unverified attempt leaves no connection and
// keeps the login window open.

#include "foundation/system/services.h"
#include "session/login/login_calls.h"
#include "session/login/login_logic.h"

#include <QString>

#include <functional>

// Shows the login window modally. False when the user left it without a completed login (the caller
// ends the program); true when a login completed and USER_INFO.ID is not empty.
bool func_Login();

// One attempt. ASaveAdmin saves the remember-me choices (as ticked in the login window) first. True
// when the attempt completed; the login window then closes itself.
bool proc_Login(bool ASaveAdmin, const kv::login::RememberChoices &remember = {});

class TfrmLogin;

namespace kv::login {

// The steps of an attempt that belong to other windows. Each has a default but applyBoardRights and
// playLoginSound, which the program installs (a missing one is reported); tests replace single ones.
struct Hooks
{
    // Writes the endpoint and web-address defaults of USER_INFO.GUBUN.
    kv::Hook<void()> setUserGubunValue{"login.setUserGubunValue"};
    // Opens the persistent connection after a completed attempt.
    kv::Hook<void()> socketConnect{"login.socketConnect"};
    // Shows the password-change window modally for the refusal code.
    std::function<void(const QString &code)> openPasswordChange;
    // Show the phone-verification / PC-registration window modally; true when it closed with OK.
    std::function<bool()> verifyPhone;
    std::function<bool()> registerDevice;
    // The work screens that follow the user's rights and are already on screen apply them again (a
    // screen shown later applies them itself). Set by the composition.
    kv::Hook<void()> applyBoardRights{"login.applyBoardRights"};
    // Plays the login sound when the settings ask for it. Set by the composition.
    kv::Hook<void()> playLoginSound{"login.playLoginSound"};
};
Hooks &hooks();
// Puts every default back.
void resetHooks();

// The request text of the last accepted attempt (the administrator re-login reuses it).
QString savedLoginSend();

// Sets kv::loginHook of the main window to func_Login.
void installLoginHook();

// Prepares a login window for the session: the remembered ID, password, remember-me choices and server
// mode go in, and its login button runs the attempt (server mode defaults, the settings' USER/GUBUN,
// proc_Login with the window's remember-me choices). func_Login does this for the window it opens.
void bindLoginWindow(TfrmLogin &window);

} // namespace kv::login
