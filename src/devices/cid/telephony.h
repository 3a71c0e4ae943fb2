#pragma once
// The telephone company's PC-phone service: the login with its result texts, the connection state on
// status panel 5, the re-login every minute while the service reports no connection, and its caller-ID
// event turned into a call record. No widgets: the main window's timer ticks it and its box shows the
// login failures. The key and the password go to the control only, never to a log.

#include "channel/servicecalls.h"

#include <QString>
#include <QTime>

struct HEADER;
struct TCID_KT_INFO;

namespace kv::devices {
class TelephonyControl;
}

namespace kv::cid {

class TelephonyServices : public kv::LogCalls
{
public:
    enum class Panel
    {
        Connected, // yellow
        Down,      // red
    };
    // A plain box at the default position; returns when the user closed it.
    virtual void showBox(const QString &text) = 0;
    virtual void setPanel(const QString &text, Panel state) = 0;
    virtual void route(const HEADER &call) = 0;
    virtual QTime now() = 0;
    // The re-login timer (one-second ticks).
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual bool timerActive() = 0;
};

// The service's text for a login result; empty for a code it does not list.
QString telephonyLoginText(int code);

class TelephonyLink
{
public:
    static constexpr int kProductionServer = 1;
    static constexpr int kRetryTicks = 60;

    TelephonyLink(TelephonyServices &services, kv::devices::TelephonyControl &control, TCID_KT_INFO &info,
                  const QString &authKey);

    // Logs in; true only for result 200. A failure shows its text (the code when the service lists none).
    bool func_Kt_Login();
    void eventConnect(int result);
    void eventCid(const QString &caller, const QString &callee, const QString &result, const QString &clSeqno,
                  const QString &miSeqno);
    void proc_Kt_phone(const QString &keyNum, const QString &cust);
    // One tick of the re-login timer: at the 60th the login runs again, unless a login box is still open.
    void tick();
    int tickCount() const { return m_ticks; }

private:
    TelephonyServices &m_services;
    kv::devices::TelephonyControl &m_control;
    TCID_KT_INFO &m_info;
    QString m_key;
    int m_ticks = 0;
    bool m_boxOpen = false;
};

} // namespace kv::cid
