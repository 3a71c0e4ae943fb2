#include "distance.h"

#include <cmath>

namespace {

constexpr double degToRad = 0.01745329252;
constexpr double earthRadiusMeters = 6370693.5;

template <typename Text> double readDegrees(const Text &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

template <typename Text> double distanceMeters(const Text &x1, const Text &y1, const Text &x2, const Text &y2)
{
    const double lng1 = readDegrees(x1) * degToRad;
    const double lat1 = readDegrees(y1) * degToRad;
    const double lng2 = readDegrees(x2) * degToRad;
    const double lat2 = readDegrees(y2) * degToRad;
    if (lng1 == 0 || lat1 == 0 || lng2 == 0 || lat2 == 0)
        return 0;
    double c = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lng1 - lng2);
    // Rounding can push the cosine just past 1 for (nearly) identical points; acos would give NaN.
    if (!(c <= 1))
        c = 1;
    else if (c < -1)
        c = -1;
    // nearbyint rounds an exact half to the even neighbour under the default rounding mode.
    return std::nearbyint(std::acos(c) * earthRadiusMeters);
}

} // namespace

double func_DistanceMeters(const QString &x1, const QString &y1, const QString &x2, const QString &y2)
{
    return distanceMeters(x1, y1, x2, y2);
}

double func_DistanceMeters(QByteArrayView x1, QByteArrayView y1, QByteArrayView x2, QByteArrayView y2)
{
    return distanceMeters(x1, y1, x2, y2);
}
