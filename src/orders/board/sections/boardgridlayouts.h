#pragma once
// The board's grid layouts in the settings file: read at start and after the column choice changes,
// written after each of the user's own column moves or resizes (never after the grids placed or sized
// their columns by code). The section watches the grids' headers for those gestures.

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QTableView;

namespace kv::orders {

class BoardGridLayouts : public QObject
{
    Q_OBJECT
public:
    // Watches the headers of the live and completed grids (`live`, `comp`). `checkColumnHidden` tells
    // whether the board keeps the check column hidden whatever the layout says.
    BoardGridLayouts(QObject *parent, QTableView *live, QTableView *comp, std::function<bool()> checkColumnHidden);

    void proc_Load_Grid();
    void proc_Save_Grid();
    void proc_Save_Grid_Comp();
    // Another grid of the board (store orders "CTV_TAKEOUT", same-day "grdA3View" / "grdEndView", hub
    // "grdHUBView") keeps its column order and widths in the section: read with the others, written
    // after each of the user's moves or resizes.
    void registerGridLayout(QTableView *view, const QString &section);
    void saveGridLayoutOf(QTableView *view);
    // The layouts were read: the board keeps the visibility they left.
    bool layoutLoaded() const { return m_layoutLoaded; }
    // CTV_MAIN_CHK as the layout left it.
    bool checkShownByLayout() const { return m_checkShownByLayout; }

signals:
    // The user moved a column of the live grid (the settings window's column list follows it).
    void liveColumnsMoved();

private:
    bool eventFilter(QObject *watched, QEvent *event) override; // a grid header's mouse events
    void watchHeader(QTableView *view);

    QTableView *m_live;
    QTableView *m_comp;
    std::function<bool()> m_checkColumnHidden;
    QList<QPair<QPointer<QTableView>, QString>> m_extraLayouts;
    bool m_layoutLoading = false;
    bool m_layoutLoaded = false;
    bool m_checkShownByLayout = false;
};

} // namespace kv::orders
