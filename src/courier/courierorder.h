#pragma once
// A courier order as the courier window holds it, and the rules of its save: the input checks, the coded
// values computed at save time and the positional parameter texts of the new-order save ("CS01_05_V12",
// 74 values) and of the modify save ("CS01_22_V14", 69 values). No widgets: the window copies its fields
// into an OrderForm and the tests build one directly.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::courier {

// One address side of the order (start or destination).
struct AddressSide
{
    QString area1, area2; // province, district
    QString legalDong;    // hint of the address field
    QString addr8, addr9, addr10, addr11, addr12;
    QString detail;
    QString phone, memo;
    QString x, y; // longitude, latitude
};

struct OrderForm
{
    QString ordNo;
    QString storeCode;
    QString storeAppName;  // ST_APP_NAME of the chosen store
    QString serviceKind;   // "1005", "1006", "1007"
    QString ordPath;       // value of the order-path list
    QString dvryGroup;     // value of the delivery-group list
    QString dvryGroupHint; // kept by the detail load for the modify save
    QString status;        // current status of the modified order
    QString callerPhone;
    QString notes;
    // Destination: besides the common parts its parcel-number and road-name addresses.
    AddressSide dest;
    QString destOldAddr, destNewAddr;
    AddressSide start;
    // Amounts as numbers.
    qint64 serviceFee = 0, discount = 0, mileage = 0, amount = 0;
    double fee = 0;
    QString deliveryCount = QStringLiteral("1");
    QString feeBreakdown;
    // Who pays and how: the buttons that are down.
    bool prepaidDown = false, startPaysDown = false; // btnChargeType2, btnChargeType3
    bool cardDown = false, creditDown = false;       // btnPayType2, btnPayType4
    // A loaded order's code that no button of its row shows (none of them down): sent back as it came.
    std::optional<QString> keptPayer, keptPayType;
    // Order time.
    bool immediate = true;   // "즉시"
    bool changeTime = false; // "변경" of the modify window
    QDate date;
    QString hour, minute;
};

// "1" destination by default, "2" prepaid, "3" start; the kept code of a loaded order when given.
QString payerCode(const OrderForm &f);
// "1001" cash by default, "1002" card, "1004" credit; the kept code of a loaded order when given.
QString payTypeCode(const OrderForm &f);
// Fourteen digits yyyyMMddhhmm00, or empty for an immediate order (new) or an unchanged time (modify).
QString orderTimeText(const OrderForm &f, bool modify);
// The phone as sent: digits only.
QString phoneDigits(const QString &text);
// "3" when a coordinate of either side is missing, else "1".
QString addressState(const OrderForm &f);
bool coordinatesMissing(const OrderForm &f);

struct User
{
    QString id;
    QString typeCd; // USER_TYPE_CD; its first character is sent
};

QStringList newOrderValues(const OrderForm &f, const User &u, const QString &newStatus);
QStringList modifyValues(const OrderForm &f, const User &u);

// The input checks shared by both saves, in their order; the first failure's box text, or empty. After
// the amounts and the detail length: an order needs a start or a destination (a blank page is no order).
enum class InputFault
{
    None,
    Store,
    ServiceFee,
    Amount,
    Detail,
    Places
};
// Whether a side names any place (an address part or a detail address).
bool hasPlace(const AddressSide &side);
InputFault checkInput(const OrderForm &f);
QString inputFaultText(InputFault fault);

} // namespace kv::courier
