#include "road_staff.h"

namespace kv::road {

// The staff set of the test server and its columns the editor's flows change.
namespace staff {
QString saved(kv::test::ServerFixture &fx, const QString &code, const char *field)
{
    return fx->data().value(QStringLiteral("ped/") + code + QLatin1Char('/') + QString::fromLatin1(field));
}
bool termsHeld(const QString &held, const QStringList &sent)
{
    QStringList h = held.split(QLatin1Char('|'));
    if (h.size() != 9 || sent.size() != 11)
        return false;
    h[1] = sent.value(3);
    return h == sent.mid(2);
}
QString sentText(const roadjournal::Sent &s)
{
    return QStringLiteral("%1 x %2 values [%3]").arg(s.count).arg(s.values.size()).arg(s.values.join(QLatin1Char('|')));
}
} // namespace staff

} // namespace kv::road
