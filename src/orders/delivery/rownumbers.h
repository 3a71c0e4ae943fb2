#pragma once
// Numbers and date-times read from the texts of a reply row as they lie in UTF-8: the usual forms at once,
// word by word, anything else the general way with the same results.

#include <QByteArrayView>
#include <QString>

namespace kv::orders {

// A server date-time ("yyyy-mm-dd hh:nn:ss[.zzz]", also without seconds or with 'T') as milliseconds of
// the wall clock since 1970; TA1ORDER::kNoTime when the text is not one.
qint64 parseStamp(const QString &text);
qint64 parseStamp(QByteArrayView utf8);

// Plain decimal digits with an optional leading minus, at most nine of them, read as they lie in UTF-8
// (no text is made). False for anything else, which the caller reads the general way (white space, a plus
// sign, larger numbers, no number at all); v is then left alone.
bool plainInt(QByteArrayView utf8, int &v);
// A number of a row as the record keeps it, read from its UTF-8 text the general way (white space
// trimmed, an optional sign; a decimal point and exponent for the double): 0 when the text is no number
// or does not fit.
int rowInt(QByteArrayView utf8);
double rowDouble(QByteArrayView utf8);
// Whether the UTF-8 text can be no number, even with its white space trimmed: it is empty or its first
// character is neither a digit, a sign nor white space (as QChar::isSpace has it). False when unsure.
bool surelyNoNumber(QByteArrayView utf8);

// The wall clock now in the record's time unit.
qint64 nowStamp();

} // namespace kv::orders
