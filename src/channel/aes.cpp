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
    iv.resize(kBlock, '\0');
    return iv;
}

void checkKey(const QByteArray &key)
{
    if (key.size() != 32)
        throw ChannelError(QStringLiteral("AES key is %1 bytes, not 32").arg(key.size()));
}

// Runs the cipher over whole blocks with the library's padding switched off: the padding is ours.
QByteArray runCipher(const QByteArray &in, const QByteArray &key, const QByteArray &iv, bool encrypt)
{
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw ChannelError(QStringLiteral("AES context could not be created"));
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        throw ChannelError(QStringLiteral("AES initialisation failed"));
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray out(in.size() + kBlock, Qt::Uninitialized);
    int len1 = 0;
    int len2 = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len1, reinterpret_cast<const unsigned char *>(in.constData()),
                         int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1)
        throw ChannelError(QStringLiteral("AES operation failed"));
    out.truncate(len1 + len2);
    return out;
}

} // namespace

QByteArray aesEncryptBytes(const QByteArray &plain, const QByteArray &key, const QByteArray &iv)
{
    checkKey(key);
    const int n = kBlock - int(plain.size() % kBlock); // 1..16: a whole block when already aligned
    QByteArray padded = plain;
    padded.append(n, char(n));
    return func_Base64EncodeBytes(runCipher(padded, key, sizedIv(iv), true));
}

QByteArray aesDecryptBytes(QByteArrayView base64, const QByteArray &key, const QByteArray &iv)
{
    checkKey(key);
    bool ok = false;
    const QByteArray cipher = func_Base64DecodeBytes(base64, &ok);
    if (!ok)
        throw ChannelError(QStringLiteral("reply body is not base64"));
    if (cipher.isEmpty())
        throw ChannelError(QStringLiteral("reply body is empty"));
    if (cipher.size() % kBlock != 0)
        throw ChannelError(QStringLiteral("cipher of %1 bytes is not whole blocks").arg(cipher.size()));
    QByteArray plain = runCipher(cipher, key, sizedIv(iv), false);
    const int n = static_cast<unsigned char>(plain.back());
    if (n > plain.size())
        throw ChannelError(QStringLiteral("padding byte %1 exceeds the plain length").arg(n));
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
