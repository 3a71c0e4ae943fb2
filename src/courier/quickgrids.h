#pragma once
// Drawing and mouse habits of the courier window's grids: a cell drawn as a push button with a fixed
// caption (the "출발지" / "도착지" buttons of every address row, "즉시배차" of the rider list), and the
// window's mouse-wheel routing to the shown address list.

#include "intake/page/wheelroute.h"

#include <QObject>
#include <QStyledItemDelegate>

class TFRM_ACCEPT_QUICK;

namespace kv::courier {

// Draws every cell of its column as a push button carrying the caption; the view's click on the cell is
// the button's click.
class ButtonCellDelegate : public QStyledItemDelegate
{
public:
    ButtonCellDelegate(const QString &caption, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QString m_caption;
};

// The courier window's wheel router (the intake's, with the courier's routing): while the window's wheel flag
// is set, a wheel notch aimed at the window moves the shown address list one row (or is swallowed on the
// status-history page) instead of scrolling what is under the mouse. The mouse entering either address list
// sets the flag.
class QuickWheelRouter : public intake::WheelRouter
{
public:
    explicit QuickWheelRouter(TFRM_ACCEPT_QUICK *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFRM_ACCEPT_QUICK *m_window;
};

} // namespace kv::courier
