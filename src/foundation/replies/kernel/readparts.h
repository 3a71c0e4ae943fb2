#pragma once
// What the page readers of every kernel (kernel/pagereader.h) share with the rest of the readers, compiled
// once for the build's own instruction set: a value's text, and how wide the row splits may go.

#include <QString>

namespace kv::pageread {

// A value's text: made once from its bytes, without spare room, un-escaped ("&quot;", "&#92;") when asked.
QString valueText(const char *s, qsizetype n, bool unescape);

// The widest row split (a RowScan) the processor offers, within the cap the tests may set.
int scanLevel();
void setScanCap(int level);

} // namespace kv::pageread
