/*
 * Draws the rider cards and turns mouse input on them into dispatch requests. The delegate paints
 * a row as one card, while the view supplies the geometry: painting, item sizes and hit tests go
 * through cardLayout(), so what is drawn and what is clickable agree. The cards hold no child
 * widgets; the button is a painted picture, and a click on it is recognised by position. A press
 * on the button records the card, and the release decides between dispatchClicked and the normal
 * list behaviour.
 */
#include "dispatch/orderboard/ridercardview.h"

#include "dispatch/mapboard/mapgrid.h"
#include "dispatch/orderboard/orderboardcolumns.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <utility>

namespace kv::dispatch {

namespace {

// Paints a row of the card model as a whole card. The view is both its parent and its source of
// geometry, so the delegate does not outlive the view it points to.
class RiderCardDelegate : public QStyledItemDelegate
{
public:
    RiderCardDelegate(const MapGridModel &cards, RiderCardView::SlotColour slotColour, RiderCardView *view)
        : QStyledItemDelegate(view), m_view(view), m_slotColour(std::move(slotColour))
    {
        // The columns are looked up once, here; the model reference is not kept, so the numbers
        // hold only while the model's columns stay in place.
        auto col = [&cards](const QString &name) { return cards.columnOf(name); };
        m_name = col(QStringLiteral("CTV_DVRY_CARD_WK_NAME"));
        m_attend = col(QStringLiteral("CTV_DVRY_CARD_ATTEND_VIEW"));
        m_count = col(QStringLiteral("CTV_DVRY_CARD_DVRY_CNT"));
        for (int n = 1; n <= kCardSlots; ++n)
            m_slots.append({col(slotTimeColumn(n)), col(slotAddrColumn(n)), col(slotStatusColumn(n))});
    }

    // The option and index are ignored: the cards share one size, read afresh from the view, so a
    // new slot count or view width shows at the next layout.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return m_view->cardLayout().size();
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const RiderCardLayout layout = m_view->cardLayout();
        // Reads another column of the painted row; a negative column gives empty text instead of a
        // failed lookup.
        auto text = [&index](int column) {
            return column < 0 ? QString() : index.sibling(index.row(), column).data(Qt::DisplayRole).toString();
        };
        p->save();
        // Layout rectangles are relative to the card, so the painter is moved to its corner. The
        // save and restore around the painting keep this shift away from the next card.
        p->translate(option.rect.topLeft());
        // A one pixel outline covers one pixel more than its rectangle each way. With three slots
        // a card is 165 x 96, so the rectangle is 164 x 95 and the outline stays inside the item.
        const QRect card(0, 0, layout.width - 1, layout.height() - 1);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &pal = option.palette;
        p->fillRect(card, selected ? pal.color(QPalette::Highlight).lighter(170) : pal.color(QPalette::Base));
        p->setPen(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
        p->drawRect(card);

        p->setPen(pal.color(QPalette::Text));
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        const QRect name = layout.nameRect().adjusted(2, 0, 0, 0);
        p->drawText(name, Qt::AlignVCenter | Qt::AlignLeft,
                    option.fontMetrics.elidedText(text(m_name), Qt::ElideRight, name.width()));
        p->setFont(option.font);

        QStyleOptionButton button;
        button.rect = layout.buttonRect();
        button.text = QStringLiteral("배차");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = pal;
        button.fontMetrics = option.fontMetrics;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p);

        // Slot n sits at list position n - 1; the second bound keeps a slot count above the known
        // columns from reading past the list.
        for (int n = 1; n <= layout.shownSlots && n <= m_slots.size(); ++n) {
            const Slot &s = m_slots.at(n - 1);
            const QRect time = layout.slotTimeRect(n);
            const QRect addr = layout.slotAddrRect(n);
            const QColor colour = m_slotColour ? m_slotColour(text(s.status)) : QColor();
            // With no colour function or an invalid colour the card's own background, selected or
            // not, stays visible.
            if (colour.isValid())
                p->fillRect(addr, colour);
            p->setPen(pal.color(QPalette::Mid));
            p->drawLine(time.topLeft(), QPoint(card.right(), time.top()));
            p->setPen(pal.color(QPalette::Text));
            p->drawText(time, Qt::AlignCenter, text(s.time));
            const QRect addrText = addr.adjusted(2, 0, -2, 0);
            p->drawText(addrText, Qt::AlignVCenter | Qt::AlignLeft,
                        option.fontMetrics.elidedText(text(s.addr), Qt::ElideRight, addrText.width()));
        }
        const QRect attend = layout.attendRect();
        p->setPen(pal.color(QPalette::Mid));
        p->drawLine(attend.topLeft(), QPoint(card.right(), attend.top()));
        p->setPen(pal.color(QPalette::Text));
        p->drawText(attend.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text(m_attend));
        p->drawText(layout.countRect().adjusted(0, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, text(m_count));
        p->restore();
    }

private:
    // Column numbers of one slot, not its values.
    struct Slot
    {
        int time, addr, status;
    };
    RiderCardView *m_view;
    RiderCardView::SlotColour m_slotColour;
    int m_name = -1, m_attend = -1, m_count = -1;
    QList<Slot> m_slots;
};

} // namespace

RiderCardView::RiderCardView(const MapGridModel &cards, SlotColour slotColour, QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // Lays the cards out again when the view is resized, which is when a new card width takes
    // effect.
    setResizeMode(QListView::Adjust);
    setSpacing(RiderCardLayout::kIndent);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Card width comes from the viewport width, so a bar that came and went with the number of
    // cards would change their size.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new RiderCardDelegate(cards, std::move(slotColour), this));
}

void RiderCardView::setShownSlots(int n)
{
    if (n == m_shownSlots)
        return;
    m_shownSlots = n;
    // The slot count changes the card height, so a repaint alone would leave the items at their
    // old sizes.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

RiderCardLayout RiderCardView::cardLayout() const
{
    RiderCardLayout layout;
    layout.shownSlots = m_shownSlots;
    // The view keeps its spacing after the last card of a row too, and wraps a row that touches it.
    layout.width = RiderCardLayout::cardWidth(viewport()->width() - spacing() - 2);
    return layout;
}

RiderCardLayout::Part RiderCardView::partAt(QPoint viewportPos, QModelIndex *index) const
{
    // The index found is handed out even when it is invalid, so a caller's old value never
    // survives a miss.
    const QModelIndex at = indexAt(viewportPos);
    if (index)
        *index = at;
    if (!at.isValid())
        return RiderCardLayout::Part::None;
    return cardLayout().hit(viewportPos - visualRect(at).topLeft());
}

void RiderCardView::mousePressEvent(QMouseEvent *event)
{
    QModelIndex at;
    // For other mouse buttons partAt is not called and the index stays invalid. The card is
    // recorded before the base class sees the press, because that may change the selection and run
    // slots that reflow the cards.
    m_pressedButton =
        event->button() == Qt::LeftButton && partAt(event->position().toPoint(), &at) == RiderCardLayout::Part::Button;
    // The card pressed, followed wherever the cards reflow before the release (a rider going off duty).
    m_pressedCard = m_pressedButton ? QPersistentModelIndex(at) : QPersistentModelIndex();
    QListView::mousePressEvent(event);
}

void RiderCardView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool button =
        event->button() == Qt::LeftButton && partAt(event->position().toPoint()) == RiderCardLayout::Part::Button;
    // Taken out on each release, so a card held from one press cannot serve a later one.
    const QModelIndex pressed = std::exchange(m_pressedCard, QPersistentModelIndex());
    if (button && std::exchange(m_pressedButton, false)) {
        {
            // The press selected the card; the release dispatches instead of reporting a click.
            const QSignalBlocker quiet(this);
            // The blocker's scope closes before dispatchClicked is emitted; otherwise that signal
            // would be swallowed too.
            QListView::mouseReleaseEvent(event);
        }
        // To the rider of the card pressed, not of the card now under the pointer; a card that went
        // meanwhile dispatches nothing.
        if (pressed.isValid())
            emit dispatchClicked(pressed);
        return;
    }
    // A release away from a button ends the press, so a later release cannot complete it.
    m_pressedButton = false;
    QListView::mouseReleaseEvent(event);
}

} // namespace kv::dispatch
