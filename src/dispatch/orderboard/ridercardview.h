#pragma once
// The rider cards of the order-driven board ("배차판"): a wrapping list of cards over the card rows, each
// painted from its row by RiderCardLayout. A click on a card's "배차" button reports dispatchClicked
// (with the card pressed, wherever the cards reflowed before the release) instead of clicked; the slot colours come
// from a function the window gives.

#include "dispatch/orderboard/ridercardlayout.h"

#include <QColor>
#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

namespace kv::dispatch {

class MapGridModel;

class RiderCardView : public QListView
{
    Q_OBJECT
public:
    // The background of a slot's address cell by its status code (invalid: the card's own).
    using SlotColour = std::function<QColor(const QString &status)>;

    RiderCardView(const MapGridModel &cards, SlotColour slotColour, QWidget *parent = nullptr);

    int shownSlots() const { return m_shownSlots; }
    void setShownSlots(int n);
    // The layout of the cards as the view draws them now.
    RiderCardLayout cardLayout() const;
    // The card under a view point and its part.
    RiderCardLayout::Part partAt(QPoint viewportPos, QModelIndex *index = nullptr) const;

signals:
    void dispatchClicked(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_shownSlots = 3;
    bool m_pressedButton = false;
    QPersistentModelIndex m_pressedCard;
};

} // namespace kv::dispatch
