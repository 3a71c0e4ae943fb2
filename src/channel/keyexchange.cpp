/*
 * Runs the key exchange on a connected client. GetRsa requests the server's key, turns the reply
 * into PEM text, compares its fingerprint with the pinned one, has func_WrapSessionKey encrypt the
 * session key and hands the result to SendAes. The functions share file-level variables: the PEM
 * text and wrapped key pass from step to step, while the two flags and the failure text explain a
 * false result. GetRsa resets the flags and the text at its start, so the lastKeyExchange
 * functions must be read before the next exchange begins.
 */
#include "keyexchange.h"

#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "channel/frames.h"
#include "channel/serverwait.h"
#include "channel/tcpclient.h"
#include "foundation/system/deployment.h"
#include "foundation/system/log.h"
#include "platform/platform.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QCryptographicHash>

#include <memory>

namespace kv {

namespace {

QByteArray g_serverKeyPem; // the key of the current exchange
QByteArray g_wrappedKey;   // the session key wrapped with it
// Set where a ChannelError is caught; an answer with the wrong content leaves it false.
bool g_transportBroken = false;
bool g_keyRefused = false;
QString g_failure; // why the last exchange failed

// A server's answer as a log can show it: "OK\r\n" becomes "OK%0D%0A".
QString answerForLog(const QByteArray &answer)
{
    // The cut to 40 bytes comes before the encoding, so the text shown can be longer, at three
    // characters per encoded byte. A percent sign is not in the list of kept characters and
    // becomes %25, which keeps it apart from an encoded byte.
    const QString shown = QString::fromLatin1(answer.left(40).toPercentEncoding(" !#$&'()*+,/:;=?@[]"));
    return QLatin1Char('"') + shown + QLatin1Char('"') + (answer.size() > 40 ? QStringLiteral("...") : QString());
}

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};
struct BioFree
{
    void operator()(BIO *b) const { BIO_free(b); }
};

} // namespace

QByteArray serverKeyPem(const QByteArray &keyBody)
{
    QByteArray body = keyBody;
    // Line breaks that came with the reply are dropped first, so that the cut below gives even
    // lines: 392 characters become six lines of 64 and one of 8.
    body.replace("\r", "").replace("\n", "");
    QByteArray pem = "-----BEGIN PUBLIC KEY-----\r\n";
    for (qsizetype i = 0; i < body.size(); i += 64) {
        pem += body.mid(i, 64);
        pem += "\r\n";
    }
    pem += "-----END PUBLIC KEY-----\r\n";
    return pem;
}

// The public key of a PEM text; null when it holds none.
static std::unique_ptr<EVP_PKEY, PkeyFree> readPublicKey(const QByteArray &pem)
{
    // The BIO reads directly from the memory of pem without copying it, so pem must stay unchanged
    // while the BIO exists.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyFree>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

QByteArray rsaWrap(const QByteArray &pem, const QByteArray &text)
{
    const std::unique_ptr<EVP_PKEY, PkeyFree> key = readPublicKey(pem);
    if (!key)
        return {};
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return {};
    const auto *in = reinterpret_cast<const unsigned char *>(text.constData());
    size_t outLen = 0;
    // With a null output this call just reports the largest size the result can have. The second
    // call encrypts and sets outLen to the bytes really written, hence the truncate after it.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, size_t(text.size())) <= 0)
        return {};
    QByteArray out(qsizetype(outLen), Qt::Uninitialized);
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLen, in, size_t(text.size())) <=
        0)
        return {};
    out.truncate(qsizetype(outLen));
    return out.toBase64();
}

// The hash is taken over the DER form of the parsed key, so line lengths and line ends in the PEM
// text do not change the fingerprint.
QString publicKeyFingerprint(const QByteArray &pem)
{
    const std::unique_ptr<EVP_PKEY, PkeyFree> key = readPublicKey(pem);
    if (!key)
        return {};
    unsigned char *der = nullptr;
    // Because der is null, i2d_PUBKEY allocates the buffer itself; it is copied into bytes and
    // then has to be released with OPENSSL_free.
    const int len = i2d_PUBKEY(key.get(), &der);
    if (len <= 0)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(der), len);
    OPENSSL_free(der);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

bool lastKeyExchangeRefusedKey()
{
    return g_keyRefused;
}

bool lastKeyExchangeBrokeTransport()
{
    return g_transportBroken;
}

QString lastKeyExchangeFailure()
{
    return g_failure;
}

} // namespace kv

// Needs g_serverKeyPem from the current exchange. On failure g_wrappedKey keeps its former value,
// so it may be delivered only after a true result, as GetRsa does.
bool func_WrapSessionKey(const QString &sessionKey)
{
    const QByteArray wrapped = kv::rsaWrap(kv::g_serverKeyPem, sessionKey.trimmed().toUtf8());
    if (wrapped.isEmpty())
        return false;
    kv::g_wrappedKey = wrapped;
    return true;
}

bool SendAes(kv::TcpClient *client, const QByteArray &wrappedKey)
{
    try {
        client->writeAll(kv::buildFrame(kv::FrameKind::KeyDelivery, wrappedKey));
        client->setReadTimeout(kv::channelTimings().keyReadTimeoutMs);
        const QByteArray answer = client->readFrame();
        // The comparison is exact: "OK" followed by a line end counts as a failure, and g_failure
        // then shows the extra bytes.
        if (answer == "OK")
            return true;
        kv::g_failure = QStringLiteral("key delivery answered ") + kv::answerForLog(answer);
        return false;
    } catch (const kv::ChannelError &e) {
        kv::g_transportBroken = true;
        kv::g_failure = QStringLiteral("key delivery: ") + e.message();
        // The error and the key's length only: the wrapped session key opens every request of the session
        // to whoever holds the server's private key.
        proc_WriteLog(QStringLiteral("SendAes Send Except 1 ") + e.message() +
                      QStringLiteral(" (key of %1 bytes)").arg(wrappedKey.size()));
        gb_SendFree = true;
        return false;
    }
}

bool GetRsa(kv::TcpClient *client)
{
    // Cleared before the first possible return, so that the result of an earlier exchange cannot
    // pass for this one.
    kv::g_transportBroken = false;
    kv::g_keyRefused = false;
    kv::g_failure.clear();
    if (!client)
        return false;
    // Lives until the function returns, so this one object spans both the key request and the
    // delivery in SendAes.
    const kv::ServerWait wait(kv::waitingForKeysText(), kv::channelTimings().keyReadTimeoutMs);
    const QDateTime start = kv::platform::clock().now();
    QByteArray keyBody;
    try {
        client->writeAll(kv::buildFrame(kv::FrameKind::KeyRequest, {}));
        client->setReadTimeout(kv::channelTimings().keyReadTimeoutMs);
        keyBody = client->readFrame();
    } catch (const kv::ChannelError &e) {
        kv::g_transportBroken = true;
        kv::g_failure = QStringLiteral("key request: ") + e.message();
        proc_WriteLog(QStringLiteral("RSAGETBODY Send Except 1 "));
        gb_SendFree = true;
        return false;
    }
    bool ok = false;
    if (keyBody.isEmpty()) {
        kv::g_failure = QStringLiteral("key reply empty");
    } else {
        kv::g_serverKeyPem = kv::serverKeyPem(keyBody);
        const QString met = kv::publicKeyFingerprint(kv::g_serverKeyPem);
        // Compared as plain text with met, which is lower-case hex without separators, so a pin
        // has to be in that same form to match.
        const QString pinned = kv::deployment().serverKeySha256;
        // An unreadable key is sorted out before the pin is compared. Its empty fingerprint would
        // otherwise differ from the pin and be reported as a refused key, which stops further
        // tries.
        if (met.isEmpty()) {
            kv::g_failure = QStringLiteral("key reply is not a usable public key: ") + kv::answerForLog(keyBody);
        } else if (!pinned.isEmpty() && met != pinned) {
            // Refused before anything is wrapped with it: the session key never meets this key.
            kv::g_keyRefused = true;
            kv::g_failure =
                QStringLiteral("server key refused: SHA-256 ") + met + QStringLiteral(" is not the pinned ") + pinned;
            proc_WriteLog(QStringLiteral("Server Key Refused : SHA-256 ") + met + QStringLiteral(" (pinned ") + pinned +
                          QStringLiteral(") ") + client->host() + QLatin1Char(':') + QString::number(client->port()));
        } else {
            if (pinned.isEmpty())
                proc_WriteLog(QStringLiteral("Server Key : SHA-256 ") + met + QStringLiteral(" (not pinned)"));
            // The session key is first used here, after the key was parsed and either matched the
            // pin or met no pin; ok stays false when wrapping fails.
            if (!func_WrapSessionKey(kv::sessionKey()))
                kv::g_failure = QStringLiteral("key reply is not a usable public key: ") + kv::answerForLog(keyBody);
            else
                ok = SendAes(client, kv::g_wrappedKey);
        }
    }
    // Reached for accepted and rejected keys alike, and after a failed delivery; a transport error
    // during the key request returns earlier without this measurement.
    WriteTimeGapOver(QStringLiteral("GetRsa"), 1, start, kv::platform::clock().now());
    return ok;
}
