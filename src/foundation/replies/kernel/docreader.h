// The general reader of a reply page (foundation/replydoc.h) as one kernel compiles it: included by
// kernel/body.h only, in namespace kv after the kernel's own namespace KV_KERNEL.

// Walks a page once and fills a document.
template <> class ReplyDocumentReader<KV_KERNEL::Tag>
{
    using object = KV_KERNEL::od::object;
    using array = KV_KERNEL::od::array;
    using value = KV_KERNEL::od::value;
    using field = KV_KERNEL::od::field;
    using json_type = KV_KERNEL::od::json_type;
    static constexpr int kMaxColumn = 100000; // as ReplyDocument reads its columns

public:
    explicit ReplyDocumentReader(ReplyDocument &d) : m_d(d) {}

    bool read(const QByteArray &utf8)
    {
        if (quint64(utf8.size()) >= quint64(std::numeric_limits<quint32>::max()))
            return false;
        KV_KERNEL::Document document(utf8);
        if (!document.isOpen())
            return false;
        object root;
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
            std::string_view key;
            if (member.error())
                return false;
            field &field = member.value_unsafe(); // taken where it lies (see kernel/body.h)
            if (field.unescaped_key().get(key))
                return false;
            ReplyDocument::Member m;
            if (!add(key, m.key))
                return false;
            const int set = rowSetOf(key);
            value value = field.value();
            json_type type{};
            if (value.type().get(type))
                return false;
            if (set >= 0)
                m_d.m_rows[set].clear(); // the last of repeated keys counts
            if (set >= 0 && type == json_type::array) {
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
    bool scalar(value v, json_type type, int depth, ReplyDocument::Span &span)
    {
        span = {};
        switch (type) {
        case json_type::string: {
            std::string_view s;
            return !v.get_string().get(s) && add(s, span);
        }
        case json_type::number: {
            std::string text;
            return KV_KERNEL::readNumber(v, &text) && add(text, span);
        }
        case json_type::boolean: {
            bool b = false;
            return !v.get_bool().get(b) && add(b ? "true" : "false", span);
        }
        default:
            return KV_KERNEL::skipChecked(v, depth, json::kMaxDepth);
        }
    }

    bool rows(value v, std::vector<ReplyDocument::Row> &out)
    {
        array items;
        if (v.get_array().get(items))
            return false;
        for (auto item : items) {
            value row;
            json_type type{};
            if (std::move(item).get(row) || row.type().get(type))
                return false;
            ReplyDocument::Row r;
            r.first = quint32(m_d.m_cells.size());
            if (type == json_type::object) {
                if (!objectRow(row, r))
                    return false;
            } else {
                ReplyDocument::Cell cell{0, {}};
                if (!scalar(row, type, 3, cell.value))
                    return false;
                if (type == json_type::string)
                    r.kind = ReplyDocument::RowKind::Text;
                m_d.m_cells.push_back(cell);
                r.count = 1;
            }
            out.push_back(r);
        }
        return true;
    }

    bool objectRow(value v, ReplyDocument::Row &r)
    {
        object members;
        if (v.get_object().get(members))
            return false;
        bool plain = true;
        for (auto member : members) {
            if (member.error())
                return false;
            field &field = member.value_unsafe();
            // The usual key "C_<n>" is read where it lies; any other is un-escaped and kept.
            const char *raw = field.key().raw();
            size_t n = 0;
            while (n < 8 && raw[n] != '"' && raw[n] != '\\')
                ++n;
            int column = raw[n] == '"' ? plainColumnKey(std::string_view(raw, n), kMaxColumn) : -1;
            if (column < 0) {
                std::string_view key;
                ReplyDocument::Span span;
                if (field.unescaped_key().get(key) || !add(key, span))
                    return false;
                column = plainColumnKey(key, kMaxColumn);
                if (column < 0) {
                    m_d.m_keys.push_back(span);
                    column = -int(m_d.m_keys.size());
                }
            }
            if (column != int(r.count))
                plain = false;
            ReplyDocument::Cell cell{column, {}};
            value value = field.value();
            std::string_view text;
            const auto error = value.get_string().get(text);
            if (!error) { // the usual value: a text
                if (!add(text, cell.value))
                    return false;
            } else {
                json_type type{};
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
