#pragma once
// The detail of an existing courier order as the courier window's modify page loads it: the request of
// "CS01_13_V02" and its reply row read into a plain record that holds every value the window shows, already
// in the form its fields take (trimmed, formatted, joined). Every column is read with a bounds check: a short
// row reads its missing columns as empty, yet a reply whose row is short is broken and loads no order. The rule
// of the status strip and status groups for the loaded order is here too, so tests drive both without a
// window.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::courier {

inline const QString kDetailProc = QStringLiteral("CS01_13_V02");
inline const QString kDetailCallType = QStringLiteral("ADM3");
inline const QString kDetailPageCount = QStringLiteral("3000");
// The columns a complete reply row has (0 to 85).
inline constexpr int kDetailColumns = 86;

// Order number, user ID and the order origin (the hint of the order-number field); nothing when a value
// holds the separator.
std::optional<QString> detailParams(const QString &ordNo, const QString &userId, const QString &origin);

// One address side of the loaded order as the window's fields take it.
struct DetailSide
{
    QString area1, area2;     // province, district
    QString legalDong;        // hint of the address field (trimmed)
    QString shown;            // text of the address field: parcel-number and road-name forms joined
    QString oldAddr, newAddr; // parcel-number and road-name forms
    QString placeName;        // building or place name (also addr10)
    QString addr8, addr9, addr10, addr11, addr12;
    QString detail;
    QString x, y;
    QString phone, memo; // contact phone (formatted) and memo
    bool operator==(const DetailSide &) const = default;
};

struct CourierDetail
{
    QString status;    // column 2, kept as it came
    QString brCode;    // 53
    QString hdCode;    // 68
    QString orgOrdNo;  // 70: the source order; "0" for none
    QString groupHint; // 1: sent back by the modify save
    QString groupCode; // 38
    QString pathCd;    // 3
    QString storeCode, storeName, storeTel;
    QString customerNo;
    QString callerTel;  // 8, formatted
    QString contactTel; // 71 when not blank, else 72; formatted
    QString notes;      // 12
    QString variant;    // 13: "N" keeps the rider-dispatch tab
    QString settled;    // 69: "A" for a settled order
    QString orderTimeRaw;
    // The order time when column 11 holds one: its date, hour "hh" and minute "nn".
    std::optional<QDate> orderDate;
    QString orderHour, orderMinute;
    DetailSide start, dest;
    QString destApp; // 55: the destination received from an outside app
    qint64 serviceFee = 0, discount = 0;
    QString payType; // 35 as it came ("1001", "1002", "1004" put a button down)
    QString payer;   // 34 ("1", "2", "3")
    qint64 fee = 0, surcharge = 0;
    QString deliveryCount; // 40
    QString distance;      // 44 as it came (metres)
    QString distanceText;  // "n.nnnKm"
    int columns = 0;       // columns the row had

    bool hasSourceOrder() const;
};

// The record of one reply row (the "│"-separated columns of the first element of "OUT_ROW1").
CourierDetail courierDetailFromColumns(const QStringList &columns);

struct CourierDetailLoad
{
    enum Outcome
    {
        NoReply, // nothing came back: the window keeps its state
        Loaded,  // every page read
        Refused, // a page whose "OUT_CODE" is not "1": pages after it are not read
        Broken   // a page that is not a reply, or a row short of columns: the load stops there
    };
    Outcome outcome = NoReply;
    std::optional<CourierDetail> detail; // the row of the last page that had one; none after a short row
    QStringList logLines;                // no reply, refusal, broken page, short rows
    QString message;                     // the server's "OUT_MSG" of a refusal
};
CourierDetailLoad readCourierDetail(const QStringList &pages);

// ---- Status strip and status group of the loaded order ----

// A further setting of a status button (only the parts that are set change the button).
struct ButtonSetting
{
    QString name; // object name of the button
    std::optional<bool> enabled;
    std::optional<QString> caption;
    std::optional<int> fontSize;
    std::optional<int> tag;
    bool operator==(const ButtonSetting &) const = default;
};

struct StatusView
{
    int status = 1001;
    QString pressed;                // strip button put down ("CBT_1001"...), empty for none
    QString group;                  // status group shown ("CGB_ST1001"...), empty for none
    bool dispatchTabHidden = false; // the rider-dispatch page is hidden (second variant)
    QList<ButtonSetting> settings;  // further settings, in the order they are made
};

// status: column 2; variant: column 13; settled: column 69; userKind: first character of USER_TYPE_CD.
StatusView statusViewOf(const QString &status, const QString &variant, const QString &settled, bool hasSourceOrder,
                        const QString &userKind);

} // namespace kv::courier
