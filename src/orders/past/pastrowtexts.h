#pragma once
// The texts every past-order row carries, read the fast way: a search reads tens of thousands of rows, so
// the usual forms of numbers and date-times are read here directly; anything else goes the general way,
// with the same results.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace kv::orders::pastrowtexts {

inline const QString kBlank = QStringLiteral(" ");

// QString::toDouble's result for a decimal text.
double readDouble(const QString &text, bool *ok);
// func_DistanceMeters of the four coordinate texts.
double distanceMeters(const QString &x1, const QString &y1, const QString &x2, const QString &y2);

// Whether the text is "yyyy-mm-dd hh:nn:ss" (optionally ".zzz"), the form the server writes, and a real date
// and time; and that date and time (UTC) when it is.
bool isCanonical(const QString &t);
std::optional<QDateTime> canonicalDateTime(const QString &t);

// The pieces one after another in one new text.
QString joined(std::initializer_list<QStringView> pieces);

// DateTimeToStr kind 1 ("mm-dd hh:nn") and kind 0 ("hh:nn").
QString monthDayTime(const QString &t);
QString hourMinute(const QString &t);

} // namespace kv::orders::pastrowtexts
