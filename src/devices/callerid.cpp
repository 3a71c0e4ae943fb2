#include "devices/callerid.h"

#include "foundation/system/log.h"

namespace kv::devices {
namespace {

class MissingCallerIdLibrary : public CallerIdLibrary
{
public:
    bool LoadSetDll(QObject *) override
    {
        proc_WriteLog(QStringLiteral("CID library: not available"));
        return false;
    }
    bool SeeID4Open(int port) override
    {
        proc_WriteLog(QStringLiteral("CID library: device %1 not available").arg(port));
        return false;
    }
};

class MissingTelephonyControl : public TelephonyControl
{
public:
    // The password is never written anywhere.
    bool login(const QString &id, const QString &) override
    {
        proc_WriteLog(QStringLiteral("Telephony login [") + id + QStringLiteral("]: not available"));
        return false;
    }
};

CallerIdLibrary *g_library = nullptr;
TelephonyControl *g_telephony = nullptr;

} // namespace

CallerIdLibrary &callerIdLibrary()
{
    static MissingCallerIdLibrary missing;
    return g_library ? *g_library : missing;
}

void setCallerIdLibrary(CallerIdLibrary *library)
{
    g_library = library;
}

TelephonyControl &telephonyControl()
{
    static MissingTelephonyControl missing;
    return g_telephony ? *g_telephony : missing;
}

void setTelephonyControl(TelephonyControl *control)
{
    g_telephony = control;
}

} // namespace kv::devices
