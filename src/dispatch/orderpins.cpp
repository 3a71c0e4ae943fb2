/*
 * Looks up riders and stores by code in the global tables and derives the texts and positions the
 * boards show for orders. The lookups pair a list of codes with a list of records by position.
 */
#include "dispatch/orderpins.h"

#include "foundation/records/globals.h"
#include "foundation/records/pointerhold.h"
#include "foundation/text/datetime.h"

#include <cstdlib>

namespace kv::dispatch {

QString riderGoneText(const QString &code)
{
    const TMyWorker *w = riderByCode(code);
    return kv::goneFromListText(QStringLiteral("배송원 ") + (w && !w->Wkname.isEmpty() ? w->Wkname : code));
}

TMyWorker *riderByCode(const QString &code)
{
    // The returned pointer leads into the table itself, so it must not be kept across a change of
    // that list. The size check covers a code list longer than the records.
    if (code.isEmpty())
        return nullptr;
    const qsizetype i = MY_WORKER.MyWorkerWkArray.indexOf(code);
    return i >= 0 && i < MY_WORKER.MyWorkerArray.size() ? &MY_WORKER.MyWorkerArray[i] : nullptr;
}

const TST_LIST *storeByCode(const QString &code)
{
    const qsizetype i = code.isEmpty() ? -1 : gsl_StNo.indexOf(code);
    return i >= 0 && i < ST_LIST.size() ? &ST_LIST.at(i) : nullptr;
}

QString linePath(const QString &lng1, const QString &lat1, const QString &lng2, const QString &lat2)
{
    return lng1 + QLatin1Char(',') + lat1 + QChar(0x2502) + lng2 + QLatin1Char(',') + lat2;
}

PinPoint orderPinPoint(const TA1ORDER &o, bool trimStart)
{
    if (!o.EA_LNG_X().isEmpty() && !o.EA_LAT_Y().isEmpty())
        return {o.EA_LNG_X(), o.EA_LAT_Y(), false};
    bool ok = false;
    // An unreadable start longitude counts as 0; a start of 127 gives "127.001128".
    double x = (trimStart ? o.SA_LNG_X().trimmed() : o.SA_LNG_X()).toDouble(&ok);
    if (!ok)
        x = 0;
    return {QString::number(x + 0.001128, 'g', 15), trimStart ? o.SA_LAT_Y().trimmed() : o.SA_LAT_Y(), true};
}

QString orderMinutesText(const TA1ORDER &o)
{
    if (o.ORD_DATE().isEmpty())
        return QStringLiteral("0");
    const QDateTime now = kv::wallNow();
    const QDateTime t = kv::parseDateTime(o.READY_CHANGE_DATE()).value_or(now);
    // The sign is dropped and the rest cut off: 150 seconds before or after now gives "2".
    return QString::number(std::llabs(t.msecsTo(now)) / 60000);
}

} // namespace kv::dispatch
