/*
 * Plays the console's side of the wire protocol with blocking calls, so a test needs no event
 * loop. The order is connectTo(), then exchangeKey(), which hands the server sessionKey wrapped in
 * the RSA key it sent, then call() for a request; request and reply bodies are AES-encrypted under
 * that key and carried as base64. frame() and readFrame() share one layout, and Client keeps the
 * socket, the key and the last failure. Failures come back as nullopt, false, or empty or short
 * results.
 */
#pragma once
// A tiny blocking client for the test server's own tests, written straight on OpenSSL and a QTcpSocket
// so that it shares nothing with the server's code or the console's channel.

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTcpSocket>
#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <optional>

namespace rawclient {

inline QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

inline const QByteArray kKeyRequest = hex("01 01 00 01 00 00 00 00 00 00 00 00");
inline const QByteArray kKeyDelivery = hex("01 01 00 02 00 00 00 00 00 00 00 00");
inline const QByteArray kProcedure = hex("01 00 00 01 00 01 00 00 00 00 01 00");
inline const QString kSep = QStringLiteral("\u2502");

inline QByteArray frame(const QByteArray &header, const QByteArray &body)
{
    QByteArray out(4, '\0');
    // The length counts the 12 header bytes and the body but not itself: a 5-byte body gives 17 in
    // a frame of 21 bytes.
    qToLittleEndian<quint32>(quint32(12 + body.size()), out.data());
    return out + header + body;
}

// The key must hold 32 bytes, since OpenSSL reads that many from the bare pointer. An empty result
// means failure, but decrypting an empty text gives the same.
inline QByteArray aes(bool encrypt, const QByteArray &key, const QByteArray &in)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    const unsigned char iv[16] = {};
    // Padding adds 1 to 16 bytes (5 become 16, 16 become 32), so the spare 32 are enough until the
    // resize below.
    QByteArray out(in.size() + 32, '\0');
    int n1 = 0;
    int n2 = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                                iv, encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n1,
                               reinterpret_cast<const unsigned char *>(in.data()), int(in.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    out.resize(n1 + n2);
    return out;
}

// RSA PKCS#1 v1.5 with a public key given as base64 of its DER SubjectPublicKeyInfo.
inline QByteArray rsaWrap(const QByteArray &publicKeyBase64, const QByteArray &plain, int *bits = nullptr)
{
    const QByteArray der = QByteArray::fromBase64(publicKeyBase64);
    const auto *p = reinterpret_cast<const unsigned char *>(der.data());
    EVP_PKEY *key = d2i_PUBKEY(nullptr, &p, long(der.size()));
    if (!key)
        return {};
    if (bits)
        *bits = EVP_PKEY_get_bits(key);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    QByteArray out;
    size_t len = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(plain.data());
    // The first encrypt call has no output buffer and only reports the largest size needed; the
    // second encrypts and sets the real length. A failed step leaves the result empty.
    if (EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_encrypt(ctx, nullptr, &len, in, size_t(plain.size())) == 1) {
        out.resize(qsizetype(len));
        if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char *>(out.data()), &len, in, size_t(plain.size())) != 1)
            out.clear();
        else
            out.resize(qsizetype(len));
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(key);
    return out;
}

struct Frame
{
    QByteArray header;
    QByteArray body;
};

// The request text members in the order the console writes them.
inline QByteArray requestJson(const QString &proc, const QString &callType, const QString &val,
                              const QString &pageCount = QStringLiteral("100"))
{
    // Lets Qt do the escaping by wrapping the text in an object, then cuts the five characters
    // before the value and the closing brace, which leaves the text with its quotes.
    auto esc = [](const QString &s) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("v"), s}}).toJson(QJsonDocument::Compact))
            .mid(5)
            .chopped(1);
    };
    // Written as text because QJsonObject would sort the members. The procedure name fills both
    // REQNUM and CALLSEQ, and the single arg() call leaves a "%1" inside a value alone.
    QString json = QStringLiteral("{\"LANGUAGE\":\"0001\",\"VAL\":%1,\"CALLTYPE\":%2,\"REQNUM\":%3,\"CALLSEQ\":%3,"
                                  "\"DEVICE\":\"KVR\",\"PAGECOUNT\":%4,\"INFO\":%5}")
                       .arg(esc(val), esc(callType), esc(proc), esc(pageCount),
                            esc(QStringLiteral("user") + kSep + QStringLiteral("[A]1234-ABCD") + kSep +
                                QStringLiteral("1.3.01") + kSep));
    return json.toUtf8();
}

class Client
{
public:
    QTcpSocket socket;
    // 3 + 14 + 15 characters make the 32 bytes that aes() needs; a replacement must keep that
    // length.
    QByteArray sessionKey = QByteArrayLiteral("KVR"
                                              "20261212103000"
                                              "000000000001301");
    // Not cleared on success, so it means something only after a call has failed.
    QString lastError;

    bool connectTo(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket.waitForConnected(3000);
    }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(3000);
    }

    // Reads exactly `n` bytes, or fails on time-out or a closed socket.
    std::optional<QByteArray> readExactly(qsizetype n, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (socket.bytesAvailable() < n) {
            // The time-out covers the whole read, so bytes trickling in do not extend it: after
            // 1200 of 3000 ms, 1800 are left.
            const int left = timeoutMs - int(t.elapsed());
            if (left <= 0 || !socket.waitForReadyRead(left)) {
                lastError = socket.state() == QAbstractSocket::ConnectedState ? QStringLiteral("timeout")
                                                                              : QStringLiteral("closed");
                return std::nullopt;
            }
        }
        return socket.read(n);
    }

    std::optional<Frame> readFrame(int timeoutMs = 3000)
    {
        const auto head = readExactly(16, timeoutMs);
        if (!head)
            return std::nullopt;
        const quint32 length = qFromLittleEndian<quint32>(head->constData());
        Frame f;
        f.header = head->mid(4, 12);
        // Below 12 the body size would turn negative, and the upper bound of 64 MiB avoids waiting
        // for an absurd body. A length of exactly 12 is a valid frame with an empty body.
        if (length < 12 || length > 64u * 1024u * 1024u) {
            lastError = QStringLiteral("length %1").arg(length);
            return std::nullopt;
        }
        // The body gets the full time-out again, so one frame can take up to twice timeoutMs.
        const auto body = readExactly(qsizetype(length) - 12, timeoutMs);
        if (!body)
            return std::nullopt;
        f.body = *body;
        return f;
    }

    // True when the server closed the connection within `timeoutMs`.
    bool waitClosed(int timeoutMs = 3000)
    {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            socket.waitForReadyRead(50);
            // Discards whatever still arrives, so frames not yet read are lost to later calls.
            socket.readAll();
            if (socket.state() == QAbstractSocket::UnconnectedState)
                return true;
        }
        return false;
    }

    // Key request and delivery; returns the delivery answer, or nullopt when a step got no frame.
    std::optional<QByteArray> exchangeKey(QByteArray *publicKey = nullptr)
    {
        send(frame(kKeyRequest, {}));
        const auto key = readFrame();
        if (!key)
            return std::nullopt;
        if (publicKey)
            *publicKey = key->body;
        const QByteArray wrapped = rsaWrap(key->body, sessionKey).toBase64();
        send(frame(kKeyDelivery, wrapped));
        const auto answer = readFrame();
        if (!answer)
            return std::nullopt;
        return answer->body;
    }

    void sendRequest(const QByteArray &json) { send(frame(kProcedure, aes(true, sessionKey, json).toBase64())); }

    // The decrypted reply frames ("kind + payload") up to and including the first of kind "1".
    QStringList call(const QByteArray &json, int timeoutMs = 3000)
    {
        sendRequest(json);
        return readReply(timeoutMs);
    }

    // The time-out applies to each frame. A failure returns the frames read so far, so a complete
    // reply is known by its last text starting with "1".
    QStringList readReply(int timeoutMs = 3000)
    {
        QStringList texts;
        for (;;) {
            const auto f = readFrame(timeoutMs);
            if (!f)
                return texts;
            const QByteArray plain = aes(false, sessionKey, QByteArray::fromBase64(f->body));
            if (plain.isEmpty()) {
                lastError = QStringLiteral("undecryptable");
                return texts;
            }
            texts.append(QString::fromUtf8(plain));
            if (plain.startsWith('1'))
                return texts;
        }
    }
};

inline QJsonObject payloadOf(const QString &text)
{
    // Skips the kind character; text that is not a JSON object yields an empty object.
    return QJsonDocument::fromJson(text.mid(1).toUtf8()).object();
}

} // namespace rawclient
