#pragma once
// The goods line editor without its panel: what the panel shows for a basket line, and which text (if any)
// is too long to be applied.

#include "intake/goods/basket.h"

#include <QString>

#include <array>
#include <optional>

namespace kv::intake {

constexpr int kLineEditNameBytes = 300;   // goods name, in UTF-8 bytes after trimming
constexpr int kLineEditOptionBytes = 100; // each option name

// What the panel shows when it opens on a line.
struct LineEditOpening
{
    QString goodsName;                  // the goods' own name; the displayed name on an add-on line
    QString caption;                    // "상품명", or "추가상품" for a line without an own name
    std::array<QString, 4> optionNames; // empty where the line has no option name
    std::array<bool, 4> optionEnabled{};
    QString gridRow; // the line's index among its siblings
};
LineEditOpening lineEditOpening(const BasketLine &line, int siblingIndex);

// The first text that is too long: its field (0 the goods name, 1 to 4 the options) and the message
// (kind "I").
struct LineEditRefusal
{
    int field = 0;
    QString message;
};
std::optional<LineEditRefusal> lineEditRefusal(const QString &goodsName, const std::array<QString, 4> &optionNames);

} // namespace kv::intake
