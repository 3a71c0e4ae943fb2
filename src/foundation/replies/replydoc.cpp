#include "foundation/replies/replydoc.h"

#include "foundation/replies/columnkey.h"
#include "foundation/replies/jsonscan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace kv {

namespace {

constexpr int kMaxColumn = 100000;

// n when the key is "C_<n>" written as QString::number writes n, 0 <= n < kMaxColumn; -1 otherwise.
int plainColumn(std::string_view key)
{
    return plainColumnKey(key, kMaxColumn);
}

int plainColumn(QStringView key)
{
    if (key.size() > 7)
        return -1;
    char ascii[8];
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (key[i].unicode() > 0x7F)
            return -1;
        ascii[i] = char(key[i].unicode());
    }
    return plainColumn(std::string_view(ascii, size_t(key.size())));
}

} // namespace

// Walks a page once and fills a document.
class ReplyDocumentReader
{
public:
    explicit ReplyDocumentReader(ReplyDocument &d) : m_d(d) {}

    bool read(const QByteArray &utf8)
    {
        if (quint64(utf8.size()) >= quint64(std::numeric_limits<quint32>::max()))
            return false;
        json::Document document(utf8);
        if (!document.isOpen())
            return false;
        json::od::object root;
        if (document.doc().get_object().get(root))
            return false;
        // Every text goes into one buffer, sized once for the usual page: its texts are shorter than it.
        m_d.m_text.resize(utf8.size() + 64);
        m_buf = m_d.m_text.data();
        // A value takes some 16 bytes of page or more ("C_12":"..." and its comma): room for the usual
        // page's cells at once, without growing them value by value.
        m_d.m_members.reserve(8);
        m_d.m_cells.reserve(size_t(utf8.size() / 16) + 4);
        for (auto member : root) {
            json::od::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
                return false;
            ReplyDocument::Member m;
            if (!add(key, m.key))
                return false;
            const int set = rowSetOf(key);
            json::od::value value = field.value();
            json::od::json_type type{};
            if (value.type().get(type))
                return false;
            if (set >= 0)
                m_d.m_rows[set].clear(); // the last of repeated keys counts
            if (set >= 0 && type == json::od::json_type::array) {
                if (!rows(value, m_d.m_rows[set]))
                    return false;
            } else if (!scalar(value, type, 2, m.value)) {
                return false;
            }
            m_d.m_members.push_back(m);
        }
        m_d.m_text.truncate(qsizetype(m_used));
        return document.endsHere();
    }

private:
    static int rowSetOf(std::string_view key)
    {
        if (key.size() == 8 && key.substr(0, 7) == "OUT_ROW" && key[7] >= '1' && key[7] <= '3')
            return key[7] - '1';
        return -1;
    }

    bool add(std::string_view s, ReplyDocument::Span &span)
    {
        if (quint64(m_used) + s.size() >= quint64(std::numeric_limits<quint32>::max()))
            return false;
        if (m_used + s.size() > size_t(m_d.m_text.size())) { // numbers written longer than they came
            m_d.m_text.resize(qsizetype(std::max(m_used + s.size(), size_t(m_d.m_text.size()) * 2)));
            m_buf = m_d.m_text.data();
        }
        if (!s.empty())
            std::memcpy(m_buf + m_used, s.data(), s.size());
        span = {quint32(m_used), quint32(s.size())};
        m_used += s.size();
        return true;
    }

    // A value read as its text: nested values are checked and read as "".
    bool scalar(json::od::value v, json::od::json_type type, int depth, ReplyDocument::Span &span)
    {
        span = {};
        switch (type) {
        case json::od::json_type::string: {
            std::string_view s;
            return !v.get_string().get(s) && add(s, span);
        }
        case json::od::json_type::number: {
            std::string text;
            return json::readNumber(v, &text) && add(text, span);
        }
        case json::od::json_type::boolean: {
            bool b = false;
            return !v.get_bool().get(b) && add(b ? "true" : "false", span);
        }
        default:
            return json::skipChecked(v, depth, json::kMaxDepth);
        }
    }

    bool rows(json::od::value v, std::vector<ReplyDocument::Row> &out)
    {
        json::od::array items;
        if (v.get_array().get(items))
            return false;
        for (auto item : items) {
            json::od::value row;
            json::od::json_type type{};
            if (std::move(item).get(row) || row.type().get(type))
                return false;
            ReplyDocument::Row r;
            r.first = quint32(m_d.m_cells.size());
            if (type == json::od::json_type::object) {
                if (!objectRow(row, r))
                    return false;
            } else {
                ReplyDocument::Cell cell{0, {}};
                if (!scalar(row, type, 3, cell.value))
                    return false;
                if (type == json::od::json_type::string)
                    r.kind = ReplyDocument::RowKind::Text;
                m_d.m_cells.push_back(cell);
                r.count = 1;
            }
            out.push_back(r);
        }
        return true;
    }

    bool objectRow(json::od::value v, ReplyDocument::Row &r)
    {
        json::od::object members;
        if (v.get_object().get(members))
            return false;
        bool plain = true;
        for (auto member : members) {
            json::od::field field;
            if (std::move(member).get(field))
                return false;
            // The usual key "C_<n>" is read where it lies; any other is un-escaped and kept.
            const char *raw = field.key().raw();
            size_t n = 0;
            while (n < 8 && raw[n] != '"' && raw[n] != '\\')
                ++n;
            int column = raw[n] == '"' ? plainColumn(std::string_view(raw, n)) : -1;
            if (column < 0) {
                std::string_view key;
                ReplyDocument::Span span;
                if (field.unescaped_key().get(key) || !add(key, span))
                    return false;
                column = plainColumn(key);
                if (column < 0) {
                    m_d.m_keys.push_back(span);
                    column = -int(m_d.m_keys.size());
                }
            }
            if (column != int(r.count))
                plain = false;
            ReplyDocument::Cell cell{column, {}};
            json::od::value value = field.value();
            std::string_view text;
            const auto error = value.get_string().get(text);
            if (!error) { // the usual value: a text
                if (!add(text, cell.value))
                    return false;
            } else {
                json::od::json_type type{};
                if (error != simdjson::INCORRECT_TYPE || value.type().get(type) || !scalar(value, type, 4, cell.value))
                    return false;
            }
            m_d.m_cells.push_back(cell);
            ++r.count;
        }
        r.kind = plain ? ReplyDocument::RowKind::PlainObject : ReplyDocument::RowKind::Object;
        return true;
    }

    ReplyDocument &m_d;
    char *m_buf = nullptr; // m_d.m_text's bytes, the first m_used of them written
    size_t m_used = 0;
};

bool ReplyDocument::read(const QByteArray &utf8)
{
    *this = ReplyDocument();
    ReplyDocumentReader reader(*this);
    m_valid = reader.read(utf8);
    if (!m_valid)
        *this = ReplyDocument();
    return m_valid;
}

std::string_view ReplyDocument::bytes(Span s) const
{
    return std::string_view(m_text.constData() + s.at, s.size);
}

QString ReplyDocument::text(Span s) const
{
    return s.size ? QString::fromUtf8(m_text.constData() + s.at, qsizetype(s.size)) : QString();
}

QString ReplyDocument::value(QStringView key) const
{
    const QByteArray utf8 = key.toUtf8();
    const std::string_view wanted(utf8.constData(), size_t(utf8.size()));
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (bytes(it->key) == wanted)
            return text(it->value);
    return {};
}

int ReplyDocument::rowCount(int set) const
{
    return set >= 0 && set < 3 ? int(m_rows[set].size()) : 0;
}

const ReplyDocument::Row *ReplyDocument::rowAt(int set, int row) const
{
    if (set < 0 || set >= 3 || row < 0 || size_t(row) >= m_rows[set].size())
        return nullptr;
    return &m_rows[set][size_t(row)];
}

bool ReplyDocument::rowIsObject(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && r->kind != RowKind::Scalar && r->kind != RowKind::Text;
}

bool ReplyDocument::rowIsText(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && r->kind == RowKind::Text;
}

int ReplyDocument::rowSize(int set, int row) const
{
    return rowIsObject(set, row) ? int(m_rows[set][size_t(row)].count) : 0;
}

bool ReplyDocument::rowHas(int set, int row, QStringView key) const
{
    return rowIsObject(set, row) && cellOf(m_rows[set][size_t(row)], key);
}

QString ReplyDocument::rowText(int set, int row) const
{
    const Row *r = rowAt(set, row);
    return r && (r->kind == RowKind::Scalar || r->kind == RowKind::Text) ? text(m_cells[r->first].value) : QString();
}

const ReplyDocument::Cell *ReplyDocument::cellOf(const Row &r, int column) const
{
    if (r.kind == RowKind::PlainObject)
        return column >= 0 && quint32(column) < r.count ? &m_cells[r.first + quint32(column)] : nullptr;
    for (quint32 i = r.count; i-- > 0;) // the last of repeated keys counts
        if (m_cells[r.first + i].column == column)
            return &m_cells[r.first + i];
    return nullptr;
}

QString ReplyDocument::rowValue(int set, int row, int column) const
{
    if (column < 0 || column >= kMaxColumn)
        return rowValue(set, row, QStringLiteral("C_%1").arg(column));
    if (!rowIsObject(set, row))
        return {};
    const Cell *c = cellOf(m_rows[set][size_t(row)], column);
    return c ? text(c->value) : QString();
}

const ReplyDocument::Cell *ReplyDocument::cellOf(const Row &r, QStringView key) const
{
    const int column = plainColumn(key);
    if (column >= 0)
        return cellOf(r, column);
    const QByteArray utf8 = key.toUtf8();
    const std::string_view wanted(utf8.constData(), size_t(utf8.size()));
    for (quint32 i = r.count; i-- > 0;) {
        const Cell &c = m_cells[r.first + i];
        if (c.column < 0 && bytes(m_keys[size_t(-1 - c.column)]) == wanted)
            return &c;
    }
    return nullptr;
}

QString ReplyDocument::rowValue(int set, int row, QStringView key) const
{
    if (!rowIsObject(set, row))
        return {};
    const Cell *c = cellOf(m_rows[set][size_t(row)], key);
    return c ? text(c->value) : QString();
}

QStringList ReplyDocument::rowColumns(int set, int row) const
{
    if (!rowIsObject(set, row))
        return {};
    const Row *r = rowAt(set, row);
    QStringList columns;
    if (r->kind == RowKind::PlainObject) {
        columns.reserve(r->count);
        for (quint32 i = 0; i < r->count; ++i)
            columns.append(text(m_cells[r->first + i].value));
        return columns;
    }
    // Any key "C_<n>" that reads as a number below 100000 sets the width, as the rows have always been
    // read; only the plainly written ones give values.
    int highest = -1;
    for (quint32 i = 0; i < r->count; ++i) {
        const Cell &c = m_cells[r->first + i];
        int n = c.column;
        if (n < 0) {
            const QString key = text(m_keys[size_t(-1 - n)]);
            bool ok = false;
            n = key.startsWith(QLatin1String("C_")) ? QStringView(key).mid(2).toInt(&ok) : -1;
            if (!ok || n < 0 || n >= kMaxColumn)
                n = -1;
        }
        highest = std::max(highest, n);
    }
    columns.resize(highest + 1);
    for (quint32 i = 0; i < r->count; ++i) { // in order: the last of repeated keys counts
        const Cell &c = m_cells[r->first + i];
        if (c.column >= 0)
            columns[c.column] = text(c.value);
    }
    return columns;
}

} // namespace kv
