#pragma once
// The JSON kernel every reply reader runs: simdjson's on-demand parse and the readers built on it are
// compiled once per instruction set this build targets (on x86-64: AVX-512, AVX2, SSE4.2 and the plain one
// every processor runs), and the widest the processor offers is chosen once, when the first page is read.
// Every kernel reads every page alike; only the speed differs.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>

#include <span>

namespace kv {

class ReplyDocument;
class PageCells;
struct PageRows;
struct PackedPage;

namespace json {

struct Kernel
{
    // simdjson's name of the instruction set ("icelake", "haswell", "westmere", "fallback", ...).
    const char *name;
    bool (*isJson)(QByteArrayView utf8);
    bool (*readDocument)(ReplyDocument &doc, const QByteArray &utf8);
    bool (*readPageRows)(QByteArrayView utf8, QChar separator, bool unescape, PageRows &out);
    bool (*readPageRowsInPlace)(const QByteArray &utf8, QChar separator, bool unescape, PageRows &out);
    bool (*readPageCellsInPlace)(const QByteArray &utf8, QChar separator, bool unescape, PageCells &out);
    bool (*readPackedRows)(QByteArrayView utf8, QChar separator, bool unescape, PackedPage &out);
    bool (*readPackedRowsInPlace)(const QByteArray &utf8, QChar separator, bool unescape, PackedPage &out);
};

// The kernels this build holds, widest first; the last runs on every processor.
std::span<const Kernel *const> builtKernels();
// Whether this processor runs a kernel.
bool runsHere(const Kernel &kernel);
// The kernel the readers run: the one simdjson itself chose for this processor when the build holds it
// (SIMDJSON_FORCE_IMPLEMENTATION in the environment narrows that choice), else the widest held one the
// processor runs.
const Kernel &kernel();

} // namespace json
} // namespace kv
