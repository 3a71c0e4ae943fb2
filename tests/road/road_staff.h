#pragma once
// What the test server holds of the people the person editor saves: its staff set, a person's values kept
// beside it (address, pay terms, ...) and the values a request carried as the journal shows them.

#include "road_journal.h"
#include "serverfixture.h"

#include <QStringList>

namespace kv::road {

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
QString saved(kv::test::ServerFixture &fx, const QString &code, const char *field);
// Whether the pay terms the server holds are the ones sent (the journal hides the account number, their fourth value).
bool termsHeld(const QString &held, const QStringList &sent);
// "n requests of k values" as the journal has them since the mark.
QString sentText(const roadjournal::Sent &s);
} // namespace staff

} // namespace kv::road
