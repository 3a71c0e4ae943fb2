#pragma once
// What a road's user does with the mouse and the keyboard, on the widgets the user sees: a tab clicked on
// its tab bar, a grid cell clicked or double-clicked where the view draws it, an item chosen from a combo
// box with the keyboard, a text typed into an edit. Nothing here calls a window's handler.

#include "intake/page/frm_acp.h"
#include "mainwindow/desk/sidepanels.h"
#include "msgboxanswerer.h"
#include "session/desk/workermodel.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <memory>

namespace roadui {

// The view's index of a source model's index, through the proxies between them (invalid when the
// proxies filter it out or the view shows another model).
inline QModelIndex viewIndex(const QAbstractItemModel *viewModel, const QModelIndex &source)
{
    if (!viewModel || !source.isValid())
        return {};
    if (viewModel == source.model())
        return source;
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(viewModel);
    if (!proxy)
        return {};
    const QModelIndex inner = viewIndex(proxy->sourceModel(), source);
    return inner.isValid() ? proxy->mapFromSource(inner) : QModelIndex();
}

// Clicks a widget as the user does: scrolled into view first, since the click lands on whatever the window
// shows at that point.
inline void bringIntoView(QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w);
            break;
        }
}
// The controls a road tried to click while the program did not show them. A user cannot click those, so the
// click is not made; each road's are reported as a failed check after it (roadrun::runRoads), the rest at the
// run's end (RoadChecks::noHiddenClicks).
inline QStringList &hiddenClicks()
{
    static QStringList clicked;
    return clicked;
}
// Whether the user sees w to click it; a control the program keeps hidden is noted in hiddenClicks.
inline bool shownToUser(QWidget *w)
{
    if (!w || w->isVisible())
        return w != nullptr;
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (name.startsWith(QLatin1String("qt_")) && w->parentWidget()) // a tab widget's own bar
        name = w->parentWidget()->objectName() + QLatin1Char('/') + name;
    if (const auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    if (const QWidget *top = w->window(); top && top != w && !top->objectName().isEmpty())
        name += QStringLiteral(" in ") + top->objectName();
    hiddenClicks() << name;
    return false;
}

// A check box or radio button takes a click on its box and caption only, at its left; a form row may
// stretch the widget far beyond them.
inline void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    bringIntoView(w);
    if (!shownToUser(w))
        return;
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        QTest::mouseClick(w, button, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    else
        QTest::mouseClick(w, button);
}

// Clicks w as the user does with `oks` boxes to be answered "확인"; the texts of the boxes the click showed.
inline QStringList clickTold(kv::test::MsgBoxAnswerer &boxes, QWidget *w, int oks = 1)
{
    const int before = boxes.shownCount();
    for (int i = 0; i < oks; ++i)
        boxes.ok();
    click(w);
    return boxes.texts().mid(before);
}

// Clicks the tab showing page on its tab bar; false when the tab widget has no such page.
inline bool clickTab(QTabWidget *tabs, QWidget *page)
{
    const int index = tabs ? tabs->indexOf(page) : -1;
    if (index < 0 || !shownToUser(tabs->tabBar()))
        return false;
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return tabs->currentIndex() == index;
}
inline bool clickTab(QTabWidget *tabs, int index)
{
    return tabs && clickTab(tabs, tabs->widget(index));
}
// Clicks (once or twice) the cell the view draws for index (an index of the view's own model), scrolled
// into view first; false when the view does not draw it.
inline bool clickCell(QAbstractItemView *view, const QModelIndex &index, bool twice = false)
{
    if (!view || !index.isValid() || !shownToUser(view))
        return false;
    bringIntoView(view);
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return false;
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}
// The same for a cell of a source model behind the view's proxies.
inline bool clickSourceCell(QAbstractItemView *view, const QModelIndex &source, bool twice = false)
{
    return view && clickCell(view, viewIndex(view->model(), source), twice);
}

// Clicks the check box the view draws in a cell (an index of the view's own model), as the user ticks it;
// false when the view does not draw the cell.
inline bool clickCheckBox(QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid() || !shownToUser(view))
        return false;
    bringIntoView(view);
    view->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = view->visualRect(index);
    if (opt.rect.isEmpty())
        return false;
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    return true;
}

// Clicks a row of a source model behind the view's proxies on the first column from `from` on that the view
// shows (column 0 is often a check box a click would toggle).
inline bool clickSourceRow(QAbstractItemView *view, const QAbstractItemModel *source, int row, bool twice = false,
                           int from = 1)
{
    if (!view || !source)
        return false;
    const auto *table = qobject_cast<const QTableView *>(view);
    for (int c = from; c < source->columnCount(); ++c) {
        const QModelIndex at = viewIndex(view->model(), source->index(row, c));
        if (at.isValid() && (!table || !table->isColumnHidden(at.column())))
            return clickCell(view, at, twice);
    }
    return false;
}

// Chooses the first item that accept takes with the keyboard (Home, then Down), as a user does in a closed
// combo box; every step is the user's own choice (activated). False when no item was taken.
inline bool chooseItem(QComboBox *box, const std::function<bool(int)> &accept)
{
    if (!box || box->count() == 0)
        return false;
    box->setFocus(Qt::TabFocusReason);
    if (accept(box->currentIndex()))
        return true;
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && !accept(box->currentIndex()); ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return accept(box->currentIndex());
}
inline bool chooseText(QComboBox *box, const QString &text)
{
    return chooseItem(box, [box, text](int i) { return i >= 0 && box->itemText(i) == text; });
}
inline bool chooseData(QComboBox *box, const QString &value, int role = Qt::UserRole)
{
    return chooseItem(box, [box, value, role](int i) { return i >= 0 && box->itemData(i, role).toString() == value; });
}

// Empties an edit as a user does (select all, delete) and types text into it.
// Hangul arrives through the input method: the composed text is committed into the edit.
inline void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

// Opens a grid's context menu on a row as a right-click does; the row becomes current.
inline void rightClickRow(QTableView *grid, int row, int column)
{
    const QModelIndex at = grid->model()->index(row, column);
    grid->scrollTo(at);
    const QPoint pos = grid->visualRect(at).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pos);
    QContextMenuEvent click(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(grid->viewport(), &click);
}

// Clicks an item of the menu the user opened, with the mouse on the item's place in the menu; false when
// the menu does not show it.
inline bool clickMenuItem(QMenu *menu, QAction *item)
{
    if (!menu || !item || !menu->isVisible() || !item->isVisible() || !item->isEnabled())
        return false;
    const QRect place = menu->actionGeometry(item);
    if (place.isEmpty())
        return false;
    // The press makes the item current and the release triggers it; no pointer move first, since moving the
    // pointer runs the event loop, and a step's answer queued for the window the item opens would run early.
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
    return true;
}

// Opens the submenu of an item of the menu the user opened, as pointing at the item does (the arrow key
// when the pointer's wait runs out); false when the submenu does not show.
inline bool openSubmenu(QMenu *menu, QAction *item)
{
    if (!menu || !item || !item->menu() || !menu->isVisible() || !item->isVisible() || !item->isEnabled())
        return false;
    const QRect place = menu->actionGeometry(item);
    if (place.isEmpty())
        return false;
    QTest::mouseMove(menu, place.center());
    if (QTest::qWaitFor([item] { return item->menu()->isVisible(); }, 1500))
        return true;
    QTest::keyClick(menu, Qt::Key_Right);
    return QTest::qWaitFor([item] { return item->menu()->isVisible(); }, 1500);
}

// Right-clicks the rows of a grid in turn, on the given column, until the menu the click opens offers an
// item pick chooses; that menu stays open on its row. Null (the menu closed) when no row offers one.
inline QAction *rightClickUntilOffered(QTableView *grid, QMenu *menu, int column,
                                       const std::function<QAction *()> &pick, QModelIndex *row = nullptr,
                                       const std::function<bool(int)> &accept = {})
{
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r) {
        if (accept && !accept(r))
            continue;
        rightClickRow(grid, r, column);
        QAction *item = menu->isVisible() ? pick() : nullptr;
        if (item && item->isVisible() && item->isEnabled()) {
            if (row)
                *row = grid->model()->index(r, column);
            return item;
        }
        menu->hide();
    }
    return nullptr;
}

// A user's next click on an order page comes after the double-click interval of a click that closed a page
// there before (the host holds the rest of that click).
inline void waitPageClickHold()
{
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
}

// Closes an order page (intake or courier) with its "닫기" as the user does; a page holding unsaved work asks
// whether to leave it, and the user answers "예". Returns the boxes answered.
template <class Page> int closePageAsUser(Page *page, kv::test::MsgBoxAnswerer &boxes)
{
    if (!page || !page->isVisible())
        return 0;
    waitPageClickHold();
    const int before = boxes.shownCount();
    if (page->hasUnsavedWork())
        boxes.yes();
    // The page shows one of its "닫기" buttons: the new order's, or the one of the panel of the order's status,
    // on its tab, which the user brings to the front first.
    QList<QPushButton *> closes{page->CBT_CLOSE};
    for (const char *name : {"CBT_10010", "CBT_20010", "CBT_30010", "CBT_40010", "CBT_50010", "CBT_60010", "CBT_70010",
                             "cxButton30", "btnSameDayClose"})
        if (auto *b = page->template findChild<QPushButton *>(QLatin1String(name)))
            closes << b;
    const auto shown = [&closes]() -> QPushButton * {
        for (QPushButton *b : closes)
            if (b->isVisible())
                return b;
        return nullptr;
    };
    for (int i = 0; !shown() && i < page->cxPageControl1->count(); ++i)
        if (std::any_of(closes.cbegin(), closes.cend(), [&](QPushButton *b) {
                return page->cxPageControl1->widget(i)->isAncestorOf(b) && !b->isHidden();
            }))
            clickTab(page->cxPageControl1, i);
    QPushButton *close = shown();
    click(close ? close : page->CBT_CLOSE);
    return boxes.shownCount() - before;
}

// The first rider of the rider panel's list: its row clicked, its menu asked for with the right button and
// the menu's item `item` clicked. False when the menu or the item did not show.
inline bool clickFirstRiderMenuItem(TSidePanels *strip, const QString &item)
{
    QTableView *view = strip ? strip->grdDataWorker : nullptr;
    if (!view || view->model()->rowCount() == 0)
        return false;
    clickTab(strip, strip->AdvToolPanel1);
    const QModelIndex at = view->model()->index(0, RiderListModel::ColName);
    view->scrollTo(at);
    const QPoint pos = view->visualRect(at).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, pos);
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view->viewport(), &menuAsked);
    QMenu *menu = strip->PPM_LIST;
    QAction *action = menu ? menu->findChild<QAction *>(item) : nullptr;
    if (!menu || !menu->isVisible() || !action)
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return true;
}

// Runs script in a browser's page and waits up to timeoutMs for its value; an invalid value when none came.
// The page answers asynchronously, perhaps after the wait gave up: the answer lands in a holder the callback
// owns together with this function, never in a frame that has returned.
inline QVariant pageValue(QWebEngineView *view, const QString &script, int timeoutMs = 5000)
{
    struct Answer
    {
        bool came = false;
        QVariant value;
    };
    if (!view || !view->page())
        return {};
    const auto answer = std::make_shared<Answer>();
    view->page()->runJavaScript(script, [answer](const QVariant &v) {
        answer->value = v;
        answer->came = true;
    });
    (void)QTest::qWaitFor([&answer] { return answer->came; }, timeoutMs);
    return answer->value;
}

} // namespace roadui
