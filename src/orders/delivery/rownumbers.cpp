#include "orders/delivery/rownumbers.h"

#include "foundation/records/records_order.h"
#include "foundation/text/datetime.h"
#include "orders/delivery/digitwords.h"
#include "platform/platform.h"

#include <QDateTime>

#include <cstring>

namespace kv::orders {

using namespace digitwords;

bool plainInt(QByteArrayView s, int &v)
{
    return readPlainInt(s, v);
}

bool surelyNoNumber(QByteArrayView s)
{
    if (s.isEmpty())
        return true;
    const auto lead = static_cast<unsigned char>(s.front());
    if (lead < 0x80)
        return !(lead >= '0' && lead <= '9') && lead != '+' && lead != '-' && !QChar::isSpace(char32_t(lead));
    // The first character's code point; anything malformed is left to the general reading.
    qsizetype len = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return false;
    }
    if (s.size() < len)
        return false;
    for (qsizetype i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    return !QChar::isSpace(cp); // digits and signs that read as numbers are ASCII only
}
// The readers below take ASCII white space, signs and digits only: a text that starts with any other byte
// reads as no number, and is not handed to them.
namespace {

Q_NEVER_INLINE int generalInt(QByteArrayView s)
{
    if (static_cast<unsigned char>(s.front()) >= 0x80)
        return 0;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int rowInt(QByteArrayView s)
{
    int v = 0;
    if (s.isEmpty())
        return 0;
    if (readPlainInt(s, v))
        return v;
    return generalInt(s);
}

namespace {

// Digits, a point and digits, at most 15 digits in all, with an optional leading minus: the whole digits
// as one number divided by a power of ten. Both are exact in a double, so the one division rounds as the
// general conversion does.
bool plainDecimal(QByteArrayView s, double &d)
{
    const char *p = s.data();
    qsizetype n = s.size();
    const bool negative = n > 0 && *p == '-';
    p += negative;
    n -= negative;
    const char *const point = n > 2 ? static_cast<const char *>(std::memchr(p, '.', size_t(n))) : nullptr;
    if (!point)
        return false;
    const qsizetype whole = point - p, frac = n - whole - 1;
    if (whole < 1 || frac < 1 || whole + frac > 15)
        return false;
    quint32 hi = 0, lo = 0, mid = 0;
    qsizetype fracHi = 0;
    // The whole digits (at most 8 of them by then) and the fraction, eight at a time.
    if (whole > 8 || !upToEightDigits(p, whole, hi))
        return false;
    const char *f = point + 1;
    if (frac > 8) {
        fracHi = frac - 8;
        if (!upToEightDigits(f, fracHi, mid) || !upToEightDigits(f + fracHi, 8, lo))
            return false;
    } else if (!upToEightDigits(f, frac, lo)) {
        return false;
    }
    static constexpr quint64 kTen[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    const quint64 scale = frac > 7 ? kTen[frac - 8] * 100000000u : kTen[frac];
    const quint64 fracDigits = fracHi ? quint64(mid) * 100000000u + lo : lo;
    const double v = double(quint64(hi) * scale + fracDigits) / double(scale);
    d = negative ? -v : v;
    return true;
}

} // namespace

double rowDouble(QByteArrayView s)
{
    int v = 0;
    if (s.isEmpty())
        return 0.0;
    if (s.front() != '-' && readPlainInt(s, v))
        return double(v); // exact: the general conversion gives the same for a whole number
    if (static_cast<unsigned char>(s.front()) >= 0x80)
        return 0.0;
    double d = 0;
    if (plainDecimal(s, d))
        return d;
    bool ok = false;
    d = s.toDouble(&ok);
    return ok ? d : 0.0;
}

namespace {

char16_t unitAt(const QString &s, qsizetype i)
{
    return s.at(i).unicode();
}
char16_t unitAt(QByteArrayView s, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(s.at(i)));
}
QString textOf(const QString &s)
{
    return s;
}
QString textOf(QByteArrayView s)
{
    return QString::fromUtf8(s);
}

template <typename Text> int digits(const Text &s, int from, int n, bool &ok)
{
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = unitAt(s, i);
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - u'0');
    }
    return v;
}

constexpr qint64 kMsPerDay = 86400000;

int daysInMonth(int y, int m)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (year >= 1), as QDate counts them.
qint64 daysSince1970(int y, int m, int d)
{
    y -= m <= 2;
    const qint64 era = y / 400; // y >= 0 here
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

template <typename Text> qint64 stampOf(const Text &text)
{
    // Fast path for the server's fixed layout; anything else goes through the general parser.
    if (text.size() >= 16 && unitAt(text, 4) == u'-' && unitAt(text, 7) == u'-' && unitAt(text, 13) == u':') {
        bool ok = true;
        const int y = digits(text, 0, 4, ok), mo = digits(text, 5, 2, ok), d = digits(text, 8, 2, ok);
        const int h = digits(text, 11, 2, ok), mi = digits(text, 14, 2, ok);
        int sec = 0, ms = 0;
        if (text.size() >= 19 && unitAt(text, 16) == u':')
            sec = digits(text, 17, 2, ok);
        if (text.size() >= 23 && unitAt(text, 19) == u'.')
            ms = digits(text, 20, 3, ok);
        if (ok && y >= 1 && mo >= 1 && mo <= 12 && d >= 1 && d <= daysInMonth(y, mo) && h < 24 && mi < 60 && sec < 60 &&
            ms < 1000)
            return daysSince1970(y, mo, d) * kMsPerDay + ((h * 60 + mi) * 60 + sec) * 1000LL + ms;
    }
    if (text.isEmpty())
        return TA1ORDER::kNoTime;
    // Digits alone are no date-time in any layout (the general parser needs a separator after the first
    // number): spared the decoding and the parse, as rows carry such texts in several date fields.
    bool allDigits = true;
    for (qsizetype i = 0; i < text.size() && allDigits; ++i) {
        const char16_t c = unitAt(text, i);
        allDigits = c >= u'0' && c <= u'9';
    }
    if (allDigits)
        return TA1ORDER::kNoTime;
    const auto t = kv::parseDateTime(textOf(text));
    return t ? t->toMSecsSinceEpoch() : TA1ORDER::kNoTime;
}

// The server's layout read from its bytes a word at a time: true with the value for exactly the texts
// stampOf's own quick reading takes (a real moment; the byte between the date and the time is not looked
// at, and anything after the seconds or milliseconds is ignored), false for every other text.
bool layoutStamp(QByteArrayView text, qint64 &ms)
{
    const qsizetype n = text.size();
    if (n < 16)
        return false;
    const char *const p = text.data();
    // "yyyy-mm-" and "dd?hh:nn" a word each: the separators compared under a mask, the digits xor-ed with
    // '0' to their values (the separators and the byte between the date and the time left out).
    constexpr quint64 kDateSeps = 0xFF0000FF00000000ULL, kDate = 0x2D00002D00000000ULL; // '-' at 4 and 7
    constexpr quint64 kTimeSep = 0x0000FF0000000000ULL, kTime = 0x00003A0000000000ULL;  // ':' at 13
    constexpr quint64 kBetween = 0x0000000000FF0000ULL;                                 // the byte at 10
    const quint64 rawA = load64(p), rawB = load64(p + 8);
    if ((rawA & kDateSeps) != kDate || (rawB & kTimeSep) != kTime)
        return false;
    const quint64 a = (rawA ^ (0x30 * kEachByte)) & ~kDateSeps;
    const quint64 b = (rawB ^ (0x30 * kEachByte)) & ~(kTimeSep | kBetween);
    if (!allDigitValues(a) || !allDigitValues(b))
        return false;
    const auto digit = [](quint64 w, int i) { return int((w >> (8 * i)) & 0xFF); };
    const int y = digit(a, 0) * 1000 + digit(a, 1) * 100 + digit(a, 2) * 10 + digit(a, 3);
    const int mo = digit(a, 5) * 10 + digit(a, 6), d = digit(b, 0) * 10 + digit(b, 1);
    const int h = digit(b, 3) * 10 + digit(b, 4), mi = digit(b, 6) * 10 + digit(b, 7);
    const auto value = [p](qsizetype i) { return unsigned(static_cast<unsigned char>(p[i])) - '0'; };
    unsigned sec = 0, milli = 0;
    if (n >= 19 && p[16] == ':') {
        const unsigned s1 = value(17), s2 = value(18);
        if (s1 > 9 || s2 > 9)
            return false;
        sec = s1 * 10 + s2;
    }
    if (n >= 23 && p[19] == '.') {
        const unsigned m1 = value(20), m2 = value(21), m3 = value(22);
        if (m1 > 9 || m2 > 9 || m3 > 9)
            return false;
        milli = (m1 * 10 + m2) * 10 + m3;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h >= 24 || mi >= 60 || sec >= 60)
        return false;
    ms = daysSince1970(y, mo, d) * kMsPerDay + ((h * 60 + mi) * 60 + qint64(sec)) * 1000 + milli;
    return true;
}

} // namespace

qint64 parseStamp(const QString &text)
{
    return stampOf(text);
}

qint64 parseStamp(QByteArrayView utf8)
{
    qint64 ms = 0;
    if (layoutStamp(utf8, ms))
        return ms;
    // Digits alone are no date-time (see stampOf); the short ones are told at once.
    if (!utf8.isEmpty() && utf8.size() <= 8) {
        quint32 ignored = 0;
        if (upToEightDigits(utf8.data(), utf8.size(), ignored))
            return TA1ORDER::kNoTime;
    }
    return stampOf(utf8);
}

qint64 nowStamp()
{
    return kv::platform::clock().wallMsecs(); // what wallNow() comes to
}

} // namespace kv::orders
