/*
 * Keeps two lists: the service slots that exist now, which enter and leave by their own
 * constructors and destructor, and the names reported missing. emptyServiceSlots() asks each live
 * slot whether it holds anything, while the reported names come from calls and stay until they are
 * reset. A mutex guards the slot list.
 */
#include "foundation/system/services.h"

#include "foundation/system/log.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace kv {

namespace {

QStringList &reported()
{
    static QStringList names;
    return names;
}

struct SlotRegistry
{
    QMutex mutex;
    QList<const ServiceSlot *> entries;
};

SlotRegistry &slotRegistry()
{
    // Built at the latest inside the first slot's constructor, so it is destroyed after slots of
    // static lifetime, whose destructors still use it.
    static SlotRegistry registry;
    return registry;
}

} // namespace

void reportMissingService(const QString &name)
{
    if (reported().contains(name))
        return;
    reported().append(name);
    proc_WriteLog(QStringLiteral("SERVICE MISSING: ") + name + QStringLiteral(" is not installed"));
}

QStringList reportedMissingServices()
{
    return reported();
}

void resetReportedMissingServices()
{
    reported().clear();
}

ServiceSlot::ServiceSlot(const char *name) : m_name(name)
{
    SlotRegistry &r = slotRegistry();
    const QMutexLocker lock(&r.mutex);
    r.entries.append(this);
}

// Delegates so that the copy registers its own address, the one its destructor looks for.
ServiceSlot::ServiceSlot(const ServiceSlot &other) : ServiceSlot(other.m_name)
{
}

ServiceSlot::~ServiceSlot()
{
    SlotRegistry &r = slotRegistry();
    const QMutexLocker lock(&r.mutex);
    // The newest slots go first (members of a window closed before older ones).
    const qsizetype i = r.entries.lastIndexOf(this);
    if (i >= 0)
        r.entries.removeAt(i);
}

QStringList emptyServiceSlots()
{
    SlotRegistry &r = slotRegistry();
    const QMutexLocker lock(&r.mutex);
    QStringList names;
    for (const ServiceSlot *s : std::as_const(r.entries)) {
        if (s->installed())
            continue;
        const QString name = s->name();
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace kv
