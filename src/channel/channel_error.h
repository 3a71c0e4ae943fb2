#pragma once
// The one error type of the server channel: transport failures (time-outs, closed sockets, frames with an
// impossible length) and undecodable bodies. The request helpers catch it, log it and reconnect.

#include <stdexcept>
#include <string>

#include <QString>

namespace kv {

class ChannelError : public std::runtime_error
{
public:
    explicit ChannelError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace kv
