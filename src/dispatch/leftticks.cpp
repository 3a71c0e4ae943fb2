/*
 * Keeps ticked orders by order number once their grid rows go, until a row returns, the next press
 * collects them, or the ticks are reset.
 */
#include "dispatch/leftticks.h"

#include "dispatch/mapboard/mapgrid.h"

#include <algorithm>

namespace kv::dispatch {

// Must run before the row is removed, since both numbers are read from it. A row out of range, a
// blank order number or an order already kept adds nothing.
void LeftTicks::noteLeaving(const MapGridModel &grid, int row, bool tickedElsewhere)
{
    if (row < 0 || row >= grid.rowCount() ||
        (!tickedElsewhere && grid.text(row, QStringLiteral("DMO_ORD_CHK")) != QLatin1String("Y")))
        return;
    const QString ordNo = grid.text(row, QStringLiteral("DMO_ORD_NO"));
    if (ordNo.isEmpty() ||
        std::any_of(m_left.cbegin(), m_left.cend(), [&ordNo](const Left &l) { return l.ordNo == ordNo; }))
        return;
    m_left.append({ordNo, grid.text(row, QStringLiteral("DMO_ORD_TODAY_ALL_NO"))});
}

void LeftTicks::noteAll(const MapGridModel &grid)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        noteLeaving(grid, row);
}

bool LeftTicks::takeBack(const QString &ordNo)
{
    const auto it = std::find_if(m_left.begin(), m_left.end(), [&ordNo](const Left &l) { return l.ordNo == ordNo; });
    if (it == m_left.end())
        return false;
    m_left.erase(it);
    return true;
}

// With orders A (day number 3) and B (5) kept and B on the grid, this returns only 3, yet forgets
// both.
QStringList LeftTicks::take(const QStringList &onGrid)
{
    QStringList out;
    for (const Left &l : std::as_const(m_left))
        if (!onGrid.contains(l.ordNo))
            out << l.todayAllNo;
    m_left.clear();
    return out;
}

QString notWaitingText(const QStringList &todayNos)
{
    QStringList lines;
    for (const QString &no : todayNos)
        lines << QStringLiteral("순번:%1 대기 중인 주문이 아니어서 배차하지 않았습니다.").arg(no);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kv::dispatch
