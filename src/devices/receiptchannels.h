#pragma once
// Sending a receipt to a printer's channel: a serial port (opened for the text and closed again), a
// network printer (connection kept between prints and made again when lost), or a platform printer that
// gets the copies drawn as text, one job per copy. A channel the printer record lacks is created here.

#include "devices/receiptlayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QPrinter;
struct TPRINT_SET;

namespace kv::receipt {

// Who asked for the text: the printer index asked for (-1 all), the order text as received and the
// printer's own index; they make up the log lines.
struct SendTag
{
    int iPrt = -1;
    QString order;
    int p = 0;
};

using LogFn = std::function<void(const QString &)>;

// What the user is told when printer p (0 to 3) closed the connection during or right after the receipt
// of order ordNo was sent to it.
QString printMayBeLostText(int p, const QString &ordNo);

// Up to five open attempts, one write; on a failed write one more series and one more write.
void sendSerial(TPRINT_SET &printer, const QByteArray &bytes, const SendTag &tag, const LogFn &log);
// Up to five connect attempts when not connected, then one write; the connection stays open.
void sendNetwork(TPRINT_SET &printer, const QByteArray &bytes, const SendTag &tag, const LogFn &log);

// One drawn line: the text and the font it is written in.
struct DrawnLine
{
    QString text;
    int points = 10;
    bool bold = false;
};

// One print job of a platform printer: the title drawn centred at the top and the lines below it.
struct DrawnCopy
{
    QString title;
    int titlePoints = 16;
    QVector<DrawnLine> lines; // the first one is the empty line under the title
};

// The copies the printer's PRT_OUT asks for, drawn from body 4 and 5 (customer, delivery, kitchen, one
// ticket per goods).
QVector<DrawnCopy> drawnCopies(const ComposeInput &in, const std::array<QStringList, 7> &bodies);

// What one drawn line puts on the page: a wrapped name gives one text per line; printer commands inside
// the line (the payment line's size commands) are not drawn, neither their control bytes nor their
// parameters.
QStringList drawnTexts(const QString &line);

// Draws each copy as a job of its own on the printer; false (and the log line, after errorPrefix, which
// names the printer and its kind: "PRT<n>_USB_ERR : " or "PRT<n>_LPT_ERR : ") when one failed.
bool drawCopies(QPrinter &printer, const QVector<DrawnCopy> &copies, const QString &errorPrefix, const LogFn &log);

// The platform printer of the record (PRT_USB or PRT_LPT by iType), created when missing.
QPrinter *platformPrinter(TPRINT_SET &printer, const QStringList &installed);

} // namespace kv::receipt
