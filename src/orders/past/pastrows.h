#pragma once
// Row-level rules of the past-order window's three grids without widgets: the row colours, what a
// double-click opens, which popup-menu items are offered, and the status counters with the payment
// summary of the delivery grid.

#include "orders/grids/rowcolours.h"

#include <QList>
#include <QString>

#include <array>

namespace kv::orders {

// ---- Colours ----
// The delivery grid: status colour (the count labels' colours), low-accuracy deliveries, card
// cancellations in their own text colour.
RowLook pastDeliveryRowLook(const QString &status, const QString &takeoutYn, const QString &xyAccType,
                            const QString &tranType, const RowPalette &p);
// The store-order grid: status colour (white for others), red text for a cancelled card charge, bold cash.
RowLook pastStoreRowLook(const QString &status, const QString &chargeHistory, const QString &payType,
                         const RowPalette &p);
// The same-day grid: the colours of completed, waiting, cancelled and inquiry rows; others the grid's own.
RowLook pastSameDayRowLook(const QString &status, const RowPalette &p);

// ---- Opening an order ----
struct PastOpen
{
    enum Kind
    {
        Nothing,
        Modify,     // proc_Ord_Modify
        ModifyQuick // proc_Ord_Modify_Quick
    };
    Kind kind = Nothing;
    QString ordNo, status, num, orderType;
};
// A delivery-grid row by its service kind; the origin is always "2" and the sharing group empty.
PastOpen pastDeliveryOpen(const QString &typeCd, const QString &ordNo, const QString &status,
                          const QString &todayAllNo);
// A store-order row: only a left double-click without Ctrl opens it (order type "2").
PastOpen pastStoreOpen(bool leftWithoutCtrl, const QString &ordNo, const QString &status, const QString &todayAllNo);
// A same-day row: always (order type = the row's order-type code).
PastOpen pastSameDayOpen(const QString &ordNo, const QString &status, const QString &todayAllNo,
                         const QString &orderType);

// ---- Menus ----
struct PastMenuItems
{
    bool riderLimit = false; // NEtcDvryRSTR / mnDayWokerExcept
    bool cardSlip = false;   // NCardAppr
};
// PPM_LIST for a focused delivery row (no row: nothing but the title).
PastMenuItems pastDeliveryMenu(bool hasRow, const QString &riderCode, bool storeKnown, const QString &status,
                               const QString &payText);
// mnSameDay: a focused row with a rider, managed by the user's own branch.
bool pastSameDayRiderLimit(bool hasRow, const QString &riderCode, const QString &mngBrCode, const QString &userBr);
inline const QString kNoRiderMsg = QStringLiteral("해당주문에 배차된 배송원이 없습니다.");

// ---- Counters of the delivery grid (proc_Chk_Cnt) ----
struct PastCounts
{
    int total = 0;
    // In the label order: 1001, 2001+2002, 3001, 3003, 4001, 1002+1007, 4002, others.
    std::array<int, 8> status{};
    // Completed rows by payment: 0 cash "현금", 1 cash "현금(P)", 2 card "카드", 3 prepaid (every other text).
    std::array<int, 4> payCount{};
    std::array<qint64, 4> paySum{};
    void add(const QString &status, const QString &payText, const QString &payAmt);
    // Footer item 6: "선결제(n):sum 현금(n):sum 현금(P)(n):sum 카드(n):sum", numbers "#,##0".
    QString summary() const;
};
// A footer sum of a money column: each cell read as a decimal number, one that is no number, "nan" or
// "inf" adding nothing; shown whole (cut towards zero) as "#,##0", and empty for a sum beyond 64 bits.
struct PastColumnSum
{
    double sum = 0;
    void add(const QString &cell);
    QString text() const;
};
// A number as "#,##0".
QString thousands(qint64 value);
// The label index (0..7) a status counts in.
int pastCountIndex(const QString &status);

} // namespace kv::orders
