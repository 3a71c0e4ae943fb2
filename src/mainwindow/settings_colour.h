#pragma once
// Colours as the settings file keeps them: a colour name such as "clWhite" for the named colours, otherwise
// "$" and eight hexadecimal digits 00BBGGRR (blue, green, red). Decimal numbers and the system colour names
// ("clWindow", "clBtnFace", ...) are read as well.

#include <QColor>
#include <QString>

#include <optional>

namespace kv {

class IniFile;

// The colour a text names, or nothing for a text that names no colour ("clNone", garbage, a number whose
// high byte is not a colour kind).
std::optional<QColor> colourFromText(const QString &text);

// The text the settings file stores for a colour: its name when it has one, else "$00BBGGRR".
QString colourToText(const QColor &colour);

// The system's window background colour (what a colour key gives when there is no settings file at all).
QColor windowColour();

// A colour key: the key's colour, the default's when the key is missing or names no colour, and the
// window colour when the file does not exist.
QColor readIniColour(const IniFile &ini, const QString &section, const QString &key, const QString &defaultText);

} // namespace kv
