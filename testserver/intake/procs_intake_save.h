#pragma once
// Saving a new order from the intake page and its goods: the order request ("CS01_05_V12", 74 values, or
// "CS01_33_V01", 40 values, for a same-day store) makes a received order of the demo order generator
// (procs_orders.h) at the store of value 6 with the status of value 4, its phone, lot, detail and road
// address, goods amount and fee, so the next live list carries it (a same-day order the same-day list, with
// order type 1009), and answers its number in OUT_VAL. Every value the order detail answers is kept
// (keepHeader below), so the modify page reopens the order as it was saved. The goods lines ("CS01_06_V05" 28 values,
// "CS01_39_V01" 27; the placeholder of an order without goods goes to "CS01_06_V05" with 26 values, 27 for a
// same-day order, whose last value is its number again) and add-on lines ("CS01_08_V03" 12 values,
// "CS01_41_V01" 11) of a known order are kept in the tables below with the server's line number, which the
// goods line's OUT_VAL carries and an add-on line names in its value 4. The confirmation "CS01_19_V01"
// is accepted for a known order and recorded.
//
// INTAKE_SAVE_ROWS "1": an accepted order also carries one row in OUT_ROW1 (the platform's server does so
// for some stores; the order exists all the same). Refusals and lost replies are scripted with the
// server's scripts.

#include <QString>
#include <QStringList>

namespace kvts::orders {
struct DemoOrder;
}

namespace kvts::intakesave {

inline const QString kSaveProc = QStringLiteral("CS01_05_V12");
inline const QString kSameDaySaveProc = QStringLiteral("CS01_33_V01");
inline const QString kGoodsProc = QStringLiteral("CS01_06_V05");
inline const QString kSameDayGoodsProc = QStringLiteral("CS01_39_V01");
inline const QString kAddOnProc = QStringLiteral("CS01_08_V03");
inline const QString kSameDayAddOnProc = QStringLiteral("CS01_41_V01");
inline const QString kConfirmProc = QStringLiteral("CS01_19_V01");
inline const QString kSaveRowsValue = QStringLiteral("INTAKE_SAVE_ROWS");

// Rows: order number, line number, then the request's values as received.
inline const QString kGoodsLines = QStringLiteral("INTAKE_GOODS_LINES");
// Rows: order number, parent line number, then the request's values as received.
inline const QString kAddOnLines = QStringLiteral("INTAKE_ADDON_LINES");
// Rows: order number.
inline const QString kConfirmed = QStringLiteral("INTAKE_CONFIRMED");

// The requests that carry an order's header: the two saves of a new order and the two modify saves.
enum class HeaderRequest
{
    Delivery,       // "CS01_05_V12"
    SameDay,        // "CS01_33_V01"
    DeliveryModify, // "CS01_22_V14"
    SameDayModify,  // "CS01_38_V01"
};

// Keeps in the order's saved detail every value of the request that the order detail answers, under
// the detail's column (a take-out pick-up time "yyyyMMddhhmmss" as the detail's date-time), and the
// request's phone, remarks, addresses, amounts, fee, take-out flag and (same-day) customer name in the
// order's own fields, which the live lists carry. A modify save replaces what the save kept.
void keepHeader(orders::DemoOrder &o, HeaderRequest kind, const QStringList &values);

// The order detail's header with what the console saved for the order laid over it: for a saved order
// also the store's position and the distance from it to the saved destination (none for a take-out
// order). A generated order that was never saved keeps the header as drawn.
void laySavedHeader(const orders::DemoOrder &o, QStringList &header);

} // namespace kvts::intakesave
