#include "dispatch/orderboard/ridercardlayout.h"

#include <algorithm>

namespace kv::dispatch {

int RiderCardLayout::cardWidth(int viewWidth)
{
    const int room = viewWidth - kIndent;
    const int columns = std::max(1, room / (kMinWidth + kIndent));
    return std::max(kMinWidth, room / columns - kIndent);
}

QRect RiderCardLayout::nameRect() const
{
    return {kPadding, lineTop(0), innerWidth() - kButtonWidth - 2, kLine};
}

QRect RiderCardLayout::buttonRect() const
{
    return {width - kPadding - kButtonWidth, lineTop(0), kButtonWidth, kLine};
}

QRect RiderCardLayout::slotTimeRect(int n) const
{
    if (n < 1 || n > shownSlots)
        return {};
    return {kPadding, lineTop(n), kTimeWidth, kLine};
}

QRect RiderCardLayout::slotAddrRect(int n) const
{
    if (n < 1 || n > shownSlots)
        return {};
    return {kPadding + kTimeWidth + 1, lineTop(n), innerWidth() - kTimeWidth - 1, kLine};
}

QRect RiderCardLayout::attendRect() const
{
    return {kPadding, lineTop(shownSlots + 1), innerWidth() / 2, kLine};
}

QRect RiderCardLayout::countRect() const
{
    const int half = innerWidth() / 2;
    return {kPadding + half, lineTop(shownSlots + 1), innerWidth() - half, kLine};
}

RiderCardLayout::Part RiderCardLayout::hit(QPoint p, int *slot) const
{
    if (buttonRect().contains(p))
        return Part::Button;
    if (nameRect().contains(p))
        return Part::Name;
    for (int n = 1; n <= shownSlots; ++n) {
        if (slotTimeRect(n).contains(p) || slotAddrRect(n).contains(p)) {
            if (slot)
                *slot = n;
            return Part::Slot;
        }
    }
    if (attendRect().contains(p) || countRect().contains(p))
        return Part::Foot;
    return Part::None;
}

} // namespace kv::dispatch
