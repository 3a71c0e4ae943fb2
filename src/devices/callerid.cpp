#include "devices/callerid.h"

#include "foundation/system/log.h"

namespace kv::devices {
namespace {

class MissingCallerIdLibrary : public CallerIdLibrary
{
public:
    bool LoadSetDll(QObject *) override
    {
        proc_WriteLog(QStringLiteral("CID library: not available on this platform"));
        return false;
    }
    bool SeeID4Open(int port) override
    {
        proc_WriteLog(QStringLiteral("CID library: device %1 not available on this platform").arg(port));
        return false;
    }
    // An empty text stands for no message; unlike the two calls above, this one writes no log
    // line.
    QString SeeID4GetMsg(int) override { return QString(); }
};

class MissingMultiLineControl : public MultiLineControl
{
public:
    bool available() const override { return false; }
};

class MissingTelephonyControl : public TelephonyControl
{
public:
    // Neither the key nor the password is written anywhere.
    int login(int, const QString &, const QString &id, const QString &) override
    {
        proc_WriteLog(QStringLiteral("Telephony login [") + id + QStringLiteral("]: not available on this platform"));
        return kUnavailable;
    }
    // Nothing to undo, since login here always returns kUnavailable.
    void logout() override {}
};

// Not owned: nothing here deletes these objects, so whoever registers one must keep it alive while
// it is set.
CallerIdLibrary *g_library = nullptr;
MultiLineControl *g_multiLine = nullptr;
TelephonyControl *g_telephony = nullptr;

} // namespace

// Lists only the devices unregistered at the moment of the call, so registration has to come first
// for the result to reflect it. With all three set the list is empty.
std::vector<std::unique_ptr<StandIn>> missingDeviceStandIns()
{
    std::vector<std::unique_ptr<StandIn>> standIns;
    if (!g_library)
        standIns.push_back(std::make_unique<StandIn>("devices.callerIdLibrary", kCallerIdLibraryMissing));
    if (!g_multiLine)
        standIns.push_back(std::make_unique<StandIn>("devices.multiLineControl", kMultiLineControlMissing));
    if (!g_telephony)
        standIns.push_back(std::make_unique<StandIn>("devices.telephonyControl", kTelephonyControlMissing));
    return standIns;
}

CallerIdLibrary &callerIdLibrary()
{
    static MissingCallerIdLibrary missing;
    return g_library ? *g_library : missing;
}

// Passing null brings the substitute back. A reference fetched earlier still points to the
// previous object.
void setCallerIdLibrary(CallerIdLibrary *library)
{
    g_library = library;
}

MultiLineControl &multiLineControl()
{
    static MissingMultiLineControl missing;
    return g_multiLine ? *g_multiLine : missing;
}

void setMultiLineControl(MultiLineControl *control)
{
    g_multiLine = control;
}

TelephonyControl &telephonyControl()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static MissingTelephonyControl missing;
    return g_telephony ? *g_telephony : missing;
}

void setTelephonyControl(TelephonyControl *control)
{
    g_telephony = control;
}

} // namespace kv::devices
