#pragma once
// The services the login windows share: procedure calls before and after the persistent connection,
// the endpoint lookup, the account-search page, remote support and the build text. No window here: the
// login windows use these, and the login procedure opens the windows.

#include "session/login/login_logic.h"

#include <QString>

namespace kv::login {

// A procedure call of the login windows: on the persistent connection when one exists, otherwise on a
// connection of its own that lives for this call only (no persistent connection before a completed
// login). Returns the reply payload, empty when none came.
QString serverCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs = 30000);

// A request of the login windows with its reply code checked.
struct CheckedReply
{
    enum Status
    {
        Unknown, // no reply, or one that cannot be read: the server may have carried the request out
        Failed,
        Ok
    };
    Status status = Unknown;
    LoginReply reply;
    bool ok() const { return status == Ok; }
    bool unknown() const { return status == Unknown; }
};
// Sends the request as serverCall does and reads its outcome (channel/outcome.h). A request that never left
// (on the persistent connection, or on the call's own connection that could not be made): Failed, the network
// text in the box that waits and the not-sent log line. Unknown: the
// outcome's log line and unknownNotReadAgainText() in the box that waits (nothing here reads anything again). A code
// other than "1": LAN_FAIL, CR LF and the server's message as an information box and the log line "<proc> is Fail
// <code>:<message>".
CheckedReply callChecked(const QString &proc, const QString &callType, const QString &params);

// Looks the application server up with the primary finder address.
void findEndpoint();

// The account-search page on the production or the test web host.
QString accountSearchUrl(bool production);

// "원격": restarts the deployment's remote-support program (only that program, only this user's
// processes), or runs its installer, or says that neither is there.
void launchRemoteSupport();

// The program's build as "yyyyMMddHHmm" (gs_BuildStamp, else the program file's time; empty when neither).
QString buildStamp();

} // namespace kv::login
