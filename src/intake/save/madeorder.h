#pragma once
// A new order's save whose outcome is not known: the order request, a goods line or the confirmation went
// out and its reply was lost, so the server may hold an order the page does not know of, or one without its
// goods or confirmation. The delivery intake page and the courier window share this watch; they differ
// only in the call type of their reading, the parts they name and how they open an order's modify page.
//
// What the watch promises:
// - The page reads again at once: the server's orders of this phone at this store (the customer lookup's
//   past orders) taken since the press and not listed on the page before it. When the server gave the
//   order's number, no reading is needed: the order is known.
// - One box that waits ("E") tells the outcome: the lost reply (kv::unknownOutcomeText(), on the press that
//   lost it) and what the reading found.
// - Found: the page becomes that order's modify page (as opening an existing order does), named with the
//   parts not known saved, so the user completes it with "수정" instead of saving a second order.
// - No such order: nothing reached the server; the page stays "new" and the next press is a fresh save.
// - The reading failed, or more than one order fits: the page sends no order until a reading settles it.
//   Each press makes that reading instead, and the user is told to check the board meanwhile.

#include "intake/page/intakecalls.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::intake {

// An order a save made, as the page opens it for modification.
struct MadeOrder
{
    QString ordNo;
    QString status;    // the status the server holds (or the one the page saved it with)
    QString orderType; // "1001" .. "1003", "1009" same-day, "1004" .. "1007" courier; empty: "1001"
    // The number the tab names: the order number from its seventh character, as a whole number.
    QString shortNum() const;
    // A courier order ("1004" .. "1007"): the courier window's modify page opens it.
    bool courier() const;
};

// What the reading looks for.
struct MadeOrderQuery
{
    QString callType;        // of the customer lookup: the intake page's or the courier window's
    QString stNo, phone;     // the store and the phone the order was sent with
    QDateTime since;         // the press, by the console's clock
    QStringList knownBefore; // order numbers the page listed before the press
};

// Orders taken this long before the press still count as made by it: the server's clock and the
// console's may differ by a little.
inline constexpr int kMadeOrderLeewaySecs = 60;

enum class MadeOrderFind
{
    Found,   // exactly one order fits
    None,    // the reading came and no order fits
    NotRead, // the reading failed (no reply, a refused or unreadable page, no phone or store to read by)
    Unclear, // more than one order fits
};

struct MadeOrderSearch
{
    MadeOrderFind kind = MadeOrderFind::NotRead;
    MadeOrder order; // Found only
};

// Reads the customer's orders at the store ("CS01_03_V02") and picks the one the press made. Logs a
// failed reading; shows nothing.
MadeOrderSearch findMadeOrder(IntakeCalls &calls, const MadeOrderQuery &query);

// The texts told after the reading (after kv::unknownOutcomeText() on the press that lost the reply).
QString madeOrderFoundText(const QString &ordNo, const QString &unsavedParts);
QString madeOrderNotOpenedText();
QString madeOrderNoneText();
QString madeOrderUnreadText();
QString madeOrderUnclearText();

// The parts the user is told were not saved.
inline const QString kUnsavedGoodsAndConfirmation = QStringLiteral("상품, 주문 확인");
inline const QString kUnsavedGoods = QStringLiteral("상품");
inline const QString kUnsavedConfirmation = QStringLiteral("주문 확인");

// A save that stopped on a lost reply.
struct LostSave
{
    MadeOrderQuery query;      // what to look for while the order's number is not known
    QString knownOrdNo;        // the number the server gave (a lost goods line or confirmation)
    MadeOrder known;           // the order as saved (its number with knownOrdNo); its type stands for a
                               // found row without one
    QString unsavedParts;      // named to the user
    bool goodsUnsaved = false; // the modify page takes the goods lines typed on this page
};

class MadeOrderWatch
{
public:
    // Opens the order's modify page in place of this page, carrying the typed goods when goodsUnsaved;
    // false when the modify page could not take the order (the page stays as it is).
    using Become = std::function<bool(const MadeOrder &order, bool goodsUnsaved)>;

    // A save stopped on a lost reply: reads again now (see above) and tells the outcome in one box after
    // kv::unknownOutcomeText(). True when it is settled (the page became the order, or no order was made).
    bool lost(IntakeCalls &calls, const LostSave &save, const Become &become);
    // Before a save: true when it may go. A reading still due is made instead (and told), and this press
    // sends nothing.
    bool mayWrite(IntakeCalls &calls, const Become &become);
    bool due() const { return m_due; }

private:
    bool settle(IntakeCalls &calls, const Become &become, const QString &lead);

    LostSave m_save;
    bool m_due = false;
};

} // namespace kv::intake
