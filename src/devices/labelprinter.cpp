#include "devices/labelprinter.h"

#include "foundation/system/log.h"

namespace kv::devices {

namespace {
SameDayLabelPrinter *g_printer = nullptr;
} // namespace

void LoggingLabelPrinter::printSameDayLabel(const QString &ordNo, const QString &kind)
{
    proc_WriteLog(QStringLiteral("procSameDayPrint: the label of order ") + ordNo + QStringLiteral(" (kind ") + kind +
                  QStringLiteral(") is not available: no label layout"));
}

void setSameDayLabelPrinter(SameDayLabelPrinter *printer)
{
    g_printer = printer;
}

SameDayLabelPrinter *sameDayLabelPrinter()
{
    return g_printer;
}

} // namespace kv::devices
