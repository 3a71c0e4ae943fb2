/*
 * Wraps a row widget in a sideways scroll area and keeps the two shown or hidden together.
 * horizontalStrip() builds the area and gives it a StripFollower that watches the row, and
 * stripOf() leads from a row back to its strip.
 */
#include "widgets/labels/hstrip.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace kv {

namespace {

// Shows and hides the strip with its row.
class StripFollower : public QObject
{
public:
    StripFollower(QWidget *row, QScrollArea *strip) : QObject(strip), m_strip(strip) { row->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // These events tell of the row's own state. Plain Show and Hide would also come when the
        // strip or the window around it changes.
        if (event->type() == QEvent::ShowToParent)
            m_strip->setVisible(true);
        else if (event->type() == QEvent::HideToParent)
            m_strip->setVisible(false);
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea *m_strip;
};

} // namespace

QScrollArea *horizontalStrip(QWidget *row)
{
    auto *strip = new QScrollArea(row->parentWidget());
    strip->setObjectName(row->objectName() + QStringLiteral("Strip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    // Read before setWidget(), since moving the row to a new parent can change this state.
    const bool shown = !row->isHidden();
    strip->setWidget(row);
    strip->setFixedHeight(row->sizeHint().height() + strip->horizontalScrollBar()->sizeHint().height());
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    new StripFollower(row, strip);
    row->setVisible(shown);
    strip->setVisible(shown);
    return strip;
}

QWidget *stripOf(QWidget *row)
{
    // The scroll area's viewport stands between row and strip, so the walk goes past the direct
    // parent.
    for (QWidget *w = row ? row->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *strip = qobject_cast<QScrollArea *>(w); strip && strip->widget() == row)
            return strip;
    return row;
}

} // namespace kv
