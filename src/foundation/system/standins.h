#pragma once
// Stand-ins: services installed in place of a facility this platform cannot provide (a device driver
// library of another system). A stand-in counts as installed (missingServices() does not list it), so it
// must never pass for the real thing: while it exists it is registered by name, the start-up logs each
// one ("SERVICE STAND-IN: ..."), and a use writes one log line and tells the user in an information box
// that the function is not available on this PC.
//
// A stand-in holds a StandIn for as long as it is the service in force; the name leaves the list with it.
//
//   kv::StandIn m_standIn{"devices.multiLineControl", QStringLiteral("... 사용할 수 없습니다.")};

#include <QString>
#include <QStringList>

#include <utility>

namespace kv {

class StandIn
{
public:
    // Registers the service under its name for as long as this object lives; text is what the user is told.
    StandIn(QString service, QString text);
    StandIn(const char *service, QString text) : StandIn(QString::fromLatin1(service), std::move(text)) {}
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    const QString &service() const { return m_service; }
    const QString &text() const { return m_text; }

    // The stand-in was used: one log line ("<service>: <detail> - not available") and the box with the text.
    void refuse(const QString &detail = {}) const;

private:
    QString m_service;
    QString m_text;
};

// The names of the stand-ins that exist now, in the order they were made (a name made twice is listed once).
QStringList standIns();
// Logs "SERVICE STAND-IN: <name> (the function is not available)" for each of them.
void logStandIns();

} // namespace kv
