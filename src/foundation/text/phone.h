#pragma once
// Korean phone numbers and customer names for display. Numbers come from the server, caller-ID sources
// and the keyboard with or without dashes, blanks and parentheses; they are regrouped with dashes by
// their digit count (Seoul's "02" is the one two-digit area code) and, when the user's privacy setting
// asks for it, the middle group is masked. Pure functions.

#include <QString>

// Regroups an ordinary number (up to 12 digits) after dropping "-", blanks and parentheses; mask 1 hides
// the middle group unless the number is a "050" virtual number. Four characters, or thirteen and more,
// come back exactly as given.
QString func_FormatTelNo(const QString &number, int mask);

// Regroups a long number (11 to 16 digits); mask 1 shows the first three digits, "-****-" and the rest
// from the eighth digit on, whatever the length.
QString func_FormatTelNoLong(const QString &number, int mask);

// A three-character name with mask 1 becomes its first two characters and "*"; others are unchanged.
QString func_MaskName(const QString &name, int mask);

// The text with every "-" removed.
QString func_RemoveDash(const QString &text);

// Only the characters '0' to '9' of text (full-width digits are dropped as well).
QString func_DigitsOnly(const QString &text);
