#pragma once
// Rules every tab of the people screen shares, without widgets: the branch master store, the person
// status items, the reading of a paged reply, text matching of the search fields, and the number and
// time texts of the grids.

#include "people/peopleservices.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kv {
class ServerReply;
}

namespace kv::people {

inline constexpr int kTimeoutMs = 30000;
inline const QString kPageCount = QStringLiteral("3000");
// The call type of the tabs' requests and the box kind of their notices.
inline const QString kAdm1 = QStringLiteral("ADM1");
inline const QString kI = QStringLiteral("I");

// The person status items (value, text) of the pickers and status columns, "-1" "전체" first.
const QList<QPair<QString, QString>> &personStatusItems();
inline const QString kStatusAll = QStringLiteral("-1");
// The status text of a code; the code itself when unknown.
QString personStatusText(const QString &code);

// The code of the branch's master store: the first store in ST_LIST order whose BR_MASTER_YN is "Y"
// and whose BR_CODE is the branch; empty when the branch has none.
QString branchMasterStore(const QString &brCode);

// The search fields' LIKE between two "%": the trimmed needle found in the text, case-insensitive, every
// character taken literally ("%" and "_" included). An empty needle matches everything.
bool likeContains(const QString &text, const QString &needle);

// The search fields every list of people has: a status (the picker's "-1" filters nothing) and the
// name, the unmasked phone and the employee number, each matched with likeContains when set.
struct PersonFilter
{
    QString status = QStringLiteral("-1");
    QString name, phone, eno;
    bool acceptsPerson(const QString &rowStatus, const QString &rowName, const QString &rowPhone,
                       const QString &rowEno) const;
};

// A text read as a decimal number; nothing when it is not one.
std::optional<double> decimalOf(const QString &text);
// A text read as a whole number; nothing when it is not one.
std::optional<qint64> wholeOf(const QString &text);
// An amount rounded (half away from zero) and grouped: "#,##0" ("-1,234" for negatives), also beyond 64 bits;
// empty for a value that is no finite number.
QString groupedWhole(double value);

// The time text of a minute count: below 60 "00:mm", else hours (two digits at least, never cut) ":" mm.
// Empty for a text that is not a whole number or is negative.
QString minuteText(const QString &minutes);

// Reads the pages of a list load: every page's reply in order until one is refused or unreadable. A
// refused page is logged as proc " is Fail " code ":" message and, with tell, told as LAN_FAIL with the
// server's message, so a list cut short never passes for the whole; the replies read before it stay.
struct PageRead
{
    QList<ServerReply> replies;
    bool cutShort = false;
};
PageRead readPages(PeopleServices &services, const QString &proc, const QList<QByteArray> &pages, bool tell = true);
// Asks for a list and reads its pages: nothing is sent when a value holds the separator (logged), and no
// page is logged " ERR[NO RESULT]" and, with tellNoReply, told as LAN_NET_FAIL; nothing comes back in either
// case.
std::optional<PageRead> loadPages(PeopleServices &services, const QString &proc, const QString &callType,
                                  const QStringList &values, bool tell = true, bool tellNoReply = true);

} // namespace kv::people
