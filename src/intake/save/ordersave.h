#pragma once
// Saving a new order: the checks of the intake page's input, the values derived from it, the positional
// parameter text of the order request ("CS01_05_V12", or "CS01_33_V01" for a same-day store) and the save
// itself with its goods lines and confirmation (ordergoods.h). No widgets: the page reads its components
// into these records and acts on the outcome.
//
// A save is sure of the order only once the server gave its number. Before that, a refusal, a request that
// never left or an error of our own keeps the page with its input. A lost reply of any of the save's
// requests (the order, a goods line, the confirmation) ends the save as Lost: the page hands it to its
// MadeOrderWatch (madeorder.h), which finds the order the save made and makes the page its modify page. An
// order whose every reply came exists once the server gave its number: the page closes, and when the goods
// or the confirmation were refused the user is told so with the order number.

#include "channel/outcome.h"
#include "intake/goods/basket.h"
#include "intake/goods/ordergoods.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kv::intake {

inline const QString kNewOrderProc = QStringLiteral("CS01_05_V12");
inline const QString kSameDayNewOrderProc = QStringLiteral("CS01_33_V01");
inline constexpr int kNewOrderValues = 74;
inline constexpr int kSameDayNewOrderValues = 40;
inline constexpr int kMaxPhoneDigits = 15;
inline constexpr int kMaxDetailAddrBytes = 300;

// What func_CheckInput reads of the page.
struct OrderCheckInput
{
    QString stNo;                         // CTE_ST_NO
    QString shopType;                     // the ordering store's SHOP_TYPE
    QString phone, addr1, detail;         // CTE_CU_TEL, CTE_ADDR1, CM_ADDR_DETAIL
    QString addPriceText;                 // edAddPrice as text
    qint64 addPrice = 0, addPriceTag = 0; // its value and the value loaded with the order
    bool addPriceVisible = false;
    QString stAddPrice;                                      // edSTAddPrice
    qint64 delFee = 0;                                       // CSE_DEL_FEE
    bool delivery = true;                                    // CRB_ORD checked
    QString baseFee;                                         // CCE_BASE_FEE
    qint64 goods = 0, discount = 0, service = 0, amount = 0; // the amount boxes
    QStringList goodsNames;                                  // column 1 of every goods line
};

// The component a failed check points at.
enum class CheckFocus
{
    None,
    StoreList, // the page's first tab
    Phone,
    Address,
    Detail,
    AddPrice, // edAddPrice is put back to its loaded value
    DelFee,   // CSE_DEL_FEE is set to the store support amount
    BaseFee,
    GoodsAmount,
    Discount,
    Service,
    GoodsLine, // the line of goodsLine
};

struct OrderCheckResult
{
    bool ok = true;
    QString message; // shown with kind "I"
    CheckFocus focus = CheckFocus::None;
    qint64 resetValue = 0; // AddPrice and DelFee: the value the box is set to
    int goodsLine = -1;
};

// func_CheckInput: the first failing check.
OrderCheckResult checkOrderInput(const OrderCheckInput &in);

// func_CheckChangeDetailAddr.
QString checkChangeDetailAddr(const QString &oldAddr, const QString &newAddr);
// The goods summary: "", the first line's name, or "<first name>외 N건", cut to 100 bytes of UTF-8.
QString goodsSummary(const QList<BasketLine> &lines);
// The phone's digits: blanks and "-" removed, then only "0" to "9" kept.
QString phoneDigits(const QString &phone);
// Order type by store type: "1" delivery "1001", "1" otherwise "1002" (takeout), "7" "1009", else "1003".
QString newOrderType(const QString &shopType, bool delivery);
// The lock seconds: the exact seconds the store or the order gave while the combo still shows the item
// chosen for them, else the combo's value.
QString lockSecondsText(int comboIndex, int rememberedIndex, int exactSeconds, const QString &comboValue);

// What the order request reads of the page (after the takeout clearing).
struct NewOrderInput
{
    QString userId, userKind; // USER_INFO.ID, first character of USER_TYPE_CD
    QString status;           // the button's Tag
    QString ordPath;          // value of CCB_O3
    QString stNo;
    QString shopType, stAppName, stDvryType; // the ordering store
    bool delivery = true;                    // CRB_ORD checked
    QString phone;                           // CTE_CU_TEL as typed
    QString custName;                        // edCustName
    QString etc;                             // CM_ETC
    QString area1, area2, addr1Hint, addrOld, addrNew;
    QString detailKept; // strDetailAddr
    QString detail;     // CM_ADDR_DETAIL
    std::array<QString, 5> addr8to12;
    QString mapX, mapY;
    qint64 goods = 0, discount = 0, amount = 0, prepaid = 0, service = 0, cup = 0, delFee = 0;
    bool prePayed = false, cashPayed = false;
    QString dvryType;                // value of CCB_O8
    QString lockSeconds;             // lockSecondsText
    QString delCnt;                  // value of CCB_DEL_CNT
    int waitMinutes = 0;             // CCB_WAIT_TIME
    int takeoutMinutes = 0;          // CCB_TAKEOUT_TIME
    QString readLead;                // value of CCB_READ_TIME
    bool readyAfterDispatch = false; // CBR_READY_CTH_Y
    QString summary;                 // goodsSummary
    QString cuMemo, stMemo, cuWk, stWk;
    QDateTime now;
};

// The request's procedure and values (74, or 40 for a same-day store).
QString newOrderProc(const QString &shopType);
QStringList newOrderValues(const NewOrderInput &in);

// What became of a save.
enum class SaveOutcome
{
    NotSent,  // nothing left the console (a value holds the separator, no connection): told, the page stays
    Lost,     // a reply was lost (none, cut, unreadable): nothing told yet, the caller's MadeOrderWatch reads
              // again and tells; ordNo when the server gave it before the loss
    Refused,  // the server's code and message shown, the page stays
    Failed,   // an error before the order number came: error box, the page stays
    Accepted, // the order exists: the page closes
};

struct SaveResult
{
    SaveOutcome outcome = SaveOutcome::NotSent;
    QString ordNo;
    bool complete = false; // every goods line and the confirmation went through
    // Lost: the parts not known saved, as the user is told them, and whether the goods lines are among them
    // (the modify page then takes the lines typed on the page).
    QString unsavedParts;
    bool goodsUnsaved = false;
};

// The new order's request, shared by the intake page and the courier window: sent once and read as one
// outcome. Done only with the order number (OUT_VAL): an accepted reply without it (or, with Refuse, with
// rows in OUT_ROW1) is told as a refusal.
// A refusal shows the server's code and message, a request that never left the network text; both are
// logged. An unknown outcome is only logged: the caller reads again what the order may have made and
// tells it (MadeOrderWatch).
struct NewOrderReply
{
    kv::Outcome outcome;
    QString ordNo; // done only
};
enum class NewOrderRows
{
    Accept, // rows beside the number do not undo the order (the intake page)
    Refuse, // rows mean the server refused the order (the courier window)
};
NewOrderReply sendNewOrder(IntakeCalls &calls, const QString &proc, const QString &params, NewOrderRows rows);

// Sends the order, then (once the server gave its number) the goods lines and the confirmation. Nothing is
// sent after a lost reply but the lines and confirmation of an order whose number came.
// `order` names the store, user and procedure family; its order number is the server's.
SaveResult saveNewOrder(IntakeCalls &calls, const QString &proc, const QStringList &values, SavedOrder order,
                        const QList<BasketLine> &lines);

// The box after an accepted order whose goods or confirmation may be incomplete.
QString incompleteOrderText(const QString &ordNo);

} // namespace kv::intake
