#pragma once
// The riders' deduction groups of the test server, for the riders list's "차감그룹명".

#include "dataset.h"

namespace kvts::deduct {

// The name of the group a rider was assigned to; the fallback when the rider was never assigned, empty
// when the rider was taken out of every group.
QString riderGroupName(const Dataset &data, const QString &wkCode, const QString &fallback);

} // namespace kvts::deduct
