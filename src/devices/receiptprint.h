#pragma once
// Printing one order on the receipt printers: fetch its print data, compose each printer's texts and send
// the copies each selected printer is set for on its channel. One synchronous call on the GUI thread; all
// outcomes are log lines, one box on a refusal, and paper.

#include "devices/printcalls.h"
#include "devices/receiptdata.h"

#include <QString>
#include <QStringList>

#include <array>

struct TPRINT_SET;

namespace kv::receipt {

// What printing needs of the session and the connection.
class ReceiptServices : public kv::devices::PrintCalls
{
public:
    // The user serves several stores (USER_INFO.MULTI_TYPE "M").
    virtual bool multiStore() = 0;
    virtual CodeNames codeNames() = 0;
    virtual QStringList installedPrinters() = 0;
};

class ReceiptPrinter
{
public:
    ReceiptPrinter(ReceiptServices &services, std::array<TPRINT_SET, 4> &printers);

    // orderText: the order number, or the four fields joined by 02; iGubun passed to the server; iPrt the
    // printer 0 to 3, or -1 for every enabled printer. userAsked: the user pressed "인쇄" and waits for the
    // paper, so a print data request without a reply is told, not only logged.
    void print(const QString &orderText, int iGubun, int iPrt, bool userAsked = false);

private:
    void printOn(int p, const PrintData &data, const QString &orderText, int iPrt);

    ReceiptServices &m_services;
    std::array<TPRINT_SET, 4> &m_printers;
};

// The session's services over the program's connection and globals.
ReceiptServices &sessionReceiptServices();

} // namespace kv::receipt
