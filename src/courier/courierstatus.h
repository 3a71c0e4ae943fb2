#pragma once
// The status change of an existing courier order ("CS01_11_V03"): the request the courier window sends
// when an action moves the order on (the delivery request after a saved change). Boxes and log lines are
// written here; the window acts on the result (close or stay).

#include "courier/courierorder.h"

namespace kv::intake {
class IntakeCalls;
}

namespace kv::courier {

inline const QString kStatusProc = QStringLiteral("CS01_11_V03");
// The status the delivery-request button ("배달요청") sets.
inline const QString kDeliveryRequestStatus = QStringLiteral("2001");

// Order number, user ID, user kind, current status, new status, reason, extra and one empty value.
QStringList statusChangeValues(const QString &ordNo, const User &user, const QString &currentStatus,
                               const QString &newStatus, const QString &reason = {}, const QString &extra = {});
// True only when the server accepted the change.
bool changeStatus(kv::intake::IntakeCalls &calls, const QString &ordNo, const User &user, const QString &currentStatus,
                  const QString &newStatus);

} // namespace kv::courier
