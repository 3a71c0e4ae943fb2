#pragma once
// Initial consonants (choseong) of Hangul syllables, for searching lists by typed initials: 'ㅅㅇ' finds
// '서울'. The hidden search columns of the order lists hold the initials of whole addresses; goods and
// frequent places are grouped by the initial of their first syllable.

#include <QString>

// The text without leading and trailing blanks, each Hangul syllable replaced by its initial consonant
// letter; everything else (jamo, Latin letters, digits, blanks, punctuation) is kept.
QString DivHan2(const QString &text);

// The initial consonant letter of the text's first character; empty when that is not a Hangul syllable.
QString func_FirstHanInitial(const QString &text);
