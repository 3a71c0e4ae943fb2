/*
 * Builds a message box from pixel positions worked out by hand, runs it modally and returns the
 * result of the button pressed. The presenter creates the form, applies the captions, starts the
 * optional timer, centres the form and enters exec(), in that order, because captions can still
 * change the width. Every way out ends in done(): buttons pass their own result, while the title
 * bar and the timer pass msgBoxClosedResult. The scoped class at the end swaps this presenter in
 * and puts the previous one back.
 */
#include "widgets/dialogs/msgboxform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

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

} // namespace

namespace kv {

MsgBoxForm::MsgBoxForm(const QString &message, MsgDlgType type, MsgDlgButtons buttons, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgBoxForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // Left edge of the text: 12 without an icon, or 12 + 32 + 10 = 54 beside one.
    int textLeft = margin;
    int contentHeight = 0;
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
    // Markup in a message is shown as typed instead of being interpreted.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Text wraps at half the usable screen width but never below 200: a width of 1920 gives 960.
    // Without a screen, 600 is used.
    const int maxTextWidth = screen ? std::max(200, screen->availableGeometry().width() / 2) : 600;
    const QRect textRect =
        QFontMetrics(m_label->font()).boundingRect(QRect(0, 0, maxTextWidth, 0), Qt::TextWordWrap, message);
    // An empty message measures zero wide, and the label still gets at least one pixel.
    const int textWidthPx = std::max(textRect.width(), 1);
    m_label->setGeometry(textLeft, margin, textWidthPx + 2, textRect.height());
    contentHeight = std::max(contentHeight, textRect.height());

    QStringList texts;
    // Fills the captions and m_results side by side; index i means the same button in both lists
    // and later in m_buttons.
    msgDlgButtonCaptions(buttons, &texts, &m_results);
    const int count = int(texts.size());
    const int buttonsWidth = count * buttonWidth + std::max(0, count - 1) * buttonSpacing;
    // The wider of text and button row decides. Two buttons take 2 * 75 + 6 = 156, so the form is
    // at least 180 wide and the row starts at 12.
    const int formWidth = std::max(textLeft + textWidthPx + 2 + margin, buttonsWidth + 2 * margin);
    const int buttonTop = margin + contentHeight + textToButtons;
    int left = (formWidth - buttonsWidth) / 2;
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(texts.at(i), this);
        b->setObjectName(QStringLiteral("MsgBoxButton%1").arg(i));
        // In a dialog, push buttons are auto-default unless told otherwise, and the default would
        // then follow the focus; here the first button keeps it.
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

// Works from left to right, since each widened button may push the next one. With buttons at 12
// and 93, a first caption 60 wide makes its button 60 + 28 = 88, ending at 100, so the second
// moves to 106. If that one stays 75 wide, the form must reach 106 + 75 + 15 = 196. A caption of
// exactly 56 widens nothing, and the form never shrinks.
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
        // Checked for buttons without a new caption too, as they may have been pushed to the
        // right.
        if (formWidth < b->x() + b->width() + formRightRoom)
            formWidth = b->x() + b->width() + formRightRoom;
    }
    setFixedSize(formWidth, height());
}

void MsgBoxForm::startAutoClose(int ms)
{
    // The timer is created once; a further call restarts the countdown with the new time.
    if (!m_autoClose) {
        m_autoClose = new QTimer(this);
        m_autoClose->setObjectName(QStringLiteral("MsgBoxAutoClose"));
        connect(m_autoClose, &QTimer::timeout, this, [this] {
            // A QTimer repeats by default, so it is stopped before the form ends.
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
    // With no buttons there is nothing to click, and first() or last() on the empty list would be
    // invalid; QDialog handles the key instead.
    if (m_buttons.isEmpty())
        return QDialog::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape counts as pressing the last button and returns that button's result, unlike the
        // title bar, which goes through reject().
        m_buttons.last()->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter presses the focused button when it is one of the box's own, else the first.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused && m_buttons.contains(focused) ? focused : m_buttons.first())->click();
        return;
    }
    default:
        QDialog::keyPressEvent(event);
    }
}

int WidgetMsgBoxPresenter::show(const MsgBoxRequest &box)
{
    // The box is owned by the active window so that it stays on top of it; that window may be destroyed
    // while the box waits (a timer closes it), taking the box along, so the box is held by a guard.
    QPointer<MsgBoxForm> form = new MsgBoxForm(box.message, box.type, box.buttons, QApplication::activeWindow());
    // Set before exec() so that other code can reach the box while it waits.
    go_MsgForm = form;
    form->setWindowTitle(box.caption);
    form->applyCaptions(box.captions);
    if (box.autoCloseMs > 0)
        form->startAutoClose(box.autoCloseMs);
    if (const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    const int result = form->exec();
    // The box was destroyed together with its owner, which counts as closed without an answer.
    if (!form)
        return msgBoxClosedResult;
    delete form.data();
    return result;
}

// The previous presenter is read before the new one replaces it. It is not owned, must outlive
// this object, and nested scopes must end in reverse order to restore the right one.
ScopedWidgetMsgBoxes::ScopedWidgetMsgBoxes() : m_previous(msgBoxPresenter())
{
    setMsgBoxPresenter(&m_presenter);
}

ScopedWidgetMsgBoxes::~ScopedWidgetMsgBoxes()
{
    setMsgBoxPresenter(m_previous);
}

} // namespace kv

int func_GetTextWidth(const QString &text, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}
