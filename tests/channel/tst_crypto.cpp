// Session encryption: base64, AES-256-CBC with PKCS#7 and a zero IV, checked against vectors made with
// the openssl command-line tool (tests/data/channel/make_aes_vectors.sh).

#include "channel/aes.h"
#include "channel/base64.h"
#include "channel/channel_error.h"
#include "channel/channel_globals.h"
#include "testdata.h"
#include "testenv.h"

#include <QDateTime>
#include <QSet>

#include <QFile>
#include <QTest>
#include <array>

class TstCrypto : public QObject
{
    Q_OBJECT

private:
    const QString key = QStringLiteral("KVA20261212035700000000000001301");

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void base64RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one byte, two pads") << QByteArray("f") << QByteArray("Zg==");
        QTest::newRow("two bytes, one pad") << QByteArray("fo") << QByteArray("Zm8=");
        QTest::newRow("no pad") << QByteArray("foo") << QByteArray("Zm9v");
        QTest::newRow("high bytes use + and /") << QByteArray("\xfb\xff\xbf", 3) << QByteArray("+/+/");
        QTest::newRow("longer than a line: no breaks") << QByteArray(100, 'a') << QByteArray(100, 'a').toBase64();
    }
    void base64RoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QCOMPARE(func_Base64EncodeBytes(bytes), text);
        QVERIFY(!func_Base64EncodeBytes(bytes).contains('\n'));
        bool ok = false;
        QCOMPARE(func_Base64DecodeBytes(text, &ok), bytes);
        QVERIFY(ok);
    }

    void base64RejectsGarbage()
    {
        bool ok = true;
        QVERIFY(func_Base64DecodeBytes("%%not base64%%", &ok).isEmpty());
        QVERIFY(!ok);
    }

    // Every length of every byte value decodes as Qt's own decoder reads it, the long ones (32 characters at a
    // time where the processor can) as the short; a byte outside the alphabet in any place of the first, a
    // middle or the last group fails the whole body.
    void base64DecodesEveryLengthAndRefusesStrayBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 200; ++i) {
            bytes.append(char((i * 97 + 13) & 0xFF));
            const QByteArray text = bytes.toBase64();
            bool ok = false;
            QCOMPARE(func_Base64DecodeBytes(text, &ok), bytes);
            QVERIFY(ok);
        }
        const QByteArray text = bytes.left(67).toBase64(); // 67 bytes: 92 characters, one pad
        for (const qsizetype at : {qsizetype(0), qsizetype(3), qsizetype(45), text.size() - 3, text.size() - 2}) {
            for (const char bad : {'*', ' ', '-', '_', '\x80'}) {
                QByteArray broken = text;
                broken[at] = bad;
                bool ok = true;
                QVERIFY2(func_Base64DecodeBytes(broken, &ok).isEmpty(), qPrintable(QString::number(at)));
                QVERIFY(!ok);
            }
        }
    }

    // Every byte value in every place of the blocks of a long body (each place of a 32-character block, in the
    // first, a middle and the last whole block): a character of the alphabet gives the bits Qt's decoder gives
    // it, anything else fails the body.
    void base64ReadsEveryByteInEveryPlace()
    {
        QByteArray bytes;
        for (int i = 0; i < 150; ++i)
            bytes.append(char((i * 61 + 7) & 0xFF));
        const QByteArray text = bytes.toBase64(); // 200 characters, no pad
        static const QByteArray alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        for (qsizetype at = 0; at < text.size() - 4; at += (at >= 32 && at < 128) ? 7 : 1) {
            for (int value = 0; value < 256; ++value) {
                QByteArray changed = text;
                changed[at] = char(value);
                bool ok = !alphabet.contains(char(value));
                const QByteArray decoded = func_Base64DecodeBytes(changed, &ok);
                const QByteArray where = QByteArray::number(at) + " holding " + QByteArray::number(value);
                if (alphabet.contains(char(value))) {
                    QVERIFY2(ok, where.constData());
                    QVERIFY2(decoded == QByteArray::fromBase64(changed), where.constData());
                } else {
                    QVERIFY2(!ok && decoded.isEmpty(), where.constData());
                }
            }
        }
    }

    // Every vector of the fixture: our encryption gives openssl's cipher and decrypts back.
    void matchesOpensslVectors()
    {
        const QString path = kv::test::testData(QStringLiteral("channel/aes_vectors.tsv"));
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        int checked = 0;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().chopped(1);
            if (line.isEmpty())
                continue;
            const QList<QByteArray> cols = line.split('\t');
            QCOMPARE(cols.size(), 3);
            const QString k = QString::fromUtf8(cols[0]);
            const QString plain = QString::fromUtf8(QByteArray::fromHex(cols[1]));
            const QString cipher = QString::fromLatin1(cols[2]);
            QCOMPARE(func_AesEncryptText(plain, k, QString()), cipher);
            QCOMPARE(func_AesDecryptText(cipher, k, QString()), plain);
            ++checked;
        }
        QVERIFY(checked >= 5);
    }

    void cipherLengths_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("base64Length");
        QTest::newRow("empty text is one whole padding block") << QString() << 24;
        QTest::newRow("15 bytes fill one block") << QStringLiteral("0123456789abcde") << 24;
        QTest::newRow("16 bytes gain a full padding block") << QStringLiteral("0123456789abcdef") << 44;
        QTest::newRow("Hangul counts UTF-8 bytes (6 syllables = 18 bytes)") << QStringLiteral("가나다라마바") << 44;
    }
    void cipherLengths()
    {
        QFETCH(QString, plain);
        QFETCH(int, base64Length);
        const QString cipher = func_AesEncryptText(plain, key, QString());
        QCOMPARE(cipher.size(), base64Length);
        QCOMPARE(func_AesDecryptText(cipher, key, QString()), plain);
    }

    void aTextIvIsZeroFilledToSixteenBytes()
    {
        const QString iv = QStringLiteral("abc");
        const QString cipher = func_AesEncryptText(QStringLiteral("주문"), key, iv);
        QVERIFY(cipher != func_AesEncryptText(QStringLiteral("주문"), key, QString()));
        const QByteArray ivBytes = QByteArray("abc").leftJustified(16, '\0');
        QCOMPARE(func_AesDecryptText(cipher, key, QString::fromLatin1(ivBytes)), QStringLiteral("주문"));
    }

    void undecryptableInputIsAnError_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        const QString k = QStringLiteral("KVA20261212035700000000000001301");
        QTest::newRow("empty") << QString() << k;
        QTest::newRow("not base64") << QStringLiteral("@@@@") << k;
        QTest::newRow("not whole blocks") << QString::fromLatin1(QByteArray(20, 'x').toBase64()) << k;
        // A block whose last plain byte is above 16 under this key: cut length beyond the data.
        QTest::newRow("key too short") << func_AesEncryptText(QStringLiteral("x"), k, QString())
                                       << QStringLiteral("short");
    }
    void undecryptableInputIsAnError()
    {
        QFETCH(QString, input);
        QFETCH(QString, key);
        QVERIFY_THROWS_EXCEPTION(kv::ChannelError, func_AesDecryptText(input, key, QString()));
    }

    // The last block decrypts to what the sender padded: n bytes of value n, n from 1 to 16. The block is
    // made by encrypting sixteen chosen bytes and keeping the first cipher block (which decrypts on its own
    // under the zero IV), so its plain text ends in the padding given here.
    void paddingIsChecked_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("kept"); // bytes left after the padding, or -1 for an error
        QTest::newRow("one byte of 1") << QByteArray("\x01", 1) << 15;
        QTest::newRow("three of 3") << QByteArray("\x03\x03\x03", 3) << 13;
        QTest::newRow("a whole block of 16") << QByteArray(16, '\x10') << 0;
        QTest::newRow("last byte 0") << QByteArray("\x00", 1) << -1;
        QTest::newRow("last byte 17") << QByteArray("\x11", 1) << -1;
        QTest::newRow("3 after other bytes") << QByteArray("\x01\x03\x03", 3) << -1;
        QTest::newRow("16 with one byte off") << (QByteArray("\x0f", 1) + QByteArray(15, '\x10')) << -1;
    }
    void paddingIsChecked()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, kept);
        const QByteArray k = key.toUtf8();
        const QByteArray block = QByteArray(16 - tail.size(), 'a') + tail;
        const QByteArray cipher = QByteArray::fromBase64(kv::aesEncryptBytes(block, k, {})).left(16).toBase64();
        if (kept < 0) {
            QVERIFY_THROWS_EXCEPTION(kv::ChannelError, kv::aesDecryptBytes(cipher, k, {}));
        } else {
            QCOMPARE(kv::aesDecryptBytes(cipher, k, {}), block.left(kept));
        }
    }

    // Under another key the last block decrypts to arbitrary bytes: refused unless they happen to end as a
    // padding does (about one time in 256), never a crash, never the text sent.
    void wrongKeyNeverCrashes()
    {
        const QString other = QStringLiteral("XYZ20200101000000000000000009999");
        int errors = 0;
        for (int i = 0; i < 200; ++i) {
            const QString cipher = func_AesEncryptText(QStringLiteral("1{\"OUT_CODE\":\"%1\"}").arg(i), key, QString());
            try {
                const QString garbled = func_AesDecryptText(cipher, other, QString());
                QVERIFY(!garbled.startsWith(QLatin1String("1{\"OUT_CODE\"")));
            } catch (const kv::ChannelError &) {
                ++errors;
            }
        }
        QVERIFY2(errors >= 190, qPrintable(QString::number(errors))); // nearly every one is refused
    }

    // Calls under different keys, IVs and directions, in any order, each give what the same call gives on
    // its own; a failed decryption leaves nothing behind for the next call.
    void interleavedKeysAndIvsStayApart()
    {
        const QString other = QStringLiteral("XYZ20200101000000000000000009999");
        const QString plain = QStringLiteral("1{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"주문\"}");
        const QString a = func_AesEncryptText(plain, key, QString());
        const QString b = func_AesEncryptText(plain, other, QString());
        const QString aIv = func_AesEncryptText(plain, key, QStringLiteral("iv"));
        QVERIFY(a != b);
        QVERIFY(a != aIv);
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(func_AesDecryptText(b, other, QString()), plain);
            QCOMPARE(func_AesEncryptText(plain, key, QString()), a);
            QCOMPARE(func_AesDecryptText(aIv, key, QStringLiteral("iv")), plain);
            QCOMPARE(func_AesDecryptText(a, key, QString()), plain);
            QVERIFY_THROWS_EXCEPTION(kv::ChannelError, func_AesDecryptText(QStringLiteral("@@@@"), key, QString()));
            QCOMPARE(func_AesEncryptText(plain, other, QString()), b);
            QCOMPARE(func_AesEncryptText(plain, key, QStringLiteral("iv")), aIv);
            QCOMPARE(func_AesDecryptText(a, key, QString()), plain);
        }
    }

    // The key keeps the form the server checks (the edition's three letters, 29 digits, 32 ASCII
    // characters) while nothing in it follows from the edition or the version: no two keys alike, and
    // every digit position takes many values.
    void sessionKeyForm()
    {
        QSet<QString> keys;
        std::array<QSet<QChar>, 29> seen;
        for (int i = 0; i < 400; ++i) {
            const QString k = kv::makeSessionKey(QStringLiteral("KVA"));
            QCOMPARE(k.size(), kv::kSessionKeyLength);
            QCOMPARE(k.toUtf8().size(), 32);
            QVERIFY(k.startsWith(QLatin1String("KVA")));
            for (int p = 0; p < 29; ++p) {
                const QChar c = k.at(3 + p);
                QVERIFY2(c >= QLatin1Char('0') && c <= QLatin1Char('9'), qPrintable(k));
                seen[size_t(p)].insert(c);
            }
            keys.insert(k);
        }
        QCOMPARE(keys.size(), 400);
        for (const QSet<QChar> &digits : seen)
            QVERIFY(digits.size() >= 8);
        const QString k = *keys.constBegin();
        QCOMPARE(func_AesDecryptText(func_AesEncryptText(QStringLiteral("x"), k, QString()), k, QString()),
                 QStringLiteral("x"));
    }
};

QTEST_MAIN(TstCrypto)
#include "tst_crypto.moc"
