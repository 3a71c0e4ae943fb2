#pragma once
// The floor the benchmarks compare against: simdjson's own on-demand parse of the same bytes, reaching
// every key (as it lies in the page) and reading every value (strings un-escaped, numbers converted),
// from a buffer already padded as the parser wants it. No reader of a page can do less.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace bench {

// The same parse measures several times faster with wider vector instructions: every figure compared with it
// is printed beside the kernel it ran on. The on-demand parse (the program's reader and the baseline alike) runs
// on the kernel chosen when the program was built, which is not the widest one the machine offers when the
// build targets every x86-64 processor; both are printed.
inline void printSimdjsonKernel()
{
    const simdjson::implementation *used = simdjson::builtin_implementation();
    const simdjson::implementation *best = simdjson::get_active_implementation();
    std::printf("simdjson kernel: %s (%s), as built for the on-demand parse; the machine's widest: %s (%s)\n",
                used->name().c_str(), used->description().c_str(), best->name().c_str(), best->description().c_str());
}

// A page's bytes with the parser's padding, made before any timing starts.
class PaddedPage
{
public:
    explicit PaddedPage(const QByteArray &utf8) : m_text(utf8.constData(), size_t(utf8.size())) {}
    explicit PaddedPage(const QString &text) : PaddedPage(text.toUtf8()) {}
    const simdjson::padded_string &text() const { return m_text; }

private:
    simdjson::padded_string m_text;
};

inline std::vector<PaddedPage> paddedPages(const QStringList &pages)
{
    std::vector<PaddedPage> out;
    out.reserve(size_t(pages.size()));
    for (const QString &p : pages)
        out.emplace_back(p);
    return out;
}

namespace detail {

// Reads a value whole; answers the bytes of text and the values read, or -1 on an error.
inline long long walk(simdjson::ondemand::value v)
{
    using namespace simdjson;
    ondemand::json_type type{};
    if (v.type().get(type))
        return -1;
    long long n = 0;
    switch (type) {
    case ondemand::json_type::array: {
        ondemand::array a;
        if (v.get_array().get(a))
            return -1;
        for (auto item : a) {
            ondemand::value e;
            if (std::move(item).get(e))
                return -1;
            const long long m = walk(e);
            if (m < 0)
                return -1;
            n += m;
        }
        return n;
    }
    case ondemand::json_type::object: {
        ondemand::object o;
        if (v.get_object().get(o))
            return -1;
        for (auto member : o) {
            ondemand::field f;
            if (std::move(member).get(f))
                return -1;
            benchmark::DoNotOptimize(f.key().raw()); // the key as it lies, as the readers take their column keys
            const long long m = walk(f.value());
            if (m < 0)
                return -1;
            n += m + 1;
        }
        return n;
    }
    case ondemand::json_type::string: {
        std::string_view s;
        return v.get_string().get(s) ? -1 : 1;
    }
    case ondemand::json_type::number: {
        double d = 0;
        return v.get_double().get(d) ? -1 : 1;
    }
    case ondemand::json_type::boolean: {
        bool b = false;
        return v.get_bool().get(b) ? -1 : 1;
    }
    case ondemand::json_type::null:
        return 1;
    }
    return -1;
}

} // namespace detail

// simdjson's parse of one page: the keys and values read, or -1 when the page is not an object it takes.
inline long long simdjsonParse(const PaddedPage &page)
{
    using namespace simdjson;
    thread_local ondemand::parser parser;
    ondemand::document doc;
    if (parser.iterate(page.text()).get(doc))
        return -1;
    ondemand::value root;
    if (doc.get_value().get(root))
        return -1;
    return detail::walk(root);
}

inline long long simdjsonParse(const std::vector<PaddedPage> &pages)
{
    long long n = 0;
    for (const PaddedPage &p : pages) {
        const long long m = simdjsonParse(p);
        if (m < 0)
            return -1;
        n += m;
    }
    return n;
}

} // namespace bench
