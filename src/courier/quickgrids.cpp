#include "courier/quickgrids.h"

#include "courier/frm_accept_quick.h"
#include "courier/quicklook.h"

#include "foundation/system/log.h"
#include "widgets/gridhelpers.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>

namespace kv::courier {

namespace {

bool within(const QObject *watched, const QAbstractItemView *view)
{
    return watched == view || watched == view->viewport();
}

} // namespace

ButtonCellDelegate::ButtonCellDelegate(const QString &caption, QObject *parent)
    : QStyledItemDelegate(parent), m_caption(caption)
{
}

void ButtonCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(2, 2, -2, -2);
    button.text = m_caption;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.fontMetrics = option.fontMetrics;
    button.palette = option.palette;
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, w);
}

QSize ButtonCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    return {option.fontMetrics.horizontalAdvance(m_caption) + 24, option.fontMetrics.height() + 12};
}

QuickWheelRouter::QuickWheelRouter(TFRM_ACCEPT_QUICK *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool QuickWheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Enter)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Enter) {
        if (within(watched, m_window->CTV_ADDR_WORD) || within(watched, m_window->cxGridADDRGrpAll))
            m_window->ApplicationEvents1Tag = 1;
        return QObject::eventFilter(watched, event);
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !m_window->isVisible() || !m_window->isAncestorOf(w))
        return QObject::eventFilter(watched, event);
    try {
        const QuickWheel target =
            quickWheelTarget(m_window->ApplicationEvents1Tag, m_window->cxPageControl1->currentIndex(),
                             m_window->cxPageControl4->currentIndex());
        const bool down = static_cast<QWheelEvent *>(event)->angleDelta().y() < 0; // turned towards the user
        switch (target) {
        case QuickWheel::Pass:
            return QObject::eventFilter(watched, event);
        case QuickWheel::Swallow:
            break;
        case QuickWheel::Words:
            kv::grid::stepCurrentRow(m_window->CTV_ADDR_WORD, down);
            break;
        case QuickWheel::Results:
            kv::grid::stepCurrentRow(m_window->cxGridADDRGrpAll, down);
            break;
        }
        return true;
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("TFRM_ACCEPT_QUICK.ApplicationEvents1Message Err : ") +
                      QString::fromUtf8(e.what()));
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kv::courier
