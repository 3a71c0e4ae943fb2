/*
 * Reads numbers, coordinates and date-times straight from their characters when the text has the
 * plain expected form, and hands any other text to the general functions. Numbers and coordinates
 * first pass through one ASCII copy step; date-times pass through one strict parser, which decides
 * for the date-time functions whether the quick way applies. The functions keep no state between
 * calls, so they can be called in any order.
 */
#include "orders/past/pastrowtexts.h"

#include "foundation/text/datetime.h"
#include "foundation/text/distance.h"

#include <QDate>
#include <QTime>

#include <array>
#include <charconv>
#include <cmath>

namespace kv::orders::pastrowtexts {

namespace {

// The text as ASCII in buf without surrounding blanks; false when it is longer or not ASCII.
bool asciiOf(const QString &text, std::array<char, 40> &buf, qsizetype &len)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    len = to - from;
    // len is already set here and may exceed the buffer, so a caller must not use it after a false
    // result.
    if (len > qsizetype(buf.size()))
        return false;
    const QChar *d = text.constData() + from;
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = d[i].unicode();
        if (c > 0x7F)
            return false;
        buf[size_t(i)] = char(c);
    }
    return true;
}

struct DateTimeParts
{
    int y, mo, d, h, mi, s, ms;
};

// "yyyy-mm-dd hh:nn:ss" (optionally ".zzz"), the form the server writes, when it is a real date and time;
// nothing for any other text.
std::optional<DateTimeParts> canonicalParts(const QString &t)
{
    if (t.size() < 19)
        return std::nullopt;
    const QChar *d = t.constData();
    const auto digit = [d](int i) { return d[i].unicode() >= u'0' && d[i].unicode() <= u'9'; };
    const auto num = [d](int i, int n) {
        int v = 0;
        for (int k = 0; k < n; ++k)
            v = v * 10 + (d[i + k].unicode() - u'0');
        return v;
    };
    // num does no checking of its own, so every position it reads has to be proven a digit first.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!digit(i))
            return std::nullopt;
    if (d[4] != u'-' || d[7] != u'-' || d[10] != u' ' || d[13] != u':' || d[16] != u':')
        return std::nullopt;
    int ms = 0;
    if (t.size() > 19) {
        // Length 20 would be a point without digits, and above 23 there would be more than three
        // of them.
        if (d[19] != u'.' || t.size() > 23 || t.size() == 20)
            return std::nullopt;
        for (int i = 20; i < t.size(); ++i)
            if (!digit(i))
                return std::nullopt;
        ms = num(20, int(t.size()) - 20);
    }
    const DateTimeParts p{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), ms};
    // Digits alone let "2023-02-29" or an hour of 24 through; this check turns them down.
    if (!QDate::isValid(p.y, p.mo, p.d) || !QTime::isValid(p.h, p.mi, p.s, p.ms))
        return std::nullopt;
    return p;
}

} // namespace

// QString::toDouble's result for a decimal text.
double readDouble(const QString &text, bool *ok)
{
    // ok must point to a bool, as the quick path writes through it unchecked.
    std::array<char, 40> buf{};
    qsizetype len = 0;
    if (asciiOf(text, buf, len) && len > 0 && buf[0] != '+') {
        double v = 0;
        const auto [end, ec] = std::from_chars(buf.data(), buf.data() + len, v);
        if (ec == std::errc() && end == buf.data() + len && std::isfinite(v)) {
            *ok = true;
            return v;
        }
    }
    return text.toDouble(ok);
}

double distanceMeters(const QString &x1, const QString &y1, const QString &x2, const QString &y2)
{
    std::array<std::array<char, 40>, 4> bufs{};
    std::array<qsizetype, 4> lens{};
    const QString *texts[] = {&x1, &y1, &x2, &y2};
    // asciiOf strips blanks, so a differing length means the text had some; the original texts
    // then go to the general overload.
    for (size_t i = 0; i < 4; ++i)
        if (!asciiOf(*texts[i], bufs[i], lens[i]) || lens[i] != texts[i]->size())
            return func_DistanceMeters(x1, y1, x2, y2);
    return func_DistanceMeters(QByteArrayView(bufs[0].data(), lens[0]), QByteArrayView(bufs[1].data(), lens[1]),
                               QByteArrayView(bufs[2].data(), lens[2]), QByteArrayView(bufs[3].data(), lens[3]));
}

bool isCanonical(const QString &t)
{
    return canonicalParts(t).has_value();
}

std::optional<QDateTime> canonicalDateTime(const QString &t)
{
    const std::optional<DateTimeParts> p = canonicalParts(t);
    if (!p)
        return std::nullopt;
    // UTC only labels the digits; nothing is shifted.
    return QDateTime(QDate(p->y, p->mo, p->d), QTime(p->h, p->mi, p->s, p->ms), Qt::UTC);
}

// The pieces one after another in one new text.
QString joined(std::initializer_list<QStringView> pieces)
{
    qsizetype n = 0;
    for (QStringView p : pieces)
        n += p.size();
    QString out;
    out.reserve(n);
    for (QStringView p : pieces)
        out.append(p);
    return out;
}

// "2024-03-05 14:07:09" gives "03-05 14:07": five characters from position 5, a blank, five from
// position 11.
QString monthDayTime(const QString &t)
{
    if (isCanonical(t))
        return joined({QStringView(t).mid(5, 5), kBlank, QStringView(t).mid(11, 5)});
    return DateTimeToStr(t, 1);
}

QString hourMinute(const QString &t)
{
    if (isCanonical(t))
        return t.mid(11, 5);
    return DateTimeToStr(t, 0);
}

} // namespace kv::orders::pastrowtexts
