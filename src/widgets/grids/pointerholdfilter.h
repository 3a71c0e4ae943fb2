#pragma once
// Feeds a PointerHold (foundation/records/pointerhold.h) from the views it watches: the pointer entering
// and leaving a view, a press or a double-click on it. A view that hides or goes away while the pointer
// is on it counts as left, so a closed tab or board never holds the others.

#include <QObject>
#include <QSet>

class QWidget;

namespace kv {

class PointerHold;

class PointerHoldFilter : public QObject
{
    Q_OBJECT
public:
    explicit PointerHoldFilter(PointerHold *hold, QObject *parent = nullptr);

    // Watches the widget (a grid's viewport, a card strip); its events reach the hold.
    void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void left(QObject *widget);

    PointerHold *m_hold;
    QSet<QObject *> m_inside; // the watched widgets the pointer is on
};

} // namespace kv
