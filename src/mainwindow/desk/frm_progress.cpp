/*
 * Draws a small frameless window with a ring that shows activity during long work. The caller
 * shows the window and moves the ring through setPosition() or advance(); both end in a repaint
 * request, and the arc is worked out only when painting. The position is stored unchecked and
 * limited to the valid range at paint time.
 */
#include "mainwindow/desk/frm_progress.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

CircularGauge::CircularGauge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ADV_PROGRESS"));
    setMinimumSize(96, 96);
}

void CircularGauge::setPosition(int position)
{
    m_position = position;
    update();
}

void CircularGauge::advance()
{
    // From 98 a step gives 100, the full ring; the next goes back to 0 and on to 2, so with these
    // defaults an empty ring is never drawn by stepping.
    if (m_position >= maximum)
        m_position = 0;
    setPosition(m_position + increment);
}

void CircularGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves 6 pixels on each side, because half of the 8-pixel pen falls outside the rectangle.
    const int side = qMin(width(), height()) - 12;
    const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 8));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(0x2f, 0x6f, 0xb5), 8, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. Position
    // 25 of 100 gives -1440, a quarter turn from the top. A maximum of 0 draws no arc and avoids
    // the division.
    const int span = maximum > 0 ? -360 * 16 * qBound(0, m_position, maximum) / maximum : 0;
    p.drawArc(r, 90 * 16, span);
}

TFRM_PROGRESS::TFRM_PROGRESS(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FRM_PROGRESS"));
    setFixedSize(287, 173);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(pal);

    CGB_NAME = new QGroupBox(QStringLiteral("초기화 진행중"), this);
    CGB_NAME->setObjectName(QStringLiteral("CGB_NAME"));
    CGB_NAME->setStyleSheet(QStringLiteral("QGroupBox { background: #30343a; color: white; font-weight: bold; }"
                                           "QGroupBox::title { color: white; }"));
    ADV_PROGRESS = new CircularGauge(CGB_NAME);
    auto *inner = new QVBoxLayout(CGB_NAME);
    inner->addWidget(ADV_PROGRESS, 0, Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CGB_NAME);
}

void TFRM_PROGRESS::centre()
{
    // move() sets the top left corner, hence half the window's size is taken off the centre of the
    // primary screen.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
