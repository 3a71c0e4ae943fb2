// The map board's action controls.

#include "dispatch/mapboard/mapactioncontrols.h"

#include "dispatch/boardpresets.h"

#include "foundation/system/log.h"
#include "session/lists/codetables.h"
#include "widgets/inputs/checkcombobox.h"

#include <QAction>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace kv::dispatch {

namespace {

// Builds the map board's buttons, popup menus and function keys and leads what the user does with
// them into MapActionHost. A click, menu item or key becomes a small function passed to
// m_host->run, which copies the panels' selection in, acts, copies it back and refreshes. The host
// must therefore exist before the widgets are bound, and the menus before the cancel reasons are
// filled in. In the other direction, the host's key logic reaches the panels' search boxes through
// the search methods at the end.
QAction *item(QMenu *menu, const char *name, const QString &caption, int tag = 0, const QString &hint = QString())
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setData(tag);
    a->setToolTip(hint);
    return a;
}

QMenu *menu(QWidget *parent, const char *name, const QString &title = QString())
{
    auto *m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

using Preset = BoardPreset;

} // namespace

// The logic, panels and window are kept by reference or pointer and must outlive this object; the
// view pointers are copied. This object also passes itself to the host as the key target, so the
// host can call the search methods here.
MapActionControls::MapActionControls(MapBoardLogic &logic, MapPanels &panels, const MapPanelViews &views,
                                     MapActionServices &services, MapDeskServices &desk, QWidget *window)
    : QObject(window), m_logic(logic), m_panels(panels), m_views(views), m_window(window)
{
    m_host = std::make_unique<MapActionHost>(logic, services, desk, *this);
    // "Focused" means that the table has a current row, not that it has the keyboard. A row stays
    // current when the user moves on to a button or a menu.
    m_host->riderOrderFocused = [this] { return m_views.riderOrders && m_views.riderOrders->currentIndex().isValid(); };
    m_host->waitingFocused = [this] { return m_views.waiting && m_views.waiting->currentIndex().isValid(); };
    m_host->refresh = [this] { m_panels.refresh(); };
    // The logic's view clears its own flag first and then calls this hook, which hides the widget
    // itself. The hook for the leave button works the same way.
    m_host->view.hideFilteredPanelHook = [this] {
        if (m_views.pnl_Order_View)
            m_views.pnl_Order_View->hide();
    };
    m_host->view.hideLeaveButtonHook = [this] {
        if (m_panels.btnLeave)
            m_panels.btnLeave->hide();
    };
    // The buttons, menus and keys use m_host, so they are built after it is created.
    buildButtons();
    buildMenus();
    buildKeys(window);
    window->installEventFilter(this);
    QList<QPair<QString, QString>> reasons;
    // The code table's description becomes the caption the user sees and its value becomes the
    // code sent as the reason.
    for (const kv::CodeItem &i : std::as_const(kv::codePickers().CCB_O4))
        reasons.append({i.description, i.value});
    // Must follow buildMenus, which creates the NEtcOrderCancel menu that is filled here.
    buildCancelReasons(reasons);

    // The rider's code that comes with the signal is not needed: the host reads the rider for the
    // menu from the logic's selection when an item runs.
    connect(&m_panels, &MapPanels::riderMenuRequested, this,
            [this](const QString &, const QPoint &pos) { PopupMenu1->popup(pos); });
    connect(&m_panels, &MapPanels::waitingMenuRequested, this,
            [this](const QString &, const QPoint &pos) { showWaitingMenu(pos); });
    connect(&m_panels, &MapPanels::riderOrderMenuRequested, this,
            [this](const RiderOrderMenu &items, const QPoint &pos) { showRiderOrderMenu(items, pos); });
}

MapActionControls::~MapActionControls() = default;

void MapActionControls::buildButtons()
{
    // Without a tool panel the buttons become children of the window, so they still exist and can
    // be clicked. They are placed by a layout only if the chosen parent has one.
    QWidget *bar = m_views.readyTools ? m_views.readyTools : m_window;
    btnWorkMultiBaecha = new QPushButton(QStringLiteral("배차[F11]"), bar);
    btnWorkMultiBaecha->setObjectName(QStringLiteral("btnWorkMultiBaecha"));
    btnOrdGrp = new QPushButton(QStringLiteral("묶음"), bar);
    btnOrdGrp->setObjectName(QStringLiteral("btnOrdGrp"));
    if (bar->layout()) {
        bar->layout()->addWidget(btnWorkMultiBaecha);
        bar->layout()->addWidget(btnOrdGrp);
    }
    connect(btnWorkMultiBaecha, &QPushButton::clicked, this,
            [this] { m_host->run([this] { m_host->actions.dispatchChecked(); }); });
    connect(btnOrdGrp, &QPushButton::clicked, this,
            [this] { m_host->run([this] { m_host->actions.bundleChecked(); }); });
    // This button belongs to the panels and may be absent, so only its click is bound here.
    if (m_panels.btnLeave)
        connect(m_panels.btnLeave, &QPushButton::clicked, this,
                [this] { m_host->run([this] { m_host->actions.sendRiderOffDuty(); }); });
}

void MapActionControls::buildMenus()
{
    // Both references name members of m_host, not locals. The handlers below may capture them by
    // reference and still use them after this method has returned.
    MapBoardActions &a = m_host->actions;
    MapBoardKeys &k = m_host->keys;
    // Turns a function into a slot that runs it through the host. The function is moved into the
    // slot, so each menu item owns its copy, and no item can act on a selection that has not been
    // pulled first.
    const auto run = [this](std::function<void()> fn) { return [this, fn = std::move(fn)] { m_host->run(fn); }; };

    PPM_LIST = menu(m_window, "PPM_LIST");
    NStatusTitle = item(PPM_LIST, "NStatusTitle", QStringLiteral("---- 관제업무 -----------"));
    // The title is only a heading; disabled, it cannot be chosen.
    NStatusTitle->setEnabled(false);
    NEtcChkChgDvry = item(PPM_LIST, "NEtcChkChgDvry", QStringLiteral("체크주문 지정배차[F9]"));
    NEtcDvryCancel = item(PPM_LIST, "NEtcDvryCancel", QStringLiteral("배차취소[F5]"), 3002);
    NEtcStartCancel = item(PPM_LIST, "NEtcStartCancel", QStringLiteral("출발취소[F6]"), 3004);
    NEtcOrderCancel = menu(m_window, "NEtcOrderCancel", QStringLiteral("주문취소[F7]"));
    PPM_LIST->addMenu(NEtcOrderCancel);
    NEtcOrderModify = item(PPM_LIST, "NEtcOrderModify", QStringLiteral("주문수정[F10]"));
    NEtcDvryMsg = menu(m_window, "NEtcDvryMsg", QStringLiteral("배송원메세지"));
    PPM_LIST->addMenu(NEtcDvryMsg);
    NEtcChgDvry = item(PPM_LIST, "NEtcChgDvry", QStringLiteral("지정배차[F9]"));
    NEtcChgDvry->setVisible(false);
    NEtcDvryCancelWait = item(PPM_LIST, "NEtcDvryCancelWait", QStringLiteral("배차취소 -> 대기상태로 변경"), 99999,
                              QStringLiteral("XXXXX"));
    connect(NEtcChkChgDvry, &QAction::triggered, this, run([&k] { k.chooseRiderForChecked(); }));
    connect(NEtcDvryCancel, &QAction::triggered, this,
            run([&a, this] { a.cancelDispatch(NEtcDvryCancel->toolTip()); }));
    connect(NEtcStartCancel, &QAction::triggered, this, run([&a, this] { a.cancelStart(NEtcStartCancel->toolTip()); }));
    connect(NEtcOrderModify, &QAction::triggered, this, run([&k] { k.openOrderModify(); }));
    connect(NEtcDvryCancelWait, &QAction::triggered, this, run([&a] { a.cancelToWaiting(); }));
    for (const Preset &p : kOrderPresets) {
        QAction *act = item(NEtcDvryMsg, p.name, QString::fromUtf16(p.caption), p.tag);
        // The tag and the caption are copied into the handler, so it depends neither on the loop
        // variable nor on later changes to the item's text. The rider messages below do the same.
        const int tag = p.tag;
        const QString caption = act->text();
        connect(act, &QAction::triggered, this, run([&k, tag, caption] { k.sendOrderPreset(tag, caption); }));
    }
    NEtcDvryMsg->addSeparator()->setObjectName(QStringLiteral("N9"));
    connect(item(NEtcDvryMsg, "N10", QStringLiteral("직접입력")), &QAction::triggered, this,
            run([&k] { k.composeAboutOrder(); }));

    PopupMenu1 = menu(m_window, "PopupMenu1");
    for (const Preset &p : kRiderPresets) {
        QAction *act = item(PopupMenu1, p.name, QString::fromUtf16(p.caption), p.tag);
        const int tag = p.tag;
        const QString caption = act->text();
        connect(act, &QAction::triggered, this, run([&k, tag, caption] { k.sendRiderPreset(tag, caption); }));
    }
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N25"));
    // The free-text item stands apart from the presets: it opens the message for the selected
    // rider instead of sending a fixed tag and caption.
    connect(item(PopupMenu1, "N26", QStringLiteral("직접입력"), 4), &QAction::triggered, this,
            run([&k] { k.composeToRider(); }));

    ppmMultiOrder = menu(m_window, "ppmMultiOrder");
    mnMultiOrderWait = item(ppmMultiOrder, "mnMultiOrderWait", QStringLiteral("대기변경[F12]"), 1002);
    mnMultiOrderWaitCancel = item(ppmMultiOrder, "mnMultiOrderWaitCancel", QStringLiteral("대기해제"), 1003);
    connect(mnMultiOrderWait, &QAction::triggered, this,
            run([&a, this] { a.holdWaiting(mnMultiOrderWait->toolTip()); }));
    connect(mnMultiOrderWaitCancel, &QAction::triggered, this,
            run([&a, this] { a.releaseWaiting(mnMultiOrderWaitCancel->toolTip()); }));
}

void MapActionControls::buildCancelReasons(const QList<QPair<QString, QString>> &reasons)
{
    // Clearing first lets the list be built again with other reasons; without it, a second call
    // would append to the old items.
    NEtcOrderCancel->clear();
    for (const auto &[caption, code] : reasons) {
        // Each item keeps its own code in the handler. With the reasons (A, 01) and (B, 02),
        // choosing B changes the status to 4002 with the reason 02.
        QAction *act = item(NEtcOrderCancel, "", caption, 4002, code);
        // proc_CancelReasonClick: the item's tag as the status, its hint as the reason.
        connect(act, &QAction::triggered, this, [this, code] {
            m_host->run([this, code] { m_host->actions.changeOrderStatus(QStringLiteral("4002"), code); });
        });
    }
}

void MapActionControls::buildKeys(QWidget *window)
{
    // Shortcuts act on presses of the keys themselves, before the focused control, and never on a
    // character whose code happens to equal a function key's.
    for (int f = 1; f <= 12; ++f) {
        // The key codes from F1 to F12 are consecutive: f = 11 gives Key_F1 + 10, which is F11.
        auto *s = new QShortcut(QKeySequence(Qt::Key_F1 + f - 1), window);
        s->setContext(Qt::WindowShortcut);
        // Holding the key down acts once, so a dispatch or a cancellation is not repeated while
        // the key stays pressed.
        s->setAutoRepeat(false);
        connect(s, &QShortcut::activated, this, [this, f] { FormKeyDown(f); });
        // With a modifier held the key acts the same.
        for (const Qt::Modifier m : {Qt::SHIFT, Qt::CTRL, Qt::ALT}) {
            // A shortcut matches its exact key combination, so each modifier needs one of its own.
            // That makes four shortcuts a key and 48 in all; two modifiers held together match
            // none of them.
            auto *sm = new QShortcut(QKeySequence(m | (Qt::Key_F1 + f - 1)), window);
            sm->setContext(Qt::WindowShortcut);
            sm->setAutoRepeat(false);
            connect(sm, &QShortcut::activated, this, [this, f] { FormKeyDown(f); });
        }
    }
}

bool MapActionControls::eventFilter(QObject *watched, QEvent *event)
{
    // Typed keys reach the shortcuts above; a press handed on by the map page is sent to the window
    // directly and comes here, once.
    if (watched == m_window && event->type() == QEvent::KeyPress && !event->spontaneous()) {
        // A spontaneous event comes from the window system, so the test above lets in only presses
        // sent by the program. Without it, a press typed on the window could be handled both here
        // and by a shortcut.
        const int fkey = functionKeyOf(event->type(), static_cast<QKeyEvent *>(event)->key());
        if (fkey > 0) {
            FormKeyDown(fkey);
            // Returning true ends the event's handling, so the window does not see the key again.
            // Keys that are not function keys go on as usual.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The common end of both key paths, the shortcuts and the presses sent on by the map page. Numbers
// outside 1 to 12 are ignored.
void MapActionControls::FormKeyDown(int fkey)
{
    if (fkey < 1 || fkey > 12)
        return;
    // A failure is logged and goes no further, because an exception must not pass through Qt's
    // event handling. The host's write-back and refresh are skipped for that key.
    try {
        m_host->run([this, fkey] { m_host->keys.functionKey(fkey); });
    } catch (const std::exception &e) {
        // The key handler drops its failures.
        proc_WriteLog(QStringLiteral("FormKeyDown Error : ") + QString::fromUtf8(e.what()));
    }
}

// The caller has decided which items suit the clicked order; this only applies the choice. The
// menu is shared by all orders, so each flag is set on every opening, or the previous order's
// items would remain.
void MapActionControls::showRiderOrderMenu(const RiderOrderMenu &items, const QPoint &pos)
{
    NEtcStartCancel->setVisible(items.startCancel);
    NEtcDvryCancel->setVisible(items.dispatchCancel);
    NEtcDvryCancelWait->setVisible(items.cancelToWait);
    // A submenu is shown or hidden as an entry through its menu action; setVisible on the menu
    // itself would act on its popup window.
    NEtcOrderCancel->menuAction()->setVisible(items.orderCancel);
    NEtcOrderModify->setVisible(items.orderModify);
    NEtcChkChgDvry->setVisible(items.checkedDispatch);
    NEtcChgDvry->setVisible(false);
    PPM_LIST->popup(pos);
}

void MapActionControls::showWaitingMenu(const QPoint &pos)
{
    // The host's run returns nothing, so the answer comes back through this local. That works
    // because run finishes before it returns. If no answer arrives, both items keep the visibility
    // they had and the menu still opens.
    std::optional<MapBoardActions::WaitMenu> shown;
    m_host->run([this, &shown] { shown = m_host->actions.waitMenu(); });
    if (shown) {
        mnMultiOrderWait->setVisible(shown->waitVisible);
        mnMultiOrderWaitCancel->setVisible(shown->releaseVisible);
    }
    ppmMultiOrder->popup(pos);
}

// Box 1 is the rider name, 2 the store name and 3 the destination. Any other number gives null,
// which the callers below accept.
QLineEdit *MapActionControls::searchBox(int box) const
{
    switch (box) {
    case 1:
        return m_panels.edtWorkControlWkName;
    case 2:
        return m_panels.edtWorkControlStName;
    case 3:
        return m_panels.edtWorkControlEaAddr;
    default:
        return nullptr;
    }
}

QString MapActionControls::searchHint(int box) const
{
    // The empty first entry lets the box number serve as the index: box 2 gives the store name's
    // hint, while 0 or 4 gives an empty string.
    static const QString hints[] = {QString(), QStringLiteral("배송원명[F1]"), QStringLiteral("가맹점명[F2]"),
                                    QStringLiteral("도착지[F3]")};
    return box >= 1 && box <= 3 ? hints[box] : QString();
}

// A caller can tell that nothing was typed by comparing this with searchHint: for an empty box 1,
// both return "배송원명[F1]".
QString MapActionControls::searchText(int box) const
{
    // An empty box shows its hint.
    const QLineEdit *e = searchBox(box);
    const QString text = e ? e->text() : QString();
    return text.isEmpty() ? searchHint(box) : text;
}

void MapActionControls::focusSearch(int box, bool withBox)
{
    // The map panel takes the focus first, so the search box loses it even when withBox is false.
    // With withBox true the box ends up with the focus.
    if (m_views.mapPanel)
        m_views.mapPanel->setFocus();
    if (QLineEdit *e = searchBox(box); e && withBox)
        e->setFocus();
}

void MapActionControls::resetSearch(int box)
{
    // The rider name has its own reset; boxes 2 and 3 share the one for the orders.
    if (box == 1)
        m_panels.riderReset();
    else
        m_panels.ordersReset();
}

} // namespace kv::dispatch
