#pragma once
// The address lists of the intake without a window: the dong list, the lot-number keypad, the
// initial-consonant column, the group list and the filter of a store's frequent places, plus the small
// text rules around them (the detail-place words, the distance text of a picked place). The intake page
// and the address popup both bind these; neither keeps a rule of its own.

#include "foundation/records/records_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kv::intake {

// ---- Fixed rows ----
// The lot-number keypad: "1" to "9", "0", "-", "<"; an incoming call's page starts with "0".
QStringList lotKeypadRows(bool zeroFirst = false);
// The initial-consonant column: "전체", the seven ranges and "기타".
QStringList consonantRows();

// ---- The dong list ----
// The store's legal (or administrative) dong names, trimmed, blanks left out, in list order; "전체"
// leads when more than one remains.
QStringList dongRows(const TST_LIST &store, bool administrative);

// ---- The group list ----
struct PlaceGroupRow
{
    QString text;
    QString code;
    int order = 0;
    bool operator==(const PlaceGroupRow &) const = default;
};
// "전체" (empty code, order -1) and one row per group of the store (its display order, 1 when that is
// not a number), sorted by the order; ties keep the store's order. A store without groups gets no rows.
QVector<PlaceGroupRow> placeGroupRows(const TST_LIST &store);

// ---- The text of the search box ----
// The keypad's key v applied to the search text.
QString keypadText(const QString &text, const QString &key);
// The search text after a dong row was clicked (row 0 is "전체" when the list has it, or the only dong).
QString dongClickText(const QString &dong, int row);

// ---- The filter ----
struct TextFilter
{
    QString dong;   // must equal the place's dong exactly; empty: any
    QString number; // the place's lot number must begin with it; empty: any
    bool operator==(const TextFilter &) const = default;
};
// The dong and number filters of a search text: one word is a dong; two words are a dong and a number
// when the second is a number once its "-" are removed, else a two-word dong; three to twenty words are a
// two-word dong and a number (the rest ignored); more words filter nothing. Runs of blanks count as one.
TextFilter textFilter(const QString &text);

struct ConsonantRange
{
    QString lo, hi;
    bool operator==(const ConsonantRange &) const = default;
};
// The range of a consonant row: none for "전체" (or an unknown row); "기타" gives lo "ㅎ", hi "ㄱ" (outside
// the Hangul initials); "ㅁ-ㅂ" reaches to "ㅃ"; the other rows span their first to their third character.
std::optional<ConsonantRange> consonantRange(const QString &row);
// Whether an initial-consonant key lies in the range (ordinal comparison; "기타" keeps what lies outside).
// An empty key lies in no range.
bool inConsonantRange(const QString &key, const ConsonantRange &range);

struct PlaceFilter
{
    QString text;         // the search box
    QString consonantRow; // the chosen consonant row ("전체": none)
    QString group;        // the chosen group's name; empty: every group
    bool administrative = false;
};
// Indexes into the store's places (ST_MSG_ADDR2) of the places the filter keeps, in the store's order.
QVector<int> filterPlaces(const QVector<TMSG_ADDR> &places, const PlaceFilter &filter);

// The list's text of a place: its name, followed by the building name when that differs; with the detail
// view, a second line (CR LF) with the lot-number and road-name addresses.
QString placeDisplayText(const TMSG_ADDR &place, bool viewDetail);

// The record an automatic pick applies: the address parts and position of the place, nothing else.
TMSG_ADDR pickedPlace(const TMSG_ADDR &place);

// The distance text of the selected-address box: whole hundreds of metres as km ("1.4km", "2km").
QString placeDistanceText(double meters);
QString placeDistanceText(const TST_LIST &store, const TMSG_ADDR &place);

// ---- The detail-place words ----
// The detail address after a word button: a word caption is appended; tag 0 "[SPACE]" appends a blank,
// tag 1 "◀" removes the last character, tag 2 "전체삭제" empties it.
enum class DetailWordKey
{
    Word,
    Space,
    Back,
    Clear
};
QString detailWordText(const QString &detail, DetailWordKey key, const QString &caption = {});
// The word buttons' captions, in their order on the page.
QStringList detailWordCaptions();

} // namespace kv::intake
