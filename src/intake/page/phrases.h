#pragma once
// The remark phrases of the intake page: the fixed phrase menu, the user's five own phrases (section
// "User", keys "Msg1" to "Msg5" of the settings file) and how a chosen phrase goes in front of a remark.

#include <QString>
#include <QStringList>

#include <array>

namespace kv::intake {

// The fixed phrases of the menu, in menu order.
const QStringList &fixedPhrases();
// "★" phrase "★" in front of the old text (a phrase chosen twice stands there twice).
QString prependPhrase(const QString &oldText, const QString &phrase);
// Whether the separator before the user's items shows: the five texts joined and trimmed are not empty.
bool userPhrasesShown(const std::array<QString, 5> &phrases);

// The user's phrases of the session (USER_SET.Msg1 .. Msg5).
std::array<QString, 5> userPhrases();
// Keeps the five phrases in USER_SET and writes each to the settings file at once.
void storeUserPhrases(const std::array<QString, 5> &phrases);

} // namespace kv::intake
