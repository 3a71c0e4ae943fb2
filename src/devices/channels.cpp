/*
 * Opens and closes the output channel of a printer record, together with the serial, socket and
 * platform-printer helpers it is built from. openPrinterChannel creates one object chosen by the
 * record's type and leaves a raw pointer to it in the record, which owns it from then on.
 * closePrinterChannel deletes whatever the record holds, so it has to run before the same record
 * is opened again, or the earlier object is lost.
 */
#include "devices/channels.h"

#include "devices/devicerules.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/log.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QSerialPort>
#include <QTcpSocket>

namespace kv::devices {

PlatformPrinter::PlatformPrinter(const QString &name, const QStringList &installed)
{
    QPrinterInfo info;
    if (!name.isEmpty() && installed.contains(name))
        info = QPrinterInfo::printerInfo(name);
    // Reached for a name that is not installed and also when the lookup of an installed name
    // brings back nothing.
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        m_printer = std::make_unique<QPrinter>();
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer = std::make_unique<QPrinter>(info);
    }
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
PlatformPrinter::~PlatformPrinter() = default;

QString PlatformPrinter::selectedName() const
{
    return isPdf() ? QString() : m_printer->printerName();
}

bool PlatformPrinter::isPdf() const
{
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

QStringList installedPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool openSerialPort(QSerialPort &port, const QString &name, const QString &rateText, QString *error)
{
    port.close();
    port.setPortName(name);
    port.setBaudRate(serialBaudRate(rateText, port.baudRate()));
    if (port.open(QIODevice::ReadWrite))
        return true;
    if (error)
        *error = port.errorString();
    return false;
}

QTcpSocket *newNetworkPrinterSocket()
{
    auto *client = new QTcpSocket;
    client->setProperty("Tag", 1);
    client->setReadBufferSize(kNetworkPrinterReadBufferBytes);
    // Without this drain the small read buffer would fill up and stay full. The socket is also the
    // context object, so the connection ends with it and the lambda cannot run on a deleted
    // client.
    QObject::connect(client, &QTcpSocket::readyRead, client, [client] { client->skip(client->bytesAvailable()); });
    // The socket has no parent: the caller owns it and must delete it.
    return client;
}

void openPrinterChannel(int n, TPRINT_SET &p, const QStringList &installed, bool portKeyPresent)
{
    if (!p.Use_yn)
        return;
    const QString prefix = QStringLiteral("PRT%1").arg(n);
    switch (p.iType) {
    case 0: {
        auto *port = new QSerialPort;
        port->setProperty("Tag", 1);
        // Stored before the test, so a port that fails to open stays in the record for a later
        // attempt.
        p.PRT_COM = port;
        QString error;
        if (openSerialPort(*port, p.PRTNAME, p.Rate.str(), &error))
            port->close(); // printing opens it again
        else
            proc_WriteLog(prefix + QStringLiteral("_COM_ERR : ") + error);
        break;
    }
    case 1: {
        QTcpSocket *client = newNetworkPrinterSocket();
        p.PRT_CLT = client;
        const quint16 port = networkPrinterPort(p.Rate.str(), portKeyPresent);
        client->setProperty("kvPort", port); // printing connects again to the same port
        client->connectToHost(p.PRTNAME, port);
        // Blocks the calling thread for up to a second when the host does not answer.
        if (!client->waitForConnected(1000)) {
            proc_WriteLog(prefix + QStringLiteral("_CLT_ERR : ") + client->errorString());
            // Ends the pending attempt at once, so a later connect starts from an unconnected
            // socket. The error text is read before this.
            client->abort();
        }
        break;
    }
    case 2:
    case 3: {
        auto *printer = new PlatformPrinter(p.PRTNAME, installed);
        // The PDF fallback is accepted without the validity check, so a PC with no printer
        // installed still gets a usable object here.
        if (!printer->isPdf() && !printer->printer().isValid()) {
            proc_WriteLog(prefix + (p.iType == 2 ? QStringLiteral("_USB_ERR : ") : QStringLiteral("_LPT_ERR : ")) +
                          QStringLiteral("printer not valid"));
            delete printer;
            break;
        }
        (p.iType == 2 ? p.PRT_USB : p.PRT_LPT) = printer;
        break;
    }
    default:
        break;
    }
}

// Each pointer is set to null after its delete, so a second call, or a call on a record that was
// never opened, does nothing. The network socket is aborted, not closed gracefully: data not yet
// sent is discarded.
void closePrinterChannel(TPRINT_SET &p)
{
    if (p.PRT_COM) {
        p.PRT_COM->close();
        delete p.PRT_COM;
        p.PRT_COM = nullptr;
    }
    if (p.PRT_CLT) {
        p.PRT_CLT->abort();
        delete p.PRT_CLT;
        p.PRT_CLT = nullptr;
    }
    delete p.PRT_USB;
    p.PRT_USB = nullptr;
    delete p.PRT_LPT;
    p.PRT_LPT = nullptr;
}

} // namespace kv::devices
