#pragma once
// The main window's caller-ID devices on the PC and its telephony login: the serial boxes' ports feed the
// reader, the driver library's notification and the multi-line control's events reach it, the telephony
// control's events and the re-login timer drive the telephony link, and every call they decode goes to
// the main window's incoming-call routine.

#include "devices/callerid.h"
#include "devices/cid/cidreader.h"
#include "devices/cid/telephony.h"
#include "foundation/system/standins.h"

#include <QObject>

#include <memory>
#include <vector>

class QSerialPort;
class TFRM_MAIN;

namespace kv {

class MainCallerIdDevices : public QObject, public kv::cid::CallerIdServices, public kv::cid::TelephonyServices
{
    Q_OBJECT
public:
    explicit MainCallerIdDevices(TFRM_MAIN *main);
    ~MainCallerIdDevices() override;

    kv::cid::CallerIdReader &reader() { return *m_reader; }
    kv::cid::TelephonyLink &telephony() { return *m_telephony; }

    // Slot n's (1 or 2) open serial port: each read is one chunk for the reader. DTR and RTS go off; a
    // port that refuses them (a pseudo-terminal) is logged once and read all the same.
    void attachSerial(int n, QSerialPort *port);

    // CallerIdServices and TelephonyServices.
    void log(const QString &line) override;
    void route(const HEADER &call) override;
    void keep(const HEADER &call) override;
    QTime now() override;
    void showBox(const QString &text) override;
    void setPanel(const QString &text, Panel state) override;
    void startTimer() override;
    void stopTimer() override;
    bool timerActive() override;

private:
    TFRM_MAIN *m;
    std::unique_ptr<kv::cid::CallerIdReader> m_reader;
    std::unique_ptr<kv::cid::TelephonyLink> m_telephony;
    // The device facilities this PC lacks, listed as stand-ins for as long as the devices live.
    std::vector<std::unique_ptr<kv::StandIn>> m_standIns = devices::missingDeviceStandIns();
};

} // namespace kv
