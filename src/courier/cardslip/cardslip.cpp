#include "courier/cardslip/cardslip.h"

#include "channel/reply.h"
#include "foundation/system/log.h"
#include "foundation/text/params.h"
#include "foundation/text/strutil.h"

#include <QtNumeric>

namespace kv::courier {

namespace {

const QString kWon = QStringLiteral(" 원");

// An amount of the row: an empty one is 0; one that is no amount ("nan", letters) is nothing, never 0.
std::optional<qint64> amountOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return func_WholeAmount(text);
}

// a - b, or nothing when either is nothing or the difference does not fit in 64 bits.
std::optional<qint64> less(std::optional<qint64> a, std::optional<qint64> b)
{
    qint64 r = 0;
    if (!a || !b || qSubOverflow(*a, *b, &r))
        return std::nullopt;
    return r;
}

QString column(const QStringList &values, int i)
{
    return i < values.size() ? values.at(i) : QString();
}

} // namespace

QString cardKindText(const QString &code)
{
    bool ok = false;
    int n = code.trimmed().toInt(&ok);
    if (!ok)
        n = 11;
    switch (n) {
    case 11:
        return QStringLiteral("신용승인");
    case 12:
        return QStringLiteral("승인취소");
    case 21:
        return QStringLiteral("현금영수증");
    case 22:
        return QStringLiteral("영수증 취소");
    case 31:
        return QStringLiteral("간편결제 승인");
    case 32:
        return QStringLiteral("간편결제 취소");
    case 41:
        return QStringLiteral("현금영수증(사업자)");
    case 42:
        return QStringLiteral("현금영수증 취소(사업자)");
    default:
        return QString();
    }
}

QString instalmentText(const QString &months)
{
    bool ok = false;
    const int n = months.trimmed().toInt(&ok);
    if (!ok || n == 0)
        return QStringLiteral("일시불");
    if (n < 0)
        return QString();
    return QString::number(n) + QStringLiteral("할부");
}

CardSlip cardSlipFromRow(const QStringList &values)
{
    CardSlip s;
    s.ordNo = column(values, 0);
    s.kind = cardKindText(column(values, 1));
    s.acquirer = column(values, 2);
    s.instalment = instalmentText(column(values, 3));
    s.cardNum = column(values, 4) + QStringLiteral("**********");
    s.apprDate = column(values, 5);
    const std::optional<qint64> tax = amountOf(column(values, 6));
    const std::optional<qint64> total = amountOf(column(values, 7));
    s.tax = column(values, 6) + kWon;
    s.total = column(values, 7) + kWon;
    s.apprNo = column(values, 8);
    s.bizNo = column(values, 9);
    s.owner = column(values, 10);
    s.tel = column(values, 11);
    s.shopName = column(values, 12);
    s.address = column(values, 13);
    std::optional<qint64> money = less(total, tax);
    if (values.size() > 15) { // the cup deposit is the 16th value; an empty one is 0
        const QString cup = column(values, 15).isEmpty() ? QStringLiteral("0") : column(values, 15);
        money = less(money, amountOf(cup));
        s.cupPrice = cup + kWon;
    }
    // An amount that is no amount, or a difference that does not fit in 64 bits, leaves the money empty
    // rather than show a figure computed from a 0 in its place or a wrapped one.
    s.money = money ? QString::number(*money) + kWon : QString();
    return s;
}

std::optional<CardSlip> loadCardSlip(CardSlipCalls &calls, const QString &ordNo, const QString &gubun)
{
    const std::optional<QString> params = joinParams({ordNo, gubun});
    if (!params) {
        calls.log(kCardSlipProc + QStringLiteral(" Exception Err ") + kSeparatorRefused);
        return std::nullopt;
    }
    const QList<QByteArray> pages =
        calls.pages(kCardSlipProc, kCardSlipCallType, *params, kCardSlipPageCount, kCardSlipTimeoutMs);
    if (pages.isEmpty()) {
        calls.log(kCardSlipProc + QStringLiteral(" ERR[NO RESULT]"));
        return std::nullopt;
    }
    std::optional<CardSlip> shown;
    for (const QByteArray &page : pages) {
        const ServerReply reply = ServerReply::parse(page, true);
        if (const ReplyFault fault = replyFault(reply); fault != ReplyFault::None) {
            calls.log(kCardSlipProc + QStringLiteral(" Exception Err ") + replyFaultLogText(fault));
            return std::nullopt;
        }
        if (!reply.isSuccess()) {
            calls.log(kCardSlipProc + QStringLiteral(" is Fail ") + reply.code() + QLatin1Char(':') + reply.msg());
            return std::nullopt;
        }
        const int n = reply.rowCount(1);
        if (n == 0)
            continue;
        // The last row decides: the receipt shows it when it belongs to the order asked for.
        const QStringList last = reply.rowColumns(1, n - 1);
        const CardSlip slip = cardSlipFromRow(last);
        if (!slip.ordNo.isEmpty() && slip.ordNo == ordNo)
            shown = slip;
    }
    return shown;
}

QString cardSlipPicturePath(const QString &folder, const QString &ordNo)
{
    static const QString kNotInName = QStringLiteral("/\\:*?\"<>|");
    if (folder.isEmpty())
        return QString();
    QString name = ordNo;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || kNotInName.contains(c))
            c = QLatin1Char('_');
    }
    return folder + QLatin1Char('/') + name + QStringLiteral("카드전표.bmp");
}

} // namespace kv::courier
