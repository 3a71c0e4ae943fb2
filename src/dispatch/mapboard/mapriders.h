#pragma once
// The map board's rider panel without its window: the rider grid's rows from the rider table, the re-read
// of changed riders, the rider filter with the markers it shows or hides, the counters and the branch
// check rules. Rows are only appended (the first read rebuilds them); FS_WK_LIST is parallel to them.

#include "dispatch/mapboard/mapgrid.h"
#include "foundation/records/records_rider.h"
#include "orders/grids/criteriafilter.h"

#include <QColor>
#include <QStringList>

namespace kv::dispatch {

class MapBoardLogic;

// The panel's counter texts.
struct MapRiderCounters
{
    int all = 0, work = 0, wait = 0, out = 0, rest = 0;
    int c3001 = 0, c3003 = 0, c4001 = 0;
};

// "대기" / "운행" for a rider on duty (by his wait value), else the attendance code's name.
QString riderWorkLabel(const TMyWorker &w, bool trimmedCode);
// The rider's count text: assigned and departed counts joined by "/", at most 9 characters.
QString riderCountText(const TMyWorker &w);
// The rider's marker picture when not selected: "WK_12.png" driving, else "WK_11.png".
QString riderNormalImage(const TMyWorker &w);
// The rider's marker caption and label text: name, a blank and the count text.
QString riderCaption(const TMyWorker &w);

// A search edit's text searches: it is neither empty nor the edit's placeholder (both trimmed).
bool isSearchText(const QString &text, const QString &hint);
// The rider grid's filter groups shared by the boards: the pressed status buttons (one OR-group: "대기",
// "휴식" by its code, "퇴근", "운행") and the typed name, matched as typed ("%" and "_" are letters).
kv::orders::FilterList riderStatusFilter(bool wait, bool drive, bool rest, bool out);
kv::orders::FilterList riderNameFilter(const QString &text, const QString &hint);

// The branch check combo: a click on item 0 (everything follows it, item 1 stays checked) and a click on
// another item (item 0 is checked exactly when all the others are).
void branchItemZeroClicked(QList<bool> &checks);
void branchOtherItemClicked(QList<bool> &checks);

class MapRiderPanel
{
public:
    explicit MapRiderPanel(MapBoardLogic &board);

    MapGridModel *model() { return &m_model; }
    MapGridProxy *proxy() { return &m_proxy; }

    QStringList FS_WK_LIST;
    // The status buttons "대기", "운행", "휴식", "퇴근" (down = true).
    bool btnWait = false, btnDrive = false, btnRest = false, btnOut = false;
    // The name search edit and its hint.
    QString nameText;
    inline static const QString kNameHint = QStringLiteral("배송원명[F1]");

    void proc_AllWorkFirstRead();
    void proc_WorkReadInfo();
    void refreshChangedRiders();
    void proc_wk_filter();
    // The rider test of the map (iType 0): on duty, a pressed button matching his work label, a checked
    // branch and the name search.
    bool fn_View_Work(const QString &wkCode) const;

    // "전체" is down exactly when the four are; clicking it puts the four into its state.
    bool allDown() const { return btnWait && btnDrive && btnRest && btnOut; }
    void setAll(bool down);

    // The name search: filters, then the rider code to select (the first row left), or "" after the
    // selection was cleared and the hint put back.
    QString searchName();
    // "초기화": hint back, filter, selection cleared and every marked rider shown.
    void resetName();

    // The counters as the rider-list load keeps them.
    static MapRiderCounters counters();
    // Grey off duty, light green with orders, white otherwise.
    static QColor rowColour(const QString &attendCode, int c3001, int c3003);

    // The name edit holds a search text (not empty, not the hint).
    bool hasNameText() const;

private:
    void writeRow(int row, const TMyWorker &w, bool withBranch, bool trimmedCode);
    MapBoardLogic &m_board;
    MapGridModel m_model;
    MapGridProxy m_proxy;
};

} // namespace kv::dispatch
