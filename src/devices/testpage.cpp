/*
 * Prints a short page on one printer to prove that its channel works, and sets Use_yn only when it
 * did; a failure leaves Use_yn as it was. Serial and network printers get the bytes of
 * testPageBytes(), platform printers get the same two texts drawn by printDocument(). The serial
 * and platform device objects stay in the printer record, so a later call uses them again.
 */
#include "devices/testpage.h"

#include "devices/channels.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/log.h"
#include "foundation/text/cp949.h"

#include <QPainter>
#include <QPrinter>
#include <QSerialPort>
#include <QTcpSocket>

namespace kv::devices {

namespace {

QString printedAt(const QDateTime &now)
{
    return QStringLiteral("인쇄일시 : ") + now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool printDocument(PlatformPrinter &target, const QDateTime &now, QString *error)
{
    QPainter painter;
    if (!painter.begin(&target.printer())) {
        *error = QStringLiteral("printer not ready");
        return false;
    }
    // drawText() takes the baseline as y, so the first text starts one font height down; at 0 it
    // would lie above the page. With a height of 20 the baselines are 20 and 40.
    const int line = painter.fontMetrics().height();
    painter.drawText(0, line, QStringLiteral("TEST"));
    painter.drawText(0, 2 * line, printedAt(now));
    painter.end();
    return true;
}

} // namespace

QByteArray testPageBytes(const QDateTime &now)
{
    // The length is given because the last byte is zero; without it the array would end before
    // that byte.
    QByteArray out("\x1b\x40\x1d\x21\x00", 5);
    out += "TEST\n";
    out += kv::cp949::encode(printedAt(now));
    out += "\r\n";
    out += QByteArray("\x1b\x64\x05\x1b\x69\x01", 6);
    return out;
}

bool printTestPage(int n, TPRINT_SET &p, const QStringList &installed, const QDateTime &now)
{
    const QString prefix = QStringLiteral("PRT%1").arg(n);
    QString error;
    bool printed = false;
    switch (p.iType) {
    case 0: {
        auto *port = qobject_cast<QSerialPort *>(p.PRT_COM);
        if (!port) {
            port = new QSerialPort;
            p.PRT_COM = port;
        }
        if (openSerialPort(*port, p.PRTNAME, p.Rate.str(), &error)) {
            const QByteArray page = testPageBytes(now);
            // write() may only buffer the bytes, so success also needs the wait, up to 1000 ms,
            // before the port is closed.
            printed = port->write(page) == page.size() && port->waitForBytesWritten(1000);
            // The error text is taken before close(), which clears it.
            if (!printed)
                error = port->errorString();
            port->close();
        }
        if (!printed)
            proc_WriteLog(prefix + QStringLiteral("_COM_ERR : ") + error);
        break;
    }
    case 1: {
        QTcpSocket *client = p.PRT_CLT;
        if (!client || client->state() != QAbstractSocket::ConnectedState) {
            proc_WriteLog(prefix + QStringLiteral("_CLT_ERR : ") + QStringLiteral("not connected"));
            break;
        }
        const QByteArray page = testPageBytes(now);
        printed = client->write(page) == page.size() && client->waitForBytesWritten(1000);
        if (!printed)
            proc_WriteLog(prefix + QStringLiteral("_CLT_ERR : ") + client->errorString());
        break;
    }
    case 2:
    case 3: {
        // A reference to the record's own pointer, so assigning to slot below stores the new
        // printer in the record.
        QObject *&slot = p.iType == 2 ? p.PRT_USB : p.PRT_LPT;
        auto *target = qobject_cast<PlatformPrinter *>(slot);
        if (!target) {
            delete slot;
            target = new PlatformPrinter(p.PRTNAME, installed);
            slot = target;
        } else if (!p.PRTNAME.isEmpty() && installed.contains(p.PRTNAME)) {
            // A kept printer follows a changed PRTNAME, but only to an installed name; otherwise
            // it stays on its present device.
            target->printer().setPrinterName(p.PRTNAME);
        }
        printed = printDocument(*target, now, &error);
        if (!printed)
            proc_WriteLog(prefix + (p.iType == 2 ? QStringLiteral("_USB_ERR : ") : QStringLiteral("_LPT_ERR : ")) +
                          error);
        break;
    }
    default:
        break;
    }
    if (printed)
        p.Use_yn = true;
    return printed;
}

} // namespace kv::devices
