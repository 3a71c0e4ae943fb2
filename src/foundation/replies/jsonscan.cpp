/*
 * Hands the question whether bytes are JSON to the kernel that kernel() returns, while number
 * texts are made and checked here without a parser.
 */
#include "foundation/replies/jsonscan.h"

#include "foundation/replies/replykernel.h"

#include <QLocale>

namespace kv::json {

bool isJson(QByteArrayView utf8)
{
    return kernel().isJson(utf8);
}

QString numberText(double d)
{
    // Only a number in the exactly representable range becomes an integer: converting a larger one is
    // undefined behaviour.
    const bool inRange = d > -9.0e15 && d < 9.0e15;
    // NaN fails both comparisons too, so it is never converted; the 0 is only a filler that the
    // next test keeps out of the result. -0.0 equals whole 0 and gives "0".
    const qint64 whole = inRange ? qint64(d) : 0;
    return (inRange && double(whole) == d) ? QString::number(whole)
                                           : QString::number(d, 'g', QLocale::FloatingPointShortest);
}

std::string numberUtf8(double d)
{
    return numberText(d).toStdString();
}

bool isNumberToken(std::string_view t)
{
    size_t i = 0;
    // Moves i past a run of digits; false when there is none, which refuses "1." and "1e+".
    const auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    // A leading 0 stands alone: "01" stops at the 1 and fails the final length test.
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == t.size();
}

} // namespace kv::json
