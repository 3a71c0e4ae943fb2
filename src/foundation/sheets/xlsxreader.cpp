#include "foundation/sheets/xlsxreader.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv::sheet {

namespace {

constexpr int kMaxRefRow = 1048576;
constexpr int kMaxRefColumn = 16384;

quint32 le16(const QByteArray &b, qint64 at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8);
}

quint32 le32(const QByteArray &b, qint64 at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

struct Entry
{
    quint32 method = 0;
    quint32 packedSize = 0;
    quint32 localOffset = 0;
};

// The central directory of a zip archive: part names to their entries. False when the bytes are no archive.
bool readDirectory(const QByteArray &zip, QHash<QString, Entry> *entries)
{
    const qint64 size = zip.size();
    if (size < 22)
        return false;
    // The end record sits in the last 22 bytes plus a comment of at most 65535 bytes.
    qint64 end = -1;
    for (qint64 at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (le32(zip, at) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return false;
    const quint32 count = le16(zip, end + 10);
    const qint64 dirSize = le32(zip, end + 12);
    qint64 at = le32(zip, end + 16);
    if (at + dirSize > end)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > end || le32(zip, at) != 0x02014b50u)
            return false;
        Entry entry;
        entry.method = le16(zip, at + 10);
        entry.packedSize = le32(zip, at + 20);
        const qint64 nameLen = le16(zip, at + 28);
        const qint64 extraLen = le16(zip, at + 30);
        const qint64 commentLen = le16(zip, at + 32);
        entry.localOffset = le32(zip, at + 42);
        if (at + 46 + nameLen > end)
            return false;
        const QString name = QString::fromUtf8(zip.constData() + at + 46, nameLen);
        entries->insert(name, entry);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

enum class PartRead
{
    Ok,
    Missing,
    Broken,
    TooLarge
};

// One part inflated, never more than limit bytes whatever the archive claims.
PartRead readPart(const QByteArray &zip, const QHash<QString, Entry> &entries, const QString &name, qint64 limit,
                  QByteArray *out)
{
    const auto it = entries.constFind(name);
    if (it == entries.constEnd())
        return PartRead::Missing;
    const Entry &entry = *it;
    const qint64 local = entry.localOffset;
    if (local + 30 > zip.size() || le32(zip, local) != 0x04034b50u)
        return PartRead::Broken;
    const qint64 data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
    if (data > zip.size() || qint64(entry.packedSize) > zip.size() - data)
        return PartRead::Broken;
    const char *packed = zip.constData() + data;
    out->clear();
    if (entry.method == 0) {
        if (entry.packedSize > limit)
            return PartRead::TooLarge;
        // A stored part is read where it lies: the archive outlives every part read from it, and a copy
        // would hold a stored workbook twice.
        *out = QByteArray::fromRawData(packed, entry.packedSize);
        return PartRead::Ok;
    }
    if (entry.method != 8)
        return PartRead::Broken;

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return PartRead::Broken;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed));
    stream.avail_in = entry.packedSize;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    PartRead result = PartRead::Ok;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = chunk.size() - qint64(stream.avail_out);
        if (out->size() + produced > limit) {
            result = PartRead::TooLarge;
            break;
        }
        out->append(chunk.constData(), produced);
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK || (produced == 0 && stream.avail_in == 0)) {
            result = PartRead::Broken;
            break;
        }
    }
    inflateEnd(&stream);
    if (result != PartRead::Ok)
        out->clear();
    return result;
}

// The text of an <si> or <is> element: its own <t> and the <t> of its runs, without phonetic runs.
QString readRichText(QXmlStreamReader &xml)
{
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

// The shared strings that the sheet's cells use, by index. Only those are kept, and the reading stops
// after the last of them: a part of millions of (empty) strings costs a pass over its bytes, not memory.
bool readSharedStrings(const QByteArray &bytes, const QList<int> &wanted, QHash<int, QString> *strings)
{
    if (wanted.isEmpty())
        return true;
    const int last = wanted.constLast();
    qsizetype next = 0; // the next wanted index in the sorted list
    int index = -1;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && index < last) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        ++index;
        if (index == wanted.at(next)) {
            strings->insert(index, readRichText(xml));
            ++next;
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

// A number as the general format shows it: whole numbers without decimals, others with up to 15 digits.
QString generalNumber(const QString &raw)
{
    bool ok = false;
    const double value = raw.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return raw;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString partPath(const QString &target)
{
    // Targets are relative to xl/ unless they start at the archive's root.
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    path.replace(QStringLiteral("/./"), QStringLiteral("/"));
    return path;
}

// The part name of the workbook's first worksheet, or empty.
QString firstSheetPart(const QByteArray &workbook, const QByteArray &rels)
{
    QString id;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd() && id.isEmpty()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
            for (const auto &attr : xml.attributes()) {
                if (attr.name() == u"id" && !attr.namespaceUri().isEmpty())
                    id = attr.value().toString();
                else if (attr.qualifiedName() == u"r:id")
                    id = attr.value().toString();
            }
            if (id.isEmpty())
                return {};
        }
    }
    if (id.isEmpty())
        return {};
    QXmlStreamReader relsXml(rels);
    while (!relsXml.atEnd()) {
        if (relsXml.readNext() == QXmlStreamReader::StartElement && relsXml.name() == u"Relationship" &&
            relsXml.attributes().value(QStringLiteral("Id")) == id)
            return partPath(relsXml.attributes().value(QStringLiteral("Target")).toString());
    }
    return {};
}

// The part name of the workbook's shared strings: where its relationships place them, else the usual one.
QString sharedStringsPart(const QByteArray &rels)
{
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship" &&
            xml.attributes().value(QStringLiteral("Type")).endsWith(u"/sharedStrings"))
            return partPath(xml.attributes().value(QStringLiteral("Target")).toString());
    }
    return QStringLiteral("xl/sharedStrings.xml");
}

struct CellText
{
    int row;
    int column;
    QString text;
    int shared = -1; // the index of its shared string, until it is looked up
};

// The cells of a sheet as read, before their shared strings are looked up.
struct SheetCells
{
    QList<CellText> cells;
    QList<int> sharedWanted; // sorted, without repeats
};

SheetResult fail(SheetError error, const QString &detail)
{
    SheetResult result;
    result.error = error;
    result.detail = detail;
    return result;
}

// Collects the cells that hold a value. A shared string is only noted by its index here: whether it is
// empty (and so whether the cell counts) is known once it is looked up.
SheetResult collectCells(const QByteArray &bytes, const SheetLimits &limits, SheetCells *out)
{
    // More cells than the block can hold means repeated or far cells: no workbook of ours.
    const qint64 maxCells = qint64(limits.maxRows) * limits.maxColumns;
    QXmlStreamReader xml(bytes);
    int row = 0;
    int column = 0;
    bool inData = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData")
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"sheetData") {
            inData = true;
        } else if (inData && xml.name() == u"row") {
            const auto ref = xml.attributes().value(QStringLiteral("r"));
            if (ref.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const int r = ref.toInt(&ok);
                if (!ok || r < 1 || r > kMaxRefRow)
                    return fail(SheetError::BadCellRef, ref.toString());
                row = r;
            }
            column = 0;
        } else if (inData && xml.name() == u"c") {
            const auto attrs = xml.attributes();
            const auto ref = attrs.value(QStringLiteral("r"));
            if (ref.isEmpty()) {
                ++column;
                if (row == 0)
                    row = 1;
            } else {
                int r = 0;
                int c = 0;
                if (!parseCellRef(ref, &r, &c))
                    return fail(SheetError::BadCellRef, ref.toString());
                row = r;
                column = c;
            }
            const QString type = attrs.value(QStringLiteral("t")).toString();
            QString value;
            bool hasValue = false;
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (inner != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v") {
                    value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    value = readRichText(xml);
                    hasValue = true;
                }
            }
            if (!hasValue)
                continue;
            CellText cell{row, column, QString()};
            if (type == u"s") {
                // A shared-string cell without an index holds nothing; one whose index cannot be read names a
                // text that is not known, and a blank in its place would pass for the cell's value.
                const QString index = value.trimmed();
                if (index.isEmpty())
                    continue;
                bool ok = false;
                cell.shared = index.toInt(&ok);
                if (!ok || cell.shared < 0)
                    return fail(SheetError::NotWorkbook, columnName(column) + QString::number(row));
            } else if (type == u"b") {
                // A boolean is written "1" or "0", by some writers "true" or "false".
                const QString flag = value.trimmed();
                const bool set = flag == u"1" || flag.compare(u"true", Qt::CaseInsensitive) == 0;
                cell.text = set ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
                cell.text = value;
            } else {
                cell.text = generalNumber(value);
            }
            if (cell.shared < 0 && cell.text.isEmpty())
                continue;
            if (cell.shared < 0 && (row > limits.maxRows || column > limits.maxColumns))
                return fail(SheetError::TooLarge, columnName(column) + QString::number(row));
            if (out->cells.size() >= maxCells)
                return fail(SheetError::TooLarge, columnName(column) + QString::number(row));
            if (cell.shared >= 0)
                out->sharedWanted.append(cell.shared);
            out->cells.append(std::move(cell));
        }
    }
    if (xml.hasError())
        return fail(SheetError::NotWorkbook, xml.errorString());
    std::sort(out->sharedWanted.begin(), out->sharedWanted.end());
    out->sharedWanted.erase(std::unique(out->sharedWanted.begin(), out->sharedWanted.end()), out->sharedWanted.end());
    return {};
}

// The block from the cells, their shared strings looked up; a cell left empty does not count.
SheetResult buildBlock(SheetCells &read, const QHash<int, QString> &shared, const SheetLimits &limits)
{
    int lastRow = 0;
    int lastColumn = 0;
    QList<CellText> &cells = read.cells;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        CellText &cell = cells[i];
        if (cell.shared >= 0)
            cell.text = shared.value(cell.shared);
        if (cell.text.isEmpty())
            continue;
        if (cell.row > limits.maxRows || cell.column > limits.maxColumns)
            return fail(SheetError::TooLarge, columnName(cell.column) + QString::number(cell.row));
        lastRow = std::max(lastRow, cell.row);
        lastColumn = std::max(lastColumn, cell.column);
        if (kept != i)
            cells[kept] = std::move(cell);
        ++kept;
    }
    cells.resize(kept);

    SheetResult result;
    result.sheet.rows.reserve(lastRow);
    for (int r = 0; r < lastRow; ++r) {
        QStringList line;
        line.resize(lastColumn);
        result.sheet.rows.append(line);
    }
    for (const CellText &cell : std::as_const(cells))
        result.sheet.rows[cell.row - 1][cell.column - 1] = cell.text;
    return result;
}

} // namespace

QString Sheet::cell(int row, int column) const
{
    if (row < 1 || row > rows.size())
        return {};
    const QStringList &line = rows.at(row - 1);
    if (column < 1 || column > line.size())
        return {};
    return line.at(column - 1);
}

QString sheetErrorText(SheetError error)
{
    switch (error) {
    case SheetError::None:
        return {};
    case SheetError::NotWorkbook:
        return QStringLiteral("엑셀 통합문서(.xlsx) 파일이 아닙니다.");
    case SheetError::NoSheet:
        return QStringLiteral("통합문서에 워크시트가 없습니다.");
    case SheetError::BadCellRef:
        return QStringLiteral("워크시트의 셀 주소를 읽을 수 없습니다.");
    case SheetError::TooLarge:
        return QStringLiteral("파일이 너무 큽니다. (최대 20,000행, 64열)");
    }
    return {};
}

bool parseCellRef(QStringView ref, int *row, int *column)
{
    int i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        c = c * 26 + (ref[i].unicode() - u'A' + 1);
        if (c > kMaxRefColumn)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9')
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > kMaxRefRow)
            return false;
    }
    if (r < 1)
        return false;
    *row = int(r);
    *column = int(c);
    return true;
}

QString columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

SheetResult readFirstSheet(const QByteArray &workbook, const SheetLimits &limits)
{
    QHash<QString, Entry> entries;
    if (!readDirectory(workbook, &entries))
        return fail(SheetError::NotWorkbook, QStringLiteral("no zip directory"));

    const qint64 limit = limits.maxPartBytes;
    QByteArray book;
    QByteArray rels;
    const PartRead bookRead = readPart(workbook, entries, QStringLiteral("xl/workbook.xml"), limit, &book);
    if (bookRead == PartRead::TooLarge)
        return fail(SheetError::TooLarge, QStringLiteral("xl/workbook.xml"));
    if (bookRead != PartRead::Ok)
        return fail(SheetError::NotWorkbook, QStringLiteral("xl/workbook.xml"));
    const PartRead relsRead = readPart(workbook, entries, QStringLiteral("xl/_rels/workbook.xml.rels"), limit, &rels);
    if (relsRead == PartRead::TooLarge)
        return fail(SheetError::TooLarge, QStringLiteral("xl/_rels/workbook.xml.rels"));
    const QString sheetPart = relsRead == PartRead::Ok ? firstSheetPart(book, rels) : QString();
    if (sheetPart.isEmpty())
        return fail(SheetError::NoSheet, QStringLiteral("xl/workbook.xml"));

    SheetCells cells;
    {
        QByteArray sheet;
        const PartRead sheetRead = readPart(workbook, entries, sheetPart, limit, &sheet);
        if (sheetRead == PartRead::TooLarge)
            return fail(SheetError::TooLarge, sheetPart);
        if (sheetRead == PartRead::Missing)
            return fail(SheetError::NoSheet, sheetPart);
        if (sheetRead != PartRead::Ok)
            return fail(SheetError::NotWorkbook, sheetPart);
        SheetResult collected = collectCells(sheet, limits, &cells);
        if (!collected.ok())
            return collected;
    }

    // The shared strings after the sheet, so that only the ones its cells use are kept. A cell naming a
    // string the workbook does not hold makes it no workbook to read: its text is not known, and a blank
    // in its place would pass for the cell's value.
    QHash<int, QString> shared;
    if (!cells.sharedWanted.isEmpty()) {
        const QString stringsPart = sharedStringsPart(rels);
        QByteArray strings;
        const PartRead stringsRead = readPart(workbook, entries, stringsPart, limit, &strings);
        if (stringsRead == PartRead::TooLarge)
            return fail(SheetError::TooLarge, stringsPart);
        if (stringsRead != PartRead::Ok || !readSharedStrings(strings, cells.sharedWanted, &shared) ||
            shared.size() < cells.sharedWanted.size())
            return fail(SheetError::NotWorkbook, stringsPart);
    }
    return buildBlock(cells, shared, limits);
}

SheetResult readFirstSheetFile(const QString &path, const SheetLimits &limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(SheetError::NotWorkbook, path);
    // An archive whose parts are bounded is itself bounded by them; a file far larger is no workbook of ours.
    if (file.size() > limits.maxPartBytes * 4)
        return fail(SheetError::TooLarge, path);
    // The file is read where the system maps it, not copied into memory first.
    if (uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr) {
        SheetResult result =
            readFirstSheet(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size()), limits);
        file.unmap(mapped);
        return result;
    }
    return readFirstSheet(file.readAll(), limits);
}

} // namespace kv::sheet
