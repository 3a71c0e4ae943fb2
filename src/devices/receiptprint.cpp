/*
 * Turns one order text into paper. print() asks the server for the order's data, reads the reply
 * into one record and stops with a log line, and for some outcomes a box, when that fails.
 * Otherwise it calls printOn() for each selected printer that is switched on, which composes the
 * texts for that printer and picks the channel by iType. The printer array and the services are
 * held by reference, so both must outlive the ReceiptPrinter.
 */
#include "devices/receiptprint.h"

#include "channel/reply.h"
#include "devices/channels.h"
#include "devices/receiptchannels.h"
#include "devices/receiptlayout.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_devices.h"
#include "foundation/system/log.h"
#include "foundation/system/messages.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/params.h"
#include "session/lists/codetables.h"

#include <QPrinter>

namespace kv::receipt {

ReceiptPrinter::ReceiptPrinter(ReceiptServices &services, std::array<TPRINT_SET, 4> &printers)
    : m_services(services), m_printers(printers)
{
}

void ReceiptPrinter::print(const QString &orderText, int iGubun, int iPrt, bool userAsked)
{
    const OrderText order = OrderText::split(orderText);
    // Without a joined parameter text no request is sent, and the log line is the sole sign of it.
    const std::optional<QString> params = kv::joinParams({order.ordNo, m_services.userId(), QString::number(iGubun)});
    if (!params) {
        m_services.log(kPrintDataProc + QStringLiteral(" Exception Err ") + kSeparatorRefused);
        return;
    }
    const QStringList pages =
        kv::pageTexts(m_services.pages(kPrintDataProc, QStringLiteral("ADM1"), *params, QStringLiteral("3000"), 30000));
    // A fresh record per print: what an earlier order left is never printed for this one.
    const ReadResult read = readPrintData(pages, order, m_services.codeNames());
    switch (read.outcome) {
    case ReadOutcome::NoReply:
        m_services.log(kPrintDataProc + QStringLiteral(" ERR[NO RESULT]"));
        // Nothing was printed either way: the user who pressed "인쇄" hears the network failed; a print the
        // console made of its own accord names the order to print again (during an outage no new orders
        // reach the board, so these boxes do not stack up).
        if (userAsked)
            m_services.showMsg(LAN_NET_FAIL, QStringLiteral("E"));
        else
            m_services.showMsg(kv::receiptNotPrintedText(order.ordNo), QStringLiteral("E"));
        return;
    case ReadOutcome::Refused:
        m_services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + read.refusalMsg, QStringLiteral("I"));
        m_services.log(kPrintDataProc + QStringLiteral(" is Fail ") + read.refusalCode + QStringLiteral(":") +
                       read.refusalMsg);
        return;
    // Unlike the outcomes around it, this one shows no box, even when userAsked is true.
    case ReadOutcome::Empty:
        m_services.log(kPrintDataProc + QStringLiteral(" ERR[NO ORDER] ") + order.ordNo);
        return;
    case ReadOutcome::Broken:
        m_services.log(kPrintDataProc + QStringLiteral(" Exception Err ") + read.fault);
        // An unreadable reply prints nothing: the user is told which order to print again, as for a reply
        // that never came, instead of the receipt going missing without a word.
        m_services.showMsg(kv::receiptNotPrintedText(order.ordNo), QStringLiteral("E"));
        return;
    case ReadOutcome::Ok:
        break;
    }
    // The range test comes first because iPrt is the array index here. With iPrt -1 it fails, so
    // BM_NO_PRT is looked at only when one printer was asked for.
    if (iPrt >= 0 && iPrt < 4 && read.data.header.pathCd == QLatin1String("1004") &&
        m_printers[static_cast<std::size_t>(iPrt)].BM_NO_PRT.str() == QLatin1String("1")) {
        m_services.log(QStringLiteral("배민앱 영수증 미출력[") + orderText + QLatin1Char(']'));
        return;
    }
    // With iPrt 2 only p = 2 gets past the first test; with -1 all four do. Use_yn counts for a
    // printer asked for by number too, so a switched-off one is passed over.
    for (int p = 0; p < 4; ++p) {
        if (iPrt >= 0 && iPrt != p)
            continue;
        if (!m_printers[static_cast<std::size_t>(p)].Use_yn)
            continue;
        printOn(p, read.data, orderText, iPrt);
    }
}

void ReceiptPrinter::printOn(int p, const PrintData &data, const QString &orderText, int iPrt)
{
    TPRINT_SET &printer = m_printers[static_cast<std::size_t>(p)];
    ComposeInput in;
    in.data = &data;
    in.printer = &printer;
    // Takes iPrt, not p: with -1 the answer depends on the whole array, so it is the same for each
    // printer of one print() call.
    in.addressLine = storeAddressLine(iPrt, m_printers);
    in.multiStore = m_services.multiStore();
    in.filter = GoodsFilter::forPrinter(printer);
    const std::array<QStringList, 7> bodies = composeBodies(in);
    const LogFn log = [this](const QString &line) { m_services.log(line); };
    const SendTag tag{iPrt, orderText, p};
    switch (printer.iType) {
    case 0:
    case 1: {
        // The text bodies are composed once for both widths; IGubun picks the width here, 0 giving
        // 42 columns and other values 48.
        const QByteArray bytes = escposBytes(escposLines(in, bodies, printer.IGubun != 0 ? 48 : 42));
        if (printer.iType == 0)
            sendSerial(printer, bytes, tag, log);
        else
            sendNetwork(printer, bytes, tag, log);
        break;
    }
    case 2:
    case 3:
        // Without a platform printer nothing is drawn. The log prefix counts from 1, so p = 0 with
        // iType 3 gives "PRT1_LPT_ERR : ".
        if (QPrinter *dev = platformPrinter(printer, m_services.installedPrinters()))
            drawCopies(*dev, drawnCopies(in, bodies),
                       QStringLiteral("PRT%1_").arg(p + 1) +
                           (printer.iType == 3 ? QStringLiteral("LPT_ERR : ") : QStringLiteral("USB_ERR : ")),
                       log);
        break;
    default:
        break;
    }
}

namespace {

class SessionReceiptServices : public kv::devices::SessionPrintCalls<ReceiptServices>
{
public:
    bool multiStore() override { return USER_INFO.MULTI_TYPE.str() == QLatin1String("M"); }
    CodeNames codeNames() override
    {
        // The pickers are read when a code is looked up, not when codeNames() is called, so a
        // lookup sees their entries of that moment.
        return {[](const QString &code) { return codeItemText(codePickers().CCB_O7, code); },
                [](const QString &code) { return codeItemText(codePickers().CCB_O3, code); }};
    }
    QStringList installedPrinters() override { return devices::installedPrinterNames(); }
};

} // namespace

ReceiptServices &sessionReceiptServices()
{
    // Built on the first call and kept until the program ends, so a ReceiptPrinter may hold the
    // reference.
    static SessionReceiptServices services;
    return services;
}

} // namespace kv::receipt
