// The board's grid layouts: read at start and after the column choice changes, written on every column
// move or resize.

#include "orders/board/sections/boardgridlayouts.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/inifile.h"
#include "orders/grids/gridcolumns_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace kv::orders {

BoardGridLayouts::BoardGridLayouts(QObject *parent, QTableView *live, QTableView *comp,
                                   std::function<bool()> checkColumnHidden)
    : QObject(parent), m_live(live), m_comp(comp), m_checkColumnHidden(std::move(checkColumnHidden))
{
    setObjectName(QStringLiteral("boardGridLayouts"));
    watchHeader(m_live);
    watchHeader(m_comp);
}

// Only the user's own moves and resizes are saved: the grids also move and size their columns by code
// (building the columns, hiding them, placing them from the file), which must never overwrite the saved
// layout. A gesture on a header is saved once, when the mouse button comes up.
void BoardGridLayouts::watchHeader(QTableView *view)
{
    QHeaderView *h = view->horizontalHeader();
    h->viewport()->installEventFilter(this);
    const auto changed = [this, h] {
        if (!m_layoutLoading && h->property("kvPressed").toBool())
            h->setProperty("kvDirty", true);
    };
    connect(h, &QHeaderView::sectionMoved, this, [this, h, changed] {
        changed();
        if (!m_layoutLoading && h->property("kvPressed").toBool())
            h->setProperty("kvMoved", true);
    });
    connect(h, &QHeaderView::sectionResized, this, changed);
}

void BoardGridLayouts::registerGridLayout(QTableView *view, const QString &section)
{
    m_extraLayouts.append({view, section});
    watchHeader(view);
    // A grid added after the start takes its layout at once.
    if (m_layoutLoaded && go_IniFile) {
        m_layoutLoading = true;
        ViewColumns cols(view);
        loadGridLayout(*go_IniFile, section, cols);
        m_layoutLoading = false;
    }
}

void BoardGridLayouts::saveGridLayoutOf(QTableView *view)
{
    if (view == m_live)
        return proc_Save_Grid();
    if (view == m_comp)
        return proc_Save_Grid_Comp();
    if (!go_IniFile)
        return;
    for (const auto &[v, section] : std::as_const(m_extraLayouts))
        if (v == view) {
            ViewColumns cols(view);
            saveGridLayout(*go_IniFile, section, cols);
        }
}

// A header viewport of a watched grid; every event still goes on to it.
bool BoardGridLayouts::eventFilter(QObject *watched, QEvent *event)
{
    auto *h = watched ? qobject_cast<QHeaderView *>(watched->parent()) : nullptr;
    auto *view = h ? qobject_cast<QTableView *>(h->parent()) : nullptr;
    if (!view || h != view->horizontalHeader() || watched != h->viewport())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        h->setProperty("kvPressed", true);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The header finishes the move or resize on this release; save after it has.
        QPointer<QTableView> guard(view);
        QTimer::singleShot(0, this, [this, guard, h] {
            if (!guard)
                return;
            h->setProperty("kvPressed", false);
            if (!h->property("kvDirty").toBool())
                return;
            h->setProperty("kvDirty", false);
            const bool moved = h->property("kvMoved").toBool();
            h->setProperty("kvMoved", false);
            saveGridLayoutOf(guard);
            // The settings window's column list follows the live grid's column order.
            if (moved && guard == m_live)
                emit liveColumnsMoved();
        });
    }
    return QObject::eventFilter(watched, event);
}

void BoardGridLayouts::proc_Save_Grid()
{
    if (!go_IniFile)
        return;
    ViewColumns cols(m_live);
    saveGridLayout(*go_IniFile, QStringLiteral("MAIN_GIRD"), cols, QStringLiteral("CTV_MAIN_CHK"));
}

void BoardGridLayouts::proc_Save_Grid_Comp()
{
    if (!go_IniFile)
        return;
    ViewColumns cols(m_comp);
    saveGridLayout(*go_IniFile, QStringLiteral("MAIN_GIRD_COMP"), cols, QStringLiteral("CTV_MAIN_COMP_CHK"));
}

void BoardGridLayouts::proc_Load_Grid()
{
    if (!go_IniFile)
        return;
    m_layoutLoading = true;
    const bool agent = kv::userKind(USER_INFO.USER_TYPE_CD) == QLatin1Char('1');
    m_checkShownByLayout = USER_SET.ViewWorkControlType == "1" && !m_checkColumnHidden();
    // The POS type is a call-centre column; the check column serves the order-driven dispatch board.
    const QString live = QStringLiteral("CTV_MAIN_POS_TYPE_CD"), comp = QStringLiteral("CTV_MAIN_COMP_POS_TYPE_CD");
    ViewColumns liveCols(m_live);
    loadDeliveryGridLayout(*go_IniFile, QStringLiteral("MAIN_GIRD"), liveCols, QStringLiteral("CTV_MAIN_CHK"),
                           USER_SET.ViewWorkControlType == "1" && !m_checkColumnHidden(), agent ? QString() : live);
    ViewColumns compCols(m_comp);
    loadDeliveryGridLayout(*go_IniFile, QStringLiteral("MAIN_GIRD_COMP"), compCols, QStringLiteral("CTV_MAIN_COMP_CHK"),
                           false, agent ? QString() : comp);
    // The store-order, same-day and hub grids: order and widths only.
    for (const auto &[view, section] : std::as_const(m_extraLayouts)) {
        if (!view)
            continue;
        ViewColumns cols(view);
        loadGridLayout(*go_IniFile, section, cols);
    }
    m_layoutLoading = false;
    m_layoutLoaded = true;
}

} // namespace kv::orders
