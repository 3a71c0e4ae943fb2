#include "devices/labelprinter.h"

namespace kv::devices {

namespace {
SameDayLabelPrinter *g_printer = nullptr;
} // namespace

void setSameDayLabelPrinter(SameDayLabelPrinter *printer)
{
    g_printer = printer;
}

SameDayLabelPrinter *sameDayLabelPrinter()
{
    return g_printer;
}

} // namespace kv::devices
