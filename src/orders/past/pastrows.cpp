/*
 * Decides how past-order rows look, what opening one leads to, which menu items apply and what the
 * totals say. Most functions are pure: they take cell texts and return a small result for the
 * caller to apply. PastColumnSum and PastCounts instead gather state through add, once per row,
 * and format it at the end through text and summary.
 */
#include "orders/past/pastrows.h"

#include <QLocale>

#include <cmath>

namespace kv::orders {

namespace {

// Empty, non-numeric or int-overflowing text gives the fallback, so each caller's fallback decides
// how unreadable data is treated.
int number(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The count label's colour of a status; invalid when the status has no label of its own.
QColor statusColour(int status, const RowPalette &p)
{
    switch (status) {
    case 1001:
        return p.of(1001);
    case 1002:
    case 1007:
        return p.of(1002);
    case 2001:
    case 2002:
        return p.of(2001);
    case 3001:
        return p.of(3001);
    case 3003:
        return p.of(3003);
    case 4001:
        return p.of(4001);
    case 4002:
        return p.of(4002);
    case 4003:
        return p.of(4003);
    default:
        return {};
    }
}

bool cardCancelled(const QString &kind)
{
    // The fallback 11 makes an unreadable kind count as not cancelled.
    const int k = number(kind, 11);
    return k == 12 || k == 22;
}

} // namespace

RowLook pastDeliveryRowLook(const QString &status, const QString &takeoutYn, const QString &xyAccType,
                            const QString &tranType, const RowPalette &p)
{
    RowLook look;
    // An unreadable status is coloured as 1001, while a readable but unlisted one, such as 5000,
    // gets normalB.
    const QColor c = statusColour(number(status, 1001), p);
    look.background = c.isValid() ? c : p.normalB;
    // Comes after the status colour because it must override it. An unreadable xyAccType reads as
    // 1 and changes nothing.
    if (takeoutYn == QLatin1String("N") && number(xyAccType, 1) == 3)
        look.background = p.noAddrB;
    const QString kind = tranType.trimmed();
    if (!kind.isEmpty())
        look.foreground = cardCancelled(kind) ? p.cardCancelF : p.normalF;
    return look;
}

RowLook pastStoreRowLook(const QString &status, const QString &chargeHistory, const QString &payType,
                         const RowPalette &p)
{
    RowLook look;
    const QColor c = statusColour(number(status, 1001), p);
    // Unlike the delivery rows, the fallback here is plain white and the text colours are fixed,
    // not taken from the palette.
    look.background = c.isValid() ? c : QColor(Qt::white);
    const QString kind = chargeHistory.trimmed();
    if (!kind.isEmpty())
        look.foreground = cardCancelled(kind) ? QColor(Qt::red) : QColor(Qt::black);
    // Needs the exact text, so "현금(P)" stays regular.
    look.bold = payType == QStringLiteral("현금");
    return look;
}

RowLook pastSameDayRowLook(const QString &status, const RowPalette &p)
{
    // Status is matched as exact text, without trimming or a numeric fallback; a status outside
    // these four leaves the background unset.
    RowLook look;
    if (status == QLatin1String("4001"))
        look.background = p.of(4001);
    else if (status == QLatin1String("1002") || status == QLatin1String("1007"))
        look.background = p.of(1002);
    else if (status == QLatin1String("4002"))
        look.background = p.of(4002);
    else if (status == QLatin1String("4003"))
        look.background = p.of(4003);
    // An invalid palette colour is dropped, so a background that is set can be used without
    // another check.
    if (look.background && !look.background->isValid())
        look.background.reset();
    return look;
}

PastOpen pastDeliveryOpen(const QString &typeCd, const QString &ordNo, const QString &status, const QString &todayAllNo)
{
    PastOpen open;
    // The type code picks the kind of page; an unlisted type returns the default PastOpen with no
    // order data filled in.
    if (typeCd == QLatin1String("1001") || typeCd == QLatin1String("1002") || typeCd == QLatin1String("1003"))
        open.kind = PastOpen::Modify;
    else if (typeCd == QLatin1String("1004") || typeCd == QLatin1String("1005") || typeCd == QLatin1String("1006") ||
             typeCd == QLatin1String("1007"))
        open.kind = PastOpen::ModifyQuick;
    else
        return open;
    open.ordNo = ordNo;
    open.status = status;
    // Normalises the number: "007" becomes "7", and unreadable text becomes "1".
    open.num = QString::number(number(todayAllNo, 1));
    return open;
}

PastOpen pastStoreOpen(bool leftWithoutCtrl, const QString &ordNo, const QString &status, const QString &todayAllNo)
{
    PastOpen open;
    if (!leftWithoutCtrl)
        return open;
    open.kind = PastOpen::Modify;
    open.ordNo = ordNo;
    open.status = status;
    // Passed on as it stands, without the numeric normalising the delivery and same-day variants
    // do.
    open.num = todayAllNo;
    open.orderType = QStringLiteral("2");
    return open;
}

PastOpen pastSameDayOpen(const QString &ordNo, const QString &status, const QString &todayAllNo,
                         const QString &orderType)
{
    PastOpen open;
    open.kind = PastOpen::Modify;
    open.ordNo = ordNo;
    open.status = status;
    open.num = QString::number(number(todayAllNo, 1));
    open.orderType = orderType;
    return open;
}

PastMenuItems pastDeliveryMenu(bool hasRow, const QString &riderCode, bool storeKnown, const QString &status,
                               const QString &payText)
{
    PastMenuItems items;
    if (!hasRow)
        return items;
    items.riderLimit = !riderCode.isEmpty() && storeKnown;
    // Both status and payment text must match exactly, so "현금" never enables the slip.
    items.cardSlip =
        (status == QLatin1String("4001") || status == QLatin1String("4002")) && payText == QStringLiteral("카드");
    return items;
}

bool pastSameDayRiderLimit(bool hasRow, const QString &riderCode, const QString &mngBrCode, const QString &userBr)
{
    return hasRow && !riderCode.isEmpty() && mngBrCode == userBr;
}

QString thousands(qint64 value)
{
    QLocale c = QLocale::c();
    // The C locale omits group separators by default; resetting the options brings them back, so
    // 1234567 gives "1,234,567".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(value);
}

void PastColumnSum::add(const QString &cell)
{
    bool ok = false;
    const double v = cell.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v))
        sum += v;
}

QString PastColumnSum::text() const
{
    // Converting a double outside the qint64 range is undefined, so sums from 2^63 up in size give
    // an empty text. Below that, fractions are cut: 1999.9 shows as "1,999".
    if (!std::isfinite(sum) || std::fabs(sum) >= 9223372036854775808.0)
        return {};
    return thousands(qint64(sum));
}

int pastCountIndex(const QString &status)
{
    // The result stays within 0 to 7 and indexes PastCounts::status directly; unreadable and
    // unlisted statuses share 7.
    switch (number(status, 0)) {
    case 1001:
        return 0;
    case 2001:
    case 2002:
        return 1;
    case 3001:
        return 2;
    case 3003:
        return 3;
    case 4001:
        return 4;
    case 1002:
    case 1007:
        return 5;
    case 4002:
        return 6;
    default:
        return 7;
    }
}

void PastCounts::add(const QString &statusCd, const QString &payText, const QString &payAmt)
{
    ++total;
    const int i = pastCountIndex(statusCd);
    ++status[size_t(i)];
    // Only index 4, status 4001, goes on to the payment tallies.
    if (i != 4)
        return;
    // Any payment text not matched below stays in slot 3, which summary shows as 선결제.
    int kind = 3;
    if (payText == QStringLiteral("현금"))
        kind = 0;
    else if (payText == QStringLiteral("현금(P)"))
        kind = 1;
    else if (payText == QStringLiteral("카드"))
        kind = 2;
    ++payCount[size_t(kind)];
    // An unreadable amount adds 0, though its order has already been counted.
    paySum[size_t(kind)] += number(payAmt, 0);
}

QString PastCounts::summary() const
{
    const auto n = [](qint64 v) { return thousands(v); };
    // Slot 3 is printed first, then 0, 1 and 2. Two card orders of 12000 end the text with
    // "카드(2):24,000".
    return QStringLiteral("선결제(") + n(payCount[3]) + QStringLiteral("):") + n(paySum[3]) + QStringLiteral(" 현금(") +
           n(payCount[0]) + QStringLiteral("):") + n(paySum[0]) + QStringLiteral(" 현금(P)(") + n(payCount[1]) +
           QStringLiteral("):") + n(paySum[1]) + QStringLiteral(" 카드(") + n(payCount[2]) + QStringLiteral("):") +
           n(paySum[2]);
}

} // namespace kv::orders
