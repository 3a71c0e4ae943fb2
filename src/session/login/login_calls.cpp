/*
 * Carries out the server requests and helper actions behind the login windows. Requests go over
 * the shared go_TcpClient when it is set and over a one-off connection otherwise, so they work
 * before login has completed. The checked variant sorts the result into not sent, unknown, refused
 * or done, and itself logs and shows every result but success. The rest takes its addresses and
 * program paths from the deployment record.
 */
#include "session/login/login_calls.h"

#include "channel/channel_globals.h"
#include "channel/endpoint_finder.h"
#include "channel/outcome.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/syshelpers.h"
#include "platform/platform.h"
#include "platform/processes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <exception>

namespace kv::login {

QString serverCall(const QString &proc, const QString &callType, const QString &params, int timeoutMs)
{
    // Stays empty unless a call fills it, which is how a caller sees that no reply came. timeoutMs
    // applies only to the call on go_TcpClient.
    QString result;
    if (go_TcpClient)
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
    else
        proc_ServerCallOnce(proc, callType, params, 0, result);
    return result;
}

CheckedReply callChecked(const QString &proc, const QString &callType, const QString &params)
{
    CheckedReply out;
    QString payload;
    // On the persistent connection or, before there is one, on a connection of its own: a request that never
    // left (no connection could be made, or another request was waiting) is told as such, nothing was done.
    const kv::CallSent sent = go_TcpClient ? kv::serverCallSent(go_TcpClient, proc, callType, params, 30000, payload)
                                           : kv::serverCallOnceSent(proc, callType, params, payload);
    // Settled before the payload is looked at: an unsent request has no reply, and judging its
    // empty payload as one would turn a certain failure into an unknown result.
    if (sent != kv::CallSent::Written) {
        const kv::Outcome notSent = kv::Outcome::notSent(QStringLiteral("not sent"));
        out.status = CheckedReply::Failed;
        proc_WriteLog(notSent.logLine(proc));
        func_ShowMsg(notSent.userText(), kv::notDoneBoxKind());
        return out;
    }
    const kv::Outcome outcome = kv::Outcome::fromReply(payload);
    if (outcome.unknown()) {
        // The login windows have nothing to read back: the text does not claim a re-read.
        proc_WriteLog(outcome.logLine(proc));
        func_ShowMsg(kv::unknownNotReadAgainText(), kv::notDoneBoxKind());
        // The status is still the initial Unknown, so ok() is false and callers can tell this from
        // a refusal, after which repeating the request is a different matter.
        return out;
    }
    // Parsed before the outcome is tested because the refusal branch shows and logs the server's
    // code and message; on success the caller gets the same parsed reply.
    out.reply = parseLoginReply(payload, gs_Sep);
    if (!outcome.done()) {
        out.status = CheckedReply::Failed;
        func_ShowMsg(LAN_FAIL + QStringLiteral("\r\n") + out.reply.message, QStringLiteral("I"));
        proc_WriteLog(proc + QStringLiteral(" is Fail ") + out.reply.code + QStringLiteral(":") + out.reply.message);
        return out;
    }
    out.status = CheckedReply::Ok;
    return out;
}

void findEndpoint()
{
    proc_FindServerEndPoint(kv::deployment().finderPrimary, 0);
}

QString accountSearchUrl(bool production)
{
    const Deployment &d = kv::deployment();
    const QString key = QStringLiteral("ACCOUNT_SEARCH");
    const auto &overrides = production ? d.webOverridesR : d.webOverridesT;
    // An override replaces the whole address, with no host, port or path added. Presence alone
    // counts, so an entry with an empty value is returned as it is.
    if (overrides.contains(key))
        return overrides.value(key);
    const QString path = QStringLiteral("/member/user_sch.php?sGrpTypeYn=Y");
    // The test host gets its port here and the production host does not, so testWebHost must hold
    // neither a port nor a trailing slash.
    return production ? QString(d.adminHost + path) : d.testWebHost + QStringLiteral(":8080") + path;
}

namespace {

// A deployment path: absolute as given, else in the program folder; empty stays empty.
QString deployedPath(const QString &path)
{
    // Keeps an unset path recognisable; joined to the program folder it would no longer be empty,
    // and the callers' isEmpty checks would not catch it.
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).isAbsolute() ? path : kv::programFilesPath(path);
}

} // namespace

void launchRemoteSupport()
{
    try {
        auto &procs = kv::platform::processes();
        const QString program = deployedPath(kv::deployment().remoteSupportProgram);
        if (!program.isEmpty() && QFileInfo(program).isFile()) {
            // A client already running is ended first: only that program, and only this user's.
            if (const int ended = procs.terminateProgram(program); ended > 0)
                proc_WriteLog(QStringLiteral("ezHelpClient: ended %1 running ").arg(ended) + program);
            // A negative result means the program did not start. The installer is not tried in
            // that case, since the program file is present.
            if (procs.start(program, {}) < 0) {
                proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + program + QStringLiteral(" did not start"));
                func_ShowMsg(QStringLiteral("원격 프로그램을 실행하지 못했습니다."), QStringLiteral("I"));
                return;
            }
            proc_Delay(1000);
            return;
        }
        func_ShowMsg(QStringLiteral("원격 프로그램을 설치 하겠습니다.."), QStringLiteral("I"));
        const QString installer = deployedPath(kv::deployment().remoteSupportInstaller);
        if (!installer.isEmpty() && QFileInfo(installer).isFile())
            procs.runAndWait(installer, {});
        else
            func_ShowMsg(QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요."),
                         QStringLiteral("I"));
    } catch (const std::exception &e) {
        // Ends here with a log line and no box, so a std::exception from the process calls does
        // not reach the login window.
        proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + QString::fromLocal8Bit(e.what()));
    }
}

QString buildStamp()
{
    if (!gs_BuildStamp.isEmpty())
        return gs_BuildStamp;
    // Month is MM and minutes are mm: a file last changed on 5 March 2024 at 14:07 gives
    // 202403051407.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.exists() ? exe.lastModified().toString(QStringLiteral("yyyyMMddHHmm")) : QString();
}

} // namespace kv::login
