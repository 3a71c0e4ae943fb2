#include "twoletter.h"

#include "cp949.h"

QString func_BytesToLetterPairs(const QByteArray &data, int mode)
{
    if (mode == 1)
        return {};
    QString out;
    out.reserve(data.size() * 2);
    for (const char ch : data) {
        const auto b = static_cast<unsigned char>(ch);
        out += QLatin1Char(char('A' + (b & 0x0F)));
        out += QLatin1Char(char('A' + (b >> 4)));
    }
    return out;
}

QByteArray func_LetterPairsToBytes(const QString &text)
{
    return kv::letterPairsToBytes(kv::cp949::encode(text));
}

namespace kv {

QByteArray letterPairsToBytes(QByteArrayView letters)
{
    QByteArray out;
    const qsizetype n = letters.size() / 2;
    out.reserve(n);
    for (qsizetype j = 0; j < n; ++j) {
        const int low = static_cast<unsigned char>(letters[2 * j]) - 'A';
        const int high = static_cast<unsigned char>(letters[2 * j + 1]) - 'A';
        // Wraps like byte arithmetic for letters outside 'A'..'P'.
        out += static_cast<char>(static_cast<unsigned char>((low + 16 * high) & 0xFF));
    }
    return out;
}

QString textToLetterPairs(const QString &text, int mode)
{
    return func_BytesToLetterPairs(cp949::encode(text), mode);
}

QString letterPairsToText(const QString &letters)
{
    return cp949::decode(func_LetterPairsToBytes(letters));
}

} // namespace kv
