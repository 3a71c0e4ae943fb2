#include "devices/labelprinter.h"

namespace kv::devices {

namespace {
SameDayLabelPrinter *g_printer = nullptr;
} // namespace

void SameDayLabelStandIn::printSameDayLabel(const QString &ordNo, const QString &kind)
{
    m_standIn.refuse(QStringLiteral("the label of order ") + ordNo + QStringLiteral(" (kind ") + kind +
                     QStringLiteral(")"));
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
