#pragma once
// The idle logout: a logged-in console ends itself when nobody used the PC for the login keep time.

#include <QString>
#include <QtGlobal>

namespace kv::session {

inline constexpr int defaultKeepTimeSeconds = 1800;

// The keep time in seconds from its settings text: empty or not a number means 1800.
int idleLimit(const QString &keepTime);

// True when the session must end: a negative limit, or idle seconds at least the limit.
bool idleExpired(quint32 idleSeconds, const QString &keepTime);

// The keep-time choices of the keep-time window: caption and seconds.
struct KeepTimeChoice
{
    QString caption;
    int seconds;
};
QList<KeepTimeChoice> keepTimeChoices();

} // namespace kv::session
