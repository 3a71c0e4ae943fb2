#pragma once
// The server's side of the wire: frame layout, RSA key pair, AES-256-CBC session encryption and strict
// base64. Written directly on OpenSSL; it deliberately shares nothing with the console's channel code.

#include <QByteArray>

#include <memory>
#include <optional>

struct evp_pkey_st; // OpenSSL's EVP_PKEY

namespace kvts::wire {

// Frames: a little-endian 32-bit length L (12 + body length), 12 header bytes, the body.
constexpr int kLengthBytes = 4;
constexpr int kHeaderBytes = 12;
constexpr quint32 kMaxLength = 64u * 1024u * 1024u;

QByteArray keyRequestHeader();
QByteArray keyDeliveryHeader();
QByteArray procedureHeader();

enum class FrameKind
{
    KeyRequest,
    KeyDelivery,
    Procedure,
    Unknown
};
FrameKind classify(const QByteArray &header);

QByteArray buildFrame(const QByteArray &header, const QByteArray &body);
// The length field of a frame header: `length` little-endian, followed by `header`.
QByteArray lengthAndHeader(quint32 length, const QByteArray &header);

// Standard base64 ("=" padding, no line breaks); nullopt for anything else, also for line breaks.
std::optional<QByteArray> strictBase64Decode(const QByteArray &text);

// AES-256-CBC with a zero IV and PKCS#7 padding; `key` must be 32 bytes.
std::optional<QByteArray> aesEncrypt(const QByteArray &key, const QByteArray &plain);
// Strict: the cipher must be whole blocks and the padding must be valid PKCS#7.
std::optional<QByteArray> aesDecrypt(const QByteArray &key, const QByteArray &cipher);

// An RSA key pair made when the server starts.
class RsaKeyPair
{
public:
    explicit RsaKeyPair(int bits);
    ~RsaKeyPair();
    RsaKeyPair(const RsaKeyPair &) = delete;
    RsaKeyPair &operator=(const RsaKeyPair &) = delete;

    bool isValid() const { return m_key != nullptr; }
    // The public key as base64 of its DER SubjectPublicKeyInfo, without line breaks.
    QByteArray publicKeyBase64() const;
    // RSA PKCS#1 v1.5 decryption with the private key.
    std::optional<QByteArray> decrypt(const QByteArray &cipher) const;

private:
    ::evp_pkey_st *m_key = nullptr;
};

} // namespace kvts::wire
