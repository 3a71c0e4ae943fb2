#pragma once
// The riders' deduction groups of the test server, for the riders list's "차감그룹명".

#include "dataset.h"

namespace kvts::deduct {

// A rider's group is one record, kept here for every procedure that reads or changes it: the riders list's
// "차감그룹명" ("CS07_01_V02"), the person editor's delivery settings ("CS07_17_V01" / "CS07_21_V02") and
// the assignment ("CS07_32_V01"). The first rider of the staff set starts in the stopped group 13.

// The number of the rider's group, "0" for none.
QString riderGroupNo(Dataset &data, const QString &wkCode);
// The name of the rider's group, empty for none.
QString riderGroupName(Dataset &data, const QString &wkCode);
// Puts the rider into the group, or takes the rider out of every group ("0" or empty); false, with nothing
// changed, for a group that does not exist.
bool setRiderGroup(Dataset &data, const QString &wkCode, const QString &groupNo);

} // namespace kvts::deduct
