#pragma once
// The courier window's caller and its two address sides without the window: the customer lookup by phone
// ("CS01_03_V02", shared with the delivery intake), the customer's recent addresses ("CS01_29_V02", at
// most three distinct places), the order's change history ("CS01_16_V01"), the start and destination
// sides as plain records (filled from a place, swapped, the destination cleared) and the route-map
// address.

#include "intake/customer/customerlookup.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/records_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace kv::courier {

inline const QString kAddrHistoryProc = QStringLiteral("CS01_29_V02");
inline const QString kOrderHistoryProc = QStringLiteral("CS01_16_V01");
// The customer lookup's call type in this window (the delivery intake page has its own).
inline const QString kQuickLookupCallType = QStringLiteral("ADM3");

// ---- The customer ----

struct QuickLookup
{
    bool sent = false;     // a request went out (a phone was given)
    bool answered = false; // reply pages came back
    // The customer found for the phone. Nothing: the card and the customer code are to be cleared when
    // clearCard is set, so that an earlier caller's code never rides along with a new caller's order.
    std::optional<intake::CustomerRecord> record;
    bool clearCard = false;
    QList<QStringList> orders; // past orders, columns as intake::PastOrderColumn
    bool failed = false;       // a page was refused or unreadable (logged)
};

// The lookup's phone: blanks and "-" dropped, digits only.
QString quickLookupPhone(const QString &phoneText);

// proc_Load_Customer without the window. cardPhone is the phone the card currently shows a customer
// for: a reply without a customer, or no reply for another phone, clears the card. A read that failed (no
// reply: LAN_NET_FAIL; a refused or unreadable page) is told.
QuickLookup lookupQuickCustomer(intake::IntakeCalls &calls, const QString &stCode, const QString &phoneText,
                                const QString &cardPhone);

// Item columns of the address-history list (0 the shown text, 1 X, 2 Y, 3 part 3, 4 typed address, 5 parcel
// address, 6 road address, 7 province, 8 district, 9..13 parts 8 to 12; 11 the place name).
inline constexpr int kHistoryColumns = 14;

// The rows of the address history's reply pages: distinct coordinates only, at most three, in the
// server's order; a refused or unreadable page ends the reading (logged; complete, when given, false). A
// missing key reads as empty.
QList<QStringList> readAddressHistory(const QStringList &pages, intake::IntakeCalls &calls, bool *complete = nullptr);
// proc_Load_Cu_Addr: nothing when the customer code is no number other than 0 (nothing sent), or when the
// read failed (no reply, a refused or unreadable page: logged and told with LAN_NET_FAIL), so the window
// keeps the places it showed.
std::optional<QList<QStringList>> loadAddressHistory(intake::IntakeCalls &calls, const QString &storeCode,
                                                     const QString &customerNo);

// The change history of an order: rows of "일시", "상태", "사용자ID", "사용자구분", "수정내역", "변경일시",
// "연락처". Nothing when no reply came (logged), or when a page was refused or unreadable (logged and, with
// tellFailure, told with LAN_NET_FAIL).
std::optional<QList<QStringList>> loadOrderHistory(intake::IntakeCalls &calls, const QString &ordNo,
                                                   const QString &userId, const QString &origin,
                                                   bool tellFailure = true);

// A double-click on a past order: today's business day only; types 1001 to 1003 open the delivery modify
// window, 1004 to 1007 the courier modify window.
intake::PastOrderOpen quickPastOrderToOpen(const QStringList &row, const QDateTime &now, const QString &bizToday);

// ---- The two sides ----

struct QuickSide
{
    QString name;      // edtStAddrName / CTE_ADDR_NAME
    QString addr1;     // edtStAddr1 / CTE_ADDR1
    QString addr1Hint; // its hint (legal dong)
    QString x, y;      // CTE_ST_MAX_X, _Y / CTE_CU_MAP_X, _Y
    QString addrNew, addrOld;
    QString area1, area2;
    QString addr8, addr9, addr10, addr11, addr12;
    QString area7;  // whole address from an outside app
    QString detail; // typed
    QString tel, memo;

    bool hasPosition() const { return !x.isEmpty() && !y.isEmpty(); }
    bool operator==(const QuickSide &) const = default;
};

// The setters' fill: every address part of the place; detail, phone, memo and the outside address stay.
void applyPlace(QuickSide &side, const TMSG_ADDR &place);
// The place a side holds (for the address pop-up): parts, position (at most 20 characters each).
TMSG_ADDR placeOfSide(const QuickSide &side);
// "출도착": the two sides trade everything but the address-line hints, phones and memos.
void swapSides(QuickSide &start, QuickSide &destination);
// The destination's name, addresses, position, detail and address-line hint emptied; the address line,
// province, district and parts 8 to 12 stay.
void clearDestination(QuickSide &destination);
// A history row taken into the destination: the place name, parts and position; the detail becomes the
// typed address without the place name.
void takeHistoryRow(QuickSide &destination, const QStringList &row);

// The route map ("지도"): the configured page with the destination (MOVE_) and the start (STOP_), each
// value encoded. message gets "도착 위치가 없습니다." or "출발 위치가 없습니다." when a side has no
// position (the destination is tested first); an empty URL then, or when the page is no web address.
QUrl routeMapUrl(const QString &mapPage, const QuickSide &start, const QuickSide &destination, QString *message);

} // namespace kv::courier
