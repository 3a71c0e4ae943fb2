#pragma once
// What the test server holds of the people the person editor saves: its staff set, a person's values kept
// beside it (address, pay terms, ...) and the values a request carried as the journal shows them.

#include "road_journal.h"
#include "serverfixture.h"

#include <QStringList>

namespace kv::road {

// The staff set of the test server and its columns the editor's flows change.
namespace staff {
inline const QString table = QStringLiteral("ppl_staff");
enum Column
{
    Store = 1,
    Kind = 2,
    Eno = 3,
    Code = 4,
    Id = 5,
    Name = 6,
    Phone = 7,
    Photo = 14
};
// A person's saved value the staff table does not hold (address, pay terms, ...).
inline QString saved(kv::test::ServerFixture &fx, const QString &code, const char *field)
{
    return fx->data().value(QStringLiteral("ped/") + code + QLatin1Char('/') + QString::fromLatin1(field));
}
// Whether the pay terms the server holds are the ones sent (the journal hides the account number, their fourth value).
inline bool termsHeld(const QString &held, const QStringList &sent)
{
    QStringList h = held.split(QLatin1Char('|'));
    if (h.size() != 9 || sent.size() != 11)
        return false;
    h[1] = sent.value(3);
    return h == sent.mid(2);
}
// "n requests of k values" as the journal has them since the mark.
inline QString sentText(const roadjournal::Sent &s)
{
    return QStringLiteral("%1 x %2 values [%3]").arg(s.count).arg(s.values.size()).arg(s.values.join(QLatin1Char('|')));
}
} // namespace staff

} // namespace kv::road
