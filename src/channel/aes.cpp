#include "aes.h"

#include "channel/base64.h"
#include "channel/channel_error.h"

#include <openssl/evp.h>

#include <memory>

namespace kv {

namespace {

constexpr int kBlock = 16;

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

QByteArray sizedIv(QByteArray iv)
{
    if (iv.isEmpty()) { // the replies' own: all zero, shared rather than made per call
        static const QByteArray zero(kBlock, '\0');
        return zero;
    }
    iv.resize(kBlock, '\0');
    return iv;
}

void checkKey(const QByteArray &key)
{
    if (key.size() != 32)
        throw ChannelError(QStringLiteral("AES key is %1 bytes, not 32").arg(key.size()));
}

// The cipher context of this thread for one direction, kept between calls: a reply of a few kilobytes
// would otherwise pay for a fresh context and the key's expansion each time. Only the IV is set again while
// the key stays the same.
class CipherContext
{
public:
    EVP_CIPHER_CTX *ready(const QByteArray &key, const QByteArray &iv, bool encrypt)
    {
        const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
        if (m_ctx && m_keyed && key == m_key) {
            if (EVP_CipherInit_ex(m_ctx.get(), nullptr, nullptr, nullptr, v, encrypt ? 1 : 0) == 1)
                return m_ctx.get();
            m_keyed = false;
        }
        if (!m_ctx)
            m_ctx.reset(EVP_CIPHER_CTX_new());
        if (!m_ctx)
            throw ChannelError(QStringLiteral("AES context could not be created"));
        m_keyed = false;
        const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
        if (EVP_CipherInit_ex(m_ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
            throw ChannelError(QStringLiteral("AES initialisation failed"));
        EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0);
        m_key = key;
        m_keyed = true;
        return m_ctx.get();
    }
    // After a failed operation the context starts afresh next time.
    void forget() { m_keyed = false; }

private:
    CtxPtr m_ctx;
    QByteArray m_key;
    bool m_keyed = false;
};

CipherContext &cipherContext(bool encrypt)
{
    thread_local CipherContext contexts[2];
    return contexts[encrypt ? 1 : 0];
}

// Runs the cipher over whole blocks in place, with the library's padding switched off: the padding is
// ours. In place keeps a reply of tens of megabytes in one buffer from base64 to plain text.
void runCipherInPlace(QByteArray &buf, const QByteArray &key, const QByteArray &iv, bool encrypt)
{
    CipherContext &context = cipherContext(encrypt);
    EVP_CIPHER_CTX *const ctx = context.ready(key, iv, encrypt);
    auto *o = reinterpret_cast<unsigned char *>(buf.data());
    int len1 = 0;
    int len2 = 0;
    if (EVP_CipherUpdate(ctx, o, &len1, o, int(buf.size())) != 1 || EVP_CipherFinal_ex(ctx, o + len1, &len2) != 1 ||
        len1 + len2 != buf.size()) {
        context.forget();
        throw ChannelError(QStringLiteral("AES operation failed"));
    }
}

} // namespace

QByteArray aesEncryptBytes(const QByteArray &plain, const QByteArray &key, const QByteArray &iv)
{
    checkKey(key);
    const int n = kBlock - int(plain.size() % kBlock); // 1..16: a whole block when already aligned
    QByteArray padded;
    padded.reserve(plain.size() + n);
    padded.append(plain);
    padded.append(n, char(n));
    runCipherInPlace(padded, key, sizedIv(iv), true);
    return func_Base64EncodeBytes(padded);
}

QByteArray aesDecryptBytes(QByteArrayView base64, const QByteArray &key, const QByteArray &iv)
{
    checkKey(key);
    bool ok = false;
    QByteArray plain = func_Base64DecodeBytes(base64, &ok); // the cipher, decrypted where it lies
    if (!ok)
        throw ChannelError(QStringLiteral("reply body is not base64"));
    if (plain.isEmpty())
        throw ChannelError(QStringLiteral("reply body is empty"));
    if (plain.size() % kBlock != 0)
        throw ChannelError(QStringLiteral("cipher of %1 bytes is not whole blocks").arg(plain.size()));
    runCipherInPlace(plain, key, sizedIv(iv), false);
    // The padding is n bytes of value n, n from 1 to 16, as the sender's encryption writes it. Anything
    // else is a frame decrypted under another key or damaged on the way: refused, never handed on as a
    // garbled reply (whose first byte could read as any reply kind, the forced end among them).
    const int n = static_cast<unsigned char>(plain.back());
    if (n > plain.size())
        throw ChannelError(QStringLiteral("padding byte %1 exceeds the plain length").arg(n));
    if (n < 1 || n > kBlock)
        throw ChannelError(QStringLiteral("padding byte %1 is not 1 to %2").arg(n).arg(kBlock));
    for (qsizetype i = plain.size() - n; i < plain.size() - 1; ++i)
        if (static_cast<unsigned char>(plain.at(i)) != n)
            throw ChannelError(QStringLiteral("padding of %1 bytes is not all %1").arg(n));
    plain.chop(n);
    return plain;
}

} // namespace kv

QString func_AesEncryptText(const QString &text, const QString &key, const QString &iv)
{
    return QString::fromLatin1(kv::aesEncryptBytes(text.toUtf8(), key.toUtf8(), iv.toUtf8()));
}

QString func_AesDecryptText(const QString &base64, const QString &key, const QString &iv)
{
    return QString::fromUtf8(kv::aesDecryptBytes(base64.toUtf8(), key.toUtf8(), iv.toUtf8()));
}
