#pragma once
// The wait of a re-read for the load that answers for it. A list's loads each tell their outcome exactly
// once, in the order they were queued; a re-read asked for while others are queued or on the wire is
// answered by the last of them, the first that went out after whatever asked for it.

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

namespace kv::orders {

// Calls `ended` at the `replies`-th emission of `sender`'s `signal` (a signal of one bool, the load's
// outcome), or at once when `replies` is 0 or less; the connection lives while `context` does.
template <typename Sender, typename Signal>
void endAtReply(Sender *sender, Signal signal, int replies, QObject *context, std::function<void()> ended)
{
    if (replies <= 0) {
        if (ended)
            ended();
        return;
    }
    auto left = std::make_shared<int>(replies);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender, signal, context, [left, connection, ended](bool) {
        if (--*left > 0)
            return;
        QObject::disconnect(*connection);
        if (ended)
            ended();
    });
}

} // namespace kv::orders
