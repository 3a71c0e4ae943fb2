// Fuzzes the reply path: frame header and length, base64, decryption, kind split and the JSON payload
// with its un-escaping, row reading and log masking. The first input byte picks the layer the rest of the
// input enters at, so the deeper layers are reached without having to guess valid ciphertext:
//   0: raw bytes from the socket (frames, one after another)
//   1: decrypted body text (kind + payload), encrypted and framed here first
//   2: payload text only
// Every payload also goes through the one-pass page reader of the large lists, with and without
// un-escaping, in its list and its packed mode, which must agree: the same answer and the same values.

#include "channel/aes.h"
#include "channel/frames.h"
#include "channel/masking.h"
#include "channel/reply.h"
#include "channel/replypath.h"
#include "foundation/pagerows.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray kKey("KVA20261212035700000000000001301");

// Stops the run (a finding) when the packed mode reads the page otherwise than the list mode.
void checkPackedSameAsList(const QByteArray &payload, bool unescape, const kv::PageRows &list, bool listOk)
{
    kv::PackedPage packed;
    const bool packedOk = kv::readPackedRows(payload, QChar(0x2502), unescape, packed);
    if (packedOk != listOk)
        std::abort();
    if (!listOk)
        return;
    if (packed.code != list.code || packed.msg != list.msg || packed.val != list.val)
        std::abort();
    const QList<QStringList> &rows = list.sets[0].rows;
    if (packed.rows.size() != rows.size())
        std::abort();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const kv::PackedRow &row = packed.rows.at(r);
        if (row.count() != rows.at(r).size() || row.utf8.size() != (row.ends.empty() ? 0 : qsizetype(row.ends.back())))
            std::abort();
        for (int i = 0; i < row.count(); ++i)
            if (row.text(i) != rows.at(r).at(i))
                std::abort();
    }
}

void readPayload(const QByteArray &payload)
{
    const QByteArray unescaped = kv::unescapeReplyPayload(payload);
    for (const bool unescape : {false, true}) {
        const kv::ServerReply r = kv::ServerReply::parse(unescape ? payload : unescaped, unescape);
        (void)r.code();
        (void)r.msg();
        (void)r.val();
        for (int set = 0; set <= 4; ++set) {
            const int rows = r.rowCount(set);
            for (int row = 0; row < rows && row < 64; ++row) {
                (void)r.rowColumns(set, row);
                (void)r.rowText(set, row);
                (void)r.rowValue(set, row, 3);
                (void)r.rowValue(set, row, QStringLiteral("C_1"));
            }
        }
    }
    (void)kv::maskReplyForLog(QStringLiteral("CS07_25_V01"), QString::fromUtf8(payload));
    kv::PageRows page;
    for (const bool unescape : {false, true}) {
        const bool ok = kv::readPageRows(payload, QChar(0x2502), unescape, page);
        checkPackedSameAsList(payload, unescape, page, ok);
    }
}

void readStream(const QByteArray &stream)
{
    const kv::DecodedReply d = kv::decodeReplyStream(stream, kKey);
    for (const kv::ReplyBody &b : d.frames)
        readPayload(b.payload);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        readStream(rest);
        break;
    case 1:
        readStream(kv::buildFrame(kv::FrameKind::Procedure, kv::aesEncryptBytes(rest, kKey, {})));
        break;
    default:
        readPayload(rest);
        break;
    }
    return 0;
}
