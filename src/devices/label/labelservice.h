#pragma once
// Printing same-day labels: the label printer is looked up once, each order's label texts are requested
// and read, its QR code encoded, and the readable labels are printed one page each in one job. A refused,
// empty or broken reply prints nothing for that order; every failure is logged and told to the user.

#include "devices/label/labelqr.h"
#include "devices/labelprinter.h"
#include "devices/printcalls.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <memory>

namespace kv::label {

inline const QString kNoLabelPrinter = QStringLiteral("라벨 프린터기가 없습니다.");
inline const QString kLabelNotPrinted = QStringLiteral("라벨을 인쇄하지 못했습니다.");
// The server refused an order's label data: the box says it is the label that failed, not the order, and
// names the order with the server's text.
inline const QString kLabelDataRefused = QStringLiteral("라벨 정보를 받지 못해 라벨을 인쇄하지 못했습니다.");

// What the label service needs of the session, the connection and the platform.
class LabelServices : public kv::devices::PrintCalls
{
public:
    virtual QrSettings qrSettings() = 0;
    // The label printer ready to print (a file printer names its file after firstOrdNo), or nullptr when
    // none is installed.
    virtual std::unique_ptr<QPrinter> labelPrinter(const QString &firstOrdNo) = 0;
};

class SameDayLabelService : public kv::devices::SameDayLabelPrinter
{
public:
    explicit SameDayLabelService(LabelServices &services) : m_services(services) {}
    void printLabels(const QStringList &ordNos, const QString &kind) override;

private:
    LabelServices &m_services;
};

// The label printer among the platform's printers: the one whose queue name or description is name
// (letter case ignored); nullptr when none is.
std::unique_ptr<QPrinter> platformLabelPrinter(const QString &name);
// A printer that writes the labels as a PDF file into folder (created when missing); the file's name
// holds the first order number and the time.
std::unique_ptr<QPrinter> pdfLabelPrinter(const QString &folder, const QString &firstOrdNo);

// The QR settings of the main window (cmbEncoding, edtQuietZone), design values until it changes them.
QrSettings &labelQrSettings();

// The program's services: the connection, the message box, the log, the QR settings of the main window
// and the label printer of the deployment (a PDF folder when one is set, else the named platform printer).
LabelServices &sessionLabelServices();

} // namespace kv::label
