#include "session/messages/msglinks.h"

namespace kv::msglinks {

std::function<bool(const QString &, const QString &, const QString &, bool)> openOrder;
std::function<void(const QString &, const QString &)> openNotice;

} // namespace kv::msglinks
