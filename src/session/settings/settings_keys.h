#pragma once
// The table of the settings file's plain keys: section, key, default and where the running console holds
// the value. The readers and writers of settings.cpp and settings_write.cpp both work from it, so that a
// key's spelling and default are written down once.

#include <QColor>
#include <QString>

#include <span>

struct TUSER_SET;

namespace kv::settings::detail {

enum class Access
{
    ReadOnly, // the console only reads it; a hand edit takes effect at the next start
    Memory,   // its writer also puts the value into the record
    FileOnly, // its writer changes only the file (or a window holds the value)
};

struct KeySpec
{
    const char *section;
    const char *key;
    const char *defaultText;
    Access access;
    // Puts a value read from the file (or written) into its record; null where a window holds the value
    // or the start-up reads it in a form of its own.
    void (*apply)(const QString &text, const QString &defaultText);
};

struct ColourSpec
{
    const char *key; // section User
    const char *defaultText;
    QColor TUSER_SET::*field;
};

std::span<const KeySpec> keyTable();
std::span<const ColourSpec> colourTable();

const KeySpec *findKey(const QString &section, const QString &key);
const ColourSpec *findColour(const QString &key);

// A number written as decimal text; anything else gives the default's number.
int toNumber(const QString &text, const QString &defaultText);

// A section or key name of the table as text.
inline QString L(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace kv::settings::detail
