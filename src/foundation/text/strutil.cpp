#include "strutil.h"

#include "cp949.h"

#include <climits>
#include <cmath>
#include <optional>

// --- Splitting ---------------------------------------------------------------------------------------

namespace {

// Shared by the split routines: the text with the delimiter appended is walked character by character,
// and each delimiter closes a piece. Only a one-character delimiter can ever match.
QStringList splitPieces(QChar delimiter, const QString &text)
{
    QStringList pieces;
    QString piece;
    const QString walked = text + delimiter;
    for (const QChar c : walked) {
        if (c == delimiter) {
            pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    return pieces;
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

QStringList func_SplitText(const QString &delimiter, const QString &text)
{
    if (delimiter.size() != 1)
        return {};
    return splitPieces(delimiter.at(0), text);
}

void proc_SplitTextTo(const QString &delimiter, const QString &text, QStringList &list)
{
    if (delimiter.isEmpty())
        return;
    list = func_SplitText(delimiter, text);
}

QStringList func_SplitUnescape(const QString &delimiter, const QString &text)
{
    return func_SplitText(delimiter, func_UnescapeJsonValue(text));
}

bool func_SplitNoSpace(const QString &text, const QString &delimiter, QStringList &list)
{
    list.clear();
    if (kv::trimBlanks(text).isEmpty() || kv::trimBlanks(delimiter).isEmpty())
        return false;
    QString rest = withoutBlanks(text);
    for (qsizetype at = rest.indexOf(delimiter); at >= 0; at = rest.indexOf(delimiter)) {
        list << rest.left(at);
        rest.remove(0, at + delimiter.size());
    }
    if (!rest.isEmpty())
        list << rest;
    return true;
}

int func_PosNoSpace(const QString &sub, const QString &text)
{
    const QString s = withoutBlanks(sub);
    if (s.isEmpty())
        return 0;
    return static_cast<int>(withoutBlanks(text).indexOf(s) + 1);
}

// --- Escaping ----------------------------------------------------------------------------------------

QString func_EscapeJsonValue(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    s.replace(QLatin1Char('\\'), QStringLiteral("&#92;"));
    return s;
}

QString func_UnescapeJsonValue(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#92;"), QStringLiteral("\\"));
    return s;
}

QString func_EscapeHtml(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    s.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return s;
}

QString func_SafeFileName(const QString &text)
{
    static const QString forbidden = QStringLiteral("\\/:*?<>|\"");
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (forbidden.contains(c))
            continue;
        if (c == QLatin1Char('['))
            s += QLatin1Char('(');
        else if (c == QLatin1Char(']'))
            s += QLatin1Char(')');
        else
            s += c;
    }
    return s;
}

// --- Padding -----------------------------------------------------------------------------------------

QString func_PadLeft(const QString &text, const QString &pad, int length)
{
    const int missing = length - kv::cp949::byteLength(text);
    if (missing <= 0)
        return text;
    return pad.repeated(missing) + text;
}

QString func_PadRight(const QString &text, int length, QChar pad)
{
    QString s = kv::trimBlanks(text);
    int bytes = kv::cp949::byteLength(s);
    const int padBytes = kv::cp949::byteLength(QString(pad));
    if (padBytes <= 0)
        return s;
    while (bytes < length) {
        s += pad;
        bytes += padBytes;
    }
    return s;
}

// --- Choices and comparisons -------------------------------------------------------------------------

QString func_IfThenStr(bool condition, const QString &whenTrue, const QString &whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

double func_IfThenFloat(bool condition, double whenTrue, double whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

int func_IfThenInt(bool condition, int whenTrue, int whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

bool func_StrEquals(const QString &text, const QString &value)
{
    return text == value;
}

QString func_Nvl(const QString &text, const QString &defaultText)
{
    return text.isEmpty() ? defaultText : text;
}

// --- Numbers -----------------------------------------------------------------------------------------

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "1234567" as "1,234,567", with a leading "-" when negative.
QString groupedAmount(const QString &digits, bool negative)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 2);
    if (negative)
        grouped += QLatin1Char('-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return grouped;
}

// A plain decimal text (a sign, digits, a point and digits; blanks around) rounded half away from zero from
// its own digits and grouped; nothing for any other text (an exponent, for one).
std::optional<QString> exactAmountText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        negative = t.at(i++) == QLatin1Char('-');
    const qsizetype wholeStart = i;
    while (i < t.size() && isAsciiDigit(t.at(i)))
        ++i;
    QString digits = t.mid(wholeStart, i - wholeStart);
    bool up = false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        up = i < t.size() && isAsciiDigit(t.at(i)) && t.at(i) >= QLatin1Char('5');
        while (i < t.size() && isAsciiDigit(t.at(i)))
            ++i;
    }
    if (i != t.size() || digits.isEmpty())
        return std::nullopt;
    if (up) {
        qsizetype at = digits.size() - 1;
        while (at >= 0 && digits.at(at) == QLatin1Char('9'))
            digits[at--] = QLatin1Char('0');
        if (at < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[at] = QChar(digits.at(at).unicode() + 1);
    }
    qsizetype lead = 0;
    while (lead + 1 < digits.size() && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    digits.remove(0, lead);
    return groupedAmount(digits, negative);
}

} // namespace

QString func_FormatAmount(const QString &text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // Half away from zero, as amounts are rounded on the receipts.
    const double rounded = std::round(value);
    if (rounded == 0)
        return QStringLiteral("0");
    // A double holds every whole number below 2^53; an amount past it written out in digits is rounded
    // from those digits, so that no digit of it is lost.
    if (std::fabs(rounded) >= 9007199254740992.0) {
        if (const std::optional<QString> exact = exactAmountText(text))
            return *exact;
    }
    return groupedAmount(QString::number(std::fabs(rounded), 'f', 0), rounded < 0);
}

std::optional<qint64> func_WholeAmount(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0)
        return std::nullopt;
    return std::llround(v);
}

int func_RoundUp(long double value)
{
    if (std::isnan(value))
        return 0;
    const long double up = std::ceil(value);
    if (up >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (up <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(up);
}

// --- Other texts -------------------------------------------------------------------------------------

QString func_CutByByteLen(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype len = (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
        const int charBytes = static_cast<int>(QStringView(text).mid(end, len).toUtf8().size());
        if (bytes + charBytes > maxBytes)
            break;
        bytes += charBytes;
        end += len;
    }
    return text.left(end);
}

QString func_WeekFlagsToText(const QString &flags)
{
    static const char16_t *const days[7] = {u" 일", u" 월", u" 화", u" 수", u" 목", u" 금", u" 토"};
    QString result;
    for (int i = 0; i < 7 && i < flags.size(); ++i) {
        if (flags.at(i) == QLatin1Char('1'))
            result += QString::fromUtf16(days[i]);
    }
    if (result.isEmpty()) {
        for (const char16_t *day : days)
            result += QString::fromUtf16(day);
    }
    return result;
}

bool func_CheckPwChars(const QString &password)
{
    bool punct = false, lower = false, upper = false, digit = false;
    for (const QChar c : password) {
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            lower = true;
        else if (u >= 'A' && u <= 'Z')
            upper = true;
        else if (u >= '0' && u <= '9')
            digit = true;
        else if (c.isPunct() || u == 0x00AD)
            punct = true;
    }
    return int(punct) + int(lower) + int(upper) + int(digit) >= 3;
}

QChar func_Base64Char(int index)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (index < 0 || index > 63)
        return QLatin1Char(' ');
    return QLatin1Char(alphabet[index]);
}

QString func_EncodeBase64Lines(const QString &text)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString out;
    out.reserve(text.size() * 4 / 3 + text.size() / 27 + 8);
    int lineChars = 0;
    const qsizetype whole = text.size() - text.size() % 3;
    for (qsizetype i = 0; i < whole; i += 3) {
        // Character codes above 255 push an index past 63, which gives a blank, as they always have.
        const int a = text.at(i).unicode(), b = text.at(i + 1).unicode(), c = text.at(i + 2).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char(((a & 0x03) << 4) | (b >> 4));
        out += func_Base64Char(((b & 0x0F) << 2) | (c >> 6));
        out += func_Base64Char(c & 0x3F);
        lineChars += 4;
        if (lineChars == 72) {
            out += crlf;
            lineChars = 0;
        }
    }
    const qsizetype left = text.size() - whole;
    if (left == 1) {
        const int a = text.at(whole).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char((a & 0x03) << 4);
        out += QStringLiteral("==") + crlf;
    } else if (left == 2) {
        const int a = text.at(whole).unicode(), b = text.at(whole + 1).unicode();
        out += func_Base64Char(a >> 2);
        out += func_Base64Char(((a & 0x03) << 4) | (b >> 4));
        out += func_Base64Char((b & 0x0F) << 2);
        out += QLatin1Char('=') + crlf;
    }
    return out;
}

namespace kv {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace kv
