#pragma once
// ASCII digits read a word at a time, shared by the row-number readers (orders/delivery/rownumbers.h) and
// the filling of delivery-order records: inline, so that every reader keeps them in its own loop.

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

namespace kv::orders::digitwords {

inline constexpr quint64 kEachByte = 0x0101010101010101ULL;

inline quint64 load32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

inline quint64 load64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

// Whether every byte of t (a text xor-ed with the bytes it should hold, digits with '0') is 0..9.
Q_ALWAYS_INLINE bool allDigitValues(quint64 t)
{
    return ((t | (t + 6 * kEachByte)) & (0xF0 * kEachByte)) == 0;
}

// The number the eight digit values of t make, the first byte the highest digit.
Q_ALWAYS_INLINE quint32 eightDigitsValue(quint64 t)
{
    t = (t * 10 + (t >> 8)) & 0x00FF00FF00FF00FFULL;
    t = (t * 100 + (t >> 16)) & 0x0000FFFF0000FFFFULL;
    return quint32((t * 10000 + (t >> 32)) & 0xFFFFFFFFULL);
}

// Reads 1 to 8 ASCII digits at once, touching no byte outside [p, p + n): false when any is no digit.
Q_ALWAYS_INLINE bool upToEightDigits(const char *p, qsizetype n, quint32 &v)
{
    // The digits go to the high end of a word, the lower bytes stay 0 (read as leading zeros).
    const unsigned pad = unsigned(8 - n) * 8;
    quint64 x;
    if (n >= 4) {
        // Two reads of four that overlap for fewer than eight digits: the shared bytes land on the same
        // places with the same values.
        x = (load32(p + n - 4) << 32) | (load32(p) << pad);
    } else {
        const auto at = [p](qsizetype i) { return quint64(static_cast<unsigned char>(p[i])); };
        x = (at(0) << pad) | (at(n >> 1) << (pad + unsigned(n >> 1) * 8)) | (at(n - 1) << 56);
    }
    const quint64 t = x ^ ((0x30 * kEachByte) << pad);
    if (!allDigitValues(t))
        return false;
    v = eightDigitsValue(t);
    return true;
}

// Plain digits with an optional leading minus, at most nine of them (see plainInt).
Q_ALWAYS_INLINE bool readPlainInt(QByteArrayView s, int &v)
{
    const char *p = s.data();
    qsizetype n = s.size();
    const bool negative = n > 0 && *p == '-';
    p += negative;
    n -= negative;
    if (n < 1 || n > 9)
        return false;
    quint32 r = 0;
    if (n == 9) {
        const unsigned first = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (first > 9 || !upToEightDigits(p + 1, 8, r))
            return false;
        r += first * 100000000u;
    } else if (!upToEightDigits(p, n, r)) {
        return false;
    }
    v = negative ? -int(r) : int(r);
    return true;
}

} // namespace kv::orders::digitwords
