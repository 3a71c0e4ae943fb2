#pragma once
// The caller-ID sources that need a maker's Windows component: the driver library of the library-kind
// boxes (kinds 2 and 3), the multi-line control (kind 4) and the telephone company's telephony control.
// None of them exists on Linux and no documented protocol replaces them: the default implementations are
// stand-ins that log the attempt and report "not available", so the start-up runs through and the user is
// told; tests install fakes.

#include "foundation/system/standins.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace kv::devices {

class CallerIdLibrary : public QObject
{
    Q_OBJECT
public:
    // Registers the window that receives the library's events; false when the library is missing.
    virtual bool LoadSetDll(QObject *window) = 0;
    // Opens device number port; false when it cannot be opened.
    virtual bool SeeID4Open(int port) = 0;
    // The call text of the notification for device port (up to 255 bytes, system code page).
    virtual QString SeeID4GetMsg(int port) = 0;

signals:
    // A call arrived on device port (the library's window message).
    void notified(int port);
};

// The multi-line control: only its two events are used.
class MultiLineControl : public QObject
{
    Q_OBJECT
public:
    // Whether the control exists on this PC.
    virtual bool available() const = 0;

signals:
    void cidMsgRx(const QString &message, int blockNum);
    void displayDbgMessage(const QString &text);
};

// The telephone company's telephony control.
class TelephonyControl : public QObject
{
    Q_OBJECT
public:
    // The login result when the control does not exist on this PC (no code of the service).
    static constexpr int kUnavailable = -1;
    // Logs in to the service (server 1 production) with the deployment's key; the service's result code.
    virtual int login(int server, const QString &key, const QString &id, const QString &password) = 0;
    virtual void logout() = 0;

signals:
    void eventConnect(int result);
    void eventCid(const QString &caller, const QString &callee, const QString &result, const QString &clSeqno,
                  const QString &miSeqno);
};

// What the user is told of each of them on a PC that lacks it.
inline const QString kCallerIdLibraryMissing = QStringLiteral("SEE-ID CID장비는 이 PC에서 사용할 수 없습니다.");
inline const QString kMultiLineControlMissing = QStringLiteral("선포전자 CID장비는 이 PC에서 사용할 수 없습니다.");
inline const QString kTelephonyControlMissing = QStringLiteral("KT PC폰 연동은 이 PC에서 사용할 수 없습니다.");

// The stand-ins of the facilities above that are missing here (no implementation installed): each stays
// registered ("devices.callerIdLibrary", "devices.multiLineControl", "devices.telephonyControl") while
// the returned objects live. The main window's caller-ID devices hold them, so the start-up lists them.
std::vector<std::unique_ptr<StandIn>> missingDeviceStandIns();

CallerIdLibrary &callerIdLibrary();
void setCallerIdLibrary(CallerIdLibrary *library); // nullptr: back to the default
MultiLineControl &multiLineControl();
void setMultiLineControl(MultiLineControl *control);
TelephonyControl &telephonyControl();
void setTelephonyControl(TelephonyControl *control);

} // namespace kv::devices
