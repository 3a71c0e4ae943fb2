#pragma once
// The frequent-place lists as the windows lay them out: the dong list, the lot-number keypad, the
// initial-consonant column, the group list and the places, under one search box. The intake page, its
// address popup and the courier window each hold such a set; they share these handlers and differ only in
// what they run to refill their places. The rules behind them are the window-free ones of addrlists.h.

#include "intake/customer/addrlists.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace kv::intake {

// One window's set of the lists. The dong, group and place views carry QStandardItemModels.
struct PlaceListControls
{
    QWidget *owner = nullptr;               // the window or page that holds them
    QLineEdit *search = nullptr;            // CTE_ADDR_WORD_S2
    QTableView *dongs = nullptr;            // CTV_ADDR_DONG
    QListWidget *lotKeys = nullptr;         // CTV_BUNJI2
    QListWidget *consonants = nullptr;      // CTV_CHOSUNG
    QTableView *groups = nullptr;           // CTV_ADDR_GRP
    QTableView *places = nullptr;           // CTV_ADDR_WORD
    QRadioButton *administrative = nullptr; // CRB_DONG8
};

// The set of a window that names its lists as the intake page does (CTE_ADDR_WORD_S2, CTV_ADDR_DONG,
// CTV_BUNJI2, CTV_CHOSUNG, CTV_ADDR_GRP, CTV_ADDR_WORD, CRB_DONG8), held by lists; owner is the window.
template <class Lists> PlaceListControls placeListsOf(QWidget *owner, Lists &w)
{
    PlaceListControls c;
    c.owner = owner;
    c.search = w.CTE_ADDR_WORD_S2;
    c.dongs = w.CTV_ADDR_DONG;
    c.lotKeys = w.CTV_BUNJI2;
    c.consonants = w.CTV_CHOSUNG;
    c.groups = w.CTV_ADDR_GRP;
    c.places = w.CTV_ADDR_WORD;
    c.administrative = w.CRB_DONG8;
    return c;
}
template <class Window> PlaceListControls placeListsOf(Window &w)
{
    return placeListsOf(&w, w);
}

// The lot-number keypad ("0" first for an incoming call's page) and the consonant column, filled afresh
// with its first row chosen.
void fillAddrKeypads(const PlaceListControls &c, bool zeroFirst);

// The filter the lists stand on: the search text, the chosen consonant row, the chosen group (its name;
// the first row, "전체", means every group) and the dong kind.
PlaceFilter placeFilterOf(const PlaceListControls &c);

// The dong list of the store (none: emptied) in the kind asked for, under the caption "행정동" or "법정동".
// Which row gets the focus is the window's choice.
void fillDongList(const PlaceListControls &c, const TST_LIST *store, bool administrative);

// The places of the store that the lists' filter keeps, written afresh into the place view's model, one row
// of 16 columns each: the list text, ADDR_1 to ADDR_4, ADDR_6, ADDR_8 to ADDR_12, the position, the two
// initials and the group name. Returns their indexes in the store's places; none without a store.
QVector<int> fillPlaceRows(const PlaceListControls &c, const TST_LIST *store, bool viewDetail);

// The consonant column and the group list back on their first row.
void resetPlaceFilters(const PlaceListControls &c);

// A dong row clicked: the search text becomes the dong (emptied for row 0), the other filters go back to
// their first row and the places are refilled (reload); then a blank is appended for the lot number and the
// search box takes the caret at its end and, when the owner is visible, the focus.
void clickDongRow(const PlaceListControls &c, int row, const std::function<void()> &reload);
// A key of the lot-number keypad: applied to the search text, the other filters reset, the places refilled.
void clickLotKey(const PlaceListControls &c, const QString &key, const std::function<void()> &reload);
// "초기화": the search text emptied, the dong list on its first row, the keypad on none, the other filters
// reset, the places back in their own order and refilled.
void resetPlaceLists(const PlaceListControls &c, const std::function<void()> &reload);

} // namespace kv::intake
