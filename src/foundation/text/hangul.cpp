#include "hangul.h"

#include "strutil.h"

#include <array>
#include <iterator>

namespace {

constexpr char16_t firstSyllable = 0xAC00;
constexpr char16_t lastSyllable = 0xD7A3;
// 21 vowels x 28 finals share one initial.
constexpr int syllablesPerInitial = 588;
// The 19 initials in the order of the Unicode syllable composition.
constexpr char16_t initials[] = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
static_assert(sizeof(initials) / sizeof(initials[0]) == 20);

bool isSyllable(QChar c)
{
    return c.unicode() >= firstSyllable && c.unicode() <= lastSyllable;
}

QChar initialOf(QChar syllable)
{
    return QChar(initials[(syllable.unicode() - firstSyllable) / syllablesPerInitial]);
}

} // namespace

QString DivHan2(const QString &text)
{
    QString result = kv::trimBlanks(text);
    for (QChar &c : result) {
        if (isSyllable(c))
            c = initialOf(c);
    }
    return result;
}

QString func_FirstHanInitial(const QString &text)
{
    if (text.isEmpty() || !isSyllable(text.at(0)))
        return {};
    // The initials are few: one shared text each, made once.
    static const auto texts = [] {
        std::array<QString, std::size(initials) - 1> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = QString(QChar(initials[i]));
        return t;
    }();
    return texts[size_t((text.at(0).unicode() - firstSyllable) / syllablesPerInitial)];
}
