#include "widgets/inputs/wheelguard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv {

namespace {

// The combo or spin box a wheel event over `w` would change: the widget itself or the one it is part of
// (an editable combo's or a spin box's line edit).
QWidget *valueWidget(QWidget *w)
{
    for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget()) {
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return w;
    }
    return nullptr;
}

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            // A wheel-focus policy would hand the field the focus on the first turn of the wheel.
            if (auto *w = qobject_cast<QWidget *>(watched);
                w && (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) &&
                w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        auto *target = valueWidget(qobject_cast<QWidget *>(watched));
        if (!target)
            return false;
        if (const QWidget *f = QApplication::focusWidget(); target->hasFocus() || (f && target->isAncestorOf(f)))
            return false;
        // Scroll the nearest scroll area around the field instead; without one the wheel does nothing.
        auto *wheel = static_cast<QWheelEvent *>(event);
        for (QWidget *p = target->parentWidget(); p; p = p->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(p);
            if (!area)
                continue;
            QScrollBar *bar = wheel->angleDelta().y() != 0 ? area->verticalScrollBar() : area->horizontalScrollBar();
            if (!bar || bar->minimum() == bar->maximum())
                continue;
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            const int steps = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
            bar->setValue(bar->value() - steps * QApplication::wheelScrollLines() * bar->singleStep());
            break;
        }
        return true;
    }
};

} // namespace

QObject *installWheelGuard()
{
    static QPointer<QObject> guard;
    if (!guard && qApp) {
        guard = new WheelGuard(qApp);
        qApp->installEventFilter(guard);
    }
    return guard;
}

} // namespace kv
