#pragma once
// The card slip of an order: the approvals the server keeps for an order paid by card, a simple-pay
// service or with a cash receipt, read into the texts of a printed card receipt. The window layer
// (frm_card_appr_list) shows them; this part reads the reply and names the saved picture.

#include "channel/servicecalls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::courier {

inline const QString kCardSlipProc = QStringLiteral("CS01_47_V01");
inline const QString kCardSlipCallType = QStringLiteral("ADM3");
inline const QString kCardSlipPageCount = QStringLiteral("3000");
inline constexpr int kCardSlipTimeoutMs = 30000;

// The texts of one approval as the receipt shows them.
struct CardSlip
{
    QString ordNo;      // also the name of the saved picture
    QString kind;       // edtTranType
    QString acquirer;   // edtAcquireName
    QString instalment; // edtInstallMent
    QString cardNum;    // edtCardNum
    QString apprDate;   // edtApprovalDate
    QString money;      // edtMoney: total less tax and cup deposit (thousands separators read, decimals rounded);
                        // empty when one of them is no amount or the difference does not fit in 64 bits
    QString tax;        // edtTax
    QString cupPrice;   // edtCupPrice: empty when the row carries no deposit
    QString total;      // edtTotalAmount
    QString apprNo;     // edtCardApprNum
    QString bizNo;      // edtShopBizNum
    QString owner;      // edtShopOwner
    QString tel;        // edtShopTel
    QString shopName;   // edtShopName
    QString address;    // memShopAddress

    bool operator==(const CardSlip &) const = default;
};

// The kind text of an approval code; a code that is not a number counts as a card approval (11), a
// number outside the known kinds gives "".
QString cardKindText(const QString &code);
// "일시불" for 0 or a text that is not a number, "<n>할부" above 0, "" below 0.
QString instalmentText(const QString &months);
// Every text of the receipt from one reply row (its values without the empty piece after the last
// separator). Nothing is taken over from another row.
CardSlip cardSlipFromRow(const QStringList &values);

// What the slip load needs of the connection and the log; tests record.
class CardSlipCalls : public kv::LogCalls, public kv::PagedCalls
{
};

class ChannelCardSlipCalls : public kv::ChannelCalls<CardSlipCalls>
{
};

// Fetches the approvals of ordNo (gubun "1" from the live board, "2" from the past orders). The slip is
// the last row of a page when that row belongs to ordNo; nothing when no page ended on the order, when
// no reply came or a page was refused or unreadable (each logged).
std::optional<CardSlip> loadCardSlip(CardSlipCalls &calls, const QString &ordNo, const QString &gubun);

// The picture's path: the folder, "/", the order number made a plain file name, "카드전표.bmp". Path
// separators and characters no file name may hold become "_", so the file stays in the folder.
// Empty when the folder is unknown.
QString cardSlipPicturePath(const QString &folder, const QString &ordNo);

} // namespace kv::courier
