/*
 * Builds outgoing frames, measures incoming ones and caps the size of a reply. A request passes
 * through buildFrame, which puts the length and the header of its kind before the body; the first
 * 16 bytes of a reply go to frameBodyLength, which tells how many bytes are still to be read.
 * ReplyBudget counts the frames and body bytes of one reply and throws a ChannelError, which
 * isReplyOverLimits recognises by the prefix of its message.
 */
#include "frames.h"

#include "channel/channel_error.h"

#include <QtEndian>

namespace kv {

QByteArray frameHeader(FrameKind kind)
{
    static const char keyRequest[kFrameHeaderBytes] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    static const char keyDelivery[kFrameHeaderBytes] = {1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    static const char procedure[kFrameHeaderBytes] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0};
    switch (kind) {
    case FrameKind::KeyRequest:
        return QByteArray(keyRequest, kFrameHeaderBytes);
    case FrameKind::KeyDelivery:
        return QByteArray(keyDelivery, kFrameHeaderBytes);
    case FrameKind::Procedure:
        break;
    }
    return QByteArray(procedure, kFrameHeaderBytes);
}

QByteArray buildFrame(FrameKind kind, const QByteArray &body)
{
    QByteArray frame;
    frame.reserve(kFramePrefixBytes + body.size());
    // The length counts the header but not its own four bytes: a 5-byte body gives 17, in a frame
    // of 21 bytes.
    const quint32 length = quint32(kFrameHeaderBytes + body.size());
    char lengthBytes[kFrameLengthBytes];
    qToLittleEndian(length, lengthBytes);
    frame.append(lengthBytes, kFrameLengthBytes);
    frame.append(frameHeader(kind));
    frame.append(body);
    return frame;
}

qint64 frameBodyLength(const QByteArray &prefix)
{
    if (prefix.size() < kFramePrefixBytes)
        return -1;
    const quint32 length = qFromLittleEndian<quint32>(prefix.constData());
    // Length 12 is an empty body and returns 0, so -1 stays free to mean a refused length.
    if (length < quint32(kFrameHeaderBytes) || length > kMaxFrameLength)
        return -1;
    return qint64(length) - kFrameHeaderBytes;
}

namespace {

const QString kOverLimits = QStringLiteral("reply over its limits: ");

} // namespace

ReplyLimits &replyLimits()
{
    static ReplyLimits limits;
    return limits;
}

// The limits are copied, so a later change to replyLimits() does not reach a reply already being
// counted.
ReplyBudget::ReplyBudget() : m_limits(replyLimits())
{
}

void ReplyBudget::check(qint64 bodyBytes) const
{
    if (m_frames + 1 > m_limits.maxFrames)
        throw ChannelError(kOverLimits + QStringLiteral("more than %1 frames").arg(m_limits.maxFrames));
    if (m_bytes + bodyBytes > m_limits.maxBytes)
        throw ChannelError(kOverLimits + QStringLiteral("more than %1 bytes").arg(m_limits.maxBytes));
}

void ReplyBudget::take(qint64 bodyBytes)
{
    // Throws before the counters move, so a refused frame is not counted.
    check(bodyBytes);
    ++m_frames;
    m_bytes += bodyBytes;
}

bool isReplyOverLimits(const QString &errorMessage)
{
    return errorMessage.startsWith(kOverLimits);
}

} // namespace kv
