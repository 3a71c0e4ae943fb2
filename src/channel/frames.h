#pragma once
// Length-prefixed frames of the server connection: a little-endian 32-bit length L (12 + body length),
// twelve header bytes fixed per frame kind, then the body. Replies use the same layout; their header is
// not interpreted, but their length is checked before anything is allocated for the body.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kv {

enum class FrameKind
{
    KeyRequest,  // asks for the server's public key; empty body
    KeyDelivery, // carries the wrapped session key
    Procedure,   // carries an encrypted request
};

constexpr int kFrameLengthBytes = 4;
constexpr int kFrameHeaderBytes = 12;
constexpr int kFramePrefixBytes = kFrameLengthBytes + kFrameHeaderBytes; // 16 bytes read before the body
// The largest reply frame accepted: a length above it is treated as a broken connection, not allocated.
constexpr quint32 kMaxFrameLength = 64u * 1024u * 1024u;

// The most one whole reply may hold: far above the largest list the console loads (20,000 rows of its
// widest lists, some tens of megabytes in at most a few hundred pages), so that a server that sends
// pages without end cannot hold the console or fill its memory. Tests lower them; nothing else does.
struct ReplyLimits
{
    int maxFrames = 10000;
    qint64 maxBytes = 512LL * 1024 * 1024; // the frames' bodies as they arrive (encrypted, base64)
};
ReplyLimits &replyLimits();

// Counts the frames of one reply against replyLimits() (read when the reply starts).
class ReplyBudget
{
public:
    ReplyBudget();
    // One more frame of bodyBytes; throws kv::ChannelError, before the body is read, when it would take
    // the reply past either limit.
    void take(qint64 bodyBytes);
    // The same test without counting the frame: for a frame whose body has not all arrived yet.
    void check(qint64 bodyBytes) const;
    int frames() const { return m_frames; }

private:
    ReplyLimits m_limits;
    int m_frames = 0;
    qint64 m_bytes = 0;
};

// The message of the error a reply over the limits throws; its request ends without a result.
bool isReplyOverLimits(const QString &errorMessage);

// The twelve header bytes of a request kind.
QByteArray frameHeader(FrameKind kind);

// The whole frame (length, header, body) in one buffer, ready for a single write.
QByteArray buildFrame(FrameKind kind, const QByteArray &body);

// The body length announced by the first 16 bytes of a reply frame, or -1 when its length field is below
// 12 or above kMaxFrameLength. prefix must hold at least kFramePrefixBytes bytes.
qint64 frameBodyLength(const QByteArray &prefix);

} // namespace kv
