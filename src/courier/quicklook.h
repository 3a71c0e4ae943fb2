#pragma once
// Window-free rules of the courier window's look: the side buttons of the two address lists, the colours
// of the result, past-order and delivery-group rows, the labels of the user-phrase panel, where a mouse
// wheel notch goes, and when the rider list is offered.

#include "intake/page/intakerules.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv::courier {

// The two address lists of the address tab: the store's frequent places and the search results.
enum class AddrList
{
    Words,  // frequent places: items 0..15, buttons 16 "출발지" and 17 "도착지"
    Results // search results: items 0..14, buttons 15 "출발지" and 16 "도착지"
};

// The list's column count, buttons included.
int addrListColumns(AddrList list);
// The column of the button of a side (1 start, 2 destination); -1 for another side.
int sideButtonColumn(AddrList list, int side);
// The side a click in a column puts its row into: 1 start, 2 destination, 0 for any other column.
int sideOfColumn(AddrList list, int column);
// The caption of a button column ("출발지" or "도착지"); empty for another column.
QString sideButtonCaption(AddrList list, int column);

// The store list's footer: the money of the listed stores (those the name filter keeps) summed, written
// with thousands separators ("12,500").
QString storeMoneyFooter(const QVector<intake::StoreRow> &rows, const QString &typedFilter);

// Back colour of a search-result row: white for the service's rows (kind "address" or "keyword", any
// case), light sky blue (#A6CAF0) for the store's frequent places.
QColor resultRowBack(const QString &kind);

// Whether a past order (a row of PO_COUNT values) was taken on the current business day: its date-time less
// five hours falls on bizToday ("yyyy-MM-dd"); a date-time that does not parse counts as a day ago.
bool pastOrderOfBizDay(const QStringList &row, const QDateTime &now, const QString &bizToday);
// Back colour of an unselected past-order row: #B164FF for an order of the business day, else white.
QColor pastOrderBack(const QStringList &row, const QDateTime &now, const QString &bizToday);

// Back colour of an unselected delivery-group row by its availability: "0" orange (#FF8000), "1" white;
// anything else (not a number counts as 2) keeps the grid's own colour.
std::optional<QColor> groupRowBack(const QString &availability);

// The captions of the user-phrase panel's labels, "설정1" to "설정5" (label n uses the n-th field).
QStringList userPhraseLabels();
// The notes after a click on label tag (1 to 5): "★" + the tag's field + "★" in front of the notes;
// another tag leaves the notes as they are.
QString notesWithUserPhrase(const QString &notes, const std::array<QString, 5> &fields, int tag);

// Where a mouse wheel notch over the window goes while the wheel flag is set (flag 1): on the status
// history page (4) it is only swallowed; elsewhere it scrolls the shown list of the frequent-place page
// (list page 0 the frequent places, 1 the search results). With the flag clear the wheel acts as usual.
enum class QuickWheel
{
    Pass,
    Swallow,
    Words,
    Results
};
QuickWheel quickWheelTarget(int flag, int page, int listPage);

// Whether "검색" of the rider page lists riders: the order is in state 1002, 2001, 2002, 3001 or 3003
// and the user is a branch user (USER_TYPE_CD starting with "5").
bool riderListOffered(const QString &statusCd, const QString &userTypeCd);

} // namespace kv::courier
