/*
 * Prepares the texts the line editor opens with and checks edited texts against the byte limits.
 * Both functions work on plain values, so the panel itself has to apply the result.
 */
#include "intake/page/lineeditor.h"

namespace kv::intake {

LineEditOpening lineEditOpening(const BasketLine &line, int siblingIndex)
{
    LineEditOpening o;
    if (line.ownName.isEmpty()) {
        o.goodsName = line.name;
        o.caption = QStringLiteral("추가상품");
    } else {
        o.goodsName = line.ownName;
        o.caption = QStringLiteral("상품명");
    }
    for (size_t k = 0; k < 4; ++k) {
        o.optionNames[k] = line.options[k].name;
        o.optionEnabled[k] = !line.options[k].name.isEmpty();
    }
    o.gridRow = QString::number(siblingIndex);
    return o;
}

std::optional<LineEditRefusal> lineEditRefusal(const QString &goodsName, const std::array<QString, 4> &optionNames)
{
    // Length is counted in UTF-8 bytes, where a Hangul syllable takes three: 100 syllables just
    // fit the 300-byte name, 33 fit an option.
    const auto bytes = [](const QString &s) { return s.trimmed().toUtf8().size(); };
    if (bytes(goodsName) > kLineEditNameBytes)
        return LineEditRefusal{0, QStringLiteral("상품명 글자수를 줄여주세요")};
    if (bytes(optionNames[0]) > kLineEditOptionBytes)
        return LineEditRefusal{1, QStringLiteral("옵션명1 글자수를 줄여주세요")};
    for (int k = 1; k < 4; ++k)
        if (bytes(optionNames[size_t(k)]) > kLineEditOptionBytes)
            return LineEditRefusal{k + 1, QStringLiteral("옵션명%1 줄여주세요").arg(k + 1)};
    return std::nullopt;
}

} // namespace kv::intake
