/*
 * Turns the tallies kept per status text into label texts and decides which orders enter those
 * tallies. After a selection change proc_RecountStatusCalls empties the tallies and has both
 * models count their rows by func_CheckOrderViewYN, which reads the selection from session
 * globals. callSums then folds the tallies into slots, and counterLabelTexts turns the slots into
 * texts. The store-order counters take a separate path, read straight from a grid's rows with
 * slots of their own.
 */
#include "orders/board/boardcounters.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"

#include <QAbstractItemModel>

#include <cmath>

namespace kv::orders {

namespace {

// "#,##0": rounded to whole units, thousands separated by commas, whatever the machine's locale.
QString groupedCounter(double value)
{
    // llround takes halves away from zero. The sign is put back after grouping, so -123 cannot
    // become "-,123", and -0.4 shows as "0".
    const qint64 v = qint64(std::llround(value));
    QString digits = QString::number(v < 0 ? -v : v);
    // Works from the right, so the positions still to come stay valid: 1234567 becomes "1234,567",
    // then "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

// Never returns 0, the element callSums keeps for the total.
int func_GetStatusTypeIndex(int status)
{
    switch (status) {
    case 1001:
        return 1;
    case 2001:
    case 2002:
        return 2;
    case 3001:
        return 3;
    case 3003:
        return 4;
    case 4001:
        return 5;
    case 1002:
    case 1007:
        return 6;
    case 4002:
        return 7;
    default:
        return 8;
    }
}

int statusNumberOr1001(const QString &status)
{
    bool ok = false;
    const int v = status.trimmed().toInt(&ok);
    return ok ? v : 1001;
}

bool func_CheckOrderViewYN(const QString &ordBrCode, const QString &cthBrCode, const QString &pathCd,
                           const QString &posTypeCd, int status)
{
    const QChar kind = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (kind == QLatin1Char('1')) {
        // The empty checks keep an order without a code from matching an empty entry in the
        // selection.
        if (!pathCd.isEmpty() && gsl_SelPathCd.contains(pathCd))
            return true;
        return !posTypeCd.isEmpty() && gsl_SelPosTypeCd.contains(posTypeCd);
    }
    if (!ordBrCode.isEmpty() && gsl_SelBrCode.contains(ordBrCode))
        return true;
    if (!cthBrCode.isEmpty() && gsl_SelBrCode.contains(cthBrCode))
        return true;
    // An unreadable status arrives here as 1001 and therefore passes as not dispatched.
    return kind == QLatin1Char('5') && cthBrCode.isEmpty() && status < 3001;
}

CallSums callSums(const BoardCounters &counters)
{
    CallSums sums{};
    for (auto it = counters.byStatus.constBegin(); it != counters.byStatus.constEnd(); ++it) {
        const int status = statusNumberOr1001(it.key());
        // A readable number below 1, such as "0", is left out of the total too, so element 0 stays
        // the sum of slots 1 to 8.
        if (status < 1)
            continue;
        sums[0] += it.value();
        sums[size_t(func_GetStatusTypeIndex(status))] += it.value();
    }
    return sums;
}

std::array<QString, 9> counterLabelTexts(const CallSums &sums, bool completedLoaded)
{
    CallSums shown = sums;
    if (!completedLoaded) {
        shown[5] = 0;
        shown[7] = 0;
    }
    std::array<QString, 9> out;
    int total = 0;
    for (size_t i = 1; i < 9; ++i) {
        out[i] = QString::number(shown[i]);
        total += shown[i];
    }
    // Summed from the shown slots instead of taken from sums[0], so the two zeroed slots drop out
    // of the total.
    out[0] = QString::number(total);
    if (!completedLoaded) {
        out[5] = QStringLiteral("-");
        out[7] = QStringLiteral("-");
    }
    return out;
}

QString paymentSummaryText(const BoardCounters &c)
{
    auto part = [&c](const char *caption, size_t k) -> QString {
        return QString::fromUtf8(caption) + QLatin1Char('(') + groupedCounter(c.FI_AMT_CNT[k]) + QStringLiteral("):") +
               groupedCounter(c.FI_AMT_SUM[k]);
    };
    return part("선결제", 2) + QLatin1Char(' ') + part("현금", 0) + QLatin1Char(' ') + part("현금(P)", 3) +
           QLatin1Char(' ') + part("카드", 1);
}

void proc_RecountStatusCalls(DeliveryOrderModel &live, DeliveryOrderModel &comp)
{
    // Both tallies are emptied before either model counts. The models may share one BoardCounters,
    // and clearing between the two recounts would wipe the live rows' counts.
    if (BoardCounters *c = live.counters())
        c->byStatus.clear();
    if (comp.counters() && comp.counters() != live.counters())
        comp.counters()->byStatus.clear();
    const auto rule = [](const TA1ORDER &o) {
        return func_CheckOrderViewYN(o.ORD_BR_CODE(), o.CTH_BR_CODE(), o.ORD_PATH_CD(), o.POS_TYPE_CD(),
                                     statusNumberOr1001(o.ORD_STATUS_CD()));
    };
    live.recountStatus(rule);
    comp.recountStatus(rule);
}

StoreOrderCounts procA2Check(const QAbstractItemModel *shown, int statusColumn)
{
    StoreOrderCounts counts{};
    if (!shown || statusColumn < 0)
        return counts;
    for (int r = 0; r < shown->rowCount(); ++r) {
        ++counts[0];
        // The code, not the caption the grid shows; an unreadable status is one of the others.
        bool ok = false;
        const int status = shown->index(r, statusColumn).data(Qt::EditRole).toString().trimmed().toInt(&ok);
        // Unreadable text becomes 0 and lands in the default case. Slots 2, 3, 4, 6 and 9 stay
        // zero.
        switch (ok ? status : 0) {
        case 1001:
        case 1002:
        case 2001:
            ++counts[1];
            break;
        case 4001:
            ++counts[5];
            break;
        case 4002:
            ++counts[7];
            break;
        default:
            ++counts[8];
            break;
        }
    }
    return counts;
}

std::array<QString, 9> storeOrderLabelTexts(const StoreOrderCounts &counts)
{
    std::array<QString, 9> out;
    for (size_t i = 0; i < 9; ++i)
        out[i] = QString::number(counts[i]);
    return out;
}

} // namespace kv::orders
