#pragma once
// Window-free rules of the courier window: which stores its store list offers and which it preselects,
// the sharing-kind text, the service kind of a store, the name filter of the lists, the order paths it
// offers, the default order time and the group balances beside the pay transfer.

#include "foundation/records/records_reference.h"
#include "foundation/records/records_store.h"
#include "intake/page/intakerules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

#include <optional>

namespace kv::courier {

// Courier stores ("4" quick, "5" call van, "6" cargo) whose status is not 0 ("not a number" counts as 1).
bool courierStoreListed(const TST_LIST &st);
bool isCourierShop(const QString &shopType);
// "개별", "메인" or "종속" by MULTI_TYPE, with the prefix "공유-" when ST_SHAREYN is not "N".
QString sharingKindText(const QString &multiType, const QString &shareYn);
// The service-kind code of a store kind: "4" "1005", "5" "1006", "6" "1007"; empty otherwise.
QString serviceKindFor(const QString &shopType);

// The store list's rows (the intake's store list with the courier window's stores, sharing-kind text and
// whole-number money) in ST_LIST order, and the store to preselect (-1 none) when none is chosen yet: the
// first individual or main store; a dependent one only for a user whose own kind is "S".
QVector<kv::intake::StoreRow> buildCourierStoreRows(const QVector<TST_LIST> &stores, const QString &userMultiType,
                                                    int *preselect = nullptr);
// The order paths the window offers: the intake's order paths with the flagged ones offered. A new order
// offers every "O3" code whose fourth character of DT_VALUE2 is "1" and whose DT_VALUE differs from
// excludedValue; a modified order offers the same set when its own path carries that flag, else its own
// path only.
QVector<kv::intake::OrderPathItem> courierOrderPaths(const QVector<TCOM_CODE_LIST> &codes, bool modify,
                                                     const QString &ordPathCd, const QString &excludedValue);

// The detail keypad: the captions of its word and digit buttons in order, and the text a button leaves in
// the detail field ("[SPACE]" a blank, "◀" the last character removed, "전체삭제" empty, any other caption
// appended).
const QStringList &detailKeyCaptions();
QString applyDetailKey(const QString &text, const QString &caption);

// The default order time: now plus nine minutes, the minute rounded down to its ten.
struct OrderTime
{
    QDate date;
    QString hour, minute;
};
OrderTime defaultOrderTime(const QDateTime &now);

// The user's group balances beside the pay transfer, from the session's texts (whole won; a text that is
// no number counts as 0): the cash less the outstanding amount, and the transferable amount, the cash less
// the deposit and the outstanding amount. A figure beyond 64 bits is nothing, never a wrapped one: it is
// shown empty and no transfer passes the check against it.
struct GroupBalances
{
    std::optional<qint64> cashLessOutstanding;
    std::optional<qint64> transferable;
};
GroupBalances groupBalances(const QString &cash, const QString &deposit, const QString &outstanding);

// Group balances the window read from the server (the pay transfer reads them again after a transfer),
// with the session's texts they were read over. The board's cash load writes the session's texts when the
// server's figures changed: until then the figures read are the newer ones, after it the session's.
struct ReadGroupBalances
{
    GroupBalances figures;
    QString cash, deposit, outstanding; // the session's texts at the read
};
// The balances the window shows and checks a transfer against: those read while the session holds the
// texts they were read over, otherwise the session's (groupBalances).
GroupBalances currentGroupBalances(const std::optional<ReadGroupBalances> &read, const QString &cash,
                                   const QString &deposit, const QString &outstanding);

} // namespace kv::courier
