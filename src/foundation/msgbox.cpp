/*
 * Shows modal message boxes and returns the code of the button chosen. func_ShowMsg turns a
 * one-letter kind into buttons and captions and hands them to func_ShowMsgDlg, which takes one of
 * three ways: an answer queued in MsgBoxSeam, a log entry when there is no widget application, or
 * a real MsgBoxForm run until it closes. The three share describeButtons or its table of result
 * codes, so queued answers are checked against the same codes a real box would return. The seam's
 * state is global to the process.
 */
#include "foundation/msgbox.h"

#include "foundation/globals.h"
#include "foundation/log.h"
#include "foundation/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

// The box shown last; the guard turns null once that box is deleted, so test it before use.
QPointer<kv::MsgBoxForm> go_MsgForm;

namespace {

// Layout of the form, in pixels.
constexpr int margin = 12;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 25;
constexpr int buttonSpacing = 6;
constexpr int textToButtons = 16;
constexpr int iconSize = 32;
constexpr int iconGap = 10;
// A caption wider than this widens its button; the form keeps this much room right of a button.
constexpr int captionFits = 56;
constexpr int captionPadding = 28;
constexpr int formRightRoom = 15;

// The result is the code the box returns for this button; it stays the same when the caption is
// replaced.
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

// The buttons' captions after the given captions replaced them left to right, and their results.
void describeButtons(kv::MsgDlgButtons buttons, const QStringList &captions, QStringList *texts, QList<int> *results)
{
    for (const ButtonInfo &b : buttonTable) {
        if (!buttons.testFlag(b.button))
            continue;
        // Captions go by position among the buttons present, not by button. Ok and Cancel with the
        // captions "예" and "아니오" therefore still give 1 and 2, not the 6 and 7 of Yes and No.
        // Surplus captions are ignored.
        const qsizetype i = texts->size();
        texts->append(i < captions.size() ? captions.at(i) : QString::fromUtf8(b.caption));
        results->append(b.result);
    }
}

// Not owned here; the guard turns null when the timer's owner deletes it.
QPointer<QTimer> g_closeBoxTimer;

bool g_seamActive = false;
bool g_realForbidden = false;
// Answers are used first in, first out, one for each box; g_shown records the boxes in the order
// they came.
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

// Places everything by hand, without a layout, using the standard captions. Other captions are
// applied afterwards by applyCaptions, which relies on the positions set here.
MsgBoxForm::MsgBoxForm(const QString &message, MsgDlgType type, MsgDlgButtons buttons, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgBoxForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    int textLeft = margin;
    int contentHeight = 0;
    // A Custom box has no icon and its text starts at 12; the others start it at 12 + 32 + 10 = 54
    // and are at least as tall as the icon.
    if (type != MsgDlgType::Custom) {
        QStyle::StandardPixmap pm = QStyle::SP_MessageBoxInformation;
        if (type == MsgDlgType::Warning)
            pm = QStyle::SP_MessageBoxWarning;
        else if (type == MsgDlgType::Error)
            pm = QStyle::SP_MessageBoxCritical;
        else if (type == MsgDlgType::Confirmation)
            pm = QStyle::SP_MessageBoxQuestion;
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("MsgBoxIcon"));
        icon->setPixmap(style()->standardIcon(pm, nullptr, this).pixmap(iconSize, iconSize));
        icon->setGeometry(margin, margin, iconSize, iconSize);
        textLeft += iconSize + iconGap;
        contentHeight = iconSize;
    }

    m_label = new QLabel(message, this);
    m_label->setObjectName(QStringLiteral("MsgBoxText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Text wraps at half the available screen width, but never below 200 pixels.
    const int maxTextWidth = screen ? std::max(200, screen->availableGeometry().width() / 2) : 600;
    // Measured with the label's own font and wrapping, because the form's fixed size depends on
    // this height.
    const QRect textRect =
        QFontMetrics(m_label->font()).boundingRect(QRect(0, 0, maxTextWidth, 0), Qt::TextWordWrap, message);
    const int textWidthPx = std::max(textRect.width(), 1);
    m_label->setGeometry(textLeft, margin, textWidthPx + 2, textRect.height());
    contentHeight = std::max(contentHeight, textRect.height());

    QStringList texts;
    // Fills m_results in step with m_buttons: position i means the same button in both.
    describeButtons(buttons, {}, &texts, &m_results);
    const int count = int(texts.size());
    const int buttonsWidth = count * buttonWidth + std::max(0, count - 1) * buttonSpacing;
    // The wider of text and button row decides. Two buttons take 2 * 75 + 6 = 156, so the form is
    // at least 180 wide.
    const int formWidth = std::max(textLeft + textWidthPx + 2 + margin, buttonsWidth + 2 * margin);
    const int buttonTop = margin + contentHeight + textToButtons;
    int left = (formWidth - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(texts.at(i), this);
        b->setObjectName(QStringLiteral("MsgBoxButton%1").arg(i));
        b->setAutoDefault(false);
        b->setDefault(i == 0);
        b->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        const int result = m_results.at(i);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        m_buttons.append(b);
        left += buttonWidth + buttonSpacing;
    }
    setFixedSize(formWidth, buttonTop + buttonHeight + margin);
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus();
}

// Works from left to right, since a widened button pushes the following ones. In a 180 wide form
// with buttons at 12 and 93, a first caption of 60 pixels gives a button of 60 + 28 = 88. The
// second then moves to 12 + 88 + 6 = 106, and the form grows to 106 + 75 + 15 = 196. The form
// never shrinks, and buttons without a given caption keep theirs.
void MsgBoxForm::applyCaptions(const QStringList &captions)
{
    int formWidth = width();
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        QPushButton *b = m_buttons.at(i);
        // A button widened before this one must not cover it.
        if (i > 0) {
            const QPushButton *prev = m_buttons.at(i - 1);
            const int minLeft = prev->x() + prev->width() + buttonSpacing;
            if (b->x() < minLeft)
                b->move(minLeft, b->y());
        }
        if (i < captions.size()) {
            b->setText(captions.at(i));
            const int w = func_GetTextWidth(captions.at(i), b->font());
            if (w > captionFits)
                b->resize(w + captionPadding, b->height());
        }
        if (formWidth < b->x() + b->width() + formRightRoom)
            formWidth = b->x() + b->width() + formRightRoom;
    }
    setFixedSize(formWidth, height());
}

void MsgBoxForm::startAutoClose(int ms)
{
    // The timer is created on first use and then reused; a further call restarts the countdown.
    if (!m_autoClose) {
        m_autoClose = new QTimer(this);
        m_autoClose->setObjectName(QStringLiteral("MsgBoxAutoClose"));
        connect(m_autoClose, &QTimer::timeout, this, [this] {
            // The timer repeats by default, so it is stopped before the box is closed.
            m_autoClose->stop();
            done(msgBoxClosedResult);
        });
    }
    m_autoClose->start(ms);
}

void MsgBoxForm::reject()
{
    // Title bar and the platform's close: the box counts as cancelled.
    done(msgBoxClosedResult);
}

void MsgBoxForm::keyPressEvent(QKeyEvent *event)
{
    // Without buttons first() and last() below would have nothing to return.
    if (m_buttons.isEmpty())
        return QDialog::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape picks the rightmost button, which is Cancel in a box of Ok and Cancel. Going
        // through click() gives the same result as the mouse.
        m_buttons.last()->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused && m_buttons.contains(focused) ? focused : m_buttons.first())->click();
        return;
    }
    default:
        QDialog::keyPressEvent(event);
    }
}

// Drops answers and records left from an earlier use, so queue answers after this call, not
// before.
void MsgBoxSeam::activate()
{
    g_seamActive = true;
    g_answers.clear();
    g_shown.clear();
}

// Leaves the ban on real boxes and the failure handler as they are; with the ban set, a box shown
// after this reports a failure.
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

// Without a handler qFatal ends the program. A handler may return, so callers must go on to a
// defined result.
void MsgBoxSeam::fail(const QString &message)
{
    if (g_failureHandler)
        g_failureHandler(message);
    else
        qFatal("%s", qPrintable(message));
}

// Takes the next queued answer for a box. The box is recorded on success and on failure alike, and
// before fail() runs, so the record exists even if the handler does not return. A failure gives
// result 0, which no button has.
bool MsgBoxSeam::answer(const Shown &box, const QList<int> &possibleResults, int *result)
{
    Shown record = box;
    if (g_answers.isEmpty()) {
        record.result = 0;
        g_shown.append(record);
        fail(QStringLiteral("message box shown with no answer queued: ") + describe(box));
        *result = 0;
        return false;
    }
    const int answer = g_answers.takeFirst();
    // The closed result is accepted for any box, since a real one can also be closed without a
    // button. A rejected answer has already left the queue.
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

int func_GetTextWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int func_ShowMsgDlg(const QString &caption, const QString &message, const QString &kind, kv::MsgDlgType type,
                    kv::MsgDlgButtons buttons, int helpContext, const QStringList &captions)
{
    Q_UNUSED(helpContext)
    const bool autoClose = USER_SET.MsgClose == 1 && USER_SET.MsgTime != 0 && kind == QLatin1String("I");

    // Comes before the check for a widget application, so queued answers work without one.
    if (kv::MsgBoxSeam::isActive() || kv::MsgBoxSeam::realBoxesForbidden()) {
        kv::MsgBoxSeam::Shown box;
        box.caption = caption;
        box.text = message;
        box.kind = kind;
        box.autoClose = autoClose;
        QList<int> results;
        describeButtons(buttons, captions, &box.buttons, &results);
        // Boxes are forbidden but no answers are being served: report it rather than wait for a
        // user.
        if (!kv::MsgBoxSeam::isActive()) {
            kv::MsgBoxSeam::fail(QStringLiteral("a real message box would block the test: ") + describe(box));
            return 0;
        }
        int result = 0;
        kv::MsgBoxSeam::answer(box, results, &result);
        return result;
    }

    // A plain QCoreApplication also fails this cast, as widgets need a QApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No window system (a service or tool run without widgets): the message can only be logged.
        proc_WriteLog(QStringLiteral("func_ShowMsg without windows [") + kind + QStringLiteral("] ") + message);
        return 0;
    }

    // The box is owned by the active window so that it stays on top of it; that window may be destroyed
    // while the box waits (a timer closes it), taking the box along, so the box is held by a guard.
    QPointer<kv::MsgBoxForm> form = new kv::MsgBoxForm(message, type, buttons, QApplication::activeWindow());
    go_MsgForm = form;
    form->setWindowTitle(caption);
    form->applyCaptions(captions);
    if (autoClose)
        form->startAutoClose(USER_SET.MsgTime);
    // Centred only after applyCaptions, which may have widened the form.
    if (const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    const int result = form->exec();
    // The guard is null when the owning window took the box along during exec(); the caller then
    // sees a closed box, and there is nothing left to delete.
    if (!form)
        return kv::msgBoxClosedResult;
    delete form.data();
    return result;
}

int func_ShowMsg(const QString &message, const QString &kind)
{
    // The timer gets the current interval but is left stopped, so it does not run while this box
    // waits.
    if (g_closeBoxTimer) {
        g_closeBoxTimer->setInterval(USER_SET.MsgTime);
        g_closeBoxTimer->stop();
    }

    kv::MsgDlgButtons buttons;
    QStringList captions;
    if (kind == QLatin1String("I") || kind == QLatin1String("E")) {
        buttons = kv::MsgDlgButton::Ok;
        captions << textOr(LAN_OK, "확인");
    } else if (kind == QLatin1String("Q")) {
        // The captions read yes and no, but the results are those of Ok and Cancel: 1 and 2.
        buttons = kv::MsgDlgButton::Ok | kv::MsgDlgButton::Cancel;
        captions << textOr(LAN_YES, "예") << textOr(LAN_NO, "아니오");
    } else if (kind == QLatin1String("S")) {
        // Here the results are 6 for the left choice and 7 for the right one.
        buttons = kv::MsgDlgButton::Yes | kv::MsgDlgButton::No;
        captions << QStringLiteral("배달") << QStringLiteral("퀵/화물/콜밴");
    } else {
        // An unknown kind shows nothing and returns 0.
        return 0;
    }
    // Custom means no icon for any kind. The kind is still passed on, because only "I" boxes may
    // close by themselves.
    return func_ShowMsgDlg(gs_AdminTitle, message, kind, kv::MsgDlgType::Custom, buttons, 0, captions);
}
