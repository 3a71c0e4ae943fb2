/*
 * Works out what an export, a label print and a counter colour need, as plain data for the window
 * to carry out. An export starts with the plan for the tab in front. If the plan asks for swapped
 * columns, an ExportColumnSwap has to live around the writing of a delivery grid, since its
 * destructor is what restores the screen.
 */
#include "orders/board/boardtoolbar.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/text/datetime.h"

#include <QTableView>

#include <algorithm>

namespace kv::orders {

QString bizDateText(const QDateTime &now)
{
    // Moves the clock back by the change hour before taking the date: with 5, 04:59 on 2 March
    // still gives 1 March, and 05:00 gives 2 March.
    return kv::formatDateTime(now.addSecs(-3600LL * kv::dayChangeHour()), QStringLiteral("yyyymmdd"));
}

ExcelPlan excelPlan(ExcelTab tab, const QDateTime &now)
{
    ExcelPlan plan;
    switch (tab) {
    case ExcelTab::SameDay:
        plan.exports = {{ExcelGrid::SameDay, QString()}};
        break;
    case ExcelTab::EndSameDay:
        plan.message = QStringLiteral("준비중입니다");
        break;
    case ExcelTab::Hub:
        plan.exports = {{ExcelGrid::Hub, QString()}};
        break;
    case ExcelTab::Store:
        plan.exports = {{ExcelGrid::Store, bizDateText(now) + QStringLiteral("매장주문내역.xlsx")}};
        break;
    case ExcelTab::Delivery: {
        const QString day = bizDateText(now);
        plan.exports = {{ExcelGrid::Live, day + QStringLiteral("실시간내역.xlsx")},
                        {ExcelGrid::Completed, day + QStringLiteral("완료내역.xlsx")}};
        plan.swapColumns = true;
        break;
    }
    }
    return plan;
}

QStringList excelScreenColumns(bool completed)
{
    const QString p = completed ? QStringLiteral("CTV_MAIN_COMP_") : QStringLiteral("CTV_MAIN_");
    return {p + QStringLiteral("ADDR4"), p + QStringLiteral("CU_TEL"), p + QStringLiteral("CU_TEL2"),
            p + QStringLiteral("WK_TEL"), p + QStringLiteral("WK_TEL2")};
}

QStringList excelExportColumns(bool completed)
{
    const QString p = completed ? QStringLiteral("CTV_MAIN_COMP_") : QStringLiteral("CTV_MAIN_");
    return {p + QStringLiteral("EXCEL_CU_TEL"), p + QStringLiteral("EXCEL_CU_NAME"), p + QStringLiteral("EXCEL_ADDR")};
}

ExportColumnSwap::ExportColumnSwap(QTableView *view, const std::function<int(const QString &)> &column, bool completed)
    : m_view(view)
{
    if (!view || !column)
        return;
    auto set = [&](const QStringList &names, bool hidden) {
        for (const QString &name : names) {
            const int c = column(name);
            if (c < 0)
                continue;
            // Saved before the change and by column index, so the model's columns must not be
            // inserted or removed while the swap lives.
            m_saved.append({c, view->isColumnHidden(c)});
            view->setColumnHidden(c, hidden);
        }
    };
    set(excelScreenColumns(completed), true);
    set(excelExportColumns(completed), false);
}

ExportColumnSwap::~ExportColumnSwap()
{
    // The guarded pointer is null if the grid was destroyed during the export, or if none was
    // given.
    if (!m_view)
        return;
    // Backwards, so a column named twice ends as it was first found.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it)
        m_view->setColumnHidden(it->first, it->second);
}

QStringList labelPrintOrder(QStringList ordNos)
{
    ordNos.removeIf([](const QString &n) { return n.trimmed().isEmpty(); });
    // Text order puts "10" before "9"; duplicates stay, and the numbers keep any blanks around
    // them.
    std::sort(ordNos.begin(), ordNos.end());
    return ordNos;
}

QString counterColourKey(const QVariant &tag)
{
    bool ok = false;
    const int code = tag.toInt(&ok);
    // Tag 3 gives "CB_3"; text that is no number, zero and negative tags give an empty key.
    return ok && code > 0 ? QStringLiteral("CB_") + QString::number(code) : QString();
}

} // namespace kv::orders
