#pragma once
// The test page of a receipt printer: "TEST" and the time it was printed, as printer commands on a serial
// or network printer and as a two-line document on a platform printer.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TPRINT_SET;

namespace kv::devices {

// Initialise, normal size, "TEST", "인쇄일시 : " + the time, feed five lines, cut. Text in code page 949,
// which the receipt printers read.
QByteArray testPageBytes(const QDateTime &now);

// Prints printer n's (1..4) test page on its channel by p.iType; a serial port is opened for the page and
// closed again, a network printer must be connected, a platform printer is created when missing. A page
// that printed switches the printer on. A failure is logged with the channel's "PRT<n>_..._ERR : " prefix
// and false is returned.
bool printTestPage(int n, TPRINT_SET &p, const QStringList &installed, const QDateTime &now);

} // namespace kv::devices
