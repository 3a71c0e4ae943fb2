// One JSON kernel: simdjson's on-demand front end and the reply readers on it, compiled for the instruction
// set its file chose (KV_KERNEL names its namespace, KV_KERNEL_TABLE its table). A kernel file includes
// kernel/prelude.h first, then sets the instruction set, then includes this. Everything here is the
// kernel's own: in its namespace or in this file's unnamed one, so no copy of it is ever shared with code
// compiled for another instruction set (scripts/check-kernel-objects checks the objects for it).
//
// What the standard library's templates make of simdjson's types is compiled for the build's instruction set,
// and cannot call simdjson's functions compiled for the kernel's: a member of an object is therefore taken
// where it lies in its result (never a default-made std::pair filled after), and a result is never assigned
// again.

#include <simdjson.h>

namespace kv {
namespace KV_KERNEL {

struct Tag
{
};

#include "foundation/replies/kernel/jsondoc.h"

#include "foundation/replies/kernel/rowscan.h"

#include "foundation/replies/kernel/pagereader.h"

#include "foundation/replies/kernel/pagesinks.h"

} // namespace KV_KERNEL

#include "foundation/replies/kernel/docreader.h"

namespace KV_KERNEL {
namespace {

bool readDocument(ReplyDocument &doc, const QByteArray &utf8)
{
    ReplyDocumentReader<Tag> reader(doc);
    return reader.read(utf8);
}

} // namespace
} // namespace KV_KERNEL

namespace json {

extern const Kernel KV_KERNEL_TABLE;
const Kernel KV_KERNEL_TABLE = {
    SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION),
    &KV_KERNEL::isJson,
    &KV_KERNEL::readDocument,
    &KV_KERNEL::readPageRows,
    &KV_KERNEL::readPageRowsInPlace,
    &KV_KERNEL::readPageCellsInPlace,
    &KV_KERNEL::readPackedRows,
    &KV_KERNEL::readPackedRowsInPlace,
};

} // namespace json
} // namespace kv
