/*
 * Keeps the installed same-day label printer in a named service reference, which the setter fills
 * and the getter reads.
 */
#include "devices/labelprinter.h"

#include "foundation/system/services.h"

namespace kv::devices {

namespace {
kv::ServiceRef<SameDayLabelPrinter> g_printer{"devices.sameDayLabelPrinter"};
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
