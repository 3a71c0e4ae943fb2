#pragma once
// The reply path over a buffer instead of a socket: frames one after another, each checked for its
// length, base64-decoded, decrypted and split into kind and payload, up to the last frame (kind "1") or a
// forced end (kind "3"). Used by the fuzz target and the benchmark; the socket path applies the same
// steps frame by frame.

#include "channel/reply.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv {

struct DecodedReply
{
    QList<ReplyBody> frames;
    bool complete = false; // a kind "1" or kind "3" frame ended the reply
    QString error;         // why decoding stopped early, empty otherwise
};

DecodedReply decodeReplyStream(const QByteArray &stream, const QByteArray &key);

} // namespace kv
