#pragma once
// Window-free rules of the intake page: which stores the ordering-store list offers and which it
// preselects, the lock-time steps, the order-path items and the rights of a modified order's fee support.

#include "foundation/records/records_reference.h"
#include "foundation/records/records_store.h"

#include <QList>
#include <QString>
#include <QVector>

namespace kv::intake {

// A store of ST_LIST is listed when its status is not "deleted", its shop kind is a delivery, errand or
// same-day kind ("1", "2", "3", "7") and it belongs to the user's own branch.
bool storeListed(const TST_LIST &st);
// Caption of the kind column: "개별" (individual), "메인" (main) or "종속" (dependent).
QString storeKindText(const QString &multiType);
QString storeKindOf(const TST_LIST &st); // storeKindText of the store's MULTI_TYPE
// A number read from a record's text field: the fallback when the trimmed text is not a whole number.
int numberOr(const QString &text, int fallback);
// A row of the ordering-store list.
struct StoreRow
{
    int stIndex = -1; // row in ST_LIST
    QString code, name, kindText, tel, statusText, orderPath, lngX, latY, shopType;
    double money = 0;
    bool normal = true; // status 1 (drawn in black; any other status in red)
};
// What sets one window's store list apart: the stores it takes, the text of its kind column and how it
// reads a store's money balance. The defaults are the intake page's; the courier window passes its own.
struct StoreListKind
{
    bool (*listed)(const TST_LIST &st) = storeListed;
    QString (*kindText)(const TST_LIST &st) = storeKindOf;
    bool wholeMoney = false; // the balance is read as a whole number; a decimal text counts as 0
};
// The listed stores in the given order, with the store to preselect (-1 none) when the page has none:
// the first individual or main store, a dependent one only for a user whose own kind is "S".
QVector<StoreRow> buildStoreRows(const QVector<TST_LIST> &stores, const QString &userMultiType,
                                 int *preselect = nullptr, const StoreListKind &kind = {});
// Whether a store name matches the typed filter: it contains the trimmed text as it stands ("%" and "_"
// are letters like any other), case ignored. An empty text matches every name.
bool storeNameMatches(const QString &name, const QString &typed);
// Rows whose name matches text (storeNameMatches); an empty text keeps every row.
QList<int> filterStoreRows(const QVector<StoreRow> &rows, const QString &text);

// The lock-time combo's steps (caption, seconds) and the step a store's lock time in seconds falls on.
struct LockStep
{
    QString caption;
    int seconds;
};
const QVector<LockStep> &lockTimeSteps();
int lockTimeValue(int seconds);

// An order-path item of the intake page: value, description, tag.
struct OrderPathItem
{
    QString code, name;
    int tag = 11;
};
// Order paths from the "O3" rows of the common codes. A path is offered by its flag, the fourth character
// of DT_VALUE2: the intake page offers the paths whose flag is not "1" (staff may choose them), the courier
// window (flaggedOffered) those whose flag is "1". A new order (modify false) offers every offered path
// whose DT_VALUE differs from excludedValue; a modified order whose own path is offered offers every
// offered path, else its own path only.
QVector<OrderPathItem> orderPathItems(const QVector<TCOM_CODE_LIST> &codes, bool modify, const QString &ordPathCd,
                                      const QString &excludedValue, bool flaggedOffered = false);

// Whether a modified order's fee-support edit is enabled.
struct FeeSupportRights
{
    bool enableFlag = true;
    QChar userKind;                // '7' head office, '5' branch, other kinds
    bool headOfficeFound = false;  // the user's head office is in HD_LIST
    bool headOfficeAllows = false; // its BR_MNG_ADD_PRICE_YN is "Y"
    bool grade1 = false;           // func_HasAuthGrade(1)
    QString shareGroup;            // code of CCB_O8
    bool shareGroupOwned = false;  // the code is in gsl_BrCode2
    QString firstDeliveryGroup;    // DVRY_TYPE_CD of DVRY_GRP_INFO's first row
    QString status;                // GS_ST_CD
};
bool feeSupportEnabled(const FeeSupportRights &r);

// The screen a closed page returns to: the name of the work screen for GI_ORD 0, 1 and 2 (empty for
// other values, which return nowhere).
QString returnScreenName(int giOrd);

} // namespace kv::intake
