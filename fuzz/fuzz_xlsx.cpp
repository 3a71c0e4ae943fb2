// libFuzzer target for the worksheet reader: any bytes give a sheet or a named error, within the bounds.

#include "foundation/sheets/xlsxreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    kv::sheet::SheetLimits limits;
    limits.maxPartBytes = 4 * 1024 * 1024;
    const auto result =
        kv::sheet::readFirstSheet(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), limits);
    if (result.ok() && (result.sheet.rowCount() > limits.maxRows || result.sheet.columnCount() > limits.maxColumns))
        __builtin_trap();
    return 0;
}
