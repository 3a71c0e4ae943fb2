#pragma once
// Opening the receipt printers' channels and the serial caller-ID boxes at start-up. A channel that
// fails is logged and left closed; the start-up goes on.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QSerialPort;
class QTcpSocket;
struct TPRINT_SET;

namespace kv::devices {

// A platform (CUPS) printer held by a printer record. A name that is not installed, the empty name
// included, selects the default printer; with no printer installed at all it prints into a PDF file.
class PlatformPrinter : public QObject
{
    Q_OBJECT
public:
    PlatformPrinter(const QString &name, const QStringList &installed);
    ~PlatformPrinter() override;
    QPrinter &printer() { return *m_printer; }
    // The name of the printer actually selected (empty for the PDF fallback).
    QString selectedName() const;
    bool isPdf() const;

private:
    std::unique_ptr<QPrinter> m_printer;
};

// The installed platform printers in the platform's order (a name's position is its index).
QStringList installedPrinterNames();

// Sets the port name and the rate (serialBaudRate) and opens the port read-write; on failure error
// gets the port's error text. The port is closed first when it was open.
bool openSerialPort(QSerialPort &port, const QString &name, const QString &rateText, QString *error);

// A network printer's socket. What the printer sends (status bytes, echoes) answers nothing the console
// asks: it is dropped as it arrives, and the socket holds only a little of it meanwhile, so that a
// printer (or whatever answers at its address) that sends without end fills nothing.
QTcpSocket *newNetworkPrinterSocket();
inline constexpr qint64 kNetworkPrinterReadBufferBytes = 4096;

// Creates printer n's (1..4) channel by p.iType: 0 a serial port opened and closed again as a test,
// 1 a TCP client connected to PRTNAME (time-out 1000 ms; port from RAGE, see networkPrinterPort),
// 2 and 3 a platform printer. A failure logs "PRT<n>_COM_ERR : ", "PRT<n>_CLT_ERR : ", "PRT<n>_USB_ERR : "
// or "PRT<n>_LPT_ERR : " and the reason; the serial and TCP channels stay in the record, closed.
// Nothing happens when the printer is not in use.
void openPrinterChannel(int n, TPRINT_SET &p, const QStringList &installed, bool portKeyPresent);
// Closes and frees printer p's channels (serial, network socket, platform printer, parallel port).
void closePrinterChannel(TPRINT_SET &p);

} // namespace kv::devices
