#pragma once
// The caller-ID library of the library-kind boxes and the telephony control. Neither exists on Linux:
// the default implementations log the attempt and report "not available", so the start-up runs through.

#include <QString>

class QObject;

namespace kv::devices {

class CallerIdLibrary
{
public:
    virtual ~CallerIdLibrary() = default;
    // Registers the window that receives the library's events; false when the library is missing.
    virtual bool LoadSetDll(QObject *window) = 0;
    // Opens device number port; false when it cannot be opened.
    virtual bool SeeID4Open(int port) = 0;
};

class TelephonyControl
{
public:
    virtual ~TelephonyControl() = default;
    // Logs in to the telephony service; false when it is not available or refused.
    virtual bool login(const QString &id, const QString &password) = 0;
};

CallerIdLibrary &callerIdLibrary();
void setCallerIdLibrary(CallerIdLibrary *library); // nullptr: back to the default
TelephonyControl &telephonyControl();
void setTelephonyControl(TelephonyControl *control);

} // namespace kv::devices
