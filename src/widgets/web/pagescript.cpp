/*
 * Builds JavaScript source from strings: jsLiteral() quotes and escapes one, and jsStatement()
 * joins such literals into a call, as in f("a", "b"). The function name goes in unescaped, so text
 * from outside belongs in the arguments.
 */
#include "widgets/web/pagescript.h"

namespace kv {

QString jsLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('"'));
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out.append(QLatin1String("\\\""));
            break;
        case '\\':
            out.append(QLatin1String("\\\\"));
            break;
        case '\n':
            out.append(QLatin1String("\\n"));
            break;
        case '\r':
            out.append(QLatin1String("\\r"));
            break;
        case '\t':
            out.append(QLatin1String("\\t"));
            break;
        // Older JavaScript engines take U+2028 and U+2029 for line ends, which would break off the
        // literal.
        case 0x2028:
        case 0x2029:
        case '<': // a "</script>" inside a literal must not end a script block of the page
            out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            break;
        default:
            if (c.unicode() < 0x20)
                out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            else
                out.append(c);
        }
    }
    out.append(QLatin1Char('"'));
    return out;
}

QString jsStatement(const QString &function, const QStringList &args)
{
    QStringList literals;
    literals.reserve(args.size());
    for (const QString &a : args)
        literals.append(jsLiteral(a));
    return function + QLatin1Char('(') + literals.join(QLatin1String(", ")) + QLatin1Char(')');
}

} // namespace kv
