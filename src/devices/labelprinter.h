#pragma once
// The label printer of the same-day parcel orders (TFRM_MAIN.procSameDayPrint): one label per order
// number with the label kind ("1" from every caller). The composition root installs the printer; as long
// as the console has no label layout, the installed printer logs each request and prints nothing.

#include <QString>

namespace kv::devices {

class SameDayLabelPrinter
{
public:
    virtual ~SameDayLabelPrinter() = default;
    virtual void printSameDayLabel(const QString &ordNo, const QString &kind) = 0;
};

// Logs the request ("procSameDayPrint ... not available") and prints nothing.
class LoggingLabelPrinter : public SameDayLabelPrinter
{
public:
    void printSameDayLabel(const QString &ordNo, const QString &kind) override;
};

void setSameDayLabelPrinter(SameDayLabelPrinter *printer);
SameDayLabelPrinter *sameDayLabelPrinter();

} // namespace kv::devices
