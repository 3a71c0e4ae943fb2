#pragma once
// The goods options panel without its window: the option groups and add-ons of one goods item, the choice
// made in each group, the name field's text, and what "+", "-" and an add-on click hand to the basket's
// add routine. The page and the menu popup bind their panel to this class; the menu-board tile click rule
// is here too.

#include "foundation/records/records_goods.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace kv::intake {

// One add or remove for the basket's add routine.
struct GoodsAddRequest
{
    int mode = 0; // 0 one unit more, 1 one unit less
    QString goodsNo;
    std::array<QString, 4> options; // option numbers of groups 1 to 4, "" for none
    QString addOnNo;                // "" for the goods line itself
    // The goods line's key: goods number and the four option numbers joined by ",".
    QString lineKey() const;
    bool operator==(const GoodsAddRequest &o) const = default;
};

// What a click on a menu-board tile part does, by the part's tag (10 x position + role).
enum class TileClick
{
    None,
    AddOne,      // one unit of the bare goods
    RemoveOne,   // one unit less of the bare goods
    OpenOptions, // the options panel for the goods
};
TileClick tileClickOf(int tag, bool plusVisible);

// A row of an option grid or of the add-on grid.
struct OptionRow
{
    QString text; // OPTION_NAME + ":" + OPTION_PRICE + "원"
    QString opNo;
    QString viewOrder;
    QString name;
};

class GoodsOptionChoice
{
public:
    // Fills the panel for a goods item; the price text is the one func_GoodsPrice gives for the order kind.
    // Rows are the entries in use (DATA_STATUS "1"), sorted on VIEW_ORDER as text; nothing is chosen.
    void load(const TGOODS_LIST &goods, const QString &priceText);
    void clear();

    bool isLoaded() const { return !m_goodsNo.isEmpty(); }
    QString goodsNo() const { return m_goodsNo; }
    // "짜장면(8000원) 옵션".
    QString title() const { return m_title; }
    QString bareName() const { return m_bareName; }
    // Group k (0 to 3) and the add-ons.
    const QVector<OptionRow> &options(int k) const { return m_groups.at(size_t(k)); }
    const QVector<OptionRow> &addOns() const { return m_addOns; }

    // A click on row of group k makes it that group's one choice; -1 is no choice.
    void choose(int k, int row);
    int chosen(int k) const { return m_chosen.at(size_t(k)); }
    // The name field: the bare name, then "(" the chosen option names joined by "," ")" when any.
    QString nameText() const;
    // "+" and "-" are enabled when no group has rows, or from the first option click on.
    bool buttonsEnabled() const { return m_buttonsEnabled; }

    // "+" (mode 0) or "-" (mode 1): the request, or the message of the first group with rows but no choice
    // ("옵션2이 선택되지 않았습니다.").
    std::optional<GoodsAddRequest> panelButton(int mode, QString *refusal) const;
    // A click on the add-on grid (column 0 "-", 4 "+"): the requests to send in order; the goods line is
    // added first when the basket has no line of its key (hasLine answers by key). Nothing for another
    // column, no add-on row, or a group with rows but no choice.
    QVector<GoodsAddRequest> addOnClick(int column, int row, const std::function<bool(const QString &)> &hasLine) const;

private:
    std::optional<std::array<QString, 4>> chosenNumbers() const;

    QString m_goodsNo, m_title, m_bareName;
    std::array<QVector<OptionRow>, 4> m_groups;
    QVector<OptionRow> m_addOns;
    std::array<int, 4> m_chosen{-1, -1, -1, -1};
    bool m_buttonsEnabled = false;
};

} // namespace kv::intake
