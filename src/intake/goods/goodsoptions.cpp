/*
 * Turns one goods item's option lists into sorted rows, keeps one chosen row per group and builds
 * basket requests from them, sending nothing itself. load fills the rows and drops earlier
 * choices, choose records a row, and panelButton and addOnClick read the result; both yield no
 * request while a group with rows has no choice. Choices are row indexes, so they fit just the
 * rows of the same load.
 */
#include "intake/goods/goodsoptions.h"

#include <algorithm>

namespace kv::intake {

namespace {

QVector<OptionRow> rowsOf(const QVector<TGOOD_OP> &ops)
{
    QVector<OptionRow> rows;
    for (const TGOOD_OP &op : ops) {
        if (op.DATA_STATUS != "1")
            continue;
        rows.append({op.OPTION_NAME + QLatin1Char(':') + op.OPTION_PRICE.str() + QStringLiteral("원"),
                     op.ST_GOODS_OP_NO, op.VIEW_ORDER, op.OPTION_NAME});
    }
    // The grids sort on the view order as text ("10" before "9"); equal orders keep the list's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const OptionRow &a, const OptionRow &b) { return a.viewOrder < b.viewOrder; });
    return rows;
}

} // namespace

QString GoodsAddRequest::lineKey() const
{
    // Empty options keep their commas: goods "A1" with just option 2 set to "7" gives "A1,,7,,",
    // so a number cannot slip into another group's place.
    return goodsNo + QLatin1Char(',') + options[0] + QLatin1Char(',') + options[1] + QLatin1Char(',') + options[2] +
           QLatin1Char(',') + options[3];
}

TileClick tileClickOf(int tag, bool plusVisible)
{
    // Must come before the modulo: -10 % 10 is 0 and would pass for a click on role 0.
    if (tag < 0)
        return TileClick::None;
    switch (tag % 10) {
    case 0:
        return plusVisible ? TileClick::AddOne : TileClick::OpenOptions;
    case 1:
        return TileClick::AddOne;
    case 2:
    case 3:
    case 4:
        return TileClick::RemoveOne;
    default:
        return TileClick::None;
    }
}

void GoodsOptionChoice::load(const TGOODS_LIST &goods, const QString &priceText)
{
    m_goodsNo = goods.ST_GOODS_NO;
    m_bareName = goods.GOODS_NAME;
    m_title = goods.GOODS_NAME + QLatin1Char('(') + priceText + QStringLiteral("원) 옵션");
    m_groups = {rowsOf(goods.OP1), rowsOf(goods.OP2), rowsOf(goods.OP3), rowsOf(goods.OP4)};
    m_addOns = rowsOf(goods.ADD);
    m_chosen = {-1, -1, -1, -1};
    // With no option rows there is nothing to choose, so the buttons work at once; otherwise they
    // wait for choose.
    m_buttonsEnabled = std::all_of(m_groups.begin(), m_groups.end(), [](const auto &g) { return g.isEmpty(); });
}

void GoodsOptionChoice::clear()
{
    *this = GoodsOptionChoice();
}

void GoodsOptionChoice::choose(int k, int row)
{
    if (k < 0 || k > 3)
        return;
    const auto &rows = m_groups.at(size_t(k));
    // A row outside the group clears its choice, yet the buttons are still enabled below, which is
    // why panelButton checks the groups again.
    m_chosen[size_t(k)] = row >= 0 && row < rows.size() ? row : -1;
    m_buttonsEnabled = true;
}

QString GoodsOptionChoice::nameText() const
{
    QStringList names;
    for (size_t k = 0; k < 4; ++k)
        if (m_chosen[k] >= 0)
            names << m_groups[k].at(m_chosen[k]).name;
    if (names.isEmpty())
        return m_bareName;
    return m_bareName + QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::optional<std::array<QString, 4>> GoodsOptionChoice::chosenNumbers() const
{
    std::array<QString, 4> ops;
    for (size_t k = 0; k < 4; ++k) {
        // A group without rows leaves "" at its own index, so later groups' numbers do not move
        // up.
        if (m_groups[k].isEmpty())
            continue;
        if (m_chosen[k] < 0)
            return std::nullopt;
        ops[k] = m_groups[k].at(m_chosen[k]).opNo;
    }
    return ops;
}

std::optional<GoodsAddRequest> GoodsOptionChoice::panelButton(int mode, QString *refusal) const
{
    if (!isLoaded())
        return std::nullopt;
    for (size_t k = 0; k < 4; ++k)
        if (!m_groups[k].isEmpty() && m_chosen[k] < 0) {
            if (refusal)
                *refusal = QStringLiteral("옵션%1이 선택되지 않았습니다.").arg(k + 1);
            return std::nullopt;
        }
    GoodsAddRequest r;
    r.mode = mode;
    r.goodsNo = m_goodsNo;
    // The loop above has already returned in each case where chosenNumbers gives nullopt, so there
    // is a value to take.
    r.options = *chosenNumbers();
    return r;
}

QVector<GoodsAddRequest> GoodsOptionChoice::addOnClick(int column, int row,
                                                       const std::function<bool(const QString &)> &hasLine) const
{
    QVector<GoodsAddRequest> out;
    if (!isLoaded() || (column != 0 && column != 4) || row < 0 || row >= m_addOns.size())
        return out;
    const std::optional<std::array<QString, 4>> ops = chosenNumbers();
    if (!ops)
        return out;
    GoodsAddRequest line;
    line.goodsNo = m_goodsNo;
    line.options = *ops;
    // Without a callback the goods line counts as absent and goes out first, with the default mode
    // 0.
    if (!hasLine || !hasLine(line.lineKey()))
        out.append(line);
    GoodsAddRequest addOn = line;
    addOn.mode = column == 0 ? 1 : 0;
    addOn.addOnNo = m_addOns.at(row).opNo;
    out.append(addOn);
    return out;
}

} // namespace kv::intake
