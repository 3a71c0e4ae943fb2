/*
 * Turns a list of order numbers into one print job of same-day labels. printLabels finds the
 * printer first, then requests, reads and encodes order by order, and only at the end prints the
 * labels that came through. An order that fails on the way is left out without stopping the
 * others. The rest supplies the printer, either a PDF file or a platform queue, and the session's
 * implementation of LabelServices, which the service reaches through a reference.
 */
#include "devices/label/labelservice.h"

#include "channel/reply.h"
#include "devices/label/labeldata.h"
#include "devices/label/labelpage.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "foundation/text/params.h"

#include <QDateTime>
#include <QDir>
#include <QPrinterInfo>

namespace kv::label {

void SameDayLabelService::printLabels(const QStringList &ordNos, const QString &kind)
{
    if (ordNos.isEmpty())
        return;
    // Looked up before any request, so without a printer the server is not asked at all. A PDF
    // file is named after the first order even if that order later drops out.
    std::unique_ptr<QPrinter> printer = m_services.labelPrinter(ordNos.first());
    if (!printer) {
        m_services.showMsg(kNoLabelPrinter, QStringLiteral("I"));
        return;
    }
    // Copied once, so that all labels of one job use the same settings even if the main window
    // changes them meanwhile.
    const QrSettings qr = m_services.qrSettings();
    QList<QPair<SameDayLabel, QImage>> labels;
    // Orders for the one closing box. Refused orders stay out of it, because each has already had
    // a box of its own.
    QStringList failed;
    for (const QString &ordNo : ordNos) {
        const std::optional<QString> params = kv::joinParams({ordNo, m_services.userId(), kind});
        if (!params) {
            m_services.log(kLabelProc + QStringLiteral(" Exception Err ") + kSeparatorRefused);
            failed << ordNo;
            continue;
        }
        const QStringList pages = kv::pageTexts(
            m_services.pages(kLabelProc, QStringLiteral("ADM3"), *params, QStringLiteral("10000"), 90000));
        const LabelRead read = readSameDayLabel(pages, ordNo, kParamSep);
        // Inside the switch, continue moves on to the next order; only Ok breaks out and reaches
        // the QR code below.
        switch (read.outcome) {
        case LabelOutcome::NoReply:
            m_services.log(kLabelProc + QStringLiteral(" ERR[NO RESULT]"));
            failed << ordNo;
            continue;
        case LabelOutcome::Refused:
            // The server's refusal is its own box; the order prints nothing. The order itself stands (an intake
            // prints right after its save), so the box names the label and the order.
            m_services.showMsg(kLabelDataRefused + QStringLiteral("\r\n") + ordNo + QStringLiteral(": ") +
                                   read.refusalMsg,
                               QStringLiteral("I"));
            m_services.log(kLabelProc + QStringLiteral(" is Fail ") + read.refusalCode + QStringLiteral(":") +
                           read.refusalMsg);
            continue;
        case LabelOutcome::Empty:
            m_services.log(kLabelProc + QStringLiteral(" ERR[NO ORDER] ") + ordNo);
            failed << ordNo;
            continue;
        case LabelOutcome::Broken:
            m_services.log(kLabelProc + QStringLiteral(" Exception Err ") + read.fault);
            failed << ordNo;
            continue;
        case LabelOutcome::Ok:
            break;
        }
        QString error;
        const QImage code = qrImage(ordNo, qr, &error);
        if (code.isNull()) {
            m_services.log(QStringLiteral("procSameDayPrint Err : QR ") + ordNo + QStringLiteral(": ") + error);
            failed << ordNo;
            continue;
        }
        labels.append({read.label, code});
    }
    QString error;
    // With no readable label left this returns true without starting a job, and the success branch
    // has nothing to log.
    if (!printLabelPages(*printer, labels, &error)) {
        m_services.log(QStringLiteral("procSameDayPrint Err : ") + error);
        // A failure counts for the whole job: each of its orders is reported, whichever page went
        // wrong.
        for (const auto &l : labels)
            failed << l.first.ordNo;
    } else {
        for (const auto &l : labels)
            m_services.log(QStringLiteral("procSameDayPrint: label ") + l.first.ordNo + QStringLiteral(" printed"));
    }
    if (!failed.isEmpty())
        m_services.showMsg(kLabelNotPrinted + QStringLiteral("\r\n") + failed.join(QStringLiteral(", ")),
                           QStringLiteral("I"));
}

std::unique_ptr<QPrinter> platformLabelPrinter(const QString &name)
{
    const QString wanted = name.trimmed();
    // A blank name would otherwise match a queue whose description is empty.
    if (wanted.isEmpty())
        return nullptr;
    // The first match wins, by queue name or by description.
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        if (info.printerName().compare(wanted, Qt::CaseInsensitive) != 0 &&
            info.description().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setDocName(QStringLiteral("SameDayLabel"));
        return printer;
    }
    return nullptr;
}

std::unique_ptr<QPrinter> pdfLabelPrinter(const QString &folder, const QString &firstOrdNo)
{
    // mkpath also succeeds when the folder is already there. The nullptr for a folder that cannot
    // be made reaches the user as a missing label printer.
    if (!QDir().mkpath(folder))
        return nullptr;
    QString safe = firstOrdNo;
    // Keeps path separators and other special characters out of the file name: order "12/3"
    // becomes "12_3". Letters of any script stay, and the milliseconds in the time keep repeated
    // prints of one order apart.
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    const QString file = QDir(folder).filePath(
        QStringLiteral("label_") + safe + QLatin1Char('_') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) + QStringLiteral(".pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setDocName(QStringLiteral("SameDayLabel"));
    return printer;
}

// One shared object handed out by reference: a change made through it counts from the next
// printLabels call on.
QrSettings &labelQrSettings()
{
    static QrSettings settings;
    return settings;
}

namespace {

class SessionLabelServices : public kv::devices::SessionPrintCalls<LabelServices>
{
public:
    QrSettings qrSettings() override { return labelQrSettings(); }
    std::unique_ptr<QPrinter> labelPrinter(const QString &firstOrdNo) override
    {
        const Deployment &d = deployment();
        // A PDF folder takes precedence over the printer name. A relative folder is resolved
        // through programPath, not against the current directory.
        if (!d.labelPdfFolder.isEmpty()) {
            const QString folder =
                QDir::isAbsolutePath(d.labelPdfFolder) ? d.labelPdfFolder : programPath(d.labelPdfFolder);
            return pdfLabelPrinter(folder, firstOrdNo);
        }
        return platformLabelPrinter(d.labelPrinterName);
    }
};

} // namespace

// The object lives until the program ends, so a SameDayLabelService may keep its reference to it.
LabelServices &sessionLabelServices()
{
    static SessionLabelServices services;
    return services;
}

} // namespace kv::label
