/*
 * Turns device signals into calls on m_reader and m_telephony, and serves both as the object they
 * call back for logging, calls, time, message boxes and the timer. The constructor links the
 * shared device objects, while serial ports join later through attachSerial. Callbacks that need
 * the main window check the pointer first, so without a window those actions are dropped and the
 * timer counts as inactive.
 */
#include "mainwindow/devices/maincid.h"

#include "devices/callerid.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "mainwindow/desk/frm_main.h"
#include "platform/platform.h"

#include <QSerialPort>

namespace kv {

// Both decoders are created before any signal is connected, because the handlers use them without
// a null check.
MainCallerIdDevices::MainCallerIdDevices(TFRM_MAIN *main) : QObject(main), m(main)
{
    m_reader = std::make_unique<kv::cid::CallerIdReader>(*this, COM_CID_INFO, ST_LIST);
    m_telephony = std::make_unique<kv::cid::TelephonyLink>(*this, devices::telephonyControl(), CID_KT_INFO,
                                                           deployment().telephonyKey);
    devices::CallerIdLibrary &library = devices::callerIdLibrary();
    // The notification carries only the port number, so the message text is fetched from the
    // library before the reader gets both.
    connect(&library, &devices::CallerIdLibrary::notified, this,
            [this, &library](int port) { m_reader->seeId4Notify(port, library.SeeID4GetMsg(port)); });
    devices::MultiLineControl &multi = devices::multiLineControl();
    connect(&multi, &devices::MultiLineControl::cidMsgRx, this,
            [this](const QString &message, int) { m_reader->multicidMessage(message); });
    connect(&multi, &devices::MultiLineControl::displayDbgMessage, this,
            [this](const QString &text) { m_reader->multicidDebug(text); });
    devices::TelephonyControl &control = devices::telephonyControl();
    connect(&control, &devices::TelephonyControl::eventConnect, this,
            [this](int result) { m_telephony->eventConnect(result); });
    connect(&control, &devices::TelephonyControl::eventCid, this,
            [this](const QString &caller, const QString &callee, const QString &result, const QString &cl,
                   const QString &mi) { m_telephony->eventCid(caller, callee, result, cl, mi); });
    if (m && m->TMR_KTPC)
        connect(m->TMR_KTPC, &QTimer::timeout, this, [this] { m_telephony->tick(); });
}

// The logout is sent only when Use_yn is "1".
MainCallerIdDevices::~MainCallerIdDevices()
{
    if (CID_KT_INFO.Use_yn.str() == QLatin1String("1"))
        devices::telephonyControl().logout();
}

// Slots count from 1 and the reader's channels from 0, so slot 2 feeds channel 1. A null port or
// another slot number is ignored.
void MainCallerIdDevices::attachSerial(int n, QSerialPort *port)
{
    if (!port || n < 1 || n > 2)
        return;
    // Without this, attaching the same port again would leave two handlers on it, the older one
    // still using its former slot.
    disconnect(port, &QSerialPort::readyRead, this, nullptr);
    connect(port, &QSerialPort::readyRead, this, [this, n, port] { m_reader->receive(n - 1, port->readAll()); });
    const bool dtr = port->setDataTerminalReady(false);
    const bool rts = port->setRequestToSend(false);
    if (!dtr || !rts) {
        log(QStringLiteral("CID_CONN[%1][").arg(n) + port->portName() +
            QStringLiteral("]: the port keeps its DTR and RTS lines (") + port->errorString() + QLatin1Char(')'));
        // The error text is already in the log line. Clearing it keeps this refusal from being
        // taken for a later read error.
        port->clearError();
    }
}

void MainCallerIdDevices::log(const QString &line)
{
    proc_WriteLog(line);
}

void MainCallerIdDevices::route(const HEADER &call)
{
    if (m)
        m->proc_New_Cid(call);
}

// The log line is written only when a main window exists and declines the call.
void MainCallerIdDevices::keep(const HEADER &call)
{
    if (m && !m->keepCidCall(call))
        log(QStringLiteral("the call [") + call.sTelNum.str().trimmed() +
            QStringLiteral("] is not kept: the user's rights take no calls"));
}

// The time comes from the platform clock object, so the decoders follow whatever clock it
// supplies.
QTime MainCallerIdDevices::now()
{
    return platform::clock().now().time();
}

void MainCallerIdDevices::showBox(const QString &text)
{
    func_ShowMsg(text, QStringLiteral("I"));
}

// Connected becomes 1 and any other state becomes 2.
void MainCallerIdDevices::setPanel(const QString &text, Panel state)
{
    if (m)
        m->setDeviceStatus(text, state == Panel::Connected ? 1 : 2);
}

void MainCallerIdDevices::startTimer()
{
    if (m && m->TMR_KTPC)
        m->TMR_KTPC->start();
}

void MainCallerIdDevices::stopTimer()
{
    if (m && m->TMR_KTPC)
        m->TMR_KTPC->stop();
}

bool MainCallerIdDevices::timerActive()
{
    return m && m->TMR_KTPC && m->TMR_KTPC->isActive();
}

} // namespace kv
