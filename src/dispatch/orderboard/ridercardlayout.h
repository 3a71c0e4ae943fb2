#pragma once
// The geometry of one rider card of the order-driven board, without widgets: the head line (name and
// the "배차" button), one line per shown destination slot (minutes on the left, address beside them) and
// the foot line (attendance and delivery counts). Cards are 165 wide at least and widen to share the
// view's width; the view keeps an indent between them. Rectangles are relative to the card's top left.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kv::dispatch {

class RiderCardLayout
{
public:
    static constexpr int kMinWidth = 165;
    static constexpr int kIndent = 5;
    static constexpr int kLine = 18;
    static constexpr int kPadding = 3;
    static constexpr int kButtonWidth = 50;
    static constexpr int kTimeWidth = 25;

    enum class Part
    {
        None,
        Name,
        Button,
        Slot,
        Foot
    };

    // The slots shown (the slot count, 1..9).
    int shownSlots = 3;
    int width = kMinWidth;

    // The card width for a view of the given inner width: as many cards of the minimum width as fit in
    // a row, then widened to share the row; never narrower than the minimum.
    static int cardWidth(int viewWidth);

    QSize size() const { return {width, height()}; }
    int height() const { return 2 * kPadding + (shownSlots + 2) * kLine; }
    QRect nameRect() const;
    QRect buttonRect() const;
    // Slot n (1..shownSlots): the minutes cell and the address cell; an empty rectangle for a hidden slot.
    QRect slotTimeRect(int n) const;
    QRect slotAddrRect(int n) const;
    QRect attendRect() const;
    QRect countRect() const;
    // The part of the card under a point; slot, when given, receives the slot number of a Slot hit.
    Part hit(QPoint p, int *slot = nullptr) const;

private:
    int innerWidth() const { return width - 2 * kPadding; }
    int lineTop(int line) const { return kPadding + line * kLine; }
};

} // namespace kv::dispatch
