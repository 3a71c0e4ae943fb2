/*
 * Builds and recognises the binary frames of the console protocol and does the cryptography for
 * their bodies with OpenSSL. A frame is a little-endian length, a 12-byte header that tells its
 * kind, and the body. RsaKeyPair hands out its public half and decrypts what was encrypted with
 * it, while the AES functions work with a 32-byte key passed in on each call. Apart from the key
 * pair nothing is kept between calls, and a failure comes back as an empty result.
 */
#include "wire.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QtEndian>

namespace kvts::wire {

namespace {

// Appends byte by byte, so the zeros inside a header are kept rather than ending it as they would
// a C string.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    out.reserve(int(list.size()));
    for (unsigned char c : list)
        out.append(char(c));
    return out;
}

// Frees the context on every early return of the AES functions; freeing a null one is harmless.
struct CipherCtx
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

QByteArray keyRequestHeader()
{
    return bytes({0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

QByteArray keyDeliveryHeader()
{
    return bytes({0x01, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

QByteArray procedureHeader()
{
    return bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00});
}

// Compares the whole header, since key request and key delivery differ only in their fourth byte.
// A header of another size is Unknown.
FrameKind classify(const QByteArray &header)
{
    if (header == keyRequestHeader())
        return FrameKind::KeyRequest;
    if (header == keyDeliveryHeader())
        return FrameKind::KeyDelivery;
    if (header == procedureHeader())
        return FrameKind::Procedure;
    return FrameKind::Unknown;
}

// Writes the length as given without checking it, so a caller can announce one that doesn't fit
// the body.
QByteArray lengthAndHeader(quint32 length, const QByteArray &header)
{
    QByteArray out(kLengthBytes, '\0');
    qToLittleEndian<quint32>(length, out.data());
    out.append(header);
    return out;
}

// The length counts header and body but not itself: a 20-byte body gives 32, sent as 20 00 00 00
// in hex.
QByteArray buildFrame(const QByteArray &header, const QByteArray &body)
{
    QByteArray out = lengthAndHeader(quint32(kHeaderBytes + body.size()), header);
    out.append(body);
    return out;
}

std::optional<QByteArray> strictBase64Decode(const QByteArray &text)
{
    // Qt's decoder skips nothing in strict mode, but it accepts a missing "=": demand the full length.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Lets "=" through at any position; misplaced padding is left to the decoder below. Empty text
    // passes and decodes to an empty array.
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=';
        if (!ok)
            return std::nullopt;
    }
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

std::optional<QByteArray> aesEncrypt(const QByteArray &key, const QByteArray &plain)
{
    if (key.size() != 32)
        return std::nullopt;
    CipherCtx c;
    if (!c.ctx)
        return std::nullopt;
    // Must equal the IV in aesDecrypt, or the first 16 bytes would decrypt wrongly.
    const unsigned char iv[16] = {};
    if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           iv) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so 32 spare are enough: 16 bytes of text become 32.
    QByteArray out(plain.size() + 32, '\0');
    int n1 = 0;
    int n2 = 0;
    if (EVP_EncryptUpdate(c.ctx, reinterpret_cast<unsigned char *>(out.data()), &n1,
                          reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(out.data()) + n1, &n2) != 1)
        return std::nullopt;
    out.resize(n1 + n2);
    return out;
}

std::optional<QByteArray> aesDecrypt(const QByteArray &key, const QByteArray &cipher)
{
    // Padding makes even an empty text 16 bytes long, so an empty cipher text cannot be valid.
    if (key.size() != 32 || cipher.isEmpty() || cipher.size() % 16 != 0)
        return std::nullopt;
    CipherCtx c;
    if (!c.ctx)
        return std::nullopt;
    const unsigned char iv[16] = {};
    if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                           iv) != 1)
        return std::nullopt;
    QByteArray out(cipher.size() + 16, '\0');
    int n1 = 0;
    int n2 = 0;
    if (EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char *>(out.data()), &n1,
                          reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size())) != 1)
        return std::nullopt;
    // Checks the padding, where a wrong key usually shows. Garbage can pass by chance, so success
    // doesn't prove the key right.
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char *>(out.data()) + n1, &n2) != 1)
        return std::nullopt;
    out.resize(n1 + n2);
    return out;
}

RsaKeyPair::RsaKeyPair(int bits)
{
    // Null on failure, which the other methods test for.
    m_key = EVP_RSA_gen(static_cast<unsigned int>(bits));
}

RsaKeyPair::~RsaKeyPair()
{
    EVP_PKEY_free(m_key);
}

QByteArray RsaKeyPair::publicKeyBase64() const
{
    if (!m_key)
        return {};
    // Starting from null makes i2d_PUBKEY allocate the buffer, which is ours to free once copied.
    unsigned char *der = nullptr;
    const int len = i2d_PUBKEY(m_key, &der);
    if (len <= 0)
        return {};
    QByteArray out(reinterpret_cast<const char *>(der), len);
    OPENSSL_free(der);
    return out.toBase64();
}

std::optional<QByteArray> RsaKeyPair::decrypt(const QByteArray &cipher) const
{
    if (!m_key || cipher.isEmpty())
        return std::nullopt;
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(m_key, nullptr);
    if (!ctx)
        return std::nullopt;
    std::optional<QByteArray> result;
    size_t outLen = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData());
    // The first decrypt call only asks for an upper bound on the size; the second sets the real
    // length, to which the buffer is then cut.
    if (EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_decrypt(ctx, nullptr, &outLen, in, size_t(cipher.size())) == 1) {
        QByteArray out(qsizetype(outLen), '\0');
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(out.data()), &outLen, in, size_t(cipher.size())) ==
            1) {
            out.resize(qsizetype(outLen));
            result = out;
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return result;
}

} // namespace kvts::wire
