// Loading and saving a rider's dispatch restriction towards a store.

#include "session/restriction/wklimit.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/servercall.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/params.h"

namespace kv::session {

namespace {

constexpr int kTimeoutMs = 30000;
// Counted in UTF-8 bytes, not characters. A Hangul syllable takes three, so 66 of them (198 bytes)
// fit and 67 (201) do not.
constexpr int kReasonMaxBytes = 200;
const QString kPageCount = QStringLiteral("3000");

int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

// States run from 0 to this count less one. loadWorkLimit uses it as its range check, so a new
// state needs a caption and a history text as well.
int restrictionStateCount()
{
    return 3;
}

// A state outside the range gives an empty caption.
QString restrictionStateCaption(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral("없음");
    case 1:
        return QStringLiteral("경고상태");
    case 2:
        return QStringLiteral("제한상태");
    default:
        return QString();
    }
}

// Works on the code as the server wrote it; an unknown code is returned unchanged, so it stays
// visible in the history.
QString restrictionHistoryText(const QString &code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("없음");
    if (code == QLatin1String("1"))
        return QStringLiteral("경고");
    if (code == QLatin1String("2"))
        return QStringLiteral("제한");
    return code;
}

// The proposal alternates between warning and restriction: 0 gives 1, 1 gives 2, 2 gives 1. It
// never proposes lifting the restriction (0), and for these states it always differs from the
// current one.
int nextRestrictionState(int current)
{
    return current == 1 ? 2 : 1;
}

std::optional<WorkLimitInfo> loadWorkLimit(WorkLimitServices &services, const QString &wkCode, const QString &stCode)
{
    // Without both codes nothing is sent, logged or shown.
    if (wkCode.isEmpty() || stCode.isEmpty())
        return std::nullopt;
    const auto params = joinParams({wkCode, stCode});
    // joinParams gives nothing when a value contains the separator, since the server would then
    // see the fields shifted.
    if (!params) {
        services.log(kWorkLimitLoadProc + QStringLiteral(" refused: a code holds the separator"));
        return std::nullopt;
    }
    const QList<QByteArray> pages =
        services.pages(kWorkLimitLoadProc, kWorkLimitCallType, *params, kPageCount, kTimeoutMs);
    if (pages.isEmpty()) {
        services.log(kWorkLimitLoadProc + QStringLiteral(" ERR[NO RESULT]"));
        // Without a word the click would look ignored.
        services.showMsg(LAN_NET_FAIL, QStringLiteral("I"));
        return std::nullopt;
    }
    // The result is filled across all pages. If the pages succeed but carry no rows, it is
    // returned with its initial values, not as a failure.
    WorkLimitInfo info;
    for (const QByteArray &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        // Checked before the reply's own code: a faulty reply gets one text for the log and
        // another for the user. Here, as with a refusal below, the whole load is dropped,
        // including rows already read from earlier pages.
        if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
            services.log(kWorkLimitLoadProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
            services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + replyFaultUserText(fault), QStringLiteral("I"));
            return std::nullopt;
        }
        if (!reply.isSuccess()) {
            services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + reply.msg(), QStringLiteral("I"));
            services.log(kWorkLimitLoadProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') +
                         reply.msg());
            return std::nullopt;
        }
        for (int r = 0; r < reply.rowCount(1); ++r) {
            // These fields are overwritten by each row, so the last row of the last page that has
            // any decides. The history below is appended instead, in the order received.
            info.wkName = reply.rowValue(1, r, 6);
            info.grpName = reply.rowValue(1, r, 9);
            info.brName = reply.rowValue(1, r, 8);
            info.stName = reply.rowValue(1, r, 7);
            info.current = wholeOr(reply.rowValue(1, r, 2), 0);
            // A number such as 7 is logged and treated as 0, which makes the proposal 1. A text
            // that is no number has already become 0 through wholeOr and is not logged.
            if (info.current < 0 || info.current >= restrictionStateCount()) {
                services.log(kWorkLimitLoadProc + QStringLiteral(" unknown state ") + reply.rowValue(1, r, 2));
                info.current = 0;
            }
            info.proposed = nextRestrictionState(info.current);
        }
        for (int r = 0; r < reply.rowCount(2); ++r) {
            WorkLimitHistory h;
            h.logNo = reply.rowValue(2, r, 0);
            h.logDate = reply.rowValue(2, r, 1);
            h.userId = reply.rowValue(2, r, 2);
            h.state = reply.rowValue(2, r, 5);
            h.memo = reply.rowValue(2, r, 6);
            info.history.append(h);
        }
    }
    return info;
}

// Gives nothing if any of the five values contains the separator. The order of the values is what
// the server expects.
std::optional<QString> workLimitSaveParams(const QString &userId, const QString &wkCode, const QString &stCode,
                                           const QString &state, const QString &reason)
{
    return joinParams({userId, wkCode, stCode, state, reason});
}

WorkLimitRefusal checkWorkLimitSave(int current, int next, const QString &reason)
{
    // The first refusal found is the one reported, so an unchanged state hides a reason that is
    // also too long.
    if (current == next)
        return WorkLimitRefusal::SameState;
    if (reason.trimmed().toUtf8().size() > kReasonMaxBytes)
        return WorkLimitRefusal::ReasonTooLong;
    // Looks at the untrimmed reason, so a separator anywhere in it is refused.
    if (reason.contains(kParamSep))
        return WorkLimitRefusal::Separator;
    return WorkLimitRefusal::None;
}

kv::Outcome saveWorkLimit(WorkLimitServices &services, const QString &userId, const QString &wkCode,
                          const QString &stCode, int current, int next, const QString &reason)
{
    // Shows the text at once and also puts it into a not-sent outcome, so the caller can tell a
    // refusal made here from one by the server and need not show it again.
    const auto refusedHere = [&services](const QString &text) {
        services.showMsg(text, QStringLiteral("I"));
        kv::Outcome o = kv::Outcome::notSent(QStringLiteral("refused before sending"));
        o.msg = text;
        return o;
    };
    switch (checkWorkLimitSave(current, next, reason)) {
    case WorkLimitRefusal::SameState:
        return refusedHere(kWorkLimitSameState);
    case WorkLimitRefusal::ReasonTooLong:
        return refusedHere(kWorkLimitReasonTooLong);
    case WorkLimitRefusal::Separator:
        return refusedHere(kSeparatorRefused);
    case WorkLimitRefusal::None:
        break;
    }
    // The length was checked on the trimmed text, so the trimmed text is what is sent.
    const auto params = workLimitSaveParams(userId, wkCode, stCode, QString::number(next), reason.trimmed());
    // The reason has passed its separator check by now, so this catches a separator in the user,
    // rider or store code.
    if (!params)
        return refusedHere(kSeparatorRefused);
    // The checked call receives both the success and the failure text, and its result supplies the
    // text and the box kind used below.
    const kv::CheckedOutcome c =
        services.callChecked(kWorkLimitSaveProc, kWorkLimitCallType, LAN_SAVED, LAN_FAIL, *params);
    // Told once: the saved text, the refusal with its code, or the unknown text (the caller then reads the
    // restriction again).
    if (c.unknown())
        services.log(c.outcome.logLine(kWorkLimitSaveProc));
    // An empty text opens no box.
    if (const QString text = c.userText(QString(), LAN_FAIL); !text.isEmpty())
        services.showMsg(text, c.boxKind());
    return c.outcome;
}

} // namespace kv::session
