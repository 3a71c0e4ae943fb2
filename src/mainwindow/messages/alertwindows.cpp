/*
 * Shows short-lived message windows stacked in the bottom-right corner of the primary screen.
 * AlertManager::Show creates an AlertWindow, connects its click to DAW_MNGClick and remembers it
 * in a list of QPointers. The windows destroy themselves on closing, which turns their entries
 * null, and openWindows filters those out for both the limit and the stacking.
 */
#include "mainwindow/messages/alertwindows.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

AlertWindow::AlertWindow(const QString &caption, const QString &text, int displayMs)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AlertWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Popping up must not take the keyboard focus from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // The caption and the text are another user's words: shown as plain text, never read as markup.
    captionLabel = new QLabel(this);
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->setText(caption);
    QFont cf(QStringLiteral("굴림체"));
    cf.setPixelSize(16);
    cf.setBold(true);
    captionLabel->setFont(cf);
    closeButton = new QToolButton(this);
    closeButton->setText(QStringLiteral("×"));
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    top->addWidget(captionLabel, 1);
    top->addWidget(closeButton);
    textLabel = new QLabel(this);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setText(text);
    QFont tf(QStringLiteral("굴림체"));
    tf.setPixelSize(13);
    textLabel->setFont(tf);
    textLabel->setWordWrap(true);
    layout->addLayout(top);
    layout->addWidget(textLabel);
    resize(320, 120);
    // The time runs from construction, not from show(). With this as context, the timer is dropped
    // if the window is destroyed earlier.
    QTimer::singleShot(displayMs, this, &QWidget::close);
}

void AlertWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(this);
    // The window still exists here although the click may have closed it: WA_DeleteOnClose defers
    // the deletion to the event loop.
    QFrame::mousePressEvent(event);
}

AlertManager::~AlertManager()
{
    // The windows have no parent, so nothing else would delete those still open. Entries of closed
    // windows are null, and deleting null does nothing.
    for (const QPointer<AlertWindow> &w : std::as_const(m_windows))
        delete w.data();
}

AlertWindow *AlertManager::Show(const QString &caption, const QString &text, bool show)
{
    // Callers must expect null: with maxOpen at 5, a sixth alert is dropped, not queued.
    if (openWindows().size() >= maxOpen)
        return nullptr;
    auto *w = new AlertWindow(caption, text, displayTimeMs);
    connect(w, &AlertWindow::clicked, this, &AlertManager::DAW_MNGClick);
    m_windows.append(w);
    if (show) {
        // Stacked upwards from the bottom-right corner of the screen.
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The new window is already in the list, hence the -1. For the third window open is 2,
            // and with a height of 120 its top lies (120 + 8) * 3 = 384 pixels above the bottom
            // edge.
            const int open = static_cast<int>(openWindows().size()) - 1;
            w->move(area.right() - w->width() - 8, area.bottom() - (w->height() + 8) * (open + 1));
        }
        w->show();
    }
    return w;
}

QList<AlertWindow *> AlertManager::openWindows() const
{
    QList<AlertWindow *> out;
    for (const QPointer<AlertWindow> &w : m_windows)
        if (w)
            out.append(w.data());
    return out;
}

void AlertManager::DAW_MNGClick(AlertWindow *window)
{
    if (window)
        window->close();
}

} // namespace kv
