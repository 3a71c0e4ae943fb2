#pragma once
// Past delivery orders ("CS01_50_V02", call type "ADM3"): a generated history of several weeks of the demo
// organisation's stores, a fixed number of orders a day worked out from the date, so the same day always
// gives the same orders. Values sent: user ID, user type (or "5" for a chosen branch), head office,
// branch, store, first day, last day ("yyyyMMdd"), completion-date flag. A branch user ("5...") gets the
// orders of its branch's stores (all stores when the branch has none). Days outside the history give no
// orders. The rows are paged like the live lists: PAST_PAGE_ROWS (data value) rows a page, else the
// request's page count.
//
// Values: PAST_TODAY ("yyyyMMdd"; the last day of the history is the day before it; default: today),
// PAST_HISTORY_DAYS (days of history, default 42), PAST_PER_DAY (orders a day, default 24 + day % 7).

#include "orders_seed.h"
#include "serverreply.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace kvts {
class Dataset;
}

namespace kvts::pastorders {

inline const QString kPastProc = QStringLiteral("CS01_50_V02");
inline constexpr int kPastRowValues = 122;

struct PastStore
{
    QString code, name, brCode;
    QString dvryType; // the branch's delivery group (empty: the demo branch's "D001")
};

// The row values of order i of a day (raw, not escaped), in the console's order.
QStringList pastRowValues(const QDate &day, int i, const PastStore &store);

// The row values of the past order of this number as a list of all stores gives it ("P", "yyMMdd" and the
// order's place in its day, four digits); empty when the number is of no order of the history.
QStringList pastOrderValues(Dataset &data, const QString &ordNo);
// The same as the list of this user gives it (a branch user's list is made of its branch's stores); an
// unknown or empty user ID: as the list of all stores.
QStringList pastOrderValuesFor(Dataset &data, const QString &ordNo, const QString &userId);
// The past order as a demo order (status, store, customer, address, amounts), for the details that answer
// every order the past list shows; nullopt for a number of no order of the history.
std::optional<orders::DemoOrder> pastDemoOrder(Dataset &data, const QString &ordNo, const QString &userId);

} // namespace kvts::pastorders
