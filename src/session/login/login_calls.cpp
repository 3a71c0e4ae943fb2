#include "session/login/login_calls.h"

#include "channel/channel_globals.h"
#include "channel/endpoint_finder.h"
#include "channel/servercall.h"
#include "foundation/system/deployment.h"
#include "foundation/records/globals.h"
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
    QString result;
    if (go_TcpClient)
        proc_ServerCall(go_TcpClient, proc, callType, params, QString(), QString(), timeoutMs, result);
    else
        proc_ServerCallOnce(proc, callType, params, 0, result);
    return result;
}

CheckedReply callChecked(const QString &proc, const QString &callType, const QString &params, bool showNoReply)
{
    CheckedReply out;
    const QString payload = serverCall(proc, callType, params);
    if (payload.isEmpty()) {
        proc_WriteLog(proc + QStringLiteral(" ERR[NO RESULT]"));
        if (showNoReply)
            func_ShowMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return out;
    }
    out.reply = parseLoginReply(payload, gs_Sep);
    if (!out.reply.parsed || out.reply.code != QLatin1String("1")) {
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
    if (overrides.contains(key))
        return overrides.value(key);
    const QString path = QStringLiteral("/member/user_sch.php?sGrpTypeYn=Y");
    return production ? d.adminHost + path : d.testWebHost + QStringLiteral(":8080") + path;
}

void launchRemoteSupport()
{
    const QString manager = QStringLiteral("ezHelpClientManager.exe");
    try {
        auto &procs = kv::platform::processes();
        if (procs.isRunning(manager))
            procs.terminateByName(manager);
        const QString path = func_Is64BitOS()
                                 ? QStringLiteral("C:\\Program Files (x86)\\ezhelp\\server\\ezHelpClientManager.exe")
                                 : QStringLiteral("C:\\Program Files\\ezhelp\\server\\ezHelpClientManager.exe");
        if (QFileInfo::exists(path)) {
            procs.start(path, {});
            proc_Delay(1000);
            return;
        }
        func_ShowMsg(QStringLiteral("원격 프로그램을 설치 하겠습니다.."), QStringLiteral("I"));
        const QString installer = kv::programFilesPath(QStringLiteral("ezHelpClient.exe"));
        if (QFileInfo::exists(installer))
            procs.runAndWait(installer, {});
        else
            func_ShowMsg(QStringLiteral("원격 프로그램을 설치파일이 존재하지 않습니다 업데이트 받으세요."),
                         QStringLiteral("I"));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("ezHelpClient_Err:") + QString::fromLocal8Bit(e.what()));
    }
}

QString buildStamp()
{
    if (!gs_BuildStamp.isEmpty())
        return gs_BuildStamp;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.exists() ? exe.lastModified().toString(QStringLiteral("yyyyMMddHHmm")) : QString();
}

} // namespace kv::login
