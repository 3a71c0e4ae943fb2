#pragma once
// The line above the board: the pinned-notice ticker entries and the delivery-group banner (the group's
// dispatch state, its rider view, its delay and its surcharges). Plain functions; the board shows them.

#include "foundation/records/records_org.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kv::orders {

struct TickerEntry
{
    QString title;
    qint64 seqNo = 0;
};

// Ticker lines ("title", character 02, sequence number) in their order. A line without a whole-number
// tag cannot open its article: it is logged and left out, and the rest of the ticker still shows.
QList<TickerEntry> parseTickerLines(const QStringList &lines);

// The banner of one delivery group at the given local time: "  " + status, rider view, delay and
// surcharge texts; empty when there is nothing to say.
QString dvryBannerText(const TDVRY_GRP_INFO &group, const QDateTime &now);

// The banner for the board's selection: only with exactly one branch selected, for the group of the first
// selected delivery type; empty otherwise.
QString dvryBanner(const QStringList &selBrStCode, const QStringList &selDvryTypeCd,
                   const QVector<TDVRY_GRP_INFO> &groups, const QDateTime &now);

} // namespace kv::orders
