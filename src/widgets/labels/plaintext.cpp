/*
 * Makes labels and tool tips show their text literally. PlainTextPolicy filters the whole
 * application's events: at Polish it settles a label's format, and at ToolTip it finds the tip
 * through toolTipFor() and shows an escaped one itself where needed. setPlainLabel() and
 * plainLabel() settle the format directly, without the filter.
 */
#include "widgets/labels/plaintext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace kv {

namespace {

// The tooltip that a tooltip event would show: the widget's own, a grid cell's or a menu item's.
QString toolTipFor(QObject *watched, const QPoint &pos, QWidget **shownOn)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return {};
    *shownOn = widget;
    // A menu's tips belong to its actions. An empty result makes the filter leave the event to the
    // menu.
    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        if (!menu->toolTipsVisible())
            return {};
        const QAction *action = menu->actionAt(pos);
        return action ? action->toolTip() : QString();
    }
    // An item view gets its mouse and help events on the viewport, so the view is the parent of
    // the watched widget and the position already suits indexAt().
    if (auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget()); view && view->viewport() == widget) {
        const QModelIndex index = view->indexAt(pos);
        return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    }
    return widget->toolTip();
}

class PlainTextPolicy : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        } else if (event->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(event);
            QWidget *shownOn = nullptr;
            const QString tip = toolTipFor(watched, help->pos(), &shownOn);
            // Only a tip that Qt would draw as rich text is taken over; the others go their usual way.
            if (!tip.isEmpty() && Qt::mightBeRichText(tip)) {
                QToolTip::showText(help->globalPos(), plainToolTip(tip), shownOn);
                // Stops the event here, or the widget would go on to show its unescaped tip.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Tags are escaped, "<b>" to "&lt;b&gt;", but the result is itself rich text, so a second pass
    // would escape it again.
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

void setPlainLabel(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    setPlainLabel(label, text);
    return label;
}

QObject *installPlainTextPolicy()
{
    // The application owns the filter. The pointer turns null when it is deleted, so a later call
    // can install a new one.
    static QPointer<QObject> policy;
    if (!policy && qApp) {
        policy = new PlainTextPolicy(qApp);
        qApp->installEventFilter(policy);
    }
    return policy;
}

} // namespace kv
