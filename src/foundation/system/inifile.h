#pragma once
// A small INI file of our own, shaped like the Windows profile files the console has always kept:
// - section and key names are compared without regard to case ("USER" and "User" are one section);
// - the file is code page 949 text with CR LF line ends;
// - a value is the text after the first '=' with surrounding blanks removed, taken verbatim otherwise:
//   no quoting, no escaping, commas are ordinary characters;
// - sections and keys keep their order, and lines the reader does not understand (comments, lines
//   without '=', keys before the first section) are kept as they are when the file is rewritten;
// - every write rewrites the file at once, so the next read, through this object or any other over the
//   same path, sees it;
// - a missing file reads as empty (every read gives the caller's default) and is created by the first
//   write; a file that exists but cannot be read also gives every default and is never overwritten.
// Failures are logged (an unreadable file once), never shown. GUI thread only: reads refresh a cache.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv {

class IniFile
{
public:
    enum class State
    {
        Missing,
        Loaded,
        Unreadable
    };

    // Files larger than this are taken as unreadable rather than loaded whole.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;

    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }
    // Whether the file is on disk now.
    bool exists() const;
    // The state after looking at the file again.
    State state() const;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // A decimal integer (surrounding blanks allowed); anything else, or a number outside 32 bits, gives the
    // default.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    // "0" is false, any other integer true; a value that is not an integer gives the default.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    // The writers return false when nothing was written: an unreadable file, a name that cannot be stored
    // in an INI line, or a failed save. Line breaks inside a value are stored as blanks so that a value can
    // never add lines of its own to the file.
    bool WriteString(const QString &section, const QString &ident, const QString &value);
    bool WriteInteger(const QString &section, const QString &ident, int value);
    bool WriteBool(const QString &section, const QString &ident, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    // Removes every line of the section (all its spellings) including its header.
    bool EraseSection(const QString &section);
    bool DeleteKey(const QString &section, const QString &ident);

    // The key names of the section in file order, each once.
    QStringList ReadSection(const QString &section) const;
    // The section names in file order, each once, spelt as they first appear.
    QStringList ReadSections() const;
    // The section's lines as "key=value", one per key, in file order.
    QStringList ReadSectionValues(const QString &section) const;

private:
    struct Line
    {
        enum Kind
        {
            Other,
            Header,
            Entry
        };
        QByteArray raw; // the bytes as they stand in the file, without the line end
        Kind kind = Other;
        QString name;  // section name of a header, key of an entry
        QString value; // value of an entry
    };

    static Line parseLine(const QByteArray &raw);
    static bool validSectionName(const QString &name);
    static bool validKeyName(const QString &name);

    void refresh() const;
    bool load() const;
    bool save(const std::vector<Line> &lines);
    // Index of the entry line of the key, or -1; searches every spelling of the section.
    int findEntry(const QString &section, const QString &ident) const;
    bool isSection(const Line &line, const QString &section) const;
    // Removes the lines of every spelling of the section for which doomed is true; the header line too
    // when doomed says so.
    bool removeLines(const QString &section, const std::function<bool(const Line &)> &doomed);

    QString m_fileName;
    QString m_absolutePath;

    mutable std::vector<Line> m_lines;
    mutable State m_state = State::Missing;
    mutable bool m_loadedOnce = false;
    mutable qint64 m_size = -1;
    mutable QDateTime m_modified;
    mutable quint64 m_generation = 0;
};

} // namespace kv

// The console's settings file, open for the whole run: created over the settings file's path by the main
// window's creation and freed by its destruction; nullptr outside that time.
extern kv::IniFile *go_IniFile;
