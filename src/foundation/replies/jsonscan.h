#pragma once
// What the reply readers share about JSON beside the parser itself (kernel/jsondoc.h, compiled once per
// instruction set): whether bytes are JSON, how deep they may nest, and the text of a number.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>

namespace kv::json {

// Nesting deeper than this is refused, as the general readers always have; the root object is level 1.
inline constexpr int kMaxDepth = 1024;

// True when the bytes are one JSON value, checked whole.
bool isJson(QByteArrayView utf8);

// The text of a number as the replies have always shown it: a whole number without a fraction, any other
// in its shortest form.
QString numberText(double d);
// The same as UTF-8.
std::string numberUtf8(double d);

// Whether the text is one JSON number, exactly as the grammar writes it (no white space).
bool isNumberToken(std::string_view text);

} // namespace kv::json
