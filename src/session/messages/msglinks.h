#pragma once
// What the inbox's link buttons open: an order of the board or a notice. The main window installs both
// with its message windows; while one is unset it is reported missing and the link only closes the
// message.

#include "foundation/system/services.h"

#include <QString>

#include <functional>

namespace kv::msglinks {

// Opens the modify page of an order on the board (completed: among the completed orders). False when the
// order is not on the board: the message then stays in the inbox.
extern kv::Hook<bool(const QString &ordNo, const QString &stCd, const QString &receiptNo, bool completed)> openOrder;
// Fetches and shows the notice of a notice link (message type, sequence number).
extern kv::Hook<void(const QString &msgType, const QString &seqNo)> openNotice;

} // namespace kv::msglinks
