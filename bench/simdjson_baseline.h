#pragma once
// The floor the benchmarks compare against: simdjson's own on-demand parse of the same bytes, reaching
// every key (as it lies in the page) and reading every value (strings un-escaped, numbers converted),
// from a buffer already padded as the parser wants it, on the kernel the console's readers run
// (walk/walk.h). No reader of a page can do less.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "foundation/replies/replykernel.h"
#include "walk/walk.h"

#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bench {

// The machine a report was measured on, so that two reports can be compared: the processor, its cores and
// those this run may use, the kernel each side ran (the console's readers and simdjson's walk run the
// same one, foundation/replykernel.h; simdjson's own choice for its first pass beside it), and how busy the
// other cores were: the load average and their busy share since the last call (the first call samples a
// quarter of a second). printMachine() at the start of a report and again at its end.
namespace detail {

struct CpuTimes
{
    std::vector<unsigned long long> busy, total; // per core, from /proc/stat
};

inline CpuTimes cpuTimes()
{
    CpuTimes t;
    std::FILE *f = std::fopen("/proc/stat", "r");
    if (!f)
        return t;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "cpu", 3) != 0 || line[3] < '0' || line[3] > '9') // a core's line, not the sum
            continue;
        unsigned cpu = 0;
        unsigned long long v[8] = {};
        if (std::sscanf(line, "cpu%u %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &v[7]) != 9)
            continue;
        unsigned long long all = 0;
        for (unsigned long long x : v)
            all += x;
        t.busy.push_back(all - v[3] - v[4]); // less idle and waiting for I/O
        t.total.push_back(all);
    }
    std::fclose(f);
    return t;
}

inline std::string cpuModel()
{
    std::FILE *f = std::fopen("/proc/cpuinfo", "r");
    std::string model = "unknown processor";
    if (!f)
        return model;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "model name", 10) == 0) {
            const char *colon = std::strchr(line, ':');
            if (colon) {
                model = colon + 2;
                while (!model.empty() && (model.back() == '\n' || model.back() == ' '))
                    model.pop_back();
            }
            break;
        }
    }
    std::fclose(f);
    return model;
}

} // namespace detail

inline void printMachine()
{
    static detail::CpuTimes before;
    if (before.total.empty()) {
        before = detail::cpuTimes();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const detail::CpuTimes now = detail::cpuTimes();
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof mine, &mine);
    std::string cores;
    double otherBusy = 0;
    int others = 0;
    for (size_t c = 0; c < now.total.size() && c < before.total.size(); ++c) {
        if (CPU_ISSET(int(c), &mine)) {
            cores += (cores.empty() ? "" : ",") + std::to_string(c);
            continue;
        }
        const unsigned long long total = now.total[c] - before.total[c];
        otherBusy += total ? double(now.busy[c] - before.busy[c]) / double(total) : 0;
        ++others;
    }
    double load[3] = {};
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(f);
    }
    const simdjson::implementation *active = simdjson::get_active_implementation();
    std::printf("machine: %s, %u cores, this run on core %s; kernel: readers %s, simdjson walk %s (simdjson's own "
                "first pass %s: %s); load average %.2f %.2f %.2f, the other %d cores %.0f%% busy since the last "
                "sample (%s)\n",
                detail::cpuModel().c_str(), std::thread::hardware_concurrency(), cores.c_str(), kv::json::kernel().name,
                walkKernel(), active->name().c_str(), active->description().c_str(), load[0], load[1], load[2], others,
                others ? 100.0 * otherBusy / others : 0.0, others && otherBusy / others > 0.2 ? "busy" : "quiet");
    before = now;
}

// Kept for the benchmarks that print it before their checks.
inline void printSimdjsonKernel()
{
    printMachine();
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

// simdjson's parse of one page: the keys and values read, or -1 when the page is not an object it takes.
inline long long simdjsonParse(const PaddedPage &page)
{
    const simdjson::padded_string &text = page.text();
    return walkPage(text.data(), text.size(), text.size() + simdjson::SIMDJSON_PADDING);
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
