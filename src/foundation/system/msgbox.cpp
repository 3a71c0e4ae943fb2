/*
 * Settles which buttons, captions and results a message box has, then sends the box to one of
 * three ends: the test seam, the log, or the installed presenter. func_ShowMsg turns a one-letter
 * kind into button flags and captions; func_ShowMsgDlg tries the ends in that order. The
 * presenter, the close-box timer and the seam's queue and record are state of the whole process,
 * so they stay as set until a setter, activate or deactivate changes them.
 */
#include "foundation/system/msgbox.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"

#include <QPointer>
#include <QTimer>

namespace {

struct ButtonInfo
{
    kv::MsgDlgButton button;
    int result;
    const char *caption;
};

// Creation order = left-to-right order.
constexpr ButtonInfo buttonTable[] = {
    {kv::MsgDlgButton::Yes, 6, "예"},
    {kv::MsgDlgButton::No, 7, "아니오"},
    {kv::MsgDlgButton::Ok, 1, "확인"},
    {kv::MsgDlgButton::Cancel, 2, "취소"},
    {kv::MsgDlgButton::Abort, 3, "중단"},
    {kv::MsgDlgButton::Retry, 4, "재시도"},
    {kv::MsgDlgButton::Ignore, 5, "무시"},
    {kv::MsgDlgButton::All, 8, "모두"},
    {kv::MsgDlgButton::NoToAll, 9, "모두 아니오"},
    {kv::MsgDlgButton::YesToAll, 10, "모두 예"},
    {kv::MsgDlgButton::Close, 11, "닫기"},
};

// QPointer turns null when the timer is destroyed, so func_ShowMsg simply skips its timer step
// afterwards.
QPointer<QTimer> g_closeBoxTimer;
// Not owned and not tracked: whoever installed the presenter must reset this to nullptr before
// destroying it.
kv::MsgBoxPresenter *g_presenter = nullptr;

bool g_seamActive = false;
bool g_realForbidden = false;
// First in, first out: enqueue appends at the end and answer takes from the front.
QList<int> g_answers;
QList<kv::MsgBoxSeam::Shown> g_shown;
kv::MsgBoxSeam::FailureHandler g_failureHandler = nullptr;

// A box shown before the message set is filled still gets readable buttons.
QString textOr(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString describe(const kv::MsgBoxSeam::Shown &box)
{
    return QStringLiteral("kind \"%1\", text \"%2\", buttons [%3]")
        .arg(box.kind, box.text, box.buttons.join(QStringLiteral(", ")));
}

} // namespace

namespace kv {

void msgDlgButtonCaptions(MsgDlgButtons buttons, QStringList *captions, QList<int> *results)
{
    // Walking the table instead of the flags fixes the order: Ok | Cancel gives 확인, 취소 with
    // results 1, 2 however the flags were combined. Both lists are appended to, not cleared, and
    // stay index-aligned.
    for (const ButtonInfo &b : buttonTable) {
        if (!buttons.testFlag(b.button))
            continue;
        captions->append(QString::fromUtf8(b.caption));
        results->append(b.result);
    }
}

void setMsgBoxPresenter(MsgBoxPresenter *presenter)
{
    g_presenter = presenter;
}

MsgBoxPresenter *msgBoxPresenter()
{
    return g_presenter;
}

void MsgBoxSeam::activate()
{
    // The ban on real boxes and the failure handler are left as they are; only answers and records
    // start afresh.
    g_seamActive = true;
    g_answers.clear();
    g_shown.clear();
}

void MsgBoxSeam::deactivate()
{
    g_seamActive = false;
    g_answers.clear();
    g_shown.clear();
}

bool MsgBoxSeam::isActive()
{
    return g_seamActive;
}

void MsgBoxSeam::enqueue(int result)
{
    g_answers.append(result);
}

int MsgBoxSeam::pendingAnswers()
{
    return int(g_answers.size());
}

int MsgBoxSeam::dropPending()
{
    const int dropped = int(g_answers.size());
    g_answers.clear();
    return dropped;
}

QList<MsgBoxSeam::Shown> MsgBoxSeam::shown()
{
    return g_shown;
}

void MsgBoxSeam::setRealBoxesForbidden(bool forbidden)
{
    g_realForbidden = forbidden;
}

bool MsgBoxSeam::realBoxesForbidden()
{
    return g_realForbidden;
}

void MsgBoxSeam::setFailureHandler(FailureHandler handler)
{
    g_failureHandler = handler;
}

void MsgBoxSeam::fail(const QString &message)
{
    // qFatal ends the program, but a handler returns, so code after a call to fail must still
    // leave a valid result.
    if (g_failureHandler)
        g_failureHandler(message);
    else
        qFatal("%s", qPrintable(message));
}

bool MsgBoxSeam::answer(const Shown &box, const QList<int> &possibleResults, int *result)
{
    Shown record = box;
    if (g_answers.isEmpty()) {
        // The box is recorded before fail runs, so a failure handler that calls shown() already
        // finds it there.
        record.result = 0;
        g_shown.append(record);
        fail(QStringLiteral("message box shown with no answer queued: ") + describe(box));
        *result = 0;
        return false;
    }
    // The answer leaves the queue even if it proves impossible below, so the next box gets the
    // next answer.
    const int answer = g_answers.takeFirst();
    // Any box can be closed without a button, so 2 is accepted whatever the buttons. An "S" box
    // offers 6 and 7: a queued 7 or 2 passes, a queued 1 is a fault.
    if (answer != msgBoxClosedResult && !possibleResults.contains(answer)) {
        record.result = 0;
        g_shown.append(record);
        fail(QStringLiteral("queued answer %1 is not a result of the message box: ").arg(answer) + describe(box));
        *result = 0;
        return false;
    }
    record.result = answer;
    g_shown.append(record);
    *result = answer;
    return true;
}

void setCloseBoxTimer(QTimer *timer)
{
    g_closeBoxTimer = timer;
}

} // namespace kv

int func_ShowMsgDlg(const QString &caption, const QString &message, const QString &kind, kv::MsgDlgType type,
                    kv::MsgDlgButtons buttons, int helpContext, const QStringList &captions)
{
    Q_UNUSED(helpContext)
    const bool autoClose = USER_SET.MsgClose == 1 && USER_SET.MsgTime != 0 && kind == QLatin1String("I");

    // Checked before the presenter, so a test with a window layer installed still gets no blocking
    // box.
    if (kv::MsgBoxSeam::isActive() || kv::MsgBoxSeam::realBoxesForbidden()) {
        kv::MsgBoxSeam::Shown box;
        box.caption = caption;
        box.text = message;
        box.kind = kind;
        box.autoClose = autoClose;
        QList<int> results;
        kv::msgDlgButtonCaptions(buttons, &box.buttons, &results);
        // Only captions change, results stay with their buttons. Fewer captions than buttons leave
        // the rest at their standard text; surplus ones are ignored.
        for (qsizetype i = 0; i < captions.size() && i < box.buttons.size(); ++i)
            box.buttons[i] = captions.at(i);
        if (!kv::MsgBoxSeam::isActive()) {
            kv::MsgBoxSeam::fail(QStringLiteral("a real message box would block the test: ") + describe(box));
            return 0;
        }
        int result = 0;
        kv::MsgBoxSeam::answer(box, results, &result);
        return result;
    }

    if (!g_presenter) {
        // No window layer (a service or tool run without windows): the message can only be logged.
        proc_WriteLog(QStringLiteral("func_ShowMsg without windows [") + kind + QStringLiteral("] ") + message);
        return 0;
    }

    kv::MsgBoxRequest box;
    box.caption = caption;
    box.message = message;
    box.kind = kind;
    box.type = type;
    box.buttons = buttons;
    box.captions = captions;
    // Only kind "I" with both settings on gets a time here; 0 tells the presenter to leave the box
    // open.
    box.autoCloseMs = autoClose ? USER_SET.MsgTime : 0;
    return g_presenter->show(box);
}

int func_ShowMsg(const QString &message, const QString &kind)
{
    if (g_closeBoxTimer) {
        // Stopping comes last, so the timer ends up idle with the new interval even if it was
        // running. This happens before the kind is looked at, hence also for a kind that shows no
        // box.
        g_closeBoxTimer->setInterval(USER_SET.MsgTime);
        g_closeBoxTimer->stop();
    }

    kv::MsgDlgButtons buttons;
    QStringList captions;
    if (kind == QLatin1String("I") || kind == QLatin1String("E")) {
        buttons = kv::MsgDlgButton::Ok;
        captions << textOr(LAN_OK, "확인");
    } else if (kind == QLatin1String("Q")) {
        // Ok and Cancel carry the yes and no captions, so callers must compare with 1 and 2, not 6
        // and 7. Closing the box also gives 2 and therefore counts as no.
        buttons = kv::MsgDlgButton::Ok | kv::MsgDlgButton::Cancel;
        captions << textOr(LAN_YES, "예") << textOr(LAN_NO, "아니오");
    } else if (kind == QLatin1String("S")) {
        // Closing this box returns 2, which is neither choice, so callers need to handle a third
        // outcome besides 6 and 7.
        buttons = kv::MsgDlgButton::Yes | kv::MsgDlgButton::No;
        captions << QStringLiteral("배달") << QStringLiteral("퀵/화물/콜밴");
    } else {
        // Returns ahead of func_ShowMsgDlg: nothing is logged or recorded, and no queued test
        // answer is used up.
        return 0;
    }
    return func_ShowMsgDlg(gs_AdminTitle, message, kind, kv::MsgDlgType::Custom, buttons, 0, captions);
}
