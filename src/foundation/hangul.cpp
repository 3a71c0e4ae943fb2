/*
 * Reduces Hangul syllables to their initial consonants by arithmetic on their code points, for a
 * whole trimmed text or just its first character.
 */
#include "hangul.h"

#include "strutil.h"

namespace {

constexpr char16_t firstSyllable = 0xAC00;
constexpr char16_t lastSyllable = 0xD7A3;
// 21 vowels x 28 finals share one initial.
constexpr int syllablesPerInitial = 588;
// The 19 initials in the order of the Unicode syllable composition.
constexpr char16_t initials[] = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
// 19 initials plus the terminating zero.
static_assert(sizeof(initials) / sizeof(initials[0]) == 20);

bool isSyllable(QChar c)
{
    return c.unicode() >= firstSyllable && c.unicode() <= lastSyllable;
}

// Needs a character that passed isSyllable. For 한 (0xD55C) the offset is 10588, and 10588 / 588 =
// 18 picks ㅎ.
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
    return QString(initialOf(text.at(0)));
}
