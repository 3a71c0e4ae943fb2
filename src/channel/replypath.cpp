/*
 * Decodes a buffered reply frame by frame: read the length prefix, check that the body is all
 * there, decrypt, split, and stop at a closing kind. On a failure the frames decoded so far stay
 * in the result, with complete false and error set.
 */
#include "replypath.h"

#include "channel/aes.h"
#include "channel/channel_error.h"
#include "channel/frames.h"

namespace kv {

DecodedReply decodeReplyStream(const QByteArray &stream, const QByteArray &key)
{
    DecodedReply out;
    qsizetype at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < kFramePrefixBytes) {
            out.error = QStringLiteral("truncated frame header");
            return out;
        }
        const qint64 bodyLength = frameBodyLength(QByteArray::fromRawData(stream.constData() + at, kFramePrefixBytes));
        if (bodyLength < 0) {
            out.error = QStringLiteral("reply frame length out of range");
            return out;
        }
        at += kFramePrefixBytes;
        if (stream.size() - at < bodyLength) {
            out.error = QStringLiteral("truncated frame body");
            return out;
        }
        const QByteArrayView body(stream.constData() + at, bodyLength);
        at += bodyLength;
        try {
            // A ChannelError, such as splitReplyBody's for a malformed forced end, becomes the
            // error text.
            out.frames.append(splitReplyBody(aesDecryptBytes(body, key, {})));
        } catch (const ChannelError &e) {
            out.error = e.message();
            return out;
        }
        // Bytes behind the closing frame are left unread.
        const char kind = out.frames.constLast().kind;
        if (kind == kReplyLast || kind == kReplyForcedEnd) {
            out.complete = true;
            return out;
        }
    }
    // An empty stream ends here too.
    out.error = QStringLiteral("no last frame");
    return out;
}

} // namespace kv
