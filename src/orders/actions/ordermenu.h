#pragma once
// The order board's popup menu PPM_LIST: which of its items an order offers, decided from the focused row
// of the live, completed or store-order grid, the user's kind and grade, whether the user manages the
// order's delivery type and the dispatch lock time of the selected delivery group. The evaluation also
// keeps the order's key values (the FPOP_ fields) that every action of the menu reads afterwards, so that
// an action never takes whatever row happens to be focused when it runs. No widgets: the board maps the
// items onto its menu's actions by name.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kv::orders {

enum class MenuItem
{
    NStatusTitle,
    NStatusOrderCheck,
    NStatusReady,
    NStatusStart,
    NStatusStartCancel,
    NStatusWait,
    NStatusWaitFree,
    NStatusCancelDvryReady,
    NStatusCancelWait,
    NOrdBundleOneCancel,
    NOrdBundleAllCancel,
    NOrdBundleOneCancelWait,
    NStatusComplete,
    NStatusCancel,
    NStatusCancelNAcc,
    NOrderCopy1001,
    NOrderCopy2001,
    NEtcTitle,
    NEtcDvry,
    NEtcDvryAnother,
    NEtcDvryShow,
    NEtcDvryRSTR,
    nOrdBundle,
    NEtcStMsg,
    NEtcWkBrMsg,
    NEtcWkStMsg,
    NEtcDvryMsg,
    NEtcSubSenderTelMsg,
    NEtcSubOrdStTelMsg,
    NCardAppr,
    Count
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::Count);

// The item's component name ("NStatusReady"); menuItemByName gives Count for an unknown name.
QString menuItemName(MenuItem item);
MenuItem menuItemByName(const QString &name);

// The values of the focused row the rules read (component names of the live grid in brackets).
struct OrderMenuRow
{
    QString takeoutYn;       // TAKEOUT_YN
    QString status;          // STATUS_CD
    QString ordNo;           // ORD_NO
    QString readyTime;       // READY_TIME2
    QString ordStCode;       // ORD_ST_CODE
    QString cthWkCode;       // CTH_WK_CODE
    QString cthStCode;       // CTH_ST_CODE
    QString cthBrCode;       // CTH_BR_CODE
    QString ordStTel;        // ORD_ST_TEL
    QString grpNo;           // ORD_GRP_NO
    QString endDate;         // END_DATE2
    QString arrTime;         // ARR_TIME
    QString ordPathCd;       // ORD_PATH_CD
    QString manualGrpYn;     // MANUAL_GRP_YN
    QString shareGroup;      // SHARE_GROUP
    QString ordHdCode;       // ORD_HD_CODE
    QString brCode;          // BR_CODE
    QString dvryTypeCd;      // DRVY_TYPE_CD (completed grid: DVRY_TYPE_CD)
    QString readyChangeDate; // READY_CHANGE_DATE2
    QString lockTimeSec;     // DVRY_LOCK_TIME, seconds
    QString payType;         // PAY_TYPE_CD as shown ("카드" for a card payment), completed grid
    QString cancelAjAble;    // CANCEL_AJ_ABLE, completed grid
    QString orgOrdNo;        // ORG_ORD_NO, completed grid
};

// The user and the board's selection as the rules see them.
struct OrderMenuContext
{
    QChar userKind;           // first character of the user-type code
    bool grade3 = false;      // func_HasAuthGrade(3)
    QString userHd, userBr;   // HD and BR of the user
    QString authTel;          // AUTH_TEL of the user
    bool brDvryYn = false;    // BR_DVRY_YN is "Y"
    QString mngDvryTypeCd;    // MNG_DVRY_TYPE_CD
    QStringList managedTypes; // gsl_BrCode2: delivery types of the head office's branches
    QStringList hdBranches;   // gsl_BrCode: branches of the head office
    // DVRY_LOCKTIME_CTH_YN of the delivery group of the first selected delivery type: -1 when no type is
    // selected or no group has it, 0 "N", 1 "Y".
    int groupLockCth = -1;
    QDateTime now;
    // The branch of a store of ST_LIST (empty when unknown) and the second value of an order path's
    // entry in code group "O3".
    std::function<QString(const QString &stCode)> storeBranch;
    std::function<QString(const QString &pathCd)> pathValue2;
};

// What the actions read after the menu closed: the FPOP_ fields and FSELECTBM.
struct PopupFields
{
    QString orderService;                   // FPOP_ORDER_SERVICE: "Y" takeout or store order
    QString orderStatus;                    // FPOP_ORDER_STATUS
    QString orderNo;                        // FPOP_ORDER_NO
    QString readyTime;                      // FPOP_READY_TIME
    QString ordStCode;                      // FPOP_ORD_ST_CODE
    QString cthWkCode;                      // FPOP_CTH_WK_CODE
    QString cthStCode;                      // FPOP_CTH_ST_CODE
    QString cthBrCode;                      // FPOP_CTH_BR_CODE
    QString ordStTel;                       // FPOP_ORD_ST_TEL
    QString ordGrpNo;                       // FPOP_ORD_GRP_NO (live tab only)
    QString extUrl;                         // FPOP_EXT_URL (same-day menu only)
    QString selectBm = QStringLiteral("0"); // FSELECTBM: "1" when copying the order is refused
};

// The menu's state between evaluations: the items' visibility persists (an item a rule does not decide
// keeps what the previous evaluation left), as do the fields.
struct OrderMenuState
{
    std::array<bool, kMenuItemCount> visible{};
    PopupFields fields;

    bool isVisible(MenuItem item) const { return visible[static_cast<int>(item)]; }
    void set(MenuItem item, bool on) { visible[static_cast<int>(item)] = on; }
    QStringList visibleNames() const;
};

// func_GetOrderPopupSet on the live tab, on the store-order tab, and func_GetOrderPopupSet_Comp. Each
// returns whether the menu may open; `row` null (no focused row) returns false and changes nothing but
// FSELECTBM.
bool evaluateLiveMenu(OrderMenuState &state, const OrderMenuRow *row, const OrderMenuContext &ctx);
bool evaluateStoreMenu(OrderMenuState &state, const OrderMenuRow *row);
bool evaluateCompletedMenu(OrderMenuState &state, const OrderMenuRow *row, const OrderMenuContext &ctx);

// Whether dispatch is allowed now for the row (false for agents and without a selected group).
bool dispatchUnlocked(const OrderMenuRow &row, const OrderMenuContext &ctx);
// Whether the user manages the row's delivery type.
bool managedType(const OrderMenuRow &row, const OrderMenuContext &ctx);

// The context from the session's records (USER_INFO, gsl_BrCode, gsl_BrCode2, gsl_SelDvryTypeCd,
// DVRY_GRP_INFO, ST_LIST, the code tables) at the given time.
OrderMenuContext sessionMenuContext(const QDateTime &now);

} // namespace kv::orders
