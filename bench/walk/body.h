// simdjson's own on-demand walk of a page (every key reached as it lies, every value read: strings
// un-escaped, numbers converted), as one kernel compiles it: included by a kernel file of this folder after
// it set its instruction set, as the console's reply readers are (src/foundation/replies/kernel).

#include <simdjson.h>

#include <benchmark/benchmark.h>

namespace bench::KV_WALK {

namespace od = simdjson::ondemand;

namespace {

// Reads a value whole; answers the values read (a member counts once more, for its key), or -1 on an error.
long long walk(od::value v)
{
    od::json_type type{};
    if (v.type().get(type))
        return -1;
    long long n = 0;
    switch (type) {
    case od::json_type::array: {
        od::array a;
        if (v.get_array().get(a))
            return -1;
        for (auto item : a) {
            od::value e;
            if (std::move(item).get(e))
                return -1;
            const long long m = walk(e);
            if (m < 0)
                return -1;
            n += m;
        }
        return n;
    }
    case od::json_type::object: {
        od::object o;
        if (v.get_object().get(o))
            return -1;
        for (auto member : o) {
            if (member.error())
                return -1;
            od::field &f = member.value_unsafe();
            benchmark::DoNotOptimize(f.key().raw()); // the key as it lies, as the readers take their column keys
            const long long m = walk(f.value());
            if (m < 0)
                return -1;
            n += m + 1;
        }
        return n;
    }
    case od::json_type::string: {
        std::string_view s;
        return v.get_string().get(s) ? -1 : 1;
    }
    case od::json_type::number: {
        double d = 0;
        return v.get_double().get(d) ? -1 : 1;
    }
    case od::json_type::boolean: {
        bool b = false;
        return v.get_bool().get(b) ? -1 : 1;
    }
    case od::json_type::null:
        return 1;
    }
    return -1;
}

} // namespace

long long parse(const char *text, size_t size, size_t capacity)
{
    thread_local od::parser parser;
    od::document doc;
    if (parser.iterate(simdjson::padded_string_view(text, size, capacity)).get(doc))
        return -1;
    od::value root;
    if (doc.get_value().get(root))
        return -1;
    return walk(root);
}

} // namespace bench::KV_WALK
