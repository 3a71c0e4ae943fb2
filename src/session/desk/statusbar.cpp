/*
 * Turns the raw login and balance strings of one Input into finished captions for the status bar.
 * statusTexts picks the organisation pair by the first character of the user type, then builds the
 * other captions, with toIntOr0 and groupThousands preparing the amounts. Nothing is kept between
 * calls, so each result depends on its Input and the shared label constants alone.
 */
#include "session/desk/statusbar.h"

#include "foundation/system/messages.h"
#include "foundation/text/phone.h"

namespace kv::status {

namespace {

qint64 toIntOr0(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

QString groupThousands(qint64 value)
{
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    // Runs from the right so that an insertion never shifts the positions still to come: 1234567
    // gets its commas at 4, then at 1, giving 1,234,567.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

Texts statusTexts(const Input &in)
{
    Texts t;
    const QChar kind = in.userTypeCd.isEmpty() ? QChar() : in.userTypeCd.at(0);
    if (kind == QLatin1Char('7')) {
        t.orgSet = true;
        t.org = LAN_HD_NAME + QLatin1Char(':') + in.groupName;
        t.orgCode = LAN_HD_CODE + QLatin1Char(':') + in.hd;
    } else if (kind == QLatin1Char('5') || kind == QLatin1Char('1')) {
        t.orgSet = true;
        t.org = LAN_BR_NAME + QLatin1Char(':') + in.groupName;
        t.orgCode = LAN_BR_CODE + QLatin1Char(':') + in.br;
    }
    t.deposit = QStringLiteral("충전:") + in.vbankName + QLatin1Char(' ') + func_FormatTelNoLong(in.vbank, 0);
    t.money = in.moneyWord + QLatin1Char(':') +
              (in.hasGrade2 ? groupThousands(toIntOr0(in.grpCash)) : QStringLiteral("????"));
    const qint64 ostd = toIntOr0(in.cashOstd);
    if (ostd > 0)
        t.money += QLatin1Char('(') + groupThousands(ostd) + QLatin1Char(')');
    if (in.testEdition) {
        t.kind = QStringLiteral("테스트");
        t.kindRed = true;
    } else {
        t.kind = in.userTypeName;
    }
    t.version = QStringLiteral("Ver") + in.version;
    return t;
}

} // namespace kv::status
