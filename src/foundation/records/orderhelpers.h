#pragma once
// Shared routines on orders, goods and addresses: the option text of a goods line, the time-window
// surcharge text, the minutes-late text, the two address joins, the board's two visibility tests and the
// goods lookups with their price and discount test. Plain functions over their arguments and the
// session's globals.

#include "foundation/records/records.h"

#include <QDateTime>
#include <QString>

// "(A, B,컵보증금)": the non-empty options joined by ", ", the cup deposit word when the deposit is neither
// empty nor "0"; '' when there is nothing to show.
QString func_GoodsOptText(const QString &op1, const QString &op2, const QString &op3, const QString &op4,
                          const QString &cupDeposit);

// "시간:1500원 10%" and the like: the sums of the "*01_AA" items of a delivery group's EX_TIME_STR whose
// window holds the current time; '' when neither sum is above 0. A taking-part item whose value is not a
// whole number is logged and left out.
QString func_TimeSurchargeText(const QString &setting);

// "N분" when the order is late against base + minutes (now for an open order, the end time for a
// finished one), "-N분" while time is left. Unreadable times count as now.
QString func_ReadyMinText(const QString &base, const QString &end, const QString &minutes, int status);

// The address with its second address: shortened (the first two pieces of a text of three or more
// blank-separated pieces dropped), the second address appended as "[S]" once.
QString func_AddrJoinShort(const QString &address, const QString &address2);
// The address unchanged, followed by "[S]" of the shortened second address.
QString func_AddrJoin(const QString &address, const QString &address2);

// Whether the live board shows an order to the logged-in user (by user kind; see the sharing rules).
// A waiting foreign order of a branch user whose READY_CHANGE_DATE does not parse is logged and not shown.
bool func_IsShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                       const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                       const QString &READY_CHANGE_DATE, const QString &ST_DVRY_BR_CODE, int DVRY_LOCK_TIME,
                       bool delivery);
// The same at a given wall-clock time (a zone-less value as wallNow() gives), for callers that keep their
// own clock.
bool func_IsShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                       const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                       const QString &READY_CHANGE_DATE, const QString &ST_DVRY_BR_CODE, int DVRY_LOCK_TIME,
                       bool delivery, const QDateTime &now);
// Whether an order belongs to the board's branch selection.
bool func_IsBrShareOrder(const QString &ORD_BR_CODE, const QString &DVRY_TYPE_CD, const QString &ST_DVRY_TYPE_CD,
                         const QString &CTH_ST_CODE, const QString &CTH_DVRY_TYPE_CD, const QString &ORD_STATUS_CD,
                         const QString &ST_DVRY_BR_CODE, const QString &BTOB_DVRY_TYPE_CD);

// A copy of the store's goods item; an empty record holding only the two codes when there is none.
TGOODS_LIST func_FindStGoods(const QString &stCode, const QString &goodsNo);
// A copy of the item's add-on goods of that number; an empty record holding only the number otherwise.
TGOOD_OP func_FindGoodsAdd(const TGOODS_LIST &goods, const QString &addNo);
// SELL_PRICE for a kind other than 0, ORD_PRICE for kind 0.
QString func_GoodsPrice(int kind, const TGOODS_LIST &goods);
// Whether the order discount applies now: business date within ORD_DN_PERIOD and the time "hhnn" within
// ORD_DN_TIME (a window may run over midnight); false when a part is missing.
bool func_IsOrdDiscountNow(const TGOODS_LIST &goods);
