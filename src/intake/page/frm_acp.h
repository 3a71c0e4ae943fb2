#pragma once
// The work screen that hosts the order-intake pages; it docks into the main window's board panel. Its
// page control has twelve pages: 0..4 the delivery intake windows, 5 the delivery modify window, 6..10
// the courier intake windows, 11 the courier modify window. Every tab starts hidden.

#include "intake/goods/basket.h"
#include "intake/save/madeorder.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>

#include <functional>

class QTabWidget;
class QComboBox;

class TFRM_ACP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_ACP(QWidget *parent = nullptr);

    static constexpr int pageCount = 12;
    QTabWidget *cxPageControl1 = nullptr;
    QComboBox *CCB_O2 = nullptr; // store picker (value = store code)
    // The page widget i, where an intake window is put as a child.
    QWidget *page(int i) const;
    // Puts a window on page i (filling the page).
    void placeOnPage(int i, QWidget *window);

    // A page just closed under the mouse: for the double-click interval that follows, a click on the host's
    // pages where the last click was is the rest of the click that closed the page (the second click of a
    // double-click on "접수"), not an action on the page that slid under the mouse, and is dropped.
    void holdClicksAfterClose();
    bool holdingClicks() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_closedAt;
    QPoint m_lastPress, m_heldAt; // global positions: the host's last mouse press, the one held after a close
};

extern TFRM_ACP *FRM_ACP;

namespace kv::intake {
// Closes an intake window hosted on page tag of FRM_ACP: its tab and the window are hidden, then the first
// page whose tab is still visible comes to the front or, with none left, the screen the window was opened
// from (by GI_ORD: the live board or the past orders; nothing for another value). who names the window in
// the log line written when no desk is installed to return to.
void closeHostedPage(QWidget *window, int tag, int giOrd, const QString &who);

// A page whose save made an order it could not finish hands its work to the order's modify page: the
// intake desk opens the order (with goods, the goods lines the page could not save), closePage closes
// the page, and the modify page's tab stays in front. False when the desk is missing or could not open
// the order; the page then stays as it is.
bool handToModifyPage(const MadeOrder &order, const QList<BasketLine> &goods, const std::function<void()> &closePage);
} // namespace kv::intake
