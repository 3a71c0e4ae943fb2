#pragma once
// The address search of the intake page without its window: the store's frequent places within the
// radius, then the address-search service's address ("A") and keyword ("K") forms; the pick of a result
// row (a keyword row is resolved into a full address first); and the page's address fields of a record.
//
// A result row mirrors the page's result grid: column 0 the two-line display text, columns 1 to 12
// ADDR_1, ADDR_2, ADDR_3, ADDR_4, ADDR_6, ADDR_8, ADDR_9, ADDR_10, ADDR_11, ADDR_12, ADDR_LAT_X,
// ADDR_LAT_Y, column 13 the search type ("address", "keyword") or a frequent place's number, column 14
// empty.

#include "foundation/records/records_store.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kv::intake {

using AddrRow = QStringList;
inline constexpr int kAddrRowColumns = 15;
inline constexpr int kAddrColType = 13;
inline constexpr int kAddrColBuilding = 8;

// A row of the record (columns 1 to 12), with its display text and type.
AddrRow addrRowOf(const QString &display, const TMSG_ADDR &addr, const QString &type);
// Columns 1 to 12 of a row read into a new record (every other field empty).
TMSG_ADDR addrOfRow(const AddrRow &row);
// The record of one service row (SCH_TYPE into ADDR_NO, lot and building numbers joined with "-").
TMSG_ADDR addrOfServiceRow(const QJsonObject &row);

// The radius in metres of the radius box's text: the number (5 when it is none) times 1000.
int radiusMeters(const QString &radiusText);

// The result of one search run.
struct AddrSearchResult
{
    QString message;          // a message to show (kind "I"); empty: none
    bool showResults = false; // the result tab is shown ("주소 검색" pressed)
    bool searched = false;    // the grid was emptied and refilled
    QList<AddrRow> rows;
    // Row to take over through the pick (-1 none). An empty result takes nothing over: an address
    // applied before stays on the page.
    int takeOver = -1;
};

// The checks both address searches make before asking anything: an empty text, the same text and
// radius as the last search (remembered in lastKey), more than four words. Returns false with r's message
// set when the search stops there; otherwise lastKey takes key and r is marked as searched.
bool startAddrSearch(const QString &text, const QString &key, QString &lastKey, AddrSearchResult &r);

class AddressSearch
{
public:
    // The last search key (text, "|", radius), cleared when the page opens afresh.
    QString GS_ADDR_SEARCH;

    // One search (the page number of the service request is always "1"). The page takes row 0 over
    // whenever the keyword search answered and there are rows.
    AddrSearchResult search(const QString &text, const QString &radiusText, const TST_LIST &store);

    // The pick of row index of rows: a keyword row is resolved with one more "A" request and written back
    // into rows. Returns the record to apply, or nothing (the request failed, or a row without province
    // has no position).
    static std::optional<TMSG_ADDR> pick(QList<AddrRow> &rows, int index);
};

// A picked place without province is completed from its lot-number address (else its road-name address):
// with more than two words, the first is the province and the second the district. False, with the
// place unchanged, when it has neither province nor position: it cannot be applied.
bool completeProvince(TMSG_ADDR &a);

// The page's address fields of a record, as proc_Set_Addr_Data fills them.
struct PageAddress
{
    QString CTE_ADDR1, CTE_ADDR1_hint, CTE_ADDR_NAME, CTE_CU_MAP_X, CTE_CU_MAP_Y, CTE_ADDR_NAME_NEW, CTE_ADDR_NAME_OLD,
        CTE_AREA1, CTE_AREA2, CTE_CU_ADDR_8, CTE_CU_ADDR_9, CTE_CU_ADDR_10, CTE_CU_ADDR_11, CTE_CU_ADDR_12;
    bool operator==(const PageAddress &) const = default;
};
PageAddress pageAddressOf(const TMSG_ADDR &addr);

// The customer map page: the configured page address (ADDR_MAP) with MOVE_LAT_Y, MOVE_LNG_X (the
// customer) and STOP_LAT_Y, STOP_LNG_X (the store), each value encoded. An empty URL when the configured
// address is not an http or https address with a host.
QUrl customerMapUrl(const QString &mapPage, const QString &customerX, const QString &customerY, const QString &storeX,
                    const QString &storeY);

} // namespace kv::intake
