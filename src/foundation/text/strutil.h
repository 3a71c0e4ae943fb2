#pragma once
// Small text and number routines every window uses: splitting reply values at the parameter separator,
// escaping request values and grid cells, padding receipt columns by code page 949 byte length, simple
// choices, amounts, byte budgets, the password character rule and a line-breaking base64 encoder.
// Stateless free functions. Texts that the receipt code counts in bytes stay QString here; the byte
// counts are taken in code page 949 (a Hangul syllable is two bytes) unless a routine says UTF-8.

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// --- Splitting ---------------------------------------------------------------------------------------

// Pieces of text at every occurrence of the one-character delimiter, in order, empty pieces kept
// ("A|B|" gives "A", "B", ""; "" gives one empty piece). An empty or longer delimiter gives no pieces.
QStringList func_SplitText(const QString &delimiter, const QString &text);

// The same pieces into list, which is cleared first. An empty delimiter leaves list untouched.
void proc_SplitTextTo(const QString &delimiter, const QString &text, QStringList &list);

// Unescapes a reply value (func_UnescapeJsonValue), then splits it like func_SplitText.
QStringList func_SplitUnescape(const QString &delimiter, const QString &text);

// Clears list; false when text or delimiter is blank. Otherwise drops every blank from text and adds the
// pieces between delimiters, plus the rest after the last one unless text ends with the delimiter.
bool func_SplitNoSpace(const QString &text, const QString &delimiter, QStringList &list);

// 1-based position of sub in text with every blank removed from both; 0 when absent or sub is empty.
int func_PosNoSpace(const QString &sub, const QString &text);

// --- Escaping ----------------------------------------------------------------------------------------

// Request values: '"' -> "&quot;", '\' -> "&#92;".
QString func_EscapeJsonValue(const QString &text);
// Reply values: "&quot;" -> '"', "&#92;" -> '\'.
QString func_UnescapeJsonValue(const QString &text);
// Grid cells of the intake windows: '&' -> "&&", '<' -> "&lt;", '>' -> "&gt;", '\'' -> "&apos;",
// '"' -> "&quot;", in that order.
QString func_EscapeHtml(const QString &text);
// Drops \ / : * ? < > | and '"'; '[' becomes '(' and ']' becomes ')'.
QString func_SafeFileName(const QString &text);

// --- Padding by code page 949 byte length (receipt columns) ------------------------------------------

// pad repeated (length - bytes of text) times, then text. Never cuts.
QString func_PadLeft(const QString &text, const QString &pad, int length);
// text without leading/trailing blanks, then pad appended while shorter than length bytes. Never cuts;
// a two-byte pad can end one byte past length.
QString func_PadRight(const QString &text, int length, QChar pad);

// --- Choices and comparisons -------------------------------------------------------------------------

QString func_IfThenStr(bool condition, const QString &whenTrue, const QString &whenFalse);
double func_IfThenFloat(bool condition, double whenTrue, double whenFalse);
int func_IfThenInt(bool condition, int whenTrue, int whenFalse);
// Exact, case-sensitive equality.
bool func_StrEquals(const QString &text, const QString &value);
// text when not empty, else the default.
QString func_Nvl(const QString &text, const QString &defaultText);

// --- Numbers -----------------------------------------------------------------------------------------

// text read as a decimal number (0 when it is not one), rounded to a whole number and shown with
// thousands separators: "1234567" -> "1,234,567", "-5000" -> "-5,000".
QString func_FormatAmount(const QString &text);
// text read as a whole amount: thousands separators allowed, decimals rounded half away from zero; none for
// a text that is no number, "nan", "inf" or beyond 64 bits. "12,500" -> 12500, "2.5" -> 3.
std::optional<qint64> func_WholeAmount(const QString &text);
// Ceiling: 2.0 -> 2, 2.01 -> 3, -2.5 -> -2.
int func_RoundUp(long double value);

// --- Other texts -------------------------------------------------------------------------------------

// text itself when its UTF-8 form is at most maxBytes long, else its longest leading part that is,
// cut between characters.
QString func_CutByByteLen(const QString &text, int maxBytes);
// Seven "0"/"1" flags, Sunday first, to " 일 월 ..." words; no flag set gives the whole week.
QString func_WeekFlagsToText(const QString &flags);
// True when at least three of: punctuation, a-z, A-Z, 0-9 occur.
bool func_CheckPwChars(const QString &password);
// The standard base64 alphabet letter for index 0-63; a blank for any other index.
QChar func_Base64Char(int index);
// Base64 of the text's character codes (taken as bytes), CR LF after every 72 output characters and
// after a padded final group.
QString func_EncodeBase64Lines(const QString &text);

namespace kv {

// Drops blanks and control characters (everything up to U+0020) at both ends.
QString trimBlanks(const QString &text);

} // namespace kv
