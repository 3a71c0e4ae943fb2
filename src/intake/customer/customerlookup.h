#pragma once
// The intake page's customer: the lookup by phone number ("CS01_03_V02", paged: the customer's record,
// past orders and goods history), the use of a past order (open it for modification, or take its
// address) and the saving of the record ("CS01_04_V01"). No widgets: the page gives the texts of its
// fields and shows what comes back.

#include "intake/page/intakecalls.h"
#include "intake/page/rereadgate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TST_LIST;

namespace kv::intake {

inline const QString kCustomerLookupProc = QStringLiteral("CS01_03_V02");
inline const QString kCustomerSaveProc = QStringLiteral("CS01_04_V01");
// The lookup's call type on the delivery intake page (the courier window has its own).
inline const QString kCustomerLookupCallType = QStringLiteral("ADM1");
// The design text of the store-code edit before a store is chosen.
inline const QString kStoreCodePlaceholder = QStringLiteral("가맹점코드");

// The customer's record (reply set 1, exactly one row of more than one value).
struct CustomerRecord
{
    QString CU_NO, GENDER, AGE, NAME, USE_CNT;
    bool appMember = false;      // C_4 "Y"
    bool appSendEnabled = false; // non-members: C_13 "Y"
    QString APP_AUTH_DT;         // "yyyy-mm-dd" LF "hh:nn", empty when unknown
    QString FIRST_ORD_DT;        // same form
    QString VELTO_PAY;           // "#,##0"
    QString membership;          // "1" own customer, "2" another's
    QString CU_MEMO, APP_CNT;
};

// Columns of the past-order grid (and of the past-address grid, which has the same layout).
enum PastOrderColumn
{
    PO_ORD_NO_HIDDEN = 0,
    PO_TIME = 1,
    PO_STATUS = 2,
    PO_PATH = 3,
    PO_DEST = 4,
    PO_AMOUNT = 5,
    PO_RIDER = 6,
    PO_RIDER_TEL = 7,
    PO_TIME2 = 8,
    PO_ADDR3 = 9,
    PO_INPUT_ADDR = 10,
    PO_MAP_Y = 11,
    PO_MAP_X = 12,
    PO_OLD_ADDR = 13,
    PO_NEW_ADDR = 14,
    PO_ORD_NO = 15,      // CCO_ORD_NO
    PO_ORD_TYPE_CD = 16, // CCO_ORD_TYPE_CD
    PO_COUNT = 17
};

// One goods-history row.
struct GoodsHistoryRow
{
    QString goodsNo, op1, op2, op3, op4;
    QString name; // goods name, with "(" option names ")" when option 1 was found
    int count = 1;
    int price = 0; // delivery price plus the options found
};

// The address a past order gives the page (the destination of the first past order, or a row of the
// past-address list taken over).
struct PastAddress
{
    QString CTE_ADDR_NAME, CTE_ADDR1, CTE_ADDR1_hint, CM_ADDR_DETAIL, CTE_CU_MAP_X, CTE_CU_MAP_Y, CTE_ADDR_NAME_OLD,
        CTE_ADDR_NAME_NEW;
};
PastAddress pastAddressOf(const QStringList &pastOrderRow);

struct CustomerLookupResult
{
    std::optional<CustomerRecord> record; // nothing: the record fields keep what they had
    QList<QStringList> orders;            // PO_COUNT values each
    QList<GoodsHistoryRow> goods;
    // The first past order's address, which becomes the destination (a fee request follows).
    std::optional<PastAddress> destination;
    bool failed = false; // a page reported a failure or could not be read (told to the user)
};

// The phone's digits only (blanks and "-" dropped too).
QString lookupPhone(const QString &phoneText);
// The lookup's parameter text: store code and the phone's digits; nothing without a store (empty or the
// design text) or without a number.
std::optional<QString> customerLookupParams(const QString &stCode, const QString &phoneText);

// What "조회" (or Enter in the phone box) tells the user when no lookup can go for want of a store: empty
// when the page has a store or no number was typed. anyStoreListed: the page lists a store to choose.
QString customerLookupWithoutStoreText(const QString &stCode, const QString &phoneText, bool anyStoreListed);

// Reads the reply pages; goods are looked up in the store (nullptr: every history row is dropped). A page
// that reports a failure or cannot be read ends the reading: logged, and told in a box (the rows before
// it stay).
CustomerLookupResult readCustomerPages(const QStringList &pages, const TST_LIST *store, IntakeCalls &calls);
// A past-order row (PO_COUNT values) from the values of one reply row.
QStringList pastOrderRow(const QStringList &values);
// A goods-history row from the values of one reply row; nothing when the store does not know the goods.
std::optional<GoodsHistoryRow> goodsHistoryRow(const QStringList &values, const TST_LIST *store);

// proc_Load_Customer without the page: nothing when no request was sent or no reply came (logged and
// told: the lookup failed, which is not "no customer").
std::optional<CustomerLookupResult> loadCustomer(IntakeCalls &calls, const QString &stCode, const QString &phoneText,
                                                 const TST_LIST *store);

// The save's parameters: store, phone digits, user ID, trimmed name, memo; nothing when a value holds the
// separator.
std::optional<QString> customerSaveParams(const QString &stCode, const QString &phoneText, const QString &userId,
                                          const QString &name, const QString &memo);

// The customer's record as a page saves it.
struct CustomerSave
{
    QString stCode, phoneText, userId, name, memo;
};

// proc_Save_Customer without the page: sends the record once and tells the outcome: done LAN_SAVED, refused
// LAN_FAIL with the server's text, unknown (no reply, a cut or unreadable one) kv::unknownOutcomeText()
// after the customer was read again (reread). Nothing is sent again by itself, and while a reading after a
// lost reply is still due (gate) a save makes that reading instead and sends nothing. True when the server
// saved the record. The page's order number is not touched: the modify page's later saves read it.
bool saveCustomer(IntakeCalls &calls, const CustomerSave &record, RereadGate &gate, const RereadGate::Reread &reread);

// The name typed on an order's page saved to the customer's record after the order's save (new: the order
// was taken, else modified). Done is silent; a refusal says the order went through but the name was not
// saved, with the server's text; an unknown outcome is told and read again as by saveCustomer.
void saveOrderCustomerName(IntakeCalls &calls, const CustomerSave &record, bool newOrder, RereadGate &gate,
                           const RereadGate::Reread &reread);

// What a double-click on a past order opens.
struct PastOrderOpen
{
    enum Kind
    {
        None,
        Modify,      // proc_Ord_Modify (types 1001 to 1003)
        QuickModify, // proc_Ord_Modify_Quick (types 1005 to 1007)
    };
    Kind kind = None;
    QString ordNo, status, shortNum;
};
// What a past-order cell shows: the status and the order path by their captions, the rest as it is; the
// code stays the row's value.
QString pastOrderCellText(int column, const QString &value);
// Only orders of today's business day open (the row's "접수시간2" minus 5 hours against bizToday,
// "yyyy-mm-dd"); an unreadable time counts as one day before now.
PastOrderOpen pastOrderToOpen(const QStringList &row, const QDateTime &now, const QString &bizToday);
// Hands a past order that opens to the main window's modify routine of its kind (origin "1"): the delivery
// modify page or the courier modify window. Nothing for an order that does not open; a missing desk is
// reported as a missing service.
void openPastOrder(const PastOrderOpen &open);

} // namespace kv::intake
