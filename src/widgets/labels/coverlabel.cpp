/*
 * Lays a label over a group of sibling widgets and keeps it there. The constructor watches those
 * widgets and their parent, and their events queue place(), which takes its geometry from
 * coveredRect(). Widgets deleted meanwhile read as null in m_covered and are skipped.
 */
#include "widgets/labels/coverlabel.h"

#include <QEvent>
#include <QTimer>

namespace kv {

CoverLabel::CoverLabel(const QList<QWidget *> &covered, const QString &objectName)
    : QLabel(covered.isEmpty() ? nullptr : covered.first()->parentWidget())
{
    setObjectName(objectName);
    setAutoFillBackground(true);
    for (QWidget *w : covered) {
        m_covered << w;
        w->installEventFilter(this);
    }
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    hide();
}

void CoverLabel::setCovering(bool on)
{
    for (const QPointer<QWidget> &w : m_covered)
        if (w) {
            QSizePolicy p = w->sizePolicy();
            p.setRetainSizeWhenHidden(on);
            w->setSizePolicy(p);
        }
    setVisible(on);
    if (on) {
        place();
        // The layout settles the covered places after this; follow it.
        QTimer::singleShot(0, this, [this] { place(); });
    }
}

QRect CoverLabel::coveredRect() const
{
    QRect r;
    for (const QPointer<QWidget> &w : m_covered)
        if (w)
            r = r.united(w->geometry());
    return r;
}

void CoverLabel::place()
{
    // isHidden() is false for a shown cover whose window is not on screen yet, so it is placed
    // then too.
    if (isHidden())
        return;
    setGeometry(coveredRect());
    raise();
}

bool CoverLabel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        // The filter runs before the watched widget handles the event, so placing waits until the
        // event loop comes round.
        if (!isHidden())
            QTimer::singleShot(0, this, [this] { place(); });
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace kv
