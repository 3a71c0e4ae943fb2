#pragma once
// The save of a modified order without widgets: the header request "CS01_22_V14" (69 values) or, for a
// same-day order, "CS01_38_V01" (40 values), then, only when the goods were touched on the page, the
// deletion of the order's goods lines ("CS01_23_V01" / "CS01_42_V01") and the goods lines sent again,
// and the confirmation of the order. The page gathers its field texts into ModifyOrderFields; request
// values never come from a display-masked edit (the real phone, address and remarks of a masked order
// are kept aside by the load and used here).

#include "channel/outcome.h"
#include "intake/page/intakecalls.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::intake {

inline const QString kModifyOrderProc = QStringLiteral("CS01_22_V14");
inline const QString kSameDayModifyProc = QStringLiteral("CS01_38_V01");
inline const QString kGoodsDeleteProc = QStringLiteral("CS01_23_V01");
inline const QString kSameDayGoodsDeleteProc = QStringLiteral("CS01_42_V01");
inline const QString kModifyCallType = QStringLiteral("ADM1");
inline const QString kModifiedText = QStringLiteral("수정했습니다.");
inline const QString kPhoneTooLong = QStringLiteral("전화번호의 길이는 최대 15자리입니다.");
// The modify page of an order whose detail was not read whole (its goods are not on the page) saves nothing.
inline const QString kModifyNotLoadedText =
    QStringLiteral("주문 정보를 모두 불러오지 못해 수정할 수 없습니다.\n주문을 닫고 다시 열어 주세요.");

// What the save reads of the page, as texts (amounts as plain decimal text).
struct ModifyOrderFields
{
    QString ordNo, userId, userKind; // user kind: the first character of the user type
    QString storedOrderType;         // the order type the order was stored with (C_1)
    QString status;                  // GS_ST_CD
    QString orderType;               // derived: "1001", "1002", "1003" or "1009"
    QString pathCd;                  // CCB_O3
    QString phone;                   // the real customer phone (never the masked text)
    QString remarks;                 // CM_ETC, the real text when the page masks it
    QString takeOutFlag, takeOutTime, cookMinutes, takeOutLead;
    QString area1, area2, addrHint, addrOld, detailAddr, addrNew, mapY, mapX;
    QString goodsAmt, discountAmt, chargeType, payType, amount, preAmt, serviceAmt;
    QString deliveryType, lockSeconds;
    QString fee;           // CSE_DEL_FEE as a whole number
    QString storeSupport;  // edSTAddPrice
    QString bundle;        // CCB_DEL_CNT
    QString goodsSummary;  // "<first name>외 N건"
    QString cookAfterFlag; // "Y" / "N"
    QString feeDetail;     // CMM_DVRY_CHARGE
    QString addr8, addr9, addr10, addr11, addr12;
    QString distributorSupport; // edAddPrice
    QString cuMemo, stMemo, cuWork, stWork;
    QString cupTotal; // edtCupPrice
    QString custName; // same-day orders: edCustName
};

// The phone's digits; nothing when more than 15.
std::optional<QString> modifyPhoneDigits(const QString &phone);
// "1" when both map points are given, else "3".
QString coordinateFlag(const QString &mapX, const QString &mapY);
// The fee without the store support (both read as whole numbers, 0 when not a number).
QString feeWithoutStoreSupport(const QString &fee, const QString &storeSupport);
// Charge type and pay type: "2" and the stored pay kind for a prepaid order, else "1" and "1001" (cash)
// or "1002".
QPair<QString, QString> modifyPayTypes(bool prePayed, const QString &storedPayKind, bool cash);

// The cooking minutes a modify save sends. For an order of the live board (list kind "1") whose cooking
// time was changed on the page (the combo's minutes differ from those it showed after the load), the
// minutes elapsed since the kept start (the cook-after-dispatch time with that flag on, else the cooking
// start; hours and minutes of the span, nothing before the start or when the time is unreadable) are
// added, so that the server, which counts from that start, reaches the moment the user chose.
struct CookMinutesInput
{
    int chosen = 0;   // the combo's minutes
    int loaded = 0;   // the minutes it showed after the load
    QString listKind; // "1" live, "2" past
    bool afterDispatch = false;
    QString cookStart;     // the hint of lbMakeTime (C_67)
    QString dispatchStart; // the hint of CLB_READY_CTH (C_15)
};
int cookMinutesToSend(const CookMinutesInput &in, const QDateTime &now);

// The 69 values of "CS01_22_V14" or the 40 of "CS01_38_V01".
QStringList modifyOrderValues(const ModifyOrderFields &f);
QStringList sameDayModifyValues(const ModifyOrderFields &f);

// What the save needs beyond the calls: the goods lines sent again (Done when every line was accepted;
// Unknown when a line's reply was lost; the lines not saved have been named in a box), the confirmation of
// the order, and the reading again of what the save may have changed after a lost reply (the change may or
// may not have been made; the user was told and nothing is sent again).
struct ModifySaveSteps
{
    std::function<kv::OutcomeKind()> sendGoods;
    std::function<bool()> confirm;
    std::function<void()> reread;
};

// Sends the header, on acceptance the goods when touched, then the confirmation. True only when the
// header was accepted and, with touched goods, the old lines were deleted and every new line accepted.
// A lost reply of the header, of the deletion or of a goods line (none, cut or unreadable) ends the save
// with kv::unknownOutcomeText() and steps.reread; the page stays.
bool saveModifiedOrder(IntakeCalls &calls, const ModifyOrderFields &f, bool sameDay, bool goodsTouched,
                       const ModifySaveSteps &steps);

} // namespace kv::intake
