#pragma once
// The print data of one order: the header record, the goods with their options, and the order text that
// the callers hand over. Read from the pages of the print-data request; a fresh record per print, so a
// refused or empty reply never prints the order printed before.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace kv::receipt {

inline const QString kPrintDataProc = QStringLiteral("CS01_25_V02");

// The order text: order number, delivery address, completed-orders count and ordering store name joined
// by the character 02; a text without it is the order number alone.
struct OrderText
{
    QString ordNo, address, endCount, storeName;
    static OrderText split(const QString &text);
    QString joined() const;
};

// One node of the goods tree: a goods, or an option of one (options hold no options).
struct GoodsNode
{
    QString code;
    QString name; // goods: name and option text; option: " +" and the option name
    qint64 price = 0;
    qint64 qty = 1;
    qint64 amount = 0;
    qint64 key = 0; // goods-and-option key that option rows name
    QVector<GoodsNode> options;
};

// The header of the order being printed (the print-information record) and the values only this print uses.
struct ReceiptHeader
{
    QString ordNo, todayNo, addNo, acpTime, takeYn, pickupTime, amt, downAmt, payGubun, payType, remainAmt;
    QString stBizNum, stName, stCeo, stAddr, stTel, cuTel, memo, origin, address;
    QString status, service, cardApproval, cardNo, cardCompany, cardAmount, months, pathCd;
    QString orderType; // takeYn, " (", the order-path name and ")"
    QString endCount, storeName;
};

struct PrintData
{
    ReceiptHeader header;
    QVector<GoodsNode> goods;
};

// Code captions the header needs: the pay-type name (CCB_O7) and the order-path name (CCB_O3).
struct CodeNames
{
    std::function<QString(const QString &)> payType;
    std::function<QString(const QString &)> orderPath;
};

enum class ReadOutcome
{
    Ok,
    NoReply, // no page at all
    Refused, // a page whose OUT_CODE is not "1" (message in refusal)
    Empty,   // no order row in any page
    Broken,  // a page that is not a reply, an order time that is not a date-time, a card amount that is
             // not a number where the card block prints it, or a goods or option whose price or amount is
             // beyond any number
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::NoReply;
    PrintData data;
    QString refusalCode, refusalMsg; // Refused
    QString fault;                   // Broken: what was wrong
};

// Reads the pages of the print-data request for the order text.
ReadResult readPrintData(const QStringList &pages, const OrderText &order, const CodeNames &names);

// Whole-number reading used by the goods tree: thousands separators allowed, a decimal rounded half away from
// zero; fallback when the text is no number or one beyond 64 bits.
qint64 wholeOr(const QString &text, qint64 fallback);

// Whether the copies print the card block: a card payment (status 4001) with its number, approval number
// and card company.
bool printsCardBlock(const ReceiptHeader &h);

} // namespace kv::receipt
