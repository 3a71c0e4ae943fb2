/*
 * Reads and edits INI files held as a list of lines in code page 949, so that comments, blank
 * lines and order outlive an edit. Reads and edits first call refresh(), which loads the file
 * again only when it or the shared write counter has changed. An edit works on a copy of the
 * lines, and save() adopts that copy once the file is written, so a failed write leaves memory as
 * it was. Edits are refused while the file exists but cannot be read, as its content would
 * otherwise be replaced by an empty list.
 */
#include "inifile.h"

#include "foundation/text/cp949.h"
#include "log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>

kv::IniFile *go_IniFile = nullptr;

namespace kv {

namespace {

// Every IniFile over one path shares a write counter, so an object notices a write made through another
// object at once, even when the file's time stamp cannot tell the two versions apart.
QMutex &generationMutex()
{
    static QMutex m;
    return m;
}

// Keyed by the cleaned absolute path, so objects opened through different relative spellings of
// one path share a counter.
QHash<QString, quint64> &generations()
{
    static QHash<QString, quint64> h;
    return h;
}

quint64 generationOf(const QString &path)
{
    QMutexLocker lock(&generationMutex());
    return generations().value(path, 0);
}

// A new path starts at 0, so its first write gives 1. Any difference from the number an object
// remembers makes its next refresh() load the file.
quint64 bumpGeneration(const QString &path)
{
    QMutexLocker lock(&generationMutex());
    return ++generations()[path];
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Removes spaces and tabs at both ends; other white space (such as the ideographic space) is content.
QString trimIniBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A name survives the file only when the code page can hold every character of it.
bool storable(const QString &name)
{
    return cp949::decode(cp949::encode(name)) == name;
}

bool containsLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// The pair is replaced first, so that "a\r\nb" becomes "a b" with one blank and not two.
QString withoutLineBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Splits the file into lines without their line ends. A file saved by an editor in UTF-8 or UTF-16 with a
// byte-order mark is taken in that encoding and held as code page 949 from then on.
QList<QByteArray> splitLines(const QByteArray &data)
{
    QByteArray bytes = data;
    bool recode = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        recode = true;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.at(0) == '\xFF';
        bytes.remove(0, 2);
        // UTF-16 has to be decoded before the split, because the byte of a line feed can also be
        // half of another character. In UTF-8 that byte stands for a line feed alone.
        const QString text = QStringDecoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE).decode(bytes);
        bytes = text.toUtf8();
        recode = true;
    }

    QList<QByteArray> lines = bytes.split('\n');
    // split() leaves an empty last piece after a closing line feed: "a\nb\n" gives "a", "b" and
    // "". Kept, it would add a blank line to the file at each save.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (recode)
            line = cp949::encode(QStringDecoder(QStringDecoder::Utf8).decode(line));
    }
    return lines;
}

} // namespace

// Nothing is read here; the first call that needs the lines loads them. The file is opened by
// m_fileName as given, while m_absolutePath is the key of the shared write counter.
IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName), m_absolutePath(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()))
{
}

bool IniFile::exists() const
{
    const QFileInfo fi(m_fileName);
    return fi.exists() && fi.isFile();
}

IniFile::State IniFile::state() const
{
    refresh();
    return m_state;
}

// Splits at the first "=", so "A = b=c" gives the name "A" and the value "b=c". A comment, a blank
// line or text without a key comes back with nothing but its raw bytes, which save() still writes
// out.
IniFile::Line IniFile::parseLine(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const QString text = cp949::decode(raw);
    const QString trimmed = trimIniBlanks(text);
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        line.kind = Line::Header;
        // Text after the bracket is ignored: in "[Main] x" the "]" is at 5, so four characters
        // from 1 give "Main". Without a "]" the rest of the line is the name.
        line.name = trimIniBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
        return line;
    }
    if (trimmed.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const QString key = trimIniBlanks(text.left(eq));
    if (key.isEmpty())
        return line;
    line.kind = Line::Entry;
    line.name = key;
    line.value = trimIniBlanks(text.mid(eq + 1));
    return line;
}

// A "]" inside the name would end the header early at the next reading, and a line break would
// split it in two.
bool IniFile::validSectionName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char(']')) && !containsLineBreak(name) && storable(name);
}

// Refuses names that parseLine() would read back as something else: "=" would cut the name short,
// a leading "[" would make a header and a leading ";" a comment.
bool IniFile::validKeyName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !containsLineBreak(name) &&
           !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';')) && storable(name);
}

void IniFile::refresh() const
{
    const quint64 generation = generationOf(m_absolutePath);
    // The loaded lines are kept when the counter is unchanged and the file is either still missing
    // or has the same size and time. An unreadable file is tried again at each call, so it comes
    // into use as soon as it can be opened.
    if (m_loadedOnce && m_state != State::Unreadable && generation == m_generation) {
        const QFileInfo fi(m_fileName);
        if (m_state == State::Missing && !fi.exists())
            return;
        if (m_state == State::Loaded && fi.exists() && fi.size() == m_size && fi.lastModified() == m_modified)
            return;
    }
    // Remembered before load() changes the state, so that a row of failures is logged once and not
    // at every read.
    const bool wasUnreadable = m_loadedOnce && m_state == State::Unreadable;
    // This number was taken before the load. If another object writes in the meantime, the counter
    // moves past it and the next refresh() loads again.
    m_generation = generation;
    m_loadedOnce = true;
    if (!load() && !wasUnreadable)
        proc_WriteLog(QStringLiteral("IniFile: cannot read ") + m_fileName + QStringLiteral("; defaults are used"));
}

bool IniFile::load() const
{
    // The old lines go first, so after a failure the readers find nothing and return their
    // defaults. A missing file counts as success: it reads as empty, and the first write creates
    // it.
    m_lines.clear();
    m_size = -1;
    m_modified = QDateTime();
    const QFileInfo fi(m_fileName);
    if (!fi.exists()) {
        m_state = State::Missing;
        return true;
    }
    // Set ahead of the checks, so that each early return below leaves this state behind.
    m_state = State::Unreadable;
    if (!fi.isFile() || fi.size() > maxFileSize)
        return false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Asks for one byte over the limit, so that a file which grew after the size check is refused
    // instead of being cut off unnoticed.
    const QByteArray data = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError || data.size() > maxFileSize)
        return false;

    const QList<QByteArray> raws = splitLines(data);
    m_lines.reserve(static_cast<size_t>(raws.size()));
    for (const QByteArray &raw : raws)
        m_lines.push_back(parseLine(raw));
    // QFileInfo caches, so this is the size seen by the check before the reading; a file that grew
    // since then differs at the next refresh().
    m_size = fi.size();
    m_modified = fi.lastModified();
    m_state = State::Loaded;
    return true;
}

// Writes the raw bytes of each line, so untouched lines keep their spacing and spelling. Line ends
// become CR LF throughout, even if the file had bare line feeds.
bool IniFile::save(const std::vector<Line> &lines)
{
    QByteArray data;
    for (const Line &line : lines) {
        data += line.raw;
        data += "\r\n";
    }
    QSaveFile file(m_fileName);
    // QSaveFile normally writes a temporary file and puts it in place at commit(). Where the
    // folder allows no new file, this lets it write into the file itself, at the price of that
    // all-or-nothing replacement.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        proc_WriteLog(QStringLiteral("IniFile: cannot write ") + m_fileName + QStringLiteral(": ") +
                      file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        proc_WriteLog(QStringLiteral("IniFile: cannot write ") + m_fileName + QStringLiteral(": ") +
                      file.errorString());
        return false;
    }

    // Comes after the commit, so the counter moves only for a write that took place. Other objects
    // on this path then reload, while this one takes over the lines and the new size and time and
    // needs no reading of its own.
    m_generation = bumpGeneration(m_absolutePath);
    m_lines = lines;
    const QFileInfo fi(m_fileName);
    m_size = fi.size();
    m_modified = fi.lastModified();
    m_state = State::Loaded;
    m_loadedOnce = true;
    return true;
}

bool IniFile::isSection(const Line &line, const QString &section) const
{
    return !section.isEmpty() && line.kind == Line::Header && sameName(line.name, section);
}

// Returns the index of the first match, or -1. Several sections of the same name are searched as
// if joined, because inside turns on again at each matching header. Callers refresh and trim the
// names beforehand.
int IniFile::findEntry(const QString &section, const QString &ident) const
{
    if (section.isEmpty() || ident.isEmpty())
        return -1;
    bool inside = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Header)
            inside = isSection(line, section);
        else if (inside && line.kind == Line::Entry && sameName(line.name, ident))
            return static_cast<int>(i);
    }
    return -1;
}

QString IniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    refresh();
    const int i = findEntry(trimIniBlanks(section), trimIniBlanks(ident));
    return i < 0 ? defaultValue : m_lines[static_cast<size_t>(i)].value;
}

// The whole text must be a decimal number that fits an int: "12px", "0x1F", an empty value and
// 3000000000 all give the default.
int IniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    const QString text = trimIniBlanks(ReadString(section, ident, QString()));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

// Any integer other than 0 is true. A word such as "true" is no integer and gives the default.
bool IniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    const QString sec = trimIniBlanks(section);
    const QString key = trimIniBlanks(ident);
    if (!validSectionName(sec) || !validKeyName(key)) {
        proc_WriteLog(QStringLiteral("IniFile: refused a key that cannot be stored: [") + sec + QStringLiteral("] ") +
                      key);
        return false;
    }
    refresh();
    if (m_state == State::Unreadable)
        return false;

    const QString val = withoutLineBreaks(value);
    std::vector<Line> lines = m_lines;
    const int found = findEntry(sec, key);
    if (found >= 0) {
        Line &line = lines[static_cast<size_t>(found)];
        // Keeps the name as the file spells it: with "Port=80" in the file, writing 80 to "port"
        // yields the same bytes and the file is not touched. "Port = 80" would be rewritten
        // without the blanks.
        const QByteArray raw = cp949::encode(line.name + QLatin1Char('=') + val);
        if (raw == line.raw)
            return true;
        // Parsed back from the encoded bytes, so that memory holds what a later reading would
        // give, for example without blanks around the value.
        line = parseLine(raw);
        return save(lines);
    }

    const Line entry = parseLine(cp949::encode(key + QLatin1Char('=') + val));
    // A new key goes after the last key of the section's first occurrence (right after its header when it
    // has none); a new section goes at the end of the file.
    size_t insertAt = lines.size();
    // For the lines "[A]", "x=1", "; note", "[B]" a new key in A moves insertAt to 1 and then to
    // 2, so it lands before the note. The search stops at "[B]".
    bool inside = false;
    bool seen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (line.kind == Line::Header) {
            if (inside)
                break;
            if (!seen && isSection(line, sec)) {
                inside = seen = true;
                insertAt = i + 1;
            }
        } else if (inside && line.kind == Line::Entry) {
            insertAt = i + 1;
        }
    }
    if (!seen) {
        Line header = parseLine(cp949::encode(QLatin1Char('[') + sec + QLatin1Char(']')));
        lines.push_back(header);
        lines.push_back(entry);
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    }
    return save(lines);
}

bool IniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    return WriteString(section, ident, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    return WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString &section) const
{
    refresh();
    const QString sec = trimIniBlanks(section);
    for (const Line &line : m_lines)
        if (isSection(line, sec))
            return true;
    return false;
}

bool IniFile::ValueExists(const QString &section, const QString &ident) const
{
    refresh();
    return findEntry(trimIniBlanks(section), trimIniBlanks(ident)) >= 0;
}

// The condition accepts any line and the header already counts as inside, so the header, its keys
// and its comments go, in each section of that name.
bool IniFile::EraseSection(const QString &section)
{
    const QString sec = trimIniBlanks(section);
    return removeLines(sec, [](const Line &) { return true; });
}

// Removes duplicates of the key as well; otherwise the next one in the file would show up at the
// following read.
bool IniFile::DeleteKey(const QString &section, const QString &ident)
{
    const QString key = trimIniBlanks(ident);
    return removeLines(trimIniBlanks(section),
                       [&key](const Line &line) { return line.kind == Line::Entry && sameName(line.name, key); });
}

// When nothing matches, the result is true and the file is not written, so removing an absent key
// or section counts as success.
bool IniFile::removeLines(const QString &section, const std::function<bool(const Line &)> &doomed)
{
    refresh();
    if (m_state == State::Unreadable)
        return false;
    std::vector<Line> lines;
    lines.reserve(m_lines.size());
    bool inside = false;
    bool changed = false;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Header)
            inside = isSection(line, section);
        if (inside && doomed(line))
            changed = true;
        else
            lines.push_back(line);
    }
    return !changed || save(lines);
}

// Of keys that differ only in case the first is listed, which is the one ReadString() finds.
QStringList IniFile::ReadSection(const QString &section) const
{
    refresh();
    const QString sec = trimIniBlanks(section);
    QStringList keys;
    bool inside = false;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Header)
            inside = isSection(line, sec);
        else if (inside && line.kind == Line::Entry && !keys.contains(line.name, Qt::CaseInsensitive))
            keys.append(line.name);
    }
    return keys;
}

// Headers with an empty name are left out, as isSection() matches none of them. Repeated names
// appear once, in their first spelling.
QStringList IniFile::ReadSections() const
{
    refresh();
    QStringList names;
    for (const Line &line : m_lines)
        if (line.kind == Line::Header && !line.name.isEmpty() && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

// keys is there to recognise duplicates: "Port=1" followed by "port=2" gives just "Port=1".
QStringList IniFile::ReadSectionValues(const QString &section) const
{
    refresh();
    const QString sec = trimIniBlanks(section);
    QStringList keys;
    QStringList values;
    bool inside = false;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Header) {
            inside = isSection(line, sec);
        } else if (inside && line.kind == Line::Entry && !keys.contains(line.name, Qt::CaseInsensitive)) {
            keys.append(line.name);
            values.append(line.name + QLatin1Char('=') + line.value);
        }
    }
    return values;
}

} // namespace kv
