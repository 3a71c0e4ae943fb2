#include "foundation/system/standins.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

#include <QList>

namespace kv {

namespace {

QList<const StandIn *> &registry()
{
    static QList<const StandIn *> standIns;
    return standIns;
}

} // namespace

StandIn::StandIn(QString service, QString text) : m_service(std::move(service)), m_text(std::move(text))
{
    registry().append(this);
}

StandIn::~StandIn()
{
    registry().removeOne(this);
}

void StandIn::refuse(const QString &detail) const
{
    proc_WriteLog(m_service + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail) +
                  QStringLiteral(" - not available (stand-in)"));
    func_ShowMsg(m_text, QStringLiteral("I"));
}

QStringList standIns()
{
    QStringList names;
    for (const StandIn *s : std::as_const(registry()))
        if (!names.contains(s->service()))
            names << s->service();
    return names;
}

void logStandIns()
{
    for (const QString &name : standIns())
        proc_WriteLog(QStringLiteral("SERVICE STAND-IN: ") + name + QStringLiteral(" (the function is not available)"));
}

} // namespace kv
