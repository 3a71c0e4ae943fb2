#pragma once
// Code page 949 (the Korean ANSI code page of the target machines) over glibc iconv: Qt 6 has no
// converter for it. Fixed-capacity record fields and receipt padding count bytes in this code page
// (a Hangul syllable is two bytes, ASCII one).

#include <QByteArray>
#include <QString>

namespace kv::cp949 {

// Encodes text; characters the code page lacks become '?'.
QByteArray encode(const QString &text);

// Decodes bytes; an invalid or cut sequence becomes U+FFFD and decoding goes on.
QString decode(const QByteArray &bytes);

// Number of bytes text takes in code page 949.
int byteLength(const QString &text);

// The longest prefix of text whose encoding takes at most maxBytes bytes. The cut always falls between
// whole characters: a two-byte character that would not fit is left out entirely.
QString cutToBytes(const QString &text, int maxBytes);
// Whether text fits in maxBytes bytes whole (cutToBytes would keep all of it).
bool fitsBytes(const QString &text, int maxBytes);

} // namespace kv::cp949
