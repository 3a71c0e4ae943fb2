/*
 * Draws caption buttons in grid cells and steers the mouse wheel to the address list being shown.
 * The mouse entering an address list sets a flag on the window; at a wheel notch the router's
 * callback reads that flag and the current pages, and quickWheelTarget picks the list to step.
 */
#include "courier/quickgrids.h"

#include "courier/frm_accept_quick.h"
#include "courier/quicklook.h"

#include "widgets/grids/gridhelpers.h"

#include <QApplication>
#include <QPainter>

namespace kv::courier {

namespace {

// A scrolling view receives its mouse events on the viewport, so an Enter event may name either
// object.
bool within(const QObject *watched, const QAbstractItemView *view)
{
    return watched == view || watched == view->viewport();
}

} // namespace

ButtonCellDelegate::ButtonCellDelegate(const QString &caption, QObject *parent)
    : QStyledItemDelegate(parent), m_caption(caption)
{
}

// Paints the caption without reading the model, so every row looks the same. No pressed state is
// set, and without a widget in the option the application's style draws the button.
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

// Adds room around the text for the button frame: a caption 40 wide and 15 high asks for 64 by 27.
QSize ButtonCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    return {option.fontMetrics.horizontalAdvance(m_caption) + 24, option.fontMetrics.height() + 12};
}

// The callback captures the constructor's parameter because m_window is initialised only after the
// base class. It reads flag and pages at each call, so page changes count at once. Only Pass
// returns false; Swallow returns true without moving a row.
QuickWheelRouter::QuickWheelRouter(TFRM_ACCEPT_QUICK *window)
    : intake::WheelRouter(window, QStringLiteral("TFRM_ACCEPT_QUICK"),
                          [window](bool down) {
                              switch (quickWheelTarget(window->ApplicationEvents1Tag,
                                                       window->cxPageControl1->currentIndex(),
                                                       window->cxPageControl4->currentIndex())) {
                              case QuickWheel::Pass:
                                  return false;
                              case QuickWheel::Swallow:
                                  break;
                              case QuickWheel::Words:
                                  kv::grid::stepCurrentRow(window->CTV_ADDR_WORD, down);
                                  break;
                              case QuickWheel::Results:
                                  kv::grid::stepCurrentRow(window->cxGridADDRGrpAll, down);
                                  break;
                              }
                              return true;
                          }),
      m_window(window)
{
}

// Only sets the flag and never clears it here. The event still goes on to the base filter, which
// does the wheel routing.
bool QuickWheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter &&
        (within(watched, m_window->CTV_ADDR_WORD) || within(watched, m_window->cxGridADDRGrpAll)))
        m_window->ApplicationEvents1Tag = 1;
    return intake::WheelRouter::eventFilter(watched, event);
}

} // namespace kv::courier
