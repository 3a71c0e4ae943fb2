/*
 * Defines the hooks through which message links reach the order and notice windows.
 */
#include "session/messages/msglinks.h"

namespace kv::msglinks {

kv::Hook<bool(const QString &, const QString &, const QString &, bool)> openOrder{"messages.openOrder"};
kv::Hook<void(const QString &, const QString &)> openNotice{"messages.openNotice"};

} // namespace kv::msglinks
