// One text to many receivers without the window.
#include "session/messages/msgsendmulti.h"

#include "channel/channel_globals.h"
#include "channel/outcome.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/syshelpers.h"
#include "session/lists/loader.h"
#include "session/messages/messages_poll.h"
#include "session/messages/messages_send.h"

#include <algorithm>

namespace kv::msgmulti {

QList<Target> targetsFor(TargetKind kind)
{
    QList<Target> out;
    if (kind == TargetKind::Store) {
        // The smaller count bounds the loop, so ST_LIST.at(i) stays in range when the two lists
        // differ in length.
        const int n = std::min<int>(int(gsl_StNo.count()), int(ST_LIST.size()));
        for (int i = 0; i < n; ++i) {
            const TST_LIST &s = ST_LIST.at(i);
            // A store stays only when its share flag is exactly "N"; an empty flag leaves it out
            // as well.
            if (s.DATA_STAUS == "0" || s.ST_SHAREYN != "N")
                continue;
            out.append({false, func_GetBranchName(s.HD_CODE, s.BR_CODE), s.ST_NAME, s.ST_CODE.str(), s.BR_CODE.str()});
        }
    } else if (kind == TargetKind::Rider) {
        for (const TMyWorker &w : MY_WORKER.MyWorkerArray) {
            if (w.DataStatus == QLatin1String("0"))
                continue;
            out.append({false, w.BrName, w.Wkname, w.WkCode, w.BrCode});
        }
    } else if (!HD_LIST.isEmpty()) {
        // Only the first head office is used; with an empty HD_LIST the result is empty.
        const THD_LIST &hd = HD_LIST.first();
        const QChar k = userKind();
        // Kind '7' gets the branches and kind '5' the single head office; any other user kind gets
        // no targets.
        if (k == QLatin1Char('7')) {
            const int n = std::min<int>(int(hd.SL_BRLIST.count()), int(hd.BR_LIST.size()));
            for (int i = 0; i < n; ++i) {
                const TBR_LIST &b = hd.BR_LIST.at(i);
                if (b.DATA_STATUS == "0")
                    continue;
                out.append({false, USER_INFO.GRP_NAME, b.BR_Name, b.BR_CODE.str(), QString()});
            }
        } else if (k == QLatin1Char('5')) {
            out.append({false, func_GetHdName(USER_INFO.HD), hd.HD_Name, hd.HD_CODE.str(), QString()});
        }
    }
    return out;
}

QString receiverKind(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Store:
        return QStringLiteral("3");
    case TargetKind::Rider:
        return QStringLiteral("W");
    case TargetKind::Admin:
        break;
    }
    // Must agree with targetsFor: a '7' user's targets are branches, so their receiver kind is
    // "5".
    return userKind() == QLatin1Char('7') ? QStringLiteral("5") : QStringLiteral("7");
}

bool passesFilter(const Target &t, const QString &filterText, const QString &branchValue)
{
    const QString text = filterText.trimmed();
    // A match in either name is enough, and case is ignored.
    if (!text.isEmpty() && !t.grpName.contains(text, Qt::CaseInsensitive) &&
        !t.name.contains(text, Qt::CaseInsensitive))
        return false;
    // Admin targets carry an empty brCode, so choosing a branch hides them all.
    if (!branchValue.isEmpty() && branchValue != QLatin1String("0") && t.brCode != branchValue)
        return false;
    return true;
}

TMSG_LIST multiMessage(TargetKind kind, const QString &text)
{
    // The title stays empty and no manager line is added, so the content is exactly the typed
    // text.
    TMSG_LIST m = newOutgoingMessage(QString(), text);
    m.RCV_GRP_TYPE = receiverKind(kind);
    return m;
}

QString multiTextProblem(const QString &text)
{
    // Size is counted in UTF-8 bytes before any trimming: 166 Hangul syllables make 498 bytes and
    // pass, 167 make 501 and are refused.
    const int bytes = int(text.toUtf8().size());
    if (bytes > kMaxMultiBytes)
        return QStringLiteral("입력 메세지 내용을 줄여주세요\r\n최대:500, 입력:") + QString::number(bytes);
    if (text.trimmed().isEmpty())
        return QStringLiteral("입력된 내용이 없습니다.");
    return freeTextProblem(text);
}

QString noTargetText()
{
    return QStringLiteral("메세지를 보낼 대상이 선택되지 않았습니다.\r\n목록에서 대상을 체크해주세요.");
}

bool anyChecked(const QList<Target> &targets)
{
    for (const Target &t : targets)
        if (t.checked)
            return true;
    return false;
}

// Works on the caller's list, whose check marks are part of the result. With three checked
// targets, one taken, one refused and one with a lost reply, sent is 1, failed is 1, unknown holds
// one name, and only the refused target is still checked.
MultiSendOutcome sendToChecked(QList<Target> &targets, TargetKind kind, const QString &text)
{
    MultiSendOutcome out;
    // One record serves all targets; only the receiver code changes between requests.
    TMSG_LIST msg = multiMessage(kind, text);
    for (Target &t : targets) {
        if (!t.checked)
            continue;
        const QString code = t.code.trimmed();
        // A target without a code counts as failed without a request and stays checked.
        if (code.isEmpty()) {
            ++out.failed;
            continue;
        }
        msg.RCV_GRP_CODE = code;
        // Calls the server directly instead of through sendMessage, which would read the message
        // list again after every lost reply. The separator test in sendMessage is bypassed too, so
        // multiTextProblem must have passed the text.
        const Outcome o = callForOutcome(go_TcpClient, kMsgSendProc, QStringLiteral("MSG2"), sendParams(msg), 30000);
        if (o.done()) {
            t.checked = false;
            ++out.sent;
            continue;
        }
        proc_WriteLog(o.logLine(kMsgSendProc));
        if (o.unknown()) {
            t.checked = false;
            // The code stands in for a missing name, so the box can still identify the target.
            out.unknown << (t.name.isEmpty() ? code : t.name);
            continue;
        }
        ++out.failed;
    }
    // A lost reply leaves the server's messages unknown: the message list is read again once, after the last send.
    if (!out.unknown.isEmpty())
        proc_CHECK_Message(false);
    out.keepText = out.failed > 0 || !out.unknown.isEmpty();
    QStringList lines;
    if (out.failed > 0)
        lines << QStringLiteral("메세지 전송에 실패한 대상이 있습니다.\r\n목록체크가 해제되지 않은 대상자입니다.");
    if (!out.unknown.isEmpty())
        lines << QStringLiteral("결과를 알 수 없는 대상 (다시 보내지 않았습니다): ") +
                     out.unknown.join(QStringLiteral(", ")) + QStringLiteral("\r\n") + unknownOutcomeText();
    // Failed and unknown targets can both occur, each with its own paragraph. An empty lines list
    // means success, also when nothing was checked, which is why anyChecked has to be asked first.
    out.box = lines.isEmpty() ? QStringLiteral("메세지를 모두 정상적으로 보냈습니다.")
                              : lines.join(QStringLiteral("\r\n\r\n"));
    return out;
}

} // namespace kv::msgmulti
