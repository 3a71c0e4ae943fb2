// The same-day menu mnSameDay of the live same-day, hub and completed same-day grids. The rules and the
// requests live in samedaymenu.h; this file builds the menu, reads the focused row and binds the items.

#include "orders/actions/boardsamedaymenu.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/services.h"
#include "orders/actions/boardordermenu.h"
#include "orders/actions/frm_ord_work.h"
#include "orders/board/frm_web_page.h"
#include "orders/sameday/samedayboard.h"
#include "widgets/grids/gridhelpers.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QMenu>
#include <QTableView>

namespace kv::orders {

using kv::orders::SameDayItem;

namespace {

// One row of the table from which the constructor builds the menu.
struct SameDayDef
{
    SameDayItem item;
    const char *caption; // null: a separator
    // For a status item this is the target status that is requested. It can differ from the number
    // in the item's name: mnDayChg2001 carries 3002.
    int tag;
    bool inStatusMenu; // under "다음으로 상태 변경"
};

// The rows stand in menu order. mnDayChgStatus has to come before the rows marked inStatusMenu,
// because its submenu is made when its row is reached; a marked row ahead of it would land in the
// main menu.
const SameDayDef kSameDayItems[] = {
    {SameDayItem::mnDayChgStatus, "다음으로 상태 변경", 0, false},
    {SameDayItem::mnDayChgSta6301, "집화하차 변경", 6301, true},
    {SameDayItem::mnDayChgSta7301, "간선하차 변경", 7301, true},
    {SameDayItem::mnDayChgSta8301, "지선하차 변경", 8301, true},
    {SameDayItem::mnDayChgSta2001, "배달요청 변경", 2001, true},
    {SameDayItem::mnDayChg6101, "집하요청 변경", 6101, false},
    {SameDayItem::mnDayChg1001, "접수 변경", 1001, false},
    {SameDayItem::mna32001, "배달요청 변경", 2001, false},
    {SameDayItem::mnDayChg1003, "대기해제", 1003, false},
    {SameDayItem::mnDayChgArrive, "하차 변경", 0, false},
    {SameDayItem::mnDayChg4002, "취소 변경", 4002, false},
    {SameDayItem::N4, nullptr, 0, false},
    {SameDayItem::mnDayChg3003, "출발변경", 3003, false},
    {SameDayItem::mnDayChg3004, "배달요청 변경", 3004, false},
    {SameDayItem::mnDayChg2001, "배차취소->배달요청 변경", 3002, false},
    {SameDayItem::mnDayChg4001, "완료변경", 4001, false},
    {SameDayItem::N15, nullptr, 0, false},
    {SameDayItem::mnDayChgMine, "지정배차", 0, false},
    {SameDayItem::mnDayChgYour, "타배송원배차", 0, false},
    {SameDayItem::N3, nullptr, 0, false},
    {SameDayItem::mnDayMSGStore, "발주가맹점에 메세지 전송", 0, false},
    {SameDayItem::mnDayMSGWKBR, "배송원 소속총판에 메세지 전송", 0, false},
    {SameDayItem::mnDayMSGWKST, "배송원 소속가맹점에 메세지 전송", 0, false},
    {SameDayItem::mnDayMSGWorker, "배송원에 메세지 전송", 0, false},
    {SameDayItem::mnA3TBNowLIst, "택배 배송현황", 0, false},
};

// Picks the items whose click goes to proc_SameDayOrderChangeStatus. A new status item needs an
// entry here as well as in the table, or its click is not connected. mnDayChg4002 is left out
// because it opens a submenu whose reasons take the click.
bool isSameDayStatusItem(SameDayItem item)
{
    switch (item) {
    case SameDayItem::mnDayChgSta6301:
    case SameDayItem::mnDayChgSta7301:
    case SameDayItem::mnDayChgSta8301:
    case SameDayItem::mnDayChgSta2001:
    case SameDayItem::mnDayChg6101:
    case SameDayItem::mnDayChg1001:
    case SameDayItem::mna32001:
    case SameDayItem::mnDayChg1003:
    case SameDayItem::mnDayChg3003:
    case SameDayItem::mnDayChg3004:
    case SameDayItem::mnDayChg2001:
    case SameDayItem::mnDayChg4001:
        return true;
    default:
        return false;
    }
}

// The message item of the order menu whose items a same-day message submenu copies.
kv::orders::MenuItem messageSource(SameDayItem item)
{
    switch (item) {
    case SameDayItem::mnDayMSGStore:
        return kv::orders::MenuItem::NEtcStMsg;
    case SameDayItem::mnDayMSGWKBR:
        return kv::orders::MenuItem::NEtcWkBrMsg;
    case SameDayItem::mnDayMSGWKST:
        return kv::orders::MenuItem::NEtcWkStMsg;
    case SameDayItem::mnDayMSGWorker:
        return kv::orders::MenuItem::NEtcDvryMsg;
    default:
        // Count stands for "not a message item"; the constructor tests for it before it builds a
        // message submenu.
        return kv::orders::MenuItem::Count;
    }
}

// A cell of the grid's focused row by component name; nothing without a focused row.
struct FocusedRow
{
    QModelIndex at;
    QString cell(const QString &name) const
    {
        // The grids do not share one model class, so both are tried. With another model, or none,
        // the cell reads as empty text.
        if (const auto *m = qobject_cast<const kv::orders::SameDayOrderModel *>(at.model()))
            return m->cellValue(at.row(), name).toString();
        if (const auto *m = qobject_cast<const kv::TextRowModel *>(at.model()))
            return m->cell(at.row(), name).toString();
        return {};
    }
};

std::optional<FocusedRow> focusedOf(QTableView *grid)
{
    if (!grid)
        return std::nullopt;
    // Columns are looked up by name in the underlying model, so the view's index is first taken
    // down to that model.
    const QModelIndex at = kv::grid::baseIndex(grid->currentIndex());
    if (!at.isValid())
        return std::nullopt;
    // The index is not persistent: read the cells at once and do not keep the row across a change
    // of the model.
    return FocusedRow{at};
}

// The prefix of a same-day grid's column names.
const char *sameDayColumnPrefix(kv::orders::SameDayTab tab)
{
    return tab == kv::orders::SameDayTab::Completed ? "grdEndCol_"
           : tab == kv::orders::SameDayTab::Hub     ? "grdHUBCol_"
                                                    : "grdA3Col_";
}

} // namespace

// Sets the target of the status and arrival handlers without opening the menu. The hub leg key and
// the order menu's fields stay as they were.
void BoardSameDayMenu::pinParcel(QTableView *grid, const QString &ordNo, const QString &status)
{
    sameDayMenuPin = {grid, ordNo, status};
}

// The pin counts only while its own grid is the one in front. If the menu was opened on the hub
// grid and the user then moves to the completed tab, the grids differ and the handlers find no
// parcel.
bool BoardSameDayMenu::pinnedSameDayGridInFront() const
{
    const auto tab = sameDayTabInFront();
    QTableView *grid = tab == kv::orders::SameDayTab::Completed ? m_grids.grdEndView
                       : tab == kv::orders::SameDayTab::Hub     ? m_grids.grdHUBView
                                                                : m_grids.grdA3View;
    return sameDayMenuPin.grid == grid && !sameDayMenuPin.ordNo.isEmpty();
}

// Needs a finished order menu: its status services, holds, cancel menu and message items are all
// used here. The order menu and the same-day board are kept by reference, so both must outlive
// this object's use of them.
BoardSameDayMenu::BoardSameDayMenu(QWidget *board, const BoardGrids &grids, const BoardTabs &tabs,
                                   BoardOrderMenu &orderMenu, SameDayBoard &sameDay)
    : QObject(board), m_board(board), m_grids(grids), m_tabs(tabs), m_orderMenu(orderMenu), m_sameDay(sameDay)
{
    setObjectName(QStringLiteral("boardSameDayMenu"));
    mnSameDay = new QMenu(m_board);
    mnSameDay->setObjectName(QStringLiteral("mnSameDay"));
    m_sameDayActions.fill(nullptr, kv::orders::kSameDayItemCount);
    m_sameDayActs = std::make_unique<kv::orders::SameDayActions>(m_orderMenu.statusServices());
    // The order menu's holds are used here too, so both menus work with the same set.
    m_sameDayActs->setHolds(&m_orderMenu.statusActions().holds());
    QMenu *statusMenu = nullptr;
    for (const SameDayDef &d : kSameDayItems) {
        const QString name = kv::orders::sameDayItemName(d.item);
        QAction *a = nullptr;
        if (!d.caption) {
            a = mnSameDay->addSeparator();
        } else if (d.item == SameDayItem::mnDayChgStatus) {
            statusMenu = new QMenu(QString::fromUtf8(d.caption), m_board);
            statusMenu->setObjectName(name + QStringLiteral("_menu"));
            a = mnSameDay->addMenu(statusMenu);
        } else if (d.item == SameDayItem::mnDayChg4002) {
            // This is the order menu's own object, not a copy. buildCancelMenus clears and refills
            // it in place, so reasons loaded later appear here without rebuilding this menu.
            m_orderMenu.sameDayCancelMenu()->setTitle(QString::fromUtf8(d.caption));
            a = mnSameDay->addMenu(m_orderMenu.sameDayCancelMenu());
        } else if (messageSource(d.item) != kv::orders::MenuItem::Count) {
            auto *sub = new QMenu(QString::fromUtf8(d.caption), m_board);
            sub->setObjectName(name + QStringLiteral("_menu"));
            // Passing false makes copies of the two call-back items, which leaves the originals to
            // PPM_LIST's submenu.
            m_orderMenu.fillMessageMenu(sub, messageSource(d.item), false);
            a = mnSameDay->addMenu(sub);
        } else {
            a = (d.inStatusMenu && statusMenu ? statusMenu : mnSameDay)->addAction(QString::fromUtf8(d.caption));
        }
        a->setObjectName(name);
        a->setData(d.tag);
        // Items start hidden; mnSameDayPopup shows those the rules allow each time the menu opens.
        a->setVisible(false);
        // Indexed by the enum value, not by the table position, to match sameDayAction() and the
        // visible flags of the menu state.
        m_sameDayActions[int(d.item)] = a;
        // Separators and submenus get no connection of their own; the entries inside a submenu
        // carry the handlers.
        if (isSameDayStatusItem(d.item))
            connect(a, &QAction::triggered, this, [this, a] { proc_SameDayOrderChangeStatus(a); });
        else if (d.item == SameDayItem::mnDayChgArrive)
            connect(a, &QAction::triggered, this, [this] { mnDayChgArriveClick(); });
        else if (d.item == SameDayItem::mnDayChgMine || d.item == SameDayItem::mnDayChgYour)
            connect(a, &QAction::triggered, this, [this] { mnDayChgMineClick(); });
        else if (d.item == SameDayItem::mnA3TBNowLIst)
            connect(a, &QAction::triggered, this, [this] { mnA3TBNowLIstClick(); });
    }
    for (QTableView *grid : {m_grids.grdA3View, m_grids.grdHUBView, m_grids.grdEndView}) {
        if (!grid)
            continue;
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QTableView::customContextMenuRequested, this, [this, grid](const QPoint &pos) {
            // The menu works on the row under the mouse.
            const QModelIndex at = grid->indexAt(pos);
            // A click on another cell of the focused row leaves the focus alone. A click below the
            // last row hits no index, so the menu opens for the row focused before.
            if (at.isValid() && grid->currentIndex().row() != at.row())
                grid->setCurrentIndex(at);
            // The signal's position is in viewport coordinates, so the viewport does the mapping,
            // not the grid, whose headers would shift the menu.
            openSameDayPopup(grid, grid->viewport()->mapToGlobal(pos));
        });
    }
}

BoardSameDayMenu::~BoardSameDayMenu() = default;

// Gives null for a value out of range and for an item that has no row in the table.
QAction *BoardSameDayMenu::sameDayAction(SameDayItem item) const
{
    const int i = int(item);
    return i >= 0 && i < m_sameDayActions.size() ? m_sameDayActions.at(i) : nullptr;
}

// Live is also the answer for every page that is neither the hub nor the completed one. A caller
// that must know the live page is really in front has to compare the widget itself, as
// mnDayChgArriveClick does.
kv::orders::SameDayTab BoardSameDayMenu::sameDayTabInFront() const
{
    QWidget *tab = m_tabs.cxPageControl1->currentWidget();
    if (tab == m_tabs.tbHUBSameDay)
        return kv::orders::SameDayTab::Hub;
    if (tab == m_tabs.tbEndSameDay)
        return kv::orders::SameDayTab::Completed;
    return kv::orders::SameDayTab::Live;
}

// Prepares the menu without showing it: reads the focused row of the grid in front, pins the
// parcel, lets the rules fill the order menu's fields and the flags, then applies the flags to the
// items. It has to run before the popup, or the items would show and act on the previous row.
void BoardSameDayMenu::mnSameDayPopup()
{
    using kv::orders::SameDayTab;
    proc_WriteLog(QStringLiteral("mnSameDayPopup 1"));
    const SameDayTab tab = sameDayTabInFront();
    // Stays empty when the grid has no focused row; the rules then get a null row.
    std::optional<kv::orders::SameDayMenuRow> row;
    if (tab == SameDayTab::Live) {
        if (const auto f = focusedOf(m_grids.grdA3View)) {
            const auto c = [&f](const char *suffix) {
                return f->cell(QStringLiteral("grdA3Col_") + QLatin1String(suffix));
            };
            // The values are matched to the fields of SameDayMenuRow by position, so their order
            // must follow the struct.
            row = kv::orders::SameDayMenuRow{c("ORD_STATUS_CD"), c("ORD_NO"),      c("ORD_ST_CODE"), c("CTH_WK_CODE"),
                                             c("CTH_ST_CODE"),   c("CTH_BR_CODE"), c("EXT_URL"),     c("CTH_ST_TEL"),
                                             c("ORD_TYPE_CD"),   c("error")};
        }
    } else if (tab == SameDayTab::Hub) {
        if (const auto f = focusedOf(m_grids.grdHUBView)) {
            row.emplace();
            row->status = f->cell(QStringLiteral("grdHUBCol_ORD_STATUS_CD"));
            row->error = f->cell(QStringLiteral("grdHUBCol_error"));
            // A leg is done once it has an end date; a cell of blanks counts as not done.
            row->legDone = !f->cell(QStringLiteral("grdHUBCol_END_DATE")).trimmed().isEmpty();
        }
    } else if (const auto f = focusedOf(m_grids.grdEndView)) {
        row.emplace();
        row->status = f->cell(QStringLiteral("grdEndCol_ORD_STATUS_CD"));
    }
    // What the items will act on: the row the menu opens for, by its order number.
    {
        QTableView *grid = tab == SameDayTab::Hub         ? m_grids.grdHUBView
                           : tab == SameDayTab::Completed ? m_grids.grdEndView
                                                          : m_grids.grdA3View;
        const QString p = QLatin1String(sameDayColumnPrefix(tab));
        const auto f = focusedOf(grid);
        // The pin holds copied text, so a later refocus or reload does not change the target.
        // Without a focused row it is cleared, and the status and arrival handlers then do nothing
        // with it.
        sameDayMenuPin = f ? SameDayMenuPin{grid, f->cell(p + QStringLiteral("ORD_NO")),
                                            f->cell(p + QStringLiteral("ORD_STATUS_CD"))}
                           : SameDayMenuPin{};
        // Only the hub grid has a leg key; on the other tabs the old one is cleared.
        sameDayMenuLeg = f && tab == SameDayTab::Hub ? f->cell(p + QStringLiteral("Key")) : QString();
    }
    // The order menu's own fields are passed in to be set, so its message items, the rider choice
    // and the tracking page act on this parcel.
    kv::orders::evaluateSameDayMenu(sameDayMenuState, m_orderMenu.menuOrder(), tab, row ? &*row : nullptr,
                                    kv::orders::sessionSameDayContext());
    for (int i = 0; i < m_sameDayActions.size(); ++i)
        if (m_sameDayActions.at(i))
            m_sameDayActions.at(i)->setVisible(sameDayMenuState.visible[i]);
    proc_WriteLog(QStringLiteral("mnSameDayPopup 2"));
}

// The grid argument is not used: the tab in front decides which row is read.
void BoardSameDayMenu::openSameDayPopup(QTableView *, const QPoint &globalPos)
{
    mnSameDayPopup();
    mnSameDay->popup(globalPos);
}

void BoardSameDayMenu::proc_SameDayOrderChangeStatus(QAction *sender)
{
    if (!sender)
        return;
    m_orderMenu.setActionUser();
    // The item's tag becomes the target as text: the completion item, tagged 4001, asks for
    // "4001".
    const QString target = QString::number(sender->data().toInt());
    // Handed over as a function, so the pin is checked when the action asks for it, not at the
    // click. If another tab has come to the front by then, it gives nothing.
    const auto focused = [this]() -> std::optional<std::pair<QString, QString>> {
        if (!pinnedSameDayGridInFront())
            return std::nullopt;
        return std::pair{sameDayMenuPin.ordNo, sameDayMenuPin.status};
    };
    // The hint goes along as the reason: for an entry of the cancel menu it is the reason's code,
    // set in buildCancelMenus.
    m_sameDayActs->changeStatus(sender->text(), target, sender->toolTip(), focused);
}

// A cancel reason carries the tag 4002 and its code as the hint, so the ordinary status path
// cancels with the target "4002".
void BoardSameDayMenu::proc_SameDayOrderCancel(QAction *sender)
{
    proc_SameDayOrderChangeStatus(sender);
}

void BoardSameDayMenu::mnDayChgArriveClick()
{
    const auto tab = sameDayTabInFront();
    // The widget is compared for the live case because sameDayTabInFront() also answers Live for
    // unrelated pages. The completed tab never qualifies.
    const bool offered =
        tab == kv::orders::SameDayTab::Hub ||
        (tab == kv::orders::SameDayTab::Live && m_tabs.cxPageControl1->currentWidget() == m_tabs.tbA3SameDay);
    if (!offered || !pinnedSameDayGridInFront())
        return;
    m_orderMenu.setActionUser();
    // The second argument says whether the arrival is still open. It is true outright on the live
    // tab; the leg is looked up only on the hub tab.
    m_sameDayActs->arrive(sameDayMenuPin.ordNo, tab != kv::orders::SameDayTab::Hub || pinnedLegOpen());
}

// Searches by the key kept when the menu opened, not by row number, since rows may have moved. The
// first match decides, and a leg that is no longer in the grid counts as not open.
bool BoardSameDayMenu::pinnedLegOpen() const
{
    // The leg as the grid holds it now: a poll since the menu opened may have finished or removed it.
    const kv::TextRowModel *legs = m_sameDay.hub.model();
    for (int r = 0; r < legs->rowCount(); ++r)
        if (legs->cell(r, QStringLiteral("grdHUBCol_Key")).toString() == sameDayMenuLeg)
            return kv::orders::arrivalOpen(
                legs->cell(r, QStringLiteral("grdHUBCol_ORD_STATUS_CD")).toString(),
                !legs->cell(r, QStringLiteral("grdHUBCol_END_DATE")).toString().trimmed().isEmpty());
    return false;
}

// Serves both rider items, mnDayChgMine and mnDayChgYour. The order comes from the order menu's
// fields as the last evaluation left them, not from the pin, and at least one branch must be
// checked.
void BoardSameDayMenu::mnDayChgMineClick()
{
    if (gi_SelBrCount < 1) {
        func_ShowMsg(kv::orders::kNoBranchChecked, QStringLiteral("I"));
        return;
    }
    kv::orders::openRiderChoiceSameDay(m_board, m_orderMenu.menuOrder().orderNo, m_orderMenu.menuOrder().orderStatus);
}

// Takes the address from the order menu's fields, so it belongs to the order of the last
// evaluation, not to the row focused now.
void BoardSameDayMenu::mnA3TBNowLIstClick()
{
    kv::orders::openParcelTracking(m_board, m_orderMenu.menuOrder().extUrl);
}

} // namespace kv::orders
