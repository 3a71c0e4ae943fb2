/*
 * Places a rider in one counter state: data status decides first, then attendance, with the order
 * counts read only when attendance is "0001".
 */
#include "foundation/records/records_rider.h"

namespace kv {

RiderCountState riderCountState(const QString &dataStatus, const QString &attendCode, int c3001, int c3003)
{
    if (dataStatus != QLatin1String("1"))
        return RiderCountState::None;
    if (attendCode == QLatin1String("0001"))
        return c3001 > 0 || c3003 > 0 ? RiderCountState::Driving : RiderCountState::Waiting;
    // A code sent without its leading zeros counts the same.
    bool ok = false;
    // Empty or non-numeric text leaves ok false and so ends as None.
    const int n = attendCode.trimmed().toInt(&ok);
    if (ok && n == 2)
        return RiderCountState::OffWork;
    if (ok && n == 3)
        return RiderCountState::Resting;
    return RiderCountState::None;
}

} // namespace kv
