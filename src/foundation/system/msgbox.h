#pragma once
// The console's message box. Every message to the user goes through func_ShowMsg with a one-letter kind:
//   "I" information, button LAN_OK, result 1; closes itself after USER_SET.MsgTime ms (result 2) while
//       USER_SET.MsgClose is 1 and MsgTime is not 0
//   "E" error, button LAN_OK, result 1; never closes itself
//   "Q" question, LAN_YES / LAN_NO, result 1 / 2
//   "S" delivery or courier, "배달" / "퀵/화물/콜밴", result 6 / 7
//   anything else (kinds are case-sensitive): no box, result 0
// Enter presses the first button, Escape the last; closing by the title bar returns 2. The box is modal,
// centred on the screen, has no icon and carries gs_AdminTitle.
//
// This layer links no widgets: it decides what a box says and which buttons it has, and hands the box to
// the presenter the window layer installs at start-up (see widgets/msgboxform.h). Without a presenter a
// box is only logged. Tests pre-answer boxes through kv::MsgBoxSeam (see tests/support/msgboxanswerer.h).

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

class QTimer;

namespace kv {

// The box's picture.
enum class MsgDlgType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};

// The platform's standard buttons, in the order they are created (left to right); their results are
// Yes 6, No 7, Ok 1, Cancel 2, Abort 3, Retry 4, Ignore 5, All 8, NoToAll 9, YesToAll 10, Close 11.
enum class MsgDlgButton
{
    Yes = 0x1,
    No = 0x2,
    Ok = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Close = 0x400,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgButton)

// The result a box returns when it is closed without a button (title bar, auto-close).
inline constexpr int msgBoxClosedResult = 2;

// The buttons' standard captions (left to right) and their results.
void msgDlgButtonCaptions(MsgDlgButtons buttons, QStringList *captions, QList<int> *results);

// One box to show, as func_ShowMsgDlg settled it.
struct MsgBoxRequest
{
    QString caption;
    QString message;
    QString kind;
    MsgDlgType type = MsgDlgType::Custom;
    MsgDlgButtons buttons;
    QStringList captions; // replace the buttons' captions left to right
    int autoCloseMs = 0;  // the box closes itself with result 2 after this long; 0 never
};

// Shows boxes to the user. The window layer installs the one that builds real boxes; the caller keeps
// ownership. show() blocks until the box is closed (window messages go on) and returns its result.
class MsgBoxPresenter
{
public:
    virtual ~MsgBoxPresenter() = default;
    virtual int show(const MsgBoxRequest &box) = 0;
};

// Installs the presenter (nullptr: boxes are only logged).
void setMsgBoxPresenter(MsgBoxPresenter *presenter);
MsgBoxPresenter *msgBoxPresenter();

// Test seam: while active, boxes are not shown; each takes the next queued answer as its result and is
// recorded. A box with no answer queued, or with an answer it cannot return, is a test fault: the
// failure handler runs (by default qFatal, so the test fails at once instead of hanging) and the box
// returns 0.
class MsgBoxSeam
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        QString kind;
        QStringList buttons;    // captions, left to right
        bool autoClose = false; // a real box would have closed itself after USER_SET.MsgTime
        int result = 0;
    };

    static void activate();   // also clears queued answers and the record
    static void deactivate(); // likewise
    static bool isActive();

    static void enqueue(int result);
    static int pendingAnswers();
    static int dropPending(); // forgets the queued answers; returns how many there were
    static QList<Shown> shown();

    // While set (the test environment sets it), a real box with the seam inactive is a test fault too.
    static void setRealBoxesForbidden(bool forbidden);
    static bool realBoxesForbidden();

    // Replaces what happens on a fault; nullptr restores qFatal.
    using FailureHandler = void (*)(const QString &message);
    static void setFailureHandler(FailureHandler handler);

    // Used by func_ShowMsgDlg.
    static bool answer(const Shown &box, const QList<int> &possibleResults, int *result);
    static void fail(const QString &message);
};

// The main window's close-box timer: func_ShowMsg sets its interval to USER_SET.MsgTime and stops it
// before every box. Optional; without one registered this step does nothing.
void setCloseBoxTimer(QTimer *timer);

} // namespace kv

Q_DECLARE_OPERATORS_FOR_FLAGS(kv::MsgDlgButtons)

// Shows the box of the kind and returns its result (see above); blocks while window messages go on.
int func_ShowMsg(const QString &message, const QString &kind);

// Shows one box through the test seam or the installed presenter. Captions replace the buttons' captions
// left to right. The box closes itself for kind "I" while USER_SET.MsgClose is 1 and USER_SET.MsgTime is
// not 0.
int func_ShowMsgDlg(const QString &caption, const QString &message, const QString &kind, kv::MsgDlgType type,
                    kv::MsgDlgButtons buttons, int helpContext, const QStringList &captions);
