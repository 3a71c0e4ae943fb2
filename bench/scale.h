#pragma once
// Growth with the organisation: a measure taken at 1, 4 and 16 times the demo's size, its cost per row at each
// size, and the check that the cost per row at the largest size stays within 1.3 times the cost at the smallest
// (a load that grows linearly with the rows it reads).

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline constexpr int kScales[] = {1, 4, 16};
inline constexpr double kLinearLimit = 1.3;

struct ScalePoint
{
    int scale = 1;
    long long rows = 0;
    double seconds = 0;
    double nsPerRow() const { return rows > 0 ? seconds * 1e9 / double(rows) : 0; }
};

// The best time of one run of work(), after a warm-up run: at least `runs` runs and at least `minSeconds` in all,
// so a small size is timed as steadily as a large one.
template <class Work> double bestSeconds(Work &&work, int runs = 5, double minSeconds = 0.3)
{
    work();
    double best = 1e300;
    double total = 0;
    for (int i = 0; i < runs || total < minSeconds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        const double s = double(t.nsecsElapsed()) / 1e9;
        best = std::min(best, s);
        total += s;
        if (i > 1000)
            break;
    }
    return best;
}

// Prints a line per size (rows, time, cost per row) and whether the cost per row at the largest size is within
// `limit` times the cost at the smallest; answers that.
inline bool reportGrowth(const char *what, const std::vector<ScalePoint> &points, double limit = kLinearLimit)
{
    if (points.size() < 2)
        return false;
    std::printf("growth of %s:\n", what);
    for (const ScalePoint &p : points)
        std::printf("  %2dx  %9lld rows  %10.3f ms  %8.1f ns/row\n", p.scale, p.rows, p.seconds * 1e3, p.nsPerRow());
    const double first = points.front().nsPerRow();
    const double last = points.back().nsPerRow();
    const double ratio = first > 0 ? last / first : 0;
    const bool linear = first > 0 && ratio <= limit;
    std::printf("  cost per row at %dx over %dx: %.2f (limit %.1f) %s\n", points.back().scale, points.front().scale,
                ratio, limit, linear ? "linear" : "NOT LINEAR");
    return linear;
}

} // namespace bench
