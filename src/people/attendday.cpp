// The attendance day editor's rules and save.

#include "people/attendday.h"

#include "channel/reply.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "people/peoplecommon.h"

#include <cmath>

namespace kv::people {

namespace {

// Both ends are included: 1 to 7 gives "01" to "07".
QStringList twoDigits(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i).rightJustified(2, QLatin1Char('0'));
    return items;
}

} // namespace

// The codes run one above the radio index, so "1" gives 0 and "4" gives 3, while "0" or "5" checks
// none.
int basisRadio(const QString &sSal_Type)
{
    const qint64 v = wholeOf(sSal_Type).value_or(4);
    return v >= 1 && v <= 4 ? int(v - 1) : -1;
}

int termRadio(const QString &code)
{
    // Code 9 sits on the fourth radio, so the index cannot be had by subtracting one as in
    // basisRadio.
    switch (wholeOf(code).value_or(9)) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 9:
        return 3;
    default:
        return -1;
    }
}

FactorList factorList(int basis)
{
    FactorList list;
    switch (basis) {
    case BasisHourly:
        // Only the hourly basis multiplies; the others keep the '/' that FactorList starts with.
        // An unknown basis leaves the list empty.
        list.op = QLatin1Char('*');
        list.factors = twoDigits(0, 24);
        break;
    case BasisDaily:
        list.factors = twoDigits(1, 24);
        break;
    case BasisWeekly:
        list.factors = twoDigits(1, 7);
        break;
    case BasisMonthly:
        list.factors = twoDigits(1, 31);
        break;
    default:
        break;
    }
    return list;
}

QString presetFactor(int basis, double confirmedPay)
{
    // A confirmed pay above 0 decides before the basis is looked at.
    if (confirmedPay > 0)
        return QStringLiteral("00");
    switch (basis) {
    case BasisMonthly:
        return QStringLiteral("31");
    case BasisWeekly:
        return QStringLiteral("07");
    case BasisDaily:
        return QStringLiteral("01");
    case BasisHourly:
        return QStringLiteral("08");
    default:
        return QString();
    }
}

// For example '*' with "08" and 10000 gives 80000, and '/' with "31" and 3100000 gives 100000.
double calculatePay(QChar op, const QString &factor, double payAmount)
{
    double pay = 0;
    if (op == QLatin1Char('*'))
        pay = double(wholeOf(factor).value_or(0)) * payAmount;
    else
        pay = payAmount / double(wholeOf(factor).value_or(1));
    // Dividing by a factor of 0 gives infinity, or no number when the amount is 0 too; both end as
    // 0 here.
    return std::isfinite(pay) ? pay : 0;
}

QString confirmedMinutes(const QString &hours, const QString &minutes)
{
    // "08" and "30" give "510".
    return QString::number(wholeOf(hours).value_or(0) * 60 + wholeOf(minutes).value_or(0));
}

QString savedPayText(double pay)
{
    if (!std::isfinite(pay))
        return QStringLiteral("0");
    // Four decimals are always written, so the loop below stops at the point at the latest and
    // never eats zeros of the whole part: "100.0000" becomes "100." and then "100", "1234.5000"
    // becomes "1234.5".
    QString text = QString::number(std::round(pay * 10000) / 10000, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative pay can round to zero and keep its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

kv::Outcome saveDay(PeopleServices &services, const QString &userId, const DaySave &day)
{
    // The order of the values is the order the procedure receives them in. When they cannot be
    // joined, nothing is sent, and the text told is also put into the returned outcome.
    const auto params = joinParams({userId, day.sGubun, day.sCode, day.sDate, day.minutes, day.pay, day.memo});
    if (!params) {
        services.showMsg(kSeparatorRefused, QStringLiteral("I"));
        kv::Outcome refused = kv::Outcome::notSent(QStringLiteral("separator in a value"));
        refused.msg = kSeparatorRefused;
        return refused;
    }
    const kv::Outcome o = services.write(kDaySaveProc, kDaySaveCallType, *params, kTimeoutMs);
    if (!o.done())
        services.log(o.logLine(kDaySaveProc));
    // Each path shows one box. Done and unknown share userText, which is given the success text.
    if (o.refused())
        services.showMsg(LAN_FAIL + QStringLiteral("\r\n") + o.msg, o.boxKind());
    else
        services.showMsg(o.userText(kDaySaved), o.boxKind());
    return o;
}

} // namespace kv::people
