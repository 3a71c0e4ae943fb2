#pragma once
// Distance between two points given as decimal-degree texts, as stores, customers and riders carry
// them (x = longitude, y = latitude, "." as the decimal point).

#include <QByteArrayView>
#include <QString>

// Whole metres along the great circle (spherical law of cosines, earth radius 6370693.5 m). A text that
// is not a number reads as 0, and any coordinate that is 0 means "no position": the result is then 0.
double func_DistanceMeters(const QString &x1, const QString &y1, const QString &x2, const QString &y2);
// The same from UTF-8 texts (as packed records keep them), without decoding them.
double func_DistanceMeters(QByteArrayView x1, QByteArrayView y1, QByteArrayView x2, QByteArrayView y2);
