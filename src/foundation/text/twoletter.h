#pragma once
// The keyless two-letter form in which the console keeps a few texts in its files (the remembered login
// ID and password, the lines of the address data files): each byte becomes two capital letters, the low
// four bits first ('A' + (b & 15), then 'A' + (b >> 4)), so 0x41 is "BE", 0x00 "AA" and 0xFF "PP".
// It only keeps the text from being read at a glance; it is not protection.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Two letters per byte of data; mode 1 gives the empty text whatever the data (an unticked "remember"
// box stores nothing).
QString func_BytesToLetterPairs(const QByteArray &data, int mode);

// The bytes of an encoded text (taken as code page 949 bytes). An odd last letter is ignored; letters
// outside 'A'..'P' are not rejected but give bytes by the same arithmetic, modulo 256, so a value typed
// into the file by hand still decodes to something.
QByteArray func_LetterPairsToBytes(const QString &text);

namespace kv {

// The same decoding straight from file bytes.
QByteArray letterPairsToBytes(QByteArrayView letters);

// Text <-> two-letter form through code page 949, the way the settings file and address files hold it.
QString textToLetterPairs(const QString &text, int mode = 0);
QString letterPairsToText(const QString &letters);

} // namespace kv
