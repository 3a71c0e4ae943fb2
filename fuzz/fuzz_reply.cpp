// Fuzzes the reply path: frame header and length, base64, decryption, kind split and the JSON payload
// with its un-escaping, row reading and log masking. The first input byte picks the layer the rest of the
// input enters at, so the deeper layers are reached without having to guess valid ciphertext:
//   0: raw bytes from the socket (frames, one after another)
//   1: decrypted body text (kind + payload), encrypted and framed here first
//   2: payload text only
// Every payload also goes through the one-pass page reader of the large lists, with and without
// un-escaping, in its list and its packed mode, which must agree: the same answer and the same values.
// Qt's JSON reader serves as an independent oracle: a page the reply readers take must be one it takes
// too, and for a page both take, every text, row and column must be the same. The console reads values as
// text, so the readers keep a number no double can hold as it is written, where Qt's reader refuses the
// page; the oracle reads such a number as a text of the same characters (see oracleInput).

#include "channel/aes.h"
#include "channel/frames.h"
#include "channel/masking.h"
#include "channel/reply.h"
#include "channel/replypath.h"
#include "foundation/replies/pagecells.h"
#include "foundation/replies/pagerows.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const QByteArray kKey("KVA20261212035700000000000001301");
const QString kSep = QStringLiteral("\u2502");

// The oracle's text of a value: strings as they are, numbers as the replies show them, Booleans as
// words; null and nested values "".
QString oracleText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        const bool inRange = d > -9.0e15 && d < 9.0e15;
        const qint64 whole = inRange ? qint64(d) : 0;
        return (inRange && double(whole) == d) ? QString::number(whole)
                                               : QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

// The page as the oracle reads it: a number in a value's place that Qt's reader cannot hold in a double
// (too large, or so small that it would read as 0) becomes a text of the same characters, which is how the
// readers take it. Nothing else changes; a number where a key belongs stays and is refused by both.
QByteArray oracleInput(const QByteArray &payload)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    QByteArray out;
    out.reserve(payload.size() + 16);
    std::vector<char> open; // the '{' and '[' around the current place
    char last = 0;          // the last character outside texts that is not white space
    const qsizetype n = payload.size();
    for (qsizetype i = 0; i < n;) {
        const char c = payload.at(i);
        if (c == '"') {
            qsizetype j = i + 1;
            while (j < n && payload.at(j) != '"')
                j += payload.at(j) == '\\' ? 2 : 1;
            j = std::min(j + 1, n);
            out.append(payload.mid(i, j - i));
            i = j;
            last = '"';
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            qsizetype j = i;
            while (j < n && payload.at(j) != 0 && std::strchr("0123456789+-.eE", payload.at(j)))
                ++j;
            const QByteArray token = payload.mid(i, j - i);
            const bool valuePlace = last == ':' || last == '[' || (last == ',' && !open.empty() && open.back() == '[');
            bool held = true;
            if (valuePlace && number.match(QLatin1String(token)).hasMatch())
                token.toDouble(&held);
            if (!held)
                out.append('"');
            out.append(token);
            if (!held)
                out.append('"');
            i = j;
            last = '0';
            continue;
        }
        if (c == '{' || c == '[')
            open.push_back(c);
        else if ((c == '}' || c == ']') && !open.empty())
            open.pop_back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            last = c;
        out.append(c);
        ++i;
    }
    return out;
}

// An object row's C_0 .. C_highest as the oracle reads it.
QStringList oracleColumns(const QJsonObject &o)
{
    int highest = -1;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString k = it.key();
        bool ok = false;
        const int n = k.startsWith(QLatin1String("C_")) ? QStringView(k).mid(2).toInt(&ok) : -1;
        if (ok && n >= 0 && n < 100000)
            highest = std::max(highest, n);
    }
    QStringList columns;
    for (int n = 0; n <= highest; ++n)
        columns.append(oracleText(o.value(QStringLiteral("C_%1").arg(n))));
    return columns;
}

// Stops the run when the general reader reads a page otherwise than the oracle.
void checkAgainstOracle(const QByteArray &payload)
{
    const kv::ServerReply r = kv::ServerReply::parse(payload);
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(oracleInput(payload), &err);
    const bool oracleOk = err.error == QJsonParseError::NoError && doc.isObject();
    if (r.isValid() && !oracleOk)
        std::abort(); // taken here, refused by the oracle
    if (!r.isValid() || !oracleOk)
        return; // the oracle takes lone surrogates, which no UTF-8 text can hold
    const QJsonObject o = doc.object();
    for (const char *key : {"OUT_CODE", "OUT_MSG", "OUT_VAL", "X"})
        if (r.value(QLatin1String(key)) != oracleText(o.value(QLatin1String(key))))
            std::abort();
    for (int set = 1; set <= 3; ++set) {
        const QJsonArray rows = o.value(QStringLiteral("OUT_ROW%1").arg(set)).toArray();
        if (r.rowCount(set) != rows.size())
            std::abort();
        for (int row = 0; row < rows.size() && row < 64; ++row) {
            const QJsonValue v = rows.at(row);
            if (r.rowIsObject(set, row) != v.isObject())
                std::abort();
            if (v.isObject()) {
                if (r.rowColumns(set, row) != oracleColumns(v.toObject()) ||
                    r.rowValue(set, row, QStringLiteral("C_1")) !=
                        oracleText(v.toObject().value(QStringLiteral("C_1"))))
                    std::abort();
            } else if (r.rowText(set, row) != oracleText(v)) {
                std::abort();
            }
        }
    }
}

// Stops the run when the one-pass reader takes a page and reads it otherwise than the oracle.
void checkRowsAgainstOracle(const QByteArray &payload, const kv::PageRows &page)
{
    QJsonParseError err{};
    const QJsonObject o = QJsonDocument::fromJson(oracleInput(payload), &err).object();
    if (err.error != QJsonParseError::NoError)
        std::abort();
    if (page.code != oracleText(o.value(QStringLiteral("OUT_CODE"))) ||
        page.msg != oracleText(o.value(QStringLiteral("OUT_MSG"))))
        std::abort();
    for (int set = 0; set < 3; ++set) {
        const QJsonArray rows = o.value(QStringLiteral("OUT_ROW%1").arg(set + 1)).toArray();
        if (page.sets[set].rows.size() != rows.size())
            std::abort();
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const QJsonValue v = rows.at(row);
            QStringList want = v.isObject() ? oracleColumns(v.toObject()) : v.toString().split(kSep);
            if (page.sets[set].rows.at(row) != want || page.sets[set].isObject[size_t(row)] != v.isObject())
                std::abort();
        }
    }
}

// Stops the run (a finding) when the packed mode reads the page otherwise than the list mode, at any level
// of vector instructions the processor offers it; inPlace: read where it lies (a buffer with room after it).
void checkPackedSameAsList(const QByteArray &payload, bool unescape, const kv::PageRows &list, bool listOk,
                           kv::RowScan level, bool inPlace = false)
{
    kv::setRowScanLimit(level);
    kv::PackedPage packed;
    const bool packedOk = inPlace ? kv::readPackedRowsInPlace(payload, QChar(0x2502), unescape, packed)
                                  : kv::readPackedRows(payload, QChar(0x2502), unescape, packed);
    kv::setRowScanLimit(kv::RowScan::Avx512);
    if (packedOk != listOk)
        std::abort();
    if (!listOk)
        return;
    if (packed.code != list.code || packed.msg != list.msg || packed.val != list.val)
        std::abort();
    const QList<QStringList> &rows = list.sets[0].rows;
    if (packed.rows.size() != rows.size())
        std::abort();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const kv::PackedRow &row = packed.rows.at(r);
        // The buffer holds the count, the ends and the values' bytes, and nothing else.
        if (row.count() != rows.at(r).size() ||
            row.buffer().size() != (row.count() ? kv::packed::headerSize(row.count()) + row.utf8().size() : 0))
            std::abort();
        for (int i = 0; i < row.count(); ++i)
            if (row.text(i) != rows.at(r).at(i))
                std::abort();
    }
}

// Stops the run when the cell mode reads the page otherwise than the list mode: the same answer, the same
// values in every set.
void checkCellsSameAsList(const QByteArray &payload, bool unescape, const kv::PageRows &list, bool listOk)
{
    kv::PageCells cells;
    if (kv::readPageCellsInPlace(payload, QChar(0x2502), unescape, cells) != listOk)
        std::abort();
    if (!listOk)
        return;
    if (cells.code != list.code || cells.msg != list.msg || cells.val != list.val)
        std::abort();
    for (int set = 0; set < 3; ++set) {
        const QList<QStringList> &rows = list.sets[set].rows;
        if (cells.rowCount(set) != rows.size())
            std::abort();
        kv::CellTexts texts;
        for (int r = 0; r < cells.rowCount(set); ++r) {
            if (cells.valueCount(set, r) != rows.at(r).size() ||
                cells.isObject(set, r) != bool(list.sets[set].isObject[size_t(r)]))
                std::abort();
            for (int i = 0; i < cells.valueCount(set, r); ++i)
                if (texts.text(i, cells.value(set, r, i)) != rows.at(r).at(i))
                    std::abort();
        }
    }
}

void readPayload(const QByteArray &payload)
{
    const QByteArray unescaped = kv::unescapeReplyPayload(payload);
    for (const bool unescape : {false, true}) {
        const kv::ServerReply r = kv::ServerReply::parse(unescape ? payload : unescaped, unescape);
        (void)r.code();
        (void)r.msg();
        (void)r.val();
        for (int set = 0; set <= 4; ++set) {
            const int rows = r.rowCount(set);
            for (int row = 0; row < rows && row < 64; ++row) {
                (void)r.rowColumns(set, row);
                (void)r.rowText(set, row);
                (void)r.rowValue(set, row, 3);
                (void)r.rowValue(set, row, QStringLiteral("C_1"));
            }
        }
    }
    (void)kv::maskReplyForLog(QStringLiteral("CS07_25_V01"), QString::fromUtf8(payload));
    checkAgainstOracle(payload);
    kv::PageRows page;
    // The payload as the channel hands it over, with room after it: read where it lies.
    QByteArray roomy;
    roomy.reserve(payload.size() + 64);
    roomy.append(payload);
    for (const bool unescape : {false, true}) {
        const bool ok = kv::readPageRows(payload, QChar(0x2502), unescape, page);
        if (ok && !unescape)
            checkRowsAgainstOracle(payload, page);
        for (int level = 0; level <= int(kv::rowScan()); ++level)
            checkPackedSameAsList(payload, unescape, page, ok, kv::RowScan(level));
        checkPackedSameAsList(roomy, unescape, page, ok, kv::rowScan(), true);
        checkCellsSameAsList(payload, unescape, page, ok);
        checkCellsSameAsList(roomy, unescape, page, ok);
    }
}

void readStream(const QByteArray &stream)
{
    const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
    for (const kv::ReplyBody &b : d.frames)
        readPayload(b.payload);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        readStream(rest);
        break;
    case 1:
        readStream(kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes(rest, kKey, {})));
        break;
    default:
        readPayload(rest);
        break;
    }
    return 0;
}
